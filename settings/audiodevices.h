// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_AUDIODEVICES_H
#define KOVA_SETTINGS_AUDIODEVICES_H

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QList>
#include <QString>

// One audio device as the settings see it: its name, by which it is stored,
// and the device record the streams are opened with (a null record for the
// stand-ins of tests).
struct AudioDeviceEntry
{
  QString name;
  QAudioDeviceInfo info;
};

// The audio devices of one direction (QAudio::AudioInput or AudioOutput).
class AudioDeviceSource
{
public:
  virtual ~AudioDeviceSource() = default;
  virtual AudioDeviceEntry default_device(QAudio::Mode) const = 0;
  virtual QList<AudioDeviceEntry> devices(QAudio::Mode) const = 0;
};

class SystemAudioDevices final : public AudioDeviceSource
{
public:
  AudioDeviceEntry default_device(QAudio::Mode) const override;
  QList<AudioDeviceEntry> devices(QAudio::Mode) const override;
};

// A fixed list, for tests and for machines without sound.
class FixedAudioDevices final : public AudioDeviceSource
{
public:
  FixedAudioDevices(QString default_input, QList<QString> inputs, QString default_output,
                    QList<QString> outputs);
  AudioDeviceEntry default_device(QAudio::Mode) const override;
  QList<AudioDeviceEntry> devices(QAudio::Mode) const override;
  void set_default(QAudio::Mode, QString const &name);

private:
  QString m_defaultInput;
  QList<QString> m_inputs;
  QString m_defaultOutput;
  QList<QString> m_outputs;
};

#endif
