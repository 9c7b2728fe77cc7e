#include "audio/soundinput.h"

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
  if (!m_stream)
    return true;
  switch (m_stream->error()) {
  case QAudio::OpenError:
    emit error(tr("An error opening the audio input device has occurred."));
    return true;
  case QAudio::IOError:
    emit error(tr("An error occurred during read from the audio input device."));
    return true;
  case QAudio::UnderrunError:
    emit error(tr("Audio data not being fed to the audio input device fast enough."));
    return true;
  case QAudio::FatalError:
    emit error(tr("Non-recoverable error, audio input device not usable at this time."));
    return true;
  case QAudio::NoError:
    break;
  }
  return false;
}

void SoundInput::start(QAudioDeviceInfo const &device, int framesPerBuffer, AudioDevice *sink,
                       unsigned downSampleFactor, AudioDevice::Channel channel)
{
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
  if (audioError())
    return;
  connect(m_stream.get(), &QAudioInput::stateChanged, this, &SoundInput::handleStateChanged);
  if (framesPerBuffer > 0)
    m_stream->setBufferSize(m_stream->format().bytesForFrames(framesPerBuffer));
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
  if (m_sink)
    m_sink->close();
}

void SoundInput::handleStateChanged(QAudio::State newState)
{
  switch (newState) {
  case QAudio::ActiveState:
    emit status(tr("Receiving"));
    break;
  case QAudio::SuspendedState:
    emit status(tr("Suspended"));
    break;
  case QAudio::StoppedState:
    emit status(audioError() ? tr("Error") : tr("Stopped"));
    break;
  case QAudio::IdleState:
    emit status(tr("Idle"));
    break;
  case QAudio::InterruptedState:
    emit status(tr("Interrupted"));
    break;
  }
}
