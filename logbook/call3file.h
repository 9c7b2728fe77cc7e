// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_CALL3FILE_H
#define KOVA_LOGBOOK_CALL3FILE_H

#include <functional>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QtGlobal>

// CALL3.TXT, the operator's list of callsigns with their grid locators, one
// "CALL,GRID,,," a line in ascending order of the call, "//" comments, and
// a "ZZZZZZ" end marker in a file this program started. The file belongs to
// the operator: lines are kept byte for byte, and a change is written to
// CALL3.TMP and then renamed over CALL3.TXT in one step, with the former
// file kept as CALL3.OLD, so that a failure never loses or damages it.
namespace call3_file
{
  // The line begins with the call followed by ","; false for an empty call.
  bool entry_of(const QString &line, const QString &call);
  // The content is the formerly distributed CALL3.TXT, which the start-up
  // refresh replaces.
  bool is_old_bundled(const QByteArray &content);

  // Removes a formerly distributed copy from the data directory and copies
  // in the read-only one when the data directory has none; silent.
  void refresh(const QDir &dataDir, const QDir &readOnlyDir);

  // Grid of a call for the Lookup action, read from CALL3.TXT.
  struct Lookup
  {
    enum Outcome
    {
      skipped,   // no call, a portable or mobile call, or no readable file
      notFound,  // the file has no line of the call
      found
    } outcome {skipped};
    QString grid;  // "FN42ab" (subsquare in lower case) or "FN42"
  };
  Lookup lookup(const QDir &dataDir, const QString &dxCall);

  // Inserts or replaces the entry of the call. confirmReplace is asked with
  // the existing line when the call is already listed; answering false
  // leaves the file as it was.
  struct AddResult
  {
    enum Outcome
    {
      added,
      replaced,
      unchanged,
      failed
    } outcome {failed};
    QString error;  // for failed: what could not be read or written, and why
  };
  AddResult add(const QDir &dataDir, const QString &call, const QString &grid,
                const std::function<bool(const QString &existingLine)> &confirmReplace);

  // In-memory index of the file for grid requests of the reception map:
  // lines sorted stably by their call bytes, looked up by binary search.
  struct Index
  {
    struct Line
    {
      qint32 start;
      qint32 callLength;
      qint32 restLength;
    };
    QByteArray text;
    std::vector<Line> lines;

    void read(const QByteArray &content);
    // The grid bytes of the first line of the call, null when none.
    QByteArray grid(const QByteArray &call) const;
  };
}

#endif
