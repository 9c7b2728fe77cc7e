// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_APP_LANGUAGE_H
#define KOVA_APP_LANGUAGE_H

#include <memory>

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;
class QSettings;
class QTranslator;

// The user-interface language chosen at start-up.
namespace ui_language
{
  // The 21 codes with a built-in translation (":/Translations/kova_<code>.qm").
  QStringList const &shipped_codes();

  // The code for a settings file that names none, from the system locale.
  QString default_for(QLocale const &system_locale);

  // Where the translations are looked for. The operator's own override
  // file ("kova_<locale>.qm") is looked for only in the program's install
  // directory, never in the working directory, whose files anyone who can
  // put a file there would otherwise control.
  struct Places
  {
    QString toolkit_dir;   // the toolkit's own "qt_<locale>.qm"
    QString builtin_dir;   // ":/Translations"
    QString override_dir;  // the program's directory
  };
  Places default_places();

  // The translators installed for one run; they must outlive the event loop.
  struct Installed
  {
    QString code;
    bool stored_was_empty {false};
    std::unique_ptr<QTranslator> toolkit;
    std::unique_ptr<QTranslator> builtin;
    std::unique_ptr<QTranslator> local_override;
    Installed();
    ~Installed();
    Installed(Installed &&) noexcept;
    Installed &operator=(Installed &&) noexcept;
  };

  // Reads "Common/Language", picks the code and installs whatever of the
  // three translations loads (toolkit, built-in, override, later ones
  // consulted first). Nothing is written here; start-up stores a derived
  // code once the first-run copy of the settings file exists.
  Installed install(QSettings &settings, QLocale const &system_locale, Places const &places,
                    QCoreApplication &app);
}

#endif
