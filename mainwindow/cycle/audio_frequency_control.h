// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_AUDIO_FREQUENCY_CONTROL_H
#define KOVA_MAINWINDOW_CYCLE_AUDIO_FREQUENCY_CONTROL_H

#include <QObject>
#include <QString>

class QPushButton;
class QSpinBox;
class StationState;

namespace window_settings
{
  struct Common;
}

// The controls of the form this concern owns.
struct AudioFrequencyView
{
  QSpinBox *rx;         // Rx audio frequency (shows StationState's)
  QSpinBox *tx;         // Tx audio frequency (shows StationState's)
  QSpinBox *wsprTx;     // the WSPR transmit frequency, nudged by F11/F12
  QPushButton *lock;    // Tx lock (shows StationState's); its look is set here
  QPushButton *rxToTx;  // copies the Rx frequency to Tx
  QPushButton *txToRx;  // copies the Tx frequency to Rx
};

// The two audio frequencies of the window and the Tx lock, as StationState
// holds them: while locked each frequency carries the other along, the
// waterfall marks both and the lock; the copy buttons and the F11/F12
// nudges. A SuperFox Hound in FT8 keeps its receive frequency on the pinned
// value and moves its transmit frequency freely: the lock does not act then.
// Who else hears a change (the modulator, the companions' Status) listens to
// the state itself.
//
// Owns: the pin's re-entry guard (m_pinning); the look of the lock button.
// The lock's stored form is the window's "LockTxFreq" setting
// (window_settings::Common::lockTxFreq), kept equal to StationState's lock
// here.
//
// Touches: the view's controls; of StationState the two audio frequencies,
// the lock and the mode. Reads StationState's dark style, Hound mode, and
// whether SuperFox reception pins the receive frequency and where
// (superFoxActive, superFoxRxFreq); the window's SuperFox setting.
//
// Asks: nothing of another concern. The waterfall's marks go out by its
// signals, which the window wires to the waterfall.
//
// GUI thread only.
class AudioFrequencyControl : public QObject
{
  Q_OBJECT

public:
  AudioFrequencyControl(AudioFrequencyView const &view, StationState &state,
                        window_settings::Common &common);

  void copyRxToTx();
  void copyTxToRx();
  // 11 and 12 nudge the Rx frequency down and up by 1 Hz; 111 and 112 also
  // bring the Tx frequency (the WSPR one in WSPR) to it.
  void bump(int code);
  // The operator's click on the lock: locking brings Tx to Rx.
  void lockClicked(bool locked);
  // The lock button's look and the waterfall's mark for the lock in force
  // (the style changed, or SuperFox reception came or went).
  void showLock();
  void syncTxLock();
  // The waterfall, made after the state's first values, marks them.
  void showMarks();

  bool locked() const;
  // SuperFox mode, Hound mode and FT8 together: the lock does not act.
  bool superFoxException() const;

signals:
  // The waterfall's marks: the Rx and Tx frequencies, and the lock in force.
  void rxMarkToShow(int hz);
  void txMarkToShow(int hz);
  void lockMarkToShow(bool locked);

private:
  void txFreqChanged(int hz);
  void rxFreqChanged(int hz);
  void lockChanged(bool on);

  AudioFrequencyView const m_view;
  StationState &m_state;
  window_settings::Common &m_common;
  bool m_pinning {false};
};

#endif
