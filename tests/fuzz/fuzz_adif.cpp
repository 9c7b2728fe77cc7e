// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: an ADIF log is outside input, written by other programs
// or damaged on disk. Reading any bytes must neither crash nor read out of
// bounds, every field handed out must lie inside the text, and whatever is
// indexed must answer questions.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "logbook/adif.h"
#include "logbook/adif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
  const auto *text = reinterpret_cast<const char *>(data);
  const char *end = text + size;
  adif_reader::readRecords(text, qint64(size), [&](const adif_reader::Record &record) {
    for (const auto &field : record.fields) {
      if (field.name < text || field.name + field.nameLength > end || field.value < text ||
          field.valueLength < 0 || field.value + field.valueLength > end) {
        __builtin_trap();
      }
      (void)field.text();
    }
  });

  const QByteArray bytes = QByteArray::fromRawData(text, int(size));
  ADIF adif;
  adif.init(QString {});
  adif.loadText(bytes, QString {}, QString {}, QStringLiteral("20200101"));
  for (const auto &call : adif.getCallList()) {
    QString grid;
    QString name;
    if (!adif.getData(call, grid, name) || !adif.match(call, QString {}, QString {})) {
      __builtin_trap();
    }
    adif.matchPx(call, QStringLiteral("20m"), QStringLiteral("FT8"));
  }
  (void)adif.contestQsos();
  (void)adif_field(QString::fromLatin1(bytes), QStringLiteral("CALL:"));
  return 0;
}
