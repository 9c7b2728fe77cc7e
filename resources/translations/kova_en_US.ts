<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>Bands</name>
    <message>
        <source>Band name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower frequency limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper frequency limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Limit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About ZOVI_vozazed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support the development</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Made by the KOVA developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project web site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This edition concentrates on the decoder&apos;s work, contest operation and a repaired user interface.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright the KOVA developers. Thanks to the operators who tested the first release candidates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reception map data: %1; map data: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the reception reports of the operators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>public-domain coastlines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KOVA builds on the ideas of the weak-signal programs of its family.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supports FT8, FT4, JT9, T10 and JT65A for HF amateur radio communication.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free software under the %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNU General Public License, version 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KOVA Contest Edition</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Configuration::impl</name>
    <message>
        <source>CQ/73 in message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CQ in message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No desktop keychain is available to keep the eQSL password. It is kept for this session only and must be entered again at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is damaged; the settings were not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; could not be written; the settings were not saved. Check that its folder is writable and the disk is not full.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CountryDat</name>
    <message>
        <source>where?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sov Mil Order of Malta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spratly Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monaco</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agalega &amp; St. Brandon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mauritius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rodriguez Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equatorial Guinea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annobon Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fiji</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conway Reef</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotuma Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kingdom of Eswatini</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tunisia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vietnam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guinea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bouvet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peter 1 Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Azerbaijan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Georgia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Montenegro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sri Lanka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ITU HQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>United Nations HQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vienna Intl Ctr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timor - Leste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Israel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Libya</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cyprus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tanzania</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nigeria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Madagascar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mauritania</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Niger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Togo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Samoa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uganda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kenya</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Senegal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jamaica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yemen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lesotho</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Malawi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algeria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barbados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maldives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guyana</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Croatia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ghana</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Malta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zambia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kuwait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sierra Leone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W. Malaysia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E. Malaysia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nepal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dem. Rep. of the Congo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burundi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Singapore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rwanda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trinidad &amp; Tobago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Botswana</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tonga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oman</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bhutan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>United Arab Emirates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qatar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bahrain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pakistan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scarborough Reef</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taiwan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pratas Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>China</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nauru</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Andorra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Gambia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bahamas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mozambique</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>San Felix &amp; San Ambrosio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Easter Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Juan Fernandez Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antarctica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cuba</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Morocco</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bolivia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portugal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Madeira Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Azores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uruguay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sable Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>St. Paul Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angola</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cape Verde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comoros</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Germany</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Philippines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eritrea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palestine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N. Cook Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S. Cook Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Niue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bosnia-Herzegovina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balearic Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canary Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ceuta &amp; Melilla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ireland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Armenia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Liberia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iran</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moldova</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estonia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethiopia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belarus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kyrgyzstan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tajikistan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turkmenistan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>France</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guadeloupe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mayotte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>St. Barthelemy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Caledonia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chesterfield Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Martinique</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fr. Polynesia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Austral Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipperton Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marquesas Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>St. Pierre &amp; Miquelon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reunion Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>St. Martin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glorioso Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Juan de Nova, Europa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tromelin Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crozet Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kerguelen Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amsterdam &amp; St. Paul Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wallis &amp; Futuna Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fr. Guiana</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>England</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isle of Man</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N. Ireland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jersey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shetland Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scotland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guernsey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solomon Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temotu Province</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hungary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switzerland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Liechtenstein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ecuador</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galapagos Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Haiti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dominican Rep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colombia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>San Andres &amp; Providencia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Malpelo Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rep. of Korea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panama</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Honduras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thailand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vatican City</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saudi Arabia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AF Italy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sardinia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sicily</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Djibouti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grenada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guinea-Bissau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>St. Lucia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dominica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>St. Vincent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minami Torishima</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ogasawara</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mongolia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Svalbard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bear Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jan Mayen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jordan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guantanamo Bay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mariana Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baker &amp; Howland Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Johnston Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Midway Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palmyra &amp; Jarvis Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hawaii</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kure Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>American Samoa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swains Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wake Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alaska</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navassa Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>US Virgin Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Puerto Rico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desecheo Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Argentina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luxembourg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lithuania</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bulgaria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peru</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lebanon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Austria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aland Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Market Reef</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Czech Rep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slovak Rep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belgium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greenland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Faroe Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Denmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Papua New Guinea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aruba</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DPR of Korea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Netherlands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curacao</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bonaire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saba &amp; St. Eustatius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sint Maarten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brazil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fernando de Noronha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>St. Peter &amp; St. Paul</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trindade &amp; Martim Vaz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suriname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Franz Josef Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Western Sahara</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bangladesh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slovenia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seychelles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sao Tome &amp; Principe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sweden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sudan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Egypt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greece</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mount Athos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dodecanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuvalu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W. Kiribati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C. Kiribati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E. Kiribati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Banaba Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Somalia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>San Marino</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AS Turkey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EU Turkey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iceland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guatemala</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Costa Rica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cocos Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cameroon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corsica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C. African Rep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rep. of the Congo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gabon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cote d&apos;Ivoire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Benin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mali</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EU Russia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kaliningrad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AS Russia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uzbekistan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kazakhstan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukraine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antigua &amp; Barbuda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>St. Kitts &amp; Nevis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Namibia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Micronesia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marshall Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brunei Darussalam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Australia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heard Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Macquarie Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cocos (Keeling) Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lord Howe Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mellish Reef</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norfolk Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Willis Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Christmas Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anguilla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Montserrat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>British Virgin Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turks &amp; Caicos Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitcairn Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ducie Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Falkland Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S. Georgia Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S. Shetland Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S. Orkney Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S. Sandwich Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bermuda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chagos Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hong Kong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>India</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Andaman &amp; Nicobar Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lakshadweep Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mexico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revillagigedo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burkina Faso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cambodia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Macao</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Myanmar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Afghanistan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indonesia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iraq</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vanuatu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latvia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nicaragua</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Romania</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El Salvador</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serbia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Venezuela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aves Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zimbabwe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N. Macedonia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rep. of Kosovo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rep. of S. Sudan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Albania</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gibraltar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UK Base Areas on Cyprus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>St. Helena</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ascension Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tristan da Cunha &amp; Gough</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cayman Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tokelau Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Zealand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chatham Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kermadec Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N.Z. Subantarctic Is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paraguay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S. Africa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pr. Edward &amp; Marion Is.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DecodedText</name>
    <message>
        <source>partial loss of data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALLCALL7.TXT is too short or broken?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALLCALL7.TXT too long, calls skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nQSOProgress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>input signal low rms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>audio gap detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nfqso is out of bandwidth</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayText</name>
    <message>
        <source>Likely phantom decode: %1 lies outside %2, the country of %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has sent this grid in an earlier period too: most likely a station operating away from home.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Likely phantom decode: %1 signs /R (rover) below 30 MHz, and /R is a single bit of the message.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Likely phantom decode: %1 and %2 both sign /P (portable), at %3 dB below 30 MHz; genuine park-to-park contacts are stronger.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Likely phantom decode: the prefix of %1 belongs to no country in cty.dat.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not answered automatically; a double click still answers it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No longer of low confidence: it goes to UDP clients and PSK Reporter like any other decode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sent to UDP clients as a low-confidence decode, and never spotted to PSK Reporter.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExternalLogger</name>
    <message>
        <source> File Open Error </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot; for append: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCP QSO data transfer: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> QSO data rejected by external software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Socket operation timed out</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FastGraph</name>
    <message>
        <source>Fast Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterfall gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterfall zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrum zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Set reasonable levels for gain and zero sliders.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IARURegions</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IARU Region</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KOVAMessageBox</name>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogQSO</name>
    <message>
        <source>Log QSO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click OK to confirm the following QSO:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yyyy-MM-dd HH:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+15 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rpt Sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rpt Rcvd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EQSL MSG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prop Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How the signal travelled (ADIF PROP_MODE). Satellite also logs the satellite, its mode and your receive frequency. On the QO-100 uplink, 2400.000 to 2400.500 MHz, all four are filled in for you, and not kept for the next QSO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Satellite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sat Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RX Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your receive frequency in MHz (ADIF FREQ_RX), its band logged with it (BAND_RX). On the QO-100 uplink it is filled in: your dial plus your Rx audio frequency, plus 8089.5 MHz.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aircraft scatter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aurora-E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back scatter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echolink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth-moon-earth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sporadic E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F2 Reflection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field aligned irregularities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internet-assisted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ionoscatter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IRLP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meteor scatter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non-satellite repeater or transponder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rain scatter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trans-equatorial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tropospheric ducting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds one period of the mode, %1 s, to the end of the QSO - for a closing 73 that came after this window opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open contest log &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot; for append:%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>KOVA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Avg: accumulated average DT of decoded signals on current band.&lt;/p&gt;&lt;p&gt;Lag: it is decoder lag calculated relatively to beginning of next interval, negative values mean there is spare time available to increase decoding depth, positive values is decoder&apos;s lag into TX or next interval meaning there may be no enough CPU resources for selected decoding depth to provide reliable signal transmission.&lt;/p&gt;&lt;p&gt;&lt;/p&gt;&lt;p&gt;Lag depends on CPU performance, noise conditions, band fullness and other programs using computer, it can be decreased by reducing waterfall bandwidth. If Lag is constantly negative then CPU handling well interval decoding and you can try to make decoding more aggressive to get more decodes.&lt;/p&gt;&lt;p&gt;FT8: if Lag is 0 .. 0.4 then you can still use Autoseq 3/7 (autoselect will trigger change of TX message early enough to transmit full message). If Lag &gt; 0.4 then you should try to decrease decoding aggressivity. If still Lag &gt; 0.4 then Autoseq 2/6 should be used as responding to incoming call will be partially damaged at transmission in AutoSeq 3/7. If constantly Lag  &gt; 2 then your CPU is unsuitable to operate in FT8 with current decoder settings. Sure You can monitor as SWL.&lt;/p&gt;&lt;p&gt;/xx: number of decoded messages in last interval.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC           dB            DT           Freq          Dr </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Lost audio blocks. FT8 15sec interval has 52 blocks of audio data, where decoder being triggered if audio data reached 51 blocks in &apos;SWL/late start of decoder&apos; modes or 50 blocks otherwise. Under Windows OS there were multiple reports audio data being lost, for Windows OS there is workaround implemented to start FT8 decoder if there at least 46 out of 52 audio blocks received. Lost audio blocks notification lets user know there is something wrong in the setup.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;If orange or red there has been a rig control failure, click to reset and read the dial frequency.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB dial frequency. The mouse wheel and clicks tune it: over the 100, 10 or 1 kHz digit by that digit&apos;s step, anywhere else by 1 kHz. Wheel up or a right click tunes up, wheel down or a left click tunes down; a step never leaves the band.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14.078 000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Use this control to show or hide spot edit line&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select operating band or frequency in MHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;DXSummit spot information field preview.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>info:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;DXSummit spot line edit: mode in the information field being spotted automatically, user can add own text message in the information field. Available macros: #D is for distance, #G is for &quot;Grid1&amp;lt;&amp;gt;Grid2&quot;, #R is for report value. Information field preview is available.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Type of the propagation.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>prop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DX Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locator of station to be worked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Callsign of station to be worked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for callsign in database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Lookup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add callsign and locator to database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Click by left mouse&apos;s button to spot DX call to dxsummit.fi (spotting shall be enabled in Reporting tab of the settings).&lt;/p&gt;&lt;p&gt;Click by right mouse&apos;s button to add callsign to the &apos;Hide messages from callsigns&apos; filter.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DX Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:18pt;&quot;&gt;01:23:45 &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Toggle TX minute&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Enable FT8 DXpedition Hound mode. TARN-Z multianswering mode is supported in common FT8 bands, TARN-X DXpedition mode with frequency control is supported on the special DXpedition frequencies.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Signal report (dB)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Enable semi-automatic message sequencing. In calling CQ operation autoselect by default searching for response with the highiest priority.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoSeq</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Double-click on call sets TX enable&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoTX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Use this control to show or hide wanted callsign/prefix edit lines&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wanted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Candidate list thinning, this feature is dedicated to wideband decoding with slow CPUs and &apos;minimum&apos; wideband decoder sensitivity setting. Candidate list being sorted by synchonization pattern level with applied DT weight factor, candidates with low value will not be processed by decoder to decrease time spent for interval decoding. This feature is not applied to QSO RX frequency.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CL  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Tx frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Tx frequency to Rx Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>▲</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Rx frequency to Tx Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>▼</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Rx frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rx  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Use different Rx/Tx AF frequencies or set Tx frequency equal to Rx AF frequency.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split Tx/Rx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Tx mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx JT9 @</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;DT weighting functionality for candidate list thinning option, median value of DT distribution of decoded signals should be set there. This value depends on system clock synchronization accuracy and on overcrowded bands is close to average DT value of decoded signals. Correct value raises up decoding efficiency in the candidate list thinning option.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DT </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The button provides choice between S-meter units and dBm. CAT shall be set up via Hamlib or TCI to get S-meter working, some rigs may not be supported.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S meter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;CAT shall be set up via Hamlib or TCI, TCI and Hamlib for some transceivers does support getting output power data.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Pwr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust Tx audio level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Comma separated list of the wanted callsigns. Autoselection under AutoSeq 1..7 will process wanted callsign according to the chosen notifications/priorities, this functionality is not supported under AutoSeq0. Non FT8 modes only: for compound callsigns the base callsign shall be used in the list, sometimes base callsign will be copied from the decoded message: when logging such QSO user will have to change correspondent&apos;s callsign to compound one if needed.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>callsign:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Clear callsign from this list at logging of the QSO.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Comma separated list of the wanted prefixes. Autoselection under AutoSeq 1..7 will process wanted prefix according to the chosen notifications/priorities, this functionality is not supported under AutoSeq0. For compound callsigns prefix is recognized at beginning of the callsign, and after the slash too: W9XYZ/VP9 counts for VP9. Autoselection will process wanted callsign according to the chosen notifications/priorities. Non FT8 modes only: sometimes the base callsign will be copied from the decoded message: when logging such QSO user will have to change correspondent&apos;s callsign to compound one if needed.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>prefix:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Comma separated list of the wanted grid squares where four char grid being supported only. Autoselection under AutoSeq 1..7 will process wanted grid according to the chosen notifications/priorities, this functionality is not supported under AutoSeq0.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>grid:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Clear grid from this list at logging of the QSO.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Comma separated list of the wanted countries: main country prefix shall be used in this list. For compound callsigns prefix is recognized at beginning of the callsign. Autoselection under AutoSeq 1..7 will process wanted country according to the chosen notifications/priorities, this functionality is not supported under AutoSeq0. Non FT8 modes only: sometimes the base callsign will be copied from the decoded message: when logging such QSO user will have to change correspondent&apos;s callsign to compound one if needed. List of the main country prefixes: 1A,1S,3A,3B6,3B8,3B9,3C,3C0,3D2,3D2/C,&lt;br&gt;
3D2/R,3DA,3V,3W,3X,3Y/B,3Y/P,4J,4L,4O,4S,4U1I,4U1U,*4U1V,4W,4X,5A,5B,5H,5N,5R,5T,&lt;br&gt;
5U,5V,5W,5X,5Z,6W,6Y,7O,7P,7Q,7X,8P,8Q,8R,9A,9G,9H,9J,9K,9L,9M2,9M6,9N,9Q,9U,9V,9X,&lt;br&gt;
9Y,A2,A3,A4,A5,A6,A7,A9,AP,BS7,BV,BV9P,BY,C2,C3,C5,C6,C9,CE,CE0X,CE0Y,CE0Z,CE9,CM,&lt;br&gt;
CN,CP,CT,CT3,CU,CX,CY0,CY9,D2,D4,D6,DL,DU,E3,E4,E5/N,E5/S,E6,E7,EA,EA6,EA8,EA9,EI,&lt;br&gt;
EK,EL,EP,ER,ES,ET,EU,EX,EY,EZ,F,FG,FH,FJ,FK,FK/C,FM,FO,FO/A,FO/C,FO/M,FP,FR,FS,&lt;br&gt;
FT/G,FT/J,FT/T,FT/W,FT/X,FT/Z,FW,FY,G,GD,GI,GJ,*GM/S,GM,GU,GW,H4,H40,HA,HB,HB0,HC,&lt;br&gt;
HC8,HH,HI,HK,HK0/A,HK0/M,HL,HP,HR,HS,HV,HZ,I,*IG9,IS,*IT9,J2,J3,J5,J6,J7,J8,JA,&lt;br&gt;
JD/M,JD/O,JT,JW,*JW/B,JX,JY,K,KG4,KH0,KH1,KH2,KH3,KH4,KH5,KH6,KH7K,KH8,KH8/S,KH9,KL,&lt;br&gt;
KP1,KP2,KP4,KP5,LA,LU,LX,LY,LZ,OA,OD,OE,OH,OH0,OJ0,OK,OM,ON,OX,OY,OZ,P2,P4,P5,PA,&lt;br&gt;
PJ2,PJ4,PJ5,PJ7,PY,PY0F,PY0S,PY0T,PZ,R1FJ,S0,S2,S5,S7,S9,SM,SP,ST,SU,SV,SV/A,SV5,&lt;br&gt;
SV9,T2,T30,T31,T32,T33,T5,T7,T8,TA,*TA1,TF,TG,TI,TI9,TJ,TK,TL,TN,TR,TT,TU,TY,TZ,UA,&lt;br&gt;
UA2,UA9,UK,UN,UR,V2,V3,V4,V5,V6,V7,V8,VE,VK,VK0H,VK0M,VK9C,VK9L,VK9M,VK9N,VK9W,VK9X,&lt;br&gt;
VP2E,VP2M,VP2V,VP5,VP6,VP6/D,VP8,VP8/G,VP8/H,VP8/O,VP8/S,VP9,VQ9,VR,VU,VU4,VU7,XE,&lt;br&gt;
XF4,XT,XU,XW,XX9,XZ,YA,YB,YI,YJ,YK,YL,YN,YO,YS,YU,YV,YV0,Z2,Z3,Z6,Z8,ZA,ZB,ZC4,ZD7,&lt;br&gt;
ZD8,ZD9,ZF,ZK3,ZL,ZL7,ZL8,ZL9,ZP,ZS,ZS8&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>country:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rx Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lit while a contest is selected on the Contest tab of the settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RX burst: how long the decode of the received period took, against the deadline for deciding the reply. Green up to 2.0 s in FT8 and 1.0 s in FT4, amber to 2.8 s and 1.4 s, red beyond. It follows the Lag= figure in the line above the decodes. Frequent red means this machine is spending more effort than it has time for: choose a preset one step lighter - the Presets list runs roughly lighter to heavier, so the entry above is usually the lighter one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX background: whether the decoding that keeps running through your own transmission finished, or was cut short by the next period. Green when it finished, red when it was cut - the X after the decode count in the line above. Grey while no TX background is enabled. Frequent red means the background is asking for more time than the period leaves: choose a preset one step lighter - the Presets list runs roughly lighter to heavier, so the entry above is usually the lighter one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX|</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The FT8 decoding preset in force: 3 default, P best power, V best value, R recommended, E ensemble, B best results, M max effort, O most results; &quot;Custom&quot; when the controls match no preset - lit in the preset&apos;s menu colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Transmit a pure tone. Tune timer can be set in General tab of the settings.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tune</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Bypass all text filters option, duplicates action in the Misc tab.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bypass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Single shot QSO AutoSeq option&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 QSO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Answer worked B4 AutoSeq option&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AnsB4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Stop monitoring input signal, stop playing pack of the audio wav files&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Bandwidth, FT8 170Hz, FT8 hound mode 580Hz, FT4 274Hz, JT9 115Hz, T10 225Hz. JT65 signals: 580Hz decoding, 300 Hz for displaying messages. Filter is centered to the RX signal spectrum. Filter functionality can not improve signal decoding, it is dedicated for use with slow CPUs to let decoder finish processing before signal transmission and avoid message change at transmission. All incoming calls out of Filter bandwidth will be lost, use Filter functionaly only if it is really needed for your CPU.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Activates AGC compensation functionality. Raising up decoding efficiency if AGC is turned ON in the receiver&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AGCc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Left mouse button: Erase decoded text(left) window. Right mouse button: Erase QSO Frequency window. Double-click for both windows.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Left mouse button: Erase data from DX Call and DX Grid windows. Right mouse button: Erase data from DX Call, DX Grid windows, QSO history and blacklist. CTRL+Right mouse button: add callsign from DX Call window to blacklist, erase data from DX Call, DX Grid windows and QSO history.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ClearD&amp;X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop transmitting immediately</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;HaltTx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Tx Enable On/Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;nableTx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Decode again most recent Rx period or last played wav audio file for any Hint/Filter/SWL mode buttons combination&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dec&amp;ode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter this QSO in ADIF log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log&amp;QSO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Activates group of decoders based on the matched filters, in FT8 mode activates FT8AP functionality&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Click by left mouse&apos;s button shifts KOVA internal time to provide better decoder synchronization to signals into incoming RX audio stream.&lt;br&gt;
Two scenarios are supported:&lt;br&gt;
- rough synchronization, if there are shifted signals on the waterfall and no a signal decoded, minimum power value is used in decoder to evaluate time shift till beginning of interval&lt;br&gt;
- more precise synchronization, if there are signals decoded in previous interval and average DT is out of the -0.19 .. 0.19 sec range. Average DT value is used for KOVA time shift.&lt;br&gt;
It is recommended to keep at least five interval gap between two consequential attempts of rough and precise synchronization.&lt;br&gt;
Decoding of current and next interval can be broken by the time shift.&lt;br&gt;
Note:&lt;br&gt;
- if your computer clock difference is more than 7.5 seconds, there is a chance you will be reporting spots in wrong interval, also QSO start/end time can be affected&lt;br&gt;
- DT of TX signal will be affected in wrong way if you are trying to compensate RX audio stream delay caused by buffering in SDR software.&lt;br&gt;&lt;br&gt;
Click by right mouse&apos;s button sets KOVA internal time back to system time; during a sync to one station (Ctrl + click), the first right click ends that sync.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Increase number of decoding attempts&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;WL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate standard messages for minimal QSO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GenMsgs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Directional CQ: the word sent after CQ, up to four letters.&lt;/p&gt;&lt;p&gt;DX, a continent (EU, NA, SA, AS, AF, OC), a prefix (JA), ASIA or USA is a region: autoselect answers callers from there. Unless &quot;Strict directional CQ operation&quot; is on, it also answers wanted stations and stations of a new DXCC, wherever they are. FD, RU, WW and the other words of three or four letters, such as TEST or POTA, name an activity: anybody may answer.&lt;/p&gt;&lt;p&gt;Three and four letters are sent in FT8, FT4 and FT2 only. No word is sent with a compound own call.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check to generate &apos;RRR&apos; message, uncheck to generate &apos;RR73&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RRR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Skip transmitting message with QTH Grid locator&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SkipTx1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send this message in next Tx interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to this Tx message NOW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx &amp;1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx &amp;2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx &amp;3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx &amp;4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a free text message (maximum 13 characters)
or select a predefined macro from the dropdown list.
Press ENTER to add the current text to the predefined
list. The list can be maintained in Settings (F2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx &amp;5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx &amp;6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CQ </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AnsCQ </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SkpGrid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Generate CQ or directional CQ message&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CQ/CQ DX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate message for replying to a CQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate message with report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate message with R+report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R+dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Generate message with RR73 if RRR checkbox is unchecked, generate RRR message if RRR checkbox is checked&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RRR/RR73</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate message with 73</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>73</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send this standard (generated) message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gen msg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send this free-text message (max 13 characters)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free msg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percentage of 2-minute sequences devoted to transmitting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx Pct </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band Hopping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose bands and times of day for band-hopping.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload decoded messages to wsprnet.org.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload spots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmit during the next 2-minute sequence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No own call decodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Tx power in dBm (dB above 1 mW) as part of your WSPR message.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FT* threads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FT* decode bandwidth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FT8 decoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>decoding cycles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SWL decoding cycles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSO RX freq sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>decoder sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ensemble effort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FT4 decoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>effort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ensemble effort: the TOTAL member count reached in the idle time (the members above the RX count run; with none left the extras below run alone)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FT2 decoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MSK144 decoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T/R period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F Tol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JT9 WSPR decoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto RX frequency Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DXpedition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Misc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept UDP Reply messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open next in directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decode remaining files in directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+F6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert bit depth (32/16)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read a wav file, detect whether it is 32 or 16 bit, and save a converted copy with a _16 or _32 suffix. All embedded metadata is carried over.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete all *.wav &amp;&amp; *.c2 files in SaveDir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase ALL.TXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase QSO LOG file vuvid_log.adi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open vuvid_log.adi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open log directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Cabrillo log...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+F4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterfall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reception map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band and mode buttons in one row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message averaging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternative layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arranges the main window like TARN-Z&apos;s AL layout: Band Activity with the receive buttons and the dial below it, the Rx Frequency window at the top right, the Contest, RX/TX and Preset indicators between Hound and AutoSeq, and the QSO buttons in two rows. Each layout keeps its own window size and split.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Narrow controls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allows the splitter to be dragged further left than the controls need, making the right-hand column noticeably narrower. Buttons may lose a character or two and the Hz and % units are hidden; entry fields never lose digits.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use dar&amp;k style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FT8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FT4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FT2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FT2: FT4&apos;s frame at twice the rate, 3.75 s periods. Receive and transmit both work; its own decoding presets are in the Decode menu, under FT2 decoding.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JT65</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JT9+JT65</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JT9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MSK144</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MSK144: TARN-X&apos;s meteor scatter mode, decoded while the period is received. Its T/R period, F Tol and depth are in the Decode menu, under MSK144 decoding.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WSPR-2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include averaging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JT65 hinted decoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>17</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>18</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>19</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>21</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>22</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>23</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterfall width (default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100-3300 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100-3200 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100-3100 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100-3000 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>200-3200 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>200-3100 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>200-3000 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>200-2800 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>200-2500 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>200-2400 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>300-3300 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50-3650 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0-5000 Hz (testing only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default: 3 cycles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>maximum efficiency: 5 cycles, decoder sensitivity 2 - the most decodes per second of decoding (no member, no passes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>maximum decodes: 5 cycles, decoder sensitivity 2 (low thresholds + subpass), + 1 ensemble member with 8 or more threads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pipeline max decodes light: maximum decodes at reply time, then a ~6 s TX background - the plain 6-cycle pass, 2 members, the residual pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pipeline ensemble: SWL-4 + 1 member (8 or more threads) in the period, SWL-5 + alternate pass + ensemble in the TX background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pipeline ensemble full: the same, TX background effort auto - every member sample, about 2 s more for the same result on every capture measured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pipeline run: 5 cycles, sensitivity 2 in the period (the reply on time), SWL-5 + alternate pass + ensemble in the TX background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minimum (0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>use low thresholds (1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>use low thresholds + subpass (2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OSD order 2 for every candidate (weakest signals, about 3x CPU)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>second slicing pass (2 or more threads, about 2x time)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alternate-approach pass: 7 cycles + OSD order 2 on the subtracted band (2 or more threads)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto: 3 members with 12 or more threads, 2 from 6, 1 from 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>budget auto: fill the reply time (~2.7 s) - more members when the band is quiet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 member  (+7 msgs, +1.2 s at 12 threads on the benchmark)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 members  (+10, +2.3 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 members  (+13, +5.3 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 members  (+15, +7.9 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 members  (+16, +11.5 s - too slow for a 15 s period on this machine, for replays)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX background decoding: decode the period again in the decoder&apos;s idle time, with the settings below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SWL mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>classic unit: the plain 6-cycle decode (standard thresholds) - what the old decoder still finds, about 0.5 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto: as many members as fit before the next decode (1 s margin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 member</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 members</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 members</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 members</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 members</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>early start of decoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wideband DX Call search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fast: the shallow decoder, nothing added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default: deep, 4 subtraction passes  (1748 messages on the night hour, 0.12 s at reply time)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>background 3: three ensemble members in the TX window, nothing at reply time  (+4.5 %, 0.12 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>background 6 with deep OSD, the alternate pass and the residual unit, all in the TX window, nothing at reply time  (+8.0 % on the night hour, +3.5 % on the day hour, 0.12 s; ~1 s of idle CPU a period)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>most at reply time: all six members in the period, and the background&apos;s extras - deep OSD, the alternate pass, the residual unit - in the TX window  (+7.9 % in total, +5.5 % at reply time, 0.55 s mean, 1.3 s worst period)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>max effort: as many members as fit the 1.3 s RX budget (six here) + low thresholds at reply time, the background&apos;s extras + low thresholds in the TX window until 0.5 s before it ends  (+8.4 % in total, +6.4 % at reply time, 0.69 s mean, 1.4 s worst period)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alternate pass on the residual  (+16, 11% - dominated: 5 members give more for less)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OSD order 2 for every candidate (weakest signals, about 2x CPU)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>second slicing pass  (2 or more threads, about 2x time - FT4 needs it: 1715 messages with it, 1625 without)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto: by thread count - 6 members from 12 threads, 4 from 8, 3 from 6, 2 from 4, 1 from 3, none below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>budget auto: as many members as fit the reply deadline, from this band&apos;s measured cost (1.3 s; the rest run in the TX background)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 member   (+20, 13% of the budget at 8 threads)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 members  (+48, 18%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 members  (+72, 23% - the knee of the curve)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 members  (+86, 28%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 members  (+98, 33% - all that is worth taking)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 members  (+100, 39% - only 2 more than five)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard (0): KOVA&apos;s candidate thresholds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>low thresholds (1): sync minimum 1.0 + sync quality 16  (+1.2 % on a sparse band for +20 % reply time; -1 on a crowded band)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>low: the virtual candidate at the QSO frequency only from the last message received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>medium: also from the DT at which the DX call was last heard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>high: also a wider DT window and OSD depth 5 on it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto: by thread count - 6 from 12 threads, 4 from 8, 3 from 3 up, none below (the clock cuts what does not fit)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 members</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>low thresholds (1): sync minimum 1.0 + sync quality 16, in the background (the residual unit scales from it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alternate pass on the residual, in the background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OSD order 2 for every candidate, in the background (about 2x the background&apos;s CPU)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>second slicing pass, in the background (2 or more threads)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>residual unit: every known decode subtracted, the threshold lowered to 0.8, decoded once more  (+13/-0 on the night hour, ~0.12 s of idle time; runs only while the background runs, i.e. ensemble effort above the RX count)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default: deep, nothing added  (1457 of 1575 signals on the 240-period set, 0.10 s at reply time)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>background 3 with deep OSD, the alternate pass and the residual unit, all in the TX window, nothing at reply time  (+0.5 % on the 240-period set, +7.4 % on the crowded band, 0.10 s; ~1.8 s of idle CPU a period)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>max effort: as many members as fit the 0.5 s RX budget + low thresholds at reply time, six in the TX window with its extras and low thresholds  (+0.7 % in total, +12.5 % on the crowded band, 0.56 s mean, 1.2 s worst period)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>budget auto: as many members as fit the reply deadline, from this band&apos;s measured cost (0.5 s; the rest run in the TX background)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short messages (Sh)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save decoded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove saved files after 30 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At each start, the recordings in the save directory (Settings &gt; Audio &gt; Audio files save directory) last changed more than 30 days ago are deleted - only the program&apos;s own, named by their time as 261023_153000.wav, and WSPR&apos;s .c2. Other files, subdirectories and what is in them stay.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0  Call None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1  Call first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2  Call decoded till start of TX interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3  Call based on end of decoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer worked B4 calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4+ Call and search through CQ messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call worked B4 callsigns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call higher than new calls priority callsigns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report message priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max distance instead of best SNR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single shot QSO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Filter OFF at sending 73</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Filter OFF at getting 73</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable hound mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use hound TX frequency control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SuperFox mode (S-Hound)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The DXpedition transmits SuperFox (TARN-X 2.7 and later, and TARN-Z): in Hound mode its slot is decoded by the SuperFox receiver. The receiver finds the Fox by itself, normally at 750 Hz, wherever the RX frequency is set. You transmit in the 15/45 s periods only. Also: right click on the Hound button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verify Fox online (OTP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A DXpedition can sign its transmissions with a one-time code. In Hound mode the code is checked with the verification server verify.kova-radio.org, and the answer is shown as a line: CALL verified, or CALL invalid. The Fox&apos;s callsign, the time and the code are sent to the server. Works for SuperFox and for old-style Fox.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait and Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;For the station in DX Call: Enable Tx goes off and turns orange, and the program waits. The first message heard from that station - its CQ, its message to anyone - calls it, as a double click on its line would, up to 6 times; then Enable Tx goes off. A message from it to you goes on as a QSO.&lt;/p&gt;&lt;p&gt;Halt Tx, Stop, Enable Tx, Tune, Log QSO, or another DX call, band or mode end it. A right click on Enable Tx switches it too. Needs AutoSeq, a callsign in DX Call and FT8, FT4 or FT2; not in a contest activity or SuperFox mode.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bypass text filters on RX frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bypass all text filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide FT8 dupe messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide FT contest messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide clear phantom messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Likely phantom decodes of three kinds are not shown, in either window, also when they carry your call: a grid outside the country of the call that sent it, a call signing /R below 30 MHz, and a call of no known country (where?). Each kind only while Settings &gt; Filters &gt; Phantom decodes marks it; a station heard twice with the same grid is shown, and so are weak decodes where both calls sign /P. Only the windows leave them out, whatever Bypass all text filters says: the automatic sequencer, the UDP clients and ALL.TXT get them as before.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show messages decoded from JT65 harmonics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages with my callsign to RX frequency window </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages with wanted call to RX frequency window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable main window popup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase band activity window at start of decoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase both message windows at band change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CQ and 73</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>any messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable TX after sending RRR/RR73/73 in manual mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show tooltips in main window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Tx message buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Callsign to clipboard at double-click|autoselect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crossband 160m operation with Korea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOVI_vozazed Web site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special mouse commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short list of add-on prefixes and suffixes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright notice from TARN Development Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for updates...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asks kova-radio.org whether a newer ZOVI_vozazed is published, and shows what changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About ZOVI_vozazed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor OFF at startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert mode to RTTY for logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log dB reports to Comments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt me to log QSO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blank line between decoding periods</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear DX Call and Grid after logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display distance in miles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double-click on call sets Tx Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx disabled after sending 73</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Runaway Tx watchdog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow multiple instances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx freq locked to Rx freq</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip Tx 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx messages to Rx Frequency window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gray1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show DXCC entity and worked B4 status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Astronomical data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save reference spectrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FT8 call first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call priority and search CQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Autoselect searching for response to CQ with priorities, if failed then searching for CQ messages with higher priority&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FT8 call last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FT8 manual call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deep with 4 passes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display output power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 pass SWL mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide telemetry messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freq   Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pwr&lt;br&gt;%1 W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoSeq0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoSeq1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoSeq2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoSeq3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoSeq6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoSeq7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logd </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error removing &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Retry to try again, or Abort to quit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The decoder&apos;s flag file &quot;%1&quot; could not be removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm change Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are You sure to change UI Language to English? KOVA will close, please start it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Open Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot; for append: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx: TUNE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiving </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOVI_vozazed web site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open configuration window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display keyboard shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear DX Call, DX Grid, Tx messages 1-4 (Tx 5 and 6 unchanged)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display special mouse commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open next file in directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decode all remaining files in directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the log in the viewer the operating system assigns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Rx frequency down 1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move identical Rx and Tx frequencies down 1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Rx frequency up 1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move identical Rx and Tx frequencies up 1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set now transmission to this number on Tab 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set next transmission to this number on Tab 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the wanted callsign list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to FT8/FT4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decode again at QSO frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full decode (both windows)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle bypassing all text filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit the free text message box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate standard messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halt Tx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lookup callsign in database, generate standard messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Tx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log QSO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tune</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the most recently completed *.wav file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter (also in the waterfall window)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterfall:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Click&lt;/b&gt; to set Rx frequency.&lt;br/&gt;&lt;b&gt;Double-click&lt;/b&gt; to set Rx frequency and decode there.&lt;br/&gt;&lt;b&gt;Ctrl-click&lt;/b&gt; to set Rx and Tx frequencies.&lt;br/&gt;With Tx and Rx unlocked: &lt;b&gt;left button&lt;/b&gt; sets Rx, &lt;b&gt;Alt with left button&lt;/b&gt; sets Rx and switches the filter on, &lt;b&gt;right button&lt;/b&gt; sets Tx.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decoded text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Double-click&lt;/b&gt; to copy the second callsign to Dx Call, the locator to Dx Grid, move Rx and Tx to the decoded signal&apos;s frequency and generate standard messages.&lt;br/&gt;If the first callsign is your own, Tx stays unless &lt;b&gt;Ctrl&lt;/b&gt; is held.&lt;br/&gt;&lt;b&gt;Alt&lt;/b&gt; with the double-click also halts Tx while Enable Tx is active.&lt;br/&gt;&lt;b&gt;Ctrl+Alt&lt;/b&gt; with the double-click only adds the second callsign to the wanted-call list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase button:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Right button&lt;/b&gt; erases the QSO window.&lt;br/&gt;&lt;b&gt;Left button&lt;/b&gt; erases the band activity window.&lt;br/&gt;&lt;b&gt;Double-click&lt;/b&gt; with either button erases both.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special Mouse Commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prefixes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The algorithms, source code and protocol specifications of the modes FT8, FT4, JT9, JT65, T10, MSK144 and WSPR are copyright of their authors and are used under the terms of their free licences.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The style could not be stored in the settings file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error sending QSO ADIF data to secondary UDP server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write returned &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to erase file ALL.TXT ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to erase your QSO LOG?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TARN Files (*.wav)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New update available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are running the latest version of ZOVI_vozazed (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Published: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not check for updates: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version of ZOVI_vozazed is available: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are running %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What is new:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open download page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Modes</name>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaletteDesigner</name>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palettes (*.pal)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Insert ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert &amp;after ...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Show Details...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Details...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>OOB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error opening waterfall palette file &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error reading waterfall palette file &quot;%1:%2&quot; too many colors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error reading waterfall palette file &quot;%1:%2&quot; invalid triplet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error reading waterfall palette file &quot;%1:%2&quot; invalid color.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error writing waterfall palette file &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many colours in palette.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot erase &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WideGraph</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freq</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compression factor for frequency scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bins/Pixel  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Decode JT9 only above this frequency&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JT65  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  JT9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position of timestamp above each interval line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Frequency at left edge of waterfall&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of FFTs averaged (controls waterfall scrolling rate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N Avg </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Show the callsigns of stations calling CQ at the bottom of the waterfall, over their transmit frequency, for this many seconds. 0 switches it off.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CQ calls </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CQ calls off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Palette </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Enter definition for a new color palette.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select waterfall palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Scale spectrum by median value.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flatten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Flatten spectral baseline over the full displayed interval.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select data for spectral display&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cumulative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Set fractional size of spectrum in this window.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spec </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterfall gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrum gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterfall zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrum zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wide Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>decoder_identity</name>
    <message>
        <source>It could not be started at all.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It did not answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It was killed before it could answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It failed to run; it ended with code %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is a %1 decoder, but not this build&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It does not identify itself as this program&apos;s decoder, so it is another program - a stock KOVA or TARN-X decoder, or one older than this check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no answer)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The decoder beside this program is not the one it was built with, so decoding would be wrong or silent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected: %1
Found:    %2

Decoder: %3

Deploy kova and zaruvu9 from the same build, and make sure no other KOVA or TARN-X decoder is in that directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The decoder beside this program could not be run, so this program cannot decode anything.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected: %1
Found:    %2

Decoder: %3

That is the decoder&apos;s own error. Put right whatever stops it starting - a missing library, a broken install, no permission to run it - and start again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong decoder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Fatal error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected fatal error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy could not be recorded in the settings file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
could not be copied to
%2:
%3

Fix the cause and press %4, or press %5 to quit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file could not be copied. This program keeps a copy of it before it first saves anything in it, and does not start without one.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>shm_limits</name>
    <message>
        <source>Shared memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOVI_vozazed needs %1 MB of shared memory, more than macOS allows by default.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It can raise the limit now, and at every start of this Mac, by installing a small system setting (/Library/LaunchDaemons/com.kova.sysctl.plist). macOS will ask for an administrator password.

Install the setting?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOVI_vozazed wants to install its shared memory setting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing the shared memory setting failed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>shm_limits::LinuxPlatform</name>
    <message>
        <source>unreadable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system allows too little shared memory for the decoder: %1 bytes are needed in one segment; kernel.shmmax is %2 bytes and kernel.shmall %3 pages of %4 bytes. Ask the administrator to raise kernel.shmmax and kernel.shmall (sysctl), then start again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>shm_limits::MacPlatform</name>
    <message>
        <source>macOS allows too little shared memory. To raise the limit permanently, copy com.kova.sysctl.plist from the ZOVI_vozazed installer (DMG) to /Library/LaunchDaemons and restart this Mac - see ReadMe.txt in the DMG.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>update_indication</name>
    <message>
        <source>no connection to the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no SSL/TLS support on this system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server did not answer in time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the answer was larger than expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server answered with HTTP status %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the version information on the server could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the address of the version information is not https</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>wf_palette_design_dialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Double click a color to edit it.&lt;/p&gt;&lt;p&gt;Right click to insert or delete colors.&lt;/p&gt;&lt;p&gt;Colors at the top represent weak signals&lt;/p&gt;&lt;p&gt;and colors at the bottom represent strong&lt;/p&gt;&lt;p&gt;signals. You can have up to 256 colors.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
