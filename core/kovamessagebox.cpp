// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/kovamessagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace
{
  const QString product_title {QStringLiteral("KOVA")};

  // Every standard button in ascending flag order, so boxes always lay out
  // and choose their default the same way.
  const QMessageBox::StandardButton all_buttons[] = {
      QMessageBox::Ok,     QMessageBox::Save,    QMessageBox::SaveAll,
      QMessageBox::Open,   QMessageBox::Yes,     QMessageBox::YesToAll,
      QMessageBox::No,     QMessageBox::NoToAll, QMessageBox::Abort,
      QMessageBox::Retry,  QMessageBox::Ignore,  QMessageBox::Close,
      QMessageBox::Cancel, QMessageBox::Discard, QMessageBox::Help,
      QMessageBox::Apply,  QMessageBox::Reset,   QMessageBox::RestoreDefaults,
  };

  // The platform box looks its details-button texts up in its own context;
  // marking them here puts them into the program's catalogue so they follow
  // the program's language like the button texts do.
  [[maybe_unused]] const char *const details_texts[] = {
      QT_TRANSLATE_NOOP("QMessageBox", "Show Details..."),
      QT_TRANSLATE_NOOP("QMessageBox", "Hide Details..."),
  };
}

KOVAMessageBox::KOVAMessageBox(QWidget *parent)
  : QMessageBox {parent}
{
  setWindowTitle(product_title);
}

KOVAMessageBox::KOVAMessageBox(Icon icon, const QString &text, StandardButtons buttons,
                               QWidget *parent, Qt::WindowFlags flags)
  : QMessageBox {icon, product_title, text, buttons, parent, flags}
{}

KOVAMessageBox::~KOVAMessageBox() = default;

void KOVAMessageBox::translate_buttons()
{
  auto set = [this](StandardButton which, const QString &text) {
    if (auto *b = button(which)) {
      b->setText(text);
    }
  };
  set(Ok, tr("&OK"));
  set(Save, tr("Save"));
  set(SaveAll, tr("Save All"));
  set(Open, tr("Open"));
  set(Yes, tr("&Yes"));
  set(YesToAll, tr("Yes to &All"));
  set(No, tr("&No"));
  set(NoToAll, tr("N&o to All"));
  set(Abort, tr("Abort"));
  set(Retry, tr("&Retry"));
  set(Ignore, tr("Ignore"));
  set(Close, tr("Close"));
  set(Cancel, tr("&Cancel"));
  set(Discard, tr("Discard"));
  set(Help, tr("Help"));
  set(Apply, tr("Apply"));
  set(Reset, tr("Reset"));
  set(RestoreDefaults, tr("Restore Defaults"));
}

bool KOVAMessageBox::fit_buttons()
{
  // A style sheet's min-width on dialog buttons (the dark style has one)
  // becomes each button's minimum width, which the layout then takes in
  // place of the label's needs: the box is sized to it and a longer label
  // ("Show Details...") is cut at both ends. A button is never narrower
  // than its label.
  bool grown = false;
  for (auto *button : findChildren<QAbstractButton *>()) {
    int const needed = button->sizeHint().width();
    if (button->minimumWidth() < needed) {
      button->setMinimumWidth(needed);
      // The button row's size is cached in the box's layout.
      if (auto *row = button->parentWidget())
        row->updateGeometry();
      grown = true;
    }
  }
  if (grown && layout())
    layout()->invalidate();
  return grown;
}

void KOVAMessageBox::refit()
{
  // The base class sizes the box anew on a layout request.
  if (isVisible() && fit_buttons()) {
    QEvent request {QEvent::LayoutRequest};
    QCoreApplication::sendEvent(this, &request);
  }
}

int KOVAMessageBox::title_width() const
{
  auto font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  int const bar = std::max(24, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
  return QFontMetrics {font}.horizontalAdvance(windowTitle()) + 4 * bar;
}

int KOVAMessageBox::details_width() const
{
  auto const text = detailedText();
  auto const *edit = findChild<QTextEdit *>();
  if (text.isEmpty() || !edit)
    return 0;
  // The longest line, up to a length that still reads as one line; a
  // longer one wraps.
  QFontMetrics const metrics {edit->font()};
  int widest = 0;
  for (auto const &line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  widest = std::min(widest, 100 * metrics.averageCharWidth());
  auto const margins = layout() ? layout()->contentsMargins() : QMargins {};
  return widest + 2 * static_cast<int>(edit->document()->documentMargin()) +
         2 * edit->frameWidth() + edit->verticalScrollBar()->sizeHint().width() + margins.left() +
         margins.right();
}

void KOVAMessageBox::fit_width()
{
  // The base class sizes the box by its text alone: a short text gives a
  // narrow box, in which a window manager's title bar elides a longer
  // title and the details wrap into a narrow column.
  int wanted = std::max(title_width(), details_width());
  if (auto const *shown_on = screen())
    wanted = std::min(wanted, shown_on->availableGeometry().width());
  if (width() < wanted)
    setFixedWidth(wanted);
}

bool KOVAMessageBox::event(QEvent *event)
{
  // The base class fixes the box's size anew on every layout request and
  // when its details are shown or hidden.
  bool const handled = QMessageBox::event(event);
  if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
    fit_width();
  return handled;
}

void KOVAMessageBox::showEvent(QShowEvent *event)
{
  // The base class puts the details button into the button row only now,
  // and the style sheet sets its minimum width there.
  QMessageBox::showEvent(event);
  refit();
  fit_width();
}

void KOVAMessageBox::changeEvent(QEvent *event)
{
  // A new style sheet or font sets the buttons' minimum widths again.
  QMessageBox::changeEvent(event);
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
    refit();
}

auto KOVAMessageBox::show_it(QWidget *parent, Icon icon, const QString &title, const QString &text,
                             const QString &informative, const QString &detail,
                             StandardButtons buttons, StandardButton default_button)
    -> StandardButton
{
  KOVAMessageBox box {icon, text, NoButton, parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint};
  if (!title.isEmpty()) {
    box.setWindowTitle(title);
  }
  for (auto which : all_buttons) {
    if (!(buttons & which)) {
      continue;
    }
    auto *b = box.addButton(which);
    if (box.defaultButton()) {
      continue;
    }
    if (default_button != NoButton ? which == default_button : box.buttonRole(b) == AcceptRole) {
      box.setDefaultButton(b);
    }
  }
  box.setInformativeText(informative);
  box.setDetailedText(detail);
  box.translate_buttons();
  auto result = box.exec();
  return result == -1 ? Cancel : static_cast<StandardButton>(result);
}

auto KOVAMessageBox::information_message(QWidget *parent, const QString &title, const QString &text,
                                         const QString &informative, const QString &detail,
                                         StandardButtons buttons, StandardButton default_button)
    -> StandardButton
{
  return show_it(parent, Information, title, text, informative, detail, buttons, default_button);
}

auto KOVAMessageBox::query_message(QWidget *parent, const QString &title, const QString &text,
                                   const QString &informative, const QString &detail,
                                   StandardButtons buttons, StandardButton default_button)
    -> StandardButton
{
  return show_it(parent, Question, title, text, informative, detail, buttons, default_button);
}

auto KOVAMessageBox::warning_message(QWidget *parent, const QString &title, const QString &text,
                                     const QString &informative, const QString &detail,
                                     StandardButtons buttons, StandardButton default_button)
    -> StandardButton
{
  return show_it(parent, Warning, title, text, informative, detail, buttons, default_button);
}

auto KOVAMessageBox::critical_message(QWidget *parent, const QString &title, const QString &text,
                                      const QString &informative, const QString &detail,
                                      StandardButtons buttons, StandardButton default_button)
    -> StandardButton
{
  return show_it(parent, Critical, title, text, informative, detail, buttons, default_button);
}
