// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_check.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>

#include "app/prompter.h"
#include "settings/settings_file.h"

namespace settings_check
{
  namespace
  {
    QString tr_main(char const *text)
    {
      return QCoreApplication::translate("main", text);
    }

    QString native(QString const &path)
    {
      return QDir::toNativeSeparators(path);
    }

    void warn(Prompter &prompter, QString const &title, QString const &text,
              QString const &informative)
    {
      prompter.ask(QMessageBox::Warning, title, text, informative, {}, QMessageBox::Ok,
                   QMessageBox::NoButton);
    }
  }

  bool run(Prompter &prompter, std::optional<QSettings> &settings, QString const &settings_path,
           QString const &title, QDateTime const &now)
  {
    // A list value whose count claims more entries than it holds ends the
    // program inside the settings library: such entries are taken out of
    // the file before the library reads them.
    if (auto const overclaiming = settings_file::overclaiming_values(settings_path);
        !overclaiming.isEmpty()) {
      auto const aside = settings_file::damaged_copy_path(settings_path, now);
      auto const named = overclaiming.join(QStringLiteral(", "));
      // No change is pending, so letting go of the settings writes nothing.
      settings.reset();
      auto const why = settings_file::drop_values(settings_path, overclaiming, aside);
      if (!why.isEmpty()) {
        // stderr: start-up tells what it did to the settings file as it is
        std::fprintf(stderr,
                     "The settings file %s holds a damaged entry (%s) and could not be set aside "
                     "as %s: %s\n",
                     settings_path.toUtf8().constData(), named.toUtf8().constData(),
                     aside.toUtf8().constData(), why.toUtf8().constData());
        prompter.critical(title,
                          tr_main("The settings file holds a damaged entry that cannot be read, "
                                  "and it could not be set aside. The program stops and leaves "
                                  "the file as it is."),
                          tr_main("The damaged entry: %1\n%2\ncould not be copied to\n%3:\n%4")
                              .arg(named, native(settings_path), native(aside), why));
        return false;
      }
      // stderr: start-up tells what it did to the settings file as it is
      std::fprintf(stderr,
                   "The settings file %s holds a damaged entry (%s); the file is kept as %s\n",
                   settings_path.toUtf8().constData(), named.toUtf8().constData(),
                   aside.toUtf8().constData());
      settings.emplace(settings_path, QSettings::IniFormat);
      warn(prompter, title,
           tr_main("The settings file holds a damaged entry: the program uses as much of it as it "
                   "could read, or its default. The file as it was is kept beside it."),
           tr_main("The damaged entry: %1\n%2\nis kept as\n%3")
               .arg(named, native(settings_path), native(aside)));
    }

    // The settings library parses a part of the file when it is first asked
    // for it; asking for every key brings all damage to light now.
    settings->allKeys();

    if (settings->status() == QSettings::FormatError) {
      auto const aside = settings_file::damaged_copy_path(settings_path, now);
      // No change is pending, so letting go of the settings writes nothing.
      settings.reset();
      QFile file {settings_path};
      if (!file.rename(aside)) {
        auto const why = file.errorString();
        // stderr: start-up tells what it did to the settings file as it is
        std::fprintf(stderr, "Could not set the damaged settings file %s aside as %s: %s\n",
                     settings_path.toUtf8().constData(), aside.toUtf8().constData(),
                     why.toUtf8().constData());
        prompter.critical(title,
                          tr_main("The settings file is damaged and cannot be read, and it could "
                                  "not be set aside. The program stops and leaves the file as "
                                  "it is."),
                          tr_main("%1\ncould not be renamed to\n%2:\n%3")
                              .arg(native(settings_path), native(aside), why));
        return false;
      }
      // stderr: start-up tells what it did to the settings file as it is
      std::fprintf(stderr, "The settings file %s is damaged; it is kept as %s\n",
                   settings_path.toUtf8().constData(), aside.toUtf8().constData());
      settings.emplace(settings_path, QSettings::IniFormat);
      warn(prompter, title,
           tr_main("The settings file is damaged and cannot be read. It has been set aside, and "
                   "the program starts with its default settings."),
           tr_main("%1\nis kept as\n%2").arg(native(settings_path), native(aside)));
      return true;
    }

    auto const kept = settings_file::keep_damaged_copy(*settings, now);
    if (!kept.needed)
      return true;
    if (kept.error.isEmpty()) {
      // stderr: start-up tells what it did to the settings file as it is
      std::fprintf(stderr, "The settings file %s holds a damaged entry; the file is kept as %s\n",
                   settings_path.toUtf8().constData(), kept.path.toUtf8().constData());
      warn(prompter, title,
           tr_main("The settings file holds a damaged entry: the program uses as much of it as it "
                   "could read, or its default. The file as it was is kept beside it."),
           tr_main("%1\nis kept as\n%2").arg(native(settings_path), native(kept.path)));
    } else {
      // stderr: start-up tells what it did to the settings file as it is
      std::fprintf(stderr, "The settings file %s holds a damaged entry and could not be kept: %s\n",
                   settings_path.toUtf8().constData(), kept.error.toUtf8().constData());
      warn(prompter, title,
           tr_main("The settings file holds a damaged entry: the program uses as much of it as it "
                   "could read, or its default. The file as it was could not be kept, so the next "
                   "save replaces the damaged entry."),
           kept.error);
    }
    return true;
  }
}
