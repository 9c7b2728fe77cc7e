// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_AUDIODEVICES_H
#define KOVA_SETTINGS_AUDIODEVICES_H

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QList>
#include <QString>

// One audio device as the settings see it: its name, by which it is stored,
// the device record the streams are opened with (a null record for the
// stand-ins of tests) and the channel counts it takes; empty for a system
// device until they are asked for (channel_counts()).
struct AudioDeviceEntry
{
  QString name;
  QAudioDeviceInfo info;
  QList<int> channel_counts {1, 2};
};

// The channel counts the entry gives, or else the device's own. Asking a
// system device opens it, which takes long next to listing it: only the
// settings dialog's channel list of the device shown needs them.
QList<int> channel_counts(AudioDeviceEntry const &entry);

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

// A fixed list, for tests and for machines without sound. Devices given by
// name take one and two channels.
class FixedAudioDevices final : public AudioDeviceSource
{
public:
  FixedAudioDevices(QString default_input, QList<QString> inputs, QString default_output,
                    QList<QString> outputs);
  AudioDeviceEntry default_device(QAudio::Mode) const override;
  QList<AudioDeviceEntry> devices(QAudio::Mode) const override;
  void set_default(QAudio::Mode, QString const &name);
  // Replaces the devices of one direction (a device plugged in or out).
  void set_devices(QAudio::Mode, QList<AudioDeviceEntry> devices);

private:
  QString m_defaultInput;
  QList<AudioDeviceEntry> m_inputs;
  QString m_defaultOutput;
  QList<AudioDeviceEntry> m_outputs;
};

#endif
