// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/translations.h"

#include <mutex>

#include <QDir>

namespace
{
  struct Row
  {
    char const *code;
    char const *action;
  };
  Row const rows[] = {
      {"en_US", "actionEnglish"},
      {"et_EE", "actionEstonian"},
      {"ru_RU", "actionRussian"},
      {"ca_ES", "actionCatalan"},
      {"hr_HR", "actionCroatian"},
      {"da_DK", "actionDanish"},
      {"nl_NL", "actionDutch"},
      {"es_ES", "actionSpanish"},
      {"fr_FR", "actionFrench"},
      {"hu_HU", "actionHungarian"},
      {"ko_KR", "actionKorean"},
      {"it_IT", "actionItalian"},
      {"de_DE", "actionGerman"},
      {"lv_LV", "actionLatvian"},
      {"pl_PL", "actionPolish"},
      {"pt_PT", "actionPortuguese"},
      {"pt_BR", "actionPortuguese_BR"},
      {"sv_SE", "actionSwedish"},
      {"zh_CN", "actionChinese_simplified"},
      {"zh_HK", "actionChinese_traditional"},
      {"ja_JP", "actionJapanese"},
  };
}

static void init_translation_resources()
{
  // Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped in this file-level
  // function and called from translations::init_resources.
  Q_INIT_RESOURCE(translations);
}

namespace translations
{
  void init_resources()
  {
    static std::once_flag once;
    // call_once registers the resource only once, however many callers reach this and from
    // whichever threads.
    std::call_once(once, [] { init_translation_resources(); });
  }

  QStringList compiled_codes()
  {
    init_resources();
    QStringList codes;
    // Only files named like "kova_*.qm" are listed, sorted by name, so the codes come back in
    // alphabetical order rather than in the menu table's order.
    for (auto const &name : QDir {QStringLiteral(":/Translations")}.entryList(
             {QStringLiteral("kova_*.qm")}, QDir::Files, QDir::Name))
      codes << name.mid(5, name.size() - 8);
    return codes;
  }

  char const *action_name(QString const &code)
  {
    // Linear search of the table. A code it does not hold, including a compiled-in file that has
    // no row, maps to the English action.
    for (auto const &row : rows)
      if (code == QLatin1String(row.code))
        return row.action;
    return "actionEnglish";
  }

  QStringList const &menu_codes()
  {
    // Built once on the first call; later calls return the same list.
    static QStringList const codes = [] {
      QStringList list;
      for (auto const &row : rows)
        list << QString::fromLatin1(row.code);
      return list;
    }();
    return codes;
  }
}
