// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_WANTED_CONTROL_H
#define KOVA_MAINWINDOW_WANTED_CONTROL_H

#include <QString>
#include <QStringList>

#include "mainwindow/station/wanted_fields.h"

class QLineEdit;

namespace Ui
{
  class MainWindow;
}

// The wanted-station fields and the spot line: the lists of wanted calls,
// countries, prefixes and grids the band activity pane marks decodes by,
// and the "info: " text the spot label shows and the DX-cluster spot sends.
//
// Owns: each wanted field's cleaned text and list, the spot comment as
// typed (m_spotText).
//
// Touches: the form's wantedCall, wantedCountry, wantedPrefix, wantedGrid,
// propLineEdit and spotMsgLabel.
class WantedControl
{
public:
  enum Field
  {
    call,
    country,
    prefix,
    grid,
    fields
  };

  explicit WantedControl(Ui::MainWindow &ui);

  // A wanted field's text changed. A text that is not yet clean is put back
  // cleaned, which runs this again with the clean text; only that builds
  // the list.
  void wantedChanged(Field field, QString const &text);
  QStringList list(Field field) const { return m_lists[field]; }
  QString text(Field field) const { return m_texts[field]; }

  // The spot comment changed, or a field it is expanded from.
  void spotChanged(wanted_fields::Spot const &spot);
  // Upper-cases the propagation field; true when the field was put back
  // upper-cased (its change then runs again).
  bool propagationChanged(QString const &text);
  QString spotText() const { return m_spotText; }

private:
  QLineEdit *field(Field which) const;

  Ui::MainWindow *const ui;
  QString m_texts[fields];
  QStringList m_lists[fields];
  QString m_spotText;
};

#endif
