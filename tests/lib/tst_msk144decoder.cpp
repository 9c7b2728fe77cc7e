// SPDX-License-Identifier: GPL-3.0-or-later
// The MSK144 decoder object: windows of the current run only, lines counted
// per period, the test lag, the texts handed to the numeric side, a bounded
// queue for a lagging decoder, and the real decoder on its own thread beside
// the transmit encoder.

#include "lib/msk144/msk144_codec.h"
#include "lib/msk144/msk144decoder.h"
#include "lib/msk144/mskrtd.h"
#include "tests/lib/tst_msk144_signal.h"

#include <QtTest>

#include <QSemaphore>
#include <QThread>

#include <cstring>
#include <random>

namespace
{
  // Builds a window of the 7168 samples that decode() accepts, all zero, for the given run;
  // position defaults to 7168, which the tsec check below maps to an offset of zero.
  Msk144Window full_window(int run, int position = 7168)
  {
    Msk144Window w;
    w.samples = QVector<qint16>(7168, 0);
    w.run = run;
    w.utc = 101500;
    w.position = position;
    w.myCall = "K1ABC";
    w.hisCall = "W9XYZ";
    return w;
  }

  // A window with no samples, which decode() treats as the end of the period and answers with
  // periodEnd and the line count.
  Msk144Window period_end(int run)
  {
    Msk144Window w;
    w.run = run;
    w.utc = 101500;
    return w;
  }

  // What the numeric side was handed.
  struct Seen
  {
    std::string mycall;
    std::string hiscall;
    float tsec = 0.0f;
    // Counts the routine's invocations, so a dropped window shows up as no increase.
    int calls = 0;
  };

  // Writes a line for every window.
  Msk144Decoder::WindowRoutine writer(Seen *seen,
                                      const char *text = "101500  -1  0.5 1500 &  K1ABC W9XYZ RRR")
  {
    // The routine receives the samples, UTC, tsec, tolerance, rx frequency, depth, both calls, the
    // short-message flag, and a line buffer to fill.
    return [seen, text](const std::int16_t *, int, float tsec, int, int, int, const std::string &my,
                        const std::string &his, bool, char *line) {
      seen->mycall = my;
      seen->hiscall = his;
      seen->tsec = tsec;
      ++seen->calls;
      // Spaces across the whole line length, then the text and a terminating NUL, so the emitted
      // line ends at the text and not at the padding.
      std::memset(line, ' ', msk144::line_length);
      std::memcpy(line, text, std::strlen(text));
      line[std::strlen(text)] = '\0';
    };
  }
}

class TestMsk144Decoder : public QObject
{
  Q_OBJECT

private slots:
  void init();
  void windowsOfOtherRunsAreDropped();
  void linesCountedPerPeriod();
  void lagFromEnvironment_data();
  void lagFromEnvironment();
  void textsForTheNumericSide_data();
  void textsForTheNumericSide();
  void fullLinePassedWhole();
  void queueIsBoundedWhenLagging();
  void decoderThreadBesideEncoder();
};

void TestMsk144Decoder::init()
{
  // Clears the lag variable and the mskrtd state before each test so that neither carries over
  // from an earlier one.
  qunsetenv("KOVA_TEST_MSK144_LAG_MS");
  mskrtd_reset();
}

void TestMsk144Decoder::windowsOfOtherRunsAreDropped()
{
  Msk144Decoder d;
  Seen seen;
  d.setWindowRoutine(writer(&seen));
  QSignalSpy lines(&d, &Msk144Decoder::decoded);
  QSignalSpy ends(&d, &Msk144Decoder::periodEnd);
  // A new decoder's exchangeRun returns 0; from now on, only windows and period ends tagged with
  // run 5 are decoded.
  QCOMPARE(d.exchangeRun(5), 0);
  d.decode(full_window(4));
  d.decode(period_end(4));
  QCOMPARE(seen.calls, 0);
  QCOMPARE(lines.count(), 0);
  QCOMPARE(ends.count(), 0);
  d.decode(full_window(5));
  QCOMPARE(lines.count(), 1);
  // The decoded signal carries the window with its samples emptied, but run and utc kept.
  const Msk144Window back = lines.at(0).at(1).value<Msk144Window>();
  QVERIFY(back.samples.isEmpty());
  QCOMPARE(back.run, 5);
  QCOMPARE(back.utc, 101500);
  // A window of any other length does nothing.
  Msk144Window odd = full_window(5);
  odd.samples.resize(7000);
  d.decode(odd);
  QCOMPARE(seen.calls, 1);
  QCOMPARE(lines.count(), 1);
  QCOMPARE(ends.count(), 0);
}

void TestMsk144Decoder::linesCountedPerPeriod()
{
  Msk144Decoder d;
  Seen seen;
  d.setWindowRoutine(writer(&seen));
  QSignalSpy ends(&d, &Msk144Decoder::periodEnd);
  // Count trace: two windows and an end give 2; one window and an end give 1; one window of run 1,
  // then a switch to run 2 and one window and an end, give 1.
  d.exchangeRun(1);
  d.decode(full_window(1));
  d.decode(full_window(1));
  d.decode(period_end(1));
  d.decode(full_window(1));
  d.decode(period_end(1));
  // A new run restarts the count even without a period end.
  d.decode(full_window(1));
  d.exchangeRun(2);
  d.decode(full_window(2));
  d.decode(period_end(2));
  // Only three ends are emitted, because the run switch drops the pending count without emitting
  // an end.
  QCOMPARE(ends.count(), 3);
  QCOMPARE(ends.at(0).at(1).toInt(), 2);
  QCOMPARE(ends.at(1).at(1).toInt(), 1);
  QCOMPARE(ends.at(2).at(1).toInt(), 1);
  QCOMPARE(ends.at(2).at(0).value<Msk144Window>().run, 2);
}

void TestMsk144Decoder::lagFromEnvironment_data()
{
  QTest::addColumn<QString>("value");
  QTest::addColumn<int>("lag");
  QTest::newRow("unset") << QString() << 0;
  QTest::newRow("negative") << "-5" << 0;
  // Values above the range are clamped to 2000 ms; negative and non-numeric values fall back to 0.
  QTest::newRow("too large") << "99999" << 2000;
  QTest::newRow("not a number") << "abc" << 0;
  QTest::newRow("in range") << "250" << 250;
}

void TestMsk144Decoder::lagFromEnvironment()
{
  QFETCH(QString, value);
  QFETCH(int, lag);
  // A null value leaves the variable unset, because init() cleared it.
  if (!value.isNull())
    qputenv("KOVA_TEST_MSK144_LAG_MS", value.toLatin1());
  Msk144Decoder d;
  QCOMPARE(d.lagMs(), lag);
}

void TestMsk144Decoder::textsForTheNumericSide_data()
{
  QTest::addColumn<QString>("mycall");
  QTest::addColumn<QString>("expected");
  QTest::newRow("short, padded") << "K1ABC"
                                 << "K1ABC       ";
  QTest::newRow("long, cut") << "VERYLONGCALLSIGN"
                             << "VERYLONGCALL";
  QTest::newRow("empty") << ""
                         << "            ";
  // One Latin-1 character stays a single byte, and the compare below decodes the call as Latin-1.
  QTest::newRow("Latin-1") << QString::fromUtf8("DL\u00c4BC")
                           << QString::fromUtf8("DL\u00c4BC       ");
}

void TestMsk144Decoder::textsForTheNumericSide()
{
  QFETCH(QString, mycall);
  QFETCH(QString, expected);
  Msk144Decoder d;
  Seen seen;
  d.setWindowRoutine(writer(&seen));
  // Position is 3 × 3584 samples past the default, so tsec = 10752 / 12000 + 0.25 = 0.896 + 0.25 =
  // 1.146 s.
  Msk144Window w = full_window(0, 3 * 3584 + 7168);
  w.myCall = mycall;
  w.periodOffset = 0.25f;
  d.decode(w);
  QCOMPARE(seen.calls, 1);
  QCOMPARE(QString::fromLatin1(seen.mycall.data(), int(seen.mycall.size())), expected);
  QCOMPARE(QString::fromStdString(seen.hiscall), QString("W9XYZ       "));
  QCOMPARE(seen.tsec, 3.0f * 3584.0f / 12000.0f + 0.25f);
}

void TestMsk144Decoder::fullLinePassedWhole()
{
  Msk144Decoder d;
  Seen seen;
  const std::string full(80, 'A');
  // The routine fills 80 characters with no terminating NUL, and the whole 80 still reach the
  // decoded signal.
  d.setWindowRoutine([&](const std::int16_t *, int, float, int, int, int, const std::string &,
                         const std::string &, bool, char *line) {
    ++seen.calls;
    std::memcpy(line, full.data(), 80);
  });
  QSignalSpy lines(&d, &Msk144Decoder::decoded);
  d.decode(full_window(0));
  QCOMPARE(lines.count(), 1);
  QCOMPARE(lines.at(0).at(0).toString(), QString(80, 'A'));

  d.setWindowRoutine(writer(&seen));
  d.decode(full_window(0));
  // The second line stops at the writer's NUL, so the padding spaces after it are not emitted.
  QCOMPARE(lines.at(1).at(0).toString(), QString("101500  -1  0.5 1500 &  K1ABC W9XYZ RRR"));
}

namespace
{
  // What a decoder on its own thread emitted, delivered to the test's thread
  // through the event queue. A QSignalSpy on such a decoder would append in
  // the decoder's thread while the test reads its lists.
  struct Heard
  {
    // The lambdas below run in this object's thread, which is the test's thread, so the lists are
    // only changed there while the QTRY macros process events.
    QObject context;
    QList<QList<QVariant>> lines;
    QList<QList<QVariant>> ends;

    // Both connections are queued, so each emission is copied into an event and appended later,
    // not in the decoder's thread.
    explicit Heard(Msk144Decoder *d)
    {
      QObject::connect(
          d, &Msk144Decoder::decoded, &context,
          [this](const QString &line, const Msk144Window &of) {
            lines.append({line, QVariant::fromValue(of)});
          },
          Qt::QueuedConnection);
      QObject::connect(
          d, &Msk144Decoder::periodEnd, &context,
          [this](const Msk144Window &of, int count) {
            ends.append({QVariant::fromValue(of), count});
          },
          Qt::QueuedConnection);
    }
  };
}

void TestMsk144Decoder::queueIsBoundedWhenLagging()
{
  QThread thread;
  thread.setObjectName("MSK144 decoder");
  auto *d = new Msk144Decoder;
  QSemaphore entered;
  QSemaphore release;
  Seen seen;
  auto w = writer(&seen);
  // The routine first signals entered, then blocks on release, which holds the decoder thread
  // inside the first window while more windows are posted.
  d->setWindowRoutine([&](const std::int16_t *id2, int nutc, float tsec, int ntol, int rx,
                          int depth, const std::string &my, const std::string &his, bool sh,
                          char *line) {
    entered.release();
    release.acquire();
    w(id2, nutc, tsec, ntol, rx, depth, my, his, sh, line);
  });
  d->moveToThread(&thread);
  // deleteLater when the thread finishes frees the decoder in its own thread; the test never
  // deletes it directly.
  connect(&thread, &QThread::finished, d, &QObject::deleteLater);
  Heard heard {d};
  auto const &lines = heard.lines;
  auto const &ends = heard.ends;
  thread.start();

  d->post(full_window(0));
  QVERIFY(entered.tryAcquire(1, 5000));  // the decoder is now stuck in window 1
  for (int i = 0; i < 20; ++i)
    d->post(full_window(0, 7168 + 3584 * (i + 1)));
  d->post(period_end(0));
  // Twenty windows and one end go into a queue of max_queued entries; the end is always kept, so
  // 21 − max_queued of the older windows are dropped.
  QCOMPARE(d->droppedWindows(), 20 + 1 - Msk144Decoder::max_queued);
  // One hundred permits let every later invocation pass without blocking.
  release.release(100);
  QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 10000);
  // The first window, then the newest ones that fitted; the period end kept.
  QCOMPARE(lines.count(), Msk144Decoder::max_queued);
  QCOMPARE(ends.at(0).at(1).toInt(), Msk144Decoder::max_queued);
  QCOMPARE(lines.last().at(1).value<Msk144Window>().position, 7168 + 3584 * 20);
  thread.quit();
  QVERIFY(thread.wait(5000));
}

void TestMsk144Decoder::decoderThreadBesideEncoder()
{
  // Real windows with bursts through the real front end on its thread while
  // this thread keeps encoding messages, which use the same call tables.
  QThread thread;
  thread.setObjectName("MSK144 decoder");
  auto *d = new Msk144Decoder;
  d->moveToThread(&thread);
  connect(&thread, &QThread::finished, d, &QObject::deleteLater);
  Heard heard {d};
  auto const &lines = heard.lines;
  auto const &ends = heard.ends;
  d->exchangeRun(3);
  thread.start();

  std::mt19937 rng(5);
  // Two normal messages and one short message in brackets; genmsk_128_90 reports the type in
  // mtype.
  const char *messages[] = {"K1ABC W9XYZ EN37", "K1ABC W9XYZ R-07", "<K1ABC W9XYZ> RRR"};
  for (int i = 0; i < 6; ++i) {
    std::vector<float> audio(7168, 0.0f);
    if (i % 2 == 1) {
      std::string sent;
      int tones[144];
      int mtype = 0;
      genmsk_128_90(messages[i / 2], 0, sent, tones, mtype);
      // Type 7 gives 40 tones repeated 10 times (2400 samples), otherwise 144 tones repeated 3
      // times (2592 samples); both start at sample 1500 at 1510 Hz with amplitude 3000, under
      // noise of sigma 500.
      msk_test::add_tones(audio, tones, mtype == 7 ? 40 : 144, mtype == 7 ? 10 : 3, 1500, 1510.0,
                          3000.0, 0.1);
    }
    // Every window gets noise, so windows 0, 2 and 4 carry only noise and should give no line.
    msk_test::add_noise(audio, 500.0, rng);
    const std::vector<std::int16_t> id2 = msk_test::to_int16(audio);
    Msk144Window w = full_window(3, 7168 + 3584 * i);
    w.shortMessages = true;
    w.samples = QVector<qint16>(id2.begin(), id2.end());
    d->post(w);
  }
  d->post(period_end(3));
  int encoded = 0;
  // Encoding runs on this thread while the decoder works on its own, and it stops after the end
  // arrives or after 100000 messages.
  while (ends.count() == 0 && encoded < 100000) {
    std::string sent;
    int tones[144];
    int mtype = 0;
    genmsk_128_90(encoded % 2 ? "<PJ4/K1ABC> W9XYZ RR73" : "K1ABC W9XYZ EN37", 0, sent, tones,
                  mtype);
    ++encoded;
    // Processing events every 50 encodings lets the queued periodEnd reach Heard and end the loop.
    if (encoded % 50 == 0)
      QCoreApplication::processEvents();
  }
  QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 20000);
  QStringList texts;
  for (const QList<QVariant> &l : lines)
    texts << l.at(0).toString().mid(24).trimmed();
  QCOMPARE(texts, QStringList({"K1ABC W9XYZ EN37", "K1ABC W9XYZ R-07", "<K1ABC W9XYZ> RRR"}));
  // The count of three matches the three windows that carried bursts.
  QCOMPARE(ends.at(0).at(1).toInt(), 3);
  thread.quit();
  QVERIFY(thread.wait(5000));
}

// Runs the tests without a GUI application, but with an event loop for the queued deliveries.
QTEST_GUILESS_MAIN(TestMsk144Decoder)
#include "tst_msk144decoder.moc"
