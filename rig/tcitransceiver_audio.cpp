// SPDX-License-Identifier: GPL-3.0-or-later
// The TCI driver's audio: receive frames into the decoder exchange block,
// and the transmit modulator that answers the server's audio requests.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <QCoreApplication>
#include <QWebSocket>

#include "core/kovadatetime.h"
#include "lib/dec_data.h"
#include "lib/dsp/fil4.h"
#include "lib/dsp/gran.h"
#include "lib/txdata.h"
#include "rig/logging.h"
#include "rig/tcitransceiver.h"

namespace
{
  constexpr double two_pi {6.283185307179586};
  // The most float values one transmit-audio request may ask for: two
  // seconds of stereo audio, far more than any server asks at once.
  constexpr quint32 max_request_length {2 * 2 * 48000};

  // Clamping before the cast keeps every value inside the qint16 range, so a loud or overflowing
  // sum saturates at -32768 or 32767 instead of wrapping.
  qint16 clamp16(double value)
  {
    return static_cast<qint16>(std::clamp(value, -32768.0, 32767.0));
  }

  // Maps the frames per symbol to the delay in milliseconds between the period's start and the
  // first audio sample; any value not listed gets 1000 ms, so 1920 gives 500 ms and 3840 gives
  // 1000 ms.
  int start_delay_ms(double frames_per_symbol)
  {
    switch (static_cast<int>(frames_per_symbol)) {
    case 6:
      return 0;
    case 288:
      return 150;
    case 576:
    case 1920:
      return 500;
    default:
      return 1000;
    }
  }
}

// Takes the clock's milliseconds within the day and then within the current T/R period: with a 15
// s period at 12:00:07.250 this gives 7250. With no clock, or a period below 1 ms, it gives 0,
// which also keeps the modulo off zero.
qint64 TCITransceiver::period_position_ms() const
{
  qint64 const ms = m_clock ? m_clock->currentMSecsSinceEpoch2() : 0;
  qint64 const period = static_cast<qint64>(m_period * 1000);
  if (period <= 0) {
    return 0;
  }
  return (ms % 86400000) % period;
}

void TCITransceiver::do_audio(bool on)
{
  // A new stream starts from an empty exchange block, empty staging and fresh decimation history,
  // so samples from an earlier stream never reach the decoder.
  if (on) {
    store_sample_count(dec_data, 0);
    m_staged = 0;
    m_fil4.reset();
  }
  m_rxAudioEnabled = on;
}

void TCITransceiver::do_period(double seconds)
{
  m_period = seconds;
}

void TCITransceiver::do_blocksize(int n)
{
  // The staging array holds four times max_block_size, which is exactly one block at the default
  // decimation factor of 4.
  m_blockSize = std::clamp(n, 1, max_block_size);
}

void TCITransceiver::do_spread(double spread)
{
  m_spread = spread;
}

void TCITransceiver::do_nsym(int n)
{
  m_symbolsLength = static_cast<unsigned>(std::max(0, n));
}

void TCITransceiver::do_trfrequency(double f)
{
  m_toneFrequency = f;
}

// A malformed frame is reported only once per object. A receiver name that is not a number matches
// no frame, so all audio is then dropped. The header's length counts float values, not bytes.
void TCITransceiver::onBinaryReceived(QByteArray const &data)
{
  QString why;
  auto const header = tci::read_header(data, &why);
  if (!header) {
    if (!m_warnedBadFrame) {
      m_warnedBadFrame = true;
      qCWarning(lcRig, "TCI: dropping a malformed stream frame: %s", qUtf8Printable(why));
    }
    return;
  }
  bool ok {false};
  auto const receiver = m_receiver.toUInt(&ok);
  if (!ok || header->receiver != receiver) {
    return;
  }
  switch (header->type) {
  case tci::rx_audio_stream:
    if (m_rxAudioEnabled) {
      writeAudioData(reinterpret_cast<float const *>(data.constData() + tci::header_size),
                     static_cast<int>(header->length));
    }
    break;
  case tci::tx_audio_request:
    answer_audio_request(*header);
    break;
  default:
    break;
  }
}

int TCITransceiver::writeAudioData(float const *data, int len)
{
  qint64 const pos = period_position_ms();
  qint64 room;
  // A position below half the previous one means a new period began: at 15 s, going from 14900 ms
  // to 20 ms restarts the exchange block and drops staged samples.
  if (pos < m_mstr0 / 2) {
    store_sample_count(dec_data, 0);
    m_staged = 0;
    room = kova::rx_samples;
  } else {
    room = kova::rx_samples - load_sample_count(dec_data);
  }
  m_mstr0 = pos;
  // Input is interleaved stereo and only the left channel is kept. The kept frames are capped by
  // the room left in decoder samples: len 2048 gives 1024 frames, and a room of 100 at factor 4
  // cuts that to 400.
  qint64 const frames = std::min<qint64>(len / 2, std::max<qint64>(0, room) * m_downsampleFactor);
  // The whole input always counts as consumed, even when nothing is kept because the block is
  // full.
  if (frames <= 0) {
    return len;
  }
  qint64 used {0};
  while (used < frames) {
    int const b = m_blockSize;
    int const f = m_downsampleFactor;
    int const need = f * b;
    if (m_staged > need) {
      // the block size was lowered while samples were staged
      int offset {0};
      while (m_staged - offset >= need) {
        processBlock(m_staging.data() + offset, need);
        offset += need;
      }
      std::memmove(m_staging.data(), m_staging.data() + offset,
                   sizeof(qint16) * static_cast<std::size_t>(m_staged - offset));
      m_staged -= offset;
    }
    // Takes only what completes the current block, so staging never holds more than one block at
    // the current size.
    int const take = static_cast<int>(std::min<qint64>(frames - used, need - m_staged));
    for (int i = 0; i < take; ++i) {
      float const x = data[2 * (used + i)];
      // a NaN from the peer is silence, never undefined behaviour
      qint16 const sample = std::isnan(x) ? 0 : clamp16(std::trunc(double {x} * 32767.0));
      // Without decimation, samples go straight into the exchange block and m_staged only counts
      // towards the next notification, sent every m_blockSize samples.
      if (f < 2) {
        int const count = load_sample_count(dec_data);
        if (count < kova::rx_samples) {
          dec_data.id2[count] = sample;
          store_sample_count(dec_data, count + 1);
        }
      } else {
        m_staging[static_cast<std::size_t>(m_staged + i)] = sample;
      }
    }
    used += take;
    m_staged += take;
    if (f < 2) {
      if (m_staged >= b) {
        Q_EMIT tciframeswritten(load_sample_count(dec_data));
        m_staged = 0;
      }
    } else if (m_staged >= need) {
      processBlock(m_staging.data(), need);
      m_staged = 0;
    }
  }
  return len;
}

// Expects count/factor output samples and writes nothing unless that many plus one still fit. The
// count is stored only when fil4 reports success, but the signal is sent either way with the count
// as it stands.
void TCITransceiver::processBlock(qint16 const *block, int count)
{
  // The GUI thread reads the count while this thread writes it: publish the
  // samples with it, as the sound card's detector does.
  int samples = load_sample_count(dec_data);
  int const b = count / std::max(1, m_downsampleFactor);
  if (m_downsampleFactor > 1 && samples >= 0 && samples <= kova::rx_samples - b - 1) {
    int written {0};
    if (fil4(m_fil4, block, count, dec_data.id2 + samples, written, dec_data.fd2 + samples)) {
      samples += written;
      store_sample_count(dec_data, samples);
    }
  }
  Q_EMIT tciframeswritten(samples);
}

// Throws unless the modulator is Idle. The start index follows the period position: with the 500
// ms delay at 2500 ms it starts 2000 ms in, at sample 96000. At 200 ms with synchronize set, and
// not tuning, 14400 silent frames come first.
void TCITransceiver::do_modulator_start(unsigned symbols_length, double frames_per_symbol,
                                        double frequency, double tone_spacing, bool synchronize,
                                        double dbsnr, double tr_period)
{
  if (Idle != m_modState) {
    throw error {QCoreApplication::translate("TCITransceiver", "TCI modulator not Idle")};
  }
  qint64 const pos = period_position_ms();
  m_symbolsLength = symbols_length;
  m_framesPerSymbol = frames_per_symbol;
  m_toneFrequency = frequency;
  m_toneSpacing = tone_spacing;
  m_trPeriod = tr_period;
  m_addNoise = dbsnr < 0;
  m_amplitude = 32767.0;
  m_symbolIndex0 = -1;
  m_frequency0 = 0;
  m_phase = 0;
  int const delay = start_delay_ms(frames_per_symbol);
  if (m_addNoise) {
    // For example, dbsnr -10 gives a signal gain of 10^-0.8, about 0.158, against a noise gain of
    // 3000.
    m_noiseSignalGain = std::pow(10.0, 0.05 * (dbsnr - 6));
    m_noiseGain = m_noiseSignalGain > 1 ? 3000.0 / m_noiseSignalGain : 3000.0;
  }
  qint64 const per_ms = m_sampleRate / 1000;
  m_sampleIndex = delay < pos ? static_cast<quint32>(per_ms * (pos - delay)) : 0;
  m_silentFrames = 0;
  if (0 == m_sampleIndex && synchronize && !m_tuning) {
    m_silentFrames = pos <= delay ? delay * per_ms - pos * per_ms : 0;
  }
  // Synchronizing is used only when there is silence to send before the message.
  m_modState = synchronize && m_silentFrames ? Synchronizing : Active;
  Q_EMIT tci_mod_active(true);
}

void TCITransceiver::set_modulator_idle()
{
  // The signal goes out only on a real change, so repeated stops or untunes report idle once.
  if (Idle != m_modState) {
    m_modState = Idle;
    Q_EMIT tci_mod_active(false);
  }
}

void TCITransceiver::do_modulator_stop(bool)
{
  set_modulator_idle();
}

void TCITransceiver::do_tune(bool on)
{
  m_tuning = on;
  if (!on) {
    set_modulator_idle();
  }
}

void TCITransceiver::do_txvolume(double volume)
{
  // 0 is full drive (100), 45 and above none; never outside 0 to 100
  double const level = std::clamp(std::round(volume * -2.2222222 + 100), 0.0, 100.0);
  m_driveWanted = QString::number(level, 'g', 6);
  // While a drive change is still awaited, the new level is only recorded and the flag is cleared,
  // so a later call can send it.
  if (m_driveBusy) {
    m_driveBusy = false;
    return;
  }
  if (m_started && m_driveWanted != m_driveReported) {
    m_driveBusy = true;
    send_drive(m_driveWanted);
  }
}

// Scales the sample by the signal gain, adds a value from gran and scales the sum by the noise
// gain.
qint16 TCITransceiver::postProcessSample(qint16 sample) const
{
  if (!m_addNoise) {
    return sample;
  }
  double const noisy = (sample * m_noiseSignalGain / 32768.0 + gran(m_random)) * m_noiseGain;
  return clamp16(std::trunc(noisy));
}

void TCITransceiver::put_sample(float *data, int frame, qint16 sample) const
{
  // When full-scale transmit is off, the level is about half; both channels carry the same value.
  float const scale = m_fullScaleTx ? 0.999f / 32767.0f : 0.499f / 32767.0f;
  data[2 * frame] = data[2 * frame + 1] = sample * scale;
}

// len counts float values and the result is the count written. The buffer is zeroed first, so any
// part not written goes out as silence. When synchronizing silence ends, the CW keying state is
// reset before the modulator turns Active. CW follows the message only while icw[0] is positive
// and the period exceeds 16 s.
int TCITransceiver::readAudioData(float *data, int len)
{
  if (6 == static_cast<int>(m_framesPerSymbol)) {
    m_toneFrequency = m_frequency0 = 1000.0;
  }
  if (len <= 0) {
    return 0;
  }
  int const frames = len / 2;
  std::fill(data, data + len, 0.0f);
  if (Idle == m_modState) {
    return 0;
  }
  if (Synchronizing == m_modState) {
    if (m_silentFrames) {
      qint64 const n = std::min<qint64>(m_silentFrames, frames);
      m_silentFrames -= n;
      return static_cast<int>(2 * n);
    }
    m_modState = Active;
    Q_EMIT tci_mod_active(true);
    m_cwKeyPrevious = false;
    m_cwRamp = 0;
  }
  unsigned const isym =
      m_tuning ? 0u : static_cast<unsigned>(m_sampleIndex / (4.0 * m_framesPerSymbol));
  if (isym >= m_symbolsLength && 6 != static_cast<int>(m_framesPerSymbol) && icw[0] > 0 &&
      m_trPeriod > 16) {
    return synthesise_cw(data, frames);
  }
  return synthesise_message(data, frames);
}

// i0 is where the fade-out begins and i1 is the last sample. For 79 symbols at 1920 frames per
// symbol, i1 is 606720 and i0 is 606589. With 6 frames per symbol and a 30 s period, i1 is
// 1416000. Frames past i1 stay zero, but the full count is returned.
int TCITransceiver::synthesise_message(float *data, int frames)
{
  bool const msk = 6 == static_cast<int>(m_framesPerSymbol);
  qint64 i0, i1;
  if (m_tuning) {
    i0 = i1 = static_cast<qint64>(msk ? 999999.0 * 6 : 9999 * m_framesPerSymbol);
  } else if (msk) {
    i1 = static_cast<qint64>((m_trPeriod - 0.5) * 48000);
    i0 = i1 - 816;
  } else {
    i0 = static_cast<qint64>((m_symbolsLength - 0.017) * 4 * m_framesPerSymbol);
    i1 = static_cast<qint64>(m_symbolsLength * 4.0 * m_framesPerSymbol);
  }
  // The lock is taken only when the precomputed waveform is first read, and it is held until
  // return.
  std::unique_lock<std::mutex> foxcom_lock {foxcom_mutex(), std::defer_lock};
  int frame {0};
  for (; frame < frames && static_cast<qint64>(m_sampleIndex) <= i1; ++frame) {
    qint16 sample {0};
    // At periods of 16 s or less, without tuning or 6 frames per symbol, no tone is made here: the
    // sample is either the precomputed waveform or silence.
    bool const synthesised = m_trPeriod > 16 || msk || m_tuning;
    if (synthesised) {
      int isym {0};
      if (!m_tuning) {
        isym = static_cast<int>(m_sampleIndex / (4.0 * m_framesPerSymbol));
        if (msk) {
          isym %= itone[40] < 0 ? 40 : 144;
        }
        // the last sample of the envelope lies one past the last symbol
        if (m_symbolsLength) {
          isym = std::min(isym, static_cast<int>(m_symbolsLength) - 1);
        }
        isym = std::clamp(isym, 0, kova::itone_size - 1);
      }
      // Only the step changes at a symbol boundary while the phase keeps accumulating, so the tone
      // stays phase-continuous. With 1920 frames per symbol and no spacing set, tones are 6.25 Hz
      // apart.
      if (isym != m_symbolIndex0 || m_toneFrequency != m_frequency0) {
        double const spacing = 0 != m_toneSpacing ? m_toneSpacing : 12000.0 / m_framesPerSymbol;
        m_symbolFrequency = itone[0] >= 100 ? itone[0] : m_toneFrequency + itone[isym] * spacing;
        m_phaseStep = two_pi * m_symbolFrequency / m_sampleRate;
        m_symbolIndex0 = isym;
        m_frequency0 = m_toneFrequency;
      }
      // Every 480 samples (10 ms) the frequency moves by (u1+u2-1)*spread/2, a triangular spread
      // within half the spread either side.
      if (m_spread > 0) {
        int const slot = static_cast<int>(m_sampleIndex / 480);
        if (slot != m_spreadSlot0) {
          float const u1 = static_cast<float>(kova_random64(m_random) >> 11) * 0x1.0p-53f;
          float const u2 = static_cast<float>(kova_random64(m_random) >> 11) * 0x1.0p-53f;
          m_phaseStep = two_pi * (m_symbolFrequency + (u1 + u2 - 1) * m_spread / 2) / m_sampleRate;
          m_spreadSlot0 = slot;
        }
      }
      m_phase += m_phaseStep;
      if (m_phase > two_pi) {
        m_phase -= two_pi;
      }
      // Starting from full amplitude, 0.008144735 divided by 0.975 over 190 samples climbs back to
      // about 1.0, a ramp-up of roughly 4 ms. A start mid-message skips this ramp.
      if (0 == m_sampleIndex) {
        m_amplitude *= 0.008144735;
      } else if (m_sampleIndex <= 190) {
        m_amplitude /= 0.975;
      }
      if (static_cast<qint64>(m_sampleIndex) > i0) {
        m_amplitude *= 0.99;
      }
      sample = clamp16(std::floor(m_amplitude * std::sin(m_phase) + 0.5));
    }
    // A negative tone spacing selects the precomputed waveform, which goes silent past its end.
    if (!m_tuning && m_toneSpacing < 0) {
      // the precomputed multi-signal waveform
      m_amplitude = 32767.0;
      if (!foxcom_lock.owns_lock()) {
        foxcom_lock.lock();
      }
      sample = m_sampleIndex < static_cast<quint32>(kova::foxcom_size)
                   ? clamp16(std::floor(foxcom[m_sampleIndex] * 32767.0 + 0.5))
                   : 0;
    } else if (!synthesised) {
      sample = 0;
    }
    put_sample(data, frame, postProcessSample(sample));
    ++m_sampleIndex;
  }
  m_frequency0 = m_toneFrequency;
  return 2 * frames;
}

// CW begins where the message ends, at ic0, and each icw entry lasts 2560 samples, with j equal to
// 1 at ic0. m_cwRamp climbs by 64 a sample after a key change: 512 samples from 0 to 32768, held,
// then 512 samples wrapping through 65536 to 0. Seen as qint16, this rises to 32767 and falls
// back.
int TCITransceiver::synthesise_cw(float *data, int frames)
{
  m_phaseStep = two_pi * m_toneFrequency / m_sampleRate;
  auto const ic0 = static_cast<qint64>(4.0 * m_symbolsLength * m_framesPerSymbol);
  for (int frame = 0; frame < frames; ++frame) {
    qint64 const j = (static_cast<qint64>(m_sampleIndex) - ic0) / 2560 + 1;
    bool const key = j >= 0 && j < kova::icw_size && 0 != icw[j];
    m_phase += m_phaseStep;
    if (m_phase > two_pi) {
      m_phase -= two_pi;
    }
    int const r = std::min(32767, std::abs(static_cast<int>(static_cast<qint16>(m_cwRamp))));
    qint16 sample {0};
    if (m_cwRamp) {
      sample = static_cast<qint16>(
          std::lround(std::sin(static_cast<float>(m_phase)) * static_cast<float>(r)));
    }
    // Past the keyed list, the modulator goes idle and returns only the floats written so far.
    if (j >= kova::icw_size || j > icw[0]) {
      set_modulator_idle();
      return 2 * frame;
    }
    put_sample(data, frame, postProcessSample(sample));
    ++m_sampleIndex;
    if ((0 != m_cwRamp && 32768 != m_cwRamp) || key != m_cwKeyPrevious) {
      m_cwRamp = static_cast<quint16>(m_cwRamp + 64);
    }
    m_cwKeyPrevious = key;
  }
  return 2 * frames;
}

void TCITransceiver::answer_audio_request(tci::FrameHeader const &request)
{
  // Oversized requests share the once-only warning with malformed frames.
  if (request.length > max_request_length) {
    if (!m_warnedBadFrame) {
      m_warnedBadFrame = true;
      qCWarning(lcRig, "TCI: dropping a transmit-audio request for %u values", request.length);
    }
    return;
  }
  int const length = static_cast<int>(request.length);
  QByteArray *frame;
  {
    // The frame is filled in one of eight reused buffers under the mutex, and sent after the lock
    // is released.
    std::lock_guard<std::mutex> lock {m_txMutex};
    m_txRingIndex = (m_txRingIndex + 1) % static_cast<int>(m_txFrames.size());
    frame = &m_txFrames[static_cast<std::size_t>(m_txRingIndex)];
    // Room for two values per requested one as the server has always been
    // sent; every byte is written, so nothing uninitialised goes out.
    int const size = tci::header_size + 8 * length;
    if (frame->size() != size) {
      frame->resize(size);
    }
    frame->fill('\0');
    tci::FrameHeader answer {request};
    answer.length = request.length;
    answer.type = tci::tx_audio_stream;
    tci::write_header(frame->data(), answer);
    auto *payload = reinterpret_cast<float *>(frame->data() + tci::header_size);
    int const n = readAudioData(payload, length);
    // A short first read, such as when synchronizing silence runs out, is followed by a second
    // read, so the rest of the request is filled in the same answer.
    if (0 != n && n < length) {
      readAudioData(payload + n, length - n);
    }
  }
  if (m_connected && m_socket) {
    m_socket->sendBinaryMessage(*frame);
  }
}
