// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/decode_road.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "contest/contest_report.h"
#include "core/radio.h"
#include "decodes/decodedtext.h"
#include "decodes/qsohistory.h"
#include "decodes/verdictruns.h"
#include "decodes/workedbefore.h"
#include "mainwindow/station/cycle_clock.h"
#include "maps/heardlog.h"

std::optional<DecodePost> decode_post_fields(QString const &rawLine, bool doubtful)
{
  QString const line = rawLine.trimmed();
  // The columns are read from the first 22 characters of the trimmed line: time, SNR, DT,
  // frequency and mode marker. "123415 -12  0.3 1234 ~" yields all five, and a line with fewer
  // than five columns posts nothing.
  QStringList const fields = line.left(22).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (fields.size() < 5)
    return std::nullopt;
  DecodePost post;
  // A six-digit time shifts the message two columns right, so it starts at 23 instead of 21. The
  // message is at most 26 characters long.
  bool const seconds = fields.at(0).size() > 4;
  post.time =
      QTime::fromString(fields.at(0), seconds ? QStringLiteral("hhmmss") : QStringLiteral("hhmm"));
  post.snr = fields.at(1).toInt();
  post.dt = fields.at(2).toFloat();
  post.frequency = fields.at(3).toUInt();
  post.modeMarker = fields.at(4);
  // On a line too short to reach the message column, mid returns a null string. The check below
  // then turns it into an empty one.
  post.message = line.mid(seconds ? 23 : 21, 26).trimmed();
  // A line without text still posts a text: companions tell a null one apart.
  if (post.message.isNull())
    post.message = QStringLiteral("");
  int const firstBlank = line.indexOf(QLatin1Char(' '));
  // The marker column follows the time width: 49 when the first blank lies at index 5 or later,
  // else 47. A line ending before that column has no flag.
  int const flagAt = firstBlank >= 5 ? 49 : 47;
  QString const flag = flagAt < line.size() ? QString {line.at(flagAt)} : QString {};
  // The post is low-confidence either from the line's own hint marker or from the caller's
  // judgement.
  post.lowConfidence = DecodedText::isHintMarker(flag) || doubtful;
  return post;
}

QList<ReplayLine> replay_lines(QStringList const &paneLines)
{
  QList<ReplayLine> out;
  for (QString const &text : paneLines) {
    // Lines shorter than four characters and separator lines are skipped.
    if (text.size() < 4 || text.startsWith(QLatin1String("----")))
      continue;
    ReplayLine r;
    r.line = text;
    QStringList const parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A WSPR spot gives its frequency in MHz where a decode has hertz.
    if (parts.size() >= 5 && parts.at(3).contains(QLatin1Char('.'))) {
      r.wspr = true;
      r.wsprFields = parts;
    } else {
      // A six-digit time moves the marker column two to the right.
      int const markerAt = text.indexOf(QLatin1Char(' ')) >= 5 ? 49 : 47;
      r.columns = text.left(markerAt);
      r.hinted = markerAt < text.size() && DecodedText::isHintMarker(QString {text.at(markerAt)});
    }
    out << r;
  }
  return out;
}

namespace
{
  // Seconds after a dial change before a separator names the band.
  qint64 band_settle_s(QString const &mode)
  {
    if (mode == QLatin1String("FT8") || mode == QLatin1String("MSK144"))
      return 14;
    if (mode == QLatin1String("FT4"))
      return 6;
    if (mode == QLatin1String("FT2"))
      return 3;
    return 50;
  }
}

bool gridOK(QString const &text)
{
  // "RR73" is rejected by name because it fits the letter-letter-digit-digit pattern. Only the
  // first four characters are tested, and only capitals A to R count: "FN42" passes, while "fn42"
  // and "FN4" fail.
  if (text.size() < 4 || (text.size() == 4 && text == QLatin1String("RR73")))
    return false;
  auto const letter = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('R'); };
  auto const digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  return letter(text.at(0)) && letter(text.at(1)) && digit(text.at(2)) && digit(text.at(3));
}

QString psk_mode_name(QString const &mode, bool jt65Line)
{
  // FT4, FT2 and MSK144 are reported as they are. A JT65 line is reported as JT65 under any other
  // mode, and every mode not matched below is reported as FT8.
  if (mode == QLatin1String("FT4") || mode == QLatin1String("FT2") ||
      mode == QLatin1String("MSK144"))
    return mode;
  if (jt65Line)
    return QStringLiteral("JT65");
  if (mode.startsWith(QLatin1String("JT9")))
    return QStringLiteral("JT9");
  if (mode == QLatin1String("T10"))
    return mode;
  return QStringLiteral("FT8");
}

DecodeRoad::DecodeRoad(DecodePane *bandPane, DecodePane *rxPane, QsoHistory *history,
                       QsoHistory *rxHistory, WorkedBefore const *worked, alltxt::Writer *allTxt)
  : m_bandPane {bandPane}
  , m_rxPane {rxPane}
  , m_history {history}
  , m_rxHistory {rxHistory}
  , m_worked {worked}
  , m_allTxt {allTxt}
  , m_utcNow {[] { return QDateTime::currentDateTimeUtc(); }}
{}

void DecodeRoad::setClock(std::function<QDateTime()> utcNow)
{
  m_utcNow = std::move(utcNow);
}

void DecodeRoad::setPhantomRules(std::function<phantom_decodes::Settings()> settings,
                                 phantom_decodes::Lookup lookup)
{
  // Phantom judging runs only when both the settings source and the lookup are set.
  m_phantomSettings = std::move(settings);
  m_lookup = std::move(lookup);
}

void DecodeRoad::setBandOf(std::function<QString(quint64)> bandOf)
{
  m_bandOf = std::move(bandOf);
}

void DecodeRoad::setHeardLog(reception_spots::HeardLog *log, std::function<qint64()> systemSecs)
{
  // hear does nothing until both the log and the seconds source are set.
  m_heardLog = log;
  m_systemSecs = std::move(systemSecs);
}

void DecodeRoad::setCountryUnknown(std::function<bool(QString const &)> unknown)
{
  m_countryUnknown = std::move(unknown);
}

// Per-request counters are reset here. m_finishOwed is left untouched, so a finish still owed from
// an abandoned request keeps counting against this one.
void DecodeRoad::beginRequest(Request const &request)
{
  m_request = request;
  m_busy = true;
  m_mainPassRunning = true;
  m_backgroundPending = false;
  m_decodeCount = 0;
  m_mainPassCount = 0;
  m_replyFlags = {};
  m_owedFinishTakenNow = false;
}

void DecodeRoad::flushPanes()
{
  m_bandPane->flushLines();
  m_rxPane->flushLines();
}

void DecodeRoad::abandonRequest()
{
  // Abandoning leaves a finish owed, unless this request already consumed the owed finish of an
  // earlier one.
  if (!m_busy)
    return;
  m_busy = false;
  m_mainPassRunning = false;
  if (!m_owedFinishTakenNow)
    m_finishOwed = true;
}

DecodeRoad::Outcome DecodeRoad::take(QByteArray const &line, Station const &station)
{
  // The lines read in one go reach the panes in one edit.
  m_bandPane->gatherLines();
  // The panes keep gathering until flushPanes is called, so a caller reading several lines must
  // flush after the last one.
  m_rxPane->gatherLines();
  Outcome out;
  out.kind = decoder_output::classify(line);
  switch (out.kind) {
  case decoder_output::Kind::Deleted:
    // The deleted-decodes log keeps these; the panes never show them.
    out.dropped = true;
    break;
  case decoder_output::Kind::BackgroundFinished:
    out.background = decoder_output::background_finished(line);
    // A finished background pass releases the blank line that closePeriod held back while the pass
    // was pending.
    m_backgroundPending = false;
    m_blankLinePending = true;
    if (station.writeDebug) {
      QString const text =
          QStringLiteral("Background finished: %1 units, %2 messages, %3 s%4")
              .arg(out.background.units)
              .arg(out.background.messages)
              .arg(out.background.seconds, out.background.aborted
                                               ? QStringLiteral(", cut short by the next decode")
                                               : QString {});
      QDateTime const now = m_utcNow();
      out.allTxt = m_allTxt->append(now, {alltxt::event_line(now, station.clockOffset, text)});
    }
    break;
  case decoder_output::Kind::DecodeFinished:
    closePeriod(line, station, out);
    break;
  case decoder_output::Kind::Decode:
    takeDecode(line, station, out);
    break;
  }
  return out;
}

DecodeRoad::Outcome DecodeRoad::takeFrom(QByteArray const &line, Station const &station,
                                         Request const &origin)
{
  // The decoder line is judged against the dial, mode and replay flag of the request it came from.
  // The road's own request is then restored, and the request counter is never touched.
  Request const saved = m_request;
  m_request.dialHz = origin.dialHz;
  m_request.mode = origin.mode;
  m_request.replay = origin.replay;
  Outcome out = take(line, station);
  m_request = saved;
  return out;
}

void DecodeRoad::realTimePeriodBegin()
{
  m_decodeCount = 0;
  m_replyFlags = {};
}

void DecodeRoad::realTimePeriodEnd(Station const &station)
{
  // Real-time periods close here without a finish line, using the count gathered since
  // realTimePeriodBegin.
  m_periodDecoded = m_decodeCount > 0;
  m_beepedThisPeriod = false;
  m_guardFreqHz = guard_freq_hz(station.modeTx, m_guardFreqHz);
  m_blankLinePending = true;
}

void DecodeRoad::closePeriod(QByteArray const &line, Station const &station, Outcome &out)
{
  // An unnumbered finish is stale while a finish is owed. For example, request 7 is abandoned and
  // request 8 begins; the first unnumbered finish is dropped as 7's, and the next one closes 8.
  // Any finish clears the debt.
  out.finished = decoder_output::decode_finished(line);
  // The finish of a request given up by the hang recovery, or one with no
  // request out: closing now would end the next period's decode early. A
  // decoder that numbers its finish says which request it answers; one that
  // does not answers the given-up request first, one request at a time.
  bool const numbered = out.finished.request.has_value();
  bool const stale =
      !m_busy || (numbered ? !decoder_output::closes_request(out.finished, m_request.requestCount)
                           : m_finishOwed);
  if (!numbered && m_finishOwed && m_busy)
    m_owedFinishTakenNow = true;
  m_finishOwed = false;
  if (stale) {
    out.staleFinish = true;
    out.dropped = true;
    return;
  }
  // Only a finish that closes the current request reaches here. It records the dial and mode,
  // which spotOf compares against when deciding whether to spot.
  m_periodDecoded = out.finished.count > 0;
  m_decodedSinceChange = true;
  m_sinceDial = station.dialHz;
  m_sinceMode = station.mode;
  m_beepedThisPeriod = false;
  m_guardFreqHz = guard_freq_hz(station.modeTx, m_guardFreqHz);
  m_headerPending = false;
  m_blankLinePending = true;
  m_mainPassRunning = false;
  m_mainPassCount = m_decodeCount;
  if (station.writeDebug) {
    QDateTime const now = m_utcNow();
    out.allTxt =
        m_allTxt->append(now, {alltxt::event_line(now, station.clockOffset, "Decoding finished")});
  }
  // While the background pass is pending, no separator is inserted yet; the background finish sets
  // it pending again.
  if (m_backgroundPending)
    m_blankLinePending = false;
  m_busy = false;
  out.periodClosed = true;
}

QString DecodeRoad::separator(Station const &station) const
{
  QDateTime const now = m_utcNow();
  QString const date =
      now.toString(lines_have_seconds(station.mode) ? QStringLiteral("dd.MM.yy hh:mm:ss' UTC ----'")
                                                    : QStringLiteral("dd.MM.yy hh:mm' UTC '"));
  if (m_request.replay)
    return QStringLiteral("----- ") + date +
           QStringLiteral(" wav file ").rightJustified(17, QLatin1Char('-')) +
           QStringLiteral("----");
  QString band;
  // The band is named only once the mode's settle time has passed since the last dial change and a
  // band function is set. Otherwise the slot is 13 dashes; " 20m " pads to eight dashes and the
  // name.
  if (m_bandOf && now.toSecsSinceEpoch() - station.dialChangeSecs > band_settle_s(station.mode))
    band = QLatin1Char(' ') + m_bandOf(m_request.dialHz) + QLatin1Char(' ');
  return QStringLiteral("----- ") + date + band.rightJustified(13, QLatin1Char('-')) +
         QStringLiteral("----");
}

bool DecodeRoad::contestFilter(QByteArray const &line, Station const &st, Outcome &out)
{
  QString const text = QString::fromUtf8(line);
  // Returns true to keep the line. Anything that is not a contest report message passes untouched.
  if (!contest_report_message(text))
    return true;
  QDateTime const now = m_utcNow();
  if (st.writeDebug)
    out.allTxt = m_allTxt->append(
        now,
        {alltxt::event_line(now, st.clockOffset,
                            QStringLiteral("contest: report message rejected ") + text.trimmed())});
  QString const sender = contest_report_to_me(text, Radio::base_callsign(st.baseCall));
  // A report message not addressed to the own call is dropped silently.
  if (sender.isEmpty()) {
    out.dropped = true;
    return false;
  }
  QString grid;
  m_history->status(sender, grid);
  // The contact is aborted when the sender's grid is unknown or the sender is not being worked.
  // The sender is handed back for the caller to act on.
  if (!(gridOK(grid.left(4)) && contest_report::working(st.hisCall, sender))) {
    out.contestAbort = sender;
    out.dropped = true;
    return false;
  }
  // The station answers with reports but its grid is known: the contact
  // goes on, and the operator is told once per station.
  QString const base = Radio::base_callsign(sender);
  // The notice is shown once per base call. The set of noticed calls is never cleared by this
  // function.
  if (!m_contestNoticed.contains(base)) {
    m_contestNoticed << base;
    QString const notice = contest_report::goes_on_notice(sender, grid);
    m_bandPane->displayContestNotice(notice);
    m_rxPane->displayContestNotice(notice);
    auto const written = m_allTxt->append(
        now, {alltxt::event_line(now, st.clockOffset, QStringLiteral("contest: ") + notice)});
    // Only a failed notice write replaces the outcome, so it does not hide the result of the debug
    // record above.
    if (!written.ok)
      out.allTxt = written;
  }
  return true;
}

bool DecodeRoad::foxLine(QByteArray const &line, QString const &text, Station const &st,
                         Outcome &out)
{
  // A $VERIFY$ line is always consumed. Its frequency comes from columns 15 to 19, and its call
  // and code come from the second and third words. A short line simply leaves those fields empty.
  if (text.mid(23).startsWith(QLatin1String("$VERIFY$ "))) {
    QStringList const words =
        QString::fromUtf8(line.mid(23)).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    FoxCode fox;
    fox.line = line;
    fox.verifyLine = true;
    fox.frequency = QString::fromUtf8(line.mid(15, 5)).trimmed().toInt();
    fox.dialHz = m_request.dialHz;
    if (words.size() >= 2)
      fox.call = words.at(1);
    if (words.size() >= 3) {
      fox.code = words.at(2);
      if (st.showOtp)
        m_bandPane->displayFoxVerification(text.trimmed(), 0);
    }
    out.fox = fox;
    out.dropped = true;
    return true;
  }
  if (!st.houndMode)
    return false;
  static QRegularExpression const oldStyle {QStringLiteral(R"(^([A-Z0-9]{2,6})\.([0-9]{6})$)")};
  auto const match = oldStyle.match(QString::fromUtf8(line.mid(23, 26)).trimmed());
  // An old-style "CALL.NNNNNN" code in Hound mode is handed over only when online verification is
  // on. With showOtp set, the line is still shown, because false is returned although out.fox is
  // filled.
  if (!match.hasMatch() || !st.verifyFoxOnline)
    return false;
  FoxCode fox;
  fox.line = line;
  fox.call = match.captured(1);
  fox.code = match.captured(2);
  out.fox = fox;
  if (st.showOtp)
    return false;
  out.dropped = true;
  return true;
}

void DecodeRoad::hear(DecodedText const &decoded)
{
  if (!m_heardLog || !m_systemSecs)
    return;
  qint64 const now = m_systemSecs();
  auto const spot = reception_spots::line(decoded.wholeMessage());
  if (!spot.call.isEmpty()) {
    // A line time in the future belongs to the day before.
    qint64 t = now - now % 86400 + decoded.timeInSeconds();
    if (t > now + 120)
      t -= 86400;
    QString band = m_bandOf ? m_bandOf(m_request.dialHz) : QString {};
    if (band.isEmpty())
      band = QStringLiteral("OOB");
    m_heardLog->hear(spot.call, band, m_request.mode, spot.grid, t, decoded.snr(),
                     static_cast<qint64>(m_request.dialHz) + decoded.frequencyOffset());
  }
  // Pruning runs at most once per minute of the seconds source.
  if (now / 60 != m_heardPruneMinute) {
    m_heardLog->prune(now);
    m_heardPruneMinute = now / 60;
  }
}

void DecodeRoad::spotOf(DecodedText const &decoded, QString const &deCall, QString const &deGrid,
                        Station const &st, bool stale, bool doubtful, Outcome &out)
{
  // A report is only ever written when the message carries one.
  QString report, prefix;
  // The received report is passed on whenever the message carries one, even when the line is not
  // spotted.
  bool const spottable = decoded.report(st.baseCall, Radio::base_callsign(st.hisCall), report,
                                        prefix, st.gridExchange);
  if (!report.isEmpty())
    out.reportReceived = report;
  bool const sinceChange =
      m_decodedSinceChange && st.dialHz == m_sinceDial && st.mode == m_sinceMode;
  // A line is spotted only when it follows a decode finish on the current dial and mode, or when
  // it is stale. It must also be spottable, spotting must be on, and the data must not come from
  // disk.
  if (!(sinceChange || stale) || !spottable || !st.spotToPsk || st.diskData)
    return;
  // The local dial is handed over even when the grid checks below then stop the spot.
  out.pskLocalDial = m_request.dialHz;
  if (!gridOK(deGrid) || deGrid == QLatin1String("RR73") || decoded.isHint() || decoded.isWrong() ||
      doubtful)
    return;
  if (m_countryUnknown && m_countryUnknown(deCall))
    return;
  Spot spot;
  spot.call = deCall;
  spot.grid = deGrid;
  spot.frequency =
      QString::number(m_request.dialHz + static_cast<quint64>(qMax(0, decoded.frequencyOffset())));
  spot.mode = psk_mode_name(m_request.mode, decoded.isJT65());
  spot.snr = QString::number(decoded.snr());
  spot.time = QString::number(m_utcNow().toSecsSinceEpoch());
  out.spot = spot;
}

void DecodeRoad::takeDecode(QByteArray const &line, Station const &st, Outcome &out)
{
  if (st.dropReportSenders && !contestFilter(line, st, out))
    return;
  // The whole line, not up to a first NUL: a NUL must not cut its record.
  QString text = QString::fromUtf8(line.constData(), line.size());
  text.remove(QLatin1Char('\r'));
  text.remove(QLatin1Char('\n'));
  DecodedText decoded {text};
  // A line is stale when the dial or mode it was requested on differs from the station's current
  // ones.
  bool const stale = m_request.dialHz != st.dialHz || m_request.mode != st.mode;

  if (m_phantomSettings && m_lookup)
    phantom_decodes::judgeFresh(decoded, m_request.dialHz, m_phantomSettings(), m_lookup, m_judge);
  int const reasons = decoded.verdict.reasons;

  // The record in ALL.TXT comes first, so a decode reaches the log even when
  // a later step drops it from the panes.
  if ((!st.baseCall.isEmpty() && line.contains(st.baseCall.toLatin1())) || st.writeDecoded ||
      st.writeDebug) {
    QDateTime const now = m_utcNow();
    QStringList records;
    if (m_headerPending || m_request.dialHz != m_headerDial || m_request.mode != m_headerMode) {
      records << now.toString(QStringLiteral("yyyyMMdd_hhmmss")) + QStringLiteral("  ") +
                     QString::number(m_request.dialHz / 1000000.0, 'g', 12) +
                     QStringLiteral(" MHz  ") + m_request.mode;
      m_headerPending = false;
      m_headerDial = m_request.dialHz;
      m_headerMode = m_request.mode;
    }
    QString record = text.trimmed();
    if (reasons != 0)
      record = phantom_decodes::tagged(record, decoded.verdict);
    records << now.toString(QStringLiteral("yyyyMMdd_")) + record;
    auto const written = m_allTxt->append(now, records);
    // A new result replaces the outcome only when it failed or the outcome was still ok, so the
    // first failure in the outcome is kept.
    if (!written.ok || out.allTxt.ok)
      out.allTxt = written;
  }

  // Fox verification lines are consumed by Hound mode and never shown here.
  if (foxLine(line, text, st, out))
    return;

  // At most one separator is inserted per closed period, before its first shown line, and none
  // while a background pass is pending.
  if (st.insertBlank && m_blankLinePending && !m_backgroundPending) {
    m_bandPane->insertLineSpacer(separator(st));
    m_blankLinePending = false;
  }
  // The beep sounds once per period, never on replays, and never for lines the phantom judge
  // flagged.
  if (!m_beepedThisPeriod && st.beepOnFirstMsg && !m_request.replay && reasons == 0) {
    out.beep = true;
    m_beepedThisPeriod = true;
  }
  if (!decoded.isDebug())
    ++m_decodeCount;
  // The main pass count follows the decode count until closePeriod stops the main pass.
  if (m_mainPassRunning)
    m_mainPassCount = m_decodeCount;

  // Distribution: who it is for, the panes, the sequencer, the companions.
  QString const hisBase = Radio::base_callsign(st.hisCall);
  bool const toMe = !st.baseCall.isEmpty() && st.baseCall == Radio::base_callsign(decoded.call());
  QString deCall, deGrid;
  decoded.deCallAndGrid(deCall, deGrid);
  bool const fromDx =
      !deCall.isEmpty() && !hisBase.isEmpty() && Radio::base_callsign(deCall) == hisBase;
  int rxFrequency = st.rxFrequency;
  // A line from the DX station moves the Rx frequency to its offset. The Rx pane's window below
  // uses that new value.
  if (fromDx) {
    out.followRx = decoded.frequencyOffset();
    rxFrequency = *out.followRx;
  }
  QString const message = decoded.messageText.trimmed();
  m_replyFlags = rx_step::reply_flags(m_replyFlags, fromDx, toMe, message);

  DecodePane::Line paneLine;
  paneLine.myBaseCall = st.baseCall;
  paneLine.hisBaseCall = hisBase;
  paneLine.hisGrid = st.contestActive ? QString {} : st.hisGrid.left(4);
  paneLine.beepGiven = m_beepedThisPeriod;
  paneLine.dialFrequency = static_cast<double>(m_request.dialHz);
  paneLine.mode = m_request.mode;
  paneLine.bypassRxFilters = false;
  paneLine.bypassAllFilters = st.bypassAllFilters;
  paneLine.popupEnabled = st.mainWindowPopup;
  paneLine.rxFrequency = rxFrequency;
  paneLine.wantedCalls = st.wantedCalls;
  paneLine.wantedPrefixes = st.wantedPrefixes;
  paneLine.wantedGrids = st.wantedGrids;
  paneLine.wantedCountries = st.wantedCountries;
  int const shown =
      m_bandPane->displayDecodedText(decoded, paneLine, *m_worked, *m_history, *m_history);
  if (shown & DecodePane::beeped)
    m_beepedThisPeriod = true;

  // Only real, unflagged decodes that the band pane showed get waterfall marks. A CQ mark is added
  // only on a non-stale line when CQ marks are on and a caller can be parsed.
  bool const sound = !decoded.isDebug() && !decoded.isWrong() && reasons == 0;
  if (sound && (shown & DecodePane::shown)) {
    WaterfallMark mark;
    mark.snr = decoded.snr();
    mark.frequency = decoded.frequencyOffset();
    mark.time = decoded.timeInSeconds();
    mark.dialHz = m_request.dialHz;
    mark.mode = m_request.mode;
    mark.replay = m_request.replay;
    if (!stale && st.cqCallsOn && message.startsWith(QLatin1String("CQ "))) {
      QString grid, direction;
      QString const caller = decoded.CQersCall(grid, direction);
      if (!caller.isEmpty()) {
        out.cqMark = mark;
        out.cqMark->text = caller;
      }
    }
    out.decodeMark = mark;
    out.decodeMark->text = decoded.wholeMessage();
  }
  if (sound && !m_request.replay)
    hear(decoded);

  bool const content = rx_step::content_line(st.enableContent, message, st.content);
  // The whole message comes first, followed by at most its first four words.
  QStringList words {message};
  words << message.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 4);
  bool const dx73 = rx_step::dx_call_73(words, st.txEnabled, hisBase);
  // The window is under 11 Hz either side: an offset of 1510 against 1500 is inside, while 1511 is
  // not.
  if (std::abs(decoded.frequencyOffset() - rxFrequency) < 11 || content || dx73 ||
      (st.myCallRxfWindow && toMe) ||
      ((shown & DecodePane::wantedCall) && st.wantedCallRxfWindow)) {
    // The band pane's beep counts here too.
    paneLine.beepGiven = m_beepedThisPeriod;
    paneLine.bypassRxFilters = st.bypassRxFilters;
    paneLine.popupEnabled = false;
    // The Rx frequency pane marks no wanted stations: the band pane's mark
    // is what brought a wanted station's line here.
    paneLine.wantedCalls.clear();
    paneLine.wantedPrefixes.clear();
    paneLine.wantedGrids.clear();
    paneLine.wantedCountries.clear();
    m_rxPane->displayDecodedText(decoded, paneLine, *m_worked, *m_rxHistory, *m_history);
    m_lastRxPaneLine = decoded.string();
  }

  rx_step::DecodeInputs in;
  in.toMe = toMe;
  in.decodeButton = st.decodeButton;
  in.fromDx = fromDx;
  in.noDxCall = st.hisCall.isEmpty();
  in.autoRanThisPeriod = st.autoRanThisPeriod;
  in.autoSeq = st.autoSeq;
  in.rrrOrShort = st.rrrOrShort;
  in.singleShot = st.singleShot;
  in.houndMode = st.houndMode;
  in.callMode = st.callMode;
  in.qsoStatus = st.qsoStatus;
  in.message = message;
  out.decision = rx_step::on_decode(in);
  out.audioFrequency = decoded.frequencyOffset();
  Outcome::Heard heard;
  heard.message = message;
  heard.text = decoded.string();
  heard.seconds = static_cast<unsigned int>(std::max(0, decoded.timeInSeconds()));
  heard.toMe = toMe;
  heard.fromDx = fromDx;
  heard.stale = stale;
  out.heard = heard;

  // A judged line is doubtful when any of bits 2, 4 or 8 is set, or when the judge has not seen
  // the message before.
  bool const doubtful = reasons != 0 && ((reasons & (2 | 4 | 8)) || !decoded.verdict.seenBefore);
  // Lines of a period decoded before a band or mode change are not posted
  // as if heard on the new band or mode.
  bool const elsewhere = stale && (!m_bandOf || m_request.mode != st.mode ||
                                   m_bandOf(m_request.dialHz) != m_bandOf(st.dialHz));
  if (!elsewhere) {
    bool post = true;
    if (st.preventSpottingFalse && decoded.isWrong())
      post = false;
    else if (st.filterUdp)
      post = (shown & DecodePane::shown) != 0;
    if (post)
      out.post = decode_post_fields(decoded.string(), doubtful);
  }
  // A stale line is still spotted, with the dial it was heard on.
  spotOf(decoded, deCall, deGrid, st, stale, doubtful, out);
}
