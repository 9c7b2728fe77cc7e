#include "audio/bwffile.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QUuid>
#include <QtEndian>

#include <algorithm>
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
    : header_changed {true}
    , format {f}
    , data_offset {-1}
    , data_size {-1}
  {}

  bool big_endian() const { return format.byteOrder() == QAudioFormat::BigEndian; }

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

  bool write_bytes(QByteArray const &b) { return file.write(b) == b.size(); }
  bool write32(quint32 v)
  {
    v = to_file(v);
    return file.write(reinterpret_cast<char const *>(&v), 4) == 4;
  }
  bool write16(quint16 v)
  {
    v = to_file(v);
    return file.write(reinterpret_cast<char const *>(&v), 2) == 2;
  }
  bool pad_to_even() { return file.size() % 2 == 0 || file.write("", 1) == 1; }

  bool fail(QString const &why)
  {
    error_text = why;
    return false;
  }

  bool read_header();
  bool write_header();
  bool update_header();
  bool initialize(BWFFile *self, OpenMode);
  bool open_existing_checked(BWFFile *self, OpenMode, bool existedWithContent);

  qint64 data_length() const { return data_size >= 0 ? data_size : file.size() - data_offset; }

  void create_bext()
  {
    if (!bext.isEmpty())
      return;
    QDateTime const now = QDateTime::currentDateTimeUtc();
    bext = QByteArray(off_umid + 16, '\0');
    bext += QUuid::createUuid().toRfc4122();
    bext += QByteArray(bext_fixed - bext.size(), '\0');
    set_text(off_date, 10, now.date().toString(QStringLiteral("yyyy-MM-dd")).toLocal8Bit());
    set_text(off_time, 8, now.time().toString(QStringLiteral("hh-mm-ss")).toLocal8Bit());
  }

  QByteArray text(int offset, int width) const
  {
    if (bext.size() < bext_fixed)
      return {};
    char const *p = bext.constData() + offset;
    return QByteArray(p, static_cast<int>(std::find(p, p + width, '\0') - p));
  }

  void set_text(int offset, int width, QByteArray const &t)
  {
    std::memset(bext.data() + offset, 0, width);
    std::memcpy(bext.data() + offset, t.constData(), std::min(width, t.size()));
  }

  template <typename T>
  T number(int offset) const
  {
    if (bext.size() < bext_fixed)
      return 0;
    T v;
    std::memcpy(&v, bext.constData() + offset, sizeof v);
    return v;
  }

  template <typename T>
  void set_number(int offset, T v)
  {
    create_bext();
    std::memcpy(bext.data() + offset, &v, sizeof v);
    header_changed = true;
  }

  // The numeric fields are host order in memory and file order on disk.
  void convert_bext_numbers(bool toFile)
  {
    for (int off : numeric16) {
      quint16 v;
      std::memcpy(&v, bext.constData() + off, 2);
      v = toFile ? to_file(v) : from_file16(reinterpret_cast<char const *>(&v));
      std::memcpy(bext.data() + off, &v, 2);
    }
    for (int off : numeric32) {
      quint32 v;
      std::memcpy(&v, bext.constData() + off, 4);
      v = toFile ? to_file(v) : from_file32(reinterpret_cast<char const *>(&v));
      std::memcpy(bext.data() + off, &v, 4);
    }
  }

  bool header_changed;
  QAudioFormat format;
  QFile file;
  QByteArray bext;
  InfoDictionary info;
  qint64 data_offset;
  qint64 data_size;
  QString error_text;
  QFileDevice::FileError close_error = QFileDevice::NoError;
  // Chunks this class does not keep in memory follow the samples; they must
  // survive a header update as long as no sample has been written over them.
  bool foreign_tail = false;
};

bool BWFFile::impl::read_header()
{
  data_offset = -1;
  data_size = -1;
  if (!file.isReadable() || !file.seek(0))
    return fail(QObject::tr("The file cannot be read."));
  qint64 const file_size = file.size();

  char hdr[12];
  if (file.read(hdr, 12) != 12)
    return fail(QObject::tr("The file is too short for a WAVE header."));
  bool riff = !std::memcmp(hdr, "RIFF", 4);
  bool rifx = !std::memcmp(hdr, "RIFX", 4);
  if ((!riff && !rifx) || std::memcmp(hdr + 8, "WAVE", 4))
    return fail(QObject::tr("The file is not a RIFF/RIFX WAVE file."));
  // Lengths are read in the file's byte order from here on.
  format.setByteOrder(rifx ? QAudioFormat::BigEndian : QAudioFormat::LittleEndian);
  qint64 const riff_end =
      std::min<qint64>(8 + static_cast<qint64>(from_file32(hdr + 4)), file_size);

  bool have_fmt = false;
  bool new_foreign_tail = false;
  InfoDictionary new_info;
  QByteArray new_bext;
  qint64 pos = 12;
  while (pos + 8 <= riff_end) {
    char ch[8];
    if (!file.seek(pos) || file.read(ch, 8) != 8)
      return fail(QObject::tr("The WAVE file is truncated."));
    qint64 const len = from_file32(ch + 4);
    qint64 const body = pos + 8;
    qint64 const available = riff_end - body;
    bool const after_data = data_offset >= 0;
    bool const kept = !std::memcmp(ch, "bext", 4) || !std::memcmp(ch, "LIST", 4);
    if (after_data && !kept)
      new_foreign_tail = true;
    if (!std::memcmp(ch, "data", 4)) {
      data_offset = body;
      // A recording cut short keeps the samples that made it to disk.
      data_size = std::min(len, std::max<qint64>(file_size - body, 0));
    } else {
      if (len > available)
        return fail(QObject::tr("A \"%1\" chunk runs past the end of the file.")
                        .arg(QString::fromLatin1(ch, 4)));
      if (!std::memcmp(ch, "fmt ", 4)) {
        char f[16];
        if (len < 16 || file.read(f, 16) != 16)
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
        format.setChannelCount(channels);
        format.setCodec(QStringLiteral("audio/pcm"));
        format.setSampleRate(rate);
        format.setSampleSize(bits);
        format.setSampleType(bits == 8 ? QAudioFormat::UnSignedInt : QAudioFormat::SignedInt);
        have_fmt = true;
      } else if (!std::memcmp(ch, "bext", 4)) {
        if (len < bext_fixed)
          return fail(QObject::tr("The \"bext\" chunk is shorter than its %1-byte fixed part.")
                          .arg(bext_fixed));
        new_bext = file.read(len);
        if (new_bext.size() != len)
          return fail(QObject::tr("The WAVE file is truncated."));
      } else if (!std::memcmp(ch, "LIST", 4) && len >= 4) {
        QByteArray const list = file.read(len);
        if (list.size() != len)
          return fail(QObject::tr("The WAVE file is truncated."));
        if (!list.startsWith("INFO") && after_data)
          new_foreign_tail = true;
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
  if (data_offset < 0)
    return fail(QObject::tr("The WAVE file has no \"data\" chunk."));
  if (!have_fmt)
    return fail(QObject::tr("The WAVE file has no \"fmt \" chunk."));
  bext = new_bext;
  if (!bext.isEmpty())
    convert_bext_numbers(false);
  info = new_info;
  foreign_tail = new_foreign_tail;
  return file.seek(data_offset);
}

bool BWFFile::impl::write_header()
{
  data_size = -1;
  foreign_tail = false;
  if (format.codec() != QLatin1String("audio/pcm"))
    return fail(QObject::tr("Only PCM audio can be written to a WAVE file."));
  if (!file.isWritable() || !file.seek(0))
    return fail(QObject::tr("The file cannot be written."));
  data_offset = 0;
  bool ok = write_bytes(big_endian() ? "RIFX" : "RIFF") && write32(0) && write_bytes("WAVE") &&
            write_bytes("fmt ") && write32(16) && write16(1) &&
            write16(static_cast<quint16>(format.channelCount())) &&
            write32(static_cast<quint32>(format.sampleRate())) &&
            write32(static_cast<quint32>(format.bytesForDuration(1000000))) &&
            write16(static_cast<quint16>(format.bytesPerFrame())) &&
            write16(static_cast<quint16>(format.sampleSize())) && write_bytes("data") &&
            write32(0) && file.flush();
  if (!ok)
    return fail(QObject::tr("Writing the WAVE header failed: %1").arg(file.errorString()));
  data_offset = 44;
  return true;
}

bool BWFFile::impl::update_header()
{
  if (data_offset < 0 || !file.isWritable())
    return true;
  qint64 const position = file.pos();
  qint64 const length = data_length();
  bool ok =
      file.seek(data_offset - 8) && write_bytes("data") && write32(static_cast<quint32>(length));
  // The metadata goes right after the samples, replacing the copy that
  // trailed them before, so an update leaves no stale chunk behind. Chunks
  // of other programs after the samples are kept: the new metadata then
  // follows them, and a reader takes the last copy.
  if (foreign_tail)
    ok = ok && file.seek(file.size());
  else
    ok = ok && file.seek(data_offset + length) && file.resize(data_offset + length) &&
         file.seek(data_offset + length);
  if (ok && !bext.isEmpty()) {
    QByteArray body = bext;
    std::swap(body, bext);
    convert_bext_numbers(true);
    std::swap(body, bext);
    ok = pad_to_even() && write_bytes("bext") && write32(static_cast<quint32>(body.size())) &&
         write_bytes(body) && file.flush();
  }
  if (ok && !info.isEmpty()) {
    ok = pad_to_even() && write_bytes("LIST") && write32(0);
    qint64 const list_start = file.pos();
    ok = ok && write_bytes("INFO");
    for (auto it = info.constBegin(); ok && it != info.constEnd(); ++it) {
      Id const &key = it.key();
      char id[4] = {' ', ' ', ' ', ' '};
      for (int i = 0; i < 4 && key[i]; ++i)
        id[i] = key[i];
      ok = pad_to_even() && file.write(id, 4) == 4 &&
           write32(static_cast<quint32>(it.value().size() + 1)) && write_bytes(it.value()) &&
           file.write("", 1) == 1;
    }
    qint64 const list_end = file.pos();
    ok = ok && file.flush() && file.seek(list_start - 4) &&
         write32(static_cast<quint32>(list_end - list_start)) && file.flush() &&
         file.seek(list_end);
  }
  // Flush first: size() flushes too but drops the error, and a later
  // successful seek clears it.
  ok = ok && file.flush();
  qint64 const riff_length = file.size() - 8;
  ok = ok && file.seek(file.size()) && pad_to_even() && file.seek(0) &&
       write_bytes(big_endian() ? "RIFX" : "RIFF") && write32(static_cast<quint32>(riff_length));
  ok = ok && file.flush();
  file.seek(position);
  if (!ok)
    return fail(QObject::tr("Updating the WAVE header failed: %1").arg(file.errorString()));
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
  error_text.clear();
  close_error = QFileDevice::NoError;
  if (mode & WriteOnly) {
    if (!file.isOpen())
      return fail(file.errorString());
    if (!read_header()) {
      // Never write a new header over a file that holds something we
      // could not read: that would destroy it.
      if (existedWithContent && file.size() > 0) {
        file.close();
        return false;
      }
      error_text.clear();
      if (!write_header()) {
        file.resize(std::max<qint64>(data_offset, 0));
        file.close();
        return false;
      }
    }
  } else if (!file.isOpen() || !read_header()) {
    if (error_text.isEmpty())
      error_text = file.errorString();
    file.close();
    return false;
  }
  if (!initialize(self, mode)) {
    file.close();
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
  m_->file.setFileName(name);
}

BWFFile::BWFFile(QAudioFormat const &format, QString const &name, InfoDictionary const &dictionary,
                 QObject *parent)
  : QIODevice(parent)
  , m_ {new impl {format}}
{
  m_->file.setFileName(name);
  m_->info = dictionary;
}

BWFFile::~BWFFile()
{
  if (isOpen())
    close();
}

bool BWFFile::open(OpenMode mode)
{
  bool const existed = m_->file.exists() && m_->file.size() > 0 && !(mode & Truncate) &&
                       !((mode & WriteOnly) && !(mode & ReadOnly) && !(mode & Append));
  // The file is never opened in append mode: O_APPEND would put every write
  // after the trailing metadata chunks instead of at the end of the samples.
  OpenMode fileMode = mode & ~Text;
  if (fileMode & Append)
    fileMode = (fileMode & ~Append) | ReadOnly;
  m_->file.open(fileMode);
  bool const ok = m_->open_existing_checked(this, mode, existed);
  if (!ok)
    setErrorString(m_->error_text);
  return ok;
}

bool BWFFile::open(FILE *fh, OpenMode mode, FileHandleFlags flags)
{
  if (!(mode & ReadOnly))
    return false;
  m_->file.open(fh, mode, flags);
  bool const ok = m_->open_existing_checked(this, mode, true);
  if (!ok)
    setErrorString(m_->error_text);
  return ok;
}

bool BWFFile::open(int fd, OpenMode mode, FileHandleFlags flags)
{
  if (!(mode & ReadOnly))
    return false;
  m_->file.open(fd, mode, flags);
  bool const ok = m_->open_existing_checked(this, mode, true);
  if (!ok)
    setErrorString(m_->error_text);
  return ok;
}

bool BWFFile::isSequential() const
{
  return m_->file.isSequential();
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
  return m_->file.seek(m_->data_offset + pos);
}

void BWFFile::close()
{
  if (!isOpen())
    return;
  QIODevice::close();
  if (m_->header_changed || m_->data_size < 0) {
    if (!m_->update_header()) {
      m_->close_error =
          m_->file.error() != QFileDevice::NoError ? m_->file.error() : QFileDevice::WriteError;
      setErrorString(m_->error_text);
    }
  }
  m_->file.close();
}

bool BWFFile::reset()
{
  if (!m_->file.isOpen())
    return false;
  m_->info.clear();
  m_->bext.clear();
  qint64 const length = m_->data_length();
  qint64 const old_offset = m_->data_offset;
  if (old_offset > 44) {
    if (!m_->write_header())
      return false;
    QByteArray chunk;
    for (qint64 moved = 0; moved < length;) {
      qint64 const n = std::min<qint64>(32768, length - moved);
      if (!m_->file.seek(old_offset + moved))
        return false;
      chunk = m_->file.read(n);
      if (chunk.size() != n)
        return false;  // leave the file as it stands rather than cut samples
      if (!m_->file.seek(44 + moved) || m_->file.write(chunk) != n)
        return false;
      moved += n;
    }
  }
  if (!m_->file.resize(m_->data_offset + length))
    return false;
  m_->foreign_tail = false;
  m_->data_size = length;
  m_->header_changed = true;
  return QIODevice::reset();
}

QAudioFormat const &BWFFile::format() const
{
  return m_->format;
}

BWFFile::InfoDictionary &BWFFile::list_info()
{
  m_->header_changed = true;
  return m_->info;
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
  m_->header_changed = true;
}

void BWFFile::bext_originator(QByteArray const &t)
{
  m_->create_bext();
  m_->set_text(off_originator, len_originator, t);
  m_->header_changed = true;
}

void BWFFile::bext_originator_reference(QByteArray const &t)
{
  m_->create_bext();
  m_->set_text(off_originator_ref, len_originator_ref, t);
  m_->header_changed = true;
}

QDateTime BWFFile::bext_origination_date_time() const
{
  if (m_->bext.size() < bext_fixed)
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
  m_->header_changed = true;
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
  if (m_->bext.size() >= bext_fixed)
    std::memcpy(umid.data(), m_->bext.constData() + off_umid, umid.size());
  return umid;
}

void BWFFile::bext_umid(UMID const &umid)
{
  m_->create_bext();
  std::memcpy(m_->bext.data() + off_umid, umid.data(), umid.size());
  m_->header_changed = true;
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
  return m_->bext.size() > bext_fixed ? m_->bext.mid(bext_fixed) : QByteArray {};
}

void BWFFile::bext_coding_history(QByteArray const &text)
{
  m_->create_bext();
  int const n =
      static_cast<int>(std::find(text.constBegin(), text.constEnd(), '\0') - text.constBegin());
  m_->bext.resize(bext_fixed + n);
  std::memcpy(m_->bext.data() + bext_fixed, text.constData(), n);
  m_->header_changed = true;
}

bool BWFFile::copy(QString const &newName)
{
  close();
  return m_->file.copy(newName);
}

bool BWFFile::exists() const
{
  return m_->file.exists();
}
bool BWFFile::link(QString const &linkName)
{
  return m_->file.link(linkName);
}

bool BWFFile::remove()
{
  close();
  return m_->file.remove();
}

bool BWFFile::rename(QString const &newName)
{
  close();
  return m_->file.rename(newName);
}

void BWFFile::setFileName(QString const &name)
{
  m_->file.setFileName(name);
}
QString BWFFile::symLinkTarget() const
{
  return m_->file.symLinkTarget();
}
QString BWFFile::fileName() const
{
  return m_->file.fileName();
}
BWFFile::Permissions BWFFile::permissions() const
{
  return m_->file.permissions();
}
bool BWFFile::setPermissions(Permissions p)
{
  return m_->file.setPermissions(p);
}

bool BWFFile::resize(qint64 newSize)
{
  if (pos() > newSize)
    seek(newSize);
  qint64 const old_file_length = m_->file.size();
  qint64 const old_data_end = m_->data_size >= 0 ? m_->data_offset + m_->data_size : -1;
  bool const ok = m_->file.resize(m_->data_offset + newSize);
  if (old_data_end >= 0) {
    // Bytes where trailing chunks stood now count as samples: silence them.
    qint64 const zero_end = std::min(old_file_length, m_->data_offset + newSize);
    if (zero_end > old_data_end && m_->file.seek(old_data_end)) {
      m_->file.write(QByteArray(static_cast<int>(zero_end - old_data_end), '\0'));
      m_->file.seek(m_->data_offset + pos());
    }
  }
  m_->data_size = -1;
  m_->foreign_tail = false;
  m_->header_changed = true;
  return ok;
}

BWFFile::FileError BWFFile::error() const
{
  return m_->close_error != QFileDevice::NoError ? m_->close_error : m_->file.error();
}

void BWFFile::unsetError()
{
  m_->close_error = QFileDevice::NoError;
  m_->file.unsetError();
}

bool BWFFile::flush()
{
  return m_->file.flush();
}
int BWFFile::handle() const
{
  return m_->file.handle();
}

uchar *BWFFile::map(qint64 offset, qint64 size, MemoryMapFlags flags)
{
  return m_->file.map(m_->data_offset + offset, size, flags);
}

bool BWFFile::unmap(uchar *address)
{
  return m_->file.unmap(address);
}

qint64 BWFFile::readData(char *data, qint64 maxSize)
{
  // Never hand out the metadata that follows the samples as samples.
  qint64 const left = m_->data_size >= 0 ? m_->data_size - pos() : maxSize;
  return m_->file.read(data, std::max<qint64>(0, std::min(maxSize, left)));
}

qint64 BWFFile::writeData(char const *data, qint64 maxSize)
{
  bool const at_end = pos() >= size();
  qint64 const written = m_->file.write(data, maxSize);
  if (written > 0) {
    qint64 const end = pos() + written;
    if (m_->data_size >= 0 && end > m_->data_size) {
      // What followed the samples has been overwritten.
      m_->foreign_tail = false;
      m_->data_size = end;
      m_->header_changed = true;
    } else if (at_end) {
      m_->header_changed = true;
      m_->data_size = -1;
    }
  }
  return written;
}
