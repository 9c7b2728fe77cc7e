// SPDX-License-Identifier: GPL-3.0-or-later
// The mode buttons on the running window: one per Mode menu entry,
// mirroring its action and switching the mode; the FT8, FT4 and FT2 buttons'
// right click and the preset lamp's pop up the menu bar's own preset
// entries; the mode entries a contest or the MSK144 option withholds.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "mainwindow/bands/mode_buttons.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

class TestWindowModeButtons : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  kova_test::Station start(QVariantMap values = {})
  {
    kova_test::name_application(QStringLiteral("mode buttons"), ++m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/MonitorOFF", true);
    values.insert("Common/ModeButtons", true);
    if (!values.contains("Common/Mode"))
      values.insert("Common/Mode", "FT8");
    return kova_test::start_station(m_dir.filePath(QStringLiteral("b%1.ini").arg(m_run)),
                                    &m_network, values, kova_test::Show::no);
  }

  static QList<QPushButton *> buttons(kova_test::Station const &station)
  {
    return station.child<QWidget>("modeButtonsWidget")
        ->findChildren<QPushButton *>(QString {}, Qt::FindDirectChildrenOnly);
  }

  static QPushButton *button(kova_test::Station const &station, QString const &text)
  {
    for (auto *b : buttons(station))
      if (b->text() == text)
        return b;
    return nullptr;
  }

  // A right click as the desktop delivers it: a context-menu event.
  static QMenu *rightClick(kova_test::Station const &station, QWidget *widget)
  {
    QPoint const at {widget->width() / 2, widget->height() / 2};
    QContextMenuEvent event {QContextMenuEvent::Mouse, at, widget->mapToGlobal(at)};
    QApplication::sendEvent(widget, &event);
    return station.window->modeButtons()->presetMenu();
  }

  // Opens the settings dialog, clicks the named button on it and closes it
  // with OK.
  static void choose(kova_test::Station const &station, char const *name)
  {
    kova_test::edit_settings(*station.window, [name](QDialog *dialog) {
      kova_test::child<QAbstractButton>(dialog, name)->click();
    });
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
  }

  // One button per mode entry in the menu's order, with its text, tip and
  // check; a click switches the mode, a click on the mode in use does not
  // switch again; an entry hidden hides its button at once, and a button
  // off the row stays hidden.
  void buttons_mirror_the_mode_menu()
  {
    auto station = start({{"Common/MSK144Enabled", true}});
    QStringList menu;
    for (auto *action : station.child<QMenu>("menuMode")->actions())
      if (!action->isSeparator() && !action->menu())
        menu << action->iconText();
    QStringList shown;
    for (auto *b : buttons(station))
      shown << b->text();
    QCOMPARE(shown, menu);
    QVERIFY(shown.contains(QStringLiteral("FT8")) && shown.contains(QStringLiteral("MSK144")));
    QVERIFY(station.child<QWidget>("modeButtonsWidget")->isVisibleTo(station.window.get()));

    auto *ft8 = button(station, "FT8");
    auto *ft4 = button(station, "FT4");
    QCOMPARE(ft8->toolTip(),
             QStringLiteral("Switch to FT8. Right click: the FT8 decoding presets."));
    QCOMPARE(button(station, "JT65")->toolTip(), QStringLiteral("Switch to JT65."));
    auto *ft2Action = station.child<QAction>("actionFT2");
    QCOMPARE(button(station, "FT2")->toolTip(),
             QStringLiteral("Switch to FT2. Right click: the FT2 decoding presets.\n") +
                 ft2Action->toolTip());
    QVERIFY(ft8->isChecked() && !ft4->isChecked());
    QVERIFY(ft8->focusPolicy() == Qt::NoFocus);

    QSignalSpy ft8Runs {station.child<QAction>("actionFT8"), &QAction::triggered};
    ft8->click();
    QCOMPARE(ft8Runs.size(), 0);
    QVERIFY(ft8->isChecked());

    ft4->click();
    QCOMPARE(station.window->stationState().mode(), QStringLiteral("FT4"));
    QVERIFY(ft4->isChecked() && !ft8->isChecked());
    QVERIFY(station.child<QAction>("actionFT4")->isChecked());
    // The Mode menu moves the buttons too.
    station.child<QAction>("actionJT65")->trigger();
    QVERIFY(button(station, "JT65")->isChecked() && !ft4->isChecked());

    auto *t10 = station.child<QAction>("actionT10");
    auto *t10Button = button(station, "T10");
    QVERIFY(t10Button->isVisibleTo(station.window.get()));
    t10->setVisible(false);
    QVERIFY(!t10Button->isVisibleTo(station.window.get()));
    t10Button->setProperty("kovaOffRow", true);
    t10->setVisible(true);
    QVERIFY(!t10Button->isVisibleTo(station.window.get()));
    t10Button->setProperty("kovaOffRow", QVariant {});
    t10->setVisible(false);
    t10->setVisible(true);
    QVERIFY(t10Button->isVisibleTo(station.window.get()));
  }

  // While the station transmits (here: tunes) the Mode menu is greyed, and
  // the buttons with it: no mode switch under a transmission. They come
  // back as it ends.
  void buttons_grey_while_transmitting()
  {
    auto station = start();
    auto *menu = station.child<QMenu>("menuMode");
    auto *ft4 = button(station, "FT4");
    QVERIFY(ft4->isEnabled());
    auto *tune = station.child<QPushButton>("tuneButton");
    tune->click();
    QTRY_VERIFY_WITH_TIMEOUT(station.window->stationState().transmitting(), 10000);
    QVERIFY(!menu->isEnabled());
    QVERIFY(!ft4->isEnabled());
    ft4->click();
    QCOMPARE(station.window->stationState().mode(), QStringLiteral("FT8"));
    tune->click();
    QTRY_VERIFY_WITH_TIMEOUT(menu->isEnabled(), 10000);
    QVERIFY(ft4->isEnabled());
    QVERIFY(button(station, "FT8")->isEnabled());
  }

  // A right click pops up the menu bar's own preset entries: a tick there
  // is a tick in the menu bar; a mode without presets, or presets all
  // hidden, offer one greyed "No presets" while the tip stays. The preset
  // lamp offers the presets of the mode in use.
  void right_click_pops_up_the_presets_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("widget");  // a mode button's text, or the lamp
    QTest::addColumn<QString>("menu");    // the preset menu offered; empty: none
    QTest::addColumn<bool>("hidden");     // the menu's entries hidden first
    QTest::newRow("FT8 button") << "FT8"
                                << "FT8"
                                << "menuFT8_preset" << false;
    QTest::newRow("FT4 button in FT8") << "FT8"
                                       << "FT4"
                                       << "menuFT4_preset" << false;
    QTest::newRow("FT2 button") << "FT2"
                                << "FT2"
                                << "menuFT2_preset" << false;
    QTest::newRow("JT65 button") << "FT8"
                                 << "JT65"
                                 << "" << false;
    QTest::newRow("FT8 presets all hidden") << "FT8"
                                            << "FT8"
                                            << "menuFT8_preset" << true;
    QTest::newRow("lamp in FT4") << "FT4"
                                 << "labelPreset"
                                 << "menuFT4_preset" << false;
    QTest::newRow("lamp in JT9") << "JT9"
                                 << "labelPreset"
                                 << "" << false;
  }

  void right_click_pops_up_the_presets()
  {
    QFETCH(QString, mode);
    QFETCH(QString, widget);
    QFETCH(QString, menu);
    QFETCH(bool, hidden);
    auto station = start({{"Common/Mode", mode}});
    QCOMPARE(station.window->stationState().mode(), mode);
    QMenu *presets = menu.isEmpty() ? nullptr : station.child<QMenu>(qPrintable(menu));
    if (hidden)
      for (auto *action : presets->actions())
        action->setVisible(false);
    QWidget *target = widget == QLatin1String("labelPreset")
                          ? station.child<QWidget>("labelPreset")
                          : static_cast<QWidget *>(button(station, widget));
    QVERIFY(target);
    QMenu *popup = rightClick(station, target);
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    if (!presets || hidden) {
      QCOMPARE(popup->actions().size(), 1);
      QCOMPARE(popup->actions().first()->text(), QStringLiteral("No presets"));
      QVERIFY(!popup->actions().first()->isEnabled());
      if (hidden)
        QVERIFY(target->toolTip().contains(QStringLiteral("Right click")));
      popup->close();
      return;
    }
    QCOMPARE(popup->actions(), presets->actions());
    QCOMPARE(popup->styleSheet(), presets->styleSheet());
    QCOMPARE(popup->toolTipsVisible(), presets->toolTipsVisible());
    // An entry chosen in the pop-up is the menu bar's: ticked there too.
    QAction *unticked = nullptr;
    for (auto *action : popup->actions())
      if (!action->isSeparator() && action->isCheckable() && !action->isChecked() &&
          action->isVisible() && action->isEnabled())
        unticked = action;
    QVERIFY(unticked);
    unticked->trigger();
    QVERIFY(presets->actions().contains(unticked) && unticked->isChecked());

    // A second right click closes the first pop-up.
    QPointer<QMenu> first {popup};
    QMenu *second = rightClick(station, target);
    QVERIFY(second != first);
    QTRY_VERIFY(!first || !first->isVisible());
    second->close();
  }

  // The mode entries offered: MSK144 only with its option; under a contest
  // FT8, and FT4 unless the contest is FT8 only; the buttons follow.
  void entries_follow_contest_and_msk144_option_data()
  {
    QTest::addColumn<bool>("msk144");
    QTest::addColumn<QString>("contest");  // the settings' special activity button
    QTest::addColumn<QStringList>("enabled");
    QStringList const all {"actionFT8",      "actionFT4", "actionFT2", "actionJT65",
                           "actionJT9_JT65", "actionJT9", "actionT10", "actionWSPR_2"};
    QStringList const contest {"actionFT8", "actionFT4"};
    QTest::newRow("no contest, MSK144 on") << true << "" << (QStringList {all} << "actionMSK144");
    QTest::newRow("no contest, MSK144 off") << false << "" << all;
    QTest::newRow("FT8-only contest") << true << "rbSpecialOpYBDXPI" << QStringList {"actionFT8"};
    QTest::newRow("contest with FT4") << true << "rbSpecialOpWWDigi" << contest;
    QTest::newRow("contest with FT4, MSK144 off") << false << "rbSpecialOpWWDigi" << contest;
  }

  void entries_follow_contest_and_msk144_option()
  {
    QFETCH(bool, msk144);
    QFETCH(QString, contest);
    QFETCH(QStringList, enabled);
    auto station = start({{"Common/MSK144Enabled", msk144}});
    if (!contest.isEmpty())
      choose(station, qPrintable(contest));
    for (auto *action : station.child<QMenu>("menuMode")->actions()) {
      if (action->isSeparator() || action->menu())
        continue;
      QString const name = action->objectName();
      bool const on = enabled.contains(name);
      QVERIFY2(action->isEnabled() == on, qPrintable(name));
      QVERIFY2(button(station, action->iconText())->isEnabled() == on, qPrintable(name));
    }
    if (!contest.isEmpty()) {
      choose(station, "rbSpecialOpNone");
      QCOMPARE(station.child<QAction>("actionMSK144")->isEnabled(), msk144);
      QVERIFY(station.child<QAction>("actionJT65")->isEnabled());
    }
  }
};

QTEST_MAIN(TestWindowModeButtons)
#include "tst_window_mode_buttons.moc"
