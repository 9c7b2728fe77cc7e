// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/cycle/receive_control.h"

#include <cmath>
#include <cstdio>

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>

#include "audio/detector.h"
#include "audio/soundinput.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/radio.h"
#include "core/version.h"
#include "lib/dsp/symspec.h"
#include "lib/dsp/wspr_downsample.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/cycle/window_settings.h"
#include "mainwindow/station/decode_request.h"
#include "mainwindow/station/recordings.h"
#include "mainwindow/station/replay.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/station/tx_keying.h"
#include "settings/configuration.h"
#include "widgets/signalmeter.h"
#include "widgets/widegraph.h"

namespace
{
  bool starts(QString const &mode, char const *prefix)
  {
    // A plain prefix test on the mode's name, so "FT" matches FT8, FT4 and FT2, and "WSPR" matches
    // WSPR-2.
    return mode.startsWith(QLatin1String(prefix));
  }

  // The period index of a moment, as the decoder's time budget counts it.
  int period_index(qint64 msOfDay, double period)
  {
    // A period of zero or less would divide by zero below; every moment then counts as period 0.
    if (period <= 0)
      return 0;
    // Periods of 7.5 s and longer are shifted back 5 s, shorter ones by a third of a period. For
    // example, msOfDay 30,000 with period 15 gives t = 25 s and index 1.
    double t = msOfDay / 1000.0 - (period >= 7.5 ? 5.0 : period / 3.0);
    // Just after midnight t goes negative and wraps to the previous day. For example, msOfDay
    // 2,000 with period 15 gives t = 86,397 s and index 5,759.
    if (t < 0)
      t += 86400.0;
    return static_cast<int>(t / period);
  }
}

ReceiveControl::ReceiveControl(View const &view, QWidget &window, StationState &state,
                               Configuration *config, KOVADateTime *clock,
                               window_settings::Common &common, WideGraph &wideGraph,
                               Detector *detector, SoundInput *soundInput,
                               WorkerThread const &audioThread, AllTxtLines &allTxt,
                               Readings const &readings, Host &host)
  : m_view {view}
  , m_window {&window}
  , m_state {state}
  , m_config {config}
  , m_clock {clock}
  , m_common {common}
  , m_wideGraph {&wideGraph}
  , m_detector {detector}
  , m_soundInput {soundInput}
  , m_audioThread {audioThread}
  , m_allTxt {allTxt}
  , m_readings {readings}
  , m_host {host}
{
  m_symspec = std::make_unique<SymspecState>();
  m_wsprState = std::make_unique<WsprState>();
  m_spectrum.assign(6827, 0.0f);

  // Single shot: each period end or skipped decode restarts it, so one deletion runs per period.
  m_killFileTimer.setSingleShot(true);
  connect(&m_killFileTimer, &QTimer::timeout, this, &ReceiveControl::killFile);
  // The saver runs on the pool and returns an error text; empty means the file was written.
  connect(&m_saveWavWatcher, &QFutureWatcher<QString>::finished, this, [this] {
    QString const error = m_saveWavWatcher.result();
    if (!error.isEmpty())
      // Queued: the saver's result arrives between two ticks of the cycle.
      KOVAMessageBox::critical_message(
          m_window, QString {}, QCoreApplication::translate("MainWindow", "Error Writing WAV File"),
          error);
  });
  connect(&m_readWavWatcher, &QFutureWatcher<QStringList>::finished, this,
          &ReceiveControl::diskDat);

  connect(m_view.monitorButton, &QAbstractButton::clicked, this,
          &ReceiveControl::monitorButtonClicked);
  connect(m_view.filterButton, &QAbstractButton::clicked, this,
          &ReceiveControl::filterButtonClicked);
  connect(m_view.AGCcButton, &QAbstractButton::clicked, this, &ReceiveControl::agcButtonClicked);
  connect(m_view.DecodeButton, &QAbstractButton::clicked, this,
          &ReceiveControl::decodeButtonClicked);
  // Each switch of the mode sets the receive path and the waterfall up for
  // it.
  connect(&m_state, &StationState::modeSwitched, this, &ReceiveControl::applyReceiveMode);
  // Leaving WSPR-2 drops the recording of the period under way with its
  // .c2 file, as a WSPR period's own end would.
  m_modeLeft = m_state.mode();
  // The previous mode is held in m_modeLeft, so the cleanup uses the mode being left rather than
  // the new one.
  connect(&m_state, &StationState::modeChanged, this, [this](QString const &mode) {
    if (m_modeLeft == QLatin1String("WSPR-2"))
      killFileOf(m_modeLeft);
    m_modeLeft = mode;
  });
}

ReceiveControl::~ReceiveControl() = default;

bool ReceiveControl::tciAudio() const
{
  return m_state.tciAudio();
}

void ReceiveControl::start()
{
  // The save mode comes from the settings first, because the receive setup and the period ends
  // that follow read it from the state.
  m_state.setSaveMode(recordings::save_mode_from_setting(m_common.saveWav));
  applyReceiveMode();
  if (m_view.actionRemove_after_30days->isChecked())
    removeOldSavedFiles();
}

void ReceiveControl::applyReceiveMode()
{
  // Order matters: period and symbol samples first, because the FFT size, the detector, the
  // waterfall and the stop step are all derived from them.
  m_state.setPeriod(receive_path::period_seconds(m_state.mode(), m_state.msk144Period()));
  m_state.setSymbolSamples(receive_path::symbol_samples(m_state.mode()));
  // The FFT size is half a symbol. It is also the block size that diskDat steps through when
  // replaying.
  m_FFTSize = static_cast<unsigned>(m_state.symbolSamples() / 2);
  // With TCI audio the detector is not ours to drive, so its period is left alone.
  if (!tciAudio() && m_detector)
    m_detector->m_period = m_state.period();
  emit FFTSize(m_FFTSize);
  if (m_wideGraph) {
    m_wideGraph->setPeriod(m_state.period(), m_state.symbolSamples());
    m_wideGraph->setMode(m_state.mode());
    m_wideGraph->setModeTx(m_state.modeTx());
  }
  setStopHSym();
}

void ReceiveControl::setStopHSym()
{
  bool const foxHound = m_common.superFoxMode && m_state.houndMode();
  // The stop half-symbol depends on the mode and on several options. It is recomputed on each sink
  // step, so an option switched mid-period takes effect at once.
  m_stopHSym =
      decode_request::stop_half_symbol(m_state.mode(), m_common.swlMode, m_common.ft8EarlyStart,
                                       foxHound, m_config && m_config->decode_at_52s());
}

void ReceiveControl::monitor(bool on)
{
  {
    // Blocked so that setting the button in code does not pass through its own signal connections.
    QSignalBlocker quiet {m_view.monitorButton};
    m_view.monitorButton->setChecked(on);
  }
  if (!on) {
    // With TCI audio the rig link carries the receive audio; it is not ours
    // to pause here.
    if (!tciAudio())
      emit suspendAudioInputStream();
    m_state.setMonitoring(false);
    return;
  }
  m_state.setDiskData(false);
  if (m_wideGraph)
    m_wideGraph->setCqOrigin(static_cast<qint64>(m_state.dialFrequency()), m_state.mode(), false);
  // Only a fresh start stamps the start time and works out a late start; switching on while
  // already monitoring just keeps the state on.
  if (!m_state.monitoring()) {
    m_monitorStartMs = m_clock->currentMSecsSinceEpoch2();
    if (!tciAudio())
      emit resumeAudioInputStream();
    // An adjust request of -1 becomes 2, -2 becomes 4, and anything else becomes 0. It is used
    // once and then cleared.
    int const adjust = m_lateStartAdjust == -1 ? 2 : m_lateStartAdjust == -2 ? 4 : 0;
    if (auto const ds =
            receive_path::late_start_ds(m_state.mode(), m_monitorStartMs % 86400000, adjust))
      m_state.setLateStartDs(*ds);
    m_lateStartAdjust = 0;
  }
  m_state.setMonitoring(true);
  // The mark of the last message sent goes once the station listens again.
  emit receiverStarted();
}

void ReceiveControl::dataSink(qint64 frames)
{
  // Tells the decoder whether these samples come from a file or from live audio.
  dec_data.params.disk_data = m_state.diskData() ? 1 : 0;
  // MSK144 has its own cutter: the frame count is handed to Msk144Control, and none of the
  // half-symbol stepping below runs.
  if (m_state.mode() == QLatin1String("MSK144")) {
    m_state.setLateStartDs(0);
    emit mskSamplesToTake(frames);
    return;
  }
  // Whole minutes of the period, truncated: 15 s gives 0, 60 s gives 1, 120 s gives 2.
  int const trmin = static_cast<int>(m_state.period() / 60);
  auto const range = decode_request::decode_bandwidth(m_readings.decodeBandwidth());
  // FT modes use the configured decode bandwidth when it has a low edge; otherwise the waterfall's
  // visible range bounds the decode.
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
  // The frame count is clamped to the sample array, so a negative or oversized count cannot index
  // past it.
  int const k = static_cast<int>(qBound<qint64>(0, frames, kova::rx_samples));
  // symspec returning false leaves this step out entirely, with no meter, waterfall or period
  // check.
  if (!symspec(*m_symspec, dec_data, k, trmin, m_state.symbolSamples(), px, m_spectrum.data(), df3,
               m_ihsym, npts8))
    return;
  if (m_state.mode() == QLatin1String("WSPR-2"))
    wspr_downsample(*m_wsprState, dec_data.id2, k);
  // No half-symbol completed yet, so there is nothing to show.
  if (m_ihsym <= 0)
    return;

  m_view.signal_meter_widget->setValue(px);
  // The waterfall is fed only while listening or replaying, not from stale samples while idle.
  if (m_state.monitoring() || m_state.diskData())
    m_wideGraph->dataSink2(m_spectrum.data(), df3, m_ihsym, m_state.diskData() ? 1 : 0);

  setStopHSym();
  int const stop = m_stopHSym;
  // The dial is captured at three quarters of the stop step; with integer division a stop of 50
  // gives step 37. This captures the dial the period was mostly received on.
  if (m_ihsym == 3 * stop / 4)
    m_decodeDialFreq = m_state.dialFrequency();

  qint64 const nowMs = m_clock->currentMSecsSinceEpoch2();
  receive_path::Inputs in;
  in.mode = m_state.mode();
  in.ihsym = m_ihsym;
  in.stopHSym = stop;
  in.lateStartDs = m_state.lateStartDs();
  in.symbolSamples = m_state.symbolSamples();
  in.diskData = m_state.diskData();
  in.modeChanged = m_readings.modeChangePending();
  in.nowMs = nowMs;
  in.monitorStartMs = m_monitorStartMs;
  // The period watch may rewrite the step count and late start, and decides whether audio was lost
  // and whether the period ended.
  auto const step = m_periodWatch.step(in);
  m_ihsym = step.ihsym;
  m_state.setLateStartDs(step.lateStartDs);
  if (step.lostAudio) {
    setBandLabelColour(step.lostAudio->colour);
    if (step.lostAudio->shown) {
      m_view.label_6->setText(QCoreApplication::translate("MainWindow", "lost audio ") +
                              QString::number(step.lostAudio->blocks));
      if (m_config->write_decoded_debug())
        m_allTxt.writeToALLTXT(QStringLiteral("Lost audio blocks: ") +
                               QString::number(step.lostAudio->blocks));
    }
    // Keeps the lost-audio text up: the Band label is restored below only while this flag is
    // clear.
    m_audioLossMarked = true;
  }
  if (!step.periodEnd)
    return;

  // If the three-quarter step was never reached, for example on a late start, the current dial
  // stands in.
  if (m_decodeDialFreq == 0)
    m_decodeDialFreq = m_state.dialFrequency();
  m_state.setDataAvailable(true);
  // Each half-symbol step holds symbolSamples/2 samples, and the field counts eighths. So 1920
  // samples per symbol times 50 steps gives 1920 × 50 / 16 = 6,000.
  dec_data.params.samples_over_8 = m_state.symbolSamples() * m_ihsym / 16;
  dec_data.params.new_data = 1;
  dec_data.params.decode_again = 0;
  dec_data.params.freeze_decode = 0;
  dec_data.params.hsym_stop = stop;

  bool const wspr = starts(m_state.mode(), "WSPR");
  // WSPR is decoded from the saved file further down, and a busy decoder gets no second request.
  if (!m_state.decoderBusy() && !wspr) {
    int const p = period_index(nowMs % 86400000, m_state.period());
    bool const bg = (m_state.mode() == QLatin1String("FT8") && m_common.ft8BgEnabled) ||
                    (m_state.mode() == QLatin1String("FT4") && m_common.ft4BgEnabled) ||
                    (m_state.mode() == QLatin1String("FT2") && m_common.ft2BgEnabled);
    m_periodWatch.requested(nowMs);
    // Live audio only: with background decoding on for the mode, the period we transmitted in is
    // not decoded again.
    if (!m_state.diskData() && bg && p == m_state.txPeriodIndex()) {
      // The decoder's background pass is still busy with the transmission.
      if (m_config->write_decoded_debug())
        m_allTxt.writeToALLTXT(
            QStringLiteral("Decode skipped: own TX period, TX background running"));
      m_periodDecoded = false;
      // The file cleanup still runs three quarters of a period later (period seconds × 750 ms).
      // m_periodDecoded is false, so the kept-or-deleted rule sees an undecoded period.
      m_killFileTimer.start(static_cast<int>(m_state.period() * 750));
      emit ownTxPeriodSkipped();
    } else {
      emit decodeToRun();
      if (!m_audioLossMarked) {
        setBandLabelColour(QStringLiteral("#fdedc5"));
        m_view.label_6->setText(QCoreApplication::translate("MainWindow", "Band"));
      }
    }
  }
  m_state.setLateStartDs(0);
  // WSPR always writes its recording, whatever the save mode, because its decoder reads the .wav
  // named below. Replayed files are never saved again.
  if (!m_state.diskData() && (m_state.saveMode() != 0 || wspr))
    saveRecording(nowMs);
  // The WSPR decoder gets the captured dial in MHz and the file just started.
  if (wspr && !m_state.decoderBusy()) {
    emit wsprDecodeToStart(static_cast<double>(m_decodeDialFreq) / 1e6,
                           m_fnameWE + QStringLiteral(".wav"));
  }
  m_wsprDecodeDone = true;
}

void ReceiveControl::saveRecording(qint64 nowMs)
{
  // The file name comes from the UTC time, the mode and the period; m_fnameWE holds it without
  // extension for the later deletion.
  QDateTime const now = QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC);
  m_fnameWE = m_config->save_directory().filePath(
      recordings::period_name(now, m_state.mode(), m_state.period()));
  m_keepFileName.clear();
  int const n =
      qMin(recordings::samples_per_period(m_state.mode(), m_state.period()), kova::rx_samples);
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
  // The lambda captures by value, so the pool thread works only on these copies while the window
  // goes on.
  m_saveWavWatcher.setFuture(QtConcurrent::run([=] {
    return recordings::save_wave_file(name, samples, myCall, myGrid, mode, dial, dxCall, dxGrid,
                                      localNow, title);
  }));
  if (starts(m_state.mode(), "WSPR")) {
    QString const c2 = m_fnameWE + QStringLiteral(".c2");
    // Told after the audio hand-over: a modal box inside it would hold up
    // the blocks that follow.
    if (savec2(*m_wsprState, c2, 120, m_state.dialFrequency() / 1e6) != 0)
      QTimer::singleShot(0, this, [window = m_window, c2] {
        KOVAMessageBox::warning_message(
            window, QString {}, QCoreApplication::translate("MainWindow", "Error saving c2 file"),
            c2);
      });
  }
}

void ReceiveControl::periodDecodeClosed(bool decoded)
{
  // The decode outcome is kept for killFile. Replays start no timer, so a loaded file is never
  // deleted.
  m_periodDecoded = decoded;
  if (!m_state.diskData())
    m_killFileTimer.start(static_cast<int>(m_state.period() * 750));
}

void ReceiveControl::killFile()
{
  killFileOf(m_state.mode());
}

void ReceiveControl::killFileOf(QString const &mode)
{
  // delete_current weighs the save mode, whether the period decoded, and a kept name. When it says
  // so, the .wav goes, and for WSPR modes its .c2 goes too.
  if (recordings::delete_current(m_fnameWE, m_state.saveMode(), m_periodDecoded, m_keepFileName)) {
    QFile::remove(m_fnameWE + QStringLiteral(".wav"));
    if (mode.startsWith(QLatin1String("WSPR")))
      QFile::remove(m_fnameWE + QStringLiteral(".c2"));
  }
  // The log is initialised on every call, whether or not a file was removed.
  initLogIfNeeded();
}

void ReceiveControl::removeOldSavedFiles()
{
  QDir const dir = m_config->save_directory();
  // Files older than 30 days at the current UTC time are purged. The count is printed only when
  // something went.
  int const removed = save_purge::purge(dir, QDateTime::currentDateTimeUtc(), 30);
  if (removed > 0)
    std::printf("Save: removed %d saved files older than %d days from %s\n", removed, 30,
                dir.absolutePath().toLocal8Bit().constData());
  std::fflush(stdout);
}

namespace
{
  // Indexed by save mode 0 to 2; a mode outside that range leaves all three actions unchecked.
  char const *const save_actions[] = {"actionNone", "actionSave_decoded", "actionSave_all"};
}

void ReceiveControl::chooseSaveMode(int mode)
{
  m_state.setSaveMode(mode);
  m_common.saveWav = mode;
  for (int i = 0; i < 3; ++i)
    m_host.setChecked(save_actions[i], i == mode);
}

void ReceiveControl::watchWavSave(QFuture<QString> const &save)
{
  m_saveWavWatcher.setFuture(save);
}

void ReceiveControl::freezeDecode(int n)
{
  if (m_state.decoderBusy())
    return;
  // A code whose last two digits are 2 (2, 102, …) also presses Decode.
  if (n % 100 == 2)
    decodeButtonClicked();
  // The SuperFox hound in FT8 never freezes the decode; every other case marks the next decode as
  // frozen.
  if (!(m_common.superFoxMode && m_state.houndMode() && m_state.mode() == QLatin1String("FT8")))
    dec_data.params.freeze_decode = 1;
}

void ReceiveControl::tci_mod_active(bool on)
{
  m_tciModActive = on;
}

void ReceiveControl::showAudioError(QString const &text, QString const &message)
{
  // Queued from the audio thread; shown without a nested loop so that the
  // cycle keeps running behind the box.
  auto *box = new KOVAMessageBox {m_window};
  // Deleted on close and opened without exec, so no nested event loop holds up the receive cycle.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setIcon(QMessageBox::Critical);
  box->setText(text);
  box->setInformativeText(message);
  box->setStandardButtons(QMessageBox::Ok);
  box->translate_buttons();
  box->open();
}

void ReceiveControl::showSoundInError(QString const &message)
{
  showAudioError(QCoreApplication::translate("MainWindow", "Error in SoundInput"), message);
}

void ReceiveControl::showSoundOutError(QString const &message)
{
  showAudioError(QCoreApplication::translate("MainWindow", "Error in SoundOutput"), message);
}

void ReceiveControl::monitorButtonClicked(bool checked)
{
  // A band change of the program's own (a hop, a QSY it asked for) switches
  // Monitor off and on again: that is no reason to stop hopping.
  if (!checked && !m_state.programBandChange())
    emit hoppingToStop(QCoreApplication::translate("MainWindow", "Monitor is off"));
  bool const wasMonitoring = m_state.monitoring();
  // The transmitter owns the receiver: the button is pushed back off and the monitoring state is
  // left untouched. The hop stop above has already been emitted.
  if (m_state.transmitting()) {
    QSignalBlocker quiet {m_view.monitorButton};
    m_view.monitorButton->setChecked(false);
    return;
  }
  // Records whether the operator, not the program, switched Monitor off.
  m_monitorOffByUser = !checked;
  monitor(checked);
  if (!checked)
    initLogIfNeeded();
  // Only a real off-to-on change asks to return to the last monitored dial.
  if (checked && !wasMonitoring && m_state.monitoring() && m_config &&
      m_config->monitor_last_used())
    emit monitoredDialToReturn();
}

void ReceiveControl::setBandLabelColour(QString const &colour)
{
  emit bandLabelColourToSet(colour);
}

void ReceiveControl::initLogIfNeeded()
{
  emit logToInit();
}

void ReceiveControl::setDecodeAllFiles(bool on)
{
  emit decodeAllFilesToSet(on);
}

void ReceiveControl::resetTxWatchdog()
{
  emit watchdogToReset();
}

void ReceiveControl::flipTxSubmode()
{
  emit txSubmodeToFlip();
}

void ReceiveControl::stopButtonClicked()
{
  monitor(false);
  setDecodeAllFiles(false);
  if (!m_state.transmitting())
    initLogIfNeeded();
}

void ReceiveControl::decodeButtonClicked()
{
  // In MSK144, or before the previous WSPR period's handover, the button is only released rather
  // than starting a decode.
  if (m_state.mode() == QLatin1String("MSK144") || !m_wsprDecodeDone) {
    emit decodeButtonToRelease();
    // MSK144 decodes the loaded recording again.
    if (m_state.mode() == QLatin1String("MSK144") && m_state.diskData() && !m_state.monitoring())
      emit mskRecordingToPlay();
    return;
  }
  // WSPR-2 has no decode-again; a busy decoder is not asked twice.
  if (m_state.decoderBusy() || m_state.mode() == QLatin1String("WSPR-2"))
    return;
  // Decode again: the same samples, not a new period.
  dec_data.params.new_data = 0;
  dec_data.params.decode_again = 1;
  emit decodeToRun();
}

void ReceiveControl::openFile()
{
  QString const path = QFileDialog::getOpenFileName(
      m_window, QCoreApplication::translate("MainWindow", "Open File"), m_replayPath,
      QCoreApplication::translate("MainWindow", "TARN Files (*.wav)"));
  if (path.isEmpty())
    return;
  setDecodeAllFiles(false);
  openRecording(path);
}

void ReceiveControl::openNextInDirectory()
{
  QFileInfo const current {m_replayPath};
  // Only files after the current one are considered; when just one remains it is the last, so
  // decode-all is switched off before opening it.
  QStringList const next = replay::files_after(current.dir(), current.fileName());
  if (next.isEmpty()) {
    setDecodeAllFiles(false);
    return;
  }
  if (next.size() == 1)
    setDecodeAllFiles(false);
  openRecording(current.dir().filePath(next.first()));
}

void ReceiveControl::decodeRemainingFiles()
{
  setDecodeAllFiles(true);
  openNextInDirectory();
}

void ReceiveControl::openRecording(QString const &path)
{
  // A second open is ignored while the decoder or a previous read is still working on the sample
  // array.
  if (!m_config || m_state.decoderBusy() || m_readWavWatcher.isRunning())
    return;
  monitor(false);
  m_replayPath = path;
  m_state.setDiskData(true);
  QString const name = QFileInfo {path}.fileName();
  emit replayNameToShow(name);
  if (m_state.mode().startsWith(QLatin1String("WSPR"))) {
    if (m_config->write_decoded() || m_config->write_decoded_debug())
      m_allTxt.writeToALLTXT(QStringLiteral("Reading wav file ") + name);
    // The WSPR decoder reads the file itself. With no dial given, the sample array is not filled
    // here.
    emit wsprDecodeToStart(std::nullopt, path);
    return;
  }
  read_wav_file(path);
}

void ReceiveControl::read_wav_file(QString const &path)
{
  // The capture must have stopped writing the sample array before the
  // reader fills it: wait for the audio thread to take the suspension.
  if (!tciAudio() && m_audioThread && m_audioThread->isRunning() &&
      QThread::currentThread() != m_audioThread.get())
    QMetaObject::invokeMethod(m_soundInput, &SoundInput::suspend, Qt::BlockingQueuedConnection);
  // The read is capped at period seconds × 12,000 samples and at the array size; 15 s gives
  // 180,000.
  int const max = qMin(static_cast<int>(m_state.period()) * 12000, kova::rx_samples);
  bool const announce = m_config->write_decoded() || m_config->write_decoded_debug();
  // The modes whose recordings are named to the second.
  bool const ftMode =
      m_state.mode().startsWith(QLatin1String("FT")) || m_state.mode() == QLatin1String("MSK144");
  // The pool thread touches only the sample array and three fields of the
  // record; its ALL.TXT lines are written on the window's thread.
  m_readWavWatcher.setFuture(QtConcurrent::run([path, max, announce, ftMode] {
    QString const name = QFileInfo {path}.fileName();
    QStringList lines;
    if (announce)
      lines << QStringLiteral("Reading wav file ") + name;
    auto const loaded = replay::load(path, dec_data.id2, max);
    // The loader's note is kept when the file is unsupported, or when reading is being announced
    // anyway.
    if (!loaded.note.isEmpty() && (!loaded.supported || announce))
      lines << loaded.note;
    // The time of the period comes from the recording's name; a name
    // without one decodes as midnight rather than as the time of the replay.
    int utc = decode_request::name_utc_time(name).value_or(0);
    // Other modes' names carry hours and minutes only: 123045 becomes 1230.
    if (!ftMode)
      utc /= 100;
    dec_data.params.utc_time = utc;
    // The sample count decides in diskDat whether anything was read.
    store_sample_count(dec_data, loaded.count);
    dec_data.params.new_data = 1;
    return lines;
  }));
}

void ReceiveControl::diskDat()
{
  // The lines collected on the pool thread are written here, on the window's thread.
  for (QString const &line : m_readWavWatcher.result())
    m_allTxt.writeToALLTXT(line);
  // Nothing loaded: the operator is told without a blocking box, and a decode-all run stops here.
  if (load_sample_count(dec_data) <= 0) {
    auto *box = new KOVAMessageBox {m_window};
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Information);
    box->setText(
        QCoreApplication::translate("MainWindow", "No data read from disk. Wrong file format?"));
    box->setStandardButtons(QMessageBox::Ok);
    box->translate_buttons();
    box->open();
    setDecodeAllFiles(false);
    return;
  }
  // MSK144 decodes the loaded samples through its own control, not through the spectrum steps.
  if (m_state.mode() == QLatin1String("MSK144")) {
    m_state.setDiskData(true);
    emit mskRecordingToPlay();
    return;
  }
  m_state.setDiskData(true);
  m_wideGraph->setCqOrigin(static_cast<qint64>(m_state.dialFrequency()), m_state.mode(), true);
  m_wideGraph->beginReplay();
  // The period goes through the spectrum steps as if it arrived live, one
  // half-symbol at a time, and is handed over at its stop step.
  qint64 const b = m_FFTSize;
  for (int i = 0; i < m_stopHSym; ++i) {
    // Step i covers i + 2 blocks of half a symbol each; samples_over_8 tracks it so the decoder
    // sees the same count a live period would have.
    qint64 const n = (i + 2) * b;
    dec_data.params.samples_over_8 = static_cast<std::int32_t>(n / 8);
    dataSink(n);
    // The spectrum and period-end steps run in place. Events are processed between steps, which
    // lets Monitor interrupt the replay.
    QCoreApplication::processEvents();
    if (!m_state.diskData())
      break;  // receiving was switched on again
  }
}

void ReceiveControl::showSignalLevel(float level)
{
  m_view.signal_meter_widget->setValue(level);
}

void ReceiveControl::setFreq4(int rx, int tx)
{
  resetTxWatchdog();
  // The receive frequency follows only when its spin box is enabled.
  if (m_view.RxFreqSpinBox->isEnabled())
    m_state.setRxFrequency(rx);
  // WSPR sets its transmit audio on its own spin box; other modes move it only when the state
  // allows.
  if (m_state.mode().startsWith(QLatin1String("WSPR"))) {
    m_view.WSPRfreqSpinBox->setValue(tx);
  } else if (m_state.txFrequencyMovable()) {
    m_state.setTxFrequency(tx);
  }
}

// Outside the dual JT9+JT65 mode only the watchdog reset applies.
void ReceiveControl::setRxFreq4(int rx)
{
  resetTxWatchdog();
  // Only JT9+JT65 reacts, and not while transmitting or with the Tx frequency locked.
  if (m_state.mode() != QLatin1String("JT9+JT65") || m_state.transmitting() || m_state.txLock())
    return;
  switch (tx_keying::rx_submode_step(m_state.modeTx(), rx, m_wideGraph->Fmin(),
                                     m_config->ntopfreq65())) {
  case tx_keying::RxSubmodeStep::flip:
    // Flipping the Tx submode also brings the Tx frequency to the receive frequency, when it may
    // move.
    flipTxSubmode();
    if (m_state.txFrequencyMovable())
      m_state.setTxFrequency(m_state.rxFrequency());
    break;
  case tx_keying::RxSubmodeStep::rxToJt65Top:
    m_state.setRxFrequency(m_config->ntopfreq65());
    break;
  case tx_keying::RxSubmodeStep::rxToJt9Start:
    m_state.setRxFrequency(m_wideGraph->Fmin());
    break;
  case tx_keying::RxSubmodeStep::none:
    break;
  }
}

void ReceiveControl::swlButtonClicked(bool on)
{
  m_common.swlMode = on;
}

void ReceiveControl::agcButtonClicked(bool on)
{
  m_common.agcCompensation = on;
}

void ReceiveControl::filterButtonClicked(bool on)
{
  // A decode frozen to the filter's passband is free again.
  if (!on)
    dec_data.params.freeze_decode = 0;
  m_common.filter = on;
  m_wideGraph->setFilter(on);
  if (m_config && m_config->write_decoded_debug())
    m_allTxt.writeToALLTXT(on ? QStringLiteral("  Filter button is switched on")
                              : QStringLiteral("  Filter button is switched off"));
}

void ReceiveControl::setFilter(bool on)
{
  // The button shows the state's Filter, which the sequencer reads.
  m_state.setFilterOn(on);
  // The state and the button path are both set, so the sequencer and the waterfall agree.
  filterButtonClicked(on);
}

void ReceiveControl::filter_on()
{
  // Switches on only when off, so repeated calls do not toggle it back.
  if (!m_common.filter)
    toggle_filter();
}

void ReceiveControl::toggle_filter()
{
  // WSPR decodes without the filter: its button is greyed there.
  if (!m_state.mode().startsWith(QLatin1String("WSPR")))
    setFilter(!m_common.filter);
}
