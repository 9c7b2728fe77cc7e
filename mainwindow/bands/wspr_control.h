// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_BANDS_WSPR_CONTROL_H
#define KOVA_MAINWINDOW_BANDS_WSPR_CONTROL_H

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include "core/noninheritingprocess.h"

class AllTxtLines;
class Configuration;
class KOVADateTime;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QMainWindow;
class QPushButton;
class QSettings;
class QSpinBox;
class StationState;
class WSPRBandHopping;

namespace window_settings
{
  struct Common;
}

// The WSPR periods on the window: before each period whether the station
// transmits in it and, with WSPR band hopping on, the band it moves to
// (with a short tune where the operator asked for one and the operator's
// band-switching program); after a transmission its line in
// WSPR_history.txt.
//
// Owns: the band-hopping scheduler and its dialog (m_hopping), the tune
// timer of a hop (m_tuneTimer) and the band-switching program's process
// (m_bandSwitchProcess). Writes the coming period's plan to StationState
// (wsprTxScheduled, wsprTunePeriod), which the keying reads.
//
// Owns the widgets of its View: the band hopping group box (its check is
// "hop"), the scheduler's push button, the Tx percentage, the Tx Next
// button, the upload check box and the Tx power (the companions and the
// transmit side read them from the form); the last four keep their values
// in the window's settings record, and the upload check box's colour
// follows StationState's dark style.
//
// Touches: the dial and whether a tune is on of StationState; the settings, the rig's state and the
// working frequencies through Configuration; the program clock; the status
// bar. The notices go to ALL.TXT through AllTxtLines. It calls no other
// concern: a hop's band (a row of the working frequencies, which the band
// combo shows) and its tune, as the Tune button keys one, it asks for by
// its signals, which the window wires to the dial and the keying.
class WsprControl : public QObject
{
  Q_OBJECT

public:
  // The widgets it owns.
  struct View
  {
    QGroupBox *bandHopping;
    QPushButton *bandHoppingSchedule;
    QSpinBox *txPercent;
    QAbstractButton *txNext;
    QCheckBox *uploadSpots;
    QComboBox const *txPower;
  };

  WsprControl(View const &view, QMainWindow &window, StationState &state, Configuration &config,
              KOVADateTime &clock, QSettings *settings, QDir const &dataDir, AllTxtLines &allTxt,
              window_settings::Common &common);
  ~WsprControl() override;

  // Plans the coming period.
  void WSPR_scheduling();
  // One line of WSPR_history.txt: count -1 for a transmission.
  void WSPR_history(quint64 dial, int count);

  // A hop's tune for the coming period is over once that period has begun.
  void endTunePeriod();
  // The end of a hop's tune is still to come.
  bool hopTuneDue() const { return m_tuneTimer.isActive(); }
  WSPRBandHopping *bandHopping() const { return m_hopping.get(); }

signals:
  // A hop moves to this row of the working frequencies; the dial has moved
  // once the signal returns.
  void bandRowChosen(int row);
  // A hop's short tune is keyed (true) and ends (false).
  void tuneAsked(bool on);

private:
  void runBandSwitchProgram(QString const &band);

  View const m_view;
  QMainWindow &m_window;
  StationState &m_state;
  Configuration *m_config;
  KOVADateTime *m_clock;
  QDir m_dataDir;
  AllTxtLines &m_allTxt;
  window_settings::Common &m_common;
  std::unique_ptr<WSPRBandHopping> m_hopping;
  QTimer m_tuneTimer;
  NonInheritingProcess m_bandSwitchProcess;
};

#endif
