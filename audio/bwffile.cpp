// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/bwffile.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QUuid>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace
{
  constexpr int bext_fixed = 604;
  // Offsets in the bext body.
  constexpr int off_description = 0, len_description = 256;
  constexpr int off_originator = 256, len_originator = 32;
  constexpr int off_originator_ref = 288, len_originator_ref = 32;
  constexpr int off_date = 320;
  constexpr int off_time = 330;
  constexpr int off_time_ref_low = 340;
  constexpr int off_time_ref_high = 344;
  constexpr int off_version = 348;
  constexpr int off_umid = 350;
  constexpr int off_loudness_value = 414;
  constexpr int off_loudness_range = 416;
  constexpr int off_max_true_peak = 418;
  constexpr int off_max_momentary = 420;
  constexpr int off_max_short_term = 422;
  constexpr int off_reserved = 424;
  constexpr int numeric16[] = {off_version,       off_loudness_value, off_loudness_range,
                               off_max_true_peak, off_max_momentary,  off_max_short_term};
  constexpr int numeric32[] = {off_time_ref_low, off_time_ref_high};

  using Id = std::array<char, 4>;

  Id make_id(char const *s)
  {
    return {{s[0], s[1], s[2], s[3]}};
  }
}

class BWFFile::impl
{
public:
  explicit impl(QAudioFormat const &f)
    : m_headerChanged {true}
    , m_format {f}
    , m_dataOffset {-1}
    , m_dataSize {-1}
  {}

  bool big_endian() const { return m_format.byteOrder() == QAudioFormat::BigEndian; }

  quint32 to_file(quint32 v) const { return big_endian() ? qToBigEndian(v) : qToLittleEndian(v); }
  quint16 to_file(quint16 v) const { return big_endian() ? qToBigEndian(v) : qToLittleEndian(v); }
  quint32 from_file32(char const *p) const
  {
    return big_endian() ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
  }
  quint16 from_file16(char const *p) const
  {
    return big_endian() ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
  }

  bool write_bytes(QByteArray const &b) { return m_file.write(b) == b.size(); }
  bool write32(quint32 v)
  {
    v = to_file(v);
    return m_file.write(reinterpret_cast<char const *>(&v), 4) == 4;
  }
  bool write16(quint16 v)
  {
    v = to_file(v);
    return m_file.write(reinterpret_cast<char const *>(&v), 2) == 2;
  }
  bool pad_to_even() { return m_file.size() % 2 == 0 || m_file.write("", 1) == 1; }

  bool fail(QString const &why)
  {
    m_errorText = why;
    return false;
  }

  bool read_header();
  bool write_header();
  bool update_header();
  bool initialize(BWFFile *self, OpenMode);
  bool open_existing_checked(BWFFile *self, OpenMode, bool existedWithContent);

  qint64 data_length() const { return m_dataSize >= 0 ? m_dataSize : m_file.size() - m_dataOffset; }

  void create_bext()
  {
    if (!m_bext.isEmpty())
      return;
    QDateTime const now = QDateTime::currentDateTimeUtc();
    m_bext = QByteArray(off_umid + 16, '\0');
    m_bext += QUuid::createUuid().toRfc4122();
    m_bext += QByteArray(bext_fixed - m_bext.size(), '\0');
    set_text(off_date, 10, now.date().toString(QStringLiteral("yyyy-MM-dd")).toLocal8Bit());
    set_text(off_time, 8, now.time().toString(QStringLiteral("hh-mm-ss")).toLocal8Bit());
  }

  QByteArray text(int offset, int width) const
  {
    if (m_bext.size() < bext_fixed)
      return {};
    char const *p = m_bext.constData() + offset;
    return QByteArray(p, static_cast<int>(std::find(p, p + width, '\0') - p));
  }

  void set_text(int offset, int width, QByteArray const &t)
  {
    std::memset(m_bext.data() + offset, 0, width);
    std::memcpy(m_bext.data() + offset, t.constData(), std::min(width, t.size()));
  }

  template <typename T>
  T number(int offset) const
  {
    if (m_bext.size() < bext_fixed)
      return 0;
    T v;
    std::memcpy(&v, m_bext.constData() + offset, sizeof v);
    return v;
  }

  template <typename T>
  void set_number(int offset, T v)
  {
    create_bext();
    std::memcpy(m_bext.data() + offset, &v, sizeof v);
    m_headerChanged = true;
  }

  // The numeric fields are host order in memory and file order on disk.
  void convert_bext_numbers(bool toFile)
  {
    for (int off : numeric16) {
      quint16 v;
      std::memcpy(&v, m_bext.constData() + off, 2);
      v = toFile ? to_file(v) : from_file16(reinterpret_cast<char const *>(&v));
      std::memcpy(m_bext.data() + off, &v, 2);
    }
    for (int off : numeric32) {
      quint32 v;
      std::memcpy(&v, m_bext.constData() + off, 4);
      v = toFile ? to_file(v) : from_file32(reinterpret_cast<char const *>(&v));
      std::memcpy(m_bext.data() + off, &v, 4);
    }
  }

  bool m_headerChanged;
  QAudioFormat m_format;
  QFile m_file;
  QByteArray m_bext;
  InfoDictionary m_info;
  qint64 m_dataOffset;
  qint64 m_dataSize;
  QString m_errorText;
  QFileDevice::FileError m_closeError = QFileDevice::NoError;
  // Chunks this class does not keep in memory follow the samples; they must
  // survive a header update as long as no sample has been written over them.
  bool m_foreignTail = false;
  // With a foreign tail: where the last chunk of another program ends. Our
  // metadata goes there, replacing the copies an earlier update left after
  // it; bytes that are no chunk at all (too few for a chunk header, or past
  // the RIFF length) are dropped, since metadata behind them would be
  // unreachable for every reader.
  qint64 m_foreignEnd = -1;
};

bool BWFFile::impl::read_header()
{
  m_dataOffset = -1;
  m_dataSize = -1;
  if (!m_file.isReadable() || !m_file.seek(0))
    return fail(QObject::tr("The file cannot be read."));
  qint64 const file_size = m_file.size();

  char hdr[12];
  if (m_file.read(hdr, 12) != 12)
    return fail(QObject::tr("The file is too short for a WAVE header."));
  bool riff = !std::memcmp(hdr, "RIFF", 4);
  bool rifx = !std::memcmp(hdr, "RIFX", 4);
  if ((!riff && !rifx) || std::memcmp(hdr + 8, "WAVE", 4))
    return fail(QObject::tr("The file is not a RIFF/RIFX WAVE file."));
  // Lengths are read in the file's byte order from here on.
  m_format.setByteOrder(rifx ? QAudioFormat::BigEndian : QAudioFormat::LittleEndian);
  qint64 const riff_end =
      std::min<qint64>(8 + static_cast<qint64>(from_file32(hdr + 4)), file_size);

  bool have_fmt = false;
  bool new_foreign_tail = false;
  qint64 new_foreign_end = -1;
  InfoDictionary new_info;
  QByteArray new_bext;
  qint64 pos = 12;
  while (pos + 8 <= riff_end) {
    char ch[8];
    if (!m_file.seek(pos) || m_file.read(ch, 8) != 8)
      return fail(QObject::tr("The WAVE file is truncated."));
    qint64 const len = from_file32(ch + 4);
    qint64 const body = pos + 8;
    qint64 const available = riff_end - body;
    bool const after_data = m_dataOffset >= 0;
    bool const kept = !std::memcmp(ch, "bext", 4) || !std::memcmp(ch, "LIST", 4);
    qint64 const next = std::min(body + len + (len & 1), riff_end);
    bool const data = !std::memcmp(ch, "data", 4);
    if (data) {
      // A later "data" chunk holds the samples: what stood behind an
      // earlier one lies before them now. Counted as a chunk behind the
      // samples, this one would place the metadata at its end, which the
      // RIFF length may put short of the samples read up to the end of the
      // file, and the update would write over them.
      new_foreign_tail = false;
      new_foreign_end = -1;
    } else if (after_data && !kept) {
      new_foreign_tail = true;
      new_foreign_end = next;
    }
    if (data) {
      m_dataOffset = body;
      // A recording cut short keeps the samples that made it to disk.
      m_dataSize = std::min(len, std::max<qint64>(file_size - body, 0));
    } else {
      if (len > available)
        return fail(QObject::tr("A \"%1\" chunk runs past the end of the file.")
                        .arg(QString::fromLatin1(ch, 4)));
      if (!std::memcmp(ch, "fmt ", 4)) {
        char f[16];
        if (len < 16 || m_file.read(f, 16) != 16)
          return fail(QObject::tr("The \"fmt \" chunk is too short."));
        quint16 const tag = from_file16(f);
        int const channels = from_file16(f + 2);
        int const rate = static_cast<int>(from_file32(f + 4));
        int const bits = from_file16(f + 14);
        if (tag > 1)
          return fail(
              QObject::tr("Only integer PCM WAVE files are supported (format tag %1).").arg(tag));
        if (channels < 1 || rate <= 0 || bits < 8 || bits > 32 || bits % 8)
          return fail(QObject::tr("The \"fmt \" chunk is malformed."));
        m_format.setChannelCount(channels);
        m_format.setCodec(QStringLiteral("audio/pcm"));
        m_format.setSampleRate(rate);
        m_format.setSampleSize(bits);
        m_format.setSampleType(bits == 8 ? QAudioFormat::UnSignedInt : QAudioFormat::SignedInt);
        have_fmt = true;
      } else if (!std::memcmp(ch, "bext", 4)) {
        if (len < bext_fixed)
          return fail(QObject::tr("The \"bext\" chunk is shorter than its %1-byte fixed part.")
                          .arg(bext_fixed));
        new_bext = m_file.read(len);
        if (new_bext.size() != len)
          return fail(QObject::tr("The WAVE file is truncated."));
      } else if (!std::memcmp(ch, "LIST", 4) && len >= 4) {
        QByteArray const list = m_file.read(len);
        if (list.size() != len)
          return fail(QObject::tr("The WAVE file is truncated."));
        if (!list.startsWith("INFO") && after_data) {
          new_foreign_tail = true;
          new_foreign_end = next;
        }
        if (list.startsWith("INFO")) {
          qint64 p = 4;
          while (p + 8 <= len) {
            qint64 const n = from_file32(list.constData() + p + 4);
            if (n > len - p - 8)
              return fail(QObject::tr("An INFO entry runs past the end of its LIST chunk."));
            new_info[make_id(list.constData() + p)] =
                list.mid(static_cast<int>(p + 8), static_cast<int>(n));
            p += 8 + n + (n & 1);
          }
        }
      }
    }
    pos = body + len + (len & 1);
  }
  if (m_dataOffset < 0)
    return fail(QObject::tr("The WAVE file has no \"data\" chunk."));
  if (!have_fmt)
    return fail(QObject::tr("The WAVE file has no \"fmt \" chunk."));
  m_bext = new_bext;
  if (!m_bext.isEmpty())
    convert_bext_numbers(false);
  m_info = new_info;
  m_foreignTail = new_foreign_tail;
  m_foreignEnd = new_foreign_end;
  return m_file.seek(m_dataOffset);
}

bool BWFFile::impl::write_header()
{
  m_dataSize = -1;
  m_foreignTail = false;
  if (m_format.codec() != QLatin1String("audio/pcm"))
    return fail(QObject::tr("Only PCM audio can be written to a WAVE file."));
  if (!m_file.isWritable() || !m_file.seek(0))
    return fail(QObject::tr("The file cannot be written."));
  m_dataOffset = 0;
  bool ok = write_bytes(big_endian() ? "RIFX" : "RIFF") && write32(0) && write_bytes("WAVE") &&
            write_bytes("fmt ") && write32(16) && write16(1) &&
            write16(static_cast<quint16>(m_format.channelCount())) &&
            write32(static_cast<quint32>(m_format.sampleRate())) &&
            write32(static_cast<quint32>(m_format.bytesForDuration(1000000))) &&
            write16(static_cast<quint16>(m_format.bytesPerFrame())) &&
            write16(static_cast<quint16>(m_format.sampleSize())) && write_bytes("data") &&
            write32(0) && m_file.flush();
  if (!ok)
    return fail(QObject::tr("Writing the WAVE header failed: %1").arg(m_file.errorString()));
  m_dataOffset = 44;
  return true;
}

bool BWFFile::impl::update_header()
{
  if (m_dataOffset < 0 || !m_file.isWritable())
    return true;
  // Samples still in the file's buffer must land before the lengths are
  // taken: size() flushes but drops a failure, and the buffer would then go
  // out at the header's position on the next flush.
  // A flush that wrote part of the buffer leaves the file without a reason;
  // the system's reason is still at hand right after.
  errno = 0;
  if (!m_file.flush()) {
    int const flushErrno = errno;
    return fail(QObject::tr("Updating the WAVE header failed: %1")
                    .arg(flushErrno != 0 ? qt_error_string(flushErrno) : m_file.errorString()));
  }
  qint64 const position = m_file.pos();
  qint64 const length = data_length();
  bool ok =
      m_file.seek(m_dataOffset - 8) && write_bytes("data") && write32(static_cast<quint32>(length));
  // The metadata goes right after the samples, replacing the copy that
  // trailed them before, so an update leaves no stale chunk behind. Chunks
  // of other programs after the samples are kept: the new metadata then
  // follows them, and a reader takes the last copy.
  if (m_foreignTail)
    ok =
        ok && m_file.seek(m_foreignEnd) && m_file.resize(m_foreignEnd) && m_file.seek(m_foreignEnd);
  else
    ok = ok && m_file.seek(m_dataOffset + length) && m_file.resize(m_dataOffset + length) &&
         m_file.seek(m_dataOffset + length);
  if (ok && !m_bext.isEmpty()) {
    QByteArray body = m_bext;
    std::swap(body, m_bext);
    convert_bext_numbers(true);
    std::swap(body, m_bext);
    ok = pad_to_even() && write_bytes("bext") && write32(static_cast<quint32>(body.size())) &&
         write_bytes(body) && m_file.flush();
  }
  if (ok && !m_info.isEmpty()) {
    ok = pad_to_even() && write_bytes("LIST") && write32(0);
    qint64 const list_start = m_file.pos();
    ok = ok && write_bytes("INFO");
    for (auto it = m_info.constBegin(); ok && it != m_info.constEnd(); ++it) {
      Id const &key = it.key();
      char id[4] = {' ', ' ', ' ', ' '};
      for (int i = 0; i < 4 && key[i]; ++i)
        id[i] = key[i];
      // A value read from a file keeps its terminating zero; it gets no second
      // one, or every update would lengthen it by a byte.
      bool const terminated = it.value().endsWith('\0');
      ok = pad_to_even() && m_file.write(id, 4) == 4 &&
           write32(static_cast<quint32>(it.value().size() + (terminated ? 0 : 1))) &&
           write_bytes(it.value()) && (terminated || m_file.write("", 1) == 1);
    }
    qint64 const list_end = m_file.pos();
    ok = ok && m_file.flush() && m_file.seek(list_start - 4) &&
         write32(static_cast<quint32>(list_end - list_start)) && m_file.flush() &&
         m_file.seek(list_end);
  }
  // Flush first: size() flushes too but drops the error, and a later
  // successful seek clears it.
  ok = ok && m_file.flush();
  qint64 const riff_length = m_file.size() - 8;
  ok = ok && m_file.seek(m_file.size()) && pad_to_even() && m_file.seek(0) &&
       write_bytes(big_endian() ? "RIFX" : "RIFF") && write32(static_cast<quint32>(riff_length));
  ok = ok && m_file.flush();
  m_file.seek(position);
  if (!ok)
    return fail(QObject::tr("Updating the WAVE header failed: %1").arg(m_file.errorString()));
  return true;
}

bool BWFFile::impl::initialize(BWFFile *self, OpenMode mode)
{
  if (!self->QIODevice::open(mode | Unbuffered))
    return false;
  return self->seek(mode & Append ? self->size() : 0);
}

bool BWFFile::impl::open_existing_checked(BWFFile *self, OpenMode mode, bool existedWithContent)
{
  m_errorText.clear();
  m_closeError = QFileDevice::NoError;
  if (mode & WriteOnly) {
    if (!m_file.isOpen())
      return fail(m_file.errorString());
    if (!read_header()) {
      // Never write a new header over a file that holds something we
      // could not read: that would destroy it.
      if (existedWithContent && m_file.size() > 0) {
        m_file.close();
        return false;
      }
      m_errorText.clear();
      if (!write_header()) {
        m_file.resize(std::max<qint64>(m_dataOffset, 0));
        m_file.close();
        return false;
      }
    }
  } else if (!m_file.isOpen() || !read_header()) {
    if (m_errorText.isEmpty())
      m_errorText = m_file.errorString();
    m_file.close();
    return false;
  }
  if (!initialize(self, mode)) {
    m_file.close();
    return fail(QObject::tr("The device could not be opened."));
  }
  return true;
}

BWFFile::BWFFile(QAudioFormat const &format, QObject *parent)
  : QIODevice(parent)
  , m_ {new impl {format}}
{}

BWFFile::BWFFile(QAudioFormat const &format, QString const &name, QObject *parent)
  : QIODevice(parent)
  , m_ {new impl {format}}
{
  m_->m_file.setFileName(name);
}

BWFFile::BWFFile(QAudioFormat const &format, QString const &name, InfoDictionary const &dictionary,
                 QObject *parent)
  : QIODevice(parent)
  , m_ {new impl {format}}
{
  m_->m_file.setFileName(name);
  m_->m_info = dictionary;
}

BWFFile::~BWFFile()
{
  if (isOpen())
    close();
}

bool BWFFile::open(OpenMode mode)
{
  bool const existed = m_->m_file.exists() && m_->m_file.size() > 0 && !(mode & Truncate) &&
                       !((mode & WriteOnly) && !(mode & ReadOnly) && !(mode & Append));
  // The file is never opened in append mode: O_APPEND would put every write
  // after the trailing metadata chunks instead of at the end of the samples.
  OpenMode fileMode = mode & ~Text;
  if (fileMode & Append)
    fileMode = (fileMode & ~Append) | ReadOnly;
  m_->m_file.open(fileMode);
  bool const ok = m_->open_existing_checked(this, mode, existed);
  if (!ok)
    setErrorString(m_->m_errorText);
  return ok;
}

bool BWFFile::open(FILE *fh, OpenMode mode, FileHandleFlags flags)
{
  if (!(mode & ReadOnly))
    return false;
  m_->m_file.open(fh, mode, flags);
  bool const ok = m_->open_existing_checked(this, mode, true);
  if (!ok)
    setErrorString(m_->m_errorText);
  return ok;
}

bool BWFFile::open(int fd, OpenMode mode, FileHandleFlags flags)
{
  if (!(mode & ReadOnly))
    return false;
  m_->m_file.open(fd, mode, flags);
  bool const ok = m_->open_existing_checked(this, mode, true);
  if (!ok)
    setErrorString(m_->m_errorText);
  return ok;
}

bool BWFFile::isSequential() const
{
  return m_->m_file.isSequential();
}

qint64 BWFFile::size() const
{
  return m_->data_length();
}

bool BWFFile::seek(qint64 pos)
{
  if (pos < 0)
    return false;
  QIODevice::seek(pos);
  return m_->m_file.seek(m_->m_dataOffset + pos);
}

void BWFFile::close()
{
  if (!isOpen())
    return;
  QIODevice::close();
  if (m_->m_headerChanged || m_->m_dataSize < 0) {
    if (!m_->update_header()) {
      m_->m_closeError =
          m_->m_file.error() != QFileDevice::NoError ? m_->m_file.error() : QFileDevice::WriteError;
      setErrorString(m_->m_errorText);
    }
  }
  m_->m_file.close();
}

bool BWFFile::reset()
{
  if (!m_->m_file.isOpen())
    return false;
  m_->m_info.clear();
  m_->m_bext.clear();
  qint64 const length = m_->data_length();
  qint64 const old_offset = m_->m_dataOffset;
  if (old_offset > 44) {
    if (!m_->write_header())
      return false;
    QByteArray chunk;
    for (qint64 moved = 0; moved < length;) {
      qint64 const n = std::min<qint64>(32768, length - moved);
      if (!m_->m_file.seek(old_offset + moved))
        return false;
      chunk = m_->m_file.read(n);
      if (chunk.size() != n)
        return false;  // leave the file as it stands rather than cut samples
      if (!m_->m_file.seek(44 + moved) || m_->m_file.write(chunk) != n)
        return false;
      moved += n;
    }
  }
  if (!m_->m_file.resize(m_->m_dataOffset + length))
    return false;
  m_->m_foreignTail = false;
  m_->m_dataSize = length;
  m_->m_headerChanged = true;
  return QIODevice::reset();
}

QAudioFormat const &BWFFile::format() const
{
  return m_->m_format;
}

BWFFile::InfoDictionary &BWFFile::list_info()
{
  m_->m_headerChanged = true;
  return m_->m_info;
}

QByteArray BWFFile::bext_description() const
{
  return m_->text(off_description, len_description);
}
QByteArray BWFFile::bext_originator() const
{
  return m_->text(off_originator, len_originator);
}
QByteArray BWFFile::bext_originator_reference() const
{
  return m_->text(off_originator_ref, len_originator_ref);
}

void BWFFile::bext_description(QByteArray const &t)
{
  m_->create_bext();
  m_->set_text(off_description, len_description, t);
  m_->m_headerChanged = true;
}

void BWFFile::bext_originator(QByteArray const &t)
{
  m_->create_bext();
  m_->set_text(off_originator, len_originator, t);
  m_->m_headerChanged = true;
}

void BWFFile::bext_originator_reference(QByteArray const &t)
{
  m_->create_bext();
  m_->set_text(off_originator_ref, len_originator_ref, t);
  m_->m_headerChanged = true;
}

QDateTime BWFFile::bext_origination_date_time() const
{
  if (m_->m_bext.size() < bext_fixed)
    return {};
  QDate const date = QDate::fromString(QString::fromLocal8Bit(m_->text(off_date, 10)), Qt::ISODate);
  QTime const time =
      QTime::fromString(QString::fromLocal8Bit(m_->text(off_time, 10)), QStringLiteral("hh-mm-ss"));
  return QDateTime(date, time, Qt::UTC);
}

void BWFFile::bext_origination_date_time(QDateTime const &dt)
{
  m_->create_bext();
  m_->set_text(off_date, 10,
               dt.date().toString(QStringLiteral("yyyy-MM-dd")).toLocal8Bit().left(10));
  m_->set_text(off_time, 10, dt.time().toString(QStringLiteral("hh-mm-ss")).toLocal8Bit().left(10));
  m_->m_headerChanged = true;
}

quint64 BWFFile::bext_time_reference() const
{
  return static_cast<quint64>(m_->number<quint32>(off_time_ref_high)) << 32 |
         m_->number<quint32>(off_time_ref_low);
}

void BWFFile::bext_time_reference(quint64 v)
{
  m_->set_number<quint32>(off_time_ref_low, static_cast<quint32>(v));
  m_->set_number<quint32>(off_time_ref_high, static_cast<quint32>(v >> 32));
}

BWFFile::BextVersion BWFFile::bext_version() const
{
  return m_->number<quint16>(off_version);
}
void BWFFile::bext_version(BextVersion v)
{
  m_->set_number<quint16>(off_version, v);
}

BWFFile::UMID BWFFile::bext_umid() const
{
  UMID umid {};
  if (m_->m_bext.size() >= bext_fixed)
    std::memcpy(umid.data(), m_->m_bext.constData() + off_umid, umid.size());
  return umid;
}

void BWFFile::bext_umid(UMID const &umid)
{
  m_->create_bext();
  std::memcpy(m_->m_bext.data() + off_umid, umid.data(), umid.size());
  m_->m_headerChanged = true;
}

quint16 BWFFile::bext_loudness_value() const
{
  return m_->number<quint16>(off_loudness_value);
}
void BWFFile::bext_loudness_value(quint16 v)
{
  m_->set_number(off_loudness_value, v);
}
quint16 BWFFile::bext_loudness_range() const
{
  return m_->number<quint16>(off_loudness_range);
}
void BWFFile::bext_loudness_range(quint16 v)
{
  m_->set_number(off_loudness_range, v);
}
quint16 BWFFile::bext_max_true_peak_level() const
{
  return m_->number<quint16>(off_max_true_peak);
}
void BWFFile::bext_max_true_peak_level(quint16 v)
{
  m_->set_number(off_max_true_peak, v);
}
quint16 BWFFile::bext_max_momentary_loudness() const
{
  return m_->number<quint16>(off_max_momentary);
}
void BWFFile::bext_max_momentary_loudness(quint16 v)
{
  m_->set_number(off_max_momentary, v);
}
quint16 BWFFile::bext_max_short_term_loudness() const
{
  return m_->number<quint16>(off_max_short_term);
}
void BWFFile::bext_max_short_term_loudness(quint16 v)
{
  m_->set_number(off_max_short_term, v);
}

QByteArray BWFFile::bext_coding_history() const
{
  return m_->m_bext.size() > bext_fixed ? m_->m_bext.mid(bext_fixed) : QByteArray {};
}

void BWFFile::bext_coding_history(QByteArray const &text)
{
  m_->create_bext();
  int const n =
      static_cast<int>(std::find(text.constBegin(), text.constEnd(), '\0') - text.constBegin());
  m_->m_bext.resize(bext_fixed + n);
  std::memcpy(m_->m_bext.data() + bext_fixed, text.constData(), n);
  m_->m_headerChanged = true;
}

bool BWFFile::copy(QString const &newName)
{
  close();
  return m_->m_file.copy(newName);
}

bool BWFFile::exists() const
{
  return m_->m_file.exists();
}
bool BWFFile::link(QString const &linkName)
{
  return m_->m_file.link(linkName);
}

bool BWFFile::remove()
{
  close();
  return m_->m_file.remove();
}

bool BWFFile::rename(QString const &newName)
{
  close();
  return m_->m_file.rename(newName);
}

void BWFFile::setFileName(QString const &name)
{
  m_->m_file.setFileName(name);
}
QString BWFFile::symLinkTarget() const
{
  return m_->m_file.symLinkTarget();
}
QString BWFFile::fileName() const
{
  return m_->m_file.fileName();
}
BWFFile::Permissions BWFFile::permissions() const
{
  return m_->m_file.permissions();
}
bool BWFFile::setPermissions(Permissions p)
{
  return m_->m_file.setPermissions(p);
}

bool BWFFile::resize(qint64 newSize)
{
  if (pos() > newSize)
    seek(newSize);
  qint64 const old_file_length = m_->m_file.size();
  qint64 const old_data_end = m_->m_dataSize >= 0 ? m_->m_dataOffset + m_->m_dataSize : -1;
  bool const ok = m_->m_file.resize(m_->m_dataOffset + newSize);
  if (old_data_end >= 0) {
    // Bytes where trailing chunks stood now count as samples: silence them.
    qint64 const zero_end = std::min(old_file_length, m_->m_dataOffset + newSize);
    if (zero_end > old_data_end && m_->m_file.seek(old_data_end)) {
      m_->m_file.write(QByteArray(static_cast<int>(zero_end - old_data_end), '\0'));
      m_->m_file.seek(m_->m_dataOffset + pos());
    }
  }
  m_->m_dataSize = -1;
  m_->m_foreignTail = false;
  m_->m_headerChanged = true;
  return ok;
}

BWFFile::FileError BWFFile::error() const
{
  return m_->m_closeError != QFileDevice::NoError ? m_->m_closeError : m_->m_file.error();
}

void BWFFile::unsetError()
{
  m_->m_closeError = QFileDevice::NoError;
  m_->m_file.unsetError();
}

bool BWFFile::flush()
{
  return m_->m_file.flush();
}
int BWFFile::handle() const
{
  return m_->m_file.handle();
}

uchar *BWFFile::map(qint64 offset, qint64 size, MemoryMapFlags flags)
{
  return m_->m_file.map(m_->m_dataOffset + offset, size, flags);
}

bool BWFFile::unmap(uchar *address)
{
  return m_->m_file.unmap(address);
}

qint64 BWFFile::readData(char *data, qint64 maxSize)
{
  // Never hand out the metadata that follows the samples as samples.
  qint64 const left = m_->m_dataSize >= 0 ? m_->m_dataSize - pos() : maxSize;
  return m_->m_file.read(data, std::max<qint64>(0, std::min(maxSize, left)));
}

qint64 BWFFile::writeData(char const *data, qint64 maxSize)
{
  bool const at_end = pos() >= size();
  qint64 const written = m_->m_file.write(data, maxSize);
  if (written > 0) {
    qint64 const end = pos() + written;
    if (m_->m_dataSize >= 0 && end > m_->m_dataSize) {
      // What followed the samples has been overwritten.
      m_->m_foreignTail = false;
      m_->m_dataSize = end;
      m_->m_headerChanged = true;
    } else if (at_end) {
      m_->m_headerChanged = true;
      m_->m_dataSize = -1;
    }
  }
  return written;
}
