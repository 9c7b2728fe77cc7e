// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/replay.h"

#include <algorithm>
#include <vector>

#include <QAudioFormat>

#include "audio/bwffile.h"
#include "lib/dsp/wav12.h"
#include "mainwindow/station/recordings.h"

QStringList replay::files_after(QDir const &dir, QString const &currentName)
{
  QStringList names;
  // Only the program's own ".wav" names are listed, in name order, which is time order because the
  // names start with the date and time.
  for (QString const &name : dir.entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name)) {
    if (recordings::save_purge_own_wav(name))
      names << name;
  }
  int const at = names.indexOf(currentName);
  // If the current file is not among them the result is empty; otherwise it is every name after
  // it.
  if (at < 0)
    return {};
  return names.mid(at + 1);
}

replay::Loaded replay::load(QString const &path, std::int16_t *id2, int max)
{
  Loaded result;
  // The file is opened with an empty format, and the format is then read back from the opened
  // file.
  BWFFile file {QAudioFormat {}, path};
  bool const open = file.open(QIODevice::ReadOnly);
  QAudioFormat const f = file.format();
  bool const signedInt = f.sampleType() == QAudioFormat::SignedInt;
  if (open && f.channelCount() == 1 && signedInt && f.sampleRate() == 12000 &&
      f.sampleSize() == 16) {
    // A 12 kHz 16-bit file is read straight into id2, at most max samples; an odd trailing byte is
    // dropped by the division.
    qint64 const bytes = file.read(reinterpret_cast<char *>(id2), qint64 {max} * 2);
    result.count = bytes > 0 ? static_cast<int>(bytes / 2) : 0;
    result.supported = true;
  } else if (open && f.channelCount() == 1 && signedInt && f.sampleRate() == 12000 &&
             f.sampleSize() == 32) {
    // 32-bit samples are read in blocks of 16,384, and only their upper 16 bits are kept. Reading
    // stops at a short read or at max, and a failed read (-1) adds nothing.
    std::vector<std::int32_t> chunk(16384);
    while (result.count < max) {
      int const want = std::min<int>(16384, max - result.count);
      qint64 const got = file.read(reinterpret_cast<char *>(chunk.data()), qint64 {want} * 4) / 4;
      for (qint64 i = 0; i < got; ++i)
        id2[result.count + i] = static_cast<std::int16_t>(chunk[i] >> 16);
      result.count += static_cast<int>(std::max<qint64>(got, 0));
      if (got < want)
        break;
    }
    result.supported = true;
    result.note = QStringLiteral("32-bit wav file contracted to 16-bit on the fly");
  } else if (open && f.channelCount() == 1 && signedInt && f.sampleRate() == 11025 &&
             f.sampleSize() == 16) {
    // Stretched by 12000/11025 after reading: read only as much as still
    // fits the array afterwards, and no more than the resampler takes.
    int const limit =
        static_cast<int>(std::min<qint64>(recordings::replay_read_limit(11025, max), 661500));
    // The work buffer holds the stretched result; 661,500 samples at 11,025 Hz fill it when
    // stretched to 12 kHz. Samples reach id2 only if wav12 reports success, and then at most max
    // of them.
    std::vector<std::int16_t> work(720000, 0);
    qint64 const bytes = file.read(reinterpret_cast<char *>(work.data()), qint64 {limit} * 2);
    int npts = bytes > 0 ? static_cast<int>(bytes / 2) : 0;
    if (wav12(work.data(), work.data(), npts, 16)) {
      result.count = std::min(npts, max);
      std::copy(work.begin(), work.begin() + result.count, id2);
    }
    result.supported = true;
  } else {
    result.note =
        QStringLiteral(
            "Unsupported wav format: %1 bit, sample type %2, %3 channel(s) - file not read")
            .arg(f.sampleSize())
            .arg(int(f.sampleType()))
            .arg(f.channelCount());
  }
  // id2 is zeroed from the last sample read up to max. This clears the whole array when the file
  // failed to open or its format is not supported.
  std::fill(id2 + result.count, id2 + max, std::int16_t {0});
  return result;
}
