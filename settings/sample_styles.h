// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_SAMPLE_STYLES_H
#define KOVA_SETTINGS_SAMPLE_STYLES_H

#include <array>

#include <QColor>
#include <QString>
#include <QVector>

// The style sheets of the settings dialog's colour samples: one label per
// message kind and highlight colour, showing "Q0XYZ" as a decoded line of
// that kind would look. Pure: the colours come in as the 38 slots of
// highlight_colors, the options as they stand (live at the fill, staged
// while the operator edits).
namespace sample_styles
{
  // How a sample takes its colours: a message kind on white, a tier's
  // highlight (bold), or the worked-before style (worked colour or white,
  // struck or underlined).
  enum class Family
  {
    message,
    tier,
    worked
  };

  // The text colour a sample shows: its column in the colour grid.
  enum class Column
  {
    cq,
    my_call,
    standard_call
  };

  struct Options
  {
    bool inverse {};       // text and fill change places
    bool worked_color {};  // worked samples on the worked colour, else white
    bool struck {};        // wins over underlined
    bool underlined {};
  };

  struct Sample
  {
    char const *name;  // the label's object name
    Family family;
    Column column;
    char const *row_key;  // fill slot (light key); nullptr for the messages
  };

  // The 48 samples other than the transmitted message, in the order they
  // are styled: the three message kinds, the first of every row, the worked
  // trio, then the "Mc" and the "Sc" of every row.
  extern std::array<Sample, 48> const samples;

  // The light key of a column's colour slot.
  char const *column_key(Column);

  // "#ffffff" in the form of the style.
  QString white(bool dark);

  // The sheet of one sample from the 38 colours (a missing slot reads as
  // an invalid colour, whose name is "#000000").
  QString sheet(Sample const &, QVector<QColor> const &colours, Options const &, bool dark);
  // The transmitted message: its fill only, never swapped.
  QString tx_sheet(QVector<QColor> const &colours, bool dark);

  // Three other widgets of the form whose colours follow the style.
  QString test_ptt_sheet(bool dark);
  QString macros_list_sheet(bool dark);
  QString save_path_sheet(bool dark);
}

#endif
