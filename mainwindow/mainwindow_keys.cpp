// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own keys (key_table decides what a key asks for; this file
// carries it out) and the waterfall's F11/F12 bump of the audio frequencies.

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include "lib/dec_data.h"
#include "mainwindow/cycle/receive_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/key_table.h"
#include "ui_mainwindow.h"

using key_table::KeyAction;

// Builds a KeyContext from the window's current state and asks key_table what the key and
// modifiers mean. It then carries out the one action returned, and hands the event on to
// QMainWindow only when the answer's passOn flag is set. The decision lives in key_table; this
// switch only acts on it.
void MainWindow::keyPressEvent(QKeyEvent *event)
{
  key_table::KeyContext context;
  context.showMenus = ui->cbMenus->isChecked();
  // Exact match: only the language string "ru_RU" sets the flag.
  context.russian = m_common.language == QLatin1String("ru_RU");
  context.decoderBusy = decoderBusy();
  // Only the exact mode "WSPR-2" counts here, not other WSPR names.
  context.wspr = m_state.mode() == QLatin1String("WSPR-2");
  context.periodLocked = houndPeriodLocked();
  auto const answer = key_table::key_action(event->key(), event->modifiers(), context);
  auto const click = [](QAbstractButton *button) { button->click(); };
  switch (answer.action) {
  case KeyAction::none:
    break;
  case KeyAction::clearWantedCall:
    ui->wantedCall->clear();
    break;
  case KeyAction::modeFT8:
    if (ui->actionFT8->isEnabled())
      ui->actionFT8->activate(QAction::Trigger);
    break;
  case KeyAction::modeFT4:
    if (ui->actionFT4->isEnabled())
      ui->actionFT4->activate(QAction::Trigger);
    break;
  case KeyAction::decodeAgain:
    // Both decode keys clear new_data before decoding. This one sets decode_again to 0, while the
    // frozen variant below sets freeze_decode to 1.
    dec_data.params.new_data = 0;
    dec_data.params.decode_again = 0;
    if (m_decoderSession)
      m_decoderSession->decode();
    break;
  case KeyAction::decodeFrozen:
    dec_data.params.new_data = 0;
    dec_data.params.freeze_decode = 1;
    if (m_decoderSession)
      m_decoderSession->decode();
    break;
  case KeyAction::txSecondPeriod:
  case KeyAction::txFirstPeriod:
    // One branch serves both keys: the Tx-first flag is true only for txFirstPeriod. The minute
    // button is then refreshed to match.
    m_state.setTxFirst(answer.action == KeyAction::txFirstPeriod);
    if (m_modes)
      m_modes->setMinButton();
    break;
  case KeyAction::eraseButton:
    click(ui->EraseButton);
    break;
  case KeyAction::freeText: {
    // Tabs past index 1 are not message tabs, so the last remembered message tab is shown again.
    if (ui->tabWidget->currentIndex() > 1)
      ui->tabWidget->setCurrentIndex(m_state.messageTab());
    // Message tab 0 empties and focuses Tx5; tab 1 empties and focuses the free-text message.
    bool const freeText = m_state.messageTab() != 0;
    m_state.setMessage(freeText ? StationState::FreeTextMessage : 5, QString {});
    (freeText ? ui->freeTextMsg : ui->tx5)->setFocus();
    break;
  }
  case KeyAction::bypassFilters:
    ui->actionBypass_all_text_filters->setChecked(!ui->actionBypass_all_text_filters->isChecked());
    break;
  case KeyAction::generateMessages:
    genStdMsgs(rpt());
    break;
  case KeyAction::haltTx:
    // As the button: Wait and Reply hold once the halt is done.
    if (m_transmit)
      m_transmit->stopTxClicked();
    break;
  case KeyAction::lookupAndGenerate:
    if (m_reply)
      m_reply->lookup();
    genStdMsgs(rpt());
    break;
  case KeyAction::lookup:
    if (m_reply)
      m_reply->lookup();
    break;
  case KeyAction::monitorButton:
    click(ui->monitorButton);
    break;
  case KeyAction::enableTxButton:
    click(ui->enableTxButton);
    break;
  case KeyAction::openFile:
    // Deferred to the event loop, so the file dialog opens after this key event has returned.
    QTimer::singleShot(0, m_fileMenu.get(), &FileMenu::open);
    break;
  case KeyAction::decodeButton:
    click(ui->DecodeButton);
    break;
  case KeyAction::stopButton:
    click(ui->stopButton);
    break;
  case KeyAction::keepRecording:
    if (m_receive)
      m_receive->keepCurrentRecording();
    break;
  case KeyAction::waitAndCall:
    ui->actionWait_and_Call->toggle();
    break;
  case KeyAction::filterButton:
    click(ui->filterButton);
    break;
  case KeyAction::escape:
    m_txHalt.haltTx(QStringLiteral("TX halted via Escape button "));
    if (m_automation)
      m_automation->waitReplyHold();
    break;
  case KeyAction::settings:
    QTimer::singleShot(0, this, &MainWindow::on_actionSettings_triggered);
    break;
  case KeyAction::clearDx:
    if (m_reply)
      m_reply->clearDX(QStringLiteral(" F4 key pressed"));
    ui->dxCallEntry->setFocus();
    break;
  case KeyAction::decodeRemainingFiles:
    // The decode-all flag is set before openNext, so opening the next file starts a run through
    // the rest of the directory.
    m_fileMenu->setDecodeAllFiles(true);
    m_fileMenu->openNext();
    break;
  case KeyAction::openNextFile:
    m_fileMenu->openNext();
    break;
  case KeyAction::openLogFile:
    if (m_logging)
      m_logging->openLog();
    break;
  case KeyAction::rxTxDown:
    // The two Rx/Tx keys differ only in the code handed to bump.
    m_audioFreq->bump(111);
    break;
  case KeyAction::rxTxUp:
    m_audioFreq->bump(112);
    break;
  case KeyAction::rxDown:
  case KeyAction::rxUp:
    // Steps the Rx frequency by 1 Hz only while its spin box is enabled; for example 1500 becomes
    // 1501 on rxUp and 1499 on rxDown.
    if (ui->RxFreqSpinBox->isEnabled())
      m_state.setRxFrequency(m_state.rxFrequency() + (answer.action == KeyAction::rxUp ? 1 : -1));
    break;
  }
  // Keys the table does not claim still reach QMainWindow's default handling.
  if (answer.passOn)
    QMainWindow::keyPressEvent(event);
}

// True only in SuperFox mode with Hound on in FT8 when no Tx period is forced. It feeds
// context.periodLocked.
bool MainWindow::houndPeriodLocked() const
{
  return m_common.superFoxMode && m_state.houndMode() && m_state.mode() == QLatin1String("FT8") &&
         !m_state.txPeriodForced();
}
