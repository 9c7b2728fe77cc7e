// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/modulator.h"

#include "audio/logging.h"
#include "audio/soundoutput.h"
#include "core/kovadatetime.h"
#include "lib/dsp/gran.h"
#include "lib/txdata.h"

#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

namespace
{
  constexpr double twopi = 2.0 * M_PI;

  // Halves upwards, as the tone synthesis has always rounded.
  qint16 round_half_up(double v)
  {
    // floor(v + 0.5) sends 2.5 to 3 and -2.5 to -2; the clamp brings out-of-range values inside
    // qint16 before the cast.
    return static_cast<qint16>(std::clamp(std::floor(v + 0.5), -32768.0, 32767.0));
  }

  double uniform01(RandomSource &source)
  {
    return static_cast<float>((kova_random64(source) >> 11) * (1.0 / 9007199254740992.0));
  }
}

Modulator::Modulator(unsigned frameRate, double periodLengthInSeconds, KOVADateTime *clock,
                     QObject *parent)
  : AudioDevice(parent)
  , m_fSpread(0.0)
  , m_period(periodLengthInSeconds)
  , m_quickClose(false)
  , m_symbolsLength(0)
  , m_cwElementFrames(2560)
  , m_phi(0.0)
  , m_dphi(0.0)
  , m_amp(0.0)
  , m_nsps(0.0)
  , m_frequency(0.0)
  , m_frequency0(0.0)
  , m_snr(0.0)
  , m_fac(3000.0)
  , m_toneSpacing(0.0)
  , m_TRperiod(0.0)
  , m_silentFrames(0)
  , m_cwLevel(0)
  , m_frameRate(frameRate)
  , m_state(Idle)
  , m_tuning(false)
  , m_addNoise(false)
  , m_lastKey(false)
  , m_ic(0)
  , m_isym0(std::numeric_limits<unsigned>::max())
  , m_j0(-1)
  , m_toneFrequency0(1500.0)
  , m_clock(clock)
{}

void Modulator::setState(ModulatorState s)
{
  m_state = s;
  emit stateChanged(s);
}

void Modulator::start(unsigned symbolsLength, double framesPerSymbol, double frequency,
                      double toneSpacing, SoundOutput *stream, AudioDevice::Channel channel,
                      bool synchronize, double dBSNR, double TRperiod)
{
  // The negated comparison also rejects NaN, because NaN > 0 is false; m_nsps becomes a divisor in
  // readData and messageFrames.
  if (!(framesPerSymbol > 0.0)) {
    qCWarning(lcAudio, "Modulator: %g frames per symbol cannot be played", framesPerSymbol);
    return;
  }
  QThread *thread = QThread::currentThread();
  if (thread->isRunning())
    thread->setPriority(QThread::HighPriority);

  // Position within the T/R period in ms, counted from the start of the epoch day: e.g. a 15 s
  // period at dayPos 37,250 gives mstr = 7,250. A period under 1 ms leaves the plain day position.
  qint64 const periodMs = static_cast<qint64>(m_period * 1000.0);
  qint64 const dayPos = m_clock->currentMSecsSinceEpoch2() % 86400000;
  qint64 const mstr = periodMs > 0 ? dayPos % periodMs : dayPos;

  // A transmission still running is closed normally (stream stopped, not reset) before the new one
  // is set up.
  if (m_state != Idle) {
    m_quickClose = false;
    close();
  }
  m_quickClose = false;
  m_symbolsLength = symbolsLength;
  // An impossible previous symbol and a zero previous frequency make messageFrames compute a tone
  // on the first frame.
  m_isym0 = std::numeric_limits<unsigned>::max();
  m_frequency0 = 0.0;
  m_phi = 0.0;
  m_addNoise = dBSNR < 0.0;
  m_nsps = framesPerSymbol;
  m_frequency = frequency;
  m_amp = std::numeric_limits<qint16>::max();
  m_toneSpacing = toneSpacing;
  m_TRperiod = TRperiod;

  qint64 delay_ms;
  // The start delay is picked by the truncated samples per symbol: e.g. 1920 waits 500 ms, and any
  // value not listed waits 1000 ms.
  switch (static_cast<int>(framesPerSymbol)) {
  case 6:
    delay_ms = 0;
    break;
  case 288:
    delay_ms = 150;
    break;
  case 576:
  case 1920:
    delay_ms = 500;
    break;
  default:
    delay_ms = 1000;
    break;
  }

  if (m_addNoise) {
    // Signal gain against the noise: e.g. dBSNR -10 gives 10^(0.05 × -16) ≈ 0.158.
    m_snr = std::pow(10.0, 0.05 * (dBSNR - 6.0));
    m_fac = m_snr > 1.0 ? 3000.0 / m_snr : 3000.0;
  }

  // framesPerMs is an integer, 48 at 48,000. Past the delay, playback starts part-way into the
  // message: e.g. mstr 1,700 with a 1,000 ms delay gives m_ic = 48 × 700 = 33,600.
  qint64 const framesPerMs = m_frameRate / 1000;
  m_ic = mstr > delay_ms ? static_cast<unsigned>(framesPerMs * (mstr - delay_ms)) : 0u;
  m_silentFrames = 0;
  // Only a start at or before the delay point is padded: e.g. mstr 300, delay 1,000, 48 kHz gives
  // 48,000 − 14,400 = 33,600 silent frames.
  if (m_ic == 0 && synchronize && !m_tuning && mstr <= delay_ms)
    m_silentFrames = delay_ms * m_frameRate / 1000 - mstr * framesPerMs;

  // The base close is called directly, because Modulator::close would also stop the stream and
  // drop the state to Idle.
  if (isOpen())
    AudioDevice::close();
  initialize(QIODevice::ReadOnly, channel);

  // With no silence to play, Synchronizing is skipped; otherwise the CW envelope is reset when
  // readData leaves Synchronizing.
  if (synchronize && m_silentFrames) {
    setState(Synchronizing);
  } else {
    m_cwLevel = 0;
    m_lastKey = false;
    setState(Active);
  }

  m_stream = stream;
  // The stream is restarted last, once position and state are ready, because from then on it pulls
  // through readData. A null stream leaves the device open but unplayed.
  if (m_stream)
    m_stream->restart(this);
}

void Modulator::tune(bool newState)
{
  m_tuning = newState;
  // Leaving tune mode closes quickly, so the stream is reset rather than stopped.
  if (!m_tuning)
    stop(true);
}

void Modulator::stop(bool quick)
{
  m_quickClose = quick;
  close();
}

void Modulator::close()
{
  // m_stream is a QPointer, so a stream that has been deleted is skipped.
  if (m_stream) {
    if (m_quickClose)
      m_stream->reset();
    else
      m_stream->stop();
  }
  if (m_state != Idle)
    setState(Idle);
  AudioDevice::close();
}

void Modulator::setFrequency(double newFrequency)
{
  m_frequency = newFrequency;
}

qint16 Modulator::postProcessSample(qint16 sample) const
{
  if (!m_addNoise)
    return sample;
  // The sample is scaled to ±m_snr, a draw from gran is added, and the sum is scaled by m_fac,
  // then truncated toward zero and clamped.
  double const v = (sample * m_snr / 32768.0 + gran(m_random)) * m_fac;
  return static_cast<qint16>(std::clamp(std::trunc(v), -32768.0, 32767.0));
}

qint64 Modulator::readData(char *data, qint64 maxSize)
{
  // With 6 samples per symbol the tone is pinned at 1000 Hz on every pull, overriding
  // setFrequency.
  if (m_nsps == 6.0) {
    m_frequency = 1000.0;
    m_frequency0 = 1000.0;
  }
  if (maxSize <= 0)
    return 0;
  qint64 const bpf = static_cast<qint64>(bytesPerFrame());
  // Only whole frames are produced; a partial frame at the end of maxSize is neither counted nor
  // written.
  qint64 const n = maxSize / bpf;
  auto *out = reinterpret_cast<qint16 *>(data);

  switch (m_state) {
  case Idle:
    return 0;
  case Synchronizing:
    if (m_silentFrames > 0) {
      qint64 const k = std::min(n, m_silentFrames);
      // The padding computed in start counts down here. Once it reaches zero, the next pull
      // switches to Active and falls through, so that pull already carries audio.
      std::memset(data, 0, static_cast<size_t>(maxSize));
      m_silentFrames -= k;
      return k * bpf;
    }
    m_cwLevel = 0;
    m_lastKey = false;
    setState(Active);
    Q_FALLTHROUGH();
  case Active:
    break;
  }

  // Each symbol lasts 4 × m_nsps frames, since baud = 12,000 / m_nsps: e.g. m_nsps 1920 at m_ic
  // 40,000 is symbol 5.
  unsigned const isym = m_tuning ? 0u : static_cast<unsigned>(m_ic / (4.0 * m_nsps));
  // The CW identifier follows only after the last symbol, and only when icw holds elements, the
  // period is over 16 s and m_nsps is not 6; otherwise messageFrames keeps filling.
  if (isym >= m_symbolsLength && m_nsps != 6.0 && icw[0] > 0 && m_TRperiod > 16.0)
    return cwFrames(out, n) * bpf;
  return messageFrames(out, n) * bpf;
}

qint64 Modulator::messageFrames(qint16 *out, qint64 n)
{
  qint64 i0, i1;
  if (m_tuning) {
    // Tuning puts both the ramp-down and the end far beyond the frames ever reached, so the
    // carrier plays until it is stopped.
    i0 = i1 = (m_nsps == 6.0 ? 999999 : 9999) * static_cast<qint64>(m_nsps);
  } else if (m_nsps == 6.0) {
    // With m_nsps 6 the audio ends half a second before the period does: e.g. 15 s at 48 kHz gives
    // i1 = 720,000 − 24,000 = 696,000 and i0 = 695,184.
    i1 = static_cast<qint64>(m_TRperiod * m_frameRate - 0.5 * m_frameRate);
    i0 = i1 - 816;
  } else {
    // The ramp-down starts 0.017 of a symbol before the end: e.g. 79 symbols with m_nsps 1920 give
    // i0 = 606,589 and i1 = 606,720.
    i0 = static_cast<qint64>((m_symbolsLength - 0.017) * 4.0 * m_nsps);
    i1 = static_cast<qint64>(m_symbolsLength * 4.0 * m_nsps);
  }
  double const baud = 12000.0 / m_nsps;
  // Otherwise value stays 0, unless the foxcom waveform is playing.
  bool const synthesise = m_TRperiod > 16.0 || m_nsps == 6.0 || m_tuning;
  bool const waveform = !m_tuning && m_toneSpacing < 0.0;

  // The waveform writers hold this lock while they refill foxcom.
  std::unique_lock<std::mutex> foxcomLock(foxcom_mutex(), std::defer_lock);
  if (waveform)
    foxcomLock.lock();

  qint16 *p = out;
  qint64 done = 0;
  while (done < n && m_ic <= i1) {
    qint16 value = 0;
    if (synthesise) {
      unsigned isym = m_tuning ? 0u : static_cast<unsigned>(m_ic / (4.0 * m_nsps));
      if (m_nsps == 6.0)
        isym %= itone[40] < 0 ? 40u : 144u;
      // The increment is recomputed only at a new symbol or a new frequency. m_phi carries on
      // unchanged, so tones join without a phase jump.
      if (isym != m_isym0 || m_frequency != m_frequency0) {
        // An itone[0] of 100 or more is used directly as the frequency in Hz.
        if (itone[0] >= 100) {
          m_toneFrequency0 = itone[0];
        } else {
          // The last frame of a message falls one symbol past its end.
          int const tone = itone[std::min<unsigned>(isym, kova::itone_size - 1)];
          // e.g. tone 3 at 1500 Hz with zero spacing and m_nsps 1920 (baud 6.25) gives 1518.75 Hz.
          m_toneFrequency0 = m_frequency + tone * (m_toneSpacing == 0.0 ? baud : m_toneSpacing);
        }
        m_dphi = twopi * m_toneFrequency0 / m_frameRate;
        m_isym0 = isym;
        m_frequency0 = m_frequency;
      }
      // With spread on, a new frequency is drawn every 480 frames. The sum of two uniform draws
      // minus 1 gives a triangular offset within ±m_fSpread / 2.
      if (m_fSpread > 0.0 && static_cast<int>(m_ic / 480) != m_j0) {
        double const x1 = uniform01(m_random);
        double const x2 = uniform01(m_random);
        m_dphi = twopi * (m_toneFrequency0 + (x1 + x2 - 1.0) * m_fSpread / 2.0) / m_frameRate;
        m_j0 = static_cast<int>(m_ic / 480);
      }
      m_phi += m_dphi;
      if (m_phi > twopi)
        m_phi -= twopi;
      // Ramp-up: the first frame cuts the amplitude, and frames 1 to 190 each divide it by 0.975,
      // capped at 32767. Past i0, each frame scales it by 0.99.
      if (m_ic == 0)
        m_amp *= 0.008144735;
      else if (m_ic <= 190)
        m_amp = std::min(m_amp / 0.975, 32767.0);
      if (m_ic > i0)
        m_amp *= 0.99;
      value = round_half_up(m_amp * std::sin(m_phi));
    }
    if (waveform) {
      m_amp = 32767.0;
      // The message runs to one frame past the waveform's last sample.
      value = m_ic < static_cast<unsigned>(kova::foxcom_size)
                  ? round_half_up(foxcom[m_ic] * 32767.0)
                  : 0;
    }
    p = load(postProcessSample(value), p);
    ++m_ic;
    ++done;
  }
  m_frequency0 = m_frequency;
  // Frames after the message end are zero, and n is always reported as played, so the stream keeps
  // pulling silence until it is stopped.
  std::fill(p, out + n * static_cast<qint64>(bytesPerFrame() / 2), qint16(0));
  return n;
}

qint64 Modulator::cwFrames(qint16 *out, qint64 n)
{
  // The frame where the message ends and the CW begins.
  unsigned const c0 = static_cast<unsigned>(m_nsps * m_symbolsLength * 4.0);
  m_dphi = twopi * m_frequency / m_frameRate;
  qint16 *p = out;
  for (qint64 done = 0; done < n; ++done) {
    // A 1-based index into icw: e.g. 6,000 frames past c0 at 2,560 frames per element gives
    // element 3.
    unsigned const j = (m_ic - c0) / static_cast<unsigned>(m_cwElementFrames) + 1;
    // Beyond icw[0] elements (or beyond 249) the transmission ends: the state goes Idle and only
    // the frames written so far are returned.
    if (j > 249 || static_cast<int>(j) > icw[0]) {
      setState(Idle);
      return done;
    }
    bool const key = icw[j] != 0;
    m_phi += m_dphi;
    if (m_phi > twopi)
      m_phi -= twopi;
    qint16 value = 0;
    if (m_cwLevel != 0) {
      // The 16-bit counter is read as signed, so the amplitude is |level|. Rising from 0 to 32768
      // fades in and holds at full level; from 32768 it rises to wrap at 65536, which fades out.
      // Each ramp takes 32768 / 64 = 512 frames.
      int const level = m_cwLevel < 32768 ? m_cwLevel : m_cwLevel - 65536;
      float const a = static_cast<float>(std::min(std::abs(level), 32767));
      value = static_cast<qint16>(std::round(a * std::sin(static_cast<float>(m_phi))));
    }
    p = load(postProcessSample(value), p);
    ++m_ic;
    // The counter moves while it is between its rest points, 0 and 32768, or on the frame where
    // the key changes.
    if (m_cwLevel % 32768 != 0 || key != m_lastKey)
      m_cwLevel = static_cast<quint16>(m_cwLevel + 64);
    m_lastKey = key;
  }
  return n;
}
