// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/call3file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace
{
  // All three names are resolved inside the data directory.
  const char file_name[] = "CALL3.TXT";
  const char temp_name[] = "CALL3.TMP";
  const char old_name[] = "CALL3.OLD";
  // MD5 of the CALL3.TXT that earlier releases installed into the data
  // directory; such a copy is replaced by the current read-only one.
  const char old_bundled_md5[] = "5d5c1a8d6f0b3e2c9a7e4f1b2c3d4e5f";
  // The Lookup action reads lines in pieces of this many bytes at most.
  constexpr int piece_length = 131;

  // Calls with these suffixes are never looked up; lookup returns skipped for them.
  bool is_portable(const QString &call)
  {
    for (const char *suffix : {"/P", "/MM", "/A", "/M"}) {
      if (call.endsWith(QLatin1String(suffix))) {
        return true;
      }
    }
    return false;
  }

  // Returns the bytes before the first comma, or the whole line when it has none; an empty line
  // gives an empty call.
  QByteArray call_of(const QByteArray &line)
  {
    int comma = line.indexOf(',');
    return comma >= 0 ? line.left(comma) : line;
  }

  // Calling fsync after flush puts the bytes on disk before replace_file renames the file over its
  // target.
  bool write_all(QFile &file, const QByteArray &bytes)
  {
    return file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
  }

  // Writes the bytes to a new file beside the target and renames it over
  // the target, which rename() replaces in one step.
  bool replace_file(const QString &target, const QString &temp, const QByteArray &bytes,
                    QString &error)
  {
    QFile out {temp};
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      error = QStringLiteral("Cannot open \"%1\" for writing: %2").arg(temp, out.errorString());
      return false;
    }
    // On a write failure the temporary file is removed and the target is left as it was.
    if (!write_all(out, bytes)) {
      error = QStringLiteral("Cannot write \"%1\": %2").arg(temp, out.errorString());
      out.close();
      out.remove();
      return false;
    }
    out.close();
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) !=
        0) {
      error = QStringLiteral("Cannot replace \"%1\": %2")
                  .arg(target, QString::fromLocal8Bit(std::strerror(errno)));
      return false;
    }
    return true;
  }
}

namespace call3_file
{
  // The comma after the call stops "K1AB" from matching a "K1ABC," line.
  bool entry_of(const QString &line, const QString &call)
  {
    return !call.isEmpty() && line.startsWith(call + QLatin1Char(','));
  }

  // Hashes the whole content, so any byte the operator changed makes it differ, and such a file is
  // kept.
  bool is_old_bundled(const QByteArray &content)
  {
    return QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex() == old_bundled_md5;
  }

  // Removing the old copy first lets the copy below fill the gap. A file that cannot be opened for
  // reading is left alone, the copy is made only when no file exists at the path, and copy
  // failures are ignored.
  void refresh(const QDir &dataDir, const QDir &readOnlyDir)
  {
    const QString path = dataDir.absoluteFilePath(QLatin1String(file_name));
    QFile file {path};
    if (file.open(QIODevice::ReadOnly)) {
      bool old = is_old_bundled(file.readAll());
      file.close();
      if (old) {
        file.remove();
      }
    }
    if (!QFileInfo::exists(path)) {
      QFile::copy(readOnlyDir.absoluteFilePath(QLatin1String(file_name)), path);
    }
  }

  Lookup lookup(const QDir &dataDir, const QString &dxCall)
  {
    Lookup result;
    if (dxCall.isEmpty() || is_portable(dxCall)) {
      return result;
    }
    QFile file {dataDir.absoluteFilePath(QLatin1String(file_name))};
    if (!file.open(QIODevice::ReadOnly)) {
      return result;
    }
    // Once the file is open, the outcome is at least notFound.
    result.outcome = Lookup::notFound;
    // Only the start of each line can name a call: the rest of a line longer
    // than one piece is skipped, never read as a line of its own.
    for (int reads = 0; reads < 999999 && !file.atEnd(); ++reads) {
      QByteArray line = file.readLine();
      if (line.isEmpty()) {
        break;
      }
      QByteArray piece = line.left(piece_length);
      // A NUL byte ends the piece, so nothing after it is decoded.
      int nul = piece.indexOf('\0');
      if (nul >= 0) {
        piece.truncate(nul);
      }
      const QString text = QString::fromUtf8(piece);
      if (entry_of(text, dxCall)) {
        // Takes the six characters after the first comma: "K1ABC,FN42AB,,," gives "FN42AB" with no
        // comma, so "FN42ab"; "K1ABC,FN42,,," gives "FN42,," with a comma at 4, so "FN42".
        QString six = text.mid(text.indexOf(QLatin1Char(',')) + 1, 6);
        int comma = six.indexOf(QLatin1Char(','));
        result.grid = comma >= 1 ? six.left(4) : six.left(4) + six.mid(4, 2).toLower();
        result.outcome = Lookup::found;
        return result;
      }
    }
    return result;
  }

  AddResult add(const QDir &dataDir, const QString &call, const QString &grid,
                const std::function<bool(const QString &existingLine)> &confirmReplace)
  {
    AddResult result;
    const QString path = dataDir.absoluteFilePath(QLatin1String(file_name));
    QByteArray content;
    {
      QFile file {path};
      if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
          result.error =
              QStringLiteral("Cannot open \"%1\" for read/write: %2").arg(path, file.errorString());
          return result;
        }
        content = file.readAll();
      }
    }
    // A missing or empty file starts from the "ZZZZZZ" end marker, so a new entry goes in before
    // it.
    if (content.isEmpty()) {
      content = "ZZZZZZ\n";
    }
    // The empty piece after the final newline is dropped. One empty entry is then added, whose
    // call "" stands for the end of the file.
    QList<QByteArray> lines = content.split('\n');
    if (lines.last().isEmpty()) {
      lines.removeLast();
    }
    lines.append(QByteArray {});  // the read that finds the end of the file

    const QByteArray new_call = call.toUtf8();
    const QByteArray entry = new_call + ',' + grid.toUtf8() + ",,,";
    QByteArray out;
    QByteArray previous;
    // previous starts at "000000", so an entry can be inserted before the first line only for a
    // call above "000000" in byte order.
    QByteArray current = "000000";
    bool changed = false;
    bool replaced = false;
    // This is a one-pass merge comparing calls as bytes. Comment lines are copied without changing
    // current, so the comparison spans them. Empty lines are dropped, and a trailing '\r' is
    // removed, so every output line ends in '\n' only.
    for (QByteArray line : qAsConst(lines)) {
      if (line.endsWith('\r')) {
        line.chop(1);
      }
      previous = current;
      if (line.startsWith("//")) {
        out += line + '\n';
        continue;
      }
      current = call_of(line);
      // For example, with "K1AAA" followed by "K1ZZZ", the new call "K1ABC" is inserted before the
      // "K1ZZZ" line.
      if (previous < new_call && new_call < current) {
        out += entry + '\n' + line + '\n';
        changed = true;
      } else if (new_call == current) {
        // A declined replacement keeps the line: in an unsorted file the
        // rewrite may still happen for an insertion elsewhere.
        if (confirmReplace && confirmReplace(QString::fromUtf8(line))) {
          // Reached only when confirmReplace is set and answers true; a null function keeps the
          // existing line.
          out += entry + '\n';
          changed = true;
          replaced = true;
        } else {
          out += line + '\n';
        }
      } else if (!line.isEmpty()) {
        out += line + '\n';
      }
    }
    // After the loop, previous holds the call of the last non-comment line, so a call above all of
    // them is appended at the end.
    if (previous < new_call && !changed) {
      out += entry + '\n';
      changed = true;
    }
    // Nothing is written in this case, not even CALL3.OLD.
    if (!changed) {
      result.outcome = AddResult::unchanged;
      return result;
    }

    // Keep the former file as CALL3.OLD, then swap the new one in.
    const QString old_path = dataDir.absoluteFilePath(QLatin1String(old_name));
    const QString temp_path = dataDir.absoluteFilePath(QLatin1String(temp_name));
    // The former content (or the seed, when there was no file) goes to CALL3.OLD first, so if that
    // fails CALL3.TXT is untouched. Both steps use CALL3.TMP in turn. On failure the outcome stays
    // failed and error says why.
    if (!replace_file(old_path, temp_path, content, result.error) ||
        !replace_file(path, temp_path, out, result.error)) {
      return result;
    }
    result.outcome = replaced ? AddResult::replaced : AddResult::added;
    return result;
  }

  // Copies the content into text and stores each line as the offset of its call, the call's
  // length, and the number of bytes after the comma up to the newline. Lines with no comma, or
  // with one at the start, are left out. The offsets hold only for this text; calling read again
  // replaces both.
  void Index::read(const QByteArray &content)
  {
    text = content;
    lines.clear();
    const char *begin = text.constData();
    const char *end = begin + text.size();
    const char *p = begin;
    while (p < end) {
      const char *nl = static_cast<const char *>(std::memchr(p, '\n', end - p));
      const char *line_end = nl ? nl : end;
      const char *comma = static_cast<const char *>(std::memchr(p, ',', line_end - p));
      if (comma && comma > p) {
        lines.push_back(Line {qint32(p - begin), qint32(comma - p), qint32(line_end - comma - 1)});
      }
      p = nl ? nl + 1 : end;
    }
    const char *data = text.constData();
    // Compares bytes over the shorter length and puts the shorter call first on a tie, so "K1AB"
    // sorts before "K1ABC". The sort is stable, so lines of one call keep their file order and
    // grid finds the first of them.
    std::stable_sort(lines.begin(), lines.end(), [data](const Line &a, const Line &b) {
      int n = std::min(a.callLength, b.callLength);
      int order = std::memcmp(data + a.start, data + b.start, std::size_t(n));
      return order < 0 || (order == 0 && a.callLength < b.callLength);
    });
  }

  QByteArray Index::grid(const QByteArray &call) const
  {
    if (call.isEmpty()) {
      return {};
    }
    const char *data = text.constData();
    auto less = [data](const Line &line, const QByteArray &key) {
      int n = std::min(line.callLength, int(key.size()));
      int order = std::memcmp(data + line.start, key.constData(), std::size_t(n));
      return order < 0 || (order == 0 && line.callLength < key.size());
    };
    // lower_bound relies on the same ordering as the sort in read; the entry found is then checked
    // for exact length and bytes.
    auto it = std::lower_bound(lines.begin(), lines.end(), call, less);
    if (it == lines.end() || it->callLength != call.size() ||
        std::memcmp(data + it->start, call.constData(), std::size_t(call.size())) != 0) {
      return {};
    }
    // Takes up to six bytes after the comma, cuts them at the next comma and trims them, which
    // also drops a '\r'. For example, "FN42,,," gives "FN42".
    QByteArray grid {data + it->start + it->callLength + 1, std::min(6, int(it->restLength))};
    int comma = grid.indexOf(',');
    if (comma >= 0) {
      grid.truncate(comma);
    }
    return grid.trimmed();
  }
}
