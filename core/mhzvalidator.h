// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_MHZVALIDATOR_H
#define KOVA_CORE_MHZVALIDATOR_H

#include <QDoubleValidator>

// The validator of the frequency line edits: six decimals of MHz between the
// given bounds. It refuses what the double validator would pass but the
// locale cannot read back as a number.
class MHzValidator final : public QDoubleValidator
{
public:
  MHzValidator(double bottom, double top, QObject *parent)
    : QDoubleValidator {bottom, top, 6, parent}
  {}

  State validate(QString &input, int &position) const override;
};

#endif
