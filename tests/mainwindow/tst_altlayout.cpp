// SPDX-License-Identifier: GPL-3.0-or-later
// The alternative arrangement: the shipped placeholder form matches the main
// form, switching moves the very same controls and switching back puts
// every one of them where it was.

#include <QAction>
#include <QGridLayout>
#include <QLayout>
#include <QPushButton>
#include <QSplitter>
#include <QtTest>

#include "mainwindow/look/style/alt_layout.h"
#include "mainwindow/mainwindow.h"

namespace
{
  // Where a widget sits: its layout, its index there and its grid cell.
  QString place(QWidget *w, QLayout *layout)
  {
    // A null layout, as for a pane without one, gives the empty string.
    if (!layout)
      return {};
    // indexOf sees only the layout's direct items, and nested layouts are searched below.
    auto const index = layout->indexOf(w);
    if (index >= 0) {
      QString cell;
      // For a grid, the cell and span are added so that a control moved within the same grid still
      // shows as a change.
      if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row, column, rows, columns;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        cell = QStringLiteral(" cell %1,%2 span %3x%4").arg(row).arg(column).arg(rows).arg(columns);
      }
      // An example result is "altReceiveGrid #3 cell 0,3 span 1x1", as the alternative's check
      // below expects.
      return layout->objectName() + QStringLiteral(" #%1").arg(index) + cell;
    }
    // Depth first through nested layouts, returning the first hit. A control held inside a child
    // widget's own layout is not reached and gives the empty string.
    for (int i = 0; i < layout->count(); ++i)
      if (auto *nested = layout->itemAt(i)->layout()) {
        auto const found = place(w, nested);
        if (!found.isEmpty())
          return found;
      }
    return {};
  }

  // A snapshot of every control AltLayout::controls reports in both panes, keyed by object name.
  // It holds parent, place, size limits, size policy, the kovaLimits property and visibility. A
  // second control with the same name would replace the first entry.
  QMap<QString, QString> controls_state(QSplitter *splitter)
  {
    QMap<QString, QString> state;
    for (int i = 0; i < 2; ++i)
      for (auto *w : AltLayout::controls(splitter->widget(i)))
        state.insert(
            w->objectName(),
            QStringLiteral("parent %1 at %2 min %3x%4 max %5x%6 policy %7/%8 limits %9 visible %10")
                .arg(w->parentWidget()->objectName(), place(w, splitter->widget(i)->layout()))
                .arg(w->minimumWidth())
                .arg(w->minimumHeight())
                .arg(w->maximumWidth())
                .arg(w->maximumHeight())
                .arg(w->sizePolicy().horizontalPolicy())
                .arg(w->sizePolicy().verticalPolicy())
                .arg(QVariant {w->property("kovaLimits")}.toString() +
                     QString::number(w->property("kovaLimits").toRect().width()))
                .arg(w->isVisibleTo(w->window())));
    return state;
  }

  // Walks the focus chain from the window until it wraps back to the window or ends. It keeps only
  // named widgets that take Tab focus and have no focus proxy, so the list is the order Tab
  // visits.
  QStringList tab_chain(QWidget *window)
  {
    QStringList chain;
    for (auto *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
      if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !w->objectName().isEmpty())
        chain << w->objectName();
    return chain;
  }
}

class TestAltLayout : public QObject
{
  Q_OBJECT

private slots:
  // Building AltLayout on the splitter checks the shipped placeholder form against the main form.
  // No errors are allowed, and both panes together must hold 71 controls.
  void shipped_forms_match()
  {
    MainWindow window;
    auto *splitter = window.findChild<QSplitter *>("splitter");
    AltLayout alt {splitter};
    QCOMPARE(alt.errors(), QStringList {});
    QCOMPARE(AltLayout::controls(splitter->widget(0)).size() +
                 AltLayout::controls(splitter->widget(1)).size(),
             71);
  }

  void on_then_off_puts_every_control_back()
  {
    MainWindow window;
    // The window is shown and exposed so that visibility and size hints are those of a real window
    // before the snapshot.
    window.resize(1100, 760);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Narrow controls are put into a known off state before the snapshot, so that setting cannot
    // differ between the before and after states.
    window.windowLayout()->applyNarrowControls(false);
    auto *splitter = window.findChild<QSplitter *>("splitter");
    auto *left = splitter->widget(0);
    auto *right = splitter->widget(1);
    auto const before = controls_state(splitter);
    auto const chain_before = tab_chain(&window);
    // A map of 71 entries also shows the 71 controls have distinct names.
    QCOMPARE(before.size(), 71);

    // The band combo box's designed limits are kept to check that the switch leaves them as they
    // are.
    auto const band_minimum = window.findChild<QWidget *>("bandComboBox")->minimumSize();
    auto const band_maximum = window.findChild<QWidget *>("bandComboBox")->maximumSize();
    auto *action = window.findChild<QAction *>("actionAlternative_layout");
    // Checking the action performs the switch. The splitter then holds the alternative's own
    // panes, not the original widgets.
    action->setChecked(true);
    QVERIFY(window.windowLayout()->altLayoutShown());
    QCOMPARE(splitter->widget(0)->objectName(), QStringLiteral("altLeftPane"));
    QCOMPARE(splitter->widget(1)->objectName(), QStringLiteral("altRightPane"));
    // The very same controls, now in the alternative's cells.
    auto *monitor = window.findChild<QPushButton *>("monitorButton");
    QCOMPARE(monitor->parentWidget(), splitter->widget(0));
    QCOMPARE(place(monitor, splitter->widget(0)->layout()),
             QStringLiteral("altReceiveGrid #3 cell 0,3 span 1x1"));
    // A button's height limit becomes 40 or its size hint's height, whichever is larger.
    QCOMPARE(monitor->maximumHeight(), std::max(40, monitor->sizeHint().height()));
    // A control without a button place keeps its own limits.
    auto *band = window.findChild<QWidget *>("bandComboBox");
    QCOMPARE(band->parentWidget(), splitter->widget(0));
    QCOMPARE(band->minimumSize(), band_minimum);
    QCOMPARE(band->maximumSize(), band_maximum);
    for (auto const *name : {"bypassButton", "singleQSOButton", "AnsB4Button", "stopButton"})
      QVERIFY2(window.findChild<QWidget *>(name)->isVisibleTo(&window), name);
    // Tab walks the moved controls in the alternative's reading order.
    auto const chain = tab_chain(&window);
    // Its index must be found, since the ordering checks below compare positions in the chain.
    auto const receive = chain.indexOf("swlButton");
    QVERIFY(receive >= 0);
    QVERIFY(chain.indexOf("monitorButton") > receive);
    QVERIFY(chain.indexOf("bandComboBox") > chain.indexOf("hintButton"));
    QVERIFY(chain.indexOf("wantedCall") > chain.indexOf("bandComboBox"));
    QVERIFY(chain.indexOf("tuneButton") > chain.indexOf("TxFreqSpinBox"));

    // Asking again for what is shown changes nothing.
    QVERIFY(window.windowLayout()->applyAlternativeLayout(true));

    // Unchecking must bring back the very same pane widgets, not copies.
    action->setChecked(false);
    QVERIFY(!window.windowLayout()->altLayoutShown());
    QCOMPARE(splitter->widget(0), left);
    QCOMPARE(splitter->widget(1), right);
    auto const after = controls_state(splitter);
    // Goes over the keys of the first snapshot, so any difference shows against the control's own
    // name.
    for (auto it = before.begin(); it != before.end(); ++it)
      QCOMPARE(after.value(it.key()), it.value());
    QCOMPARE(tab_chain(&window), chain_before);

    // And once more, to show nothing drifts over repeated switches.
    action->setChecked(true);
    // A second full switch must leave the whole map equal, so no state builds up across switches.
    action->setChecked(false);
    QCOMPARE(controls_state(splitter), before);
  }

  // Asking for the designed arrangement while it is already shown succeeds with nothing to do.
  void designed_arrangement_first_needs_nothing()
  {
    MainWindow window;
    QVERIFY(window.windowLayout()->applyAlternativeLayout(false));
    QVERIFY(!window.windowLayout()->altLayoutShown());
  }

  // Each row renames one widget in the alternative's form before it is checked. The errors must
  // come in exactly the listed order.
  void faults_are_found_and_refuse_the_switch_data()
  {
    QTest::addColumn<QString>("rename_from");
    QTest::addColumn<QString>("rename_to");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("placeholder without prefix")
        << "alt_tuneButton"
        << "tuneButtonPlace"
        << QStringList {"tuneButton has no placeholder - it would vanish in the alternative",
                        "tuneButtonPlace in the alternative is no placeholder"};
    QTest::newRow("second placeholder")
        << "alt_stopTxButton"
        << "alt_tuneButton"
        << QStringList {"stopTxButton has no placeholder - it would vanish in the alternative",
                        "tuneButton has two placeholders"};
    QTest::newRow("placeholder of nothing")
        << "alt_labUTC"
        << "alt_labUTCX"
        << QStringList {"alt_labUTCX names no control of the main window",
                        "labUTC has no placeholder - it would vanish in the alternative"};
  }

  void faults_are_found_and_refuse_the_switch()
  {
    QFETCH(QString, rename_from);
    QFETCH(QString, rename_to);
    QFETCH(QStringList, errors);
    MainWindow window;
    auto *splitter = window.findChild<QSplitter *>("splitter");
    auto *left = splitter->widget(0);
    // The second argument receives the alternative's form and changes it before the checks run.
    AltLayout alt {splitter, [&](QWidget *form) {
                     form->findChild<QWidget *>(rename_from)->setObjectName(rename_to);
                   }};
    QCOMPARE(alt.errors(), errors);
    auto const before = controls_state(splitter);
    // With errors found, the switch is refused, and the panes and every control stay exactly as
    // they were.
    QVERIFY(!alt.setActive(true));
    QVERIFY(!alt.isActive());
    QCOMPARE(splitter->widget(0), left);
    QCOMPARE(controls_state(splitter), before);
  }

  // Without the properties, the limits are the widget's own. With kovaLimits, the rectangle's
  // top-left point gives the minimum and its size gives the maximum, so QRect {5,6,70,80} gives
  // 5x6 and 70x80. kovaPolicy supplies the policy.
  void designed_limits_come_from_the_fitting_record()
  {
    QWidget w;
    w.setMinimumSize(10, 20);
    w.setMaximumSize(300, 40);
    auto limits = AltLayout::designed(&w);
    QCOMPARE(limits.minimum, QSize(10, 20));
    QCOMPARE(limits.maximum, QSize(300, 40));
    w.setProperty("kovaLimits", QRect {QPoint {5, 6}, QSize {70, 80}});
    w.setProperty("kovaPolicy", int {QSizePolicy::Fixed});
    limits = AltLayout::designed(&w);
    QCOMPARE(limits.minimum, QSize(5, 6));
    QCOMPARE(limits.maximum, QSize(70, 80));
    QCOMPARE(limits.policy.horizontalPolicy(), QSizePolicy::Fixed);
  }
};

QTEST_MAIN(TestAltLayout)
#include "tst_altlayout.moc"
