// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/decoder_identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "core/noninheritingprocess.h"
#include "core/version.h"
#include "mainwindow/station/decoder_exchange.h"

namespace decoder_identity
{
  namespace
  {
    QString tr(char const *text)
    {
      // Looked up under the MainWindow context, so these texts are translated with the window's
      // own.
      return QCoreApplication::translate("MainWindow", text);
    }

    QString first_line(QByteArray const &output)
    {
      // Keeps only the first line, trimmed; empty output gives an empty string.
      return QString::fromLocal8Bit(output).split(QLatin1Char('\n')).value(0).trimmed();
    }
  }

  QString expected_line()
  {
    // The decoder's -v output must match this string exactly on its first line. Both the version
    // and the interface id therefore have to agree with this build.
    return QStringLiteral("%1 zaruvu9 %2 iface=%3 dec_data=%4")
        .arg(QLatin1String(decoder_exchange::edition), version(true),
             QLatin1String(decoder_exchange::interface_id))
        .arg(13692348);
  }

  Check run(QString const &path, Timeouts const &timeouts)
  {
    Check check;
    NonInheritingProcess process;
    auto const temp = QDir::tempPath();
    // If the temporary path is empty or not a directory, the process keeps the working directory
    // it inherits.
    if (!temp.isEmpty() && QFileInfo {temp}.isDir())
      process.setWorkingDirectory(temp);
    process.start(path, {QStringLiteral("-v")}, QIODevice::ReadOnly);
    if (!process.waitForStarted(timeouts.start_ms)) {
      check.error_string = process.errorString();
      // The start error also becomes found, so the report has something to show. The verdict is
      // left as constructed, which the report treats as a decoder that could not run.
      check.found = check.error_string;
      check.reason = tr("It could not be started at all.");
      return check;
    }
    if (!process.waitForFinished(timeouts.finish_ms)) {
      // After a timeout the process is killed and given kill_ms to end. found stays empty, so the
      // report falls back to the error string.
      process.kill();
      process.waitForFinished(timeouts.kill_ms);
      check.error_string = process.errorString();
      check.reason = tr("It did not answer.");
      return check;
    }
    check.error_string = process.errorString();
    check.found = first_line(process.readAllStandardOutput());
    // Standard error is read only when standard output gave no first line.
    if (check.found.isEmpty())
      check.found = first_line(process.readAllStandardError());
    // The match is tested before the exit status, so a decoder that prints the right line is
    // accepted even if it then exits non-zero.
    if (check.found == expected_line()) {
      check.verdict = Verdict::accepted;
      return check;
    }
    // Crash and non-zero exit keep the default verdict. Only a clean exit with a wrong line counts
    // as a wrong decoder. A line with the right edition and program name but another version or
    // interface id gets the "not this build's" reason.
    if (process.exitStatus() == QProcess::CrashExit) {
      check.reason = tr("It was killed before it could answer.");
    } else if (process.exitCode() != 0) {
      check.reason = tr("It failed to run; it ended with code %1.").arg(process.exitCode());
    } else if (check.found.startsWith(
                   QStringLiteral("%1 zaruvu9 ").arg(QLatin1String(decoder_exchange::edition)))) {
      check.verdict = Verdict::wrong_decoder;
      check.reason = tr("It is a %1 decoder, but not this build's.")
                         .arg(QLatin1String(decoder_exchange::edition));
    } else {
      check.verdict = Verdict::wrong_decoder;
      check.reason = tr("It does not identify itself as this program's decoder, so it is another "
                        "program - a stock KOVA or TARN-X decoder, or one older than this check.");
    }
    return check;
  }

  Report report(Check const &check, QString const &path)
  {
    // The text shown falls back from the found line, to the error string, to "(no answer)".
    auto shown = check.found;
    if (shown.isEmpty())
      shown = check.error_string;
    if (shown.isEmpty())
      shown = tr("(no answer)");
    QString main_text;
    QString informative;
    if (check.verdict == Verdict::wrong_decoder) {
      main_text = tr("The decoder beside this program is not the one it was built with, so "
                     "decoding would be wrong or silent.");
      informative = tr("Expected: %1\nFound:    %2\n\nDecoder: %3\n\nDeploy kova and zaruvu9 "
                       "from the same build, and make sure no other KOVA or TARN-X decoder is in "
                       "that directory.");
    } else {
      main_text = tr("The decoder beside this program could not be run, so this program cannot "
                     "decode anything.");
      informative = tr("Expected: %1\nFound:    %2\n\nDecoder: %3\n\nThat is the decoder's own "
                       "error. Put right whatever stops it starting - a missing library, a broken "
                       "install, no permission to run it - and start again.");
    }
    // This fallback stops at the error string, so the log line can show empty brackets where the
    // dialog shows "(no answer)".
    auto const found_part = check.found.isEmpty() ? check.error_string : check.found;
    return {tr("Wrong decoder"), main_text + QStringLiteral("\n\n") + check.reason,
            informative.arg(expected_line(), shown, path),
            QStringLiteral("wrong decoder: expected [") + expected_line() +
                QStringLiteral("] found [") + found_part + QStringLiteral("] at ") + path};
  }
}
