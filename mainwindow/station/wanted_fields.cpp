// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/wanted_fields.h"

namespace wanted_fields
{
  QString cleaned(QString const &text)
  {
    return text.trimmed().toUpper();
  }

  QStringList list_of(QString const &cleaned, int longerThan)
  {
    // With longerThan 2, "K1" gives an empty list and "K1A" gives one entry; "K1,,W9" gives three
    // entries, the middle one empty, and a trailing comma leaves an empty last entry.
    if (cleaned.size() <= longerThan)
      return {};
    return cleaned.split(QLatin1Char(','), Qt::KeepEmptyParts);
  }

  QString expanded(Spot const &spot)
  {
    QString text = spot.comment;
    text.replace(QStringLiteral("#G"),
                 spot.myGrid + QLatin1Char('<') + spot.propagation + QLatin1Char('>') + spot.dxGrid,
                 Qt::CaseInsensitive);
    QString distance = spot.distance;
    // A distance label "1234 km" becomes "1234km".
    distance.remove(QLatin1Char(' '));
    text.replace(QStringLiteral("#D"), distance, Qt::CaseInsensitive);
    text.replace(QStringLiteral("#R"), spot.report + QStringLiteral("dB"), Qt::CaseInsensitive);
    // Case-sensitive, so "#h" is left in the text unchanged.
    text.replace(QStringLiteral("#H"), spot.hound ? QStringLiteral("F/H") : QString {},
                 Qt::CaseSensitive);
    return text;
  }

  QString info_label(Spot const &spot)
  {
    QStringList parts {spot.modeTx};
    // With a "#G" token the propagation already sits inside the expansion, so "FT8" with comment
    // "#G" yields "info: FT8 FN42<ES>JO22" and no separate "ES".
    bool const gridToken = spot.comment.contains(QStringLiteral("#G"), Qt::CaseInsensitive);
    if (!spot.comment.isEmpty() && gridToken) {
      parts << expanded(spot);
    } else {
      // An empty propagation field leaves no second blank behind in the
      // text the spot sends.
      if (!spot.propagation.isEmpty())
        parts << spot.propagation;
      if (!spot.comment.isEmpty())
        parts << expanded(spot);
    }
    return QStringLiteral("info: ") + parts.join(QLatin1Char(' '));
  }
}
