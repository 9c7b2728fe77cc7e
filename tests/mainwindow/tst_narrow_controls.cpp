// SPDX-License-Identifier: GPL-3.0-or-later
// Narrow controls: what one widget gives up while narrowing is on, and that
// switching it on and off again returns every widget of the main window to
// its designed state.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QtTest>

#include "mainwindow/look/style/narrow_controls.h"
#include "mainwindow/mainwindow.h"

namespace
{
  // Everything the fitting may change on a widget, by its place in the tree.
  QMap<QString, QString> snapshot(QWidget *window)
  {
    QMap<QString, QString> shot;
    // Keys join the class name with the object name, or with the index among widget siblings when
    // the object name is empty. Two snapshots of the same tree therefore match key by key.
    std::function<void(QWidget *, QString const &)> visit = [&](QWidget *parent,
                                                                QString const &path) {
      // Only widget children are counted, named or not, so the index of an unnamed widget depends
      // on every widget sibling before it.
      int index = 0;
      for (auto *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w)
          continue;
        auto const here = path + QLatin1Char('/') + w->metaObject()->className() +
                          QLatin1Char(':') +
                          (w->objectName().isEmpty() ? QString::number(index) : w->objectName());
        ++index;
        QString suffix;
        if (auto *spin = qobject_cast<QSpinBox *>(w))
          suffix = spin->suffix();
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(w))
          suffix = spin->suffix();
        QStringList props;
        // kovaLimits, kovaNarrowCap and Qt's own _q_ properties are left out, so they never make
        // two snapshots differ. Other dynamic properties are recorded by name only.
        for (auto const &name : w->dynamicPropertyNames())
          if (name != "kovaLimits" && name != "kovaNarrowCap" && !name.startsWith("_q_"))
            props << QString::fromLatin1(name);
        shot.insert(
            here, QStringLiteral("min %1x%2 max %3x%4 policy %5/%6 suffix '%7' props [%8] sheet %9")
                      .arg(w->minimumWidth())
                      .arg(w->minimumHeight())
                      .arg(w->maximumWidth())
                      .arg(w->maximumHeight())
                      .arg(w->sizePolicy().horizontalPolicy())
                      .arg(w->sizePolicy().verticalPolicy())
                      .arg(suffix, props.join(','), w->styleSheet()));
        visit(w, here);
      }
    };
    visit(window, QString {});
    return shot;
  }
}

class TestNarrowControls : public QObject
{
  Q_OBJECT

private slots:
  // Qt Test calls cleanup after every test function. Resetting the global allowance here stops a
  // 25 left by one test from reaching the next.
  void cleanup() { KOVA::narrow_allowance() = 0; }

  void on_then_off_restores_every_widget()
  {
    MainWindow window;
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *narrow = window.findChild<QAction *>("actionNarrow_controls");
    QVERIFY(narrow);
    // The start-up fit with the switch off is the designed state.
    window.windowLayout()->applyNarrowControls(false);
    auto const designed = snapshot(&window);
    auto const designed_minimum = window.minimumWidth();

    narrow->setChecked(true);
    // Switching on sets the allowance to 25 and lowers the window minimum to 88 percent, with
    // integer division. For example, a designed minimum of 1001 becomes 88088 / 100 = 880.
    QCOMPARE(KOVA::narrow_allowance(), 25);
    QCOMPARE(window.minimumWidth(), designed_minimum * 88 / 100);
    auto const narrowed = snapshot(&window);
    int changed = 0;
    for (auto it = designed.begin(); it != designed.end(); ++it)
      if (narrowed.value(it.key()) != it.value())
        ++changed;
    // QVERIFY2 prints how many entries changed if fewer than 21 did.
    QVERIFY2(changed > 20, qPrintable(QString::number(changed)));
    auto *tx_freq = window.findChild<QSpinBox *>("TxFreqSpinBox");
    QVERIFY(tx_freq);
    QVERIFY(tx_freq->suffix().isEmpty());
    auto *splitter = window.findChild<QSplitter *>("splitter");
    // The splitter's second pane carries kova_pane_policy, the policy that set_pane_floor keeps
    // while a floor is in place.
    QVERIFY(splitter->widget(1)->property("kova_pane_policy").isValid());

    // A second switch-on changes nothing further.
    window.windowLayout()->applyNarrowControls(true);
    QCOMPARE(snapshot(&window), narrowed);

    narrow->setChecked(false);
    // QTRY_COMPARE processes events and retries until its timeout, so switching off may finish
    // after queued work has run.
    QTRY_COMPARE(KOVA::narrow_allowance(), 0);
    QTRY_COMPARE(window.minimumWidth(), designed_minimum);
    auto const restored = snapshot(&window);
    for (auto it = designed.begin(); it != designed.end(); ++it)
      QCOMPARE(restored.value(it.key()), it.value());
    // The loop only checks designed keys. Equal sizes also show that no widget was added or
    // removed.
    QCOMPARE(restored.size(), designed.size());
  }

  void label_narrows_from_its_hint()
  {
    QLabel label {QStringLiteral("Sixty")};
    label.setMinimumWidth(0);
    KOVA::narrow_allowance() = 25;
    KOVA::fit_one(&label);
    // An allowance of 25 leaves 75 percent of the minimum size hint, for example a hint of 60
    // gives 45. At zero the designed minimum of 0 comes back.
    QCOMPARE(label.minimumWidth(), 75 * label.minimumSizeHint().width() / 100);
    KOVA::narrow_allowance() = 0;
    KOVA::fit_one(&label);
    QCOMPARE(label.minimumWidth(), 0);
  }

  // This runs at allowance zero, so a bounded maximum narrower than the size hint is raised to the
  // hint even while narrowing is off. An unbounded maximum stays at QWIDGETSIZE_MAX.
  void bounded_maximum_grows_to_the_hint()
  {
    QLabel label {QStringLiteral("A rather long label text")};
    label.setMaximumWidth(40);
    KOVA::fit_one(&label);
    QCOMPARE(label.maximumWidth(), std::max(40, label.sizeHint().width()));
    QLabel free {QStringLiteral("x")};
    KOVA::fit_one(&free);
    QCOMPARE(free.maximumWidth(), QWIDGETSIZE_MAX);
  }

  void spin_box_keeps_room_for_its_widest_value()
  {
    QSpinBox spin;
    spin.setRange(0, 5000);
    spin.setSuffix(QStringLiteral(" Hz"));
    spin.setMinimumWidth(200);
    KOVA::narrow_allowance() = 25;
    // Narrowing drops the suffix. The minimum becomes 75 percent of 200, which is 150, unless
    // entry_floor for the widest value is larger, and it never goes above the designed 200.
    KOVA::fit_one(&spin);
    QVERIFY(spin.suffix().isEmpty());
    auto const floor = KOVA::entry_floor(&spin, 200);
    QCOMPARE(spin.minimumWidth(), std::max(150, floor));
    QVERIFY(spin.minimumWidth() <= 200);
    KOVA::narrow_allowance() = 0;
    // At zero both the suffix and the designed 200 come back.
    KOVA::fit_one(&spin);
    QCOMPARE(spin.suffix(), QStringLiteral(" Hz"));
    QCOMPARE(spin.minimumWidth(), 200);
  }

  // A line edit with no text and a combo box with no items keep their designed 120.
  void empty_entries_are_not_narrowed()
  {
    QLineEdit edit;
    edit.setMinimumWidth(120);
    QComboBox combo;
    combo.setMinimumWidth(120);
    KOVA::narrow_allowance() = 25;
    KOVA::fit_one(&edit);
    KOVA::fit_one(&combo);
    QCOMPARE(edit.minimumWidth(), 120);
    QCOMPARE(combo.minimumWidth(), 120);
  }

  // The line edit inside a spin box, a plain widget holding a child label, and a widget with an
  // Ignored horizontal policy are all not narrowable. The spin box itself is.
  void inner_and_container_widgets_are_not_narrowable()
  {
    QSpinBox spin;
    auto *inner = spin.findChild<QLineEdit *>();
    QVERIFY(inner);
    QVERIFY(!KOVA::narrowable(inner));
    QVERIFY(KOVA::narrowable(&spin));
    QWidget box;
    new QLabel {&box};
    QVERIFY(!KOVA::narrowable(&box));
    QLabel ignored;
    ignored.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QVERIFY(!KOVA::narrowable(&ignored));
  }

  // Narrowing removes the min-width declaration together with its semicolon. It turns the Fixed
  // policy into Preferred and keeps Fixed as an int in kovaPolicy. At zero the exact sheet and
  // policy return and kovaPolicy is removed.
  void button_sheet_loses_and_regains_min_width()
  {
    QPushButton button {QStringLiteral("Tx")};
    auto const sheet = QStringLiteral(
        "QPushButton {color: #000000;background: #ffbbbb;border-style: solid;border-width: "
        "1px;border-color: #555555;min-width: 5em;padding: 3px}");
    button.setStyleSheet(sheet);
    button.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    KOVA::narrow_allowance() = 25;
    KOVA::fit_one(&button);
    QVERIFY(button.styleSheet().endsWith(QLatin1String("border-color: #555555;padding: 3px}")));
    QVERIFY(!button.styleSheet().contains(QLatin1String("min-width")));
    QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(button.property("kovaPolicy").toInt(), int {QSizePolicy::Fixed});
    KOVA::narrow_allowance() = 0;
    KOVA::fit_one(&button);
    QCOMPARE(button.styleSheet(), sheet);
    QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QVERIFY(!button.property("kovaPolicy").isValid());
  }

  // A sheet set by other code while narrowed is kept on restore, not overwritten by the stored
  // one.
  void replaced_sheet_is_not_overwritten_on_restore()
  {
    QPushButton button {QStringLiteral("Tx")};
    button.setStyleSheet(QStringLiteral("QPushButton {min-width: 5em;padding: 3px}"));
    KOVA::narrow_allowance() = 25;
    KOVA::fit_one(&button);
    button.setStyleSheet(QStringLiteral("QPushButton {background: red}"));
    KOVA::narrow_allowance() = 0;
    KOVA::fit_one(&button);
    QCOMPARE(button.styleSheet(), QStringLiteral("QPushButton {background: red}"));
  }

  // The marker rule after the stripped rule stays at the end through both narrowing and restoring.
  void marker_rule_survives_stripping()
  {
    QPushButton button {QStringLiteral("Tx")};
    auto const base = QStringLiteral("QPushButton {min-width: 5em;padding: 3px}");
    button.setStyleSheet(base + KOVA::narrow_marker());
    KOVA::narrow_allowance() = 25;
    KOVA::fit_one(&button);
    QCOMPARE(button.styleSheet(),
             QStringLiteral("QPushButton {padding: 3px}") + KOVA::narrow_marker());
    KOVA::narrow_allowance() = 0;
    KOVA::fit_one(&button);
    QCOMPARE(button.styleSheet(), base + KOVA::narrow_marker());
  }

  // An Expanding policy can already shrink, so it is left alone and no kovaPolicy is saved.
  void shrinkable_policy_is_kept()
  {
    QPushButton button {QStringLiteral("Go")};
    button.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    KOVA::narrow_allowance() = 25;
    KOVA::fit_one(&button);
    QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QVERIFY(!button.property("kovaPolicy").isValid());
  }

  // Watching twice sets kovaWatched once, and resizes then drive the marking. At 40 and at 41
  // pixels the caption is cut, and the marker is appended only once. Going back to the wide size
  // removes it.
  void clipped_label_gets_the_marker_and_loses_it()
  {
    QWidget root;
    auto *button = new QPushButton {QStringLiteral("A rather long caption"), &root};
    button->setStyleSheet(QStringLiteral("QPushButton {padding: 3px}"));
    KOVA::watch_narrow_labels(&root);
    KOVA::watch_narrow_labels(&root);
    QVERIFY(button->property("kovaWatched").toBool());
    root.show();
    auto const wide = KOVA::label_width(button, 2) + 40;
    button->resize(wide, 30);
    QCOMPARE(button->styleSheet(), QStringLiteral("QPushButton {padding: 3px}"));
    // Narrowing is off: a button too narrow for its label is marked all the same.
    button->resize(40, 30);
    QCOMPARE(button->styleSheet(),
             QStringLiteral("QPushButton {padding: 3px}") + KOVA::narrow_marker());
    button->resize(41, 30);
    QCOMPARE(button->styleSheet().count(KOVA::narrow_marker()), 1);
    button->resize(wide, 30);
    QCOMPARE(button->styleSheet(), QStringLiteral("QPushButton {padding: 3px}"));
  }

  // drawn_width ignores a single mnemonic ampersand, measures a doubled one as a single '&', and
  // adds the icon width plus 4 when the button has an icon.
  void mnemonics_and_icons_in_the_drawn_width()
  {
    QPushButton tune {QStringLiteral("&Tune")};
    QPushButton plain {QStringLiteral("Tune")};
    QCOMPARE(KOVA::drawn_width(&tune), KOVA::drawn_width(&plain));
    QPushButton doubled {QStringLiteral("R&&R")};
    QCOMPARE(KOVA::drawn_width(&doubled),
             doubled.fontMetrics().horizontalAdvance(QStringLiteral("R&R")));
    QPixmap pixmap {16, 16};
    pixmap.fill(Qt::red);
    QPushButton with_icon {QIcon {pixmap}, QStringLiteral("Tune")};
    QCOMPARE(KOVA::drawn_width(&with_icon),
             KOVA::drawn_width(&plain) + with_icon.iconSize().width() + 4);
  }

  // refresh_narrow_labels marks a cut caption at once without setting kovaWatched.
  void refresh_marks_unwatched_buttons_too()
  {
    QWidget root;
    auto *button = new QPushButton {QStringLiteral("Another long caption"), &root};
    button->resize(30, 30);
    KOVA::refresh_narrow_labels(&root);
    QVERIFY(button->styleSheet().endsWith(KOVA::narrow_marker()));
    QVERIFY(!button->property("kovaWatched").isValid());
  }

  // hold_label_texts raises a designed minimum that is below the text's minimum hint up to that
  // hint. Labels with no designed minimum, or with one already wider, are left alone. Narrowing
  // then gives 75 percent of the held width, for example 200 becomes 150, and switching off
  // returns the held width.
  void held_label_text_stays_through_narrowing()
  {
    QWidget parent;
    auto *cut = new QLabel {QStringLiteral("A text far wider than its minimum"), &parent};
    cut->setMinimumWidth(20);
    auto *free = new QLabel {QStringLiteral("No designed minimum"), &parent};
    auto *wide = new QLabel {QStringLiteral("Short"), &parent};
    wide->setMinimumWidth(500);
    KOVA::fit_size_limits(&parent);
    KOVA::hold_label_texts(&parent);
    auto const text = cut->minimumSizeHint().width();
    QVERIFY(text > 20);
    QCOMPARE(cut->minimumWidth(), text);
    QCOMPARE(free->minimumWidth(), 0);
    QCOMPARE(wide->minimumWidth(), 500);
    // Narrowing gives up its share of the held width, and switching it off
    // returns the held width, not the one drawn for a smaller font.
    KOVA::narrow_allowance() = 25;
    KOVA::fit_size_limits(&parent);
    QCOMPARE(cut->minimumWidth(), 75 * text / 100);
    KOVA::narrow_allowance() = 0;
    KOVA::fit_size_limits(&parent);
    QCOMPARE(cut->minimumWidth(), text);
  }

  void pane_floor_sets_and_releases()
  {
    QSplitter splitter;
    auto *left = new QLabel {QStringLiteral("left"), &splitter};
    auto *right = new QLabel {QStringLiteral("right"), &splitter};
    Q_UNUSED(left);
    right->setMinimumWidth(33);
    right->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The floor replaces the pane's minimum width and makes its horizontal policy Ignored. A floor
    // of 0 restores 33 and Preferred and clears the saved policy.
    KOVA::set_pane_floor(&splitter, 1, 357);
    QCOMPARE(right->minimumWidth(), 357);
    QCOMPARE(right->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    KOVA::set_pane_floor(&splitter, 1, 0);
    QCOMPARE(right->minimumWidth(), 33);
    QCOMPARE(right->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QVERIFY(!right->property("kova_pane_policy").isValid());
    // Releasing a floor never set, or a missing pane, changes nothing.
    KOVA::set_pane_floor(&splitter, 1, 0);
    // The splitter has only panes 0 and 1, so index 5 finds no pane.
    KOVA::set_pane_floor(&splitter, 5, 300);
    QCOMPARE(right->minimumWidth(), 33);
  }
};

QTEST_MAIN(TestNarrowControls)
#include "tst_narrow_controls.moc"
