// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/soundinput.h"

#include "audio/stream_texts.h"

#include <QAudioFormat>
#include <QAudioInput>

SoundInput::SoundInput(QObject *parent)
  : QObject(parent)
{}

SoundInput::~SoundInput()
{
  stop();
}

bool SoundInput::audioError() const
{
  // Having no stream counts as an error but emits nothing.
  if (!m_stream)
    return true;
  auto const text = stream_texts::error_text(m_stream->error(), stream_texts::Direction::input);
  // A null text means the stream reports no error.
  if (text.isNull())
    return false;
  emit error(text);
  return true;
}

void SoundInput::start(QAudioDeviceInfo const &device, int framesPerBuffer, AudioDevice *sink,
                       unsigned downSampleFactor, AudioDevice::Channel channel)
{
  // A restart drops the old stream and closes the previous sink before the new one is taken.
  if (m_stream) {
    m_stream->stop();
    m_stream.reset();
  }
  if (m_sink)
    m_sink->close();
  m_sink = sink;

  QAudioFormat format(device.preferredFormat());
  format.setChannelCount(channel == AudioDevice::Mono ? 1 : 2);
  format.setCodec(QStringLiteral("audio/pcm"));
  // e.g. a factor of 4 gives 48,000 frames per second.
  format.setSampleRate(static_cast<int>(12000 * downSampleFactor));
  format.setSampleType(QAudioFormat::SignedInt);
  format.setSampleSize(16);
  format.setByteOrder(QAudioFormat::LittleEndian);

  if (!format.isValid()) {
    emit error(tr("Requested input audio format is not valid."));
    return;
  }
  if (!device.isFormatSupported(format)) {
    emit error(tr("Requested input audio format is not supported on device."));
    return;
  }

  m_stream.reset(new QAudioInput(device, format));
  // A stream that fails on creation is not connected or started; its error has already been
  // emitted.
  if (audioError())
    return;
  connect(m_stream.get(), &QAudioInput::stateChanged, this, &SoundInput::handleStateChanged);
  // A framesPerBuffer of 0 or less keeps the stream's default buffer size.
  if (framesPerBuffer > 0)
    m_stream->setBufferSize(m_stream->format().bytesForFrames(framesPerBuffer));
  // The sink is opened write-only so the stream can push into it; a null sink or a failed open is
  // reported as one error.
  if (m_sink && m_sink->initialize(QIODevice::WriteOnly, channel)) {
    m_stream->start(m_sink);
    audioError();
  } else {
    emit error(tr("Failed to initialize audio sink device"));
  }
}

void SoundInput::suspend()
{
  if (m_stream) {
    m_stream->suspend();
    audioError();
  }
}

void SoundInput::resume()
{
  if (m_sink)
    m_sink->reset();
  if (m_stream) {
    m_stream->resume();
    audioError();
  }
}

void SoundInput::stop()
{
  if (m_stream) {
    m_stream->stop();
    m_stream.reset();
  }
  // m_sink is a QPointer, so a sink deleted elsewhere is skipped.
  if (m_sink)
    m_sink->close();
}

void SoundInput::handleStateChanged(QAudio::State newState)
{
  // Only a stop asks the stream what went wrong, so only a stop reports it.
  bool const failed = newState == QAudio::StoppedState && audioError();
  auto const text = stream_texts::state_text(newState, stream_texts::Direction::input, failed);
  if (!text.isNull())
    emit status(text);
}
