// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_FREQUENCYDIALOG_H
#define KOVA_SETTINGS_FREQUENCYDIALOG_H

#include <QDialog>

#include "core/frequencylist.h"

class QAbstractItemModel;
class QComboBox;
class QPushButton;
class FrequencyLineEdit;

// Asks for one working-frequency row: region, mode and frequency in MHz.
// The modes offered are those of the model given, so the contest list's
// dialog offers only the contest modes.
class FrequencyDialog final : public QDialog
{
  Q_OBJECT

public:
  FrequencyDialog(IARURegions *regions, QAbstractItemModel *modes, QWidget *parent = nullptr);

  // The row entered, not preferred.
  FrequencyList_v2::Item item() const;

private:
  QComboBox *m_region;
  QComboBox *m_mode;
  FrequencyLineEdit *m_frequency;
  QPushButton *m_ok;
};

#endif
