// SPDX-License-Identifier: GPL-3.0-or-later
// The dial on the station window, with rig "None" and with Hamlib's daemon
// on its dummy radio: the window brings its rig on line as it starts, the
// dial follows the rig and each move of it writes one header line to
// ALL.TXT; the band combo, the dial label's wheel and clicks and the band
// buttons retune, never across a band edge; a frequency outside the bands
// shows "OOB"; a start-up failure of a rig that cannot be reached waits for
// the operator's dialog to close before it asks.

#include <QAction>
#include <QApplication>
#include <QAudioFormat>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include "audio/bwffile.h"
#include "core/bands.h"
#include "core/frequencylist.h"
#include "core/kovadatetime.h"
#include "core/radio.h"
#include "mainwindow/bands/band_hopping.h"
#include "mainwindow/bands/dial_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/alltxt.h"
#include "mainwindow/station/station_state.h"
#include "rig/transceiver.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/rig/rigctld.h"
#include "tests/support/window_fixture.h"

namespace
{
  qint64 const evening =
      QDateTime {QDate {2026, 12, 13}, QTime {21, 0, 7}, Qt::UTC}.toMSecsSinceEpoch();

  QStringList all_txt_headers()
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    QFile f {data.filePath(alltxt::file_name(QDateTime::fromMSecsSinceEpoch(evening, Qt::UTC)))};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    QStringList found;
    for (auto const &line : QString::fromUtf8(f.readAll()).split('\n'))
      if (line.contains(QLatin1String(" MHz  ")) && line.contains(QLatin1String(" KOVA v")) &&
          !line.contains(QLatin1String("Transmitting")))
        found << line.section(QLatin1String(" KOVA v"), 0, 0);
    return found;
  }

  // The label's text for a dial.
  QString shown(quint64 hz)
  {
    return Radio::pretty_frequency_MHz_string(Radio::Frequency {hz}, QLocale {});
  }

  // The x of the middle of character `at` of the dial label's centred text.
  int x_of_character(QLabel *label, int at)
  {
    QFontMetrics const fm {label->font()};
    QString const text = label->text();
    QRect const r = label->contentsRect();
    int const x0 = r.left() + label->margin() +
                   (r.width() - 2 * label->margin() - fm.horizontalAdvance(text)) / 2;
    return x0 + (fm.horizontalAdvance(text.left(at)) + fm.horizontalAdvance(text.left(at + 1))) / 2;
  }

  // The colour of the band combo's text field as drawn, at its right end
  // clear of the text.
  QColor field_colour(QComboBox *combo)
  {
    QImage const image = combo->grab().toImage();
    QRect const field = combo->lineEdit()->geometry();
    return image.pixelColor(field.right() - 2, field.center().y());
  }

  void wheel(QLabel *label, int x, int delta)
  {
    QPointF const pos {static_cast<qreal>(x), label->height() / 2.0};
    QWheelEvent e {pos,
                   label->mapToGlobal(pos.toPoint()),
                   QPoint {},
                   QPoint {0, delta},
                   Qt::NoButton,
                   Qt::NoModifier,
                   Qt::NoScrollPhase,
                   false};
    QApplication::sendEvent(label, &e);
  }
}

class TestWindowBands : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  kova_test::Station start(QVariantMap values, kova_test::Show show = kova_test::Show::no)
  {
    kova_test::name_application(QStringLiteral("bands"), ++m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    auto const path = m_dir.filePath(QStringLiteral("b%1.ini").arg(m_run));
    QFile::remove(path);
    auto station = kova_test::start_station(path, &m_network, values, show);
    station.window->programClock()->pin_system_time(evening);
    return station;
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
  }

  void cleanup()
  {
    for (auto *widget : QApplication::topLevelWidgets())
      if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
        box->close();
  }

  // The daemon's dummy radio, moved at the radio: the window's dial, label
  // and band follow, the lamp turns green and Read goes grey, and each move
  // writes one header line to ALL.TXT, none while the dial stays.
  void dial_follows_the_rig()
  {
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    auto s = start(daemon.window_settings());
    auto *label = s.child<QLabel>("labDialFreq");
    auto *read = s.child<QPushButton>("readFreq");
    auto *combo = s.child<QComboBox>("bandComboBox");
    // On line as it starts: the window is told the dummy radio's dial.
    bool const dark = s.child<QAction>("actionUse_dark_style")->isChecked();
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 10000);
    QVERIFY(!read->isEnabled());
    QVERIFY(read->styleSheet().contains(Radio::convert_dark("#00ff00", dark)));
    // It comes on line at 145 MHz and is tuned to FT8's 2 m frequency.
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QStringLiteral("144174000"), 10000);
    QCOMPARE(s.window->stationState().dialFrequency(), quint64 {144174000});
    QTRY_COMPARE_WITH_TIMEOUT(combo->currentText(), QStringLiteral("2m"), 10000);
    // For three seconds a band the rig reports counts as the window's own
    // retune settling; the knob is turned after that.
    QVERIFY(kova_test::own_retune_settled(*s.window, 144174000));
    QStringList const before = all_txt_headers();

    daemon.ask({"F", "14074000"});
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), shown(14074000), 10000);
    QCOMPARE(s.window->stationState().dialFrequency(), quint64 {14074000});
    QCOMPARE(combo->currentText(), QStringLiteral("20m"));
    daemon.ask({"F", "7074000"});
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), shown(7074000), 10000);
    QCOMPARE(combo->currentText(), QStringLiteral("40m"));
    // Several polls of the unchanged dial.
    QTest::qWait(2500);
    QCOMPARE(all_txt_headers().mid(before.size()),
             (QStringList {"20261213_210007  14.074 MHz  FT8", "20261213_210007  7.074 MHz  FT8"}));
  }

  // The combo, the label's wheel and clicks and the band buttons move the
  // rig itself; a step that would leave the band is ignored.
  void controls_retune_the_rig()
  {
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    auto values = daemon.window_settings();
    values.insert("Common/BandButtons", true);
    auto s = start(values);
    auto *label = s.child<QLabel>("labDialFreq");
    auto *combo = s.child<QComboBox>("bandComboBox");
    auto *list = s.window->configuration()->frequencies();
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 10000);

    int const row = kova_test::combo_row(combo, list, 7074000);
    QVERIFY(row >= 0);
    combo->setCurrentIndex(row);
    emit combo->activated(row);
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QStringLiteral("7074000"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), shown(7074000), 10000);

    // Two half notches over the 100 kHz digit make one step up; a right
    // click over a kHz digit one more kHz.
    int const hundred = x_of_character(label, label->text().size() - 7);
    wheel(label, hundred, 60);
    wheel(label, hundred, 60);
    QCOMPARE(label->text(), shown(7174000));
    QTest::mouseClick(label, Qt::RightButton, Qt::NoModifier,
                      QPoint {x_of_character(label, label->text().size() - 1), 5});
    QCOMPARE(label->text(), shown(7175000));
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QStringLiteral("7175000"), 10000);
    // 100 kHz more would end above the 40 m band's top edge.
    QTest::mouseClick(label, Qt::RightButton, Qt::NoModifier, QPoint {hundred, 5});
    QTest::mouseClick(label, Qt::RightButton, Qt::NoModifier, QPoint {hundred, 5});
    QCOMPARE(label->text(), shown(7275000));
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QStringLiteral("7275000"), 10000);
    QTest::mouseClick(label, Qt::RightButton, Qt::NoModifier, QPoint {hundred, 5});
    QTest::qWait(400);  // the right click changes nothing within the time
    QCOMPARE(label->text(), shown(7275000));
    QCOMPARE(daemon.ask({"f"}), QStringLiteral("7275000"));

    // The band buttons: a 20 m button retunes and is the one checked.
    QPushButton *twenty = nullptr;
    Bands const bands;
    for (auto *button : s.window->dial()->bandButtons())
      if (!twenty && bands.find(button->property("frequency").toULongLong()) == "20m")
        twenty = button;
    QVERIFY(twenty);
    QTest::mouseClick(twenty, Qt::LeftButton);
    quint64 const f = twenty->property("frequency").toULongLong();
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QString::number(f), 10000);
    QVERIFY(twenty->isChecked());
    for (auto *button : s.window->dial()->bandButtons())
      QCOMPARE(button->isChecked(), button == twenty);
    QCOMPARE(combo->currentText(), QStringLiteral("20m"));
  }

  void monitor_returns_to_the_dial_last_heard_data()
  {
    QTest::addColumn<bool>("lastUsed");
    QTest::addColumn<quint64>("dialAfter");
    QTest::newRow("returns") << true << quint64 {144174000};
    QTest::newRow("stays") << false << quint64 {144180000};
  }

  // The knob turned at the radio while Monitor is off: Monitor switched on
  // again takes the rig back to the dial last listened on when the operator
  // chose "Monitor returns to last used frequency", and leaves it where it
  // was turned to otherwise.
  void monitor_returns_to_the_dial_last_heard()
  {
    QFETCH(bool, lastUsed);
    QFETCH(quint64, dialAfter);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    auto values = daemon.window_settings();
    values.insert("Configuration/MonitorLastUsed", lastUsed);
    auto s = start(values);
    auto *monitor = s.child<QPushButton>("monitorButton");
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QStringLiteral("144174000"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(monitor->isChecked(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(s.window->dial()->monitoredDial(), quint64 {144174000}, 10000);

    monitor->click();
    QVERIFY(!monitor->isChecked());
    daemon.ask({"F", "144180000"});
    QTRY_COMPARE_WITH_TIMEOUT(s.window->stationState().dialFrequency(), quint64 {144180000}, 10000);
    monitor->click();
    QVERIFY(monitor->isChecked());
    QCOMPARE(s.window->stationState().dialFrequency(), dialAfter);
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QString::number(dialAfter), 10000);
    QCOMPARE(s.child<QComboBox>("bandComboBox")->currentText(), QStringLiteral("2m"));
  }

  // What the program picks itself shows as the band's name, never as the
  // row's bare frequency: the pick at start-up, the mode chosen again
  // (which picks the row already current), a move to another mode and dial
  // as band hopping and the scheduler make.
  void program_picks_show_the_band()
  {
    auto s = start({{"Configuration/Rig", "None"}, {"Common/DialFreq", 14076000}});
    auto *combo = s.child<QComboBox>("bandComboBox");
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 10000);
    kova_test::settle_start(*s.window);
    // The first window of this program on the rig "None" (which keeps its
    // dial from window to window): the start-up pick goes from the saved
    // 14.076 MHz to FT8's 14.074 MHz, the row already current.
    QCOMPARE(s.window->stationState().dialFrequency(), quint64 {14074000});
    QCOMPARE(combo->currentText(), QStringLiteral("20m"));
    QVERIFY(s.window->dial()->qsyTo(QStringLiteral("FT8"), 14074000, QString {},
                                    QStringLiteral("test")));
    // Until the rig reports the new dial the label and the combo show its
    // old one.
    QTRY_COMPARE_WITH_TIMEOUT(combo->currentText(), QStringLiteral("20m"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(s.child<QLabel>("labDialFreq")->text(), shown(14074000), 10000);
    s.child<QAction>("actionFT8")->trigger();
    QCOMPARE(s.window->stationState().dialFrequency(), quint64 {14074000});
    QCOMPARE(combo->currentText(), QStringLiteral("20m"));
    QVERIFY(s.window->dial()->qsyTo(QStringLiteral("FT4"), 14080000, QString {},
                                    QStringLiteral("test")));
    QCOMPARE(s.window->stationState().dialFrequency(), quint64 {14080000});
    QCOMPARE(combo->currentText(), QStringLiteral("20m"));
    QVERIFY(s.window->dial()->qsyTo(QStringLiteral("FT8"), 7074000, QString {},
                                    QStringLiteral("test")));
    QCOMPARE(s.window->stationState().dialFrequency(), quint64 {7074000});
    QCOMPARE(combo->currentText(), QStringLiteral("40m"));
    // The rig "None" is left where the next window expects it.
    QVERIFY(s.window->dial()->qsyTo(QStringLiteral("FT8"), 14074000, QString {},
                                    QStringLiteral("test")));
    QTRY_COMPARE_WITH_TIMEOUT(s.child<QLabel>("labDialFreq")->text(), shown(14074000), 10000);
  }

  // With rig "None" the window's own dial moves: the combo, the wheel and a
  // typed frequency outside every band, which the combo shows as "OOB" in
  // yellow on red.
  void no_rig_moves_the_window_dial()
  {
    auto s = start({{"Configuration/Rig", "None"}, {"Common/DialFreq", 14076000}});
    auto *label = s.child<QLabel>("labDialFreq");
    auto *combo = s.child<QComboBox>("bandComboBox");
    auto *list = s.window->configuration()->frequencies();
    // No rig reports too: on line, FT8 is applied again and the dial left
    // at 14.076 MHz goes to FT8's 20 m frequency.
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 10000);
    QCOMPARE(s.window->stationState().dialFrequency(), quint64 {14074000});
    QCOMPARE(label->text(), shown(14074000));
    int const row = kova_test::combo_row(combo, list, 21074000);
    QVERIFY(row >= 0);
    combo->setCurrentIndex(row);
    emit combo->activated(row);
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), shown(21074000), 10000);
    QCOMPARE(combo->currentText(), QStringLiteral("15m"));
    wheel(label, x_of_character(label, label->text().size() - 6), -120);
    QCOMPARE(label->text(), shown(21064000));
    QTRY_COMPARE_WITH_TIMEOUT(s.window->stationState().dialFrequency(), quint64 {21064000}, 5000);

    // A row of the list outside every band.
    FrequencyList_v2::Item item;
    item.frequency = 8500000;
    item.mode = Modes::FT8;
    item.region = IARURegions::ALL;
    list->add(item);
    int const oob = kova_test::combo_row(combo, list, 8500000);
    QVERIFY(oob >= 0);
    combo->setCurrentIndex(oob);
    QCOMPARE(combo->currentText(), Bands::oob());
    bool const dark = s.child<QAction>("actionUse_dark_style")->isChecked();
    QCOMPARE(field_colour(combo), QColor {Radio::convert_dark("#ff0000", dark)});
    emit combo->activated(oob);
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), shown(8500000), 5000);
    QCOMPARE(combo->currentText(), Bands::oob());
  }

  // The daemon's dummy radio comes on line at 145 MHz: the window listens
  // and applies its mode again, which tunes the rig to the mode's working
  // frequency of that band and leaves AutoSeq as the operator had it.
  // Monitor off at start-up has the last word: the window is quiet again
  // after the rig's first report.
  void rig_on_line_listens_in_the_mode_data()
  {
    QTest::addColumn<bool>("monitorOff");
    QTest::newRow("Monitor on at start-up") << false;
    QTest::newRow("Monitor off at start-up") << true;
  }
  void rig_on_line_listens_in_the_mode()
  {
    QFETCH(bool, monitorOff);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    QCOMPARE(daemon.ask({"f"}), QStringLiteral("145000000"));
    auto values = daemon.window_settings();
    values.insert("Configuration/MonitorOFF", monitorOff);
    values.insert("Common/AutoSequence", false);
    auto s = start(values);
    auto *monitor = s.child<QPushButton>("monitorButton");
    QCOMPARE(monitor->isChecked(), !monitorOff);
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QStringLiteral("144174000"), 10000);
    QCOMPARE(s.window->stationState().dialFrequency(), quint64 {144174000});
    QCOMPARE(s.window->stationState().mode(), QStringLiteral("FT8"));
    QCOMPARE(monitor->isChecked(), !monitorOff);
    // Applied again, not chosen: the operator's AutoSeq choice stays.
    QVERIFY(!s.child<QPushButton>("AutoSeqButton")->isChecked());
    // The rig's later reports leave Monitor as it is.
    daemon.ask({"F", "144180000"});
    QTRY_COMPARE_WITH_TIMEOUT(s.window->stationState().dialFrequency(), quint64 {144180000}, 10000);
    QCOMPARE(monitor->isChecked(), !monitorOff);
    if (!monitorOff) {
      monitor->click();
      daemon.ask({"F", "144174000"});
      QTRY_COMPARE_WITH_TIMEOUT(s.window->stationState().dialFrequency(), quint64 {144174000},
                                10000);
      QVERIFY(!monitor->isChecked());
    }
  }

  // Band hopping on while the rig drops off line and comes back: back on
  // the band the window was on, the mode applied again is the program's
  // own doing and hopping goes on; back on another band, hopping stops with
  // its reason. Either way the window listens again.
  void rig_back_on_line_and_band_hopping_data()
  {
    QTest::addColumn<quint64>("back");
    QTest::addColumn<QString>("reason");
    QTest::newRow("same band") << quint64 {14080000} << QString {};
    QTest::newRow("other band") << quint64 {7074000} << "the band or mode was changed";
  }
  void rig_back_on_line_and_band_hopping()
  {
    QFETCH(quint64, back);
    QFETCH(QString, reason);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    auto s = start(daemon.window_settings());
    auto *combo = s.child<QComboBox>("bandComboBox");
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 10000);
    int const row = kova_test::combo_row(combo, s.window->configuration()->frequencies(), 14074000);
    combo->setCurrentIndex(row);
    emit combo->activated(row);
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QStringLiteral("14074000"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(combo->currentText(), QStringLiteral("20m"), 10000);
    // The test speaks for the rig: it drops off line and the operator
    // stops listening; the rig comes back and the window listens again.
    kova_test::take_rig_off_line(*s.window);
    auto *monitor = s.child<QPushButton>("monitorButton");
    auto const report = [&s](bool online, quint64 dial) {
      Transceiver::TransceiverState state;
      state.online = online;
      state.rx_frequency = dial;
      state.split = 1;
      emit s.window->configuration()->transceiver_update(state);
    };
    report(false, 14074000);
    monitor->click();
    QVERIFY(!monitor->isChecked());
    report(true, 14074000);
    QVERIFY(monitor->isChecked());

    auto *hopping = s.window->bandHopping();
    for (auto *box : hopping->boxes())
      if (box->property("hopKey").toString() == QStringLiteral("FT8@7074000"))
        box->setChecked(true);
    QTest::mouseClick(hopping->button(), Qt::LeftButton);
    QVERIFY2(hopping->button()->isChecked(), qPrintable(s.window->statusBar()->currentMessage()));
    s.window->statusBar()->clearMessage();
    report(false, 14074000);
    report(true, back);
    QVERIFY(monitor->isChecked());
    QCOMPARE(s.window->stationState().mode(), QStringLiteral("FT8"));
    if (reason.isEmpty()) {
      QVERIFY2(hopping->button()->isChecked(), qPrintable(s.window->statusBar()->currentMessage()));
      QCOMPARE(s.window->stationState().dialFrequency(), quint64 {14074000});
    } else {
      QVERIFY(!hopping->button()->isChecked());
      QCOMPARE(s.window->statusBar()->currentMessage(),
               QStringLiteral("Band hopping stopped: ") + reason);
      QCOMPARE(s.window->stationState().dialFrequency(), quint64 {7074000});
    }
  }

  // Band hopping's refusals reach the status bar in table order and keep
  // the button up.
  void hopping_refusals()
  {
    auto s = start({{"Configuration/Rig", "None"}});
    auto *hopping = s.window->bandHopping();
    auto *status = s.window->statusBar();
    QVERIFY(!hopping->boxes().isEmpty());
    QTest::mouseClick(hopping->button(), Qt::LeftButton);
    QVERIFY(!hopping->button()->isChecked());
    QCOMPARE(status->currentMessage(),
             QStringLiteral("Band hopping not started: no frequency is ticked"));
    hopping->boxes().first()->setChecked(true);
    QTest::mouseClick(hopping->button(), Qt::LeftButton);
    QVERIFY(!hopping->button()->isChecked());
    QCOMPARE(status->currentMessage(),
             QStringLiteral("Band hopping not started: it needs rig control (CAT)"));
    QCOMPARE(hopping->ticked(),
             QStringList {hopping->boxes().first()->property("hopKey").toString()});
  }

  // With the rig on line and a frequency ticked, what the running station
  // is doing still refuses a start: Enable Tx, Hound mode, a contest, the
  // band scheduler, each with its reason; with none of them hopping starts.
  void hopping_refusals_follow_the_station_data()
  {
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("act");
    QTest::addColumn<QString>("reason");
    QTest::newRow("nothing in the way") << QVariantMap {} << QString {} << QString {};
    QTest::newRow("Enable Tx") << QVariantMap {} << "enableTxButton"
                               << "Enable Tx is on";
    // SuperFox Hound needs no split rig control.
    QTest::newRow("Hound mode") << QVariantMap {{"Common/SuperFoxMode", true}}
                                << "actionEnable_hound_mode"
                                << "Hound mode is on";
    QTest::newRow("contest") << QVariantMap {{"Configuration/SpecialOpActivity", 5}} << QString {}
                             << "a contest is running";
    QTest::newRow("band scheduler") << QVariantMap {{"Configuration/UseSchedBands", true}}
                                    << QString {} << "the band scheduler is on";
  }

  void hopping_refusals_follow_the_station()
  {
    QFETCH(QVariantMap, values);
    QFETCH(QString, act);
    QFETCH(QString, reason);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    auto settings = daemon.window_settings();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
      settings.insert(it.key(), it.value());
    auto s = start(settings);
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 10000);
    if (act == QLatin1String("enableTxButton")) {
      QTest::mouseClick(s.child<QPushButton>("enableTxButton"), Qt::LeftButton);
      QVERIFY(s.window->stationState().txEnabled());
    } else if (!act.isEmpty()) {
      auto *action = s.child<QAction>(act.toLatin1().constData());
      action->trigger();
      QVERIFY(action->isChecked());
    }
    auto *hopping = s.window->bandHopping();
    QVERIFY(!hopping->boxes().isEmpty());
    hopping->boxes().first()->setChecked(true);
    QTest::mouseClick(hopping->button(), Qt::LeftButton);
    if (reason.isEmpty()) {
      QVERIFY2(hopping->button()->isChecked(), qPrintable(s.window->statusBar()->currentMessage()));
      QTest::mouseClick(hopping->button(), Qt::LeftButton);
      QVERIFY(!hopping->button()->isChecked());
      return;
    }
    QVERIFY(!hopping->button()->isChecked());
    QCOMPARE(s.window->statusBar()->currentMessage(),
             QStringLiteral("Band hopping not started: ") + reason);
  }

  // Ticked FT8 on 40 and 20 m and FT4 on 40 m, the station on FT8 20 m:
  // every two minutes on the pinned clock the rig goes to the next one in
  // the visiting order, mode and dial together, once in each hop minute;
  // Tune stops it with its reason.
  void hopping_moves_the_rig()
  {
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    auto s = start(daemon.window_settings());
    auto *clock = s.window->programClock();
    auto *combo = s.child<QComboBox>("bandComboBox");
    auto *list = s.window->configuration()->frequencies();
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 10000);
    int const row = kova_test::combo_row(combo, list, 14074000);
    combo->setCurrentIndex(row);
    emit combo->activated(row);
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QStringLiteral("14074000"), 10000);

    auto *hopping = s.window->bandHopping();
    QStringList const wanted {"FT8@7074000", "FT8@14074000", "FT4@7047500"};
    for (auto *box : hopping->boxes())
      if (wanted.contains(box->property("hopKey").toString()))
        box->setChecked(true);
    QCOMPARE(hopping->ticked().size(), 3);
    clock->pin_system_time(
        QDateTime {QDate {2026, 12, 13}, QTime {10, 6, 30}, Qt::UTC}.toMSecsSinceEpoch());
    QTest::mouseClick(hopping->button(), Qt::LeftButton);
    QVERIFY2(hopping->button()->isChecked(), qPrintable(s.window->statusBar()->currentMessage()));
    auto const at = [&s](int m, int sec) {
      QVERIFY(kova_test::tick_at(
          *s.window,
          QDateTime {QDate {2026, 12, 13}, QTime {10, m, sec}, Qt::UTC}.toMSecsSinceEpoch()));
    };
    at(7, 0);           // an odd minute: no hop every two minutes
    QTest::qWait(600);  // none within the time
    QCOMPARE(s.window->stationState().dialFrequency(), quint64 {14074000});
    at(8, 0);
    QTRY_COMPARE_WITH_TIMEOUT(s.window->stationState().mode(), QStringLiteral("FT4"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(s.window->stationState().dialFrequency(), quint64 {7047500}, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QStringLiteral("7047500"), 10000);
    QVERIFY(hopping->button()->isChecked());
    at(8, 2);           // still the hop minute: no second hop
    QTest::qWait(600);  // none within the time
    QCOMPARE(s.window->stationState().dialFrequency(), quint64 {7047500});
    at(10, 1);
    QTRY_COMPARE_WITH_TIMEOUT(s.window->stationState().mode(), QStringLiteral("FT8"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(s.window->stationState().dialFrequency(), quint64 {7074000}, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QStringLiteral("7074000"), 10000);

    QTest::mouseClick(s.child<QPushButton>("tuneButton"), Qt::LeftButton);
    QVERIFY(!hopping->button()->isChecked());
    QCOMPARE(s.window->statusBar()->currentMessage(),
             QStringLiteral("Band hopping stopped: Tune is on"));
    QTest::mouseClick(s.child<QPushButton>("tuneButton"), Qt::LeftButton);
  }

  // Each thing that takes the station away from the schedule stops band
  // hopping at once and says why in the status bar.
  void hopping_stops_with_its_reason_data()
  {
    QTest::addColumn<QString>("act");
    QTest::addColumn<QString>("reason");
    QTest::newRow("mode by hand") << "mode"
                                  << "the band or mode was changed";
    QTest::newRow("band by hand") << "band"
                                  << "the band or mode was changed";
    QTest::newRow("file decode") << "file"
                                 << "a file is being decoded";
    QTest::newRow("Monitor off") << "monitor"
                                 << "Monitor is off";
    QTest::newRow("Stop") << "stop"
                          << "Monitor is off";
    QTest::newRow("Halt Tx") << "halt"
                             << "Halt Tx was pressed";
    QTest::newRow("Enable Tx") << "enable"
                               << "Enable Tx is on";
    // The settings' OK re-runs the mode and puts the rig on line again: the
    // program's own moves, which leave hopping on.
    QTest::newRow("settings OK") << "settings" << QString {};
  }
  void hopping_stops_with_its_reason()
  {
    QFETCH(QString, act);
    QFETCH(QString, reason);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    auto s = start(daemon.window_settings());
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 10000);
    auto *monitor = s.child<QPushButton>("monitorButton");
    if (!monitor->isChecked())
      monitor->click();
    auto *hopping = s.window->bandHopping();
    for (auto *box : hopping->boxes())
      if (box->property("hopKey").toString() == QStringLiteral("FT8@7074000"))
        box->setChecked(true);
    QCOMPARE(hopping->ticked().size(), 1);
    QTest::mouseClick(hopping->button(), Qt::LeftButton);
    QVERIFY2(hopping->button()->isChecked(), qPrintable(s.window->statusBar()->currentMessage()));

    if (act == QStringLiteral("mode")) {
      s.child<QAction>("actionFT4")->trigger();
    } else if (act == QStringLiteral("band")) {
      auto *combo = s.child<QComboBox>("bandComboBox");
      int const row =
          kova_test::combo_row(combo, s.window->configuration()->frequencies(), 7074000);
      QVERIFY(row >= 0);
      combo->setCurrentIndex(row);
      emit combo->activated(row);
    } else if (act == QStringLiteral("file")) {
      QAudioFormat format;
      format.setCodec(QStringLiteral("audio/pcm"));
      format.setSampleRate(12000);
      format.setChannelCount(1);
      format.setSampleSize(16);
      format.setSampleType(QAudioFormat::SignedInt);
      QString const path = m_dir.filePath(QStringLiteral("261213_100600.wav"));
      {
        BWFFile file {format, path};
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(15 * 12000 * 2, '\0'));
      }
      s.window->fileMenu()->openRecording(path);
    } else if (act == QStringLiteral("monitor")) {
      monitor->click();
    } else if (act == QStringLiteral("stop")) {
      s.child<QPushButton>("stopButton")->click();
    } else if (act == QStringLiteral("settings")) {
      QVERIFY(kova_test::edit_settings(*s.window, [](QDialog *) {}));
    } else if (act == QStringLiteral("halt")) {
      s.child<QPushButton>("stopTxButton")->click();
    } else if (act == QStringLiteral("enable")) {
      s.child<QPushButton>("enableTxButton")->click();
    }
    if (reason.isEmpty()) {
      QVERIFY2(hopping->button()->isChecked(), qPrintable(s.window->statusBar()->currentMessage()));
      return;
    }
    QVERIFY(!hopping->button()->isChecked());
    QCOMPARE(s.window->statusBar()->currentMessage(),
             QStringLiteral("Band hopping stopped: ") + reason);
  }

  // Focus passing through the band combo is no request: clicking into its
  // text and out again, or leaving it after a frequency typed and entered,
  // leaves the rig where it is, although the combo's check of the text
  // reads the band name it shows as that band's first stored frequency (a
  // WSPR one). The typed frequency itself retunes, once.
  void leaving_the_band_combo_keeps_the_rig_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<quint64>("entered");
    QTest::newRow("click in and out") << QString {} << quint64 {7074000};
    QTest::newRow("14.080 and Return") << "14.080" << quint64 {14080000};
    QTest::newRow("76k and Return") << "76k" << quint64 {7076000};
    // The combo completes the text to a listed frequency: the entry is
    // still the operator's (0: the completed text's frequency).
    QTest::newRow("14.07, completed, and Return") << "14.07" << quint64 {0};
  }
  void leaving_the_band_combo_keeps_the_rig()
  {
    QFETCH(QString, typed);
    QFETCH(quint64, entered);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    auto s = start(daemon.window_settings(), kova_test::Show::yes);
    QApplication::setActiveWindow(s.window.get());
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    auto *combo = s.child<QComboBox>("bandComboBox");
    auto *edit = combo->lineEdit();
    auto *elsewhere = s.child<QLineEdit>("dxCallEntry");
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 10000);
    int const row = kova_test::combo_row(combo, s.window->configuration()->frequencies(), 7074000);
    QVERIFY(row >= 0);
    combo->setCurrentIndex(row);
    emit combo->activated(row);
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QStringLiteral("7074000"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(combo->currentText(), QStringLiteral("40m"), 10000);

    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    QTRY_VERIFY(edit->hasFocus());
    if (!typed.isEmpty()) {
      edit->selectAll();
      QTest::keyClicks(edit, typed);
      if (entered == 0) {
        QVERIFY2(edit->text().startsWith(typed) && edit->text() != typed, qPrintable(edit->text()));
        entered = Radio::frequency(edit->text(), 6, QLocale {});
      }
      QTest::keyClick(edit, Qt::Key_Return);
      QCOMPARE(s.window->stationState().dialFrequency(), entered);
      QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QString::number(entered), 10000);
    }
    QTest::mouseClick(elsewhere, Qt::LeftButton, Qt::NoModifier, elsewhere->rect().center());
    QTRY_VERIFY(elsewhere->hasFocus());
    QCOMPARE(s.window->stationState().dialFrequency(), entered);
    QCOMPARE(combo->currentText(), Bands {}.find(entered));
    // A retune would reach the daemon well within two of the window's
    // one-second polls.
    QTest::qWait(2000);
    QCOMPARE(daemon.ask({"f"}), QString::number(entered));
    QCOMPARE(s.window->stationState().dialFrequency(), entered);
  }

  // "OOB" is yellow on red in either style, also when the rig's own knob
  // took it out of every band, and the colours go when it is back in one.
  void out_of_band_colours_data()
  {
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark style") << true;
    QTest::newRow("light style") << false;
  }
  void out_of_band_colours()
  {
    QFETCH(bool, dark);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    auto s = start(daemon.window_settings({{"Configuration/ZOVI_vozazed/UseDarkStyle", dark}}),
                   kova_test::Show::yes);
    QCOMPARE(s.child<QAction>("actionUse_dark_style")->isChecked(), dark);
    auto *combo = s.child<QComboBox>("bandComboBox");
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QStringLiteral("144174000"), 10000);
    // The window's own retune settles for three seconds before a band the
    // rig reports counts as the rig's.
    QVERIFY(kova_test::own_retune_settled(*s.window, 144174000));
    QColor const red {Radio::convert_dark("#ff0000", dark)};
    QColor const yellow {Radio::convert_dark("#ffff00", dark)};
    QVERIFY(field_colour(combo) != red);

    daemon.ask({"F", "8500000"});
    QTRY_COMPARE_WITH_TIMEOUT(combo->currentText(), Bands::oob(), 10000);
    QCOMPARE(field_colour(combo), red);
    // The text itself is drawn in yellow.
    QImage const image = combo->grab().toImage();
    QRect const field = combo->lineEdit()->geometry();
    bool yellowText = false;
    for (int x = field.left(); x < field.right() && !yellowText; ++x)
      for (int y = field.top(); y <= field.bottom() && !yellowText; ++y)
        yellowText = image.pixelColor(x, y) == yellow;
    QVERIFY(yellowText);

    daemon.ask({"F", "7074000"});
    QTRY_COMPARE_WITH_TIMEOUT(combo->currentText(), QStringLiteral("40m"), 10000);
    QVERIFY(field_colour(combo) != red);
  }

  // The rig error box in the dark style, whose sheet gives dialog buttons
  // a minimum width: "Show Details..." and every other button show their
  // whole label.
  void rig_error_box_shows_its_buttons_whole()
  {
    auto values = QVariantMap {
        {"Configuration/Rig", "Hamlib NET rigctl"},
        {"Configuration/CATNetworkPort", QStringLiteral("127.0.0.1:%1").arg(rig_test::free_port())},
        {"Configuration/PTTMethod", "PTT_method_CAT"}};
    auto s = start(values, kova_test::Show::yes);
    QVERIFY(s.child<QAction>("actionUse_dark_style")->isChecked());
    QMessageBox *box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())),
                             30000);
    QCOMPARE(box->text(), QStringLiteral("Rig Control Error"));
    QTRY_VERIFY(box->isVisible());
    QStringList texts;
    for (auto *button : box->findChildren<QPushButton *>()) {
      texts << button->text();
      QVERIFY2(button->width() >= button->sizeHint().width(),
               qPrintable(QStringLiteral("%1: %2 wide, needs %3")
                              .arg(button->text())
                              .arg(button->width())
                              .arg(button->sizeHint().width())));
    }
    QVERIFY2(texts.contains(QStringLiteral("Show Details...")), qPrintable(texts.join('|')));
  }

  // A click on the centre of the 100 kHz, 10 kHz and 1 kHz digits as the
  // label paints them (found in its pixels) steps by that digit, in either
  // style and with the label's red sheet of a dial away from every working
  // frequency.
  void dial_clicks_hit_the_painted_digits_data()
  {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<quint64>("dial");
    QTest::newRow("dark, 20 m") << true << quint64 {14074000};
    QTest::newRow("dark, 40 m") << true << quint64 {7074000};
    QTest::newRow("dark, red sheet") << true << quint64 {14104000};
    QTest::newRow("light, 20 m") << false << quint64 {14074000};
    QTest::newRow("light, red sheet") << false << quint64 {14104000};
  }
  void dial_clicks_hit_the_painted_digits()
  {
    QFETCH(bool, dark);
    QFETCH(quint64, dial);
    auto s =
        start({{"Configuration/Rig", "None"}, {"Configuration/ZOVI_vozazed/UseDarkStyle", dark}},
              kova_test::Show::yes);
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 10000);
    kova_test::settle_start(*s.window);
    QVERIFY(
        s.window->dial()->qsyTo(QStringLiteral("FT8"), dial, QString {}, QStringLiteral("test")));
    auto *label = s.child<QLabel>("labDialFreq");
    // The label shows the dial once the rig reports it.
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), shown(dial), 10000);
    // The columns of each inked glyph, left to right; the blank has none.
    QImage const image = label->grab().toImage();
    QRgb const background = image.pixel(1, 1);
    QList<QPair<int, int>> glyphs;
    for (int x = 0; x < image.width(); ++x) {
      bool ink = false;
      for (int y = 0; y < image.height() && !ink; ++y)
        ink = image.pixel(x, y) != background;
      if (ink && (glyphs.isEmpty() || glyphs.last().second != x - 1))
        glyphs << qMakePair(x, x);
      else if (ink)
        glyphs.last().second = x;
    }
    QString const text = label->text();
    int const n = text.size();
    QCOMPARE(glyphs.size(), n - 1);
    // The digits before the blank are glyphs n - 7 to n - 5.
    struct Digit
    {
      int at;
      quint64 step;
    };
    quint64 expected = dial;
    for (auto const digit : {Digit {n - 7, 100000}, Digit {n - 6, 10000}, Digit {n - 5, 1000}}) {
      auto const glyph = glyphs.at(digit.at);
      QTest::mouseClick(
          label, Qt::RightButton, Qt::NoModifier,
          QPoint {qRound((glyph.first + glyph.second) / 2.0 / image.devicePixelRatio()),
                  label->height() / 2});
      expected += digit.step;
      QVERIFY2(s.window->dial()->pendingDial() == expected,
               qPrintable(QStringLiteral("digit %1 at %2..%3 stepped to %4, not %5")
                              .arg(digit.at)
                              .arg(glyph.first)
                              .arg(glyph.second)
                              .arg(s.window->dial()->pendingDial())
                              .arg(expected)));
    }
  }

  // A rig that cannot be reached at start: the question about it waits
  // until the window is shown and no dialog of the operator's is open over
  // it.
  void start_up_failure_waits_for_the_dialog()
  {
    auto values = QVariantMap {
        {"Configuration/Rig", "Hamlib NET rigctl"},
        {"Configuration/CATNetworkPort", QStringLiteral("127.0.0.1:%1").arg(rig_test::free_port())},
        {"Configuration/PTTMethod", "PTT_method_CAT"}};
    auto s = start(values);
    QSignalSpy failures {s.window->configuration(), &Configuration::transceiver_failure};
    QDialog dialog {s.window.get()};
    QWidget *over = nullptr;
    QTimer::singleShot(0, [&] {
      // The start-up attempt and the window's quiet retry both fail; the
      // window comes up while the dialog is still open.
      QTRY_VERIFY_WITH_TIMEOUT(failures.size() >= 2, 30000);
      s.window->show();
      QTest::qWait(1500);  // the dialog stays in front all the while
      over = QApplication::activeModalWidget();
      dialog.reject();
    });
    dialog.exec();
    QCOMPARE(over, &dialog);
    QVERIFY(s.child<QPushButton>("readFreq")->isEnabled());
    // Once the dialog is closed the question comes.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()), 10000);
    QCOMPARE(qobject_cast<QMessageBox *>(QApplication::activeModalWidget())->text(),
             QStringLiteral("Rig Control Error"));
  }
};

QTEST_MAIN(TestWindowBands)
#include "tst_window_bands.moc"
