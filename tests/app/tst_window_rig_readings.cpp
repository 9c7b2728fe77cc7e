// SPDX-License-Identifier: GPL-3.0-or-later
// What the rig reports and what a band change carries, on the station
// window with Hamlib's daemon on its dummy radio (keyed over CAT) and a
// private PulseAudio null sink as the sound card: the S meter, the output
// power and the SWR reach their labels; the Tx level saved at the last exit
// and the one remembered per band come back, also for a band the rig went to
// by itself, and the slider's level is what the next start finds; the SWR
// that halted a transmission stays in view until the rig keys again; a band
// the operator turns the radio to while it sends in emulated split is where
// the radio stays; a band the operator chooses while the rig is keyed is
// where the rig goes once released; a band change forgets the contact
// logged last.

#include <cmath>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/bands.h"
#include "core/kovadatetime.h"
#include "core/radio.h"
#include "logbook/logqso.h"
#include "mainwindow/bands/dial_control.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/logging/logging_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "rig/transceiver.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/rig/rigctld.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"

namespace
{
  qint64 const evening =
      QDateTime {QDate {2026, 12, 13}, QTime {21, 0, 7}, Qt::UTC}.toMSecsSinceEpoch();

  // The frequencies (Hz) set by the frequency commands among the lines a
  // rig was sent, in order.
  QList<quint64> frequencies_set(QStringList const &sent)
  {
    QList<quint64> found;
    QRegularExpression const set {QStringLiteral("^F (\\S+)$")};
    for (auto const &line : sent)
      if (auto const m = set.match(line); m.hasMatch())
        found << static_cast<quint64>(std::llround(m.captured(1).toDouble()));
    return found;
  }

  QString power_text(unsigned mw)
  {
    return QStringLiteral("Pwr<br>%1 W").arg(std::round(mw / 1000.0), 0, 'g', -1);
  }
}

class TestWindowRigReadings : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;
  int m_run {0};

  QString path(int run) const { return m_dir.filePath(QStringLiteral("r%1.ini").arg(run)); }

  // A station on the daemon (or on the rig "None" without one), its
  // settings file new unless `again`; through the tap when one is given.
  kova_test::Station start(rig_test::Rigctld *daemon, QVariantMap values, bool again = false,
                           rig_test::CommandTap const *tap = nullptr)
  {
    if (!again)
      ++m_run;
    kova_test::name_application(QStringLiteral("rig readings"), m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/SoundOutName", "kova_null");
    values.insert("Configuration/WriteDecodedDebugALLTXT", true);
    if (!values.contains("Common/Mode"))
      values.insert("Common/Mode", "FT8");
    if (daemon)
      values = daemon->window_settings(values);
    if (daemon && tap)
      values.insert("Configuration/CATNetworkPort", tap->address());
    else if (!daemon)
      values.insert("Configuration/Rig", "None");
    if (!again)
      QFile::remove(path(m_run));
    auto s = kova_test::start_station(path(m_run), &m_network, values, kova_test::Show::no);
    s.window->programClock()->pin_system_time(evening);
    if (!daemon)
      kova_test::settle_start(*s.window);
    return s;
  }

  // The band combo's pick of a working frequency, and the rig there.
  static bool pick(kova_test::Station &s, rig_test::Rigctld *daemon, quint64 hz)
  {
    auto *combo = s.child<QComboBox>("bandComboBox");
    int const row = kova_test::combo_row(combo, s.window->configuration()->frequencies(), hz);
    if (row < 0)
      return false;
    combo->setCurrentIndex(row);
    emit combo->activated(row);
    if (daemon)
      [&] { QTRY_COMPARE_WITH_TIMEOUT(daemon->ask({"f"}), QString::number(hz), 10000); }();
    return s.window->stationState().dialFrequency() == hz &&
           (!daemon || daemon->ask({"f"}) == QString::number(hz));
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    // Before any audio device is listed: the Qt client must see our server.
    m_pulseState = m_pulse.start(QStringLiteral("kova_null"));
  }

  void cleanup()
  {
    for (auto *widget : QApplication::topLevelWidgets())
      if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
        box->close();
  }

  // With the S meter and output power asked of the rig: the button shows
  // the dummy radio's signal level in S units, in dBm once clicked; keyed
  // by Tune, the power label shows its output in watts.
  void readings_reach_the_window()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    auto s = start(&daemon, {{"Configuration/CATRequestSNR", true},
                             {"Configuration/CATRequestPower", true},
                             {"Common/SMeterUnits", true}});
    kova_test::ClockDriver clock {s.window->programClock(), evening};
    DialControl const &dial = *s.window->dial();
    QTRY_VERIFY_WITH_TIMEOUT(dial.rigStateKnown(), 15000);
    QVERIFY(pick(s, &daemon, 14074000));
    auto *meter = s.child<QPushButton>("S_meter_button");
    QVERIFY(meter->isEnabled());
    // The dummy radio's level is near S2, never the -60 dB of no reading.
    QTRY_VERIFY_WITH_TIMEOUT(dial.rigState().level > -60 && dial.rigState().level < 0 &&
                                 meter->text() ==
                                     Radio::convert_Smeter(dial.rigState().level, true),
                             10000);
    meter->click();
    QVERIFY(!meter->isChecked());
    QCOMPARE(meter->text(), Radio::convert_Smeter(dial.rigState().level, false));
    QVERIFY(meter->text().endsWith(QLatin1String(" dBm")));
    QTRY_COMPARE_WITH_TIMEOUT(meter->text(), Radio::convert_Smeter(dial.rigState().level, false),
                              5000);

    auto *power = s.child<QLabel>("PWRlabel");
    auto *tune = s.child<QPushButton>("tuneButton");
    tune->click();
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"t"}), QStringLiteral("1"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(dial.rigState().ptt && dial.rigState().power > 0 &&
                                 power->text() == power_text(dial.rigState().power),
                             10000);
    tune->click();
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"t"}), QStringLiteral("0"), 10000);
    // Unkeyed the rig reports no power.
    QTRY_COMPARE_WITH_TIMEOUT(power->text(), power_text(0), 10000);
  }

  // The readings as the rig reports them, each shown once it changes, and
  // only those the operator asked for: the SWR in its label, red above 2.
  void readings_follow_the_options_data()
  {
    QTest::addColumn<bool>("snr");
    QTest::addColumn<bool>("pwr");
    QTest::newRow("both") << true << true;
    QTest::newRow("S meter only") << true << false;
    QTest::newRow("power only") << false << true;
  }
  void readings_follow_the_options()
  {
    QFETCH(bool, snr);
    QFETCH(bool, pwr);
    auto s = start(nullptr, {{"Configuration/CATRequestSNR", snr},
                             {"Configuration/CATRequestPower", pwr},
                             {"Common/SMeterUnits", true}});
    MainWindow &window = *s.window;
    kova_test::take_rig_off_line(window);
    auto *meter = s.child<QPushButton>("S_meter_button");
    auto *power = s.child<QLabel>("PWRlabel");
    auto *swr = s.child<QLabel>("SWRlabel");
    QString const meterBefore = meter->text();
    QString const powerBefore = power->text();

    Transceiver::TransceiverState report;
    report.online = true;
    report.rx_frequency = 14074000;
    report.split = 1;
    report.level = 9;
    report.power = 49500;
    report.swr = 230;
    emit window.configuration()->transceiver_update(report);
    QCOMPARE(meter->text(), snr ? QStringLiteral("S9+09dB") : meterBefore);
    QCOMPARE(power->text(), pwr ? QStringLiteral("Pwr<br>50 W") : powerBefore);
    QCOMPARE(swr->text(), pwr ? QStringLiteral("swr\n2.30") : QString {});
    if (pwr)
      QVERIFY2(swr->styleSheet().contains(QLatin1String("background-color")),
               qPrintable(swr->styleSheet()));

    report.level = -54;
    report.power = 0;
    report.swr = 0;
    emit window.configuration()->transceiver_update(report);
    QCOMPARE(meter->text(), snr ? QStringLiteral("S0") : meterBefore);
    QCOMPARE(power->text(), pwr ? QStringLiteral("Pwr<br>0 W") : powerBefore);
    QCOMPARE(swr->text(), QString {});
  }

  // A tune halted for an SWR above 2.5: the reading that halted it stays in
  // view, red, when the unkeyed rig reports no SWR; the next keying frees
  // the label, which then follows the rig's readings again, and a second
  // high reading in that keying halts again.
  void an_swr_halt_keeps_its_reading_in_view()
  {
    auto s = start(nullptr, {{"Configuration/CATRequestPower", true},
                             {"Configuration/ZOVI_vozazed/CheckSWR", true}});
    MainWindow &window = *s.window;
    kova_test::take_rig_off_line(window);
    auto *swr = s.child<QLabel>("SWRlabel");
    auto *tune = s.child<QPushButton>("tuneButton");
    auto const halts = [&window] {
      return kova_test::file_lines(kova_test::all_txt_path(window))
          .filter(QStringLiteral("Halt Tx triggered"))
          .size();
    };
    int const haltsBefore = halts();

    Transceiver::TransceiverState report;
    report.online = true;
    report.rx_frequency = 14074000;
    report.split = 1;
    auto const rig = [&](bool ptt, unsigned reading) {
      report.ptt = ptt;
      report.swr = reading;
      emit window.configuration()->transceiver_update(report);
    };
    bool const dark = s.child<QAction>("actionUse_dark_style")->isChecked();
    auto const red = [swr, dark] {
      return swr->styleSheet().contains(Radio::convert_dark(QStringLiteral("#ff0000"), dark));
    };
    tune->click();
    QVERIFY(tune->isChecked());
    rig(true, 120);
    rig(true, 310);
    QVERIFY(!tune->isChecked());
    QCOMPARE(halts(), haltsBefore + 1);
    QCOMPARE(swr->text(), QStringLiteral("swr\n3.10"));
    QVERIFY2(red(), qPrintable(swr->styleSheet()));
    rig(false, 0);
    QCOMPARE(swr->text(), QStringLiteral("swr\n3.10"));
    QVERIFY2(red(), qPrintable(swr->styleSheet()));

    tune->click();
    QVERIFY(tune->isChecked());
    rig(true, 0);
    rig(true, 140);
    QCOMPARE(swr->text(), QStringLiteral("swr\n1.40"));
    QVERIFY(swr->styleSheet().isEmpty());
    rig(true, 0);
    QCOMPARE(swr->text(), QString {});
    rig(true, 280);
    QVERIFY(!tune->isChecked());
    QCOMPARE(halts(), haltsBefore + 2);
    rig(false, 0);
    QCOMPARE(swr->text(), QStringLiteral("swr\n2.80"));
  }

  // The Tx level: the one saved at the last exit at start, the one
  // remembered for a band when the operator picks it or turns the rig to
  // it, the current one remembered for a band that had none; at exit the
  // slider's level is saved.
  void tx_level_follows_the_band()
  {
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    QVariantHash memory;
    memory.insert(QStringLiteral("40mFT8"), 200);
    memory.insert(QStringLiteral("30mFT8"), 150);
    auto s = start(&daemon, {{"Common/OutAttenuation", 300},
                             {"Common/pwrBandTxMemory", memory},
                             {"Common/DialFreq", 14074000}});
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 15000);
    auto *slider = s.child<QSlider>("outAttenuation");
    QCOMPARE(slider->value(), 300);

    // The dummy radio comes on line on 2 m: 20 m had no level, and keeps
    // the one it was picked with.
    QVERIFY(pick(s, &daemon, 14074000));
    QCOMPARE(slider->value(), 300);
    QVERIFY(pick(s, &daemon, 7074000));
    QCOMPARE(slider->value(), 200);
    slider->setValue(180);
    QVERIFY(pick(s, &daemon, 14074000));
    QCOMPARE(slider->value(), 300);
    slider->setValue(250);
    QVERIFY(pick(s, &daemon, 7074000));
    QCOMPARE(slider->value(), 180);
    QVERIFY(pick(s, &daemon, 14074000));
    QCOMPARE(slider->value(), 250);

    // The rig's own knob to 30 m, once the window's own retune has settled.
    QVERIFY(kova_test::own_retune_settled(*s.window, 14074000));
    daemon.ask({"F", "10136000"});
    QTRY_COMPARE_WITH_TIMEOUT(s.child<QComboBox>("bandComboBox")->currentText(),
                              QStringLiteral("30m"), 10000);
    QCOMPARE(slider->value(), 150);
    slider->setValue(160);

    s.window->close();
    auto const saved = s.settings->value("Common/pwrBandTxMemory").toHash();
    QCOMPARE(s.settings->value("Common/OutAttenuation").toInt(), 160);
    QCOMPARE(saved.value("40mFT8").toInt(), 180);
    QCOMPARE(saved.value("20mFT8").toInt(), 250);
    QCOMPARE(saved.value("30mFT8").toInt(), 160);

    // The next start begins on the level left.
    s.window.reset();
    auto again = start(&daemon, {}, true);
    QTRY_VERIFY_WITH_TIMEOUT(again.window->dial()->rigStateKnown(), 15000);
    QCOMPARE(again.child<QSlider>("outAttenuation")->value(), 160);
  }

  // Keyed by Tune in emulated split on 20 m, the operator turns the radio
  // to 40 m: the tune halts, and the radio stays on 40 m once unkeyed, the
  // window with it, instead of being sent back to the old band's receive
  // frequency.
  void keyed_split_follows_the_band_the_rig_went_to()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    auto s = start(&daemon, {{"Configuration/SplitMode", "split_mode_emulate"}});
    kova_test::ClockDriver clock {s.window->programClock(), evening};
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 15000);
    QVERIFY(pick(s, &daemon, 14074000));
    s.child<QSpinBox>("TxFreqSpinBox")->setValue(2500);
    // The window's own retune has settled: a band now comes from the rig.
    QVERIFY(kova_test::own_retune_settled(*s.window, 14074000));
    auto *tune = s.child<QPushButton>("tuneButton");
    tune->click();
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"t"}), QStringLiteral("1"), 10000);
    // Emulated split: the radio sends 1,000 Hz above the dial.
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QStringLiteral("14075000"), 10000);

    daemon.ask({"F", "7074500"});
    QTRY_VERIFY_WITH_TIMEOUT(!tune->isChecked(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"t"}), QStringLiteral("0"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!s.window->dial()->rigState().ptt, 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(s.window->stationState().dialFrequency() == 7074500 &&
                                  s.window->dial()->rigState().rx_frequency == 7074500,
                              "the window at the rig's 40 m dial", 10000);
    // Several polls after the release: the radio is not sent back.
    QTest::qWait(2500);
    QCOMPARE(daemon.ask({"f"}), QStringLiteral("7074500"));
    QCOMPARE(s.window->stationState().dialFrequency(), quint64 {7074500});
    QCOMPARE(s.child<QComboBox>("bandComboBox")->currentText(), QStringLiteral("40m"));
  }

  // Keyed by Tune, the operator chooses another band (or two, one after
  // the other): the rig stays where it is while it sends, and once the
  // transmission has ended and the rig is released it goes to the band
  // chosen last, with one frequency command and none for a band chosen
  // before it; the window's dial, label and band go with it. In FT8 the
  // choice itself halts the transmission; in WSPR it goes on until the
  // operator ends it, with Tune or Halt Tx.
  void a_band_chosen_while_keyed_is_taken_after_the_release_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<quint64>("from");
    QTest::addColumn<QList<quint64>>("chosen");
    QTest::addColumn<QByteArray>("ended");  // the button that ends it, or none
    QTest::newRow("FT8, the choice halts")
        << "FT8" << quint64 {14074000} << QList<quint64> {7074000} << QByteArray {};
    QTest::newRow("FT8, two choices")
        << "FT8" << quint64 {14074000} << QList<quint64> {7074000, 10136000} << QByteArray {};
    QTest::newRow("WSPR, Tune ended")
        << "WSPR" << quint64 {14095600} << QList<quint64> {7038600} << QByteArray {"tuneButton"};
    QTest::newRow("WSPR, Halt Tx")
        << "WSPR" << quint64 {14095600} << QList<quint64> {7038600} << QByteArray {"stopTxButton"};
    QTest::newRow("WSPR, two choices")
        << "WSPR" << quint64 {14095600} << QList<quint64> {7038600, 10138700}
        << QByteArray {"tuneButton"};
  }

  void a_band_chosen_while_keyed_is_taken_after_the_release()
  {
    QFETCH(QString, mode);
    QFETCH(quint64, from);
    QFETCH(QList<quint64>, chosen);
    QFETCH(QByteArray, ended);
    KOVA_REQUIRE_PULSE(m_pulseState);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    rig_test::CommandTap tap {daemon.port()};
    QVERIFY(tap.listening());
    auto s = start(&daemon, {{"Common/Mode", mode}}, false, &tap);
    kova_test::ClockDriver clock {s.window->programClock(), evening};
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 15000);
    QVERIFY(pick(s, &daemon, from));
    auto const &state = s.window->stationState();
    auto *dial = s.window->dial();
    auto *tune = s.child<QPushButton>("tuneButton");
    tune->click();
    QTRY_VERIFY_WITH_TIMEOUT(dial->rigState().ptt, 10000);
    QCOMPARE(daemon.ask({"t"}), QStringLiteral("1"));
    int const keyedAt = tap.lines().lastIndexOf(QStringLiteral("T 1"));
    QVERIFY(keyedAt >= 0);

    auto *combo = s.child<QComboBox>("bandComboBox");
    for (auto const hz : chosen) {
      int const row = kova_test::combo_row(combo, s.window->configuration()->frequencies(), hz);
      QVERIFY(row >= 0);
      combo->setCurrentIndex(row);
      emit combo->activated(row);
    }
    if (!ended.isEmpty()) {
      // Several of the rig's polls while it still sends.
      QTest::qWait(2000);
      QCOMPARE(daemon.ask({"t"}), QStringLiteral("1"));
      QCOMPARE(daemon.ask({"f"}), QString::number(from));
      s.child<QPushButton>(ended.constData())->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!tune->isChecked(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!dial->rigState().ptt, 10000);
    QCOMPARE(daemon.ask({"t"}), QStringLiteral("0"));
    quint64 const last = chosen.last();
    QTRY_COMPARE_WITH_TIMEOUT(dial->rigState().rx_frequency, last, 10000);
    QCOMPARE(daemon.ask({"f"}), QString::number(last));
    QTRY_COMPARE_WITH_TIMEOUT(
        s.child<QLabel>("labDialFreq")->text(),
        Radio::pretty_frequency_MHz_string(Radio::Frequency {last}, QLocale {}), 10000);
    // Several polls after the move: the rig and the window stay.
    QTest::qWait(2500);
    QCOMPARE(daemon.ask({"f"}), QString::number(last));
    QCOMPARE(state.dialFrequency(), last);
    QCOMPARE(combo->currentText(), s.window->configuration()->bands()->find(last));

    // Nothing moved the rig while it was keyed; the release was followed by
    // the one move to the band chosen last.
    auto const sent = tap.lines().mid(keyedAt);
    int const releasedAt = sent.indexOf(QStringLiteral("T 0"));
    QVERIFY(releasedAt > 0);
    QCOMPARE(frequencies_set(sent.mid(0, releasedAt)), QList<quint64> {});
    QCOMPARE(frequencies_set(sent.mid(releasedAt)), QList<quint64> {last});
  }

  // A contact logged on 20 m: after a move to 40 m the label no longer
  // names it and its time lies seven periods further back.
  void band_change_forgets_the_last_logged_contact()
  {
    auto s = start(nullptr, {{"Common/DialFreq", 14074000}});
    MainWindow &window = *s.window;
    QVERIFY(pick(s, nullptr, 14074000));
    s.child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    s.child<QLineEdit>("dxGridEntry")->setText(QStringLiteral("EN52"));
    s.child<QPushButton>("logQSOButton")->click();
    auto *dialog = window.findChild<LogQSO *>();
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 5000);
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    auto labels = [&window] {
      QStringList texts;
      for (auto *label : window.findChildren<QLabel *>())
        if (label->text().startsWith(QLatin1String("Logd")))
          texts << label->text();
      return texts;
    };
    QTRY_COMPARE_WITH_TIMEOUT(labels(), QStringList {QStringLiteral("Logd W9XYZ")}, 5000);
    LoggingControl const &logging = *window.loggingControl();
    QCOMPARE(logging.lastLoggedTime().toMSecsSinceEpoch(), evening);

    QVERIFY(pick(s, nullptr, 7074000));
    QCOMPARE(labels(), QStringList {QStringLiteral("Logd ")});
    QCOMPARE(logging.lastLoggedTime().toMSecsSinceEpoch(), evening - 7 * 15 * 1000);
  }
};

QTEST_MAIN(TestWindowRigReadings)
#include "tst_window_rig_readings.moc"
