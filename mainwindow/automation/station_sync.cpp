// SPDX-License-Identifier: GPL-3.0-or-later
// The station sync machine on the window: events built from the window's
// state, the machine's answers carried out on the clock, the Sync button,
// the status bar and the event log.

#include "mainwindow/automation/station_sync.h"

#include <cmath>

#include <QDateTime>
#include <QPushButton>
#include <QStatusBar>

#include "core/bands.h"
#include "core/kovadatetime.h"
#include "core/radio.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/station/decoder_output.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/station/tx_step.h"
#include "settings/configuration.h"

using namespace station_sync;

namespace
{
  // Sign and two decimals: 0.5 gives "+0.50" and -1.234 gives "-1.23".
  QString number(double value)
  {
    return QString::asprintf("%+.2f", value);
  }

  // The system clock, not the program clock. The book's hearings therefore age by wall time,
  // whatever offsets this class applies.
  qint64 system_ms()
  {
    return QDateTime::currentMSecsSinceEpoch();
  }

  // The whole periods since 00:00 UTC of the program clock's time.
  int period_index(qint64 clockMs, double period)
  {
    // A period of 0 or less counts as index 0.
    if (period <= 0)
      return 0;
    qint64 dayMs = clockMs % 86400000;
    // C++ % keeps the sign of a negative time, so a day is added to bring it into [0, 86400000).
    if (dayMs < 0)
      dayMs += 86400000;
    // Milliseconds are cut to whole seconds first. 01:02:05.400 gives 3725 s, which over 15 s
    // periods is index 248.
    return int(double(dayMs / 1000) / period);
  }

  QString reason(Why why)
  {
    switch (why) {
    case Why::rightClick:
      return StationSync::tr("right click");
    case Why::anotherDxCall:
      return StationSync::tr("another DX call");
    case Why::qsoLogged:
      return StationSync::tr("QSO logged");
    case Why::anotherBand:
      return StationSync::tr("another band");
    case Why::anotherMode:
      return StationSync::tr("another mode");
    }
    // Any value outside the listed ones gives an empty reason.
    return {};
  }
}

// The once-a-second tick and the Sync button's toggle, right click and context changes are all
// wired here. The DX call, mode and dial changes call check with an empty band, which means the
// dial's band.
StationSync::StationSync(View const &view, QStatusBar *statusBar, KOVADateTime &clock,
                         StationState &state, Configuration const &config, AllTxtLines &allTxt)
  : m_view {view}
  , m_statusBar {statusBar}
  , m_clock {clock}
  , m_state {state}
  , m_config {config}
  , m_allTxt {allTxt}
{
  // Without monitoring no decode offers a moment: the tick does.
  m_tick.setInterval(1000);
  connect(&m_tick, &QTimer::timeout, this, [this] {
    // A safe moment is only offered by the tick while a run is pending and no live decode can
    // offer one: not monitoring, or a WSPR mode.
    if (m_run.pending &&
        (!m_state.monitoring() || m_state.mode().startsWith(QLatin1String("WSPR"))))
      moment();
  });
  m_tick.start();
  connect(m_view.syncButton, &QAbstractButton::toggled, this, &StationSync::averageArmed);
  // With a custom policy, a right click emits customContextMenuRequested instead of opening a
  // menu.
  m_view.syncButton->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_view.syncButton, &QWidget::customContextMenuRequested, this,
          [this](QPoint const &) { rightClick(); });
  connect(&m_state, &StationState::dxCallChanged, this, [this] { check(); });
  connect(&m_state, &StationState::modeChanged, this, [this] { check(); });
  connect(&m_state, &StationState::dialFrequencyChanged, this, [this] { check(); });
}

QString StationSync::bandOfDial() const
{
  return m_config.bands()->find(m_state.dialFrequency());
}

void StationSync::request()
{
  Event e;
  e.kind = station_sync::request;
  e.call = m_state.dxCall();
  e.band = bandOfDial();
  e.mode = m_state.mode();
  // The book is only asked for a hearing when there is a DX call. It returns the newest one as of
  // the system time.
  if (!e.call.isEmpty())
    e.heard = m_book.newest(e.call, system_ms());
  carryOut(step(m_run, e));
  // Right after the step, a pending run is offered a moment, so it may apply at once.
  moment();
}

void StationSync::averageArmed(bool on)
{
  // Only the check counts. periodClosed's uncheck comes back through here and is ignored.
  if (!on)
    return;
  Event e;
  e.kind = station_sync::averageArmed;
  carryOut(step(m_run, e));
}

void StationSync::periodClosed(QString const &avgDt, bool superFoxHound, bool fromFile)
{
  auto const average = decoder_output::avg_dt(avgDt);
  // The average is taken only once, on an armed button, in FT8 and outside SuperFox Hound.
  // Unchecking the button disarms it for the next period.
  if (average && m_view.syncButton->isChecked() && m_state.mode() == QLatin1String("FT8") &&
      !superFoxHound) {
    averageResult(*average);
    m_view.syncButton->setChecked(false);
  }
  // The button is re-enabled at every period close, even after a step asked for it to be disabled.
  m_view.syncButton->setEnabled(true);
  // A period decoded from a file offers no safe moment.
  if (!fromFile)
    moment();
}

void StationSync::averageResult(double averageDt)
{
  Event e;
  e.kind = station_sync::averageResult;
  e.averageDt = averageDt;
  carryOut(step(m_run, e));
}

void StationSync::rightClick()
{
  Event e;
  e.kind = station_sync::rightClick;
  carryOut(step(m_run, e));
  moment();
}

void StationSync::check(QString const &band)
{
  // With no active run, context changes are not fed to the machine.
  if (!m_run.active())
    return;
  Event e;
  e.kind = contextChanged;
  e.call = m_state.dxCall();
  e.band = band.isEmpty() ? bandOfDial() : band;
  e.mode = m_state.mode();
  carryOut(step(m_run, e));
}

void StationSync::logged(QString const &call)
{
  Event e;
  e.kind = station_sync::logged;
  e.call = call;
  carryOut(step(m_run, e));
}

Event StationSync::context() const
{
  Event e;
  e.kind = safeMoment;
  double const period = m_state.period();
  e.transmitting = m_state.transmitting();
  e.txPlanned = m_state.txEnabled() || m_state.tuning();
  qint64 const p = std::llround(period * 1000.0);
  qint64 const t = m_clock.currentMSecsSinceEpoch2();
  // Example with p = 15000 and t % 30000 = 20000: with Tx first, since is 20000 and wraps to
  // -10000; otherwise since is 5000. The loops keep it within [-p, p).
  if (p > 0) {
    e.periodMs = p;
    e.posInPeriod = t % p;
    qint64 since = t % (2 * p) - (m_state.txFirst() ? 0 : p);
    while (since < -p)
      since += 2 * p;
    while (since >= p)
      since -= 2 * p;
    e.sinceOwnTx = since;
    // The transmission length is capped at the period.
    e.txMs = std::llround(
        std::min(tx_duration_s(m_state.modeTx(), m_state.mode(), period), period) * 1000.0);
  }
  // Compared with the index stored at the last fresh decode request, which was computed with a
  // lead subtracted.
  e.decodeStarted = period_index(t, period) == m_decodePeriodIndex;
  e.live = m_state.monitoring() && !m_state.mode().startsWith(QLatin1String("WSPR"));
  auto const modeTx = m_state.modeTx();
  // The margin depends only on the Tx mode: 150 ms for FT2, 500 ms for FT4 and FT8, 1000 ms
  // otherwise.
  e.marginMs = modeTx == QLatin1String("FT2")                                     ? 150
               : modeTx == QLatin1String("FT4") || modeTx == QLatin1String("FT8") ? 500
                                                                                  : 1000;
  return e;
}

void StationSync::moment()
{
  if (!m_run.pending)
    return;
  carryOut(step(m_run, context()));
}

void StationSync::decodeRequested(bool fresh)
{
  // The shift is reset at every request, so it adds up only the moves made since the last decode
  // request.
  m_state.setSyncShiftMs(0);
  if (!fresh)
    return;
  // The clock's offset at request time, in seconds. It becomes the default for periods that have
  // none stored.
  m_periodOffsetDefault = m_clock.offset_msecs / 1000.0;
  double const period = m_state.period();
  if (period > 0) {
    qint64 dayMs = m_clock.currentMSecsSinceEpoch2() % 86400000;
    if (dayMs < 0)
      dayMs += 86400000;
    // For periods of 7.5 s or more, 5 s is taken back; for shorter ones, a third of the period.
    // Period 15 at 01:02:07 gives 3727 - 5 = 3722, so index 248.
    double const h = period >= 7.5 ? 5.0 : period / 3.0;
    double seconds = double(dayMs / 1000) - h;
    if (seconds < 0)
      seconds += 86400;
    m_decodePeriodIndex = int(seconds / period);
  } else {
    m_decodePeriodIndex = 0;
  }
  // The default offset is stored under this period's index, where heard later looks it up by the
  // line's second.
  m_periodOffsets.set(m_decodePeriodIndex, m_periodOffsetDefault);
  moment();
}

void StationSync::heard(QString const &call, double dt, int lineSeconds)
{
  qint64 const p = std::llround(m_state.period() * 1000.0);
  // 999 ms is added before dividing: line second 3720 with p = 15000 gives index 248. A period of
  // 0 gives index 0.
  int const index = p > 0 ? int((qint64(lineSeconds) * 1000 + 999) / p) : 0;
  m_book.hear(call, dt, m_periodOffsets.offsetOf(index, m_periodOffsetDefault), system_ms());
}

void StationSync::carryOut(Do const &d)
{
  if (d.apply) {
    m_clock.set_offsets(d.base, d.station);
    // Each applied move is added to the shift kept since the last decode request.
    m_state.setSyncShiftMs(m_state.syncShiftMs() + d.movedMs);
  }
  if (d.uncheckSync && m_view.syncButton->isChecked()) {
    {
      // Blocking the signals keeps the uncheck from reaching averageArmed or any other toggled
      // handler.
      QSignalBlocker quiet {m_view.syncButton};
      m_view.syncButton->setChecked(false);
    }
    // The band average is no longer asked of the decoder either: the
    // button's quiet uncheck does not tell the state itself.
    m_state.setSyncArmed(false);
  }
  if (d.disableSync)
    m_view.syncButton->setEnabled(false);
  if (m_config.write_decoded_debug())
    for (auto const &line : d.lines)
      m_allTxt.writeToALLTXT(line);
  QString message;
  switch (d.status) {
  case syncing:
    message = tr("Syncing to %1: %2 s").arg(d.call, number(d.stationPart));
    break;
  case noDxCall:
    message = tr("Station sync: put the station in DX Call first");
    break;
  case noRecentDecode:
    message = tr("No recent decode of %1").arg(d.call);
    break;
  case notFT8:
    message = tr("Station sync is for FT8");
    break;
  case stationSyncActive:
    message = tr("Station sync active - right click on Sync to end it");
    break;
  case ended:
    message = tr("Station sync to %1 ended: %2").arg(d.call, reason(d.why));
    break;
  default:
    break;
  }
  // Without a status bar the message is dropped. Messages stay for 10 s.
  if (!message.isEmpty() && m_statusBar)
    m_statusBar->showMessage(message, 10000);
  if (d.paint)
    paint();
}

void StationSync::paint()
{
  bool const dark = m_state.darkStyle();
  auto *button = m_view.syncButton;
  if (m_run.active())
    button->setStyleSheet(QStringLiteral("QPushButton{background-color: %1; border-style: outset; "
                                         "border-width: 1px; border-radius: 5px; border-color: "
                                         "%2; min-width: 5em; padding: 3px}")
                              .arg(Radio::convert_dark(QStringLiteral("#66ccff"), dark),
                                   Radio::convert_dark(QStringLiteral("#000000"), dark)));
  else
    button->setStyleSheet(QStringLiteral("QPushButton:checked{background: %1}")
                              .arg(Radio::convert_dark(QStringLiteral("#00ff00"), dark)));

  // InvertedGreediness makes .* lazy, and DotMatchesEverything lets it cross lines. Each marked
  // block is removed on its own, so repeated paints do not stack.
  static QRegularExpression const added {QStringLiteral("<!--ss-->.*<!--/ss-->"),
                                         QRegularExpression::InvertedGreedinessOption |
                                             QRegularExpression::DotMatchesEverythingOption};
  auto tip = button->toolTip();
  tip.remove(added);
  if (m_run.active()) {
    auto const state = m_run.pending ? tr("Syncing to %1: %2 s, at the next safe moment")
                                           .arg(m_run.call, number(m_run.targetStation))
                                     : tr("Synced to %1: %2 s (average offset %3 s)")
                                           .arg(m_run.call, number(m_run.appliedStation),
                                                number(m_run.appliedBase));
    auto const block = QStringLiteral("<!--ss--><b>") + state.toHtmlEscaped() +
                       QStringLiteral("</b><br/><!--/ss-->");
    int const p = tip.indexOf(QStringLiteral("<p>"));
    // The run's state goes just after the first "<p>", or at the start if there is none.
    tip.insert(p < 0 ? 0 : p + 3, block);
  }
  auto const hint =
      QStringLiteral("<!--ss--><br/><br/>") +
      tr("Ctrl + click: sync KOVA internal time to the station in DX Call, from its newest "
         "decode of the last 2 minutes (FT8).")
          .toHtmlEscaped() +
      QStringLiteral("<!--/ss-->");
  // The hint goes before the last "</p>", or is appended. It is wrapped in the same markers, so
  // the next paint removes it too.
  int const end = tip.lastIndexOf(QStringLiteral("</p>"));
  if (end < 0)
    tip += hint;
  else
    tip.insert(end, hint);
  button->setToolTip(tip);
}
