// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/sample_styles.h"

#include "core/radio.h"
#include "settings/colours.h"

namespace sample_styles
{
  namespace
  {
    using F = Family;
    using C = Column;
  }

  // Forty-eight rows: three message samples, fourteen tier and three worked samples for the cq
  // column, then fourteen tier samples each for my_call and standard_call. A std::array with fewer
  // initialisers still compiles and leaves the trailing rows zeroed, so the size must match the
  // list when rows change. Message rows carry a null row key, which sheet() never reads for that
  // family.
  std::array<Sample, 48> const samples {{
      {"labCQ", F::message, C::cq, nullptr},
      {"labMyCall", F::message, C::my_call, nullptr},
      {"labStandardCall", F::message, C::standard_call, nullptr},
      {"labNewCQZ", F::tier, C::cq, "colorNewCQZ"},
      {"labNewCQZBand", F::tier, C::cq, "colorNewCQZBand"},
      {"labNewITUZ", F::tier, C::cq, "colorNewITUZ"},
      {"labNewITUZBand", F::tier, C::cq, "colorNewITUZBand"},
      {"labNewDXCC", F::tier, C::cq, "colorNewDXCC"},
      {"labNewState", F::tier, C::cq, "colorNewState"},
      {"labNewDXCCBand", F::tier, C::cq, "colorNewDXCCBand"},
      {"labNewStateBand", F::tier, C::cq, "colorNewStateBand"},
      {"labNewGrid", F::tier, C::cq, "colorNewGrid"},
      {"labNewGridBand", F::tier, C::cq, "colorNewGridBand"},
      {"labNewPx", F::tier, C::cq, "colorNewPx"},
      {"labNewPxBand", F::tier, C::cq, "colorNewPxBand"},
      {"labNewCall", F::tier, C::cq, "colorNewCall"},
      {"labNewCallBand", F::tier, C::cq, "colorNewCallBand"},
      {"labWorkedCall", F::worked, C::cq, "colorWorkedCall"},
      {"labWorkedMcCall", F::worked, C::my_call, "colorWorkedCall"},
      {"labWorkedScCall", F::worked, C::standard_call, "colorWorkedCall"},
      {"labNewMcCQZ", F::tier, C::my_call, "colorNewCQZ"},
      {"labNewMcCQZBand", F::tier, C::my_call, "colorNewCQZBand"},
      {"labNewMcITUZ", F::tier, C::my_call, "colorNewITUZ"},
      {"labNewMcITUZBand", F::tier, C::my_call, "colorNewITUZBand"},
      {"labNewMcDXCC", F::tier, C::my_call, "colorNewDXCC"},
      {"labNewMcState", F::tier, C::my_call, "colorNewState"},
      {"labNewMcDXCCBand", F::tier, C::my_call, "colorNewDXCCBand"},
      {"labNewMcStateBand", F::tier, C::my_call, "colorNewStateBand"},
      {"labNewMcGrid", F::tier, C::my_call, "colorNewGrid"},
      {"labNewMcGridBand", F::tier, C::my_call, "colorNewGridBand"},
      {"labNewMcPx", F::tier, C::my_call, "colorNewPx"},
      {"labNewMcPxBand", F::tier, C::my_call, "colorNewPxBand"},
      {"labNewMcCall", F::tier, C::my_call, "colorNewCall"},
      {"labNewMcCallBand", F::tier, C::my_call, "colorNewCallBand"},
      {"labNewScCQZ", F::tier, C::standard_call, "colorNewCQZ"},
      {"labNewScCQZBand", F::tier, C::standard_call, "colorNewCQZBand"},
      {"labNewScITUZ", F::tier, C::standard_call, "colorNewITUZ"},
      {"labNewScITUZBand", F::tier, C::standard_call, "colorNewITUZBand"},
      {"labNewScDXCC", F::tier, C::standard_call, "colorNewDXCC"},
      {"labNewScState", F::tier, C::standard_call, "colorNewState"},
      {"labNewScDXCCBand", F::tier, C::standard_call, "colorNewDXCCBand"},
      {"labNewScStateBand", F::tier, C::standard_call, "colorNewStateBand"},
      {"labNewScGrid", F::tier, C::standard_call, "colorNewGrid"},
      {"labNewScGridBand", F::tier, C::standard_call, "colorNewGridBand"},
      {"labNewScPx", F::tier, C::standard_call, "colorNewPx"},
      {"labNewScPxBand", F::tier, C::standard_call, "colorNewPxBand"},
      {"labNewScCall", F::tier, C::standard_call, "colorNewCall"},
      {"labNewScCallBand", F::tier, C::standard_call, "colorNewCallBand"},
  }};

  char const *column_key(Column column)
  {
    // No default label, so an added Column can draw a compiler warning instead of silently taking
    // the cq key; the return after the switch also covers a value outside the enumerators.
    switch (column) {
    case Column::my_call:
      return "colorMyCall";
    case Column::standard_call:
      return "colorStandardCall";
    case Column::cq:
      break;
    }
    return "colorCQ";
  }

  QString white(bool dark)
  {
    // Like every fixed colour here, passed through Radio::convert_dark with the dark flag rather
    // than used as it is.
    return Radio::convert_dark(QStringLiteral("#ffffff"), dark);
  }

  namespace
  {
    QString name_of(QVector<QColor> const &colours, char const *light_key, bool dark)
    {
      // The colour comes from the light key's slot for the chosen theme; QVector::value gives a
      // default-constructed QColor for a slot outside the vector instead of failing.
      return colours.value(highlight_colors::slot_of(light_key, dark)).name();
    }

    // Whole templates, so that each sheet is one substitution of %1 and %2.
    QLatin1String worked_template(Options const &options)
    {
      // Strike-through wins over underline when both are set; inverse swaps which of %1 and %2 is
      // the background in each template.
      if (options.struck)
        return options.inverse ? QLatin1String {"background: %2;color: %1;text-decoration: "
                                                "line-through"}
                               : QLatin1String {"background: %1;color: %2;text-decoration: "
                                                "line-through"};
      if (options.underlined)
        return options.inverse
                   ? QLatin1String {"background: %2;color: %1;text-decoration: underline"}
                   : QLatin1String {"background: %1;color: %2;text-decoration: underline"};
      return options.inverse ? QLatin1String {"background: %2;color: %1"}
                             : QLatin1String {"background: %1;color: %2"};
    }
  }

  QString sheet(Sample const &sample, QVector<QColor> const &colours, Options const &options,
                bool dark)
  {
    // type is the column colour; with inverse off it is the text colour of every family.
    auto const type = name_of(colours, column_key(sample.column), dark);
    switch (sample.family) {
    case Family::message:
      // The placeholder order here is the opposite of the tier template: with inverse off, %2
      // (white) is the background and %1 (the column colour) the text.
      return QString {options.inverse ? QLatin1String {"background: %1;color: %2"}
                                      : QLatin1String {"background: %2;color: %1"}}
          .arg(type, white(dark));
    case Family::tier:
      // Example: labNewMcDXCC with inverse off gives "font-weight: bold;background:
      // <colorNewDXCC>;color: <colorMyCall>", each colour taken from its slot for the current
      // theme.
      return QString {options.inverse
                          ? QLatin1String {"font-weight: bold;background: %2;color: %1"}
                          : QLatin1String {"font-weight: bold;background: %1;color: %2"}}
          .arg(name_of(colours, sample.row_key, dark), type);
    case Family::worked:
      break;
    }
    // Worked samples fill with the row colour only when worked_color is set, otherwise with white;
    // the text stays the column colour.
    auto const fill = options.worked_color ? name_of(colours, sample.row_key, dark) : white(dark);
    return QString {worked_template(options)}.arg(fill, type);
  }

  QString tx_sheet(QVector<QColor> const &colours, bool dark)
  {
    // Only the background is set, so the text keeps its inherited colour.
    return QStringLiteral("background: %1").arg(name_of(colours, "colorTxMsg", dark));
  }

  QString test_ptt_sheet(bool dark)
  {
    // The style applies only while the button is checked; unchecked it keeps its normal look.
    return QStringLiteral("QPushButton:checked { background-color: %1; border-style: outset; "
                          "border-width: 1px; border-radius: 5px; border-color: %2; min-width: "
                          "5em; padding: 3px;}")
        .arg(Radio::convert_dark(QStringLiteral("#ff0000"), dark),
             Radio::convert_dark(QStringLiteral("#000000"), dark));
  }

  QString macros_list_sheet(bool dark)
  {
    auto const c = [dark](char const *colour) {
      return Radio::convert_dark(QLatin1String {colour}, dark);
    };
    // One multi-argument arg() call fills %1 to %8 in a single pass, so a substituted colour is
    // never itself scanned for placeholders; the eight colours are given in placeholder order.
    return QStringLiteral(
               "QListView { show-decoration-selected: 1; } QListView::item:alternate { "
               "background: %1; } QListView::item:selected { border: 1px solid %2; } "
               "QListView::item:selected:!active { background: qlineargradient(x1: 0, y1: 0, x2: "
               "0, y2: 1, stop: 0 %3, stop: 1 %4); } QListView::item:selected:active { "
               "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 %5, stop: 1 %6); "
               "} QListView::item:hover { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
               "stop: 0 %7, stop: 1 %8); }")
        .arg(c("#eeeeee"), c("#6a6ea9"), c("#abafe5"), c("#8588b2"), c("#6a6ea9"), c("#888dd9"),
             c("#fafbfe"), c("#dcdef1"));
  }

  QString save_path_sheet(bool dark)
  {
    // The same converted white that message samples use as their background when inverse is off.
    return QStringLiteral("background-color: %1").arg(white(dark));
  }
}
