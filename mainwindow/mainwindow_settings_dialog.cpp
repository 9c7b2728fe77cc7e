// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's OK carried into the window: who hears each stage
// of SettingsAcceptance's.

#include <QComboBox>

#include "mainwindow/automation/wanted_control.h"
#include "mainwindow/look/window_look.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

// Builds the acceptance from the window's controls, the station state, the configuration, the
// bands and its parts, then connects its signals; the three lambdas read m_transmit and m_audio
// only when acceptance calls them, so both must exist by then.
void MainWindow::setupSettingsAcceptance()
{
  // Built once every concern it asks is.
  m_settingsAcceptance = std::make_unique<SettingsAcceptance>(
      SettingsAcceptance::View {ui->enableTxButton, ui->S_meter_button, ui->PWRlabel,
                                ui->bandComboBox, ui->SWRlabel},
      m_state, *m_config, *m_bands,
      SettingsAcceptance::Parts {m_allTxt,
                                 *m_wideGraph,
                                 {[this] { return m_transmit->pttRequested(); },
                                  [this] { return m_transmit->xit(); },
                                  [this] { return m_audio->tciAudio(); }}});

  // Each stage's listeners, in the order they run.
  auto *acceptance = m_settingsAcceptance.get();
  // Listeners of one signal in this thread run in the order they were connected, so on accepted
  // the panes are configured first, then special operation is refreshed, then the DX grid is
  // applied again.
  connect(acceptance, &SettingsAcceptance::accepted, m_look.get(), &WindowLook::configurePanes);
  connect(acceptance, &SettingsAcceptance::accepted, m_modes.get(),
          [this] { m_modes->refreshSpecialOp(false); });
  connect(acceptance, &SettingsAcceptance::accepted, m_reply.get(), &ReplyControl::reapplyDxGrid);
  connect(acceptance, &SettingsAcceptance::accepted, this, [this] {
    // An open reception map draws the own station and its distances from
    // the own locator, which may have changed to the last character.
    m_receptionMaps->followOwnLocator();
    enable_DXCC_entity();
  });
  // The PSK Reporter local band is set only while spotting to it is chosen, and it is taken from
  // the band combo box's current text.
  connect(acceptance, &SettingsAcceptance::accepted, m_companions.get(), [this] {
    if (m_config->spot_to_psk_reporter())
      m_companions->pskSetLocal(ui->bandComboBox->currentText());
  });
  // A new own call reaches the Tx messages first, then the transmitter's CW identifier, then the
  // reply control.
  connect(acceptance, &SettingsAcceptance::ownCallChanged, m_txMessages.get(),
          &TxMessages::ownCallChanged);
  // The CW identifier and the compound-call mark of the new call.
  connect(acceptance, &SettingsAcceptance::ownCallChanged, m_transmit.get(),
          &TransmitControl::setCwIdCall);
  connect(acceptance, &SettingsAcceptance::ownCallChanged, m_reply.get(),
          &ReplyControl::ownCallChanged);
  connect(acceptance, &SettingsAcceptance::ownGridChanged, m_reply.get(),
          &ReplyControl::ownGridChanged);
  connect(acceptance, &SettingsAcceptance::monitorToSet, m_receive.get(),
          &ReceiveControl::monitorButtonClicked);
  AudioChain *audio = m_audio.get();
  // Input, output, sound card and TCI requests all go to the one AudioChain, which carries them
  // out.
  connect(acceptance, &SettingsAcceptance::audioInputToStart, audio, &AudioChain::startAudioInput);
  connect(acceptance, &SettingsAcceptance::audioOutputToStart, audio,
          &AudioChain::startAudioOutput);
  connect(acceptance, &SettingsAcceptance::soundCardToTakeOver, audio,
          &AudioChain::soundCardTakesOver);
  connect(acceptance, &SettingsAcceptance::tciAudioToSet, audio, &AudioChain::setTciAudio);
  // The pause is raised before the timer starts, so transmitting is held until that timer starts
  // it again.
  connect(acceptance, &SettingsAcceptance::txToPause, m_automation.get(), [this] {
    m_automation->settingsOkPause(true);
    m_automation->startTxAgainTimer();
  });
  connect(acceptance, &SettingsAcceptance::audioPathSet, m_dial.get(),
          &DialControl::displayDialFrequency);
  // The mode is read from the state when the signal arrives, not when it was connected.
  connect(acceptance, &SettingsAcceptance::audioPathSet, m_modes.get(),
          [this] { m_modes->runOrFt8(m_state.mode()); });
  connect(acceptance, &SettingsAcceptance::spotChoiceChanged, m_look.get(),
          &WindowLook::spotChoiceChanged);
  // Power reading went off: an SWR halt no longer holds.
  connect(acceptance, &SettingsAcceptance::powerReadingsOff, this,
          [this] { m_state.setSwrHalted(false); });
  // The state's SWR halt is lifted before the look forgets its SWR reading.
  connect(acceptance, &SettingsAcceptance::powerReadingsOff, m_look.get(), &WindowLook::forgetSwr);
  connect(acceptance, &SettingsAcceptance::applied, m_transmit.get(), [this] {
    // XIT is worked out again from the state's current Tx frequency.
    m_transmit->setXIT(m_state.txFrequency(), 0);
    m_transmit->update_watchdog_label();
  });
  connect(acceptance, &SettingsAcceptance::applied, m_automation.get(), [this] {
    m_automation->restoreEnableTxFace();
    // An empty call is passed to the wait-call check.
    m_automation->waitCallCheck(QString {});
  });
  // Respotting the wanted calls runs after the transmit and automation listeners of applied.
  connect(acceptance, &SettingsAcceptance::applied, this, [this] { m_wanted->respot(); });
}

void MainWindow::refreshSpecialOp(bool initial)
{
  m_modes->refreshSpecialOp(initial);
}
