// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_RIG_RIG_LINK_H
#define KOVA_RIG_RIG_LINK_H

#include <functional>
#include <memory>

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include "core/radio.h"
#include "rig/transceiver.h"
#include "rig/transceiverfactory.h"

class KOVADateTime;
class QThread;
class StationList;

// The rig bridge of the settings: the one rig object of the run and its
// thread, the wanted rig state that the window's commands edit, the numbers
// of the commands, the transverter offsets and the calibration on the way to
// the rig and back.
//
// Owned by the settings (Configuration::impl), which reach the rig only
// through it; Configuration's transceiver_* entry points forward here and
// pass its signals on. Everything here runs on the GUI thread; the rig
// object lives in the rig thread and is reached only through queued signals
// carrying the state by value.
class RigLink final : public QObject
{
  Q_OBJECT

public:
  // The settings in force that the link works with, asked for again at every
  // use, so that a change made in the settings dialog counts at once.
  // How the rig's mode is set for the digital modes.
  enum class DataMode
  {
    none,  // the rig's mode is left alone
    usb,
    data
  };

  struct Setup
  {
    TransceiverFactory::ParameterPack params;  // the poll word with its option bits
    bool is_dummy {false};
    bool is_tci {false};
    bool tci_audio {false};
    DataMode data_mode {DataMode::none};
    double calibration_intercept {0.};  // Hz
    double calibration_slope_ppm {0.};
  };

  // `factory` builds the rigs and `stations` gives the transverter offsets;
  // both must outlive the link. Starts the rig thread; `rig_thread_started`
  // is told once it runs.
  RigLink(std::function<Setup()> setup, TransceiverFactory *factory, StationList const *stations,
          unsigned long stop_timeout_ms, std::function<void(QThread *)> rig_thread_started);
  // Stops the rig and its thread (see shut_down).
  ~RigLink() override;

  // Stops a rig that is open and waits for the rig thread to end, up to the
  // stop timeout; a thread that does not end is left running with the rig
  // back ends still registered. Called once; later calls give nothing.
  // Gives what the operator must be told when the last rig closed may have
  // left the transmitter keyed: its failure (the release failed twice), or
  // the warning alone when a rig wanted or seen keyed did not end in time.
  QString shut_down();

  void set_clock(KOVADateTime *);

  // Makes the rig objects; the rig table's factory unless replaced (tests
  // put stand-in rigs here). Whatever it throws is a rig failure.
  using Maker = std::function<std::unique_ptr<Transceiver>(
      TransceiverFactory::ParameterPack const &, QThread *target)>;
  void set_maker(Maker);

  // True when a rig is open afterwards. Unless forced, an open rig with the
  // same parameters is kept as it is. A failure reaches `failure`.
  bool open(bool force = false);
  void close();
  bool active() const { return m_active; }
  // The rig's frequency resolution code from its last start.
  int resolution() const { return m_resolution; }
  // An active TCI rig that carried the audio was opened anew: the window
  // must restart its TCI audio link.
  bool restart_tci() const { return m_restartTci; }
  void clear_restart_tci() { m_restartTci = false; }

  // The wanted state and the number of the latest start or set (never
  // reset, so answers of an earlier rig never match).
  Transceiver::TransceiverState const &wanted() const { return m_cachedRigState; }
  unsigned command_number() const { return m_transceiverCommandNumber; }

  // Dial frequency to rig frequency through the offset and the calibration,
  // and back.
  Radio::Frequency to_rig(Radio::Frequency dial, Radio::FrequencyDelta offset) const;
  Radio::Frequency to_dial(Radio::Frequency rig, Radio::FrequencyDelta offset) const;

  // The commands of Configuration's transceiver_* slots; see there.
  void transceiver_frequency(Radio::Frequency);
  void transceiver_tx_frequency(Radio::Frequency);
  void transceiver_mode(Transceiver::MODE);
  void transceiver_ptt(bool);
  void transceiver_ft4_mode(bool);
  void transceiver_audio(bool);
  void transceiver_tune(bool);
  void transceiver_period(double);
  void transceiver_blocksize(int);
  void transceiver_modulator_start(unsigned symbolslength, double framespersymbol,
                                   double trfrequency, double tonespacing, bool synchronize,
                                   double dbsnr, double trperiod);
  void transceiver_modulator_stop(bool quick);
  void transceiver_spread(double);
  void transceiver_nsym(int);
  void transceiver_trfrequency(double);
  void transceiver_txvolume(double);
  void sync_transceiver(bool force_signal, bool enforce_mode_and_split);

  // To the rig thread.
  Q_SIGNAL void set_transceiver(Transceiver::TransceiverState const &, unsigned sequence_number);
  Q_SIGNAL void start_transceiver(unsigned sequence_number, KOVADateTime *);
  Q_SIGNAL void stop_transceiver();

  // To the settings: the rig's answer to the newest command with dial
  // frequencies; the rig failed or could not be made (it is closed
  // already); the TCI audio link's reports.
  Q_SIGNAL void update(Transceiver::TransceiverState) const;
  Q_SIGNAL void failure(QString reason) const;
  Q_SIGNAL void tci_frames_written(qint64) const;
  Q_SIGNAL void tci_modulator_active(bool) const;

  // For the settings dialog's test buttons: open went past its no-change
  // test and replaces the rig; a rig was made and started; close was asked
  // (active: a rig was open); every answer of the rig, also to an older
  // command, with the rig's own frequencies.
  Q_SIGNAL void reopening() const;
  Q_SIGNAL void started() const;
  Q_SIGNAL void closing(bool active) const;
  Q_SIGNAL void answered(Transceiver::TransceiverState const &) const;

private:
  // The recorded connections to a new rig.
  void connect_rig(Transceiver *);
  void handle_transceiver_update(Transceiver::TransceiverState const &, unsigned sequence_number);
  void handle_transceiver_failure(QString const &reason);

  void set_cached_mode(DataMode);
  void send_cached_state();
  // Marks the rig wanted online with the data-mode's mode.
  void prologue();
  Radio::Frequency apply_calibration(Radio::Frequency) const;
  Radio::Frequency remove_calibration(Radio::Frequency) const;

  std::function<Setup()> m_setup;
  StationList const *m_stations;
  unsigned long m_stopTimeoutMs;
  TransceiverFactory *m_transceiverFactory;
  Maker m_maker;
  QThread *m_rigThread {nullptr};
  KOVADateTime *m_kovatime {nullptr};
  bool m_active {false};
  bool m_restartTci {false};
  Transceiver::TransceiverState m_cachedRigState;
  unsigned m_transceiverCommandNumber {0};
  // The transverter offsets the latest frequencies were sent with.
  Radio::FrequencyDelta m_currentOffset {0};
  Radio::FrequencyDelta m_currentTxOffset {0};
  TransceiverFactory::ParameterPack m_openedRigParams;
  int m_resolution {0};
  QList<QMetaObject::Connection> m_rigConnections;
  // The rig made last, until it is closed: only to learn how its stop ends.
  Transceiver *m_rig {nullptr};
  // How the stop of the rig closed last ended, written in the rig thread.
  struct Closing;
  std::shared_ptr<Closing> m_closing;
  // The rig answered keyed since it was opened, or was wanted keyed.
  bool m_seenKeyed {false};
  // Counts the rigs closed; a report sent by a rig before it was closed
  // still arrives afterwards and must not be taken for the open rig's.
  unsigned m_closedRigs {0};
};

#endif
