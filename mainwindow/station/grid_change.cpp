// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/grid_change.h"

#include <QRegularExpression>

namespace grid_change
{
  bool keep_text(QString const &text, QString const &oldGrid)
  {
    if (text.isEmpty())
      return false;
    // An old grid "FN31pr" gives "FN31". The text "CQ fn31" matches and is dropped, but "FN31PR"
    // has no word boundary after "1" and is kept.
    QString const square = oldGrid.left(4);
    if (square.isEmpty())
      return true;
    // The square is escaped, so any character in it is matched literally.
    QRegularExpression const word {QStringLiteral("\\b") + QRegularExpression::escape(square) +
                                       QStringLiteral("\\b"),
                                   QRegularExpression::CaseInsensitiveOption};
    return !word.match(text).hasMatch();
  }
}

namespace dx_entry
{
  QString call_of(QString const &text)
  {
    // The size is tested before trimming, so "  A" passes the test and gives "A".
    if (text.size() <= 2)
      return {};
    return text.toUpper().trimmed();
  }

  QString grid_case(QString const &text)
  {
    // Each mid() past the end gives an empty piece, so a partial locator works: "fn31PR" becomes
    // "FN31pr", and "fn3" becomes "FN3".
    return text.left(2).toUpper() + text.mid(2, 2) + text.mid(4, 2).toLower() + text.mid(6, 2) +
           text.mid(8, 2).toLower();
  }

  QStringList macro_texts(QStringList const &macros, QString const &hisCall,
                          QString const &baseCall, QString const &report, QString const &hisName)
  {
    static QRegularExpression const nameWord {QStringLiteral("^[A-Z]{2,7}$")};
    // Only the first word is used: "Bob Smith" becomes "BOB". "Jo3" fails the pattern, so '^'
    // stays in the texts.
    QString name = hisName.trimmed().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    bool useName = false;
    if (!name.isEmpty() && name.size() <= 7) {
      name = name.toUpper();
      useName = nameWord.match(name).hasMatch();
    }
    QStringList out;
    out.reserve(macros.size());
    for (QString text : macros) {
      // Each macro is copied before its replacements, and the replacements run in order: '@', then
      // '&', then '#', then '^'.
      text.replace(QLatin1Char('@'), hisCall);
      text.replace(QLatin1Char('&'), baseCall);
      text.replace(QLatin1Char('#'), report);
      if (useName)
        text.replace(QLatin1Char('^'), name);
      out << text;
    }
    return out;
  }
}
