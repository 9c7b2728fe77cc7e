// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_ADIF_READER_H
#define KOVA_LOGBOOK_ADIF_READER_H

#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Tokeniser of ADIF text, shared by the log index, the one-field reader and
// the fuzz target. Fields are found by their declared lengths, so a record
// may span lines, many records may share a line, a value may hold line
// breaks or text that looks like a tag, and tags may be in any case.
//
// Works on the raw bytes and never reads outside them. A length counts
// characters (UTF-8 sequences), as the program's own writer counts them; a
// writer that counted bytes instead is recognised where the byte count ends
// the value right before white space or the next tag and the character
// count would run past that white space or into the tag. (A value of ours
// with a multi-byte letter that ends in white space reads without that
// white space.) A field that
// claims more characters than the text still holds is refused, never
// allocated; a malformed tag is skipped as plain text. Both are reported as
// diagnostics and reading goes on after them.
namespace adif_reader
{
  struct Field
  {
    const char *name;  // points into the text, not NUL-terminated
    int nameLength;
    const char *value;
    int valueLength;  // bytes

    bool is(const char *lowerCaseName) const;  // name compared without case
    QString text() const;                      // UTF-8, or Latin-1 when not valid UTF-8
  };

  struct Record
  {
    std::vector<Field> fields;
    qint64 offset {0};  // byte offset of the record's first field

    // The first field of that name, or null.
    const Field *find(const char *lowerCaseName) const;
    QString text(const char *lowerCaseName) const;
  };

  struct Report
  {
    qint64 records {0};       // records handed to the callback
    qint64 badFields {0};     // malformed or oversized fields skipped
    QStringList diagnostics;  // the first few, with byte offsets
  };

  // Calls onRecord for every record: the fields after the header (ended by
  // <eoh>) up to each <eor>; the fields after the last <eor> form a final
  // record, so a log whose last record was cut off still yields it.
  Report readRecords(const char *data, qint64 size,
                     const std::function<void(const Record &)> &onRecord);

  // Every field of a text, ignoring <eoh> and <eor>. The fields point into
  // the text, which must outlive the record.
  Record readFields(const QByteArray &text, Report *report = nullptr);
}

#endif
