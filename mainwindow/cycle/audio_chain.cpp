// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/cycle/audio_chain.h"

#include <QThread>

#include "audio/detector.h"
#include "audio/modulator.h"
#include "audio/soundinput.h"
#include "audio/soundoutput.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/station/decoder_launch.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"

AudioChain::AudioChain(StationState &state, Configuration &config, KOVADateTime *clock,
                       unsigned downSampleFactor)
  : m_state {state}
  , m_config {config}
  , m_downSampleFactor {downSampleFactor}
{
  // The four audio objects are made here, before either thread runs, and held in m_audioObjects,
  // so a start-up that fails before startAudioThread still frees them; the detector also gets the
  // down-sampling factor that startSoundCard later hands to the sound input.
  m_detector = m_audioObjects.adopt(new Detector {12000, 120.0, clock, m_downSampleFactor});
  m_soundInput = m_audioObjects.adopt(new SoundInput);
  m_modulator = m_audioObjects.adopt(new Modulator {48000, 120.0, clock});
  m_soundOutput = m_audioObjects.adopt(new SoundOutput);
  // Neither thread is started here: startAudioThread and startMsk144Thread start them, and the
  // object names are the names the threads carry.
  m_audioThread.reset(new QThread);
  m_audioThread->setObjectName(QStringLiteral("Audio"));
  m_msk144Thread.reset(new QThread);
  m_msk144Thread->setObjectName(QStringLiteral("MSK144 decoder"));
  // Each switch of the mode gives the detector and the modulator, or the
  // TCI radio, the mode's period.
  connect(&m_state, &StationState::modeSwitched, this, [this] { setPeriod(m_state.period()); });
}

AudioChain::~AudioChain() = default;

bool AudioChain::tciAudio() const
{
  return m_state.tciAudio();
}

void AudioChain::setTciAudio(bool on)
{
  m_state.setTciAudio(on);
}

void AudioChain::setup(QProcessEnvironment const &env)
{
  m_rxAudioBufferFrames =
      decoder_launch::buffer_frames(env, QStringLiteral("KOVA_RX_AUDIO_BUFFER_FRAMES"));
  m_txAudioBufferFrames =
      decoder_launch::buffer_frames(env, QStringLiteral("KOVA_TX_AUDIO_BUFFER_FRAMES"));
  // Each object moves to the not yet running "Audio" thread and is tied to its finished signal, so
  // deleteLater runs there as the thread ends; setup must come before startAudioThread, or the
  // objects would start life in the GUI thread.
  for (QObject *object :
       {static_cast<QObject *>(m_soundOutput), static_cast<QObject *>(m_modulator),
        static_cast<QObject *>(m_soundInput), static_cast<QObject *>(m_detector)}) {
    object->moveToThread(m_audioThread.get());
    connect(m_audioThread.get(), &QThread::finished, object, &QObject::deleteLater);
  }
  // The argument types of the queued calls into the "Audio" thread.
  qRegisterMetaType<QAudioDeviceInfo>("QAudioDeviceInfo");
  qRegisterMetaType<AudioDevice *>("AudioDevice*");
  qRegisterMetaType<SoundOutput *>("SoundOutput*");
  // The receivers now live in the "Audio" thread, so these default connections are queued and each
  // command runs there in the order it was emitted.
  connect(this, &AudioChain::endTransmitMessage, m_modulator, &Modulator::stop);
  connect(this, &AudioChain::initializeAudioOutputStream, m_soundOutput,
          [output = m_soundOutput](QAudioDeviceInfo device, unsigned channels, unsigned frames) {
            output->setFormat(device, channels, static_cast<int>(frames));
          });
  // The signal carries the factor before the sink, while start takes frames, sink, then factor;
  // the lambda reorders them and narrows the types.
  connect(this, &AudioChain::startAudioInputStream, m_soundInput,
          [input = m_soundInput](QAudioDeviceInfo const &device, int factor, AudioDevice *sink,
                                 unsigned frames, AudioDevice::Channel channel) {
            input->start(device, static_cast<int>(frames), sink, static_cast<unsigned>(factor),
                         channel);
          });
  connect(this, &AudioChain::suspendAudioInputStream, m_soundInput, &SoundInput::suspend);
  connect(this, &AudioChain::resumeAudioInputStream, m_soundInput, &SoundInput::resume);
  connect(this, &AudioChain::FFTSize, m_detector, &Detector::setBlockSize);
}

void AudioChain::startMsk144Thread()
{
  m_msk144Thread->start(QThread::InheritPriority);
}

void AudioChain::startAudioThread()
{
  m_audioThread->start(QThread::HighPriority);
  // The hand-over follows the start: from here the thread's end deletes the objects, not
  // m_audioObjects.
  m_audioObjects.hand_over();
}

// Nothing starts while TCI carries the audio, and a null configured device leaves its stream
// unstarted; the device, channel and buffer values are read now on the GUI thread and captured by
// value into calls queued to the "Audio" thread.
void AudioChain::startSoundCard()
{
  if (tciAudio())
    return;
  if (!m_config.audio_input_device().isNull())
    QMetaObject::invokeMethod(
        m_soundInput,
        [input = m_soundInput, sink = m_detector, frames = m_rxAudioBufferFrames,
         factor = m_downSampleFactor, device = m_config.audio_input_device(),
         channel = m_config.audio_input_channel()] {
          input->start(device, frames, sink, factor, channel);
        },
        Qt::QueuedConnection);
  if (!m_config.audio_output_device().isNull())
    QMetaObject::invokeMethod(
        m_soundOutput,
        [output = m_soundOutput, frames = m_txAudioBufferFrames,
         device = m_config.audio_output_device(),
         channels = m_config.audio_output_channel() == AudioDevice::Mono ? 1u : 2u] {
          output->setFormat(device, channels, frames);
        },
        Qt::QueuedConnection);
}

void AudioChain::startAudioInput()
{
  // Unlike startSoundCard, these emit without checking TCI or a null device.
  emit startAudioInputStream(m_config.audio_input_device(), static_cast<int>(m_downSampleFactor),
                             m_detector, static_cast<unsigned>(m_rxAudioBufferFrames),
                             m_config.audio_input_channel());
}

void AudioChain::startAudioOutput()
{
  emit initializeAudioOutputStream(m_config.audio_output_device(),
                                   m_config.audio_output_channel() == AudioDevice::Mono ? 1u : 2u,
                                   static_cast<unsigned>(m_txAudioBufferFrames));
}

void AudioChain::soundCardTakesOver()
{
  // The signal goes out first, so its listeners resend the Tx frequency before the periods are
  // stored.
  emit soundCardTookOver();
  // Atomic stores: the audio thread reads the period while it works.
  m_modulator->m_period = m_state.period();
  m_detector->m_period = m_state.period();
}

void AudioChain::setPeriod(double seconds)
{
  // Under TCI the period goes only to the rig through Configuration; the detector and modulator
  // keep what they had.
  if (tciAudio()) {
    m_config.transceiver_period(seconds);
    return;
  }
  // Atomic stores: the audio thread reads the period from its next block.
  m_detector->m_period = seconds;
  m_modulator->m_period = seconds;
}

void AudioChain::stopMsk144Thread()
{
  // Resetting destroys the WorkerThread, which stops the thread within its 5000 ms bound given at
  // construction.
  m_msk144Thread.reset();
}

void AudioChain::stopAudioThread()
{
  m_audioThread.reset();
}
