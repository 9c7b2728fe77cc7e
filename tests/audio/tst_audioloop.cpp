// The whole receive and transmit audio path on a real sound server: a
// private PulseAudio daemon with a null sink, the Modulator playing through
// SoundOutput into the sink, its monitor captured by SoundInput into the
// Detector, and the spectrum step finding the tone in its bin.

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

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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

  QElapsedTimer timer;
  timer.start();
  while (dec_data.params.sample_count < 36000 && timer.elapsed() < 15000)
    QTest::qWait(50);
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

QTEST_GUILESS_MAIN(TestAudioLoop)
#include "tst_audioloop.moc"
