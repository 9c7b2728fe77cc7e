// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_AUDIO_MODULATOR_H
#define KOVA_AUDIO_MODULATOR_H

#include "audio/audiodevice.h"
#include "lib/dsp/gran.h"

#include <QPointer>
#include <atomic>

class KOVADateTime;
class SoundOutput;

// The transmit source: 16-bit audio at 48,000 frames per second, pulled by
// the playback stream. It synthesises phase-continuous tones from itone (or
// plays the precomputed waveform in foxcom when the tone spacing is
// negative), times the start against the period, shapes the ramps, can
// append the CW identifier from icw, play a tune carrier and mix in test
// noise. Lives in the Audio thread; the GUI thread writes m_period and
// m_fSpread (atomics) directly between transmissions.
class Modulator : public AudioDevice
{
  Q_OBJECT

public:
  enum ModulatorState
  {
    Synchronizing,
    Active,
    Idle
  };
  Q_ENUM(ModulatorState)

  Modulator(unsigned frameRate, double periodLengthInSeconds, KOVADateTime *clock,
            QObject *parent = nullptr);

  void close() override;

  ModulatorState state() const { return m_state; }
  bool isTuning() const { return m_tuning; }
  double frequency() const { return m_frequency; }

  // The sample with the test noise mixed in when noise is on.
  qint16 postProcessSample(qint16 sample) const;

  // Written by the GUI thread, read by the Audio thread: atomics.
  std::atomic<double> m_fSpread;  // Hz, 0 = no dither
  std::atomic<double> m_period;   // seconds, times the start

  Q_SLOT void start(unsigned symbolsLength, double framesPerSymbol, double frequency,
                    double toneSpacing, SoundOutput *stream, AudioDevice::Channel channel = Mono,
                    bool synchronize = true, double dBSNR = 99., double TRperiod = 60.);
  Q_SLOT void stop(bool quick = false);
  Q_SLOT void tune(bool newState = true);
  Q_SLOT void setFrequency(double newFrequency);

  Q_SIGNAL void stateChanged(Modulator::ModulatorState) const;

protected:
  qint64 readData(char *data, qint64 maxSize) override;
  qint64 writeData(char const *, qint64) override { return -1; }

private:
  void setState(ModulatorState);
  qint64 messageFrames(qint16 *out, qint64 n);
  qint64 cwFrames(qint16 *out, qint64 n);

  QPointer<SoundOutput> m_stream;
  bool m_quickClose;
  unsigned m_symbolsLength;
  int m_cwElementFrames;
  double m_phi;
  double m_dphi;
  double m_amp;
  double m_nsps;
  double m_frequency;
  double m_frequency0;
  double m_snr;
  double m_fac;
  double m_toneSpacing;
  double m_TRperiod;
  qint64 m_silentFrames;
  quint16 m_cwLevel;  // the envelope counts and wraps as 16 bits unsigned
  unsigned m_frameRate;
  ModulatorState m_state;
  bool m_tuning;
  bool m_addNoise;
  bool m_lastKey;
  unsigned m_ic;
  unsigned m_isym0;
  int m_j0;
  double m_toneFrequency0;
  KOVADateTime *m_clock;
  // The noise and dither source; postProcessSample() draws from it.
  mutable RandomSource m_random;
};

#endif
