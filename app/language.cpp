// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

namespace ui_language
{
  namespace
  {
    // Maps a bare language code to the full code used when the system locale's own name is not
    // shipped.
    struct LanguageRow
    {
      char const *language;
      char const *code;
    };

    // "pt" goes to Portugal: pt_BR is reached only through the shipped list.
    LanguageRow const language_table[] = {
        {"ca", "ca_ES"}, {"da", "da_DK"}, {"de", "de_DE"}, {"en", "en_US"}, {"es", "es_ES"},
        {"et", "et_EE"}, {"fr", "fr_FR"}, {"hr", "hr_HR"}, {"hu", "hu_HU"}, {"it", "it_IT"},
        {"ja", "ja_JP"}, {"ko", "ko_KR"}, {"lv", "lv_LV"}, {"nl", "nl_NL"}, {"pl", "pl_PL"},
        {"pt", "pt_PT"}, {"ru", "ru_RU"}, {"sv", "sv_SE"},
    };
  }

  // Built once, on the first call, and returned by reference for the rest of the run.
  QStringList const &shipped_codes()
  {
    static QStringList const codes {
        "ca_ES", "da_DK", "de_DE", "en_US", "es_ES", "et_EE", "fr_FR",
        "hr_HR", "hu_HU", "it_IT", "ja_JP", "ko_KR", "lv_LV", "nl_NL",
        "pl_PL", "pt_BR", "pt_PT", "ru_RU", "sv_SE", "zh_CN", "zh_HK",
    };
    return codes;
  }

  // Tries the exact name first, then Chinese by script, then the language alone: "de_AT" gives
  // "de_DE", "zh_TW" in traditional script gives "zh_HK", and "fi_FI" falls through to "en_US".
  QString default_for(QLocale const &system_locale)
  {
    auto const name = system_locale.name();
    if (shipped_codes().contains(name))
      return name;
    if (system_locale.language() == QLocale::Chinese)
      return system_locale.script() == QLocale::TraditionalChineseScript ? QStringLiteral("zh_HK")
                                                                         : QStringLiteral("zh_CN");
    auto const language = name.section(QLatin1Char('_'), 0, 0);
    for (auto const &row : language_table)
      if (language == QLatin1String(row.language))
        return QString::fromLatin1(row.code);
    return QStringLiteral("en_US");
  }

  Places default_places()
  {
    return {QLibraryInfo::location(QLibraryInfo::TranslationsPath),
            QStringLiteral(":/Translations"), QCoreApplication::applicationDirPath()};
  }

  // Defined here, where QTranslator is complete, because the unique_ptr members need the full type
  // to be destroyed.
  Installed::Installed() = default;
  Installed::~Installed() = default;
  Installed::Installed(Installed &&) noexcept = default;
  Installed &Installed::operator=(Installed &&) noexcept = default;

  Installed install(QSettings &settings, QLocale const &system_locale, Places const &places,
                    QCoreApplication &app)
  {
    Installed result;
    result.code = settings.value(QStringLiteral("Common/Language")).toString();
    // A stored code is used as it is, even when it is not in the shipped list.
    if (result.code.isEmpty()) {
      result.code = default_for(system_locale);
      result.stored_was_empty = true;
    }
    // For en_US no translator is loaded, so all three pointers stay null.
    if (result.code == QLatin1String("en_US"))
      return result;

    QLocale const locale {result.code};
    auto const name = locale.name();
    // A translator is kept only if it both loads and installs; otherwise the unique_ptr destroys
    // it at the end of the lambda.
    auto load = [&app](std::unique_ptr<QTranslator> &slot, auto &&loader) {
      auto translator = std::make_unique<QTranslator>();
      if (loader(*translator) && app.installTranslator(translator.get()))
        slot = std::move(translator);
    };
    // The toolkit is installed first and the override last, because the most recently installed
    // translator is consulted first, so the override wins.
    load(result.toolkit,
         [&](QTranslator &t) { return t.load(QStringLiteral("qt_") + name, places.toolkit_dir); });
    load(result.builtin, [&](QTranslator &t) {
      // Loads by locale with the "kova" prefix and "_" separator, so the toolkit also tries the
      // locale's other UI-language variants.
      return t.load(locale, QStringLiteral("kova"), QStringLiteral("_"), places.builtin_dir);
    });
    // With an empty override directory, no override is looked for.
    if (!places.override_dir.isEmpty())
      load(result.local_override, [&](QTranslator &t) {
        return t.load(QStringLiteral("kova_") + name, places.override_dir);
      });
    return result;
  }
}
