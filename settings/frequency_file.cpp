// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/frequency_file.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace frequency_file
{
  namespace
  {
    // A refusal carries no items and no detail; only the unreadable cases in read() fill detail.
    Contents refused(Fault fault)
    {
      return Contents {fault, {}, {}};
    }
  }

  Contents decode(QByteArray const &bytes)
  {
    QDataStream stream {bytes};
    quint32 file_magic {};
    stream >> file_magic;
    // A short buffer sets the stream status, so an empty or tiny file is reported as bad magic
    // rather than corrupt.
    if (stream.status() != QDataStream::Ok || file_magic != magic)
      return refused(Fault::bad_magic);
    quint32 file_version {};
    stream >> file_version;
    if (stream.status() != QDataStream::Ok)
      return refused(Fault::corrupt);
    // Every version below 102 is accepted, older ones included; a file stating 102 or more is
    // too_new.
    if (file_version >= first_unknown_version)
      return refused(Fault::too_new);
    // The list reader neither reserves the claimed count nor reads past the
    // data, so a junk count costs no more than the bytes that are there.
    FrequencyList_v2::FrequencyItems items;
    stream >> items;
    // The atEnd test means a valid list followed by extra bytes is corrupt as a whole, not partly
    // read.
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
      return refused(Fault::corrupt);
    return Contents {Fault::none, items, {}};
  }

  QByteArray encode(FrequencyList_v2::FrequencyItems const &items)
  {
    QByteArray bytes;
    QDataStream stream {&bytes, QIODevice::WriteOnly};
    stream << magic << version << items;
    return bytes;
  }

  Contents read(QString const &path)
  {
    QFile file {path};
    if (!file.open(QIODevice::ReadOnly))
      return Contents {Fault::unreadable, {}, file.errorString()};
    auto const bytes = file.readAll();
    // readAll can fail partway; this check keeps a partial read from being decoded and reported as
    // corrupt.
    if (file.error() != QFileDevice::NoError)
      return Contents {Fault::unreadable, {}, file.errorString()};
    return decode(bytes);
  }

  bool write(QString const &path, FrequencyList_v2::FrequencyItems const &items, QString *reason)
  {
    QSaveFile file {path};
    if (file.open(QIODevice::WriteOnly)) {
      auto const bytes = encode(items);
      if (file.write(bytes) == bytes.size() && file.commit())
        return true;
    }
    if (reason)
      *reason = file.errorString();
    return false;
  }

  QString with_extension(QString const &path)
  {
    // Case-sensitive: "list.QRG" becomes "list.QRG.qrg".
    return path.endsWith(QLatin1String(".qrg")) ? path : path + QLatin1String(".qrg");
  }
}
