// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: everything a TCI server sends is outside input. The
// first byte chooses text or binary; text goes through the parser and into
// an unconnected driver's message handler, binary through the frame checks
// and into the driver's stream handler. Nothing may crash, read out of
// bounds or allocate from an unchecked length.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "rig/dxlabsuitecommandertransceiver.h"
#include "rig/tciprotocol.h"
#include "rig/tcitransceiver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
  if (size < 1) {
    return 0;
  }
  static TCITransceiver driver {nullptr, "0", "", true, 0};
  QByteArray const bytes {reinterpret_cast<char const *>(data + 1), static_cast<int>(size - 1)};
  if (data[0] & 1) {
    auto const text = QString::fromUtf8(bytes);
    for (auto const &command : tci::parse_message(text)) {
      for (auto const &arg : command.args) {
        tci::parse_frequency(arg);
        tci::parse_tenths(arg);
        DXLabSuiteCommanderTransceiver::parse_frequency(arg);
      }
    }
    tci::is_loopback(tci::server_url(text));
    driver.onMessageReceived(text);
  } else {
    tci::read_header(bytes);
    driver.onBinaryReceived(bytes);
  }
  return 0;
}
