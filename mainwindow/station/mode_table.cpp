// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/mode_table.h"

#include <QCoreApplication>

namespace mode_table
{
  std::vector<Row> const &rows()
  {
    // A function-local static built on the first call and never changed, so pointers from find
    // stay valid for the program's life. JT9+JT65 shares JT65's Modes value and button text but
    // enables the Tx-mode button. Only the WSPR-2 text is marked for translation.
    static std::vector<Row> const table {
        {"FT8", "actionFT8", Modes::FT8, TxMode::own, StopStep::fixed, 50, "Tx FT8 ~", false, true,
         15.0},
        {"FT4", "actionFT4", Modes::FT4, TxMode::own, StopStep::fixed, 21, "Tx FT4 :", false, true,
         7.5},
        {"FT2", "actionFT2", Modes::FT2, TxMode::own, StopStep::fixed, 22, "Tx FT2 ;", false, true,
         3.75},
        {"JT65", "actionJT65", Modes::JT65, TxMode::press_to_jt65, StopStep::minute, 0,
         "Tx JT65  #", false, false, 60.0},
        {"JT9+JT65", "actionJT9_JT65", Modes::JT65, TxMode::jt65, StopStep::minute, 0, "Tx JT65  #",
         true, false, 60.0},
        {"JT9", "actionJT9", Modes::JT9, TxMode::press_to_jt9, StopStep::minute, 0, "Tx JT9  @",
         false, false, 60.0},
        {"T10", "actionT10", Modes::T10, TxMode::own, StopStep::minute, 0, "Tx T10  +", false,
         false, 60.0},
        {"MSK144", "actionMSK144", Modes::MSK144, TxMode::own, StopStep::unchanged, 0,
         "Tx MSK144 &&", false, true, 0.0},
        {"WSPR-2", "actionWSPR_2", Modes::WSPR, TxMode::wspr, StopStep::fixed, 396,
         QT_TRANSLATE_NOOP("MainWindow", "Tx WSPR"), false, false, 120.0},
    };
    return table;
  }

  Row const *find(QString const &name)
  {
    // A linear search over the rows with an exact comparison, so "ft8" finds none.
    for (auto const &row : rows())
      if (name == QLatin1String(row.name))
        return &row;
    return nullptr;
  }

  std::optional<int> stop_half_symbol(Row const &row, bool decodeAt52s)
  {
    switch (row.stopKind) {
    case StopStep::fixed:
      // For example, FT8 gives 50 and WSPR-2 gives 396.
      return row.stopHSym;
    case StopStep::minute:
      return decodeAt52s ? 179 : 173;
    case StopStep::unchanged:
      break;
    }
    // MSK144 lands here; no value tells the caller to keep its current stop half-symbol.
    return std::nullopt;
  }

  MskPeriodKey msk_period_key(QString const &band)
  {
    // Only these exact band names match; any other band, including an empty one, uses the general
    // period.
    if (band == QLatin1String("2m"))
      return MskPeriodKey::twoMetre;
    if (band == QLatin1String("6m") || band == QLatin1String("4m"))
      return MskPeriodKey::sixMetre;
    return MskPeriodKey::general;
  }

  int symbol_samples(QString const &mode)
  {
    // FT2 uses half of the 6912 default and MSK144 its own 7168; every other mode gets 6912.
    if (mode == QLatin1String("FT2"))
      return 3456;
    if (mode == QLatin1String("MSK144"))
      return 7168;
    return 6912;
  }

  MinButton min_button(QString const &mode, bool txFirst)
  {
    // Tested first, so every mode starting with WSPR gets the grey N/A face whatever txFirst is.
    if (mode.startsWith(QLatin1String("WSPR")))
      return {QStringLiteral("N/A"), QStringLiteral("#bebebe")};
    QString const colour = txFirst ? QStringLiteral("#96ffff") : QStringLiteral("#ffff96");
    // pair takes the first text for txFirst and the second otherwise; both faces share the colour
    // chosen above.
    auto const pair = [&](char const *first, char const *second) {
      return MinButton {QLatin1String(txFirst ? first : second), colour};
    };
    if (mode == QLatin1String("FT8"))
      return pair("TX 00/30", "TX 15/45");
    if (mode == QLatin1String("FT2"))
      return pair("TX 0.0", "TX 3.75");
    // Must come after the FT8 and FT2 tests, since those also start with "FT"; it catches FT4 and
    // any other FT mode.
    if (mode.startsWith(QLatin1String("FT")))
      return pair("TX 00", "TX 7.5");
    if (mode == QLatin1String("MSK144"))
      return pair("TX 1st", "TX 2nd");
    // The JT modes and T10 fall to the translated Even/Odd words.
    return {txFirst ? QCoreApplication::translate("MainWindow", "TX Even")
                    : QCoreApplication::translate("MainWindow", "TX Odd"),
            colour};
  }

  QString header_columns(QString const &mode)
  {
    // FT modes get two more blanks after UTC than the default header. MSK144 shows T where the
    // others show DT.
    if (mode.startsWith(QLatin1String("FT")))
      return QStringLiteral("UTC     dB   DT ");
    if (mode == QLatin1String("MSK144"))
      return QStringLiteral("UTC     dB    T ");
    return QStringLiteral("UTC   dB   DT ");
  }

  QString progress_format(double period)
  {
    // %v is QProgressBar's current-value placeholder. For example, 15.0 gives "%v/15", 7.5 gives
    // "%v/7.5" and 3.75 gives "%v/3.75".
    return QStringLiteral("%v/") + QString::number(period, 'g', 6);
  }

  bool contest_mode(QString const &mode, bool ft8Only)
  {
    // FT4 counts only when ft8Only is false.
    return mode == QLatin1String("FT8") || (mode == QLatin1String("FT4") && !ft8Only);
  }

  bool contest_selects_ft8(QString const &mode, QString const &parkedMode, bool ft8Only)
  {
    // With a parked mode FT8 is always selected. Without one, FT8 is selected only when the live
    // mode is not already a contest mode; for example, FT4 with ft8Only false stays.
    return !parkedMode.isEmpty() || !contest_mode(mode, ft8Only);
  }

  QString mode_to_restore(QString const &parkedMode, QString const &mode)
  {
    return parkedMode.isEmpty() ? mode : parkedMode;
  }
}
