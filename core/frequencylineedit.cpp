// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/frequencylineedit.h"

#include <QLocale>

#include "core/mhzvalidator.h"

FrequencyLineEdit::FrequencyLineEdit(QWidget *parent)
  : QLineEdit {parent}
{
  // A tenth of the unsigned 64-bit hertz range, in MHz.
  setValidator(new MHzValidator {0., 1844674407370.955, this});
}

auto FrequencyLineEdit::frequency() const -> Frequency
{
  return Radio::frequency(text(), 6, QLocale {});
}

void FrequencyLineEdit::frequency(Frequency f)
{
  setText(Radio::frequency_MHz_string(f, QLocale {}));
}
