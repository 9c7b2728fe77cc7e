// SPDX-License-Identifier: GPL-3.0-or-later
// Handlers that the constructor connects in place: splitter moves, the
// decoded-text font, right clicks on buttons, the message edits, and the
// window's own show and change events.

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

#include "core/fontstyle.h"
#include "decodes/displaytext.h"
#include "mainwindow/cycle/tx_messages.h"
#include "mainwindow/look/style/menu_walk.h"
#include "mainwindow/look/style/narrow_controls.h"
#include "mainwindow/look/style/window_geometry.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupHandlers()
{
  connect(ui->splitter, &QSplitter::splitterMoved, this, [this] {
    if (!m_layout->settingSplit())
      QTimer::singleShot(0, this, [this] { m_layout->rememberSplitRatio(); });
  });
  if (m_config) {
    connect(m_config.get(), &Configuration::decoded_text_font_changed, this,
            &MainWindow::setDecodedTextFont);
    setDecodedTextFont(m_config->decoded_text_font());
  }
  m_bands = std::make_unique<BandControl>(m_state);
  if (auto *edit = ui->bandComboBox->lineEdit())
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
      // The entry completed there is the operator's own.
      if (m_dial)
        m_dial->markComboEdited();
      if (m_config && m_config->write_decoded_debug())
        m_allTxt.writeToALLTXT(QStringLiteral("bandComboBox line edited to ") + edit->text());
    });
  if (auto *edit = ui->tx5->lineEdit())
    connect(edit, &QLineEdit::editingFinished, this, [this] {
      if (m_txMessages)
        m_txMessages->tx5TextChanged(m_state.message(5));
    });
  if (auto *edit = ui->freeTextMsg->lineEdit())
    connect(edit, &QLineEdit::editingFinished, this, [this] {
      if (m_txMessages)
        m_txMessages->freeTextChanged(m_state.message(StationState::FreeTextMessage));
    });
  // Only the two message tabs count; no current tab (-1) keeps the last.
  auto const keepTab = [this](int index) {
    if (index == 0 || index == 1)
      m_state.setMessageTab(index);
  };
  keepTab(ui->tabWidget->currentIndex());
  connect(ui->tabWidget, &QTabWidget::currentChanged, this, keepTab);
  m_decodeMenus->setupBandwidthActions();
  setupCompanion();
  setupWait();
  m_decodeMenus->wireRefresh();
}

void MainWindow::setDecodedTextFont(QFont const &font)
{
  ui->decodedTextBrowser->setContentFont(font);
  ui->decodedTextBrowser2->setContentFont(font);
  // Each change appends a rule; the last one wins.
  auto const rule = QStringLiteral("QLabel {") + font_as_stylesheet(font) + QStringLiteral("}");
  for (auto *label : {ui->decodedTextLabel, ui->decodedTextLabel2})
    label->setStyleSheet(label->styleSheet() + rule);
  m_look->fitDecodeLabels();
  updateGeometry();
}

void MainWindow::showEvent(QShowEvent *event)
{
  QMainWindow::showEvent(event);
  m_layout->windowShown();
  if (m_settingsAcceptance)
    m_settingsAcceptance->windowShown();
}

void MainWindow::changeEvent(QEvent *event)
{
  QMainWindow::changeEvent(event);
  // The settings apply the application's style sheet while this window is
  // still being built, and the keychain may run events before its layout
  // exists.
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
    QTimer::singleShot(0, this, [this] {
      if (m_layout)
        m_layout->styleOrFontChanged();
    });
}
