// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_BANDS_DIAL_CONTROL_H
#define KOVA_MAINWINDOW_BANDS_DIAL_CONTROL_H

#include <functional>

#include <QElapsedTimer>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "rig/transceiver.h"

class AllTxtLines;
class Configuration;
class KOVADateTime;
class LiveFrequencyValidator;
class QAbstractButton;
class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QPushButton;
class QSpinBox;
class QWheelEvent;
class ReservedLabel;
class StationState;
class TxHalt;
class WideGraph;

// The window's dial: what the rig reports (the lamp, the Read button, the
// dial-change header lines of ALL.TXT), every change of band or dial the
// operator or the program asks for (the band combo, the dial label's wheel
// and clicks, the band buttons, band hopping's and the scheduler's moves),
// and the dial label, which also notices a band the rig went to by itself.
//
// Owns: whether a report of the rig came since the rig was opened
// (m_rigStateKnown) or since the window was built (m_startingUp); the
// header dial and its time
// (m_headerDial); the transmit dial (m_txDial); the band
// change's marks (m_bandChangeRequested, m_bandChangeClock,
// m_lastBandChangeDial, m_lastBandChangeMode, m_monitoredDial, the deferred
// retune, the phase of the period); the dial steps (m_pendingDial,
// m_wheelClock, m_settleTimer, m_wheelAngle); the band last shown
// (m_lastBand); the combo's validator; the band buttons.
//
// Owns the widgets of its View and answers their signals: the band combo,
// the dial label, the Read button, the S meter button, the power label,
// the band buttons' row and the "erase at band change" action. Reads the band button actions'
// checks (WindowLayout's), the Enable Tx button (TransmitControl's) and
// the Tx audio frequency spin box (AudioFrequencyControl's). Other
// concerns pick a band through chooseBandRow().
//
// Touches: of StationState the dial and the mode, monitoring, the MSK144
// period, band hopping on and a hop or the program's own band change under
// way (read), the call logged last (forgotten), the transmission and
// keying (listened to: a band change push-to-talk held back is carried out
// once the rig is released), the rig's reports (listened to), the dial
// shown (written; the label follows it), the band its combo shows
// (written) and the time of the last move of the dial (written); the rig
// through
// Configuration; the program clock. Writes ALL.TXT through AllTxtLines and
// halts through TxHalt.
// Tells by its signals, which the window wires, what a move of the dial
// asks of the rest of the window: the decoder's panes erased, a Tx-background
// pass stopped and the QSO history started again; the keying's Enable Tx
// off, the rig's split and frequencies, the band's Tx power; band hopping
// stopped; the mode run or applied again (held as the program's own band
// change); Monitor back on, or off; PSK Reporter's band and queue, the
// Status and the status file; the last contact's time moved back; the rig
// lamp and the SWR label; the DX station cleared; the waterfall's band and
// dial; and by houndModeEnds that a band change ends Hound mode (the Hound
// mode action is HoundControl's). Reads through the Readings it is given
// push-to-talk asked, whether a mode is available now and the waterfall's
// span.
class DialControl : public QObject
{
  Q_OBJECT

public:
  // The widgets it owns, then those it reads.
  struct View
  {
    QComboBox *bandComboBox;
    QLabel *labDialFreq;
    QPushButton *readFreq;
    QPushButton *S_meter_button;
    ReservedLabel *PWRlabel;
    QWidget *bandButtonsWidget;
    QHBoxLayout *bandButtonsLayout;
    QAction *actionEraseWindowsAtBandChange;
    QAction *actionBand_buttons;
    QAction *actionBand_mode_buttons;
    QAbstractButton const *enableTxButton;
    QSpinBox const *TxFreqSpinBox;
  };

  // What it reads of the rest of the window: push-to-talk asked, whether a
  // mode can be switched to now, and the waterfall (null before it is
  // made).
  struct Readings
  {
    std::function<bool()> pttRequested;
    std::function<bool(QString const &mode)> modeAvailable;
    std::function<WideGraph const *()> waterfall;
  };

  DialControl(View const &view, StationState &state, Configuration &config, KOVADateTime &clock,
              AllTxtLines &allTxt, TxHalt &halt, Readings const &readings,
              QObject *parent = nullptr);
  ~DialControl() override;

  // The band combo takes the working frequencies and its validator.
  void bindBandCombo();
  void bandComboIndexChanged(int index);
  void bandComboActivated(int index);
  // The band combo's row chosen as if by the operator; false for a row the
  // combo does not have.
  bool chooseBandRow(int row);
  // Each switch of the mode, also to the mode in force.
  void followModeSwitch(QString const &mode);
  // The operator typed into the band combo: the entry they complete there
  // is theirs.
  void markComboEdited() { m_comboEdited = true; }
  void band_changed(quint64 f);
  bool qsyTo(QString const &mode, quint64 f, QString const &refusal, QString const &source);

  void rigFailure(QString const &reason);
  void rigOpen();
  void readFreqClicked();
  // The S meter's button shows the level last reported, in S units when
  // checked, else in dBm.
  void showSMeter(bool sUnits);
  // Band hopping moves the station now, or the program changes band or
  // frequency itself: neither is the operator's change.
  bool hopInProgress() const;
  bool rigStateKnown() const { return m_rigStateKnown; }
  // The window's own band change is recent: a band the rig reports now is
  // the rig still settling on it, not one the operator turned it to.
  bool ownBandChangeSettling() const
  {
    return m_bandChangeClock.isValid() && m_bandChangeClock.elapsed() < 3000;
  }
  // The rig's last report, StationState's.
  Transceiver::TransceiverState const &rigState() const;

  void displayDialFrequency();
  // The dial label's wheel and clicks; true when the event was taken.
  bool dialWheel(QWheelEvent *e);
  bool dialClick(QMouseEvent *e);
  void dialStep(qint64 delta);
  void applyDialWheel();
  int dialStepAt(int x) const;
  quint64 pendingDial() const { return m_pendingDial; }

  // Band buttons.
  void scheduleBandButtons();
  void rebuildBandButtons();
  void highlightBandButton();
  void selectBandButton(quint64 f);
  QList<QPushButton *> bandButtons() const { return m_bandButtons; }
  void showBandChannels(QPushButton *button, QPoint const &pos);

  // The dial the operator was monitoring, saved as "DialFreq".
  quint64 monitoredDial() const { return m_monitoredDial; }
  void setMonitoredDial(quint64 hz);
  // Monitor switched back on returns to the dial last listened on.
  void returnToMonitoredDial();
  QString lastBand() const { return m_lastBand; }

signals:
  // After every rebuild of the band buttons (band hopping rebuilds its list).
  void bandButtonsRebuilt();
  // A band change to another mode than FT8 or onto a standard FT8
  // frequency: Hound mode goes off.
  void houndModeEnds();
  // The decoder: a Tx-background pass stops (the reason, the new dial, the
  // mode), the panes are erased, the QSO history starts again.
  void txBackgroundToAbort(QString const &reason, quint64 dialHz, QString const &mode);
  void panesToErase();
  void qsoHistoryToReset();
  // The keying: Enable Tx off as its button does, the rig tuned to the dial,
  // the XIT worked out again for the Tx audio frequency, the band's Tx power
  // and the Tx power saved at the last exit.
  void enableTxToSwitchOff();
  void rigToTune();
  void xitToSet();
  void bandTxPowerToApply(QString const &band);
  void savedTxPowerToTake();
  // Band hopping stops (the reason for the status bar).
  void hoppingToStop(QString const &reason);
  // The mode is to be switched to, for a scheduler entry or a hop.
  void modeToRun(QString const &mode);
  // The rig came on line: the mode in force is applied again, the program's
  // own band change while it is.
  void modeToReapply(QString const &mode);
  // Monitor as its button's click sets it; Monitor back on where the
  // operator had switched it off.
  void monitorToSet(bool on);
  void monitoringToResume();
  // The companions: PSK Reporter's queue sent, its station record for a
  // band, the Status and the status file.
  void pskReportToSend();
  void pskLocalToSet(QString const &band);
  void statusChanged();
  // The contact logged last moves back by so many seconds.
  void lastLoggedToMoveBack(qint64 seconds);
  // The rig lamp's colour and the SWR reported.
  void rigLampToSet(QString const &colour);
  void swrToShow(unsigned swr);
  // The DX station is cleared (the reason for the debug record).
  void dxToClear(QString const &reason);
  // The waterfall's band and dial (MHz).
  void rxBandToShow(QString const &band);
  void waterfallDialToSet(double mhz);

private:
  // Each report of the rig, with the one before it.
  void rigUpdate(Transceiver::TransceiverState const &s, Transceiver::TransceiverState const &old);
  // The label shows the state's dial, in the colours of its distance from
  // the nearest working frequency.
  void drawDialLabel();
  // The transmission has ended and the rig is released: a retune that
  // push-to-talk held back is carried out now, to the band chosen last.
  void retuneAfterTx();
  // The window's dial, the combo's validator and the transmit dial take f,
  // and the band's button shows it.
  void takeDial(quint64 f);
  // The same, and the rig is asked there with its split offset.
  void tuneDialTo(quint64 f);
  QString bandOf(quint64 f) const;
  quint64 comboFrequency(int index) const;
  // The combo shows that band, "OOB" in its colours for none.
  void showComboBand(QString const &band);
  bool dialWheelHolding() const;
  void writeDialHeader();
  // The readings the operator asked the rig for: signal level, output
  // power and SWR, shown when they change.
  void showReadings(Transceiver::TransceiverState const &old,
                    Transceiver::TransceiverState const &s);
  // The contact logged last is no longer one of this band: its call is
  // forgotten and its time moved back by seven periods.
  void forgetLastLogged();

  View const m_view;
  StationState &m_state;
  Configuration &m_config;
  KOVADateTime &m_clock;
  AllTxtLines &m_allTxt;
  TxHalt &m_halt;
  Readings const m_readings;

  bool m_rigStateKnown {false};
  quint64 m_headerDial {145000000};
  quint64 m_txDial {0};

  bool m_bandChangeRequested {false};
  QElapsedTimer m_bandChangeClock;
  quint64 m_lastBandChangeDial {0};
  QString m_lastBandChangeMode;
  quint64 m_monitoredDial {14076000};
  bool m_deferredRetune {false};
  quint64 m_deferredDial {0};
  int m_bandChangePhase {0};
  bool m_bandChangedInPeriod {false};
  LiveFrequencyValidator *m_validator {nullptr};
  // The operator has typed into the combo since its text was last set.
  bool m_comboEdited {false};
  // The dial the combo's validator reads: the window's dial.
  quint64 m_validatorDial {0};

  quint64 m_pendingDial {0};
  QElapsedTimer m_wheelClock;
  QTimer m_settleTimer;
  int m_wheelAngle {0};
  QString m_lastBand;
  bool m_rigBandSeen {false};
  // No report of the rig has come yet since the window was built.
  bool m_startingUp {true};

  QList<QPushButton *> m_bandButtons;
  QPointer<QMenu> m_bandChannelMenu;
  QTimer m_bandButtonsTimer;
  QObject *m_watchedFrequencies {nullptr};
  QList<QMetaObject::Connection> m_watchConnections;
};

#endif
