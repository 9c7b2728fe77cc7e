/*
 * Carries each line the decoder prints to the ALL.TXT writer, the two decode panes and a record
 * for companion programs, and keeps the bookkeeping of the decode request in progress. The caller
 * calls beginRequest before the period's lines arrive; that stores the dial, mode and request
 * count the lines are judged against and resets the counts. take() then sorts each line by kind,
 * sending finish lines to closePeriod and decodes to takeDecode. The road changes nothing in the
 * window itself: every call fills an Outcome telling the caller what to do. The header, blank-line
 * and pass flags carry over from one line to the next.
 */
#include "mainwindow/decode_road.h"

#include <cmath>

#include "core/radio.h"
#include "decodes/decodedtext.h"
#include "decodes/displaytext.h"
#include "decodes/qsohistory.h"
#include "decodes/verdictruns.h"
#include "decodes/workedbefore.h"
#include "mainwindow/cycle_clock.h"

// Only the first 22 characters are split into fields, so the words of the message can never be
// counted among the five fields, and a line with fewer returns none.
std::optional<DecodePost> decode_post_fields(QString const &rawLine, bool doubtful)
{
  QString const line = rawLine.trimmed();
  QStringList const fields = line.left(22).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (fields.size() < 5)
    return std::nullopt;
  DecodePost post;
  // A six-digit time such as "123045" marks a line with seconds; "1230" is read as hours and
  // minutes only.
  bool const seconds = fields.at(0).size() > 4;
  post.time =
      QTime::fromString(fields.at(0), seconds ? QStringLiteral("hhmmss") : QStringLiteral("hhmm"));
  post.snr = fields.at(1).toInt();
  post.dt = fields.at(2).toFloat();
  post.frequency = fields.at(3).toUInt();
  post.modeMarker = fields.at(4);
  // The message begins two columns later in a line with seconds and is read as at most 26
  // characters.
  post.message = line.mid(seconds ? 23 : 21, 26).trimmed();
  int const firstBlank = line.indexOf(QLatin1Char(' '));
  // In the trimmed line the first blank follows the time, so it sits at 6 for "123045" and the
  // flag is read at 49, or at 4 for "1230" and the flag is read at 47; a shorter line gives an
  // empty flag.
  int const flagAt = firstBlank >= 5 ? 49 : 47;
  QString const flag = flagAt < line.size() ? QString {line.at(flagAt)} : QString {};
  // The caller's judgement alone is enough to mark the post low-confidence, even when the line
  // carries no hint marker.
  post.lowConfidence = DecodedText::isHintMarker(flag) || doubtful;
  return post;
}

// The panes, histories, worked-before table and writer are dereferenced on every decode without
// checks, so they must outlive the road; the clock reads the system UTC time until setClock
// replaces it.
DecodeRoad::DecodeRoad(DisplayText *bandPane, DisplayText *rxPane, QsoHistory *history,
                       QsoHistory *rxHistory, WorkedBefore const *worked, alltxt::Writer *allTxt)
  : m_bandPane {bandPane}
  , m_rxPane {rxPane}
  , m_history {history}
  , m_rxHistory {rxHistory}
  , m_worked {worked}
  , m_allTxt {allTxt}
  , m_utcNow {[] { return QDateTime::currentDateTimeUtc(); }}
{}

// Every time stamp the road writes comes from this function, so replacing it moves ALL.TXT records
// and separator lines together.
void DecodeRoad::setClock(std::function<QDateTime()> utcNow)
{
  m_utcNow = std::move(utcNow);
}

// While the lookup is empty, takeDecode skips the judging of decodes.
void DecodeRoad::setPhantomRules(phantom_decodes::Settings const &settings,
                                 phantom_decodes::Lookup lookup)
{
  m_phantomSettings = settings;
  m_lookup = std::move(lookup);
}

// m_busy stays set until a finish line that matches this request's count arrives. The header and
// blank-line flags are left as they were, so they carry across requests.
void DecodeRoad::beginRequest(Request const &request)
{
  m_request = request;
  m_busy = true;
  m_mainPassRunning = true;
  m_backgroundPending = false;
  m_decodeCount = 0;
  m_mainPassCount = 0;
  m_replyFlags = {};
}

DecodeRoad::Outcome DecodeRoad::take(QByteArray const &line, Station const &station)
{
  Outcome out;
  out.kind = decoder_output::classify(line);
  switch (out.kind) {
  case decoder_output::Kind::Deleted:
    // The deleted-decodes log keeps these; the panes never show them.
    out.dropped = true;
    break;
  // The end of a background pass asks for a separator before the next decode.
  case decoder_output::Kind::BackgroundFinished:
    out.background = decoder_output::background_finished(line);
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

// A finish line closes the period only while a request is out and when
// decoder_output::closes_request accepts it against the stored request count.
void DecodeRoad::closePeriod(QByteArray const &line, Station const &station, Outcome &out)
{
  out.finished = decoder_output::decode_finished(line);
  if (!m_busy || !decoder_output::closes_request(out.finished, m_request.requestCount)) {
    // The finish of a request given up by the hang recovery, or one with no
    // request out: closing now would end the next period's decode early.
    out.staleFinish = true;
    out.dropped = true;
    return;
  }
  // A period counts as decoded only when the decoder reported at least one message.
  m_periodDecoded = out.finished.count > 0;
  // The guard frequency is worked out from the transmit mode and the value it had before.
  m_guardFreqHz = guard_freq_hz(station.modeTx, m_guardFreqHz);
  m_headerPending = false;
  m_blankLinePending = true;
  m_mainPassRunning = false;
  // The main pass's count is frozen here; decodes that come later in the same request still raise
  // m_decodeCount but no longer this count.
  m_mainPassCount = m_decodeCount;
  if (station.writeDebug) {
    QDateTime const now = m_utcNow();
    out.allTxt =
        m_allTxt->append(now, {alltxt::event_line(now, station.clockOffset, "Decoding finished")});
  }
  // While a background pass is still pending, no separator is asked for at the close; its own
  // finish line asks for one.
  if (m_backgroundPending)
    m_blankLinePending = false;
  m_busy = false;
  out.periodClosed = true;
}

// The separator lines up with the decode lines. With seconds, the quoted " UTC ----" is part of
// the date pattern. A replay pads " wav file " (10 characters) with seven dashes to 17; a live
// period uses 13 dashes.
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
  return QStringLiteral("----- ") + date + QString {}.rightJustified(13, QLatin1Char('-')) +
         QStringLiteral("----");
}

void DecodeRoad::takeDecode(QByteArray const &line, Station const &st, Outcome &out)
{
  // Carriage returns and line feeds are removed so that neither the log record nor the parsed
  // fields carry them.
  QString text = QString::fromUtf8(line);
  text.remove(QLatin1Char('\r'));
  text.remove(QLatin1Char('\n'));
  DecodedText decoded {text};
  // A request's dial or mode that differs from the station's now means the band or mode changed
  // while the period was being decoded.
  bool const stale = m_request.dialHz != st.dialHz || m_request.mode != st.mode;

  if (m_lookup)
    phantom_decodes::judgeFresh(decoded, m_request.dialHz, m_phantomSettings, m_lookup, m_judge);
  int const reasons = decoded.verdict.reasons;

  // The record in ALL.TXT comes first, so a decode reaches the log even when
  // a later step drops it from the panes.
  if ((!st.baseCall.isEmpty() && line.contains(st.baseCall.toLatin1())) || st.writeDecoded ||
      st.writeDebug) {
    QDateTime const now = m_utcNow();
    QStringList records;
    // A header precedes the record when it was asked for or when the dial or mode changed since
    // the last header; for example 14074000 Hz is written as "14.074 MHz".
    if (m_headerPending || m_request.dialHz != m_headerDial || m_request.mode != m_headerMode) {
      records << now.toString(QStringLiteral("yyyyMMdd_hhmmss")) + QStringLiteral("  ") +
                     QString::number(m_request.dialHz / 1000000.0, 'g', 12) +
                     QStringLiteral(" MHz  ") + m_request.mode;
      m_headerPending = false;
      m_headerDial = m_request.dialHz;
      m_headerMode = m_request.mode;
    }
    QString record = text.trimmed();
    // A decode with any judging reason is logged with its verdict tag attached.
    if (reasons != 0)
      record = phantom_decodes::tagged(record, decoded.verdict);
    records << now.toString(QStringLiteral("yyyyMMdd_")) + record;
    out.allTxt = m_allTxt->append(now, records);
  }

  // Fox verification lines are consumed by Hound mode and never shown here.
  if (text.mid(23).startsWith(QLatin1String("$VERIFY$ "))) {
    out.dropped = true;
    return;
  }

  // At most one separator per pending mark, and none while a background pass is pending.
  if (st.insertBlank && m_blankLinePending && !m_backgroundPending) {
    m_bandPane->insertLineSpacer(separator(st));
    m_blankLinePending = false;
  }
  // Debug lines reach the panes but are not counted as decodes.
  if (!decoded.isDebug())
    ++m_decodeCount;
  if (m_mainPassRunning)
    m_mainPassCount = m_decodeCount;

  // Distribution: who it is for, the panes, the sequencer, the companions.
  QString const hisBase = Radio::base_callsign(st.hisCall);
  // Both sides are reduced to base calls, so a prefixed or suffixed form of the station's call
  // still counts as addressed to it.
  bool const toMe = !st.baseCall.isEmpty() && st.baseCall == Radio::base_callsign(decoded.call());
  QString deCall, deGrid;
  decoded.deCallAndGrid(deCall, deGrid);
  bool const fromDx =
      !deCall.isEmpty() && !hisBase.isEmpty() && Radio::base_callsign(deCall) == hisBase;
  int rxFrequency = st.rxFrequency;
  // When the DX station is heard, its audio offset becomes the Rx frequency both for the caller
  // and for this decode's Rx pane test below.
  if (fromDx) {
    out.followRx = decoded.frequencyOffset();
    rxFrequency = *out.followRx;
  }
  QString const message = decoded.messageText.trimmed();
  // The reply flags build up over the request's decodes until beginRequest clears them.
  m_replyFlags = rx_step::reply_flags(m_replyFlags, fromDx, toMe, message);

  QString const grid4 = st.hisGrid.left(4);
  // The band pane is offered every decode; the returned bit mask tells whether it was shown and
  // whether the call is a wanted one.
  int const shown = m_bandPane->displayDecodedText(
      &decoded, st.baseCall, hisBase, grid4, false, *m_worked, *m_history, *m_history,
      static_cast<double>(m_request.dialHz), m_request.mode, false, st.bypassAllFilters,
      rxFrequency, {}, {}, {}, {}, false, nullptr);

  bool const content = rx_step::content_line(st.enableContent, message, st.content);
  // The first entry is the whole message, followed by at most four of its words.
  QStringList words {message};
  words << message.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 4);
  bool const dx73 = rx_step::dx_call_73(words, st.txEnabled, hisBase);
  // The Rx pane takes decodes within 10 Hz of the Rx frequency (with Rx at 1500, 1510 passes and
  // 1511 does not), and also content matches, the DX station's 73, calls to this station and
  // wanted calls when those windows are enabled.
  if (std::abs(decoded.frequencyOffset() - rxFrequency) < 11 || content || dx73 ||
      (st.myCallRxfWindow && toMe) ||
      ((shown & DisplayText::wantedCall) && st.wantedCallRxfWindow)) {
    m_rxPane->displayDecodedText(&decoded, st.baseCall, hisBase, grid4, false, *m_worked,
                                 *m_rxHistory, *m_history, static_cast<double>(m_request.dialHz),
                                 m_request.mode, st.bypassRxFilters, st.bypassAllFilters,
                                 rxFrequency, {}, {}, {}, {}, false, nullptr);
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

  // Lines of a period decoded before a band or mode change are not posted
  // as if heard on the new one.
  if (stale)
    return;
  // A decode with no reasons is never doubtful. With reasons it is doubtful when any of the bits
  // 2, 4 or 8 is set or when its call was not seen before; reasons 1 with a call seen before is
  // not doubtful.
  bool const doubtful = reasons != 0 && ((reasons & (2 | 4 | 8)) || !decoded.verdict.seenBefore);
  bool post = true;
  // Suppressing wrong decodes takes precedence; UDP filtering applies only when that option is
  // off.
  if (st.preventSpottingFalse && decoded.isWrong())
    post = false;
  else if (st.filterUdp)
    post = (shown & DisplayText::shown) != 0;
  if (post)
    out.post = decode_post_fields(decoded.string(), doubtful);
}
