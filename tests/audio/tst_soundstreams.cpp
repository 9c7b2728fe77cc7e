#include "audio/detector.h"
#include "audio/soundinput.h"
#include "audio/soundoutput.h"
#include "core/kovadatetime.h"
#include "lib/dec_data.h"

#include <QAudioDeviceInfo>
#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

// Without a sound device: the stream wrappers' own bookkeeping and failure
// texts. The real streams are exercised by tst_audioloop.
class TestSoundStreams : public QObject
{
  Q_OBJECT

private slots:
  void attenuation_data();
  void attenuation();
  void outputWithoutStream();
  void outputOnAnUnusableDevice();
  void inputOnAnInvalidDevice();
};

void TestSoundStreams::attenuation_data()
{
  QTest::addColumn<double>("dB");
  QTest::addColumn<double>("reported");
  QTest::newRow("0 dB keeps 0.9 headroom") << 0.0 << 0.9151;
  QTest::newRow("6 dB") << 6.0 << 6.9151;
  QTest::newRow("20 dB") << 20.0 << 20.9151;
}

void TestSoundStreams::attenuation()
{
  QFETCH(double, dB);
  QFETCH(double, reported);
  SoundOutput out;
  out.setAttenuation(dB);
  QVERIFY(qAbs(out.attenuation() - reported) < 1e-3);
  out.resetAttenuation();
  QCOMPARE(out.attenuation(), 0.0);
}

void TestSoundStreams::outputWithoutStream()
{
  SoundOutput out;
  QSignalSpy errors(&out, &SoundOutput::error);
  QBuffer source;
  out.restart(&source);
  out.suspend();
  out.resume();
  out.reset();
  out.stop();
  QVERIFY(out.audioError());  // no stream is an error, but nothing to report
  QCOMPARE(errors.count(), 0);
  QVERIFY(!out.stream());
}

void TestSoundStreams::outputOnAnUnusableDevice()
{
  // Unlike capture, playback makes its stream even for a format the device
  // refuses; the stream's own error is reported as well.
  SoundOutput out;
  QSignalSpy errors(&out, &SoundOutput::error);
  out.setFormat(QAudioDeviceInfo(), 1);
  QVERIFY(out.stream());
  QCOMPARE(errors.count(), 2);
  QCOMPARE(errors.at(0).at(0).toString(),
           QString("Requested output audio format is not supported on device."));
  QCOMPARE(errors.at(1).at(0).toString(),
           QString("An error opening the audio output device has occurred."));
  QVERIFY(out.audioError());
}

void TestSoundStreams::inputOnAnInvalidDevice()
{
  KOVADateTime clock;
  Detector first(12000, 120.0, &clock, 4);
  Detector second(12000, 120.0, &clock, 4);
  first.initialize(QIODevice::WriteOnly, AudioDevice::Mono);
  SoundInput in;
  QSignalSpy errors(&in, &SoundInput::error);
  // The previous sink is closed before the new one is taken on, even when
  // the new start fails on its format.
  in.start(QAudioDeviceInfo(), -1, &first, 4, AudioDevice::Mono);
  in.start(QAudioDeviceInfo(), -1, &second, 4, AudioDevice::Mono);
  QVERIFY(!first.isOpen());
  QCOMPARE(errors.count(), 2);
  QVERIFY(errors.at(0).at(0).toString().startsWith("Requested input audio format is not"));
  QVERIFY(!in.stream());
  // Resume without a stream still restarts the sink's period bookkeeping.
  dec_data.params.sample_count = 500;
  in.resume();
  QCOMPARE(dec_data.params.sample_count, 0);
  QVERIFY(in.audioError());
  QCOMPARE(errors.count(), 2);
}

QTEST_GUILESS_MAIN(TestSoundStreams)
#include "tst_soundstreams.moc"
