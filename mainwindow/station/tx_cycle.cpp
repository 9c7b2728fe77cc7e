// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/tx_cycle.h"

#include <cmath>
#include <functional>

#include <QDateTime>

#include "lib/jt/wspr_message.h"
#include "mainwindow/station/cycle_clock.h"

namespace
{
  bool isWspr(QString const &mode)
  {
    return mode.startsWith(QLatin1String("WSPR"));
  }

  bool is77bit(QString const &mode)
  {
    return mode == QLatin1String("FT8") || mode == QLatin1String("FT4") ||
           mode == QLatin1String("FT2") || mode == QLatin1String("MSK144");
  }

  // Modes whose decode lines carry seconds never send a CW identifier.
  bool linesHaveSeconds(QString const &mode)
  {
    return mode.startsWith(QLatin1String("FT")) || mode == QLatin1String("MSK144");
  }

  QString prefixAt(qint64 ms, double offset)
  {
    return alltxt::prefix(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC), offset);
  }
}

bool tx_cycle::Cycle::prepare(Inputs const &in, Actions &a)
{
  if (in.tune) {
    m_msgSent.clear();
    m_encodedMode.clear();
    m_encodedModeTx.clear();
    m_currentMessage = QStringLiteral("TUNE");
    a.lastTx = QStringLiteral("LastTx: TUNE");
    return true;
  }
  bool const wspr = isWspr(in.mode);
  QString text;
  if (wspr) {
    // WSPR sends the station itself: call, locator and power.
    m_wsprMsgType = 1 - m_wsprMsgType;
    text = wspr_message::of(in.myCall, in.myGrid, in.wsprDbm, m_wsprMsgType == 1, false);
  } else {
    text = tx_step::tx_message(in.ntx, in.fields).trimmed();
  }
  // WSPR's own message needs no halt test: an unusable call fails to encode.
  tx_step::Halt h = tx_step::Halt::None;
  if (wspr)
    h = tx_step::Halt::None;
  else if (text.isEmpty())
    h = tx_step::Halt::EmptyMessage;
  else if (in.myCall.isEmpty())
    h = tx_step::Halt::NoCallsign;
  else if (in.superFoxNotHeard && !in.hisCall.isEmpty())
    h = tx_step::Halt::SuperFoxNotDecoded;
  else if (in.houndMode && (in.qsoStep == 0 || in.ntx == 6))
    h = tx_step::Halt::HoundCQ;
  if (h != tx_step::Halt::None) {
    m_currentMessage = in.houndMode ? text : QString {};
    a.haltReason = tx_step::halt_reason(h, in.hisCall);
    return false;
  }
  if (m_lastMessage != m_currentMessage || m_lastMsgType != m_msgType) {
    m_lastMessage = m_currentMessage;
    m_lastMsgType = m_msgType;
  }
  auto const encoded = tx_encode::encode(in.modeTx, in.mode, tx_encode::message37(text),
                                         static_cast<float>(in.txHz - in.xit));
  m_encodedMode = in.mode;
  m_encodedModeTx = in.modeTx;
  m_msgType = encoded.msgType;
  m_msgSent = encoded.msgSent;
  if (is77bit(in.mode))
    m_msgSent.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
  m_currentMessage = m_msgSent;
  a.lastTx = QStringLiteral("LastTx: ") + m_currentMessage.trimmed();
  if (!encoded.ok) {
    // Nothing is keyed for a message the encoder cannot send: the tones are
    // cleared and push-to-talk is never requested for it.
    a.haltReason = QStringLiteral("Transmission halted: the message cannot be encoded ");
    a.statusMessage = QStringLiteral("The message cannot be encoded: transmission halted");
    return false;
  }
  return true;
}

int tx_cycle::qso_step_of(int ntx, int current)
{
  if (ntx >= 1 && ntx <= 5)
    return ntx;
  return ntx == 6 ? 0 : current;
}

bool tx_cycle::filter_off_at_start(bool filterOn, int switchFilterOff, int qsoStep, bool rrrOrShort)
{
  if (!filterOn)
    return false;
  if (switchFilterOff == 1)
    return qsoStep == 5 || (qsoStep == 4 && !rrrOrShort);
  return switchFilterOff == 2 && qsoStep == 0;
}

bool tx_cycle::Cycle::sends73(Inputs const &in) const
{
  QStringList const words = m_currentMessage.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  return (in.qsoStep >= 3 || in.ntx == 4 || in.ntx == 5) &&
         tx_step::message_is_73(m_msgType, words);
}

void tx_cycle::Cycle::chooseCwId(Inputs const &in, int second)
{
  m_cwElements = 0;
  bool const is73 = sends73(in);
  bool const last73 = tx_step::message_is_73(
      m_lastMsgType, m_lastMessage.split(QLatin1Char(' '), Qt::SkipEmptyParts));
  bool const first73 =
      is73 && in.lastLoggedCall != in.hisCall && (!last73 || !m_lastMessage.contains(in.hisCall));
  m_first73 = first73;
  if (linesHaveSeconds(in.mode) || in.cwIdElements <= 0)
    return;
  if (first73 && in.idAfter73)
    m_cwElements = in.cwIdElements;
  if (in.idIntervalMin > 0 && (second - m_lastCwIdSecond) / 60 >= in.idIntervalMin) {
    m_cwElements = in.cwIdElements;
    m_lastCwIdSecond = second;
  }
}

alltxt::TxRecord tx_cycle::Cycle::txRecord(Inputs const &in) const
{
  alltxt::TxRecord tx = in.flags;
  tx.dialHz = in.dialHz;
  tx.txHz = in.txHz;
  tx.rxHz = in.rxHz;
  tx.modeTx = in.modeTx;
  tx.text = m_currentMessage;
  return tx;
}

bool tx_cycle::Cycle::retransmit(Inputs const &in, Actions &a)
{
  if (!prepare(in, a)) {
    m_txWanted = false;
    m_btxok = false;
    return false;
  }
  QString const p = prefixAt(in.nowMs, in.clockOffset);
  a.allTxtLines << alltxt::retransmitting_lines(p, p, txRecord(in), in.writeDebug);
  a.retransmitted = true;
  a.colourTxButton = in.colourTxButtons && !isWspr(in.mode);
  a.resetTxButtons = a.colourTxButton;
  a.disableTxAfter73 = !in.autoSeq && in.disableTxAfter73 && sends73(in);
  return true;
}

tx_cycle::Actions tx_cycle::Cycle::audioStarting(Inputs const &in)
{
  Actions a;
  // A tune carrier has no tones of a mode.
  if (m_iptt != 1 || in.tune || m_encodedModeTx.isEmpty())
    return a;
  if (in.mode == m_encodedMode && in.modeTx == m_encodedModeTx)
    return a;
  retransmit(in, a);
  return a;
}

tx_cycle::Actions tx_cycle::Cycle::tick(Inputs const &in, TxStarting const &txStarting)
{
  Actions a;
  double const T = in.period == 0.0 ? 60.0 : in.period;
  double const d0 = tx_duration_s(in.modeTx, in.mode, T);
  if (linesHaveSeconds(in.mode))
    m_cwElements = 0;
  auto const window = tx_step::tx_window(d0, m_cwElements, T, in.txFirst, in.mode);
  auto const pos = cycle_clock::position(in.nowMs, T);

  bool const inWindow = window.first <= pos.tc && pos.tc < window.second;
  if (isWspr(in.mode)) {
    // WSPR decides at the first second of each period whether to transmit
    // in it, and keeps the decision for the whole period.
    qint64 const periodMs = static_cast<qint64>(T * 1000.0);
    qint64 const index = in.nowMs / periodMs;
    if (pos.secInPeriod == 0 && m_wsprChoice == 0) {
      a.wsprPeriodDecided = true;
      bool const scheduled = in.wsprPercent > 0 && in.wsprTxScheduled && m_wsprPlanned == index;
      if (in.txEnabled && (in.wsprPercent == 100 || in.wsprTxNext || scheduled)) {
        m_wsprChoice = -1;
        m_wsprChoicePeriod = index;
        a.wsprTxNextTaken = in.wsprTxNext;
        m_txWanted = true;
      } else {
        m_wsprChoice = 1;
        m_txWanted = false;
      }
    }
    // The coming period is planned once, late in this one: after a
    // transmission has ended and the receive data are in, and early
    // enough for a band change or a tune before it starts.
    if (pos.secInPeriod >= T - 5.0 && m_wsprPlanned != index + 1) {
      m_wsprPlanned = index + 1;
      a.wsprPlanNext = true;
    }
  } else {
    m_txWanted = inWindow && (in.txEnabled || m_transmitting);
  }
  if (!inWindow)
    m_haltedThisWindow = false;
  if (in.tune)
    m_txWanted = true;

  if (m_transmitting || in.tune || in.txEnabled) {
    quint64 const f = in.dialHz + static_cast<quint64>(qMax(0, in.txHz));
    int const g =
        tx_step::tx_guard(f, in.subBand, in.mode, in.txFrequencyJumps, in.txHz, in.ntx == 1);
    // A tune carrier is no message, but it is still a signal in the WSPR
    // sub-band: it is refused before push-to-talk is asked, and a tune
    // already keyed when the on-air frequency moves into the sub-band is
    // released.
    bool const tuneRefused =
        in.tune && (g & tx_step::guard_refuse) && (g & tx_step::guard_inside_sub_band);
    if (tuneRefused) {
      a.tuneRefused = true;
      a.statusMessage = QStringLiteral("Tune refused: the Tx frequency lies in the WSPR sub-band");
    }
    if (g & tx_step::guard_refuse) {
      m_txWanted = false;
      if (in.txEnabled) {
        a.disableTx = true;
        // Said every time, also where the warning box was shown already
        // for this frequency: Enable Tx never goes off without a word.
        if (a.statusMessage.isEmpty())
          a.statusMessage =
              (g & tx_step::guard_inside_sub_band)
                  ? QStringLiteral(
                        "Enable Tx switched off: the Tx frequency lies in the WSPR sub-band")
                  : QStringLiteral("Enable Tx switched off: no call below 1000 Hz in DXped mode");
      }
      if (f != m_onAirFreq0) {
        m_onAirFreq0 = f;
        if (g & tx_step::guard_inside_sub_band)
          a.guardWarning = GuardWarning {
              QStringLiteral("WSPR Guard Band"),
              QStringLiteral("Please choose another Tx frequency. KOVA will not "
                             "knowingly transmit another mode in the WSPR sub-band.")};
        else
          a.guardWarning = GuardWarning {
              QStringLiteral("FT8 F/H Tx Guard"),
              QStringLiteral("Please choose another Tx frequency. KOVA will not allow "
                             "to Call below 1000 Hz in DXped mode.")};
      }
    }

    // The sequencer may run just before a transmission starts; what it
    // changed is read again, and Enable Tx with it.
    Inputs refreshed;
    Inputs const *keyed = &in;
    if (m_iptt == 0 && m_txWanted && !in.tune && !m_haltedThisWindow && txStarting) {
      refreshed = in;
      if (txStarting(refreshed)) {
        keyed = &refreshed;
        if (!isWspr(in.mode))
          m_txWanted = inWindow && (refreshed.txEnabled || m_transmitting);
      }
    }
    if (m_iptt == 0 && (m_txWanted || (in.tune && !tuneRefused)) && !m_haltedThisWindow) {
      Inputs const &k = *keyed;
      if (prepare(k, a)) {
        chooseCwId(k, pos.second);
        a.first73 = m_first73 && !k.tune;
        a.colourTxButton = k.colourTxButtons && !isWspr(k.mode);
        a.disableTxAfter73 = !k.tune && !k.autoSeq && k.disableTxAfter73 && sends73(k);
        a.filterOff = filter_off_at_start(k.filterOn, k.switchFilterOff,
                                          qso_step_of(k.ntx, k.qsoStep), k.rrrOrShort);
        m_iptt = 1;
        a.pttOn = true;
        m_transmitting = true;
        m_btxok = true;
        if (!k.tune) {
          a.allTxtLines << alltxt::transmitting_lines(prefixAt(k.nowMs, k.clockOffset), txRecord(k),
                                                      k.writeDebug);
        }
      } else {
        m_haltedThisWindow = true;
        m_txWanted = false;
      }
    } else if (m_iptt == 1 && in.reencode && !in.tune && !in.stopRequested) {
      // A stop asked before this tick releases the transmitter in it: a
      // message changed since then never goes out, and is not recorded.
      retransmit(in, a);
    }
    if ((!in.tune || tuneRefused) && !m_txWanted)
      m_btxok = false;
  } else {
    m_btxok = false;
  }

  // A transmission ends at its own period's end even when no tick came in
  // that period's last seconds (the clock set forward, a busy window):
  // a later period would otherwise keep the rig keyed with nothing to send.
  bool const wsprSent =
      m_wsprChoice == -1 && (pos.secInPeriod > window.second ||
                             in.nowMs / static_cast<qint64>(T * 1000.0) != m_wsprChoicePeriod);
  if (isWspr(in.mode) && (wsprSent || (m_wsprChoice == 1 && in.wsprDecodeDone))) {
    // A tune carrier keyed in a listening period (a band hop's) runs out
    // on its own timer.
    if (m_transmitting && !(m_wsprChoice == 1 && in.tune)) {
      if (m_wsprChoice == -1 && !in.tune)
        a.wsprTransmitted = true;
      m_txWanted = false;
      m_btxok = false;
    } else if (m_wsprChoice != -1) {
      m_wsprChoice = 0;
    }
  }

  // A stop asked for before this tick is for what was keyed then: a
  // transmission this tick keys was asked for after it (a halt switches off
  // Tune and Enable Tx before the tick reads them).
  bool const stopAsked = in.stopRequested && !a.pttOn;
  if (stopAsked || !a.haltReason.isEmpty() || (!m_btxok && m_iptt == 1 && m_btxok0)) {
    if (m_iptt == 1 || m_transmitting)
      a.stopTx = true;
    m_iptt = 0;
    m_transmitting = false;
    m_btxok = false;
    // A halt ends the wish with it: WSPR keeps it from the period's start
    // or a tune's, and the next tick would key again (a hop's tune halted
    // with Enable Tx left on, in a period that listens).
    if (stopAsked)
      m_txWanted = false;
    // The end of a WSPR transmission opens the next period's decision.
    if (m_wsprChoice == -1)
      m_wsprChoice = 0;
  }

  if (pos.second != m_lastSecond) {
    a.newSecond = true;
    m_lastSecond = pos.second;
    if (cycle_clock::decode_hung(in.decoderBusy, in.decodeStartMs, in.nowMs, in.mode)) {
      a.decodeRecovered = true;
      a.allTxtLines << alltxt::event_line(QDateTime::fromMSecsSinceEpoch(in.nowMs, Qt::UTC),
                                          in.clockOffset,
                                          QStringLiteral("Decoding forcibly recovered"));
    }
  }
  m_iptt0 = m_iptt;
  m_btxok0 = m_btxok;
  return a;
}
