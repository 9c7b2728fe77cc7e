// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_AUDIO_SOUNDINPUT_H
#define KOVA_AUDIO_SOUNDINPUT_H

#include "audio/audiodevice.h"

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QObject>
#include <QPointer>

#include <memory>

class QAudioInput;

// The receive capture stream: pushes 16-bit audio at 12,000 x down-sample
// factor frames per second into a sink (the Detector). Failures and state
// changes leave as translated texts through error() and status(); nothing
// throws. Lives in the Audio thread.
class SoundInput : public QObject
{
  Q_OBJECT

public:
  explicit SoundInput(QObject *parent = nullptr);
  ~SoundInput() override;

  bool audioError() const;

  // The stream in use, for inspection; null until start() makes one.
  QAudioInput *stream() const { return m_stream.get(); }

  Q_SLOT void start(QAudioDeviceInfo const &device, int framesPerBuffer, AudioDevice *sink,
                    unsigned downSampleFactor, AudioDevice::Channel channel = AudioDevice::Mono);
  Q_SLOT void suspend();
  Q_SLOT void resume();
  Q_SLOT void stop();

  Q_SIGNAL void error(QString message) const;
  Q_SIGNAL void status(QString message) const;

private:
  void handleStateChanged(QAudio::State);

  std::unique_ptr<QAudioInput> m_stream;
  QPointer<AudioDevice> m_sink;
};

#endif
