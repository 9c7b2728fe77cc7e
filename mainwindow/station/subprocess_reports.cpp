// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/subprocess_reports.h"

#include <QCoreApplication>
#include <QTimer>

namespace
{
  // The "MainWindow" context lets these strings share the window's translations.
  QString main_tr(char const *text)
  {
    return QCoreApplication::translate("MainWindow", text);
  }

  // Enough of a runaway program's output to see what went wrong.
  constexpr int max_error_output = 16384;
}

// An empty show function makes each report finish at once, without a box.
SubprocessReports::SubprocessReports(Show show, std::function<void()> close_window, QObject *parent)
  : QObject {parent}
  , m_show {std::move(show)}
  , m_closeWindow {std::move(close_window)}
{}

// Only arguments containing a space are quoted; other characters are not escaped. With no
// arguments the line ends in a space.
QString SubprocessReports::command_line(QProcess const &process)
{
  QStringList parts;
  for (auto const &argument : process.arguments())
    parts << (argument.contains(QLatin1Char(' ')) ? QLatin1Char('"') + argument + QLatin1Char('"')
                                                  : argument);
  return process.program() + QLatin1Char(' ') + parts.join(QLatin1Char(' '));
}

void SubprocessReports::watch_decoder(QProcess *process)
{
  connect(process, &QProcess::errorOccurred, this,
          [this, process](QProcess::ProcessError) { report_error(process, true); });
  connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
          [this, process](int code, QProcess::ExitStatus status) {
            report_failed(process, code, status, true);
          });
}

// A failed start passes silently, and so does an exit with code 127; every other failure is
// reported but leaves the window open.
void SubprocessReports::watch_band_change_program(
    QProcess *process, std::function<void(QString const &)> status_message)
{
  connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
    // An operator without such a program has simply not set one up.
    if (error != QProcess::FailedToStart)
      report_error(process, true);
  });
  connect(process, &QProcess::started, this, [process, status_message] {
    if (status_message)
      status_message(
          main_tr("Started: %1 \"%2\"")
              .arg(process->program(), process->arguments().join(QStringLiteral("\" \""))));
  });
  connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
          [this, process](int code, QProcess::ExitStatus status) {
            if (code != 127)
              report_failed(process, code, status, false);
          });
}

// A clean exit, or a report after an earlier failure switched reporting off, shows nothing and
// returns false. Standard error is cut at its first NUL and capped at 16384 bytes, with "\n..."
// appended.
bool SubprocessReports::report_failed(QProcess *process, int exit_code, QProcess::ExitStatus status,
                                      bool closes_window)
{
  if ((exit_code == 0 && status == QProcess::NormalExit) || !m_enabled)
    return false;
  auto error_output = process->readAllStandardError();
  auto const nul = error_output.indexOf('\0');
  if (nul >= 0)
    error_output.truncate(nul);
  if (error_output.size() > max_error_output)
    error_output = error_output.left(max_error_output) + "\n...";
  show_later(
      main_tr("Subprocess Error"), main_tr("Subprocess failed with exit code %1").arg(exit_code),
      main_tr("Running: %1\n%2").arg(command_line(*process), QString::fromUtf8(error_output)),
      closes_window);
  return true;
}

void SubprocessReports::report_error(QProcess *process, bool closes_window)
{
  if (!m_enabled)
    return;
  show_later(main_tr("Subprocess error"),
             main_tr("Running: %1\n%2").arg(command_line(*process), process->errorString()),
             QString {}, closes_window);
}

// A closing report switches reporting off, and nothing shown here switches it back on, so the
// first decoder failure is the only one shown.
void SubprocessReports::show_later(QString const &text, QString const &informative,
                                   QString const &detailed, bool close_after)
{
  if (close_after) {
    // Off before the box: whatever the dying process signals next is part
    // of this same failure.
    m_enabled = false;
    m_decoderFailed = true;
  }
  // Out of the process's own signal first: the box is shown from the event
  // loop, and the window closes once the operator has read it.
  QTimer::singleShot(0, this, [this, text, informative, detailed, close_after] {
    // The reported() signal fires only once the box is dismissed. The window is then closed from a
    // fresh event-loop turn, after the box's handler has returned.
    auto done = [this, close_after] {
      emit reported();
      if (close_after && m_closeWindow)
        QTimer::singleShot(0, this, [this] { m_closeWindow(); });
    };
    if (m_show)
      m_show(text, informative, detailed, done);
    else
      done();
  });
}
