// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/tx_keying.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

namespace
{
  // The number after the leading "#", at most five characters of it.
  double testNumber(QString const &text, double none)
  {
    // Text without a leading "#", a failed parse, infinity or NaN gives none; only five characters
    // after the "#" are read, so "#12345678" reads as 12345.
    if (!text.startsWith(QLatin1Char('#')))
      return none;
    bool ok = false;
    double const v = text.mid(1, 5).toDouble(&ok);
    return ok && std::isfinite(v) ? v : none;
  }
}

int tx_keying::ptt_delay_ms(QString const &mode, double txDelaySeconds)
{
  if (mode == QLatin1String("FT4") || mode == QLatin1String("FT2"))
    return 20;
  // The delay in seconds becomes whole milliseconds, with any fraction truncated.
  return static_cast<int>(txDelaySeconds * 1000.0);
}

tx_keying::ModulatorStart tx_keying::modulator_start(QString const &modeTx, QString const &mode,
                                                     int txHz, int xit, int symbolSamples,
                                                     double toneSpacing)
{
  double const f = txHz - xit;
  // FT8, FT4 and FT2 pass a negative tone spacing, so the modulator plays the waveform the encoder
  // prepared.
  if (modeTx == QLatin1String("FT8"))
    return {true, 79, 1920.0, f, -3.0};
  if (modeTx == QLatin1String("FT4"))
    return {true, 105, 576.0, f, -2.0};
  if (modeTx == QLatin1String("FT2"))
    return {true, 105, 288.0, f, -2.0};
  // MSK144 ignores txHz and xit and plays at a fixed 1000 Hz.
  if (modeTx == QLatin1String("MSK144"))
    return {true, 144, 6.0, 1000.0, 1000.0};
  if (modeTx == QLatin1String("JT65"))
    return {true, 126, 4458.231292517007, f, 2.691650390625};
  if (modeTx == QLatin1String("JT9"))
    return {true, 85, static_cast<double>(symbolSamples), f, 1.7361111111111112};
  if (modeTx == QLatin1String("T10"))
    return {true, 85, static_cast<double>(symbolSamples), f, 6.944444444444445};
  // WSPR-2 is matched on mode, not modeTx, and its frequency comes from txHz without xit.
  if (mode == QLatin1String("WSPR-2"))
    return {true, 162, 8192.0, txHz - 2.197265625, toneSpacing};
  return {};
}

int tx_keying::xit_hz(bool split, bool tci, int txHz)
{
  if (!split)
    return 0;
  // Outside TCI the Tx audio is rounded down to a multiple of 500 before 1500 is taken off: txHz
  // 1725 gives 1500 - 1500 = 0, and txHz 2300 gives 500. With TCI, txHz 1725 gives 225.
  int const x = tci ? txHz : txHz / 500 * 500;
  return x - 1500;
}

quint64 tx_keying::tx_dial_hz(quint64 dialHz, int xit, bool crossband160, QString const &myPrefix)
{
  // The cast through qint64 lets a negative xit wrap the unsigned sum into a subtraction: dial
  // 14074000 with xit -1000 gives 14073000.
  quint64 tx = dialHz + static_cast<quint64>(static_cast<qint64>(xit));
  if (crossband160) {
    bool const korea = myPrefix == QLatin1String("HL");
    // The swap needs the exact dial frequency, and it is applied after xit was added.
    if (dialHz == 1840000 && korea)
      tx -= 30000;
    else if (dialHz == 1810000 && !korea)
      tx += 30000;
  }
  return tx;
}

bool tx_keying::tx_dial_allowed(quint64 dialHz, quint64 txHz,
                                std::function<QString(quint64)> const &bandOf)
{
  QString const band = bandOf(txHz);
  // An empty band for the transmit frequency refuses, even when the dial's band is empty too.
  return !band.isEmpty() && band == bandOf(dialHz);
}

bool tx_keying::rig_dropped_ptt(bool wasKeyed, bool keyed, bool online, bool pttAsked, bool sending)
{
  return wasKeyed && !keyed && online && pttAsked && sending;
}

double tx_keying::test_spread(QString const &tx5)
{
  return testNumber(tx5, 0.0);
}

double tx_keying::test_snr(QString const &tx6)
{
  double const d = testNumber(tx6, 99.0);
  // The default 99 is above 0, so it stays 99; "#-15" gives -15, while "#5" and "#-60" give 99.
  return d > 0.0 || d < -50.0 ? 99.0 : d;
}

bool tx_keying::tx_submode_flips(QString const &modeTx, int txHz, int jt9Start, int jt65Top)
{
  // With a gap the farther bound decides: with jt65Top 2000 and jt9Start 2500, JT65 flips only
  // from 2500 up and JT9 only from 2000 down.
  if (modeTx == QLatin1String("JT65"))
    return txHz >= std::max(jt9Start, jt65Top);
  if (modeTx == QLatin1String("JT9"))
    return txHz <= std::min(jt9Start, jt65Top);
  return false;
}

tx_keying::RxSubmodeStep tx_keying::rx_submode_step(QString const &modeTx, int rxHz, int jt9Start,
                                                    int jt65Top)
{
  bool const jt65 = modeTx == QLatin1String("JT65");
  bool const jt9 = modeTx == QLatin1String("JT9");
  // Only a gap lets a click fall between the halves: with jt65Top 2000 and jt9Start 2500, a JT65
  // click at 2200 is pulled to 2000 and a JT9 click there to 2500. Bounds that meet or overlap go
  // to the flip test below.
  if (jt65Top < jt9Start) {
    bool const inGap = rxHz > jt65Top && rxHz < jt9Start;
    if (jt65 && rxHz >= jt9Start)
      return RxSubmodeStep::flip;
    if (jt65 && inGap)
      return RxSubmodeStep::rxToJt65Top;
    if (jt9 && rxHz <= jt65Top)
      return RxSubmodeStep::flip;
    if (jt9 && inGap)
      return RxSubmodeStep::rxToJt9Start;
    return RxSubmodeStep::none;
  }
  if ((jt65 && rxHz >= jt65Top) || (jt9 && rxHz <= jt9Start))
    return RxSubmodeStep::flip;
  return RxSubmodeStep::none;
}

QString tx_keying::power_key(QString const &band, QString const &mode, QString const &modeTx)
{
  bool const jt65Half = mode == QLatin1String("JT9+JT65") && modeTx == QLatin1String("JT65");
  // There is no separator: the band text is followed directly by the mode.
  return band + (jt65Half ? modeTx : mode);
}

QString tx_keying::gain_tip(int sliderValue, bool tuneGain)
{
  // a counts tenths of a dB below full level: slider 300 gives "-15.0", joined straight to the
  // label as "Transmit digital gain-15.0dB", and slider 450 gives " 0dB".
  int const a = 450 - sliderValue;
  QString const what = tuneGain
                           ? QCoreApplication::translate("MainWindow", "Tune digital gain")
                           : QCoreApplication::translate("MainWindow", "Transmit digital gain");
  return what + (a == 0 ? QStringLiteral(" 0") : QString::number(-a / 10.0, 'f', 1)) +
         QStringLiteral("dB");
}

bool tx_keying::halt_switches_filter_off(bool filterOn, int switchFilterOff)
{
  return filterOn && (switchFilterOff == 1 || switchFilterOff == 2);
}

bool tx_keying::halt_drops_partner(bool transmitting, bool skipTx1, QString const &dxCall, int ntx,
                                   int qsoStep)
{
  return transmitting && skipTx1 && !dxCall.isEmpty() && (ntx == 2 || qsoStep == 2);
}

tx_keying::Fate tx_keying::pending_fate(Pending step, TxEvent event)
{
  switch (step) {
  case Pending::audioStart:
    // Audio only for the transmission whose push-to-talk the rig confirmed.
    return event == TxEvent::keyed || event == TxEvent::stopped || event == TxEvent::halted
               ? Fate::drop
               : Fate::keep;
  case Pending::release:
    // The rig is keyed for the new transmission already.
    return event == TxEvent::keyed ? Fate::drop : Fate::keep;
  case Pending::tuneHalt:
    // A halt pressed does its work itself. A tune switched off before the
    // tick keyed it is still the tune the halt belongs to; at its stop it
    // is over, and the halt acts before anything switched on after it.
    if (event == TxEvent::halted)
      return Fate::drop;
    // A keyed transmission leaves the tune's halt waiting; a stop, or Tune or Enable Tx switched
    // on, runs it first.
    return event == TxEvent::keyed ? Fate::keep : Fate::runNow;
  case Pending::enableTxOff:
    // Only Enable Tx switched on brings the pending end forward; a halt leaves it waiting as well.
    return event == TxEvent::enableTxOn ? Fate::runNow : Fate::keep;
  case Pending::txAgain:
    // Only a halt is the operator's (or the program's) no to the paused
    // transmission; what he switches on himself goes on with it.
    return event == TxEvent::halted ? Fate::drop : Fate::keep;
  }
  return Fate::keep;
}
