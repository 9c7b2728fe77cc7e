/*
 * Runs the transmit side once per tick. From the clock, the mode's period and the operator's
 * switches, it decides whether the moment lies in the Tx window. It then checks the frequency
 * against the guards, keys, re-encodes or stops, and returns an Actions record for the window to
 * carry out. Cycle keeps its state between ticks: m_iptt and m_transmitting for keying, and
 * m_btxok with last tick's copy m_btxok0. m_haltedThisWindow stops a refused message from being
 * retried, m_onAirFreq0 limits a guard warning to one per frequency, and m_lastSecond drives the
 * once-a-second work. prepare builds and encodes the message and is called only from tick.
 */
#include "mainwindow/tx_cycle.h"

#include <cmath>

#include <QDateTime>

#include "mainwindow/cycle_clock.h"

namespace
{
  bool isWspr(QString const &mode)
  {
    // Every mode name beginning "WSPR" takes the WSPR window test in tick.
    return mode.startsWith(QLatin1String("WSPR"));
  }

  bool is77bit(QString const &mode)
  {
    // For these modes the angle brackets the encoder puts around hashed calls are removed from the
    // sent text.
    return mode == QLatin1String("FT8") || mode == QLatin1String("FT4") ||
           mode == QLatin1String("FT2") || mode == QLatin1String("MSK144");
  }

  QString prefixAt(qint64 ms, double offset)
  {
    return alltxt::prefix(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC), offset);
  }
}

bool tx_cycle::Cycle::prepare(Inputs const &in, Actions &a)
{
  // Tune has no message: the sent text is cleared and prepare still reports success, so the caller
  // keys.
  if (in.tune) {
    m_msgSent.clear();
    m_currentMessage = QStringLiteral("TUNE");
    a.lastTx = QStringLiteral("LastTx: TUNE");
    return true;
  }
  QString const text = tx_step::tx_message(in.ntx, in.fields).trimmed();
  tx_step::Halt h = tx_step::Halt::None;
  // The halt checks run in this order and the first that matches wins; in hound mode a step-0
  // message or Tx6 is a CQ, which is refused.
  if (text.isEmpty())
    h = tx_step::Halt::EmptyMessage;
  else if (in.myCall.isEmpty())
    h = tx_step::Halt::NoCallsign;
  else if (in.houndMode && (in.qsoStep == 0 || in.ntx == 6))
    h = tx_step::Halt::HoundCQ;
  if (h != tx_step::Halt::None) {
    // A hound keeps the refused text as the current message; otherwise it is cleared.
    m_currentMessage = in.houndMode ? text : QString {};
    a.haltReason = tx_step::halt_reason(h, in.hisCall);
    return false;
  }
  if (m_lastMessage != m_currentMessage)
    m_lastMessage = m_currentMessage;
  auto const encoded = tx_encode::encode(in.modeTx, in.mode, tx_encode::message37(text),
                                         static_cast<float>(in.txHz - in.xit));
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

tx_cycle::Actions tx_cycle::Cycle::tick(Inputs const &in)
{
  Actions a;
  // A period of 0 is taken as 60 seconds.
  double const T = in.period == 0.0 ? 60.0 : in.period;
  double const d0 = tx_duration_s(in.modeTx, in.mode, T);
  auto const window = tx_step::tx_window(d0, 0, T, in.txFirst, in.mode);
  auto const pos = cycle_clock::position(in.nowMs, T);

  bool inWindow = window.first <= pos.tc && pos.tc < window.second;
  // WSPR ignores the window's start: any position in the period before the window's end counts.
  if (isWspr(in.mode))
    inWindow = std::fmod(pos.t, T) < window.second;
  // Once keyed, Tx stays wanted to the window's end even if Enable Tx goes off.
  m_txWanted = inWindow && (in.txEnabled || m_transmitting);
  if (!inWindow)
    m_haltedThisWindow = false;
  if (in.tune)
    m_txWanted = true;

  if (m_transmitting || in.tune || in.txEnabled) {
    // A negative Tx audio frequency counts as 0 Hz here.
    quint64 const f = in.dialHz + static_cast<quint64>(qMax(0, in.txHz));
    int const g =
        tx_step::tx_guard(f, in.subBand, in.mode, in.txFrequencyJumps, in.txHz, in.ntx == 1);
    if (g & tx_step::guard_refuse) {
      m_txWanted = false;
      if (in.txEnabled)
        a.disableTx = true;
      // The warning is raised only when the refused frequency differs from the last one warned
      // about, not on every tick.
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

    // Keying starts only from unkeyed, when Tx is wanted or tuning, and not after a halt in this
    // window.
    if (m_iptt == 0 && (m_txWanted || in.tune) && !m_haltedThisWindow) {
      if (prepare(in, a)) {
        m_iptt = 1;
        a.pttOn = true;
        m_transmitting = true;
        m_btxok = true;
        if (!in.tune) {
          alltxt::TxRecord tx = in.flags;
          tx.dialHz = in.dialHz;
          tx.txHz = in.txHz;
          tx.rxHz = in.rxHz;
          tx.modeTx = in.modeTx;
          tx.text = m_currentMessage;
          a.allTxtLines << alltxt::transmitting_lines(prefixAt(in.nowMs, in.clockOffset), tx,
                                                      in.writeDebug);
        }
      } else {
        // The refusal is remembered, so prepare is not run again on every tick until the window
        // closes.
        m_haltedThisWindow = true;
        m_txWanted = false;
      }
    } else if (m_iptt == 1 && in.reencode && !in.tune) {
      // A re-encode while keyed replaces the message on the air and logs it as retransmitted; a
      // failed one drops Tx.
      if (prepare(in, a)) {
        alltxt::TxRecord tx = in.flags;
        tx.dialHz = in.dialHz;
        tx.txHz = in.txHz;
        tx.rxHz = in.rxHz;
        tx.modeTx = in.modeTx;
        tx.text = m_currentMessage;
        QString const p = prefixAt(in.nowMs, in.clockOffset);
        a.allTxtLines << alltxt::retransmitting_lines(p, p, tx, in.writeDebug);
      } else {
        m_txWanted = false;
        m_btxok = false;
      }
    }
    if (!in.tune && !m_txWanted)
      m_btxok = false;
  } else {
    m_btxok = false;
  }

  // Stops on request, on any halt reason from prepare, or when m_btxok fell from true to false
  // this tick while keyed.
  if (in.stopRequested || !a.haltReason.isEmpty() || (!m_btxok && m_iptt == 1 && m_btxok0)) {
    if (m_iptt == 1 || m_transmitting)
      a.stopTx = true;
    m_iptt = 0;
    m_transmitting = false;
    m_btxok = false;
  }

  // Once per new second of the clock, a decoder that counts as hung is reported as recovered.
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
  // Kept for the next tick's falling-edge test.
  m_iptt0 = m_iptt;
  m_btxok0 = m_btxok;
  return a;
}
