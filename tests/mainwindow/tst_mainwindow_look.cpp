// SPDX-License-Identifier: GPL-3.0-or-later
// The station window's look: the status bar after start, the validators on
// the fields, and a light/dark switch there and back that returns every
// control to its first colours.

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <QFutureInterface>
#include <QMessageBox>

#include "core/kovadatetime.h"
#include "mainwindow/look/style/clock_style.h"
#include "mainwindow/look/style/window_style.h"
#include "mainwindow/mainwindow.h"
#include "tests/support/window_fixture.h"

// The slots run in declaration order against one station window started once in initTestCase, so
// each test sees what earlier ones left. That is why the field tests clear their edits at the end,
// and why the style test compares against sheets taken at its own start rather than at launch.
class TestMainWindowLook : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  // Declared before m_station, so the language destroys it after the station that was handed a
  // pointer to it.
  QNetworkAccessManager m_network;
  // Holds the window and its settings for the whole run; the window is reset in cleanupTestCase.
  kova_test::Station m_station;

  template <typename T>
  T *child(char const *name)
  {
    // Looks a control up by object name through the station, typed as T.
    return m_station.child<T>(name);
  }

  // Snapshots every descendant widget's style sheet keyed by object name. Unnamed widgets get keys
  // "#0", "#1", … in findChildren order, so two snapshots only line up for them while the set and
  // order of children stay the same. Where a name repeats, the later widget's sheet replaces the
  // earlier one in the map.
  QMap<QString, QString> sheets()
  {
    QMap<QString, QString> all;
    int unnamed = 0;
    for (auto *w : m_station.window->findChildren<QWidget *>())
      all.insert(w->objectName().isEmpty() ? QStringLiteral("#%1").arg(unnamed++) : w->objectName(),
                 w->styleSheet());
    return all;
  }

private slots:
  void initTestCase()
  {
    // The environment is prepared inside the temporary directory before any window exists.
    kova_test::prepare_window_environment(m_dir.path());
    kova_test::name_application(QStringLiteral("look"));
    // The event log's debug records: the operator's edits leave their lines.
    m_station = kova_test::start_station(m_dir.filePath("look.ini"), &m_network,
                                         {{"Configuration/WriteDecodedDebugALLTXT", true}});
  }

  // Destroys the window explicitly at the end of the run, before the test object's own members go.
  void cleanupTestCase() { m_station.window.reset(); }

  void status_bar_after_start()
  {
    // Direct children only, so labels nested inside other status-bar widgets are not counted.
    auto labels = m_station.window->statusBar()->findChildren<QLabel *>(QString {},
                                                                        Qt::FindDirectChildrenOnly);
    QVERIFY(labels.size() >= 9);
    // The first tick while listening writes its own "Receiving ".
    QCOMPARE(labels.first()->text().trimmed(), QStringLiteral("Receiving"));
    QCOMPARE(labels.first()->minimumSize(), QSize(150, 20));
    int hidden = 0;
    for (auto *label : labels)
      if (!label->isVisibleTo(m_station.window.get()))
        ++hidden;
    // isVisibleTo asks whether each label would show along with the window, so exactly two must be
    // hidden on their own.
    QCOMPARE(hidden, 2);  // Wait and Call progress and the contest score
    auto *progress = m_station.window->statusBar()->findChild<QProgressBar *>();
    QVERIFY(progress);
    // The progress bar is the first one found anywhere under the status bar.
    QCOMPARE(progress->minimumWidth(), 40);
  }

  void fields_take_only_their_alphabet()
  {
    auto *grid = child<QLineEdit>("dxGridEntry");
    grid->clear();
    // Traced: F, N, 4 and 2 are kept, the 'Y' is refused, and the 'X' is taken and lowered, giving
    // "FN42x".
    QTest::keyClicks(grid, "FN42YX");
    // The subsquare is shown in lower case as it is typed.
    QCOMPARE(grid->text(), QStringLiteral("FN42x"));
    auto *direction = child<QLineEdit>("directionLineEdit");
    direction->clear();
    QTest::keyClicks(direction, "DX1POTA");
    // The digit is refused and the field stops at four letters, so "DX1POTA" keeps D, X, P, O and
    // drops the rest.
    QCOMPARE(direction->text(), QStringLiteral("DXPO"));
    auto *call = child<QLineEdit>("dxCallEntry");
    call->clear();
    QTest::keyClicks(call, "K1 A;B/P");
    // The space and semicolon are refused; letters, the digit and the slash pass.
    QCOMPARE(call->text(), QStringLiteral("K1AB/P"));
    // Left empty so later tests type into clean fields.
    for (auto *edit : {grid, direction, call})
      edit->clear();
  }

  void erase_clears_band_activity_and_on_a_double_click_both()
  {
    auto *band = child<QTextEdit>("decodedTextBrowser");
    auto *rx = child<QTextEdit>("decodedTextBrowser2");
    auto *erase = child<QPushButton>("EraseButton");
    // The first click of this run: no earlier one within half a second.
    band->setPlainText(QStringLiteral("band line"));
    rx->setPlainText(QStringLiteral("rx line"));
    erase->click();
    QVERIFY(band->toPlainText().isEmpty());
    QCOMPARE(rx->toPlainText(), QStringLiteral("rx line"));
    // A second click within half a second of the first counts as a double click and clears the
    // receive window too.
    erase->click();
    QVERIFY(rx->toPlainText().isEmpty());
  }

  void clock_shows_program_time_and_period_colours()
  {
    auto *clock = m_station.window->programClock();
    auto *utc = child<QLabel>("labUTC");
    // Expected sheets depend on the current style, which an earlier slot may have changed.
    bool const dark = child<QAction>("actionUse_dark_style")->isChecked();
    // Turns an ISO timestamp with milliseconds into epoch milliseconds for pin_system_time.
    auto const at = [](char const *text) {
      return QDateTime::fromString(QLatin1String(text), Qt::ISODateWithMs).toMSecsSinceEpoch();
    };
    struct Step
    {
      char const *time;
      char const *shown;
      clock_style::Style style;
    };
    // FT8: the colours change at the period starts only; the text every second.
    Step const steps[] = {
        {"2026-12-12T12:07:00.100Z", "12:07:00", clock_style::Style::A},
        {"2026-12-12T12:07:13.200Z", "12:07:13", clock_style::Style::A},
        {"2026-12-12T12:07:15.100Z", "12:07:15", clock_style::Style::B},
        {"2026-12-12T12:07:29.600Z", "12:07:29", clock_style::Style::B},
        {"2026-12-12T12:07:30.050Z", "12:07:30", clock_style::Style::A},
        {"2026-12-12T23:59:45.000Z", "23:59:45", clock_style::Style::B},
    };
    // Each step pins the clock and waits up to two seconds for the label text, then checks the
    // period colour. From the table, seconds 0–14 give A and 15–29 give B: 13.2 s still shows A,
    // 15.1 s shows B, and 30.05 s is back to A.
    for (auto const &step : steps) {
      clock->pin_system_time(at(step.time));
      QTRY_COMPARE_WITH_TIMEOUT(utc->text(), QLatin1String(step.shown), 2000);
      QCOMPARE(utc->styleSheet(), clock_style::sheet(step.style, dark));
    }
    auto const labels = m_station.window->statusBar()->findChildren<QLabel *>(
        QString {}, Qt::FindDirectChildrenOnly);
    // The date is shown in its own status-bar label.
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [](QLabel *l) { return l->text() == QLatin1String("12.12.2026"); }));
    // Later tests go back to real time.
    clock->unpin_system_time();
  }

  void cq_word_is_taken_when_typing_pauses()
  {
    auto *field = child<QLineEdit>("directionLineEdit");
    auto *other = child<QLineEdit>("direction1LineEdit");
    auto *cq = child<QPushButton>("pbCallCQ");
    bool const dark = child<QAction>("actionUse_dark_style")->isChecked();
    field->clear();
    QTest::keyClicks(field, "dx");
    // Upper-cased in both fields at once; yellow while the operator types.
    QCOMPARE(field->text(), QStringLiteral("DX"));
    QCOMPARE(other->text(), QStringLiteral("DX"));
    // The typing view is built with no CQ word taken yet.
    auto const typing = window_style::cq_word_view("DX", QString {}, true, true, dark);
    QCOMPARE(field->styleSheet(), typing.sheet);
    QCOMPARE(cq->text(), QStringLiteral("CQ"));
    // A second later the word is the CQ word: green, and on the CQ button.
    auto const taken = window_style::cq_word_view("DX", "DX", false, true, dark);
    // Waits for the typing pause to pass before the CQ button carries the word.
    QTRY_COMPARE_WITH_TIMEOUT(cq->text(), QStringLiteral("CQ DX"), 3000);
    QCOMPARE(field->styleSheet(), taken.sheet);
    QCOMPARE(other->styleSheet(), taken.sheet);
    // A program's own change is taken at once, without waiting.
    other->setText(QString {});
    QCOMPARE(field->text(), QString {});
    QCOMPARE(cq->text(), QStringLiteral("CQ"));
  }

  void operator_edits_leave_debug_lines_in_the_event_log()
  {
    auto *direction = child<QLineEdit>("direction1LineEdit");
    direction->clear();
    QTest::keyClicks(direction, "na");
    auto *band = child<QComboBox>("bandComboBox")->lineEdit();
    band->clear();
    QTest::keyClicks(band, "20m");
    // The event log files live in the application's writable data location.
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    // Rereads the first *_ALL.TXT file on each call and returns an empty string if it cannot be
    // opened, so QTRY can poll it.
    auto const text = [&] {
      auto const months = data.entryList({"*_ALL.TXT"}, QDir::Files);
      QFile all {data.filePath(months.value(0))};
      return all.open(QIODevice::ReadOnly) ? QString::fromUtf8(all.readAll()) : QString {};
    };
    // The word once typing has paused; every keystroke of the band field.
    QTRY_VERIFY_WITH_TIMEOUT(text().contains("CQ word typed: NA\n"), 3000);
    // The band field logs every keystroke: "2", "20" and "20m" each get a line.
    QVERIFY(text().contains("bandComboBox line edited to 2\n"));
    QVERIFY(text().contains("bandComboBox line edited to 20m\n"));
    // The half-typed word never reached the log, because typing did not pause between the two
    // letters.
    QVERIFY(!text().contains("CQ word typed: N\n"));
    direction->clear();
  }

  void settings_pause_logs_its_halt_reason()
  {
    auto *enable = child<QPushButton>("enableTxButton");
    // Pausing for a settings change takes Tx off and logs why, without posing as the halt button.
    m_station.window->automation()->settingsOkPause(true);
    QVERIFY(!enable->isChecked());
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    QFile all {data.filePath(data.entryList({"*_ALL.TXT"}, QDir::Files).value(0))};
    QVERIFY(all.open(QIODevice::ReadOnly));
    auto const text = QString::fromUtf8(all.readAll());
    QVERIFY2(text.contains("settings change is accepted"), qPrintable(text));
    QVERIFY(!text.contains("Halt Tx button clicked"));
    // TxAgain restores Tx, and the click after it turns Tx back off for the slots that follow.
    m_station.window->automation()->TxAgain();
    QVERIFY(enable->isChecked());
    enable->click();
  }

  void failed_recording_save_is_shown_once_finished_data()
  {
    // An empty error stands for a save that succeeded; any other text is what the box must show.
    QTest::addColumn<QString>("error");
    QTest::newRow("saved") << QString {};
    QTest::newRow("disk full") << QStringLiteral("No space left on device");
  }
  void failed_recording_save_is_shown_once_finished()
  {
    QFETCH(QString, error);
    QString shownText;
    QString shownInformative;
    // Polls every 20 ms for a modal message box, records its texts and accepts it, so no box can
    // block the test.
    QTimer closer;
    closer.setInterval(20);
    connect(&closer, &QTimer::timeout, [&] {
      if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        shownText = box->text();
        shownInformative = box->informativeText();
        box->accept();
      }
    });
    closer.start();
    // A future driven by the test itself; reportStarted makes it running until reportFinished.
    QFutureInterface<QString> save;
    save.reportStarted();
    m_station.window->watchWavSave(save.future());
    QTest::qWait(50);              // the save runs a while
    QVERIFY(shownText.isEmpty());  // nothing while the save runs
    // Finishes the future with the error string as its result.
    save.reportFinished(&error);
    if (error.isEmpty()) {
      QTest::qWait(300);  // nothing is shown within the time
      QVERIFY(shownText.isEmpty());
    } else {
      QTRY_COMPARE_WITH_TIMEOUT(shownText, QStringLiteral("Error Writing WAV File"), 3000);
      QCOMPARE(shownInformative, error);
    }
  }

  void dark_and_back_restores_every_sheet()
  {
    auto *dark_action = child<QAction>("actionUse_dark_style");
    auto const first = sheets();
    auto const was_dark = dark_action->isChecked();
    dark_action->trigger();
    QCOMPARE(dark_action->isChecked(), !was_dark);
    auto const other = sheets();
    // The style really changed the window's controls.
    QVERIFY(other.value("AutoSeqButton") != first.value("AutoSeqButton"));
    // The expected sheet is built from the button's current states under the opposite style.
    QCOMPARE(other.value("AutoSeqButton"),
             window_style::auto_seq_sheet(child<QPushButton>("AutoSeqButton")->isChecked(),
                                          child<QAction>("actionSingleShot")->isChecked(),
                                          QStringLiteral("FT8"), !was_dark));
    // The support button's cup turns light on the dark menu bar, and back.
    auto const cup = [this] {
      // Samples one pixel of the rendered icon. Without the button an invalid colour comes back
      // and the comparison fails.
      auto *support = m_station.window->findChild<QToolButton *>("supportButton");
      return support ? support->icon().pixmap(QSize {28, 28}).toImage().pixelColor(12, 18)
                     : QColor {};
    };
    QColor const light_cup {0x3a, 0x46, 0x58};
    QColor const dark_cup {0xe8, 0xea, 0xee};
    // Having left the dark style, the cup must be the light-style colour, and the reverse.
    QCOMPARE(cup(), was_dark ? light_cup : dark_cup);
    auto const clock = other.value("labUTC");
    // The clock's period depends on real time here, so either period sheet is accepted.
    QVERIFY(clock == clock_style::sheet(clock_style::Style::A, !was_dark) ||
            clock == clock_style::sheet(clock_style::Style::B, !was_dark));
    dark_action->trigger();
    QCOMPARE(cup(), was_dark ? dark_cup : light_cup);
    auto const back = sheets();
    // The clock label is skipped because its sheet can change with the period between the two
    // snapshots.
    for (auto it = first.begin(); it != first.end(); ++it)
      if (it.key() != QLatin1String("labUTC"))  // follows the clock, not the style alone
        QCOMPARE(back.value(it.key()), it.value());
    // The setting went to the file.
    m_station.settings->sync();
  }
};

// Generates main, which creates the application object and runs the slots in order.
QTEST_MAIN(TestMainWindowLook)
#include "tst_mainwindow_look.moc"
