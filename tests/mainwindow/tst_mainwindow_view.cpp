// SPDX-License-Identifier: GPL-3.0-or-later
// View options, quick buttons and the Help menu's windows of the main window.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "decodes/displaytext.h"
#include "mainwindow/look/style/c_about_dlg.h"
#include "mainwindow/mainwindow.h"

// Most checks build their own MainWindow and reach its actions, buttons and labels by object name,
// through the action helper or findChild. A renamed object therefore stops the run instead of
// passing quietly. Each data-driven check pairs a _data method that declares columns and rows with
// a test that fetches them under the same names. The window is driven only by checking or
// triggering actions, resizing it and calling its public setters, and then its visible state is
// compared. The add-on prefix list and the About text come from static functions and need no
// window.
class TestMainWindowView : public QObject
{
  Q_OBJECT

  static QAction *action(MainWindow &w, char const *name)
  {
    // findChild searches all descendants by object name. qFatal ends the whole run rather than
    // failing one case, because each caller dereferences the result straight away.
    auto *a = w.findChild<QAction *>(QLatin1String(name));
    if (!a)
      qFatal("no %s", name);
    return a;
  }

private slots:
  // Every row starts with the automatic filter switched on. The rows show switchFilterOff giving 1
  // while the sending option is checked, 2 for getting and 0 for neither, and the automatic filter
  // being switched off once neither is checked.
  void filter_73_options_allow_one_data()
  {
    QTest::addColumn<QString>("steps");  // S/G: check sending/getting, s/g: uncheck
    QTest::addColumn<bool>("sending");
    QTest::addColumn<bool>("getting");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("auto_filter");
    // The automatic filter switched on brings the own 73 as its moment.
    QTest::newRow("auto filter: sending") << "" << true << false << 1 << true;
    QTest::newRow("getting replaces sending") << "G" << false << true << 2 << true;
    QTest::newRow("sending replaces getting") << "GS" << true << false << 1 << true;
    QTest::newRow("getting off again: none, filter off") << "Gg" << false << false << 0 << false;
    QTest::newRow("sending off: none, filter off") << "s" << false << false << 0 << false;
  }

  void filter_73_options_allow_one()
  {
    QFETCH(QString, steps);
    QFETCH(bool, sending);
    QFETCH(bool, getting);
    QFETCH(int, value);
    QFETCH(bool, auto_filter);
    MainWindow w;
    action(w, "actionAutoFilter")->setChecked(true);
    // Before each trigger the action must be in the opposite state to the step. For "Gg", 'G'
    // expects getting unchecked and checks it, then 'g' expects it checked and unchecks it.
    for (auto const step : steps) {
      auto *a = action(w, step.toUpper() == 'S' ? "actionSwitch_Filter_OFF_at_sending_73"
                                                : "actionSwitch_Filter_OFF_at_getting_73");
      // A triggered action flips its own check first, as a menu click does.
      QCOMPARE(a->isChecked(), step.isLower());
      a->trigger();
    }
    QCOMPARE(action(w, "actionSwitch_Filter_OFF_at_sending_73")->isChecked(), sending);
    QCOMPARE(action(w, "actionSwitch_Filter_OFF_at_getting_73")->isChecked(), getting);
    QCOMPARE(w.switchFilterOff(), value);
    QCOMPARE(action(w, "actionAutoFilter")->isChecked(), auto_filter);
  }

  // The exclusion works one way: checking report priority clears max distance, but unchecking
  // report priority leaves max distance as it is.
  void report_priority_excludes_max_distance()
  {
    MainWindow w;
    auto *report = action(w, "actionReport_message_priority");
    auto *distance = action(w, "actionMaxDistance");
    report->setChecked(false);
    distance->setChecked(true);
    report->setChecked(true);
    QVERIFY(!distance->isChecked());
    distance->setChecked(true);
    report->setChecked(false);
    QVERIFY(distance->isChecked());
  }

  void bypass_and_phantom_options_reach_their_controls()
  {
    MainWindow w;
    auto *bypass = w.findChild<QPushButton *>("bypassButton");
    action(w, "actionBypass_all_text_filters")->setChecked(false);
    QVERIFY(!bypass->isChecked());
    action(w, "actionBypass_all_text_filters")->setChecked(true);
    QVERIFY(bypass->isChecked());
    action(w, "actionHide_clear_phantom_messages")->setChecked(true);
    // Both decoded-text panes must take the flag from the single menu option.
    for (auto const *name : {"decodedTextBrowser", "decodedTextBrowser2"})
      QVERIFY(w.findChild<DisplayText *>(name)->hidePhantomMessages);
    action(w, "actionHide_clear_phantom_messages")->setChecked(false);
    QVERIFY(!w.findChild<DisplayText *>("decodedTextBrowser2")->hidePhantomMessages);
  }

  // Each character of shown is one button in the order bypass, 1 QSO, AnsB4, Stop, with '1'
  // meaning visible. With menus and wanted on, 450 pixels shows only bypass, 451 adds 1 QSO and
  // 521 shows all four. Without menus, 425 shows none.
  void quick_buttons_by_height_data()
  {
    QTest::addColumn<bool>("menus");
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("shown");  // bypass, 1 QSO, AnsB4, Stop
    QTest::newRow("menus and wanted, 450") << true << true << 450 << "1000";
    QTest::newRow("menus and wanted, 451") << true << true << 451 << "1100";
    QTest::newRow("menus and wanted, 521") << true << true << 521 << "1111";
    QTest::newRow("menus, no wanted, 475") << true << false << 475 << "1000";
    QTest::newRow("menus, no wanted, 501") << true << false << 501 << "1110";
    QTest::newRow("no menus, 425") << false << true << 425 << "0000";
    QTest::newRow("no menus, 476") << false << false << 476 << "1110";
    QTest::newRow("no menus, 800") << false << true << 800 << "1111";
    // The first start's 814x514 window: the Stop button gives its room.
    QTest::newRow("menus, no wanted, 514") << true << false << 514 << "1110";
  }

  void quick_buttons_by_height()
  {
    QFETCH(bool, menus);
    QFETCH(bool, wanted);
    QFETCH(int, height);
    QFETCH(QString, shown);
    MainWindow w;
    // Clearing the minimum size lets resize reach heights below the designed minimum, and the
    // height comparison below checks that it did.
    w.setMinimumSize(0, 0);
    w.findChild<QCheckBox *>("cbMenus")->setChecked(menus);
    w.findChild<QCheckBox *>("cbShowWanted")->setChecked(wanted);
    w.resize(900, height);
    // Called directly after the resize, so the button visibility is worked out for the new height
    // before it is read.
    w.windowLayout()->dynamicButtonsInit();
    QCOMPARE(w.height(), height);
    QString got;
    for (auto const *name : {"bypassButton", "singleQSOButton", "AnsB4Button", "stopButton"})
      got += w.findChild<QPushButton *>(name)->isVisibleTo(&w) ? '1' : '0';
    QCOMPARE(got, shown);
  }

  void add_on_prefix_list()
  {
    auto const text = WindowLook::addOnPrefixesText();
    auto const lines = text.split('\n');
    // Header, empty line, 22 full lines of 15, one of 9, empty line, suffixes.
    QCOMPARE(lines.size(), 27);
    for (int i = 2; i < 24; ++i)
      QCOMPARE(lines.at(i).size(), 1 + 15 * 6);
    QCOMPARE(lines.at(24).size(), 1 + 9 * 6);
    QVERIFY(lines.at(25).isEmpty());
    QCOMPARE(lines.first(), QStringLiteral("Short-list of Add-On DXCC Prefixes:"));
    QVERIFY(lines.at(2).startsWith(QLatin1String(" 1A    1S    3A    3B6   ")));
    QVERIFY(text.contains(QLatin1String("HK0A  ")));
    QCOMPARE(
        lines.last(),
        QStringLiteral("Short-list of Add-on Suffixes:    /0 /1 /2 /3 /4 /5 /6 /7 /8 /9 /A /P"));
  }

  void help_window_is_made_once()
  {
    MainWindow w;
    auto *shortcuts = action(w, "actionKeyboard_shortcuts");
    shortcuts->trigger();
    // Counts visible top-level windows by their title suffix, so a second window opened by the
    // next trigger would be caught.
    auto windows = [] {
      int n = 0;
      for (auto *top : QApplication::topLevelWidgets())
        if (top->windowTitle().endsWith(QLatin1String(" - Keyboard Shortcuts")) && top->isVisible())
          ++n;
      return n;
    };
    QCOMPARE(windows(), 1);
    shortcuts->trigger();
    QCOMPARE(windows(), 1);
  }

  // Each setDecodedTextFont call appends a QLabel rule to the header's sheet instead of replacing
  // the last one. Two calls add two rules, and the 14pt rule must come after the 8pt rule.
  void decoded_text_font_reaches_panes_and_headers()
  {
    MainWindow w;
    auto *header = w.findChild<QLabel *>("decodedTextLabel");
    auto const designed = header->styleSheet();
    QFont small {QStringLiteral("DejaVu Sans Mono"), 8};
    QFont large {QStringLiteral("DejaVu Sans Mono"), 14};
    w.setDecodedTextFont(small);
    w.setDecodedTextFont(large);
    // One rule per change, the newest last.
    QCOMPARE(header->styleSheet().count(QLatin1String("QLabel {")) -
                 designed.count(QLatin1String("QLabel {")),
             2);
    auto const sheet = header->styleSheet();
    QVERIFY(sheet.lastIndexOf(QLatin1String("14pt")) > sheet.lastIndexOf(QLatin1String("8pt")));
    // The header's maximum height and the second header's minimum height must both follow the line
    // height of the newest font.
    QCOMPARE(header->maximumHeight(), QFontMetrics {large}.height());
    QCOMPARE(w.findChild<QLabel *>("decodedTextLabel2")->minimumHeight(),
             QFontMetrics {large}.height());
  }

  // text(false) and text(true) are the light and dark About pages. Links use #0000ff in the light
  // page and #4EA3E0 only in the dark one.
  void about_links_follow_the_style()
  {
    auto const light = CAboutDlg::text(false);
    auto const dark = CAboutDlg::text(true);
    QVERIFY(light.startsWith(QLatin1String("<html><h2>ZOVI_vozazed v")));
    QVERIFY(light.contains(QLatin1String("  &mdash; KOVA Contest Edition</h2>")));
    QVERIFY(light.contains(QLatin1String("color: #0000ff")));
    QVERIFY(!light.contains(QLatin1String("#4EA3E0")));
    QVERIFY(dark.contains(QLatin1String("color: #4EA3E0")));
    QVERIFY(light.contains(QLatin1String(
        "Supports FT8, FT4, JT9, T10 and JT65A for HF amateur radio communication.")));
  }
};

QTEST_MAIN(TestMainWindowView)
#include "tst_mainwindow_view.moc"
