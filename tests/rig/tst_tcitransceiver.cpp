// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include <QtTest>

#include "lib/dec_data.h"
#include "lib/txdata.h"
#include "rig/tcitransceiver.h"
#include "tests/rig/faketciserver.h"
#include "tests/rig/networkrig.h"

using TF = TransceiverFactory;
using State = Transceiver::TransceiverState;

namespace
{
  // The frequency of a tone from its zero crossings.
  double tone_frequency(QVector<float> const &left, double rate)
  {
    int crossings {0};
    int first {-1};
    int last {-1};
    for (int i = 1; i < left.size(); ++i) {
      if (left[i - 1] < 0 && left[i] >= 0) {
        if (first < 0) {
          first = i;
        }
        last = i;
        ++crossings;
      }
    }
    return crossings > 1 ? (crossings - 1) * rate / (last - first) : 0;
  }

  QVector<float> payload(QByteArray const &frame, int values)
  {
    QVector<float> out(values);
    std::memcpy(out.data(), frame.constData() + tci::header_size, 4 * values);
    return out;
  }
}

class TestTciTransceiver : public QObject, NetworkRigFixture<FakeTciServer>
{
  Q_OBJECT

  TF::ParameterPack pack(QString const &rig = "TCI Client RX1", quint32 options = 0) const
  {
    TF::ParameterPack p;
    p.rig_name = rig;
    p.tci_port = m_server->address();
    p.ptt_type = TF::PTT_method_CAT;
    p.poll_interval = options;  // polls every 500 ms
    return p;
  }

  // Opens the rig on the fake server, its clock pinned, and waits for the
  // start's answer.
  bool open(TF::ParameterPack const &params)
  {
    return NetworkRigFixture::open(params, [](RigBridge &bridge) {
      bridge.clock.pin_system_time(
          QDateTime {QDate {2026, 3, 1}, QTime {12, 0, 1}, Qt::UTC}.toMSecsSinceEpoch());
    });
  }

  QStringList sent_since(int from) const { return m_server->received.mid(from); }

  // Starts exactly at the start delay, so the first answer begins with the
  // first sample of the message.
  void start_modulator_at_period_start(State tx)
  {
    m_bridge->clock.pin_system_time(
        QDateTime {QDate {2026, 3, 1}, QTime {12, 1, 0, 500}, Qt::UTC}.toMSecsSinceEpoch());
    tx.tx_audio = true;
    tx.synchronize = false;
    m_bridge->set(tx);
    QVERIFY(m_bridge->wait_for([this] { return !m_bridge->modulator_active.isEmpty(); }, 3000));
  }

  QVector<float> transmit_audio(int values)
  {
    int const before = m_server->audio_answers.size();
    m_server->request_tx_audio(static_cast<quint32>(values));
    if (!m_bridge->wait_for([&] { return m_server->audio_answers.size() > before; }, 3000)) {
      return {};
    }
    return payload(m_server->audio_answers.last(), values);
  }

private slots:
  void initTestCase() { make_factory(); }

  void init()
  {
    // Confirmations get half their time, room enough on a loaded machine;
    // the tests that wait out a time-out shorten it further.
    TCITransceiver::set_wait_scale(0.5);
    QVERIFY(start_server());
  }

  void cleanup() { stop_rig_and_server(); }

  void text_protocol_data()
  {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("two commands") << "vfo:0,0,14074000;vfo:0,1,14076000;"
                                  << QStringList {"vfo:0,0,14074000;", "vfo:0,1,14076000;"};
    QTest::newRow("no arguments: the word itself") << "ready;" << QStringList {"ready:ready;"};
    QTest::newRow("empty parts dropped") << ";;trx:0,,true;;" << QStringList {"trx:0,true;"};
    QTest::newRow("nothing") << "" << QStringList {};
  }

  void text_protocol()
  {
    QFETCH(QString, message);
    QFETCH(QStringList, commands);
    QStringList seen;
    for (auto const &c : tci::parse_message(message)) {
      seen << tci::command(c.word, c.args);
    }
    QCOMPARE(seen, commands);
  }

  void numbers_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("frequency");  // -1: refused
    QTest::addColumn<int>("tenths");        // -1: refused
    QTest::newRow("whole") << "14074000" << qint64 {14074000} << 140740000;
    QTest::newRow("fraction dropped") << "14074000.7" << qint64 {14074000} << 140740007;
    QTest::newRow("one decimal") << "12.5" << qint64 {12} << 125;
    QTest::newRow("two decimals") << "12.05" << qint64 {12} << 121;
    QTest::newRow("negative") << "-5" << qint64 {-1} << -50;
    QTest::newRow("not a number") << "abc" << qint64 {-1} << -1;
    QTest::newRow("empty") << "" << qint64 {-1} << -1;
    QTest::newRow("infinite") << "inf" << qint64 {-1} << -1;
    QTest::newRow("beyond any radio") << "1e30" << qint64 {-1} << -1;
    QTest::newRow("decimal comma") << "14,5" << qint64 {-1} << -1;
  }

  void numbers()
  {
    QFETCH(QString, text);
    QFETCH(qint64, frequency);
    QFETCH(int, tenths);
    auto const f = tci::parse_frequency(text);
    QCOMPARE(f ? qint64(*f) : qint64 {-1}, frequency);
    auto const t = tci::parse_tenths(text);
    if (-1 == tenths) {
      QVERIFY(!t);
    } else {
      QCOMPARE(t.value_or(-999), tenths);
    }
  }

  void server_address_data()
  {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("loopback");
    QTest::newRow("empty") << ""
                           << "localhost" << 40001 << true;
    QTest::newRow("colon and port") << ":50001"
                                    << "localhost" << 50001 << true;
    QTest::newRow("host alone") << "sdr.example"
                                << "sdr.example" << 40001 << false;
    QTest::newRow("host and port") << "192.168.1.5:40002"
                                   << "192.168.1.5" << 40002 << false;
    QTest::newRow("loopback address") << "127.0.0.1:40001"
                                      << "127.0.0.1" << 40001 << true;
  }

  void server_address()
  {
    QFETCH(QString, server);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, loopback);
    auto const url = tci::server_url(server);
    QCOMPARE(url.scheme(), QString {"ws"});
    QCOMPARE(url.host(), host);
    QCOMPARE(url.port(), port);
    QCOMPARE(tci::is_loopback(url), loopback);
  }

  void frame_headers_data()
  {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("accepted");
    QVector<float> const four(4, 0.5f);
    QTest::newRow("well formed") << FakeTciServer::frame(0, 1, four) << true;
    QTest::newRow("shorter than a header") << QByteArray(63, '\0') << false;
    QTest::newRow("empty") << QByteArray {} << false;
    QTest::newRow("length word beyond the payload") << FakeTciServer::frame(0, 1, four, 5) << false;
    QTest::newRow("huge length word") << FakeTciServer::frame(0, 1, four, 0xffffffffu) << false;
    QTest::newRow("shorter payload than length, request")
        << FakeTciServer::frame(0, 3, {}, 2048) << true;
  }

  void frame_headers()
  {
    QFETCH(QByteArray, frame);
    QFETCH(bool, accepted);
    QString why;
    QCOMPARE(bool(tci::read_header(frame, &why)), accepted);
    QCOMPARE(why.isEmpty(), accepted);
  }

  // The wire commands for frequency, mode, split and PTT against an
  // ExpertSDR3 server, each read back from the server's confirmations, and
  // the radio's own state restored at the end.
  void expert_sdr3_session()
  {
    QVERIFY(open(pack()));
    QVERIFY2(online(), qPrintable(m_bridge->failures.join('\n')));
    // Unconfirmed words reach the server in their own time.
    QVERIFY(RigBridge::wait_for(
        [this] { return m_server->received.contains("rx_sensors_enable:false,500;"); }, 2000));
    QVERIFY(RigBridge::wait_for(
        [this] { return m_server->received.contains("tx_sensors_enable:false,500;"); }, 2000));
    QCOMPARE(m_bridge->updates.last().rx_frequency, quint64 {7074000});

    int mark = m_server->received.size();
    m_bridge->set(wanted(7074000));
    QVERIFY(m_bridge->wait_state([](State const &s) { return 7074000 == s.rx_frequency; }));
    QVERIFY2(!sent_since(mark).join("").contains("vfo:"), qPrintable(sent_since(mark).join("")));

    // a jump of more than 1 MHz: VFO A and then VFO B end the wait
    mark = m_server->received.size();
    m_bridge->set(wanted(14074000, Transceiver::DIG_U));
    QVERIFY(m_bridge->wait_state(
        [](State const &s) { return 14074000 == s.rx_frequency && Transceiver::DIG_U == s.mode; }));
    QCOMPARE(sent_since(mark), (QStringList {"vfo:0,0,14074000;", "modulation:0,digu;"}));
    QCOMPARE(m_server->profile.mode, QString {"digu"});

    mark = m_server->received.size();
    m_bridge->set(wanted(14074000, Transceiver::DIG_U, 14076000));
    QVERIFY(m_bridge->wait_state(
        [](State const &s) { return 2 == s.split && 14076000 == s.tx_frequency; }));
    QCOMPARE(sent_since(mark), (QStringList {"split_enable:0,true;", "vfo:0,1,14076000;"}));

    mark = m_server->received.size();
    m_bridge->set(wanted(14074000, Transceiver::DIG_U, 14076000, true));
    QVERIFY(m_bridge->wait_state([](State const &s) { return s.ptt; }));
    QVERIFY(sent_since(mark).contains("trx:0,true,tci;"));
    // the split frequency already stands: sent no more
    QVERIFY(!sent_since(mark).join("").contains("vfo:"));

    mark = m_server->received.size();
    m_bridge->set(wanted(14074000, Transceiver::DIG_U, 0, false));
    QVERIFY(m_bridge->wait_state([](State const &s) { return !s.ptt && 1 == s.split; }));
    QCOMPARE(sent_since(mark), (QStringList {"trx:0,false,tci;", "split_enable:0,false;"}));

    // no TCI word for CW reverse: nothing is sent
    mark = m_server->received.size();
    m_bridge->set(wanted(14074000, Transceiver::CW_R));
    QVERIFY(m_bridge->wait_state([](State const &) { return true; }));
    QTest::qWait(50);  // and no modulation command follows
    QVERIFY(!sent_since(mark).join("").contains("modulation"));

    mark = m_server->received.size();
    m_bridge->close();
    QCOMPARE(m_bridge->finished, 1);
    QVERIFY2(
        RigBridge::wait_for([&] { return sent_since(mark).contains("modulation:0,usb;"); }, 2000),
        qPrintable(sent_since(mark).join("")));
    QVERIFY(m_bridge->failures.isEmpty());
  }

  void other_server_profile()
  {
    m_server->profile.protocol = "SomeSDR";
    m_server->profile.mode = "USB";
    QVERIFY(open(pack("TCI Client RX1", TF::s_meter)));
    QVERIFY2(online(), qPrintable(m_bridge->failures.join('\n')));
    // an upper-case mode word from an unknown server is kept as sent
    QCOMPARE(m_bridge->updates.last().mode, Transceiver::UNK);
    QVERIFY(RigBridge::wait_for([this] { return m_server->received.contains("rx_smeter:0,0;"); },
                                2000));
    // -93 dBm is S9 - 20 dB
    QVERIFY(m_bridge->wait_state([](State const &s) { return -20 == s.level; }));

    int const mark = m_server->received.size();
    m_bridge->set(wanted(7074000, Transceiver::UNK, 0, true));
    QVERIFY(m_bridge->wait_state([](State const &s) { return s.ptt; }));
    QVERIFY(sent_since(mark).contains("trx:0,true;"));
  }

  void second_receiver_is_enabled_at_start()
  {
    QVERIFY(open(pack("TCI Client RX2")));
    QVERIFY2(online(), qPrintable(m_bridge->failures.join('\n')));
    QVERIFY(RigBridge::wait_for([this] { return m_server->received.contains("rx_enable:1,true;"); },
                                2000));
    QCOMPARE(m_bridge->updates.last().rx_frequency, quint64 {21074000});
    m_bridge->close();
    QVERIFY(RigBridge::wait_for(
        [this] { return m_server->received.contains("rx_enable:1,false;"); }, 2000));
  }

  void start_failures_data()
  {
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("power_on");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("failure");
    QTest::newRow("stopped, no power option")
        << false << false << true << "TCI SDR is not switched on";
    QTest::newRow("stopped, power option, does not start")
        << false << true << false << "TCI SDR could not be switched on";
    QTest::newRow("stopped, power option, starts") << false << true << true << "";
  }

  void start_failures()
  {
    QFETCH(bool, running);
    QFETCH(bool, power_on);
    QFETCH(bool, starts);
    QFETCH(QString, failure);
    // Only a server that never starts is waited out; one that starts ends
    // the wait with its answer, which gets its full time on a loaded machine.
    TCITransceiver::set_wait_scale(starts ? 1.0 : 0.1);
    m_server->profile.running = running;
    m_server->profile.start_on_request = starts;
    QVERIFY(open(pack("TCI Client RX1", power_on ? quint32 {TF::rig_power} : 0u)));
    if (failure.isEmpty()) {
      QVERIFY2(online(), qPrintable(m_bridge->failures.join('\n')));
      QVERIFY(m_server->received.contains("start;"));
    } else {
      QCOMPARE(m_bridge->failures.value(0), failure);
      QVERIFY(!online());
    }
  }

  // Waits out the missing "ready" at init()'s scale: the confirmations that
  // follow share that scale and need its room on a loaded machine.
  void server_without_ready_still_starts()
  {
    m_server->profile.ready = false;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(open(pack()));
    QVERIFY2(online(), qPrintable(m_bridge->failures.join('\n')));
    QVERIFY(timer.elapsed() >= 855);  // 1,500 + 210 ms at half
  }

  // The refusal must arrive within the wait for "ready": init()'s scale
  // leaves it room on a loaded machine.
  void refused_connection_fails()
  {
    auto params = pack();
    params.tci_port = "127.0.0.1:1";
    QVERIFY(open(params));
    QCOMPARE(m_bridge->failures.value(0), QString {"TCI websocket error: ConnectionRefused"});
  }

  // A stop that arrives while a command waits for its confirmation closes
  // the link under it; the waiting command then finds no link.
  void stop_while_a_command_waits()
  {
    QVERIFY(open(pack()));
    QVERIFY(online());
    m_server->profile.confirm = false;
    m_bridge->set(wanted(14074000));
    QVERIFY(RigBridge::wait_for([this] { return m_server->received.contains("vfo:0,0,14074000;"); },
                                2000));
    m_bridge->close();
    QCOMPARE(m_bridge->finished, 1);
    QTest::qWait(1200);  // the interrupted wait runs out
    QVERIFY(m_bridge->failures.isEmpty() || m_bridge->failures.first() == "TCI failed set rxfreq");
  }

  void ptt_needs_cat()
  {
    auto params = pack();
    params.ptt_type = TF::PTT_method_VOX;
    QVERIFY(open(params));
    QVERIFY(online());
    m_bridge->set(wanted(7074000, Transceiver::UNK, 0, true));
    QVERIFY(RigBridge::wait_for([this] { return !m_bridge->failures.isEmpty(); }, 3000));
    QCOMPARE(m_bridge->failures.first(), QString {"TCI should use PTT via CAT"});
  }

  // The drive level follows the volume, never outside 0 to 100.
  void drive_follows_the_volume()
  {
    QVERIFY(open(pack()));
    QVERIFY(online());
    auto state = wanted(7074000);
    state.volume = 0.0;  // unchanged from the default: nothing to send
    m_bridge->set(state);
    state.volume = 9.0;
    m_bridge->set(state);
    QVERIFY(
        RigBridge::wait_for([this] { return m_server->received.contains("drive:0,80;"); }, 3000));
    QTest::qWait(50);  // the server's answer clears the busy flag
    state.volume = 60.0;
    m_bridge->set(state);
    QVERIFY(
        RigBridge::wait_for([this] { return m_server->received.contains("drive:0,0;"); }, 3000));
    for (auto const &command : m_server->received) {
      QVERIFY2(!command.startsWith("drive:0,-"), qPrintable(command));
    }
  }

  // Push-to-talk is released on every way the link can end.
  void keyed_radio_stops_or_disconnects_data()
  {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("failure");
    QTest::newRow("server stops the SDR") << "stop"
                                          << "TCI could not be opened";
    QTest::newRow("server goes away") << "drop"
                                      << "TCI websocket error: RemoteHostClosed";
    QTest::newRow("radio drops out of transmit") << "trx"
                                                 << "";
  }

  void keyed_radio_stops_or_disconnects()
  {
    QFETCH(QString, how);
    QFETCH(QString, failure);
    QVERIFY(open(pack()));
    m_bridge->set(wanted(7074000, Transceiver::UNK, 0, true));
    QVERIFY(m_bridge->wait_state([](State const &s) { return s.ptt; }));
    if ("stop" == how) {
      m_server->say("stop;");
    } else if ("drop" == how) {
      m_server->drop();
    } else {
      m_server->say("trx:0,false;");
    }
    if (failure.isEmpty()) {
      // the next poll shows the radio unkeyed; the link stays
      QVERIFY(m_bridge->wait_state([](State const &s) { return !s.ptt; }));
      QVERIFY(m_bridge->failures.isEmpty());
    } else {
      QVERIFY(RigBridge::wait_for([this] { return !m_bridge->failures.isEmpty(); }, 5000));
      QCOMPARE(m_bridge->failures.first(), failure);
    }
  }

  // A server keeps its radio keyed while no client is there: the link that
  // comes back finds it transmitting and releases it at once, and the start
  // fails with a text that tells the operator, whether or not the radio let
  // go. Never does the radio stay keyed unreported.
  void keyed_across_a_lost_link_data()
  {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("lets_go");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("failure");
    QString const released {
        "TCI radio was transmitting when the link opened: it has been switched to receive"};
    QString const still_keyed {"TCI radio is transmitting and does not switch to receive: the "
                               "transmitter may still be keyed"};
    QTest::newRow("radio lets go") << "SunSDR" << true << "trx:0,false;" << released;
    QTest::newRow("ExpertSDR3 radio lets go")
        << "ExpertSDR3" << true << "trx:0,false,tci;" << released;
    QTest::newRow("radio stays keyed") << "SunSDR" << false << "trx:0,false;" << still_keyed;
  }

  void keyed_across_a_lost_link()
  {
    QFETCH(QString, protocol);
    QFETCH(bool, lets_go);
    QFETCH(QString, release);
    QFETCH(QString, failure);
    m_server->profile.protocol = protocol;
    QVERIFY(open(pack()));
    m_bridge->set(wanted(7074000, Transceiver::UNK, 0, true));
    QVERIFY(m_bridge->wait_state([](State const &s) { return s.ptt; }));
    QVERIFY(m_server->profile.trx);
    m_server->drop();
    QVERIFY(wait_failure());
    QVERIFY(m_server->profile.trx);
    m_server->profile.confirm = lets_go;
    int const mark = m_server->received.size();
    // the window's retry: the link is wanted on line again, unkeyed
    m_bridge->set(wanted(7074000));
    QVERIFY2(RigBridge::wait_for([this] { return m_bridge->failures.size() > 1; }, 5000),
             m_bridge->seen().constData());
    QCOMPARE(m_bridge->failures.at(1), failure);
    QVERIFY2(sent_since(mark).contains(release), qPrintable(sent_since(mark).join(' ')));
    QCOMPARE(m_server->profile.trx, !lets_go);
    if (!lets_go) {
      // the shutdown after the failure asks once more
      QVERIFY2(sent_since(mark).count(release) >= 2, qPrintable(sent_since(mark).join(' ')));
    }
    QVERIFY(m_bridge->wait_state([](State const &s) { return !s.online && !s.ptt; }));
  }

  // The radio keyed at its own console, unasked: the next poll releases it
  // and the link fails with the text of every rig keyed unasked, adding
  // that the transmitter may still be keyed when the radio does not let
  // go. Opened again, the radio keys and unkeys on request.
  void keyed_at_the_console_data()
  {
    QTest::addColumn<bool>("lets_go");
    QTest::newRow("radio lets go") << true;
    QTest::newRow("radio stays keyed") << false;
  }

  void keyed_at_the_console()
  {
    QFETCH(bool, lets_go);
    m_server->profile.protocol = "SunSDR";
    QVERIFY(open(pack("TCI Client RX1", TF::s_meter)));  // each poll asks for the level
    QVERIFY(online());
    // a poll has read the radio unkeyed
    QVERIFY(m_bridge->wait_for([this] { return m_server->received.count("rx_smeter:0,0;") >= 2; },
                               3000));
    m_server->profile.confirm = lets_go;
    int const mark = m_server->received.size();
    m_server->key_at_console();
    QVERIFY2(wait_failure(), m_bridge->seen().constData());
    auto const failure = m_bridge->failures.first();
    QVERIFY2(failure.startsWith("The rig reported its transmitter keyed although it was not "
                                "asked to: push-to-talk off was sent."),
             qPrintable(failure));
    QCOMPARE(failure.contains("The transmitter may still be keyed: check the rig."), !lets_go);
    QVERIFY2(sent_since(mark).contains("trx:0,false;"), qPrintable(sent_since(mark).join(' ')));
    QCOMPARE(m_server->profile.trx, !lets_go);
    if (!lets_go) {
      return;
    }

    // the window's retry
    m_bridge->set(wanted(7074000));
    QVERIFY2(m_bridge->wait_state([](State const &s) { return s.online && !s.ptt; }),
             m_bridge->seen().constData());
    m_bridge->set(wanted(7074000, Transceiver::UNK, 0, true));
    QVERIFY(m_bridge->wait_state([](State const &s) { return s.ptt; }));
    QVERIFY(m_server->profile.trx);
    m_bridge->set(wanted(7074000));
    QVERIFY(m_bridge->wait_state([](State const &s) { return !s.ptt; }));
    QVERIFY(!m_server->profile.trx);
    QCOMPARE(m_bridge->failures.size(), 1);
  }

  // A release the radio does not take is told at once, and with the warning
  // that the transmitter may still be keyed; it is tried once more first.
  void release_refused_is_told_at_once()
  {
    QVERIFY(open(pack("TCI Client RX1", 30)));  // no poll comes in between
    m_bridge->set(wanted(7074000, Transceiver::UNK, 0, true));
    QVERIFY(m_bridge->wait_state([](State const &s) { return s.ptt; }));
    m_server->profile.confirm = false;
    int const mark = m_server->received.size();
    m_bridge->set(wanted(7074000));
    QVERIFY2(wait_failure(), m_bridge->seen().constData());
    auto const failure = m_bridge->failures.first();
    QVERIFY2(failure.startsWith("TCI failed to set ptt"), qPrintable(failure));
    QVERIFY2(failure.contains("The transmitter may still be keyed: check the rig."),
             qPrintable(failure));
    QVERIFY(sent_since(mark).count("trx:0,false,tci;") >= 2);
    QVERIFY(m_server->profile.trx);
  }

  // A server that closes the link in order is gone as surely as one that
  // breaks it: the rig fails at once, not at a poll (30 s apart here), and
  // no answer after the close shows the transmitter keyed.
  void orderly_close_fails_at_once_data()
  {
    QTest::addColumn<QString>("when");
    QTest::newRow("keyed") << "keyed";
    QTest::newRow("while a command waits for its confirmation") << "waiting";
    QTest::newRow("receiving TCI audio") << "audio";
    QTest::newRow("right after the hello") << "hello";
  }

  void orderly_close_fails_at_once()
  {
    QFETCH(QString, when);
    quint32 const slow_polls {30};
    if ("hello" == when) {
      m_server->profile.close_after_hello = true;
      QVERIFY(open(pack("TCI Client RX1", slow_polls)));
      QCOMPARE(m_bridge->failures.value(0), QString {"TCI server closed the connection"});
      QVERIFY(!online());
      return;
    }
    QVERIFY(open(pack("TCI Client RX1", slow_polls | ("audio" == when ? TF::tci_audio : 0u))));
    QVERIFY2(online(), qPrintable(m_bridge->failures.join('\n')));
    if ("keyed" == when) {
      m_bridge->set(wanted(7074000, Transceiver::UNK, 0, true));
      QVERIFY(m_bridge->wait_state([](State const &s) { return s.ptt; }));
    } else if ("waiting" == when) {
      m_server->profile.confirm = false;
      m_bridge->set(wanted(14074000, Transceiver::UNK, 0, true));
      QVERIFY(RigBridge::wait_for(
          [this] { return m_server->received.contains("vfo:0,0,14074000;"); }, 2000));
    } else {
      auto audio = wanted(7074000);
      audio.audio = true;
      m_bridge->set(audio);
      QVERIFY(m_bridge->wait_for([this] { return !m_bridge->frames_written.isEmpty(); }, 5000));
    }
    int const answered = m_bridge->updates.size();
    m_server->close_link();
    QVERIFY2(RigBridge::wait_for([this] { return !m_bridge->failures.isEmpty(); }, 2000),
             m_bridge->seen().constData());
    QCOMPARE(m_bridge->failures.first(), QString {"TCI server closed the connection"});
    // the owner's stop is answered after anything the rig still had to say
    m_bridge->close();
    QCOMPARE(m_bridge->failures.size(), 1);
    for (auto const &state : m_bridge->updates.mid(answered)) {
      QVERIFY2(!state.ptt, m_bridge->seen().constData());
    }
  }

  // Reports a server should never send: each is ignored, the link stays.
  void malformed_reports_are_ignored()
  {
    QVERIFY(open(pack()));
    QVERIFY(online());
    QStringList const reports {
        "vfo:0,0;",                                  // no frequency
        "vfo;",                                      // for nobody
        "vfo:0,0,-5;",                               // negative: skipped
        "trx:0;",                                    // no state
        "trx:0,maybe;",                              // not a truth value
        "tx_sensors:0,1;",                           // too short
        "spot:DL1ABC,FT8,14074000,16711680,hello;",  // not ours
        "modulation:0;",                             // no mode
        "rx_smeter:0,0,loud;",                       // no number
        "split_enable:0,perhaps;",                   // not a truth value
        ":::;,,,;",                                  // nothing at all
    };
    for (auto const &report : reports) {
      m_server->say(report);
    }
    // a good report after the bad ones: once a poll shows it, they have
    // been read and polled over
    m_server->say("vfo:0,0,7075000;");
    QVERIFY(m_bridge->wait_state([](State const &s) { return 7075000 == s.rx_frequency; }));
    QVERIFY2(m_bridge->failures.isEmpty(), qPrintable(m_bridge->failures.join('\n')));
    QVERIFY(!m_bridge->updates.last().ptt);
    QCOMPARE(m_bridge->updates.last().split, 1);
  }

  void unreadable_frequency_fails_data()
  {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("failure");
    QTest::newRow("not a number") << "vfo:0,0,abc;"
                                  << "TCI sent an unrecognized frequency |abc|";
    QTest::newRow("beyond any radio") << "vfo:0,0,1e30;"
                                      << "TCI sent an unrecognized frequency |1e30|";
  }

  // Never a frequency the radio cannot have: the link fails instead.
  void unreadable_frequency_fails()
  {
    QFETCH(QString, report);
    QFETCH(QString, failure);
    QVERIFY(open(pack()));
    QVERIFY(online());
    m_server->say(report);
    QVERIFY(RigBridge::wait_for([this] { return !m_bridge->failures.isEmpty(); }, 3000));
    QCOMPARE(m_bridge->failures.first(), failure);
  }

  void split_switched_on_at_the_radio()
  {
    QVERIFY(open(pack()));
    QVERIFY(online());
    m_server->say("vfo:0,1,7076000;split_enable:0,true;");
    QVERIFY(RigBridge::wait_for(
        [this] { return m_server->received.contains("split_enable:0,false;"); }, 3000));
    m_server->say("vfo:0,0,7075000;");
    QVERIFY(m_bridge->wait_state([](State const &s) { return 7075000 == s.rx_frequency; }));
    // the driver asks for the split it wants (off) and stays on line
    QVERIFY2(m_bridge->failures.isEmpty(), qPrintable(m_bridge->failures.join('\n')));
    QVERIFY(m_server->received.contains("split_enable:0,false;"));
  }

  // 14 frames of 1,024 stereo frames make one block of 3,456 decoder
  // samples; 512 input samples stay staged for the next block.
  void receive_audio_fills_the_exchange_block()
  {
    QVERIFY(open(pack("TCI Client RX1", TF::tci_audio)));
    QVERIFY2(online(), qPrintable(m_bridge->failures.join('\n')));
    QVERIFY(m_server->received.contains("audio_start:0;"));
    auto audio = wanted(7074000);
    audio.audio = true;
    m_bridge->set(audio);
    QVERIFY(m_bridge->wait_for([this] { return m_bridge->frames_written.size() >= 2; }, 5000));
    // each block adds exactly 3,456 samples
    QCOMPARE(m_bridge->frames_written[1] - m_bridge->frames_written[0], qint64 {3456});
    QCOMPARE(m_bridge->frames_written[0] % 3456, qint64 {0});
    // a constant 0.25 comes out at the filter's DC gain
    auto const n = load_sample_count(dec_data);
    QVERIFY(n >= 3456);
    QVERIFY(std::abs(dec_data.id2[n - 10] - 0.980516 * 0.25 * 32767) < 3);
    QVERIFY(std::fabs(dec_data.fd2[n - 10] - dec_data.id2[n - 10]) < 1);
  }

  void bad_audio_frames_are_dropped()
  {
    QVERIFY(open(pack("TCI Client RX1", TF::tci_audio)));
    QVERIFY(online());
    auto audio = wanted(7074000);
    audio.audio = true;
    m_bridge->set(audio);
    QVERIFY(m_bridge->wait_state([](State const &) { return true; }));
    m_server->say("audio_stop:0;");  // hold the stream; frames now come from the test
    QTest::qWait(100);
    m_bridge->set(wanted(7074000));  // audio off resets nothing
    m_bridge->set(audio);            // audio on: count 0, nothing staged
    QVERIFY(m_bridge->wait_for([this] { return load_sample_count(dec_data) == 0; }, 2000));
    int const before = m_bridge->frames_written.size();
    QVector<float> const frame(2048, 0.25f);
    m_server->send_binary(QByteArray(40, '\x01'));                          // short
    m_server->send_binary(FakeTciServer::frame(0, 1, frame, 4096));         // lies
    m_server->send_binary(FakeTciServer::frame(1, 1, frame));               // other rx
    m_server->send_binary(FakeTciServer::frame(0, 1, frame, 0xffffffffu));  // huge
    QVector<float> nan(2048, std::numeric_limits<float>::quiet_NaN());
    for (int i = 0; i < 14; ++i) {
      m_server->send_binary(FakeTciServer::frame(0, 1, nan));
    }
    QVERIFY(m_bridge->wait_for([&] { return m_bridge->frames_written.size() > before; }, 3000));
    // only the 14 good frames counted, and a NaN became silence
    QCOMPARE(m_bridge->frames_written.last(), qint64 {3456});
    QCOMPARE(dec_data.id2[3000], qint16 {0});
    QVERIFY(m_bridge->failures.isEmpty());
  }

  // With itone[0] at 1,500 every sample is a 1,500 Hz tone; the answer
  // carries the request's header words and no byte left unwritten.
  void transmit_request_is_answered_with_the_tone()
  {
    QVERIFY(open(pack()));
    QVERIFY(online());
    itone[0] = 1500;
    icw[0] = 0;
    auto tx = wanted(7074000, Transceiver::UNK, 0, true);
    tx.tx_audio = true;
    tx.synchronize = false;
    tx.tonespacing = 0;
    tx.framespersymbol = 1920;
    tx.symbolslength = 79;
    tx.trperiod = 60;
    m_bridge->set(tx);
    QVERIFY(m_bridge->wait_for([this] { return !m_bridge->modulator_active.isEmpty(); }, 3000));
    QCOMPARE(m_bridge->modulator_active.first(), true);
    m_server->request_tx_audio(4096);
    QVERIFY(m_bridge->wait_for([this] { return !m_server->audio_answers.isEmpty(); }, 3000));
    auto const answer = m_server->audio_answers.first();
    auto const header = tci::read_header(answer);
    QVERIFY(header);
    QCOMPARE(header->type, quint32 {tci::tx_audio_stream});
    QCOMPARE(header->length, quint32 {4096});
    QCOMPARE(header->sample_rate, quint32 {48000});
    QCOMPARE(answer.size(), tci::header_size + 8 * 4096);
    QVERIFY(answer.mid(tci::header_size + 4 * 4096).count('\0') == 4 * 4096);
    auto const values = payload(answer, 4096);
    QVector<float> left;
    for (int i = 0; i < values.size(); i += 2) {
      QCOMPARE(values[i], values[i + 1]);
      left << values[i];
    }
    QVERIFY(std::fabs(tone_frequency(left.mid(400), 48000) - 1500) < 5);

    // a request nobody could mean is dropped, the link stays
    m_server->request_tx_audio(0x40000000u);
    m_server->request_tx_audio(64, 1);  // another receiver
    QTest::qWait(100);
    QCOMPARE(m_server->audio_answers.size(), 1);

    // modulator stopped: silence
    tx.tx_audio = false;
    m_bridge->set(tx);
    QVERIFY(m_bridge->wait_for([this] { return m_bridge->modulator_active.size() >= 2; }, 3000));
    m_server->request_tx_audio(2048);
    QVERIFY(m_bridge->wait_for([this] { return m_server->audio_answers.size() >= 2; }, 3000));
    auto const quiet = payload(m_server->audio_answers.last(), 2048);
    QVERIFY(std::all_of(quiet.begin(), quiet.end(), [](float v) { return 0.0f == v; }));
    itone[0] = 0;
  }

  // With a short period and a negative tone spacing the precomputed
  // waveform goes out as it is.
  void short_period_sends_the_precomputed_waveform()
  {
    QVERIFY(open(pack()));
    QVERIFY(online());
    for (int i = 0; i < 5000; ++i) {
      foxcom[i] = ((i % 200) - 100) / 200.0f;
    }
    auto tx = wanted(7074000);
    tx.tonespacing = -1;
    tx.trperiod = 15;
    tx.framespersymbol = 1920;
    start_modulator_at_period_start(tx);
    auto const values = transmit_audio(2 * 4000);
    QCOMPARE(values.size(), 2 * 4000);
    for (int i = 0; i < 4000; ++i) {
      float const expected = std::floor(foxcom[i] * 32767.0 + 0.5) * (0.999f / 32767.0f);
      QVERIFY2(std::fabs(values[2 * i] - expected) < 1e-6f, qPrintable(QString::number(i)));
    }
    std::fill(foxcom, foxcom + 5000, 0.0f);
  }

  // After the message the CW identifier: keyed, unkeyed, keyed, then the
  // modulator stops by itself.
  void cw_identifier_follows_the_message()
  {
    QVERIFY(open(pack()));
    QVERIFY(online());
    std::fill(itone, itone + kova::itone_size, 0);
    icw[0] = 3;
    icw[1] = 1;
    icw[2] = 0;
    icw[3] = 1;
    auto tx = wanted(7074000);
    tx.tonespacing = 0;
    tx.trperiod = 60;
    tx.framespersymbol = 1920;
    tx.symbolslength = 2;
    start_modulator_at_period_start(tx);
    int const message = 2 * 4 * 1920 + 1;  // the envelope's last sample included
    QCOMPARE(transmit_audio(2 * message).size(), 2 * message);
    int const cw = 3 * 2560;
    auto const id = transmit_audio(2 * cw + 400);
    QCOMPARE(id.size(), 2 * cw + 400);
    auto const level = [&id](int element) {
      float peak {0};
      for (int i = element * 2560 + 600; i < (element + 1) * 2560 - 600; ++i) {
        peak = std::max(peak, std::fabs(id[2 * i]));
      }
      return peak;
    };
    QVERIFY(level(0) > 0.9f);
    QCOMPARE(level(1), 0.0f);
    QVERIFY(level(2) > 0.9f);
    for (int i = 2 * cw; i < id.size(); ++i) {
      QCOMPARE(id[i], 0.0f);
    }
    QVERIFY(m_bridge->wait_for([this] { return m_bridge->modulator_active.size() >= 2; }, 2000));
    QCOMPARE(m_bridge->modulator_active.last(), false);
    icw[0] = 0;
  }

  // A start 300 ms into the period with 1,920 frames per symbol waits out
  // the 500 ms start delay: 200 ms (9,600 samples) of silence first.
  void synchronised_start_begins_with_silence()
  {
    QVERIFY(open(pack()));
    QVERIFY(online());
    m_bridge->clock.pin_system_time(
        QDateTime {QDate {2026, 3, 1}, QTime {12, 1, 0, 300}, Qt::UTC}.toMSecsSinceEpoch());
    auto period = wanted(7074000);
    period.period = 15;
    m_bridge->set(period);
    m_bridge->set(period);
    itone[0] = 1500;
    auto tx = period;
    tx.tx_audio = true;
    tx.synchronize = true;
    tx.tonespacing = 0;
    tx.framespersymbol = 1920;
    m_bridge->set(tx);
    QVERIFY(m_bridge->wait_for([this] { return !m_bridge->modulator_active.isEmpty(); }, 3000));
    m_server->request_tx_audio(2 * 9600 + 2 * 480);
    QVERIFY(m_bridge->wait_for([this] { return !m_server->audio_answers.isEmpty(); }, 3000));
    auto const values = payload(m_server->audio_answers.first(), 2 * 9600 + 2 * 480);
    for (int i = 0; i < 2 * 9600; ++i) {
      QCOMPARE(values[i], 0.0f);
    }
    float peak {0};
    for (int i = 2 * 9600; i < values.size(); ++i) {
      peak = std::max(peak, std::fabs(values[i]));
    }
    QVERIFY(peak > 0.5f);
    itone[0] = 0;
  }
};

QTEST_GUILESS_MAIN(TestTciTransceiver)
#include "tst_tcitransceiver.moc"
