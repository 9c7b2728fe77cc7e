// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/colours.h"

#include <QSettings>
#include <QVariant>

#include "settings/contest_profile.h"
#include "settings/logging.h"
#include "settings/setting_table.h"

namespace highlight_colors
{
  // The order of these keys fixes each slot's index in every colour vector here. Each light key is
  // followed by its _dark twin, except the DXCC and State groups, which give two light keys and
  // then both dark ones.
  std::array<char const *, slot_count> const color_slots {{"colorCQ",
                                                           "colorCQ_dark",
                                                           "colorMyCall",
                                                           "colorMyCall_dark",
                                                           "colorStandardCall",
                                                           "colorStandardCall_dark",
                                                           "colorTxMsg",
                                                           "colorTxMsg_dark",
                                                           "colorWorkedCall",
                                                           "colorWorkedCall_dark",
                                                           "colorNewCQZ",
                                                           "colorNewCQZ_dark",
                                                           "colorNewCQZBand",
                                                           "colorNewCQZBand_dark",
                                                           "colorNewITUZ",
                                                           "colorNewITUZ_dark",
                                                           "colorNewITUZBand",
                                                           "colorNewITUZBand_dark",
                                                           "colorNewDXCC",
                                                           "colorNewState",
                                                           "colorNewDXCC_dark",
                                                           "colorNewState_dark",
                                                           "colorNewDXCCBand",
                                                           "colorNewStateBand",
                                                           "colorNewDXCCBand_dark",
                                                           "colorNewStateBand_dark",
                                                           "colorNewGrid",
                                                           "colorNewGrid_dark",
                                                           "colorNewGridBand",
                                                           "colorNewGridBand_dark",
                                                           "colorNewPx",
                                                           "colorNewPx_dark",
                                                           "colorNewPxBand",
                                                           "colorNewPxBand_dark",
                                                           "colorNewCall",
                                                           "colorNewCall_dark",
                                                           "colorNewCallBand",
                                                           "colorNewCallBand_dark"}};

  // Each row holds one light key with its light and dark values. The _dark keys have no row of
  // their own and are found through the suffix in recommended_color().
  std::array<RecommendedColor, 19> const recommended_colors {
      {{"colorCQ", "#000000", "#e6dcd2"},
       {"colorMyCall", "#850000", "#ff8c8c"},
       {"colorStandardCall", "#3e3e3e", "#9eb3a9"},
       {"colorTxMsg", "#ffff00", "#585800"},
       {"colorWorkedCall", "#00ff00", "#006500"},
       {"colorNewCQZ", "#e79a00", "#804000"},
       {"colorNewCQZBand", "#c3a586", "#6b5035"},
       {"colorNewITUZ", "#95b600", "#435d00"},
       {"colorNewITUZBand", "#c0d0a0", "#4f593b"},
       {"colorNewDXCC", "#ff6fff", "#800080"},
       {"colorNewDXCCBand", "#d792d7", "#813981"},
       {"colorNewState", "#7fb0ff", "#1e3f8a"},
       {"colorNewStateBand", "#b4ccf4", "#3a527a"},
       {"colorNewGrid", "#f88b80", "#005f5f"},
       {"colorNewGridBand", "#80d0d0", "#2a5e5e"},
       {"colorNewPx", "#00c34e", "#006000"},
       {"colorNewPxBand", "#50e090", "#0a6231"},
       {"colorNewCall", "#afaf34", "#595900"},
       {"colorNewCallBand", "#e0e070", "#58581a"}}};

  namespace
  {
    QString const dark_suffix {QStringLiteral("_dark")};
    // These are the activities with their own contest colour sets. In the maps below, key 0 holds
    // the live set instead.
    int const contest_activities[] {5, 6, 7, 8};
  }

  // An exact match returns the light value. A key that is the row key plus "_dark" returns the
  // dark value. Without the length check, "colorNewCQZBand_dark" would match the earlier row
  // "colorNewCQZ" and get the wrong colour. An unknown key returns an empty string.
  QString recommended_color(QString const &key)
  {
    for (auto const &row : recommended_colors) {
      QLatin1String const row_key {row.key};
      if (key == row_key)
        return QLatin1String {row.light};
      if (key.size() == row_key.size() + dark_suffix.size() && key.startsWith(row_key) &&
          key.endsWith(dark_suffix))
        return QLatin1String {row.dark};
    }
    return {};
  }

  QColor parse(QString const &text)
  {
    QColor color;
    // Text that setNamedColor cannot read leaves the colour invalid, and callers test isValid().
    color.setNamedColor(text);
    return color;
  }

  QVector<QColor> recommended_set()
  {
    QVector<QColor> colors;
    colors.reserve(slot_count);
    for (auto const *key : color_slots)
      colors << parse(recommended_color(QLatin1String {key}));
    return colors;
  }

  // This needs an exact key and returns -1 for an unknown one.
  int slot_of(QString const &key)
  {
    for (int i = 0; i < slot_count; ++i) {
      if (key == QLatin1String {color_slots[i]})
        return i;
    }
    return -1;
  }

  // The slot must start with light_key, and the rest must be exactly "_dark" or nothing. For
  // "colorNewCQZ" with dark set, "colorNewCQZBand_dark" fails because "Band_dark" is left over,
  // while "colorNewCQZ_dark" gives index 11.
  int slot_of(char const *light_key, bool dark)
  {
    auto const length = qstrlen(light_key);
    for (int i = 0; i < slot_count; ++i) {
      auto const *key = color_slots[i];
      if (qstrncmp(key, light_key, length) == 0 && qstrcmp(key + length, dark ? "_dark" : "") == 0)
        return i;
    }
    return -1;
  }

  // For example, activity 5 and "colorCQ" give own_key("ContestColors5/colorCQ").
  QString contest_color_key(int activity, char const *key)
  {
    return contest_profile::own_key(
        QStringLiteral("ContestColors%1/%2").arg(activity).arg(QLatin1String {key}));
  }

  // The generation picks the key: own reads through own_key, legacy reads the plain key, and any
  // other generation reads nothing, so every slot gets its recommended colour.
  QVector<QColor> read_slots(QSettings const &settings, int generation)
  {
    QVector<QColor> colors;
    colors.reserve(slot_count);
    for (auto const *key : color_slots) {
      QString const plain {QLatin1String {key}};
      auto const recommended = recommended_color(plain);
      auto text = recommended;
      QString stored_under;
      if (contest_profile::own == generation)
        stored_under = contest_profile::own_key(plain);
      else if (contest_profile::legacy == generation)
        stored_under = plain;
      if (!stored_under.isEmpty())
        text = settings.value(stored_under, recommended).toString();
      // Unreadable text stands for the default: kept as an invalid colour it
      // would be written back as such and read as black from then on.
      auto color = parse(text);
      if (!color.isValid()) {
        qCWarning(lcSettings,
                  "The stored colour \"%s\" of %s is no colour; the recommended %s is used",
                  qPrintable(text), qPrintable(stored_under), qPrintable(recommended));
        color = parse(recommended);
      }
      colors << color;
    }
    return colors;
  }

  bool read_dark_style(QSettings const &settings, int generation)
  {
    // As with the colours, a generation that is neither own nor legacy reads nothing and gets the
    // dark style.
    QLatin1String const key {setting_keys::use_dark_style.key};
    if (contest_profile::own == generation)
      return settings.value(contest_profile::own_key(key), true).toBool();
    if (contest_profile::legacy == generation)
      return settings.value(key, true).toBool();
    return true;
  }

  QVector<QColor> set_of(QMap<int, QVector<QColor>> const &sets, int activity)
  {
    // A missing activity gives an empty vector. Resizing pads a short vector and cuts a long one,
    // so indexing up to slot_count is always in range.
    auto colors = sets.value(activity);
    colors.resize(slot_count);  // new entries are invalid colours
    return colors;
  }

  void write_own_colors(QSettings &settings, QMap<int, QVector<QColor>> const &sets,
                        QVector<QColor> const &live, bool use_dark_style)
  {
    // Set 0 is the live set that read_contest_colors() stores. It is padded so every slot key is
    // written.
    auto source = sets.contains(0) ? sets.value(0) : live;
    source.resize(slot_count);
    for (int i = 0; i < slot_count; ++i)
      settings.setValue(contest_profile::own_key(QLatin1String {color_slots[i]}), source[i]);
    settings.setValue(contest_profile::own_key(QLatin1String {setting_keys::use_dark_style.key}),
                      use_dark_style);
    settings.setValue(QStringLiteral("RecommendedColorsOffered"), true);
  }

  void write_contest_colors(QSettings &settings, QMap<int, QVector<QColor>> const &sets)
  {
    // Only valid colours that differ from the recommended one are stored, and any other key is
    // removed. An absent key therefore reads back as the recommended colour in
    // read_contest_colors().
    for (int activity : contest_activities) {
      auto const colors = set_of(sets, activity);
      for (int i = 0; i < slot_count; ++i) {
        auto const key = contest_color_key(activity, color_slots[i]);
        auto const &color = colors[i];
        if (color.isValid() && color != parse(recommended_color(QLatin1String {color_slots[i]})))
          settings.setValue(key, color);
        else
          settings.remove(key);
      }
    }
  }

  QMap<int, QVector<QColor>> read_contest_colors(QSettings const &settings,
                                                 QVector<QColor> const &live)
  {
    QMap<int, QVector<QColor>> sets;
    sets[0] = live;
    for (int activity : contest_activities) {
      QVector<QColor> colors;
      colors.reserve(slot_count);
      for (auto const *key : color_slots) {
        auto const stored_under = contest_color_key(activity, key);
        // An absent key gives an invalid QVariant, whose empty text parses to an invalid colour.
        auto const stored = settings.value(stored_under);
        auto color = parse(stored.toString());
        if (!color.isValid()) {
          // An absent key is the recommended colour by design.
          auto const recommended = recommended_color(QLatin1String {key});
          // A key that is present but cannot be parsed is warned about; an absent key falls back
          // to the recommended colour silently.
          if (stored.isValid())
            qCWarning(lcSettings,
                      "The stored colour \"%s\" of %s is no colour; the recommended %s is used",
                      qPrintable(stored.toString()), qPrintable(stored_under),
                      qPrintable(recommended));
          color = parse(recommended);
        }
        colors << color;
      }
      sets[activity] = colors;
    }
    return sets;
  }
}
