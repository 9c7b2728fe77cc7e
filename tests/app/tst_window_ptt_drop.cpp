// SPDX-License-Identifier: GPL-3.0-or-later
// The rig releasing push-to-talk by itself while the station tunes, in the
// running window with Hamlib's daemon on its dummy radio (keyed over CAT) and
// a private PulseAudio null sink as the sound card. A second client of the
// daemon unkeys the radio from outside: the window halts the tune and says
// so, and no report of the rig moves it: with split emulated ("fake it") the
// radio sits on the transmit frequency when it drops push-to-talk, and that
// is no new dial. The operator's own end of a tune is no drop. A transmit
// offset that would leave the band is not sent: the rig stays on its dial.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "core/frequencylist.h"
#include "core/kovadatetime.h"
#include "core/radio.h"
#include "mainwindow/bands/dial_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/alltxt.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/rig/rigctld.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"

namespace
{
  qint64 const evening =
      QDateTime {QDate {2026, 12, 13}, QTime {21, 0, 7}, Qt::UTC}.toMSecsSinceEpoch();

  QStringList all_txt()
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    QFile f {data.filePath(alltxt::file_name(QDateTime::fromMSecsSinceEpoch(evening, Qt::UTC)))};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  // The dial-change header lines of ALL.TXT.
  QStringList headers()
  {
    QStringList found;
    for (auto const &line : all_txt())
      if (line.contains(QLatin1String(" MHz  ")) && line.contains(QLatin1String(" KOVA v")) &&
          !line.contains(QLatin1String("Transmitting")))
        found << line;
    return found;
  }

  int rig_halts()
  {
    return all_txt().filter(QStringLiteral("Halt Tx from rig detected")).size();
  }

  // The frequencies of the set-frequency commands among the window's lines
  // to the daemon.
  QStringList frequency_commands(QStringList const &lines)
  {
    QStringList found;
    QRegularExpression const command {R"(^\+?\\?(F|set_freq)\s+(\S+\s+)?(\d+))"};
    for (auto const &line : lines) {
      auto const match = command.match(line);
      if (match.hasMatch())
        found << match.captured(3);
    }
    return found;
  }

  // The commands among `commanded` that take the rig off `dial`. A link the
  // machine's load broke (an answer later than the rig's timeout) is opened
  // again, and each opening probes the rig's frequency resolution: a step 55
  // Hz (then perhaps 51 Hz) past the dial's hundreds and straight back to the
  // dial. That moves nothing and is left out.
  QStringList moves_off(QStringList const &commanded, quint64 dial)
  {
    quint64 const base = dial - dial % 100;
    QStringList const probe {QString::number(base + 55), QString::number(base + 51)};
    QString const back = QString::number(dial);
    QStringList off;
    for (int i = 0; i < commanded.size(); ++i) {
      if (commanded[i] == back)
        continue;
      if (probe.contains(commanded[i]) && commanded.indexOf(back, i + 1) > i)
        continue;
      off << commanded[i];
    }
    return off;
  }
}

class TestWindowPttDrop : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;
  int m_run {0};

  struct Rig
  {
    rig_test::Rigctld daemon;
    std::unique_ptr<rig_test::CommandTap> tap;
  };

  // A station on the daemon through a tap that keeps the window's command
  // lines, split as `split` says.
  kova_test::Station start(Rig &rig, QString const &split)
  {
    kova_test::name_application(QStringLiteral("ptt drop"), ++m_run);
    auto values = rig.daemon.window_settings({{"Configuration/MyCall", "K1ABC"},
                                              {"Configuration/MyGrid", "FN42"},
                                              {"Configuration/SplitMode", split},
                                              {"Configuration/SoundOutName", "kova_null"},
                                              {"Configuration/WriteDecodedDebugALLTXT", true},
                                              {"Common/Mode", "FT8"}});
    values.insert("Configuration/CATNetworkPort", rig.tap->address());
    auto const path = m_dir.filePath(QStringLiteral("d%1.ini").arg(m_run));
    QFile::remove(path);
    auto s = kova_test::start_station(path, &m_network, values, kova_test::Show::no);
    s.window->programClock()->pin_system_time(evening);
    return s;
  }

  // The window on line with its dial on `dial` at the rig (picked in the
  // band combo when it is a working frequency, else turned at the rig), Tx
  // audio at 2,500 Hz; false when it did not get there.
  static bool settle(kova_test::Station &s, Rig &rig, quint64 dial)
  {
    auto *combo = s.child<QComboBox>("bandComboBox");
    auto *label = s.child<QLabel>("labDialFreq");
    [&] { QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 15000); }();
    if (!s.window->dial()->rigStateKnown())
      return false;
    int const row = kova_test::combo_row(combo, s.window->configuration()->frequencies(), dial);
    if (row >= 0) {
      combo->setCurrentIndex(row);
      emit combo->activated(row);
    } else {
      // The window takes a band it did not ask for as the rig's own move
      // only after its own retune has settled.
      if (!kova_test::own_retune_settled(*s.window, s.window->stationState().dialFrequency()))
        return false;
      rig.daemon.ask({"F", QString::number(dial)});
    }
    QString const shown = Radio::pretty_frequency_MHz_string(Radio::Frequency {dial}, QLocale {});
    [&] {
      QTRY_COMPARE_WITH_TIMEOUT(rig.daemon.ask({"f"}), QString::number(dial), 10000);
      QTRY_COMPARE_WITH_TIMEOUT(label->text(), shown, 10000);
    }();
    s.child<QSpinBox>("TxFreqSpinBox")->setValue(2500);
    return label->text() == shown && s.window->stationState().dialFrequency() == dial;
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

  void the_rig_dropping_ptt_halts_the_tune_data()
  {
    QTest::addColumn<QString>("split");
    QTest::addColumn<quint64>("keyedOn");  // where the rig transmits the tune
    QTest::newRow("split emulated") << "split_mode_emulate" << quint64 {14075000};
    QTest::newRow("no split") << "split_mode_none" << quint64 {14074000};
  }

  // Tune on, then the radio is unkeyed from outside: the tune ends with
  // Enable Tx off and a word to the operator, the radio stays unkeyed on
  // the dial, and over several polls nothing moves it, the dial label and
  // ALL.TXT's header lines stay. The operator's own end of a tune is no
  // drop.
  void the_rig_dropping_ptt_halts_the_tune()
  {
    QFETCH(QString, split);
    QFETCH(quint64, keyedOn);
    KOVA_REQUIRE_PULSE(m_pulseState);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    Rig rig;
    QVERIFY(rig.daemon.start());
    rig.tap = std::make_unique<rig_test::CommandTap>(rig.daemon.port());
    QVERIFY(rig.tap->listening());
    quint64 const dial = 14074000;
    auto s = start(rig, split);
    kova_test::ClockDriver clock {s.window->programClock(), evening};
    QVERIFY(settle(s, rig, dial));
    auto *tune = s.child<QPushButton>("tuneButton");
    auto *enableTx = s.child<QPushButton>("enableTxButton");
    auto *label = s.child<QLabel>("labDialFreq");
    QString const shown = label->text();
    int const haltsBefore = rig_halts();

    // The operator's own tune, started and ended: no drop.
    tune->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.daemon.ask({"t"}), QStringLiteral("1"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(s.window->transmitControl()->rigState().ptt, 10000);
    tune->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.daemon.ask({"t"}), QStringLiteral("0"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!s.window->transmitControl()->rigState().ptt, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(rig.daemon.ask({"f"}), QString::number(dial), 10000);
    QCOMPARE(rig_halts(), haltsBefore);

    // Tuning, with Enable Tx on (the tune holds push-to-talk, so no
    // transmission starts): a halt turns it off.
    tune->click();
    QVERIFY(tune->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(rig.daemon.ask({"t"}), QStringLiteral("1"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(s.window->transmitControl()->rigState().ptt, 10000);
    enableTx->click();
    QVERIFY(enableTx->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(rig.daemon.ask({"f"}), QString::number(keyedOn), 10000);
    QStringList const headersBefore = headers();
    int const linesBefore = rig.tap->lines().size();

    // A second client of the daemon unkeys the radio.
    rig.daemon.ask({"T", "0"});
    QTRY_VERIFY_WITH_TIMEOUT(!tune->isChecked(), 10000);
    QCOMPARE(rig_halts(), haltsBefore + 1);
    QVERIFY(!enableTx->isChecked());
    QVERIFY(!s.window->stationState().tuning());
    QTRY_VERIFY_WITH_TIMEOUT(
        s.window->statusBar()->currentMessage().contains("released push-to-talk by itself"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!s.window->stationState().transmitting(), 5000);

    // Several polls later: unkeyed on the dial, nothing else commanded.
    QTRY_COMPARE_WITH_TIMEOUT(rig.daemon.ask({"f"}), QString::number(dial), 10000);
    QTest::qWait(3500);
    QCOMPARE(rig.daemon.ask({"t"}), QStringLiteral("0"));
    QCOMPARE(rig.daemon.ask({"f"}), QString::number(dial));
    QStringList const commanded = frequency_commands(rig.tap->lines().mid(linesBefore));
    QVERIFY2(moves_off(commanded, dial).isEmpty(), qPrintable(commanded.join(' ')));
    QCOMPARE(s.window->stationState().dialFrequency(), dial);
    QCOMPARE(label->text(), shown);
    QCOMPARE(headers(), headersBefore);
  }

  // Near the top of the band the 1,000 Hz split offset of 2,500 Hz audio
  // would put the transmitter above the band: the rig is not sent there and
  // tunes on its dial.
  void a_split_offset_never_leaves_the_band()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    Rig rig;
    QVERIFY(rig.daemon.start());
    rig.tap = std::make_unique<rig_test::CommandTap>(rig.daemon.port());
    QVERIFY(rig.tap->listening());
    quint64 const dial = 14349500;
    auto s = start(rig, QStringLiteral("split_mode_emulate"));
    kova_test::ClockDriver clock {s.window->programClock(), evening};
    QVERIFY(settle(s, rig, dial));
    auto *tune = s.child<QPushButton>("tuneButton");
    int const linesBefore = rig.tap->lines().size();
    tune->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.daemon.ask({"t"}), QStringLiteral("1"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(s.window->transmitControl()->rigState().ptt, 10000);
    QCOMPARE(rig.daemon.ask({"f"}), QString::number(dial));
    tune->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.daemon.ask({"t"}), QStringLiteral("0"), 10000);
    QStringList const commanded = frequency_commands(rig.tap->lines().mid(linesBefore));
    QVERIFY2(!commanded.contains(QStringLiteral("14350500")), qPrintable(commanded.join(' ')));
    QVERIFY2(all_txt().filter("outside the band of the dial").size() >= 1,
             qPrintable(all_txt().mid(all_txt().size() - 5).join('\n')));
  }
};

QTEST_MAIN(TestWindowPttDrop)
#include "tst_window_ptt_drop.moc"
