// The decoder program's start-up check, launch and failure reports.

#include <cstdio>
#include <stdexcept>

#include <QCoreApplication>
#include <QStatusBar>
#include <QThread>

#include "core/kovamessagebox.h"
#include "core/noninheritingprocess.h"
#include "mainwindow/decoder_identity.h"
#include "mainwindow/decoder_launch.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/subprocess_reports.h"
#include "settings/configuration.h"

void MainWindow::check_decoder_identity(QString const &path)
{
  if (qEnvironmentVariableIsSet("KOVA_NO_DECODER_CHECK")) {
    std::fprintf(stderr, "KOVA_NO_DECODER_CHECK is set: the decoder's identity is NOT checked\n");
    return;
  }
  auto const check = decoder_identity::run(path);
  if (check.verdict == decoder_identity::Verdict::accepted)
    return;
  auto const report = decoder_identity::report(check, path);
  KOVAMessageBox::critical_message(this, report.title, report.text, report.informative);
  throw std::runtime_error {report.exception_text.toLocal8Bit().toStdString()};
}

void MainWindow::wireSubprocesses()
{
  m_reports->watch_decoder(m_decoderProcess.get());
  m_reports->watch_decoder(m_wsprDecoderProcess.get());
  m_reports->watch_band_change_program(
      m_userHardwareProcess.get(), [this](QString const &text) { statusBar()->showMessage(text); });
}

void MainWindow::startDecoder()
{
  m_flags = std::make_unique<FlagFiles>(m_config->temp_dir(), QCoreApplication::applicationName());
  if (m_flags->directory().isEmpty())
    throw std::runtime_error {m_flags->error().toLocal8Bit().toStdString()};
  auto const arguments = decoder_launch::arguments(
      QCoreApplication::applicationName(), QThread::idealThreadCount(), m_appDir,
      m_dataDir.absolutePath(), m_flags->directory(), m_config->data_dir().absolutePath());
  auto const started = decoder_launch::start(
      *m_decoderProcess, *m_flags, decoder_launch::program_path(m_appDir, "zaruvu9"), arguments,
      decoder_launch::environment(m_env), [this](QString const &path) {
        // A way out: a ".quit" that stays would end the decoder at once.
        return KOVAMessageBox::query_message(this, QString {},
                                             tr("Error removing \"%1\"").arg(path),
                                             tr("Click Retry to try again, or Abort to quit."),
                                             QString {}, QMessageBox::Retry | QMessageBox::Abort,
                                             QMessageBox::Retry) == QMessageBox::Retry;
      });
  if (!started)
    throw std::runtime_error {tr("The decoder's flag file \"%1\" could not be removed")
                                  .arg(m_flags->path(".quit"))
                                  .toLocal8Bit()
                                  .toStdString()};
}
