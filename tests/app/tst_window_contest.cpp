// SPDX-License-Identifier: GPL-3.0-or-later
// A contest chosen in the settings takes over the station window: the lamp,
// the controls it locks and forces, the session's own ADIF log and the
// score; choosing no contest gives the operator's choices back. The Cabrillo
// export window lists the session logs, tells one it cannot read and lists
// them again as the operator comes back to it. A station that answers the
// own contest call with a report is dropped.

#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/kovadatetime.h"
#include "core/radio.h"
#include "decodes/displaytext.h"
#include "logbook/logqso.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

class TestWindowContest : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  kova_test::Station start(QVariantMap values)
  {
    kova_test::name_application(QStringLiteral("contest"), ++m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/MonitorOFF", true);
    values.insert("Configuration/WriteDecodedDebugALLTXT", true);
    auto station =
        kova_test::start_station(m_dir.filePath(QStringLiteral("c%1.ini").arg(m_run)), &m_network,
                                 values, kova_test::Show::no, kova_test::LogBookRead::done);
    station.window->programClock()->pin_system_time(
        QDateTime {QDate {2026, 12, 13}, QTime {12, 0, 22}, Qt::UTC}.toMSecsSinceEpoch());
    return station;
  }

  // Opens the settings dialog from the File menu, clicks the activity's
  // button and closes the dialog with OK.
  static void choose(kova_test::Station const &station, char const *button)
  {
    kova_test::edit_settings(*station.window, [button](QDialog *dialog) {
      kova_test::child<QAbstractButton>(dialog, button)->click();
    });
  }

  static QString dataDir()
  {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  }

  // A QSO of the 2026 ARRL-Digi contest as the logging dialog writes it.
  static QByteArray arrlRecord(char const *call, char const *grid)
  {
    return QByteArray("<call:") + QByteArray::number(qstrlen(call)) + '>' + call +
           " <gridsquare:4>" + grid +
           " <mode:3>FT8 <rst_sent:3>-10 <rst_rcvd:3>-12 <qso_date:8>20260221 <time_on:4>1200 "
           "<qso_date_off:8>20260221 <time_off:4>1200 <band:3>20m <freq:6>14.074 "
           "<station_callsign:5>K1ABC <my_gridsquare:4>FN42 <eor>\n";
  }

  static bool writeLog(QString const &path, QByteArray const &records, int hoursAhead = 0)
  {
    QFile file {path};
    // Written out before the time is set: a write still buffered lands at
    // close and would stamp the file with the present after all.
    if (!file.open(QIODevice::WriteOnly) || file.write("<eoh>\n" + records) < 0 || !file.flush())
      return false;
    return file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(3600 * hoursAhead),
                            QFileDevice::FileModificationTime);
  }

  // Makes the file at path (written already) one that even root cannot
  // open for reading: without permissions, or else a link to a kernel
  // attribute that is written only. Returns the reason the open fails,
  // empty when no such file can be made here.
  static QString unreadable(QString const &path)
  {
    QFile::setPermissions(path, QFileDevice::Permissions {});
    QFile probe {path};
    if (probe.open(QIODevice::ReadOnly)) {
      probe.close();
      QFile::remove(path);
      if (!QFile::link(QStringLiteral("/sys/bus/cpu/uevent"), path))
        return {};
      if (probe.open(QIODevice::ReadOnly))
        return {};
    }
    return probe.errorString();
  }

  // The operator turns to another window, then back to the export window
  // through its menu entry.
  static void comeBackToExport(kova_test::Station const &station, QWidget *exporter)
  {
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());
    QVERIFY(!exporter->isActiveWindow());
    station.child<QAction>("actionExport_Cabrillo_log")->trigger();
    QTRY_VERIFY(exporter->isActiveWindow());
  }

  static QString colour(kova_test::Station const &station, char const *light)
  {
    bool const dark = station.child<QAction>("actionUse_dark_style")->isChecked();
    return Radio::convert_dark(QLatin1String(light), dark);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    qunsetenv("KOVA_STANDIN_RECORD");
  }

  // From FT4 with the operator's own choices (Auto Tx off, Skip Tx1 off,
  // worked-before calls not answered, the hidden contest messages shown).
  void a_contest_takes_the_window_and_gives_it_back_data()
  {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("slug");
    QTest::addColumn<bool>("skipTx1");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("score");
    QTest::newRow("WW-Digi keeps FT4, skips Tx1") << "rbSpecialOpWWDigi"
                                                  << "WW-Digi"
                                                  << "ww-digi" << true << "FT4"
                                                  << "0M x 0P = 0";
    QTest::newRow("ARRL-Digi sums the points") << "rbSpecialOpARRLDigi"
                                               << "ARRL-Digi"
                                               << "arrl-digi" << true << "FT4"
                                               << "0P";
    QTest::newRow("YBDXPI-FT8 is FT8 only") << "rbSpecialOpYBDXPI"
                                            << "YBDXPI-FT8"
                                            << "ybdxpi" << true << "FT8"
                                            << "0M x 0P = 0";
    QTest::newRow("FT-Challenge forbids Skip Tx1") << "rbSpecialOpFTChallenge"
                                                   << "FT-Challenge"
                                                   << "ft-challenge" << false << "FT4"
                                                   << "0M x 0P = 0";
  }

  void a_contest_takes_the_window_and_gives_it_back()
  {
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, slug);
    QFETCH(bool, skipTx1);
    QFETCH(QString, mode);
    QFETCH(QString, score);
    auto station = start({{"Common/Mode", "FT4"},
                          {"Common/AutoSequence", false},
                          {"Common/SkipTx1", false},
                          {"Common/AnswerWorkedB4", false},
                          {"Common/HideFTContestMessages", true}});
    auto &state = station.window->stationState();
    auto *lamp = station.child<QLabel>("labelContest");
    auto *autoTx = station.child<QAbstractButton>("AutoTxButton");
    auto *skip = station.child<QCheckBox>("skipTx1");
    auto *answerB4 = station.child<QAction>("actionAnswerWorkedB4");
    auto *hide = station.child<QAction>("actionHide_FT_contest_messages");
    auto *scoreLabel = station.child<QLabel>("contestScoreLabel");
    if (autoTx->isChecked())
      autoTx->click();
    QVERIFY(!lamp->isEnabled());
    QVERIFY(!autoTx->isChecked());
    QVERIFY(skip->isEnabled() && !skip->isChecked());
    QVERIFY(!answerB4->isChecked() && hide->isChecked());

    choose(station, qPrintable(button));
    QCOMPARE(state.mode(), mode);
    QVERIFY(lamp->isEnabled());
    QVERIFY2(lamp->styleSheet().contains(colour(station, "#99ff99")),
             qPrintable(lamp->styleSheet()));
    QVERIFY(lamp->toolTip().startsWith(name + QLatin1Char('\n')));
    QVERIFY(autoTx->isChecked() && !autoTx->isEnabled());
    QCOMPARE(skip->isChecked(), skipTx1);
    QVERIFY(!skip->isEnabled());
    QVERIFY(!station.child<QCheckBox>("skipGrid")->isEnabled());
    for (auto const *tx1 : {"txb1", "tx1"})
      QCOMPARE(station.child<QWidget>(tx1)->isEnabled(), !skipTx1);
    QVERIFY(answerB4->isChecked() && !answerB4->isEnabled());
    QVERIFY(!hide->isChecked() && !hide->isEnabled());
    for (auto const *locked : {"AnsB4Button", "singleQSOButton"})
      QVERIFY2(!station.child<QWidget>(locked)->isEnabled(), locked);
    QVERIFY(!station.child<QAction>("actionSingleShot")->isEnabled());
    QVERIFY(station.child<QAction>("actionFT8")->isEnabled());
    QCOMPARE(station.child<QAction>("actionFT4")->isEnabled(), slug != QLatin1String("ybdxpi"));
    QVERIFY(!station.child<QAction>("actionFT2")->isEnabled());
    QVERIFY(!station.child<QAction>("actionJT65")->isEnabled());
    // The session's own log, named for the program clock's day, and its
    // score in the status bar.
    QString const log = QStringLiteral("vuvid_%1-2026-12-13_log.adi").arg(slug);
    QCOMPARE(station.settings->value("Common/ZOVI_vozazed/ContestLogs/" + slug).toString(), log);
    QVERIFY(scoreLabel->isVisibleTo(station.window.get()));
    QCOMPARE(scoreLabel->text(), score);

    choose(station, "rbSpecialOpNone");
    QCOMPARE(state.mode(), QStringLiteral("FT4"));
    QVERIFY(!lamp->isEnabled());
    QVERIFY(!lamp->styleSheet().contains(colour(station, "#99ff99")));
    QVERIFY(!autoTx->isChecked() && autoTx->isEnabled());
    QVERIFY(!skip->isChecked() && skip->isEnabled());
    QVERIFY(station.child<QWidget>("txb1")->isEnabled());
    QVERIFY(!answerB4->isChecked() && answerB4->isEnabled());
    QVERIFY(hide->isChecked() && hide->isEnabled());
    QVERIFY(station.child<QWidget>("AnsB4Button")->isEnabled());
    QVERIFY(station.child<QAction>("actionJT65")->isEnabled());
    QVERIFY(!scoreLabel->isVisibleTo(station.window.get()));
    QVERIFY(scoreLabel->text().isEmpty());
  }

  // From one contest straight to another: the choices parked before the
  // first come back when the contests end.
  void the_first_parked_choices_survive_a_second_contest()
  {
    auto station = start({{"Common/Mode", "FT4"}, {"Common/AutoSequence", false}});
    auto &state = station.window->stationState();
    auto *autoTx = station.child<QAbstractButton>("AutoTxButton");
    if (autoTx->isChecked())
      autoTx->click();
    choose(station, "rbSpecialOpWWDigi");
    QCOMPARE(state.mode(), QStringLiteral("FT4"));
    choose(station, "rbSpecialOpYBDXPI");
    QCOMPARE(state.mode(), QStringLiteral("FT8"));
    QVERIFY(!station.child<QAction>("actionFT4")->isEnabled());
    QVERIFY(station.child<QLabel>("labelContest")->toolTip().startsWith("YBDXPI-FT8\n"));
    choose(station, "rbSpecialOpNone");
    QCOMPARE(state.mode(), QStringLiteral("FT4"));
    QVERIFY(!autoTx->isChecked());
  }

  // A logged contact goes into the session's log and the score follows.
  void a_logged_contact_scores()
  {
    auto station = start({{"Common/Mode", "FT8"}, {"Common/AutoSequence", false}});
    choose(station, "rbSpecialOpWWDigi");
    auto *scoreLabel = station.child<QLabel>("contestScoreLabel");
    QCOMPARE(scoreLabel->text(), QStringLiteral("0M x 0P = 0"));
    station.child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("DL1XX"));
    station.child<QLineEdit>("dxGridEntry")->setText(QStringLiteral("JO62"));
    station.child<QPushButton>("logQSOButton")->click();
    auto *dialog = station.window->findChild<LogQSO *>();
    QVERIFY(dialog);
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    // FN42 to JO62 is over 6,000 km: 3 points, one field.
    QTRY_COMPARE(scoreLabel->text(), QStringLiteral("1M x 3P = 3"));
    QFile log {QDir {dataDir()}.filePath(QStringLiteral("vuvid_ww-digi-2026-12-13_log.adi"))};
    QVERIFY(log.open(QIODevice::ReadOnly));
    QString const text = QString::fromUtf8(log.readAll()).toLower();
    QCOMPARE(text.count(QLatin1String("<eor>")), 1);
    QVERIFY(text.contains(QLatin1String("<call:5>dl1xx")));
  }

  // File > Export Cabrillo log opens one window that lists the session log
  // the station writes first, even when another log changed later, and
  // follows the station when the contest ends.
  void the_export_window_follows_the_running_log()
  {
    auto station = start({{"Common/Mode", "FT8"}, {"Common/AutoSequence", false}});
    choose(station, "rbSpecialOpWWDigi");
    station.child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("DL1XX"));
    station.child<QLineEdit>("dxGridEntry")->setText(QStringLiteral("JO62"));
    station.child<QPushButton>("logQSOButton")->click();
    auto *logging = station.window->findChild<LogQSO *>();
    QVERIFY(logging);
    logging->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QTRY_COMPARE(station.child<QLabel>("contestScoreLabel")->text(), QStringLiteral("1M x 3P = 3"));
    QFile later {QDir {dataDir()}.filePath(QStringLiteral("vuvid_arrl-digi-2026-02-21_log.adi"))};
    QVERIFY(later.open(QIODevice::WriteOnly));
    later.write("<eoh>\n");
    QVERIFY(later.flush());
    QVERIFY(later.setFileTime(QDateTime::currentDateTimeUtc().addSecs(3600),
                              QFileDevice::FileModificationTime));
    later.close();

    station.child<QAction>("actionExport_Cabrillo_log")->trigger();
    auto *exporter = station.window->findChild<QDialog *>(QStringLiteral("ExportCabrillo"));
    QVERIFY(exporter);
    QVERIFY(exporter->isVisible());
    auto *logs = kova_test::child<QComboBox>(exporter, "log");
    QCOMPARE(logs->count(), 2);
    QVERIFY2(logs->itemText(0).startsWith(QLatin1String("WW-DIGI 2026-12-13 (")),
             qPrintable(logs->itemText(0)));
    // The stand-in rig puts the station on 20 m: the QSO goes into a
    // Cabrillo line, and the header still lacks the operator's section.
    QCOMPARE(kova_test::child<QLabel>(exporter, "summary")->text(),
             QStringLiteral("1 QSOs to save.\nLOCATION: give your ARRL or RAC section."));
    station.child<QAction>("actionExport_Cabrillo_log")->trigger();
    QCOMPARE(station.window->findChildren<QDialog *>(QStringLiteral("ExportCabrillo")).size(), 1);
    choose(station, "rbSpecialOpNone");
    QTRY_COMPARE(logs->itemText(0), QStringLiteral("ARRL-DIGI 2026-02-21 (0 QSO)"));
  }

  // A contest log the export window cannot open stays in its list: chosen,
  // it tells why in the summary, offers no own call and cannot be saved.
  // Once readable it is read again as the operator comes back to the
  // window.
  void the_export_window_tells_a_log_it_cannot_read()
  {
    auto station = start({{"Common/Mode", "FT8"}});
    QDir const data {dataDir()};
    QVERIFY(data.mkpath(QStringLiteral(".")));
    QVERIFY(
        writeLog(data.absoluteFilePath(QStringLiteral("vuvid_ww-digi-2026-12-12_log.adi")), {}, 1));
    QString const path =
        data.absoluteFilePath(QStringLiteral("vuvid_arrl-digi-2026-02-21_log.adi"));
    {
      QFile file {path};
      QVERIFY(file.open(QIODevice::WriteOnly));
      QVERIFY(file.write("<eoh>\n") > 0);
    }
    QString const reason = unreadable(path);
    if (reason.isEmpty())
      QSKIP("no file here refuses to be read");

    station.child<QAction>("actionExport_Cabrillo_log")->trigger();
    auto *exporter = station.window->findChild<QDialog *>(QStringLiteral("ExportCabrillo"));
    QVERIFY(exporter);
    auto *logs = kova_test::child<QComboBox>(exporter, "log");
    auto *summary = kova_test::child<QLabel>(exporter, "summary");
    auto *callsign = kova_test::child<QComboBox>(exporter, "CALLSIGN");
    auto *save =
        kova_test::child<QDialogButtonBox>(exporter, "buttons")->button(QDialogButtonBox::Save);
    QCOMPARE(logs->count(), 2);
    QCOMPARE(logs->itemText(1), QStringLiteral("ARRL-DIGI 2026-02-21 (0 QSO)"));
    logs->setCurrentIndex(1);
    QCOMPARE(summary->text(), QStringLiteral("Cannot read \"%1\": %2").arg(path, reason));
    QCOMPARE(callsign->count(), 0);
    QVERIFY(!save->isEnabled());

    QVERIFY(QFile::remove(path));
    QVERIFY(writeLog(path, arrlRecord("W1AW", "FN31")));
    comeBackToExport(station, exporter);
    QCOMPARE(logs->currentIndex(), 1);
    QCOMPARE(logs->itemText(1),
             QStringLiteral("ARRL-DIGI 2026-02-21 (1 QSO, 02-21 12:00 - 02-21 12:00)"));
    QVERIFY2(summary->text().startsWith(QLatin1String("1 QSOs to save.")),
             qPrintable(summary->text()));
    QCOMPARE(callsign->currentText(), QStringLiteral("K1ABC"));
    QVERIFY2(kova_test::child<QPlainTextEdit>(exporter, "preview")->toPlainText().contains("W1AW"),
             "the preview lacks the QSO");
  }

  // Coming back to the export window lists the logs again when one
  // appeared, keeping the log shown; when only the shown log changed, as
  // the station logs into it, its label, summary and preview follow.
  void the_export_window_lists_again_as_the_operator_comes_back()
  {
    auto station = start({{"Common/Mode", "FT8"}, {"Common/AutoSequence", false}});
    choose(station, "rbSpecialOpWWDigi");
    auto logContact = [&](QString const &call, QString const &grid) {
      station.child<QLineEdit>("dxCallEntry")->setText(call);
      station.child<QLineEdit>("dxGridEntry")->setText(grid);
      station.child<QPushButton>("logQSOButton")->click();
      auto *logging = station.window->findChild<LogQSO *>();
      QVERIFY(logging);
      logging->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    };
    logContact(QStringLiteral("DL1XX"), QStringLiteral("JO62"));
    QTRY_COMPARE(station.child<QLabel>("contestScoreLabel")->text(), QStringLiteral("1M x 3P = 3"));
    QDir const data {dataDir()};
    QVERIFY(writeLog(data.absoluteFilePath(QStringLiteral("vuvid_arrl-digi-2026-02-21_log.adi")),
                     arrlRecord("W1AW", "FN31"), -1));

    station.child<QAction>("actionExport_Cabrillo_log")->trigger();
    auto *exporter = station.window->findChild<QDialog *>(QStringLiteral("ExportCabrillo"));
    QVERIFY(exporter);
    auto *logs = kova_test::child<QComboBox>(exporter, "log");
    auto *summary = kova_test::child<QLabel>(exporter, "summary");
    auto *preview = kova_test::child<QPlainTextEdit>(exporter, "preview");
    QCOMPARE(logs->count(), 2);
    logs->setCurrentIndex(1);
    QVERIFY(logs->currentText().startsWith(QLatin1String("ARRL-DIGI 2026-02-21 (1 QSO")));

    // A newer log appears: listed in its place, the shown log kept.
    QVERIFY(writeLog(data.absoluteFilePath(QStringLiteral("vuvid_ft-challenge-2026-12-01_log.adi")),
                     {}, 1));
    comeBackToExport(station, exporter);
    QStringList listed;
    for (int i = 0; i < logs->count(); ++i)
      listed << logs->itemText(i).section(QLatin1Char(' '), 0, 1);
    QCOMPARE(listed, (QStringList {"WW-DIGI 2026-12-13", "FT-CHALLENGE 2026-12-01",
                                   "ARRL-DIGI 2026-02-21"}));
    QCOMPARE(logs->currentIndex(), 2);
    QVERIFY(preview->toPlainText().contains(QLatin1String("W1AW")));

    // The station logs into the running log while the window is open.
    logs->setCurrentIndex(0);
    QVERIFY(logs->currentText().startsWith(QLatin1String("WW-DIGI 2026-12-13 (1 QSO")));
    QVERIFY(!preview->toPlainText().contains(QLatin1String("G4ABC")));
    logContact(QStringLiteral("G4ABC"), QStringLiteral("IO91"));
    QTRY_COMPARE(station.child<QLabel>("contestScoreLabel")->text(),
                 QStringLiteral("2M x 5P = 10"));
    comeBackToExport(station, exporter);
    QCOMPARE(logs->count(), 3);
    QVERIFY2(logs->currentText().startsWith(QLatin1String("WW-DIGI 2026-12-13 (2 QSO")),
             qPrintable(logs->currentText()));
    QVERIFY2(summary->text().startsWith(QLatin1String("2 QSOs to save.")),
             qPrintable(summary->text()));
    QVERIFY(preview->toPlainText().contains(QLatin1String("G4ABC")));
  }

  // The station being worked answers with a report instead of its grid:
  // it is dropped, and both panes and ALL.TXT say so.
  void a_report_sender_is_dropped()
  {
    QString const script = m_dir.filePath(QStringLiteral("reports.txt"));
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n"
              "121500 -10  0.2 1604 ~  K1ABC K2AA -08\n"
              "121500 -12  0.2 1704 ~  CQ WW DL1XX JO62\n");
    }
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    QString const recording = m_dir.filePath(QStringLiteral("rec/261213_121500.wav"));
    QVERIFY(QDir {m_dir.path()}.mkpath(QStringLiteral("rec")));
    QVERIFY(kova_test::write_silent_recording(recording, 15));
    auto station = start({{"Common/Mode", "FT8"}, {"Common/AutoSequence", false}});
    choose(station, "rbSpecialOpWWDigi");
    station.child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("K2AA"));
    QCOMPARE(station.window->stationState().dxCall(), QStringLiteral("K2AA"));
    station.window->fileMenu()->openRecording(recording);
    auto *band = station.child<DisplayText>("decodedTextBrowser");
    auto *rx = station.child<DisplayText>("decodedTextBrowser2");
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("CQ WW DL1XX JO62"), 10000);
    QString const notice =
        "K2AA answered with a report - not the contest exchange, QSO dropped, skipped 5 min";
    QVERIFY2(band->toPlainText().contains(notice), qPrintable(band->toPlainText()));
    QVERIFY2(rx->toPlainText().contains(notice), qPrintable(rx->toPlainText()));
    QVERIFY(!band->toPlainText().contains("K1ABC K2AA -08"));
    QVERIFY(station.window->stationState().dxCall().isEmpty());
    QVERIFY(station.child<QLineEdit>("dxCallEntry")->text().isEmpty());
    qunsetenv("KOVA_STANDIN_SCRIPT");
  }
};

QTEST_MAIN(TestWindowContest)
#include "tst_window_contest.moc"
