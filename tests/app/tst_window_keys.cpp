// SPDX-License-Identifier: GPL-3.0-or-later
// The station window's own keys, pressed on the running window: each key
// with its modifiers does its one thing, the same letter without them does
// nothing, and the keys the menu bar serves are left to it while it shows.

#include <functional>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

namespace
{
  // Answers the next modal dialog the window opens: hands it to answer,
  // which must close it, and notes that one came.
  class ModalAnswer
  {
  public:
    explicit ModalAnswer(std::function<void(QWidget *)> answer)
      : m_answer {std::move(answer)}
    {
      QObject::connect(&m_timer, &QTimer::timeout, [this] {
        auto *dialog = QApplication::activeModalWidget();
        if (!dialog || m_seen)
          return;
        m_seen = true;
        m_answer(dialog);
      });
      m_timer.start(10);
    }

    bool seen() const { return m_seen; }

  private:
    std::function<void(QWidget *)> m_answer;
    QTimer m_timer;
    bool m_seen {false};
  };
}

class TestWindowKeys : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  // A window over settings file ini (one of its own when none is named).
  kova_test::Station start(QVariantMap values = {}, QString ini = {})
  {
    kova_test::name_application(QStringLiteral("keys"), ++m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/MonitorOFF", true);
    if (ini.isEmpty())
      ini = QStringLiteral("k%1.ini").arg(m_run);
    return kova_test::start_station(m_dir.filePath(ini), &m_network, values, kova_test::Show::no);
  }

  // The status bar label that shows the opened recording's name.
  static bool shows_recording(MainWindow const &window, QString const &name)
  {
    for (auto const *label : window.findChildren<QLabel *>())
      if (label->text() == QLatin1Char(' ') + name + QLatin1Char(' '))
        return true;
    return false;
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
  }

  // Each row: what to set up, the key, and what must hold afterwards; a
  // row's key without its modifier must leave the same state untouched.
  void keys_do_their_one_thing()
  {
    auto station = start({{"Common/Mode", "FT4"}});
    auto *window = station.window.get();
    auto *wanted = station.child<QLineEdit>("wantedCall");
    auto *rx = station.child<QSpinBox>("RxFreqSpinBox");
    auto *tx = station.child<QSpinBox>("TxFreqSpinBox");
    auto *txFirst = station.child<QPushButton>("TxMinuteButton");
    auto *bypass = station.child<QAction>("actionBypass_all_text_filters");
    auto *filter = station.child<QPushButton>("filterButton");
    auto *dxCall = station.child<QLineEdit>("dxCallEntry");
    auto *tx5 = station.child<QComboBox>("tx5");
    auto &state = window->stationState();

    struct Row
    {
      char const *name;
      std::function<void()> setup;
      int key;
      Qt::KeyboardModifiers modifiers;
      std::function<bool()> done;
      Qt::KeyboardModifiers without;  // the same key, not enough modifiers
    };
    Row const rows[] = {
        {"Ctrl+Alt+A clears the wanted call", [&] { wanted->setText("W9XYZ"); }, Qt::Key_A,
         Qt::ControlModifier | Qt::AltModifier, [&] { return wanted->text().isEmpty(); },
         Qt::AltModifier},
        {"Alt+B switches to FT8", [] {}, Qt::Key_B, Qt::AltModifier,
         [&] { return state.mode() == QLatin1String("FT8"); }, Qt::ShiftModifier},
        {"Alt+C switches to FT4", [] {}, Qt::Key_C, Qt::AltModifier,
         [&] { return state.mode() == QLatin1String("FT4"); }, Qt::NoModifier},
        {"Ctrl+E transmits in the first period", [&] { state.setTxFirst(false); }, Qt::Key_E,
         Qt::ControlModifier, [&] { return txFirst->isChecked(); }, Qt::NoModifier},
        {"Shift+E transmits in the second period", [&] { state.setTxFirst(true); }, Qt::Key_E,
         Qt::ShiftModifier, [&] { return !txFirst->isChecked(); }, Qt::NoModifier},
        {"Alt+F switches the text filters' bypass", [&] { bypass->setChecked(false); }, Qt::Key_F,
         Qt::AltModifier, [&] { return bypass->isChecked(); }, Qt::NoModifier},
        {"Ctrl+F empties the Tx5 field", [&] { tx5->setEditText("TNX 73 GL"); }, Qt::Key_F,
         Qt::ControlModifier, [&] { return tx5->currentText().isEmpty(); }, Qt::NoModifier},
        {"Alt+Z switches the filter", [&] { filter->setChecked(false); }, Qt::Key_Z,
         Qt::AltModifier, [&] { return filter->isChecked(); }, Qt::NoModifier},
        {"F4 clears the DX call", [&] { dxCall->setText("W9XYZ"); }, Qt::Key_F4, Qt::NoModifier,
         [&] { return dxCall->text().isEmpty() && state.dxCall().isEmpty(); }, Qt::NoModifier},
        {"F11 moves Rx down a hertz alone",
         [&] {
           rx->setValue(1500);
           tx->setValue(1200);
         },
         Qt::Key_F11, Qt::NoModifier, [&] { return rx->value() == 1499 && tx->value() == 1200; },
         Qt::NoModifier},
        {"F12 moves Rx up a hertz alone",
         [&] {
           rx->setValue(1500);
           tx->setValue(1200);
         },
         Qt::Key_F12, Qt::NoModifier, [&] { return rx->value() == 1501 && tx->value() == 1200; },
         Qt::NoModifier},
        {"Ctrl+F11 takes Tx along",
         [&] {
           rx->setValue(1500);
           tx->setValue(1200);
         },
         Qt::Key_F11, Qt::ControlModifier,
         [&] { return rx->value() == 1499 && tx->value() == 1499; }, Qt::NoModifier},
        {"Ctrl+F12 takes Tx along",
         [&] {
           rx->setValue(1500);
           tx->setValue(1200);
         },
         Qt::Key_F12, Qt::ControlModifier,
         [&] { return rx->value() == 1501 && tx->value() == 1501; }, Qt::NoModifier},
    };
    for (auto const &row : rows) {
      row.setup();
      // F4, F11 and F12 act without a modifier: no "without" check for them.
      bool const bare = row.modifiers == Qt::NoModifier;
      if (!bare) {
        QTest::keyClick(window, Qt::Key(row.key), row.without);
        QVERIFY2(!row.done(), row.name);
        row.setup();
      }
      QTest::keyClick(window, Qt::Key(row.key), row.modifiers);
      QVERIFY2(row.done(), qPrintable(QStringLiteral("%1: Rx %2, Tx %3, enabled %4")
                                          .arg(row.name)
                                          .arg(rx->value())
                                          .arg(tx->value())
                                          .arg(tx->isEnabled())));
    }
  }

  // Escape and Alt+H stop a transmission that is enabled; Escape still goes
  // on to the window's base handling.
  void escape_and_alt_h_halt_the_transmission()
  {
    auto station = start();
    auto *enable = station.child<QPushButton>("enableTxButton");
    for (auto const &key : {std::make_pair(Qt::Key_Escape, Qt::KeyboardModifiers {Qt::NoModifier}),
                            std::make_pair(Qt::Key_H, Qt::KeyboardModifiers {Qt::AltModifier})}) {
      enable->click();
      QVERIFY(enable->isChecked());
      QTest::keyClick(station.window.get(), key.first, key.second);
      QVERIFY(!enable->isChecked());
    }
  }

  // While the menu bar shows, its shortcuts serve Ctrl+W, F7 and F6;
  // hidden, the window's key handler does: Ctrl+W switches Wait and Call,
  // F7 opens the log in the desktop's program for it, F6 the recording
  // after the one opened last.
  void menu_keys_act_only_without_the_menu_bar()
  {
    QDir const recordings {m_dir.filePath(QStringLiteral("next"))};
    QVERIFY(recordings.mkpath(QStringLiteral(".")));
    QString const first = recordings.filePath(QStringLiteral("250101_120000.wav"));
    QVERIFY(kova_test::write_silent_recording(first, 15));
    QVERIFY(kova_test::write_silent_recording(
        recordings.filePath(QStringLiteral("250101_120015.wav")), 15));
    auto station = start({{"MainWindow/MRUdir", first}});
    auto *window = station.window.get();
    QSignalSpy waitToggled {station.child<QAction>("actionWait_and_Call"), &QAction::toggled};
    kova_test::UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    QString const log =
        QDir {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)}.absoluteFilePath(
            QStringLiteral("vuvid_log.adi"));

    struct Row
    {
      char const *name;
      int key;
      Qt::KeyboardModifiers modifiers;
      std::function<bool()> done;
    };
    Row const rows[] = {
        {"Ctrl+W switches Wait and Call", Qt::Key_W, Qt::ControlModifier,
         [&] { return waitToggled.size() == 1; }},
        {"F7 opens the log", Qt::Key_F7, Qt::NoModifier,
         [&] { return catcher.opened == QList<QUrl> {QUrl::fromLocalFile(log)}; }},
        {"F6 opens the next recording", Qt::Key_F6, Qt::NoModifier,
         [&] { return shows_recording(*window, QStringLiteral("250101_120015.wav")); }},
    };
    auto *menus = station.child<QCheckBox>("cbMenus");
    for (auto const &row : rows) {
      for (bool const shown : {true, false}) {
        menus->setChecked(shown);
        waitToggled.clear();
        catcher.opened.clear();
        QTest::keyClick(window, Qt::Key(row.key), row.modifiers);
        QVERIFY2(
            row.done() != shown,
            qPrintable(
                QStringLiteral("%1, menu bar %2").arg(row.name).arg(shown ? "shown" : "hidden")));
      }
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  }

  // A SuperFox Hound in FT8 keeps the period it was given.
  void a_superfox_hound_keeps_its_period()
  {
    auto station = start({{"Common/Mode", "FT8"}});
    station.child<QAction>("actionEnable_hound_mode")->setChecked(true);
    station.child<QAction>("actionSuperFox_mode")->setChecked(true);
    auto *txFirst = station.child<QPushButton>("TxMinuteButton");
    bool const before = txFirst->isChecked();
    QTest::keyClick(station.window.get(), Qt::Key_E,
                    before ? Qt::ShiftModifier : Qt::ControlModifier);
    QCOMPARE(txFirst->isChecked(), before);
  }

  // F2 and Ctrl+O open the settings and the Open dialog only while the menu
  // bar is hidden (shown, its own shortcuts serve them), and only once the
  // key event is over. The settings dialog holds the station's settings;
  // the Open dialog starts at the recording opened last, also in a window
  // started anew, and the recording chosen in it is opened.
  void keys_open_their_dialogs_only_without_the_menu_bar()
  {
    QDir const recordings {m_dir.filePath(QStringLiteral("recordings"))};
    QVERIFY(recordings.mkpath(QStringLiteral(".")));
    QString const first = recordings.filePath(QStringLiteral("250101_120000.wav"));
    QString const second = recordings.filePath(QStringLiteral("250101_120015.wav"));
    QVERIFY(kova_test::write_silent_recording(first, 15));
    QVERIFY(kova_test::write_silent_recording(second, 15));
    QString const ini = QStringLiteral("dialogs.ini");

    // What each dialog was opened with, as one text per item.
    QStringList seen;
    auto settings = [&](QWidget *modal) {
      auto *dialog = qobject_cast<QDialog *>(modal);
      for (char const *name : {"callsign_line_edit", "grid_line_edit"}) {
        auto *field = modal->findChild<QLineEdit *>(QLatin1String(name));
        seen << (field ? field->text() : QStringLiteral("no %1").arg(name));
      }
      if (dialog)
        dialog->reject();
      else
        modal->close();
    };
    // Takes the second recording when the dialog offers one.
    auto open = [&](QWidget *modal) {
      auto *dialog = qobject_cast<QFileDialog *>(modal);
      if (!dialog) {
        seen << QStringLiteral("not a file dialog");
        modal->close();
        return;
      }
      seen << dialog->windowTitle() << dialog->directory().absolutePath()
           << dialog->nameFilters().join(QLatin1Char(';')) << dialog->selectedFiles();
      dialog->selectFile(second);
      static_cast<QDialog *>(dialog)->accept();
    };
    struct Row
    {
      char const *name;
      int key;
      Qt::KeyboardModifiers modifiers;
      std::function<void(QWidget *)> answer;
      QStringList expected;
    };
    Row const rows[] = {
        {"F2 opens the settings", Qt::Key_F2, Qt::NoModifier, settings, {"K1ABC", "FN42"}},
        {"Ctrl+O opens a recording",
         Qt::Key_O,
         Qt::ControlModifier,
         open,
         {"Open File", recordings.absolutePath(), "TARN Files (*.wav)", first}},
    };

    auto station = start({{"MainWindow/MRUdir", first}}, ini);
    auto *window = station.window.get();
    auto *menus = station.child<QCheckBox>("cbMenus");
    for (auto const &row : rows) {
      menus->setChecked(true);
      {
        ModalAnswer answer {row.answer};
        QTest::keyClick(window, Qt::Key(row.key), row.modifiers);
        QTest::qWait(100);  // no dialog opens within the time
        QVERIFY2(!answer.seen(), row.name);
      }
      menus->setChecked(false);
      seen.clear();
      ModalAnswer answer {row.answer};
      QTest::keyClick(window, Qt::Key(row.key), row.modifiers);
      QVERIFY2(!answer.seen(), row.name);
      QTRY_VERIFY2(answer.seen(), row.name);
      QCOMPARE(seen, row.expected);
    }
    QTRY_VERIFY(shows_recording(*window, QStringLiteral("250101_120015.wav")));

    // A window started anew offers the recording opened last.
    window->close();
    station = kova_test::Station {};
    station = start({}, ini);
    station.child<QCheckBox>("cbMenus")->setChecked(false);
    seen.clear();
    {
      ModalAnswer answer {[&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
          seen << dialog->selectedFiles();
        modal->close();
      }};
      QTest::keyClick(station.window.get(), Qt::Key_O, Qt::ControlModifier);
      QTRY_VERIFY(answer.seen());
    }
    QCOMPARE(seen, QStringList {second});
  }

  // The keys meant for a Russian keyboard (Alt with E, L, M, N, O, S) act,
  // from wherever in the window they are pressed, only in a Russian
  // interface; in any other the window leaves them alone.
  void russian_alt_keys_act_only_in_a_russian_interface()
  {
    for (auto const &language : {QStringLiteral("ru_RU"), QStringLiteral("en_US")}) {
      bool const russian = language == QLatin1String("ru_RU");
      auto station = start({{"Common/Language", language}});
      QDir const data {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
      QFile call3 {data.filePath(QStringLiteral("CALL3.TXT"))};
      QVERIFY(call3.open(QIODevice::WriteOnly));
      call3.write("// calls\nW9XYZ,EN52AB,,,\n");
      call3.close();
      auto *activity = station.child<QTextEdit>("decodedTextBrowser");
      auto *dxCall = station.child<QLineEdit>("dxCallEntry");
      auto *dxGrid = station.child<QLineEdit>("dxGridEntry");
      auto *monitor = station.child<QPushButton>("monitorButton");
      auto *enable = station.child<QPushButton>("enableTxButton");
      QSignalSpy decodeClicked {station.child<QPushButton>("DecodeButton"),
                                &QAbstractButton::clicked};
      auto setMonitor = [monitor](bool on) {
        if (monitor->isChecked() != on)
          monitor->click();
      };
      // A widget that takes no letters: the key passes through the
      // window's event filter on its way up to the window.
      auto *pressedOn = station.child<QTabWidget>("tabWidget");

      struct Row
      {
        char const *name;
        int key;
        std::function<void()> setup;
        std::function<bool()> done;
      };
      Row const rows[] = {
          {"Alt+E erases the band activity", Qt::Key_E,
           [&] { activity->setPlainText("120000 -10  0.2 1500 ~  CQ W9XYZ EN52"); },
           [&] { return activity->toPlainText().isEmpty(); }},
          {"Alt+L looks the DX grid up", Qt::Key_L,
           [&] {
             dxCall->setText("W9XYZ");
             dxGrid->clear();
           },
           [&] { return dxGrid->text() == QLatin1String("EN52ab"); }},
          {"Alt+O decodes again", Qt::Key_O, [&] { decodeClicked.clear(); },
           [&] { return decodeClicked.size() == 1; }},
          {"Alt+N enables Tx", Qt::Key_N, [&] { enable->setChecked(false); },
           [&] { return enable->isChecked(); }},
          {"Alt+M starts monitoring", Qt::Key_M, [&] { setMonitor(false); },
           [&] { return monitor->isChecked(); }},
          {"Alt+S stops monitoring", Qt::Key_S, [&] { setMonitor(true); },
           [&] { return !monitor->isChecked(); }},
      };
      for (auto const &row : rows) {
        row.setup();
        QTest::keyClick(pressedOn, Qt::Key(row.key), Qt::AltModifier);
        QVERIFY2(row.done() == russian, qPrintable(language + QLatin1Char(' ') + row.name));
      }
      setMonitor(false);
      enable->setChecked(false);
    }
  }
};

QTEST_MAIN(TestWindowKeys)
#include "tst_window_keys.moc"
