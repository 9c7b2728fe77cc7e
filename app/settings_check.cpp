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
#include "settings/store/settings_store.h"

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
              QString const &informative, QString const &detailed)
    {
      prompter.ask(QMessageBox::Warning, title, text, informative, detailed, QMessageBox::Ok,
                   QMessageBox::NoButton);
    }

    // The damaged keys for the box's text: the first few, then how many in
    // all; its details name every one and why.
    QString shown_keys(settings_file::Found const &found)
    {
      constexpr int shown = 10;
      QStringList keys;
      for (int i = 0; i < found.damaged.size() && i < shown; ++i)
        keys << found.damaged.at(i).key;
      auto text = keys.join(QStringLiteral(", "));
      if (found.damaged.size() > shown)
        text += tr_main(" and %1 more").arg(found.damaged.size() - shown);
      return text;
    }
  }

  bool run(Prompter &prompter, std::optional<QSettings> &settings, QString const &settings_path,
           QString const &title, QDateTime const &now)
  {
    auto const found = settings_file::found(*settings);
    if (found.kept || !found.any())
      return true;
    auto const details = settings_file::damage_lines(found);

    if (!found.faults.isEmpty()) {
      // Text that cannot be read whole: the file goes aside whole, and the
      // program starts on its defaults.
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
        prompter.ask(QMessageBox::Critical, title,
                     tr_main("The settings file is damaged and cannot be read, and it could not "
                             "be set aside. The program stops and leaves the file as it is."),
                     tr_main("%1\ncould not be renamed to\n%2:\n%3")
                         .arg(native(settings_path), native(aside), why),
                     details, QMessageBox::Ok, QMessageBox::NoButton);
        return false;
      }
      settings_store::mark_kept(settings_path);
      // stderr: start-up tells what it did to the settings file as it is
      std::fprintf(stderr, "The settings file %s is damaged (%s); it is kept as %s\n",
                   settings_path.toUtf8().constData(),
                   found.faults.join(QStringLiteral("; ")).toUtf8().constData(),
                   aside.toUtf8().constData());
      settings.emplace(settings_path, settings_store::format());
      warn(prompter, title,
           tr_main("The settings file is damaged and cannot be read. It has been set aside, and "
                   "the program starts with its default settings."),
           tr_main("%1\nis kept as\n%2").arg(native(settings_path), native(aside)), details);
      return true;
    }

    // The entries that read stay in use; the next write leaves out the
    // others, so the file as it is goes aside first.
    auto const kept = settings_file::keep_damaged_copy(*settings, now);
    auto const several = found.damaged.size() > 1;
    auto const named = shown_keys(found);
    if (!kept.error.isEmpty()) {
      // stderr: start-up tells what it did to the settings file as it is
      std::fprintf(stderr,
                   "The settings file %s holds a damaged entry (%s) and could not be set aside "
                   "as %s: %s\n%s\n",
                   settings_path.toUtf8().constData(),
                   settings_file::damaged_keys(found).toUtf8().constData(),
                   kept.path.toUtf8().constData(), kept.error.toUtf8().constData(),
                   details.toUtf8().constData());
      prompter.ask(QMessageBox::Critical, title,
                   tr_main("The settings file holds a damaged entry that cannot be read, and it "
                           "could not be set aside. The program stops and leaves the file as it "
                           "is."),
                   (several
                        ? tr_main("The damaged entries: %1\n%2\ncould not be copied to\n%3:\n%4")
                        : tr_main("The damaged entry: %1\n%2\ncould not be copied to\n%3:\n%4"))
                       .arg(named, native(settings_path), native(kept.path), kept.error),
                   details, QMessageBox::Ok, QMessageBox::NoButton);
      return false;
    }
    // stderr: start-up tells what it did to the settings file as it is
    std::fprintf(
        stderr, "The settings file %s holds a damaged entry (%s); the file is kept as %s\n%s\n",
        settings_path.toUtf8().constData(), settings_file::damaged_keys(found).toUtf8().constData(),
        kept.path.toUtf8().constData(), details.toUtf8().constData());
    warn(prompter, title,
         several
             ? tr_main("The settings file holds damaged entries: the program uses as much of "
                       "them as it could read, or their defaults. The file as it was is kept "
                       "beside it.")
             : tr_main("The settings file holds a damaged entry: the program uses as much of it "
                       "as it could read, or its default. The file as it was is kept beside it."),
         (several ? tr_main("The damaged entries: %1\n%2\nis kept as\n%3")
                  : tr_main("The damaged entry: %1\n%2\nis kept as\n%3"))
             .arg(named, native(settings_path), native(kept.path)),
         details);
    return true;
  }
}
