// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_BAND_HOPPING_H
#define KOVA_MAINWINDOW_BAND_HOPPING_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "mainwindow/station/hop_list.h"

class AllTxtLines;
class Automation;
class QAction;
class Configuration;
class DialControl;
class KOVADateTime;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSettings;
class QTabWidget;
class QWidget;
class StationState;
class TransmitControl;

// FT8, FT4 and FT2 band hopping on a page of the window's message tabs:
// one column of check boxes per mode, the interval and the "Band Hopping"
// button. While the button is down, a 250 ms timer hops at the top of every
// (even) minute of the program clock to the next ticked frequency after
// the current one, mode and dial together; a refusal of the moment stops
// it with its reason.
//
// Owns: the page and its widgets (m_page, m_list, m_button, m_interval,
// m_boxes), the ticked keys (m_ticked), what the grid was built from
// (m_signature), the timer and the minute of the last hop (m_hopMinute).
// Writes whether a hop moves the station now to StationState
// (hopInProgress).
//
// Touches: the message tabs (View::tabs: adds its page "3" and shows it;
// the tabs themselves are the transmit messages'); the working frequencies,
// bands and region through Configuration; of StationState the dial and the
// mode, Enable Tx, transmitting, tuning, monitoring, a file decoding and
// Hound mode; the program clock. Moves the station through DialControl, has Automation check
// Wait and Call's context and AllTxtLines write ALL.TXT; asks
// DialControl whether the rig's state is known and TransmitControl whether
// PTT is asked for.
//
// Asks the window: the status bar's message (see Host).
class BandHopping : public QObject
{
  Q_OBJECT

public:
  class Host
  {
  public:
    virtual void showStatusMessage(QString const &text, int ms) = 0;

  protected:
    ~Host() = default;
  };

  struct View
  {
    QTabWidget *tabs {nullptr};
  };

  // Wait and Call does not run while hopping: a start is a change of its
  // context, which automation checks.
  BandHopping(View const &view, StationState &state, Configuration &config, KOVADateTime &clock,
              DialControl &dial, Automation &automation, AllTxtLines &allTxt,
              TransmitControl const &transmit, Host &host, QObject *parent = nullptr);
  ~BandHopping() override;

  void readSettings(QSettings &settings);
  void writeSettings(QSettings &settings) const;

  void rebuildHopList();
  void hopButtonClicked(bool down);
  void hopRightClick();
  void hopTick();
  void hopNow();
  // Stops hopping while it is on; a reason goes to the status bar.
  void stopHopping(QString const &reason);
  bool hopping() const;
  bool inProgress() const;
  band_hopping::Gates gates() const;
  static QString refusalText(band_hopping::Refusal refusal);

  QWidget *page() const { return m_page; }
  QPushButton *button() const { return m_button; }
  QComboBox *interval() const { return m_interval; }
  QList<QCheckBox *> boxes() const { return m_boxes; }
  QStringList ticked() const { return m_ticked; }

private:
  void buildHopTab();
  void ticksChanged();
  QList<band_hopping::Row> rows() const;

  View const m_view;
  StationState &m_state;
  Configuration &m_config;
  KOVADateTime &m_clock;
  DialControl &m_dial;
  Automation &m_automation;
  AllTxtLines &m_allTxt;
  TransmitControl const &m_transmit;
  Host &m_host;

  QWidget *m_page {nullptr};
  QWidget *m_list {nullptr};
  QPushButton *m_button {nullptr};
  QComboBox *m_interval {nullptr};
  QList<QCheckBox *> m_boxes;
  QStringList m_ticked;
  QStringList m_signature;
  QTimer m_timer;
  int m_hopMinute {-1};
};

#endif
