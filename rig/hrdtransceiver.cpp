// SPDX-License-Identifier: GPL-3.0-or-later
// The Ham Radio Deluxe link: connection, both protocol generations, the
// command exchange with its current-radio check, and the inventory.

#include "rig/hrdtransceiver.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTextStream>
#include <QThread>
#include <QtEndian>

#include "core/network_server_lookup.h"
#include "rig/logging.h"

// Every pause() length is multiplied by this factor, so 1.0 keeps the real timings; socket waits
// ignore it.
std::atomic<double> HRDTransceiver::s_timeScale {1.0};

namespace
{
  // Translates under the "HRDTransceiver" context, so every error message of this file shares one
  // translation group.
  QString tr_(char const *text)
  {
    return QCoreApplication::translate("HRDTransceiver", text);
  }

  constexpr quint32 magic_1 {0x1234ABCD};
  constexpr quint32 magic_2 {0xABCD1234};
  // A version 5 frame starts with four little-endian 32-bit words: total length, the two magic
  // words, and a fourth word that frame() leaves zero.
  constexpr int header_size {16};
  // No answer Ham Radio Deluxe gives comes near this; a length word beyond
  // it is a broken peer, not an answer to wait for.
  constexpr quint32 max_frame_size {1u << 20};
  // A version 4 answer has no length word. It ends at its zero byte; from a
  // server that sends none, once nothing more of it comes for this long, so
  // that pieces of one answer up to a few hundred ms apart stay one answer.
  constexpr int version4_quiet_ms {500};
}

// Length of each single socket wait in read_reply(); three of them back to back make the whole
// answer budget.
std::atomic<int> HRDTransceiver::s_replyWaitMs {30000};

void HRDTransceiver::register_transceivers(TransceiverFactory::Transceivers *table,
                                           unsigned model_number)
{
  // One network-port entry under "Ham Radio Deluxe" that offers CAT keying, including keying with
  // mic or data audio.
  TransceiverFactory::Capabilities caps;
  caps.model_number = static_cast<qint32>(model_number);
  caps.port_type = TransceiverFactory::port_network;
  caps.has_CAT_PTT = true;
  caps.has_CAT_PTT_mic_data = true;
  (*table)["Ham Radio Deluxe"] = caps;
}

void HRDTransceiver::set_time_scale(double scale)
{
  s_timeScale = scale;
}

void HRDTransceiver::set_reply_wait(int ms)
{
  s_replyWaitMs = ms;
}

void HRDTransceiver::pause(int ms)
{
  // Rounds the scaled length, e.g. 50 ms at scale 0.1 sleeps 5 ms and at scale 0 does not sleep.
  QThread::msleep(static_cast<unsigned long>(std::lround(ms * s_timeScale.load())));
}

HRDTransceiver::HRDTransceiver(std::unique_ptr<TransceiverBase> wrapped, QString const &server,
                               bool use_for_ptt, TransceiverFactory::TXAudioSource audio_source,
                               int poll_interval, QObject *parent)
  : PollingTransceiver {poll_interval, parent}
  , m_wrapped {std::move(wrapped)}
  , m_useForPtt {use_for_ptt}
  , m_audioSource {audio_source}
  , m_server {server}
{
  // Without a wrapped rig nothing is followed; with one, the callback takes this driver offline
  // with the reason it is given.
  if (m_wrapped) {
    ptt_only::follow(*this, *m_wrapped, m_watch,
                     [this](QString const &reason) { offline(reason); });
  }
}

HRDTransceiver::~HRDTransceiver() = default;

QByteArray HRDTransceiver::frame(QString const &text)
{
  // Header plus two bytes per UTF-16 unit plus a zero terminator unit, e.g. "get radio" (9 units)
  // gives 16 + 18 + 2 = 36 bytes.
  int const size = header_size + 2 * text.size() + 2;
  QByteArray bytes(size, '\0');
  auto *data = bytes.data();
  qToLittleEndian<quint32>(static_cast<quint32>(size), data);
  qToLittleEndian<quint32>(magic_1, data + 4);
  qToLittleEndian<quint32>(magic_2, data + 8);
  for (int i = 0; i < text.size(); ++i) {
    qToLittleEndian<quint16>(text[i].unicode(), data + header_size + 2 * i);
  }
  return bytes;
}

void HRDTransceiver::connect_to_server()
{
  auto const server = network_server_lookup(m_server, 7809, QHostAddress::LocalHost,
                                            QAbstractSocket::AnyIPProtocol);
  if (!server.ok()) {
    throw error {server.error};
  }
  // Warns once per object, and only for an address that is not loopback.
  if (!m_warnedUnencrypted && !server.address.isLoopback()) {
    m_warnedUnencrypted = true;
    qCWarning(lcRig, "Ham Radio Deluxe: the link to %s is unencrypted and unauthenticated",
              qUtf8Printable(server.address.toString()));
  }
  // The socket is created once and reused on later connects; it is parented to this object and
  // held by a QPointer, so a deleted socket reads as null.
  if (!m_hrd) {
    m_hrd = new QTcpSocket {this};
  }
  m_hrd->connectToHost(server.address, server.port, QIODevice::ReadWrite);
  // The 30 s connect wait is not scaled by the time factor.
  if (!m_hrd->waitForConnected(30000)) {
    throw error {tr_("Failed to connect to Ham Radio Deluxe\n") + m_hrd->errorString()};
  }
}

bool HRDTransceiver::write_to_port(char const *data, qint64 length)
{
  qint64 written {0};
  // write() may take only part of the data, so the loop resumes at the offset already written and
  // drains each part before writing more. It returns false on a write error or a 30 s stall.
  while (written < length) {
    auto const n = m_hrd->write(data + written, length - written);
    if (n < 0) {
      return false;
    }
    written += n;
    while (m_hrd->bytesToWrite()) {
      if (!m_hrd->waitForBytesWritten(30000)) {
        return false;
      }
    }
  }
  return true;
}

QByteArray HRDTransceiver::read_reply(QString const &command)
{
  for (int waits = 0; waits < 3; ++waits) {
    // Already buffered data returns at once, and any arrival ends the wait, so the result may be
    // only a piece of the answer. The caller keeps reading until the answer is complete.
    if (m_hrd->bytesAvailable() || m_hrd->waitForReadyRead(s_replyWaitMs.load())) {
      return m_hrd->readAll();
    }
    // Only a timeout earns another wait; any other socket error ends the command at once.
    if (QAbstractSocket::SocketTimeoutError != m_hrd->error()) {
      throw error {tr_("Ham Radio Deluxe failed to reply to command \"%1\" %2\n")
                       .arg(command, m_hrd->errorString())};
    }
  }
  throw error {tr_("Ham Radio Deluxe retries exhausted sending command \"%1\"").arg(command)};
}

QString HRDTransceiver::read_version4_rest(QByteArray answer, QString const &command,
                                           QDeadlineTimer const &deadline)
{
  auto const exhausted = [&command] {
    return error {tr_("Ham Radio Deluxe retries exhausted sending command \"%1\"").arg(command)};
  };
  while (!answer.contains('\0')) {
    // still coming when its time is up: an answer that never ends
    if (deadline.hasExpired()) {
      throw exhausted();
    }
    // The wait is capped by what is left of the deadline. With 200 ms left it waits 200 ms, and a
    // silent 200 ms means the deadline ran out and throws. A full 500 ms of silence means the
    // answer is complete.
    auto const quiet =
        static_cast<int>(std::min<qint64>(version4_quiet_ms, deadline.remainingTime()));
    if (!m_hrd->bytesAvailable() && !m_hrd->waitForReadyRead(quiet)) {
      if (quiet < version4_quiet_ms) {
        throw exhausted();
      }
      break;  // quiet, or the server closed the link after it: the answer is whole
    }
    answer += m_hrd->readAll();
    if (static_cast<quint32>(answer.size()) > max_frame_size) {
      throw error {
          tr_("Ham Radio Deluxe sent an invalid reply to our command \"%1\"").arg(command)};
    }
  }
  int const zero = answer.indexOf('\0');
  // Keeps the text before the first zero byte, or all of it if silence ended the loop. Trailing
  // whitespace such as a line end is trimmed away.
  return QString::fromUtf8(zero < 0 ? answer : answer.left(zero)).trimmed();
}

QString HRDTransceiver::send_command(QString const &command, bool no_debug, bool prepend_context,
                                     bool recurse)
{
  // Waits 50 ms (scaled) before each context command once a radio is known, but only when there is
  // at most one VFO.
  if (m_currentRadio && prepend_context && m_vfoCount <= 1) {
    pause(50);
  }
  if (prepend_context && !recurse) {
    // Asks which radio is current and maps that name back to its number in the inventory. The
    // nested call carries a context only once a radio number is known (0 means none), and
    // recurse=true stops a further lookup. The inventory must therefore be filled before any
    // context command.
    auto const name = send_command("get radio", true, 0 != m_currentRadio, true);
    auto const radio = std::find_if(m_radios.begin(), m_radios.end(),
                                    [&name](auto const &entry) { return entry.second == name; });
    if (radio == m_radios.end()) {
      throw error {tr_("Ham Radio Deluxe: rig has disappeared or changed")};
    }
    m_currentRadio = radio->first;
  }
  if (!m_hrd || QAbstractSocket::ConnectedState != m_hrd->state()) {
    throw error {tr_("Ham Radio Deluxe send command \"%1\" failed %2\n")
                     .arg(command, m_hrd ? m_hrd->errorString() : QString {})};
  }
  // For example, "[1] get frequency" for radio 1.
  auto const text = prepend_context ? QString {"[%1] "}.arg(m_currentRadio) + command : command;
  // Only protocol 1 sends a local 8-bit line ending in CR; any other value, 0 included, sends a
  // version 5 frame.
  QByteArray message = 1 == m_protocol ? (text + '\r').toLocal8Bit() : frame(text);
  // Discards whatever is still buffered, so only bytes arriving after this write count as the
  // answer.
  m_hrd->readAll();  // a late tail of an earlier answer is no answer to this one
  if (!write_to_port(message.constData(), message.size())) {
    throw error {tr_("Ham Radio Deluxe: failed to write command \"%1\"").arg(command)};
  }
  Q_UNUSED(no_debug)
  // However its pieces come, the whole answer is in within the time the
  // first of them was given.
  QDeadlineTimer const deadline {3LL * s_replyWaitMs.load()};
  auto answer = read_reply(command);
  if (1 == m_protocol) {
    return read_version4_rest(answer, command, deadline);
  }
  // A version 5 answer may come in pieces: read on until its header and
  // then the length its first word gives have arrived.
  while (answer.size() < header_size) {
    answer += read_reply(command);
  }
  auto const word = [&answer](int offset) {
    return qFromLittleEndian<quint32>(answer.constData() + offset);
  };
  auto const length = word(0);
  // A length below header plus one zero unit, or above max_frame_size, is rejected before the loop
  // waits for that many bytes.
  if ((magic_1 != word(4) && magic_2 != word(8)) || length < header_size + 2 ||
      length > max_frame_size) {
    throw error {tr_("Ham Radio Deluxe sent an invalid reply to our command \"%1\"").arg(command)};
  }
  while (static_cast<quint32>(answer.size()) < length) {
    answer += read_reply(command);
  }
  QString result;
  // Decodes little-endian UTF-16 units up to the first zero unit or the end of the frame.
  for (int offset = header_size; offset + 1 < static_cast<int>(length); offset += 2) {
    auto const unit = qFromLittleEndian<quint16>(answer.constData() + offset);
    if (!unit) {
      break;
    }
    result += QChar {unit};
  }
  return result;
}

void HRDTransceiver::send_simple_command(QString const &command, bool no_debug)
{
  // Any answer other than exactly "OK" is treated as failure.
  if ("OK" != send_command(command, no_debug)) {
    throw error {tr_("Ham Radio Deluxe didn't respond to command \"%1\" as expected").arg(command)};
  }
}

void HRDTransceiver::take_inventory()
{
  auto const directory = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  // The file is rewritten from scratch on every inventory.
  QDir {}.mkpath(directory);
  QFile file {QDir {directory}.absoluteFilePath("HRD Interface Information.txt")};
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    throw error {tr_("Failed to open file \"%1\": %2.").arg(file.fileName(), file.errorString())};
  }
  QTextStream out {&file};
  // No radio is known yet, so these go out without a context prefix.
  auto const id = send_command("get id", false, false);
  auto const version = send_command("get version", false, false);
  out << "Id: " << id << "\n"
      << "Version: " << version << "\n";
  out.flush();

  m_radios.clear();
  // Entries have the form "number:name", e.g. "1:Rig A,2:Rig B" gives (1, "Rig A") and (2, "Rig
  // B").
  auto const radios =
      send_command("get radios", false, false).trimmed().split(',', Qt::SkipEmptyParts);
  if (radios.isEmpty()) {
    throw error {tr_("Ham Radio Deluxe: no rig found")};
  }
  out << "Radios:\n";
  for (auto const &radio : radios) {
    out << '\t' << radio << "\n";
    auto const pieces = radio.trimmed().split(':', Qt::SkipEmptyParts);
    bool ok {false};
    unsigned const number = pieces.value(0).toUInt(&ok);
    // an entry without a number and a name cannot be addressed: skipped
    if (2 <= pieces.size() && ok) {
      m_radios << qMakePair(number, pieces[1]);
    }
  }
  // Sent without context, since the current radio's number is not yet known.
  m_radioName = send_command("get radio", false, false, true);
  out << "Current radio: " << m_radioName << "\n";
  out.flush();
  if (m_radioName.isEmpty()) {
    throw error {tr_("Ham Radio Deluxe: no rig found")};
  }
  // This is the first context command, so it resolves m_currentRadio through m_radios filled
  // above. An answer that is not a number gives 0.
  m_vfoCount = send_command("get vfo-count", false).toUInt();
  out << "VFO count: " << m_vfoCount << "\n";

  m_buttons = send_command("get buttons", false).trimmed().split(',', Qt::SkipEmptyParts);
  for (auto &button : m_buttons) {
    // Spaces inside control names become '~'; the slider names below are treated the same way.
    button.replace(' ', '~');
  }
  out << "Buttons: {" << m_buttons.join(", ") << "}\n";

  m_dropdownNames = send_command("get dropdowns", false).trimmed().split(',', Qt::SkipEmptyParts);
  m_dropdowns.clear();
  out << "Dropdowns:\n";
  for (auto const &name : m_dropdownNames) {
    // Empty items are kept here, so every item stays at its position in the list.
    auto const items = send_command("get dropdown-list {" + name + "}", false).trimmed().split(',');
    out << '\t' << name << ": {" << items.join(", ") << "}\n";
    m_dropdowns[name] = items;
  }

  m_sliderNames = send_command("get sliders", false).trimmed().split(',', Qt::SkipEmptyParts);
  for (auto &slider : m_sliderNames) {
    slider.replace(' ', '~');
  }
  m_sliders.clear();
  out << "Sliders:\n";
  for (auto const &name : m_sliderNames) {
    // The slider range is asked for by radio name and slider name, both in the command text.
    auto const range = send_command("get slider-range " + m_radioName + " " + name, false)
                           .trimmed()
                           .split(',', Qt::SkipEmptyParts);
    out << '\t' << name << ": {" << range.join(", ") << "}\n";
    m_sliders[name] = range;
  }
}
