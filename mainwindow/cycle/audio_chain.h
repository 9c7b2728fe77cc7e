// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_AUDIO_CHAIN_H
#define KOVA_MAINWINDOW_CYCLE_AUDIO_CHAIN_H

#include <QAudioDeviceInfo>
#include <QObject>
#include <QProcessEnvironment>

#include "audio/audiodevice.h"
#include "mainwindow/cycle/thread_bound_objects.h"

class Configuration;
class Detector;
class KOVADateTime;
class Modulator;
class QThread;
class SoundInput;
class SoundOutput;
class StationState;

// The window's audio chain: the detector and the sound input that feed the
// receive path, the modulator and the sound output that the transmit side
// drives, the "Audio" thread they live in, the MSK144 decoder's thread, and
// whether the sound card or the rig's TCI connection carries the audio.
//
// Owns: the four audio objects (deleted in the "Audio" thread as it ends;
// until it runs, held so that a start-up failing before then frees them),
// the "Audio" and "MSK144 decoder" threads, the down-sampling factor and the
// streams' buffer sizes. Writes the TCI audio choice to StationState
// (tciAudio), which the keying reads. Every command to
// the audio objects is a queued call into the "Audio" thread, executed there
// in the order it was given: its signals below are connected to them.
//
// Touches: the settings' audio devices and channels and the rig's TCI
// period through Configuration; StationState's period (read). Tells
// (soundCardTookOver) when the sound card takes the audio back from TCI, so
// that the Tx frequency is sent to the modulator again.
class AudioChain : public QObject
{
  Q_OBJECT

public:
  // Makes the audio objects and the two threads, none of them running.
  AudioChain(StationState &state, Configuration &config, KOVADateTime *clock,
             unsigned downSampleFactor);
  ~AudioChain() override;

  // The streams' buffer sizes from the environment; the audio objects go to
  // their thread, which deletes them as it ends.
  void setup(QProcessEnvironment const &env);
  // The MSK144 decoder's thread runs from here on; its decoder is moved to
  // it by whoever makes it.
  void startMsk144Thread();
  QThread *msk144Thread() const { return m_msk144Thread.get(); }
  // The "Audio" thread runs and takes over the audio objects.
  void startAudioThread();
  // The sound card's streams on the configured devices, unless the rig's
  // TCI connection carries the audio.
  void startSoundCard();

  // The audio goes through the rig's TCI connection, not the sound card.
  bool tciAudio() const;
  void setTciAudio(bool on);
  // The input and output streams again on the configured devices.
  void startAudioInput();
  void startAudioOutput();
  // The sound card carries the audio again: the modulator takes the
  // transmit frequency, it and the detector the period length.
  void soundCardTakesOver();
  // The period length to whichever carries the audio.
  void setPeriod(double seconds);

  // Window teardown, in this order with the FFT wisdom saved between: each
  // stops its thread with a bounded wait.
  void stopMsk144Thread();
  void stopAudioThread();

  Detector *detector() const { return m_detector; }
  SoundInput *soundInput() const { return m_soundInput; }
  Modulator *modulator() const { return m_modulator; }
  SoundOutput *soundOutput() const { return m_soundOutput; }
  WorkerThread const &audioThread() const { return m_audioThread; }

signals:
  void initializeAudioOutputStream(QAudioDeviceInfo device, unsigned channels,
                                   unsigned framesPerBuffer);
  void startAudioInputStream(QAudioDeviceInfo const &device, int downSampleFactor,
                             AudioDevice *sink, unsigned framesPerBuffer,
                             AudioDevice::Channel channel);
  void suspendAudioInputStream();
  void resumeAudioInputStream();
  void FFTSize(unsigned blockSize);
  void endTransmitMessage(bool quick);
  // The sound card carries the audio again: the modulator needs the Tx
  // frequency before the next transmission.
  void soundCardTookOver();

private:
  StationState &m_state;
  Configuration &m_config;
  unsigned const m_downSampleFactor;
  Detector *m_detector {nullptr};
  SoundInput *m_soundInput {nullptr};
  Modulator *m_modulator {nullptr};
  SoundOutput *m_soundOutput {nullptr};
  // Destroyed in reverse: the MSK144 thread, the held audio objects (a
  // thread that never ran), then the "Audio" thread.
  WorkerThread m_audioThread {nullptr, {5000, "Audio"}};
  ThreadBoundObjects m_audioObjects;
  WorkerThread m_msk144Thread {nullptr, {5000, "MSK144 decoder"}};
  int m_rxAudioBufferFrames {-1};
  int m_txAudioBufferFrames {-1};
};

#endif
