// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_RIG_HAMLIBTRANSCEIVER_H
#define KOVA_RIG_HAMLIBTRANSCEIVER_H

#include <memory>
#include <utility>

#include <QStringList>

#include <hamlib/rig.h>

#include "rig/pollingtransceiver.h"
#include "rig/transceiverfactory.h"

// Every radio Hamlib supports, and the PTT-only rig that keys a serial
// port's DTR or RTS line for the network drivers.
//
// Hamlib's own poll thread is switched off and its read cache kept short, so
// every read the poll makes is at most 400 ms old. The dummy model ("None")
// keeps its dial frequency and mode across reopening through two process-wide
// values, so the no-rig choice remembers the last dial.
class HamlibTransceiver final : public PollingTransceiver
{
  Q_OBJECT

public:
  // Adds every Hamlib model to the rig table and routes Hamlib's diagnostics
  // into the program's log.
  static void register_transceivers(TransceiverFactory::Transceivers *);
  // Each factory registers once and unregisters once; the back ends go with
  // the last factory, and only when unload is true.
  static void unregister_transceivers(bool unload);
  static bool backends_registered();

  // A full CAT rig; throws error for a model Hamlib cannot initialise, an
  // unsupported port type or a bad hamlib_settings.json.
  HamlibTransceiver(unsigned model_number, TransceiverFactory::ParameterPack const &,
                    QObject *parent = nullptr);
  // A PTT-only rig on the dummy model.
  HamlibTransceiver(TransceiverFactory::PTTMethod, QString const &ptt_port,
                    QObject *parent = nullptr);
  ~HamlibTransceiver() override;

  // The text of a Hamlib return code.
  static QString error_text(int code);
  // The resolution code of the probe: d is what the radio made of B + 55 Hz
  // minus B + 55, d2 what it made of B + 51 minus B + 51 (asked only when
  // d is 5).
  static int resolution_code(int d, int d2);
  // Between the program's modes and Hamlib's mode bits.
  static rmode_t map_mode(MODE);
  static MODE map_mode(rmode_t);

  // The frequency and mode the dummy rig keeps between objects.
  static double dummy_frequency() { return s_dummyFrequency; }
  // The dial a dummy that has kept none yet starts on; before the first
  // dummy rig is started.
  static void seed_dummy_frequency(double hz);

private:
  int do_start(KOVADateTime *) override;
  void do_stop() override;
  void do_frequency(Radio::Frequency, MODE, bool force) override;
  void do_tx_frequency(Radio::Frequency, MODE, bool force) override;
  void do_mode(MODE) override;
  void do_ptt(bool) override;
  void do_tune(bool) override;
  void do_poll() override;

  struct RIGDeleter
  {
    static void cleanup(RIG *);
    void operator()(RIG *rig) const { cleanup(rig); }
  };

  void error_check(int code, QString const &action) const;
  // A report that cannot be read fails the rig, saying what came: it is
  // never taken for a value.
  [[noreturn]] void unreadable(QString const &answer, QString const &action) const;
  void set_conf(char const *name, char const *value);
  void load_user_settings();
  void read_query_flags();
  bool has_function(rig_function_e) const;
  long long caps_int(rig_caps_int_e) const;
  vfo_t main_vfo() const;
  vfo_t sub_vfo() const;
  bool ptt_port_configured() const;
  bool ptt_by_daemon() const;
  void read_ptt();
  void read_ptt_from_daemon();
  QByteArray daemon_exchange(QByteArray const &command, QString const &action);
  QByteArray daemon_ptt_read() const;
  bool without_ptt(int code) const;
  static QString cannot_key_by_cat();
  [[noreturn]] void ptt_refused(int code, QString const &action) const;
  bool transmitting_in_split() const;
  int tune_way() const;
  std::pair<vfo_t, vfo_t> get_vfos(bool for_split);
  Radio::Frequency read_frequency(vfo_t, QString const &action);
  int probe_resolution();
  void read_other_vfo_at_start(rmode_t &mode);

  unsigned m_modelNumber;
  std::unique_ptr<RIG, RIGDeleter> m_rig;
  bool m_backPttPort {false};
  bool m_holdVfoChanges {false};
  bool m_isDummy {false};
  bool m_pttOn {false};
  // How the operator chose to key: by CAT, a line of a serial port, or VOX.
  TransceiverFactory::PTTMethod m_pttMethod {TransceiverFactory::PTT_method_CAT};
  bool m_reversed {false};
  bool m_freqQueryWorks {false};
  bool m_modeQueryWorks {false};
  bool m_splitQueryWorks {false};
  bool m_readSMeter {false};
  bool m_readPowerMeter {false};
  bool m_readRfPower {false};
  bool m_readSwr {false};
  bool m_splitPending {false};
  // The network daemon wants every command to name its VFO.
  bool m_daemonNamesVfo {false};
  bool m_getVfoWorks {true};
  bool m_setVfoWorks {true};
  Radio::Frequency m_lastPolledFrequency {0};
  rmode_t m_lastPolledMode {RIG_MODE_USB};

  static double s_dummyFrequency;
  static rmode_t s_dummyMode;
};

#endif
