// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/bit_depth.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QtEndian>

#include "audio/bwffile.h"

namespace
{
  QString tr(char const *text)
  {
    return QCoreApplication::translate("MainWindow", text);
  }

  // Each sample of the source in the new width, in the file's byte order:
  // 32 to 16 keeps the upper half, 16 to 32 puts the sample in the upper
  // half over zeros.
  QByteArray converted(QByteArray const &data, int sourceBits, bool bigEndian)
  {
    QByteArray out;
    if (sourceBits == 32) {
      // Bytes that do not fill a whole 32-bit sample are dropped: 10 bytes give n = 2 and a 4-byte
      // output.
      int const n = data.size() / 4;
      out.resize(n * 2);
      auto const *in = reinterpret_cast<uchar const *>(data.constData());
      auto *to = reinterpret_cast<uchar *>(out.data());
      for (int i = 0; i < n; ++i) {
        qint32 const v =
            bigEndian ? qFromBigEndian<qint32>(in + 4 * i) : qFromLittleEndian<qint32>(in + 4 * i);
        // The upper 16 bits of the sample become the new one: 0x12345678 becomes 0x1234.
        auto const half = static_cast<qint16>(v >> 16);
        if (bigEndian)
          qToBigEndian<qint16>(half, to + 2 * i);
        else
          qToLittleEndian<qint16>(half, to + 2 * i);
      }
    } else {
      // Any width other than 32 takes this branch; convert only reaches it with 16.
      int const n = data.size() / 2;
      out.resize(n * 4);
      auto const *in = reinterpret_cast<uchar const *>(data.constData());
      auto *to = reinterpret_cast<uchar *>(out.data());
      for (int i = 0; i < n; ++i) {
        qint16 const v =
            bigEndian ? qFromBigEndian<qint16>(in + 2 * i) : qFromLittleEndian<qint16>(in + 2 * i);
        // The shift is done on the unsigned pattern; for example the sample -1 (0xFFFF) becomes
        // 0xFFFF0000, which is -65536 at the 32-bit scale.
        auto const wide = static_cast<qint32>(static_cast<quint32>(static_cast<quint16>(v)) << 16);
        if (bigEndian)
          qToBigEndian<qint32>(wide, to + 4 * i);
        else
          qToLittleEndian<qint32>(wide, to + 4 * i);
      }
    }
    return out;
  }
}

namespace bit_depth
{
  int new_depth(int sourceBits)
  {
    // Every width but 32 maps to 32, the 0 that sample_bits gives for an unreadable file included.
    return sourceBits == 32 ? 16 : 32;
  }

  QString output_name(QString const &source, int newDepth, QString const &folder)
  {
    QFileInfo const info {source};
    // completeBaseName drops only the last suffix, so /rec/a.b.wav at depth 16 with no folder
    // gives /rec/a.b_16.wav.
    QString const dir = folder.isEmpty() ? info.absolutePath() : folder;
    return dir + QLatin1Char('/') + info.completeBaseName() +
           (newDepth == 16 ? QStringLiteral("_16") : QStringLiteral("_32")) +
           QStringLiteral(".wav");
  }

  int sample_bits(QString const &path)
  {
    BWFFile file {QAudioFormat {}, path};
    if (!file.open(QIODevice::ReadOnly))
      return 0;
    int const bits = file.format().sampleSize();
    file.close();
    return bits;
  }

  bool convert(QString const &source, QString &output, int &newDepth, QString &error)
  {
    BWFFile in {QAudioFormat {}, source};
    if (!in.open(QIODevice::ReadOnly)) {
      error = tr("cannot be opened");
      return false;
    }
    QAudioFormat const format = in.format();
    int const bits = format.sampleSize();
    // A stereo, float or 24-bit source is refused here, before any output name is chosen or any
    // file is made.
    if ((bits != 16 && bits != 32) || format.sampleType() != QAudioFormat::SignedInt ||
        format.channelCount() != 1) {
      error = tr("is not a mono 16 or 32 bit signed integer wav (%1 bit, %2 channel(s))")
                  .arg(bits)
                  .arg(format.channelCount());
      return false;
    }
    newDepth = new_depth(bits);
    // An output the caller supplies is kept; only an empty one is filled in, and then beside the
    // source.
    if (output.isEmpty())
      output = output_name(source, newDepth);
    if (QFileInfo::exists(output)) {
      // The marker instead of a reason lets the caller count the file as skipped rather than
      // failed.
      error = EXISTS;
      return false;
    }
    // Everything in.size() reports is read in one call; clearing data after converting leaves only
    // the converted copy in memory while writing.
    QByteArray data = in.read(in.size());
    QByteArray const samples = converted(data, bits, format.byteOrder() == QAudioFormat::BigEndian);
    data.clear();

    QAudioFormat outFormat {format};
    outFormat.setSampleSize(newDepth);
    BWFFile::InfoDictionary info = in.list_info();
    // Each INFO text loses its trailing NUL bytes before the output file is given it.
    for (auto &value : info)
      while (value.endsWith('\0'))
        value.chop(1);
    BWFFile out {outFormat, output, info};
    // The bext fields are copied only when the source has a description or an originator;
    // otherwise the copy carries none of them.
    if (!in.bext_description().isEmpty() || !in.bext_originator().isEmpty()) {
      out.bext_version(in.bext_version());
      out.bext_description(in.bext_description());
      out.bext_originator(in.bext_originator());
      out.bext_originator_reference(in.bext_originator_reference());
      out.bext_origination_date_time(in.bext_origination_date_time());
      out.bext_time_reference(in.bext_time_reference());
      out.bext_coding_history(in.bext_coding_history());
    }
    // The source is closed before the output is opened, and it is never opened for writing.
    in.close();

    QString const outName = QFileInfo {output}.fileName();
    // NewOnly: a file that appeared since the check above is left alone.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      error = tr("could not be written to %1").arg(outName);
      return false;
    }
    qint64 done = 0;
    // write may take fewer bytes than offered, so the loop continues from done; a zero or negative
    // count stops it and the size check below catches the shortfall.
    while (done < samples.size()) {
      qint64 const n = out.write(samples.constData() + done, samples.size() - done);
      if (n <= 0)
        break;
      done += n;
    }
    out.close();
    if (done < samples.size() || out.error() != QFileDevice::NoError) {
      // Half a recording under the converted name would pass for the copy.
      QFile::remove(output);
      error = tr("could not be written to %1").arg(outName);
      return false;
    }
    return true;
  }

  QString batch_summary(Batch const &batch)
  {
    // For example 5 chosen, 3 converted, 1 skipped and one failure give four lines: the counts,
    // the skipped line, "1 failed:" and the failure text.
    QString text = tr("%1 of %2 files converted").arg(batch.converted).arg(batch.chosen);
    if (batch.skipped > 0)
      text += QLatin1Char('\n') +
              tr("%1 skipped, the converted file already exists").arg(batch.skipped);
    if (!batch.failures.isEmpty())
      text += QLatin1Char('\n') + tr("%1 failed:").arg(batch.failures.size()) + QLatin1Char('\n') +
              batch.failures.join(QLatin1Char('\n'));
    return text;
  }
}
