// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLockFile>
#include <QProcessEnvironment>
#include <QSettings>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include "app/exception_app.h"
#include "app/first_run.h"
#include "app/language.h"
#include "app/leave_now.h"
#include "app/prompter.h"
#include "app/seed.h"
#include "app/session_bus.h"
#include "app/settings_check.h"
#include "app/shm_limits.h"
#include "core/thread_shutdown.h"
#include "core/translations.h"
#include "core/version.h"
#include "network/boundedhttp.h"
#include "settings/metatypes.h"
#include "settings/secretstore.h"
#include "settings/store/settings_store.h"

namespace startup
{
  namespace
  {
    QString tr_main(char const *text)
    {
      return QCoreApplication::translate("main", text);
    }
    QString tr_object(char const *text)
    {
      return QCoreApplication::translate("QObject", text);
    }

    void set_window_icon()
    {
      QIcon icon = QIcon::fromTheme(QStringLiteral("zovi_vozazed_icon"));
      if (icon.isNull()) {
        for (auto const &path : {QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/../share/pixmaps/zovi_vozazed_icon.png"),
                                 QStringLiteral("/usr/share/pixmaps/zovi_vozazed_icon.png")}) {
          if (QFileInfo::exists(path)) {
            icon = QIcon {path};
            break;
          }
        }
      }
      if (!icon.isNull())
        QApplication::setWindowIcon(icon);
    }

    // Step 13: one instance per application name.
    void take_lock(QLockFile &lock, Prompter &prompter)
    {
      lock.setStaleLockTime(0);
      for (;;) {
        if (lock.tryLock())
          return;
        if (lock.error() != QLockFile::LockFailedError)
          throw std::runtime_error {"Failed to access lock file"};
        // The toolkit already clears a lock whose process has died, so a
        // lock still here most likely belongs to a running instance: taking
        // it by force would let two instances share one settings file and
        // one shared block. The safe answer is the default.
        auto const answer = prompter.ask(
            QMessageBox::Question, QApplication::applicationName(),
            tr_object("Another instance may be running, try to remove stale lock file?"), {}, {},
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Retry, QMessageBox::No);
        if (answer == QMessageBox::Yes)
          lock.removeStaleLockFile();
        else if (answer != QMessageBox::Retry)
          throw std::runtime_error {"Multiple instances must have unique rig names"};
      }
    }
  }

  bool style_requested(QStringList const &arguments)
  {
    for (auto const &argument : arguments) {
      for (auto const *form : {"-style", "--style"}) {
        if (argument == QLatin1String(form) ||
            argument.startsWith(QLatin1String(form) + QLatin1Char('=')))
          return true;
      }
    }
    return false;
  }

  bool rig_name_valid(QString const &rig_name)
  {
    return !rig_name.contains(QLatin1Char('\\')) && !rig_name.contains(QLatin1Char('/')) &&
           !rig_name.contains(QLatin1Char(','));
  }

  QString application_name(QString const &rig_name, bool test_mode)
  {
    QString name {QStringLiteral("KOVA")};
    if (!rig_name.isEmpty())
      name += QStringLiteral(" - ") + rig_name;
    if (test_mode)
      name += QStringLiteral(" - test");
    return name;
  }

  bool attach_or_create(QSharedMemory &memory, int size)
  {
    if (memory.attach(QSharedMemory::ReadWrite) && memory.size() < size)
      memory.detach();
    if (!memory.isAttached() && !memory.create(size, QSharedMemory::ReadWrite))
      return false;
    std::memset(memory.data(), 0, static_cast<std::size_t>(size));
    return true;
  }

  int run(int &argc, char **argv, Prompter &prompter, shm_limits::Platform &platform,
          StationWindowFactory const &make_window)
  {
    QStringList raw_arguments;
    for (int i = 0; i < argc; ++i)
      raw_arguments << QString::fromLocal8Bit(argv[i]);
    bool const style_given = style_requested(raw_arguments);

    init_random_seed();
    register_types();

    // Before the application object: the environment it sets must be there
    // before the toolkit's first look for a bus. The bus itself starts only
    // when the keychain is first asked.
    PrivateSessionBus session_bus;
    set_keychain_first_use([&session_bus] { session_bus.start(); });
    struct KeychainHookEnd
    {
      ~KeychainHookEnd() { set_keychain_first_use({}); }
    } const keychain_hook_end;
    QSharedMemory shared_memory;
    auto const environment = QProcessEnvironment::systemEnvironment();

    ExceptionCatchingApplication app {argc, argv, prompter};
    // Hamlib switches the numeric locale to "C" around rig_open and its other
    // calls and then restores a locale name it kept from before the switch,
    // a name the switch has already freed: unless the numeric locale is "C"
    // all along, Hamlib reads freed memory. The application object has just
    // set every locale category from the environment, so this is the first
    // moment the setting holds; nothing before it talks to a rig. Qt formats
    // numbers by itself, so the program loses nothing by it.
    std::setlocale(LC_NUMERIC, "C");
    if (!style_given)
      QApplication::setStyle(QStringLiteral("Fusion"));

    try {
      QApplication::setApplicationName(QStringLiteral("KOVA"));
      QApplication::setApplicationVersion(version(true));
      set_window_icon();

      QCommandLineParser parser;
      parser.setApplicationDescription(
          QStringLiteral("\nFT8,JT65A,JT9 & T10 Weak Signal Communications Program."));
      auto const help_option = parser.addHelpOption();
      auto const version_option = parser.addVersionOption();
      QCommandLineOption const style_option {QStringList {QStringLiteral("style")},
                                             tr_main("<style> can be Fusion (default) or Windows"),
                                             tr_main("style")};
      parser.addOption(style_option);
      QCommandLineOption const rig_option {
          QStringList {QStringLiteral("r"), QStringLiteral("rig-name")},
          tr_main("Where <rig-name> is for multi-instance support."), tr_main("rig-name")};
      parser.addOption(rig_option);
      QCommandLineOption const test_option {
          QStringList {QStringLiteral("test-mode")},
          tr_main("Writable files in test location.  Use with caution, for testing only.")};
      parser.addOption(test_option);

      if (!parser.parse(QApplication::arguments())) {
        prompter.critical(QApplication::applicationName(), parser.errorText());
        return -1;
      }
      if (parser.isSet(help_option)) {
        prompter.information(QApplication::applicationName(), parser.helpText());
        return 0;
      }
      if (parser.isSet(version_option)) {
        prompter.information(QApplication::applicationName(), QApplication::applicationVersion());
        return 0;
      }

      bool const test_mode = parser.isSet(test_option);
      QStandardPaths::setTestModeEnabled(test_mode);

      bool multi_instance = false;
      if (parser.isSet(rig_option) || test_mode) {
        multi_instance = true;
        auto const rig_name = parser.value(rig_option);
        if (!rig_name_valid(rig_name)) {
          // stderr: the command line's refusal, beside the usage text on standard output
          std::cerr << tr_object("Invalid rig name - \\ & / not allowed").toLocal8Bit().constData()
                    << std::endl;
          std::cout << parser.helpText().toLocal8Bit().constData() << std::flush;
          return -1;
        }
        QApplication::setApplicationName(application_name(rig_name, test_mode));
      }
      auto const name = QApplication::applicationName();

      QLockFile instance_lock {
          QDir {QStandardPaths::writableLocation(QStandardPaths::TempLocation)}.absoluteFilePath(
              name + QStringLiteral(".lock"))};
      take_lock(instance_lock, prompter);

      QDir config_dir {QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)};
      if (!config_dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error {QStringLiteral("Cannot find a usable configuration path \"%1\"")
                                      .arg(config_dir.path())
                                      .toLocal8Bit()
                                      .toStdString()};
      auto const settings_path = config_dir.absoluteFilePath(name + QStringLiteral(".ini"));
      std::optional<QSettings> opened;
      opened.emplace(settings_path, settings_store::format());
      if (!opened->isWritable())
        throw std::runtime_error {QStringLiteral("Cannot access \"%1\" for writing")
                                      .arg(settings_path)
                                      .toLocal8Bit()
                                      .toStdString()};
      if (!settings_check::run(prompter, opened, settings_path, name, QDateTime::currentDateTime()))
        return -1;
      QSettings &settings = *opened;

      translations::init_resources();
      auto language =
          ui_language::install(settings, QLocale::system(), ui_language::default_places(), app);

      if (!first_run::run(prompter, settings, settings_path, name))
        return -1;
      if (language.stored_was_empty)
        settings.setValue(QStringLiteral("Common/Language"), language.code);

      shared_memory.setKey(name);
      if (!attach_or_create(shared_memory, shared_block_size) &&
          !(shm_limits::recover(shared_memory, shared_block_size, platform, prompter) &&
            attach_or_create(shared_memory, shared_block_size))) {
        prompter.ask(QMessageBox::Critical, tr_main("Error"),
                     tr_main("Unable to create shared memory segment."),
                     shm_limits::failure_text(shared_memory, shared_block_size, platform),
                     shared_memory.errorString(), QMessageBox::Ok, QMessageBox::NoButton);
        std::fflush(nullptr);
        std::exit(1);
      }

      unsigned const down_sample_factor =
          settings.value(QStringLiteral("Audio/DisableInputResampling"), false).toBool() ? 1u : 4u;
      auto *network = new BoundedAccessManager {&app};

      int status = 0;
      {
        auto window = make_window(
            {multi_instance, &settings, &shared_memory, down_sample_factor, network, &environment});
        window.widget->show();
        QTimer::singleShot(0, window.widget.get(), [w = window.widget.get()] {
          if (!w->isMinimized()) {
            w->raise();
            w->activateWindow();
          }
        });
        QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
        status = QApplication::exec();
        app.rethrow_pending();
        if (status == 0 && window.failure_status)
          status = window.failure_status();
        // A transmitter left keyed is the first thing the operator must
        // hear of; the program ends all the same.
        if (window.release_rig) {
          auto const keyed = window.release_rig();
          if (!keyed.isEmpty())
            prompter.critical(QApplication::applicationName(), keyed);
        }
        // Written while the window still lives, so that a failure reaches the
        // operator; the window's last write as it goes can only be logged.
        if (window.save_settings) {
          auto const unsaved = window.save_settings();
          if (!unsaved.isEmpty())
            prompter.critical(QApplication::applicationName(), unsaved);
        }
        window.widget.reset();
      }

      if (thread_shutdown::abandoned()) {
        settings.sync();
        instance_lock.unlock();
        leave_now(shared_memory, status);
      }
      return status;
    } catch (std::exception const &e) {
      auto const message = QString::fromLocal8Bit(e.what());
      prompter.critical(QApplication::applicationName(), message);
      // stderr: a start-up failure, told as it is beside its box
      std::cerr << "Error: " << e.what() << std::endl;
      if (thread_shutdown::abandoned())
        leave_now(shared_memory, -1);
      return -1;
    } catch (...) {
      prompter.critical(QApplication::applicationName(), tr_object("Unexpected error"));
      // stderr: a start-up failure, told as it is beside its box
      std::cerr << "Unexpected error" << std::endl;
      throw;
    }
  }
}
