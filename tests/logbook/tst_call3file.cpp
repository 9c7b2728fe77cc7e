// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "logbook/call3file.h"

// CALL3.TXT: the Add button's sorted insert and replace with its atomic
// rewrite, the Lookup action's reading, and the map's index.
class TestCall3File : public QObject
{
  Q_OBJECT

private slots:
  // Each add row writes a CALL3.TXT and runs one add, then checks the new file, the CALL3.OLD copy
  // and the replace question.
  void add_data();
  void add();
  void add_failure_keeps_the_file();
  void lookup_data();
  void lookup();
  void index_data();
  void index();
  void refresh();

private:
  // read returns an empty array when the file cannot be opened, so a missing CALL3.TXT compares as
  // empty content.
  static QByteArray read(const QString &path);
  static void write(const QString &path, const QByteArray &bytes);
};

QByteArray TestCall3File::read(const QString &path)
{
  QFile file {path};
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray {};
}

void TestCall3File::write(const QString &path, const QByteArray &bytes)
{
  QFile file {path};
  // qFatal aborts the whole run, so no row ever runs against a partly written fixture.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    qFatal("cannot write %s", qPrintable(path));
  }
}

void TestCall3File::add_data()
{
  QTest::addColumn<QByteArray>("before");  // null: no file
  QTest::addColumn<QString>("call");
  QTest::addColumn<bool>("replace");  // the answer to the question
  QTest::addColumn<int>("outcome");
  QTest::addColumn<QByteArray>("after");
  QTest::addColumn<QByteArray>("old");  // CALL3.OLD; null: not written

  const QByteArray sorted = "// Version: 2026-01-01\nK1ABC,FN42,,,\nQ1XYZ,JO62,,,\nZZZZZZ\n";
  // With no file yet, the new line is written followed by the ZZZZZZ end line. The expected
  // CALL3.OLD holds just "ZZZZZZ\n".
  QTest::newRow("no file") << QByteArray() << "Q1XYZ" << false << int(call3_file::AddResult::added)
                           << QByteArray("Q1XYZ,FN42ab,,,\nZZZZZZ\n") << QByteArray("ZZZZZZ\n");
  // M1ABC sorts between K1ABC and Q1XYZ, while the comment line stays first. CALL3.OLD keeps the
  // file as it was before the change.
  QTest::newRow("sorted insert")
      << sorted << "M1ABC" << false << int(call3_file::AddResult::added)
      << QByteArray(
             "// Version: 2026-01-01\nK1ABC,FN42,,,\nM1ABC,FN42ab,,,\nQ1XYZ,JO62,,,\nZZZZZZ\n")
      << sorted;
  // A call that sorts after every line is appended at the end, and no ZZZZZZ line is added.
  QTest::newRow("after every line, no end marker")
      << QByteArray("K1ABC,FN42,,,\n") << "Q1XYZ" << false << int(call3_file::AddResult::added)
      << QByteArray("K1ABC,FN42,,,\nQ1XYZ,FN42ab,,,\n") << QByteArray("K1ABC,FN42,,,\n");
  // Q1XYZ is already there. The callback is shown the existing line, and answering true replaces
  // that line in place.
  QTest::newRow("replace, yes")
      << sorted << "Q1XYZ" << true << int(call3_file::AddResult::replaced)
      << QByteArray("// Version: 2026-01-01\nK1ABC,FN42,,,\nQ1XYZ,FN42ab,,,\nZZZZZZ\n") << sorted;
  // Answering false leaves the file as it was and writes no CALL3.OLD.
  QTest::newRow("replace, no") << sorted << "Q1XYZ" << false
                               << int(call3_file::AddResult::unchanged) << sorted << QByteArray();
  // The rewrite drops the blank line and writes \n endings, while CALL3.OLD keeps the original
  // bytes.
  QTest::newRow("blank lines and carriage returns go")
      << QByteArray("K1ABC,FN42,,,\r\n\r\nZZZZZZ\r\n") << "M1ABC" << false
      << int(call3_file::AddResult::added) << QByteArray("K1ABC,FN42,,,\nM1ABC,FN42ab,,,\nZZZZZZ\n")
      << QByteArray("K1ABC,FN42,,,\r\n\r\nZZZZZZ\r\n");
  // The non-ASCII bytes in the comment and name field come back byte for byte in both the new file
  // and CALL3.OLD.
  QTest::newRow("other bytes of the operator kept")
      << QByteArray("// Gr\xfc\xdf"
                    "e\nK1ABC,FN42,J\xc3\xbcrgen,,\nZZZZZZ\n")
      << "M1ABC" << false << int(call3_file::AddResult::added)
      << QByteArray("// Gr\xfc\xdf"
                    "e\nK1ABC,FN42,J\xc3\xbcrgen,,\nM1ABC,FN42ab,,,\nZZZZZZ\n")
      << QByteArray("// Gr\xfc\xdf"
                    "e\nK1ABC,FN42,J\xc3\xbcrgen,,\nZZZZZZ\n");
}

void TestCall3File::add()
{
  QFETCH(QByteArray, before);
  QFETCH(QString, call);
  QFETCH(bool, replace);
  QFETCH(int, outcome);
  QFETCH(QByteArray, after);
  QFETCH(QByteArray, old);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("CALL3.TXT"));
  // A null before array means no CALL3.TXT is created at all, which is the "no file" row.
  if (!before.isNull()) {
    write(path, before);
  }
  QString asked;
  // The callback records the line it was asked about and answers with the row's replace value.
  auto result =
      call3_file::add(QDir {dir.path()}, call, QStringLiteral("FN42ab"), [&](const QString &line) {
        asked = line;
        return replace;
      });
  QCOMPARE(int(result.outcome), outcome);
  QCOMPARE(read(path), after);
  QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("CALL3.OLD"))), !old.isNull());
  if (!old.isNull()) {
    QCOMPARE(read(dir.filePath(QStringLiteral("CALL3.OLD"))), old);
  }
  // Only the rows where Q1XYZ already exists ask the question, and they must all show its old
  // line.
  if (outcome == call3_file::AddResult::replaced || outcome == call3_file::AddResult::unchanged) {
    QCOMPARE(asked, QStringLiteral("Q1XYZ,JO62,,,"));
  }
  // After a successful add, the temporary file of the rewrite must no longer exist.
  QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("CALL3.TMP"))));
}

void TestCall3File::add_failure_keeps_the_file()
{
  // The rewrite cannot be written (a directory stands where the new file
  // goes): the failure is reported and the operator's file is untouched.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("CALL3.TXT"));
  const QByteArray before = "K1ABC,FN42,,,\nZZZZZZ\n";
  write(path, before);
  // A directory named CALL3.TMP blocks the temporary file. M1ABC is a new call, so no replace
  // question is expected and no callback is passed.
  QVERIFY(QDir {dir.path()}.mkdir(QStringLiteral("CALL3.TMP")));
  auto result =
      call3_file::add(QDir {dir.path()}, QStringLiteral("M1ABC"), QStringLiteral("FN42"), nullptr);
  QCOMPARE(int(result.outcome), int(call3_file::AddResult::failed));
  // The error text names the path that could not be written.
  QVERIFY(result.error.contains(QLatin1String("CALL3.TMP")));
  QCOMPARE(read(path), before);
}

void TestCall3File::lookup_data()
{
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("call");
  QTest::addColumn<int>("outcome");
  QTest::addColumn<QString>("grid");

  const QByteArray file = "// comment\nQ1XYZ,FN42AB,,,\nK1ABC,FN42,,,\nK1ABCD,EM12,,,\nZZZZZZ\n";
  // A found grid is returned with its last two characters in lower case, so FN42AB gives FN42ab.
  QTest::newRow("six-character grid")
      << file << "Q1XYZ" << int(call3_file::Lookup::found) << "FN42ab";
  QTest::newRow("four-character grid")
      << file << "K1ABC" << int(call3_file::Lookup::found) << "FN42";
  // The whole call must match, so K1AB finds neither K1ABC nor K1ABCD.
  QTest::newRow("only longer calls") << file << "K1AB" << int(call3_file::Lookup::notFound) << "";
  // Portable and maritime calls, and an empty call, are not looked up at all.
  QTest::newRow("portable call") << file << "Q1XYZ/P" << int(call3_file::Lookup::skipped) << "";
  QTest::newRow("maritime call") << file << "Q1XYZ/MM" << int(call3_file::Lookup::skipped) << "";
  QTest::newRow("empty call") << file << "" << int(call3_file::Lookup::skipped) << "";
  // The 132nd byte of a long line starts what looks like an entry; it is
  // no line of the file.
  QTest::newRow("inside a long line") << "// " + QByteArray(128, 'x') + "M1ABC,JO62,,,\nZZZZZZ\n"
                                      << "M1ABC" << int(call3_file::Lookup::notFound) << "";
  QTest::newRow("carriage returns")
      << QByteArray("K1ABC,FN42\r\n") << "K1ABC" << int(call3_file::Lookup::found) << "FN42\r\n";
}

void TestCall3File::lookup()
{
  QFETCH(QByteArray, content);
  QFETCH(QString, call);
  QFETCH(int, outcome);
  QFETCH(QString, grid);
  QTemporaryDir dir;
  write(dir.filePath(QStringLiteral("CALL3.TXT")), content);
  auto result = call3_file::lookup(QDir {dir.path()}, call);
  QCOMPARE(int(result.outcome), outcome);
  QCOMPARE(result.grid, grid);
}

void TestCall3File::index_data()
{
  QTest::addColumn<QByteArray>("call");
  QTest::addColumn<QByteArray>("grid");
  // The index is filled from one text for every row. It holds a leading ZZZZZZ, a comment with a
  // comma, an empty grid field, a \r\n ending, a second Q1XYZ line, and a last line without a
  // comma or newline.
  QTest::newRow("first line of two") << QByteArray("Q1XYZ") << QByteArray("FN42AB");
  // The \r of "K1ABC,FN42\r\n" is not part of the indexed grid.
  QTest::newRow("short grid, carriage return") << QByteArray("K1ABC") << QByteArray("FN42");
  QTest::newRow("empty grid field") << QByteArray("K1ABCD") << QByteArray("");
  // K1AB is only the start of other calls and is expected to give a null array.
  QTest::newRow("prefix of a call") << QByteArray("K1AB") << QByteArray();
  QTest::newRow("empty call") << QByteArray() << QByteArray();
}

void TestCall3File::index()
{
  QFETCH(QByteArray, call);
  QFETCH(QByteArray, grid);
  call3_file::Index index;
  index.read("ZZZZZZ\nQ1XYZ,FN42AB,,,\n// comment, with comma\nK1ABCD,,,\nK1ABC,FN42\r\n"
             "Q1XYZ,JO62,,,\nno comma");
  // For Q1XYZ, the first of its two lines gives the grid, unlike lookup with the grid as written.
  QByteArray got = index.grid(call);
  QCOMPARE(got.isNull(), grid.isNull());
  QCOMPARE(got, grid);
}

void TestCall3File::refresh()
{
  QTemporaryDir data;
  QTemporaryDir shipped;
  write(shipped.filePath(QStringLiteral("CALL3.TXT")), "Q1SHIP,JO62,,,\n");
  // Without an operator's CALL3.TXT, refresh copies the shipped one into the data directory.
  call3_file::refresh(QDir {data.path()}, QDir {shipped.path()});
  QCOMPARE(read(data.filePath(QStringLiteral("CALL3.TXT"))), QByteArray("Q1SHIP,JO62,,,\n"));
  write(data.filePath(QStringLiteral("CALL3.TXT")), "Q1MINE,FN42,,,\n");
  // Once the operator has a CALL3.TXT of their own, refresh leaves it as it is.
  call3_file::refresh(QDir {data.path()}, QDir {shipped.path()});
  QCOMPARE(read(data.filePath(QStringLiteral("CALL3.TXT"))), QByteArray("Q1MINE,FN42,,,\n"));
}

QTEST_GUILESS_MAIN(TestCall3File)
#include "tst_call3file.moc"
