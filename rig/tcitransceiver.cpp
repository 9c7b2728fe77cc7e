// SPDX-License-Identifier: GPL-3.0-or-later
// The TCI link: socket, waits and the text protocol in both directions.

#include "rig/tcitransceiver.h"

#include <cmath>

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaEnum>
#include <QTimer>
#include <QWebSocket>

// Shared by every instance. It is atomic, so set_wait_scale may be called from any thread while a
// rig thread reads it in start_timer.
std::atomic<double> TCITransceiver::s_waitScale {1.0};

namespace
{
  QString tr_(char const *text)
  {
    return QCoreApplication::translate("TCITransceiver", text);
  }

  char const *const SmTrue {"true"};
  char const *const SmFalse {"false"};

  QString boolean(bool on)
  {
    return on ? SmTrue : SmFalse;
  }

  // "true"/"false" only; anything else leaves the state as it was.
  bool read_boolean(QString const &text, bool &value)
  {
    if (SmTrue == text) {
      value = true;
      return true;
    }
    if (SmFalse == text) {
      value = false;
      return true;
    }
    return false;
  }
}

// The two entries differ only in their model number; the port type and CAT PTT capability are the
// same.
void TCITransceiver::register_transceivers(TransceiverFactory::Transceivers *table,
                                           unsigned model_rx1, unsigned model_rx2)
{
  TransceiverFactory::Capabilities caps;
  caps.port_type = TransceiverFactory::port_tci;
  caps.has_CAT_PTT = true;
  caps.model_number = static_cast<qint32>(model_rx1);
  (*table)["TCI Client RX1"] = caps;
  caps.model_number = static_cast<qint32>(model_rx2);
  (*table)["TCI Client RX2"] = caps;
}

void TCITransceiver::set_wait_scale(double scale)
{
  s_waitScale = scale;
}

// Only the low 16 bits of the poll word reach PollingTransceiver, while the option flags tested
// below are read from the whole word.
TCITransceiver::TCITransceiver(std::unique_ptr<TransceiverBase> inner_rig, QString const &receiver,
                               QString const &server, bool cat_ptt, int poll_word, QObject *parent)
  : PollingTransceiver {poll_word & 0xffff, parent}
  , m_innerRig {std::move(inner_rig)}
  , m_receiver {receiver}
  , m_server {server}
  , m_catPtt {cat_ptt}
  , m_useSmeter {0 != (poll_word & TransceiverFactory::s_meter)}
  , m_useOutputPower {0 != (poll_word & TransceiverFactory::output_power)}
  , m_usePowerOn {0 != (poll_word & TransceiverFactory::rig_power)}
  , m_usePowerOff {0 != (poll_word & TransceiverFactory::rig_power_off)}
  , m_useTciAudio {0 != (poll_word & TransceiverFactory::tci_audio)}
{
  qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
  // onError indexes this list by the socket error's value, so the order of the list must follow
  // QAbstractSocket::SocketError.
  m_socketErrorNames = QStringList {
      tr_("ConnectionRefused"),
      tr_("RemoteHostClosed"),
      tr_("HostNotFound"),
      tr_("SocketAccess"),
      tr_("SocketResource"),
      tr_("SocketTimeout"),
      tr_("DatagramTooLarge"),
      tr_("Network"),
      tr_("AddressInUse"),
      tr_("SocketAddressNotAvailable"),
      tr_("UnsupportedSocketOperation"),
      tr_("UnfinishedSocketOperation"),
      tr_("ProxyAuthenticationRequired"),
      tr_("SslHandshakeFailed"),
      tr_("ProxyConnectionRefused"),
      tr_("ProxyConnectionClosed"),
      tr_("ProxyConnectionTimeout"),
      tr_("ProxyNotFound"),
      tr_("ProxyProtocol"),
      tr_("Operation"),
      tr_("SslInternal"),
      tr_("SslInvalidUserData"),
      tr_("Temporary"),
      tr_("UnknownSocket"),
  };
  // Every command word the server may send, from the enumerators' names;
  // spots are left out on purpose, so they arrive as unknown words.
  static char const *const words[] = {
      nullptr,
      "device",
      "receive_only",
      "trx_count",
      "channels_count",
      "vfo_limits",
      "if_limits",
      "modulations_list",
      "modulation",
      "ready",
      "stop",
      "start",
      "preamp",
      "dds",
      "if",
      "trx",
      "rx_enable",
      "tx_enable",
      "rx_channel_enable",
      "rit_enable",
      "rit_offset",
      "xit_enable",
      "xit_offset",
      "split_enable",
      "iq_samplerate",
      "iq_start",
      "iq_stop",
      "cw_macros_speed",
      "cw_macros_delay",
      "spot",
      "spot_delete",
      "rx_filter_band",
      "vfo",
      "protocol",
      "tune",
      "rx_mute",
      "rx_smeter",
      "tx_power",
      "tx_swr",
      "ecoder_switch_rx",
      "ecoder_switch_channel",
      "audio_samplerate",
      "audio_start",
      "audio_stop",
      "app_focus",
      "volume",
      "sql_enable",
      "sql_level",
      "drive",
      "tune_drive",
      "mute",
      "rx_sensors_enable",
      "tx_sensors_enable",
      "rx_sensors",
      "tx_sensors",
      "agc_mode",
      "agc_gain",
      "lock",
  };
  // words[value] is indexed by the enumerator's value, so the array's order must match Tci_Cmd
  // from Cmd_Device to Cmd_Lock.
  for (int value = Cmd_Device; value <= Cmd_Lock; ++value) {
    if (Cmd_Spot != value && Cmd_SpotDelete != value) {
      m_commands.insert(words[value], static_cast<Tci_Cmd>(value));
    }
  }
}

TCITransceiver::~TCITransceiver()
{
  delete m_socket.data();
}

void TCITransceiver::sendTextMessage(QString const &message)
{
  // Before the socket connects, or after it drops, the message is silently discarded; flush pushes
  // it out at once.
  if (m_connected && m_socket) {
    m_socket->sendTextMessage(message);
    m_socket->flush();
  }
}

void TCITransceiver::send(QString const &word, QStringList const &args)
{
  sendTextMessage(tci::command(word, args));
}

void TCITransceiver::onConnected()
{
  m_connected = true;
}

void TCITransceiver::onDisconnected()
{
  m_connected = false;
  // m_linkLost makes this run once per link, so a second disconnected signal does nothing.
  if (m_linkLost || !m_socket) {
    return;
  }
  // Whether the server closed in order or the link broke, the radio can no
  // longer be heard nor keyed: push-to-talk is released here and now, every
  // wait ends, and the link fails on this thread's next turn. A start still
  // in its handshake fails by itself on the text left here.
  m_linkLost = true;
  if (m_errorText.isEmpty()) {
    m_errorText = tr_("TCI server closed the connection");
  }
  if (m_pttWanted || m_pttReported) {
    report_ptt_dropped();
  }
  set_modulator_idle();
  m_rxAudioEnabled = false;
  // Stops all three timer and loop pairs, so any nested wait returns at once instead of running
  // out its time.
  for (int pair = 0; pair < 3; ++pair) {
    if (m_timers[pair]) {
      m_timers[pair]->stop();
    }
    if (m_loops[pair]) {
      m_loops[pair]->quit();
    }
  }
  // Queued so that a command blocked in wait can first return before the rig goes off line.
  QMetaObject::invokeMethod(this, &TCITransceiver::fail_closed_link, Qt::QueuedConnection);
}

void TCITransceiver::fail_closed_link()
{
  if (!m_linkLost) {
    return;  // already reported, or stopped
  }
  // Re-queues itself until m_waitDepth drops to zero.
  if (m_waitDepth) {
    // a wait that was told to end has not yet returned to its command
    QMetaObject::invokeMethod(this, &TCITransceiver::fail_closed_link, Qt::QueuedConnection);
    return;
  }
  offline(m_errorText);
}

void TCITransceiver::fail_later(QString const &text)
{
  // The closed link is the cause of whatever fails after it.
  if (!m_linkLost) {
    m_errorText = text;
  }
}

void TCITransceiver::onError(QAbstractSocket::SocketError err)
{
  int index = static_cast<int>(err);
  // A code outside the list maps to the last name. For example, UnknownSocketError (-1) gives
  // "UnknownSocket".
  if (index < 0 || index >= m_socketErrorNames.size()) {
    index = m_socketErrorNames.size() - 1;
  }
  m_errorText = tr_("TCI websocket error: %1").arg(m_socketErrorNames[index]);
}

bool TCITransceiver::timer_active(int pair) const
{
  auto const t = timer(pair);
  return t && t->isActive();
}

void TCITransceiver::start_timer(int pair, int ms)
{
  if (auto const t = timer(pair)) {
    // Every wait is stretched by the shared scale: at 0.5, a 210 ms wait becomes 105 ms.
    t->start(static_cast<int>(std::lround(ms * s_waitScale.load())));
  }
}

void TCITransceiver::wait(int pair, int ms)
{
  // Pairs are numbered from 1, so pair 1 uses m_loops[0].
  QPointer<QEventLoop> loop {m_loops[pair - 1]};
  // Closed (no socket, or the server went): nothing will answer.
  if (!loop || !m_socket || m_linkLost) {
    return;
  }
  if (ms) {
    start_timer(pair, ms);
  } else if (!timer_active(pair)) {
    return;  // nothing would ever end this wait
  }
  // Counts nested waits, so that fail_closed_link holds the failure back until every loop has
  // returned.
  ++m_waitDepth;
  loop->exec();
  --m_waitDepth;
  // Before start, pair 1's timer is left running after the wait. Handlers such as Cmd_Stop and the
  // VFO B branch still see timer_active(1) as true.
  if (timer_active(pair) && (1 != pair || m_started)) {
    timer(pair)->stop();
  }
}

void TCITransceiver::rig_power(bool on)
{
  // m_sdrRunning follows the server's own start and stop reports, so a repeated request is not
  // sent.
  if (on != m_sdrRunning) {
    send(on ? "start" : "stop");
  }
}

void TCITransceiver::rx2_enable(bool on)
{
  // Guards against re-entry: wait runs a nested event loop, in which another call could arrive.
  if (m_rx2Busy) {
    return;
  }
  m_rx2Wanted = on;
  m_rx2Busy = true;
  send("rx_enable", {"1", boolean(on)});
  // Cmd_RxEnable emits tci_done1 once the reported state matches m_rx2Wanted while busy. Otherwise
  // this gives up after a second, scaled.
  wait(1, 1000);
  m_rx2Busy = false;
}

void TCITransceiver::stream_audio(bool on)
{
  // Only after start, and only on a change from what the server last reported for this receiver.
  if (on != m_audioOn && m_started) {
    m_audioWanted = on;
    send(on ? "audio_start" : "audio_stop", {m_receiver});
  }
}

void TCITransceiver::send_drive(QString const &level)
{
  // With m_expertSdr3 set, drive carries the receiver first; otherwise it carries the level alone.
  if (m_expertSdr3) {
    send("drive", {m_receiver, level});
  } else {
    send("drive", {level});
  }
}

// Clears both the wanted and the reported PTT, so later trx reports are not taken as a mismatch.
// Power and SWR go to zero.
void TCITransceiver::report_ptt_dropped()
{
  m_pttWanted = false;
  m_pttReported = false;
  update_PTT(false);
  m_txPowerTenths = 0;
  if (m_useOutputPower) {
    update_power(0);
    update_swr(0);
  }
  m_txSwrTenths = 0;
}

void TCITransceiver::onMessageReceived(QString const &str)
{
  for (auto const &command : tci::parse_message(str)) {
    apply(command.word, command.args);
  }
}

void TCITransceiver::apply(QString const &word, QStringList const &args)
{
  // An unknown word maps to Cmd_Unknown and falls through to default, so it is ignored.
  auto const cmd = m_commands.value(word, Cmd_Unknown);
  // A command with fewer arguments than it needs is ignored whole.
  auto const has = [&args](int n) { return args.size() >= n; };
  auto const for_me = [&] { return has(1) && args[0] == m_receiver; };
  switch (cmd) {
  case Cmd_Device:
    if (has(1) && ("SunSDR2DX" == args[0] || "SunSDR2PRO" == args[0]) && !m_expertSdr3) {
      m_fullScaleTx = false;
    }
    break;
  case Cmd_Version:
    if (has(1)) {
      if ("ExpertSDR3" == args[0]) {
        m_expertSdr3 = true;
      } else if ("Thetis" == args[0]) {
        m_thetis = true;
      }
    }
    break;
  case Cmd_Ready:
    Q_EMIT tci_done1();
    break;
  case Cmd_Start:
    m_sdrRunning = true;
    // Before start, the start report only records that the radio runs; after start, it also ends
    // pair 1's wait.
    if (m_started) {
      Q_EMIT tci_done1();
    }
    break;
  case Cmd_Stop:
    if (m_started && m_pttReported) {
      report_ptt_dropped();
      set_modulator_idle();
    }
    m_sdrRunning = false;
    // While pair 1's timer runs, the stop is taken as an answer to a pending wait, not as the end
    // of the session.
    if (!timer_active(1)) {
      m_started = false;
    } else {
      Q_EMIT tci_done1();
    }
    break;
  case Cmd_Mode: {
    if (!for_me() || !has(2)) {
      break;
    }
    QString mode {args[1]};
    // For these servers, a second argument of "0" puts the mode in the third; their names are also
    // lowercased.
    if (m_expertSdr3 || m_thetis) {
      if ("0" == args[1]) {
        if (!has(3)) {
          break;
        }
        mode = args[2];
      }
      mode = mode.toLower();
    }
    m_modeReported = mode;
    // The first mode heard is kept as the mode found at start.
    if (m_modeAtStart.isEmpty()) {
      m_modeAtStart = mode;
    }
    if (m_modeBusy) {
      Q_EMIT tci_done1();
    } else if (!m_modeWanted.isEmpty() && m_modeWanted != m_modeReported && !m_bigJump) {
      send("modulation", {m_receiver, m_modeWanted});
    }
    break;
  }
  case Cmd_Trx:
    if (!for_me() || !has(2)) {
      break;
    }
    // A value other than "true" or "false" keeps the last reported PTT.
    read_boolean(args[1], m_pttReported);
    if (m_started) {
      if (m_pttWanted == m_pttReported) {
        Q_EMIT tci_done3();
      } else if (!m_pttReported) {
        // the radio dropped out of transmit on its own
        report_ptt_dropped();
      }
    }
    break;
  case Cmd_RxEnable:
    // Receiver "1" is the second receiver. Before start, its state is taken as both wanted and
    // found at start.
    if (has(2) && "1" == args[0] && read_boolean(args[1], m_rx2Reported)) {
      if (!m_started) {
        m_rx2Wanted = m_rx2AtStart = m_rx2Reported;
      } else if (m_rx2Busy && m_rx2Wanted == m_rx2Reported) {
        Q_EMIT tci_done1();
      }
    }
    break;
  case Cmd_SplitEnable:
    if (!for_me() || !has(2) || !read_boolean(args[1], m_splitReported)) {
      break;
    }
    if (!m_started) {
      m_splitAtStart = m_splitReported;
    } else if (m_splitBusy) {
      Q_EMIT tci_done2();
    } else if (m_splitWanted != m_splitReported && !timer_active(2)) {
      start_timer(2, 210);
      rig_split();
    }
    break;
  case Cmd_VFO:
    if (!for_me() || !has(3)) {
      break;
    }
    if ("0" == args[1]) {
      // A negative frequency text is not stored, though the rest of the branch still runs.
      if (!args[2].startsWith('-')) {
        m_vfoAReported = args[2];
      }
      // Before start, the first VFO A report becomes the wanted receive frequency unless one was
      // already set.
      if (!m_started && m_rxFreqWanted.isEmpty()) {
        m_rxFreqWanted = m_vfoAReported;
      }
      if (m_rxFreqBusy && !m_bigJump) {
        Q_EMIT tci_done1();
      } else if (!timer_active(2) && m_splitReported) {
        start_timer(2, 210);
      }
    } else if ("1" == args[1]) {
      if (!args[2].startsWith('-')) {
        m_vfoBReported = args[2];
      }
      // A VFO B report during a big jump ends it: pair 1's wait returns, and timer 2 is rearmed.
      if (m_bigJump && timer_active(1)) {
        m_bigJump = false;
        start_timer(2, 210);
        Q_EMIT tci_done1();
      } else if (m_txFreqBusy) {
        Q_EMIT tci_done2();
      } else if (timer_active(2)) {
        start_timer(2, 210);
      } else if (m_vfoBReported != m_txFreqWanted && m_started && m_splitReported) {
        start_timer(2, 210);
      }
    }
    break;
  case Cmd_Smeter:
    if (for_me() && has(3) && "0" == args[1]) {
      bool ok {false};
      int const dbm = args[2].toInt(&ok);
      if (ok) {
        // Example: -100 dBm stores -27.
        m_rxLevel = dbm + 73;
      }
    }
    break;
  case Cmd_RxSensors:
    if (for_me() && has(2)) {
      bool ok {false};
      // Only the text before "." is read, so "-93.5" gives -93 and stores -20.
      int const dbm = args[1].section('.', 0, 0).toInt(&ok);
      if (ok) {
        m_rxLevel = dbm + 73;
      }
    }
    break;
  case Cmd_Power:
    if (has(1)) {
      // A text that is no number keeps the previous reading; "12.5" gives 125.
      m_txPowerTenths = tci::parse_tenths(args[0]).value_or(m_txPowerTenths);
    }
    break;
  case Cmd_SWR:
    if (has(1)) {
      m_txSwrTenths = tci::parse_tenths(args[0]).value_or(m_txSwrTenths);
    }
    break;
  case Cmd_TxSensors:
    if (for_me() && has(5)) {
      // Needs five arguments: power is the fourth and SWR the fifth.
      m_txPowerTenths = tci::parse_tenths(args[3]).value_or(m_txPowerTenths);
      m_txSwrTenths = tci::parse_tenths(args[4]).value_or(m_txSwrTenths);
    }
    break;
  case Cmd_AudioStart:
  case Cmd_AudioStop:
    if (for_me()) {
      // Both the start and stop reports end pair 1's wait after start, whichever of the two was
      // asked for.
      m_audioOn = Cmd_AudioStart == cmd;
      if (m_started) {
        Q_EMIT tci_done1();
      }
    }
    break;
  case Cmd_Drive: {
    QString level;
    // These servers name the receiver first; the others send the level alone.
    if (m_expertSdr3 || m_thetis) {
      if (!for_me() || !has(2)) {
        break;
      }
      level = args[1];
    } else if (has(1)) {
      level = args[0];
    } else {
      break;
    }
    m_driveReported = level;
    // The first drive heard becomes the wanted drive when none was set; any report clears
    // m_driveBusy.
    if (m_driveWanted.isEmpty()) {
      m_driveWanted = level;
    }
    m_driveBusy = false;
    break;
  }
  default:
    break;
  }
}
