// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers behind keying: the push-to-talk delay, what the modulator is
// started with in each transmit mode, the split offset and transmit dial,
// the Tx5/Tx6 test forms, including the malformed ones, and whom Halt Tx
// drops from the QSO history.

#include <QtTest>

#include "core/bands.h"
#include "mainwindow/station/tx_keying.h"

// Tests the pure decisions behind keying a transmission: `tx_keying` functions return a fate,
// delay, modulator setting, offset, dial, test-form value, tooltip or settings key from plain
// arguments. Each pair of a `_data` slot and its test slot runs one function over a table of
// inputs with the expected result. Only the band check depends on the fixture's `m_bands`, which
// it reads through a lookup callback. The three enums are declared as metatypes here so that they
// can be stored in QTest data columns.
Q_DECLARE_METATYPE(tx_keying::Pending)
Q_DECLARE_METATYPE(tx_keying::TxEvent)
Q_DECLARE_METATYPE(tx_keying::Fate)

class TestTxKeying : public QObject
{
  Q_OBJECT

  Bands m_bands;

private slots:
  // Every step a transmission leaves for later against every event that
  // may come before its time.
  void pending_fate_data()
  {
    using tx_keying::Fate;
    using tx_keying::Pending;
    using tx_keying::TxEvent;
    QTest::addColumn<Pending>("step");
    QTest::addColumn<TxEvent>("event");
    QTest::addColumn<Fate>("fate");
    // A row gives one pending step's fate for each of the five events, in the same order as
    // `events` below.
    struct Row
    {
      Pending step;
      char const *stepName;
      // keyed, stopped, halted, tuneOn, enableTxOn
      Fate fates[5];
    };
    Row const rows[] {
        // audio only for the push-to-talk confirmed for it
        {Pending::audioStart,
         "audio start",
         {Fate::drop, Fate::drop, Fate::drop, Fate::keep, Fate::keep}},
        // never unkeys the transmission keyed after it
        {Pending::release, "release", {Fate::drop, Fate::keep, Fate::keep, Fate::keep, Fate::keep}},
        // ends its own tune, before anything switched on later
        {Pending::tuneHalt,
         "tune halt",
         {Fate::keep, Fate::runNow, Fate::drop, Fate::runNow, Fate::runNow}},
        {Pending::enableTxOff,
         "Enable Tx off after 73",
         {Fate::keep, Fate::keep, Fate::keep, Fate::keep, Fate::runNow}},
        // a halt in a settings change's pause is final
        {Pending::txAgain,
         "Enable Tx back after a settings pause",
         {Fate::keep, Fate::keep, Fate::drop, Fate::keep, Fate::keep}}};
    // This order must match the order of `Row::fates`; the loop pairs them by index.
    std::pair<TxEvent, char const *> const events[] {{TxEvent::keyed, "keyed"},
                                                     {TxEvent::stopped, "stopped"},
                                                     {TxEvent::halted, "halted"},
                                                     {TxEvent::tuneOn, "Tune on"},
                                                     {TxEvent::enableTxOn, "Enable Tx on"}};
    // 5 steps times 5 events gives 25 rows, each named "step, event", so every pairing is checked.
    for (auto const &row : rows)
      for (int e = 0; e < 5; ++e)
        QTest::addRow("%s, %s", row.stepName, events[e].second)
            << row.step << events[e].first << row.fates[e];
  }
  void pending_fate()
  {
    QFETCH(tx_keying::Pending, step);
    QFETCH(tx_keying::TxEvent, event);
    QTEST(tx_keying::pending_fate(step, event), "fate");
  }

  // Halt Tx drops the partner only from a report sent under Skip Tx1, by
  // the message chosen or by the QSO step the station has reached.
  void halt_drops_partner_data()
  {
    QTest::addColumn<bool>("transmitting");
    QTest::addColumn<bool>("skipTx1");
    QTest::addColumn<QString>("dxCall");
    QTest::addColumn<int>("ntx");
    QTest::addColumn<int>("qsoStep");
    QTest::addColumn<bool>("dropped");
    // Per these rows, the partner is dropped only when transmitting, with Skip Tx1 on and a DX
    // call set. With `ntx` 2, or free text (`ntx` 8) at `qsoStep` 2, the partner is dropped; RR73
    // (`ntx` 4) is not.
    QTest::newRow("report on the air") << true << true << "W9XYZ" << 2 << 2 << true;
    QTest::newRow("free text at the report step") << true << true << "W9XYZ" << 8 << 2 << true;
    QTest::newRow("report chosen, step behind") << true << true << "W9XYZ" << 2 << 0 << true;
    QTest::newRow("Tx1 sent first") << true << false << "W9XYZ" << 2 << 2 << false;
    QTest::newRow("not transmitting") << false << true << "W9XYZ" << 2 << 2 << false;
    QTest::newRow("no DX call") << true << true << "" << 2 << 2 << false;
    QTest::newRow("RR73 on the air") << true << true << "W9XYZ" << 4 << 4 << false;
  }
  void halt_drops_partner()
  {
    QFETCH(bool, transmitting);
    QFETCH(bool, skipTx1);
    QFETCH(QString, dxCall);
    QFETCH(int, ntx);
    QFETCH(int, qsoStep);
    QTEST(tx_keying::halt_drops_partner(transmitting, skipTx1, dxCall, ntx, qsoStep), "dropped");
  }

  void ptt_delay_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("txDelay");
    QTest::addColumn<int>("ms");
    // `txDelay` is in seconds: 0.2 becomes 200 ms and 1.0 becomes 1000 ms for FT8 and JT65. FT4
    // and FT2 get 20 ms whatever the setting.
    QTest::newRow("FT8 takes the setting") << "FT8" << 0.2 << 200;
    QTest::newRow("FT4 is fixed") << "FT4" << 0.5 << 20;
    QTest::newRow("FT2 is fixed") << "FT2" << 1.0 << 20;
    QTest::newRow("JT65 takes the setting") << "JT65" << 1.0 << 1000;
  }
  void ptt_delay()
  {
    QFETCH(QString, mode);
    QFETCH(double, txDelay);
    QTEST(tx_keying::ptt_delay_ms(mode, txDelay), "ms");
  }

  void modulator_start_data()
  {
    QTest::addColumn<QString>("modeTx");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("start");
    QTest::addColumn<unsigned>("symbols");
    QTest::addColumn<double>("frames");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("spacing");
    // Tx 1,733 Hz with an XIT of 500; JT9/T10 symbols of 6,912 samples; a
    // WSPR tone spacing of 1.4648 Hz kept by the window.
    QTest::newRow("FT8 plays its waveform") << "FT8"
                                            << "FT8" << true << 79u << 1920.0 << 1233.0 << -3.0;
    QTest::newRow("FT4") << "FT4"
                         << "FT4" << true << 105u << 576.0 << 1233.0 << -2.0;
    QTest::newRow("FT2") << "FT2"
                         << "FT2" << true << 105u << 288.0 << 1233.0 << -2.0;
    // MSK144 ignores both the Tx frequency and the XIT and starts at 1000 Hz.
    QTest::newRow("MSK144 at 1 kHz") << "MSK144"
                                     << "MSK144" << true << 144u << 6.0 << 1000.0 << 1000.0;
    QTest::newRow("JT65") << "JT65"
                          << "JT65" << true << 126u << 4458.231292517007 << 1233.0
                          << 2.691650390625;
    QTest::newRow("JT9 in JT9+JT65")
        << "JT9"
        << "JT9+JT65" << true << 85u << 6912.0 << 1233.0 << 1.7361111111111112;
    QTest::newRow("T10") << "T10"
                         << "T10" << true << 85u << 6912.0 << 1233.0 << 6.944444444444445;
    QTest::newRow("WSPR ignores XIT")
        << "WSPR"
        << "WSPR-2" << true << 162u << 8192.0 << 1733.0 - 2.197265625 << 1.4648;
    // An unknown mode returns `start` false with every number zero.
    QTest::newRow("unknown plays nothing") << "ECHO"
                                           << "ECHO" << false << 0u << 0.0 << 0.0 << 0.0;
  }
  void modulator_start()
  {
    QFETCH(QString, modeTx);
    QFETCH(QString, mode);
    // The fourth argument is the XIT; 6912 and 1.4648 are the JT9/T10 samples per symbol and the
    // WSPR tone spacing quoted above.
    auto const m = tx_keying::modulator_start(modeTx, mode, 1733, 500, 6912, 1.4648);
    QTEST(m.start, "start");
    QTEST(m.symbols, "symbols");
    QTEST(m.framesPerSymbol, "frames");
    QTEST(m.frequency, "frequency");
    QTEST(m.toneSpacing, "spacing");
  }

  void split_offset_data()
  {
    QTest::addColumn<bool>("split");
    QTest::addColumn<bool>("tci");
    QTest::addColumn<int>("txHz");
    QTest::addColumn<int>("xit");
    QTest::addColumn<int>("audio");
    // Traced from the rows: 2233 Hz gives an XIT of 500, leaving 1733 Hz of audio, and under TCI
    // 733, leaving 1500 Hz. 1200 Hz gives -500 (1700 Hz audio) and 499 Hz gives -1500 (1999 Hz
    // audio). Without split the XIT is 0.
    QTest::newRow("split 2233") << true << false << 2233 << 500 << 1733;
    QTest::newRow("split TCI 2233") << true << true << 2233 << 733 << 1500;
    QTest::newRow("split 1200") << true << false << 1200 << -500 << 1700;
    QTest::newRow("split 499 cuts toward zero") << true << false << 499 << -1500 << 1999;
    QTest::newRow("no split") << false << false << 2233 << 0 << 2233;
  }
  void split_offset()
  {
    QFETCH(bool, split);
    QFETCH(bool, tci);
    QFETCH(int, txHz);
    int const xit = tx_keying::xit_hz(split, tci, txHz);
    QTEST(xit, "xit");
    // The audio tone is the Tx offset less the XIT, so the XIT and audio columns always sum to
    // `txHz`.
    QTEST(txHz - xit, "audio");
  }

  void transmit_dial_data()
  {
    QTest::addColumn<quint64>("dial");
    QTest::addColumn<int>("xit");
    QTest::addColumn<bool>("crossband");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<quint64>("tx");
    // Normally the transmit dial is dial + XIT. With crossband on, an HL prefix moves the 1840 kHz
    // dial to 1810 kHz before the XIT is added, while other prefixes move 1810 kHz to 1840 kHz.
    QTest::newRow("plain") << quint64 {14074000} << 500 << true << "K" << quint64 {14074500};
    QTest::newRow("negative offset")
        << quint64 {14074000} << -500 << false << "K" << quint64 {14073500};
    QTest::newRow("HL 1840 to 1810")
        << quint64 {1840000} << 500 << true << "HL" << quint64 {1810500};
    QTest::newRow("others 1810 to 1840")
        << quint64 {1810000} << -500 << true << "DL" << quint64 {1839500};
    QTest::newRow("HL at 1810 stays")
        << quint64 {1810000} << 0 << true << "HL" << quint64 {1810000};
    QTest::newRow("crossband off") << quint64 {1840000} << 0 << false << "HL" << quint64 {1840000};
  }
  void transmit_dial()
  {
    QFETCH(quint64, dial);
    QFETCH(int, xit);
    QFETCH(bool, crossband);
    QFETCH(QString, prefix);
    QTEST(tx_keying::tx_dial_hz(dial, xit, crossband, prefix), "tx");
  }

  // The split transmit dial goes to the rig only inside the dial's band of
  // the band plan.
  void transmit_dial_allowed_data()
  {
    QTest::addColumn<quint64>("dial");
    QTest::addColumn<quint64>("tx");
    QTest::addColumn<bool>("allowed");
    // `tx_dial_allowed` looks up the dial's band through the callback and requires the transmit
    // dial to be in that same band. 14350000 is accepted at the top edge and 14350500 is refused;
    // a zero dial or a dial in no band is refused.
    QTest::newRow("in the band") << quint64 {14074000} << quint64 {14075000} << true;
    QTest::newRow("at the top edge") << quint64 {14349000} << quint64 {14350000} << true;
    QTest::newRow("over the top edge") << quint64 {14349500} << quint64 {14350500} << false;
    QTest::newRow("runaway far above") << quint64 {14871000} << quint64 {14872000} << false;
    QTest::newRow("into another band") << quint64 {14074000} << quint64 {18100000} << false;
    QTest::newRow("160 m crossband") << quint64 {1810000} << quint64 {1839500} << true;
    QTest::newRow("dial outside the bands") << quint64 {14500000} << quint64 {14501000} << false;
    QTest::newRow("no dial") << quint64 {0} << quint64 {1000} << false;
  }
  void transmit_dial_allowed()
  {
    QFETCH(quint64, dial);
    QFETCH(quint64, tx);
    // The lambda captures `this` so that the check uses the fixture's band plan.
    QTEST(tx_keying::tx_dial_allowed(dial, tx, [this](quint64 f) { return m_bands.find(f); }),
          "allowed");
  }

  // A push-to-talk released by the rig itself halts a transmission or a
  // tune; the window's own release (no longer asked for) never does.
  void rig_dropped_ptt_data()
  {
    QTest::addColumn<bool>("wasKeyed");
    QTest::addColumn<bool>("keyed");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("sending");
    QTest::addColumn<bool>("dropped");
    // Only the first row reports a drop: it needs PTT going from keyed to unkeyed while online,
    // asked for and sending. Each other row differs from it in one input.
    QTest::newRow("dropped while sending") << true << false << true << true << true << true;
    QTest::newRow("the window's own release") << true << false << true << false << false << false;
    QTest::newRow("released, the period not yet over")
        << true << false << true << false << true << false;
    QTest::newRow("asked, not sending yet") << true << false << true << true << false << false;
    QTest::newRow("the link lost") << true << false << false << true << true << false;
    QTest::newRow("still keyed") << true << true << true << true << true << false;
    QTest::newRow("not keyed yet") << false << false << true << true << true << false;
    QTest::newRow("keyed now") << false << true << true << true << true << false;
  }
  void rig_dropped_ptt()
  {
    QFETCH(bool, wasKeyed);
    QFETCH(bool, keyed);
    QFETCH(bool, online);
    QFETCH(bool, asked);
    QFETCH(bool, sending);
    QTEST(tx_keying::rig_dropped_ptt(wasKeyed, keyed, online, asked, sending), "dropped");
  }

  void test_forms_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("spread");
    QTest::addColumn<double>("snr");
    // 99 stands for "no SNR". A spread reads as an SNR only from -50 up to below zero, so 5, -60
    // and a positive spread give 99.
    QTest::newRow("spread, and a positive SNR is none") << "#0.5" << 0.5 << 99.0;
    QTest::newRow("SNR -20") << "#-20" << -20.0 << -20.0;
    QTest::newRow("SNR -50 is the floor") << "#-50" << -50.0 << -50.0;
    QTest::newRow("SNR -60 is none") << "#-60" << -60.0 << 99.0;
    QTest::newRow("SNR 5 is none") << "#5" << 5.0 << 99.0;
    // Only five characters after the '#' are read, so "-20.75" parses as -20.7.
    QTest::newRow("only five characters read") << "#-20.75" << -20.7 << -20.7;
    // Text that is not a finite number, including "nan" and "-inf", gives a spread of 0 and no
    // SNR, like an ordinary message.
    QTest::newRow("not a number") << "#abc" << 0.0 << 99.0;
    QTest::newRow("nan is no number") << "#nan" << 0.0 << 99.0;
    QTest::newRow("inf is no number") << "#-inf" << 0.0 << 99.0;
    QTest::newRow("a message") << "CQ K1ABC FN42" << 0.0 << 99.0;
  }
  void test_forms()
  {
    QFETCH(QString, text);
    QTEST(tx_keying::test_spread(text), "spread");
    QTEST(tx_keying::test_snr(text), "snr");
  }

  void gain_tip_data()
  {
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("tune");
    QTest::addColumn<QString>("tip");
    // 450 is full level and each step down is 0.1 dB: 405 gives -4.5 dB, 449 gives -0.1 dB and 0
    // gives -45.0 dB. Zero prints as "0dB" with a space before it, other values with one decimal
    // and no space.
    QTest::newRow("full level") << 450 << false << "Transmit digital gain 0dB";
    QTest::newRow("4.5 dB down") << 405 << false << "Transmit digital gain-4.5dB";
    QTest::newRow("tuning") << 449 << true << "Tune digital gain-0.1dB";
    QTest::newRow("bottom") << 0 << false << "Transmit digital gain-45.0dB";
  }
  void gain_tip()
  {
    QFETCH(int, value);
    QFETCH(bool, tune);
    QTEST(tx_keying::gain_tip(value, tune), "tip");
  }

  void power_key_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("modeTx");
    QTest::addColumn<QString>("key");
    // The key is the band followed by the mode, except in JT9+JT65 while transmitting JT65, where
    // the key uses "JT65" instead.
    QTest::newRow("FT8") << "FT8"
                         << "FT8"
                         << "20mFT8";
    QTest::newRow("JT65 half") << "JT9+JT65"
                               << "JT65"
                               << "20mJT65";
    QTest::newRow("JT9 half") << "JT9+JT65"
                              << "JT9"
                              << "20mJT9+JT65";
  }
  void power_key()
  {
    QFETCH(QString, mode);
    QFETCH(QString, modeTx);
    QTEST(tx_keying::power_key("20m", mode, modeTx), "key");
  }

  // jt9Start 2,500 and jt65Top 2,700 overlap; 2,700 and 2,500 leave a gap.
  void tx_submode_flips_data()
  {
    QTest::addColumn<QString>("modeTx");
    QTest::addColumn<int>("tx");
    QTest::addColumn<int>("jt9Start");
    QTest::addColumn<int>("jt65Top");
    QTest::addColumn<bool>("flips");
    // In these rows, JT65 flips only at or above the higher of the two edges and JT9 only at or
    // below the lower. A Tx inside a gap, or just past an edge, stays put.
    QTest::newRow("JT65 at the top") << "JT65" << 2700 << 2500 << 2700 << true;
    QTest::newRow("JT65 just below") << "JT65" << 2699 << 2500 << 2700 << false;
    QTest::newRow("JT9 at the start") << "JT9" << 2500 << 2500 << 2700 << true;
    QTest::newRow("JT9 just above") << "JT9" << 2501 << 2500 << 2700 << false;
    QTest::newRow("gap JT65 in gap") << "JT65" << 2600 << 2700 << 2500 << false;
    QTest::newRow("gap JT65 at start") << "JT65" << 2700 << 2700 << 2500 << true;
    QTest::newRow("gap JT9 at top") << "JT9" << 2500 << 2700 << 2500 << true;
    QTest::newRow("gap JT9 in gap") << "JT9" << 2600 << 2700 << 2500 << false;
  }
  void tx_submode_flips()
  {
    QFETCH(QString, modeTx);
    QFETCH(int, tx);
    QFETCH(int, jt9Start);
    QFETCH(int, jt65Top);
    QTEST(tx_keying::tx_submode_flips(modeTx, tx, jt9Start, jt65Top), "flips");
  }

  void rx_submode_step_data()
  {
    using Step = tx_keying::RxSubmodeStep;
    QTest::addColumn<QString>("modeTx");
    QTest::addColumn<int>("rx");
    QTest::addColumn<int>("jt9Start");
    QTest::addColumn<int>("jt65Top");
    QTest::addColumn<int>("step");
    // A gap from 2,000 to 2,500.
    QTest::newRow("JT65 above the gap") << "JT65" << 2500 << 2500 << 2000 << int(Step::flip);
    // In a gap, JT65's receive frequency is moved to `jt65Top` and JT9's to `jt9Start`. Beyond the
    // far edge the step is a flip, and at its own edge there is nothing to do.
    QTest::newRow("JT65 in the gap") << "JT65" << 2200 << 2500 << 2000 << int(Step::rxToJt65Top);
    QTest::newRow("JT65 at its top") << "JT65" << 2000 << 2500 << 2000 << int(Step::none);
    QTest::newRow("JT9 at the JT65 top") << "JT9" << 2000 << 2500 << 2000 << int(Step::flip);
    QTest::newRow("JT9 in the gap") << "JT9" << 2200 << 2500 << 2000 << int(Step::rxToJt9Start);
    QTest::newRow("JT9 at its start") << "JT9" << 2500 << 2500 << 2000 << int(Step::none);
    // Overlapping halves: JT9 from 2,400, JT65 up to 2,700.
    QTest::newRow("overlap JT65 at its top") << "JT65" << 2700 << 2400 << 2700 << int(Step::flip);
    QTest::newRow("overlap JT65 inside") << "JT65" << 2699 << 2400 << 2700 << int(Step::none);
    QTest::newRow("overlap JT9 at its start") << "JT9" << 2400 << 2400 << 2700 << int(Step::flip);
    QTest::newRow("overlap JT9 inside") << "JT9" << 2401 << 2400 << 2700 << int(Step::none);
  }
  void rx_submode_step()
  {
    QFETCH(QString, modeTx);
    QFETCH(int, rx);
    QFETCH(int, jt9Start);
    QFETCH(int, jt65Top);
    // The step enum is compared as an int so that the column needs no registered metatype.
    QTEST(int(tx_keying::rx_submode_step(modeTx, rx, jt9Start, jt65Top)), "step");
  }
};

// The guiless main builds a core application without widgets, as the band lookup and QString work
// need no GUI.
QTEST_GUILESS_MAIN(TestTxKeying)
#include "tst_tx_keying.moc"
