// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/audiodevices.h"

#include <utility>

AudioDeviceEntry SystemAudioDevices::default_device(QAudio::Mode mode) const
{
  auto const info = mode == QAudio::AudioInput ? QAudioDeviceInfo::defaultInputDevice()
                                               : QAudioDeviceInfo::defaultOutputDevice();
  return {info.deviceName(), info};
}

QList<AudioDeviceEntry> SystemAudioDevices::devices(QAudio::Mode mode) const
{
  QList<AudioDeviceEntry> result;
  for (auto const &info : QAudioDeviceInfo::availableDevices(mode))
    result << AudioDeviceEntry {info.deviceName(), info};
  return result;
}

FixedAudioDevices::FixedAudioDevices(QString default_input, QList<QString> inputs,
                                     QString default_output, QList<QString> outputs)
  : m_defaultInput {std::move(default_input)}
  , m_inputs {std::move(inputs)}
  , m_defaultOutput {std::move(default_output)}
  , m_outputs {std::move(outputs)}
{}

AudioDeviceEntry FixedAudioDevices::default_device(QAudio::Mode mode) const
{
  return {mode == QAudio::AudioInput ? m_defaultInput : m_defaultOutput, {}};
}

QList<AudioDeviceEntry> FixedAudioDevices::devices(QAudio::Mode mode) const
{
  QList<AudioDeviceEntry> result;
  for (auto const &name : mode == QAudio::AudioInput ? m_inputs : m_outputs)
    result << AudioDeviceEntry {name, {}};
  return result;
}

void FixedAudioDevices::set_default(QAudio::Mode mode, QString const &name)
{
  (mode == QAudio::AudioInput ? m_defaultInput : m_defaultOutput) = name;
}
