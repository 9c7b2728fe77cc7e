// SPDX-License-Identifier: GPL-3.0-or-later
// The window's event filter sits on every widget the window holds, at any
// depth, also on widgets added later: a mouse press, a key press or the
// window's activation anywhere shows that the operator is present, so the
// transmit watchdog starts counting again; a double click on the DX call
// opens its page in the callsign database; tool tips stay away while they
// are switched off.

#include <QAction>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "mainwindow/automation/station_sync.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
  if (!m_eventFilterOn)
    return QMainWindow::eventFilter(watched, event);
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::KeyPress:
  case QEvent::WindowActivate:
    operatorPresent();
    if (event->type() == QEvent::MouseButtonPress && syncButtonCtrlClick(watched, event))
      return true;
    break;
  case QEvent::MouseButtonDblClick:
    if (syncButtonCtrlClick(watched, event))
      return true;
    if (watched == ui->pbSpotDXCall) {
      if (m_reply)
        m_reply->lookupDxCallOnQrz();
      return true;
    }
    // The entry still takes its double click (it selects the call).
    if (watched == ui->dxCallEntry && m_reply)
      m_reply->lookupDxCallOnQrz();
    break;
  case QEvent::ChildAdded:
    add_child_to_event_filter(static_cast<QChildEvent *>(event)->child());
    break;
  case QEvent::ChildRemoved:
    remove_child_from_event_filter(static_cast<QChildEvent *>(event)->child());
    break;
  case QEvent::ContextMenu:
    // The preset lamp offers the presets of the mode in use.
    if (watched == ui->labelPreset) {
      if (m_modeButtons && m_modes)
        m_modeButtons->showModePresets(ui->labelPreset, m_modes->modeAction(m_state.mode()),
                                       static_cast<QContextMenuEvent *>(event)->pos());
      return true;
    }
    break;
  case QEvent::ToolTip:
    if (!ui->actionShow_tooltips_main_window->isChecked())
      return true;
    break;
  default:
    break;
  }
  return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::syncButtonCtrlClick(QObject *watched, QEvent *event)
{
  // Ctrl + click syncs to the station in DX Call; a click with Ctrl never
  // arms the band average.
  if (watched != ui->syncButton || !m_stationSync)
    return false;
  auto const *mouse = static_cast<QMouseEvent *>(event);
  if (!(mouse->modifiers() & Qt::ControlModifier))
    return false;
  bool const left = mouse->button() == Qt::LeftButton;
  if (left)
    m_stationSync->request();
  return left || event->type() == QEvent::MouseButtonDblClick;
}

void MainWindow::childEvent(QChildEvent *event)
{
  if (m_eventFilterOn) {
    if (event->added())
      add_child_to_event_filter(event->child());
    else if (event->removed())
      remove_child_from_event_filter(event->child());
  }
  QMainWindow::childEvent(event);
}

void MainWindow::add_child_to_event_filter(QObject *object)
{
  if (object->isWidgetType())
    object->installEventFilter(this);
  for (auto *child : object->children())
    add_child_to_event_filter(child);
}

void MainWindow::remove_child_from_event_filter(QObject *object)
{
  // A child being destroyed reports its removal from its QObject part; its
  // own children are gone by then, and removing a filter it never had is
  // harmless.
  for (auto *child : object->children())
    remove_child_from_event_filter(child);
  object->removeEventFilter(this);
}

void MainWindow::operatorPresent()
{
  // Resets the watchdog; a tripped one also tells the companion programs.
  if (m_transmit)
    m_transmit->txwatchdog(false);
}

void MainWindow::ScrollBarPosition(int position)
{
  if (m_decoderSession)
    m_decoderSession->setScrollPosition(position);
}
