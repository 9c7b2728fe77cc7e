// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder parameter record as the stand-in decoder receives it from the
// running window: the station's state at the request (own and DX calls, the
// rig's dial, the chosen message, the waterfall's split, the decoder
// settings, the mode and its submode) read back field by field, twice per
// mode, so the events handed over once are seen to go. A transmission on a
// private PulseAudio null sink leaves its mark, its message number and its
// QSO step in the next records. In WSPR the period goes to the WSPR decoder
// and the main decoder gets no record at all.

#include <cstring>

#include <QAbstractButton>
#include <QAction>
#include <QAudioFormat>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "audio/bwffile.h"
#include "core/kovadatetime.h"
#include "lib/dec_data.h"
#include "mainwindow/mainwindow.h"
#include "rig/transceiver.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"
#include "widgets/widegraph.h"

namespace
{
  QStringList recorded(QString const &path)
  {
    QFile f {path};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  // The records the stand-in received, in request order.
  std::vector<dec_params_t> records(QString const &path)
  {
    std::vector<dec_params_t> out;
    for (auto const &line : recorded(path).filter(QRegularExpression("^params:"))) {
      QByteArray const bytes = QByteArray::fromHex(line.section(' ', 1).toLatin1());
      dec_params_t p;
      if (bytes.size() != static_cast<int>(sizeof p))
        qFatal("a record of %d bytes", static_cast<int>(bytes.size()));
      std::memcpy(&p, bytes.constData(), sizeof p);
      out.push_back(p);
    }
    return out;
  }

  template <std::size_t N>
  QByteArray text(char const (&field)[N])
  {
    return QByteArray(field, static_cast<int>(N));
  }

  qint64 at(int h, int m, int s, int ms)
  {
    return QDateTime {QDate {2026, 12, 12}, QTime {h, m, s, ms}, Qt::UTC}.toMSecsSinceEpoch();
  }

  // One mode's station and what its two requests must carry.
  struct Case
  {
    QString mode;
    int seconds {15};        // length of a recording of one period
    QStringList files;       // two recordings, in replay order
    qint64 rigReportAt {0};  // pinned program clock when the rig reports the dial
    quint64 dial {0};        // Hz
    QString dxCall;
    QString recordCall;  // the DX call the record holds
    QString dxGrid;
    int split {2500};                // the waterfall's receive-range split, Hz
    char const *firstTx {nullptr};   // button chosen before the first request
    char const *secondTx {nullptr};  // and before the second
    bool flipSubmode {false};        // the submode is flipped between the two
    // Expected.
    int modeCode {0};
    int modeConstant {0};
    int periodS {0};
    int dialRange {0};
    int dialSecond {0};
    QByteArray dxBase;
    bool dxStd {false};
    bool watching {false};
    int txModeFirst {-1};  // -1: what the last window left
    int txModeSecond {-1};
    int qsoFirst {0};
    int msgFirst {0};
    int qsoSecond {0};
    int msgSecond {0};
    int utcFirst {0};
    int utcSecond {0};
  };
}

Q_DECLARE_METATYPE(Case)

class TestDecodeParams : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;
  // The submode code the last row's window left in the block (-1 before
  // the first): a mode without one of its own hands the decoder that one.
  int m_lastTxModeCode {-1};

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    // Before any audio device is listed: the Qt client must see our server.
    m_pulseState = m_pulse.start(QStringLiteral("kova_null"));
    qunsetenv("KOVA_NO_DECODER_CHECK");
    qunsetenv("KOVA_STANDIN_SCRIPT");
  }

  // The rows run in this order within one process, as one program's
  // windows would: the JT9+JT65 record's submode code stays in the block
  // for the FT modes, which have none of their own, while the mode
  // constant is each mode's own.
  void record_holds_the_station_state_data()
  {
    QTest::addColumn<Case>("c");
    Case jt;
    jt.mode = "JT9+JT65";
    jt.seconds = 60;
    jt.files = QStringList {"261212_1200.wav", "261212_1201.wav"};
    jt.rigReportAt = at(12, 2, 42, 300);
    jt.dial = 144174000;
    // Two characters are still being typed: the window takes no DX call yet.
    jt.dxCall = "W9";
    jt.recordCall = "";
    jt.dxGrid = "EN37";
    jt.split = 1800;
    jt.firstTx = "txb2";
    jt.secondTx = "txb5";
    jt.flipSubmode = true;
    jt.modeCode = 74;
    jt.modeConstant = 20;
    jt.periodS = 60;
    jt.dialRange = 50;
    jt.dialSecond = 42;
    jt.dxBase = "            ";
    jt.dxStd = false;
    jt.watching = false;
    jt.txModeFirst = 65;
    jt.txModeSecond = 9;
    jt.qsoFirst = jt.msgFirst = 2;
    jt.qsoSecond = jt.msgSecond = 5;
    jt.utcFirst = 1200;
    jt.utcSecond = 1201;
    QTest::newRow("JT9+JT65") << jt;

    Case ft8;
    ft8.mode = "FT8";
    ft8.seconds = 15;
    ft8.files = QStringList {"261212_120000.wav", "261212_120015.wav"};
    ft8.rigReportAt = at(12, 0, 7, 300);
    // Off the working frequency the start puts the dial on, so that the
    // report moves it.
    ft8.dial = 14076000;
    ft8.dxCall = "LZ2HV";
    ft8.recordCall = ft8.dxCall;
    ft8.dxGrid = "KN22";
    ft8.split = 2300;
    ft8.firstTx = "txb3";
    ft8.secondTx = "txb4";
    ft8.modeCode = 8;
    ft8.modeConstant = 50;
    ft8.periodS = 15;
    ft8.dialRange = 5;
    ft8.dialSecond = 7;
    ft8.dxBase = "LZ2HV       ";
    ft8.dxStd = true;
    ft8.watching = true;
    ft8.qsoFirst = ft8.msgFirst = 3;
    ft8.qsoSecond = ft8.msgSecond = 4;
    ft8.utcFirst = 120000;
    ft8.utcSecond = 120015;
    QTest::newRow("FT8") << ft8;

    Case ft4;
    ft4.mode = "FT4";
    ft4.seconds = 8;
    ft4.files = QStringList {"261212_120000.wav", "261212_120007.wav"};
    ft4.rigReportAt = at(12, 0, 5, 200);
    ft4.dial = 50318000;
    ft4.dxCall = "PJ4/K1XYZ";
    ft4.recordCall = ft4.dxCall;
    ft4.dxGrid = "FK52";
    ft4.split = 2700;
    ft4.firstTx = "rbFreeText";
    ft4.secondTx = "txb1";
    ft4.modeCode = 4;
    ft4.modeConstant = 50;
    ft4.periodS = 7;
    ft4.dialRange = 15;
    ft4.dialSecond = 5;
    ft4.dxBase = "K1XYZ       ";
    ft4.dxStd = false;
    ft4.watching = true;
    ft4.qsoFirst = 5;
    ft4.msgFirst = 8;
    ft4.qsoSecond = ft4.msgSecond = 1;
    ft4.utcFirst = 120000;
    ft4.utcSecond = 120007;
    QTest::newRow("FT4") << ft4;
  }

  void record_holds_the_station_state()
  {
    QFETCH(Case, c);
    QString const tag = QString {c.mode}.replace('+', '_');
    QDir const folder {m_dir.filePath(tag)};
    QVERIFY(QDir {m_dir.path()}.mkpath(tag));
    for (auto const &name : c.files)
      QVERIFY(kova_test::write_silent_recording(folder.filePath(name), c.seconds));
    QString const record = m_dir.filePath(tag + "-record.txt");
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());

    kova_test::name_application("params " + tag);
    auto station = kova_test::start_station(m_dir.filePath(tag + ".ini"), &m_network,
                                            {{"Configuration/MyCall", "K1ABC"},
                                             {"Configuration/MyGrid", "FN42"},
                                             {"Configuration/nTrials", 5},
                                             {"Configuration/nTrialsT10", 2},
                                             {"Configuration/nTrialsRxFreqT10", 3},
                                             {"Configuration/nPreampass", 3},
                                             {"Configuration/Aggressive", 4},
                                             {"Configuration/HarmonicsDecodingDepth", 2},
                                             {"Configuration/TopFrequencyJT65", 3100},
                                             {"Configuration/nSingleDecodeAttempts", 2},
                                             {"Configuration/FMaskDecoding", true},
                                             {"Configuration/HideMsgsWith2ndCallAsHash", true},
                                             {"Common/BypassAllTextFilters", false},
                                             {"Common/Mode", c.mode}},
                                            kova_test::Show::no);
    MainWindow &window = *station.window;
    kova_test::take_rig_off_line(window);
    KOVADateTime *clock = window.programClock();

    // The station as the operator and the rig leave it before the period.
    station.child<QLineEdit>("dxCallEntry")->setText(c.dxCall);
    station.child<QLineEdit>("dxGridEntry")->setText(c.dxGrid);
    station.child<QSpinBox>("TxFreqSpinBox")->setValue(1234);
    kova_test::child<QSpinBox>(window.wideGraph(), "fSplitSpinBox")->setValue(c.split);
    // The rows are the operator's to choose only while AutoSeq is off.
    if (auto *autoSeq = station.child<QPushButton>("AutoSeqButton"); autoSeq->isChecked())
      autoSeq->click();
    station.child<QAbstractButton>(c.firstTx)->click();
    clock->pin_system_time(c.rigReportAt);
    Transceiver::TransceiverState rig;
    rig.online = true;
    rig.rx_frequency = c.dial;
    emit window.configuration()->transceiver_update(rig);

    auto *decode = station.child<QWidget>("DecodeButton");
    window.fileMenu()->openRecording(folder.filePath(c.files[0]));
    QTRY_VERIFY_WITH_TIMEOUT(records(record).size() == 1, 20000);
    // Held until the first request is made: a report of the window's own rig
    // thread that was still on its way when the rig was taken off line can
    // land after the scripted one on a loaded machine, and must not be
    // counted in a second of its own.
    clock->unpin_system_time();
    QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);

    station.child<QAbstractButton>(c.secondTx)->click();
    if (c.flipSubmode) {
      // A click on the waterfall's JT9 half, above the JT65 top, flips the
      // transmit submode and takes Tx along; a Tx frequency put back below
      // the JT65 top would flip it again.
      station.child<QSpinBox>("RxFreqSpinBox")->setValue(3200);
      emit window.wideGraph()->setRxFreq3(3200);
    }
    window.fileMenu()->openRecording(folder.filePath(c.files[1]));
    QTRY_VERIFY_WITH_TIMEOUT(records(record).size() == 2, 20000);
    auto const got = records(record);

    for (int i = 0; i < 2; ++i) {
      dec_params_t const &p = got[static_cast<std::size_t>(i)];
      bool const first = i == 0;
      int const txMode = first ? c.txModeFirst : c.txModeSecond;
      QStringList wrong;
      auto const check = [&wrong](char const *field, QVariant const &value,
                                  QVariant const &expected) {
        if (value != expected)
          wrong << QStringLiteral("%1 %2, expected %3")
                       .arg(QLatin1String(field), value.toString(), expected.toString());
      };
      check("my_call", text(p.my_call), QByteArray {"K1ABC       "});
      check("my_base_call", text(p.my_base_call), QByteArray {"K1ABC       "});
      check("dx_call", text(p.dx_call),
            c.recordCall.toLatin1().append(12 - c.recordCall.size(), ' '));
      check("dx_base_call", text(p.dx_base_call), c.dxBase);
      check("dx_grid", text(p.dx_grid), c.dxGrid.toLatin1().append(6 - c.dxGrid.size(), ' '));
      check("reserved_54", QByteArray(p.reserved_54, 42), QByteArray(42, '\0'));
      check("dial_range_code", p.dial_range_code, c.dialRange);
      check("qso_progress", p.qso_progress, first ? c.qsoFirst : c.qsoSecond);
      check("tx_freq", p.tx_freq, first || !c.flipSubmode ? 1234 : 3200);
      check("utc_time", p.utc_time, first ? c.utcFirst : c.utcSecond);
      check("period_s", p.period_s, c.periodS);
      check("split_freq", p.split_freq, c.split);
      check("mode_constant", p.mode_constant, c.modeConstant);
      check("mode_code", p.mode_code, c.modeCode);
      if (txMode >= 0 || m_lastTxModeCode >= 0)
        check("tx_mode_code", p.tx_mode_code, txMode >= 0 ? txMode : m_lastTxModeCode);
      check("reserved_176", p.reserved_176, 0);
      check("ntrials", p.ntrials, 5);
      check("ntrials10", p.ntrials10, 2);
      check("ntrialsrxf10", p.ntrialsrxf10, 3);
      check("aggressive", p.aggressive, 4);
      check("harmonicsdepth", p.harmonicsdepth, 2);
      check("ntopfreq65", p.ntopfreq65, 3100);
      check("npreampass", p.npreampass, 3);
      check("nsingdecatt", p.nsingdecatt, 2);
      check("tx_msg_number", p.tx_msg_number, first ? c.msgFirst : c.msgSecond);
      check("dial_change_second", p.dial_change_second, first ? c.dialSecond : 0);
      check("new_data", int(p.new_data), 1);
      check("disk_data", int(p.disk_data), 1);
      check("fmaskact", int(p.fmaskact), 1);
      check("recent_tx", int(p.recent_tx), 0);
      check("hide_2nd_hash", int(p.hide_2nd_hash), 1);
      check("my_call_std", int(p.my_call_std), 1);
      check("dx_call_std", int(p.dx_call_std), int(c.dxStd));
      check("tx_recently", int(p.tx_recently), 0);
      check("mode_changed", int(p.mode_changed), int(first));
      check("dial_changed", int(p.dial_changed), int(first));
      check("watching_dx", int(p.watching_dx), int(c.watching));
      check("named_instance", int(p.named_instance), 1);
      QVERIFY2(wrong.isEmpty(),
               qPrintable(QStringLiteral("request %1: ").arg(i + 1) + wrong.join("; ")));
    }
    QCOMPARE(got[1].request_count, got[0].request_count + 1);
    m_lastTxModeCode = got[1].tx_mode_code;
  }

  // An FT8 transmission of Tx1: some ten seconds into it the station marks
  // it, and the records after it say so (recent while Enable Tx stays on),
  // with the message sent and the QSO step it stood for; Halt Tx takes the
  // message number back, the mark stays.
  void transmission_marks_the_record()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    qputenv("KOVA_TX_AUDIO_BUFFER_FRAMES", "24000");
    QDir const folder {m_dir.filePath("tx")};
    QVERIFY(QDir {m_dir.path()}.mkpath("tx"));
    for (auto const *name : {"261212_120015.wav", "261212_120030.wav"})
      QVERIFY(kova_test::write_silent_recording(folder.filePath(QLatin1String(name)), 15));
    QString const record = m_dir.filePath("tx-record.txt");
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());
    kova_test::name_application("params tx");
    auto station = kova_test::start_station(m_dir.filePath("tx.ini"), &m_network,
                                            {{"Configuration/MyCall", "K1ABC"},
                                             {"Configuration/MyGrid", "FN42"},
                                             {"Configuration/Rig", "None"},
                                             {"Configuration/SoundOutName", "kova_null"},
                                             {"Configuration/MonitorOFF", true},
                                             {"Common/Mode", "FT8"}},
                                            kova_test::Show::no);
    MainWindow &window = *station.window;
    station.child<QLineEdit>("dxCallEntry")->setText("K9XYZ");
    // The rows are the operator's to choose only while AutoSeq is off.
    if (auto *autoSeq = station.child<QPushButton>("AutoSeqButton"); autoSeq->isChecked())
      autoSeq->click();
    station.child<QLineEdit>("tx1")->setText("K9XYZ K1ABC FN42");
    // The Tx1 button hands the decoder the message number too.
    station.child<QAbstractButton>("txb1")->click();
    auto *enableTx = station.child<QAbstractButton>("enableTxButton");
    auto *decode = station.child<QWidget>("DecodeButton");

    kova_test::ClockDriver clock {window.programClock(), at(11, 59, 58, 500)};
    enableTx->click();
    QVERIFY(enableTx->isChecked());
    // Past the transmission and into the other period: Enable Tx is still on.
    QTRY_VERIFY_WITH_TIMEOUT(clock.now() > at(12, 0, 15, 500), 25000);
    window.fileMenu()->openRecording(folder.filePath("261212_120015.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(records(record).size() == 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);
    station.child<QAbstractButton>("stopTxButton")->click();
    QVERIFY(!enableTx->isChecked());
    window.fileMenu()->openRecording(folder.filePath("261212_120030.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(records(record).size() == 2, 10000);
    QVERIFY2(clock.now() < at(12, 0, 30, 0), "the next transmit period began");

    auto const got = records(record);
    QCOMPARE(int(got[0].tx_recently), 1);
    QCOMPARE(int(got[0].recent_tx), 1);
    QCOMPARE(got[0].tx_msg_number, 1);
    QCOMPARE(got[0].qso_progress, 1);
    QCOMPARE(int(got[0].watching_dx), 0);
    QCOMPARE(int(got[1].tx_recently), 1);
    QCOMPARE(int(got[1].recent_tx), 0);
    QCOMPARE(got[1].tx_msg_number, 0);
    QCOMPARE(got[1].qso_progress, 1);
    QCOMPARE(int(got[1].watching_dx), 1);
    // Hints are on: while the station calls K9XYZ the decoder is told so;
    // Halt Tx ended Enable Tx during his contact, so the request after it
    // still looks for his answer, once.
    QCOMPARE(int(got[0].not_calling_dx), 0);
    QCOMPARE(int(got[1].not_calling_dx), 0);
    QVERIFY(!window.txOffDuringDxQso());
  }

  // The flags of the requests an operator makes in one FT8 period at
  // 14.074 MHz: the replayed period with Sync armed, Shift+D (the same
  // samples, not "again"), a waterfall double click that decodes and then
  // freezes, and the Decode button after it: the freeze is gone with the
  // decode that finished, and a finished decode leaves the station not
  // calling anyone.
  void request_flags_follow_the_operator()
  {
    QDir const folder {m_dir.filePath("flags")};
    QVERIFY(QDir {m_dir.path()}.mkpath("flags"));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261212_120000.wav"), 15));
    QString const record = m_dir.filePath("flags-record.txt");
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());
    kova_test::name_application("params flags");
    auto station = kova_test::start_station(m_dir.filePath("flags.ini"), &m_network,
                                            {{"Configuration/MyCall", "K1ABC"},
                                             {"Configuration/MyGrid", "FN42"},
                                             {"Common/Mode", "FT8"}},
                                            kova_test::Show::no);
    MainWindow &window = *station.window;
    kova_test::take_rig_off_line(window);
    Transceiver::TransceiverState rig;
    rig.online = true;
    rig.rx_frequency = 14074000;
    emit window.configuration()->transceiver_update(rig);
    auto *sync = station.child<QAbstractButton>("syncButton");
    if (!sync->isChecked())
      sync->click();
    QVERIFY(sync->isChecked());
    auto *decode = station.child<QAbstractButton>("DecodeButton");

    window.fileMenu()->openRecording(folder.filePath("261212_120000.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(records(record).size() == 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);
    QTest::keyClick(&window, Qt::Key_D, Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(records(record).size() == 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);
    emit window.wideGraph()->freezeDecode2(102);
    QTRY_VERIFY_WITH_TIMEOUT(records(record).size() == 3, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);
    decode->click();
    QTRY_VERIFY_WITH_TIMEOUT(records(record).size() == 4, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);

    struct Expected
    {
      char const *request;
      int newData;
      int again;
      int freeze;
      int sync;
    };
    Expected const expected[] = {
        {"replayed period, Sync armed", 1, 0, 0, 1},
        {"Shift+D", 0, 0, 0, 0},
        {"double click on the waterfall", 0, 1, 0, 0},
        {"Decode button", 0, 1, 0, 0},
    };
    auto const got = records(record);
    for (std::size_t i = 0; i < got.size(); ++i) {
      auto const &p = got[i];
      auto const &e = expected[i];
      QString const seen = QStringLiteral("%1: new %2 again %3 freeze %4 sync %5 on FT8 %6 "
                                          "not calling %7")
                               .arg(QLatin1String(e.request))
                               .arg(p.new_data)
                               .arg(p.decode_again)
                               .arg(p.freeze_decode)
                               .arg(p.sync_request)
                               .arg(p.on_ft8_frequency)
                               .arg(p.not_calling_dx);
      QVERIFY2(p.new_data == e.newData && p.decode_again == e.again &&
                   p.freeze_decode == e.freeze && p.sync_request == e.sync &&
                   p.on_ft8_frequency == 1 && p.not_calling_dx == 1,
               qPrintable(seen));
    }
  }

  // The message filters of the menus are the operator's choice of the
  // moment: each one ticked or unticked mid-session reaches the very next
  // request, and bypassing all filters lifts every filter it covers
  // (including the settings dialog's hiding of "<...>" second calls) until
  // it is unticked.
  void menu_filters_reach_the_next_request()
  {
    QDir const folder {m_dir.filePath("filters")};
    QVERIFY(QDir {m_dir.path()}.mkpath("filters"));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261212_120000.wav"), 15));
    QString const record = m_dir.filePath("filters-record.txt");
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());
    kova_test::name_application("params filters");
    auto station = kova_test::start_station(m_dir.filePath("filters.ini"), &m_network,
                                            {{"Configuration/MyCall", "K1ABC"},
                                             {"Configuration/MyGrid", "FN42"},
                                             {"Configuration/HideMsgsWith2ndCallAsHash", true},
                                             {"Common/Mode", "FT8"},
                                             {"Common/BypassAllTextFilters", false},
                                             {"Common/HideFTContestMessages", "false"},
                                             {"Common/HideTelemetryMessages", "false"},
                                             {"Common/HideFT8Dupes", false}},
                                            kova_test::Show::no);
    MainWindow &window = *station.window;
    auto *decode = station.child<QAbstractButton>("DecodeButton");
    window.fileMenu()->openRecording(folder.filePath("261212_120000.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(records(record).size() == 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);

    struct Step
    {
      char const *action;  // clicked in the menu before the request
      int contest, telemetry, dupes, secondHash;
    };
    Step const steps[] = {
        {nullptr, 0, 0, 0, 1},
        {"actionHide_FT_contest_messages", 1, 0, 0, 1},
        {"actionHide_telemetry_messages", 1, 1, 0, 1},
        {"actionHide_FT8_dupe_messages", 1, 1, 1, 1},
        {"actionBypass_all_text_filters", 0, 0, 1, 0},
        {"actionHide_FT_contest_messages", 0, 0, 1, 0},
        {"actionBypass_all_text_filters", 0, 1, 1, 1},
        {"actionHide_FT8_dupe_messages", 0, 1, 0, 1},
    };
    std::size_t requests = 1;
    for (auto const &step : steps) {
      if (step.action) {
        station.child<QAction>(step.action)->trigger();
        QTest::keyClick(&window, Qt::Key_D, Qt::ShiftModifier);
        ++requests;
        QTRY_VERIFY_WITH_TIMEOUT(records(record).size() == requests, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);
      }
      auto const p = records(record).back();
      QString const seen = QStringLiteral("after %1: contest %2 telemetry %3 dupes %4 2nd hash %5")
                               .arg(QLatin1String(step.action ? step.action : "start"))
                               .arg(p.hide_contest)
                               .arg(p.hide_telemetry)
                               .arg(p.hide_ft8_dupes)
                               .arg(p.hide_2nd_hash);
      QVERIFY2(p.hide_contest == step.contest && p.hide_telemetry == step.telemetry &&
                   p.hide_ft8_dupes == step.dupes && p.hide_2nd_hash == step.secondHash,
               qPrintable(seen));
    }
  }

  // The decoder's options the operator sets on the window, as stored and
  // as changed on their controls between two requests, are what the next
  // request carries: the candidate list, the DT centre (in hundredths) and
  // the Sync button's band average.
  void options_reach_the_request_as_stored_and_as_set_data()
  {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QVariant>("set");
    QTest::addColumn<int>("field");  // 0 candidates, 1 DT centre, 2 sync
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("candidate list") << "Common/NCandidateListThinning" << QVariant {45}
                                    << "candListSpinBox" << QVariant {60} << 0 << 45 << 60;
    QTest::newRow("DT centre") << "Common/DTCenterInt" << QVariant {-30} << "DTCenterSpinBox"
                               << QVariant {0.5} << 1 << -30 << 50;
    QTest::newRow("Sync armed") << QString {} << QVariant {} << "syncButton" << QVariant {true} << 2
                                << 0 << 1;
  }

  void options_reach_the_request_as_stored_and_as_set()
  {
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, control);
    QFETCH(QVariant, set);
    QFETCH(int, field);
    QFETCH(int, first);
    QFETCH(int, second);
    QDir const folder {m_dir.filePath("options")};
    QVERIFY(QDir {m_dir.path()}.mkpath("options"));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261212_120000.wav"), 15));
    QString const record = m_dir.filePath(QStringLiteral("options-%1.txt").arg(field));
    QFile::remove(record);
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());
    kova_test::name_application(QStringLiteral("params options %1").arg(field));
    QVariantMap values {{"Configuration/MyCall", "K1ABC"},
                        {"Configuration/MyGrid", "FN42"},
                        {"Common/Mode", "FT8"}};
    if (!key.isEmpty())
      values.insert(key, stored);
    auto station =
        kova_test::start_station(m_dir.filePath(QStringLiteral("options-%1.ini").arg(field)),
                                 &m_network, values, kova_test::Show::no);
    MainWindow &window = *station.window;
    auto *decode = station.child<QAbstractButton>("DecodeButton");
    window.fileMenu()->openRecording(folder.filePath("261212_120000.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(records(record).size() == 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);

    auto *chosen = station.window->findChild<QObject *>(control);
    QVERIFY(chosen);
    if (auto *box = qobject_cast<QSpinBox *>(chosen))
      box->setValue(set.toInt());
    else if (auto *box = qobject_cast<QDoubleSpinBox *>(chosen))
      box->setValue(set.toDouble());
    else if (auto *button = qobject_cast<QAbstractButton *>(chosen);
             button->isChecked() != set.toBool())
      button->click();
    QTest::keyClick(&window, Qt::Key_D, Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(records(record).size() == 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);

    auto const got = records(record);
    auto const value = [field](dec_params_t const &p) {
      return field == 0   ? int(p.candidates)
             : field == 1 ? int(p.dt_center_cs)
                          : int(p.sync_request);
    };
    QCOMPARE(value(got[0]), first);
    QCOMPARE(value(got[1]), second);
  }

  // In WSPR the period goes to the WSPR decoder: the main decoder is handed
  // no record, and its parameter block keeps the last request's.
  void wspr_hands_no_record_to_the_decoder()
  {
    QDir const folder {m_dir.filePath("wspr")};
    QVERIFY(QDir {m_dir.path()}.mkpath("wspr"));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261212_1200.wav"), 15));
    QString const record = m_dir.filePath("wspr-record.txt");
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());
    kova_test::name_application("params wspr");
    auto station = kova_test::start_station(
        m_dir.filePath("wspr.ini"), &m_network,
        {{"Configuration/MyCall", "K1ABC"}, {"Common/Mode", "WSPR-2"}}, kova_test::Show::no);
    station.child<QLineEdit>("dxCallEntry")->setText("LZ2HV");
    station.window->fileMenu()->openRecording(folder.filePath("261212_1200.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(recorded(record).filter("wsprd:").size() == 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(station.child<QWidget>("DecodeButton")->isEnabled(), 10000);
    QVERIFY(recorded(record).contains("shm:13692348"));
    QVERIFY(records(record).empty());
  }
};

QTEST_MAIN(TestDecodeParams)
#include "tst_decode_params.moc"
