#ifndef KOVA_MAINWINDOW_DECODE_REQUEST_H
#define KOVA_MAINWINDOW_DECODE_REQUEST_H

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

  // What the window puts into the record for one request.
  struct Fields
  {
    QString myCall;
    QString myBaseCall;
    QString dxCall;
    QString dxBaseCall;
    QString dxGrid;
    QString mode;
    double period {15.0};
    int utcTime {0};
    int rxFreq {1500};
    int txFreq {1500};
    int freqLow {200};
    int freqHigh {3000};
    bool newData {true};
    bool diskData {false};
    int txMessage {0};
  };

  // Fills the window's fields of the record and counts the request.
  void fill(dec_params_t &params, Fields const &fields);

  // Copies the block into the segment: the whole block for new samples, the
  // record from its time stamp on otherwise; never more than the segment
  // holds. Returns the number of bytes copied.
  std::size_t copy_to_segment(dec_data_t const &block, void *segment, std::size_t segmentSize);
}

#endif
