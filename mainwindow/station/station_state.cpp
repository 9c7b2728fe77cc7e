// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/station_state.h"

namespace
{
  // Stores the value and tells whether it changed, so each setter emits
  // exactly when a listener has something new to show.
  template <typename T>
  bool assign(T &field, T const &value)
  {
    // Compares with the type's operator==, so a double such as the period counts as changed on any
    // difference at all, 15.0 to 15.000001 included. An equal value leaves the field untouched and
    // returns false, which keeps a control that writes back the value it was just shown from
    // emitting again.
    if (field == value)
      return false;
    field = value;
    return true;
  }
}

// Only the parent is passed on. Every value starts from its member initialiser, so nothing is
// emitted for the defaults (FT8, 15 s, 1500 Hz on both audio frequencies, message 1).
StationState::StationState(QObject *parent)
  : QObject {parent}
{}

void StationState::setMode(QString const &mode)
{
  // A repeated name emits nothing, so code that must react to every switch listens to modeSwitched
  // instead.
  if (assign(m_mode, mode))
    emit modeChanged(m_mode);
}

void StationState::setModeTx(QString const &mode)
{
  // No signal even on a change: readers fetch it when they need it.
  m_modeTx = mode;
}

void StationState::setPeriod(double seconds)
{
  if (assign(m_period, seconds))
    emit periodChanged(m_period);
}

void StationState::setDialFrequency(quint64 hz)
{
  if (assign(m_dialFrequency, hz))
    emit dialFrequencyChanged(m_dialFrequency);
}

void StationState::setRigReport(Transceiver::TransceiverState const &report)
{
  // Every report counts, also one that changes nothing: it is the rig's
  // answer to the window's latest command.
  Transceiver::TransceiverState const before = m_rigReport;
  // The old report is copied first because rigReported hands listeners both. Copying after the
  // overwrite would give them two equal states.
  m_rigReport = report;
  emit rigReported(report, before);
}

void StationState::rigClosed()
{
  // Only the online flag is cleared, with no signal. The rest of the last report stays readable
  // until the next setRigReport replaces it whole.
  m_rigReport.online = false;
}

void StationState::setShownDial(quint64 hz)
{
  if (assign(m_shownDial, hz))
    emit shownDialChanged(m_shownDial);
}

void StationState::setDialChangeSecs(qint64 secs)
{
  // Seconds on the program clock, stored without a signal or a check.
  m_dialChangeSecs = secs;
}

void StationState::setRxFrequency(int hz)
{
  // No range check: any int is stored and emitted.
  if (assign(m_rxFrequency, hz))
    emit rxFrequencyChanged(m_rxFrequency);
}

void StationState::setTxFrequency(int hz)
{
  if (assign(m_txFrequency, hz))
    emit txFrequencyChanged(m_txFrequency);
}

void StationState::setTxEnabled(bool on)
{
  if (assign(m_txEnabled, on))
    emit txEnabledChanged(m_txEnabled);
}

void StationState::setTransmitting(bool on)
{
  // Transmitting and tuning are separate flags; setting one never touches the other.
  if (assign(m_transmitting, on))
    emit transmittingChanged(m_transmitting);
}

void StationState::setTuning(bool on)
{
  if (assign(m_tuning, on))
    emit tuningChanged(m_tuning);
}

void StationState::setKeyed(bool on)
{
  if (assign(m_keyed, on))
    emit keyedChanged(m_keyed);
}

void StationState::setDxCall(QString const &call)
{
  // Compared as exact text, so a change of letter case alone emits.
  if (assign(m_dxCall, call))
    emit dxCallChanged(m_dxCall);
}

void StationState::setDxGrid(QString const &grid)
{
  if (assign(m_dxGrid, grid))
    emit dxGridChanged(m_dxGrid);
}

bool StationState::setSelectedMessage(int number)
{
  // 0, 9 or any other number outside 1 to 8 returns false and changes nothing.
  if (number < FirstMessage || number > FreeTextMessage)
    return false;
  // The tab's chosen number updates even when the selection stays the same, and before the signal,
  // so a listener of selectedMessageChanged already reads a matching chosenRow or chosenQuick. 7
  // or 8 go to chosenQuick and 1 to 6 to chosenRow, while the other tab's choice is kept.
  if (number >= GeneratedMessage)
    m_chosenQuick = number;
  else
    m_chosenRow = number;
  if (assign(m_selectedMessage, number))
    emit selectedMessageChanged(m_selectedMessage);
  // True means the number was accepted, not that the selection changed.
  return true;
}

QString StationState::message(int number) const
{
  if (number < FirstMessage || number > FreeTextMessage)
    return {};
  // The array holds eight texts at indices 0 to 7, so message n sits at n - 1: the free text, 8,
  // is m_messages[7]. A refused number returns an empty string.
  return m_messages[number - 1];
}

bool StationState::setMessage(int number, QString const &text)
{
  if (number < FirstMessage || number > FreeTextMessage)
    return false;
  // The signal carries the number as given, 1 to 8, not the array index.
  if (assign(m_messages[number - 1], text))
    emit messageChanged(number, text);
  return true;
}

void StationState::setTxLock(bool on)
{
  if (assign(m_txLock, on))
    emit txLockChanged(m_txLock);
}

void StationState::setAutoSeq(bool on)
{
  if (assign(m_autoSeq, on))
    emit autoSeqChanged(m_autoSeq);
}

void StationState::setAutoTx(bool on)
{
  if (assign(m_autoTx, on))
    emit autoTxChanged(m_autoTx);
}

void StationState::setReport(int db)
{
  // Any dB value is taken; the spin box's range is not enforced here.
  if (assign(m_report, db))
    emit reportChanged(m_report);
}

void StationState::setTxFirst(bool first)
{
  if (assign(m_txFirst, first))
    emit txFirstChanged(m_txFirst);
}

void StationState::setMonitoring(bool on)
{
  if (assign(m_monitoring, on))
    emit monitoringChanged(m_monitoring);
}

void StationState::setSymbolSamples(int samples)
{
  // These plain setters store without comparing or emitting, so writing the same value twice is
  // harmless and no listener is told of a change.
  m_symbolSamples = samples;
}

void StationState::setTxPeriodIndex(int index)
{
  m_txPeriodIndex = index;
}

void StationState::setDataAvailable(bool on)
{
  m_dataAvailable = on;
}

void StationState::setMsk144Period(int seconds)
{
  m_msk144Period = seconds;
}

void StationState::setLastLoggedCall(QString const &call)
{
  if (assign(m_lastLoggedCall, call))
    emit lastLoggedCallChanged(m_lastLoggedCall);
}

void StationState::setMessageTab(int tab)
{
  m_messageTab = tab;
}

void StationState::setRrr(bool on)
{
  m_rrr = on;
}

void StationState::setDiskData(bool on)
{
  m_diskData = on;
}

void StationState::setSaveMode(int mode)
{
  // Not checked against 0, 1 and 2.
  m_saveMode = mode;
}

void StationState::setDarkStyle(bool on)
{
  if (assign(m_darkStyle, on))
    emit darkStyleChanged(m_darkStyle);
}

void StationState::setSkipTx1(bool on)
{
  if (assign(m_skipTx1, on))
    emit skipTx1Changed(m_skipTx1);
}

void StationState::setHoundMode(bool on)
{
  if (assign(m_houndMode, on))
    emit houndModeChanged(m_houndMode);
}

void StationState::setAutoSeqLevel(int level)
{
  // Starts at -1, so the first call with any other value emits.
  if (assign(m_autoSeqLevel, level))
    emit autoSeqLevelChanged(m_autoSeqLevel);
}

void StationState::setTxFrequencyMovable(bool on)
{
  if (assign(m_txFrequencyMovable, on))
    emit txFrequencyMovableChanged(m_txFrequencyMovable);
}

void StationState::setQsoProgress(int step)
{
  m_qsoProgress = step;
}

void StationState::setSwrHalted(bool on)
{
  m_swrHalted = on;
}

void StationState::setPttRequested(bool on)
{
  m_pttRequested = on;
}

void StationState::setDxGridFromCall3(bool on)
{
  m_dxGridFromCall3 = on;
}

void StationState::setDxGridPoints(int points)
{
  m_dxGridPoints = points;
}

void StationState::setLastLoggedMs(qint64 ms)
{
  m_lastLoggedMs = ms;
}

void StationState::setPartnerStatus(int status)
{
  m_partnerStatus = status;
}

void StationState::setSequencerRanThisPeriod(bool ran)
{
  m_sequencerRanThisPeriod = ran;
}

void StationState::setSyncShiftMs(qint64 ms)
{
  // A shift in milliseconds, stored as given, negative values included.
  m_syncShiftMs = ms;
}

void StationState::setSuperFoxActive(bool on)
{
  m_superFoxActive = on;
}

void StationState::setSuperFoxRxFreq(int hz)
{
  // Starts at 750 Hz and changes silently.
  m_superFoxRxFreq = hz;
}

void StationState::setDxCallEntryColour(QString const &colour)
{
  m_dxCallEntryColour = colour;
}

void StationState::setCqWord(QString const &word)
{
  m_cqWord = word;
}

void StationState::setDecoderTxMessage(int n)
{
  m_decoderTxMessage = n;
}

void StationState::setTxAgainPending(bool on)
{
  m_txAgainPending = on;
}

void StationState::setTciAudio(bool on)
{
  m_tciAudio = on;
}

void StationState::setDecoderBusy(bool on)
{
  m_decoderBusy = on;
}

void StationState::setDecodeStartMs(qint64 ms)
{
  m_decodeStartMs = ms;
}

void StationState::setBandHopping(bool on)
{
  if (assign(m_bandHopping, on))
    emit bandHoppingChanged(m_bandHopping);
}

void StationState::setWsprHopping(bool on)
{
  if (assign(m_wsprHopping, on))
    emit wsprHoppingChanged(m_wsprHopping);
}

void StationState::setManualDecode(bool on)
{
  if (assign(m_manualDecode, on))
    emit manualDecodeChanged(m_manualDecode);
}

void StationState::setCallMode(int mode)
{
  if (assign(m_callMode, mode))
    emit callModeChanged(m_callMode);
}

void StationState::setHopInProgress(bool on)
{
  // Either flag alone makes programBandChange true. Clearing one leaves it true while the other is
  // set, and neither setter emits.
  m_hopInProgress = on;
}

void StationState::setProgramQsy(bool on)
{
  m_programQsy = on;
}

void StationState::setWsprTxScheduled(bool on)
{
  m_wsprTxScheduled = on;
}

void StationState::setWsprTunePeriod(bool on)
{
  m_wsprTunePeriod = on;
}

void StationState::setTxActive(bool on)
{
  m_txActive = on;
}

void StationState::setMsgSent(QString const &message)
{
  m_msgSent = message;
}

void StationState::setTxRecently(bool on)
{
  m_txRecently = on;
}

void StationState::setLastTxMarkMs(qint64 ms)
{
  // Program-clock milliseconds, kept as given.
  m_lastTxMarkMs = ms;
}

void StationState::setTxOffDuringDxQso(bool on)
{
  m_txOffDuringDxQso = on;
}

void StationState::setLateStartDs(int ds)
{
  m_lateStartDs = ds;
}

void StationState::setTxPeriodForced(bool on)
{
  m_txPeriodForced = on;
}

// The decode road's and the companions' options, as their controls show them.
void StationState::setSyncArmed(bool on)
{
  if (assign(m_syncArmed, on))
    emit syncArmedChanged(m_syncArmed);
}

void StationState::setSwlMode(bool on)
{
  if (assign(m_swlMode, on))
    emit swlModeChanged(m_swlMode);
}

void StationState::setBypassRxFilters(bool on)
{
  if (assign(m_bypassRxFilters, on))
    emit bypassRxFiltersChanged(m_bypassRxFilters);
}

void StationState::setBypassAllFilters(bool on)
{
  if (assign(m_bypassAllFilters, on))
    emit bypassAllFiltersChanged(m_bypassAllFilters);
}

void StationState::setMyCallRxfWindow(bool on)
{
  if (assign(m_myCallRxfWindow, on))
    emit myCallRxfWindowChanged(m_myCallRxfWindow);
}

void StationState::setWantedCallRxfWindow(bool on)
{
  if (assign(m_wantedCallRxfWindow, on))
    emit wantedCallRxfWindowChanged(m_wantedCallRxfWindow);
}

void StationState::setMainWindowPopup(bool on)
{
  if (assign(m_mainWindowPopup, on))
    emit mainWindowPopupChanged(m_mainWindowPopup);
}

void StationState::setVerifyFoxOnline(bool on)
{
  if (assign(m_verifyFoxOnline, on))
    emit verifyFoxOnlineChanged(m_verifyFoxOnline);
}

void StationState::setFt8EarlyStart(bool on)
{
  if (assign(m_ft8EarlyStart, on))
    emit ft8EarlyStartChanged(m_ft8EarlyStart);
}

void StationState::setCandidateThinning(int percent)
{
  // Stored as given, with no check that it lies within 0 to 100.
  if (assign(m_candidateThinning, percent))
    emit candidateThinningChanged(m_candidateThinning);
}

void StationState::setDtCenter(double seconds)
{
  // A double compared exactly, so 0.0 and -0.0 count as equal and emit nothing.
  if (assign(m_dtCenter, seconds))
    emit dtCenterChanged(m_dtCenter);
}

void StationState::setNoOwnCallWspr(bool on)
{
  if (assign(m_noOwnCallWspr, on))
    emit noOwnCallWsprChanged(m_noOwnCallWspr);
}

void StationState::setUploadWsprSpots(bool on)
{
  if (assign(m_uploadWsprSpots, on))
    emit uploadWsprSpotsChanged(m_uploadWsprSpots);
}

void StationState::setTxPowerText(QString const &text)
{
  // The whole combo text, such as "37 dBm  5 W", is compared, so a change of spacing alone emits.
  if (assign(m_txPowerText, text))
    emit txPowerTextChanged(m_txPowerText);
}

void StationState::setTxPercent(int percent)
{
  if (assign(m_txPercent, percent))
    emit txPercentChanged(m_txPercent);
}

void StationState::setSpotText(QString const &text)
{
  if (assign(m_spotText, text))
    emit spotTextChanged(m_spotText);
}

QStringList StationState::wantedList(int number) const
{
  // WantedLists is the count, 4, so 0 to 3 are valid and index the array directly; any other
  // number gives an empty list.
  if (number < WantedCalls || number >= WantedLists)
    return {};
  return m_wantedLists[number];
}

bool StationState::setWantedList(int number, QStringList const &entries)
{
  if (number < WantedCalls || number >= WantedLists)
    return false;
  // Replaces the list whole, with no signal even when it differs.
  m_wantedLists[number] = entries;
  return true;
}

void StationState::completeModeSwitch(bool restored)
{
  // Emits every time with the mode stored now, so the mode, submode and period must be set before
  // it. Otherwise listeners set themselves up for the old ones.
  emit modeSwitched(m_mode, restored);
}

// The automation's and the keying's options, as their menu ticks show them.

void StationState::setSingleShot(bool on)
{
  if (assign(m_singleShot, on))
    emit singleShotChanged(m_singleShot);
}

void StationState::setTxFrequencyJumps(bool on)
{
  if (assign(m_txFrequencyJumps, on))
    emit txFrequencyJumpsChanged(m_txFrequencyJumps);
}

void StationState::setAutoFilter(bool on)
{
  if (assign(m_autoFilter, on))
    emit autoFilterChanged(m_autoFilter);
}

void StationState::setCallPriorityAndSearchCq(bool on)
{
  // Each menu option here emits only on a real change, so a tick restored from the settings to its
  // current state is silent.
  if (assign(m_callPriorityAndSearchCq, on))
    emit callPriorityAndSearchCqChanged(m_callPriorityAndSearchCq);
}

void StationState::setReportMessagePriority(bool on)
{
  if (assign(m_reportMessagePriority, on))
    emit reportMessagePriorityChanged(m_reportMessagePriority);
}

void StationState::setMaxDistance(bool on)
{
  if (assign(m_maxDistance, on))
    emit maxDistanceChanged(m_maxDistance);
}

void StationState::setCallWorkedB4(bool on)
{
  if (assign(m_callWorkedB4, on))
    emit callWorkedB4Changed(m_callWorkedB4);
}

void StationState::setAnswerWorkedB4(bool on)
{
  if (assign(m_answerWorkedB4, on))
    emit answerWorkedB4Changed(m_answerWorkedB4);
}

void StationState::setCallHigherNewCall(bool on)
{
  if (assign(m_callHigherNewCall, on))
    emit callHigherNewCallChanged(m_callHigherNewCall);
}

void StationState::setCallsignToClipboard(bool on)
{
  if (assign(m_callsignToClipboard, on))
    emit callsignToClipboardChanged(m_callsignToClipboard);
}

void StationState::setFilterOn(bool on)
{
  if (assign(m_filterOn, on))
    emit filterOnChanged(m_filterOn);
}

void StationState::setShownBand(QString const &band)
{
  // Read when the power is kept or taken; nothing follows its changes.
  m_shownBand = band;
}

void StationState::setWsprPowerDbm(int dbm)
{
  // Starts at 37 dBm; any int is stored.
  if (assign(m_wsprPowerDbm, dbm))
    emit wsprPowerDbmChanged(m_wsprPowerDbm);
}
