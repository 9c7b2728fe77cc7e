// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <functional>
#include <limits>

#include <QBuffer>
#include <QDataStream>
#include <QDebug>
#include <QtTest>

#include "rig/transceiver.h"

using State = Transceiver::TransceiverState;
using Change = std::function<void(State &)>;
// Registers the std::function type with Qt's meta-type system so that a QTest data column can
// carry a per-row change to a state.
Q_DECLARE_METATYPE(Change)

class TestTransceiver : public QObject
{
  Q_OBJECT

private:
  // Writes one mode through the QDataStream operator for the enum. mode_streams_by_name compares
  // these bytes with those of the mode's name as a C string, so the mode is expected on the stream
  // as its name and not as its number.
  static QByteArray streamed(Transceiver::MODE m)
  {
    QByteArray bytes;
    QDataStream os {&bytes, QIODevice::WriteOnly};
    os << m;
    return bytes;
  }

  // Reads a mode into a variable that already holds start, so a read that leaves the value alone
  // can be told from one that sets it. unreadable_mode_reads_as_unknown starts at FM and expects
  // UNK, so a failed read must overwrite the start value rather than keep it.
  static Transceiver::MODE read_mode(QByteArray const &bytes, Transceiver::MODE start)
  {
    QDataStream is {bytes};
    Transceiver::MODE m {start};
    is >> m;
    return m;
  }

  // Gives the bytes QDataStream writes for a C string, which is the framing a streamed mode is
  // compared against. The "" and nullptr rows use it for an empty name and for no name at all.
  static QByteArray name_bytes(char const *name)
  {
    QByteArray bytes;
    QDataStream os {&bytes, QIODevice::WriteOnly};
    os << name;
    return bytes;
  }

private slots:
  // One row per field of the state. Each lambda moves only its own field away from the default, so
  // a field left out of operator== or operator!= fails in its own row.
  void every_field_takes_part_in_equality_data()
  {
    QTest::addColumn<Change>("change");
    QTest::newRow("online") << Change {[](State &s) { s.online = true; }};
    QTest::newRow("rx_frequency") << Change {[](State &s) { s.rx_frequency = 14074000; }};
    QTest::newRow("tx_frequency") << Change {[](State &s) { s.tx_frequency = 14075000; }};
    QTest::newRow("mode") << Change {[](State &s) { s.mode = Transceiver::DIG_U; }};
    QTest::newRow("split") << Change {[](State &s) { s.split = 2; }};
    QTest::newRow("ptt") << Change {[](State &s) { s.ptt = true; }};
    QTest::newRow("fast_mode") << Change {[](State &s) { s.fast_mode = true; }};
    QTest::newRow("audio") << Change {[](State &s) { s.audio = true; }};
    QTest::newRow("tx_audio") << Change {[](State &s) { s.tx_audio = true; }};
    QTest::newRow("tune") << Change {[](State &s) { s.tune = true; }};
    QTest::newRow("quick") << Change {[](State &s) { s.quick = true; }};
    QTest::newRow("period") << Change {[](State &s) { s.period = 15.0; }};
    QTest::newRow("blocksize") << Change {[](State &s) { s.blocksize = 1024; }};
    QTest::newRow("symbolslength") << Change {[](State &s) { s.symbolslength = 103; }};
    QTest::newRow("framespersymbol") << Change {[](State &s) { s.framespersymbol = 576.0; }};
    QTest::newRow("trfrequency") << Change {[](State &s) { s.trfrequency = 1000.0; }};
    // tonespacing defaults to -3.0 and synchronize to true, so -2.0 and false are the changes for
    // those two rows.
    QTest::newRow("tonespacing") << Change {[](State &s) { s.tonespacing = -2.0; }};
    QTest::newRow("synchronize") << Change {[](State &s) { s.synchronize = false; }};
    QTest::newRow("dbsnr") << Change {[](State &s) { s.dbsnr = -10.0; }};
    QTest::newRow("trperiod") << Change {[](State &s) { s.trperiod = 7.5; }};
    QTest::newRow("spread") << Change {[](State &s) { s.spread = 0.5; }};
    QTest::newRow("nsym") << Change {[](State &s) { s.nsym = 103; }};
    QTest::newRow("volume") << Change {[](State &s) { s.volume = 0.3; }};
    QTest::newRow("level") << Change {[](State &s) { s.level = -60; }};
    QTest::newRow("power") << Change {[](State &s) { s.power = 100000; }};
    QTest::newRow("swr") << Change {[](State &s) { s.swr = 150; }};
    QTest::newRow("tuner") << Change {[](State &s) { s.tuner = true; }};
  }

  // Both operators are checked in both directions, because operator!= is not required to be the
  // negation of operator==, and either operator could be lopsided.
  void every_field_takes_part_in_equality()
  {
    QFETCH(Change, change);
    State const base;
    QVERIFY(base == base);
    QVERIFY(!(base != base));
    // The copy starts equal to base, and only the row's single field is then changed.
    State other {base};
    change(other);
    QVERIFY(base != other);
    QVERIFY(other != base);
    QVERIFY(!(base == other));
  }

  // The expected values pin the default-constructed state. symbolslength is compared with 79u and
  // nsym with 79 because one field is unsigned and the other signed, and QCOMPARE needs matching
  // types.
  void defaults_are_those_of_an_idle_link()
  {
    State const s;
    QCOMPARE(s.mode, Transceiver::UNK);
    QCOMPARE(s.period, 120.0);
    QCOMPARE(s.blocksize, 3456);
    QCOMPARE(s.symbolslength, 79u);
    QCOMPARE(s.framespersymbol, 1920.0);
    QCOMPARE(s.trfrequency, 1500.0);
    QCOMPARE(s.tonespacing, -3.0);
    QVERIFY(s.synchronize);
    QCOMPARE(s.dbsnr, 99.0);
    QCOMPARE(s.trperiod, 60.0);
    QCOMPARE(s.nsym, 79);
  }

  // NaN compares unequal to everything, itself included. The test therefore requires that a state
  // holding a NaN is unequal even to itself, through both operators.
  void a_nan_always_counts_as_changed()
  {
    State a;
    a.period = std::numeric_limits<double>::quiet_NaN();
    State const b {a};
    QVERIFY(a != b);
    QVERIFY(a != a);
    QVERIFY(!(a == b));
  }

  void mode_streams_by_name_data()
  {
    QTest::addColumn<Transceiver::MODE>("mode");
    QTest::addColumn<QString>("name");
    QTest::newRow("UNK") << Transceiver::UNK << "UNK";
    QTest::newRow("CW_R") << Transceiver::CW_R << "CW_R";
    QTest::newRow("DIG_U") << Transceiver::DIG_U << "DIG_U";
    QTest::newRow("DIG_FM") << Transceiver::DIG_FM << "DIG_FM";
  }

  void mode_streams_by_name()
  {
    QFETCH(Transceiver::MODE, mode);
    QFETCH(QString, name);
    // enum_to_qstring must give the enumerator's spelling exactly. The same spelling, as Latin-1,
    // must appear on the stream.
    QCOMPARE(enum_to_qstring(mode), name);
    QCOMPARE(streamed(mode), name_bytes(name.toLatin1().constData()));
    // The read starts from AM, which is in no row, so a passing row shows that the read set the
    // value.
    QCOMPARE(read_mode(streamed(mode), Transceiver::AM), mode);
  }

  // The numbers of three enumerators are pinned. The first value past DIG_FM, which is 12, must
  // have no name, so enum_to_qstring returns an empty string for it.
  void mode_values_keep_their_numbers()
  {
    QCOMPARE(int(Transceiver::UNK), 0);
    QCOMPARE(int(Transceiver::DIG_U), 7);
    QCOMPARE(int(Transceiver::DIG_FM), 11);
    QVERIFY(enum_to_qstring(static_cast<Transceiver::MODE>(12)).isEmpty());
  }

  // The rows are a name that is no enumerator, a lowercase spelling (names are matched
  // case-sensitively), an empty name, a null name, a stream cut short, no bytes at all, and a
  // length no stream could hold. Every row must read as UNK.
  void unreadable_mode_reads_as_unknown_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not an enumerator") << name_bytes("USB_X");
    QTest::newRow("other case") << name_bytes("usb");
    QTest::newRow("empty name") << name_bytes("");
    QTest::newRow("no name at all") << name_bytes(nullptr);
    QTest::newRow("truncated stream") << QByteArray::fromHex("0000000a555342");
    QTest::newRow("empty stream") << QByteArray {};
    QTest::newRow("junk length") << QByteArray::fromHex("7fffffff555342");
  }

  void unreadable_mode_reads_as_unknown()
  {
    QFETCH(QByteArray, bytes);
    QCOMPARE(read_mode(bytes, Transceiver::FM), Transceiver::UNK);
  }

  // Only some fields are set. The others print their defaults, for example PERIOD: 120sec. and
  // NSYM: 79. The text is checked at its start, in two middle runs and at its end, which fixes the
  // field order and the units Hz, sec., dBm and mWatts.
  void debug_text_names_every_field()
  {
    State s;
    s.online = true;
    s.rx_frequency = 14074000;
    s.tx_frequency = 14075500;
    s.split = 2;
    s.ptt = true;
    s.level = -12;
    s.power = 5000;
    s.swr = 150;
    s.tuner = true;
    QString text;
    QDebug {&text} << s;
    // QDebug puts a space after each streamed item by default, so the text is trimmed before the
    // endsWith check.
    text = text.trimmed();
    QVERIFY2(text.startsWith(
                 "Transceiver::TransceiverState(online: yes Frequency {14074000Hz, 14075500Hz} "),
             qPrintable(text));
    QVERIFY2(text.contains("UNK; SPLIT: on; PTT: on; FAST_MODE: off; AUDIO: off; TX_AUDIO: off; "
                           "TUNE: off; QUICK: off; PERIOD: 120sec.; BLOCKSIZE: 3456; "),
             qPrintable(text));
    QVERIFY2(text.contains("TRFREQUENCY: 1500Hz; TONESPACING: -3; SYNCHRONIZE: on; DBSNR: 99; "
                           "TRPERIOD: 60sec.; SPREAD: 0; NSYM: 79; VOLUME: 0; "),
             qPrintable(text));
    QVERIFY2(text.endsWith("LEVEL: -12dBm; POWER: 5000mWatts; SWR: 150; TUNER: yes)"),
             qPrintable(text));

    // A split value of 2 prints as "on". 7 is neither of the values the first print covers, and it
    // must print as "unknown".
    s.split = 7;
    text.clear();
    // This text is not trimmed, because a contains check is not affected by the trailing space.
    QDebug {&text} << s;
    QVERIFY2(text.contains("; SPLIT: unknown;"), qPrintable(text));
  }
};

QTEST_GUILESS_MAIN(TestTransceiver)

#include "tst_transceiver.moc"
