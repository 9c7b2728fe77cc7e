// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_SUBPROCESS_REPORTS_H
#define KOVA_MAINWINDOW_STATION_SUBPROCESS_REPORTS_H

#include <functional>

#include <QObject>
#include <QProcess>
#include <QString>

// Reports of the window's child processes that fail: the decoder, the WSPR
// decoder (a failure of either ends the program) and the operator's
// band-change program (reported; the program goes on).
//
// A report is shown from the event loop, never inside the process's own
// signal, and a decoder is reported once: the crash's error and the end that
// follows it make one report, not two.
class SubprocessReports final : public QObject
{
  Q_OBJECT

public:
  // Shows one critical box (text, informative, detailed) and calls the last
  // argument once the operator has closed it.
  using Show =
      std::function<void(QString const &, QString const &, QString const &, std::function<void()>)>;

  SubprocessReports(Show show, std::function<void()> close_window, QObject *parent = nullptr);

  // Reports are on from construction until a decoder failure has been
  // reported or the window starts closing.
  bool enabled() const { return m_enabled; }
  void set_enabled(bool on) { m_enabled = on; }
  // A decoder failure ended (or is ending) the run.
  bool decoder_failed() const { return m_decoderFailed; }

  void watch_decoder(QProcess *process);
  void watch_band_change_program(QProcess *process,
                                 std::function<void(QString const &)> status_message);

  // The command line as the reports show it: arguments with a blank in
  // double quotes.
  static QString command_line(QProcess const &process);

  // Reports an unsuccessful end; true when a report was made.
  bool report_failed(QProcess *process, int exit_code, QProcess::ExitStatus status,
                     bool closes_window);
  // Reports a process error.
  void report_error(QProcess *process, bool closes_window);

signals:
  void reported();

private:
  void show_later(QString const &text, QString const &informative, QString const &detailed,
                  bool close_after);

  Show m_show;
  std::function<void()> m_closeWindow;
  bool m_enabled {true};
  bool m_decoderFailed {false};
};

#endif
