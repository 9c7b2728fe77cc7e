// The live receive path: the audio streams steered from the window, the
// waterfall, each spectrum step of the period and its hand-over to the
// decoder, the recording of the period, and the receiving controls.

#include <cmath>

#include <QLabel>
#include <QtConcurrent>

#include "audio/detector.h"
#include "audio/modulator.h"
#include "audio/soundinput.h"
#include "audio/soundoutput.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/noninheritingprocess.h"
#include "core/radio.h"
#include "core/version.h"
#include "lib/dec_data.h"
#include "lib/dsp/symspec.h"
#include "lib/dsp/wspr_downsample.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/decode_request.h"
#include "mainwindow/station/recordings.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

namespace
{
  bool starts(QString const &mode, char const *prefix)
  {
    return mode.startsWith(QLatin1String(prefix));
  }

  // The period index of a moment, as the decoder's time budget counts it.
  int period_index(qint64 msOfDay, double period)
  {
    if (period <= 0)
      return 0;
    double t = msOfDay / 1000.0 - (period >= 7.5 ? 5.0 : period / 3.0);
    if (t < 0)
      t += 86400.0;
    return static_cast<int>(t / period);
  }
}

void MainWindow::setupReceive()
{
  qRegisterMetaType<QAudioDeviceInfo>("QAudioDeviceInfo");
  qRegisterMetaType<AudioDevice *>("AudioDevice*");
  qRegisterMetaType<SoundOutput *>("SoundOutput*");
  m_wideGraph = std::make_unique<WideGraph>(m_settings, m_clock);
  m_symspec = std::make_unique<SymspecState>();
  m_wsprState = std::make_unique<WsprState>();
  m_spectrum.assign(6827, 0.0f);

  // Every command to the audio objects is a queued call into the "Audio"
  // thread, executed there in the order it was given.
  connect(this, &MainWindow::initializeAudioOutputStream, m_soundOutput,
          [this](QAudioDeviceInfo device, unsigned channels, unsigned frames) {
            m_soundOutput->setFormat(device, channels, static_cast<int>(frames));
          });
  connect(this, &MainWindow::startAudioInputStream, m_soundInput,
          [this](QAudioDeviceInfo const &device, int factor, AudioDevice *sink, unsigned frames,
                 AudioDevice::Channel channel) {
            m_soundInput->start(device, static_cast<int>(frames), sink,
                                static_cast<unsigned>(factor), channel);
          });
  connect(this, &MainWindow::suspendAudioInputStream, m_soundInput, &SoundInput::suspend);
  connect(this, &MainWindow::resumeAudioInputStream, m_soundInput, &SoundInput::resume);
  connect(this, &MainWindow::FFTSize, m_detector, &Detector::setBlockSize);
  connect(m_soundInput, &SoundInput::error, this, &MainWindow::showSoundInError);
  connect(m_soundOutput, &SoundOutput::error, this, &MainWindow::showSoundOutError);
  connect(m_detector, &Detector::framesWritten, this, &MainWindow::dataSink);
  connect(m_config.get(), &Configuration::transceiver_TCIframesWritten, this,
          &MainWindow::dataSink);
  connect(m_config.get(), &Configuration::transceiver_TCImodActive, this,
          &MainWindow::tci_mod_active);

  connect(m_wideGraph.get(), &WideGraph::freezeDecode2, this, &MainWindow::freezeDecode);
  connect(this, &MainWindow::finished, m_wideGraph.get(), &WideGraph::close);

  m_killFileTimer.setSingleShot(true);
  connect(&m_killFileTimer, &QTimer::timeout, this, &MainWindow::killFile);
  connect(&m_saveWavWatcher, &QFutureWatcher<QString>::finished, this, [this] {
    QString const error = m_saveWavWatcher.result();
    if (!error.isEmpty())
      // Queued: the saver's result arrives between two ticks of the cycle.
      KOVAMessageBox::critical_message(this, QString {}, tr("Error Writing WAV File"), error);
  });
  connect(&m_readWavWatcher, &QFutureWatcher<QStringList>::finished, this, &MainWindow::diskDat);

  m_saveMode = recordings::save_mode_from_setting(m_common.saveWav);
  applyReceiveMode();
  if (ui->actionRemove_after_30days->isChecked())
    removeOldSavedFiles();
}

void MainWindow::applyReceiveMode()
{
  m_state.setPeriod(receive_path::period_seconds(m_state.mode(), m_msk144Period));
  m_symbolSamples = receive_path::symbol_samples(m_state.mode());
  m_FFTSize = static_cast<unsigned>(m_symbolSamples / 2);
  if (!m_tciAudio && m_detector)
    m_detector->m_period = m_state.period();
  emit FFTSize(m_FFTSize);
  if (m_wideGraph) {
    m_wideGraph->setPeriod(m_state.period(), m_symbolSamples);
    m_wideGraph->setMode(m_state.mode());
    m_wideGraph->setModeTx(m_state.modeTx());
  }
  setStopHSym();
}

void MainWindow::setStopHSym()
{
  bool const foxHound = m_common.superFoxMode && m_common.enableHoundMode;
  m_stopHSym = decode_request::stop_half_symbol(m_state.mode(), m_common.swlMode, m_common.ft8EarlyStart,
                                                foxHound, m_config && m_config->decode_at_52s());
}

void MainWindow::monitor(bool on)
{
  {
    QSignalBlocker quiet {ui->monitorButton};
    ui->monitorButton->setChecked(on);
  }
  if (!on) {
    // With TCI audio the rig link carries the receive audio; it is not ours
    // to pause here.
    if (!m_tciAudio)
      emit suspendAudioInputStream();
    m_monitoring = false;
    return;
  }
  m_diskData = false;
  if (m_wideGraph)
    m_wideGraph->setCqOrigin(static_cast<qint64>(m_state.dialFrequency()), m_state.mode(), false);
  if (!m_monitoring) {
    m_monitorStartMs = m_clock->currentMSecsSinceEpoch2();
    if (!m_tciAudio)
      emit resumeAudioInputStream();
    int const adjust = m_lateStartAdjust == -1 ? 2 : m_lateStartAdjust == -2 ? 4 : 0;
    if (auto const ds = receive_path::late_start_ds(m_state.mode(), m_monitorStartMs % 86400000, adjust))
      m_lateStartDs = *ds;
    m_lateStartAdjust = 0;
  }
  m_monitoring = true;
}

void MainWindow::dataSink(qint64 frames)
{
  dec_data.params.disk_data = m_diskData ? 1 : 0;
  if (m_state.mode() == QLatin1String("MSK144")) {
    m_lateStartDs = 0;
    return;
  }
  int const trmin = static_cast<int>(m_state.period() / 60);
  auto const range = decode_request::decode_bandwidth(m_decodeBandwidth);
  if (starts(m_state.mode(), "FT") && range.low >= 0) {
    dec_data.params.freq_low = range.low;
    dec_data.params.freq_high = range.high;
  } else {
    dec_data.params.freq_low = m_wideGraph->nStartFreq();
    dec_data.params.freq_high = m_wideGraph->Fmax();
  }
  float px = 0.0f;
  float df3 = 0.0f;
  int npts8 = 0;
  int const k = static_cast<int>(qBound<qint64>(0, frames, kova::rx_samples));
  if (!symspec(*m_symspec, dec_data, k, trmin, m_symbolSamples, px, m_spectrum.data(), df3, m_ihsym,
               npts8))
    return;
  if (m_state.mode() == QLatin1String("WSPR-2"))
    wspr_downsample(*m_wsprState, dec_data.id2, k);
  if (m_ihsym <= 0)
    return;

  ui->signal_meter_widget->setValue(px);
  if (m_monitoring || m_diskData)
    m_wideGraph->dataSink2(m_spectrum.data(), df3, m_ihsym, m_diskData ? 1 : 0);

  setStopHSym();
  int const stop = m_stopHSym;
  if (m_ihsym == 3 * stop / 4)
    m_decodeDialFreq = m_state.dialFrequency();

  qint64 const nowMs = m_clock->currentMSecsSinceEpoch2();
  receive_path::Inputs in;
  in.mode = m_state.mode();
  in.ihsym = m_ihsym;
  in.stopHSym = stop;
  in.lateStartDs = m_lateStartDs;
  in.symbolSamples = m_symbolSamples;
  in.diskData = m_diskData;
  in.modeChanged = m_modeChanged;
  in.nowMs = nowMs;
  in.monitorStartMs = m_monitorStartMs;
  auto const step = m_periodWatch.step(in);
  m_ihsym = step.ihsym;
  m_lateStartDs = step.lateStartDs;
  if (step.lostAudio) {
    setBandLabelColour(step.lostAudio->colour);
    if (step.lostAudio->shown) {
      ui->label_6->setText(tr("lost audio ") + QString::number(step.lostAudio->blocks));
      if (m_config->write_decoded_debug())
        writeToALLTXT(QStringLiteral("Lost audio blocks: ") +
                      QString::number(step.lostAudio->blocks));
    }
    m_audioLossMarked = true;
  }
  if (!step.periodEnd)
    return;

  if (m_decodeDialFreq == 0)
    m_decodeDialFreq = m_state.dialFrequency();
  m_dataAvailable = true;
  dec_data.params.samples_over_8 = m_symbolSamples * m_ihsym / 16;
  dec_data.params.new_data = 1;
  dec_data.params.decode_again = 0;
  dec_data.params.freeze_decode = 0;
  dec_data.params.hsym_stop = stop;

  bool const wspr = starts(m_state.mode(), "WSPR");
  if (!decoderBusy() && !wspr) {
    int const p = period_index(nowMs % 86400000, m_state.period());
    bool const bg = (m_state.mode() == QLatin1String("FT8") && m_common.ft8BgEnabled) ||
                    (m_state.mode() == QLatin1String("FT4") && m_common.ft4BgEnabled) ||
                    (m_state.mode() == QLatin1String("FT2") && m_common.ft2BgEnabled);
    m_periodWatch.requested(nowMs);
    if (!m_diskData && bg && p == m_txPeriodIndex) {
      // The decoder's background pass is still busy with the transmission.
      if (m_config->write_decoded_debug())
        writeToALLTXT(QStringLiteral("Decode skipped: own TX period, TX background running"));
      m_periodDecoded = false;
      m_killFileTimer.start(static_cast<int>(m_state.period() * 750));
    } else {
      decode();
      if (!m_audioLossMarked) {
        setBandLabelColour(QStringLiteral("#fdedc5"));
        ui->label_6->setText(tr("Band"));
      }
    }
  }
  m_lateStartDs = 0;
  if (!m_diskData && (m_saveMode != 0 || wspr))
    saveRecording(nowMs);
  if (wspr && !decoderBusy()) {
    startWsprDecoder(static_cast<double>(m_decodeDialFreq) / 1e6,
                     m_fnameWE + QStringLiteral(".wav"));
  }
  m_wsprDecodeDone = true;
}

void MainWindow::saveRecording(qint64 nowMs)
{
  QDateTime const now = QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC);
  m_fnameWE = m_config->save_directory().filePath(recordings::period_name(now, m_state.mode(), m_state.period()));
  m_keepFileName.clear();
  int const n = qMin(recordings::samples_per_period(m_state.mode(), m_state.period()), kova::rx_samples);
  // The audio thread goes on filling the array with the next period while
  // the file is written: the writer gets its own copy, taken now. Samples
  // that have not arrived yet are silence, not the previous period's.
  int const have = qBound(0, load_sample_count(dec_data), n);
  QVector<short> samples(n, 0);
  std::copy(dec_data.id2, dec_data.id2 + have, samples.begin());
  QString const myCall = m_config->my_callsign();
  QString const myGrid = m_config->my_grid();
  QString const mode = m_state.mode();
  QString const dial = Radio::frequency_MHz_string(m_state.dialFrequency());
  QString const dxCall = m_state.dxCall();
  QString const dxGrid = m_state.dxGrid();
  QString const title = program_title(revision());
  QDateTime const localNow = m_clock->currentDateTime2();
  QString const name = m_fnameWE;
  m_saveWavWatcher.setFuture(QtConcurrent::run([=] {
    return recordings::save_wave_file(name, samples, myCall, myGrid, mode, dial, dxCall, dxGrid,
                                      localNow, title);
  }));
  if (starts(m_state.mode(), "WSPR")) {
    QString const c2 = m_fnameWE + QStringLiteral(".c2");
    if (savec2(*m_wsprState, c2, 120, m_state.dialFrequency() / 1e6) != 0)
      KOVAMessageBox::warning_message(this, QString {}, tr("Error saving c2 file"), c2);
  }
}

void MainWindow::periodDecodeClosed(bool decoded)
{
  m_periodDecoded = decoded;
  if (!m_diskData)
    m_killFileTimer.start(static_cast<int>(m_state.period() * 750));
}

void MainWindow::killFile()
{
  if (recordings::delete_current(m_fnameWE, m_saveMode, m_periodDecoded, m_keepFileName)) {
    QFile::remove(m_fnameWE + QStringLiteral(".wav"));
    if (m_state.mode().startsWith(QLatin1String("WSPR")))
      QFile::remove(m_fnameWE + QStringLiteral(".c2"));
  }
  initLogIfNeeded();
}

void MainWindow::removeOldSavedFiles()
{
  QDir const dir = m_config->save_directory();
  int const removed = save_purge::purge(dir, QDateTime::currentDateTimeUtc(), 30);
  if (removed > 0)
    std::printf("Save: removed %d saved files older than %d days from %s\n", removed, 30,
                dir.absolutePath().toLocal8Bit().constData());
  std::fflush(stdout);
}

void MainWindow::freezeDecode(int n)
{
  if (decoderBusy())
    return;
  if (n % 100 == 2)
    on_DecodeButton_clicked(false);
  if (!(m_common.superFoxMode && m_common.enableHoundMode && m_state.mode() == QLatin1String("FT8")))
    dec_data.params.freeze_decode = 1;
}

void MainWindow::tci_mod_active(bool on)
{
  m_tciModActive = on;
}

void MainWindow::showAudioError(QString const &text, QString const &message)
{
  // Queued from the audio thread; shown without a nested loop so that the
  // cycle keeps running behind the box.
  auto *box = new KOVAMessageBox {this};
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setIcon(QMessageBox::Critical);
  box->setText(text);
  box->setInformativeText(message);
  box->setStandardButtons(QMessageBox::Ok);
  box->translate_buttons();
  box->open();
}

void MainWindow::showSoundInError(QString const &message)
{
  showAudioError(tr("Error in SoundInput"), message);
}

void MainWindow::showSoundOutError(QString const &message)
{
  showAudioError(tr("Error in SoundOutput"), message);
}

void MainWindow::on_monitorButton_clicked(bool checked)
{
  if (m_state.transmitting()) {
    QSignalBlocker quiet {ui->monitorButton};
    ui->monitorButton->setChecked(false);
    return;
  }
  monitor(checked);
  if (!checked)
    initLogIfNeeded();
}

void MainWindow::on_stopButton_clicked()
{
  monitor(false);
  m_decodeAllFiles = false;
  if (!m_state.transmitting())
    initLogIfNeeded();
}

void MainWindow::on_DecodeButton_clicked(bool)
{
  if (m_state.mode() == QLatin1String("MSK144") || !m_wsprDecodeDone) {
    ui->DecodeButton->setChecked(false);
    return;
  }
  if (decoderBusy() || m_state.mode() == QLatin1String("WSPR-2"))
    return;
  dec_data.params.new_data = 0;
  dec_data.params.decode_again = 1;
  decode();
}

void MainWindow::on_hintButton_clicked(bool) {}

void MainWindow::on_swlButton_clicked(bool) {}

void MainWindow::on_AGCcButton_clicked(bool) {}

void MainWindow::on_filterButton_clicked(bool) {}

void MainWindow::on_bypassButton_clicked(bool) {}

void MainWindow::on_candListSpinBox_valueChanged(int) {}

void MainWindow::on_S_meter_button_clicked(bool) {}
