// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: cty.dat and the LoTW list come from downloads. Reading
// any bytes must end, must not crash or read out of bounds, and lookups
// must still answer a record of five or more fields.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "logbook/countrydat.h"
#include "logbook/licensestates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
  (void)CountryDat::ctyVersion(bytes);
  (void)CountryDat::lotwVersion(bytes);
  (void)LicenseStates::version(bytes);

  CountryDat countries;
  countries.init(QString {}, QString {}, false);
  countries.loadCtyText(bytes);
  // Calls made of the input's own words, so that the lookup meets its keys.
  QStringList calls {QStringLiteral("Q1ABC"), QStringLiteral("KG4AB"), QStringLiteral("Q1ABC/MM"),
                     QString {}};
  for (const auto &word : QString::fromLatin1(bytes.left(512)).split(QLatin1Char(','))) {
    calls << word.trimmed().left(16);
  }
  for (const auto &call : calls) {
    if (countries.find(call).split(QLatin1Char(',')).size() < 5) {
      __builtin_trap();
    }
  }
  return 0;
}
