#ifndef KOVA_MAINWINDOW_DECODE_ROAD_H
#define KOVA_MAINWINDOW_DECODE_ROAD_H

#include <functional>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "decodes/phantom_decodes.h"
#include "mainwindow/alltxt.h"
#include "mainwindow/decoder_output.h"
#include "mainwindow/rx_step.h"

class DisplayText;
class QsoHistory;
class WorkedBefore;

// The fields of one decode as companion programs get them.
struct DecodePost
{
  QTime time;
  int snr {0};
  float dt {0.0f};
  quint32 frequency {0};
  QString modeMarker;
  QString message;
  bool lowConfidence {false};
};

// The companion-program fields of a decoder line; none for a line of fewer
// than five fields in its first 22 characters.
std::optional<DecodePost> decode_post_fields(QString const &line, bool doubtful);

// The road of each decoder line from the reader to the panes, ALL.TXT and
// the companion programs, and the closing of a decoded period. It holds the
// period's bookkeeping; the window gives it the station's state per line and
// acts on what each line asks for (the sequencer, the Rx frequency, the UDP
// post), so the road itself runs without a window, radio or decoder.
class DecodeRoad
{
public:
  // The station's state as the window holds it while a line is handled.
  struct Station
  {
    QString baseCall;
    QString hisCall;
    QString hisGrid;
    quint64 dialHz {0};
    QString mode {QStringLiteral("FT8")};
    QString modeTx {QStringLiteral("FT8")};
    int rxFrequency {1500};
    bool txEnabled {false};
    bool autoSeq {false};
    bool autoRanThisPeriod {false};
    bool rrrOrShort {false};
    bool singleShot {false};
    bool houndMode {false};
    int callMode {0};
    int qsoStatus {0};
    bool decodeButton {false};
    bool diskData {false};
    bool writeDecoded {true};
    bool writeDebug {false};
    bool insertBlank {true};
    bool filterUdp {false};
    bool preventSpottingFalse {false};
    bool bypassRxFilters {false};
    bool bypassAllFilters {false};
    bool myCallRxfWindow {false};
    bool wantedCallRxfWindow {false};
    bool enableContent {false};
    QString content;
    double clockOffset {0.0};
  };

  // The period a decode request handed to the decoder.
  struct Request
  {
    quint64 dialHz {0};
    QString mode;
    bool replay {false};
    int requestCount {0};
  };

  // What a line asks of the window.
  struct Outcome
  {
    decoder_output::Kind kind {decoder_output::Kind::Decode};
    bool dropped {false};
    int decision {rx_step::Nothing};  // per-decode sequencing
    int audioFrequency {0};
    std::optional<int> followRx;     // the Rx frequency follows the DX station
    std::optional<DecodePost> post;  // for the companion programs
    bool periodClosed {false};       // a <DecodeFinished> of this request
    bool staleFinish {false};        // a <DecodeFinished> of an older request
    decoder_output::DecodeFinished finished;
    decoder_output::BackgroundFinished background;
    alltxt::Writer::Result allTxt;  // a failed ALL.TXT write, to be shown once
  };

  DecodeRoad(DisplayText *bandPane, DisplayText *rxPane, QsoHistory *history, QsoHistory *rxHistory,
             WorkedBefore const *worked, alltxt::Writer *allTxt);

  // The program clock's UTC time, for ALL.TXT and the separator lines.
  void setClock(std::function<QDateTime()> utcNow);
  void setPhantomRules(phantom_decodes::Settings const &settings, phantom_decodes::Lookup lookup);

  void beginRequest(Request const &request);
  Outcome take(QByteArray const &line, Station const &station);

  // Erasing ALL.TXT or a new day asks for a header before the next record.
  void requestHeader() { m_headerPending = true; }

  int decodeCount() const { return m_decodeCount; }
  bool periodDecoded() const { return m_periodDecoded; }
  bool busy() const { return m_busy; }
  rx_step::ReplyFlags replyFlags() const { return m_replyFlags; }
  int guardFreqHz() const { return m_guardFreqHz; }
  QString lastRxPaneLine() const { return m_lastRxPaneLine; }

private:
  void takeDecode(QByteArray const &line, Station const &station, Outcome &out);
  void closePeriod(QByteArray const &line, Station const &station, Outcome &out);
  QString separator(Station const &station) const;

  DisplayText *m_bandPane;
  DisplayText *m_rxPane;
  QsoHistory *m_history;
  QsoHistory *m_rxHistory;
  WorkedBefore const *m_worked;
  alltxt::Writer *m_allTxt;
  std::function<QDateTime()> m_utcNow;
  phantom_decodes::Settings m_phantomSettings;
  phantom_decodes::Lookup m_lookup;
  phantom_decodes::Judge m_judge;

  Request m_request;
  bool m_busy {false};
  bool m_headerPending {true};
  quint64 m_headerDial {0};
  QString m_headerMode;
  bool m_blankLinePending {true};
  bool m_backgroundPending {false};
  bool m_mainPassRunning {false};
  int m_decodeCount {0};
  int m_mainPassCount {0};
  bool m_periodDecoded {false};
  int m_guardFreqHz {51};
  rx_step::ReplyFlags m_replyFlags;
  QString m_lastRxPaneLine;
};

#endif
