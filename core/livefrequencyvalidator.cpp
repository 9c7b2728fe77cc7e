// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/livefrequencyvalidator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRegExp>

#include "core/bands.h"
#include "core/frequencylist.h"

namespace
{
  QRegExp entry_expression(const Bands *bands)
  {
    const QString marker = bands->data(QModelIndex {}, Qt::DisplayRole).toString();
    const QString point = QLocale {}.decimalPoint();
    // The pattern must match the whole entry and has four alternatives: the bands model's display
    // text at its invalid index, a band name of up to six digits and two decimals ending in m, mm
    // or cm ("20m", "70cm"), a plain MHz number with up to six decimals ("14.074"), or up to three
    // digits and six decimals ending in k ("76k").
    return QRegExp {marker + QStringLiteral(R"(|((\d{0,6}(\)") + point +
                    QStringLiteral(R"(\d{0,2})?)([Mm]{1,2}|([Cc][Mm])))|(\d{0,6}(\)") + point +
                    QStringLiteral(R"(\d{0,6})?)|(\d{0,3}(\)") + point +
                    QStringLiteral(R"(\d{0,6})?[Kk]))")};
  }
}

LiveFrequencyValidator::LiveFrequencyValidator(QComboBox *combo_box, const Bands *bands,
                                               const FrequencyList_v2 *frequencies,
                                               const Frequency *nominal_frequency, QWidget *parent)
  : QRegExpValidator {parent}
  , m_bands {bands}
  , m_frequencies {frequencies}
  , m_nominalFrequency {nominal_frequency}
  , m_comboBox {combo_box}
{
  setRegExp(entry_expression(bands));
}

LiveFrequencyValidator::~LiveFrequencyValidator() = default;

auto LiveFrequencyValidator::validate(QString &input, int &position) const -> State
{
  const auto state = QRegExpValidator::validate(input, position);
  // Invalid and Intermediate pass through unchanged.
  return state == Acceptable ? Intermediate : state;
}

void LiveFrequencyValidator::fixup(QString &input) const
{
  QRegExpValidator::fixup(input);
  // Text that the out-of-band marker starts with is left as typed: no signal is emitted and the
  // combo box is not touched.
  if (Bands::oob().startsWith(input))
    return;

  if (!input.contains(QLatin1Char {'m'}, Qt::CaseInsensitive)) {
    Frequency f;
    if (!input.contains(QLatin1Char {'k'}, Qt::CaseInsensitive)) {
      // A bare number is MHz, so "14.074" becomes 14074000 Hz.
      f = Radio::frequency(input, 6, QLocale {});
    } else {
      QString khz = input;
      khz.remove(QLatin1Char {'k'}, Qt::CaseInsensitive);
      // kHz are added to the whole MHz of the nominal frequency. With 14074000 Hz nominal, "76k"
      // gives 14000000 + 76000 = 14076000 Hz; without a nominal frequency they count from zero.
      const Frequency whole_mhz =
          m_nominalFrequency ? *m_nominalFrequency / 1000000u * 1000000u : 0u;
      f = Radio::frequency(khz, 3, QLocale {}) + whole_mhz;
    }
    const auto band = m_bands->find(f);
    // A frequency outside every band shows as the out-of-band marker, yet its frequency is still
    // emitted.
    input = band.isEmpty() ? Bands::oob() : band;
    Q_EMIT valid(f);
  } else {
    input = input.toLower();
    // Band names are written with a full stop ("1.25m"); in a locale with a
    // decimal comma the expression only lets "1,25m" be typed.
    const QChar point = QLocale {}.decimalPoint();
    if (point != QLatin1Char {'.'})
      input.replace(point, QLatin1Char {'.'});
    bool found = false;
    if (m_frequencies) {
      // The first listed frequency inside the typed band is emitted; a band with no listed
      // frequency clears the entry.
      for (const auto &item : m_frequencies->frequency_list()) {
        if (m_bands->find(item.frequency) == input) {
          found = true;
          Q_EMIT valid(item.frequency);
          break;
        }
      }
    }
    if (!found)
      input = QString {};
  }

  if (m_comboBox) {
    // The marker text gets the red warning style; any other text clears it.
    if (auto *line_edit = m_comboBox->lineEdit())
      line_edit->setStyleSheet(
          input == Bands::oob()
              ? QStringLiteral("QLineEdit {color: yellow; background-color : red;}")
              : QString {});
    m_comboBox->setCurrentText(input);
  }
}
