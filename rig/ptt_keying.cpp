// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/ptt_keying.h"

#include <QRegularExpression>

#include <hamlib/rig.h>

namespace ptt_keying
{
  bool has_no_ptt(int hamlib_code)
  {
    // Not an invalid parameter: a network daemon answers so whatever its
    // radio refused.
    return -RIG_ENIMPL == hamlib_code || -RIG_ENAVAIL == hamlib_code;
  }

  bool is_ptt_state(int value)
  {
    // Inclusive range from RIG_PTT_OFF to RIG_PTT_ON_DATA.
    return RIG_PTT_OFF <= value && value <= RIG_PTT_ON_DATA;
  }

  DaemonAnswer read_daemon_answer(QByteArray const &line)
  {
    static QRegularExpression const state {QStringLiteral("^[0-3]$")};
    static QRegularExpression const error {QStringLiteral("^RPRT (-?[0-9]{1,4})$")};
    // Trimmed first. "RPRT 0", a positive code, a five-digit code and any other text fall through
    // to the default: unreadable with value 0.
    auto const text = QString::fromLatin1(line).trimmed();
    if (state.match(text).hasMatch())
      return {DaemonAnswer::Kind::state, text.toInt()};
    auto const failed = error.match(text);
    if (failed.hasMatch()) {
      int const code = failed.captured(1).toInt();
      // "RPRT 0" reports success, which is no answer to a read.
      if (code < 0)
        return {DaemonAnswer::Kind::error, code};
    }
    return {};
  }

  QString shown_answer(QByteArray const &line)
  {
    // Keeps the first 40 bytes of the trimmed line, shows bytes outside printable ASCII as '?',
    // and appends "..." when more was cut.
    auto const text = line.trimmed();
    QString shown;
    for (char const c : text.left(40)) {
      auto const u = static_cast<unsigned char>(c);
      shown += u >= 0x20 && u < 0x7f ? QChar {c} : QChar {'?'};
    }
    return text.size() > 40 ? shown + QStringLiteral("...") : shown;
  }
}
