// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_AUTOSEQ_H
#define KOVA_MAINWINDOW_STATION_AUTOSEQ_H

#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "contest/contest_rules.h"

class ContestIgnore;
class QsoHistory;

// The automatic sequencer's decisions at a period end, over plain records:
// whether the partner is let go, which standard message comes next, which
// flags a selection asks the QSO history with, and when a run is due at all.
// No state, no widgets, no clock: the window fills the records and carries
// out the answers in their order.
namespace autoseq_step
{
  // The partner as the history sees him, and the options that may let him go.
  struct Worked
  {
    int status {0};  // QsoHistory::Status
    int count {0};
    int prio {0};
    bool singleShot {false};
    bool autolog {false};
    bool callLogged {false};
    bool lockTxFreq {false};
    int rxFreq {0};
    int txFreq {0};
    int txAudioFreq {0};
    int guardFreq {0};
    bool skipTx1 {false};
    bool strictDirCQ {false};
    bool replyOther {false};
    bool answerCQCount {false};
    int nAnswerCQ {0};
    bool answerInCallCount {false};
    int nAnswerInCall {0};
    bool sentRReportCount {false};
    int nSentRReport {0};
    bool sentRR7373Count {false};
    int nSentRR7373 {0};
    bool contestRule7 {false};
  };

  enum ReleaseKind
  {
    KeepPartner = 0,
    QsoFinished = 1,
    AnswerCqCounter = 2,
    AnswerInCallCounter = 3,
    SentRReportCounter = 4,
    SentRR73Counter = 5,
  };

  struct Release
  {
    int kind {KeepPartner};
    QString text;
    bool pauseSearch {false};
    bool noteCalled {false};
    bool resetCount {false};
    bool noSearch {false};
    bool singleShot {false};
  };

  struct ReplyInputs
  {
    int status {0};  // QsoHistory::Status
    bool skipTx1 {false};
    bool houndMode {false};
    bool gridExchange {false};
    bool gridKnown {false};
    bool txEnabled {false};
    bool autoSeq {false};
    int callMode {0};
    bool autoFilter {false};
    bool filterOn {false};
    bool singleShot {false};
    bool autolog {false};
    bool callLogged {false};
    bool logAgain {false};
    bool txActive {false};
  };

  struct Reply
  {
    int tx {0};  // 1 to 5; 0 keeps the current message
    bool genMsg {false};
    bool resetWatchdog {false};
    bool filter {false};
    bool filterFirst {false};
    bool logQso {false};
    bool endDxpedition {false};
    QString reason;
  };

  Release release(Worked const &in);
  Reply reply(ReplyInputs const &in);

  // The status as the event log names it; "NONE" for anything out of range.
  QString status_name(int status);

  // What the selection line says about the selected station's priority code;
  // empty for the codes that mean nothing special. The contest's rules change
  // what the high codes stand for.
  struct PrioRules
  {
    bool contestActive {false};     // flag 0
    bool fieldMultipliers {false};  // flag 5
    bool memberCountry {false};     // flag 8
  };
  QString priority_text(int prio, PrioRules const &rules);

  // The parity of the period just decoded, from the time of its decode
  // request: 1 for an even period (and for a mode without periods), 0 for
  // an odd one.
  int decoded_parity(double periodSeconds, qint64 lastDecodeMs);

  // The flag word a selection hands to the history, and the other-period
  // search pause after it.
  struct SelectionInputs
  {
    bool callPriorityAndSearchCQ {false};
    bool lockTxFreq {false};
    bool contestHoldsSearch {false};  // contest rule flag 4
    bool searchOK {true};
    int searchPause {0};
    bool txFirst {false};
    int parity {1};
    bool reportMessagePriority {false};
    bool maxDistance {false};
    bool anyNewTierChosen {false};
    bool callWorkedB4 {false};
    bool answerWorkedB4 {false};
    bool callHigherNewCall {false};
  };
  struct Selection
  {
    quint32 flags {0};
    int searchPause {0};
  };
  Selection selection_flags(SelectionInputs const &in);

  // Hound mode with the partner at the report step: the Tx audio frequency
  // to call him on (none: keep it), or a halt after the third try.
  struct HoundStep
  {
    bool failed {false};
    std::optional<int> txFreq;
  };
  HoundStep hound_step(int count, int rxFreq, bool txFrequencyJumps);

  // The start of the QSO from the partner's time of day in seconds: today,
  // or yesterday when that lies ahead of now; none for a time past the day
  // or a status past SRR73.
  std::optional<QDateTime> qso_start(quint32 timeOfDay, int status, QDateTime const &nowUtc);

  // The report the history gives for the partner: applied (the report spin
  // box and the standard messages) when not empty, valid and new; a
  // report-sent status then becomes the step that answers it. A contest that
  // exchanges grids takes only numbers as reports.
  struct ReportStep
  {
    bool apply {false};
    int value {0};
    int status {0};
  };
  ReportStep report_step(int status, QString const &rpt, QString const &currentRpt,
                         bool numbersOnly, bool skipTx1, bool houndMode);

  // The places where the sequencer may run, and whether it runs there now.
  enum class Event
  {
    DecodeAsksNow,       // a decode line the per-decode decision answers with "now"
    DecodeFinished,      // the decoder's end of the period
    TxStart,             // the tick about to key a transmission
    OwnTxPeriodSkipped,  // the own transmit period's decode is skipped
    Msk144PeriodEnd,     // the end of an MSK144 period
  };
  struct RunGuard
  {
    bool autoSeq {false};
    bool decodeButton {false};
    bool ranThisPeriod {false};
    int callMode {0};
    bool pending {false};  // a decode asked for a run at the next Tx start
    int status {0};        // the partner's status at the last run
    bool txWanted {false};
    bool keyed {false};  // push-to-talk already requested at the last tick
  };
  bool run_due(Event event, RunGuard const &guard);

  // The Tx-start hooks of the tick: the QSO is logged at the first 73 to the
  // DX station, and the DX fields are cleared when AutoSeq sends a CQ.
  bool log_at_first_73(bool first73, bool tuning, bool promptToLog, bool autolog);
  bool clear_dx_at_cq(bool autoSeq, int qsoStep, int ntx, QString const &hisCall);
  // A message the operator edited by hand goes out: the sequencer would
  // replace it, so AutoSeq goes off. Tab 1 is the generated-message tab,
  // where it is the free text; on the first tab it is Tx5.
  struct EditedSend
  {
    bool autoSeq {false};
    int tab {0};
    bool freeTextChosen {false};
    bool freeTextEdited {false};
    bool tx5Chosen {false};
    bool tx5Edited {false};
  };
  bool auto_seq_off_for_edit(EditedSend const &in);

  // One run of the sequencer over the period's QSO history: the partner's
  // progress, his release, the selection of a new partner and the reply.
  // The history's own bookkeeping (called list, counts, the contest's
  // ignored stations) is done here; everything the window must do is in the
  // plan, in the order it is to be done.
  struct RunInputs
  {
    QString hisCall;
    QString hisGrid;
    QString rpt;  // the report in the standard messages now
    int rxFreq {0};
    int txFreq {0};
    int guardFreq {51};
    bool transmitting {false};
    bool txEnabled {false};
    bool txActive {false};  // Enable Tx, a transmission, a permitted period or push-to-talk
    bool autoSeq {true};
    int callMode {0};
    bool singleShot {false};
    bool houndMode {false};
    bool txFrequencyJumps {false};
    int houndTxFreq {0};
    bool skipTx1 {false};
    bool lockTxFreq {false};
    bool autoFilter {false};
    bool filterOn {false};
    bool autolog {false};
    bool strictDirCQ {false};
    bool replyOther {false};
    bool answerCQCount {false};
    int nAnswerCQ {0};
    bool answerInCallCount {false};
    int nAnswerInCall {0};
    bool sentRReportCount {false};
    int nSentRReport {0};
    bool sentRR7373Count {false};
    int nSentRR7373 {0};
    bool callPriorityAndSearchCQ {false};
    int cqSearchPause {0};
    bool reportMessagePriority {false};
    bool maxDistance {false};
    bool anyNewTierChosen {false};
    bool callWorkedB4 {false};
    bool answerWorkedB4 {false};
    bool callHigherNewCall {false};
    bool txFirst {false};
    double period {15.0};
    qint64 lastDecodeMs {0};
    qint64 nowMs {0};  // program clock
    QString mode {QStringLiteral("FT8")};
    QString modeTx {QStringLiteral("FT8")};
    QString lastLoggedCall;
    qint64 lastLoggedMs {0};
    bool dxGridFromCall3 {false};
    bool autoFromDecode {false};
    int lastTxStep {0};  // QSO step of the last transmission: 0 for a CQ
    contest_rules::Rules contest;
  };

  struct RunPlan
  {
    int status {0};  // the partner's status for the next run
    int cqSearchPause {0};
    QStringList partnerLines;  // debug lines of the partner's step
    bool houndFailed {false};  // haltTx("DX QSO failed after three TX of R+REPORT message ")
    std::optional<int> txFreq;
    Release release;
    bool deferSelection {false};  // the run ends after the release: run again this period
    QStringList selectionLines;   // debug lines of the selection
    QString selected;             // the new DX call
    std::optional<QString> modeTx;
    bool callCq {false};  // nothing selected: back to the CQ message
    std::optional<int> rxFreq;
    bool followTx {false};  // no partner: Rx to the Tx frequency when Enable Tx is on
    QString endReason;      // end the QSO (endOfQsoStopTx)
    QString hisGrid;        // the partner's grid, for the DX Grid entry
    std::optional<QDateTime> qsoStart;
    ReportStep report;
    QString reportText;
    bool hasReply {false};
    Reply reply;
  };
  RunPlan plan_run(QsoHistory &history, ContestIgnore &ignore, RunInputs const &in,
                   QDateTime const &nowUtc);

  // autoStopTx's decision to drop the partner from the history: only a
  // counter's end while Skip Tx1 had him answer with Tx2.
  bool drop_on_stop(bool skipTx1, QString const &reason, int ntx, int qsoStep);
}

#endif
