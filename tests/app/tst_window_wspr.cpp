// SPDX-License-Identifier: GPL-3.0-or-later
// WSPR's periods on the station window, the program clock pinned: a share
// of periods transmits in the periods its random table chose and each
// transmission leaves its line in WSPR_history.txt; WSPR band hopping moves
// the rig to the period's band and runs only the band-switching program the
// operator named by its full path, and tunes first where the operator
// asked for it; the band scheduler's slots move the station at their times.

#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QBitArray>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>

#include "core/bands.h"
#include "core/frequencylist.h"
#include "core/kovadatetime.h"
#include "core/radio.h"
#include "decodes/displaytext.h"
#include "mainwindow/bands/dial_control.h"
#include "mainwindow/bands/wspr_band_hopping.h"
#include "mainwindow/bands/wspr_control.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "network/networkmessage.h"
#include "settings/configuration.h"
#include "settings/store/settings_store.h"
#include "tests/app/private_temp.h"
#include "tests/rig/rigctld.h"
#include "tests/support/full_disk.h"
#include "tests/support/message_boxes.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"

namespace
{
  qint64 at(int hh, int mm, int ss, int ms = 500)
  {
    return QDateTime {QDate {2026, 12, 13}, QTime {hh, mm, ss, ms}, Qt::UTC}.toMSecsSinceEpoch();
  }

  QStringList lines(QString const &path)
  {
    QFile f {path};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  QString history()
  {
    return QDir {QStandardPaths::writableLocation(QStandardPaths::DataLocation)}.filePath(
        QStringLiteral("WSPR_history.txt"));
  }

  QString allTxt(MainWindow &window)
  {
    return QDir {QStandardPaths::writableLocation(QStandardPaths::DataLocation)}.filePath(
        window.programClock()->currentDateTimeUtc2().toString("yyyyMM") +
        QStringLiteral("_ALL.TXT"));
  }

  // Pins the program clock and waits for the window's 100 ms tick to see it.
  void pin(MainWindow &window, qint64 ms)
  {
    QVERIFY(kova_test::tick_at(window, ms));
  }

  // Picks the working frequency in the band combo as the operator does.
  void pick(QComboBox *combo, FrequencyList_v2 const *list, quint64 hz)
  {
    for (int r = 0; r < combo->count(); ++r) {
      auto const source = list->mapToSource(list->index(r, FrequencyList_v2::frequency_column));
      if (list->frequency_list().at(source.row()).frequency == hz) {
        combo->setCurrentIndex(r);
        emit combo->activated(r);
        return;
      }
    }
    QFAIL("no such working frequency");
  }

  // A script that writes its arguments into a file.
  bool write_script(QString const &path, QString const &output)
  {
    QFile script {path};
    if (!script.open(QIODevice::WriteOnly))
      return false;
    script.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(output).toUtf8());
    script.close();
    return script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
  }
}

class TestWindowWspr : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;

  kova_test::Station start(QVariantMap values)
  {
    kova_test::name_application(QStringLiteral("wspr"), ++m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    auto const path = m_dir.filePath(QStringLiteral("w%1.ini").arg(m_run));
    QFile::remove(path);
    return kova_test::start_station(path, &m_network, values, kova_test::Show::no);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    // Before any audio device is listed: the Qt client must see our server.
    m_pulseState = m_pulse.start(QStringLiteral("kova_null"));
  }

  void cleanup() { QFile::remove(history()); }

  // At 50 % the station transmits in exactly the periods the transmit
  // table planned for it, without Tx Next: each planned period starts a
  // transmission, the others listen, and every transmission is one "T"
  // line of the history under its period's time.
  void a_share_transmits_in_its_planned_periods()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    auto s = start({{"Configuration/MonitorOFF", true},
                    {"Configuration/SoundOutName", "kova_null"},
                    {"Configuration/WriteDecodedDebugALLTXT", true},
                    {"Common/Mode", "WSPR-2"}});
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    kova_test::take_rig_off_line(window);
    QCOMPARE(window.stationState().mode(), QStringLiteral("WSPR-2"));
    KOVADateTime *clock = window.programClock();
    pin(window, at(12, 0, 10));
    s.child<QSpinBox>("sbTxPercent")->setValue(50);
    auto *enable = s.child<QPushButton>("enableTxButton");
    enable->click();
    QVERIFY(enable->isChecked());
    QVERIFY(!s.child<QPushButton>("pbTxNext")->isChecked());

    QStringList planned;
    for (int period = 0; period < 20; ++period) {
      int const minute = 2 * period;
      // The plan for the next period, five seconds before this one ends.
      pin(window, at(12, minute + 1, 55, 600));
      int const next = minute + 2;
      if (next >= 40)
        break;
      bool const transmits = window.wsprControl()->bandHopping()->tx_table()[next / 2] == 1;
      if (transmits)
        planned << QStringLiteral("%1").arg(1200 + next, 4, 10, QLatin1Char('0'));
      pin(window, at(12, next, 0, 300));
      // A transmission's audio starts (the debug records say when) before
      // its period ends.
      QTRY_COMPARE_WITH_TIMEOUT(
          lines(allTxt(window)).filter(QStringLiteral("Modulator started")).size(), planned.size(),
          10000);
      pin(window, at(12, next + 1, 53, 500));
      // And over once the rig has reported the release.
      QTRY_VERIFY_WITH_TIMEOUT(
          !window.stationState().transmitting() && !window.dial()->rigState().ptt, 5000);
    }
    QStringList const written = lines(allTxt(window));
    QVERIFY2(enable->isChecked(), qPrintable(written.join('\n')));
    QStringList started;
    for (auto const &line : written.filter(QStringLiteral(" Transmitting ")))
      started << line.mid(9, 4);
    QCOMPARE(started, planned);
    QStringList sent;
    for (auto const &line : lines(history())) {
      QVERIFY2(line.endsWith(QStringLiteral("  T")), qPrintable(line));
      QVERIFY2(line.startsWith(QStringLiteral("261213 ")), qPrintable(line));
      sent << line.mid(7, 4);
    }
    QCOMPARE(sent, planned);
    QVERIFY2(planned.size() >= 3 && planned.size() <= 16, qPrintable(planned.join(' ')));
    enable->click();
    clock->unpin_system_time();
  }

  // ALL_WSPR.TXT and WSPR_history.txt on a disk with no room: each failed
  // append is told with the system's reason, once until that file takes a
  // line again, and leaves no part of a line behind; with room again both
  // files take their lines whole.
  void wspr_files_without_room_are_told()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    test_support::FullDisk disk;
    QVERIFY2(disk.isValid(), qPrintable(disk.setupError()));

    auto s = start({{"Configuration/MonitorOFF", true},
                    {"Configuration/SoundOutName", "kova_null"},
                    {"Configuration/WriteDecodedDebugALLTXT", true},
                    {"Common/Mode", "WSPR-2"}});
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    kova_test::take_rig_off_line(window);
    // The window names its own data folder.
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    QVERIFY(data.mkpath(QStringLiteral(".")));
    QString const allWspr = data.filePath(QStringLiteral("ALL_WSPR.TXT"));
    QFile::remove(allWspr);
    QFile::remove(history());
    auto unlink = qScopeGuard([&] {
      QFile::remove(allWspr);
      QFile::remove(history());
    });
    // The data folder's files live on the full disk.
    QVERIFY(QFile::link(disk.filePath(QStringLiteral("ALL_WSPR.TXT")), allWspr));
    QVERIFY(QFile::link(disk.filePath(QStringLiteral("WSPR_history.txt")), history()));
    for (auto const &name : {QStringLiteral("ALL_WSPR.TXT"), QStringLiteral("WSPR_history.txt")}) {
      QFile file {disk.filePath(name)};
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(disk.fill(0));
    kova_test::BoxCloser boxes {&window};
    QStringList const &told = boxes.texts;
    KOVADateTime *clock = window.programClock();
    pin(window, at(12, 0, 10));
    s.child<QSpinBox>("sbTxPercent")->setValue(100);
    auto *enable = s.child<QPushButton>("enableTxButton");
    enable->click();
    // The debug records say when the modulator started, after the push to
    // talk: the transmission's ALL_WSPR.TXT line is due then.
    auto const started = [&] {
      return lines(allTxt(window)).filter(QStringLiteral("Modulator started")).size();
    };
    auto transmit = [&](int minute) {
      int const before = started();
      pin(window, at(12, minute - 1, 55, 600));
      pin(window, at(12, minute, 0, 300));
      QTRY_VERIFY_WITH_TIMEOUT(started() > before, 10000);
      pin(window, at(12, minute + 1, 53, 500));
      // Over once the rig has reported the release: the pinned clock skips
      // the seconds the release takes on the air.
      QTRY_VERIFY_WITH_TIMEOUT(
          !window.stationState().transmitting() && !window.dial()->rigState().ptt, 5000);
    };
    auto const told_of = [](QString const &path, QString const &why) {
      return QStringLiteral("File Write Error|Cannot write to \"%1\": %2").arg(path, why);
    };
    QStringList const both {told_of(allWspr, disk.reason()), told_of(history(), disk.reason())};
    transmit(2);
    QTRY_COMPARE_WITH_TIMEOUT(told, both, 5000);
    // The next failures of the same files are not told again.
    transmit(4);
    QTest::qWait(300);
    QCOMPARE(told, both);
    QCOMPARE(QFileInfo {disk.filePath(QStringLiteral("ALL_WSPR.TXT"))}.size(), qint64 {0});
    QCOMPARE(QFileInfo {disk.filePath(QStringLiteral("WSPR_history.txt"))}.size(), qint64 {0});

    disk.release();
    transmit(6);
    QTRY_COMPARE_WITH_TIMEOUT(lines(history()).size(), 1, 5000);
    QVERIFY2(lines(history()).first().startsWith(QStringLiteral("261213 1206 ")) &&
                 lines(history()).first().endsWith(QStringLiteral("  T")),
             qPrintable(lines(history()).first()));
    QCOMPARE(lines(allWspr).size(), 1);
    QVERIFY2(QRegularExpression {"^261213 1206  Transmitting [0-9.]+ MHz:  K1ABC FN42 \\d+  "
                                 "WSPR-2$"}
                 .match(lines(allWspr).first())
                 .hasMatch(),
             qPrintable(lines(allWspr).first()));
    QCOMPARE(told, both);
    enable->click();
    clock->unpin_system_time();
  }

  // The band scheduler's slots take the station to their entry's band and
  // mode in second 01 of their minute; a slot is left alone while Enable
  // Tx is on, and a slot behind an empty one never runs.
  void the_band_scheduler_moves_the_station()
  {
    auto s = start({{"Configuration/UseSchedBands", true},
                    {"Configuration/Sched_hh_1", "12"},
                    {"Configuration/Sched_mm_1", "05"},
                    {"Configuration/Sched_band_1", "7.074000 FT8"},
                    {"Configuration/Sched_hh_2", "12"},
                    {"Configuration/Sched_mm_2", "10"},
                    {"Configuration/Sched_band_2", "14.095600 WSPR"},
                    {"Configuration/Sched_hh_3", "12"},
                    {"Configuration/Sched_mm_3", "15"},
                    {"Configuration/Sched_band_3", "21.074000 FT8"},
                    {"Configuration/Sched_hh_5", "12"},
                    {"Configuration/Sched_mm_5", "20"},
                    {"Configuration/Sched_band_5", "28.074000 FT8"},
                    {"Common/Mode", "FT8"}});
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    StationState &state = window.stationState();
    KOVADateTime *clock = window.programClock();
    pin(window, at(12, 4, 58));
    // The rig's report of the window's own dial settles the dial the slots
    // start from.
    QTRY_VERIFY_WITH_TIMEOUT(window.dial()->rigStateKnown() &&
                                 window.dial()->rigState().rx_frequency == state.dialFrequency(),
                             10000);
    quint64 const first = state.dialFrequency();
    QVERIFY(first != 7074000);
    pin(window, at(12, 5, 0));
    QCOMPARE(state.dialFrequency(), first);
    pin(window, at(12, 5, 1));
    QTRY_COMPARE_WITH_TIMEOUT(state.dialFrequency(), quint64 {7074000}, 5000);
    QCOMPARE(state.mode(), QStringLiteral("FT8"));

    pin(window, at(12, 10, 1));
    QTRY_COMPARE_WITH_TIMEOUT(state.dialFrequency(), quint64 {14095600}, 5000);
    QCOMPARE(state.mode(), QStringLiteral("WSPR-2"));

    auto *enable = s.child<QPushButton>("enableTxButton");
    enable->click();
    pin(window, at(12, 15, 1));
    QTRY_COMPARE_WITH_TIMEOUT(state.dialFrequency(), quint64 {14095600}, 5000);
    enable->click();
    QVERIFY(!enable->isChecked());

    pin(window, at(12, 20, 1));
    QTest::qWait(300);  // and the dial stays where it is
    QCOMPARE(state.dialFrequency(), quint64 {14095600});
    clock->unpin_system_time();
  }

  // WSPR band hopping with a rig on line: the operator ticks 20 m for every
  // part of the day in the scheduler's table; the period of the rotation's
  // 20 m takes the rig there five seconds before it starts, and the
  // band-switching program named by its full path is run with "20". A
  // program named without a path is refused and said so, and a
  // "user_hardware" beside the program is never run.
  void band_hopping_moves_the_rig_and_runs_only_the_named_program()
  {
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    QString const ran = m_dir.filePath(QStringLiteral("ran.txt"));
    QString const program = m_dir.filePath(QStringLiteral("band switch"));
    QVERIFY(write_script(program, ran));
    QString const stray = QCoreApplication::applicationDirPath() + QStringLiteral("/user_hardware");
    QString const strayRan = m_dir.filePath(QStringLiteral("stray.txt"));
    QVERIFY(write_script(stray, strayRan));
    auto removeStray = qScopeGuard([stray] { QFile::remove(stray); });

    auto s = start(daemon.window_settings({{"Configuration/MonitorOFF", true},
                                           {"Common/Mode", "WSPR-2"},
                                           {"Common/BandHopping", true}}));
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    StationState &state = window.stationState();
    KOVADateTime *clock = window.programClock();
    pin(window, at(12, 6, 30));
    QTRY_VERIFY_WITH_TIMEOUT(window.dial()->rigStateKnown(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(state.dialFrequency(), daemon.ask({"f"}).toULongLong(), 10000);
    QVERIFY(s.child<QGroupBox>("band_hopping_group_box")->isChecked());
    auto *combo = s.child<QComboBox>("bandComboBox");
    auto *list = window.configuration()->frequencies();
    // Start on 40 m.
    pick(combo, list, 7038600);
    QTRY_COMPARE_WITH_TIMEOUT(state.dialFrequency(), quint64 {7038600}, 10000);

    QTest::mouseClick(s.child<QPushButton>("band_hopping_schedule_push_button"), Qt::LeftButton);
    auto *dialog = window.findChild<WSPRBandHopping::Dialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto *table = dialog->findChild<QTableWidget *>("bands_table");
    QVERIFY(table);
    int column = -1;
    for (int c = 0; c < table->columnCount(); ++c)
      if (table->horizontalHeaderItem(c)->text() == QStringLiteral("20m"))
        column = c;
    QVERIFY(column >= 0);
    for (int r = 0; r < 4; ++r)
      table->item(r, column)->setCheckState(Qt::Checked);
    auto *programEdit = dialog->findChild<QLineEdit *>("band_switch_program_line_edit");
    QVERIFY(programEdit);
    programEdit->setText(QStringLiteral("band switch"));
    dialog->close();

    // A name without a path: the hop still moves the rig; the program is
    // refused.
    pin(window, at(12, 9, 56));
    QTRY_COMPARE_WITH_TIMEOUT(state.dialFrequency(), quint64 {14095600}, 10000);
    QVERIFY2(window.statusBar()->currentMessage().contains(QStringLiteral("not run")),
             qPrintable(window.statusBar()->currentMessage()));
    QVERIFY(!QFile::exists(ran));

    // Back on 40 m; the 20 m period of the next rotation with the full
    // path.
    pick(combo, list, 7038600);
    QTRY_COMPARE_WITH_TIMEOUT(state.dialFrequency(), quint64 {7038600}, 10000);
    window.wsprControl()->bandHopping()->show_dialog();
    programEdit->setText(program);
    dialog->close();
    pin(window, at(12, 29, 56));
    QTRY_COMPARE_WITH_TIMEOUT(state.dialFrequency(), quint64 {14095600}, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(lines(ran), QStringList {QStringLiteral("20")}, 10000);
    QVERIFY(!QFile::exists(strayRan));
    clock->unpin_system_time();
  }

  // An operator's hopping table, grey-line width and band-switching
  // program are what the dialog shows, and the next exit writes them back
  // as they were: a band row that is no bit array reads as no band ticked,
  // a grey line that is no number from 1 to 120 minutes as an hour; keys of
  // no option stay.
  void an_operators_hopping_file_reads_and_writes_back_the_same_data()
  {
    QTest::addColumn<QVariant>("grayLine");  // as stored
    QTest::addColumn<int>("shown");
    QTest::newRow("in range") << QVariant {45} << 45;
    QTest::newRow("past the top") << QVariant {121} << 60;
    QTest::newRow("no number") << QVariant {QStringLiteral("an hour")} << 60;
  }
  void an_operators_hopping_file_reads_and_writes_back_the_same()
  {
    QFETCH(QVariant, grayLine);
    QFETCH(int, shown);
    Bands const table;
    int const width = table.rowCount();
    auto bands = [&](QStringList const &names) {
      QBitArray bits {width};
      for (auto const &name : names)
        bits.setBit(table.find(name));
      return bits;
    };
    QString const group = QStringLiteral("WSPR Band Hopping/");
    QVariantMap options {{group + "phases/size", wspr_hopping::row_count},
                         {group + "phases/1/bands", bands({"40m"})},
                         {group + "phases/2/bands", bands({"20m", "30m"})},
                         {group + "phases/3/bands", QStringLiteral("not bits")},
                         {group + "phases/4/bands", bands({})},
                         {group + "phases/5/bands", bands({"20m"})},
                         {group + "phases/6/bands", bands({"10m"})},
                         {group + "GrayLineDuration", grayLine},
                         {group + "BandSwitchProgram", QStringLiteral("/opt/hop/switch")},
                         {group + "Unrelated", QStringLiteral("kept")}};
    QVariantMap values = options;
    values.insert("Configuration/MonitorOFF", true);
    auto s = start(values);
    QVERIFY(s.window);
    s.window->wsprControl()->bandHopping()->show_dialog();
    auto *dialog = s.window->findChild<WSPRBandHopping::Dialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QSpinBox *>("gray_line_spin_box")->value(), shown);
    QCOMPARE(dialog->findChild<QLineEdit *>("band_switch_program_line_edit")->text(),
             QStringLiteral("/opt/hop/switch"));
    auto *cells = dialog->findChild<QTableWidget *>("bands_table");
    QVERIFY(cells);
    QList<QStringList> ticked;
    for (int r = 0; r < cells->rowCount(); ++r) {
      QStringList row;
      for (int c = 0; c < cells->columnCount(); ++c)
        if (cells->item(r, c)->checkState() == Qt::Checked)
          row << cells->horizontalHeaderItem(c)->text();
      row.sort();
      ticked << row;
    }
    QCOMPARE(ticked, (QList<QStringList> {{"40m"}, {"20m", "30m"}, {}, {}, {"20m"}, {"10m"}}));
    dialog->close();

    QString const path = s.settings->fileName();
    s.window->close();
    s.window.reset();
    s.settings->sync();
    options.insert(group + "phases/3/bands", bands({}));
    options.insert(group + "GrayLineDuration", shown);
    QSettings file {path, settings_store::format()};
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
      if (it.value().type() == QVariant::BitArray)
        QCOMPARE(file.value(it.key()).toBitArray(), it.value().toBitArray());
      else
        QCOMPARE(file.value(it.key()).toString(), it.value().toString());
    }
  }

private:
  // A station on the daemon hopping in WSPR-2 from 40 m, listening only, its
  // schedule ticked for 20 m in every slot and for a tune there; no window
  // when the test is skipped.
  struct HopBench
  {
    rig_test::Rigctld daemon;
    kova_test::Station s;
  };
  void hop_tuning_station(HopBench &b, int tuneTimer = 1)
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    QVERIFY(b.daemon.start());
    b.s = start(b.daemon.window_settings({{"Configuration/MonitorOFF", true},
                                          {"Configuration/SoundOutName", "kova_null"},
                                          {"Configuration/TuneTimer", tuneTimer},
                                          {"Configuration/WriteDecodedDebugALLTXT", true},
                                          {"Common/Mode", "WSPR-2"},
                                          {"Common/BandHopping", true}}));
    auto &s = b.s;
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    StationState &state = window.stationState();
    pin(window, at(12, 6, 30));
    QTRY_VERIFY_WITH_TIMEOUT(window.dial()->rigStateKnown(), 10000);
    auto *combo = s.child<QComboBox>("bandComboBox");
    pick(combo, window.configuration()->frequencies(), 7038600);
    QTRY_COMPARE_WITH_TIMEOUT(state.dialFrequency(), quint64 {7038600}, 10000);
    // Listening only: a tune comes before a period that does not transmit.
    s.child<QSpinBox>("sbTxPercent")->setValue(0);

    window.wsprControl()->bandHopping()->show_dialog();
    auto *dialog = window.findChild<WSPRBandHopping::Dialog *>();
    QVERIFY(dialog);
    auto *table = dialog->findChild<QTableWidget *>("bands_table");
    QVERIFY(table);
    int column = -1;
    for (int c = 0; c < table->columnCount(); ++c)
      if (table->horizontalHeaderItem(c)->text() == QStringLiteral("20m"))
        column = c;
    QVERIFY(column >= 0);
    QCOMPARE(table->verticalHeaderItem(4)->text(), QStringLiteral("Tune"));
    for (int r = 0; r < 5; ++r)
      table->item(r, column)->setCheckState(Qt::Checked);
    dialog->close();
  }

private slots:
  // A hop to a band the operator ticked for a tune: after the band change
  // the rig is keyed with a carrier for two and a half seconds, the
  // operator's own tune timer (here 1 s) and its countdown left out, and
  // the carrier ends with Enable Tx still on, so that the periods after it
  // transmit as planned. Once the next period has begun, Halt Tx switches
  // Enable Tx off as always.
  void a_hop_tunes_first_and_keeps_enable_tx_on()
  {
    HopBench b;
    hop_tuning_station(b);
    if (!b.s.window || QTest::currentTestFailed())
      return;
    auto &s = b.s;
    auto &daemon = b.daemon;
    MainWindow &window = *s.window;
    StationState &state = window.stationState();
    KOVADateTime *clock = window.programClock();

    auto *enable = s.child<QPushButton>("enableTxButton");
    auto *tune = s.child<QPushButton>("tuneButton");
    enable->click();
    QVERIFY(enable->isChecked());
    QElapsedTimer elapsed;
    QList<QPair<qint64, bool>> ptt;
    QStringList tuneTexts;
    connect(window.configuration(), &Configuration::transceiver_update, this,
            [&](Transceiver::TransceiverState const &rig) {
              if (ptt.isEmpty() ? rig.ptt : ptt.last().second != rig.ptt)
                ptt << qMakePair(elapsed.elapsed(), rig.ptt);
            });
    QTimer watchText;
    connect(&watchText, &QTimer::timeout, this, [&] {
      if (!tuneTexts.contains(tune->text()))
        tuneTexts << tune->text();
    });
    watchText.start(50);

    elapsed.start();
    pin(window, at(12, 9, 56));
    QTRY_COMPARE_WITH_TIMEOUT(state.dialFrequency(), quint64 {14095600}, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ptt.size() >= 2, 10000);
    QTest::qWait(500);  // no further keying follows
    watchText.stop();
    QCOMPARE(ptt.size(), 2);
    QVERIFY(ptt[0].second && !ptt[1].second);
    // Nothing keyed after the tune in the period that listens: the window
    // receives, as the rig does.
    QTRY_VERIFY_WITH_TIMEOUT(window.transmitControl()->keyingSettled(), 5000);
    QVERIFY(!state.transmitting());
    QCOMPARE(daemon.ask({"t"}), QStringLiteral("0"));
    qint64 const keyed = ptt[1].first - ptt[0].first;
    QVERIFY2(keyed >= 2300 && keyed < 4000, qPrintable(QString::number(keyed)));
    QVERIFY(!tune->isChecked());
    QVERIFY(!state.tuning());
    QVERIFY(enable->isChecked());
    QVERIFY(state.txEnabled());
    for (auto const &text : tuneTexts)
      QVERIFY2(!text.endsWith(QStringLiteral(" s")), qPrintable(tuneTexts.join('|')));

    // The tuned period has begun: the tune-up is over.
    pin(window, at(12, 10, 0, 300));
    s.child<QPushButton>("stopTxButton")->click();
    QVERIFY(!enable->isChecked());
    QVERIFY(!state.txEnabled());
    clock->unpin_system_time();
  }

  // The hop's timer ends the hop's own carrier only. The operator ends a
  // hop's tune and at once tunes again himself: the end set for the hop's
  // carrier does not end his; his Tune off does. The operator holds a tune
  // of his own (no tune timer) when the hop comes: the hop moves the band
  // and leaves the carrier to him. Halt Tx during the hop's tune releases
  // the rig at once, and nothing is keyed after it.
  void a_hops_tune_end_is_not_the_operators_data()
  {
    QTest::addColumn<QString>("press");  // again, before, halt
    QTest::newRow("ended and tuned again") << "again";
    QTest::newRow("already tuning when the hop came") << "before";
    QTest::newRow("Halt Tx during the hop's tune") << "halt";
  }
  void a_hops_tune_end_is_not_the_operators()
  {
    QFETCH(QString, press);
    HopBench b;
    hop_tuning_station(b, press == QLatin1String("before") ? 0 : 1);
    if (!b.s.window || QTest::currentTestFailed())
      return;
    auto &s = b.s;
    auto &daemon = b.daemon;
    MainWindow &window = *s.window;
    StationState &state = window.stationState();
    auto *tune = s.child<QPushButton>("tuneButton");
    s.child<QPushButton>("enableTxButton")->click();

    if (press == QLatin1String("before")) {
      pin(window, at(12, 9, 50));
      tune->click();
      QTRY_VERIFY2_WITH_TIMEOUT(window.transmitControl()->rigState().ptt,
                                "the rig keyed for the operator's tune", 10000);
      pin(window, at(12, 9, 56));
      QTRY_COMPARE_WITH_TIMEOUT(state.dialFrequency(), quint64 {14095600}, 10000);
      QVERIFY(!window.wsprControl()->hopTuneDue());
      // Longer than a hop's tune lasts: his carrier goes on.
      QTest::qWait(3500);
      QVERIFY(state.tuning());
      QVERIFY(tune->isChecked());
      QVERIFY(window.transmitControl()->rigState().ptt);
      QCOMPARE(daemon.ask({"t"}), QStringLiteral("1"));
      tune->click();
      QTRY_VERIFY_WITH_TIMEOUT(!state.transmitting(), 10000);
      QTRY_VERIFY_WITH_TIMEOUT(window.transmitControl()->keyingSettled(), 10000);
      QCOMPARE(daemon.ask({"t"}), QStringLiteral("0"));
      window.programClock()->unpin_system_time();
      return;
    }

    pin(window, at(12, 9, 56));
    QTRY_COMPARE_WITH_TIMEOUT(state.dialFrequency(), quint64 {14095600}, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window.transmitControl()->rigState().ptt, 10000);
    QVERIFY(window.wsprControl()->hopTuneDue());
    if (press == QLatin1String("halt")) {
      s.child<QPushButton>("stopTxButton")->click();
      QVERIFY(!window.wsprControl()->hopTuneDue());
      QVERIFY(!tune->isChecked());
      QTRY_VERIFY_WITH_TIMEOUT(!state.transmitting(), 10000);
      QTRY_VERIFY_WITH_TIMEOUT(window.transmitControl()->keyingSettled(), 10000);
      QCOMPARE(daemon.ask({"t"}), QStringLiteral("0"));
      // Past the end the hop's tune would have had: nothing keys again.
      QTest::qWait(3000);
      QVERIFY(!state.tuning());
      QVERIFY(!window.transmitControl()->rigState().ptt);
      QCOMPARE(daemon.ask({"t"}), QStringLiteral("0"));
      window.programClock()->unpin_system_time();
      return;
    }
    auto again = std::make_shared<QMetaObject::Connection>();
    *again = connect(&state, &StationState::tuningChanged, this, [this, again, tune](bool on) {
      if (on)
        return;
      disconnect(*again);
      QMetaObject::invokeMethod(
          this, [tune] { tune->click(); }, Qt::QueuedConnection);
    });
    tune->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window.wsprControl()->hopTuneDue() && tune->isChecked(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window.transmitControl()->keyingSettled(), 10000);
    QVERIFY(state.tuning());
    QVERIFY(tune->isChecked());
    QCOMPARE(daemon.ask({"t"}), QStringLiteral("1"));

    tune->click();
    QTRY_VERIFY_WITH_TIMEOUT(!state.transmitting(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window.transmitControl()->keyingSettled(), 10000);
    QCOMPARE(daemon.ask({"t"}), QStringLiteral("0"));
    window.programClock()->unpin_system_time();
  }

  // A companion's Replay sends the pane's WSPR spots again; a line of the
  // decoder too short for a call and power (shown as it came) is no spot
  // and is not sent.
  void replay_skips_a_spot_line_without_call_and_power()
  {
    QString const script = m_dir.filePath(QStringLiteral("wspr.txt"));
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n"
              "1200 -22  0.3  14.097071  0  W9XYZ EN52 37\n"
              "1200 -25  0.1  14.097110  0  K9AAA\n");
    }
    qputenv("KOVA_STANDIN_WSPR_SCRIPT", script.toLocal8Bit());
    auto unset = qScopeGuard([] { qunsetenv("KOVA_STANDIN_WSPR_SCRIPT"); });
    QUdpSocket companion;
    QVERIFY(companion.bind(QHostAddress {QHostAddress::LocalHost}, 0));
    auto s = start({{"Configuration/UDPServer", "127.0.0.1"},
                    {"Configuration/UDPServerPort", companion.localPort()},
                    {"Configuration/MonitorOFF", true},
                    {"Common/Mode", "WSPR-2"}});
    QVERIFY(s.window);
    QTRY_VERIFY_WITH_TIMEOUT(companion.hasPendingDatagrams(), 5000);
    auto const beat = companion.receiveDatagram();
    QString const id = NetworkMessage::Reader {beat.data()}.id();
    auto const port = static_cast<quint16>(beat.senderPort());

    QDir const folder {m_dir.filePath(QStringLiteral("rec"))};
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    QString const wav = folder.filePath(QStringLiteral("261213_1200.wav"));
    QVERIFY(kova_test::write_silent_recording(wav, 15));
    s.window->fileMenu()->openRecording(wav);
    auto *band = s.child<DisplayText>("decodedTextBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains(QStringLiteral("K9AAA")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(s.child<QWidget>("DecodeButton")->isEnabled(), 10000);
    QTest::qWait(200);  // the period's datagrams arrive before they are dropped
    while (companion.hasPendingDatagrams())
      companion.receiveDatagram();

    QByteArray replay;
    NetworkMessage::Builder {&replay, NetworkMessage::Replay, id, 2};
    QCOMPARE(companion.writeDatagram(replay, QHostAddress::LocalHost, port),
             qint64 {replay.size()});
    QStringList calls;
    bool status = false;
    QDeadlineTimer const deadline {5000};
    while (!status && !deadline.hasExpired()) {
      (void)QTest::qWaitFor([&] { return companion.hasPendingDatagrams(); },
                            int(deadline.remainingTime()));
      while (companion.hasPendingDatagrams()) {
        QByteArray const data = companion.receiveDatagram().data();
        NetworkMessage::Reader in {data};
        if (in.type() == NetworkMessage::Status) {
          status = true;
        } else if (in.type() == NetworkMessage::WSPRDecode) {
          bool isNew = true;
          QTime time;
          qint32 snr = 0;
          float dt = 0;
          quint64 frequency = 0;
          qint32 drift = 0;
          QByteArray call;
          in >> isNew >> time >> snr >> dt >> frequency >> drift >> call;
          QVERIFY(!isNew);
          calls << QString::fromUtf8(call);
        }
      }
    }
    QVERIFY(status);
    QCOMPARE(calls, QStringList {QStringLiteral("W9XYZ")});
  }

  void a_share_left_waiting_shows_yellow_data()
  {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  // A share of periods set while Enable Tx is off goes unsent: the Tx% box
  // shows it in yellow (in the dark style's form of it), painted over the
  // style's own field, at start, again after Enable Tx was on, and after
  // View > Use dark style switches the style.
  void a_share_left_waiting_shows_yellow()
  {
    QFETCH(bool, dark);
    auto s = start({{"Configuration/ZOVI_vozazed/UseDarkStyle", dark},
                    {"Common/Mode", "WSPR-2"},
                    {"Common/PctTx", 20}});
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    QCOMPARE(window.stationState().mode(), QStringLiteral("WSPR-2"));
    auto *percent = s.child<QSpinBox>("sbTxPercent");
    auto *enable = s.child<QPushButton>("enableTxButton");
    auto *style = s.child<QAction>("actionUse_dark_style");
    QCOMPARE(style->isChecked(), dark);
    QVERIFY(!enable->isChecked());
    percent->resize(percent->sizeHint().width() + 40, percent->sizeHint().height());
    // The share of the box's pixels in the yellow of the style in force.
    auto const yellow = [&] {
      QColor const colour {Radio::convert_dark(QStringLiteral("#ffff00"), style->isChecked())};
      auto const image = percent->grab().toImage();
      int count = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          count += QColor {image.pixel(x, y)} == colour;
      return 100 * count / (image.width() * image.height());
    };
    QVERIFY2(yellow() >= 30, qPrintable(QStringLiteral("%1 %").arg(yellow())));
    enable->click();
    QCOMPARE(yellow(), 0);
    enable->click();
    QVERIFY2(yellow() >= 30, qPrintable(QStringLiteral("%1 %").arg(yellow())));
    style->trigger();
    QCOMPARE(style->isChecked(), !dark);
    QVERIFY2(yellow() >= 30, qPrintable(QStringLiteral("%1 %").arg(yellow())));
  }
};

QTEST_MAIN(TestWindowWspr)
#include "tst_window_wspr.moc"
