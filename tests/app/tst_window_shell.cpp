// SPDX-License-Identifier: GPL-3.0-or-later
// The station window's shell with the stand-in decoder beside it: closing
// takes a keyed rig (Hamlib's daemon on its dummy radio) off line and ends
// the program even with help windows open; the power column and the S meter
// button follow what the rig is asked to read; the timing lamps follow each
// replayed period's lag and Tx-background result on the pinned program
// clock; the band activity pane keeps the sideways position the operator
// dragged it to when new decodes arrive; a status bar message is not drawn
// under a field shown meanwhile.

#include <QAction>
#include <QApplication>
#include <QAudioFormat>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "audio/bwffile.h"
#include "core/kovadatetime.h"
#include "decodes/displaytext.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/look/style/reserved_label.h"
#include "mainwindow/look/style/window_style.h"
#include "mainwindow/look/window_look.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/rig/rigctld.h"
#include "tests/support/window_fixture.h"

namespace
{
  // 12:00:00 UTC on the day of the recordings' names.
  qint64 const noon = QDateTime {QDate {2026, 12, 12}, QTime {12, 0}, Qt::UTC}.toMSecsSinceEpoch();

  QStringList recorded(QString const &path)
  {
    QFile f {path};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  // The help windows on the screen.
  QList<QWidget *> help_windows()
  {
    QList<QWidget *> found;
    for (auto *widget : QApplication::topLevelWidgets())
      if (widget->inherits("HelpTextWindow") && widget->isVisible())
        found << widget;
    return found;
  }
}

class TestWindowShell : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  // A window over a settings file of exactly these bytes.
  kova_test::Station make(QByteArray const &ini, kova_test::Show show = kova_test::Show::no)
  {
    kova_test::name_application(QStringLiteral("shell"), ++m_run);
    auto const path = m_dir.filePath(QStringLiteral("s%1.ini").arg(m_run));
    QFile f {path};
    f.open(QIODevice::WriteOnly);
    f.write(ini);
    f.close();
    return kova_test::start_station(path, &m_network, {}, show);
  }

  // Replays the recording of period `index` (15 s from noon on): the pinned
  // clock moves on by `lateMs` once the decoder has the period, so that its
  // decode closes that much later, and the period is waited for to close.
  void replay(MainWindow &window, QString const &folder, QString const &record, int index,
              qint64 lateMs)
  {
    auto const name = QStringLiteral("261212_1200%1.wav").arg(index * 15, 2, 10, QLatin1Char('0'));
    QVERIFY(kova_test::write_silent_recording(QDir {folder}.filePath(name), 15));
    auto *clock = window.programClock();
    clock->pin_system_time(noon + index * 15000 + 15000);
    window.fileMenu()->openRecording(QDir {folder}.filePath(name));
    QTRY_VERIFY_WITH_TIMEOUT(recorded(record).filter("period:").size() == index + 1, 10000);
    clock->advance_pinned_time(lateMs);
    QTRY_VERIFY_WITH_TIMEOUT(window.findChild<QWidget *>("DecodeButton")->isEnabled(), 10000);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
  }

  void cleanup()
  {
    qunsetenv("KOVA_STANDIN_SCRIPT");
    qunsetenv("KOVA_STANDIN_RECORD");
  }

  // Closing unkeys the radio and closes the link before the window goes.
  void closing_takes_the_keyed_rig_off_line()
  {
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    bool online = false;
    auto s = make("[Configuration]\nMyCall=K1ABC\nMyGrid=FN42\nRig=Hamlib NET rigctl\n"
                  "CATNetworkPort=" +
                      daemon.address().toLatin1() + "\nPolling=1\nPTTMethod=PTT_method_CAT\n",
                  kova_test::Show::yes);
    auto *config = s.window->configuration();
    connect(config, &Configuration::transceiver_update, this,
            [&online](Transceiver::TransceiverState const &state) { online = state.online; });
    // The window brought its rig on line as it started.
    QVERIFY(config->is_transceiver_online());
    QTRY_VERIFY_WITH_TIMEOUT(online, 10000);
    config->transceiver_ptt(true);
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"t"}), QStringLiteral("1"), 10000);

    QVERIFY(s.window->close());
    QVERIFY(!config->is_transceiver_online());
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"t"}), QStringLiteral("0"), 10000);
  }

  // The column of the power and SWR labels keeps the width of its widest
  // values while the rig is asked for its power; the S meter button says
  // what the rig is asked for: once the rig "None" has reported, its level
  // of no reading (-60 dB) in the units chosen.
  void power_column_and_s_meter_follow_the_settings_data()
  {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("reserved");
    QTest::addColumn<QString>("sMeter");
    QTest::addColumn<bool>("sMeterEnabled");
    QTest::newRow("power and S units") << QByteArray {"[Configuration]\nCATRequestPower=true\n"
                                                      "CATRequestSNR=true\n[Common]\n"
                                                      "SMeterUnits=true\n"}
                                       << true << "S0-06dB" << true;
    QTest::newRow("S meter in dBm, no power")
        << QByteArray {"[Configuration]\nCATRequestPower=false\nCATRequestSNR=true\n[Common]\n"
                       "SMeterUnits=false\n"}
        << false << "-133 dBm" << true;
    QTest::newRow("neither") << QByteArray {"[Configuration]\nCATRequestSNR=false\n"} << false
                             << "S meter" << false;
  }
  void power_column_and_s_meter_follow_the_settings()
  {
    QFETCH(QByteArray, ini);
    QFETCH(bool, reserved);
    QFETCH(QString, sMeter);
    QFETCH(bool, sMeterEnabled);
    auto s = make(ini);
    kova_test::settle_start(*s.window);
    auto *power = s.child<ReservedLabel>("PWRlabel");
    auto *swr = s.child<ReservedLabel>("SWRlabel");
    auto *button = s.child<QPushButton>("S_meter_button");
    QCOMPARE(button->text(), sMeter);
    QCOMPARE(button->isEnabled(), sMeterEnabled);
    if (!reserved) {
      QVERIFY(power->reserve().isEmpty());
      QVERIFY(swr->reserve().isEmpty());
      return;
    }
    QCOMPARE(power->reserve(), pwr_column::wattsWidest(QStringLiteral("Pwr<br>%1 W")));
    QCOMPARE(swr->reserve(), pwr_column::swrWidest());
    // As the rig's reports change the texts, the column keeps its width.
    power->setText(QStringLiteral("Pwr<br>5 W"));
    swr->setText(QStringLiteral("swr\n1.00"));
    auto const powerWidth = power->sizeHint().width();
    auto const swrWidth = swr->sizeHint().width();
    power->setText(QStringLiteral("Pwr<br>100 W"));
    swr->setText(QStringLiteral("swr\n99.99"));
    QCOMPARE(power->sizeHint().width(), powerWidth);
    QCOMPARE(swr->sizeHint().width(), swrWidth);
  }

  // Replayed FT8 periods on the pinned clock: the Rx lamp by how late each
  // main decode closed, the Tx lamp by how its background pass ended; a
  // non-FT mode leaves both dark. The band activity pane keeps the sideways
  // position the operator dragged it to when the next decodes arrive.
  void timing_lamps_and_scroll_memory_follow_the_periods()
  {
    QString const script = m_dir.filePath("lamps.txt");
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      // Each period waits for the test to move the clock on.
      f.write("@period\n!sleep 600\n"
              "120000 -12  0.2 1504 ~  CQ LZ2HV KN22\n"
              "!background\n"
              "120000 -20  0.1  812 ~  CQ W9XYZ EN37\n"
              "@period\n!sleep 600\n"
              "120015  -9  0.1 1507 ~  K1ABC LZ2HV -11\n"
              "!background\n!cutshort\n"
              "@period\n!sleep 600\n"
              "120030  -3  0.3 1504 ~  LZ2HV K1ABC R-05\n"
              "!background\n");
    }
    QString const record = m_dir.filePath("lamps-record.txt");
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());
    auto s = make("[Configuration]\nMyCall=K1ABC\nMyGrid=FN42\n[Common]\nMode=FT8\n"
                  "FT8BackgroundEnabled=true\n",
                  kova_test::Show::yes);
    MainWindow &window = *s.window;
    auto *rx = s.child<QLabel>("labelRxTiming");
    auto *tx = s.child<QLabel>("labelTxTiming");
    bool const dark = s.child<QAction>("actionUse_dark_style")->isChecked();
    auto const lamp = [dark](int level) { return window_style::timing_lamp_style(level, dark); };
    // Nothing decoded yet: both dark.
    QCOMPARE(rx->styleSheet(), lamp(3));
    QVERIFY(!rx->isEnabled());
    QVERIFY(!tx->isEnabled());

    auto *band = s.child<DisplayText>("decodedTextBrowser");
    // The form's pane lays its lines out to its width; a narrow pane that
    // keeps its lines whole scrolls sideways.
    band->setLineWrapMode(QTextEdit::NoWrap);
    band->setMaximumWidth(160);
    QDir {m_dir.path()}.mkpath("rec");
    QString const folder = m_dir.filePath("rec");

    // In time: 1.2 s before the period's end, as an early start closes.
    replay(window, folder, record, 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(tx->styleSheet(), lamp(0), 10000);
    QCOMPARE(rx->styleSheet(), lamp(0));
    QVERIFY(rx->isEnabled());
    QVERIFY(tx->isEnabled());

    // The operator drags the pane sideways; the next decodes keep it there.
    auto *bar = band->horizontalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 40, 5000);
    bar->setSliderDown(true);
    bar->setSliderPosition(40);
    bar->setSliderDown(false);
    QCOMPARE(bar->value(), 40);

    // 2.3 s late: yellow; the background pass was cut short by the next
    // decode: red.
    replay(window, folder, record, 1, 3500);
    QTRY_COMPARE_WITH_TIMEOUT(tx->styleSheet(), lamp(2), 10000);
    QCOMPARE(rx->styleSheet(), lamp(1));
    QVERIFY(band->toPlainText().contains("K1ABC LZ2HV -11"));
    QCOMPARE(bar->value(), 40);

    // 3.8 s late: red; the background pass ended in time again.
    replay(window, folder, record, 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(tx->styleSheet(), lamp(0), 10000);
    QCOMPARE(rx->styleSheet(), lamp(2));
    QCOMPARE(bar->value(), 40);

    // JT65 has no lag to show.
    window.stationState().setMode(QStringLiteral("JT65"));
    QCOMPARE(rx->styleSheet(), lamp(3));
    QCOMPARE(tx->styleSheet(), lamp(3));
    QVERIFY(!rx->isEnabled());
    QVERIFY(!tx->isEnabled());
    window.programClock()->unpin_system_time();
  }

  // A message in the status bar is drawn where the bar's fields are: a
  // field shown while it is there (the Wait and Call label, the watchdog's)
  // waits until it goes, instead of being drawn over the text; the whole
  // text is the bar's tool tip, also where it is too long to show whole.
  void status_message_is_not_drawn_under_a_field()
  {
    auto s = make("[Configuration]\nMyCall=K1ABC\nMyGrid=FN42\n", kova_test::Show::yes);
    auto *bar = s.window->statusBar();
    auto *look = s.window->look();
    QString const text {"Rig Control Error: Hamlib error: Invalid parameter while setting PTT "
                        "off. The transmitter may still be keyed: check the rig. And then some "
                        "more words, so that it is wider than any window."};
    bar->showMessage(text);
    QCOMPARE(bar->toolTip(), text);
    look->showWaitCallLabel(QStringLiteral("Calling W1AW"), QStringLiteral("W1AW"));
    s.window->transmitControl()->update_watchdog_label();
    QStringList shown;
    for (auto *field : bar->findChildren<QWidget *>(QString {}, Qt::FindDirectChildrenOnly))
      if (field->isVisible() && !field->inherits("QSizeGrip"))
        shown << QString::fromLatin1(field->metaObject()->className());
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(' ')));

    bar->clearMessage();
    QVERIFY(look->waitCallLabel()->isVisible());
    QVERIFY(!look->lastTxLabel()->isVisible());
    QCOMPARE(look->watchdogLabel()->isVisible(), !look->watchdogLabel()->text().isEmpty());
    QVERIFY(look->txStatusLabel()->isVisible());
    QCOMPARE(bar->toolTip(), QString {});
    // Hidden while a message shows, it stays hidden after it.
    bar->showMessage(text);
    look->showWaitCallLabel(QString {}, QString {});
    bar->clearMessage();
    QVERIFY(!look->waitCallLabel()->isVisible());
    QVERIFY(look->lastTxLabel()->isVisible());
  }

  // Last: it runs the application's own event loop until the program ends.
  // The help windows close with the main window, so closing it ends the
  // program.
  void closing_closes_the_help_windows_and_ends_the_program()
  {
    auto s = make("[Configuration]\nMyCall=K1ABC\nMyGrid=FN42\n", kova_test::Show::yes);
    for (auto const *name : {"actionKeyboard_shortcuts", "actionSpecial_mouse_commands",
                             "actionShort_list_of_add_on_prefixes_and_suffixes"})
      s.child<QAction>(name)->trigger();
    QCOMPARE(help_windows().size(), 3);

    QTimer::singleShot(0, s.window.get(), &QWidget::close);
    // A program that does not end is stopped with another status.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(2); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(help_windows().isEmpty());
  }
};

QTEST_MAIN(TestWindowShell)
#include "tst_window_shell.moc"
