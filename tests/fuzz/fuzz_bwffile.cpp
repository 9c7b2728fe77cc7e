// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a WAVE file's chunks are outside input. A file that
// opens for update must, after its metadata is rewritten, open again with
// the same samples: the metadata never lands on a sample byte.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "audio/bwffile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
  static QTemporaryDir dir;
  static const QString path = dir.filePath(QStringLiteral("fuzz.wav"));
  {
    QFile file {path};
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size)) {
      return 0;
    }
  }
  QByteArray samples;
  {
    BWFFile f {QAudioFormat {}, path};
    if (!f.open(QIODevice::ReadWrite)) {
      return 0;
    }
    samples = f.readAll();
    f.bext_description("fuzz");
    f.list_info()[{{'I', 'C', 'M', 'T'}}] = "fuzz";
    f.close();
    if (f.error() != QFile::NoError) {
      return 0;
    }
  }
  BWFFile in {QAudioFormat {}, path};
  if (!in.open(QIODevice::ReadOnly) || in.readAll() != samples || in.bext_description() != "fuzz") {
    __builtin_trap();
  }
  return 0;
}
