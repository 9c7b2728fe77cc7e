// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/cycle/msk144_control.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <QAction>
#include <QFutureWatcher>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtConcurrent>

#include "core/kovadatetime.h"
#include "core/radio.h"
#include "core/version.h"
#include "lib/dec_data.h"
#include "lib/msk144/fast_arrays.h"
#include "lib/msk144/msk144_spectra.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/cycle/window_settings.h"
#include "mainwindow/station/recordings.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/station/std_messages.h"
#include "settings/configuration.h"
#include "widgets/fastgraph.h"

using msk144_path::step_samples;
using msk144_path::window_samples;

namespace
{
  // Returns true for n of 0, as std::all_of does on an empty range.
  bool all_zero(qint16 const *from, int n)
  {
    return std::all_of(from, from + n, [](qint16 v) { return v == 0; });
  }
}

Msk144Control::Msk144Control(View const &view, StationState &state, Configuration &config,
                             KOVADateTime &clock, window_settings::Common &common,
                             AllTxtLines &allTxt, FastGraph &fastGraph)
  : m_view(view)
  , m_state(state)
  , m_config(config)
  , m_clock(clock)
  , m_common(common)
  , m_allTxt(allTxt)
  , m_fastGraph(fastGraph)
{
  // Every switch of the mode, also to the mode in force, sets the mode's
  // own state and abandons the windows in flight.
  connect(&m_state, &StationState::modeSwitched, this, [this] {
    modeState();
    newRun();
  });
}

Msk144Control::~Msk144Control() = default;

// The decoder may be null. When present, it is given the current run number; results tagged with
// an older run are dropped in decoded and periodEnd.
void Msk144Control::attach(Msk144Decoder *decoder)
{
  m_decoder = decoder;
  if (m_decoder)
    m_decoder->exchangeRun(m_run);
}

double Msk144Control::period() const
{
  return m_state.period();
}

msk144_path::PeriodTime Msk144Control::periodTime(int position) const
{
  return msk144_path::period_time(m_clock.currentMSecsSinceEpoch2(), position, period(),
                                  m_cutter.rolledOver());
}

// k is clamped to the receive buffer: -5 becomes 0, and anything past kova::rx_samples becomes
// rx_samples. The cutter decides what this step does; it records only live audio with a nonzero
// Save mode.
void Msk144Control::sink(qint64 k)
{
  if (!m_state.monitoring())
    return;
  int const count = static_cast<int>(std::clamp<qint64>(k, 0, kova::rx_samples));
  bool const replay = m_state.diskData();
  auto const s = m_cutter.sink(count, m_state.dialFrequency(), m_common.msk144FTol, period(),
                               !replay && m_state.saveMode() != 0);
  if (!s.act)
    return;
  // When a window was posted, endPeriod sends the period's closing window. When none was posted
  // and the period has not yet ended, the sequencer still gets its period end.
  if (s.closeCount >= 0) {
    // The receive side began a new period: the old one ends here.
    if (m_posted)
      endPeriod();
    else if (!m_periodEnded)
      sequencerPeriodEnd(periodTime(s.closeCount).utc, false);
    m_periodEnded = false;
    m_recording.clear();
  }
  if (!s.feed)
    return;
  spectra(count);
  // newest points at the last step_samples samples. Each sample is cast to int before abs, so
  // -32768 gives 32768 without overflow.
  qint16 const *newest = dec_data.id2 + count - step_samples;
  int peak = 0;
  for (int i = 0; i < step_samples; ++i)
    peak = std::max(peak, std::abs(static_cast<int>(newest[i])));
  emit signalLevel(msk144_path::meter_level(peak));
  switch (s.recording) {
  case msk144_path::Step::Recording::keep:
    break;
  case msk144_path::Step::Recording::drop:
    m_recording.clear();
    break;
  case msk144_path::Step::Recording::append:
    if (s.restartRecording)
      m_recording.clear();
    // A step is appended only when it directly follows what is held: at position 3*step_samples,
    // the recording must hold 2*step_samples. After a gap, the recording stops growing.
    if (m_recording.size() == s.position - step_samples)
      m_recording.append(QVector<qint16>(newest, newest + step_samples));
    break;
  }
  if (s.post) {
    // The period's last window is posted before endPeriod, so it counts as m_lastWindow.
    post(s.position);
    if (s.endPeriod)
      endPeriod();
  }
}

void Msk144Control::spectra(int k)
{
  // A count below the previous one means a new period. The current plot arrays move to the "2"
  // copies first; playRecording sets INT_MAX so its first call copies too.
  if (k < m_spectraCount) {
    // The plot keeps the previous period beside the new one.
    std::copy(std::begin(fast_green), std::end(fast_green), std::begin(fast_green2));
    std::copy(std::begin(fast_s), std::end(fast_s), std::begin(fast_s2));
    fast_jh2 = fast_jh;
  }
  m_spectraCount = k;
  // The period and depth are packed into one number: a period of 15 with depth 3 gives 3015.
  int const trpDepth = static_cast<int>(period()) + 1000 * m_common.msk144Depth;
  hspec(dec_data.id2, k, trpDepth, 1500, m_common.msk144FTol, 0.0f, fast_green, fast_s, fast_jh);
  m_fastGraph.plotSpec(m_state.diskData(), dec_data.params.utc_time);
}

void Msk144Control::post(int position)
{
  // The window is filled before the checks, but it is stored and emitted only when every check
  // passes.
  Msk144Window w;
  w.position = position;
  w.fTol = m_common.msk144FTol;
  w.rxFreq = 1500;
  w.depth = m_common.msk144Depth;
  w.myCall = m_config.my_callsign();
  w.hisCall = m_state.dxCall();
  w.shortMessages = shInEffect();
  w.run = m_run;
  w.dialFreq = m_state.dialFrequency();
  w.replay = m_state.diskData();
  if (w.replay) {
    w.utc = dec_data.params.utc_time;
  } else {
    auto const t = periodTime(position);
    w.utc = t.utc;
    w.periodOffset = t.offset;
  }
  if (position < window_samples)
    return;
  // The buffer offset is the cutter's base, clamped at 0, plus the window's start. A window
  // reaching outside the buffer is dropped.
  int const from = std::max(m_cutter.base(), 0) + position - window_samples;
  if (from < 0 || from + window_samples > kova::rx_samples)
    return;
  qint16 const *first = dec_data.id2 + from;
  // Stretches of zeros stand for missing audio: nothing to decode there.
  if (all_zero(first, step_samples) || all_zero(first + step_samples, step_samples))
    return;
  // m_lastWindow is stored before samples are copied in, so the closing window that endPeriod
  // emits carries no audio.
  m_lastWindow = w;
  m_posted = true;
  w.samples = QVector<qint16>(first, first + window_samples);
  emit window(w);
}

void Msk144Control::endPeriod()
{
  // It acts once per posted period. The live recording is cut to the period and held as pending
  // until periodEnd reports the same utc.
  if (!m_posted)
    return;
  m_posted = false;
  m_periodEnded = true;
  if (!m_lastWindow.replay && !m_recording.isEmpty()) {
    m_pendingSamples = msk144::period_recording(m_recording, m_lastWindow.periodOffset, period());
    m_pendingUtc = m_lastWindow.utc;
    m_pendingName = msk144::recording_name(m_clock.currentDateTimeUtc2(), m_lastWindow.utc);
  }
  m_recording.clear();
  emit window(m_lastWindow);
}

void Msk144Control::newRun()
{
  // Raising the run makes every result from earlier windows stale. The sequencer is re-armed so
  // the next period begins afresh.
  ++m_run;
  if (m_decoder)
    m_decoder->exchangeRun(m_run);
  m_cutter.newRun();
  m_posted = false;
  m_periodEnded = false;
  m_recording.clear();
  m_pendingSamples.clear();
  m_pendingUtc = -1;
  m_sequencerArmed = true;
}

void Msk144Control::closePeriod()
{
  // Like the sink's closing branch, but it uses the cutter's last count, and only when that count
  // is positive; the cutter is then closed.
  if (int const count = m_cutter.lastCount(); count > 0) {
    if (m_posted)
      endPeriod();
    else if (!m_periodEnded)
      // A period without a window still steps the sequencer.
      sequencerPeriodEnd(periodTime(count).utc, false);
  }
  m_periodEnded = false;
  m_cutter.close();
  m_recording.clear();
}

void Msk144Control::playRecording()
{
  // A new run comes first, so nothing left from live windows mixes with the file's results.
  newRun();
  int const m = msk144_path::period_samples(period());
  int const n = std::min(load_sample_count(dec_data), m);
  int const upTo = std::min(n, msk144_path::latest_window_end);
  // upTo is rounded down to whole steps: with upTo of 2.5 steps, last is 2 steps. Below one
  // window, last is 0 and no window is posted.
  int const last = upTo >= window_samples ? upTo / step_samples * step_samples : 0;
  m_spectraCount = INT_MAX;
  for (int i = 1; i <= n / step_samples; ++i)
    spectra(step_samples * i);
  for (int p = window_samples; p <= last; p += step_samples)
    post(p);
  if (!m_posted) {
    // Nothing to decode in the file, but its period still ends.
    m_lastWindow = Msk144Window {};
    m_lastWindow.utc = dec_data.params.utc_time;
    m_lastWindow.run = m_run;
    m_lastWindow.replay = true;
    m_lastWindow.dialFreq = m_state.dialFrequency();
    m_posted = true;
  }
  endPeriod();
}

void Msk144Control::sequencerPeriodBegin()
{
  // periodBegins fires once per armed period, from the first decoded line or from the period end.
  // It is re-armed after each end and by newRun.
  if (!m_sequencerArmed)
    return;
  m_sequencerArmed = false;
  emit periodBegins();
}

void Msk144Control::sequencerPeriodEnd(int utc, bool replay)
{
  Q_UNUSED(utc);
  sequencerPeriodBegin();
  emit periodEnds();
  m_sequencerArmed = true;
  // Live periods also schedule livePeriodSettled after period() * 750 ms, for example 11250 ms for
  // a period of 15.
  if (!replay)
    QTimer::singleShot(static_cast<int>(period() * 750.0), this, &Msk144Control::livePeriodSettled);
}

void Msk144Control::decoded(QString const &line, Msk144Window const &of)
{
  // Lines from windows of an earlier run are dropped.
  if (of.run != m_run)
    return;
  sequencerPeriodBegin();
  emit lineDecoded(msk144::display_line(line).toLatin1(), of.dialFreq, of.replay);
}

void Msk144Control::periodEnd(Msk144Window const &of, int lines)
{
  if (of.run != m_run)
    return;
  emit periodDecoded();
  sequencerPeriodEnd(of.utc, of.replay);
  if (of.replay)
    emit replayDecoded();
  bool const diagnostics = m_config.write_decoded_debug();
  if (diagnostics)
    m_allTxt.writeToALLTXT(QStringLiteral("MSK144 period %1 decoded: %2 line(s)")
                               .arg(of.utc, 6, 10, QLatin1Char('0'))
                               .arg(lines));
  // Saving applies only to a live period whose utc matches the pending recording and whose samples
  // are present.
  if (of.replay || of.utc != m_pendingUtc || m_pendingSamples.isEmpty())
    return;
  int const mode = m_state.saveMode();
  // Mode 2 saves every period, mode 1 only periods with at least one decoded line, and mode 0
  // none.
  if (mode == 2 || (mode == 1 && lines > 0)) {
    QString const path = m_config.save_directory().filePath(m_pendingName);
    QVector<short> samples = m_pendingSamples;
    QString const myCall = m_config.my_callsign();
    QString const myGrid = m_config.my_grid();
    QString const dial = Radio::frequency_MHz_string(of.dialFreq);
    QString const dxCall = m_state.dxCall();
    QString const dxGrid = m_state.dxGrid();
    QString const title = program_title(revision());
    QDateTime const localNow = m_clock.currentDateTime2();
    // Every value is captured by copy, so the worker thread reads nothing of this object.
    QFuture<QString> const save = QtConcurrent::run([=] {
      return recordings::save_wave_file(path, samples, myCall, myGrid, QStringLiteral("MSK144"),
                                        dial, dxCall, dxGrid, localNow, title);
    });
    emit recordingSaving(save);
    // The line says the period is kept, so it waits until the file is whole;
    // a failed save is told by the error box instead.
    if (diagnostics) {
      auto *watcher = new QFutureWatcher<QString> {this};
      connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher, path] {
        // An empty result is taken as a whole file; only then is the line written.
        if (watcher->result().isEmpty())
          m_allTxt.writeToALLTXT(QStringLiteral("MSK144 period saved: ") + path +
                                 QStringLiteral(".wav"));
        watcher->deleteLater();
      });
      watcher->setFuture(save);
    }
  }
  // The pending recording is dropped whether or not it was saved.
  m_pendingSamples.clear();
  m_pendingUtc = -1;
}

void Msk144Control::modeState()
{
  QString const mode = m_state.mode();
  m_inMode = mode == QLatin1String("MSK144");
  shLabel();
  // Outside WSPR modes, a change is signalled when message 3 is non-empty and its short form
  // differs from what is in effect.
  if (!mode.startsWith(QLatin1String("WSPR")) && !m_state.message(3).isEmpty() &&
      msk144::sh_form(m_state.message(3)) != shInEffect())
    emit shortFormChanged();
  if (!m_inMode)
    m_fastGraph.hide();
  m_fastGraph.setMode(mode);
  m_fastGraph.setTRPeriod(m_state.period());
  m_view.fastGraph->setEnabled(m_inMode);
  // MSK144 receives and sends at 1,500 Hz; the operator's frequencies wait.
  if (m_inMode) {
    // A negative m_savedRx means nothing is saved. The operator's values are saved only on the
    // first entry, so a repeated switch to MSK144 keeps the originals.
    if (m_savedRx < 0) {
      m_savedRx = m_state.rxFrequency();
      m_savedTx = m_state.txFrequency();
      m_view.rxFrequency->setRange(1500, 1500);
      m_view.txFrequency->setRange(1500, 1500);
    }
  } else if (m_savedRx >= 0) {
    int const rx = m_savedRx;
    int const tx = m_savedTx;
    m_savedRx = -1;
    m_savedTx = -1;
    // The ranges are widened before the saved values are set back.
    m_view.txFrequency->setRange(100, 5000);
    m_view.rxFrequency->setRange(1, 5000);
    m_state.setRxFrequency(rx);
    m_state.setTxFrequency(tx);
  }
}

bool Msk144Control::shInEffect() const
{
  return msk144::sh_in_effect(m_common.msk144ShMsgs, m_state.mode(), m_config.my_callsign(),
                              m_state.dxCall());
}

void Msk144Control::shLabel()
{
  // The label reads RRR when rrr is set, or when short messages are on in MSK144 with no DX call
  // or with the short form in effect.
  bool const shortOn = m_common.msk144ShMsgs && m_state.mode() == QLatin1String("MSK144") &&
                       (m_state.dxCall().isEmpty() || shInEffect());
  m_view.sendRrr->setText(m_state.rrr() || shortOn ? QStringLiteral("RRR")
                                                   : QStringLiteral("RR73"));
}

void Msk144Control::shSet(bool on)
{
  // An unchanged setting does nothing, so there is no repeated log line or signal.
  if (on == m_common.msk144ShMsgs)
    return;
  m_common.msk144ShMsgs = on;
  shLabel();
  if (m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(QStringLiteral("MSK144 short messages: %1")
                               .arg(on ? QStringLiteral("on") : QStringLiteral("off")));
  if (m_state.mode() == QLatin1String("MSK144"))
    emit shortFormChanged();
}

void Msk144Control::beginTxPause(bool stopping)
{
  // Only a stop while in MSK144 closes the period; the pause flag is set in every case.
  if (stopping && m_state.mode() == QLatin1String("MSK144"))
    closePeriod();
  m_pausedForTx = true;
}

void Msk144Control::monitoringSwitched()
{
  // While paused for transmit, a monitoring switch keeps the current run.
  if (!m_pausedForTx)
    newRun();
}
