// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_AUDIO_FREQUENCY_CONTROL_H
#define KOVA_MAINWINDOW_AUDIO_FREQUENCY_CONTROL_H

#include <QCoreApplication>
#include <QString>

class StationState;
class WideGraph;

namespace Ui
{
  class MainWindow;
}

namespace window_settings
{
  struct Common;
}

// The two audio frequencies of the window and the Tx lock: the Rx and Tx
// spin boxes tell the waterfall, each other (while locked) and the
// modulator; the copy buttons and the F11/F12 nudges; the lock button's
// look and the waterfall's lock mark. A SuperFox Hound in FT8 keeps its
// receive frequency on the pinned value and moves its transmit frequency
// freely: the lock does not act then.
//
// Owns: the pin's re-entry guard (m_pinning). The lock itself is the
// window's "LockTxFreq" setting (window_settings::Common::lockTxFreq),
// which Hound reception, the decode picks and the JT9+JT65 submode read too;
// this is the one place that changes it.
//
// Touches: the form's RxFreqSpinBox, TxFreqSpinBox, WSPRfreqSpinBox,
// pbTxLock, pbR2T, pbT2R and actionLockTxFreq (kept checked with the lock,
// since the sequencer reads it); of StationState the two audio frequencies
// and the mode.
//
// GUI thread only.
class AudioFrequencyControl
{
  Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
  class Host
  {
  public:
    virtual bool darkStyle() const = 0;
    virtual WideGraph *wideGraph() const = 0;
    // SuperFox reception holds the receive frequency on its pinned value.
    virtual bool superFoxRxPinned() const = 0;
    virtual int superFoxRxPinnedFreq() const = 0;
    // The transmit audio frequency (Hz, before the XIT offset) to the
    // modulator or the TCI radio's own.
    virtual void sendTxAudioFrequency(int hz) = 0;
    virtual void statusUpdate() = 0;

  protected:
    ~Host() = default;
  };

  AudioFrequencyControl(Ui::MainWindow &ui, StationState &state, window_settings::Common &common,
                        Host &host);

  void txFreqChanged(int hz);
  void rxFreqChanged(int hz);
  void copyRxToTx();
  void copyTxToRx();
  // 11 and 12 nudge the Rx frequency down and up by 1 Hz; 111 and 112 also
  // bring the Tx frequency (the WSPR one in WSPR) to it.
  void bump(int code);
  void lockClicked(bool locked);
  // The lock button's look and the waterfall's mark for the lock in force
  // (the style changed, or SuperFox reception came or went).
  void showLock();
  void syncTxLock();

  bool locked() const;
  // SuperFox mode, Hound mode and FT8 together: the lock does not act.
  bool superFoxException() const;

private:
  Ui::MainWindow *const ui;
  StationState &m_state;
  window_settings::Common &m_common;
  Host &m_host;
  bool m_pinning {false};
};

#endif
