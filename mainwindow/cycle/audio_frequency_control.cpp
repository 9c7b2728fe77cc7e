// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/cycle/audio_frequency_control.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSpinBox>

#include "core/radio.h"
#include "mainwindow/cycle/window_settings.h"
#include "mainwindow/station/station_state.h"

namespace
{
  // Translated in the "MainWindow" context, so these texts share the window's existing
  // translations.
  QString mwTr(char const *text)
  {
    return QCoreApplication::translate("MainWindow", text);
  }
}

AudioFrequencyControl::AudioFrequencyControl(AudioFrequencyView const &view, StationState &state,
                                             window_settings::Common &common)
  : m_view {view}
  , m_state {state}
  , m_common {common}
{
  // A click, not a toggle: the lock's binding to the state acts on its
  // toggle, which the button emits first.
  QObject::connect(m_view.lock, &QAbstractButton::clicked, m_view.lock,
                   [this](bool locked) { lockClicked(locked); });
  // Each connection's context object is a view control, so it ends when that control is destroyed.
  QObject::connect(m_view.rxToTx, &QAbstractButton::clicked, m_view.rxToTx,
                   [this] { copyRxToTx(); });
  QObject::connect(m_view.txToRx, &QAbstractButton::clicked, m_view.txToRx,
                   [this] { copyTxToRx(); });
  // What the state holds when the signal arrives, not what it carries: a
  // listener before this one may have changed it again (a box holding a
  // value at its end of range, the SuperFox pin).
  QObject::connect(&m_state, &StationState::txFrequencyChanged, m_view.tx,
                   [this] { txFreqChanged(m_state.txFrequency()); });
  QObject::connect(&m_state, &StationState::rxFrequencyChanged, m_view.rx,
                   [this] { rxFreqChanged(m_state.rxFrequency()); });
  QObject::connect(&m_state, &StationState::txLockChanged, m_view.lock,
                   [this](bool on) { lockChanged(on); });
  QObject::connect(&m_state, &StationState::darkStyleChanged, m_view.lock, [this] { showLock(); });
}

bool AudioFrequencyControl::locked() const
{
  return m_state.txLock();
}

bool AudioFrequencyControl::superFoxException() const
{
  // All three must hold: for example SuperFox mode as a Hound in FT4 gives false, so the lock acts
  // again.
  return m_common.superFoxMode && m_state.houndMode() && m_state.mode() == QLatin1String("FT8");
}

void AudioFrequencyControl::txFreqChanged(int hz)
{
  emit txMarkToShow(hz);
  // While the lock acts, Rx follows Tx; rxFreqChanged in turn moves Tx only when it differs and
  // may move.
  if (locked() && !superFoxException())
    m_state.setRxFrequency(hz);
}

void AudioFrequencyControl::rxFreqChanged(int hz)
{
  // SuperFox reception holds the receive frequency on its pinned value.
  if (m_state.superFoxActive() && !m_pinning && hz != m_state.superFoxRxFreq()) {
    m_pinning = true;
    m_state.setRxFrequency(m_state.superFoxRxFreq());
    m_pinning = false;
    return;
  }
  emit rxMarkToShow(hz);
  if (locked() && !superFoxException() && m_state.txFrequencyMovable())
    m_state.setTxFrequency(hz);
}

void AudioFrequencyControl::copyRxToTx()
{
  // Neither copy forces a change: Tx moves only when the state allows it, Rx only while its box is
  // enabled.
  if (m_state.txFrequencyMovable())
    m_state.setTxFrequency(m_state.rxFrequency());
}

void AudioFrequencyControl::copyTxToRx()
{
  if (m_view.rx->isEnabled())
    m_state.setRxFrequency(m_state.txFrequency());
}

void AudioFrequencyControl::bump(int code)
{
  // Only the last two digits pick the step: 12 and 112 give +1, 11 and 111 give -1, any other code
  // 0. For 112 Rx rises by 1 Hz (when its box is enabled) and Tx then takes the Rx value; for 11
  // Rx falls by 1 Hz and nothing else happens.
  int const step = code % 100 == 12 ? 1 : code % 100 == 11 ? -1 : 0;
  if (m_view.rx->isEnabled())
    m_state.setRxFrequency(m_state.rxFrequency() + step);
  if (code < 100)
    return;
  // The WSPR transmit frequency follows even while its box is greyed.
  if (m_state.mode().startsWith(QLatin1String("WSPR")))
    m_view.wsprTx->setValue(m_state.rxFrequency());
  else if (m_state.txFrequencyMovable())
    m_state.setTxFrequency(m_state.rxFrequency());
}

void AudioFrequencyControl::lockClicked(bool on)
{
  // The lock is stored first; the button's look follows through txLockChanged and lockChanged, not
  // here.
  m_state.setTxLock(on);
  if (on && !superFoxException() && m_state.txFrequencyMovable())
    m_state.setTxFrequency(m_state.rxFrequency());
}

void AudioFrequencyControl::lockChanged(bool on)
{
  // Keeps the stored "LockTxFreq" setting equal to the state's lock.
  m_common.lockTxFreq = on;
  showLock();
}

void AudioFrequencyControl::showLock()
{
  bool const on = locked();
  bool const dark = m_state.darkStyle();
  // Every colour goes through Radio::convert_dark with the current style, so the same texts serve
  // light and dark.
  auto const colour = [dark](char const *light) {
    return Radio::convert_dark(QLatin1String(light), dark);
  };
  auto *button = m_view.lock;
  if (on) {
    button->setText(mwTr("Lockd Tx=Rx"));
    button->setToolTip(mwTr("<html><head/><body><p>Push button to allow Tx/Rx AF frequencies split "
                            "operation.</p></body></html>"));
    button->setStyleSheet(
        QStringLiteral("QPushButton {color: %1;background: %2;border-style: solid;border-width: "
                       "1px;border-radius: 5px;border-color: %3;min-width: 5em;padding: 3px}")
            .arg(colour("#000000"), colour("#ffff88"), colour("#000000")));
  } else {
    button->setText(mwTr("Tx/Rx Split"));
    button->setToolTip(mwTr("<html><head/><body><p>Push button to lock Tx frequency to the Rx AF "
                            "frequency.</p></body></html>"));
    button->setStyleSheet(
        QStringLiteral("QPushButton {color: %1;background: %2;border-style: solid;border-width: "
                       "1px;border-color: %3;min-width: 5em;padding: 3px}")
            .arg(colour("#000000"), colour("#00ff00"), colour("#808080")));
  }
  // The waterfall's lock mark is refreshed with the look, so a style or SuperFox change updates
  // both.
  syncTxLock();
}

void AudioFrequencyControl::syncTxLock()
{
  // The mark shows the lock in force, not the stored one: a stored lock under the SuperFox
  // exception shows as off.
  emit lockMarkToShow(locked() && !superFoxException());
}

void AudioFrequencyControl::showMarks()
{
  // The lock first, then both frequencies from the state, for a waterfall made after the state got
  // its values.
  syncTxLock();
  emit rxMarkToShow(m_state.rxFrequency());
  emit txMarkToShow(m_state.txFrequency());
}
