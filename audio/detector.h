// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_AUDIO_DETECTOR_H
#define KOVA_AUDIO_DETECTOR_H

#include "audio/audiodevice.h"
#include "lib/dsp/fil4.h"

#include <atomic>
#include <memory>

class KOVADateTime;

// The receive sink. The capture stream writes 16-bit audio into it; it keeps
// one channel, decimates 4:1 (when the capture runs at 48 kHz) and stores the
// period's 12 kHz samples in dec_data.id2/fd2, advancing
// dec_data.params.sample_count. After every block it emits framesWritten
// with the count. A fall of the position within the period (taken from the
// program clock) marks a new period and restarts the count at 0.
//
// Lives in the Audio thread. The GUI thread writes m_period directly when
// the mode's T/R period changes (an atomic, so no lock is needed); other
// threads read the sample count through load_sample_count().
class Detector : public AudioDevice
{
  Q_OBJECT

public:
  static constexpr unsigned max_block_size = 3584;

  Detector(unsigned frameRate, double periodLengthInSeconds, KOVADateTime *clock,
           unsigned downSampleFactor = 4u, QObject *parent = nullptr);
  ~Detector() override;

  std::atomic<double> m_period;  // seconds

  bool reset() override;
  void clear();
  void processBlock(short *block);
  unsigned blockSize() const { return m_samplesPerFFT; }

  Q_SLOT void setBlockSize(unsigned);
  Q_SIGNAL void framesWritten(qint64) const;

protected:
  qint64 readData(char *, qint64) override { return -1; }
  qint64 writeData(char const *data, qint64 maxSize) override;

private:
  void filterBlock(short const *block);
  void handleSurplus();

  unsigned m_frameRate;
  unsigned m_downSampleFactor;
  unsigned m_samplesPerFFT;
  std::unique_ptr<short[]> m_buffer;
  unsigned m_bufferPos;
  KOVADateTime *m_clock;
  Fil4State m_fil4;
  // The period position at the previous write; a fall starts a new period.
  qint64 m_lastPeriodPos {999999};
};

#endif
