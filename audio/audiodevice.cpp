// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/audiodevice.h"

#include <QString>

#include <cstring>

AudioDevice::Channel AudioDevice::fromString(QString const &text)
{
  // " LEFT " matches Left after case folding and trimming; a character outside Latin-1 cannot
  // match any name, so the result is Mono.
  auto const t = QString::fromLatin1(text.toCaseFolded().trimmed().toLatin1());
  if (t == QLatin1String("both"))
    return Both;
  if (t == QLatin1String("right"))
    return Right;
  if (t == QLatin1String("left"))
    return Left;
  return Mono;
}

bool AudioDevice::initialize(OpenMode mode, Channel channel)
{
  m_channel = channel;
  // With Unbuffered, QIODevice keeps no buffer of its own between the stream and this device.
  return open(mode | Unbuffered);
}

void AudioDevice::store(char const *source, size_t frames, qint16 *dest) const
{
  // memcpy per sample: capture buffers carry no alignment promise.
  switch (m_channel) {
  case Mono:
    std::memcpy(dest, source, frames * sizeof(qint16));
    break;
  case Left:
  case Both:
  case Right: {
    // A stereo frame is 4 bytes with the left sample first, so frame i's right sample is at byte
    // 4*i+2. Left and Both read the left sample.
    size_t const offset = m_channel == Right ? sizeof(qint16) : 0;
    for (size_t i = 0; i < frames; ++i)
      std::memcpy(dest + i, source + 4 * i + offset, sizeof(qint16));
    break;
  }
  }
}

qint16 *AudioDevice::load(qint16 sample, qint16 *dest) const
{
  // Mono writes one sample and every other channel writes two, matching bytesPerFrame; dest must
  // have room for a whole frame.
  switch (m_channel) {
  case Mono:
    *dest++ = sample;
    break;
  case Left:
    *dest++ = sample;
    *dest++ = 0;
    break;
  case Right:
    *dest++ = 0;
    *dest++ = sample;
    break;
  case Both:
    *dest++ = sample;
    *dest++ = sample;
    break;
  }
  return dest;
}
