// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_MSK144_CONTROL_H
#define KOVA_MAINWINDOW_CYCLE_MSK144_CONTROL_H

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QVector>

#include "lib/msk144/msk144decoder.h"
#include "mainwindow/station/msk144_path.h"

class AllTxtLines;
class Configuration;
class FastGraph;
class KOVADateTime;
class QAction;
class QPushButton;
class QSpinBox;
class StationState;

namespace window_settings
{
  struct Common;
}

// MSK144 on the window: the receive samples cut into windows while the
// period runs and decoded on the thread "MSK144 decoder", the fast plot and
// the signal meter fed as they come, the decoded lines handed on as the
// decoder program's lines are, the sequencer's view of each period, and the
// period's audio saved as the save mode asks.
//
// Owns: the run number, the cutter's memory, the period flags (a window
// posted, the period ended), the recording under way and the one waiting
// for the decoder's period end, the last posted window's context, the fast
// plot's sample count and the sequencer's period mark; the mode's own
// state: whether MSK144 is the mode, the operator's audio frequencies kept
// while it holds them at 1,500 Hz, and the flag set while the transmitter
// pauses the receiver.
//
// The level of each window goes out as signalLevel, for the signal meter's
// owner (ReceiveControl) to show. Touches the widgets of its View.
//
// Touches: the fast plot's spectrum arrays, its redraw, mode and period;
// reads StationState's mode, period, dial, DX call, grid, monitoring and
// save mode; the configuration's own call, grid, save folder and
// diagnostics switch; the program clock; the receive array dec_data.
//
// Writes ALL.TXT through AllTxtLines. Asks no other concern: what the rest
// of the window does with a period goes out by its signals, which the
// window wires (the decode road and the sequencer, the logging, the File
// menu's replay, the saves' watch and the short messages).
class Msk144Control : public QObject
{
  Q_OBJECT

public:
  // The form's widgets the mode's state shows on.
  struct View
  {
    QAction *fastGraph {nullptr};  // View > Fast Graph, only in MSK144
    QSpinBox *rxFrequency {nullptr};
    QSpinBox *txFrequency {nullptr};
    QPushButton *sendRrr {nullptr};  // its text, RRR or RR73
  };

  Msk144Control(View const &view, StationState &state, Configuration &config, KOVADateTime &clock,
                window_settings::Common &common, AllTxtLines &allTxt, FastGraph &fastGraph);
  ~Msk144Control() override;

  // The decoder object, already on its thread; the window's thread stops
  // and deletes it.
  void attach(Msk144Decoder *decoder);
  Msk144Decoder *decoder() const { return m_decoder; }

  // The receive sink: k samples of the current period are in the array.
  void sink(qint64 k);
  void spectra(int k);
  void post(int position);
  void endPeriod();
  void newRun();
  // Monitoring paused for a transmission, or the count restarted.
  void closePeriod();
  // Decodes the loaded file's samples as one period.
  void playRecording();

  // The sequencer's view of a period.
  void sequencerPeriodBegin();
  void sequencerPeriodEnd(int utc, bool replay);

  void decoded(QString const &line, Msk144Window const &of);
  void periodEnd(Msk144Window const &of, int lines);

  int run() const { return m_run; }

  // The mode switched: the fast plot, the audio frequencies (held at
  // 1,500 Hz in MSK144, the operator's given back after) and the short
  // messages follow it.
  void modeState();
  bool inMode() const { return m_inMode; }
  // The RRR button's text for the calls of the contact.
  void shLabel();
  // The short messages' option switched.
  void shSet(bool on);
  // The transmitter pauses the receiver (stopping: monitoring goes off): in
  // MSK144 that ends the period, not the run; then the pause is over.
  void beginTxPause(bool stopping);
  void endTxPause() { m_pausedForTx = false; }
  // Monitoring switched: by the operator a new run, by a transmitter's pause
  // the run goes on.
  void monitoringSwitched();
  // The period the transmission interrupts; the period time of a position.
  msk144_path::PeriodTime periodTime(int position) const;

signals:
  void window(Msk144Window const &of);
  // The newest window's level, for the signal meter.
  void signalLevel(float level);
  // The sequencer's view of a period: its first decode or its end,
  // whichever comes first, then its end.
  void periodBegins();
  void periodEnds();
  // Three quarters of a period after a live period's end.
  void livePeriodSettled();
  // A decoded line, as the decoder program writes one.
  void lineDecoded(QByteArray const &line, quint64 dialHz, bool replay);
  // All of a period's windows are decoded (its replay among them).
  void periodDecoded();
  void replayDecoded();
  // A period's recording is being written; the future's result is the
  // error, empty when it went well.
  void recordingSaving(QFuture<QString> const &save);
  // The short messages came into or out of effect: the standard messages
  // are due again in the other form.
  void shortFormChanged();

private:
  double period() const;
  bool shInEffect() const;

  View const m_view;
  StationState &m_state;
  Configuration &m_config;
  KOVADateTime &m_clock;
  window_settings::Common &m_common;
  AllTxtLines &m_allTxt;
  FastGraph &m_fastGraph;
  Msk144Decoder *m_decoder {nullptr};

  int m_run {0};
  msk144_path::Cutter m_cutter;
  bool m_posted {false};
  bool m_periodEnded {false};
  QVector<qint16> m_recording;
  QVector<qint16> m_pendingSamples;
  int m_pendingUtc {-1};
  QString m_pendingName;
  Msk144Window m_lastWindow;
  int m_spectraCount {0};
  bool m_sequencerArmed {true};
  bool m_inMode {false};
  int m_savedRx {-1};
  int m_savedTx {-1};
  bool m_pausedForTx {false};
};

#endif
