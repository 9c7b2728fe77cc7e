// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/helptextwindow.h"

#include <QCoreApplication>
#include <QFont>
#include <QPalette>

#include "core/fontstyle.h"

// With the null parent the callers pass, these flags make the label a top-level window with only
// minimize and close buttons.
HelpTextWindow::HelpTextWindow(const QString &title, const QString &text, const QFont &font,
                               QWidget *parent)
  : QLabel {parent, Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}
{
  setText(text);
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") + title);
  setMargin(10);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  setStyleSheet(font_as_stylesheet(font));
  // Taken after the text, margin and style sheet are set, so the window cannot shrink below its
  // content.
  setMinimumSize(sizeHint());
}
