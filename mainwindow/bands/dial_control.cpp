// SPDX-License-Identifier: GPL-3.0-or-later
// The window's dial: the rig's reports, every change of band or dial, the
// dial label with its wheel and clicks, and the band buttons.

#include "mainwindow/bands/dial_control.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QWheelEvent>

#include "core/bands.h"
#include "core/frequencylist.h"
#include "core/kovadatetime.h"
#include "core/livefrequencyvalidator.h"
#include "core/modes.h"
#include "core/radio.h"
#include "core/version.h"
#include "decodes/displaytext.h"
#include "decodes/qsohistory.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/cycle/tx_halt.h"
#include "mainwindow/look/style/narrow_controls.h"
#include "mainwindow/look/style/reserved_label.h"
#include "mainwindow/look/style/window_style.h"
#include "mainwindow/station/band_change.h"
#include "mainwindow/station/mode_table.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "widgets/widegraph.h"

namespace
{
  // Translates under the "MainWindow" context, like the window's own texts.
  QString mwTr(char const *text)
  {
    return QCoreApplication::translate("MainWindow", text);
  }

  // The wheel counts as held this long after its last step.
  constexpr qint64 wheel_hold_ms = 1499;

  // Watches the dial label for the wheel and the mouse buttons.
  class DialLabelFilter : public QObject
  {
  public:
    // Parented to the DialControl, so the filter goes when the dial does.
    explicit DialLabelFilter(DialControl &dial)
      : QObject {&dial}
      , m_dial {dial}
    {}

  protected:
    // A wheel event or a press goes to the dial. A true return swallows it; dialClick returns
    // false for buttons other than left and right, which the label then gets.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
      switch (event->type()) {
      case QEvent::Wheel:
        return m_dial.dialWheel(static_cast<QWheelEvent *>(event));
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return m_dial.dialClick(static_cast<QMouseEvent *>(event));
      default:
        return QObject::eventFilter(watched, event);
      }
    }

  private:
    DialControl &m_dial;
  };
}

// The settle timer fires once, 200 ms after the last wheel step or click, and only then does
// applyDialWheel move the rig. The band-button timer uses 0 ms, so several list changes in one
// pass of the event loop give one rebuild.
DialControl::DialControl(View const &view, StationState &state, Configuration &config,
                         KOVADateTime &clock, AllTxtLines &allTxt, TxHalt &halt,
                         Readings const &readings, QObject *parent)
  : QObject {parent}
  , m_view {view}
  , m_state {state}
  , m_config {config}
  , m_clock {clock}
  , m_allTxt {allTxt}
  , m_halt {halt}
  , m_readings {readings}
{
  m_settleTimer.setSingleShot(true);
  m_settleTimer.setInterval(200);
  connect(&m_settleTimer, &QTimer::timeout, this, &DialControl::applyDialWheel);
  m_bandButtonsTimer.setSingleShot(true);
  m_bandButtonsTimer.setInterval(0);
  connect(&m_bandButtonsTimer, &QTimer::timeout, this, &DialControl::rebuildBandButtons);
  m_view.labDialFreq->installEventFilter(new DialLabelFilter {*this});
  for (auto *action : {m_view.actionBand_buttons, m_view.actionBand_mode_buttons})
    connect(action, &QAction::toggled, this, &DialControl::rebuildBandButtons);
  connect(m_view.bandComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &DialControl::bandComboIndexChanged);
  connect(m_view.bandComboBox, QOverload<int>::of(&QComboBox::activated), this,
          &DialControl::bandComboActivated);
  connect(m_view.readFreq, &QPushButton::clicked, this, &DialControl::readFreqClicked);
  // A mode switch retunes to that mode's working frequency; the end of a transmission or keying
  // runs a held-back retune; a rig report runs rigUpdate; a new shown dial redraws the label.
  connect(&m_state, &StationState::modeSwitched, this, &DialControl::followModeSwitch);
  connect(&m_state, &StationState::transmittingChanged, this, &DialControl::retuneAfterTx);
  connect(&m_state, &StationState::keyedChanged, this, &DialControl::retuneAfterTx);
  connect(&m_state, &StationState::rigReported, this, &DialControl::rigUpdate);
  connect(&m_state, &StationState::shownDialChanged, this, &DialControl::drawDialLabel);
}

void DialControl::followModeSwitch(QString const &mode)
{
  // The band combo offers the mode's working frequencies; the dial takes
  // the one of its band nearest to it.
  auto *list = m_config.frequencies();
  auto const *row = mode_table::find(mode);
  // Without a frequency list, or for a mode that mode_table does not know, the dial stays where it
  // is.
  if (!list || !row)
    return;
  // The filter makes the combo rows those of the region and the new mode.
  list->filter(m_config.region(), row->mode);
  // best_working_frequency gives a row; chooseBandRow does nothing for a row outside the combo,
  // such as -1.
  chooseBandRow(list->best_working_frequency(m_state.dialFrequency()));
}

DialControl::~DialControl() = default;

// band_changed reads this so that the program's own band change does not stop hopping.
bool DialControl::hopInProgress() const
{
  return m_state.programBandChange();
}

// Empty without a band table or for a frequency in no band; showComboBand shows an empty band as
// out of band.
QString DialControl::bandOf(quint64 f) const
{
  auto const *bands = m_config.bands();
  return bands ? bands->find(f) : QString {};
}

// The last band-change dial moves too, so the next band_changed's resets_history compares with
// this dial.
void DialControl::setMonitoredDial(quint64 hz)
{
  m_monitoredDial = hz;
  m_lastBandChangeDial = hz;
}

// A dial tuned while Monitor was off is left for the one listened on last:
// the rig is asked back there, with its split offset.
void DialControl::returnToMonitoredDial()
{
  // 0 means no monitored dial is recorded.
  if (m_monitoredDial == 0 || m_monitoredDial == m_state.dialFrequency())
    return;
  tuneDialTo(m_monitoredDial);
}

// The station's dial, the validator's dial and the Tx dial always move together here, and the band
// buttons follow.
void DialControl::takeDial(quint64 f)
{
  m_state.setDialFrequency(f);
  m_validatorDial = f;
  m_txDial = f;
  highlightBandButton();
}

void DialControl::tuneDialTo(quint64 f)
{
  takeDial(f);
  emit rigToTune();
  emit xitToSet();
}

// The band combo --------------------------------------------------------

void DialControl::bindBandCombo()
{
  auto *list = m_config.frequencies();
  // Nothing to do when the combo already shows this list with a validator.
  if (!list || (m_validator && m_view.bandComboBox->model() == list))
    return;
  // The text is put back after the filter, so a list change keeps what the field showed.
  QString const kept = m_view.bandComboBox->currentText();
  {
    // setModel changes the current index; blocked, it does not run bandComboIndexChanged in the
    // middle of binding.
    QSignalBlocker quiet {m_view.bandComboBox};
    m_view.bandComboBox->setModel(list);
    m_view.bandComboBox->setModelColumn(FrequencyList_v2::frequency_mhz_column);
    if (auto *view = m_view.bandComboBox->view())
      view->setMinimumWidth(view->sizeHintForColumn(FrequencyList_v2::frequency_mhz_column));
  }
  // The old validator is deleted before the new one is made.
  delete m_validator;
  // The validator reads the dial through this pointer, which takeDial and rigUpdate keep current.
  m_validatorDial = m_state.dialFrequency();
  m_validator = new LiveFrequencyValidator {m_view.bandComboBox, m_config.bands(), list,
                                            &m_validatorDial, m_view.bandComboBox};
  m_view.bandComboBox->setValidator(m_validator);
  // The validator reads the text again whenever the field loses focus or
  // sees Return, and then takes the band name shown for that band's first
  // stored frequency (often another mode's): only an entry the operator
  // typed is a request to move the rig, and only once.
  connect(m_validator, &LiveFrequencyValidator::valid, this, [this](quint64 f) {
    // Reads and clears the flag at once, so one typed entry moves the rig at most once.
    if (!std::exchange(m_comboEdited, false))
      return;
    m_bandChangeRequested = true;
    band_changed(f);
  });
  list->filter(m_config.region(), Modes::value(m_state.mode()));
  if (!kept.isEmpty()) {
    QSignalBlocker quiet {m_view.bandComboBox};
    m_view.bandComboBox->setCurrentText(kept);
  }
  // The band buttons follow the newly bound list.
  scheduleBandButtons();
}

// Maps the combo row through the list's proxy to the stored entry. A row of -1, or one that maps
// nowhere, gives the current dial instead.
quint64 DialControl::comboFrequency(int index) const
{
  auto const *list = m_config.frequencies();
  if (list && index >= 0) {
    auto const source = list->mapToSource(list->index(index, FrequencyList_v2::frequency_column));
    if (source.isValid() && source.row() < list->frequency_list().size())
      return list->frequency_list().at(source.row()).frequency;
  }
  return m_state.dialFrequency();
}

// An empty band shows Bands::oob() with the out-of-band sheet. StationState's shown band takes the
// text the field ends up with.
void DialControl::showComboBand(QString const &band)
{
  // Whatever the operator had typed there is gone with it.
  m_comboEdited = false;
  // Blocked, setting the text does not run the index handlers again.
  QSignalBlocker quiet {m_view.bandComboBox};
  if (auto *edit = m_view.bandComboBox->lineEdit())
    edit->setStyleSheet({});
  m_view.bandComboBox->setStyleSheet(
      band.isEmpty() ? window_style::band_combo_oob_sheet(m_state.darkStyle()) : QString {});
  m_view.bandComboBox->setCurrentText(band.isEmpty() ? Bands::oob() : band);
  m_state.setShownBand(m_view.bandComboBox->currentText());
}

// Only shows the band and redraws the dial; a pick that moves the rig goes through
// bandComboActivated.
void DialControl::bandComboIndexChanged(int index)
{
  showComboBand(bandOf(comboFrequency(index)));
  displayDialFrequency();
}

// The operator's pick: the rig moves to the row's frequency, then the field shows its band.
void DialControl::bandComboActivated(int index)
{
  quint64 const f = comboFrequency(index);
  m_bandChangeRequested = true;
  band_changed(f);
  // A pick the program makes of the row already current leaves the row's
  // text, a bare frequency, in the field.
  showComboBand(bandOf(f));
  if (m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(QStringLiteral("Band changed from bandComboBox, frequency: ") +
                           QString::number(f));
  emit rxBandToShow(bandOf(f));
}

// Returns false, without touching the combo, for a row outside it. setCurrentIndex is not blocked,
// so bandComboIndexChanged runs before the move.
bool DialControl::chooseBandRow(int row)
{
  if (row < 0 || row >= m_view.bandComboBox->count())
    return false;
  m_view.bandComboBox->setCurrentIndex(row);
  bandComboActivated(row);
  return true;
}

// A mode other than the current one must pass modeAvailable; if it does not, the refusal text goes
// to ALL.TXT and nothing moves. Otherwise the mode switch is asked for before the dial moves, and
// the source names the move in ALL.TXT.
bool DialControl::qsyTo(QString const &mode, quint64 f, QString const &refusal,
                        QString const &source)
{
  if (!mode.isEmpty() && mode != m_state.mode()) {
    if (!m_readings.modeAvailable(mode)) {
      if (m_config.write_decoded_debug())
        m_allTxt.writeToALLTXT(refusal);
      return false;
    }
    emit modeToRun(mode);
  }
  m_bandChangeRequested = true;
  band_changed(f);
  if (m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(QStringLiteral("Band changed from ") + source +
                           QStringLiteral(", frequency: ") + QString::number(f));
  emit rxBandToShow(bandOf(f));
  return true;
}

// Every call restarts the band-change clock, drops a pending wheel move, aborts the Tx background
// task and, unless the change is the program's own, stops hopping. Only a requested change with a
// frequency other than 0 goes on to move the dial and the rig.
void DialControl::band_changed(quint64 f)
{
  // Restarted as in retuneAfterTx: a report of the new band from the rig soon after counts as this
  // change settling.
  m_bandChangeClock.restart();
  m_settleTimer.stop();
  // With the wheel clock invalid, the wheel is no longer held, so the label leaves the pending
  // dial and the next step starts from the dial.
  m_wheelClock.invalidate();
  QString const mode = m_state.mode();
  emit txBackgroundToAbort(QStringLiteral("band change"), f, mode);
  if (!hopInProgress())
    emit hoppingToStop(mwTr("the band or mode was changed"));
  if (!m_bandChangeRequested)
    return;
  if (f == 0)
    return;

  // Read before takeDial, since the Tx check needs the old dial.
  quint64 const oldDial = m_state.dialFrequency();
  bool const txBusy = m_state.transmitting() || m_readings.pttRequested();
  // A transmission whose audio would land outside the new receive window
  // stops.
  if (!mode.startsWith(QLatin1String("WSPR"))) {
    if (auto const *graph = m_readings.waterfall()) {
      // Tx RF is the old dial plus the Tx audio offset; the new window runs from the new dial plus
      // the waterfall's start, over its span. Example: old dial 14074000 plus 1500 gives 14075500;
      // new dial 7074000 with start 200 and span 3000 gives 7074200 to 7077200, so Tx halts. WSPR,
      // or no waterfall, skips this check.
      qint64 const txRf = static_cast<qint64>(oldDial) + m_state.txFrequency();
      qint64 const low = static_cast<qint64>(f) + graph->nStartFreq();
      qint64 const high = low + graph->fSpan();
      if (txRf < low || txRf >= high) {
        if (txBusy)
          m_halt.haltTx(QStringLiteral("band changed "));
        if (m_state.txEnabled())
          emit enableTxToSwitchOff();
      }
    }
  }

  QString const newBand = bandOf(f);
  // Compared with the band of the monitored dial and with the mode of the last band change.
  bool const sameBandAndMode = newBand == bandOf(m_monitoredDial) && m_lastBandChangeMode == mode;
  bool erased = false;
  bool const erase = m_view.actionEraseWindowsAtBandChange->isChecked();
  // A new band or mode clears the DX station. The panes are erased when the option is ticked, and
  // erased keeps the delta check below from erasing twice.
  if (!sameBandAndMode) {
    emit dxToClear(
        QStringLiteral(" cleared, triggered by erase both windows option upon band change, new "
                       "band/mode"));
    if (erase) {
      emit panesToErase();
      erased = true;
    }
  }
  // The request is used up: one request, one change.
  m_bandChangeRequested = false;
  // What was heard on the old band goes out under the old band's station.
  emit pskReportToSend();

  // The phase stays 0 unless a rig known and not "None" changes band or mode while not
  // transmitting.
  m_bandChangePhase = 0;
  // A band change wants ears on the new band, unless the start is not over.
  if (!m_state.transmitting() && !m_startingUp)
    emit monitoringToResume();
  if (!m_state.transmitting() && !sameBandAndMode && m_rigStateKnown &&
      !m_config.rig_name().startsWith(QLatin1String("None"))) {
    m_bandChangedInPeriod = true;
    auto const now = m_clock.currentDateTimeUtc2().time();
    // period_phase takes the UTC seconds of the day, the mode and the MSK144 period.
    m_bandChangePhase =
        band_change::period_phase(now.msecsSinceStartOfDay() / 1000, mode, m_state.msk144Period());
  }

  takeDial(f);

  // The rig is tuned now when nothing is sent or asked for, or while sending when Tx QSY is
  // allowed. When PTT is asked for but not yet sent, or when sending without that permission, the
  // retune waits for retuneAfterTx, and only when the rig is not already on f.
  if ((!m_state.transmitting() && !m_readings.pttRequested()) ||
      (m_state.transmitting() && m_config.tx_QSY_allowed())) {
    emit rigToTune();
    m_deferredRetune = false;
    emit xitToSet();
  } else {
    m_deferredRetune = f != m_state.rigReport().rx_frequency;
    m_deferredDial = f;
  }
  emit savedTxPowerToTake();

  // resets_history compares with the dial of the last band change, so it judges the move and not
  // the band alone.
  if (band_change::resets_history(f, m_lastBandChangeDial)) {
    emit qsoHistoryToReset();
    if (m_config.write_decoded_debug())
      m_allTxt.writeToALLTXT(QStringLiteral("QSO history initialized by band_changed"));
    emit dxToClear(
        QStringLiteral(" cleared, triggered by erase both windows option upon band change, delta "
                       "frequency"));
    if (erase && !erased) {
      emit panesToErase();
    }
    emit bandTxPowerToApply(newBand);
    showComboBand(newBand);
    emit rxBandToShow(newBand);
  }
  // The next band_changed compares with this dial and this mode.
  m_lastBandChangeDial = f;
  m_lastBandChangeMode = mode;

  // Hound mode belongs to the standard FT8 frequencies.
  if (mode != QLatin1String("FT8") || band_change::on_standard_ft8(f))
    emit houndModeEnds();
  forgetLastLogged();
  displayDialFrequency();
}

// Moves the last-logged contact back seven periods; an FT8 period of 15 s gives 105.
void DialControl::forgetLastLogged()
{
  // Whole seconds, as the periods of FT4 and FT2 are not.
  emit lastLoggedToMoveBack(static_cast<qint64>(7 * m_state.period()));
  m_state.setLastLoggedCall(QString {});
}

// Runs on every change of transmitting or keying, but acts only on a held-back retune, and only
// once nothing is sent, keyed or asked for.
void DialControl::retuneAfterTx()
{
  if (!m_deferredRetune || m_state.transmitting() || m_state.keyed() || m_readings.pttRequested())
    return;
  m_deferredRetune = false;
  if (m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(QStringLiteral("Band changed after the transmission (a QSY the PTT held "
                                          "back), frequency: ") +
                           QString::number(m_deferredDial));
  // Only the rig was held back: the rest of the change (the panes, the DX
  // station, the contact logged last, the spots) was done at the choice
  // and is not done twice. The rig's reports while it sent brought the old
  // dial back into the window. The rig's report of the new band is the
  // window's own change settling.
  m_bandChangeClock.restart();
  tuneDialTo(m_deferredDial);
  displayDialFrequency();
}

// The rig's reports ------------------------------------------------------

void DialControl::rigOpen()
{
  emit rigLampToSet(QStringLiteral("#ffa500"));
  m_rigStateKnown = false;
  m_view.readFreq->setText(QString {});
  m_view.readFreq->setEnabled(true);
  if (m_config.transceiver_online())
    m_config.sync_transceiver(true, true);
}

// A read is not asked for while transmitting.
void DialControl::readFreqClicked()
{
  if (!m_state.transmitting() && m_config.is_transceiver_online())
    m_config.sync_transceiver(true, true);
}

// The rig's state becomes unknown, and a transmission under way or asked for halts with the
// reason.
void DialControl::rigFailure(QString const &reason)
{
  emit rigLampToSet(QStringLiteral("#ff0000"));
  m_rigStateKnown = false;
  m_view.readFreq->setEnabled(true);
  if (m_state.transmitting() || m_readings.pttRequested())
    m_halt.haltTx(QStringLiteral("Rig control error: ") + reason + QLatin1Char(' '));
}

void DialControl::showSMeter(bool sUnits)
{
  m_view.S_meter_button->setText(Radio::convert_Smeter(m_state.rigReport().level, sUnits));
}

// Only values that changed are redrawn. s.power counts thousandths of a watt: 5000 shows as 5 W.
// With power display off, SWR is not shown either.
void DialControl::showReadings(Transceiver::TransceiverState const &old,
                               Transceiver::TransceiverState const &s)
{
  if (m_config.do_snr() && s.level != old.level)
    showSMeter(m_view.S_meter_button->isChecked());
  if (!m_config.do_pwr())
    return;
  if (s.power != old.power)
    m_view.PWRlabel->setText(mwTr("Pwr<br>%1 W").arg(std::round(s.power / 1000.0), 0, 'g', -1));
  if (s.swr != old.swr)
    emit swrToShow(s.swr);
}

Transceiver::TransceiverState const &DialControl::rigState() const
{
  return m_state.rigReport();
}

// A report with a dial other than 0 becomes the window's dial and the validator's.
void DialControl::rigUpdate(Transceiver::TransceiverState const &s,
                            Transceiver::TransceiverState const &old)
{
  showReadings(old, s);
  quint64 const oldDial = m_state.dialFrequency();
  // A rig that has no dial yet (0) leaves the window's.
  if (s.rx_frequency != 0) {
    m_state.setDialFrequency(s.rx_frequency);
    m_validatorDial = s.rx_frequency;
  }
  highlightBandButton();

  // On the change from offline to online, Monitor goes on and the mode is applied again. Hopping
  // stops when the rig comes up on a band other than the last one seen.
  if (!old.online && s.online) {
    // A rig that comes on line is listened to, in the mode the window is
    // in: the mode is applied again, which tunes the rig to it.
    emit monitorToSet(true);
    if (m_config.write_decoded_debug())
      m_allTxt.writeToALLTXT(QStringLiteral(
          "handle_transceiver_update: transceiver state transition from offline to online"));
    if (m_state.bandHopping() && s.rx_frequency != 0 && !m_lastBand.isEmpty() &&
        bandOf(s.rx_frequency) != m_lastBand)
      emit hoppingToStop(mwTr("the band or mode was changed"));
    emit modeToReapply(m_state.mode());
  }

  quint64 const dial = m_state.dialFrequency();
  // Only split value 2 counts as split on.
  bool const splitOn = s.split == 2;
  if (s.rx_frequency != old.rx_frequency || splitOn != (old.split == 2)) {
    // While PTT is on, the Tx dial is the rig's Tx frequency under split, else its Rx frequency;
    // the listening dial is left as it is.
    if (s.ptt) {
      m_txDial = splitOn ? s.tx_frequency : s.rx_frequency;
    } else {
      if (dial != oldDial)
        m_txDial = dial;
      if (m_state.monitoring())
        m_monitoredDial = dial;
      // The ALL.TXT header, the PSK Reporter band, the status and the waterfall follow each new
      // dial once, and never a dial of 0.
      if (m_headerDial != dial && dial != 0) {
        writeDialHeader();
        // The band of the new dial: the combo follows it only below, and
        // what was heard on the old band must go out before the station
        // record changes.
        if (m_config.spot_to_psk_reporter())
          emit pskLocalToSet(bandOf(dial));
        emit statusChanged();
        emit waterfallDialToSet(dial / 1e6);
      }
    }
    band_change::XitReport xit;
    xit.split = splitOn;
    xit.ptt = s.ptt;
    xit.transmitting = m_state.transmitting();
    xit.qsyAllowed = m_config.tx_QSY_allowed();
    xit.pttBusy = m_readings.pttRequested();
    // The band seen is judged against the last band, the combo's text and whether the window's own
    // change is still settling; reapplies_xit decides from that and the Tx state.
    xit.seen = band_change::classify(bandOf(s.rx_frequency), m_lastBand,
                                     m_view.bandComboBox->currentText(), ownBandChangeSettling());
    if (band_change::reapplies_xit(xit))
      emit xitToSet();
  }
  displayDialFrequency();
  emit rigLampToSet(QStringLiteral("#00ff00"));
  // The rig's state is known from its first report on, which disables Read Freq; its text shows
  // "S" under split.
  m_rigStateKnown = true;
  m_view.readFreq->setEnabled(false);
  m_view.readFreq->setText(splitOn ? QStringLiteral("S") : QString {});
  if (m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(
        QStringLiteral("handle_transceiver_update %1%2 s.frequency:%3 "
                       "s.tx_frequency:%4")
            .arg(s.ptt ? QStringLiteral("PTT On") : QStringLiteral("PTT Off"),
                 splitOn ? QStringLiteral(" Split On") : QStringLiteral(" Split Off"))
            .arg(s.rx_frequency)
            .arg(s.tx_frequency));
  // Only the first report after the start comes here.
  if (m_startingUp) {
    // The rig's first word ends the start: an operator who starts with
    // Monitor off keeps it off even though the rig came on line.
    m_startingUp = false;
    if (m_config.monitor_off_at_startup())
      emit monitorToSet(false);
  }
}

// Records the time of the dial change in whole seconds and appends one header line for the dial,
// the mode and the program's version.
void DialControl::writeDialHeader()
{
  quint64 const dial = m_state.dialFrequency();
  m_headerDial = dial;
  m_state.setDialChangeSecs(m_clock.currentMSecsSinceEpoch2() / 1000);
  m_allTxt.appendToAllTxt({band_change::dial_header_line(m_clock.currentDateTimeUtc2(), dial,
                                                         m_state.mode(), version() + revision())});
}

// The dial label ---------------------------------------------------------

bool DialControl::dialWheelHolding() const
{
  // Held for up to wheel_hold_ms after the last step, and never while transmitting.
  return m_wheelClock.isValid() && m_wheelClock.elapsed() <= wheel_hold_ms &&
         !m_state.transmitting();
}

// shown_dial picks the frequency to show from the rig's report, the window's dial and a held wheel
// move. Its band is then classified. A band the operator chose at the rig makes the window follow;
// a band still settling from the window's own change leaves m_lastBand as it is.
void DialControl::displayDialFrequency()
{
  auto const &rig = m_state.rigReport();
  band_change::DialShown shown;
  shown.ptt = rig.ptt;
  shown.split = rig.split == 2;
  shown.rx = rig.rx_frequency;
  shown.tx = rig.tx_frequency;
  shown.dial = m_state.dialFrequency();
  shown.windowDial = !m_state.monitoring() && m_config.rig_name() == QLatin1String("None");
  shown.wheelHeld = dialWheelHolding();
  shown.pendingDial = m_pendingDial;
  shown.lastBand = m_lastBand;
  quint64 const f = band_change::shown_dial(shown, [this](quint64 hz) { return bandOf(hz); });
  QString const band = bandOf(f);
  auto const seen = band_change::classify(band, m_lastBand, m_view.bandComboBox->currentText(),
                                          ownBandChangeSettling());
  if (seen == band_change::Seen::rig) {
    // The operator moved the rig to another band: the window follows.
    emit hoppingToStop(mwTr("the band or mode was changed"));
    // The first rig band seen, at startup, erases nothing; the ALL.TXT line names it as the
    // program start.
    if (m_view.actionEraseWindowsAtBandChange->isChecked() && m_rigBandSeen) {
      emit panesToErase();
      emit dxToClear(QStringLiteral(" cleared, triggered by erase both windows option upon band "
                                    "change from transceiver"));
    }
    emit qsoHistoryToReset();
    // A retune held back for the old band would undo the rig's move.
    m_deferredRetune = false;
    band_change::SplitView view;
    view.emulated = m_config.split_emulated();
    view.ptt = rig.ptt;
    view.split = rig.split == 2;
    view.wheelHeld = dialWheelHolding();
    view.seen = seen;
    view.band = band;
    view.rxBand = bandOf(rig.rx_frequency);
    if (band_change::emulated_split_follows(view)) {
      // The emulation would take the radio back to the old band's receive
      // frequency when the transmission ends.
      m_state.setDialFrequency(f);
      m_validatorDial = f;
      m_config.transceiver_frequency(f);
    }
    // resets_history in band_changed compares with the rig's band from now on.
    m_lastBandChangeDial = f;
    if (m_state.transmitting() || m_readings.pttRequested())
      m_halt.haltTx(QStringLiteral("band changed at the rig "));
    if (m_state.txEnabled())
      emit enableTxToSwitchOff();
    emit pskReportToSend();
    if (!m_state.transmitting() && !m_config.rig_name().startsWith(QLatin1String("None"))) {
      m_bandChangedInPeriod = true;
      m_bandChangePhase = band_change::period_phase(
          m_clock.currentDateTimeUtc2().time().msecsSinceStartOfDay() / 1000, m_state.mode(), 0);
    }
    if (m_config.write_decoded_debug())
      m_allTxt.writeToALLTXT((m_rigBandSeen
                                  ? QStringLiteral("QSO history initialized by band "
                                                   "change from transceiver, m_lastBand: ")
                                  : QStringLiteral("program startup, m_lastBand: ")) +
                             m_lastBand + QStringLiteral(", current band: ") + band +
                             QStringLiteral(", dial_frequency: ") + QString::number(f));
    emit bandTxPowerToApply(band);
    m_rigBandSeen = true;
  }
  // The combo and the Rx band follow a band seen at the rig, or one that cannot be classified.
  if (seen == band_change::Seen::unknown || seen == band_change::Seen::rig) {
    showComboBand(band);
    emit rxBandToShow(band);
  }
  if (seen != band_change::Seen::settling)
    m_lastBand = band;

  // setShownDial raises shownDialChanged, which is wired to drawDialLabel, so either branch draws
  // once.
  if (f == m_state.shownDial())
    // The same dial: its colours may still follow the list or the style.
    drawDialLabel();
  else
    m_state.setShownDial(f);
}

void DialControl::drawDialLabel()
{
  quint64 const f = m_state.shownDial();
  // The start is a large value, so an empty list hands dial_sheet that value as the distance.
  quint64 nearest = 99999999;
  if (auto const *list = m_config.frequencies())
    for (auto const &item : *list) {
      quint64 const d = item.frequency > f ? item.frequency - f : f - item.frequency;
      nearest = qMin(nearest, d);
    }
  QLabel *const label = m_view.labDialFreq;
  QString const sheet = window_style::dial_sheet(nearest, m_state.darkStyle());
  // The width is measured only when the sheet changes, and it never shrinks, since the label keeps
  // the larger of the old minimum and the new one.
  if (label->styleSheet() != sheet) {
    label->setStyleSheet(sheet);
    // Room for any dial below 1 GHz in the sheet's font, so that a rig
    // moving to another band never crowds the controls beside the label.
    label->setText(Radio::pretty_frequency_MHz_string(Radio::Frequency {999999999}, QLocale {}));
    label->setMinimumWidth(qMax(label->minimumWidth(), label->QLabel::minimumSizeHint().width()));
  }
  label->setText(Radio::pretty_frequency_MHz_string(f, QLocale {}));
}

// x0 is the left edge of the centred text; step_at maps the pointer's x to the step of the digit
// under it.
int DialControl::dialStepAt(int x) const
{
  QLabel const *label = m_view.labDialFreq;
  QFontMetrics const fm {label->font()};
  QString const text = label->text();
  QRect const r = label->contentsRect();
  int const margin = label->margin();
  int const x0 = r.left() + margin + (r.width() - 2 * margin - fm.horizontalAdvance(text)) / 2;
  return band_change::step_at(
      text, [&](int n) { return fm.horizontalAdvance(text.left(n)); }, x0, x);
}

// Wheel events while transmitting or tuning pass through. Otherwise they are swallowed even when
// they make no step: the remainder carries a part of a notch over to the next event.
bool DialControl::dialWheel(QWheelEvent *e)
{
  if (m_state.transmitting() || m_state.tuning())
    return false;
  auto const w = band_change::wheel(m_wheelAngle, e->angleDelta().y());
  m_wheelAngle = w.remainder;
  if (w.steps != 0)
    dialStep(static_cast<qint64>(w.steps) * dialStepAt(qRound(e->position().x())));
  return true;
}

// A left click steps down and a right click steps up. While transmitting or tuning the click is
// swallowed and has no effect; other buttons pass through.
bool DialControl::dialClick(QMouseEvent *e)
{
  int direction = 0;
  if (e->button() == Qt::LeftButton)
    direction = -1;
  else if (e->button() == Qt::RightButton)
    direction = 1;
  else
    return false;
  if (m_state.transmitting() || m_state.tuning())
    return true;
  dialStep(static_cast<qint64>(direction) * dialStepAt(qRound(e->localPos().x())));
  return true;
}

// A step within 1500 ms of the last one builds on the pending dial, so a run of steps adds up.
// Each step restarts the settle timer, and step_target may refuse a move, in which case nothing
// changes.
void DialControl::dialStep(qint64 delta)
{
  bool const held = m_wheelClock.isValid() && m_wheelClock.elapsed() < 1500 &&
                    !m_state.transmitting() && m_pendingDial != 0;
  quint64 const base = held ? m_pendingDial : m_state.dialFrequency();
  auto const target =
      band_change::step_target(base, delta, [this](quint64 f) { return bandOf(f); });
  if (!target)
    return;
  m_pendingDial = *target;
  m_wheelClock.restart();
  m_settleTimer.start();
  displayDialFrequency();
}

// Nothing happens if transmitting or tuning began meanwhile, or if the pending dial is the dial.
// The wheel clock restarts, so the label keeps the new dial while the rig's report settles.
void DialControl::applyDialWheel()
{
  if (m_state.transmitting() || m_state.tuning() || m_pendingDial == m_state.dialFrequency())
    return;
  m_bandChangeRequested = true;
  band_changed(m_pendingDial);
  if (m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(
        QStringLiteral("Band changed from the dial (wheel or click), frequency: ") +
        QString::number(m_pendingDial));
  m_wheelClock.restart();
  displayDialFrequency();
}

// Band buttons -----------------------------------------------------------

void DialControl::scheduleBandButtons()
{
  auto *list = m_config.frequencies();
  if (m_watchedFrequencies != list) {
    for (auto const &c : m_watchConnections)
      disconnect(c);
    m_watchConnections.clear();
    m_watchedFrequencies = list;
    if (list) {
      auto const start = [this] { m_bandButtonsTimer.start(); };
      m_watchConnections << connect(list, &QAbstractItemModel::modelReset, this, start)
                         << connect(list, &QAbstractItemModel::layoutChanged, this, start)
                         << connect(list, &QAbstractItemModel::rowsInserted, this, start)
                         << connect(list, &QAbstractItemModel::rowsRemoved, this, start)
                         << connect(list, &QAbstractItemModel::dataChanged, this, start);
    }
  }
  m_bandButtonsTimer.start();
}

namespace
{
  // Rows in the combo's order, each mapped through the proxy to its stored frequency and preferred
  // mark; no list gives no rows.
  QList<band_change::BandRow> selector_rows(FrequencyList_v2 const *list)
  {
    QList<band_change::BandRow> rows;
    if (!list)
      return rows;
    for (int r = 0; r < list->rowCount(); ++r) {
      auto const source = list->mapToSource(list->index(r, FrequencyList_v2::frequency_column));
      if (source.isValid() && source.row() < list->frequency_list().size()) {
        auto const &item = list->frequency_list().at(source.row());
        rows << band_change::BandRow {item.frequency, item.preferred};
      }
    }
    return rows;
  }
}

void DialControl::rebuildBandButtons()
{
  // The open channel menu belongs to buttons about to be deleted.
  if (m_bandChannelMenu)
    m_bandChannelMenu->close();
  qDeleteAll(m_bandButtons);
  m_bandButtons.clear();
  bool const shown =
      m_view.actionBand_mode_buttons->isChecked() || m_view.actionBand_buttons->isChecked();
  if (shown) {
    auto const frequencies = band_change::button_frequencies(selector_rows(m_config.frequencies()));
    QHash<QString, int> perBand;
    for (auto const f : frequencies)
      ++perBand[bandOf(f)];
    for (auto const f : frequencies) {
      QString const band = bandOf(f);
      // A button is ambiguous when its band is empty or has more than one button; its label then
      // differs, and its tooltip shows the band instead of MHz.
      bool const ambiguous = band.isEmpty() || perBand.value(band) > 1;
      auto *button =
          new QPushButton {band_change::button_label(f, band, ambiguous), m_view.bandButtonsWidget};
      button->setToolTip(ambiguous && !band.isEmpty() ? band
                                                      : band_change::button_mhz(f, 0, QLocale {}));
      button->setCheckable(true);
      button->setFocusPolicy(Qt::NoFocus);
      button->setProperty("frequency", QVariant::fromValue<qulonglong>(f));
      connect(button, &QPushButton::clicked, this, [this, f] { selectBandButton(f); });
      button->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(button, &QWidget::customContextMenuRequested, this,
              [this, button](QPoint const &pos) { showBandChannels(button, pos); });
      m_view.bandButtonsLayout->addWidget(button);
      m_bandButtons << button;
      KOVA::fit_one(button);
    }
    KOVA::watch_narrow_labels(m_view.bandButtonsWidget);
  }
  highlightBandButton();
  emit bandButtonsRebuilt();
}

// An exact match with the dial wins; otherwise the first button of the dial's band is checked;
// otherwise none is.
void DialControl::highlightBandButton()
{
  if (m_bandButtons.isEmpty())
    return;
  quint64 const dial = m_state.dialFrequency();
  QPushButton *checked = nullptr;
  for (auto *button : m_bandButtons)
    if (button->property("frequency").toULongLong() == dial)
      checked = button;
  QString const band = bandOf(dial);
  if (!checked && !band.isEmpty())
    for (auto *button : m_bandButtons)
      if (bandOf(button->property("frequency").toULongLong()) == band) {
        checked = button;
        break;
      }
  for (auto *button : m_bandButtons)
    button->setChecked(button == checked);
}

// Finds the combo row of f and runs both combo handlers directly, the same as the operator's pick.
// With no matching row, only the highlight is redone.
void DialControl::selectBandButton(quint64 f)
{
  if (auto const *list = m_config.frequencies()) {
    for (int r = 0; r < list->rowCount(); ++r) {
      if (comboFrequency(r) == f) {
        {
          QSignalBlocker quiet {m_view.bandComboBox};
          m_view.bandComboBox->setCurrentIndex(r);
        }
        bandComboIndexChanged(r);
        bandComboActivated(r);
        break;
      }
    }
  }
  highlightBandButton();
}

// Lists the band's frequencies that have no button of their own, each once and ascending; a
// frequency in no band gives the disabled entry.
void DialControl::showBandChannels(QPushButton *button, QPoint const &pos)
{
  quint64 const f = button->property("frequency").toULongLong();
  QString const band = bandOf(f);
  QList<quint64> channels;
  if (!band.isEmpty()) {
    auto const rows = selector_rows(m_config.frequencies());
    auto const buttons = band_change::button_frequencies(rows);
    for (auto const &row : rows)
      if (!buttons.contains(row.frequency) && !channels.contains(row.frequency) &&
          bandOf(row.frequency) == band)
        channels << row.frequency;
    std::sort(channels.begin(), channels.end());
  }
  if (m_bandChannelMenu)
    m_bandChannelMenu->close();
  auto *menu = new QMenu {m_view.bandButtonsWidget->window()};
  // The menu deletes itself when closed, and only one is open at a time.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  m_bandChannelMenu = menu;
  if (channels.isEmpty()) {
    menu->addAction(mwTr("No other frequencies"))->setEnabled(false);
  } else {
    for (auto const channel : channels) {
      auto *action = menu->addAction(band_change::button_mhz(channel, 3, QLocale {}));
      action->setCheckable(true);
      action->setChecked(channel == m_state.dialFrequency());
      connect(action, &QAction::triggered, this, [this, channel] { selectBandButton(channel); });
    }
  }
  // Clears the hover mark, so the button does not stay drawn as under the mouse while the menu has
  // it.
  button->setAttribute(Qt::WA_UnderMouse, false);
  button->update();
  menu->popup(button->mapToGlobal(pos));
}
