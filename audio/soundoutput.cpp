// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/soundoutput.h"

#include "audio/stream_texts.h"

#include <QAudioFormat>
#include <QAudioOutput>

#include <cmath>

SoundOutput::SoundOutput(QObject *parent)
  : QObject(parent)
  , m_framesBuffered(0)
  , m_volume(1.0)
{}

SoundOutput::~SoundOutput()
{
  discardStream();
}

void SoundOutput::discardStream()
{
  if (!m_stream)
    return;
  // Qt's PulseAudio output queues its next feed to itself while the server
  // wants more, and its destructor runs the pending events after closing
  // the server stream; a feed still marked as playing then reaches libpulse
  // with no stream, which aborts the process. A stopped output skips it.
  // The stop is of a stream that is going away: nothing to report.
  disconnect(m_stream.get(), nullptr, this, nullptr);
  m_stream->stop();
  m_stream.reset();
}

bool SoundOutput::audioError() const
{
  if (!m_stream)
    return true;
  auto const text = stream_texts::error_text(m_stream->error(), stream_texts::Direction::output);
  if (text.isNull())
    return false;
  emit error(text);
  return true;
}

void SoundOutput::setFormat(QAudioDeviceInfo const &device, unsigned channels, int frames_buffered)
{
  QAudioFormat format(device.preferredFormat());
  format.setChannelCount(static_cast<int>(channels));
  format.setCodec(QStringLiteral("audio/pcm"));
  format.setSampleRate(48000);
  format.setSampleType(QAudioFormat::SignedInt);
  format.setSampleSize(16);
  format.setByteOrder(QAudioFormat::LittleEndian);
  // Reported, but the stream is made anyway: its own error state tells the rest.
  if (!format.isValid())
    emit error(tr("Requested output audio format is not valid."));
  if (!device.isFormatSupported(format))
    emit error(tr("Requested output audio format is not supported on device."));

  m_framesBuffered = frames_buffered;
  discardStream();
  m_stream.reset(new QAudioOutput(device, format));
  audioError();
  m_stream->setVolume(m_volume);
  m_stream->setNotifyInterval(100);
  connect(m_stream.get(), &QAudioOutput::stateChanged, this, &SoundOutput::handleStateChanged);
}

void SoundOutput::restart(QIODevice *source)
{
  if (!m_stream)
    return;
  if (m_framesBuffered > 0)
    m_stream->setBufferSize(m_stream->format().bytesForFrames(m_framesBuffered));
  m_stream->setCategory(QStringLiteral("production"));
  m_stream->start(source);
}

void SoundOutput::suspend()
{
  if (m_stream && m_stream->state() == QAudio::ActiveState) {
    m_stream->suspend();
    audioError();
  }
}

void SoundOutput::resume()
{
  if (m_stream && m_stream->state() == QAudio::SuspendedState) {
    m_stream->resume();
    audioError();
  }
}

void SoundOutput::reset()
{
  if (m_stream) {
    m_stream->reset();
    audioError();
  }
}

void SoundOutput::stop()
{
  if (m_stream) {
    m_stream->stop();
    audioError();
  }
}

qreal SoundOutput::attenuation() const
{
  return -(20.0 * std::log10(m_volume));
}

void SoundOutput::setAttenuation(qreal a)
{
  m_volume = 0.9 * std::pow(10.0, -a / 20.0);
  if (m_stream)
    m_stream->setVolume(m_volume);
}

void SoundOutput::resetAttenuation()
{
  m_volume = 1.0;
  if (m_stream)
    m_stream->setVolume(m_volume);
}

void SoundOutput::handleStateChanged(QAudio::State newState)
{
  // Only a stop asks the stream what went wrong, so only a stop reports it.
  bool const failed = newState == QAudio::StoppedState && audioError();
  auto const text = stream_texts::state_text(newState, stream_texts::Direction::output, failed);
  if (!text.isNull())
    emit status(text);
}
