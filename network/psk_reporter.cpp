// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/psk_reporter.h"

#include <algorithm>

#include <QHostInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include "core/kovadatetime.h"
#include "network/logging.h"
#include "network/messageclient.h"

namespace
{
  // Reports go out every 300000 ms, which is five minutes.
  constexpr int report_interval_ms = 300000;
  // After each failed lookup the pause doubles, starting at 60 s and capped at one hour: 60, 120,
  // 240 … 3600 s.
  constexpr qint64 first_lookup_pause_ms = 60000;
  constexpr qint64 longest_lookup_pause_ms = 3600000;
  // The IPFIX message header holds version (2 bytes), length (2), export time (4), sequence number
  // (4) and observation domain (4), which makes 16 bytes.
  constexpr int message_header_bytes = 16;

  // Options template 0x50E2 (receiver: call, locator, software, antenna)
  // and template 0x50E3 (sender: call, frequency, SNR, mode, locator,
  // information source, flowStartSeconds); enterprise number 30351.
  const QByteArray receiver_template =
      QByteArray::fromHex("0003002C50E2000400008002FFFF0000768F8004FFFF0000768F8008FFFF0000768F"
                          "8009FFFF0000768F0000");
  const QByteArray sender_template =
      QByteArray::fromHex("0002003C50E300078001FFFF0000768F800500050000768F800600010000768F800A"
                          "FFFF0000768F8003FFFF0000768F800B00010000768F00960004");

  void append_be16(QByteArray &out, quint16 value)
  {
    char bytes[2];
    // qToBigEndian writes the value in network byte order into the two-byte array.
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
  }

  void append_be32(QByteArray &out, quint32 value)
  {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
  }

  qint64 number(const psk_report::Spot &spot, const char *key)
  {
    bool ok {false};
    // A missing key yields an empty string, which fails toLongLong just as "abc" does; both give
    // 0.
    const qint64 value = spot.value(QLatin1String {key}).toLongLong(&ok);
    return ok ? value : 0;
  }

  // A data set: set ID, length, the records, then two bytes of padding.
  QByteArray data_set(quint16 set_id, const QByteArray &records)
  {
    QByteArray set;
    append_be16(set, set_id);
    // The set length counts the four-byte set header, the records and the two padding bytes, so 10
    // bytes of records give a length of 16.
    append_be16(set, static_cast<quint16>(4 + records.size() + 2));
    set += records;
    set.append(2, '\0');
    return set;
  }
}

namespace psk_report
{
  QByteArray text_field(const QString &text)
  {
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > 254) {
      // bytes[254] is the first byte that would be cut. If it is a UTF-8 continuation byte, cut
      // moves back to the lead byte of its character, so that whole character goes. For example, a
      // two-byte "é" at indices 253 and 254 makes cut 253.
      int cut = 254;
      // Back off over continuation bytes so that no character is split.
      while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) {
        --cut;
      }
      bytes.truncate(cut);
    }
    QByteArray field;
    // After the cut the size is at most 254, so it fits in the single length byte.
    field.append(static_cast<char>(bytes.size()));
    field += bytes;
    return field;
  }

  QByteArray spot_bytes(const Spot &spot)
  {
    QByteArray record = text_field(spot.value(QStringLiteral("call")));
    // The frequency is written as five big-endian bytes, its low 40 bits. 14074000 Hz becomes 00
    // 00 D6 C0 90.
    const quint64 freq = static_cast<quint64>(number(spot, "freq"));
    for (int shift = 32; shift >= 0; shift -= 8) {
      record.append(static_cast<char>((freq >> shift) & 0xff));
    }
    // Only the low 8 bits of the SNR are kept, so -15 becomes 0xF1.
    record.append(static_cast<char>(number(spot, "snr") & 0xff));
    record += text_field(spot.value(QStringLiteral("mode")));
    record += text_field(spot.value(QStringLiteral("grid")));
    // This is the information-source field of the record, always written as 1, followed by the
    // 32-bit flowStartSeconds.
    record.append('\x01');
    append_be32(record, static_cast<quint32>(number(spot, "time")));
    return record;
  }

  QString spot_record(const Spot &spot)
  {
    return QString::fromLatin1(spot_bytes(spot).toHex());
  }

  namespace
  {
    QByteArray take_spot_bytes(QQueue<Spot> &spots, int used)
    {
      QByteArray records;
      while (!spots.isEmpty()) {
        const QByteArray record = spot_bytes(spots.head());
        // A record is added only while the whole message stays within message_budget. The first
        // record is always taken, so each call removes at least one spot. A record that does not
        // fit stays at the head of the queue for the next message.
        if (!records.isEmpty() && used + records.size() + record.size() > message_budget) {
          break;
        }
        records += record;
        spots.dequeue();
      }
      return records;
    }
  }
}

PSK_Reporter::PSK_Reporter(MessageClient *client, const KOVADateTime *clock, QObject *parent)
  : PSK_Reporter {client,
                  clock,
                  QString::fromLatin1(psk_report::default_upload_host),
                  psk_report::upload_port,
                  parent,
                  public_service_resolver()}
{}

PSK_Reporter::PSK_Reporter(MessageClient *client, const KOVADateTime *clock, const QString &host,
                           quint16 port, QObject *parent, HostResolver resolver)
  : QObject {parent}
  , m_client {client}
  , m_clock {clock}
  , m_host {host}
  , m_port {port}
  , m_resolver {std::move(resolver)}
  , m_observationDomain {QRandomGenerator::global()->generate()}
  , m_lookupPauseMs {first_lookup_pause_ms}
{
  // The lookup starts at construction, so the address may already be known when the first
  // five-minute report falls due.
  lookUp();
  connect(&m_reportTimer, &QTimer::timeout, this, &PSK_Reporter::sendReport);
  m_reportTimer.start(report_interval_ms);
}

PSK_Reporter::~PSK_Reporter()
{
  // Queued spots are sent only when both a client and an address exist. Otherwise the warning
  // below counts the spots that are lost.
  if (!m_spots.isEmpty() && m_client && !m_serviceAddress.isNull()) {
    sendReport();
  }
  if (!m_spots.isEmpty()) {
    qCWarning(lcNetwork) << "PSK Reporter:" << m_spots.size()
                         << "spots not reported: the upload host was never found";
  }
}

void PSK_Reporter::setLocalStation(const QString &call, const QString &locator,
                                   const QString &antenna, const QString &program)
{
  m_call = call;
  m_locator = locator;
  m_antenna = antenna;
  m_program = program;
}

void PSK_Reporter::addRemoteStation(const QString &call, const QString &grid, const QString &freq,
                                    const QString &mode, const QString &snr, const QString &time)
{
  // When the queue is full, the oldest spot makes room for the new one. Only the first drop after
  // a report is logged here; sendReport logs the total and resets the count.
  if (m_spots.size() >= queue_limit) {
    m_spots.dequeue();
    if (m_dropped++ == 0) {
      qCWarning(lcNetwork) << "PSK Reporter: more than" << queue_limit
                           << "spots waiting, dropping the oldest";
    }
  }
  m_spots.enqueue({{QStringLiteral("call"), call},
                   {QStringLiteral("grid"), grid},
                   {QStringLiteral("freq"), freq},
                   {QStringLiteral("mode"), mode},
                   {QStringLiteral("snr"), snr},
                   {QStringLiteral("time"), time}});
}

void PSK_Reporter::lookUp()
{
  m_lookupRunning = true;
  // The resolver calls back into dnsLookupResult, where m_lookupRunning is cleared again.
  m_resolver(m_host, this, [this](const QHostInfo &info) { dnsLookupResult(info); });
}

void PSK_Reporter::dnsLookupResult(const QHostInfo &info)
{
  m_lookupRunning = false;
  if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
    // Without the address every report would be lost: keep the spots and
    // try again at a later report, waiting longer after each failure.
    m_nextLookupMs = m_clock->currentMSecsSinceEpoch2() + m_lookupPauseMs;
    qCWarning(lcNetwork).noquote()
        << QStringLiteral("PSK Reporter: lookup of %1 failed (%2); %3 spots kept, next try in %4 s")
               .arg(m_host, info.errorString())
               .arg(m_spots.size())
               .arg(m_lookupPauseMs / 1000);
    m_lookupPauseMs = std::min(m_lookupPauseMs * 2, longest_lookup_pause_ms);
    return;
  }
  // Only the first resolved address is used. A success resets the pause to 60 s.
  m_serviceAddress = info.addresses().first();
  m_lookupPauseMs = first_lookup_pause_ms;
  if (m_client) {
    // Passing the address to the client keeps it from ever using the upload host as its own
    // server.
    m_client->add_blocked_destination(m_serviceAddress);
  }
  // A report that fell due while the address was unknown is sent as soon as the address arrives.
  if (m_reportWaiting) {
    sendReport();
  }
}

void PSK_Reporter::sendReport()
{
  if (m_spots.isEmpty()) {
    return;
  }
  if (m_serviceAddress.isNull()) {
    m_reportWaiting = true;
    // A new lookup starts only when none is running and the failure pause has passed.
    if (!m_lookupRunning && m_clock->currentMSecsSinceEpoch2() >= m_nextLookupMs) {
      lookUp();
    }
    return;
  }
  m_reportWaiting = false;
  // The dropped count is logged and reset even when no client is left to send to; the spots
  // themselves stay queued in that case.
  if (m_dropped > 0) {
    qCWarning(lcNetwork) << "PSK Reporter:" << m_dropped
                         << "spots were dropped while the queue was full";
    m_dropped = 0;
  }
  if (!m_client) {
    return;
  }
  // Each nextMessage call removes at least one spot, so this loop ends with the queue empty.
  while (!m_spots.isEmpty()) {
    m_client->send_raw_datagram(nextMessage(), m_serviceAddress, m_port);
  }
}

QByteArray PSK_Reporter::receiverDataSet() const
{
  return data_set(0x50E2, psk_report::text_field(m_call) + psk_report::text_field(m_locator) +
                              psk_report::text_field(m_program) +
                              psk_report::text_field(m_antenna));
}

QByteArray PSK_Reporter::nextMessage()
{
  const QByteArray receiver = receiverDataSet();
  // The extra 4 bytes are the sender set's header. Its 2 padding bytes are left out, because
  // message_budget counts bytes before the final padding.
  const int used = message_header_bytes + receiver_template.size() + sender_template.size() +
                   receiver.size() + 4;
  const QByteArray sender = data_set(0x50E3, psk_report::take_spot_bytes(m_spots, used));

  QByteArray message;
  append_be16(message, 0x000A);
  // The length field covers the whole message: header, both templates and both data sets.
  append_be16(message,
              static_cast<quint16>(message_header_bytes + receiver_template.size() +
                                   sender_template.size() + receiver.size() + sender.size()));
  append_be32(message, static_cast<quint32>(m_clock->currentMSecsSinceEpoch2() / 1000));
  // The sequence number is raised before use, so the first message carries 1.
  append_be32(message, static_cast<quint32>(++m_sequence));
  // The observation domain is drawn at random once per reporter and stays the same on every
  // message it sends.
  append_be32(message, m_observationDomain);
  message += receiver_template;
  message += sender_template;
  message += receiver;
  message += sender;
  return message;
}
