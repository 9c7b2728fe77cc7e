// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/recordings.h"

#include <cerrno>
#include <cmath>

#include <QAudioFormat>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include "audio/bwffile.h"

namespace
{
  QRegularExpression const &ownPattern()
  {
    // The regular expression is built once and matches "yyMMdd_hhmm" or "yyMMdd_hhmmss" with
    // ".wav" or ".c2".
    static QRegularExpression const re {
        QStringLiteral("^[0-9]{6}_[0-9]{4}([0-9]{2})?\\.(wav|c2)$")};
    return re;
  }

  std::array<char, 4> key(char const (&k)[5])
  {
    // The four characters of the chunk id are kept and the terminating NUL is dropped.
    return {k[0], k[1], k[2], k[3]};
  }
}

QString recordings::period_name(QDateTime const &utc, QString const &mode, double period)
{
  QDateTime const t = utc.toUTC();
  if (mode.startsWith(QLatin1String("FT"))) {
    // The period start is found from the seconds only. With FT8 (15 s), a stop at 12:00:14 gives r
    // = 14 ≥ 7.5, so the name is 12:00:00. A stop at 12:00:16 gives r = 1, so 16 s are taken off
    // and it is still 12:00:00: an end reported early in the next period names the period just
    // ended.
    int const r = static_cast<int>(std::fmod(static_cast<double>(t.time().second()), period));
    QDateTime const start =
        r >= period / 2 ? t.addSecs(-r) : t.addSecs(-static_cast<qint64>(period + r));
    return start.toString(QStringLiteral("yyMMdd_hhmmss"));
  }
  // For whole-minute periods the minute is rounded down to a multiple of period/60 minutes, at
  // least 1. For WSPR (120 s), 12:07:30 becomes 12:06.
  int const n = qMax(1, static_cast<int>(period) / 60);
  return t.addSecs(-60 * (t.time().minute() % n)).toString(QStringLiteral("yyMMdd_hhmm"));
}

int recordings::samples_per_period(QString const &mode, double period)
{
  // FT4 and FT2 use fixed counts, below period × 12000 (90,000 for 7.5 s and 45,000 for 3.75 s).
  if (mode == QLatin1String("FT4"))
    return 72576;
  if (mode == QLatin1String("FT2"))
    return 38016;
  return static_cast<int>(period * 12000);
}

bool recordings::save_purge_own_wav(QString const &fileName)
{
  return fileName.endsWith(QLatin1String(".wav")) && save_purge::ownName(fileName);
}

int recordings::save_mode_from_setting(int stored)
{
  // Any value outside 0 to 2, such as -1 or 3, reads as 0.
  return stored >= 0 && stored <= 2 ? stored : 0;
}

bool recordings::delete_current(QString const &fnameWE, int saveMode, bool periodDecoded,
                                QString const &keepFileName)
{
  // The file is kept when there is no name, when every period is saved, when only decoded periods
  // are saved and this one decoded, or when it is the name in keepFileName.
  if (fnameWE.isEmpty() || saveMode == 2 || (saveMode == 1 && periodDecoded) ||
      fnameWE == keepFileName)
    return false;
  return true;
}

QStringList recordings::delete_all_candidates(QDir const &saveDir)
{
  QStringList names;
  // Only writable regular files in name order are listed. Symbolic links are skipped even when
  // their names match.
  QFileInfoList const entries = saveDir.entryInfoList(
      {QStringLiteral("*.wav"), QStringLiteral("*.c2")}, QDir::Files | QDir::Writable, QDir::Name);
  for (QFileInfo const &info : entries) {
    if (!info.isSymLink() && save_purge::ownName(info.fileName()))
      names << info.fileName();
  }
  return names;
}

qint64 recordings::replay_read_limit(int fileRate, qint64 capacity)
{
  // An 11,025 Hz file grows by 12000/11025 when stretched. A capacity of 720,000 allows 661,500
  // samples, which stretch back to 720,000.
  if (fileRate == 11025)
    return capacity * 11025 / 12000;
  return capacity;
}

bool recordings::replay_format_supported(int sampleRate, int channels, int sampleBits)
{
  return (sampleRate == 12000 || sampleRate == 11025) && channels == 1 && sampleBits == 16;
}

QString recordings::comment(QString const &mode, QString const &dialMHz, QString const &dxCall,
                            QString const &dxGrid)
{
  // Modes with a J but no "+" get "Sub Mode=A". WSPR recordings carry no DX call or grid.
  QString const sub = mode.contains(QLatin1Char('J')) && !mode.contains(QLatin1Char('+'))
                          ? QStringLiteral(", Sub Mode=A")
                          : QString {};
  QString const dx = mode.startsWith(QLatin1String("WSPR"))
                         ? QString {}
                         : QStringLiteral(", DXCall=%1, DXGrid=%2").arg(dxCall, dxGrid);
  return QStringLiteral("Mode=%1%2, Freq=%3%4").arg(mode, sub, dialMHz, dx);
}

QString recordings::save_wave_file(QString const &name, QVector<short> samples,
                                   QString const &myCall, QString const &myGrid,
                                   QString const &mode, QString const &dialMHz,
                                   QString const &dxCall, QString const &dxGrid,
                                   QDateTime const &localNow, QString const &programTitle)
{
  QAudioFormat format;
  // The recording is always 12 kHz mono 16-bit signed PCM, the format replay::load reads directly.
  format.setCodec(QStringLiteral("audio/pcm"));
  format.setSampleRate(12000);
  format.setChannelCount(1);
  format.setSampleSize(16);
  format.setSampleType(QAudioFormat::SignedInt);
  BWFFile::InfoDictionary info;
  info[key("ICMT")] = comment(mode, dialMHz, dxCall, dxGrid).toLocal8Bit();
  info[key("ICRD")] = localNow.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")).toLocal8Bit();
  info[key("ISFT")] = programTitle.simplified().toLocal8Bit();
  info[key("ISRC")] = QStringLiteral("%1, %2").arg(myCall, myGrid).toLocal8Bit();
  BWFFile file {format, name + QStringLiteral(".wav"), info};
  if (!file.open(QIODevice::WriteOnly))
    return file.errorString();
  // A full disk takes part of the samples first and refuses only the next
  // write, which names the reason.
  char const *data = reinterpret_cast<char const *>(samples.constData());
  // The byte count is two bytes per sample. The loop keeps writing after partial writes. errno is
  // reset before each write so that a stale value is not reported, and EIO is used when the system
  // set none.
  qint64 const size = qint64 {samples.size()} * 2;
  qint64 done = 0;
  int writeErrno = 0;
  while (done < size) {
    errno = 0;
    qint64 const n = file.write(data + done, size - done);
    if (n <= 0) {
      writeErrno = errno != 0 ? errno : EIO;
      break;
    }
    done += n;
  }
  // The last samples may sit in the file's buffer, taken without a word:
  // a disk that has no room for them refuses only when they are flushed.
  if (done == size) {
    errno = 0;
    if (!file.flush()) {
      writeErrno = errno != 0 ? errno : EIO;
      // Setting done to -1 makes a failed flush count as an incomplete write below.
      done = -1;
    }
  }
  QString error;
  if (done < size)
    error = QCoreApplication::translate("recordings", "Writing the samples failed: %1")
                .arg(qt_error_string(writeErrno));
  // The close writes the header's lengths and the metadata. A write that
  // stopped part way leaves the file's own error text without a reason, but
  // the system's reason is still at hand right after.
  errno = 0;
  file.close();
  // errno is read right after close, before any other call can change it.
  int const closeErrno = errno;
  // An earlier write error takes precedence over the close's error. Without a system reason, the
  // file's own text is used.
  if (error.isEmpty() && file.error() != QFileDevice::NoError)
    error = closeErrno != 0 ? QCoreApplication::translate(
                                  "recordings", "Writing the header and metadata failed: %1")
                                  .arg(qt_error_string(closeErrno))
                            : file.errorString();
  // A recording that is not whole is refused by the replay: it only takes
  // room on a disk that is full already.
  if (!error.isEmpty())
    file.remove();
  return error;
}

bool save_purge::ownName(QString const &fileName)
{
  return ownPattern().match(fileName).hasMatch();
}

QDate save_purge::nameDay(QString const &fileName)
{
  bool y = false, m = false, d = false;
  // The name's first six digits are read as year (20xx), month and day. Non-digits, or a date such
  // as month 13, give an invalid QDate.
  int const year = 2000 + fileName.mid(0, 2).toInt(&y, 10);
  int const month = fileName.mid(2, 2).toInt(&m, 10);
  int const day = fileName.mid(4, 2).toInt(&d, 10);
  if (!y || !m || !d)
    return {};
  return QDate {year, month, day};
}

bool save_purge::expired(QDateTime const &lastModified, QDateTime const &now, int days)
{
  // Invalid times never expire. With 30 days, a file modified 31 days before now expires and one
  // modified 29 days before does not.
  if (!lastModified.isValid() || !now.isValid())
    return false;
  return lastModified.toUTC() < now.toUTC().addDays(-days);
}

QStringList save_purge::expiredFiles(QDir const &dir, QDateTime const &now, int days)
{
  QStringList names;
  if (!dir.exists() || !now.isValid())
    return names;
  QDate const today = now.toUTC().date();
  QDirIterator it {dir.absolutePath(), QDir::Files};
  while (it.hasNext()) {
    it.next();
    QFileInfo const info = it.fileInfo();
    QString const name = info.fileName();
    if (!ownName(name))
      continue;
    QDate const day = nameDay(name);
    // The day in the name must also be old. With 30 days, a name dated 28 days back is skipped
    // whatever its modification time, while one dated 29 days back goes on to the time test.
    if (!day.isValid() || day.daysTo(today) < days - 1)
      continue;
    if (info.isSymLink() || !info.isWritable())
      continue;
    if (expired(info.lastModified(), now, days))
      names << name;
  }
  // The names are sorted so that the list is the same whatever order the directory iterator gives.
  names.sort(Qt::CaseSensitive);
  return names;
}

int save_purge::purge(QDir dir, QDateTime const &now, int days)
{
  int removed = 0;
  for (QString const &name : expiredFiles(dir, now, days)) {
    // Only files actually removed are counted; a failed remove is passed over silently.
    if (dir.remove(name))
      ++removed;
  }
  return removed;
}
