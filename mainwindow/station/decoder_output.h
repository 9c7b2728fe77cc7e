// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_DECODER_OUTPUT_H
#define KOVA_MAINWINDOW_STATION_DECODER_OUTPUT_H

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

// The decoder program's output protocol, read as outside input: tag fields
// that are absent or not numeric read as 0 (numbers) or empty (texts), and no
// line grows without bound.
namespace decoder_output
{
  enum class Kind
  {
    Deleted,
    BackgroundFinished,
    DecodeFinished,
    Decode,
  };

  Kind classify(QByteArray const &line);

  // The number in the width characters after the tag; 0 when the tag is
  // absent or the text is not a plain decimal number.
  int tag_int(QByteArray const &line, char const *tag, int width);
  // The width characters after the tag, blanks at both ends removed; empty
  // when the tag is absent.
  QString tag_text(QByteArray const &line, char const *tag, int width);

  struct DecodeFinished
  {
    int count {0};
    int candidates {0};
    QString avgDt;
    QString rxMembers;
    bool hasRxMembers {false};
    // The request the decoder answers, when it says ("<req>"); a finish of an
    // earlier request (one still running when the tick gave it up) must not
    // close the current one.
    std::optional<int> request;
  };
  DecodeFinished decode_finished(QByteArray const &line);

  struct BackgroundFinished
  {
    int units {0};
    int messages {0};
    QString seconds;
    bool aborted {false};
  };
  BackgroundFinished background_finished(QByteArray const &line);

  // Whether a period-finished line closes the request now outstanding.
  bool closes_request(DecodeFinished const &finished, int currentRequest);

  // How late a period's decodes came, as the decode label shows it.
  struct LagInputs
  {
    qint64 nowMs {0};
    qint64 requestMs {0};  // program clock when the decode was asked for
    qint64 syncShiftMs {0};
    double period {15.0};
    QString mode;
    bool decodeButton {false};
    bool replay {false};
    bool swl {false};
    bool ft8EarlyStart {false};
    bool superFoxHound {false};
  };
  // "+0.42" or "-0.13"; empty when the Decode button asked for a decode of
  // the live samples or a recording of a mode other than FT8/FT4/FT2.
  QString lag_text(LagInputs const &in);

  // The period's average time offset in seconds from its text: a plain
  // decimal number ("-0.12", "1.5"); none for any other text (empty, an
  // exponent, inf or nan, a word), which is no time offset at all.
  std::optional<double> avg_dt(QString const &text);

  // The band label's warning of a clock error: its colour and text for the
  // period's average time offset (text as the decoder gave it; one that is
  // no time offset reads as 0). None in a mode without the warning.
  struct ClockWarning
  {
    QString colour;
    bool checkTime {false};
  };
  std::optional<ClockWarning> clock_warning(QString const &mode, QString const &avgDt);

  // Splits the decoder's output into lines. A line longer than the cap is cut
  // to the cap and the rest up to its line feed is dropped, so a runaway
  // decoder cannot make the window hold an ever-growing buffer.
  class LineBuffer
  {
  public:
    static constexpr int default_cap = 4096;
    explicit LineBuffer(int cap = default_cap);
    void append(QByteArray const &bytes);
    // The next complete line without its line feed (and a CR before it).
    std::optional<QByteArray> take();
    bool hasLine() const;
    void clear();

  private:
    int m_cap;
    QByteArray m_pending;  // the start of the line being received
    bool m_discarding {false};
    QList<QByteArray> m_lines;
  };
}

#endif
