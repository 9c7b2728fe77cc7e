// SPDX-License-Identifier: GPL-3.0-or-later
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "rig/hrdtransceiver.h"
#include "tests/rig/fakehrd.h"
#include "tests/rig/networkrig.h"

using TF = TransceiverFactory;
using State = Transceiver::TransceiverState;
using Rounding = std::function<quint64(quint64)>;
using Fault = std::function<void(FakeHrd &)>;
// Registering both std::function aliases as metatypes lets data rows carry a rounding rule or a
// fault setup through QTest columns and QFETCH.
Q_DECLARE_METATYPE(Rounding)
Q_DECLARE_METATYPE(Fault)

namespace
{
  // Two VFOs with a Sub Mode dropdown, split-on and split-off buttons, TX
  // and TX Alt buttons.
  void two_vfo_radio(FakeHrd &hrd)
  {
    // Button names with spaces reach the wire with each space turned into "~", so "TX Alt" is
    // pressed as "TX~Alt" and the information file lists it the same way.
    hrd.buttons = QStringList {"TX", "TX Alt", "Spl On", "Spl Off", "Tuner"};
    // The dropdown index goes out with each choice: DIG_U maps to DATA-U, which sits at index 3
    // here, hence "set dropdown Main~Mode DATA-U 3".
    hrd.add_dropdown("Main Mode", {"USB", "LSB", "CW", "DATA-U"}, "USB");
    hrd.add_dropdown("Sub Mode", {"USB", "LSB", "CW", "DATA-U"}, "USB");
  }

  // One VFO with A/B buttons, a Split dropdown and a Data dropdown.
  void one_vfo_radio(FakeHrd &hrd)
  {
    // A single-VFO radio has no second VFO to read directly, so the start has to switch to B and
    // back to learn both dials.
    hrd.radio = "FT-991";
    hrd.radios = "1:FT-991";
    hrd.vfo_count = 1;
    hrd.buttons = QStringList {"VFO A", "VFO B", "TX"};
    hrd.add_dropdown("Mode", {"LSB", "USB", "CW", "FM", "AM"}, "USB");
    hrd.add_dropdown("Split", {"Off", "On"}, "Off");
    hrd.add_dropdown("Data", {"Off", "On"}, "Off");
    // B starts at 7074000, away from A's 14074000, so a reading taken on the wrong VFO shows up in
    // the reported frequency.
    hrd.vfo_b = 7074000;
  }
}

// Test cases drive HRDTransceiver against a FakeHrd server on a local socket. init starts a fresh
// server for every case, and cleanup stops both rig and server, so server settings never leak from
// one case into the next.
class TestHrdTransceiver : public QObject, NetworkRigFixture<FakeHrd>
{
  Q_OBJECT

  QTemporaryDir m_data;
  // Sets PTT by CAT so keying appears as button presses. The audio source picks the button: front
  // keys with "TX", rear with "TX Alt". A poll interval of 0 is passed here, yet the tests still
  // wait on polls to see state read back.
  TF::ParameterPack pack(TF::TXAudioSource source = TF::TX_audio_source_front) const
  {
    TF::ParameterPack p;
    p.rig_name = "Ham Radio Deluxe";
    p.network_port = m_server->address();
    p.ptt_type = TF::PTT_method_CAT;
    p.audio_source = source;
    p.poll_interval = 0;
    return p;
  }

  // The callers take a mark just before a set and then look only at the commands that set caused,
  // not at the start-up exchange.
  QStringList sent_since(int from) const { return m_server->commands().mid(from); }

  // Returns an empty string when the transceiver has written no information file. A test comparing
  // against exact text then fails plainly instead of crashing.
  QString information_file() const
  {
    QFile file {QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                "/HRD Interface Information.txt"};
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString {};
  }

private slots:
  void initTestCase()
  {
    // The temporary dir must exist before XDG_DATA_HOME points at it. Otherwise the information
    // file would be written into the real user data location.
    QVERIFY(m_data.isValid());
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    make_factory();
    // This is a static setting on HRDTransceiver, so setting it once here holds for every test
    // case.
    HRDTransceiver::set_time_scale(0.0);
  }

  void init() { QVERIFY(start_server()); }
  void cleanup()
  {
    stop_rig_and_server();
    // answers_that_never_end lowers the static reply wait to 1000 ms. Putting it back to 30000
    // keeps later cases from failing on slow, pieced answers.
    HRDTransceiver::set_reply_wait(30000);
  }

  // A version 5 frame is a 16-byte header followed by UTF-16LE text and a 2-byte zero. "[1] get
  // frequency" has 17 characters, so 16 + 34 + 2 = 52 bytes. The length word sits at offset 0, the
  // two magic words at 4 and 8, a zero word at 12, the text from 16 and the terminator at 50.
  void version5_frame()
  {
    auto const bytes = HRDTransceiver::frame("[1] get frequency");
    QCOMPARE(bytes.size(), 52);
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData()), quint32 {52});
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 4), quint32 {0x1234ABCD});
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 8), quint32 {0xABCD1234});
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 12), quint32 {0});
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 16), quint16 {'['});
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 50), quint16 {0});
  }

  // Both protocol generations: the wire commands for frequency, mode, split
  // and PTT, read back through the polls.
  void session_data()
  {
    // version4 switches the server to plain-text answers, pieces splits each write, and end_mark
    // appends a zero byte after each version 4 answer.
    QTest::addColumn<bool>("version4");
    QTest::addColumn<bool>("pieces");
    QTest::addColumn<bool>("end_mark");
    QTest::newRow("version 5 frames") << false << false << false;
    QTest::newRow("version 4 text after the fallback") << true << false << true;
    QTest::newRow("version 4 text in pieces, ending in a zero byte") << true << true << true;
  }

  void session()
  {
    QFETCH(bool, version4);
    QFETCH(bool, pieces);
    QFETCH(bool, end_mark);
    m_server->version4 = version4;
    m_server->split_writes = pieces;
    m_server->version4_end_mark = end_mark;
    two_vfo_radio(*m_server);
    // Rear audio is chosen here so the PTT step must key with "TX Alt" rather than "TX".
    QVERIFY(open(pack(TF::TX_audio_source_rear)));
    QVERIFY2(online(), m_bridge->seen().constData());
    if (version4) {
      // A version 4 server first receives a bare "get context", with no "[n]" prefix.
      QCOMPARE(m_server->received.first(), QString {"get context"});
    }
    auto const info = information_file();
    // The file records what the start learned: the radio list, VFO count, buttons with "~" for
    // spaces and each dropdown with its choices.
    QVERIFY2(info.startsWith("Id: Fake HRD\nVersion: v5.24\nRadios:\n\t1:IC-7300\n"
                             "Current radio: IC-7300\nVFO count: 2\n"
                             "Buttons: {TX, TX~Alt, Spl~On, Spl~Off, Tuner}\nDropdowns:\n"
                             "\tMain Mode: {USB, LSB, CW, DATA-U}\n"),
             qPrintable(info));
    // received holds the text as the server got it, prefix included, while commands() is compared
    // below without the "[1]" prefix.
    QVERIFY(m_server->received.contains("[1] get vfo-count"));

    int mark = m_server->commands().size();
    m_bridge->set(wanted(7074000, Transceiver::DIG_U));
    QVERIFY2(m_bridge->wait_state([](State const &s) {
      return 7074000 == s.rx_frequency && Transceiver::DIG_U == s.mode;
    }),
             m_bridge->seen().constData());
    QVERIFY(sent_since(mark).contains("set dropdown Main~Mode DATA-U 3"));
    QVERIFY(sent_since(mark).contains("set frequency-hz 7074000"));

    mark = m_server->commands().size();
    // A TX frequency of 7076000 asks for split. Split reads back as 2 when on and 1 when off. Both
    // dials go out in one "frequencies-hz" command, followed by a press of "Spl On".
    m_bridge->set(wanted(7074000, Transceiver::UNK, 7076000));
    QVERIFY2(m_bridge->wait_state(
                 [](State const &s) { return 2 == s.split && 7076000 == s.tx_frequency; }),
             m_bridge->seen().constData());
    QVERIFY(sent_since(mark).contains("set frequencies-hz 7074000 7076000"));
    QVERIFY(sent_since(mark).contains("set button-select Spl~On 1"));

    // rear audio keys with TX Alt
    mark = m_server->commands().size();
    m_bridge->set(wanted(7074000, Transceiver::UNK, 7076000, true));
    QVERIFY(m_bridge->wait_state([](State const &s) { return s.ptt; }));
    QVERIFY(sent_since(mark).contains("set button-select TX~Alt 1"));

    mark = m_server->commands().size();
    // A TX frequency of 0 asks for split off. Unkeying releases "TX Alt" and presses "Spl Off",
    // and both changes must show in the same state.
    m_bridge->set(wanted(7074000, Transceiver::UNK, 0, false));
    QVERIFY(m_bridge->wait_state([](State const &s) { return !s.ptt && 1 == s.split; }));
    QVERIFY(sent_since(mark).contains("set button-select TX~Alt 0"));
    QVERIFY(sent_since(mark).contains("set button-select Spl~Off 1"));
    QVERIFY(m_bridge->failures.isEmpty());
  }

  // Every way a server may frame its answers: version 5 frames, version 4
  // text with a zero byte after each answer (also as a piece of its own)
  // and without one, each in one piece and in pieces 50 ms and 250 ms
  // apart. A version 4 answer ends at its zero byte at once, and without
  // one once nothing more comes for a while: the rig comes on line, takes
  // the wanted dial and mode and stays through its polls. An answer in
  // pieces takes its time, and the start has many exchanges: the rows in
  // pieces start in one piece with zero bytes and go to their own framing
  // once on line, which reads the same exchanges.
  void answers_in_every_framing_data()
  {
    QTest::addColumn<bool>("version4");
    QTest::addColumn<bool>("end_mark");
    QTest::addColumn<bool>("mark_alone");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("gap");
    QTest::addColumn<bool>("from_start");
    struct Protocol
    {
      char const *name;
      bool version4;
      bool end_mark;
    };
    for (auto const &p :
         {Protocol {"version 5", false, false}, Protocol {"version 4 with zero byte", true, true},
          Protocol {"version 4 without zero byte", true, false}}) {
      // Three framings times three piece patterns give nine rows, plus the row below, for ten in
      // all. from_start is true only for the one-piece rows, so slow, pieced start-ups are
      // avoided.
      for (auto const &[pieces, gap] : {std::pair {1, 0}, std::pair {2, 50}, std::pair {3, 250}}) {
        QTest::addRow("%s, %d piece(s) %d ms apart", p.name, pieces, gap)
            << p.version4 << p.end_mark << false << pieces << gap << (1 == pieces);
      }
    }
    // mark_alone sends the zero byte as a write of its own, here 250 ms after the text it ends.
    QTest::newRow("version 4, the zero byte 250 ms after the text")
        << true << true << true << 2 << 250 << false;
  }

  void answers_in_every_framing()
  {
    QFETCH(bool, version4);
    QFETCH(bool, end_mark);
    QFETCH(bool, mark_alone);
    QFETCH(int, pieces);
    QFETCH(int, gap);
    QFETCH(bool, from_start);
    m_server->version4 = version4;
    two_vfo_radio(*m_server);
    // The framing is applied once the rig is on line, or at the start as well when from_start is
    // set. Calling it twice is harmless because it only assigns settings.
    auto const framing = [&] {
      m_server->version4_end_mark = end_mark;
      m_server->mark_alone = mark_alone;
      m_server->pieces = pieces;
      m_server->gap_ms = gap;
    };
    if (from_start) {
      framing();
    } else {
      // Rows that switch framing later begin with a zero byte after each answer, so their start-up
      // finishes at once.
      m_server->version4_end_mark = true;
    }
    QVERIFY(open(pack(), {}, 60000));
    QVERIFY2(online(), m_bridge->seen().constData());
    // In every row, version 5 included, the first text the server receives is "get context".
    QCOMPARE(m_server->received.first(), QString {"get context"});
    QVERIFY2(information_file().contains("Current radio: IC-7300\nVFO count: 2\n"),
             qPrintable(information_file()));
    framing();
    m_bridge->set(wanted(7076000, Transceiver::DIG_U));
    QVERIFY2(m_bridge->wait_state(
                 [](State const &s) {
                   return 7076000 == s.rx_frequency && Transceiver::DIG_U == s.mode;
                 },
                 30000),
             m_bridge->seen().constData());
    // The server's own state confirms that the set reached the radio, not just the bridge's
    // reported state.
    QCOMPARE(m_server->vfo_a, quint64 {7076000});
    QCOMPARE(m_server->chosen["Main Mode"], QString {"DATA-U"});
    // a poll more reads through the pieces, the link stays
    int const polls = m_server->commands().count("get frequencies");
    QVERIFY2(RigBridge::wait_for(
                 [&] { return m_server->commands().count("get frequencies") > polls; }, 30000),
             m_bridge->seen().constData());
    QVERIFY2(m_bridge->failures.isEmpty(), m_bridge->seen().constData());
    QVERIFY(online());
    QCOMPARE(m_bridge->updates.last().rx_frequency, Radio::Frequency {7076000});
  }

  // A server that answers nothing, and a version 4 answer that never ends,
  // fail the link after three waits for the answer (1 s each here): not at
  // once, nor never.
  void answers_that_never_end_data()
  {
    QTest::addColumn<bool>("version4");
    QTest::addColumn<Fault>("fault");
    Fault const mute {[](FakeHrd &h) { h.mute = true; }};
    QTest::newRow("version 4, nothing comes") << true << mute;
    QTest::newRow("version 5, nothing comes") << false << mute;
    // A byte every 100 ms never leaves the quiet gap that would end an unmarked version 4 answer,
    // so the answer never completes.
    QTest::newRow("version 4, a byte every 100 ms")
        << true << Fault {[](FakeHrd &h) { h.endless_ms = 100; }};
  }

  void answers_that_never_end()
  {
    QFETCH(bool, version4);
    QFETCH(Fault, fault);
    HRDTransceiver::set_reply_wait(1000);
    m_server->version4 = version4;
    m_server->version4_end_mark = true;
    two_vfo_radio(*m_server);
    QVERIFY(open(pack()));
    QVERIFY2(online(), m_bridge->seen().constData());
    // The fault is applied only after the rig is on line, so the start-up itself succeeds.
    fault(*m_server);
    QElapsedTimer asked;
    asked.start();
    m_bridge->set(wanted(7076000, Transceiver::DIG_U));
    QVERIFY(RigBridge::wait_for([this] { return !m_bridge->failures.isEmpty(); }, 15000));
    // The failure names "get radio" rather than the frequency set, so the link fails on that
    // command before the set is sent.
    QCOMPARE(m_bridge->failures.first(),
             QString {"Ham Radio Deluxe retries exhausted sending command \"get radio\""});
    // Three waits of 1 s come to about 3 s. At least 2500 ms shows the link did not fail on the
    // first missed answer.
    QVERIFY2(asked.elapsed() >= 2500, qPrintable(QString::number(asked.elapsed())));
    // 14074000 is the server's untouched starting dial, showing the wanted 7076000 never reached
    // it.
    QCOMPARE(m_server->vfo_a, quint64 {14074000});
  }

  void one_vfo_radio_start_and_split()
  {
    one_vfo_radio(*m_server);
    QVERIFY(open(pack()));
    QVERIFY2(online(), m_bridge->seen().constData());
    // the start looked at VFO B and came back to A
    auto const commands = m_server->commands();
    // b > 0 means VFO B was pressed after at least one other command. Two commands later comes the
    // read of B's frequency.
    int const b = commands.indexOf("set button-select VFO~B 1");
    QVERIFY(b > 0);
    QCOMPARE(commands.value(b + 2), QString {"get frequency"});
    QVERIFY(commands.indexOf("set button-select VFO~A 1", b) > b);
    // The reported dial is A's 14074000, not B's 7074000, so the start ended back on VFO A.
    QCOMPARE(m_bridge->updates.last().rx_frequency, quint64 {14074000});

    int const mark = m_server->commands().size();
    // With one VFO, split writes the TX dial with a plain "frequency-hz" and picks "On" at index 1
    // of the Split dropdown. The radio is left on A, with B holding 14076000.
    m_bridge->set(wanted(14074000, Transceiver::UNK, 14076000));
    QVERIFY(m_bridge->wait_state([](State const &s) { return 2 == s.split; }));
    QVERIFY(sent_since(mark).contains("set frequency-hz 14076000"));
    QVERIFY(sent_since(mark).contains("set dropdown Split On 1"));
    QCOMPARE(m_server->vfo_b, quint64 {14076000});
    QVERIFY(!m_server->on_b);
  }

  // A radio that transmits on whichever VFO's TX button is pressed: split
  // is the TX button of the other VFO, and a mode change in split visits
  // the transmit VFO's receiver.
  void rx_and_tx_buttons_radio()
  {
    m_server->buttons = QStringList {"RX A", "RX B", "TX A", "TX B", "VFO A", "VFO B"};
    // Both A buttons start pressed, so the radio begins on VFO A with split off.
    m_server->pressed = {{"RX A", true}, {"TX A", true}};
    m_server->add_dropdown("Mode", {"USB", "LSB", "CW", "DATA-U"}, "USB");
    QVERIFY(open(pack()));
    QVERIFY2(online(), m_bridge->seen().constData());
    m_bridge->set(wanted(14074000));  // the dial first: a set that moves it sets nothing else
    QVERIFY(m_bridge->wait_state([](State const &s) { return 14074000 == s.rx_frequency; }));

    int mark = m_server->commands().size();
    m_bridge->set(wanted(14074000, Transceiver::UNK, 14076000));
    QVERIFY2(m_bridge->wait_state([](State const &s) { return 2 == s.split; }),
             m_bridge->seen().constData());
    auto sent = sent_since(mark);
    // RX A is pressed before TX B. The receiver stays on A and only the transmitter moves to B.
    int const rx_a = sent.indexOf("set button-select RX~A 1");
    QVERIFY(rx_a >= 0);
    QVERIFY(sent.indexOf("set button-select TX~B 1") > rx_a);
    QVERIFY(sent.contains("set frequencies-hz 14074000 14076000"));
    QVERIFY(m_server->pressed.value("TX B"));

    // already transmitting on B: a new split frequency presses nothing
    mark = m_server->commands().size();
    // With TX B already pressed, a new split frequency presses no TX button at all.
    m_bridge->set(wanted(14074000, Transceiver::UNK, 14077000));
    QVERIFY(m_bridge->wait_state([](State const &s) { return 14077000 == s.tx_frequency; }));
    QVERIFY(!sent_since(mark).join('\n').contains("set button-select TX~"));

    // the poll reads split back from the TX buttons
    QTRY_COMPARE_WITH_TIMEOUT(m_bridge->updates.last().split, 2, 5000);

    mark = m_server->commands().size();
    m_bridge->set(wanted(14074000, Transceiver::DIG_U, 14077000));
    QVERIFY(m_bridge->wait_state([](State const &s) { return Transceiver::DIG_U == s.mode; }));
    sent = sent_since(mark);
    QStringList order;
    // Only set commands are kept, so the polls' get commands running in between do not disturb the
    // order being checked.
    for (auto const &command : sent) {
      if (command.startsWith("set ")) {
        order << command;
      }
    }
    // The mode is set on the A receiver, then again after pressing RX B, and the radio is returned
    // with RX A and TX B.
    QCOMPARE(order.mid(0, 5),
             (QStringList {"set dropdown Mode DATA-U 3", "set button-select RX~B 1",
                           "set dropdown Mode DATA-U 3", "set button-select RX~A 1",
                           "set button-select TX~B 1"}));
    QVERIFY(m_bridge->failures.isEmpty());
  }

  void resolution_probe_data()
  {
    // The rounding function is how the fake server stores a dial. For example, "nearest 100 Hz"
    // turns 14074020 into (14074070 / 100) * 100 = 14074000, and "up to 10 Hz" turns 14074001 into
    // 14074010. The code column is the resolution the bridge must report for that rounding.
    QTest::addColumn<quint64>("start");
    QTest::addColumn<Rounding>("rounding");
    QTest::addColumn<int>("code");
    QTest::newRow("keeps every hertz")
        << quint64 {14074000} << Rounding {[](quint64 f) { return f; }} << 0;
    QTest::newRow("nearest 100 Hz")
        << quint64 {14074000} << Rounding {[](quint64 f) { return (f + 50) / 100 * 100; }} << 2;
    QTest::newRow("nearest 10 Hz")
        << quint64 {14074000} << Rounding {[](quint64 f) { return (f + 5) / 10 * 10; }} << 1;
    QTest::newRow("up to 10 Hz") << quint64 {14074000}
                                 << Rounding {[](quint64 f) { return (f + 9) / 10 * 10; }} << 2;
    // 14074003 % 10 = 3, so the start does not probe at all and reports 0.
    QTest::newRow("not a multiple of 10: no probe")
        << quint64 {14074003} << Rounding {[](quint64 f) { return (f + 50) / 100 * 100; }} << 0;
  }

  void resolution_probe()
  {
    QFETCH(quint64, start);
    QFETCH(Rounding, rounding);
    QFETCH(int, code);
    two_vfo_radio(*m_server);
    m_server->vfo_a = start;
    m_server->rounding = rounding;
    QVERIFY(open(pack()));
    QVERIFY2(online(), m_bridge->seen().constData());
    QCOMPARE(m_bridge->resolution, code);
    // Whatever the probe did, the dial ends where it started.
    QCOMPARE(m_server->vfo_a, start);
    // For an odd starting dial, the start must not send a single frequency set.
    if (start % 10) {
      QVERIFY(!m_server->commands().join('\n').contains("set frequency-hz"));
    }
  }

  void faults_data()
  {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("failure");
    // Only "OK" in that exact case counts as success, so the frequency set itself is reported as
    // failed.
    QTest::newRow("ok in lower case")
        << Fault {[](FakeHrd &h) { h.ok = "ok"; }}
        << "Ham Radio Deluxe didn't respond to command \"set frequency-hz 7074000\" as expected";
    QTest::newRow("both magic words wrong")
        << Fault {[](FakeHrd &h) { h.bad_magic = true; }}
        << "Ham Radio Deluxe sent an invalid reply to our command \"get radio\"";
    QTest::newRow("renamed radio") << Fault {[](FakeHrd &h) { h.radio = "IC-9700"; }}
                                   << "Ham Radio Deluxe: rig has disappeared or changed";
    QTest::newRow("frame shorter than its header, then gone")
        << Fault {[](FakeHrd &h) { h.short_frame_then_close = true; }}
        << "Ham Radio Deluxe failed to reply to command \"get radio\" The remote host closed the "
           "connection\n";
    QTest::newRow("frequency that is no number")
        << Fault {[](FakeHrd &h) { h.frequencies_override = "abc-7074000"; }}
        << "Ham Radio Deluxe sent an unrecognised frequency: \"abc\"";
    // A frame is refused only when both magic words are wrong.
    QTest::newRow("one magic word wrong is fine")
        << Fault {[](FakeHrd &h) { h.one_magic_wrong = true; }} << "";
    QTest::newRow("answers in pieces are fine")
        << Fault {[](FakeHrd &h) { h.split_writes = true; }} << "";
    // a length word outside what an answer can be is refused at once,
    // neither read short nor waited for
    QTest::newRow("length word shorter than an empty answer")
        << Fault {[](FakeHrd &h) { h.length_word = 17; }}
        << "Ham Radio Deluxe sent an invalid reply to our command \"get radio\"";
    // (1 << 20) + 1 = 1048577 bytes must be refused without waiting for that many bytes to arrive.
    QTest::newRow("length word beyond any answer")
        << Fault {[](FakeHrd &h) { h.length_word = (1u << 20) + 1; }}
        << "Ham Radio Deluxe sent an invalid reply to our command \"get radio\"";
  }

  // Every fault row is applied only after the rig is on line. The rows with an empty failure text
  // must keep working through a poll or two.
  void faults()
  {
    QFETCH(Fault, fault);
    QFETCH(QString, failure);
    two_vfo_radio(*m_server);
    QVERIFY(open(pack()));
    QVERIFY2(online(), m_bridge->seen().constData());
    fault(*m_server);
    m_bridge->set(wanted(7074000));
    if (failure.isEmpty()) {
      QVERIFY2(m_bridge->wait_state([](State const &s) { return 7074000 == s.rx_frequency; }),
               m_bridge->seen().constData());
      QTest::qWait(600);  // a poll or two through the fault
      QVERIFY2(m_bridge->failures.isEmpty(), m_bridge->seen().constData());
    } else {
      QVERIFY(wait_failure());
      QCOMPARE(m_bridge->failures.first(), failure);
    }
    // never a frequency of 0 back to the radio
    QVERIFY(!m_server->commands().join('\n').contains(QRegularExpression {"hz 0( |$)"}));
  }

  void no_rig_fails_the_start()
  {
    two_vfo_radio(*m_server);
    // An empty radio list stops the start. The information file then holds only the Id and Version
    // lines written before the list.
    m_server->radios = "";
    QVERIFY(open(pack()));
    QVERIFY(wait_failure());
    QCOMPARE(m_bridge->failures.first(), QString {"Ham Radio Deluxe: no rig found"});
    QCOMPARE(information_file(), QString {"Id: Fake HRD\nVersion: v5.24\n"});
  }

  void refused_connection_fails()
  {
    auto params = pack();
    // Port 1 on loopback is expected to refuse the connection. The socket's error text follows the
    // fixed first line of the failure message.
    params.network_port = "127.0.0.1:1";
    QVERIFY(open(params));
    QVERIFY(wait_failure());
    QVERIFY2(m_bridge->failures.first().startsWith("Failed to connect to Ham Radio Deluxe\n"),
             qPrintable(m_bridge->failures.first()));
  }

  void server_gone_while_keyed()
  {
    two_vfo_radio(*m_server);
    QVERIFY(open(pack()));
    m_bridge->set(wanted(7074000, Transceiver::UNK, 0, true));
    QVERIFY(m_bridge->wait_state([](State const &s) { return s.ptt; }));
    // Front audio is the default in pack(), so keying presses "TX" rather than "TX Alt".
    QVERIFY(m_server->commands().contains("set button-select TX 1"));
    // Destroying the server closes the link while PTT is still on, and the transceiver must report
    // that as a failure.
    m_server.reset();
    QVERIFY(wait_failure());
    QVERIFY2(m_bridge->failures.first().startsWith("Ham Radio Deluxe"),
             qPrintable(m_bridge->failures.first()));
  }
};

// The tests need only an event loop for sockets and timers, so no GUI application is created.
QTEST_GUILESS_MAIN(TestHrdTransceiver)
#include "tst_hrdtransceiver.moc"
