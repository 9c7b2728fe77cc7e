// The decoder program's start-up check, launch and failure reports.

#include <cstdio>
#include <stdexcept>

#include <QCoreApplication>
#include <QStatusBar>
#include <QThread>

#include "core/bands.h"
#include "core/kovamessagebox.h"
#include "core/noninheritingprocess.h"
#include "mainwindow/station/decode_status.h"
#include "mainwindow/station/decoder_exchange.h"
#include "mainwindow/station/decoder_identity.h"
#include "mainwindow/station/decoder_launch.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/subprocess_reports.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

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
  connect(m_decoderProcess.get(), &QProcess::readyReadStandardOutput, this,
          &MainWindow::readFromStdout);
  connect(m_wsprDecoderProcess.get(), &QProcess::readyReadStandardOutput, this,
          &MainWindow::p1ReadFromStdout);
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

bool MainWindow::backgroundFollows(QString const &mode) const
{
  return (mode == QLatin1String("FT8") && m_common.ft8BgEnabled) ||
         (mode == QLatin1String("FT4") && m_common.ft4BgEnabled) ||
         (mode == QLatin1String("FT2") && m_common.ft2BgEnabled);
}

void MainWindow::abortTxBackground(QString const &reason, quint64 dialFreq, QString const &mode)
{
  if (!m_stationWindow || !m_flags)
    return;
  auto const *bands = m_config->bands();
  auto const changed =
      bands->find(dialFreq) != bands->find(m_decodeRequestDial) || mode != m_decodeRequestMode;
  auto const decision = decode_status::abort_background(
      {m_backgroundPending, m_mainPassRunning, changed, backgroundFollows(m_decodeRequestMode)});
  if (!decision.abort)
    return;
  m_flags->create(decoder_exchange::bgabort_file);
  m_bgAbortRequested = true;
  m_backgroundPending = false;
  updateDecodeLabel();
  if (m_config->write_decoded_debug())
    writeToALLTXT(QStringLiteral("TX background aborted") +
                  (decision.before_it_began ? QStringLiteral(" before it began") : QString {}) +
                  QStringLiteral(": ") + reason);
}

void MainWindow::updateDecodeLabel()
{
  ui->decodedTextLabel->setTextFormat(Qt::RichText);
  ui->decodedTextLabel->setText(
      QStringLiteral("<span>") + decode_status::prefix_html(m_decodeLabelPrefix) +
      decode_status::avg_html(m_decodeAvgDt, darkStyle()) +
      decode_status::prefix_html(m_decodeLagLabel) +
      decode_status::lag_html(m_decodeLag, darkStyle()) +
      decode_status::count_html({m_mainPassRunning, m_backgroundPending, m_backgroundDone,
                                 m_decodeCount, m_mainPassCount, m_bgCutShortLabel},
                                darkStyle()) +
      QStringLiteral("</span>"));
  fitDecodeLabels();
}

// The label-row fitting comes with the receive cycle.

// ALL.TXT comes with the receive cycle.

// The decoders' output readers come with the receive cycle.

