// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "rig/emulatesplittransceiver.h"
#include "rig/hamlibtransceiver.h"
#include "rig/ptt_keying.h"
#include "tests/rig/rigbridge.h"
#include "tests/rig/rigctld.h"

using TF = TransceiverFactory;
using State = Transceiver::TransceiverState;

// Checks the Hamlib driver in two ways: pure helpers (answer reading, error texts, resolution
// codes, mode mapping) are called directly, and rigs are built by the factory and driven through
// RigBridge, as the program does. Tests that need Hamlib's rigctld skip when it is not installed;
// they put a CommandTap between the driver and the daemon to see or replace the command lines.
class TestHamlibTransceiver : public QObject
{
  Q_OBJECT

  QTemporaryDir m_config;
  // Created in initTestCase only after XDG_CONFIG_HOME points at the temporary directory, and
  // shared by all tests.
  std::unique_ptr<TF> m_factory;

  // The dummy "None" rig has no CAT push-to-talk, so it gets VOX; every other rig keys by CAT. A
  // poll interval of 1 lets the daemon tests watch polls happen while they wait.
  TF::ParameterPack pack(QString const &name) const
  {
    TF::ParameterPack p;
    p.rig_name = name;
    // The no-rig choice has no push-to-talk of its own to key by CAT.
    p.ptt_type = "None" == name ? TF::PTT_method_VOX : TF::PTT_method_CAT;
    p.poll_interval = 1;
    return p;
  }

  // The settings file sits under the application's name in the temporary config directory, which
  // initTestCase made the XDG config home.
  QString settings_file() const
  {
    return m_config.filePath(QCoreApplication::applicationName() + "/hamlib_settings.json");
  }

  void write_settings(QByteArray const &content)
  {
    // The application-name directory may not exist yet, and QFile does not create directories, so
    // the path is made first.
    QDir {}.mkpath(QFileInfo {settings_file()}.path());
    QFile file {settings_file()};
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_config.isValid());
    // Set before the factory exists, so every rig reads its configuration from the temporary
    // directory and never from the user's own.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    register_rig_types();
    m_factory = std::make_unique<TF>();
  }

  // Removing the file after each test keeps an override, such as a dummy without push-to-talk,
  // from reaching later tests.
  void cleanup() { QFile::remove(settings_file()); }

  // Hamlib's own models sit in the factory table beside other drivers: the dummy "None" is model 1
  // and has no CAT PTT, while the network rig is model 2 on a network port with CAT PTT.
  void rig_table_holds_hamlib_models()
  {
    auto const &table = m_factory->supported_transceivers();
    QCOMPARE(table.value("None").model_number, 1);
    QVERIFY(!m_factory->has_CAT_PTT("None"));
    QCOMPARE(table.value("Hamlib NET rigctl").model_number, 2);
    QCOMPARE(m_factory->CAT_port_type("Hamlib NET rigctl"), int {TF::port_network});
    QVERIFY(m_factory->has_CAT_PTT("Hamlib NET rigctl"));
    QCOMPARE(table.value("TCI Client RX1").model_number, 99900);
  }

  // The daemon's word on push-to-talk: a state, the daemon's rig failing,
  // or nothing the driver can read, which is never taken for a state.
  void daemon_answers_data()
  {
    using Kind = ptt_keying::DaemonAnswer::Kind;
    // Only 0 to 3 count as a push-to-talk state, and a trailing LF or CRLF is optional. "RPRT"
    // with a negative code is an error carrying that code. Everything else is unreadable with
    // value 0: 4, a frequency, a negative number, trailing letters, "RPRT 0" and a bare "RPRT".
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::newRow("off") << QByteArray {"0\n"} << int(Kind::state) << 0;
    QTest::newRow("on") << QByteArray {"1\n"} << int(Kind::state) << 1;
    QTest::newRow("on by data") << QByteArray {"3\n"} << int(Kind::state) << 3;
    QTest::newRow("without its line end") << QByteArray {"1"} << int(Kind::state) << 1;
    QTest::newRow("line end of the other kind") << QByteArray {"0\r\n"} << int(Kind::state) << 0;
    QTest::newRow("no such feature") << QByteArray {"RPRT -11\n"} << int(Kind::error) << -11;
    QTest::newRow("invalid parameter") << QByteArray {"RPRT -1\n"} << int(Kind::error) << -1;
    QTest::newRow("words") << QByteArray {"garbage\n"} << int(Kind::unreadable) << 0;
    QTest::newRow("empty line") << QByteArray {"\n"} << int(Kind::unreadable) << 0;
    QTest::newRow("a number beyond the states") << QByteArray {"4\n"} << int(Kind::unreadable) << 0;
    QTest::newRow("a frequency") << QByteArray {"14074000\n"} << int(Kind::unreadable) << 0;
    QTest::newRow("a number and words") << QByteArray {"1abc\n"} << int(Kind::unreadable) << 0;
    QTest::newRow("negative") << QByteArray {"-1\n"} << int(Kind::unreadable) << 0;
    QTest::newRow("success is no answer") << QByteArray {"RPRT 0\n"} << int(Kind::unreadable) << 0;
    QTest::newRow("report without a code") << QByteArray {"RPRT\n"} << int(Kind::unreadable) << 0;
  }

  void daemon_answers()
  {
    QFETCH(QByteArray, line);
    QFETCH(int, kind);
    QFETCH(int, value);
    auto const answer = ptt_keying::read_daemon_answer(line);
    QCOMPARE(int(answer.kind), kind);
    QCOMPARE(answer.value, value);
  }

  void answers_of_a_rig_without_ptt_data()
  {
    // Only "not implemented" and "not available" mean a rig without push-to-talk. "Invalid
    // parameter" does not, because a daemon's radio that has push-to-talk can also refuse a
    // command with it.
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("no_ptt");
    QTest::newRow("invalid parameter: any refusal of a daemon's radio")
        << int {-RIG_EINVAL} << false;
    QTest::newRow("not implemented") << int {-RIG_ENIMPL} << true;
    QTest::newRow("not available") << int {-RIG_ENAVAIL} << true;
    QTest::newRow("timed out") << int {-RIG_ETIMEOUT} << false;
    QTest::newRow("IO error") << int {-RIG_EIO} << false;
    QTest::newRow("rejected") << int {-RIG_ERJCTED} << false;
    QTest::newRow("success") << int {RIG_OK} << false;
  }

  void answers_of_a_rig_without_ptt()
  {
    QFETCH(int, code);
    QFETCH(bool, no_ptt);
    QCOMPARE(ptt_keying::has_no_ptt(code), no_ptt);
  }

  void error_texts_data()
  {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Known codes give Hamlib's texts, down to -22. Any other code prints its magnitude: both 40
    // and -23 become "error code N" without a sign.
    QTest::newRow("timeout") << -5 << "Communication timed out";
    QTest::newRow("success") << 0 << "Command completed successfully";
    QTest::newRow("last known") << -22 << "Access denied";
    QTest::newRow("unknown") << 40 << "error code 40";
    QTest::newRow("unknown negative") << -23 << "error code 23";
  }

  void error_texts()
  {
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(HamlibTransceiver::error_text(code), text);
  }

  void resolution_codes_data()
  {
    // Rows traced through `resolution_code(d, d2)`: d = -55, -15 and -5 give -3, -2 and -1. d = 5
    // gives 2 when d2 is 9 and 1 when d2 is -1. d = 45 gives 3, and 0 and 7 both give 0.
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("d2");
    QTest::addColumn<int>("code");
    QTest::newRow("truncates to 100 Hz") << -55 << 0 << -3;
    QTest::newRow("truncates to 20 Hz") << -15 << 0 << -2;
    QTest::newRow("truncates to 10 Hz") << -5 << 0 << -1;
    QTest::newRow("rounds up to 10 Hz") << 5 << 9 << 2;
    QTest::newRow("rounds to nearest 10 Hz") << 5 << -1 << 1;
    QTest::newRow("rounds up to 100 Hz") << 45 << 0 << 3;
    QTest::newRow("1 Hz") << 0 << 0 << 0;
    QTest::newRow("odd") << 7 << 0 << 0;
  }

  void resolution_codes()
  {
    QFETCH(int, d);
    QFETCH(int, d2);
    QFETCH(int, code);
    QCOMPARE(HamlibTransceiver::resolution_code(d, d2), code);
  }

  void mode_mapping_data()
  {
    QTest::addColumn<quint64>("hamlib");
    QTest::addColumn<int>("mode");
    // Hamlib's variant modes fold into the program's base modes, and a Hamlib mode outside the
    // table reads as UNK.
    QTest::newRow("SAH shows USB") << quint64 {RIG_MODE_SAH} << int {Transceiver::USB};
    QTest::newRow("ECSSLSB shows LSB") << quint64 {RIG_MODE_ECSSLSB} << int {Transceiver::LSB};
    QTest::newRow("packet USB") << quint64 {RIG_MODE_PKTUSB} << int {Transceiver::DIG_U};
    QTest::newRow("WFM shows FM") << quint64 {RIG_MODE_WFM} << int {Transceiver::FM};
    QTest::newRow("DSB shows AM") << quint64 {RIG_MODE_DSB} << int {Transceiver::AM};
    QTest::newRow("outside the table") << quint64 {RIG_MODE_C4FM} << int {Transceiver::UNK};
  }

  void mode_mapping()
  {
    QFETCH(quint64, hamlib);
    QFETCH(int, mode);
    QCOMPARE(int {HamlibTransceiver::map_mode(static_cast<rmode_t>(hamlib))}, mode);
    // For each known mode, mapping it to Hamlib and back must return the same program mode.
    if (Transceiver::UNK != mode) {
      auto const back = HamlibTransceiver::map_mode(static_cast<Transceiver::MODE>(mode));
      QCOMPARE(HamlibTransceiver::map_mode(back), static_cast<Transceiver::MODE>(mode));
    }
    // UNK has no Hamlib mode of its own, so it goes out as USB.
    QCOMPARE(HamlibTransceiver::map_mode(Transceiver::UNK), rmode_t {RIG_MODE_USB});
  }

  void settings_file_errors_data()
  {
    // The factory rejects a malformed settings file while creating the rig, so open() fails at
    // once with a failure that begins with the text. For a parse error only the prefix is fixed,
    // since the JSON parser's own message follows it.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::newRow("top level array")
        << QByteArray {"[1, 2]"} << "Hamlib settings file error: top level must be a JSON object";
    QTest::newRow("config not an object")
        << QByteArray {R"({"config": [1]})"}
        << "Hamlib settings file error: config must be a JSON object";
    QTest::newRow("parse error") << QByteArray {R"({"config": )"} << "Hamlib settings file error: ";
  }

  void settings_file_errors()
  {
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    write_settings(content);
    RigBridge bridge {*m_factory};
    QVERIFY(!bridge.open(pack("None")));
    QVERIFY2(bridge.failures.value(0).startsWith(text), qPrintable(bridge.failures.value(0)));
  }

  void settings_file_overrides_are_applied()
  {
    // an override that leaves the dummy without push-to-talk shows that
    // the file is read last and reaches Hamlib: keyed by a line of a port,
    // the dummy then refuses to key, where without it it would key the line
    write_settings(R"({"config": {"ptt_type": "None", "unknown_item": 5}})");
    RigBridge bridge {*m_factory};
    auto params = pack("None");
    // Keying by DTR on /dev/null would normally succeed on the dummy; the file's "ptt_type":
    // "None" must win over it. The unknown item in the file must not stop the opening.
    params.ptt_type = TF::PTT_method_DTR;
    params.ptt_port = "/dev/null";
    QVERIFY(bridge.open(params));
    QVERIFY2(bridge.wait_state([](State const &s) { return s.online; }), bridge.seen().constData());
    bridge.set(wanted(14074000, Transceiver::UNK, 0, true));
    QVERIFY(RigBridge::wait_for([&] { return !bridge.failures.isEmpty(); }, 5000));
    QCOMPARE(bridge.failures.first(), "Hamlib error: Invalid parameter while setting PTT on");
    // Not one update may show the transmitter keyed after the refused key-down.
    for (auto const &update : bridge.updates)
      QVERIFY(!update.ptt);
  }

  // The no-rig choice keeps its dial across reopening.
  void dummy_keeps_its_dial_across_reopen()
  {
    RigBridge bridge {*m_factory};
    QVERIFY(bridge.open(pack("None")));
    QVERIFY2(bridge.wait_state([](State const &s) { return s.online; }), bridge.seen().constData());
    bridge.set(wanted(10136000, Transceiver::DIG_U));
    QVERIFY2(bridge.wait_state([](State const &s) { return 10136000 == s.rx_frequency; }),
             bridge.seen().constData());
    bridge.close();
    // close() waited for the rig's finished signal, and exactly one arrived.
    QCOMPARE(bridge.finished, 1);

    // A second bridge builds a new rig object, yet the dummy still reports the frequency and mode
    // set through the first.
    RigBridge again {*m_factory};
    QVERIFY(again.open(pack("None")));
    QVERIFY(
        again.wait_state([](State const &s) { return s.online && 10136000 == s.rx_frequency; }));
    QCOMPARE(again.updates.last().mode, Transceiver::DIG_U);
    QVERIFY(again.failures.isEmpty());
  }

  void refused_connection_fails_the_start()
  {
    RigBridge bridge {*m_factory};
    auto params = pack("Hamlib NET rigctl");
    // Building succeeds, so open() is true; the refused connection surfaces asynchronously as a
    // start failure, then as an off-line update.
    params.network_port = "127.0.0.1:1";  // nobody may listen there
    QVERIFY(bridge.open(params));
    QVERIFY(RigBridge::wait_for([&] { return !bridge.failures.isEmpty(); }, 15000));
    QVERIFY2(bridge.failures.first().startsWith("Hamlib error: ") &&
                 bridge.failures.first().endsWith(" while opening connection to rig"),
             qPrintable(bridge.failures.first()));
    QVERIFY2(bridge.wait_state([](State const &s) { return !s.online; }),
             bridge.seen().constData());
  }

  void through_rigctld()
  {
    if (QStandardPaths::findExecutable("rigctld").isEmpty()) {
      QSKIP("rigctld is not installed");
    }
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    RigBridge bridge {*m_factory};
    auto params = pack("Hamlib NET rigctl");
    params.network_port = daemon.address();
    QVERIFY(bridge.open(params));
    QVERIFY2(bridge.wait_state([](State const &s) { return s.online; }), bridge.seen().constData());
    QVERIFY2(bridge.failures.isEmpty(), qPrintable(bridge.failures.join('\n')));
    QCOMPARE(bridge.resolution, 0);  // the dummy keeps every hertz

    bridge.set(wanted(14074000, Transceiver::DIG_U));
    QVERIFY2(bridge.wait_state([](State const &s) {
      return 14074000 == s.rx_frequency && Transceiver::DIG_U == s.mode;
    }),
             bridge.seen().constData());
    // The daemon is asked through rigctl, a separate client, so these answers come from the
    // daemon's radio and not from the driver's own state.
    QCOMPARE(daemon.ask({"f"}), QString {"14074000"});
    // The mode answer also carries the passband on its next line, so only its start is compared;
    // DIG_U appears as Hamlib's PKTUSB.
    QVERIFY(daemon.ask({"m"}).startsWith("PKTUSB"));

    bridge.set(wanted(14074000, Transceiver::DIG_U, 14076000));
    QVERIFY2(bridge.wait_state(
                 [](State const &s) { return 2 == s.split && 14076000 == s.tx_frequency; }),
             bridge.seen().constData());

    bridge.set(wanted(14074000, Transceiver::DIG_U, 14076000, true));
    QVERIFY2(bridge.wait_state([](State const &s) { return s.ptt; }), bridge.seen().constData());
    QCOMPARE(daemon.ask({"t"}), QString {"1"});

    bridge.set(wanted(14074000, Transceiver::DIG_U, 0, false));
    QVERIFY2(bridge.wait_state([](State const &s) { return !s.ptt && 1 == s.split; }),
             bridge.seen().constData());
    // Releasing push-to-talk together with a zero transmit frequency must both unkey the daemon's
    // radio and end split.
    QCOMPARE(daemon.ask({"t"}), QString {"0"});

    QVERIFY(bridge.failures.isEmpty());

    // keyed when the daemon dies: the rig fails and goes off line
    bridge.set(wanted(7074000, Transceiver::USB, 0, true));
    QVERIFY2(bridge.wait_state([](State const &s) { return s.ptt; }), bridge.seen().constData());
    // The daemon is killed while the radio is keyed: the next exchange fails and the rig reports a
    // Hamlib error.
    daemon.kill();
    QVERIFY(RigBridge::wait_for([&] { return !bridge.failures.isEmpty(); }, 15000));
    QVERIFY2(bridge.failures.first().startsWith("Hamlib error: "),
             qPrintable(bridge.failures.first()));
  }

  // What reaches the daemon when the program keys: with CAT the keying
  // commands, with VOX none at all (the radio keys on its audio), although
  // the daemon offers PTT by CAT and the state shows the transmitter keyed.
  void ptt_method_through_rigctld_data()
  {
    // Both rows use the same daemon with PTT by CAT; only the method passed to the driver differs.
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("by_cat");
    QTest::newRow("CAT") << int {TF::PTT_method_CAT} << true;
    QTest::newRow("VOX") << int {TF::PTT_method_VOX} << false;
  }

  void ptt_method_through_rigctld()
  {
    QFETCH(int, method);
    QFETCH(bool, by_cat);
    if (QStandardPaths::findExecutable("rigctld").isEmpty()) {
      QSKIP("rigctld is not installed");
    }
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    // The driver talks to the tap's address, so every command line it sends to the daemon is
    // recorded.
    rig_test::CommandTap tap {daemon.port()};
    QVERIFY(tap.listening());
    RigBridge bridge {*m_factory};
    auto params = pack("Hamlib NET rigctl");
    params.network_port = tap.address();
    params.ptt_type = static_cast<TF::PTTMethod>(method);
    QVERIFY(bridge.open(params));
    QVERIFY2(bridge.wait_state([](State const &s) { return s.online; }), bridge.seen().constData());

    bridge.set(wanted(14074000, Transceiver::USB, 0, true));
    QVERIFY2(bridge.wait_state([](State const &s) { return s.ptt; }), bridge.seen().constData());
    // With VOX the bridge state still shows keyed, while the daemon's own push-to-talk stays 0.
    QCOMPARE(daemon.ask({"t"}), QString {by_cat ? "1" : "0"});
    bridge.set(wanted(14074000, Transceiver::USB, 0, false));
    QVERIFY2(bridge.wait_state([](State const &s) { return !s.ptt; }), bridge.seen().constData());
    // Closing before reading the tap also records the commands sent while stopping.
    bridge.close();
    QVERIFY2(bridge.failures.isEmpty(), qPrintable(bridge.failures.join('\n')));

    QStringList keying;
    for (auto const &line : tap.lines()) {
      // Catches keying in the short form "T" and the long form "set_ptt", each with an optional
      // leading '+' or backslash, as rigctld accepts.
      if (line.contains(QRegularExpression {R"(^\+?\\?(T|set_ptt)\b)"})) {
        keying << line;
      }
    }
    if (by_cat) {
      // CAT must send at least one keying command ending in " 1"; VOX must send no keying command
      // at all, not even a release.
      QVERIFY2(!keying.filter(QRegularExpression {" 1$"}).isEmpty(), qPrintable(keying.join('|')));
    } else {
      QVERIFY2(keying.isEmpty(), qPrintable(keying.join('|')));
    }
  }

  // The daemon's word on push-to-talk read through the poll: keyed and
  // released as it says, also when the daemon wants every VFO named; a word
  // that cannot be read is a rig error the operator is told, never "off".
  void ptt_answers_of_the_daemon_data()
  {
    // An empty answer lets the daemon reply for itself; otherwise the tap answers the poll's PTT
    // read with these bytes once the rig is keyed.
    QTest::addColumn<bool>("vfo_mode");
    QTest::addColumn<QByteArray>("answer");  // to the poll's read while keyed; empty: the daemon's
    QTest::addColumn<QString>("failure");
    QTest::newRow("the daemon's own") << false << QByteArray {} << QString {};
    QTest::newRow("the daemon's own, VFOs named") << true << QByteArray {} << QString {};
    QTest::newRow("words") << false << QByteArray {"garbage\n"}
                           << "Hamlib error: unreadable answer \"garbage\" while getting PTT state";
    QTest::newRow("words, VFOs named")
        << true << QByteArray {"garbage\n"}
        << "Hamlib error: unreadable answer \"garbage\" while getting PTT state";
    QTest::newRow("empty line") << false << QByteArray {"\n"}
                                << "Hamlib error: unreadable answer \"\" while getting PTT state";
    QTest::newRow("a frequency")
        << false << QByteArray {"14074000\n"}
        << "Hamlib error: unreadable answer \"14074000\" while getting PTT state";
    // Bytes that cannot be printed are shown as '?' in the failure, one per byte.
    QTest::newRow("not printable")
        << false << QByteArray {"\x01\xff\n"}
        << "Hamlib error: unreadable answer \"??\" while getting PTT state";
  }

  void ptt_answers_of_the_daemon()
  {
    QFETCH(bool, vfo_mode);
    QFETCH(QByteArray, answer);
    QFETCH(QString, failure);
    if (QStandardPaths::findExecutable("rigctld").isEmpty()) {
      QSKIP("rigctld is not installed");
    }
    rig_test::Rigctld daemon;
    // VFO mode is a daemon start argument, so it must be set before start().
    daemon.vfo_mode = vfo_mode;
    QVERIFY(daemon.start());
    rig_test::CommandTap tap {daemon.port()};
    QVERIFY(tap.listening());
    RigBridge bridge {*m_factory};
    auto params = pack("Hamlib NET rigctl");
    params.network_port = tap.address();
    QVERIFY(bridge.open(params));
    QVERIFY2(bridge.wait_state([](State const &s) { return s.online; }), bridge.seen().constData());
    bridge.set(wanted(14074000, Transceiver::USB, 0, true));
    QVERIFY2(bridge.wait_state([](State const &s) { return s.ptt; }), bridge.seen().constData());
    QCOMPARE(daemon.ask({"t"}), QString {"1"});
    if (!answer.isEmpty()) {
      // Marks where the replaced answers begin, so only updates after the key-down are checked
      // against them.
      int const keyed = bridge.updates.size();
      // `startsWith('t')` matches the PTT read with or without a VFO name but not "T", the set
      // command. An empty QByteArray leaves every other line to the daemon.
      tap.answer_instead([answer](QString const &command) {
        return command.startsWith('t') ? answer : QByteArray {};
      });
      QVERIFY(RigBridge::wait_for([&] { return !bridge.failures.isEmpty(); }, 10000));
      QCOMPARE(bridge.failures.first().left(failure.size()), failure);
      // Never taken for "off" while on line; released as the link went.
      for (auto const &update : bridge.updates.mid(keyed))
        QVERIFY2(update.ptt || !update.online, bridge.seen().constData());
      // After the failure, the daemon's radio must return to unkeyed within 5 s: the shutdown
      // released it.
      QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"t"}), QString {"0"}, 5000);
      return;
    }
    // Keyed at the radio's side: the poll reads the daemon's word.
    int const polls = tap.lines().filter(QRegularExpression {R"(^t( \S+)?$)"}).size();
    QTRY_VERIFY2_WITH_TIMEOUT(tap.lines().filter(QRegularExpression {R"(^t( \S+)?$)"}).size() >
                                  polls + 1,
                              qPrintable(tap.lines().join('|')), 10000);
    QVERIFY2(bridge.updates.last().ptt, bridge.seen().constData());
    bridge.set(wanted(14074000, Transceiver::USB, 0, false));
    QVERIFY2(bridge.wait_state([](State const &s) { return !s.ptt; }), bridge.seen().constData());
    QCOMPARE(daemon.ask({"t"}), QString {"0"});
    bridge.close();
    QVERIFY2(bridge.failures.isEmpty(), qPrintable(bridge.failures.join('\n')));
  }

  // A daemon's radio that has push-to-talk but refuses a command is no rig
  // without push-to-talk: refused at the opening's unkey, the transmitter
  // may still be keyed; refused at a key-down, it was not keyed.
  void a_refusal_of_a_rig_with_push_to_talk_data()
  {
    // The tap answers "RPRT -1" only to this exact command line, and every other command goes on
    // to the daemon.
    QTest::addColumn<QString>("refused");  // the command answered "RPRT -1"
    QTest::addColumn<bool>("keyed_before");
    QTest::addColumn<QString>("failure");
    QTest::newRow("unkey at the opening, left keyed")
        << "T 0" << true << "Hamlib error: Invalid parameter while setting PTT off";
    QTest::newRow("key-down") << "T 1" << false
                              << "Hamlib error: Invalid parameter while setting PTT on";
  }

  void a_refusal_of_a_rig_with_push_to_talk()
  {
    QFETCH(QString, refused);
    QFETCH(bool, keyed_before);
    QFETCH(QString, failure);
    if (QStandardPaths::findExecutable("rigctld").isEmpty()) {
      QSKIP("rigctld is not installed");
    }
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    // Keying the daemon's radio before the driver opens means the opening's unkey "T 0" meets a
    // keyed transmitter.
    if (keyed_before)
      daemon.ask({"T", "1"});
    rig_test::CommandTap tap {daemon.port()};
    QVERIFY(tap.listening());
    tap.answer_instead([refused](QString const &command) {
      return command == refused ? QByteArray {"RPRT -1\n"} : QByteArray {};
    });
    RigBridge bridge {*m_factory};
    auto params = pack("Hamlib NET rigctl");
    params.network_port = tap.address();
    QVERIFY(bridge.open(params));
    // In the key-down row the rig must be on line first, so the refusal comes from the set and not
    // from the opening.
    if (!keyed_before) {
      QVERIFY2(bridge.wait_state([](State const &s) { return s.online; }),
               bridge.seen().constData());
      bridge.set(wanted(14074000, Transceiver::USB, 0, true));
    }
    QVERIFY(RigBridge::wait_for([&] { return !bridge.failures.isEmpty(); }, 10000));
    auto const told = bridge.failures.first();
    QVERIFY2(told.startsWith(failure), qPrintable(told));
    // The refusal is reported as a failed command. The text never calls the rig one that cannot
    // key by CAT, and it warns "may still be keyed" only when the refused command was an unkey.
    QVERIFY2(!told.contains("cannot key by CAT"), qPrintable(told));
    QCOMPARE(told.contains("may still be keyed"), keyed_before);
    for (auto const &update : bridge.updates)
      QVERIFY(!update.ptt);
  }

  // A radio left keyed by a link that went down under it is unkeyed by the
  // next link as soon as it opens, before anything asks for receive.
  void a_new_link_unkeys_the_radio()
  {
    if (QStandardPaths::findExecutable("rigctld").isEmpty()) {
      QSKIP("rigctld is not installed");
    }
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    // A link that went down while keyed is played by keying the daemon with rigctl before the
    // driver connects.
    daemon.ask({"T", "1"});
    QCOMPARE(daemon.ask({"t"}), QString {"1"});
    RigBridge bridge {*m_factory};
    auto params = pack("Hamlib NET rigctl");
    params.network_port = daemon.address();
    QVERIFY(bridge.open(params));
    QVERIFY2(bridge.wait_state([](State const &s) { return s.online; }), bridge.seen().constData());
    // No set has been sent yet, so the daemon reading 0 here shows the opening itself sent the
    // unkey.
    QCOMPARE(daemon.ask({"t"}), QString {"0"});
    bridge.close();
    QVERIFY2(bridge.failures.isEmpty(), qPrintable(bridge.failures.join('\n')));
  }

  void factory_builds_the_object_graph()
  {
    QThread rig_thread;
    auto params = pack("None");
    // Objects are only built and inspected here, never started, and they are freed at the end of
    // the test.
    auto plain = m_factory->create(params, &rig_thread);
    QVERIFY(qobject_cast<HamlibTransceiver *>(plain.get()));
    QCOMPARE(plain->thread(), &rig_thread);

    // With emulated split the factory returns a wrapper around the Hamlib driver, and both must
    // live in the rig thread.
    params.split_mode = TF::split_mode_emulate;
    auto wrapped = m_factory->create(params, &rig_thread);
    auto *emulator = qobject_cast<EmulateSplitTransceiver *>(wrapped.get());
    QVERIFY(emulator);
    QVERIFY(qobject_cast<HamlibTransceiver *>(emulator->wrapped()));
    QCOMPARE(emulator->thread(), &rig_thread);
    QCOMPARE(emulator->wrapped()->thread(), &rig_thread);
  }

  void unknown_rig_cannot_be_built()
  {
    RigBridge bridge {*m_factory};
    // The factory throws for a name outside its table, so open() returns false and records exactly
    // that one message.
    QVERIFY(!bridge.open(pack("No Such Rig")));
    QCOMPARE(bridge.failures, QStringList {"Hamlib initialisation error"});
  }
};

// QCoreApplication main without a GUI, running every private slot in order, with cleanup() after
// each.
QTEST_GUILESS_MAIN(TestHamlibTransceiver)
#include "tst_hamlibtransceiver.moc"
