// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_WIDGETS_WFPALETTE_H
#define KOVA_WIDGETS_WFPALETTE_H

#include <QColor>
#include <QDir>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVector>

class QDataStream;
class QWidget;

// A waterfall palette: a short list of colours from the weakest signal
// (index 0) to the strongest, read from a ".pal" file (one "r;g;b" line per
// colour, at most 255 lines) and spread over the 256-entry colour table the
// plotters paint with.
//
// Reading and interpolating report failures as std::runtime_error carrying
// a translated message (throw_qstring); the waterfall window catches them.
// GUI thread only.
class WFPalette
{
public:
  // A distinct type, not a plain QList<QColor>, so that it has its own name
  // with the meta-type system ("WFPalette::Colours") without redeclaring the
  // platform's QList template for every other user of QList<QColor>.
  class Colours : public QList<QColor>
  {
  public:
    Colours() = default;
    Colours(QList<QColor> const &list)
      : QList<QColor>(list)
    {}
    Colours(std::initializer_list<QColor> list)
      : QList<QColor>(list)
    {}
  };

  WFPalette() = default;
  explicit WFPalette(QString const &file_path);
  explicit WFPalette(QList<QColor> const &colours);

  Colours const &colours() const { return m_colours; }

  // The 256-entry table; throws "Too many colours in palette." when the
  // list holds more than 256 colours.
  QVector<QColor> interpolate() const;

  // Runs the palette designer modally. On OK the list becomes the edited
  // one and the result is true; Cancel leaves it as it was. Import and
  // export failures are shown by the designer itself and never escape it.
  bool design(QWidget *parent = nullptr);

private:
  Colours m_colours;
};

Q_DECLARE_METATYPE(WFPalette::Colours)

QDataStream &operator<<(QDataStream &, WFPalette::Colours const &);
QDataStream &operator>>(QDataStream &, WFPalette::Colours &);

// Throws a std::runtime_error whose text is the message in the local 8-bit
// encoding.
[[noreturn]] void throw_qstring(QString const &message);

// The colours of a .pal file; throws on every failure with the file name
// and the line number in the message.
WFPalette::Colours load_palette(QString const &file_path);

// Writes the colours as "r;g;b" lines ended by LF, truncating the file.
// Throws "Error writing waterfall palette file ..." when it cannot.
void save_palette(QString const &file_path, QList<QColor> const &colours);

// The folder of the built-in palettes (":/Palettes"), one "<name>.pal" file
// each; makes sure the resources of this library are loaded.
QDir built_in_palettes();

// Registers WFPalette::Colours with the meta-type system under its own name
// and under "Colours", both with their stream operators, so that a settings
// value can hold the user palette. The settings library lies below this one
// and cannot see the type: main calls this right after register_types().
void register_widget_types();

#endif
