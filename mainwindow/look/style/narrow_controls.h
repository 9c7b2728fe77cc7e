// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_LOOK_STYLE_NARROW_CONTROLS_H
#define KOVA_MAINWINDOW_LOOK_STYLE_NARROW_CONTROLS_H

#include <QObject>
#include <QString>

class QAbstractButton;
class QEvent;
class QPushButton;
class QSplitter;
class QWidget;

// Size fitting of a window's controls. With the narrowing allowance above
// zero ("Narrow controls") every narrowable control may give up that share
// of its designed minimum width, spin boxes drop their unit suffixes and
// button sheets their min-width; entry fields still show their widest text.
// With the allowance at zero the same fitting only grows bounded sizes to
// what the content needs, so it also refits a window after a font change.
//
// The designed values are kept on each widget as dynamic properties
// ("kovaLimits", "kovaSuffix", "kovaSheet", "kovaSheetStripped",
// "kovaPolicy", "kova_pane_policy", "kova_pane_minimum"), so switching
// narrowing off returns every widget to its designed state.
namespace KOVA
{
  // Percentage: 25 while Narrow controls is on, else 0. GUI thread only.
  int &narrow_allowance();

  // Fits every descendant of the window (each child before its children).
  void fit_size_limits(QWidget *window);
  void fit_one(QWidget *widget);
  bool narrowable(QWidget const *widget);
  void narrow_entry_suffix(QWidget *widget);
  void neutralise_sheet_minimum(QWidget *widget, bool narrowing);
  void set_button_shrinkable(QWidget *widget, bool on);
  int drawn_width(QAbstractButton const *button);
  int label_width(QAbstractButton const *button, int extra);
  bool label_clipped_at(QPushButton const *button, int width);
  QString worst_entry_text(QWidget const *widget);
  int entry_chrome(QWidget *widget, int width);
  int entry_floor(QWidget *widget, int base);
  // Raises the designed minimum width of each label below root whose
  // designed minimum is narrower than its text (word wrap off), record
  // included, and refits it: a minimum drawn for a smaller font must not let
  // a layout cut the text. Labels without a designed minimum, or with one
  // wide enough, keep theirs.
  void hold_label_texts(QWidget *root);
  // Fixes the widget's height and records it as its designed one, so that
  // later refits keep it instead of the form's.
  void set_designed_height(QWidget *widget, int height);
  // floor >= 1 sets the pane's floor; floor <= 0 releases it.
  void set_pane_floor(QSplitter *splitter, int index, int floor);

  // The rule appended to a button's sheet while its label is clipped.
  QString const &narrow_marker();

  // A push button narrower than its label draws it left-aligned, so that
  // its beginning stays in view: one filter, shared by every registered
  // button, keeps the marker rule current on Show and Resize, and refits a
  // button whose style changed while narrowing is on.
  class NarrowLabels : public QObject
  {
  public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Sets or removes the marker on one button.
    static void apply(QPushButton *button);
  };
  // Registers every push button below root, each once.
  void watch_narrow_labels(QWidget *root);
  // NarrowLabels::apply on every push button below root.
  void refresh_narrow_labels(QWidget *root);
}

#endif
