// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <vector>

#include <QByteArray>
#include <QTime>

#include "network/messagecodec.h"
#include "network/networkmessage.h"

// Every decode of a busy band goes out as one Decode datagram; companions
// read them back just as fast. One iteration is 100,000 messages.
namespace
{
  constexpr int messages = 100000;

  // The fields vary with i: snr runs 0 to -24, delta_time 0.0 to 1.9, delta_frequency 200 to 2999,
  // and there are ten different messages.
  udp_message::Decode sample(int i)
  {
    udp_message::Decode d;
    d.time = QTime {12, 34, 45};
    d.snr = -(i % 25);
    d.delta_time = 0.1f * static_cast<float>(i % 20);
    d.delta_frequency = 200 + static_cast<quint32>(i % 2800);
    d.mode = QStringLiteral("~");
    d.message = QStringLiteral("CQ QW%1ABC FN42").arg(i % 10);
    return d;
  }

  void BM_encode_decode_messages(benchmark::State &state)
  {
    const QString id {"KOVA"};
    std::vector<udp_message::Decode> decodes;
    // Built before the loop, so only encoding and reading are timed.
    for (int i = 0; i < messages; ++i) {
      decodes.push_back(sample(i));
    }
    for (auto _ : state) {
      qint64 checksum {0};
      for (int i = 0; i < messages; ++i) {
        const QByteArray datagram = udp_message::decode(id, 2, decodes[i]);
        // Fields have to be read in the order the datagram holds them; one step out of order would
        // misread every field after it.
        NetworkMessage::Reader in {datagram};
        bool is_new {false};
        QTime time;
        qint32 snr {0};
        quint32 df {0};
        bool low {false};
        bool off_air {false};
        in >> is_new >> time >> snr;
        const float dt = NetworkMessage::read_float(in);
        in >> df;
        const QString mode = NetworkMessage::read_text(in);
        const QString message = NetworkMessage::read_text(in);
        in >> low >> off_air;
        // Summing what was read makes the whole read observable, so none of it can be optimised
        // away; dt is truncated to an integer.
        checksum += snr + static_cast<qint64>(df) + message.size() + mode.size() +
                    static_cast<qint64>(dt) + in.type();
      }
      benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * messages);
  }
  BENCHMARK(BM_encode_decode_messages)->Unit(benchmark::kMillisecond);

  void BM_read_incoming_reply(benchmark::State &state)
  {
    QByteArray reply;
    {
      // The Builder exists only inside these braces, so it is gone before the loop reads reply.
      NetworkMessage::Builder out {&reply, NetworkMessage::Reply, "KOVA", 2};
      out << QTime {12, 34, 45} << qint32 {-7} << 0.1f << quint32 {1234};
      NetworkMessage::write_text(out, "~");
      NetworkMessage::write_text(out, "CQ QW1ABC FN42");
      out << false << quint8 {0};
    }
    for (auto _ : state) {
      // Every pass parses the same prebuilt reply; items count one message per iteration.
      benchmark::DoNotOptimize(udp_message::read_incoming(reply));
    }
    state.SetItemsProcessed(state.iterations());
  }
  BENCHMARK(BM_read_incoming_reply);
}

BENCHMARK_MAIN();
