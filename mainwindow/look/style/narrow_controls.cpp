// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/look/style/narrow_controls.h"

#include <algorithm>
#include <functional>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QVariant>

namespace KOVA
{
  namespace
  {
    // Limits equal to this value are open bounds; fit_one grows only the limits below it.
    constexpr int unbounded = QWIDGETSIZE_MAX;
    constexpr int preferred = QSizePolicy::Preferred;
    constexpr int ignored = QSizePolicy::Ignored;

    // A property counts as present while it holds any valid value; drop removes it by storing an
    // invalid QVariant.
    bool has(QWidget const *widget, char const *name)
    {
      return widget->property(name).isValid();
    }

    void drop(QWidget *widget, char const *name)
    {
      widget->setProperty(name, QVariant {});
    }

    // Entries are spin boxes, combo boxes and line edits. When narrowed, they keep room for their
    // widest text.
    bool is_entry(QObject const *object)
    {
      return qobject_cast<QAbstractSpinBox const *>(object) ||
             qobject_cast<QComboBox const *>(object) || qobject_cast<QLineEdit const *>(object);
    }

    // Only the first call records anything, so later fits always start from the designed sizes,
    // not from sizes fit_one set. The QRect stores the minimum width and height as left and top,
    // and the maximum width and height as its width and height.
    void record_limits(QWidget *widget)
    {
      if (!has(widget, "kovaLimits"))
        widget->setProperty("kovaLimits",
                            QRect {QPoint {widget->minimumWidth(), widget->minimumHeight()},
                                   QSize {widget->maximumWidth(), widget->maximumHeight()}});
    }

    void set_horizontal_policy(QWidget *widget, int policy)
    {
      auto p = widget->sizePolicy();
      p.setHorizontalPolicy(static_cast<QSizePolicy::Policy>(policy & 0xf));
      widget->setSizePolicy(p);
    }

    int text_width(QWidget const *widget, QString const &text)
    {
      return widget->fontMetrics().horizontalAdvance(text);
    }

    // Every occurrence of the marker is removed; had reports whether any was present.
    QString strip_marker(QString sheet, bool *had = nullptr)
    {
      auto const found = sheet.contains(narrow_marker());
      if (had)
        *had = found;
      return found ? sheet.remove(narrow_marker()) : sheet;
    }
  }

  QString const &narrow_marker()
  {
    // The comment tag makes the appended rule easy to find and remove whole, and the leading
    // newline keeps it apart from the rest of the sheet.
    static QString const marker {
        QStringLiteral("\n/*kova-narrow*/ QPushButton { text-align: left; }")};
    return marker;
  }

  int &narrow_allowance()
  {
    // This one process-wide value drives every function below; a change takes effect only at the
    // next fit.
    static int allowance {0};
    return allowance;
  }

  void fit_size_limits(QWidget *window)
  {
    if (!window)
      return;
    // Depth first, each child before its own children.
    std::function<void(QWidget *)> visit = [&visit](QWidget *parent) {
      for (auto *child : parent->children())
        if (auto *widget = qobject_cast<QWidget *>(child)) {
          fit_one(widget);
          visit(widget);
        }
    };
    visit(window);
  }

  void fit_one(QWidget *widget)
  {
    if (!widget)
      return;
    // The suffix is set first, so the size hints read below reflect the text with or without it.
    narrow_entry_suffix(widget);
    auto const narrowing = narrow_allowance() >= 1 && narrowable(widget);
    neutralise_sheet_minimum(widget, narrowing);
    // The limits read below are always the recorded designed ones.
    record_limits(widget);

    auto const limits = widget->property("kovaLimits").toRect();
    auto const min_w0 = limits.left();
    auto const min_h0 = limits.top();
    auto const max_w0 = limits.width();
    auto const max_h0 = limits.height();
    auto const hint = widget->sizeHint();
    auto const *button = qobject_cast<QAbstractButton *>(widget);
    auto const label = button ? label_width(button, 2) : 0;

    int max_w = max_w0;
    // A bounded maximum grows to fit the content: to the hint for most widgets, and for buttons
    // only as far as the label needs, never past the hint. With max0 80, hint 120 and label 100,
    // max(80, min(120, max(100, 80))) = 100.
    if (max_w0 < unbounded)
      max_w = button ? std::max(max_w0, std::min(hint.width(), std::max(label, max_w0)))
                     : std::max(max_w0, hint.width());
    widget->setMaximumWidth(max_w);
    // A bounded maximum height grows to the hint height; an unbounded one stays unbounded.
    widget->setMaximumHeight(max_h0 >= unbounded ? max_h0 : std::max(max_h0, hint.height()));

    // A button's minimum rises to its label width but not past its hint: with min0 0, label 100
    // and hint 90, the minimum becomes 90.
    int m = button ? std::max(min_w0, std::min(label, hint.width())) : min_w0;
    if (narrowing) {
      auto const base = m >= 1 ? m : widget->minimumSizeHint().width();
      // With allowance 25 and base 100, n = 75. An entry's floor can raise n again, and n is used
      // only if it stays below base.
      auto n = (100 - narrow_allowance()) * base / 100;
      if (is_entry(widget))
        n = std::max(n, entry_floor(widget, base));
      if (n < base)
        m = n;
    }
    // A splitter pane holding a floor from set_pane_floor keeps that minimum.
    if (!has(widget, "kova_pane_policy"))
      widget->setMinimumWidth(m);
    if (button)
      widget->setMinimumHeight(std::max(min_h0, hint.height()));
    // Without narrowing the button's policy is restored, and the cap step below is skipped.
    if (!narrowing) {
      set_button_shrinkable(widget, false);
      return;
    }
    set_button_shrinkable(widget, true);
    // Buttons that opt in with kovaNarrowCap shrink their maximum to the label width, but never
    // below the minimum. A push button also keeps its maximum when its label would be clipped at
    // the cap.
    if (button && widget->property("kovaNarrowCap").toBool()) {
      auto cap = std::max(std::min(label_width(button, 2), widget->maximumWidth()),
                          widget->minimumWidth());
      auto const *push = qobject_cast<QPushButton *>(widget);
      auto const clipped = push ? label_clipped_at(push, cap) : false;
      if (cap < widget->maximumWidth() && !clipped)
        widget->setMaximumWidth(cap);
    }
  }

  bool narrowable(QWidget const *widget)
  {
    if (!widget)
      return false;
    // A widget that is not an entry but has child widgets is a container, so it is not narrowed
    // itself.
    if (!is_entry(widget) && widget->findChild<QWidget *>())
      return false;
    // The inner parts of an entry, such as a spin box's line edit, are sized by the entry.
    if (widget->parent() && is_entry(widget->parent()))
      return false;
    if (qobject_cast<QAbstractScrollArea const *>(widget))
      return false;
    return widget->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored;
  }

  void narrow_entry_suffix(QWidget *widget)
  {
    auto *spin = qobject_cast<QSpinBox *>(widget);
    auto *dspin = qobject_cast<QDoubleSpinBox *>(widget);
    if (!spin && !dspin)
      return;
    auto const current = spin ? spin->suffix() : dspin->suffix();
    // The suffix is saved once, on the first visit. A box with no suffix at that time is never
    // touched.
    if (!has(widget, "kovaSuffix")) {
      if (current.isEmpty())
        return;
      widget->setProperty("kovaSuffix", current);
    }
    auto const target =
        narrow_allowance() >= 1 ? QString {} : widget->property("kovaSuffix").toString();
    if (target == current)
      return;
    if (spin)
      spin->setSuffix(target);
    else
      dspin->setSuffix(target);
  }

  void neutralise_sheet_minimum(QWidget *widget, bool narrowing)
  {
    if (!qobject_cast<QAbstractButton *>(widget))
      return;
    bool had_marker = false;
    // The marker is stripped before any comparison, so a marker set by NarrowLabels does not count
    // as a sheet change; it is appended again afterwards.
    auto const base = strip_marker(widget->styleSheet(), &had_marker);
    auto const marker = had_marker ? narrow_marker() : QString {};
    if (narrowing) {
      // If the sheet was already stripped exactly as it is now, nothing is done. This also stops
      // setStyleSheet from causing repeated rewrites through StyleChange.
      if (has(widget, "kovaSheetStripped") &&
          widget->property("kovaSheetStripped").toString() == base)
        return;
      // Without a min-width there is nothing to strip or restore, so stale records are dropped.
      if (!base.contains(QLatin1String("min-width"))) {
        drop(widget, "kovaSheet");
        drop(widget, "kovaSheetStripped");
        return;
      }
      // Each min-width declaration is removed with its optional semicolon: "min-width: 80px;
      // color: red" becomes " color: red".
      static QRegularExpression const min_width {QStringLiteral("\\s*min-width\\s*:\\s*[^;}]+;?")};
      auto stripped = base;
      stripped.remove(min_width);
      // Both the original and the stripped sheet are kept, so that a later restore can tell
      // whether the program has set a new sheet since.
      widget->setProperty("kovaSheet", base);
      widget->setProperty("kovaSheetStripped", stripped);
      widget->setStyleSheet(stripped + marker);
      return;
    }
    if (!has(widget, "kovaSheet"))
      return;
    auto const saved = widget->property("kovaSheet").toString();
    auto const saved_stripped = widget->property("kovaSheetStripped").toString();
    drop(widget, "kovaSheet");
    drop(widget, "kovaSheetStripped");
    // A sheet the program replaced meanwhile is the newer truth.
    if (base == saved_stripped)
      widget->setStyleSheet(saved + marker);
  }

  void set_button_shrinkable(QWidget *widget, bool on)
  {
    if (!qobject_cast<QAbstractButton *>(widget))
      return;
    auto const policy = static_cast<int>(widget->sizePolicy().horizontalPolicy());
    // Only a policy that lacks the shrink flag, such as Fixed or Minimum, is switched to
    // Preferred. The original is saved once in kovaPolicy and put back when on is false.
    if (on) {
      if (policy & QSizePolicy::ShrinkFlag)
        return;
      if (!has(widget, "kovaPolicy"))
        widget->setProperty("kovaPolicy", policy);
      set_horizontal_policy(widget, preferred);
      return;
    }
    if (!has(widget, "kovaPolicy"))
      return;
    set_horizontal_policy(widget, widget->property("kovaPolicy").toInt());
    drop(widget, "kovaPolicy");
  }

  int drawn_width(QAbstractButton const *button)
  {
    // A mnemonic marker is not drawn; a doubled ampersand draws one.
    auto text = button->text();
    // The 0x1 placeholder protects doubled ampersands, so "Save && &Quit" measures as "Save &
    // Quit".
    text.replace(QLatin1String("&&"), QString {QChar {0x1}});
    text.remove(QLatin1Char('&'));
    text.replace(QChar {0x1}, QLatin1Char('&'));
    auto width = text_width(button, text);
    if (!button->icon().isNull())
      width += button->iconSize().width() + 4;
    return width;
  }

  int label_width(QAbstractButton const *button, int extra)
  {
    QStyleOptionButton option;
    option.initFrom(button);
    auto const *style = button->style();
    // Margin and frame are counted on both sides. Check and radio buttons also add their indicator
    // plus 6 px.
    auto width = drawn_width(button) +
                 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
                      style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button));
    if (qobject_cast<QCheckBox const *>(button) || qobject_cast<QRadioButton const *>(button))
      width += style->pixelMetric(QStyle::PM_IndicatorWidth, &option, button) + 6;
    return width + extra;
  }

  bool label_clipped_at(QPushButton const *button, int width)
  {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // A width below 1 leaves the rect that initFrom took from the button's current geometry.
    if (width >= 1)
      option.rect.setWidth(width);
    auto const contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The label is clipped when its drawn width exceeds the contents rect at that width.
    return drawn_width(button) > contents.width();
  }

  QString worst_entry_text(QWidget const *widget)
  {
    // On a tie, hi is kept.
    auto wider = [widget](QString const &hi, QString const &lo) {
      return text_width(widget, lo) > text_width(widget, hi) ? lo : hi;
    };
    if (auto const *spin = qobject_cast<QSpinBox const *>(widget))
      return wider(spin->prefix() + QString::number(spin->maximum()) + spin->suffix(),
                   spin->prefix() + QString::number(spin->minimum()) + spin->suffix());
    if (auto const *spin = qobject_cast<QDoubleSpinBox const *>(widget))
      return wider(spin->prefix() + QString::number(spin->maximum(), 'f', spin->decimals()) +
                       spin->suffix(),
                   spin->prefix() + QString::number(spin->minimum(), 'f', spin->decimals()) +
                       spin->suffix());
    // For a combo box the first widest item wins. An empty combo gives an empty string, so its
    // floor is base.
    if (auto const *combo = qobject_cast<QComboBox const *>(widget)) {
      QString widest;
      int widest_width = -1;
      for (int i = 0; i < combo->count(); ++i) {
        auto const text = combo->itemText(i);
        auto const w = text_width(widget, text);
        if (w > widest_width) {
          widest = text;
          widest_width = w;
        }
      }
      return widest;
    }
    if (auto const *edit = qobject_cast<QLineEdit const *>(widget))
      return edit->text();
    return {};
  }

  int entry_chrome(QWidget *widget, int width)
  {
    // The chrome is the width minus the edit field. If the style reports no field, or a field at
    // least as wide as width, the whole width counts as chrome.
    auto chrome = [width](int edit) { return edit > 0 && edit < width ? width - edit : width; };
    auto const rect = QRect {0, 0, width, widget->sizeHint().height()};
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
      QStyleOptionSpinBox option;
      option.initFrom(spin);
      option.subControls = QStyle::SC_All;
      option.rect = rect;
      return chrome(
          spin->style()
              ->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin)
              .width());
    }
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.subControls = QStyle::SC_All;
      option.editable = combo->isEditable();
      option.rect = rect;
      return chrome(
          combo->style()
              ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
              .width());
    }
    if (qobject_cast<QLineEdit *>(widget))
      return 2 * widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4;
    return width;
  }

  int entry_floor(QWidget *widget, int base)
  {
    auto const text = worst_entry_text(widget);
    if (text.isEmpty())
      return base;
    // The floor never exceeds base. With text 40, chrome 20 and 8 px slack the floor is 68;
    // against base 100 and allowance 25, fit_one keeps max(75, 68) = 75.
    return std::min(base, text_width(widget, text) + entry_chrome(widget, base) + 8);
  }

  void hold_label_texts(QWidget *root)
  {
    if (!root)
      return;
    for (auto *label : root->findChildren<QLabel *>()) {
      // Wrapped and empty labels are skipped.
      if (label->wordWrap() || label->text().isEmpty())
        continue;
      auto const recorded = has(label, "kovaLimits");
      auto limits = label->property("kovaLimits").toRect();
      auto const designed = recorded ? limits.left() : label->minimumWidth();
      // A subclass may reserve more; the text alone is what must fit.
      auto const needed = label->QLabel::minimumSizeHint().width();
      // Labels without a designed minimum (below 1) or with one wide enough are left alone.
      if (designed < 1 || designed >= needed)
        continue;
      if (!recorded) {
        label->setMinimumWidth(needed);
        continue;
      }
      // The recorded minimum moves up to needed while the recorded maximum is kept, then raised if
      // it is below needed. fit_one then applies the new record.
      limits.moveLeft(needed);
      limits.setWidth(std::max(limits.width(), needed));
      label->setProperty("kovaLimits", limits);
      fit_one(label);
    }
  }

  void set_designed_height(QWidget *widget, int height)
  {
    if (!widget)
      return;
    // The record is updated only if one exists, so later fits keep this height as both minimum and
    // maximum.
    if (has(widget, "kovaLimits")) {
      auto const limits = widget->property("kovaLimits").toRect();
      widget->setProperty("kovaLimits",
                          QRect {QPoint {limits.left(), height}, QSize {limits.width(), height}});
    }
    widget->setMinimumHeight(height);
    widget->setMaximumHeight(height);
  }

  void set_pane_floor(QSplitter *splitter, int index, int floor)
  {
    if (!splitter || index < 0 || index >= splitter->count() || !splitter->widget(index))
      return;
    auto *pane = splitter->widget(index);
    if (floor >= 1) {
      // The pane's own policy and minimum are saved on the first floor only; later floors replace
      // just the minimum.
      if (!has(pane, "kova_pane_policy")) {
        pane->setProperty("kova_pane_policy",
                          static_cast<int>(pane->sizePolicy().horizontalPolicy()));
        pane->setProperty("kova_pane_minimum", pane->minimumWidth());
      }
      record_limits(pane);
      // With the Ignored policy the splitter no longer follows the pane's size hint, so the pane
      // can be pushed down to the floor.
      set_horizontal_policy(pane, ignored);
      pane->setMinimumWidth(floor);
    } else if (has(pane, "kova_pane_policy")) {
      set_horizontal_policy(pane, pane->property("kova_pane_policy").toInt());
      pane->setMinimumWidth(pane->property("kova_pane_minimum").toInt());
      drop(pane, "kova_pane_policy");
      drop(pane, "kova_pane_minimum");
    }
    // refresh makes the splitter apply the changed limits at once.
    splitter->refresh();
  }

  bool NarrowLabels::eventFilter(QObject *watched, QEvent *event)
  {
    // One flag covers all watched widgets, so a style change that fit_one itself causes is not
    // handled again in the middle of the refit.
    static bool busy = false;
    auto const type = event->type();
    if (type == QEvent::Show || type == QEvent::Resize) {
      if (auto *button = qobject_cast<QPushButton *>(watched))
        apply(button);
    } else if (type == QEvent::StyleChange && narrow_allowance() >= 1 && !busy) {
      // The refit may rewrite the sheet; its own style changes are not
      // handled again.
      busy = true;
      if (auto *widget = qobject_cast<QWidget *>(watched))
        fit_one(widget);
      busy = false;
    }
    // The event is always passed on, never consumed.
    return QObject::eventFilter(watched, event);
  }

  void NarrowLabels::apply(QPushButton *button)
  {
    auto sheet = button->styleSheet();
    auto const had = sheet.contains(narrow_marker());
    auto const clipped = label_clipped_at(button, button->width());
    // The sheet is rewritten only when the marker disagrees with the clipping, which avoids
    // needless sheet changes and the events they raise.
    if (had == clipped)
      return;
    sheet.remove(narrow_marker());
    if (clipped)
      sheet += narrow_marker();
    button->setStyleSheet(sheet);
  }

  namespace
  {
    // This walks every descendant widget of root, but not root itself.
    void for_each_push_button(QWidget *root, std::function<void(QPushButton *)> const &act)
    {
      for (auto *child : root->children())
        if (auto *widget = qobject_cast<QWidget *>(child)) {
          if (auto *button = qobject_cast<QPushButton *>(widget))
            act(button);
          for_each_push_button(widget, act);
        }
    }
  }

  void watch_narrow_labels(QWidget *root)
  {
    // One filter serves every call. It is parented to the application instance, so one must exist
    // by the first call.
    static NarrowLabels *filter = nullptr;
    if (!filter)
      filter = new NarrowLabels {QCoreApplication::instance()};
    for_each_push_button(root, [](QPushButton *button) {
      // kovaWatched stops a second installation when a subtree is registered again.
      if (button->property("kovaWatched").toBool())
        return;
      button->installEventFilter(filter);
      button->setProperty("kovaWatched", true);
    });
  }

  void refresh_narrow_labels(QWidget *root)
  {
    // This updates markers without waiting for a Show or Resize, for example after labels or fonts
    // have changed.
    for_each_push_button(root, [](QPushButton *button) { NarrowLabels::apply(button); });
  }
}
