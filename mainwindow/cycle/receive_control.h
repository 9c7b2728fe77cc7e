// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_RECEIVE_CONTROL_H
#define KOVA_MAINWINDOW_CYCLE_RECEIVE_CONTROL_H

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "lib/dec_data.h"
#include "mainwindow/cycle/thread_bound_objects.h"
#include "mainwindow/station/receive_path.h"

class AllTxtLines;
class Configuration;
class Detector;
class KOVADateTime;
class QAction;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;
class SignalMeter;
class SoundInput;
class StationState;
class WideGraph;
struct SymspecState;
struct WsprState;

namespace window_settings
{
  struct Common;
}

// The live receive path of the window: monitor on and off, each spectrum
// step of the period and its hand-over to the decoder, lost audio, the
// period recordings and their upkeep, the replay of recordings through the
// same steps, and the waterfall's frequency and filter clicks.
//
// Owns: the spectrum state (symspec and WSPR down-sampling state, the
// spectrum line), the period watch and its counters (half-symbol index,
// stop step, block size, monitor start, lost-audio mark, WSPR
// decode done, mode changed), the dial of the period's decode, the
// current recording's name and keep name, the kill-file timer,
// the recording saver's and the replay reader's watchers, the replay path.
//
// Owns the widgets of its View: the Monitor button, the signal meter (MSK144
// sends its levels here), the band label over the dial (lost audio shows
// there), the WSPR Tx frequency spin box, the Filter button and the "remove
// after 30 days" action; ModeControl shows and hides the band label and the
// Filter button with the mode and reads the WSPR frequency; DecoderSession
// writes the band label when the decodes show the clock far off. Reads
// whether the Rx and Tx frequency spin boxes are enabled
// (AudioFrequencyControl's). The Decode button is DecoderSession's: a
// refused decode releases it there, and a period's decode is asked of it.
//
// Touches: StationState's mode, mode Tx, period (written
// by applyReceiveMode), dial, Rx/Tx audio frequency, transmitting, DX call
// and grid, monitoring, the symbol length, the data for a decode and the
// save mode, the late start and the Filter on, which its button shows
// (written), the MSK144 period, the transmit
// period and whether a band change is the program's own (read); the waterfall, the detector's period, the sound input's
// suspension (blocking, before a replay fills the sample array), the
// decoder's shared sample array and its parameters, the window's common
// settings (save mode, SWL, early start, Fox/Hound, background passes).
//
// Tells by its signals, which the window wires: the decoder to decode the
// period, start the WSPR decoder or release its Decode button, the
// sequencer that its own Tx period went undecoded, the look to colour the
// band label, show a replayed file's name and drop the mark of the last
// message sent, the logging to open its log, the File menu whether the
// replay goes on through the folder, the keying to reset its watchdog and
// switch the JT9+JT65 submode, band hopping to stop and the dial to return
// to where it monitored. Reads through the Readings it is given whether a
// mode change is pending for the decoder and the decoding bandwidth chosen;
// of StationState whether the decoder is busy and whether TCI carries the
// audio.
//
// Asks the window: see Host.
class ReceiveControl : public QObject
{
  Q_OBJECT

public:
  class Host
  {
  public:
    virtual void setChecked(char const *objectName, bool checked) = 0;

  protected:
    ~Host() = default;
  };

  // The window is the parent of the boxes this shows; the audio objects and
  // the thread they live in are the audio chain's.
  // The widgets it owns, then those it reads.
  struct View
  {
    QPushButton *monitorButton;
    SignalMeter *signal_meter_widget;
    QLabel *label_6;
    QSpinBox *WSPRfreqSpinBox;
    QPushButton *filterButton;
    QAction *actionRemove_after_30days;
    QPushButton *AGCcButton;
    QSpinBox const *RxFreqSpinBox;
    // DecoderSession's; its click is a decode of the period again, here.
    QPushButton const *DecodeButton;
  };

  // What it reads of the rest of the window: a mode change the decoder has
  // yet to take and the FT decoding bandwidth's menu choice.
  struct Readings
  {
    std::function<bool()> modeChangePending;
    std::function<int()> decodeBandwidth;
  };

  ReceiveControl(View const &view, QWidget &window, StationState &state, Configuration *config,
                 KOVADateTime *clock, window_settings::Common &common, WideGraph &wideGraph,
                 Detector *detector, SoundInput *soundInput, WorkerThread const &audioThread,
                 AllTxtLines &allTxt, Readings const &readings, Host &host);
  ~ReceiveControl() override;

  // Start-up: the save mode from the settings, the mode's steps and the
  // old recordings' purge.
  void start();

  void applyReceiveMode();
  void setStopHSym();
  void monitor(bool on);
  void dataSink(qint64 frames);
  void periodDecodeClosed(bool decoded);
  void killFile();
  void chooseSaveMode(int mode);
  void freezeDecode(int n);
  // The recording of the period under way is kept at its end.
  void keepCurrentRecording() { m_keepFileName = m_fnameWE; }
  void tci_mod_active(bool on);
  void showSoundInError(QString const &message);
  void showSoundOutError(QString const &message);
  void watchWavSave(QFuture<QString> const &save);

  // The Monitor button: off also ends band hopping (not a hop's own switch),
  // on may return to the dial last monitored.
  void monitorButtonClicked(bool checked);
  // The operator's own Monitor off, which a band change undoes.
  bool monitorOffByUser() const { return m_monitorOffByUser; }
  void clearMonitorOffByUser() { m_monitorOffByUser = false; }
  // The SWL, AGC-compensation and Filter buttons: stored with the window's
  // choices, they reach the decoder with its next request.
  void swlButtonClicked(bool on);
  void agcButtonClicked(bool on);
  void filterButtonClicked(bool on);
  // The waterfall window the receive path feeds.
  WideGraph *wideGraph() const { return m_wideGraph; }
  // The Filter button set as its click sets it, by the sequencer or a
  // transmission.
  void setFilter(bool on);
  void stopButtonClicked();
  void decodeButtonClicked();

  // Replay of recordings.
  void openFile();
  void openNextInDirectory();
  void decodeRemainingFiles();
  void openRecording(QString const &path);
  void read_wav_file(QString const &path);
  void diskDat();

  // The waterfall's clicks.
  void setFreq4(int rx, int tx);
  // A level on the signal meter (MSK144's windows).
  void showSignalLevel(float level);
  void setRxFreq4(int rx);
  void filter_on();
  void toggle_filter();

  // The marker for the next monitoring start: -1 after Halt Tx, -2 after
  // Tune; that start counts 2 or 4 tenths of a second later in its period.
  void setLateStartAdjust(int marker) { m_lateStartAdjust = marker; }
  quint64 decodeDialFreq() const { return m_decodeDialFreq; }
  // The last recording opened, kept over restarts: the Open dialog starts
  // at it and Open next goes on from it.
  QString const &replayPath() const { return m_replayPath; }
  void setReplayPath(QString const &path) { m_replayPath = path; }

signals:
  void suspendAudioInputStream();
  void resumeAudioInputStream();
  void FFTSize(unsigned blockSize);
  // The period's samples are in place: the decoder is to decode them.
  void decodeToRun();
  // The WSPR decoder is to start on a recording (the dial in MHz of a live
  // period, none for a replayed one).
  void wsprDecodeToStart(std::optional<double> dialMHz, QString const &wavPath);
  // The Decode button is to be released: there is nothing to decode again.
  void decodeButtonToRelease();
  // The own Tx period went undecoded: the sequencer steps on as after it.
  void ownTxPeriodSkipped();
  // The station listens again: the mark of the last message sent goes.
  void receiverStarted();
  // The band label's colour.
  void bandLabelColourToSet(QString const &colour);
  // A recording is replayed: its file name is shown where the Tx status is.
  void replayNameToShow(QString const &name);
  // The log is to be opened, when it is not yet.
  void logToInit();
  // Whether the replay goes on through the folder.
  void decodeAllFilesToSet(bool on);
  // A click on the waterfall is the operator at the station.
  void watchdogToReset();
  // The JT9+JT65 transmit submode is to be switched, as by its button.
  void txSubmodeToFlip();
  // The operator switched Monitor off: band hopping stops (the reason).
  void hoppingToStop(QString const &reason);
  // Monitor on again: the dial returns to where it last monitored.
  void monitoredDialToReturn();
  // MSK144 is decoded while the period runs, on its own path: every new
  // block of samples (the samples in the array now) and a loaded recording
  // go to it.
  void mskSamplesToTake(qint64 frames);
  void mskRecordingToPlay();

private:
  // The recording of a period of that mode dropped, as killFile drops it.
  void killFileOf(QString const &mode);
  void setBandLabelColour(QString const &colour);
  void initLogIfNeeded();
  // Whether the File menu's replay goes on through the folder.
  void setDecodeAllFiles(bool on);
  // A click on the waterfall is the operator at the station.
  void resetTxWatchdog();
  // The JT9+JT65 transmit submode switched, as by its button.
  void flipTxSubmode();
  void saveRecording(qint64 nowMs);
  void removeOldSavedFiles();
  void showAudioError(QString const &text, QString const &message);
  // The rig's TCI connection carries the audio, not the sound card.
  bool tciAudio() const;

  View const m_view;
  QWidget *m_window;
  StationState &m_state;
  Configuration *m_config;
  KOVADateTime *m_clock;
  window_settings::Common &m_common;
  WideGraph *m_wideGraph;
  Detector *m_detector;
  SoundInput *m_soundInput;
  WorkerThread const &m_audioThread;
  AllTxtLines &m_allTxt;
  Readings const m_readings;
  Host &m_host;

  std::unique_ptr<SymspecState> m_symspec;
  std::unique_ptr<WsprState> m_wsprState;
  std::vector<float> m_spectrum;
  receive_path::PeriodWatch m_periodWatch;
  int m_ihsym {0};
  int m_stopHSym {49};
  unsigned m_FFTSize {kova::default_block_size};
  int m_lateStartAdjust {0};
  bool m_monitorOffByUser {false};
  qint64 m_monitorStartMs {0};
  bool m_audioLossMarked {false};
  bool m_wsprDecodeDone {false};
  bool m_periodDecoded {false};
  bool m_tciModActive {false};
  quint64 m_decodeDialFreq {0};
  QString m_fnameWE;
  QString m_keepFileName;
  QString m_replayPath;
  // The mode in force before the latest change: leaving WSPR-2 drops its
  // recording.
  QString m_modeLeft;
  QTimer m_killFileTimer;
  QFutureWatcher<QString> m_saveWavWatcher;
  // The replay reader; its result is the lines it has for ALL.TXT.
  QFutureWatcher<QStringList> m_readWavWatcher;
};

#endif
