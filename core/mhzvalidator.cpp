// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mhzvalidator.h"

#include <QLocale>

QValidator::State MHzValidator::validate(QString &input, int &position) const
{
  const auto state = QDoubleValidator::validate(input, position);
  if (state != Acceptable)
    return state;
  bool ok = false;
  QLocale {}.toDouble(input, &ok);
  return ok ? Acceptable : Intermediate;
}
