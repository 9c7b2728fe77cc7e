// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include "maps/feed_calls.h"
#include "maps/heardlog.h"
#include "maps/reception_board.h"
#include "network/mqtt_codec.h"
#include "network/reception_feed.h"

// The reception map's model under a busy feed. Run pinned to one core:
//   taskset -c 3 build-werror/bench/bench_reception
// BM_board_stations: one refresh (prune, the merge into stations, the info
// requests) with 5,000 active reporters, 500 hearing us and 1,000 of our
// own decodes. BM_feed_sustained: a server on this machine pushes 1,000
// reports a second (KOVA_BENCH_FEED_SECONDS, default 60) through the feed
// client into the board and the calls collector, with the window's 100 ms
// tick and 1 s refresh running; reports the worst tick delay and the growth
// of the resident memory.
namespace
{
  // A fixed time, so every run builds the same ages and reports.
  qint64 const now = 1765600000;

  // Maps i to a six-character locator; e.g. i = 19 gives 'B', 'B', '0', '0' from 19 % 18, 19 / 18,
  // 19 / 324 and 19 / 3240, then 't' from 19 % 24 and 'c' from 19 / 7 % 24, making "BB00tc".
  QString locator(int i)
  {
    return QString(QChar('A' + i % 18)) + QChar('A' + (i / 18) % 18) + QChar('0' + (i / 324) % 10) +
           QChar('0' + (i / 3240) % 10) + QChar('a' + i % 24) + QChar('a' + (i / 7) % 24);
  }

  QString receiver(int i)
  {
    // i % 10, then i padded to at least four digits: 7 gives "Q7R0007" and 12345 gives "Q5R12345";
    // different i always give different calls.
    return QStringLiteral("Q%1R%2").arg(i % 10).arg(i, 4, 10, QLatin1Char('0'));
  }

  // i = 20 gives "QB/Q20S"; i = 23 gives "Q3S23".
  QString sender(int i)
  {
    // One in ten a compound call, so the collector has work.
    return i % 10 == 0 ? QStringLiteral("QB/Q%1S").arg(i)
                       : QStringLiteral("Q%1S%2").arg(i % 10).arg(i);
  }

  reception_spots::Spot spot(QString const &tx, QString const &rx, QString const &rl, qint64 t)
  {
    reception_spots::Spot s;
    s.band = "20m";
    s.mode = "FT8";
    s.senderCall = tx;
    s.receiverCall = rx;
    s.receiverLocator = rl;
    // Frequency and report both come from t: the frequency runs 14074000 to 14076999 and the
    // report 0 to -24.
    s.frequency = 14074000 + t % 3000;
    s.hasReport = true;
    s.report = -static_cast<int>(t % 25);
    s.time = t;
    return s;
  }

  void BM_board_stations(benchmark::State &state)
  {
    // With 5,000 reporters, senders cycle over 2,000 calls and ages run up to 799 s; 500 spots
    // have Q5OWN, the board's own station, as sender, and 1,000 heard-log entries alternate
    // between receiver and sender, two in three with a four-character locator and the rest with
    // none.
    int const reporters = static_cast<int>(state.range(0));
    reception_spots::Board board;
    board.setStation("Q5OWN", "20m", "FT8");
    reception_spots::HeardLog log;
    for (int i = 0; i < reporters; ++i) {
      board.addSpot(spot(sender(i % 2000), receiver(i), locator(i), now - i % 800), now);
      if (i % 10 == 0)
        board.addSpot(spot("Q5OWN", receiver(i), locator(i), now - i % 600), now);
      if (i % 5 == 0)
        log.hear(i % 2 ? receiver(i) : sender(i), "20m", "FT8", i % 3 ? locator(i).left(4) : "",
                 now - i % 900, -10, 14075000);
    }
    // Every lookup returns an empty string, so only the board's own work is timed.
    auto const lookup = [](QString const &) { return QString(); };
    reception_spots::Counts counts;
    // Prune and stations run on the same board on each pass; counts keeps the figures of the last
    // pass.
    for (auto _ : state) {
      board.prune(now);
      auto const list = board.stations(log, lookup, now, &counts);
      benchmark::DoNotOptimize(list.size());
      benchmark::DoNotOptimize(board.infoToAsk(now));
    }
    state.counters["stations"] = counts.reporting;
    state.counters["hears"] = counts.hears;
  }
  BENCHMARK(BM_board_stations)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

  void BM_add_spot(benchmark::State &state)
  {
    reception_spots::Board board;
    board.setStation("Q5OWN", "20m", "FT8");
    // 10,000 prebuilt spots over 2,000 senders and 5,000 receivers; the loop cycles through them,
    // so after the first pass the board is fed spots it has already seen.
    std::vector<reception_spots::Spot> spots;
    for (int i = 0; i < 10000; ++i)
      spots.push_back(spot(sender(i % 2000), receiver(i % 5000), locator(i % 5000), now - i % 800));
    std::size_t i = 0;
    for (auto _ : state) {
      benchmark::DoNotOptimize(board.addSpot(spots[i], now));
      i = (i + 1) % spots.size();
    }
    state.SetItemsProcessed(state.iterations());
  }
  BENCHMARK(BM_add_spot);

  long residentKb()
  {
    // Reads the second field of /proc/self/statm, the resident page count, and multiplies it by 4,
    // giving kB for 4 KiB pages; returns 0 if the file cannot be opened or parsed.
    std::FILE *f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
      if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
      std::fclose(f);
    }
    return resident * 4;
  }

  std::string packet(int first, std::string const &body)
  {
    return mqtt_codec::detail::packet(static_cast<std::uint8_t>(first), body);
  }

  // Builds an MQTT PUBLISH at QoS 0 (first byte 0x30): a two-byte big-endian topic length, the
  // topic, then the payload, with no packet identifier.
  std::string publish(std::string const &topic, std::string const &payload)
  {
    std::string body;
    body.push_back(static_cast<char>(topic.size() >> 8));
    body.push_back(static_cast<char>(topic.size() & 0xFF));
    return packet(0x30, body + topic + payload);
  }

  // A server thread of its own, so its pacing does not ride on the loop
  // under test: answers CONNECT and the first SUBSCRIBE, then writes `rate`
  // reports a second in 10 ms batches until stopped.
  void serve(quint16 *port, std::atomic<bool> *ready, std::atomic<bool> *stop, int rate,
             std::atomic<long> *sent)
  {
    QTcpServer server;
    // Port 0 lets the system pick a free port; it is stored before ready is set, so the main
    // thread, which waits on ready, reads a valid port.
    server.listen(QHostAddress::LocalHost, 0);
    *port = server.serverPort();
    ready->store(true);
    // Gives up if no client connects within 10 s.
    if (!server.waitForNewConnection(10000))
      return;
    QTcpSocket *client = server.nextPendingConnection();
    QByteArray in;
    // Counts whole packets in `in` from its start: after each first byte, the remaining length is
    // read 7 bits a byte while the top bit is set, so a first byte followed by 0x0C means 12 more
    // bytes and the next packet starts 14 bytes on. Returns once n packets are whole; otherwise
    // waits up to 1 s for more bytes.
    auto awaitPackets = [&](int n) {
      for (;;) {
        int count = 0, at = 0;
        while (at + 2 <= in.size()) {
          int length = 0, shift = 0, i = at + 1;
          bool whole = false;
          while (i < in.size()) {
            int const d = static_cast<unsigned char>(in[i++]);
            length |= (d & 0x7F) << shift;
            shift += 7;
            if (!(d & 0x80)) {
              whole = true;
              break;
            }
          }
          if (!whole || i + length > in.size())
            break;
          ++count;
          at = i + length;
        }
        if (count >= n)
          return;
        client->waitForReadyRead(1000);
        in += client->readAll();
      }
    };
    awaitPackets(1);
    std::string connack("\x20\x02\x00\x00", 4);
    client->write(connack.data(), 4);
    client->waitForBytesWritten(1000);
    // `in` is never cleared, so 2 here means the packet already answered plus the next one.
    awaitPackets(2);
    std::string const suback("\x90\x03\x00\x01\x00", 5);
    client->write(suback.data(), 5);
    client->waitForBytesWritten(1000);

    // Absolute 10 ms schedule: next grows by 10 ms per batch and sleep_until waits for it, so
    // write time adds no drift, and a late batch is followed at once by the next.
    auto next = std::chrono::steady_clock::now();
    long n = 0;
    // rate / 100 reports per 10 ms batch: 1000 a second gives 10 a batch, and below 100 a second
    // it still sends one per batch.
    int const batch = std::max(1, rate / 100);
    while (!stop->load()) {
      std::string chunk;
      qint64 const t = QDateTime::currentSecsSinceEpoch();
      for (int k = 0; k < batch; ++k, ++n) {
        // Multiplying n by 7919 and by 104729 scatters reports over 5,000 receivers and 3,000
        // senders; every 50th report has Q5OWN as sender.
        int const r = static_cast<int>((n * 7919) % 5000);
        int const s = static_cast<int>((n * 104729) % 3000);
        QString const tx = n % 50 == 0 ? QStringLiteral("Q5OWN") : sender(s);
        QString const payload =
            QStringLiteral(R"({"sq":%1,"f":%2,"md":"FT8","rp":%3,"t":%4,"sc":"%5","sl":"FN42",)"
                           R"("rc":"%6","rl":"%7","sa":1,"ra":2,"b":"20m"})")
                .arg(n)
                .arg(14074000 + n % 3000)
                .arg(-(n % 25))
                .arg(t)
                .arg(tx, receiver(r), locator(r));
        chunk += publish(("pskr/filter/v2/20m/FT8/" + tx + "/" + receiver(r)).toStdString(),
                         payload.toStdString());
      }
      client->write(chunk.data(), static_cast<qint64>(chunk.size()));
      client->waitForBytesWritten(100);
      sent->fetch_add(batch);
      next += std::chrono::milliseconds(10);
      std::this_thread::sleep_until(next);
    }
    client->abort();
  }

  void BM_feed_sustained(benchmark::State &state)
  {
    int const rate = static_cast<int>(state.range(0));
    // KOVA_BENCH_FEED_SECONDS sets the run length; when it is unset, the run lasts 60 s.
    int const seconds = qEnvironmentVariableIsSet("KOVA_BENCH_FEED_SECONDS")
                            ? qEnvironmentVariableIntValue("KOVA_BENCH_FEED_SECONDS")
                            : 60;
    for (auto _ : state) {
      quint16 port = 0;
      std::atomic<bool> ready {false}, stop {false};
      std::atomic<long> sent {0};
      std::thread server(serve, &port, &ready, &stop, rate, &sent);
      // The port is known only after the server thread has set ready.
      while (!ready.load())
        std::this_thread::yield();

      QTemporaryDir dir;
      reception_spots::Board board;
      board.setStation("Q5OWN", "20m", "FT8");
      reception_spots::HeardLog log;
      feed_calls::Store calls;
      calls.setPath(dir.filePath("compound_calls_feed.txt"), QDateTime::currentSecsSinceEpoch());
      SpotFeed feed;
      feed.setServer("127.0.0.1", port);
      long received = 0;
      QObject::connect(&feed, &SpotFeed::spot, [&](reception_spots::Spot const &s) {
        ++received;
        qint64 const t = QDateTime::currentSecsSinceEpoch();
        // A spot's calls go to the collector only when addSpot returns true.
        if (board.addSpot(s, t))
          calls.note(s.senderCall, s.receiverCall, board.call(), t);
      });
      QElapsedTimer clock;
      clock.start();
      qint64 lastTick = 0, worst = 0;
      long rssAfterWarmUp = 0, rssPeak = 0;
      QTimer tick;
      QObject::connect(&tick, &QTimer::timeout, [&] {
        qint64 const at = clock.elapsed();
        // The first tick only records its time; after that, worst keeps how far a gap overran 100
        // ms, e.g. ticks at 1000 and 1150 ms give 50.
        if (lastTick)
          worst = std::max(worst, at - lastTick - 100);
        lastTick = at;
      });
      QTimer refresh;
      QObject::connect(&refresh, &QTimer::timeout, [&] {
        qint64 const t = QDateTime::currentSecsSinceEpoch();
        board.prune(t);
        benchmark::DoNotOptimize(board.stations(log, {}, t).size());
        for (QString const &c : board.infoToAsk(t))
          feed.askInfo(c);
        calls.write(false, t);
        long const rss = residentKb();
        // rssAfterWarmUp is overwritten on each refresh during the first 10 s, so it ends up as
        // the last sample before 10 s; rssPeak covers every sample.
        if (clock.elapsed() < 10000)
          rssAfterWarmUp = rss;
        rssPeak = std::max(rssPeak, rss);
      });
      tick.start(100);
      refresh.start(1000);
      feed.listen("20m", "FT8", "Q5OWN", false);
      // Ends QCoreApplication::exec after the run length; this needs the application object made
      // in main.
      QTimer::singleShot(seconds * 1000, [] { QCoreApplication::quit(); });
      QCoreApplication::exec();
      calls.write(true, QDateTime::currentSecsSinceEpoch());
      // The server keeps writing until exec returns; joining it before the counters are set makes
      // sent final.
      stop.store(true);
      server.join();
      // Spots received, divided by the run length in seconds.
      state.counters["spots_per_s"] = static_cast<double>(received) / seconds;
      state.counters["sent"] = static_cast<double>(sent.load());
      state.counters["worst_tick_delay_ms"] = static_cast<double>(worst);
      state.counters["rss_growth_after_10s_kb"] = static_cast<double>(rssPeak - rssAfterWarmUp);
      state.counters["reporters"] = board.reporterCount();
      state.counters["feed_calls"] = static_cast<double>(calls.collector().calls.size());
    }
  }
  BENCHMARK(BM_feed_sustained)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);
}

int main(int argc, char **argv)
{
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
