// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_AUDIO_AUDIODEVICE_H
#define KOVA_AUDIO_AUDIODEVICE_H

#include <QIODevice>
#include <QtGlobal>

class QString;

// Common base of the two ends the sound-card streams talk to: the receive
// sink (Detector) and the transmit source (Modulator). It knows which channel
// of a 16-bit stream carries the signal. Frames are host byte order, one
// sample for Mono and two interleaved (left first) for every other channel.
class AudioDevice : public QIODevice
{
  Q_OBJECT

public:
  enum Channel
  {
    Mono = 0,
    Left = 1,
    Right = 2,
    Both = 3
  };
  Q_ENUM(Channel)

  // Settings text to channel; never fails, anything unknown is Mono.
  static Channel fromString(QString const &text);

  bool initialize(OpenMode mode, Channel channel);

  bool isSequential() const override { return true; }

  Channel channel() const { return m_channel; }
  size_t bytesPerFrame() const { return m_channel == Mono ? 2 : 4; }

  // Receive: n captured frames into n samples.
  void store(char const *source, size_t frames, qint16 *dest) const;
  // Transmit: one sample into the frame at dest; returns the next frame.
  qint16 *load(qint16 sample, qint16 *dest) const;

protected:
  explicit AudioDevice(QObject *parent = nullptr)
    : QIODevice(parent)
  {}

private:
  Channel m_channel = Mono;
};

#endif
