// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "rig/dxlabsuitecommandertransceiver.h"
#include "tests/rig/fakedxlab.h"
#include "tests/rig/networkrig.h"

using TF = TransceiverFactory;
using State = Transceiver::TransceiverState;
using Rounding = std::function<quint64(quint64)>;
// Lets a QTest data column carry a rounding rule per row: QTest keeps row values as QVariant, so
// `addColumn<Rounding>` and `QFETCH(Rounding, ...)` need the std::function type declared as a
// metatype.
Q_DECLARE_METATYPE(Rounding)

class TestDxLabSuiteCommander : public QObject, NetworkRigFixture<FakeDxLab>
{
  Q_OBJECT

  TF::ParameterPack pack(TF::PTTMethod ptt = TF::PTT_method_CAT) const
  {
    // Every test reaches the fake server that init() started, so `m_server->address()` is only
    // valid between init() and cleanup(). Push-to-talk defaults to CAT, and a test passes VOX to
    // get a PTT-only rig.
    TF::ParameterPack p;
    p.rig_name = "DX Lab Suite Commander";
    p.network_port = m_server->address();
    p.ptt_type = ptt;
    p.poll_interval = 0;
    return p;
  }

  // Tests take `mark = received.size()` before a set and look only at the tail from there, so
  // commands sent at opening or by earlier steps cannot satisfy a later check. `mid()` gives an
  // empty list when `from` is at or past the end.
  QStringList sent_since(int from) const { return m_server->received.mid(from); }
  // Set commands get no reply: the rig may report before the server has
  // read them.
  bool sent_after(int from, QString const &command) const
  {
    // Waits up to 2000 ms for the command to reach the server, because the update the test already
    // saw can arrive before the server has read it.
    return RigBridge::wait_for([&] { return sent_since(from).contains(command); }, 2000);
  }
  // `value(0)` gives an empty string when nothing failed, so comparing against it never indexes an
  // empty list.
  QString first_failure() const { return m_bridge->failures.value(0); }

private slots:
  // Runs once before all tests: one factory serves every test, and the shortened settle pauses
  // keep each opening quick.
  void initTestCase()
  {
    make_factory();
    // the 2 s settle pauses of the start at a thousandth
    DXLabSuiteCommanderTransceiver::set_time_scale(0.001);
  }

  // A fresh fake server for each test, so overrides, rounding, lag or corrupt replies set by one
  // test never reach the next. QTest calls cleanup() after each test function, including one whose
  // checks failed.
  void init() { QVERIFY(start_server()); }
  void cleanup() { stop_rig_and_server(); }

  // Frequencies go out as kHz with a comma between thousands and three decimals, right-aligned to
  // ten characters. For example, 7074000 Hz becomes " 7,074.000", as wide as "14,074.000", which
  // matches the `<xcvrfreq:10>` length on the wire. 144174000 Hz needs eleven characters and is
  // written in full.
  void frequency_text_data()
  {
    QTest::addColumn<quint64>("hz");
    QTest::addColumn<QString>("text");
    QTest::newRow("20 m") << quint64 {14074000} << "14,074.000";
    QTest::newRow("40 m: padded") << quint64 {7074000} << " 7,074.000";
    QTest::newRow("hertz kept") << quint64 {10136001} << "10,136.001";
    QTest::newRow("2 m") << quint64 {144174000} << "144,174.000";
  }

  // One fixed form whatever the system locale says.
  void frequency_text()
  {
    QFETCH(quint64, hz);
    QFETCH(QString, text);
    // German uses '.' for grouping and ',' for decimals, so a conversion that followed the default
    // locale would give "14.074,000" and fail here. The locale is reset to C below so later tests
    // run as before.
    QLocale::setDefault(QLocale {QLocale::German});
    QCOMPARE(DXLabSuiteCommanderTransceiver::frequency_to_string(hz), text);
    // The text must parse back to the same hertz; `value_or(0)` turns an empty result into a
    // mismatch.
    QCOMPARE(DXLabSuiteCommanderTransceiver::parse_frequency(text).value_or(0), hz);
    QLocale::setDefault(QLocale::c());
  }

  // Each row must give an empty optional. "1e12" reads as a number but lies beyond any radio, so
  // range is checked as well as form.
  void unreadable_frequency_texts_data()
  {
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << "abc";
    QTest::newRow("negative") << "-7,074.000";
    QTest::newRow("empty") << "";
    QTest::newRow("not finite") << "nan";
    QTest::newRow("beyond any radio") << "1e12";
  }

  void unreadable_frequency_texts()
  {
    QFETCH(QString, text);
    QVERIFY(!DXLabSuiteCommanderTransceiver::parse_frequency(text));
  }

  // The wire commands of a session, the state read back through the polls.
  void session_data()
  {
    // With split replies the fake server sends each answer in two TCP segments, so the driver must
    // gather a reply across several reads.
    QTest::addColumn<bool>("split_replies");
    QTest::newRow("whole replies") << false;
    QTest::newRow("replies in two segments") << true;
  }

  void session()
  {
    QFETCH(bool, split_replies);
    m_server->split_replies = split_replies;
    QVERIFY(open(pack()));
    QVERIFY2(online(), qPrintable(m_bridge->failures.join('\n')));
    // The fake server starts on 14,074.000 kHz in USB, and the first polls after opening report
    // that.
    QCOMPARE(m_bridge->updates.last().rx_frequency, quint64 {14074000});
    QCOMPARE(m_bridge->updates.last().mode, Transceiver::USB);

    int mark = m_server->received.size();
    m_bridge->set(wanted(7074000, Transceiver::USB));
    QVERIFY(m_bridge->wait_state([](State const &s) { return 7074000 == s.rx_frequency; }));
    // The length fields count characters: `<command:10>` is the length of "CmdSetFreq", and
    // `<parameters:23>` is the 13 characters of `<xcvrfreq:10>` plus the 10 of the padded
    // frequency.
    QVERIFY(
        sent_since(mark).contains("<command:10>CmdSetFreq<parameters:23><xcvrfreq:10> 7,074.000"));

    mark = m_server->received.size();
    // A mode change goes out together with the frequency as CmdSetFreqMode, with DIG_U written as
    // "DATA-U". The 66 is 13+10 for the frequency, 12+6 for `<xcvrmode:6>DATA-U`, and 25 for
    // `<preservesplitanddual:1>Y`.
    m_bridge->set(wanted(14074000, Transceiver::DIG_U));
    QVERIFY(m_bridge->wait_state(
        [](State const &s) { return 14074000 == s.rx_frequency && Transceiver::DIG_U == s.mode; }));
    QVERIFY(sent_after(mark, "<command:14>CmdSetFreqMode<parameters:66><xcvrfreq:10>"
                             "14,074.000<xcvrmode:6>DATA-U<preservesplitanddual:1>Y"));
    QCOMPARE(m_server->mode, QString {"DATA-U"});

    mark = m_server->received.size();
    // A transmit frequency makes `wanted` ask for split (2). It goes out as CmdQSXSplit, where 63
    // = 23 for the frequency + 17 for `<SuppressDual:1>Y` + 23 for `<SuppressModeChange:1>Y`.
    m_bridge->set(wanted(14074000, Transceiver::UNK, 14076000));
    QVERIFY(m_bridge->wait_state(
        [](State const &s) { return 2 == s.split && 14076000 == s.tx_frequency; }));
    QVERIFY(sent_after(mark, "<command:11>CmdQSXSplit<parameters:63><xcvrfreq:10>"
                             "14,076.000<SuppressDual:1>Y<SuppressModeChange:1>Y"));

    mark = m_server->received.size();
    // Keying keeps the split request unchanged, so only the TX command is new. It carries no
    // parameters, and the fake server's `tx` flag confirms it arrived.
    m_bridge->set(wanted(14074000, Transceiver::UNK, 14076000, true));
    QVERIFY(m_bridge->wait_state([](State const &s) { return s.ptt; }));
    QVERIFY(sent_after(mark, "<command:5>CmdTX<parameters:0>"));
    QVERIFY(m_server->tx);

    mark = m_server->received.size();
    // A zero transmit frequency asks for split 1, so leaving transmit sends both CmdRX and
    // CmdSplit "off". Each is awaited on its own, so their order is not checked.
    m_bridge->set(wanted(14074000, Transceiver::UNK, 0, false));
    QVERIFY(m_bridge->wait_state([](State const &s) { return !s.ptt && 1 == s.split; }));
    QVERIFY(sent_after(mark, "<command:5>CmdRX<parameters:0>"));
    QVERIFY(sent_after(mark, "<command:8>CmdSplit<parameters:8><1:3>off"));
    QVERIFY(!m_server->split);
    QVERIFY(m_bridge->failures.isEmpty());
  }

  // Each rule is how the fake radio rounds a set frequency, with the resolution code the probe
  // must derive from it. Truncating gives -1 at 10 Hz and -2 at 100 Hz, nearest 10 Hz gives 1, and
  // rounding up gives 2 at both steps.
  void resolution_probe_data()
  {
    QTest::addColumn<Rounding>("rounding");
    QTest::addColumn<int>("code");
    QTest::newRow("keeps every hertz") << Rounding {[](quint64 f) { return f; }} << 0;
    QTest::newRow("drops to 100 Hz") << Rounding {[](quint64 f) { return f - f % 100; }} << -2;
    QTest::newRow("drops to 10 Hz") << Rounding {[](quint64 f) { return f - f % 10; }} << -1;
    QTest::newRow("up to 100 Hz") << Rounding {[](quint64 f) {
      return f % 100 ? f - f % 100 + 100 : f;
    }} << 2;
    QTest::newRow("nearest 10 Hz") << Rounding {[](quint64 f) { return (f + 5) / 10 * 10; }} << 1;
    QTest::newRow("up to 10 Hz") << Rounding {[](quint64 f) {
      return f % 10 ? f - f % 10 + 10 : f;
    }} << 2;
  }

  // The probe leaves the dial where it found it.
  void resolution_probe()
  {
    QFETCH(Rounding, rounding);
    QFETCH(int, code);
    // 14,074.000 kHz is a multiple of 10, so the probe runs; compare the 14074003 case below,
    // which is not probed.
    m_server->frequency = 14074000;
    m_server->rounding = rounding;
    QVERIFY(open(pack()));
    QVERIFY2(online(), qPrintable(m_bridge->failures.join('\n')));
    QCOMPARE(m_bridge->resolution, code);
    // After the probe, the server's dial holds the starting frequency again, whatever rounding it
    // applied.
    QCOMPARE(m_server->frequency, quint64 {14074000});
  }

  void probe_with_a_misnamed_reply_restores_the_dial()
  {
    m_server->frequency = 14074000;
    m_server->corrupt_reply = 1;  // the read-back of the test frequency
    QVERIFY(open(pack()));
    // A read-back the driver cannot trust yields code 0, yet the restore of the starting frequency
    // is still sent.
    QCOMPARE(m_bridge->resolution, 0);
    QVERIFY(m_server->received.contains(
        "<command:10>CmdSetFreq<parameters:23><xcvrfreq:10>14,074.000"));
    QCOMPARE(m_server->frequency, quint64 {14074000});
  }

  void frequency_not_a_multiple_of_10_is_not_probed()
  {
    // A dial that is not a multiple of 10 skips the probe. Every received command is checked, and
    // `contains` also catches CmdSetFreqMode, so neither set command may appear.
    m_server->frequency = 14074003;
    QVERIFY(open(pack()));
    QCOMPARE(m_bridge->resolution, 0);
    for (auto const &command : m_server->received) {
      QVERIFY(!command.contains("CmdSetFreq"));
    }
  }

  // `what` chooses which field of the fake server's replies is replaced by `value`. The expected
  // text must match the first failure exactly, and for a wrong name it quotes the whole raw reply.
  void bad_replies_data()
  {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("failure");
    QTest::newRow("wrong reply name")
        << "prefix"
        << "CmdFrog"
        << "DX Lab Suite Commander didn't respond correctly reading frequency: "
           "<CmdFrog:10>14,074.000";
    QTest::newRow("unparsable frequency")
        << "frequency"
        << "fourteen"
        << "DX Lab Suite Commander sent an unrecognized frequency";
    QTest::newRow("negative frequency") << "frequency"
                                        << "-14,074.000"
                                        << "DX Lab Suite Commander sent an unrecognized frequency";
    QTest::newRow("mode FSK") << "mode"
                              << "FSK"
                              << "DX Lab Suite Commander sent an unrecognised mode: \"FSK\"";
    QTest::newRow("split maybe")
        << "split"
        << "MAYBE"
        << "DX Lab Suite Commander sent an unrecognised split state: MAYBE";
  }

  void bad_replies()
  {
    QFETCH(QString, what);
    QFETCH(QString, value);
    QFETCH(QString, failure);
    // Any `what` other than the first three names is treated as the split field.
    if ("prefix" == what) {
      m_server->prefix_override = value;
    } else if ("frequency" == what) {
      m_server->frequency_override = value;
    } else if ("mode" == what) {
      m_server->mode_override = value;
    } else {
      m_server->split_override = value;
    }
    QVERIFY(open(pack()));
    // The bad reply is read during the opening, which then fails and leaves the rig off line.
    QVERIFY(wait_failure());
    QCOMPARE(first_failure(), failure);
    QVERIFY(!online());
  }

  void ptt_confirmation_data()
  {
    // `lag` and `override` go to the fake server's TX read-back. A late answer (2) still ends
    // keyed, -1 must end in the "did not respond" failure, and "MAYBE" in the unrecognised-state
    // one; an empty failure means none is expected.
    QTest::addColumn<int>("lag");
    QTest::addColumn<QString>("override");
    QTest::addColumn<QString>("failure");
    QTest::newRow("radio follows late") << 2 << ""
                                        << "";
    QTest::newRow("radio never follows") << -1 << ""
                                         << "DX Lab Suite Commander rig did not respond to PTT: ON";
    QTest::newRow("radio answers nonsense")
        << 0 << "MAYBE"
        << "DX Lab Suite Commander sent an unrecognised TX state: MAYBE";
  }

  void ptt_confirmation()
  {
    QFETCH(int, lag);
    QFETCH(QString, override);
    QFETCH(QString, failure);
    QVERIFY(open(pack()));
    QVERIFY(online());
    // Set only after the rig is on line, so the opening's own reads are not affected by the lag or
    // the override.
    m_server->tx_lag = lag;
    m_server->tx_override = override;
    m_bridge->set(wanted(14074000, Transceiver::UNK, 0, true));
    if (failure.isEmpty()) {
      QVERIFY(m_bridge->wait_state([](State const &s) { return s.ptt; }));
    } else {
      QVERIFY(wait_failure());
      QCOMPARE(first_failure(), failure);
      // the update of the failed set shows the radio as it answered: unkeyed
      QVERIFY(!m_bridge->updates.last().ptt);
      // and the shutdown tried to unkey it
      QVERIFY(RigBridge::wait_for(
          [this] { return m_server->received.contains("<command:5>CmdRX<parameters:0>"); }, 2000));
    }
  }

  // Dropping the server while keyed must be reported; only the driver-name prefix is compared,
  // since the rest of the text is not fixed here.
  void server_gone_while_keyed()
  {
    QVERIFY(open(pack()));
    m_bridge->set(wanted(14074000, Transceiver::UNK, 0, true));
    QVERIFY(m_bridge->wait_state([](State const &s) { return s.ptt; }));
    m_server->drop();
    QVERIFY(wait_failure());
    QVERIFY2(first_failure().startsWith("DX Lab Suite Commander"), qPrintable(first_failure()));
  }

  void refused_connection_fails()
  {
    auto params = pack();
    // Port 1 on localhost: open() still returns true because building the rig succeeds, and the
    // refused connection arrives later as a failure from the start.
    params.network_port = "127.0.0.1:1";
    QVERIFY(open(params));
    QVERIFY(wait_failure());
    QVERIFY2(first_failure().startsWith("Failed to connect to DX Lab Suite Commander\n"),
             qPrintable(first_failure()));
  }

  // PTT by VOX: a PTT-only rig keys; Commander is never asked to.
  void ptt_only_rig_keys_instead()
  {
    // Built through the factory directly, without a bridge, to inspect what it makes: with VOX the
    // driver carries a separate PTT rig, moved to the same thread as the driver.
    QThread thread;
    auto rig = m_factory->create(pack(TF::PTT_method_VOX), &thread);
    auto *driver = qobject_cast<DXLabSuiteCommanderTransceiver *>(rig.get());
    QVERIFY(driver);
    QVERIFY(driver->ptt_rig());
    QCOMPARE(driver->ptt_rig()->thread(), &thread);
    // With CAT push-to-talk there is no PTT rig; a null thread is enough since this object is
    // never started.
    auto cat = m_factory->create(pack(), nullptr);
    QVERIFY(!qobject_cast<DXLabSuiteCommanderTransceiver *>(cat.get())->ptt_rig());

    // In a live session the state reports keyed, yet Commander never receives CmdTX, because
    // keying went to the PTT rig.
    QVERIFY(open(pack(TF::PTT_method_VOX)));
    QVERIFY2(online(), qPrintable(m_bridge->failures.join('\n')));
    m_bridge->set(wanted(14074000, Transceiver::UNK, 0, true));
    QVERIFY(m_bridge->wait_state([](State const &s) { return s.ptt; }));
    QVERIFY(!m_server->received.contains("<command:5>CmdTX<parameters:0>"));
  }
};

// QCoreApplication main without a GUI, running every private slot in order, with init() and
// cleanup() around each.
QTEST_GUILESS_MAIN(TestDxLabSuiteCommander)
#include "tst_dxlabsuitecommandertransceiver.moc"
