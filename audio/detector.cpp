// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/detector.h"

#include "core/kovadatetime.h"
#include "lib/dec_data.h"
#include "lib/dsp/fil4.h"

#include <algorithm>
#include <cstring>

Detector::Detector(unsigned frameRate, double periodLengthInSeconds, KOVADateTime *clock,
                   unsigned downSampleFactor, QObject *parent)
  : AudioDevice(parent)
  , m_period(periodLengthInSeconds)
  , m_frameRate(frameRate)
  , m_downSampleFactor(downSampleFactor)
  , m_samplesPerFFT(max_block_size)
  , m_buffer(downSampleFactor > 1 ? new short[downSampleFactor * max_block_size] : nullptr)
  , m_bufferPos(0)
  , m_clock(clock)
{
  store_sample_count(dec_data, 0);
}

Detector::~Detector() = default;

bool Detector::reset()
{
  clear();
  // No QIODevice::reset(): the device is sequential, there is nothing to seek.
  return isOpen();
}

void Detector::clear()
{
  store_sample_count(dec_data, 0);
  m_bufferPos = 0;
}

void Detector::setBlockSize(unsigned n)
{
  m_samplesPerFFT = std::clamp(n, 1u, max_block_size);
}

void Detector::filterBlock(short const *block)
{
  int count = load_sample_count(dec_data);
  // The block that would end exactly at the capacity is dropped as well; the
  // decoder relies only on the count it is handed.
  if (count >= 0 && count < kova::rx_samples - static_cast<int>(m_samplesPerFFT)) {
    int n2 = 0;
    if (fil4(m_fil4, block, static_cast<int>(m_downSampleFactor * m_samplesPerFFT),
             dec_data.id2 + count, n2, dec_data.fd2 + count)) {
      count += n2;
      store_sample_count(dec_data, count);
    }
  }
  emit framesWritten(count);
}

void Detector::processBlock(short *block)
{
  if (m_downSampleFactor > 1) {
    filterBlock(block);
  } else {
    emit framesWritten(load_sample_count(dec_data));
  }
}

void Detector::handleSurplus()
{
  if (m_downSampleFactor > 1) {
    unsigned const blockSamples = m_downSampleFactor * m_samplesPerFFT;
    unsigned offset = 0;
    while (m_bufferPos - offset >= blockSamples) {
      filterBlock(m_buffer.get() + offset);
      offset += blockSamples;
    }
    std::memmove(m_buffer.get(), m_buffer.get() + offset, (m_bufferPos - offset) * sizeof(short));
    m_bufferPos -= offset;
  } else {
    emit framesWritten(load_sample_count(dec_data));
    m_bufferPos %= m_samplesPerFFT;
  }
}

qint64 Detector::writeData(char const *data, qint64 maxSize)
{
  qint64 const ms = m_clock->currentMSecsSinceEpoch2();
  qint64 const dayPos = ms % 86400000;
  qint64 const periodMs = static_cast<qint64>(m_period * 1000.0);
  qint64 const periodPos = periodMs > 0 ? dayPos % periodMs : dayPos;

  // Another writer (a file being played in) may have left the count anywhere.
  int count = std::clamp(load_sample_count(dec_data), 0, kova::rx_samples);
  qint64 room;
  if (periodPos < m_lastPeriodPos) {
    count = 0;
    m_bufferPos = 0;
    room = kova::rx_samples;
  } else {
    room = kova::rx_samples - count;
  }
  m_lastPeriodPos = periodPos;
  store_sample_count(dec_data, count);

  auto const bpf = static_cast<qint64>(bytesPerFrame());
  qint64 framesLeft = std::min(maxSize / bpf, room * m_downSampleFactor);
  char const *src = data;

  while (framesLeft > 0) {
    unsigned const blockSamples = m_downSampleFactor * m_samplesPerFFT;
    if (m_bufferPos >= blockSamples)
      handleSurplus();
    qint64 const fit = std::min<qint64>(framesLeft, blockSamples - m_bufferPos);
    if (m_downSampleFactor > 1) {
      store(src, static_cast<size_t>(fit), m_buffer.get() + m_bufferPos);
      m_bufferPos += static_cast<unsigned>(fit);
      if (m_bufferPos == blockSamples) {
        filterBlock(m_buffer.get());
        m_bufferPos = 0;
      }
    } else {
      // room keeps the count within the array.
      store(src, static_cast<size_t>(fit), dec_data.id2 + count);
      count += static_cast<int>(fit);
      store_sample_count(dec_data, count);
      m_bufferPos += static_cast<unsigned>(fit);
      if (m_bufferPos == blockSamples) {
        emit framesWritten(count);
        m_bufferPos = 0;
      }
    }
    src += fit * bpf;
    framesLeft -= fit;
  }
  return maxSize;
}
