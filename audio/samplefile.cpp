// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/samplefile.h"

#include "lib/dec_data.h"
#include "lib/dsp/wav12.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
  int period_samples(int period)
  {
    // A period outside 0..120 counts as 120 s: e.g. 15 gives 180,000 samples and -1 gives
    // 1,440,000.
    if (period < 0 || period > 120)
      period = 120;
    return 12000 * period;
  }

  bool failed(QString *error, QString const &text)
  {
    // Sets the caller's text when a pointer was given and returns false, so each failure is a
    // single return.
    if (error)
      *error = text;
    return false;
  }

  QString tr(char const *text)
  {
    return QCoreApplication::translate("SampleFile", text);
  }

  int time_from_name(QString const &name)
  {
    // "x_123456.wav" has ".wav" at 8 and "_" at 1, so six digits are read: 123456. "x1234.wav" has
    // no "_", so the four characters before ".wav" are read as hhmm and multiplied by 100: 123400.
    // Without ".wav" past index 0 the time is 0.
    int const wav = name.indexOf(QLatin1String(".wav"), 0, Qt::CaseInsensitive);
    if (wav < 1)
      return 0;
    int const under = name.indexOf(QLatin1Char('_'), std::max(0, name.size() - 11));
    bool ok = false;
    if (under >= 0 && wav == under + 7) {
      int const t = name.mid(wav - 6, 6).toInt(&ok);
      return ok ? t : 0;
    }
    int const t = name.mid(std::max(0, wav - 4), std::min(4, wav)).toInt(&ok);
    return ok ? 100 * t : 0;
  }
}

bool getfile(QString const &name, int period, QString *error)
{
  dec_data.params.utc_time = time_from_name(name);
  int const n = period_samples(period);
  // Cleared before the file is opened, so a failed or short read leaves silence in the period.
  std::fill(dec_data.id2, dec_data.id2 + n, std::int16_t(0));

  QFile file(name);
  if (!file.open(QIODevice::ReadOnly))
    return failed(error, tr("Cannot open %1: %2").arg(name, file.errorString()));
  char riff[12];
  if (file.read(riff, 12) != 12 || std::memcmp(riff, "RIFF", 4) || std::memcmp(riff + 8, "WAVE", 4))
    return failed(error, tr("%1 is not a WAVE file").arg(name));

  bool have_fmt = false;
  quint16 tag = 0, channels = 0, bits = 0;
  quint32 rate = 0;
  char ch[8];
  // Walks the chunks: each has a 4-byte id and a little-endian length; chunks it does not know are
  // skipped.
  while (file.read(ch, 8) == 8) {
    quint32 const len = qFromLittleEndian<quint32>(ch + 4);
    qint64 const body = file.pos();
    if (!std::memcmp(ch, "fmt ", 4)) {
      char f[16];
      // Only the first 16 bytes of the format chunk are read; any extra bytes are passed over by
      // the seek to the next chunk.
      if (len < 16 || file.read(f, 16) != 16)
        return failed(error, tr("%1 has a malformed format chunk").arg(name));
      tag = qFromLittleEndian<quint16>(f);
      channels = qFromLittleEndian<quint16>(f + 2);
      rate = qFromLittleEndian<quint32>(f + 4);
      bits = qFromLittleEndian<quint16>(f + 14);
      have_fmt = true;
    } else if (!std::memcmp(ch, "data", 4)) {
      bool const resample = rate == 11025;
      if (!have_fmt || tag != 1 || channels != 1 || !(rate == 12000 || resample) ||
          !(bits == 16 || (bits == 8 && resample)))
        return failed(error,
                      tr("%1: only mono 16-bit WAVE files at 12,000 or 11,025 samples per second "
                         "(8-bit at 11,025) can be read")
                          .arg(name));
      // Reads at most one period; a shorter file leaves the cleared rest of id2 silent.
      qint64 const words = std::min<qint64>(n, len / 2);
      qint64 const got = file.read(reinterpret_cast<char *>(dec_data.id2), words * 2);
      if (got < 0)
        return failed(error, tr("Reading %1 failed: %2").arg(name, file.errorString()));
      int count = static_cast<int>(got / 2);
      for (int i = 0; i < count; ++i)
        dec_data.id2[i] = qFromLittleEndian(dec_data.id2[i]);
      if (resample)
        wav12(dec_data.id2, dec_data.id2, count, bits);
      dec_data.params.new_data = 1;
      // The count stored is the number of 16-bit words read.
      store_sample_count(dec_data, count);
      return true;
    }
    // Chunk bodies are padded to an even length. A length that runs past the end of the file ends
    // the walk.
    qint64 const next = body + len + (len & 1);
    if (next > file.size() || !file.seek(next))
      break;
  }
  return failed(error, tr("%1 has no sample data").arg(name));
}

bool savewav(QString const &name, int period, QString *error)
{
  int const n = period_samples(period);
  // e.g. 15 s gives 180,000 samples, so 360,000 bytes.
  quint32 const bytes = 2u * static_cast<quint32>(n);
  // A plain array: gcc cannot see that a fresh QByteArray's buffer is 44
  // bytes long and warns about every store into it.
  std::array<char, 44> header {};
  char *h = header.data();
  auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, h + at); };
  auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, h + at); };
  std::memcpy(h, "RIFF", 4);
  // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the data.
  put32(4, 36 + bytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 1);
  put32(24, 12000);
  // Byte rate 12,000 × 2, block align 2, 16 bits per sample.
  put32(28, 24000);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(h + 36, "data", 4);
  put32(40, bytes);

  // A copy, so swapping bytes for the file leaves id2 as it was.
  QByteArray samples(reinterpret_cast<char const *>(dec_data.id2), static_cast<int>(bytes));
  auto *s = reinterpret_cast<std::int16_t *>(samples.data());
  for (int i = 0; i < n; ++i)
    s[i] = qToLittleEndian(s[i]);

  // Nothing replaces the target until commit(); on an earlier failure the QSaveFile discards its
  // work when it goes out of scope.
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly))
    return failed(error, tr("Cannot create %1: %2").arg(name, file.errorString()));
  if (file.write(header.data(), header.size()) != qint64(header.size()) ||
      file.write(samples) != samples.size() || !file.commit())
    return failed(error, tr("Writing %1 failed: %2").arg(name, file.errorString()));
  return true;
}
