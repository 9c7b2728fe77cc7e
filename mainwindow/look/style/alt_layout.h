// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_LOOK_STYLE_ALT_LAYOUT_H
#define KOVA_MAINWINDOW_LOOK_STYLE_ALT_LAYOUT_H

#include <functional>

#include <QList>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QSizePolicy>
#include <QStringList>

class QLayout;
class QSplitter;
class QWidget;

namespace Ui
{
  class AltLayout;
}

// The alternative arrangement of the main window's controls. Its form
// (alt_layout.ui) holds only placeholders named "alt_" + the object name of a
// control of the main form; switching exchanges every control with its
// placeholder and then the two pairs of splitter panes, so no control is
// ever created twice and every connection and reference stays valid. The
// form is checked against the controls once, at construction; with any
// fault the arrangement is refused.
class AltLayout
{
public:
  // adjust_form lets a test alter the placeholder form before the check.
  explicit AltLayout(QSplitter *splitter,
                     std::function<void(QWidget *form)> const &adjust_form = {});
  ~AltLayout();
  AltLayout(AltLayout const &) = delete;
  AltLayout &operator=(AltLayout const &) = delete;

  // true when it switched; false with nothing changed when the state is
  // already the one asked for or the form has faults.
  bool setActive(bool on);
  // The minimum heights of the alternative's button rows and of the
  // Rx-frequency text, while the alternative is shown.
  void fitRows();

  QStringList errors() const { return m_errorList; }
  bool isActive() const { return m_active; }

  // The controls of the main panes that need no placeholder.
  static QStringList leftOut();
  // The controls of a pane: the widgets of its layout and nested layouts.
  static QList<QWidget *> controls(QWidget *pane);

  struct DesignedLimits
  {
    QSize minimum;
    QSize maximum;
    QSizePolicy policy;
  };
  static DesignedLimits designed(QWidget const *widget);

private:
  QSplitter *m_splitter;
  QWidget *m_host;
  Ui::AltLayout *m_ui;
  QWidget *m_mainPanes[2];
  QWidget *m_altPanes[2];
  QList<QPair<QWidget *, QWidget *>> m_pairs;
  QList<QPointer<QWidget>> m_mainTabOrder;
  QList<QPointer<QWidget>> m_altTabOrder;
  QStringList m_errorList;
  bool m_active {false};
};

#endif
