// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_FREQUENCYDELTALINEEDIT_H
#define KOVA_CORE_FREQUENCYDELTALINEEDIT_H

#include <QLineEdit>

#include "core/radio.h"

// A line edit that holds a signed frequency difference (an offset) and shows
// it in MHz (default locale). The program's item-editor factory makes it the
// editor of every signed 64-bit cell, such as the station table's offsets.
class FrequencyDeltaLineEdit final : public QLineEdit
{
  Q_OBJECT
  // "FrequencyDelta" is registered as the name of Radio::FrequencyDelta.
  Q_PROPERTY(FrequencyDelta frequency_delta READ frequency_delta WRITE frequency_delta USER true)

public:
  using FrequencyDelta = Radio::FrequencyDelta;

  explicit FrequencyDeltaLineEdit(QWidget *parent = nullptr);

  FrequencyDelta frequency_delta() const;
  void frequency_delta(FrequencyDelta);
};

#endif
