// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_TRANSLATIONS_H
#define KOVA_CORE_TRANSLATIONS_H

#include <QString>
#include <QStringList>

// The translations compiled into the program as ":/Translations/kova_<code>.qm".
namespace translations
{
  // Makes the compiled-in files readable; call before the first translator
  // is loaded. Safe to call more than once.
  void init_resources();

  // The codes whose file is compiled in, e.g. "en_US".
  QStringList compiled_codes();

  // The Language menu's action for a code; "actionEnglish" for a code it
  // does not know.
  char const *action_name(QString const &code);
  // Every code the menu offers, in the menu's table order.
  QStringList const &menu_codes();
}

#endif
