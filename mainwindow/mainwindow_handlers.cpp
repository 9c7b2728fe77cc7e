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
#include "mainwindow/mainwindow.h"
#include "mainwindow/menu_walk.h"
#include "mainwindow/narrow_controls.h"
#include "mainwindow/tx_messages.h"
#include "mainwindow/window_geometry.h"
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
  m_bands = std::make_unique<BandControl>();
  m_concerns.bands = m_bands.get();
  if (auto *edit = ui->bandComboBox->lineEdit())
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
      // The entry completed there is the operator's own.
      if (m_dial)
        m_dial->markComboEdited();
      if (m_config && m_config->write_decoded_debug())
        writeToALLTXT(QStringLiteral("bandComboBox line edited to ") + edit->text());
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
      m_messageTab = index;
  };
  keepTab(ui->tabWidget->currentIndex());
  connect(ui->tabWidget, &QTabWidget::currentChanged, this, keepTab);
  setupBandwidthActions();
  setupCompanion();
  setupAutomationTimers();
  wireDecoderMenus();
}

void MainWindow::wireDecoderMenus()
{
  auto const refresh = [this](QAction *action) {
    connect(action, &QAction::triggered, this, &MainWindow::refreshDecodePreset);
  };
  for (auto *menu : {ui->menuFT8_RX, ui->menuFT8_TX, ui->menuFT8_threads, ui->menuFT4_RX,
                     ui->menuFT4_TX, ui->menuFT2_RX, ui->menuFT2_TX})
    menu_walk::each_action(menu, refresh);
  connect(ui->swlButton, &QAbstractButton::clicked, this, &MainWindow::refreshDecodePreset);
}

void MainWindow::cqWordChanged(QLineEdit *field, QString const &text)
{
  if (m_cqWordSyncing)
    return;
  bool const typed = field->isModified();
  m_cqWordSyncing = true;
  auto const upper = text.toUpper();
  auto const cursor = field->cursorPosition();
  field->setText(upper);
  field->setCursorPosition(cursor);
  auto *other = field == ui->directionLineEdit ? ui->direction1LineEdit : ui->directionLineEdit;
  other->setText(upper);
  m_cqWordSyncing = false;
  m_cqWordEdit = field;
  if (typed) {
    // Every keystroke restarts the wait: the word is taken once typing pauses.
    m_cqWordTimer.start();
    showCqWord();
  } else {
    takeCqWord(false);
  }
}

void MainWindow::takeCqWord(bool typed)
{
  m_cqWordTimer.stop();
  auto const word = ui->directionLineEdit->text();
  if (m_txMessages) {
    m_txMessages->takeCqWord(word, typed);
    return;
  }
  m_cqWord = word;
  showCqWord();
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
