// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/wanted_control.h"

#include "ui_mainwindow.h"

namespace
{
  // A list is built only once the text is longer than this: a call needs
  // three characters, a prefix two, a grid four, a country one.
  int const longer_than[] = {2, 0, 1, 3};
}

WantedControl::WantedControl(Ui::MainWindow &form)
  : ui {&form}
{}

QLineEdit *WantedControl::field(Field which) const
{
  switch (which) {
  case call:
    return ui->wantedCall;
  case country:
    return ui->wantedCountry;
  case prefix:
    return ui->wantedPrefix;
  case grid:
  case fields:
    break;
  }
  return ui->wantedGrid;
}

void WantedControl::wantedChanged(Field which, QString const &text)
{
  if (which < call || which >= fields)
    return;
  m_texts[which] = wanted_fields::cleaned(text);
  auto *edit = field(which);
  if (edit->text() != m_texts[which]) {
    int const cursor = edit->cursorPosition();
    edit->setText(m_texts[which]);
    edit->setCursorPosition(cursor);
    return;
  }
  m_lists[which] = wanted_fields::list_of(m_texts[which], longer_than[which]);
}

void WantedControl::spotChanged(wanted_fields::Spot const &spot)
{
  m_spotText = spot.comment;
  ui->spotMsgLabel->setText(wanted_fields::info_label(spot));
}

bool WantedControl::propagationChanged(QString const &text)
{
  QString const upper = text.toUpper();
  if (upper == text)
    return false;
  int const cursor = ui->propLineEdit->cursorPosition();
  ui->propLineEdit->setText(upper);
  ui->propLineEdit->setCursorPosition(cursor);
  return true;
}
