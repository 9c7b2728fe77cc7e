// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_DECODER_SESSION_H
#define KOVA_MAINWINDOW_CYCLE_DECODER_SESSION_H

#include <memory>
#include <optional>

#include <QDir>
#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "contest/contest_rules.h"
#include "decodes/phantom_decodes.h"
#include "mainwindow/station/alltxt.h"
#include "mainwindow/station/decode_request.h"
#include "mainwindow/station/decode_road.h"
#include "mainwindow/station/decoder_output.h"
#include "mainwindow/station/deleted_log.h"

class AllTxt;
class Configuration;
class DisplayText;
class DisplayTextPane;
class FlagFiles;
class KOVADateTime;
class LogBook;
class NonInheritingProcess;
class QAction;
class QLabel;
class QMainWindow;
class QPushButton;
class QSharedMemory;
class QsoHistory;
class StationState;
class SubprocessReports;
class WorkedBefore;
class ContestIgnore;

namespace window_settings
{
  struct Common;
}

// The window's session with its decoders: the main decoder program and the
// WSPR decoder it starts, their reports, the decode requests handed to them
// and the road their output takes into the panes and ALL.TXT.
//
// Owns: the decoder, WSPR decoder and band-change processes, the flag files,
// the subprocess reports; the decode request's state (the dial and mode a
// background pass follows; whether the decoder is busy and its request's
// time are StationState's, written here) and the decode-status
// label's values (pass running, background pending/done/aborted, counts,
// prefix, average DT and lag) and the timing lamps' (lag, background result); the decoder's line buffer, the decode road,
// its two pane adapters, its QSO histories and worked-before copy; the
// deleted-decodes log's record; the band
// pane's scroll position each decode puts back.
//
// Owns the widgets of its View: the Decode button, the replay actions that
// wait while it decodes, the "auto erase" action, the decode status label
// over the band pane, the timing lamps and both decode panes; others clear
// the panes and release the Decode button through it; ModeControl writes
// the status label's column header and greys the Decode button in WSPR.
// Reads the Single Shot action; writes the band label's text on a clock
// warning (ReceiveControl's). Touches the window's status bar and its
// boxes (as their parent), and raises the window on a beep when the
// operator asked for it. Reads StationState's mode, period, dial, Rx and Tx
// frequency, Tx enabled, the QSO step, the sequencer's partner status and
// run, the sync's clock shift, the keying's own transmission's mark, the
// message it last sent and whether Enable Tx went off in a QSO with the DX
// call, the message number the decoder is told, the call mode, Single shot, the late
// start, the wanted lists and the options their controls show (the Sync
// button's band average asked, the SWL button, the candidate list and DT
// centre, the decode road's menu options and the early start); writes its Rx frequency when a decode asks to follow, and
// whether the decoder is busy and since when. Reads the configuration, the program clock, the shared memory
// segment and the decoder's shared block, and the contest partners ignored
// (the window's, which it trims when a contest report drops a partner).
//
// Asks the window (see Host) for what a decode request and the decode road
// read of the rest of the station: the SuperFox period's receive frequency
// (asking counts in the SuperFox search), the waterfall's range and CQ
// marks switch. Tells by its signals, which the window
// wires, everything it asks of the others; each decode's consequences go
// out in this order: the station heard (the clock's sync), the period's
// close (the sync, the band label's colour), the decode-status label, the
// contest report filter (the DX station cleared, the sequencer's run
// allowed again), the Fox verifier, the waterfall's marks, the report
// received, Wait and Reply and Wait and Call, the companion programs and
// PSK Reporter, the sequencer's decision, Wait and Call's call, then the
// sequencer's period end. The Status of the busy state, the WSPR decoder's
// spots, a replay's end, the receive path's period close, the log's start,
// the sequencer's and the sync's part of a request and the decode headers'
// fit go out the same way.
class DecoderSession final : public QObject
{
  Q_OBJECT

public:
  // What a decode request reads of the rest of the station.
  struct RequestReadings
  {
    // The receive frequency of a period the SuperFox sends in; asking
    // counts as a request of the SuperFox search.
    std::optional<int> superFoxFreq;
    // The waterfall's range and split, where it is shown.
    bool waterfall {false};
    int waterfallLow {0};
    int waterfallHigh {0};
    int waterfallSplit {0};
  };

  // What the decode road reads of the rest of the window for each line.
  struct RoadReadings
  {
    bool cqCallsOn {false};
  };

  class Host
  {
  public:
    // A decoder failure's report has been closed: the run ends.
    virtual void endRunOnDecoderFailure() = 0;
    // Read once per request, before the decoder is told.
    virtual RequestReadings decodeRequestReadings(int utcTime, bool diskData) = 0;
    virtual RoadReadings decodeRoadReadings() const = 0;

  protected:
    ~Host() = default;
  };

  // The widgets it owns, then those it reads.
  struct View
  {
    QPushButton *DecodeButton;
    QAction *actionOpen;
    QAction *actionOpen_next_in_directory;
    QAction *actionDecode_remaining_files_in_directory;
    QAction *actionAutoErase;
    QLabel *decodedTextLabel;
    QLabel *labelRxTiming;
    QLabel *labelTxTiming;
    DisplayText *decodedTextBrowser;
    DisplayText *decodedTextBrowser2;
    // The band header over the band pane: a clock far off says so there.
    QLabel *label_6;
  };

  DecoderSession(QMainWindow &window, View const &view, StationState &state, Configuration &config,
                 KOVADateTime &clock, QDir const &dataDir, QString const &appDir,
                 QProcessEnvironment const &env, QSharedMemory *sharedMemory,
                 window_settings::Common const &common, AllTxt &allTxt,
                 ContestIgnore &contestIgnore, Host &host);
  ~DecoderSession() override;

  // Start-up: the decoder must be this build's (throws std::runtime_error
  // after telling the operator otherwise), then it is started with its flag
  // files (throws when they cannot be set up).
  void check_decoder_identity(QString const &path);
  void startDecoder();
  // Closing: reports off, then the decoder told to end.
  void quietReports();
  void stopDecoder();
  // The window is destroyed without having been closed.
  void stopIfRunning();
  bool decoderFailed() const;

  // The decode request: the period's data to the decoder, with the
  // sequencer's and the station sync's parts of it; the WSPR decoder run
  // and its end, and a request the tick found hanging.
  void decode();
  void startWsprDecoder(std::optional<double> dialMHz, QString const &wavPath);
  void wsprDecoderEnded();
  // The WSPR decoder's lines so far, each a spot for the companions; the
  // period's last one ends its run.
  void readWsprOutput();
  void decodeRecovered();
  // The decoder's busy state, and with it the Decode button and the
  // recording actions, which are usable only while the decoder is idle.
  void decodeBusy(bool busy);
  bool decoderBusy() const;
  // A mode switch the next request has still to hand over (the receive
  // path reads it too).
  bool modeChangePending() const { return m_modeChanged; }
  qint64 decodeStartMs() const;
  void abortTxBackground(QString const &reason, quint64 dialFreq, QString const &mode);

  // The decoder's output into the road.
  void readFromStdout();
  // A line decoded inside the program, with the dial, mode and replay flag
  // of the samples it came from; the decoder program's waiting lines go
  // first. The start and end of such a period.
  void takeRealTimeLine(QByteArray const &line, quint64 dialHz, QString const &mode, bool replay);
  void realTimePeriodBegin();
  void realTimePeriodEnd();

  // The decode-status label: at a period's close, at the end of the
  // background pass and with each FT8 decode while it counts.
  void updateDecodeLabel();
  // The lamps and the decode label in the style in force.
  void followStyle();
  // The lines read so far go into the panes.
  void flushPanes(bool decodesShown);
  void periodClosedLabel(QString const &avgDt, QString const &lag);
  void backgroundFinishedLabel(bool aborted);
  void decodeCounted();
  // The Rx and Tx timing lamps from the last lag and background result.
  void updateTimingLamps();

  // Both decode panes emptied (the band changed under them).
  void erasePanes();
  // A line the program picked to answer, shown again in the Rx-frequency
  // pane with the doubt it had, unless that pane shows it already.
  void showPickedLine(QString const &line, phantom_decodes::Verdict verdict);
  // A decode the receive path refused: the Decode button pops out.
  void releaseDecodeButton();
  // Where the operator left the band pane's horizontal scroll bar: each
  // decode shown puts it back there.
  void setScrollPosition(int position) { m_scrollPosition = position; }

  DecodeRoad *decodeRoad() const { return m_decodeRoad.get(); }
  QsoHistory *roadHistory() const { return m_roadHistory.get(); }
  // The Rx-frequency pane's history.
  QsoHistory *roadRxHistory() const { return m_roadHistory2.get(); }
  // Both panes' histories judge by the rules of the activity in force.
  void setContestRules(contest_rules::Rules const &rules);
  WorkedBefore *roadWorked() const { return m_roadWorked.get(); }

signals:
  // The decoder became busy or idle: the companions' Status follows.
  void busyChanged();
  // A request is about to be made (newData: of new samples) and was made
  // (fresh: of live audio).
  void decodeRequested(bool newData);
  void decodeRequestMade(bool fresh);
  // The contact Enable Tx left counted for the request just made.
  void txOffDuringDxQsoUsed();
  // A line of the WSPR decoder, a spot for the companions.
  void wsprLine(QString const &line);
  // A replay's period was decoded, or the WSPR decoder ended.
  void replayFinished();
  // A period's decode closed: whether anything was decoded; the log may
  // start then.
  void periodDecodeClosed(bool decoded);
  void logToStartIfNeeded();
  // The decode-status label's text changed: the headers fit it again.
  void decodeLabelChanged();
  // Each decode's consequences, in the order they go out (see above).
  void stationHeard(QString const &call, double dt, int lineSeconds);
  void periodClosed(QString const &avgDt, bool superFoxHound, bool fromFile);
  void clockWarning(QString const &colour);
  void dxToClear(QString const &reason);
  void partnerDropped();
  void foxDecoded(DecodeRoad::FoxCode const &fox);
  void cqMarked(DecodeRoad::WaterfallMark const &mark);
  void decodeMarked(DecodeRoad::WaterfallMark const &mark);
  void reportReceived(QString const &report);
  void heardBeforeDecision(DecodeRoad::Outcome::Heard const &heard);
  void decodedToNetwork(DecodeRoad::Outcome const &out);
  void decodeDecision(int decision, int audioFrequency);
  void heardAfterDecision(DecodeRoad::Outcome::Heard const &heard);
  void periodDecoded();

private:
  void showPendingCount();
  void wireSubprocesses();
  void setupRoad();
  // Each switch of the mode, also to the mode in force: the QSO history of
  // another mode starts over, a background pass the switch makes pointless
  // is abandoned, and the next request tells the decoder.
  void followModeSwitch(QString const &mode);
  bool backgroundFollows(QString const &mode) const;
  DecodeRoad::Station roadStation() const;
  void requestDecode();
  decode_request::Options decoderOptions(int lateStartDs) const;
  // A decode's consequences beyond the panes (companions, spots, marks),
  // in the order the sequencer needs them.
  void distributeDecode(DecodeRoad::Outcome const &out);
  void closeDecodedPeriod(decoder_output::DecodeFinished const &finished);
  void contestReportAbort(QString const &sender);

  QMainWindow &m_window;
  View const m_view;
  StationState &m_state;
  Configuration *m_config;
  KOVADateTime *m_clock;
  QDir m_dataDir;
  QString m_appDir;
  QProcessEnvironment m_env;
  QSharedMemory *m_sharedMemory;
  // The window's stored choices it reads (the background passes, the decode
  // depth, the text filters' bypass).
  window_settings::Common const &m_common;
  // The decode road's lines go into ALL.TXT through its writer, as the
  // session's own events do.
  AllTxt &m_allTxt;
  ContestIgnore &m_contestIgnore;
  Host &m_host;

  std::unique_ptr<NonInheritingProcess> m_decoderProcess;
  std::unique_ptr<NonInheritingProcess> m_wsprDecoderProcess;
  std::unique_ptr<NonInheritingProcess> m_userHardwareProcess;
  std::unique_ptr<FlagFiles> m_flags;
  SubprocessReports *m_reports {nullptr};
  // The decode request and the decode-status label.
  int m_lastNutc {0};  // the last request's time of day, hhmmss or hhmm
  quint64 m_decodeRequestDial {0};
  QString m_decodeRequestMode;
  // Events the next request hands to the decoder once. The mode read from
  // the settings at start is a switch the decoder has not seen yet.
  bool m_modeChanged {true};
  // The mode of the last switch, whose QSO history the road keeps.
  QString m_historyMode;
  bool m_dialChanged {false};
  int m_dialChangeSecond {0};
  bool m_mainPassRunning {false};
  bool m_backgroundPending {false};
  bool m_backgroundDone {false};
  bool m_bgAbortRequested {false};
  bool m_bgCutShortLabel {false};
  int m_decodeCount {0};
  int m_mainPassCount {0};
  QString m_decodeLabelPrefix;
  // A count shown once the lines read so far are through.
  bool m_decodeCountPending {false};
  QString m_decodeAvgDt;
  QString m_decodeLagLabel;
  QString m_decodeLag;
  // What the timing lamps show.
  double m_lagSeconds {0};
  bool m_lagValid {false};
  bool m_bgCutShort {false};
  bool m_bgTimingValid {false};
  // The decoder's output road and ALL.TXT.
  // The decodes the decoder deleted, written once per period to the
  // monthly file in the data directory.
  deleted_log::Record m_deletedLog;
  std::unique_ptr<decoder_output::LineBuffer> m_decoderLines;
  std::unique_ptr<QsoHistory> m_roadHistory;
  std::unique_ptr<QsoHistory> m_roadHistory2;
  std::unique_ptr<WorkedBefore> m_roadWorked;
  // The two decoded-text panes of the form, as the road writes into them.
  std::unique_ptr<DisplayTextPane> m_roadBandPane;
  std::unique_ptr<DisplayTextPane> m_roadRxPane;
  std::unique_ptr<DecodeRoad> m_decodeRoad;
  int m_scrollPosition {0};
};

#endif
