// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_BANDS_BAND_HOPPING_H
#define KOVA_MAINWINDOW_BANDS_BAND_HOPPING_H

#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "mainwindow/station/hop_list.h"

class AllTxtLines;
class QAction;
class Configuration;
class KOVADateTime;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSettings;
class QTabWidget;
class QWidget;
class StationState;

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
// Writes to StationState whether hopping runs (bandHopping, which the
// button shows) and whether a hop moves the station now (hopInProgress).
//
// Touches: the message tabs (View::tabs: adds its page "3" and shows it;
// the tabs themselves are the transmit messages'); the working frequencies,
// bands and region through Configuration; of StationState the dial and the
// mode, Enable Tx, transmitting, tuning, monitoring, a file decoding and
// Hound mode; the program clock. Has AllTxtLines write ALL.TXT.
//
// Asks the window: the status bar's message (see Host); through the Station
// functions it is given, the dial's move (which tells whether it moved),
// whether the rig's state is known and whether PTT is asked for. Tells by
// its signal that it started, which the window wires.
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

  // What a hop asks of the station: the dial moved to a frequency and mode
  // as the dial's own moves go (true when it moved; the mode is empty to
  // keep it; the refusal's text and the move's source for ALL.TXT), whether
  // the rig's state is known and whether PTT is asked for.
  struct Station
  {
    std::function<bool(QString const &mode, quint64 hz, QString const &refusal,
                       QString const &source)>
        qsyTo;
    std::function<bool()> rigStateKnown;
    std::function<bool()> pttRequested;
  };

  BandHopping(View const &view, StationState &state, Configuration &config, KOVADateTime &clock,
              Station const &station, AllTxtLines &allTxt, Host &host, QObject *parent = nullptr);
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

signals:
  // Hopping started. Wait and Call does not run while hopping: a start is a
  // change of its context, which the automation checks.
  void started();

private:
  void buildHopTab();
  void ticksChanged();
  QList<band_hopping::Row> rows() const;

  View const m_view;
  StationState &m_state;
  Configuration &m_config;
  KOVADateTime &m_clock;
  Station const m_station;
  AllTxtLines &m_allTxt;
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
