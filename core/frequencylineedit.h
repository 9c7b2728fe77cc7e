// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_FREQUENCYLINEEDIT_H
#define KOVA_CORE_FREQUENCYLINEEDIT_H

#include <QLineEdit>

#include "core/radio.h"

// A line edit that holds a frequency and shows it in MHz (default locale).
// Its user property is the frequency, so item delegates move values through
// it; the program's item-editor factory makes it the editor of every
// unsigned 64-bit cell.
class FrequencyLineEdit final : public QLineEdit
{
  Q_OBJECT
  // "Frequency" is registered as the name of Radio::Frequency.
  Q_PROPERTY(Frequency frequency READ frequency WRITE frequency USER true)

public:
  using Frequency = Radio::Frequency;

  explicit FrequencyLineEdit(QWidget *parent = nullptr);

  Frequency frequency() const;
  void frequency(Frequency);
};

#endif
