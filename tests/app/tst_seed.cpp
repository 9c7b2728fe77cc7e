// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <memory>

#include <QtTest>

#include "app/seed.h"

namespace
{
  // A source that hands out its bytes in pieces, then fails or ends.
  random_seed::Reader source(QByteArray bytes, int piece, long at_end)
  {
    // The remaining bytes sit behind a shared_ptr, so every copy of the returned lambda drains one
    // queue instead of each copy starting again from the full buffer.
    auto left = std::make_shared<QByteArray>(std::move(bytes));
    return [left, piece, at_end](unsigned char *to, std::size_t n) -> long {
      if (left->isEmpty())
        return at_end;
      // Each call hands out at most piece bytes: with piece 1 and four bytes queued it takes four
      // calls to empty the queue. After that, every call returns at_end, which the rows set to 0
      // for an ending source and -1 for a failing one.
      auto const take = std::min<std::size_t>({n, std::size_t(piece), std::size_t(left->size())});
      std::memcpy(to, left->constData(), take);
      left->remove(0, int(take));
      return long(take);
    };
  }
}

class TestSeed : public QObject
{
  Q_OBJECT

private slots:
  void choose_data()
  {
    QTest::addColumn<QByteArray>("env");  // "-" for unset
    QTest::addColumn<QByteArray>("random");
    QTest::addColumn<int>("piece");
    QTest::addColumn<long>("at_end");
    QTest::addColumn<quint32>("seed");
    // This is the seed expected when the random source cannot supply its bytes. It is computed
    // from the same three numbers that choose() passes to random_seed::choose.
    auto const mixed = random_seed::mix(1234, 1700000000, 250000);
    QTest::newRow("env 42") << QByteArray {"42"} << QByteArray {"\x01\x02\x03\x04"} << 4 << 0L
                            << quint32 {42};
    // 4294967298 is 2^32 + 2, so keeping the low 32 bits leaves 2.
    QTest::newRow("env wider than 32 bits keeps the low bits")
        << QByteArray {"4294967298"} << QByteArray {} << 4 << 0L << quint32 {2};
    // An empty variable falls through to the random source, whose four bytes the row expects to
    // yield 1.
    QTest::newRow("empty env counts as unset")
        << QByteArray {""} << QByteArray {"\x01\x00\x00\x00", 4} << 4 << 0L << quint32 {1};
    QTest::newRow("random in pieces")
        << QByteArray {"-"} << QByteArray {"\x02\x00\x00\x00", 4} << 1 << 0L << quint32 {2};
    QTest::newRow("random ends early: no endless loop")
        << QByteArray {"-"} << QByteArray {"\x02\x00", 2} << 1 << 0L << mixed;
    QTest::newRow("random fails") << QByteArray {"-"} << QByteArray {"\x02", 1} << 1 << -1L
                                  << mixed;
  }
  void choose()
  {
    QFETCH(QByteArray, env);
    QFETCH(QByteArray, random);
    QFETCH(int, piece);
    QFETCH(long, at_end);
    QFETCH(quint32, seed);
    // A data value of "-" becomes nullptr, so the "unset" rows differ from the empty-string row.
    auto const got = random_seed::choose(env == "-" ? nullptr : env.constData(),
                                         source(random, piece, at_end), 1234, 1700000000, 250000);
    QCOMPARE(got, seed);
  }

  void mix()
  {
    // Pinning mix at all-zero inputs catches any change to its constants. The second check below
    // derives its value from the formula.
    QCOMPARE(random_seed::mix(0, 0, 0), quint32 {2735100143u});
    // x = (1 << 16) ^ 1 ^ 2 ^ 3 = 65536; 65536 * 279470273 mod 4294967291
    QCOMPARE(random_seed::mix(1, 2, 3),
             quint32 {static_cast<quint32>((65536ull * 279470273ull) % 4294967291ull)});
  }
};

// This runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestSeed)
#include "tst_seed.moc"
