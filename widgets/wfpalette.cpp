// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/wfpalette.h"

#include <stdexcept>

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTextStream>
#include <QVariant>

#include "core/streamlist.h"
#include "settings/metatypes.h"
#include "settings/store/stored_value.h"

namespace
{
  constexpr int max_file_lines = 255;
  constexpr int table_size = 256;
}

void throw_qstring(QString const &message)
{
  throw std::runtime_error {message.toLocal8Bit().constData()};
}

WFPalette::Colours load_palette(QString const &file_path)
{
  QFile file {file_path};
  if (!file.open(QIODevice::ReadOnly))
    throw_qstring(QObject::tr("Error opening waterfall palette file \"%1\": %2.")
                      .arg(file.fileName(), file.errorString()));
  WFPalette::Colours colours;
  QTextStream stream {&file};
  int line_number = 0;
  while (!stream.atEnd()) {
    auto const line = stream.readLine();
    ++line_number;
    if (line_number > max_file_lines)
      throw_qstring(QObject::tr("Error reading waterfall palette file \"%1:%2\" too many colors.")
                        .arg(file.fileName())
                        .arg(line_number));
    auto const parts = line.split(';', Qt::KeepEmptyParts);
    if (parts.size() != 3)
      throw_qstring(QObject::tr("Error reading waterfall palette file \"%1:%2\" invalid triplet.")
                        .arg(file.fileName())
                        .arg(line_number));
    int values[3];
    for (int i = 0; i < 3; ++i) {
      bool ok = false;
      values[i] = parts[i].trimmed().toInt(&ok, 10);
      if (!ok || values[i] < 0 || values[i] > 255)
        throw_qstring(QObject::tr("Error reading waterfall palette file \"%1:%2\" invalid color.")
                          .arg(file.fileName())
                          .arg(line_number));
    }
    colours << QColor {values[0], values[1], values[2]};
  }
  return colours;
}

void save_palette(QString const &file_path, QList<QColor> const &colours)
{
  QFile file {file_path};
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    throw_qstring(QObject::tr("Error writing waterfall palette file \"%1\": %2.")
                      .arg(file.fileName(), file.errorString()));
  QByteArray text;
  for (auto const &colour : colours)
    text += QByteArray::number(colour.red()) + ';' + QByteArray::number(colour.green()) + ';' +
            QByteArray::number(colour.blue()) + '\n';
  // A full disk or a lost network share must not pass as a saved palette.
  if (file.write(text) != text.size() || !file.flush())
    throw_qstring(QObject::tr("Error writing waterfall palette file \"%1\": %2.")
                      .arg(file.fileName(), file.errorString()));
}

WFPalette::WFPalette(QString const &file_path)
  : m_colours {load_palette(file_path)}
{}

WFPalette::WFPalette(QList<QColor> const &colours)
  : m_colours {colours}
{}

QVector<QColor> WFPalette::interpolate() const
{
  QList<QColor> colours {m_colours};
  if (colours.size() <= 1)
    colours.prepend(Qt::black);
  if (colours.size() == 1)
    colours.append(Qt::white);
  if (colours.size() > table_size)
    throw_qstring(QObject::tr("Too many colours in palette."));
  int const n = colours.size();
  double const step = table_size / static_cast<double>(n - 1);
  QVector<QColor> table;
  table.reserve(table_size);
  for (int i = 0; i < table_size; ++i) {
    int const lower = static_cast<int>(i / step);
    int const upper = lower + 1;
    double const f = (i - lower * step) / step;
    auto const &a = colours[lower];
    auto const &b = colours[upper];
    table << QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * f,
                              a.greenF() + (b.greenF() - a.greenF()) * f,
                              a.blueF() + (b.blueF() - a.blueF()) * f, 1.0);
  }
  return table;
}

QDataStream &operator<<(QDataStream &stream, WFPalette::Colours const &colours)
{
  return stream << static_cast<QList<QColor> const &>(colours);
}

namespace
{
  // Qt's colour reader takes the colour's kind byte as it comes, and a
  // colour with a kind outside QColor::Spec is undefined behaviour the moment
  // it is copied. This one refuses such a colour as damaged data.
  struct CheckedColour
  {
    QColor colour;
  };

  QDataStream &operator>>(QDataStream &stream, CheckedColour &checked)
  {
    if (stream.version() < QDataStream::Qt_4_0)
      return stream >> checked.colour;  // a bare RGB value: nothing to check
    qint8 spec = 0;
    quint16 parts[5] {};
    stream >> spec;
    for (auto &part : parts)
      stream >> part;
    if (stream.status() != QDataStream::Ok)
      return stream;
    if (spec < QColor::Invalid || spec > QColor::ExtendedRgb) {
      stream.setStatus(QDataStream::ReadCorruptData);
      return stream;
    }
    QByteArray bytes;
    {
      QDataStream out {&bytes, QIODevice::WriteOnly};
      out.setVersion(stream.version());
      out.setByteOrder(stream.byteOrder());
      out << spec;
      for (auto const part : parts)
        out << part;
    }
    QDataStream in {bytes};
    in.setVersion(stream.version());
    in.setByteOrder(stream.byteOrder());
    in >> checked.colour;
    return stream;
  }
}

QDataStream &operator>>(QDataStream &stream, WFPalette::Colours &colours)
{
  // Qt's own list reader reserves whatever count the data claims, so a
  // damaged settings value could ask for gigabytes.
  QList<CheckedColour> checked;
  stream_list::read<CheckedColour>(stream, checked);
  colours.clear();
  // The colours before the damage are not the palette that was designed.
  if (stream.status() == QDataStream::Ok)
    for (auto const &c : checked)
      colours << c.colour;
  return stream;
}

QDir built_in_palettes()
{
  // The resources are compiled into this static library: nothing registers
  // them unless this library's code asks, once.
  static bool const loaded = [] {
    Q_INIT_RESOURCE(widgets);
    return true;
  }();
  Q_UNUSED(loaded);
  return QDir {":/Palettes"};
}

namespace
{
  void save_colours(QDataStream &stream, void const *data)
  {
    stream << *static_cast<WFPalette::Colours const *>(data);
  }

  // The settings library does not look at the stream status: a damaged
  // value would pass as an empty palette and be written back as one.
  void load_colours(QDataStream &stream, void *data)
  {
    auto &colours = *static_cast<WFPalette::Colours *>(data);
    stream >> colours;
    if (stream.status() != QDataStream::Ok)
      stored_lists::note_damaged(QVariant::fromValue(colours));
  }
}

void register_widget_types()
{
  // Both names stand for one type, and so share its stream operators.
  auto const id = qRegisterMetaType<WFPalette::Colours>();
  qRegisterMetaType<WFPalette::Colours>("Colours");
  QMetaType::registerStreamOperators(id, &save_colours, &load_colours);
  stored_value::add_stored_type(id);
}
