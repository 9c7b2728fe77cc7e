// SPDX-License-Identifier: GPL-3.0-or-later
// The DX station and the own station in the running window: the own call's
// continent from the country data reaches the decode panes' filter and
// follows a new call given in the settings; a new own grid square rebuilds
// the messages but keeps what the operator typed without the old square;
// Add writes the DX station to CALL3.TXT, asking before it replaces a line;
// a logged contact clears the DX station at the end of the period; the DX
// entries and Tune show the station state whoever writes it.

#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/kovadatetime.h"
#include "decodes/displaytext.h"
#include "logbook/logqso.h"
#include "mainwindow/mainwindow.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

namespace
{
  // Two periods of traffic between other stations: North America to
  // Europe, Europe to Europe, North America to Asia.
  QByteArray const script = "@period\n"
                            "120015  -5  0.1  800 ~  DL1ABC W9XYZ -05\n"
                            "120015  -7  0.1 1200 ~  F1AAA DL2BBB -09\n"
                            "120015  -9  0.2 1600 ~  JA2AAA W8ZZZ -11\n"
                            "@period\n"
                            "120115  -5  0.1  800 ~  DL1ABC W9XYZ -05\n"
                            "120115  -7  0.1 1200 ~  F1AAA DL2BBB -09\n"
                            "120115  -9  0.2 1600 ~  JA2AAA W8ZZZ -11\n";
}

class TestWindowDx : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};
  int m_recordings {0};
  kova_test::Station m_station;

  static void write_file(QString const &path, QByteArray const &text)
  {
    QFile f {path};
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(text), qint64 {text.size()});
  }

  static QByteArray read_file(QString const &path)
  {
    QFile f {path};
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray {};
  }

  static QString dataFile(QString const &name)
  {
    return QDir {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)}.filePath(name);
  }

  template <typename T>
  T *child(char const *name) const
  {
    return m_station.child<T>(name);
  }

  MainWindow &window() const { return *m_station.window; }

  void start(QVariantMap extra = {})
  {
    m_station = {};
    kova_test::name_application(QStringLiteral("dx"), ++m_run);
    QString const scriptPath = m_dir.filePath(QStringLiteral("script%1.txt").arg(m_run));
    write_file(scriptPath, script);
    qputenv("KOVA_STANDIN_SCRIPT", scriptPath.toLocal8Bit());
    QVariantMap values {
        {"Configuration/MyCall", "K1ABC"},
        {"Configuration/MyGrid", "FN42"},
        {"Configuration/WriteDecodedDebugALLTXT", true},
        {"Common/Mode", "FT8"},
        {"Common/AutoSequence", false},
        {"Common/BypassAllTextFilters", false},
        {"MainWindow/TxFirst", false},
    };
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
      values.insert(it.key(), it.value());
    m_station =
        kova_test::start_station(m_dir.filePath(QStringLiteral("dx%1.ini").arg(m_run)), &m_network,
                                 values, kova_test::Show::no, kova_test::LogBookRead::done);
    QVERIFY(m_station.window);
  }

  // Replays one silent period and waits until the band pane shows the line
  // expected and the decoder has finished.
  void decodePeriod(QString const &expected)
  {
    QDir const folder {m_dir.filePath(QStringLiteral("rec%1").arg(++m_recordings))};
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    QString const wav = folder.filePath(QStringLiteral("261213_120015.wav"));
    QVERIFY(kova_test::write_silent_recording(wav, 15));
    window().fileMenu()->openRecording(wav);
    auto *band = child<DisplayText>("decodedTextBrowser");
    QTRY_VERIFY2_WITH_TIMEOUT(band->toPlainText().contains(expected),
                              qPrintable(band->toPlainText()), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>("DecodeButton")->isEnabled(), 10000);
  }

  // Opens the settings dialog from the File menu, lets edit change it and
  // closes it with OK.
  void settings(std::function<void(QDialog *)> const &edit)
  {
    kova_test::edit_settings(window(), edit);
  }

  static void retype(QDialog *dialog, char const *field, QString const &text)
  {
    auto *edit = kova_test::child<QLineEdit>(dialog, field);
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
  }

  // Clicks Add and answers the box it raises with button; the box's text
  // and its informative text, or a null text when no box came.
  QString add(QMessageBox::StandardButton button)
  {
    QString text;
    // Gone with this call: a box that never came leaves no answer behind.
    QTimer answer;
    answer.setSingleShot(true);
    connect(&answer, &QTimer::timeout, [&] {
      if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        text = box->text() + QLatin1Char('\n') + box->informativeText();
        if (auto *choice = box->button(button))
          choice->click();
        else
          box->reject();
      }
    });
    answer.start(0);
    child<QPushButton>("addButton")->click();
    return text;
  }

  QString allTxt() const
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    QString text;
    for (auto const &name : data.entryList({QStringLiteral("*ALL.TXT")}))
      text += QString::fromUtf8(read_file(data.filePath(name)));
    return text;
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    qunsetenv("KOVA_STANDIN_RECORD");
  }

  void cleanup()
  {
    if (m_station.window)
      m_station.window->programClock()->unpin_system_time();
    m_station = {};
  }

  // The log book's set-up ends with the window's layout worked out again,
  // also in WSPR where nothing is loaded and with nothing changed.
  void log_book_set_up_lays_the_window_out_again_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::newRow("FT8") << QStringLiteral("FT8");
    QTest::newRow("WSPR") << QStringLiteral("WSPR");
  }
  void log_book_set_up_lays_the_window_out_again()
  {
    QFETCH(QString, mode);
    start({{"Common/Mode", mode}});
    QVERIFY(window().stationState().mode().startsWith(mode));
    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    // Layout requests anywhere, and those reaching the window itself.
    struct Counter : QObject
    {
      QObject *window {nullptr};
      int anywhere {0};
      int toWindow {0};
      bool eventFilter(QObject *target, QEvent *event) override
      {
        if (event->type() == QEvent::LayoutRequest) {
          ++anywhere;
          toWindow += target == window;
        }
        return false;
      }
    } counter;
    counter.window = &window();
    qApp->installEventFilter(&counter);
    auto const settle = [&counter] {
      // Each round of requests may raise the next one up the tree.
      for (int round = 0; round < 100; ++round) {
        counter.anywhere = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (counter.anywhere == 0)
          return true;
      }
      return false;
    };
    QVERIFY(settle());
    counter.toWindow = 0;
    window().enable_DXCC_entity();
    QVERIFY(settle());
    qApp->removeEventFilter(&counter);
    QVERIFY(counter.toWindow > 0);
  }

  // With messages of the own continent hidden, the band pane keeps only the
  // traffic between the own continent and another; the own continent comes
  // from the country data and follows the call typed in the settings.
  void own_continent_follows_the_own_call()
  {
    start({{"Configuration/HideMsgsWithOwnContinent", true}});
    QTRY_COMPARE(window().ownContinent(), QStringLiteral("NA"));
    auto *band = child<DisplayText>("decodedTextBrowser");
    decodePeriod(QStringLiteral("DL1ABC W9XYZ"));
    QString text = band->toPlainText();
    QVERIFY2(!text.contains(QLatin1String("F1AAA DL2BBB")), qPrintable(text));

    QString const before = allTxt();
    settings([](QDialog *dialog) {
      retype(dialog, "callsign_line_edit", "ja1kov");
      retype(dialog, "grid_line_edit", "pm95");
    });
    QCOMPARE(window().ownContinent(), QStringLiteral("AS"));
    QCOMPARE(allTxt()
                 .mid(before.size())
                 .count(QStringLiteral("QSO history initialized by "
                                       "enable_DXCC_entity")),
             1);
    band->clear();
    decodePeriod(QStringLiteral("JA2AAA W8ZZZ"));
    text = band->toPlainText();
    QVERIFY2(!text.contains(QLatin1String("DL1ABC W9XYZ")), qPrintable(text));

    // An OK that changes nothing the log book depends on reloads nothing.
    QString const kept = allTxt();
    settings([](QDialog *) {});
    QVERIFY(!allTxt().mid(kept.size()).contains(QLatin1String("enable_DXCC_entity")));
    QCOMPARE(window().ownContinent(), QStringLiteral("AS"));
  }

  // A new square in the settings rebuilds the messages for it: Tx1 always,
  // a typed Tx2 carrying the old square is replaced, a typed Tx3 without it
  // survives, and the chosen message stays chosen.
  void new_grid_square_rebuilds_the_messages()
  {
    start();
    child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    child<QPushButton>("genStdMsgsPushButton")->click();
    auto *tx1 = child<QLineEdit>("tx1");
    auto *tx2 = child<QLineEdit>("tx2");
    auto *tx3 = child<QLineEdit>("tx3");
    QVERIFY2(tx1->text().contains(QLatin1String("FN42")), qPrintable(tx1->text()));
    tx2->setText(QStringLiteral("W9XYZ K1ABC fn42 TNX"));
    tx3->setText(QStringLiteral("W9XYZ K1ABC R-05 TNX"));
    child<QRadioButton>("txrb3")->click();
    QCOMPARE(window().stationState().selectedMessage(), 3);

    settings([](QDialog *dialog) { retype(dialog, "grid_line_edit", "em10"); });
    QVERIFY2(tx1->text().contains(QLatin1String("EM10")), qPrintable(tx1->text()));
    QVERIFY2(!tx2->text().contains(QLatin1String("fn42"), Qt::CaseInsensitive),
             qPrintable(tx2->text()));
    QVERIFY2(tx2->text().startsWith(QLatin1String("W9XYZ K1ABC")), qPrintable(tx2->text()));
    QCOMPARE(tx3->text(), QStringLiteral("W9XYZ K1ABC R-05 TNX"));
    QCOMPARE(window().stationState().selectedMessage(), 3);
    QVERIFY(child<QRadioButton>("txrb3")->isChecked());

    // Without a DX station nothing typed survives a new square.
    child<QPushButton>("ClearDxButton")->click();
    tx3->setText(QStringLiteral("TNX 73"));
    settings([](QDialog *dialog) { retype(dialog, "grid_line_edit", "fn31"); });
    QVERIFY(tx3->text().isEmpty());
    QVERIFY2(child<QLineEdit>("tx6")->text().contains(QLatin1String("FN31")),
             qPrintable(child<QLineEdit>("tx6")->text()));
  }

  // Add puts the DX station into CALL3.TXT in call order, asks before it
  // replaces the station's line and refuses a station without a grid.
  // In MSK144 with short messages the Send RRR button follows the DX call
  // as it is typed: RRR while no station is named or both calls fit a
  // short message, RR73 for a call too long for one.
  void rrr_button_follows_the_dx_call()
  {
    start(
        {{"Common/Mode", "MSK144"}, {"Common/MSK144Enabled", true}, {"Common/MSK144ShMsgs", true}});
    QCOMPARE(window().stationState().mode(), QStringLiteral("MSK144"));
    auto *entry = child<QLineEdit>("dxCallEntry");
    auto *button = child<QPushButton>("pbSendRRR");
    struct
    {
      char const *call;
      char const *label;
    } const steps[] = {{"w9xyz", "RRR"},
                       {"VK9ABCDEFGHI", "RR73"},
                       {"VK9ABCDEFGH", "RRR"},
                       {"VK9ABCDEFGHI", "RR73"},
                       {"", "RRR"}};
    for (auto const &step : steps) {
      entry->setText(QLatin1String(step.call));
      QVERIFY2(button->text() == QLatin1String(step.label), step.call);
    }
    // Outside MSK144 the last report is RR73 again.
    child<QAction>("actionFT8")->trigger();
    entry->setText(QStringLiteral("W9XYZ"));
    QCOMPARE(button->text(), QStringLiteral("RR73"));
  }

  void add_writes_the_dx_station_to_the_call_list()
  {
    start();
    QString const path = dataFile(QStringLiteral("CALL3.TXT"));
    write_file(path, "// calls\nK9AA,EN61,,,\nZZ9ZZ,AA00,,,\n");
    auto *call = child<QLineEdit>("dxCallEntry");
    auto *grid = child<QLineEdit>("dxGridEntry");
    call->setText(QStringLiteral("W9XYZ"));
    grid->setText(QStringLiteral("EN52ab"));
    QVERIFY(add(QMessageBox::Yes).isNull());
    QCOMPARE(read_file(path),
             QByteArray {"// calls\nK9AA,EN61,,,\nW9XYZ,EN52ab,,,\nZZ9ZZ,AA00,,,\n"});

    grid->setText(QStringLiteral("EN61"));
    QString const asked = add(QMessageBox::No);
    QVERIFY2(asked.contains(QLatin1String("W9XYZ,EN52ab,,,")) &&
                 asked.contains(QLatin1String("do you wish to replace it?")),
             qPrintable(asked));
    QVERIFY(read_file(path).contains("W9XYZ,EN52ab,,,\n"));
    QVERIFY(!add(QMessageBox::Yes).isNull());
    QCOMPARE(read_file(path),
             QByteArray {"// calls\nK9AA,EN61,,,\nW9XYZ,EN61,,,\nZZ9ZZ,AA00,,,\n"});

    // Three characters are no grid yet.
    QByteArray const kept = read_file(path);
    grid->setText(QStringLiteral("EN6"));
    QCOMPARE(add(QMessageBox::Ok),
             QStringLiteral("Add to CALL3.TXT\nPlease enter a valid grid locator"));
    QCOMPARE(read_file(path), kept);
  }

  // A contact logged by hand (Auto Tx and AutoSeq off) clears the DX
  // station when its period ends, and the event log says why.
  void logged_contact_clears_the_dx_station_at_the_period_end()
  {
    start({{"Configuration/ClearCallGrid", true}, {"Common/QuickCall", false}});
    // Two seconds before the end of the period.
    window().programClock()->pin_system_time(
        QDateTime {QDate {2026, 12, 13}, QTime {12, 0, 13}, Qt::UTC}.toMSecsSinceEpoch());
    child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    child<QLineEdit>("dxGridEntry")->setText(QStringLiteral("EN52"));
    child<QPushButton>("logQSOButton")->click();
    auto *dialog = window().findChild<LogQSO *>();
    QVERIFY(dialog);
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QVERIFY(read_file(dataFile(QStringLiteral("vuvid_log.adi"))).contains("<call:5>W9XYZ"));
    QCOMPARE(window().stationState().dxCall(), QStringLiteral("W9XYZ"));
    QTRY_VERIFY_WITH_TIMEOUT(window().stationState().dxCall().isEmpty(), 5000);
    QVERIFY(child<QLineEdit>("dxGridEntry")->text().isEmpty());
    QCOMPARE(window().stationState().selectedMessage(), 6);
    QCOMPARE(allTxt().count(QLatin1String("DX Call W9XYZ cleared by logClearDXTimer")), 1);
  }

  // The DX entries and Tune show the station state, whoever writes it: a
  // concern writing the state moves them and brings what a typed call or
  // grid brings (the macros with the call, the bearing to the grid); a call
  // or grid taken away leaves none of it behind. The operator's typing
  // moves the state.
  void the_dx_entries_and_tune_show_the_state()
  {
    start({{"Configuration/Macros", QStringList {QStringLiteral("@ & 73")}}});
    auto &state = window().stationState();
    auto *call = child<QLineEdit>("dxCallEntry");
    auto *grid = child<QLineEdit>("dxGridEntry");
    auto *tx5 = child<QComboBox>("tx5");
    auto *bearing = child<QLabel>("labAz");
    auto *tune = child<QPushButton>("tuneButton");
    struct
    {
      char const *what;
      std::function<void()> write;
      char const *call;
      char const *grid;
      char const *macro;
      bool located;
      bool tuning;
    } const steps[] = {
        {"a call written", [&] { state.setDxCall(QStringLiteral("W9XYZ")); }, "W9XYZ", "",
         "W9XYZ K1ABC 73", false, false},
        {"a grid written", [&] { state.setDxGrid(QStringLiteral("EN52")); }, "W9XYZ", "EN52",
         "W9XYZ K1ABC 73", true, false},
        {"the grid taken away", [&] { state.setDxGrid({}); }, "W9XYZ", "", "W9XYZ K1ABC 73", false,
         false},
        {"a grid typed", [&] { grid->setText(QStringLiteral("en61")); }, "W9XYZ", "EN61",
         "W9XYZ K1ABC 73", true, false},
        {"the call taken away", [&] { state.setDxCall({}); }, "", "EN61", " K1ABC 73", true, false},
        {"a call typed", [&] { call->setText(QStringLiteral("k9aa")); }, "K9AA", "EN61",
         "K9AA K1ABC 73", true, false},
        {"tuning", [&] { state.setTuning(true); }, "K9AA", "EN61", "K9AA K1ABC 73", true, true},
        {"tuning ended", [&] { state.setTuning(false); }, "K9AA", "EN61", "K9AA K1ABC 73", true,
         false},
    };
    for (auto const &step : steps) {
      step.write();
      QString const what = QString::fromLatin1(step.what);
      QCOMPARE(state.dxCall() + QLatin1Char('|') + what, QLatin1String(step.call) + '|' + what);
      QCOMPARE(call->text() + QLatin1Char('|') + what, QLatin1String(step.call) + '|' + what);
      QCOMPARE(state.dxGrid() + QLatin1Char('|') + what, QLatin1String(step.grid) + '|' + what);
      QCOMPARE(grid->text() + QLatin1Char('|') + what, QLatin1String(step.grid) + '|' + what);
      QCOMPARE(tx5->itemText(0) + QLatin1Char('|') + what, QLatin1String(step.macro) + '|' + what);
      QVERIFY2(bearing->text().startsWith(QLatin1String("Az: ")) == step.located,
               qPrintable(what + QStringLiteral(": ") + bearing->text()));
      QVERIFY2(tune->isChecked() == step.tuning && state.tuning() == step.tuning, step.what);
    }
  }
};

QTEST_MAIN(TestWindowDx)
#include "tst_window_dx.moc"
