// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_AUDIO_SOUNDOUTPUT_H
#define KOVA_AUDIO_SOUNDOUTPUT_H

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QObject>

#include <memory>

class QAudioOutput;
class QIODevice;

// The transmit playback stream: 48,000 samples per second, 16-bit, pulling
// from whatever device restart() is given (the Modulator). The transmit
// attenuation is applied as the stream volume. Failures and state changes
// leave as translated texts through error() and status(); nothing throws.
// Lives in the Audio thread.
class SoundOutput : public QObject
{
  Q_OBJECT

public:
  explicit SoundOutput(QObject *parent = nullptr);
  ~SoundOutput() override;

  qreal attenuation() const;
  bool audioError() const;

  // The stream in use, for inspection; null before setFormat().
  QAudioOutput *stream() const { return m_stream.get(); }

  Q_SLOT void setFormat(QAudioDeviceInfo const &device, unsigned channels, int frames_buffered = 0);
  Q_SLOT void restart(QIODevice *source);
  Q_SLOT void suspend();
  Q_SLOT void resume();
  Q_SLOT void reset();
  Q_SLOT void stop();
  Q_SLOT void setAttenuation(qreal dB);
  Q_SLOT void resetAttenuation();

  Q_SIGNAL void error(QString message) const;
  Q_SIGNAL void status(QString message) const;

private:
  void handleStateChanged(QAudio::State);
  void discardStream();

  int m_framesBuffered;
  std::unique_ptr<QAudioOutput> m_stream;
  qreal m_volume;
};

#endif
