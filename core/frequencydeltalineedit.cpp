// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/frequencydeltalineedit.h"

#include <QLocale>

#include "core/mhzvalidator.h"

FrequencyDeltaLineEdit::FrequencyDeltaLineEdit(QWidget *parent)
  : QLineEdit {parent}
{
  // A tenth of the signed 64-bit hertz range, in MHz.
  setValidator(new MHzValidator {-922337203685.4775, +922337203685.4775, this});
}

auto FrequencyDeltaLineEdit::frequency_delta() const -> FrequencyDelta
{
  return Radio::frequency_delta(text(), 6, QLocale {});
}

void FrequencyDeltaLineEdit::frequency_delta(FrequencyDelta d)
{
  setText(Radio::frequency_MHz_string(d, QLocale {}));
}
