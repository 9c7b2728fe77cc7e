// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_DECODE_ROAD_H
#define KOVA_MAINWINDOW_STATION_DECODE_ROAD_H

#include <functional>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include "decodes/phantom_decodes.h"
#include "mainwindow/station/alltxt.h"
#include "mainwindow/station/decode_pane.h"
#include "mainwindow/station/decoder_output.h"
#include "mainwindow/station/rx_step.h"

namespace reception_spots
{
  class HeardLog;
}
class DecodedText;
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

// One line of the band activity pane as a companion's Replay sends it
// again: a WSPR spot by its blank-separated fields, any other decode by the
// decoder's columns before its marker column.
struct ReplayLine
{
  bool wspr {false};
  QStringList wsprFields;
  QString line;         // the whole pane line, for judging its doubt again
  QString columns;      // the decoder's columns, up to the marker column
  bool hinted {false};  // the marker column holds a hint marker
};

// The lines of the band activity pane, as written (DisplayText::
// writtenLines), that a Replay sends again, in order; separators and lines
// of fewer than 4 characters are left out.
QList<ReplayLine> replay_lines(QStringList const &paneLines);

// A usable grid square: two letters A-R, two digits, and not "RR73".
bool gridOK(QString const &text);

// The mode name PSK Reporter gets for a decode of this mode.
QString psk_mode_name(QString const &decodeMode, bool jt65Line);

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
    // A line that asks for it (to the own call, a new one) brings the
    // window up from the band activity pane.
    bool mainWindowPopup {false};
    // The wanted lists the band activity pane marks lines by.
    QStringList wantedCalls;
    QStringList wantedPrefixes;
    QStringList wantedGrids;
    QStringList wantedCountries;
    bool enableContent {false};
    QString content;
    double clockOffset {0.0};
    bool spotToPsk {false};
    bool beepOnFirstMsg {false};
    // Contest rules: a contest is active; grids are exchanged; stations
    // answering with a report are filtered.
    bool contestActive {false};
    bool gridExchange {false};
    bool dropReportSenders {false};
    bool showOtp {false};
    bool verifyFoxOnline {false};
    // Program-clock seconds at the last change of the dial: the separator
    // names the band only once the dial has settled.
    qint64 dialChangeSecs {0};
    // The waterfall marks the callers of CQ.
    bool cqCallsOn {false};
  };

  // The period a decode request handed to the decoder.
  struct Request
  {
    quint64 dialHz {0};
    QString mode;
    bool replay {false};
    int requestCount {0};
  };

  // One station heard, for PSK Reporter.
  struct Spot
  {
    QString call;
    QString grid;
    QString frequency;  // Hz, dial plus audio
    QString mode;
    QString snr;
    QString time;  // seconds since 1970
  };

  // A Fox's verification code to ask about, or only a Fox heard.
  struct FoxCode
  {
    QString call;  // as the line has it
    QString code;  // empty when the line carries none
    int frequency {0};
    bool verifyLine {false};  // a "$VERIFY$" line (not an old-style code)
    QByteArray line;          // the decoder's line
    quint64 dialHz {0};       // the dial of the request it was decoded in
  };

  // A mark on the waterfall: a CQ caller, or any sound decode.
  struct WaterfallMark
  {
    QString text;  // the CQ caller's call, or the whole message
    int snr {0};
    int frequency {0};
    int time {0};  // seconds of the day
    quint64 dialHz {0};
    QString mode;
    bool replay {false};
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
    alltxt::Writer::Result allTxt;        // a failed ALL.TXT write, to be shown once
    bool beep {false};                    // the first message of the period
    std::optional<QString> contestAbort;  // the sender whose QSO is dropped
    std::optional<FoxCode> fox;
    std::optional<QString> reportReceived;
    std::optional<quint64> pskLocalDial;  // refresh the local station for this dial
    std::optional<Spot> spot;
    std::optional<WaterfallMark> cqMark;
    std::optional<WaterfallMark> decodeMark;
    // The line as Wait and Reply and Wait and Call hear it.
    struct Heard
    {
      QString message;           // the decoded message
      QString text;              // the line as the panes show it
      unsigned int seconds {0};  // its time of day
      bool toMe {false};
      bool fromDx {false};
      bool stale {false};
    };
    std::optional<Heard> heard;
  };

  DecodeRoad(DecodePane *bandPane, DecodePane *rxPane, QsoHistory *history, QsoHistory *rxHistory,
             WorkedBefore const *worked, alltxt::Writer *allTxt);

  // The program clock's UTC time, for ALL.TXT and the separator lines.
  void setClock(std::function<QDateTime()> utcNow);
  // The doubt rules' switches, asked for every judged line so that a changed
  // setting acts on the next one, and the country of a call. Unset, no line
  // is judged.
  void setPhantomRules(std::function<phantom_decodes::Settings()> settings,
                       phantom_decodes::Lookup lookup);
  // What the fresh decodes taught about calls that send a doubtful locator
  // again and again; a line already shown is judged against it.
  phantom_decodes::Judge const &phantomJudge() const { return m_judge; }
  // Whether a bare call belongs to no known country; no spot goes out for
  // such a call. Unset, every call counts as known.
  void setCountryUnknown(std::function<bool(QString const &)> unknown);
  // The band of a dial frequency. Unset, a line decoded before any change
  // of the dial counts as heard elsewhere.
  void setBandOf(std::function<QString(quint64)> bandOf);
  // The reception map's log of stations heard, kept by the system clock
  // (whole seconds since 1970), not the program clock.
  void setHeardLog(reception_spots::HeardLog *log, std::function<qint64()> systemSecs);

  void beginRequest(Request const &request);
  // The tick gave the outstanding request up as hung. A decoder still
  // working on it prints that request's finish later, without saying which
  // request it answers; that finish must not close the next one.
  void abandonRequest();
  Outcome take(QByteArray const &line, Station const &station);
  // The lines taken since the reader began its read go into the panes now,
  // in one edit each, rather than when control returns to the event loop.
  void flushPanes();
  // A line decoded inside the program (MSK144, while its period runs),
  // read in the context of the window it came from; the decoder program's
  // request keeps its own.
  Outcome takeFrom(QByteArray const &line, Station const &station, Request const &origin);
  // The start and the end of such a period: the per-period counts restart,
  // and the end closes the period as a decoder's finish does.
  void realTimePeriodBegin();
  void realTimePeriodEnd(Station const &station);

  // Erasing ALL.TXT or a new day asks for a header before the next record.
  void requestHeader() { m_headerPending = true; }

  int decodeCount() const { return m_decodeCount; }
  bool periodDecoded() const { return m_periodDecoded; }
  bool busy() const { return m_busy; }
  rx_step::ReplyFlags replyFlags() const { return m_replyFlags; }
  int guardFreqHz() const { return m_guardFreqHz; }
  QString lastRxPaneLine() const { return m_lastRxPaneLine; }
  // A picked line the window showed in the Rx-frequency pane itself.
  void setLastRxPaneLine(QString const &line) { m_lastRxPaneLine = line; }

private:
  void takeDecode(QByteArray const &line, Station const &station, Outcome &out);
  void closePeriod(QByteArray const &line, Station const &station, Outcome &out);
  QString separator(Station const &station) const;
  // The contest report filter; false when the line goes no further.
  bool contestFilter(QByteArray const &line, Station const &station, Outcome &out);
  // A Fox verification line or old-style code; true when the line is used up.
  bool foxLine(QByteArray const &line, QString const &text, Station const &station, Outcome &out);
  void hear(DecodedText const &decoded);
  void spotOf(DecodedText const &decoded, QString const &deCall, QString const &deGrid,
              Station const &station, bool stale, bool doubtful, Outcome &out);

  DecodePane *m_bandPane;
  DecodePane *m_rxPane;
  QsoHistory *m_history;
  QsoHistory *m_rxHistory;
  WorkedBefore const *m_worked;
  alltxt::Writer *m_allTxt;
  std::function<QDateTime()> m_utcNow;
  std::function<phantom_decodes::Settings()> m_phantomSettings;
  phantom_decodes::Lookup m_lookup;
  phantom_decodes::Judge m_judge;
  std::function<bool(QString const &)> m_countryUnknown;
  std::function<QString(quint64)> m_bandOf;
  reception_spots::HeardLog *m_heardLog {nullptr};
  std::function<qint64()> m_systemSecs;
  qint64 m_heardPruneMinute {-1};
  QStringList m_contestNoticed;

  Request m_request;
  bool m_busy {false};
  // The decoder owes the finish of a request given up as hung.
  bool m_finishOwed {false};
  // An owed finish was taken while the current request was out: it may have
  // been this request's own (a decoder that never began the given-up one),
  // so giving this one up too owes nothing more.
  bool m_owedFinishTakenNow {false};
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
  bool m_beepedThisPeriod {false};
  // A period was decoded since the last change of dial or mode: the first
  // period after a change is not spotted.
  bool m_decodedSinceChange {false};
  quint64 m_sinceDial {0};
  QString m_sinceMode;
  rx_step::ReplyFlags m_replyFlags;
  QString m_lastRxPaneLine;
};

#endif
