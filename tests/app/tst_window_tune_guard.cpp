// SPDX-License-Identifier: GPL-3.0-or-later
// Tune on a dial whose on-air frequency lies in the WSPR sub-band, with
// Hamlib's daemon on its dummy radio keyed over CAT: the rig is never
// asked for push-to-talk, Tune goes off again, the operator is told in a
// warning that leaves the window usable (Halt Tx works while it is open)
// and in the status bar, each time Tune is pressed. Enable Tx there is
// switched off again, and said so each time it is pressed.

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/kovadatetime.h"
#include "mainwindow/bands/dial_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/rig/rigctld.h"
#include "tests/support/window_fixture.h"

namespace
{
  QStringList lines(QString const &path)
  {
    QFile f {path};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  QString allTxt(MainWindow &window)
  {
    return QDir {QStandardPaths::writableLocation(QStandardPaths::DataLocation)}.filePath(
        window.programClock()->currentDateTimeUtc2().toString("yyyyMM") +
        QStringLiteral("_ALL.TXT"));
  }

  // The push-to-talk-on commands among the lines the daemon was sent.
  QStringList keyed(QStringList const &sent)
  {
    return sent.filter(QRegularExpression {R"(^\+?\\?(T|set_ptt)\b.* 1$)"});
  }

  QMessageBox *guardBox(QWidget *window)
  {
    for (auto *box : window->findChildren<QMessageBox *>())
      if (box->isVisible() && box->text() == QLatin1String("WSPR Guard Band"))
        return box;
    return nullptr;
  }
}

class TestWindowTuneGuard : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
  }

  // A window on the daemon through the tap, in FT8, whose rig's knob was
  // turned to 14.0956 MHz: at 1,500 Hz the carrier would be on 14.0971
  // MHz, inside the WSPR sub-band.
  kova_test::Station startInSubBand(rig_test::Rigctld &daemon, rig_test::CommandTap const &tap,
                                    QString const &name)
  {
    kova_test::name_application(name);
    auto values = daemon.window_settings({{"Configuration/MyCall", "K1ABC"},
                                          {"Configuration/MyGrid", "FN42"},
                                          {"Configuration/WriteDecodedDebugALLTXT", true},
                                          {"Common/Mode", "FT8"}});
    values.insert("Configuration/CATNetworkPort", tap.address());
    auto s =
        kova_test::start_station(m_dir.filePath(name + QStringLiteral(".ini")), &m_network, values);
    if (!s.window)
      return s;
    MainWindow &window = *s.window;
    if (!QTest::qWaitFor([&window] { return window.dial()->rigStateKnown(); }, 10000))
      return {};
    auto *combo = s.child<QComboBox>("bandComboBox");
    int const row = kova_test::combo_row(combo, window.configuration()->frequencies(), 14074000);
    if (row < 0)
      return {};
    combo->setCurrentIndex(row);
    emit combo->activated(row);
    if (!QTest::qWaitFor([&daemon] { return daemon.ask({"f"}) == QLatin1String("14074000"); },
                         10000))
      return {};
    s.child<QSpinBox>("TxFreqSpinBox")->setValue(1500);
    daemon.ask({"F", "14095600"});
    if (!QTest::qWaitFor([&window] { return window.stationState().dialFrequency() == 14095600; },
                         10000))
      return {};
    return s;
  }

  // Tune, or Enable Tx, pressed twice: neither keys the rig; Tune goes off
  // again and Enable Tx is switched off again, each press said so in the
  // status bar, the warning box shown once for the frequency.
  void a_press_in_the_wspr_sub_band_never_keys_data()
  {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("told");
    QTest::newRow("Tune") << QByteArray {"tuneButton"}
                          << "Tune refused: the Tx frequency lies in the WSPR sub-band";
    QTest::newRow("Enable Tx") << QByteArray {"enableTxButton"}
                               << "Enable Tx switched off: the Tx frequency lies in the WSPR "
                                  "sub-band";
  }

  void a_press_in_the_wspr_sub_band_never_keys()
  {
    QFETCH(QByteArray, button);
    QFETCH(QString, told);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    rig_test::CommandTap tap {daemon.port()};
    QVERIFY(tap.listening());
    auto s =
        startInSubBand(daemon, tap, QStringLiteral("guard %1").arg(QString::fromLatin1(button)));
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    StationState &state = window.stationState();

    // Everything the attempt does, seen as it happens: a modal loop (which
    // would hold Halt Tx and this test alike) is noted and closed.
    QStringList modal;
    bool pttReported = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&modal] {
      if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
        modal << box->metaObject()->className();
        box->done(QDialog::Accepted);
      }
    });
    watch.start(20);
    connect(window.configuration(), &Configuration::transceiver_update, this,
            [&pttReported](Transceiver::TransceiverState const &rig) { pttReported |= rig.ptt; });

    auto *pressed = s.child<QPushButton>(button.constData());
    auto *haltTx = s.child<QPushButton>("stopTxButton");
    int const sentBefore = tap.lines().size();
    for (int press = 0; press < 2; ++press) {
      window.statusBar()->clearMessage();
      QTest::mouseClick(pressed, Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(!pressed->isChecked() && !state.tuning() && !state.txEnabled(),
                               5000);
      // A few of the rig's polls after the press: nothing was keyed.
      QTest::qWait(2000);
      QCOMPARE(keyed(tap.lines().mid(sentBefore)), QStringList {});
      QVERIFY(!pttReported);
      QCOMPARE(daemon.ask({"t"}), QStringLiteral("0"));
      QCOMPARE(modal, QStringList {});
      QCOMPARE(window.statusBar()->currentMessage(), told);
      QCOMPARE(s.child<QPushButton>("tuneButton")->text(), QStringLiteral("&Tune"));
      if (press == 0) {
        // Shown once for the frequency, and not in the way of Halt Tx.
        QVERIFY(guardBox(&window));
        QCOMPARE(guardBox(&window)->informativeText(),
                 QStringLiteral("Please choose another Tx frequency. KOVA will not knowingly "
                                "transmit another mode in the WSPR sub-band."));
        QVERIFY(!QApplication::activeModalWidget());
        int const halts = lines(allTxt(window)).filter("Halt Tx button clicked").size();
        QTest::mouseClick(haltTx, Qt::LeftButton);
        QCOMPARE(lines(allTxt(window)).filter("Halt Tx button clicked").size(), halts + 1);
        guardBox(&window)->done(QMessageBox::Ok);
      } else {
        QVERIFY(!guardBox(&window));
      }
    }
    watch.stop();
    QCOMPARE(state.dialFrequency(), quint64 {14095600});
  }
};

QTEST_MAIN(TestWindowTuneGuard)
#include "tst_window_tune_guard.moc"
