// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_RIG_HRDTRANSCEIVER_H
#define KOVA_RIG_HRDTRANSCEIVER_H

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QStringList>

#include "rig/pollingtransceiver.h"
#include "rig/pttonly.h"
#include "rig/transceiverfactory.h"

class QDeadlineTimer;
class QRegularExpression;
class QTcpSocket;
class QTextStream;

// The driver of radios run by Ham Radio Deluxe, over its TCP port in either
// generation of its protocol: version 4 plain text lines, or version 5
// binary frames carrying UTF-16 text, found once per object.
//
// Ham Radio Deluxe shows a radio as named buttons, dropdowns and sliders;
// at every start the driver takes the inventory, writes it to
// "HRD Interface Information.txt", looks for the controls it knows by name
// and then works the radio by pressing buttons and choosing items. Every
// exchange blocks the rig thread until the answer is complete.
class HRDTransceiver final : public PollingTransceiver
{
  Q_OBJECT

public:
  static void register_transceivers(TransceiverFactory::Transceivers *, unsigned model_number);

  HRDTransceiver(std::unique_ptr<TransceiverBase> wrapped, QString const &server, bool use_for_ptt,
                 TransceiverFactory::TXAudioSource, int poll_interval, QObject *parent = nullptr);
  ~HRDTransceiver() override;

  // Test seam: the 50 ms pacing and 250 ms receiver pauses of every HRD
  // driver are multiplied by this. The socket waits end with the data or a
  // closed socket and are not scaled.
  static void set_time_scale(double);

  // Test seam: how long each wait for (a piece of) an answer lasts, 30 s
  // unless set; an answer is given up after three such waits in a row.
  static void set_reply_wait(int ms);

  // A version 5 frame of text.
  static QByteArray frame(QString const &text);

  TransceiverBase *ptt_rig() const { return m_wrapped.get(); }

private:
  using ModeMap = QList<QPair<MODE, std::vector<int>>>;

  int do_start(KOVADateTime *) override;
  void do_stop() override;
  void do_frequency(Radio::Frequency, MODE, bool) override;
  void do_tx_frequency(Radio::Frequency, MODE, bool) override;
  void do_mode(MODE) override;
  void do_ptt(bool) override;
  void do_poll() override;

  // link (hrdtransceiver.cpp)
  void connect_to_server();
  QString send_command(QString const &command, bool no_debug, bool prepend_context = true,
                       bool recurse = false);
  void send_simple_command(QString const &command, bool no_debug = false);
  QByteArray read_reply(QString const &command);
  // The rest of a version 4 answer that began with `answer`, as text.
  QString read_version4_rest(QByteArray answer, QString const &command,
                             QDeadlineTimer const &deadline);
  bool write_to_port(char const *data, qint64 length);
  void take_inventory();
  static void pause(int ms);

  // controls (hrdtransceiver_controls.cpp)
  int find_button(QRegularExpression const &) const;
  int find_dropdown(QRegularExpression const &) const;
  std::vector<int> find_dropdown_selection(int dropdown, QRegularExpression const &) const;
  void find_controls();
  void map_modes(int dropdown, ModeMap *);
  MODE lookup_mode(int item, ModeMap const &) const;
  int lookup_mode(MODE, ModeMap const &) const;
  QString dropdown_name(int dropdown) const;
  int get_dropdown(int dropdown, bool no_debug);
  void set_dropdown(int dropdown, int item);
  void set_button(int button, bool on = true);
  bool is_button_checked(int button, bool no_debug);
  MODE get_data_mode(MODE, bool no_debug);
  void set_data_mode(MODE);
  MODE read_mode(bool no_debug);
  void set_mode_through_a(MODE);
  bool has_vfo_buttons() const;
  void select_vfo_a();
  void select_vfo_b();
  QPair<Radio::Frequency, Radio::Frequency> get_frequencies(bool no_debug);
  Radio::Frequency get_frequency(bool no_debug);

  // start, split and poll (hrdtransceiver_start.cpp)
  bool find_reversed(bool no_debug);
  int probe_resolution();
  void probe_one_vfo();

  std::unique_ptr<TransceiverBase> m_wrapped;
  ptt_only::Watch m_watch;
  bool m_useForPtt;
  TransceiverFactory::TXAudioSource m_audioSource;
  QString m_server;
  QPointer<QTcpSocket> m_hrd;
  int m_protocol {0};  // 0 unknown, 1 version 4, 2 version 5
  QList<QPair<unsigned, QString>> m_radios;
  unsigned m_currentRadio {0};
  unsigned m_vfoCount {0};
  QStringList m_buttons;
  QStringList m_dropdownNames;
  QMap<QString, QStringList> m_dropdowns;
  QStringList m_sliderNames;
  QMap<QString, QStringList> m_sliders;
  bool m_warnedUnencrypted {false};

  int m_rxAButton {-1};
  int m_rxBButton {-1};
  int m_vfoAButton {-1};
  int m_vfoBButton {-1};
  int m_vfoToggleButton {-1};
  int m_splitModeButton {-1};
  int m_splitOffButton {-1};
  int m_splitModeDropdown {-1};
  bool m_splitModeDropdownWriteOnly {false};
  std::vector<int> m_splitModeDropdownSelectionOn;
  std::vector<int> m_splitModeDropdownSelectionOff;
  int m_receiverDropdown {-1};
  std::vector<int> m_rxASelection;
  std::vector<int> m_rxBSelection;
  int m_txAButton {-1};
  int m_txBButton {-1};
  int m_modeADropdown {-1};
  ModeMap m_modeAMap;
  int m_modeBDropdown {-1};
  ModeMap m_modeBMap;
  int m_dataModeToggleButton {-1};
  int m_dataModeOnButton {-1};
  int m_dataModeOffButton {-1};
  int m_dataModeDropdown {-1};
  std::vector<int> m_dataModeDropdownSelectionOn;
  std::vector<int> m_dataModeDropdownSelectionOff;
  int m_pttButton {-1};
  int m_altPttButton {-1};
  bool m_reversed {false};
  QString m_radioName;

  static std::atomic<double> s_timeScale;
  static std::atomic<int> s_replyWaitMs;
};

#endif
