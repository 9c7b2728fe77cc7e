// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/first_run.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>

#include "app/prompter.h"
#include "settings/contest_profile.h"
#include "settings/settings_file.h"

namespace first_run
{
  // The record's presence, even with an empty value, is what settles the first-run question for a
  // settings file.
  QString copy_key()
  {
    return QStringLiteral("Configuration/") +
           contest_profile::own_key(QStringLiteral("OriginalCopy"));
  }

  // For "dir/kova.ini" this gives "dir/kova_original_<stamp>.ini"; completeBaseName keeps every
  // dot but the last one, and the C locale keeps the stamp's digits unlocalised.
  QString backup_path(QString const &settings_path, QDateTime const &now)
  {
    QFileInfo const info {settings_path};
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_original_") +
                               QLocale::c().toString(now, QStringLiteral("yyyyMMdd_HHmmss")) +
                               QLatin1Char('.') + info.suffix());
  }

  // For example, "&Retry" becomes "Retry".
  QString button_label(char const *text)
  {
    auto label = QCoreApplication::translate("KOVAMessageBox", text);
    // Drops a bracketed accelerator such as "(&R)" as a whole before any other '&' is removed.
    label.remove(QRegularExpression {QStringLiteral("\\(&.\\)")});
    label.remove(QLatin1Char('&'));
    return label;
  }

  int attempt(QSettings &settings, QString const &settings_path, QDateTime const &now,
              QString *copy_path, QString *error)
  {
    // An existing record, or a profile whose origin is not fresh, means there is nothing to copy.
    if (settings.contains(copy_key()) ||
        contest_profile::origin(settings) != contest_profile::fresh)
      return nothing_to_do;
    QFileInfo const info {settings_path};
    // A missing or empty file gets an empty record, synced at once, so later starts skip it and no
    // copy is ever made of it.
    if (!info.exists() || info.size() == 0) {
      settings.setValue(copy_key(), QString {});
      settings.sync();
      return nothing_to_do;
    }
    auto const path = backup_path(settings_path, now);
    // The path is handed out before the copy is tried, so that a failure can still name it.
    if (copy_path)
      *copy_path = path;
    QString why;
    QString made;
    // A reported success that names no copy is treated as a failure as well.
    if (!contest_profile::backup_first_run(settings, settings_path, now, &made, &why) ||
        made.isEmpty()) {
      if (error)
        *error = why.isEmpty() ? QStringLiteral("The copy was not made.") : why;
      return failed;
    }
    if (settings_file::sync(settings) == QSettings::NoError)
      return copied;
    // A copy nobody knows of would be made again at the next start.
    QFile::remove(made);
    // Dropping the record in memory too means the next attempt sees no copy_key and tries again
    // instead of returning nothing_to_do.
    settings.remove(copy_key());
    if (error)
      *error = QCoreApplication::translate("main",
                                           "The copy could not be recorded in the settings file.");
    return failed;
  }

  bool ask_retry(Prompter &prompter, QString const &title, QString const &settings_path,
                 QString const &copy_path, QString const &error)
  {
    auto const informative =
        QCoreApplication::translate(
            "main",
            "%1\ncould not be copied to\n%2:\n%3\n\nFix the cause and press %4, or press %5 to "
            "quit.")
            .arg(QDir::toNativeSeparators(settings_path), QDir::toNativeSeparators(copy_path),
                 error, button_label("&Retry"), button_label("Close"));
    auto const answer = prompter.ask(
        QMessageBox::Critical, title,
        QCoreApplication::translate(
            "main",
            "The settings file could not be copied. This program keeps a copy of it before it "
            "first saves anything in it, and does not start without one."),
        informative, QString {}, QMessageBox::Retry | QMessageBox::Close, QMessageBox::Retry);
    // Close, or any other answer, counts as giving up.
    return answer == QMessageBox::Retry;
  }

  bool run(Prompter &prompter, QSettings &settings, QString const &settings_path,
           QString const &title)
  {
    // Each pass takes a fresh time, so a retry can name a different copy path than the failed one.
    for (;;) {
      QString copy_path;
      QString error;
      switch (attempt(settings, settings_path, QDateTime::currentDateTime(), &copy_path, &error)) {
      case copied:
        // stderr: start-up tells what it did to the settings file as it is
        std::fprintf(stderr, "First start on this settings file: copied %s to %s\n",
                     settings_path.toUtf8().constData(), copy_path.toUtf8().constData());
        return true;
      case nothing_to_do:
        return true;
      // Only failed reaches here; the loop then runs again only if the operator chose Retry.
      default:
        // stderr: start-up tells what it did to the settings file as it is
        std::fprintf(stderr, "Could not copy %s to %s: %s\n", settings_path.toUtf8().constData(),
                     copy_path.toUtf8().constData(), error.toUtf8().constData());
        if (!ask_retry(prompter, title, settings_path, copy_path, error))
          return false;
      }
    }
  }
}
