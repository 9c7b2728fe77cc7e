// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_APP_SANDBOX_H
#define KOVA_TESTS_APP_SANDBOX_H

// A run of the start-up driver with its own temporary, configuration, data
// and home directories.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/app/private_temp.h"

namespace sandbox
{

  struct Run
  {
    int status {-100};
    QString out;
    QString err;
    QStringList boxes() const
    {
      QStringList found;
      for (auto const &line : err.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("BOX|")))
          found << line;
      return found;
    }
  };

  class Sandbox
  {
  public:
    Sandbox()
    {
      for (auto const *sub : {"tmp", "config", "data", "home"})
        QDir {m_dir.path()}.mkpath(QLatin1String(sub));
    }
    // A station killed by a failed check leaves its block; its key file goes
    // with this directory, so the block goes now too.
    ~Sandbox() { kova_test::remove_orphan_blocks(m_dir.path()); }
    Sandbox(Sandbox const &) = delete;
    Sandbox &operator=(Sandbox const &) = delete;
    QString path(QString const &sub) const { return m_dir.filePath(sub); }
    QProcessEnvironment environment() const
    {
      auto env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
      env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
      env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
      env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
      // The program's own network services stay on this machine.
      if (!env.contains(QStringLiteral("KOVA_UPDATE_URL")))
        env.insert(QStringLiteral("KOVA_UPDATE_URL"),
                   QStringLiteral("https://127.0.0.1:9/latest.json"));
      if (!env.contains(QStringLiteral("KOVA_RECEPTION_FEED")))
        env.insert(QStringLiteral("KOVA_RECEPTION_FEED"), QStringLiteral("off"));
      env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
      env.remove(QStringLiteral("LC_ALL"));
      env.remove(QStringLiteral("LC_MESSAGES"));
      env.remove(QStringLiteral("LANGUAGE"));
      return env;
    }
    void start(QProcess &process, QStringList const &args, QProcessEnvironment env = {}) const
    {
      if (env.isEmpty())
        env = environment();
      process.setProcessEnvironment(env);
      process.start(QStringLiteral(KOVA_DRIVER), args);
    }
    Run run(QStringList const &args, QStringList const &answers = {},
            QProcessEnvironment env = {}) const
    {
      if (env.isEmpty())
        env = environment();
      env.insert(QStringLiteral("KOVA_DRIVER_ANSWERS"), answers.join(QLatin1Char(',')));
      QProcess process;
      start(process, args, env);
      Run result;
      if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
      }
      result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -99;
      result.out = QString::fromUtf8(process.readAllStandardOutput());
      result.err = QString::fromUtf8(process.readAllStandardError());
      return result;
    }
    QString ini(QString const &name) const
    {
      return path(QStringLiteral("config/") + name + QStringLiteral(".ini"));
    }
    // The shared block key file lives in the temporary directory, so a test
    // that holds a block must look it up with the sandbox's TMPDIR.
    void use_its_temp() const { qputenv("TMPDIR", path(QStringLiteral("tmp")).toLocal8Bit()); }

  private:
    QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  };

  QString window_line(Run const &run)
  {
    for (auto const &line : run.out.split(QLatin1Char('\n')))
      if (line.startsWith(QLatin1String("WINDOW ")))
        return line.mid(7);
    return {};
  }
}

#endif
