// The hand-over of a period to the decoder: the record's fields, the time
// stamps of live and replayed periods, the decode range and the copy into a
// segment of any size.

#include <cstring>
#include <memory>
#include <vector>

#include <QtTest>

#include "mainwindow/decode_request.h"

// Each slot drives one decode_request function from table rows or builds a zeroed record and
// checks what it gets filled with.
class TestDecodeRequest : public QObject
{
  Q_OBJECT

  static QDateTime at(QString const &hhmmss_zzz)
  {
    // A full UTC date-time is built so the midnight row can reach back into the previous day.
    return QDateTime {QDate {2026, 12, 12}, QTime::fromString(hhmmss_zzz, "hh:mm:ss.zzz"), Qt::UTC};
  }

private slots:
  void bandwidth_rows_data()
  {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    // Index 0 and anything outside 1..13, including 14 and a negative index read from settings,
    // give -1 for both edges.
    QTest::newRow("default") << 0 << -1 << -1;
    QTest::newRow("row 5") << 5 << 200 << 3100;
    QTest::newRow("last row") << 13 << 100 << 3300;
    QTest::newRow("above the table") << 14 << -1 << -1;
    QTest::newRow("negative from the settings file") << -3 << -1 << -1;
  }
  void bandwidth_rows()
  {
    QFETCH(int, index);
    QFETCH(int, low);
    QFETCH(int, high);
    auto const row = decode_request::decode_bandwidth(index);
    QCOMPARE(row.low, low);
    QCOMPARE(row.high, high);
  }

  void stop_half_symbols_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("swl");
    QTest::addColumn<bool>("early");
    QTest::addColumn<bool>("superFox");
    QTest::addColumn<bool>("at52");
    QTest::addColumn<int>("expected");
    QTest::newRow("FT8") << "FT8" << false << false << false << false << 49;
    // SWL gives 51 even with early set; early alone lowers FT8 from 49 to 48, but a SuperFox Hound
    // keeps 49.
    QTest::newRow("FT8 SWL") << "FT8" << true << true << false << false << 51;
    QTest::newRow("FT8 early") << "FT8" << false << true << false << false << 48;
    QTest::newRow("FT8 early, SuperFox Hound") << "FT8" << false << true << true << false << 49;
    QTest::newRow("FT4") << "FT4" << false << false << false << false << 21;
    QTest::newRow("FT2") << "FT2" << false << false << false << false << 22;
    QTest::newRow("JT65") << "JT65" << false << false << false << false << 173;
    QTest::newRow("T10 at 52 s") << "T10" << false << false << false << true << 179;
    QTest::newRow("WSPR") << "WSPR-2" << false << false << false << false << 396;
    QTest::newRow("MSK144") << "MSK144" << false << false << false << false << 179;
  }
  void stop_half_symbols()
  {
    QFETCH(QString, mode);
    QFETCH(bool, swl);
    QFETCH(bool, early);
    QFETCH(bool, superFox);
    QFETCH(bool, at52);
    QFETCH(int, expected);
    QCOMPARE(decode_request::stop_half_symbol(mode, swl, early, superFox, at52), expected);
  }

  void time_stamps_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("period");
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("expected");
    // Late in a period the stamp is that period's start: 14.400 gives 120000 and 29.900 gives
    // 120015. Five seconds into a period the previous period is stamped instead, which over
    // midnight gives 235945.
    QTest::newRow("FT8 late in the period") << "FT8" << 15.0 << "12:00:14.400" << 120000;
    QTest::newRow("FT8 odd period") << "FT8" << 15.0 << "12:00:29.900" << 120015;
    QTest::newRow("FT8 over midnight") << "FT8" << 15.0 << "00:00:05.000" << 235945;
    // FT4: 14.900 lies in the period starting at 7.5 s, stamped with whole seconds as 120007.
    QTest::newRow("FT4") << "FT4" << 7.5 << "12:00:14.900" << 120007;
    // One-minute and longer modes stamp hhmm: 12:01:50 gives 1201, and WSPR's two-minute period at
    // 12:03:10 gives its start, 1202.
    QTest::newRow("JT65") << "JT65" << 60.0 << "12:01:50.000" << 1201;
    QTest::newRow("WSPR odd minute") << "WSPR-2" << 120.0 << "12:03:10.000" << 1202;
  }
  void time_stamps()
  {
    QFETCH(QString, mode);
    QFETCH(double, period);
    QFETCH(QString, now);
    QFETCH(int, expected);
    QCOMPARE(decode_request::live_utc_time(at(now), mode, period), expected);
  }

  void names_give_the_time_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");  // -1: none
    // The part after the underscore is read as hhmmss or as hhmm (taken as hhmm00); names without
    // that form, an impossible time such as 25:61, or five digits give no value.
    QTest::newRow("FT name") << "261212_120015.wav" << 120015;
    QTest::newRow("minute name") << "261212_1202.wav" << 120200;
    QTest::newRow("no extension") << "261212_235959" << 235959;
    QTest::newRow("operator's name") << "interview.wav" << -1;
    QTest::newRow("no such time") << "261212_2561.wav" << -1;
    QTest::newRow("five digits") << "261212_12001.wav" << -1;
  }
  void names_give_the_time()
  {
    QFETCH(QString, name);
    QFETCH(int, expected);
    QCOMPARE(decode_request::name_utc_time(name).value_or(-1), expected);
  }

  void fill_counts_and_pads()
  {
    auto params = std::make_unique<dec_params_t>();
    // Zeroed so every field the fill leaves alone compares as zero.
    std::memset(params.get(), 0, sizeof(dec_params_t));
    // fill adds one to request_count on each call: 41, then 42, then 43.
    params->request_count = 41;
    decode_request::Fields f;
    f.myCall = "K1ABC";
    f.dxCall = "LZ2HV";
    f.mode = "FT8";
    f.utcTime = 120015;
    f.diskData = true;
    decode_request::fill(*params, f);
    QCOMPARE(params->request_count, 42);
    QCOMPARE(params->mode_code, 8);
    QCOMPARE(params->utc_time, 120015);
    QCOMPARE(params->period_s, 15);
    QCOMPARE(int(params->new_data), 1);
    QCOMPARE(int(params->disk_data), 1);
    // Calls are padded with spaces to the field width with no terminator; an empty grid becomes
    // six spaces.
    QCOMPARE(QByteArray(params->my_call, 12), QByteArray {"K1ABC       "});
    QCOMPARE(QByteArray(params->dx_grid, 6), QByteArray {"      "});
    f.mode = "T10";
    // With newData false, fill sets decode_again.
    f.newData = false;
    decode_request::fill(*params, f);
    QCOMPARE(params->request_count, 43);
    QCOMPARE(params->mode_code, 10);
    QCOMPARE(params->tx_mode_code, 10);
    QCOMPARE(params->mode_constant, 20);
    QCOMPARE(int(params->decode_again), 1);
    // MSK144 sets no mode code, so the T10 value from the previous fill stays.
    f.mode = "MSK144";  // no code of its own: the last one stays
    decode_request::fill(*params, f);
    QCOMPARE(params->mode_code, 10);
  }

  // A repeated decode sends the record from the time stamp on and leaves
  // the samples and the call fields of the last full copy in place; a small
  // segment gets no more than it holds.
  void copy_into_the_segment()
  {
    auto block = std::make_unique<dec_data_t>();
    std::memset(block.get(), 0, sizeof(dec_data_t));
    // Filled with 'x' so the checks can tell what the copies wrote.
    std::vector<char> segment(sizeof(dec_data_t), 'x');
    block->id2[0] = 7;
    std::memcpy(block->params.my_call, "K1ABC       ", 12);
    block->params.new_data = 1;
    block->params.request_count = 5;
    // With new_data set, the whole record is copied and its full size returned.
    QCOMPARE(decode_request::copy_to_segment(*block, segment.data(), segment.size()),
             sizeof(dec_data_t));
    auto const *seen = reinterpret_cast<dec_data_t const *>(segment.data());
    QCOMPARE(int(seen->id2[0]), 7);

    block->id2[0] = 9;
    std::memcpy(block->params.my_call, "N0CALL      ", 12);
    block->params.new_data = 0;
    block->params.request_count = 6;
    // With new_data clear, only the 260-byte tail is sent: id2 and my_call keep the first copy's 7
    // and K1ABC, while request_count shows the new 6.
    QCOMPARE(decode_request::copy_to_segment(*block, segment.data(), segment.size()),
             std::size_t {260});
    QCOMPARE(int(seen->id2[0]), 7);
    QCOMPARE(QByteArray(seen->params.my_call, 12), QByteArray {"K1ABC       "});
    QCOMPARE(seen->params.request_count, 6);

    // A full copy into 1000 bytes writes only 1000; a repeat copy writes nothing and returns 0.
    std::vector<char> small(1000, 'x');
    block->params.new_data = 1;
    QCOMPARE(decode_request::copy_to_segment(*block, small.data(), small.size()),
             std::size_t {1000});
    block->params.new_data = 0;
    QCOMPARE(decode_request::copy_to_segment(*block, small.data(), small.size()), std::size_t {0});
  }
};

// No QApplication is created; these are plain functions on plain records.
QTEST_APPLESS_MAIN(TestDecodeRequest)
#include "tst_decode_request.moc"
