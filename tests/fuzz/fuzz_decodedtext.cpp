// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: decoder output is outside input. Any line, as the
// decoder might print it or garble it, must parse and be judged without a
// crash or a read out of bounds, and the doubt memory must stay bounded.

#include <cstddef>
#include <cstdint>

#include <QString>

#include "decodes/decodedtext.h"
#include "decodes/phantom_decodes.h"
#include "decodes/qsohistory.h"
#include "decodes/verdictruns.h"

namespace
{
  // Country records for a few prefixes; anything else is unknown.
  QString lookup(QString const &call)
  {
    if (call.startsWith(QLatin1String("DL"))) {
      return QStringLiteral("EU,DL,Germany,14,28");
    }
    if (call.startsWith(QLatin1Char('K')) || call.startsWith(QLatin1Char('W'))) {
      return QStringLiteral("NA,K,United States,5,8");
    }
    return call.isEmpty() ? QStringLiteral("  ,?,where?,,") : QStringLiteral("  ,?,unknown,,");
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
  static phantom_decodes::Judge judge;
  static QsoHistory history;
  static bool started = false;
  if (!started) {
    history.init();
    history.owndata(QStringLiteral("EU"), QStringLiteral("DL"), QStringLiteral("JO62"), true);
    started = true;
  }

  auto const text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
  // Mostly printable lines after a fixed head, now and then raw text.
  auto const line =
      size > 0 && (data[0] & 1) ? text : QStringLiteral("120015 -12  0.3 1234 ~  ") + text;

  DecodedText d {line};
  phantom_decodes::Settings settings;
  settings.ownBaseCall = QStringLiteral("DL2OWN");
  phantom_decodes::judgeFresh(d, 14074000, settings, lookup, judge);
  if (judge.size() > phantom_decodes::Judge::capacity) {
    __builtin_trap();
  }

  QString a, b;
  d.deCallAndGrid(a, b);
  auto const caller = d.CQersCall(a, b);
  d.report(QStringLiteral("DL2OWN"), caller, a, b, true);
  (void)d.call();
  (void)d.string();
  (void)d.report();
  (void)d.wholeMessage();
  (void)d.isDebug();
  (void)d.isHint();
  (void)d.isPipeline();
  (void)d.isJT65();
  (void)d.isTX();
  (void)d.dt();
  (void)d.timeInSeconds();

  auto const v = phantom_decodes::windowVerdict(line, 14074000, settings, lookup, judge);
  (void)phantom_decodes::tagged(line, v);
  (void)phantom_decodes::lowConfidence(d.verdict);
  (void)phantom_decodes::baseOf(text);

  auto const grid = history.fromQth(text);
  (void)QsoHistory::Distance(grid, history.fromQth(QStringLiteral("JO62")));
  history.message(caller.isEmpty() ? text.left(12) : caller, QsoHistory::Status(size % 17),
                  int(size % 40), b, a, QStringLiteral("NA"), QStringLiteral("K"),
                  quint32(d.timeInSeconds()), d.report(), d.frequencyOffset(),
                  QStringLiteral("FT8"), QsoHistory::Doubt(size % 3), d.isHint());
  if (history.size() > QsoHistory::recordCapacity) {
    __builtin_trap();
  }
  return 0;
}
