// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/dxlabsuitecommandertransceiver.h"

#include <cmath>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLocale>
#include <QTcpSocket>
#include <QThread>

#include "core/network_server_lookup.h"
#include "rig/logging.h"

// Shared by every Commander driver; 1.0 leaves the start's settle pauses at their full length.
std::atomic<double> DXLabSuiteCommanderTransceiver::s_timeScale {1.0};

namespace
{
  // Translates under the class's own context, so these messages share their translations with the
  // class's other texts.
  QString tr_(char const *text)
  {
    return QCoreApplication::translate("DXLabSuiteCommanderTransceiver", text);
  }

  // Builds one tagged parameter whose length counts the value's characters, e.g. field("xcvrfreq",
  // "14,074.000") gives "<xcvrfreq:10>14,074.000".
  QString field(QString const &name, QString const &value)
  {
    return '<' + name + ':' + QString::number(value.size()) + '>' + value;
  }

  // Wraps a command and its already tagged parameters, e.g. message("CmdGetFreq") gives
  // "<command:10>CmdGetFreq<parameters:0>".
  QString message(QString const &command, QString const &parameters = {})
  {
    return "<command:" + QString::number(command.size()) + '>' + command +
           "<parameters:" + QString::number(parameters.size()) + '>' + parameters;
  }

  // FM and DIG_FM share one name, and any mode not listed, USB included, is sent as "USB".
  QString map_mode(Transceiver::MODE mode)
  {
    switch (mode) {
    case Transceiver::CW:
      return "CW";
    case Transceiver::CW_R:
      return "CW-R";
    case Transceiver::LSB:
      return "LSB";
    case Transceiver::FSK:
      return "RTTY";
    case Transceiver::FSK_R:
      return "RTTY-R";
    case Transceiver::DIG_U:
      return "DATA-U";
    case Transceiver::DIG_L:
      return "DATA-L";
    case Transceiver::AM:
      return "AM";
    case Transceiver::FM:
    case Transceiver::DIG_FM:
      return "FM";
    default:
      return "USB";
    }
  }

  // The value of a reply: everything after its first ">".
  QString value_of(QString const &reply)
  {
    // With no ">" at all, indexOf gives -1 and the whole reply is returned.
    return reply.mid(reply.indexOf('>') + 1);
  }

  // Whether the reply bytes so far hold a whole reply: its tag's length of
  // value after the tag, or, for a tag without a usable length, whatever
  // came with the tag.
  bool complete(QByteArray const &reply)
  {
    // Nothing read yet is never a whole reply, so the caller keeps waiting.
    if (reply.isEmpty()) {
      return false;
    }
    // A reply that is not tagged, or that holds a NUL (cut there later), cannot be measured and is
    // taken as it came.
    if (!reply.startsWith('<') || reply.contains('\0')) {
      return true;
    }
    int const close = reply.indexOf('>');
    if (close < 0) {
      return false;
    }
    // The length is the digits between the last ":" before the first ">" and that ">". For
    // "<CmdFreq:10>14,074.000" close is 11, colon is 8 and length is 10, so 22 bytes (12 + 10)
    // complete it.
    int const colon = reply.lastIndexOf(':', close);
    bool ok {false};
    int const length = colon > 0 ? reply.mid(colon + 1, close - colon - 1).toInt(&ok) : 0;
    // An unreadable, negative or over-4096 length is not waited for; whatever arrived with the tag
    // counts as the reply.
    if (!ok || length < 0 || length > 4096) {
      return true;
    }
    return reply.size() >= close + 1 + length;
  }
}

void DXLabSuiteCommanderTransceiver::register_transceivers(TransceiverFactory::Transceivers *table,
                                                           unsigned model_number)
{
  TransceiverFactory::Capabilities caps;
  caps.model_number = static_cast<qint32>(model_number);
  caps.port_type = TransceiverFactory::port_network;
  caps.has_CAT_PTT = true;
  (*table)["DX Lab Suite Commander"] = caps;
}

void DXLabSuiteCommanderTransceiver::set_time_scale(double scale)
{
  s_timeScale = scale;
}

int DXLabSuiteCommanderTransceiver::scaled(int ms)
{
  // Rounds to whole milliseconds, e.g. a scale of 0.01 turns 2000 into 20.
  return static_cast<int>(std::lround(ms * s_timeScale.load()));
}

DXLabSuiteCommanderTransceiver::DXLabSuiteCommanderTransceiver(
    std::unique_ptr<TransceiverBase> wrapped, QString const &server, bool use_for_ptt,
    int poll_interval, QObject *parent)
  : PollingTransceiver {poll_interval, parent}
  , m_wrapped {std::move(wrapped)}
  , m_useForPtt {use_for_ptt}
  , m_server {server}
{
  if (m_wrapped) {
    // With a PTT-only rig, ptt_only::follow receives it and m_watch, and any reason handed to the
    // callback takes this rig offline.
    ptt_only::follow(*this, *m_wrapped, m_watch,
                     [this](QString const &reason) { offline(reason); });
  }
}

DXLabSuiteCommanderTransceiver::~DXLabSuiteCommanderTransceiver() = default;

QString DXLabSuiteCommanderTransceiver::frequency_to_string(Radio::Frequency f)
{
  static QLocale const wire {QLocale::English, QLocale::UnitedStates};
  // Hz to kHz, nudged up by a tenth of a hertz before rounding to three decimals, then
  // right-aligned in ten characters: 7074000 gives " 7,074.000".
  return QString {"%1"}.arg(wire.toString(f / 1e3 + 0.0001, 'f', 3), 10);
}

std::optional<Radio::Frequency> DXLabSuiteCommanderTransceiver::parse_frequency(QString const &text)
{
  static QLocale const wire {QLocale::English, QLocale::UnitedStates};
  bool ok {false};
  // The US English locale accepts the grouping commas Commander sends.
  double const khz = wire.toDouble(text.trimmed(), &ok);
  if (!ok || !std::isfinite(khz) || khz < 0 || khz >= 1e9) {
    return std::nullopt;
  }
  // The same tenth-hertz nudge keeps the truncation from dropping a hertz: "14,074.001" gives
  // 14074001, not 14074000.
  return static_cast<Radio::Frequency>((khz + 0.0001) * 1000);
}

Radio::Frequency DXLabSuiteCommanderTransceiver::string_to_frequency(QString const &text) const
{
  // bytes that were not UTF-8 stood for the sender's digit grouping
  auto cleaned = text;
  cleaned.replace(QChar {0xfffd}, ',');
  if (auto const f = parse_frequency(cleaned)) {
    return *f;
  }
  // Any text parse_frequency refuses ends the operation with an error.
  throw error {tr_("DX Lab Suite Commander sent an unrecognized frequency")};
}

bool DXLabSuiteCommanderTransceiver::write_to_port(QString const &text)
{
  if (!m_commander) {
    return false;
  }
  // Loops because a write may take only part of the bytes; each part must drain within 30 s, or
  // the send fails.
  auto const bytes = text.toLocal8Bit();
  qint64 written {0};
  while (written < bytes.size()) {
    auto const n = m_commander->write(bytes.constData() + written, bytes.size() - written);
    if (n < 0) {
      return false;
    }
    written += n;
    while (m_commander->bytesToWrite()) {
      if (!m_commander->waitForBytesWritten(30000)) {
        return false;
      }
    }
  }
  return true;
}

void DXLabSuiteCommanderTransceiver::simple_command(QString const &command)
{
  if (!write_to_port(command)) {
    throw error {tr_("DX Lab Suite Commander send command failed\n") +
                 (m_commander ? m_commander->errorString() : QString {})};
  }
}

QString DXLabSuiteCommanderTransceiver::command_with_reply(QString const &command)
{
  if (m_commander) {
    m_commander->readAll();  // whatever is left of an earlier reply
  }
  if (!write_to_port(command)) {
    throw error {tr_("DX Lab Suite Commander failed to send command \"%1\": %2\n")
                     .arg(command, m_commander ? m_commander->errorString() : QString {})};
  }
  QByteArray reply;
  int timeouts {0};
  while (!complete(reply)) {
    // Each wait for data lasts up to 30 s; data already buffered is taken without waiting.
    if (m_commander->bytesAvailable() || m_commander->waitForReadyRead(30000)) {
      reply += m_commander->readAll();
      continue;
    }
    // Only a plain time-out is retried; any other socket error ends the command at once.
    if (QAbstractSocket::SocketTimeoutError != m_commander->error()) {
      throw error {tr_("DX Lab Suite Commander send command \"%1\" read reply failed: %2\n")
                       .arg(command, m_commander->errorString())};
    }
    // The fourth time-out gives up, so a silent Commander holds the caller about two minutes.
    if (++timeouts >= 4) {
      throw error {
          tr_("DX Lab Suite Commander retries exhausted sending command \"%1\"").arg(command)};
    }
  }
  // Anything from the first NUL on is dropped; bytes that are not UTF-8 become U+FFFD, which
  // string_to_frequency reads as a comma.
  int const zero = reply.indexOf('\0');
  return QString::fromUtf8(zero < 0 ? reply : reply.left(zero));
}

Radio::Frequency DXLabSuiteCommanderTransceiver::read_frequency(QString const &failure)
{
  auto const reply = command_with_reply(message("CmdGetFreq"));
  if (!reply.startsWith("<CmdFreq:")) {
    // The caller's text is followed by the unexpected reply, so the error shows what Commander
    // said.
    throw error {failure + reply};
  }
  return string_to_frequency(value_of(reply));
}

void DXLabSuiteCommanderTransceiver::set_frequency(Radio::Frequency f)
{
  simple_command(message("CmdSetFreq", field("xcvrfreq", frequency_to_string(f))));
}

Transceiver::MODE DXLabSuiteCommanderTransceiver::get_mode()
{
  auto const reply = command_with_reply(message("CmdSendMode"));
  if (!reply.startsWith("<CmdMode:")) {
    throw error {tr_("DX Lab Suite Commander didn't respond correctly polling mode: ") + reply};
  }
  auto const name = value_of(reply);
  MODE mode;
  // Several spellings map to one mode: "WBFM" reads as FM, "PKT" as DIG_L and "PKT-R" as DIG_U; an
  // unknown name throws before any state changes.
  if ("AM" == name) {
    mode = AM;
  } else if ("CW" == name) {
    mode = CW;
  } else if ("CW-R" == name) {
    mode = CW_R;
  } else if ("FM" == name || "WBFM" == name) {
    mode = FM;
  } else if ("LSB" == name) {
    mode = LSB;
  } else if ("USB" == name) {
    mode = USB;
  } else if ("RTTY" == name) {
    mode = FSK;
  } else if ("RTTY-R" == name) {
    mode = FSK_R;
  } else if ("PKT" == name || "DATA-L" == name || "Data-L" == name || "DIGL" == name) {
    mode = DIG_L;
  } else if ("PKT-R" == name || "DATA-U" == name || "Data-U" == name || "DIGU" == name) {
    mode = DIG_U;
  } else {
    throw error {tr_("DX Lab Suite Commander sent an unrecognised mode: \"") + name + '"'};
  }
  update_mode(mode);
  return mode;
}

int DXLabSuiteCommanderTransceiver::do_start(KOVADateTime *)
{
  if (m_wrapped) {
    // The PTT-only rig is started before Commander is reached.
    ptt_only::start(*m_wrapped, m_watch, clock());
  }
  // Without a port in the setting, 52002 on the local host over IPv4 is used.
  auto const server = network_server_lookup(m_server, 52002, QHostAddress::LocalHost,
                                            QAbstractSocket::IPv4Protocol);
  if (!server.ok()) {
    throw error {server.error};
  }
  // Warned once per driver, and only for a server off this machine.
  if (!m_warnedUnencrypted && !server.address.isLoopback()) {
    m_warnedUnencrypted = true;
    qCWarning(lcRig, "DX Lab Suite Commander: the link to %s is unencrypted and unauthenticated",
              qUtf8Printable(server.address.toString()));
  }
  m_commander = new QTcpSocket {this};
  m_commander->connectToHost(server.address, server.port, QIODevice::ReadWrite);
  if (!m_commander->waitForConnected(30000)) {
    throw error {tr_("Failed to connect to DX Lab Suite Commander\n") + m_commander->errorString()};
  }
  // A pause after connecting, before the first query, shortened by the time scale.
  QThread::msleep(static_cast<unsigned long>(scaled(2000)));

  auto const reading = tr_("DX Lab Suite Commander didn't respond correctly reading frequency: ");
  auto const f = read_frequency(reading);
  int code {0};
  // The resolution probe runs only when the dial is nonzero and on a multiple of 10 Hz; base is
  // the dial rounded down to 100 Hz.
  if (f && 0 == f % 10) {
    auto const base = f - f % 100;
    // Sets base plus offset, waits, reads the dial back and returns read minus set; with check
    // false an untagged reply reaches string_to_frequency, which throws.
    auto probe = [&](Radio::Frequency offset, bool check) -> std::optional<qint64> {
      set_frequency(base + offset);
      QThread::msleep(static_cast<unsigned long>(scaled(2000)));
      auto const reply = command_with_reply(message("CmdGetFreq"));
      if (check && !reply.startsWith("<CmdFreq:")) {
        return std::nullopt;
      }
      return static_cast<qint64>(string_to_frequency(value_of(reply))) -
             static_cast<qint64>(base + offset);
    };
    // The dial goes back where it was however the probe ends: a radio left
    // 55 Hz off would put every transmission off frequency.
    std::exception_ptr failed;
    try {
      // For base 14074000 the probe sets 14074055: a read-back of 14074100 (45) gives 2, 14074060
      // (5) asks a second probe at +51, 14074050 (-5) gives -1, and 14074040 or 14074000 gives -2.
      // Any other difference, or an untagged reply, leaves 0.
      if (auto const d = probe(55, true)) {
        switch (*d) {
        case 45:
          code = 2;
          break;
        case 5:
          // The second probe sets 14074051; reading back 14074060 (9) gives 2, anything else 1.
          code = 9 == probe(51, false).value_or(0) ? 2 : 1;
          break;
        case -5:
          code = -1;
          break;
        case -15:
        case -55:
          code = -2;
          break;
        default:
          code = 0;
          break;
        }
      }
    } catch (...) {
      failed = std::current_exception();
    }
    set_frequency(f);
    if (failed) {
      std::rethrow_exception(failed);
    }
  }
  // A first poll fills in frequency, split and mode before the code is returned.
  do_poll();
  return code;
}

void DXLabSuiteCommanderTransceiver::do_stop()
{
  if (m_commander) {
    m_commander->close();
    // The QPointer goes null once the socket is deleted, so any later write_to_port returns false
    // rather than using it.
    delete m_commander.data();
  }
  if (m_wrapped) {
    m_wrapped->stop();
  }
}

void DXLabSuiteCommanderTransceiver::do_poll()
{
  auto const f =
      read_frequency(tr_("DX Lab Suite Commander didn't respond correctly polling frequency: "));
  // A zero dial, or one read while keyed, leaves the reported receive frequency as it was.
  if (f && !actual_state().ptt) {
    update_rx_frequency(f);
  }
  // The transmit frequency is asked for only while the state already shows split on (2); the split
  // query below then updates that state.
  if (2 == actual_state().split) {
    auto const reply = command_with_reply(message("CmdGetTXFreq"));
    if (!reply.startsWith("<CmdTXFreq:")) {
      throw error {tr_("DX Lab Suite Commander didn't respond correctly polling TX frequency: ") +
                   reply};
    }
    auto const tx = string_to_frequency(value_of(reply));
    if (tx && !actual_state().ptt) {
      update_other_frequency(tx);
    }
  }
  auto const reply = command_with_reply(message("CmdSendSplit"));
  if (!reply.startsWith("<CmdSplit:")) {
    throw error {tr_("DX Lab Suite Commander didn't respond correctly polling split status: ") +
                 reply};
  }
  auto const split = value_of(reply);
  if ("ON" == split) {
    update_split(true);
  } else if ("OFF" == split) {
    update_split(false);
  } else {
    throw error {tr_("DX Lab Suite Commander sent an unrecognised split state: ") + split};
  }
  get_mode();
}

void DXLabSuiteCommanderTransceiver::do_frequency(Radio::Frequency rx, MODE mode, bool)
{
  auto const text = frequency_to_string(rx);
  // get_mode is a round trip to Commander and updates the reported mode; the combined command is
  // sent only when the mode really changes.
  if (UNK == mode || get_mode() == mode) {
    simple_command(message("CmdSetFreq", field("xcvrfreq", text)));
  } else {
    simple_command(message("CmdSetFreqMode", field("xcvrfreq", text) +
                                                 field("xcvrmode", map_mode(mode)) +
                                                 field("preservesplitanddual", "Y")));
    update_mode(mode);
  }
  update_rx_frequency(rx);
}

void DXLabSuiteCommanderTransceiver::do_tx_frequency(Radio::Frequency tx, MODE mode, bool)
{
  if (0 == tx) {
    // A transmit frequency of 0 turns split off.
    simple_command(message("CmdSplit", field("1", "off")));
  } else {
    auto parameters = field("xcvrfreq", frequency_to_string(tx)) + field("SuppressDual", "Y");
    if (UNK == mode) {
      // Only UNK changes what is sent: the mode itself is never passed with the split command.
      parameters += field("SuppressModeChange", "Y");
    }
    simple_command(message("CmdQSXSplit", parameters));
  }
  update_split(0 != tx);
  update_other_frequency(tx);
}

void DXLabSuiteCommanderTransceiver::do_mode(MODE mode)
{
  simple_command(message("CmdSetMode", field("1", map_mode(mode))));
  update_mode(mode);
}

void DXLabSuiteCommanderTransceiver::do_ptt(bool on)
{
  // Without CAT PTT, the PTT-only rig, if any, is keyed, and the state is reported keyed as asked
  // with nothing read back.
  if (!m_useForPtt) {
    if (m_wrapped) {
      ptt_only::key(*m_wrapped, m_watch, on);
    }
    update_PTT(on);
    return;
  }
  simple_command(message(on ? "CmdTX" : "CmdRX"));
  QElapsedTimer since;
  since.start();
  bool state {!on};
  // Polls about every 10 ms for up to a second until Commander reports the wanted state.
  while (since.elapsed() < 1000) {
    auto const reply = command_with_reply(message("CmdSendTx"));
    if (!reply.startsWith("<CmdTX:")) {
      throw error {tr_("DX Lab Suite Commander didn't respond correctly polling TX status: ") +
                   reply};
    }
    auto const value = value_of(reply);
    if ("ON" == value) {
      state = true;
    } else if ("OFF" == value) {
      state = false;
    } else {
      throw error {tr_("DX Lab Suite Commander sent an unrecognised TX state: ") + value};
    }
    if (state == on) {
      update_PTT(on);
      return;
    }
    QThread::msleep(10);
  }
  // The last state read is reported before the error, e.g. a key-down still answered "OFF" after a
  // second leaves PTT off and throws with "ON".
  update_PTT(state);
  throw error {tr_("DX Lab Suite Commander rig did not respond to PTT: ") + (on ? "ON" : "OFF")};
}
