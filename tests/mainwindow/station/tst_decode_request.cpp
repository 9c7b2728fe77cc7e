// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over of a period to the decoder: the record's fields, the time
// stamps of live and replayed periods, the decode range and the copy into a
// segment of any size.

#include <cstring>
#include <memory>
#include <vector>

#include <QtTest>

#include "mainwindow/station/decode_request.h"

// Each test builds its own zero-filled decoder record on the heap and checks what the
// decode_request functions write into it or return.
class TestDecodeRequest : public QObject
{
  Q_OBJECT

  static QDateTime at(QString const &hhmmss_zzz)
  {
    // Fixes the day, so only the "hh:mm:ss.zzz" text decides the time.
    return QDateTime {QDate {2026, 12, 12}, QTime::fromString(hhmmss_zzz, "hh:mm:ss.zzz"), Qt::UTC};
  }

private slots:
  // Every index outside the table falls back to -1/-1, the same as row 0. The table's rows run up
  // to 13.
  void bandwidth_rows_data()
  {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::newRow("default") << 0 << -1 << -1;
    QTest::newRow("row 5") << 5 << 200 << 3100;
    QTest::newRow("last row") << 13 << 100 << 3300;
    // 14 is the first index past the last row.
    QTest::newRow("above the table") << 14 << -1 << -1;
    // A negative value can come from the settings file and has to fall back like an index that is
    // too high.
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
    // With both flags set, SWL wins over early: 51, not 48.
    QTest::newRow("FT8 SWL") << "FT8" << true << true << false << false << 51;
    QTest::newRow("FT8 early") << "FT8" << false << true << false << false << 48;
    // A SuperFox Hound cancels the early stop and gets FT8's usual 49.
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

  // The stamp is hhmmss for the 15 s and 7.5 s periods and hhmm for the minute periods. The
  // seconds are those of the period's start.
  void time_stamps_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("period");
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("expected");
    // At 14.4 s into the minute the stamp is still the period that started at 12:00:00.
    QTest::newRow("FT8 late in the period") << "FT8" << 15.0 << "12:00:14.400" << 120000;
    QTest::newRow("FT8 odd period") << "FT8" << 15.0 << "12:00:29.900" << 120015;
    // Five seconds into a period the stamp is the previous period's start, which here falls on the
    // day before: 23:59:45.
    QTest::newRow("FT8 over midnight") << "FT8" << 15.0 << "00:00:05.000" << 235945;
    // The FT4 period starts at 12:00:07.5 and is stamped with the whole second, 120007.
    QTest::newRow("FT4") << "FT4" << 7.5 << "12:00:14.900" << 120007;
    QTest::newRow("JT65") << "JT65" << 60.0 << "12:01:50.000" << 1201;
    // With 120 s periods, 12:03:10 lies in the period starting at 12:02.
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

  // Takes the time from the digits after "_" in a recording's name. Four digits read as hhmm with
  // seconds 00, six digits as hhmmss, and anything else gives no time.
  void names_give_the_time_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");  // -1: none
    QTest::newRow("FT name") << "261212_120015.wav" << 120015;
    // "1202" is read as 12:02:00, giving 120200.
    QTest::newRow("minute name") << "261212_1202.wav" << 120200;
    QTest::newRow("no extension") << "261212_235959" << 235959;
    QTest::newRow("operator's name") << "interview.wav" << -1;
    // 25 is no hour and 61 no minute, so the result is none rather than a wrapped time.
    QTest::newRow("no such time") << "261212_2561.wav" << -1;
    // Five digits are neither hhmm nor hhmmss.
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
    // The record is zeroed first, so any field that fill() leaves alone reads as zero.
    auto params = std::make_unique<dec_params_t>();
    std::memset(params.get(), 0, sizeof(dec_params_t));
    params->request_count = 41;
    decode_request::Fields f;
    f.myCall = "K1ABC";
    f.dxCall = "LZ2HV";
    f.mode = "FT8";
    f.utcTime = 120015;
    f.diskData = true;
    decode_request::fill(*params, f);
    // Each fill() adds one to request_count: 41 becomes 42 here and 43 below.
    QCOMPARE(params->request_count, 42);
    QCOMPARE(params->mode_code, 8);
    QCOMPARE(params->utc_time, 120015);
    QCOMPARE(params->period_s, 15);
    QCOMPARE(int(params->new_data), 1);
    QCOMPARE(int(params->disk_data), 1);
    // Text fields are padded with spaces to their full width and are not zero-terminated. An empty
    // DX grid becomes six spaces.
    QCOMPARE(QByteArray(params->my_call, 12), QByteArray {"K1ABC       "});
    QCOMPARE(QByteArray(params->dx_grid, 6), QByteArray {"      "});
    // The second fill() reuses both the record and the fields, so only the mode and newData
    // change.
    f.mode = "T10";
    f.newData = false;
    decode_request::fill(*params, f);
    QCOMPARE(params->request_count, 43);
    QCOMPARE(params->mode_code, 10);
    QCOMPARE(params->tx_mode_code, 10);
    QCOMPARE(params->mode_constant, 20);
    // A decode of the same samples is not by itself one "again": that flag
    // is the Decode button's to set (Shift+D sends it clear).
    QCOMPARE(int(params->decode_again), 0);
    // A decode_again flag set by the caller has to survive fill().
    params->decode_again = 1;
    decode_request::fill(*params, f);
    QCOMPARE(int(params->decode_again), 1);
    f.mode = "MSK144";  // no code of its own: the last one stays
    decode_request::fill(*params, f);
    QCOMPARE(params->mode_code, 10);
  }

  // The boundaries are 30 MHz and 100 MHz. Below 30 MHz gives 5 (an unset dial of 0 included), 30
  // MHz up to below 100 MHz gives 15, and 100 MHz and up gives 50.
  void dial_range_codes_data()
  {
    QTest::addColumn<quint64>("dial");
    QTest::addColumn<int>("code");
    QTest::newRow("no dial yet") << quint64 {0} << 5;
    QTest::newRow("just below 30 MHz") << quint64 {29999999} << 5;
    QTest::newRow("30 MHz") << quint64 {30000000} << 15;
    QTest::newRow("just below 100 MHz") << quint64 {99999999} << 15;
    QTest::newRow("100 MHz") << quint64 {100000000} << 50;
    // 10368100000 Hz does not fit in 32 bits, which is why the dial is a quint64.
    QTest::newRow("10 GHz") << quint64 {10368100000} << 50;
  }
  void dial_range_codes()
  {
    QFETCH(quint64, dial);
    QFETCH(int, code);
    QCOMPARE(decode_request::dial_range_code(dial), code);
  }

  // The mode's constant is its own in every request; the submode code is
  // written only in the modes that have one and otherwise stays.
  void mode_codes_follow_the_mode()
  {
    // One record goes through every step, so a mode that writes no transmit code shows the
    // previous step's value.
    auto params = std::make_unique<dec_params_t>();
    std::memset(params.get(), 0, sizeof(dec_params_t));
    // One step pairs a receive and transmit mode with the mode constant and transmit code expected
    // after fill().
    struct Step
    {
      char const *mode;
      char const *modeTx;
      int modeConstant;
      int txModeCode;
    };
    // The order matters. FT8 comes first and gets 0 from the zeroed record. FT4 follows JT9 and
    // still shows its 9. WSPR-2 follows JT65 and shows 65. T10 is the only mode after that writes
    // its own code.
    Step const steps[] = {
        {"FT8", "FT8", 50, 0},      {"JT9+JT65", "JT65", 20, 65}, {"JT9+JT65", "JT9", 20, 9},
        {"FT4", "FT4", 50, 9},      {"T10", "T10", 20, 10},       {"JT65", "JT65", 50, 65},
        {"WSPR-2", "WSPR", 50, 65},
    };
    for (auto const &step : steps) {
      decode_request::Fields f;
      f.mode = step.mode;
      f.modeTx = step.modeTx;
      decode_request::fill(*params, f);
      // The mode name is the failure message, so a failure shows which step it was.
      QVERIFY2(params->mode_constant == step.modeConstant, step.mode);
      QVERIFY2(params->tx_mode_code == step.txModeCode, step.mode);
    }
  }

  // recent_tx needs Tx enabled and a mark less than 26000 ms back, so 25999 passes and 26000 does
  // not. watching_dx needs a DX call, Tx off and a DX call other than the last one logged. A
  // compound call is reduced to its base call, which clears dx_call_std.
  void station_flags_data()
  {
    QTest::addColumn<QString>("dxCall");
    QTest::addColumn<bool>("txEnabled");
    QTest::addColumn<qint64>("sinceMark");
    QTest::addColumn<QString>("lastLogged");
    QTest::addColumn<QByteArray>("dxBase");
    QTest::addColumn<bool>("dxStd");
    QTest::addColumn<bool>("recentTx");
    QTest::addColumn<bool>("watching");
    QTest::newRow("watching a call") << "LZ2HV" << false << qint64 {60000} << "W9XYZ"
                                     << QByteArray {"LZ2HV       "} << true << false << true;
    QTest::newRow("calling it") << "LZ2HV" << true << qint64 {25999} << "W9XYZ"
                                << QByteArray {"LZ2HV       "} << true << true << false;
    QTest::newRow("mark 26 s back") << "LZ2HV" << true << qint64 {26000} << "W9XYZ"
                                    << QByteArray {"LZ2HV       "} << true << false << false;
    QTest::newRow("mark ahead of a clock set back")
        << "LZ2HV" << true << qint64 {-1000} << "" << QByteArray {"LZ2HV       "} << true << false
        << false;
    QTest::newRow("just logged") << "LZ2HV" << false << qint64 {0} << "LZ2HV"
                                 << QByteArray {"LZ2HV       "} << true << false << false;
    QTest::newRow("compound") << "PJ4/K1XYZ" << false << qint64 {0} << ""
                              << QByteArray {"K1XYZ       "} << false << false << true;
    // A two-character call gives a blank base call, and no watching flag even with Tx off.
    QTest::newRow("two characters") << "W9" << false << qint64 {0} << ""
                                    << QByteArray {"            "} << true << false << false;
    QTest::newRow("none") << "" << false << qint64 {0} << "" << QByteArray {"            "} << false
                          << false << false;
  }
  void station_flags()
  {
    QFETCH(QString, dxCall);
    QFETCH(bool, txEnabled);
    QFETCH(qint64, sinceMark);
    QFETCH(QString, lastLogged);
    QFETCH(QByteArray, dxBase);
    QFETCH(bool, dxStd);
    QFETCH(bool, recentTx);
    QFETCH(bool, watching);
    auto params = std::make_unique<dec_params_t>();
    std::memset(params.get(), 0, sizeof(dec_params_t));
    decode_request::Fields f;
    f.mode = "FT8";
    f.dxCall = dxCall;
    f.dxBaseCall = decode_request::dx_base_call(dxCall);
    f.txEnabled = txEnabled;
    // The mark is placed sinceMark before a fixed now. A negative sinceMark therefore puts it in
    // the future, as after the clock is set back.
    f.nowMs = 1765540800000;
    f.lastTxMarkMs = f.nowMs - sinceMark;
    f.lastLoggedCall = lastLogged;
    decode_request::fill(*params, f);
    QCOMPARE(QByteArray(params->dx_base_call, 12), dxBase);
    QCOMPARE(bool(params->dx_call_std), dxStd);
    QCOMPARE(bool(params->recent_tx), recentTx);
    QCOMPARE(bool(params->watching_dx), watching);
  }

  // calling_dx() is true only with hints on and the sent message's first word equal to the whole
  // DX call. Tx also has to be enabled, or switched off during his QSO.
  void calling_dx_data()
  {
    QTest::addColumn<bool>("hint");
    QTest::addColumn<QString>("dxCall");
    QTest::addColumn<bool>("txEnabled");
    QTest::addColumn<bool>("txOffDuringQso");
    QTest::addColumn<QString>("msgSent");
    QTest::addColumn<bool>("calling");
    QTest::newRow("calling him") << true << "W9XYZ" << true << false << "W9XYZ K1ABC FN42" << true;
    QTest::newRow("Tx off during his QSO")
        << true << "W9XYZ" << false << true << "W9XYZ K1ABC R-05" << true;
    QTest::newRow("Tx off") << true << "W9XYZ" << false << false << "W9XYZ K1ABC FN42" << false;
    QTest::newRow("hints off") << false << "W9XYZ" << true << false << "W9XYZ K1ABC FN42" << false;
    QTest::newRow("calling CQ") << true << "W9XYZ" << true << false << "CQ K1ABC FN42" << false;
    // "W9XY" is only a prefix of "W9XYZ", so it does not count.
    QTest::newRow("another call") << true << "W9XY" << true << false << "W9XYZ K1ABC FN42" << false;
    // An empty DX call does not match the empty first word of a message that starts with a space.
    QTest::newRow("no DX call") << true << "" << true << false << " K1ABC FN42" << false;
    QTest::newRow("nothing sent") << true << "W9XYZ" << true << false << "" << false;
  }
  void calling_dx()
  {
    QFETCH(bool, hint);
    QFETCH(QString, dxCall);
    QFETCH(bool, txEnabled);
    QFETCH(bool, txOffDuringQso);
    QFETCH(QString, msgSent);
    QFETCH(bool, calling);
    QCOMPARE(decode_request::calling_dx(hint, dxCall, txEnabled, txOffDuringQso, msgSent), calling);
  }

  // The flags a request derives from the station: the Sync button's
  // request, the dial on a standard FT8 frequency, and the one-shot "not
  // calling the DX station" that only a request calling him clears.
  void request_flags_data()
  {
    // sync_request needs the Sync button in FT8 outside a SuperFox period. on_ft8_frequency
    // accepts dials from 1 kHz below up to 14076999 Hz, and none at 14077000. not_calling_dx
    // starts at 1 and is cleared only when callingDx is set.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<quint64>("dial");
    QTest::addColumn<bool>("syncButton");
    QTest::addColumn<bool>("superFoxPeriod");
    QTest::addColumn<bool>("callingDx");
    QTest::addColumn<int>("sync");
    QTest::addColumn<int>("onFt8");
    QTest::addColumn<int>("notCalling");
    QTest::newRow("FT8 on 20 m, Sync")
        << "FT8" << quint64 {14074000} << true << false << false << 1 << 1 << 1;
    QTest::newRow("FT8 2 kHz up, calling")
        << "FT8" << quint64 {14076999} << false << false << true << 0 << 1 << 0;
    QTest::newRow("FT8 1 kHz down")
        << "FT8" << quint64 {14073000} << false << false << false << 0 << 1 << 1;
    QTest::newRow("FT8 off the frequency")
        << "FT8" << quint64 {14077000} << true << false << false << 1 << 0 << 1;
    QTest::newRow("FT8 SuperFox period, Sync")
        << "FT8" << quint64 {14090000} << true << true << false << 0 << 0 << 1;
    // In FT4 the FT8 flags stay 0, but calling the DX station still clears not_calling_dx.
    QTest::newRow("FT4 on an FT8 dial, Sync")
        << "FT4" << quint64 {14074000} << true << false << true << 0 << 0 << 0;
    QTest::newRow("FT8 on 6 m") << "FT8" << quint64 {50313000} << false << false << false << 0 << 1
                                << 1;
  }
  void request_flags()
  {
    QFETCH(QString, mode);
    QFETCH(quint64, dial);
    QFETCH(bool, syncButton);
    QFETCH(bool, superFoxPeriod);
    QFETCH(bool, callingDx);
    QFETCH(int, sync);
    QFETCH(int, onFt8);
    QFETCH(int, notCalling);
    auto params = std::make_unique<dec_params_t>();
    std::memset(params.get(), 0, sizeof(dec_params_t));
    // As a finished decode leaves it.
    params->not_calling_dx = 1;
    decode_request::Fields f;
    f.mode = mode;
    f.dialHz = dial;
    f.syncButton = syncButton;
    f.superFoxPeriod = superFoxPeriod;
    f.callingDx = callingDx;
    decode_request::fill(*params, f);
    QCOMPARE(int(params->sync_request), sync);
    QCOMPARE(int(params->on_ft8_frequency), onFt8);
    QCOMPARE(int(params->not_calling_dx), notCalling);
  }

  // A repeated decode sends the record from the time stamp on and leaves
  // the samples and the call fields of the last full copy in place; a small
  // segment gets no more than it holds.
  void copy_into_the_segment()
  {
    // The first copy has new_data set and sends the whole record, sizeof(dec_data_t) bytes.
    auto block = std::make_unique<dec_data_t>();
    std::memset(block.get(), 0, sizeof(dec_data_t));
    // The segment is pre-filled with 'x', so bytes that no copy writes stay visible.
    std::vector<char> segment(sizeof(dec_data_t), 'x');
    block->id2[0] = 7;
    std::memcpy(block->params.my_call, "K1ABC       ", 12);
    block->params.new_data = 1;
    block->params.request_count = 5;
    QCOMPARE(decode_request::copy_to_segment(*block, segment.data(), segment.size()),
             sizeof(dec_data_t));
    // seen points into the segment, so the later checks read whatever the later copies left there.
    auto const *seen = reinterpret_cast<dec_data_t const *>(segment.data());
    QCOMPARE(int(seen->id2[0]), 7);

    block->id2[0] = 9;
    std::memcpy(block->params.my_call, "N0CALL      ", 12);
    block->params.new_data = 0;
    block->params.request_count = 6;
    // With new_data clear only 260 bytes go over. id2 and my_call keep 7 and "K1ABC" from the
    // first copy, while the new request_count 6 arrives.
    QCOMPARE(decode_request::copy_to_segment(*block, segment.data(), segment.size()),
             std::size_t {260});
    QCOMPARE(int(seen->id2[0]), 7);
    QCOMPARE(QByteArray(seen->params.my_call, 12), QByteArray {"K1ABC       "});
    QCOMPARE(seen->params.request_count, 6);

    std::vector<char> small(1000, 'x');
    block->params.new_data = 1;
    // A full copy into a 1000-byte segment is cut to the segment's size.
    QCOMPARE(decode_request::copy_to_segment(*block, small.data(), small.size()),
             std::size_t {1000});
    block->params.new_data = 0;
    // A repeat into that small segment copies nothing and returns 0.
    QCOMPARE(decode_request::copy_to_segment(*block, small.data(), small.size()), std::size_t {0});
  }

  // A set count greater than 0 is capped at the machine's ideal count. Automatic (0 or -1) follows
  // a table: 1 gives 1, 4 gives 3, 8 gives 6, 15 gives 12, 20 gives 16, and 29 or more give 24.
  void thread_count_data()
  {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("ideal");
    QTest::addColumn<int>("threads");
    QTest::newRow("set, within the machine") << 3 << 8 << 3;
    QTest::newRow("set, above the machine") << 12 << 8 << 8;
    QTest::newRow("auto 1") << 0 << 1 << 1;
    QTest::newRow("auto 4") << 0 << 4 << 3;
    QTest::newRow("auto 8") << -1 << 8 << 6;
    QTest::newRow("auto 15") << 0 << 15 << 12;
    QTest::newRow("auto 20") << 0 << 20 << 16;
    QTest::newRow("auto 29") << 0 << 29 << 24;
    QTest::newRow("auto 64") << 0 << 64 << 24;
  }

  void thread_count()
  {
    QFETCH(int, set);
    QFETCH(int, ideal);
    QFETCH(int, threads);
    QCOMPARE(decode_request::thread_count(set, ideal), threads);
  }

  // The ensemble efforts the decoder gets: fixed choices pass, "automatic"
  // follows the thread count, anything else is clamped or off.
  void ensembles_data()
  {
    // A fixed FT8 effort above 5 is clamped to 5, while FT4 values out of range, such as 7, 8 or
    // -3, become 0. -2 passes unchanged. -1 follows the thread count: for example, 3 threads give
    // 1, 1 and 3, and 12 threads give 3, 6 and 6.
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("ft8");
    QTest::addColumn<int>("ft4");
    QTest::addColumn<int>("ft4Bg");
    QTest::addColumn<int>("ft8Out");
    QTest::addColumn<int>("ft4Out");
    QTest::addColumn<int>("ft4BgOut");
    QTest::newRow("fixed") << 4 << 4 << 5 << 2 << 4 << 5 << 2;
    QTest::newRow("budget") << 4 << -2 << -2 << 0 << -2 << -2 << 0;
    QTest::newRow("FT8 above 5 clamps") << 4 << 9 << 7 << 8 << 5 << 0 << 0;
    QTest::newRow("auto, 2 threads") << 2 << -1 << -1 << -1 << 0 << 0 << 0;
    QTest::newRow("auto, 3 threads") << 3 << -1 << -1 << -1 << 1 << 1 << 3;
    QTest::newRow("auto, 6 threads") << 6 << -1 << -1 << -1 << 2 << 3 << 3;
    QTest::newRow("auto, 8 threads") << 8 << -1 << -1 << -1 << 2 << 4 << 4;
    QTest::newRow("auto, 12 threads") << 12 << -1 << -1 << -1 << 3 << 6 << 6;
    QTest::newRow("FT4 -3 is off") << 12 << 0 << -3 << -3 << 0 << 0 << 0;
  }

  void ensembles()
  {
    QFETCH(int, threads);
    QFETCH(int, ft8);
    QFETCH(int, ft4);
    QFETCH(int, ft4Bg);
    QFETCH(int, ft8Out);
    QFETCH(int, ft4Out);
    QFETCH(int, ft4BgOut);
    auto params = std::make_unique<dec_params_t>();
    decode_request::Options o;
    o.mode = "FT4";
    o.ft8Threads = threads;
    // With 64 as the ideal, the set thread count stays as given.
    o.idealThreads = 64;
    o.ft8Ensemble = ft8;
    o.ft4.ensemble = ft4;
    o.ft4.bgEnsemble = ft4Bg;
    decode_request::fill_options(*params, o);
    QCOMPARE(params->ft8_ensemble, ft8Out);
    QCOMPARE(params->ft4ft2_ensemble, ft4Out);
    QCOMPARE(params->ft4ft2_bg_ensemble, ft4BgOut);
  }

  // The time budget doubles while the background pass also has the other
  // station's period, and for every replay with the background pass on.
  void time_budget_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("period");
    QTest::addColumn<bool>("bg");
    QTest::addColumn<bool>("txEnabled");
    QTest::addColumn<bool>("txFirst");
    QTest::addColumn<bool>("disk");
    QTest::addColumn<qint64>("msOfDay");
    QTest::addColumn<int>("budget");
    // The budget is in tenths of a second: FT8's 15 s is 150. It doubles to 300 with the
    // background on, Tx on and the period's parity being the other station's: an even period with
    // Tx second, or an odd one with Tx first.
    qint64 const noon = 12 * 3600000LL;
    // 12:00:19: p = (43219 - 5) / 15 = 2880, even.
    QTest::newRow("FT8 plain") << "FT8" << 15.0 << false << true << false << false << noon + 19000
                               << 150;
    QTest::newRow("FT8 bg, even period, Tx second")
        << "FT8" << 15.0 << true << true << false << false << noon + 19000 << 300;
    QTest::newRow("FT8 bg, even period, Tx first")
        << "FT8" << 15.0 << true << true << true << false << noon + 19000 << 150;
    // 12:00:34 is 43234 s, and (43234 - 5) / 15 = 2881, which is odd, so Tx first doubles the
    // budget.
    QTest::newRow("FT8 bg, odd period, Tx first")
        << "FT8" << 15.0 << true << true << true << false << noon + 34000 << 300;
    QTest::newRow("FT8 bg, Tx off")
        << "FT8" << 15.0 << true << false << false << false << noon + 19000 << 150;
    // A replay doubles the budget whenever the background pass is on, with no regard to Tx or
    // time.
    QTest::newRow("FT8 bg replay")
        << "FT8" << 15.0 << true << false << false << true << noon << 300;
    // 3.75 s is 37.5 tenths, which rounds up to 38.
    QTest::newRow("FT2 rounds") << "FT2" << 3.75 << false << false << false << false << noon << 38;
    // A zero period still gives FT8's 150.
    QTest::newRow("no period") << "FT8" << 0.0 << false << false << false << false << noon << 150;
  }

  void time_budget()
  {
    QFETCH(QString, mode);
    QFETCH(double, period);
    QFETCH(bool, bg);
    QFETCH(bool, txEnabled);
    QFETCH(bool, txFirst);
    QFETCH(bool, disk);
    QFETCH(qint64, msOfDay);
    QFETCH(int, budget);
    auto params = std::make_unique<dec_params_t>();
    decode_request::Options o;
    o.mode = mode;
    o.period = period;
    o.ft8Bg = o.ft2Bg = bg;
    o.txEnabled = txEnabled;
    o.txFirst = txFirst;
    o.diskData = disk;
    o.msOfDay = msOfDay;
    decode_request::fill_options(*params, o);
    QCOMPARE(params->time_budget_ds, budget);
  }

  // FT4 and FT2 share the record's fields: each mode sends its own options.
  void ft4_and_ft2_options_follow_the_mode()
  {
    decode_request::Options o;
    o.ft4.depth = 2;
    o.ft4.sensitivity = 1;
    o.ft4.bgRxRange = 3;
    o.ft2.depth = 1;
    o.ft2.sensitivity = 0;
    o.ft2.bgRxRange = 4;
    o.ft4BgMargin = 11;
    o.ft2BgMargin = 6;
    o.ft8BgMargin = 9;
    o.ft2Bg = true;
    o.hound = true;
    o.superFox = true;
    o.superFoxTolerance = 70;
    auto params = std::make_unique<dec_params_t>();
    // Each tuple holds a mode and the depth, sensitivity, range, margin and background flag
    // expected for it.
    for (auto const &[mode, depth, sens, range, margin, bg] :
         {std::tuple {"FT4", 2, 1, 3, 11, 0}, std::tuple {"FT2", 1, 0, 4, 6, 1},
          std::tuple {"FT8", 2, 1, 3, 9, 0}}) {
      o.mode = QLatin1String(mode);
      decode_request::fill_options(*params, o);
      QCOMPARE(params->ft4_depth, depth);
      QCOMPARE(params->ft4ft2_sensitivity, sens);
      QCOMPARE(params->ft4ft2_bg_qso_rx_range, range);
      QCOMPARE(params->bg_margin, margin);
      QCOMPARE(params->ft4ft2_background, bg);
      // Hound mode narrows the FT8 receive range; the SuperFox tolerance
      // goes only with FT8.
      QCOMPARE(params->ft8_qso_rx_range, 1);
      // ft8_early_start is 0 only in FT8, the one mode here that also gets the SuperFox tolerance.
      QCOMPARE(params->superfox_tolerance, o.mode == "FT8" ? 70 : 0);
      QCOMPARE(params->ft8_early_start, o.mode == "FT8" ? 0 : 1);
    }
  }
};

// Runs with no application object, since none of these functions needs one.
QTEST_APPLESS_MAIN(TestDecodeRequest)
#include "tst_decode_request.moc"
