// Replaying recordings on the window: File > Open, Open next and Decode
// remaining files.

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QSharedMemory>
#include <QThread>
#include <QtConcurrent>

#include "audio/soundinput.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/noninheritingprocess.h"
#include "core/radio.h"
#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/decode_request.h"
#include "mainwindow/station/decoder_exchange.h"
#include "mainwindow/station/decoder_launch.h"
#include "mainwindow/station/recordings.h"
#include "mainwindow/station/replay.h"
#include "mainwindow/station/wspr_decoder.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

void MainWindow::on_actionOpen_triggered()
{
  QString const path =
      QFileDialog::getOpenFileName(this, tr("Open File"), m_replayPath, tr("TARN Files (*.wav)"));
  if (path.isEmpty())
    return;
  m_decodeAllFiles = false;
  openRecording(path);
}

void MainWindow::on_actionOpen_next_in_directory_triggered()
{
  QFileInfo const current {m_replayPath};
  QStringList const next = replay::files_after(current.dir(), current.fileName());
  if (next.isEmpty()) {
    m_decodeAllFiles = false;
    return;
  }
  if (next.size() == 1)
    m_decodeAllFiles = false;
  openRecording(current.dir().filePath(next.first()));
}

void MainWindow::on_actionDecode_remaining_files_in_directory_triggered()
{
  m_decodeAllFiles = true;
  on_actionOpen_next_in_directory_triggered();
}

void MainWindow::openRecording(QString const &path)
{
  if (!m_config || decoderBusy() || m_readWavWatcher.isRunning())
    return;
  monitor(false);
  m_replayPath = path;
  m_diskData = true;
  QString const name = QFileInfo {path}.fileName();
  if (m_txStatusLabel)
    m_txStatusLabel->setText(QLatin1Char(' ') + name + QLatin1Char(' '));
  if (m_state.mode().startsWith(QLatin1String("WSPR"))) {
    if (m_config->write_decoded() || m_config->write_decoded_debug())
      writeToALLTXT(QStringLiteral("Reading wav file ") + name);
    startWsprDecoder(std::nullopt, path);
    return;
  }
  read_wav_file(path);
}

void MainWindow::read_wav_file(QString const &path)
{
  // The capture must have stopped writing the sample array before the
  // reader fills it: wait for the audio thread to take the suspension.
  if (!m_tciAudio && m_audioThread && m_audioThread->isRunning() &&
      QThread::currentThread() != m_audioThread.get())
    QMetaObject::invokeMethod(m_soundInput, &SoundInput::suspend, Qt::BlockingQueuedConnection);
  int const max = qMin(static_cast<int>(m_state.period()) * 12000, kova::rx_samples);
  bool const announce = m_config->write_decoded() || m_config->write_decoded_debug();
  bool const ftMode = m_state.mode().startsWith(QLatin1String("FT"));
  // The pool thread touches only the sample array and three fields of the
  // record; its ALL.TXT lines are written on the window's thread.
  m_readWavWatcher.setFuture(QtConcurrent::run([path, max, announce, ftMode] {
    QString const name = QFileInfo {path}.fileName();
    QStringList lines;
    if (announce)
      lines << QStringLiteral("Reading wav file ") + name;
    auto const loaded = replay::load(path, dec_data.id2, max);
    if (!loaded.note.isEmpty() && (!loaded.supported || announce))
      lines << loaded.note;
    // The time of the period comes from the recording's name; a name
    // without one decodes as midnight rather than as the time of the replay.
    int utc = decode_request::name_utc_time(name).value_or(0);
    if (!ftMode)
      utc /= 100;
    dec_data.params.utc_time = utc;
    store_sample_count(dec_data, loaded.count);
    dec_data.params.new_data = 1;
    return lines;
  }));
}

void MainWindow::diskDat()
{
  for (QString const &line : m_readWavWatcher.result())
    writeToALLTXT(line);
  if (load_sample_count(dec_data) <= 0) {
    auto *box = new KOVAMessageBox {this};
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Information);
    box->setText(tr("No data read from disk. Wrong file format?"));
    box->setStandardButtons(QMessageBox::Ok);
    box->translate_buttons();
    box->open();
    m_decodeAllFiles = false;
    return;
  }
  if (m_state.mode() == QLatin1String("MSK144"))
    return;
  m_diskData = true;
  m_wideGraph->setCqOrigin(static_cast<qint64>(m_state.dialFrequency()), m_state.mode(), true);
  m_wideGraph->beginReplay();
  // The period goes through the spectrum steps as if it arrived live, one
  // half-symbol at a time, and is handed over at its stop step.
  qint64 const b = m_FFTSize;
  for (int i = 0; i < m_stopHSym; ++i) {
    qint64 const n = (i + 2) * b;
    dec_data.params.samples_over_8 = static_cast<std::int32_t>(n / 8);
    dataSink(n);
    QCoreApplication::processEvents();
    if (!m_diskData)
      break;  // receiving was switched on again
  }
}

void MainWindow::on_actionDelete_all_wav_files_in_SaveDir_triggered()
{
  if (!m_config)
    return;
  QDir const dir = m_config->save_directory();
  // Only the program's own recordings go, and the question defaults to No:
  // the folder may hold the operator's own sound files.
  auto const answer = KOVAMessageBox::warning_message(
      this, QString {}, tr("Confirm Delete"),
      tr("Are you sure you want to delete all *.wav and *.c2 files in\n") +
          QDir::toNativeSeparators(dir.absolutePath()) + QStringLiteral(" ?"),
      QString {}, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  if (answer != QMessageBox::Yes)
    return;
  for (QString const &name : recordings::delete_all_candidates(dir))
    QFile::remove(dir.filePath(name));
}

void MainWindow::p1ReadFromStdout()
{
  auto *const process = m_decoderSession ? m_decoderSession->wsprDecoderProcess() : nullptr;
  if (!process)
    return;
  while (process->canReadLine()) {
    QString const line = wspr_decoder::line_text(process->readLine(4096));
    if (wsprSpotLine(line))
      wsprDecoderEnded();
  }
}

decode_request::Options MainWindow::decoderOptions() const
{
  auto const &c = m_common;
  decode_request::Options o;
  o.mode = m_state.mode();
  o.period = m_state.period();
  o.diskData = m_diskData;
  o.txEnabled = m_state.txEnabled();
  o.txFirst = m_txFirst;
  o.msOfDay = m_clock->currentMSecsSinceEpoch2() % 86400000;
  o.idealThreads = QThread::idealThreadCount();
  o.ft8Threads = c.ft8Threads;
  o.depth = c.ndepth;
  o.candidates = ui->candListSpinBox->value();
  o.dtCenter = ui->DTCenterSpinBox->value();
  o.ft8Cycles = c.nft8Cycles;
  o.ft8SwlCycles = c.nft8SwlCycles;
  o.ft8RxfRange = c.nft8QsoRxfSensitivity;
  o.hound = c.enableHoundMode;
  o.superFox = c.superFoxMode;
  o.ft8Ensemble = c.ft8EnsembleEffort;
  o.ft8BgCycles = c.nft8BgCycles;
  o.ft8BgSwlCycles = c.nft8BgSwlCycles;
  o.ft8BgEnsemble = c.ft8BgEnsembleEffort;
  o.ft8BgRxfRange = c.nft8BgQsoRxfSensitivity;
  o.ft8BgClassic = c.ft8BgClassicCycles;
  o.ft8Sensitivity = c.ft8Sensitivity;
  o.ft8BgSensitivity = c.ft8BgSensitivity;
  o.ft8Bg = c.ft8BgEnabled;
  o.ft4Bg = c.ft4BgEnabled;
  o.ft2Bg = c.ft2BgEnabled;
  o.ft8BgMargin = c.ft8BgMargin;
  o.ft4BgMargin = c.ft4BgMargin;
  o.ft2BgMargin = c.ft2BgMargin;
  o.ft8RxBudget = c.ft8RxBudget;
  o.ft4RxBudget = c.ft4RxBudget;
  o.ft2RxBudget = c.ft2RxBudget;
  o.swl = c.swlMode;
  o.filter = c.filter;
  o.agc = c.agcCompensation;
  o.hint = c.hint;
  o.ft8WideDxSearch = c.ft8WideDxCallSearch;
  o.skipTx1 = c.skipTx1;
  o.ft8EarlyStart = c.ft8EarlyStart;
  o.ft8DeepOsd = c.ft8DeepOsd;
  o.ft8TwoSlicings = c.ft8TwoSlicings;
  o.ft8AltPass = c.ft8AltPass;
  o.ft8BgSwl = c.ft8BgSwlMode;
  o.ft8BgDeepOsd = c.ft8BgDeepOsd;
  o.ft8BgTwoSlicings = c.ft8BgTwoSlicings;
  o.ft8BgAltPass = c.ft8BgAltPass;
  o.hideContest = c.hideFTContest;
  o.hideTelemetry = c.hideTelemetry;
  o.hideFt8Dupes = c.hideFT8Dupes;
  o.bypassAllFilters = c.bypassAllTextFilters;
  o.superFoxTolerance = c.superFoxTol;
  o.lateStartDs = m_lateStartDs;
  o.ft4 = {c.nft4Depth,         c.ft4AltPass,           c.ft4TwoSlicings,
           c.ft4EnsembleEffort, c.ft4DeepOsd,           c.ft4BgEnsemble,
           c.ft4BgDepth,        c.ft4BgDeepOsd,         c.ft4BgAltPass,
           c.ft4BgTwoSlicings,  c.ft4BgResidual,        c.ft4Sensitivity,
           c.ft4BgSensitivity,  c.ft4QsoRxfSensitivity, c.ft4BgQsoRxfSensitivity};
  o.ft2 = {c.ft2Depth,         c.ft2AltPass,       c.ft2TwoSlicings, c.ft2Ensemble,
           c.ft2DeepOsd,       c.ft2BgEnsemble,    c.ft2BgDepth,     c.ft2BgDeepOsd,
           c.ft2BgAltPass,     c.ft2BgTwoSlicings, c.ft2BgResidual,  c.ft2Sensitivity,
           c.ft2BgSensitivity, c.ft2RxfSens,       c.ft2BgRxfSens};
  return o;
}
