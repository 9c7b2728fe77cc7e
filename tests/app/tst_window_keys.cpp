// SPDX-License-Identifier: GPL-3.0-or-later
// The station window's own keys, pressed on the running window: each key
// with its modifiers does its one thing, the same letter without them does
// nothing, and the keys the menu bar serves are left to it while it shows.

#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

class TestWindowKeys : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  kova_test::Station start(QVariantMap values = {})
  {
    kova_test::name_application(QStringLiteral("keys"), ++m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/MonitorOFF", true);
    return kova_test::start_station(m_dir.filePath(QStringLiteral("k%1.ini").arg(m_run)),
                                    &m_network, values, kova_test::Show::no);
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
        {"Ctrl+E transmits in the first period", [&] { txFirst->setChecked(false); }, Qt::Key_E,
         Qt::ControlModifier, [&] { return txFirst->isChecked(); }, Qt::NoModifier},
        {"Shift+E transmits in the second period", [&] { txFirst->setChecked(true); }, Qt::Key_E,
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

  // While the menu bar shows, its shortcuts serve Ctrl+W; hidden, the
  // window's key handler does.
  void menu_keys_act_only_without_the_menu_bar()
  {
    auto station = start();
    auto *wait = station.child<QAction>("actionWait_and_Call");
    bool const before = wait->isChecked();
    QTest::keyClick(station.window.get(), Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(wait->isChecked(), before);
    station.child<QCheckBox>("cbMenus")->setChecked(false);
    QSignalSpy toggled {wait, &QAction::toggled};
    QTest::keyClick(station.window.get(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!toggled.isEmpty());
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
};

QTEST_MAIN(TestWindowKeys)
#include "tst_window_keys.moc"
