// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/audio_frequency_control.h"

#include <QAction>
#include <QPushButton>
#include <QSpinBox>

#include "core/radio.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/window_settings.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

AudioFrequencyControl::AudioFrequencyControl(Ui::MainWindow &ui, StationState &state,
                                             window_settings::Common &common, Host &host)
  : ui {&ui}
  , m_state {state}
  , m_common {common}
  , m_host {host}
{}

bool AudioFrequencyControl::locked() const
{
  return m_common.lockTxFreq;
}

bool AudioFrequencyControl::superFoxException() const
{
  return ui->actionSuperFox_mode->isChecked() && ui->actionEnable_hound_mode->isChecked() &&
         m_state.mode() == QLatin1String("FT8");
}

// The shared value is set before the waterfall is told.
void AudioFrequencyControl::txFreqChanged(int hz)
{
  // The shared value first: the waterfall's move asks for the XIT offset of
  // the transmit frequency in force.
  m_state.setTxFrequency(hz);
  if (auto *graph = m_host.wideGraph())
    graph->setTxFreq(hz);
  // Under the lock the Rx box is brought to the new value, except in the SuperFox Hound case.
  if (locked() && !superFoxException())
    ui->RxFreqSpinBox->setValue(hz);
  // The modulator is told after the Rx box has followed.
  m_host.sendTxAudioFrequency(hz);
  m_host.statusUpdate();
}

void AudioFrequencyControl::rxFreqChanged(int hz)
{
  // While SuperFox pins reception, any other value is put back to the pin and the rest is skipped;
  // m_pinning stops a re-entry during that setValue from pinning again.
  if (m_host.superFoxRxPinned() && !m_pinning && hz != m_host.superFoxRxPinnedFreq()) {
    m_pinning = true;
    ui->RxFreqSpinBox->setValue(m_host.superFoxRxPinnedFreq());
    m_pinning = false;
    return;
  }
  m_state.setRxFrequency(hz);
  if (auto *graph = m_host.wideGraph())
    graph->setRxFreq(hz);
  // Tx follows only while its box is enabled, whereas txFreqChanged moves the Rx box regardless.
  if (locked() && !superFoxException() && ui->TxFreqSpinBox->isEnabled())
    ui->TxFreqSpinBox->setValue(hz);
  m_host.statusUpdate();
}

void AudioFrequencyControl::copyRxToTx()
{
  if (ui->TxFreqSpinBox->isEnabled())
    ui->TxFreqSpinBox->setValue(ui->RxFreqSpinBox->value());
}

void AudioFrequencyControl::copyTxToRx()
{
  if (ui->RxFreqSpinBox->isEnabled())
    ui->RxFreqSpinBox->setValue(ui->TxFreqSpinBox->value());
}

void AudioFrequencyControl::bump(int code)
{
  // The last two digits pick the step: 112 gives +1 with Tx following, 11 gives -1 alone, and any
  // other ending gives 0.
  int const step = code % 100 == 12 ? 1 : code % 100 == 11 ? -1 : 0;
  auto *rx = ui->RxFreqSpinBox;
  if (rx->isEnabled())
    rx->setValue(rx->value() + step);
  // Codes below 100 only nudge Rx.
  if (code < 100)
    return;
  // The WSPR transmit frequency follows even while its box is greyed.
  if (m_state.mode().startsWith(QLatin1String("WSPR")))
    ui->WSPRfreqSpinBox->setValue(rx->value());
  else if (ui->TxFreqSpinBox->isEnabled())
    ui->TxFreqSpinBox->setValue(rx->value());
}

void AudioFrequencyControl::lockClicked(bool on)
{
  m_common.lockTxFreq = on;
  // Runs before Tx is aligned, so the button, action and waterfall mark already show the new lock.
  showLock();
  // Turning the lock on brings Tx to Rx at once; turning it off leaves both as they are.
  if (on && !superFoxException() && ui->TxFreqSpinBox->isEnabled())
    ui->TxFreqSpinBox->setValue(ui->RxFreqSpinBox->value());
}

void AudioFrequencyControl::showLock()
{
  bool const on = locked();
  bool const dark = m_host.darkStyle();
  // Each fixed light-style colour passes through Radio::convert_dark with the dark flag.
  auto const colour = [dark](char const *light) {
    return Radio::convert_dark(QLatin1String(light), dark);
  };
  auto *button = ui->pbTxLock;
  // Each control is set only when its state differs from the lock.
  if (button->isChecked() != on)
    button->setChecked(on);
  if (ui->actionLockTxFreq->isChecked() != on)
    ui->actionLockTxFreq->setChecked(on);
  if (on) {
    button->setText(tr("Lockd Tx=Rx"));
    button->setToolTip(tr("<html><head/><body><p>Push button to allow Tx/Rx AF frequencies split "
                          "operation.</p></body></html>"));
    button->setStyleSheet(
        QStringLiteral("QPushButton {color: %1;background: %2;border-style: solid;border-width: "
                       "1px;border-radius: 5px;border-color: %3;min-width: 5em;padding: 3px}")
            .arg(colour("#000000"), colour("#ffff88"), colour("#000000")));
  } else {
    button->setText(tr("Tx/Rx Split"));
    button->setToolTip(tr("<html><head/><body><p>Push button to lock Tx frequency to the Rx AF "
                          "frequency.</p></body></html>"));
    button->setStyleSheet(
        QStringLiteral("QPushButton {color: %1;background: %2;border-style: solid;border-width: "
                       "1px;border-color: %3;min-width: 5em;padding: 3px}")
            .arg(colour("#000000"), colour("#00ff00"), colour("#808080")));
  }
  // The waterfall mark uses the same test as the lock's actions: locked and no SuperFox exception.
  syncTxLock();
}

void AudioFrequencyControl::syncTxLock()
{
  if (auto *graph = m_host.wideGraph())
    graph->setLockTxFreq(locked() && !superFoxException());
}
