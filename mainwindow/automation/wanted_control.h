// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_AUTOMATION_WANTED_CONTROL_H
#define KOVA_MAINWINDOW_AUTOMATION_WANTED_CONTROL_H

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "mainwindow/station/wanted_fields.h"

class Configuration;
class QCheckBox;
class QLabel;
class QLineEdit;
class QObject;
class StationState;

// The wanted-station fields and the spot line: the lists of wanted calls,
// countries, prefixes and grids the band activity pane marks decodes by,
// and the "info: " text the spot label shows and the DX-cluster spot sends.
//
// Owns: the wanted rows and the spot row of the form (View), each wanted
// field's cleaned text, the spot comment as typed (m_spotText). Writes each
// field's list to StationState (wantedList), where the decode road reads
// it.
// The layout shows and hides the rows through showWanted() and showSpot();
// the logging clears a logged station from the fields through
// removeLogged(); the DX-cluster spot reads spotInfo(). In the station
// window it reads what a spot comment is expanded with (SpotSources): the
// station's state, the settings, the distance label and the report of the
// transmit messages as the window hands it over.
class WantedControl
{
public:
  // The form's widgets this concern owns.
  struct View
  {
    QLabel *callLabel {nullptr};
    QLineEdit *call {nullptr};
    QLabel *countryLabel {nullptr};
    QLineEdit *country {nullptr};
    QLabel *prefixLabel {nullptr};
    QLineEdit *prefix {nullptr};
    QLabel *gridLabel {nullptr};
    QLineEdit *grid {nullptr};
    QCheckBox *clearCallAtLog {nullptr};
    QCheckBox *clearGridAtLog {nullptr};
    QLabel *spotLabel {nullptr};
    QLabel *spotEditLabel {nullptr};
    QLineEdit *spotEdit {nullptr};
    QLabel *propagationLabel {nullptr};
    QLineEdit *propagation {nullptr};
  };

  enum Field
  {
    call,
    country,
    prefix,
    grid,
    fields
  };

  WantedControl(View const &view, StationState &state);

  // The entry alphabets of the wanted fields.
  void setupValidators(QObject *parent);
  // The spot row starts hidden; its label shows the comment as typed.
  void setupSpotRow();
  void showWanted(bool shown);
  void showSpot(bool shown);
  // A contact was logged: the call (as the mode's messages carry it) and a
  // four-character grid leave the wanted fields when the operator asked
  // for it.
  void removeLogged(QString const &call, QString const &grid);
  // The spot line's information, as the DX-cluster spot sends it.
  QString spotInfo() const;

  // A wanted field's text changed. A text that is not yet clean is put back
  // cleaned, which runs this again with the clean text; only that builds
  // the list.
  void wantedChanged(Field field, QString const &text);
  QStringList list(Field field) const;
  QString text(Field field) const { return m_texts[field]; }

  // What a spot comment is expanded with besides the propagation: the
  // station's Tx mode and DX grid, the own grid, the distance shown, the
  // Hound mode and the report of the standard messages (empty while there
  // are none). The station window's; without them the spot label does not
  // follow the comment.
  struct SpotSources
  {
    StationState const &state;
    Configuration const &config;
    QLabel const *distance;
    std::function<QString()> report;
  };
  void setSpotSources(SpotSources const &sources);
  // The spot comment changed: the label shows it expanded.
  void spotTextChanged(QString const &comment);
  // A field the comment is expanded from changed: the label again.
  void respot();

  // The spot comment changed, or a field it is expanded from.
  void spotChanged(wanted_fields::Spot const &spot);
  // Upper-cases the propagation field; true when the field was put back
  // upper-cased (its change then runs again).
  bool propagationChanged(QString const &text);
  QString spotText() const { return m_spotText; }

private:
  QLineEdit *field(Field which) const;

  View const m_view;
  StationState &m_state;
  std::optional<SpotSources> m_spotSources;
  QString m_texts[fields];
  QString m_spotText;
};

#endif
