// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_HELPTEXTWINDOW_H
#define KOVA_CORE_HELPTEXTWINDOW_H

#include <QLabel>

class QFont;

// A plain window showing a help text (keyboard shortcuts, mouse commands,
// add-on prefixes). The callers pass rich-text tables and a null parent,
// and show the window themselves.
class HelpTextWindow : public QLabel
{
  Q_OBJECT

public:
  HelpTextWindow(const QString &title, const QString &text, const QFont &font,
                 QWidget *parent = nullptr);
};

#endif
