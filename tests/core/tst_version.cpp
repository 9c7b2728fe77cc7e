// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "core/version.h"

class TestVersion : public QObject
{
  Q_OBJECT

private slots:
  void version_texts();
  // QtTest runs each slot once per row that its _data partner adds, and the slot reads that row
  // with QFETCH or QTEST.
  void revision_data();
  void revision();
  void extract_number_data();
  void extract_number();
  void title_data();
  void title();
};

void TestVersion::version_texts()
{
  // The short form drops the release suffix, and the full form keeps it; both literals must change
  // together with the program's version.
  QCOMPARE(::version(false), QString {"3.0"});
  QCOMPARE(::version(true), QString {"3.0.0-rc13"});
}

void TestVersion::revision_data()
{
  QTest::addColumn<QString>("builtin");
  QTest::addColumn<QString>("keyword");
  QTest::addColumn<QString>("expected");

  // The expanded built-in keyword wins even when the argument also holds a number. The next rows
  // fall back first to the argument's number, then to the built-in's raw value, and finally to an
  // empty string.
  QTest::newRow("built-in wins") << ":Rev: 9a0ede $"
                                 << ":Rev: r1234 $"
                                 << "9a0ede";
  QTest::newRow("argument as fallback") << ":Id: main $"
                                        << "$Rev: r1234 $"
                                        << "r1234";
  QTest::newRow("any built-in value last") << ":Id: main $"
                                           << ""
                                           << "main";
  QTest::newRow("nothing usable") << "no keyword"
                                  << "junk"
                                  << "";
}

void TestVersion::revision()
{
  QFETCH(QString, builtin);
  QFETCH(QString, keyword);
  QFETCH(QString, expected);
  QCOMPARE(version_detail::revision_from(builtin, keyword), expected);
  // Whatever each row passes as keyword, ::revision is expected to give 9a0ede, so it must resolve
  // from the program's own built-in value first.
  QCOMPARE(::revision(keyword), QString {"9a0ede"});
}

void TestVersion::extract_number_data()
{
  QTest::addColumn<QString>("keyword");
  QTest::addColumn<QString>("expected");

  // The extracted number keeps the blank before the closing dollar sign, and both ':Rev:' and
  // '$Rev:' heads are accepted.
  QTest::newRow("svn-like") << ":Rev: r1234 $"
                            << "r1234 ";
  QTest::newRow("hex") << "$Rev: 9a0ede $"
                       << "9a0ede ";
  QTest::newRow("not a number") << ":Id: main $"
                                << "";
  QTest::newRow("unexpanded") << "$Rev$"
                              << "";
  QTest::newRow("starts with a capital") << ":Rev: ABC1 $"
                                         << "";
  QTest::newRow("empty") << ""
                         << "";
}

void TestVersion::extract_number()
{
  QFETCH(QString, keyword);
  QFETCH(QString, expected);
  QCOMPARE(version_detail::revision_extract_number(keyword), expected);
}

void TestVersion::title_data()
{
  QTest::addColumn<QString>("revision");
  QTest::addColumn<QString>("after_version");

  QTest::newRow("no revision") << ""
                               << " contest by ";
  QTest::newRow("revision") << "9a0ede"
                            << " 9a0ede contest by ";
}

void TestVersion::title()
{
  QFETCH(QString, revision);
  QFETCH(QString, after_version);
  // Name and version are set before program_title because the title is expected to start with
  // them. ::version() with its default argument must give the full '3.0.0-rc13' that head uses.
  QCoreApplication::setApplicationName("KOVA - IC7300");
  QCoreApplication::setApplicationVersion(::version());

  auto title = program_title(revision);
  // 58 blanks separate the application name from 'v' and the full version.
  const QString head = "KOVA - IC7300" + QString(58, ' ') + "v3.0.0-rc13";
  QVERIFY2(title.startsWith(head + after_version), qPrintable(title));
  // With an empty revision, no second blank may be left before 'contest by'.
  QVERIFY(!title.contains("  contest by"));
}

// Runs under a QCoreApplication without widgets, since only the application name and version are
// needed.
QTEST_GUILESS_MAIN(TestVersion)
#include "tst_version.moc"
