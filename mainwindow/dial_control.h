// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_DIAL_CONTROL_H
#define KOVA_MAINWINDOW_DIAL_CONTROL_H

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
class DecoderSession;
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
struct WindowConcerns;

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
// period (read), the call logged last (forgotten), the transmission and
// keying (listened to: a band change push-to-talk held back is carried out
// once the rig is released), the rig's reports (listened to), the dial
// shown (written; the label follows it) and the time of the last move of
// the dial (written); the rig through
// Configuration; the program clock. Writes ALL.TXT through AllTxtLines and
// halts through TxHalt.
// Asks DecoderSession to erase its panes, to stop a Tx-background pass and to start its
// QSO history again; tells by houndModeEnds that a band change ends Hound
// mode (the Hound mode action is HoundControl's). Reaches its peers through
// WindowConcerns: TransmitControl (Enable Tx off, the rig's split
// and frequencies, the band's Tx power), BandHopping and BandControl
// (stopped, or held while the program moves the station), ModeControl (the
// mode applied again), ReceiveControl (Monitor back on, or off), Companions
// (PSK Reporter's band and queue), LoggingControl (the last contact's time),
// WindowLook (the rig lamp, the SWR label, the last-logged label) and
// ReplyControl (the DX station cleared at a band change); draws on the
// waterfall.
// mode applied again, or the mode of a scheduler entry or hop where it is
// available), ReceiveControl (Monitor back on), Companions (PSK Reporter's
// band and queue, the Status and the status file), WindowLook (the rig lamp,
// the SWR label) and TransmitControl (the Tx level saved at the last exit).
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

  DialControl(View const &view, StationState &state, Configuration &config, KOVADateTime &clock,
              DecoderSession &decoder, AllTxtLines &allTxt, TxHalt &halt,
              WindowConcerns const &concerns, QObject *parent = nullptr);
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

private:
  // Each report of the rig, with the one before it.
  void rigUpdate(Transceiver::TransceiverState const &s, Transceiver::TransceiverState const &old);
  // The label shows the state's dial, in the colours of its distance from
  // the nearest working frequency.
  void drawDialLabel();
  // The transmission has ended and the rig is released: a retune that
  // push-to-talk held back is carried out now, to the band chosen last.
  void retuneAfterTx();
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
  // What the dial asks of its peers; each does nothing while that peer is
  // not there (a call during the set-up).
  bool pttBusy() const;
  void enableTxOff();
  // The contact logged last is no longer one of this band: its call is
  // forgotten and its time moved back by seven periods.
  void forgetLastLogged();
  // The rig tuned to the dial, and the split offset for the Tx audio
  // frequency worked out again.
  void setRig();
  void setXIT();
  void stopHopping(QString const &reason);
  bool hopping() const;
  bool holdHopping(bool hold);
  void setRigLamp(QString const &colour);
  void pskSendReport();
  void pskSetLocal(QString const &band);
  void resumeMonitoringIfOperatorStopped();
  void resetQsoHistory();
  void bandTxPower(QString const &band);

  View const m_view;
  StationState &m_state;
  Configuration &m_config;
  KOVADateTime &m_clock;
  DecoderSession &m_decoder;
  AllTxtLines &m_allTxt;
  TxHalt &m_halt;
  WindowConcerns const &m_concerns;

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
