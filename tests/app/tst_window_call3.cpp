// SPDX-License-Identifier: GPL-3.0-or-later
// CALL3.TXT at the window's start: a data folder without one gets the copy
// of the installation's read-only data folder, which Lookup then answers
// from; the operator's own file is left as it is. This program is built in
// an installation of its own (bin/ with the stand-in decoder, share/kova/),
// so that the read-only file it puts there reaches no other test's window.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "mainwindow/mainwindow.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

namespace
{
  QByteArray const shipped {"// Version: 2026-01-05\nQ1SHIP,JO62,,,\nZZZZZZ\n"};
  QByteArray const own {"Q1MINE,FN42,,,\nZZZZZZ\n"};

  void write_file(QString const &path, QByteArray const &text)
  {
    QFile f {path};
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(text), qint64 {text.size()});
  }

  // The file's bytes, or a null array when there is no such file.
  QByteArray read_file(QString const &path)
  {
    QFile f {path};
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray {};
  }
}

class TestWindowCall3 : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  static QDir readOnlyDir()
  {
    return QDir {QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kova")};
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    QVERIFY(readOnlyDir().mkpath(QStringLiteral(".")));
  }

  void cleanup() { QFile::remove(readOnlyDir().filePath(QStringLiteral("CALL3.TXT"))); }

  // The file the station starts with, and the grid Lookup gives the DX call.
  void start_up_refresh_data()
  {
    QTest::addColumn<QByteArray>("installed");  // null: none installed
    QTest::addColumn<QByteArray>("before");     // null: none in the data folder
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("grid");
    QTest::newRow("none yet: the installed copy") << shipped << QByteArray {} << shipped << "Q1SHIP"
                                                  << "JO62";
    QTest::newRow("the operator's own stays") << shipped << own << own << "Q1MINE"
                                              << "FN42";
    QTest::newRow("the operator's own, not the installed") << shipped << own << own << "Q1SHIP"
                                                           << "";
    QTest::newRow("nothing installed, nothing made")
        << QByteArray {} << QByteArray {} << QByteArray {} << "Q1SHIP"
        << "";
  }
  void start_up_refresh()
  {
    QFETCH(QByteArray, installed);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, call);
    QFETCH(QString, grid);
    if (!installed.isNull())
      write_file(readOnlyDir().filePath(QStringLiteral("CALL3.TXT")), installed);
    kova_test::name_application(QStringLiteral("call3"), ++m_run);
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    QVERIFY(data.mkpath(QStringLiteral(".")));
    QString const path = data.filePath(QStringLiteral("CALL3.TXT"));
    QVERIFY(!QFile::exists(path));
    if (!before.isNull())
      write_file(path, before);

    auto station = kova_test::start_station(
        m_dir.filePath(QStringLiteral("call3_%1.ini").arg(m_run)), &m_network,
        {{"Configuration/MyCall", "K1ABC"}}, kova_test::Show::no);
    QVERIFY(station.window);
    QCOMPARE(QFile::exists(path), !after.isNull());
    QCOMPARE(read_file(path), after);

    station.child<QLineEdit>("dxCallEntry")->setText(call);
    station.child<QPushButton>("lookupButton")->click();
    QCOMPARE(station.child<QLineEdit>("dxGridEntry")->text(), grid);
    QVERIFY(!QApplication::activeModalWidget());
  }
};

QTEST_MAIN(TestWindowCall3)
#include "tst_window_call3.moc"
