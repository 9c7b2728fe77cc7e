// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_LIVEFREQUENCYVALIDATOR_H
#define KOVA_CORE_LIVEFREQUENCYVALIDATOR_H

#include <QRegExpValidator>

#include "core/radio.h"

class Bands;
class FrequencyList_v2;
class QComboBox;
class QWidget;

// Validator of the main window's editable band combo box. The operator types
// a band name ("20m"), a frequency in MHz ("14.074") or an offset in kHz
// within the current MHz ("76k"); on completion fixup() turns the entry into
// the band shown and emits the frequency it stands for. Nothing is owned;
// the nominal frequency is kept current by the owner (the dial frequency).
class LiveFrequencyValidator final : public QRegExpValidator
{
  Q_OBJECT

public:
  using Frequency = Radio::Frequency;

  LiveFrequencyValidator(QComboBox *, const Bands *, const FrequencyList_v2 *,
                         const Frequency *nominal_frequency, QWidget *parent = nullptr);
  ~LiveFrequencyValidator() override;

  // Never reports Acceptable, so the line edit calls fixup() for every
  // completed entry.
  State validate(QString &input, int &position) const override;
  void fixup(QString &input) const override;

  Q_SIGNAL void valid(Frequency) const;

private:
  const Bands *m_bands;
  const FrequencyList_v2 *m_frequencies;
  const Frequency *m_nominalFrequency;
  QComboBox *m_comboBox;
};

#endif
