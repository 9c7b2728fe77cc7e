// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/automation/wanted_control.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "mainwindow/look/style/input_alphabets.h"
#include "mainwindow/station/dx_spot.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"

namespace
{
  // A list is built only once the text is longer than this: a call needs
  // three characters, a prefix two, a grid four, a country one.
  int const longer_than[] = {2, 0, 1, 3};

  // The split is on commas and the match is exact. Only the first matching entry is removed:
  // removing "W2XYZ" from "K1ABC,W2XYZ" leaves "K1ABC". With no match the text is left untouched.
  bool removeWanted(QLineEdit *field, const QString &key)
  {
    QStringList entries = field->text().split(QLatin1Char(','));
    const int at = entries.indexOf(key);
    if (at < 0) {
      return false;
    }
    entries.removeAt(at);
    field->setText(entries.join(QLatin1Char(',')));
    return true;
  }
}

namespace
{
  // The state's number of a field's list.
  int state_list(WantedControl::Field field)
  {
    switch (field) {
    case WantedControl::call:
      return StationState::WantedCalls;
    case WantedControl::country:
      return StationState::WantedCountries;
    case WantedControl::prefix:
      return StationState::WantedPrefixes;
    case WantedControl::grid:
      return StationState::WantedGrids;
    // fields has no list of its own and falls through to WantedLists.
    case WantedControl::fields:
      break;
    }
    return StationState::WantedLists;
  }
}

WantedControl::WantedControl(View const &view, StationState &state)
  : m_view {view}
  , m_state {state}
{}

// Reads the list back from the state, which holds it after wantedChanged.
QStringList WantedControl::list(Field field) const
{
  return m_state.wantedList(state_list(field));
}

void WantedControl::setupValidators(QObject *parent)
{
  // Every validator is parented to parent, which owns them. The call and prefix fields share a
  // single validator.
  auto validator = [parent](QRegularExpression const &re) {
    return new QRegularExpressionValidator {re, parent};
  };
  auto *wanted_call = validator(input_alphabets::wanted_call());
  m_view.call->setValidator(wanted_call);
  m_view.prefix->setValidator(wanted_call);
  m_view.country->setValidator(validator(input_alphabets::wanted_country()));
  m_view.grid->setValidator(validator(input_alphabets::wanted_grid()));
}

void WantedControl::setupSpotRow()
{
  // The spot row starts hidden, and its label shows plain text only.
  showSpot(false);
  m_view.spotLabel->setTextFormat(Qt::PlainText);
}

void WantedControl::showWanted(bool shown)
{
  for (QWidget *widget :
       {static_cast<QWidget *>(m_view.callLabel), static_cast<QWidget *>(m_view.call),
        static_cast<QWidget *>(m_view.countryLabel), static_cast<QWidget *>(m_view.country),
        static_cast<QWidget *>(m_view.prefixLabel), static_cast<QWidget *>(m_view.prefix),
        static_cast<QWidget *>(m_view.gridLabel), static_cast<QWidget *>(m_view.grid),
        static_cast<QWidget *>(m_view.clearCallAtLog),
        static_cast<QWidget *>(m_view.clearGridAtLog)})
    widget->setVisible(shown);
}

void WantedControl::showSpot(bool shown)
{
  for (QWidget *widget :
       {static_cast<QWidget *>(m_view.spotLabel), static_cast<QWidget *>(m_view.spotEditLabel),
        static_cast<QWidget *>(m_view.spotEdit), static_cast<QWidget *>(m_view.propagationLabel),
        static_cast<QWidget *>(m_view.propagation)})
    widget->setVisible(shown);
}

void WantedControl::removeLogged(QString const &call, QString const &grid)
{
  if (m_view.clearCallAtLog->isChecked()) {
    removeWanted(m_view.call, call);
  }
  // The length check trims the grid, but the removal matches the grid exactly as given.
  if (m_view.clearGridAtLog->isChecked() && grid.trimmed().size() == 4) {
    removeWanted(m_view.grid, grid);
  }
}

QString WantedControl::spotInfo() const
{
  return dx_spot::info_of_label(m_view.spotLabel->text());
}

QLineEdit *WantedControl::field(Field which) const
{
  // Both grid and the out-of-range fields give the grid field.
  switch (which) {
  case call:
    return m_view.call;
  case country:
    return m_view.country;
  case prefix:
    return m_view.prefix;
  case grid:
  case fields:
    break;
  }
  return m_view.grid;
}

void WantedControl::wantedChanged(Field which, QString const &text)
{
  // The range check guards the m_texts and longer_than indexing that follows.
  if (which < call || which >= fields)
    return;
  m_texts[which] = wanted_fields::cleaned(text);
  auto *edit = field(which);
  // When cleaning changed the text, the field is rewritten with its cursor kept, and the list is
  // left alone. The list is set only once the field already holds the cleaned text.
  if (edit->text() != m_texts[which]) {
    int const cursor = edit->cursorPosition();
    edit->setText(m_texts[which]);
    edit->setCursorPosition(cursor);
    return;
  }
  // longer_than is indexed in field order: call 2, country 0, prefix 1, grid 3. A grid "FN3" is 3
  // characters, not longer than 3.
  m_state.setWantedList(state_list(which),
                        wanted_fields::list_of(m_texts[which], longer_than[which]));
}

void WantedControl::setSpotSources(SpotSources const &sources)
{
  // A later call replaces earlier sources. Until the first call, spot text changes do nothing.
  m_spotSources.emplace(sources);
}

void WantedControl::spotTextChanged(QString const &comment)
{
  if (!m_spotSources)
    return;
  auto const &from = *m_spotSources;
  wanted_fields::Spot spot;
  spot.comment = comment;
  spot.propagation = m_view.propagation->text();
  spot.modeTx = from.state.modeTx();
  spot.myGrid = from.config.my_grid();
  spot.dxGrid = from.state.dxGrid();
  spot.distance = from.distance->text();
  // The report callback is optional; without it the report is empty.
  spot.report = from.report ? from.report() : QString {};
  spot.hound = from.state.houndMode();
  spotChanged(spot);
}

void WantedControl::respot()
{
  // Rebuilds the label from the spot edit's current text with fresh values from the sources.
  spotTextChanged(m_view.spotEdit->text());
}

void WantedControl::spotChanged(wanted_fields::Spot const &spot)
{
  m_spotText = spot.comment;
  m_view.spotLabel->setText(wanted_fields::info_label(spot));
}

bool WantedControl::propagationChanged(QString const &text)
{
  // Returns false when the text is already upper case. Otherwise it writes the upper-case text
  // back with the cursor kept and returns true.
  QString const upper = text.toUpper();
  if (upper == text)
    return false;
  int const cursor = m_view.propagation->cursorPosition();
  m_view.propagation->setText(upper);
  m_view.propagation->setCursorPosition(cursor);
  return true;
}
