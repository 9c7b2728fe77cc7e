// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_RIG_DXLABSUITECOMMANDERTRANSCEIVER_H
#define KOVA_RIG_DXLABSUITECOMMANDERTRANSCEIVER_H

#include <atomic>
#include <memory>
#include <optional>

#include <QPointer>
#include <QString>

#include "rig/pollingtransceiver.h"
#include "rig/pttonly.h"
#include "rig/transceiverfactory.h"

class QTcpSocket;

// The driver of radios run by DX Lab Suite Commander, over its TCP port and
// its tagged message format ("<command:10>CmdGetFreq<parameters:0>").
//
// Set commands read no reply; a set Commander ignores shows in the next
// poll. Every reply is read whole by its tag length, and stale bytes are
// drained before each query, so a reply split over several TCP segments is
// never cut and never taken for the next one.
class DXLabSuiteCommanderTransceiver final : public PollingTransceiver
{
  Q_OBJECT

public:
  static void register_transceivers(TransceiverFactory::Transceivers *, unsigned model_number);

  DXLabSuiteCommanderTransceiver(std::unique_ptr<TransceiverBase> wrapped, QString const &server,
                                 bool use_for_ptt, int poll_interval, QObject *parent = nullptr);
  ~DXLabSuiteCommanderTransceiver() override;

  // Test seam: the settle pauses of the start (2 s each) of every Commander
  // driver are multiplied by this, so a test can start without sitting
  // through them. The socket waits end with the data or a closed socket.
  static void set_time_scale(double);

  // Frequencies on the wire: kHz with three decimals and digit grouping, in
  // one fixed form ("14,074.000") whatever the system locale is.
  static QString frequency_to_string(Radio::Frequency);
  // Nothing for a text that is no frequency a radio can have.
  static std::optional<Radio::Frequency> parse_frequency(QString const &);

  // The PTT-only rig that keys the transmitter, if any.
  TransceiverBase *ptt_rig() const { return m_wrapped.get(); }

private:
  int do_start(KOVADateTime *) override;
  void do_stop() override;
  void do_frequency(Radio::Frequency, MODE, bool) override;
  void do_tx_frequency(Radio::Frequency, MODE, bool) override;
  void do_mode(MODE) override;
  void do_ptt(bool) override;
  void do_poll() override;

  bool write_to_port(QString const &message);
  void simple_command(QString const &command);
  QString command_with_reply(QString const &command);
  Radio::Frequency string_to_frequency(QString const &) const;
  MODE get_mode();
  Radio::Frequency read_frequency(QString const &failure);
  void set_frequency(Radio::Frequency);
  static int scaled(int ms);

  std::unique_ptr<TransceiverBase> m_wrapped;
  ptt_only::Watch m_watch;
  bool m_useForPtt;
  QString m_server;
  QPointer<QTcpSocket> m_commander;
  bool m_warnedUnencrypted {false};

  static std::atomic<double> s_timeScale;
};

#endif
