// SPDX-License-Identifier: GPL-3.0-or-later
// The whole receive and transmit audio path on a real sound server: a
// private PulseAudio daemon with a null sink, the Modulator playing through
// SoundOutput into the sink, its monitor captured by SoundInput into the
// Detector, and the spectrum step finding the tone in its bin. A playing
// output can be dropped or given a new format at any moment.

#include "audio/detector.h"
#include "audio/modulator.h"
#include "audio/soundinput.h"
#include "audio/soundoutput.h"
#include "core/kovadatetime.h"
#include "lib/dec_data.h"
#include "lib/dsp/symspec.h"
#include "lib/txdata.h"
#include "tests/support/pulse_server.h"

#include <QAudioDeviceInfo>
#include <QAudioOutput>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
  // Silence for the playback stream. Its first read starts `onFirstRead`
  // on a zero timer: it then runs while the stream is in the middle of
  // feeding the server, with the stream's next feed already queued (a fresh
  // stream with a long buffer wants many periods at once).
  class Silence : public QIODevice
  {
  public:
    Silence()
    {
      m_timer.setSingleShot(true);
      m_timer.setInterval(0);
      connect(&m_timer, &QTimer::timeout, this, [this] { std::exchange(onFirstRead, {})(); });
    }
    std::function<void()> onFirstRead;
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
      if (onFirstRead && !m_timer.isActive())
        m_timer.start();
      std::memset(data, 0, static_cast<size_t>(maxSize));
      return maxSize;
    }
    qint64 writeData(char const *, qint64) override { return -1; }

  private:
    QTimer m_timer;
  };
}

class TestAudioLoop : public QObject
{
  Q_OBJECT

  kova_test::PulseServer pulse;
  kova_test::PulseServer::Outcome pulseState;

  QAudioDeviceInfo find(QAudio::Mode mode, QString const &name)
  {
    for (auto const &info : QAudioDeviceInfo::availableDevices(mode))
      if (info.deviceName() == name)
        return info;
    return {};
  }

private slots:
  void initTestCase();
  void toneThroughNullSink();
  void playingOutputGoes_data();
  void playingOutputGoes();
};

void TestAudioLoop::initTestCase()
{
  pulseState = pulse.start(QStringLiteral("kova_null"));
}

void TestAudioLoop::toneThroughNullSink()
{
  KOVA_REQUIRE_PULSE(pulseState);
  QAudioDeviceInfo const sink = find(QAudio::AudioOutput, "kova_null");
  QAudioDeviceInfo const monitor = find(QAudio::AudioInput, "kova_null.monitor");
  // The daemon runs and Qt's plugin is installed: the sink must be listed.
  QVERIFY2(!sink.isNull() && !monitor.isNull(),
           "Qt Multimedia does not list the running null sink");

  // The pinned clock never moves, so no period boundary falls into the test.
  KOVADateTime clock;
  clock.pin_system_time(1765497600000 + 5000);

  SoundOutput out;
  QSignalSpy outStatus(&out, &SoundOutput::status);
  QSignalSpy outErrors(&out, &SoundOutput::error);
  // An attenuation set before the stream exists is applied when it is made.
  out.setAttenuation(6.0);
  out.setFormat(sink, 1);
  QCOMPARE(outErrors.count(), 0);
  QVERIFY(qAbs(out.stream()->volume() - 0.9 * std::pow(10.0, -6.0 / 20.0)) < 1e-3);
  out.resetAttenuation();
  QVERIFY(qAbs(out.stream()->volume() - 1.0) < 1e-3);

  Detector detector(12000, 120.0, &clock, 4);
  detector.setBlockSize(3456);
  SoundInput in;
  QSignalSpy inStatus(&in, &SoundInput::status);
  QSignalSpy inErrors(&in, &SoundInput::error);
  in.start(monitor, -1, &detector, 4, AudioDevice::Mono);
  QCOMPARE(inErrors.count(), 0);

  // A tune carrier at 1,000 Hz (the first tone number below 100 selects
  // frequency + tone x spacing).
  itone[0] = 0;
  Modulator modulator(48000, 60.0, &clock);
  modulator.tune(true);
  modulator.start(79, 1920, 1000.0, 6.25, &out, AudioDevice::Mono, false, 99, 60);

  (void)QTest::qWaitFor([] { return dec_data.params.sample_count >= 36000; }, 15000);
  modulator.tune(false);
  in.stop();
  int const count = dec_data.params.sample_count;
  // The sound server is there and running: a capture that delivers (almost)
  // nothing is a fault of the receive path, not a missing piece.
  QVERIFY2(count >= 36000,
           qPrintable(QString("the sound server delivered only %1 samples in 15 s").arg(count)));

  QVERIFY(outStatus.contains(QVariantList {QString("Sending")}));
  QVERIFY(inStatus.contains(QVariantList {QString("Receiving")}));

  // The capture starts before the tone arrives: analyse the newest step.
  std::vector<float> s(kova::ss_bins);
  float px = 0, df3 = 0;
  int ihsym = 0, npts8 = 0;
  auto spectrum = std::make_unique<SymspecState>();
  QVERIFY(symspec(*spectrum, dec_data, 2048, 0, 6912, px, s.data(), df3, ihsym, npts8));
  int k = 2048;
  while (k + 3456 <= count)
    QVERIFY(symspec(*spectrum, dec_data, k += 3456, 0, 6912, px, s.data(), df3, ihsym, npts8));
  int const bin = int(std::max_element(s.begin(), s.end()) - s.begin());
  int const expected = int(std::lround(1000.0 / df3));
  QVERIFY2(std::abs(bin - expected) <= 1,
           qPrintable(QString("peak in bin %1, expected %2").arg(bin).arg(expected)));
  QVERIFY(px > 60.0f);  // a full-scale carrier, 0.9 volume headroom aside
}

void TestAudioLoop::playingOutputGoes_data()
{
  QTest::addColumn<bool>("replaced");
  QTest::newRow("dropped, as when the audio thread ends") << false;
  QTest::newRow("given a new format, as when the device is set again") << true;
}

void TestAudioLoop::playingOutputGoes()
{
  KOVA_REQUIRE_PULSE(pulseState);
  QFETCH(bool, replaced);
  QAudioDeviceInfo const sink = find(QAudio::AudioOutput, "kova_null");
  QVERIFY2(!sink.isNull(), "Qt Multimedia does not list the running null sink");

  Silence source;
  QVERIFY(source.open(QIODevice::ReadOnly));
  auto out = std::make_unique<SoundOutput>();
  out->setFormat(sink, 1, 24000);
  bool gone = false;
  source.onFirstRead = [&] {
    if (replaced)
      out->setFormat(sink, 1, 24000);
    else
      out.reset();
    gone = true;
  };
  out->restart(&source);
  QTRY_VERIFY_WITH_TIMEOUT(gone, 5000);
  // The old stream's queued feed has run (or been dropped) by now.
  QTest::qWait(100);
  if (replaced) {
    QCOMPARE(out->stream()->state(), QAudio::StoppedState);
    out->restart(&source);
    QTRY_COMPARE_WITH_TIMEOUT(out->stream()->state(), QAudio::ActiveState, 5000);
    out->stop();
  }
}

QTEST_GUILESS_MAIN(TestAudioLoop)
#include "tst_audioloop.moc"
