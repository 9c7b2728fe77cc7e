// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_STATIONDIALOG_H
#define KOVA_SETTINGS_STATIONDIALOG_H

#include <QDialog>

#include "core/stationlist.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class Bands;
class CandidateKeyFilter;
class FrequencyDeltaLineEdit;

// Asks for one station row: a band the table does not hold yet, the offset
// in MHz and the antenna.
class StationDialog final : public QDialog
{
  Q_OBJECT

public:
  StationDialog(StationList const *stations, Bands *bands, QWidget *parent = nullptr);

  // Offers the bands free at this moment.
  int exec() override;
  StationList::Station station() const;

private:
  CandidateKeyFilter *m_freeBands;
  QComboBox *m_band;
  FrequencyDeltaLineEdit *m_offset;
  QLineEdit *m_antenna;
  QPushButton *m_ok;
};

#endif
