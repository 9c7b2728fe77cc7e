<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A test fixture, not a translation: marked texts stand in for a
     language's own, so the test sees which texts came from the file. -->
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
<context>
    <name>MainWindow</name>
    <message>
        <source>Confirm change Language</source>
        <translation>[ko] Confirm change Language</translation>
    </message>
</context>
<context>
    <name>KOVAMessageBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation>[ko] &amp;Yes</translation>
    </message>
</context>
</TS>
