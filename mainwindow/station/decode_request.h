// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_DECODE_REQUEST_H
#define KOVA_MAINWINDOW_STATION_DECODE_REQUEST_H

#include <cstddef>
#include <optional>

#include <QDateTime>
#include <QString>

#include "lib/dec_data.h"

// The hand-over of a period to the decoder program: the parameter record's
// fields that the window owns, the period's time stamp, the decode range and
// the copy into the shared segment.
namespace decode_request
{
  struct Bandwidth
  {
    int low;
    int high;
    char const *label;
  };

  // The decode range row; a stored index outside the table reads as row 0
  // (the waterfall's own width).
  Bandwidth decode_bandwidth(int index);

  // The spectrum step at which the receive path hands the period over.
  int stop_half_symbol(QString const &mode, bool swl, bool ft8EarlyStart, bool superFoxAndHound,
                       bool decodeAt52s);

  // The decoder's code of the mode; none for a mode without one.
  std::optional<int> mode_code(QString const &mode);

  // The time stamp of a live period: hhmmss in the FT modes (taken 2 s
  // after the period start, so a request late in the period still names its
  // start), hhmm in the others with the minute rounded down to the period.
  int live_utc_time(QDateTime const &utcNow, QString const &mode, double period);

  // The time stamp a replay takes from a recording's name ("yyMMdd_hhmmss"
  // or "yyMMdd_hhmm" with an extension): hhmmss, hhmm00 for a minute name;
  // none for a name that carries no time.
  std::optional<int> name_utc_time(QString const &fileName);

  // The decoder's coarse band of the dial: 5 below 30 MHz, 15 below
  // 100 MHz, 50 above.
  int dial_range_code(quint64 dialHz);

  // The DX call's base call as the decoder takes it: none for a call of two
  // characters or fewer, which is no call yet.
  QString dx_base_call(QString const &dxCall);

  // Whether the request tells the decoder that the station calls the DX
  // station (the hint decoder then looks for his answer): hints on, a DX
  // call, Enable Tx on or switched off during his QSO, and the message on
  // the air addressed to him.
  bool calling_dx(bool hint, QString const &dxCall, bool txEnabled, bool txOffDuringDxQso,
                  QString const &msgSent);

  // The settings of the JT65 and T10 decoders, as the settings hold them.
  struct Trials
  {
    int ntrials {3};
    int ntrials10 {1};
    int ntrialsrxf10 {1};
    int aggressive {1};
    int harmonicsdepth {0};
    int ntopfreq65 {2700};
    int npreampass {4};
    int nsingdecatt {1};
  };

  // What the window puts into the record for one request.
  struct Fields
  {
    QString myCall;
    QString myBaseCall;
    QString dxCall;
    QString dxBaseCall;
    QString dxGrid;
    QString mode;
    QString modeTx;
    double period {15.0};
    int utcTime {0};
    quint64 dialHz {0};
    int rxFreq {1500};
    int txFreq {1500};
    int freqLow {200};
    int freqHigh {3000};
    int splitFreq {2500};  // the waterfall's receive-range split (Hz)
    bool newData {true};
    bool diskData {false};
    int qsoProgress {0};  // 0 calling CQ, 1 to 5 the steps of Tx1 to Tx5
    int txMessage {0};    // 1-6 Tx1-Tx6, 8 free text, 0 none or tuning
    bool txEnabled {false};
    // The own transmission's mark: set while an own transmission lies less
    // than two minutes back, with its program-clock time.
    bool txRecently {false};
    qint64 lastTxMarkMs {0};
    qint64 nowMs {0};  // program clock
    QString lastLoggedCall;
    // Events since the last request, each handed over once.
    bool modeChanged {false};
    bool dialChanged {false};
    int dialChangeSecond {0};
    // Started for a named rig ("KOVA - <rig>").
    bool namedInstance {false};
    Trials trials;
    bool fmaskact {false};
    bool hide2ndHash {false};
    bool bypassAllFilters {false};
    // The station calls the DX station (calling_dx): the one-shot "not
    // calling" flag a finished decode leaves set is cleared.
    bool callingDx {false};
    // The Sync button asks for the band's average time offset, taken from
    // an FT8 period the SuperFox does not send in.
    bool syncButton {false};
    bool superFoxPeriod {false};
  };

  // Fills the window's fields of the record and counts the request.
  void fill(dec_params_t &params, Fields const &fields);

  // The decoder options of one request, as the menus and settings hold them.
  struct Options
  {
    QString mode;
    double period {15.0};
    bool diskData {false};
    bool txEnabled {false};
    bool txFirst {false};
    qint64 msOfDay {0};    // program clock, UTC
    int idealThreads {1};  // QThread::idealThreadCount()
    int ft8Threads {0};    // 0 or less: automatic
    int depth {3};
    int candidates {100};
    double dtCenter {0.0};
    int ft8Cycles {3};
    int ft8SwlCycles {3};
    int ft8RxfRange {2};
    bool hound {false};
    bool superFox {false};
    int ft8Ensemble {0};
    int ft8BgCycles {3};
    int ft8BgSwlCycles {5};
    int ft8BgEnsemble {-1};
    int ft8BgRxfRange {2};
    int ft8BgClassic {6};
    int ft8Sensitivity {1};
    int ft8BgSensitivity {1};
    bool ft8Bg {false};
    bool ft4Bg {false};
    bool ft2Bg {false};
    int ft8BgMargin {10};
    int ft4BgMargin {10};
    int ft2BgMargin {5};
    int ft8RxBudget {27};
    int ft4RxBudget {13};
    int ft2RxBudget {5};
    bool swl {false};
    bool filter {false};
    bool agc {false};
    bool hint {true};
    bool ft8WideDxSearch {true};
    bool skipTx1 {true};
    bool ft8EarlyStart {true};
    bool ft8DeepOsd {false};
    bool ft8TwoSlicings {false};
    bool ft8AltPass {false};
    bool ft8BgSwl {true};
    bool ft8BgDeepOsd {false};
    bool ft8BgTwoSlicings {false};
    bool ft8BgAltPass {true};
    bool hideContest {false};
    bool hideTelemetry {false};
    bool hideFt8Dupes {true};
    bool bypassAllFilters {false};
    int superFoxTolerance {50};
    int lateStartDs {0};
    // FT4 and FT2 keep an option each; the record takes the current mode's.
    struct Ft4Ft2
    {
      int depth {3};
      bool altPass {false};
      bool twoSlicings {true};
      int ensemble {0};
      bool deepOsd {false};
      int bgEnsemble {0};
      int bgDepth {3};
      bool bgDeepOsd {false};
      bool bgAltPass {false};
      bool bgTwoSlicings {true};
      bool bgResidual {false};
      int sensitivity {0};
      int bgSensitivity {0};
      int rxRange {2};
      int bgRxRange {2};
    };
    Ft4Ft2 ft4;
    Ft4Ft2 ft2;
  };

  // The effective decoder thread count.
  int thread_count(int ft8Threads, int idealThreads);

  // Fills the record's option fields from the options. The decoding time
  // budget doubles while the decoder's background pass has the other
  // parity's period too.
  void fill_options(dec_params_t &params, Options const &options);

  // Copies the block into the segment: the whole block for new samples, the
  // record from its time stamp on otherwise; never more than the segment
  // holds. Returns the number of bytes copied.
  std::size_t copy_to_segment(dec_data_t const &block, void *segment, std::size_t segmentSize);
}

#endif
