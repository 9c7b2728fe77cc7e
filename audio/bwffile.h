// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_AUDIO_BWFFILE_H
#define KOVA_AUDIO_BWFFILE_H

#include <QAudioFormat>
#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QMap>

#include <array>
#include <cstdio>
#include <memory>

class QDateTime;
class QString;

// A WAVE file (RIFF, or RIFX for a big-endian format) seen as a device of
// its sample data: position 0 is the first sample byte. The header, the
// Broadcast Wave description chunk ("bext", 604-byte fixed part) and the
// LIST/INFO texts are handled behind it; close() brings the header's sizes
// up to date and writes the metadata chunks after the samples.
//
// Files are outside input: a header that cannot be read fails the open with
// an errorString(), and an existing file whose header cannot be read is
// never overwritten. A failure to update the header at close() is kept and
// reported by error() afterwards.
class BWFFile : public QIODevice
{
  Q_OBJECT

public:
  using FileHandleFlags = QFile::FileHandleFlags;
  using Permissions = QFile::Permissions;
  using FileError = QFile::FileError;
  using MemoryMapFlags = QFile::MemoryMapFlags;
  using InfoDictionary = QMap<std::array<char, 4>, QByteArray>;
  using UMID = std::array<quint8, 64>;
  using BextVersion = quint16;

  explicit BWFFile(QAudioFormat const &, QObject *parent = nullptr);
  BWFFile(QAudioFormat const &, QString const &name, QObject *parent = nullptr);
  BWFFile(QAudioFormat const &, QString const &name, InfoDictionary const &,
          QObject *parent = nullptr);
  ~BWFFile() override;

  bool open(OpenMode) override;
  bool open(FILE *, OpenMode, FileHandleFlags = QFile::DontCloseHandle);
  bool open(int fd, OpenMode, FileHandleFlags = QFile::DontCloseHandle);
  bool isSequential() const override;
  qint64 size() const override;
  bool seek(qint64) override;
  bool reset() override;
  void close() override;

  QAudioFormat const &format() const;
  InfoDictionary &list_info();

  QByteArray bext_description() const;
  void bext_description(QByteArray const &);
  QByteArray bext_originator() const;
  void bext_originator(QByteArray const &);
  QByteArray bext_originator_reference() const;
  void bext_originator_reference(QByteArray const &);
  QDateTime bext_origination_date_time() const;
  void bext_origination_date_time(QDateTime const &);
  quint64 bext_time_reference() const;
  void bext_time_reference(quint64);
  BextVersion bext_version() const;
  void bext_version(BextVersion);
  UMID bext_umid() const;
  void bext_umid(UMID const &);
  quint16 bext_loudness_value() const;
  void bext_loudness_value(quint16);
  quint16 bext_loudness_range() const;
  void bext_loudness_range(quint16);
  quint16 bext_max_true_peak_level() const;
  void bext_max_true_peak_level(quint16);
  quint16 bext_max_momentary_loudness() const;
  void bext_max_momentary_loudness(quint16);
  quint16 bext_max_short_term_loudness() const;
  void bext_max_short_term_loudness(quint16);
  QByteArray bext_coding_history() const;
  void bext_coding_history(QByteArray const &);

  // Forwarded to the file; copy, remove and rename close the device first.
  bool copy(QString const &newName);
  bool exists() const;
  bool link(QString const &linkName);
  bool remove();
  bool rename(QString const &newName);
  void setFileName(QString const &name);
  QString symLinkTarget() const;
  QString fileName() const;
  Permissions permissions() const;
  bool setPermissions(Permissions);
  bool resize(qint64 newSize);
  FileError error() const;
  void unsetError();
  bool flush();
  int handle() const;
  uchar *map(qint64 offset, qint64 size, MemoryMapFlags = QFile::NoOptions);
  bool unmap(uchar *address);

protected:
  qint64 readData(char *data, qint64 maxSize) override;
  qint64 writeData(char const *data, qint64 maxSize) override;

private:
  class impl;
  std::unique_ptr<impl> m_;
};

#endif
