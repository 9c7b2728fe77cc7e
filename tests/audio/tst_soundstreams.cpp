// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/detector.h"
#include "audio/soundinput.h"
#include "audio/soundoutput.h"
#include "audio/stream_texts.h"
#include "core/kovadatetime.h"
#include "lib/dec_data.h"

#include <QAudioDeviceInfo>
#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

// Lets Direction be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(stream_texts::Direction)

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
  void errorTexts_data();
  void errorTexts();
  void stateTexts_data();
  void stateTexts();
};

void TestSoundStreams::attenuation_data()
{
  // Each reported value is the requested dB plus 0.9151, which is -20 log10 0.9. The expected
  // values therefore fit a fixed 0.9 gain applied on top of the requested attenuation.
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
  // After a reset the reading is exactly 0, not 0.9151.
  out.resetAttenuation();
  QCOMPARE(out.attenuation(), 0.0);
}

void TestSoundStreams::outputWithoutStream()
{
  // No format has been set, so there is no stream. Every control call must then be a quiet no-op:
  // audioError reports true, but no error signal is emitted.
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
  // A default QAudioDeviceInfo is a null device. Two errors arrive in order: first the refused
  // format, then the stream's own open error.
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
  // Two sinks share one clock. The first is opened WriteOnly so the test can see the second start
  // close it.
  Detector first(12000, 120.0, &clock, 4);
  Detector second(12000, 120.0, &clock, 4);
  first.initialize(QIODevice::WriteOnly, AudioDevice::Mono);
  SoundInput in;
  QSignalSpy errors(&in, &SoundInput::error);
  // The previous sink is closed before the new one is taken on, even when
  // the new start fails on its format.
  in.start(QAudioDeviceInfo(), -1, &first, 4, AudioDevice::Mono);
  // Both starts fail on the format, one error each, which accounts for the count of 2.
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
  // The count is still 2, so resume without a stream emits no new error.
  QCOMPARE(errors.count(), 2);
}

// Both streams report through one table of texts; each must still name its
// own direction.
void TestSoundStreams::errorTexts_data()
{
  using stream_texts::Direction;
  QTest::addColumn<QAudio::Error>("error");
  QTest::addColumn<Direction>("direction");
  QTest::addColumn<QString>("text");
  // NoError gives a null QString in both directions; errorTexts also checks nullness, not just
  // equality with an empty string.
  QTest::newRow("input, no error") << QAudio::NoError << Direction::input << QString {};
  QTest::newRow("output, no error") << QAudio::NoError << Direction::output << QString {};
  QTest::newRow("input, open") << QAudio::OpenError << Direction::input
                               << "An error opening the audio input device has occurred.";
  QTest::newRow("output, open") << QAudio::OpenError << Direction::output
                                << "An error opening the audio output device has occurred.";
  // For IOError, the direction changes the verb as well as the device name: "read from" for input,
  // "write to" for output.
  QTest::newRow("input, read") << QAudio::IOError << Direction::input
                               << "An error occurred during read from the audio input device.";
  QTest::newRow("output, write") << QAudio::IOError << Direction::output
                                 << "An error occurred during write to the audio output device.";
  QTest::newRow("input, underrun")
      << QAudio::UnderrunError << Direction::input
      << "Audio data not being fed to the audio input device fast enough.";
  QTest::newRow("output, underrun")
      << QAudio::UnderrunError << Direction::output
      << "Audio data not being fed to the audio output device fast enough.";
  // Each remaining error kind differs between the directions only in the word "input" or "output".
  QTest::newRow("input, fatal")
      << QAudio::FatalError << Direction::input
      << "Non-recoverable error, audio input device not usable at this time.";
  QTest::newRow("output, fatal")
      << QAudio::FatalError << Direction::output
      << "Non-recoverable error, audio output device not usable at this time.";
}

void TestSoundStreams::errorTexts()
{
  QFETCH(QAudio::Error, error);
  QFETCH(stream_texts::Direction, direction);
  QFETCH(QString, text);
  auto const said = stream_texts::error_text(error, direction);
  QCOMPARE(said, text);
  QCOMPARE(said.isNull(), text.isNull());  // the streams report only a non-null text
}

void TestSoundStreams::stateTexts_data()
{
  using stream_texts::Direction;
  // Only ActiveState is worded differently per direction ("Receiving" versus "Sending"). The
  // failed flag turns "Stopped" into "Error" and appears in no other row.
  QTest::addColumn<QAudio::State>("state");
  QTest::addColumn<bool>("failed");
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("output");
  QTest::newRow("active") << QAudio::ActiveState << false << "Receiving"
                          << "Sending";
  QTest::newRow("suspended") << QAudio::SuspendedState << false << "Suspended"
                             << "Suspended";
  QTest::newRow("stopped") << QAudio::StoppedState << false << "Stopped"
                           << "Stopped";
  QTest::newRow("stopped after a failure") << QAudio::StoppedState << true << "Error"
                                           << "Error";
  QTest::newRow("idle") << QAudio::IdleState << false << "Idle"
                        << "Idle";
  QTest::newRow("interrupted") << QAudio::InterruptedState << false << "Interrupted"
                               << "Interrupted";
}

void TestSoundStreams::stateTexts()
{
  QFETCH(QAudio::State, state);
  QFETCH(bool, failed);
  QFETCH(QString, input);
  QFETCH(QString, output);
  // Each row is checked for both directions against the same state and flag.
  QCOMPARE(stream_texts::state_text(state, stream_texts::Direction::input, failed), input);
  QCOMPARE(stream_texts::state_text(state, stream_texts::Direction::output, failed), output);
}

QTEST_GUILESS_MAIN(TestSoundStreams)
#include "tst_soundstreams.moc"
