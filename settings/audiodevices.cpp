// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/audiodevices.h"

#include <utility>

AudioDeviceEntry SystemAudioDevices::default_device(QAudio::Mode mode) const
{
  auto const info = mode == QAudio::AudioInput ? QAudioDeviceInfo::defaultInputDevice()
                                               : QAudioDeviceInfo::defaultOutputDevice();
  return {info.deviceName(), info, {}};
}

QList<AudioDeviceEntry> SystemAudioDevices::devices(QAudio::Mode mode) const
{
  QList<AudioDeviceEntry> result;
  // Devices are listed in the order Qt returns them, each with an empty channel list for the same
  // lazy lookup.
  for (auto const &info : QAudioDeviceInfo::availableDevices(mode))
    result << AudioDeviceEntry {info.deviceName(), info, {}};
  return result;
}

QList<int> channel_counts(AudioDeviceEntry const &entry)
{
  // An entry with its own list always returns it. A null record with an empty list returns that
  // empty list, because there is no device to ask.
  if (!entry.channel_counts.isEmpty() || entry.info.isNull())
    return entry.channel_counts;
  return entry.info.supportedChannelCounts();
}

namespace
{
  QList<AudioDeviceEntry> entries(QList<QString> const &names)
  {
    QList<AudioDeviceEntry> result;
    // The info field is a null record and the channel counts keep the struct default {1, 2}.
    for (auto const &name : names)
      result << AudioDeviceEntry {name, {}};
    return result;
  }
}

FixedAudioDevices::FixedAudioDevices(QString default_input, QList<QString> inputs,
                                     QString default_output, QList<QString> outputs)
  : m_defaultInput {std::move(default_input)}
  , m_inputs {entries(inputs)}
  , m_defaultOutput {std::move(default_output)}
  , m_outputs {entries(outputs)}
{}

AudioDeviceEntry FixedAudioDevices::default_device(QAudio::Mode mode) const
{
  auto const &name = mode == QAudio::AudioInput ? m_defaultInput : m_defaultOutput;
  // The default is one of the listed devices when one bears its name.
  for (auto const &entry : devices(mode))
    if (entry.name == name)
      return entry;
  // A default whose name is not listed is still reported, with a null record and channel counts
  // {1, 2}.
  return {name, {}};
}

QList<AudioDeviceEntry> FixedAudioDevices::devices(QAudio::Mode mode) const
{
  return mode == QAudio::AudioInput ? m_inputs : m_outputs;
}

void FixedAudioDevices::set_devices(QAudio::Mode mode, QList<AudioDeviceEntry> devices)
{
  (mode == QAudio::AudioInput ? m_inputs : m_outputs) = std::move(devices);
}

void FixedAudioDevices::set_default(QAudio::Mode mode, QString const &name)
{
  (mode == QAudio::AudioInput ? m_defaultInput : m_defaultOutput) = name;
}
