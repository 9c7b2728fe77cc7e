// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: every companion datagram is outside input. Reading one
// must never crash, read outside the datagram or allocate far beyond its
// size, and whatever it decides must be one of the three outcomes.

#include "network/messagecodec.h"
#include "network/networkmessage.h"

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QDataStream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
  if (size > 65536) {
    return 0;  // no UDP datagram is larger
  }
  const QByteArray datagram =
      QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<int>(size));
  const auto m = udp_message::read_incoming(datagram);
  using O = udp_message::Incoming::Outcome;
  if ((m.outcome == O::refused || m.outcome == O::corrupt) && m.error.isEmpty()) {
    __builtin_trap();
  }
  if (m.outcome == O::good && m.id.size() > static_cast<int>(size)) {
    __builtin_trap();
  }

  // The TriggerCQ body reader on its own, from any position.
  QDataStream in {datagram};
  in.setVersion(QDataStream::Qt_5_4);
  trigger_cq::Request request;
  trigger_cq::read(in, request);
  return 0;
}
