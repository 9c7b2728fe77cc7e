// SPDX-License-Identifier: GPL-3.0-or-later
// Handler of the Mode menu: one for its family, the mode's name as the
// action's data.

#include <QAction>
#include <QActionGroup>
#include <QPushButton>

#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

namespace
{
  // The Tx-mode button's text for a mode; only JT9+JT65 lets it be pressed.
  QString tx_mode_text(QString const &mode)
  {
    if (mode == QLatin1String("JT65") || mode == QLatin1String("JT9+JT65"))
      return QStringLiteral("Tx JT65  #");
    if (mode == QLatin1String("JT9"))
      return QStringLiteral("Tx JT9  @");
    if (mode == QLatin1String("T10"))
      return QStringLiteral("Tx T10  +");
    if (mode == QLatin1String("FT8"))
      return QStringLiteral("Tx FT8 ~");
    if (mode == QLatin1String("FT4"))
      return QStringLiteral("Tx FT4 :");
    if (mode == QLatin1String("FT2"))
      return QStringLiteral("Tx FT2 ;");
    if (mode == QLatin1String("MSK144"))
      return QStringLiteral("Tx MSK144 &&");
    return {};
  }
}

void MainWindow::modeChosen(QAction *action)
{
  auto const mode = action->data().toString();
  // MSK144 is offered only once enabled; until then the mark goes back to
  // the mode in use.
  if (mode == QLatin1String("MSK144") && !m_common.msk144Enabled) {
    for (auto *member : action->actionGroup()->actions())
      if (member->data().toString() == m_state.mode())
        member->setChecked(true);
    return;
  }
  if (!m_transmit || !m_receive)
    return;
  m_state.setMode(mode);
  if (auto const text = tx_mode_text(mode); !text.isEmpty())
    ui->pbTxMode->setText(text);
  ui->pbTxMode->setEnabled(mode == QLatin1String("JT9+JT65"));
  applyModePeriod();
  applyReceiveMode();
  setModeLabelStyle(mode);
}
