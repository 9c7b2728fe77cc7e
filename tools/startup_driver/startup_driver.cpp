// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the program's real start-up with scripted answers to its boxes, for
// the start-up tests. KOVA_DRIVER_ANSWERS lists the buttons to press, one
// per box, comma-separated; every box is echoed to standard error.
// KOVA_DRIVER_WINDOW chooses the window: "throw" raises an exception from an
// event handler; "abandon" owns a worker thread that will not stop in time;
// "keyed" is the stub below whose rig was not released as it closed;
// "stub" (default) prints what the
// window was built with and closes when the file KOVA_DRIVER_CLOSE_FILE
// appears (at once when none is named); "main" builds the real main window,
// whose own boxes the driver echoes and answers with OK, and closes the
// window when KOVA_DRIVER_CLOSE_FILE appears (KOVA_DRIVER_GRAB names a PNG
// file for a picture of it; KOVA_DRIVER_F2 a number of milliseconds after
// which the operator's first F2 is pressed: "F2 <ms>" tells how long the
// settings dialog took to stand painted, and the dialog is cancelled).

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <sys/prctl.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSharedMemory>
#include <QTimer>
#include <QWidget>

#include <QMessageBox>
#include <QTest>

#include "app/shm_limits.h"
#include "app/startup.h"
#include "mainwindow/cycle/thread_bound_objects.h"
#include "mainwindow/mainwindow.h"
#include "tools/startup_driver/scripted_prompter.h"
#include "widgets/wfpalette.h"

namespace
{
  StationWindow make_stub(StationWindowArgs const &args)
  {
    auto *memory = args.shared_memory;
    bool zero = memory->isAttached();
    if (zero) {
      auto const *bytes = static_cast<unsigned char const *>(memory->constData());
      for (int i = 0; i < memory->size() && zero; ++i)
        zero = bytes[i] == 0;
    }
    std::printf(
        "WINDOW name=%s|multi=%d|factor=%u|key=%s|size=%d|zero=%d|lang=%s|numeric=%s\n",
        QCoreApplication::applicationName().toUtf8().constData(), args.multi_instance ? 1 : 0,
        args.down_sample_factor, memory->key().toUtf8().constData(), memory->size(), zero ? 1 : 0,
        args.settings->value(QStringLiteral("Common/Language")).toString().toUtf8().constData(),
        std::setlocale(LC_NUMERIC, nullptr));
    std::fflush(stdout);
    auto window = std::make_unique<QWidget>();
    auto const close_file = qEnvironmentVariable("KOVA_DRIVER_CLOSE_FILE");
    auto *timer = new QTimer {window.get()};
    QObject::connect(timer, &QTimer::timeout, window.get(), [w = window.get(), close_file] {
      if (close_file.isEmpty() || QFile::exists(close_file))
        w->close();
    });
    timer->start(20);
    return {std::move(window), {}};
  }

  // Presses OK on every message box of the window as it appears, and echoes
  // it as the scripted prompter does.
  void answer_window_boxes()
  {
    auto *poll = new QTimer {qApp};
    QObject::connect(poll, &QTimer::timeout, [] {
      for (auto *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (!box || !box->isVisible() || box->property("kovaDriverSeen").toBool())
          continue;
        box->setProperty("kovaDriverSeen", true);
        auto escape = [](QString s) { return s.replace(QLatin1Char('\n'), QStringLiteral("\\n")); };
        std::fprintf(stderr, "BOX|%s|%s|%s|%s|%s\n",
                     ScriptedPrompter::icon_name(box->icon()).toUtf8().constData(),
                     escape(box->windowTitle()).toUtf8().constData(),
                     escape(box->text()).toUtf8().constData(),
                     escape(box->informativeText()).toUtf8().constData(),
                     escape(box->detailedText()).toUtf8().constData());
        std::fflush(stderr);
        QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
      }
    });
    poll->start(20);
  }

  // The first F2 of an operator: from the key press until the settings
  // dialog has been painted.
  class FirstSettings : public QObject
  {
  public:
    FirstSettings(QWidget *window, int delayMs)
      : QObject {window}
    {
      qApp->installEventFilter(this);
      QTimer::singleShot(delayMs, window, [this, window] {
        m_pressed.start();
        QTest::keyClick(window, Qt::Key_F2);
      });
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
      // The dialog paints first, its controls right after in the same pass.
      auto *dialog = qobject_cast<QDialog *>(watched);
      if (event->type() == QEvent::Paint && m_pressed.isValid() && !m_seen && dialog &&
          dialog->objectName() == QLatin1String("configuration_dialog")) {
        m_seen = true;
        QTimer::singleShot(0, dialog, [this, dialog] {
          std::printf("F2 %.1f\n", static_cast<double>(m_pressed.nsecsElapsed()) / 1e6);
          std::fflush(stdout);
          dialog->reject();
        });
      }
      return QObject::eventFilter(watched, event);
    }

  private:
    QElapsedTimer m_pressed;
    bool m_seen {false};
  };

  StationWindow make_main(StationWindowArgs const &a)
  {
    answer_window_boxes();
    auto window = std::make_unique<MainWindow>(a.multi_instance, a.settings, a.shared_memory,
                                               a.down_sample_factor, a.network, *a.environment);
    auto *station = window.get();
    std::printf("WINDOW main\n");
    std::fflush(stdout);
    auto const close_file = qEnvironmentVariable("KOVA_DRIVER_CLOSE_FILE");
    auto *timer = new QTimer {station};
    QObject::connect(timer, &QTimer::timeout, station, [station, close_file] {
      if (!close_file.isEmpty() && QFile::exists(close_file))
        station->close();
    });
    timer->start(20);
    // KOVA_DRIVER_GRAB: a picture of the window once it has settled.
    auto const grab = qEnvironmentVariable("KOVA_DRIVER_GRAB");
    if (!grab.isEmpty())
      QTimer::singleShot(1500, station, [station, grab] { station->grab().save(grab); });
    auto const f2 = qEnvironmentVariable("KOVA_DRIVER_F2");
    if (!f2.isEmpty())
      new FirstSettings {station, f2.toInt()};
    return {std::move(window), [station] { return station->failureStatus(); },
            [station] { return station->saveSettings(); },
            [station] { return station->releaseRig(); }};
  }

  // A window whose first timer event throws.
  StationWindow make_throwing(StationWindowArgs const &)
  {
    auto window = std::make_unique<QWidget>();
    QTimer::singleShot(50, window.get(), [] { throw std::runtime_error {"boom"}; });
    return {std::move(window), {}};
  }

  // A window holding a worker thread that is busy far longer than the
  // 100 ms its holder waits for it.
  class AbandoningWindow : public QWidget
  {
  public:
    AbandoningWindow()
    {
      m_worker.reset(QThread::create([] { QThread::sleep(20); }));
      m_worker->start();
      QTimer::singleShot(50, this, &QWidget::close);
    }

  private:
    WorkerThread m_worker {nullptr, {100, "Stuck worker"}};
  };
}

int main(int argc, char *argv[])
{
  // A test killed mid-run (a time-out) must not leave its station running.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  auto const answers =
      qEnvironmentVariable("KOVA_DRIVER_ANSWERS").split(QLatin1Char(','), Qt::SkipEmptyParts);
  ScriptedPrompter prompter {answers, true};
  register_widget_types();
  auto const kind = qEnvironmentVariable("KOVA_DRIVER_WINDOW");
  StationWindowFactory factory {make_stub};
  if (kind == QLatin1String("main"))
    factory = make_main;
  else if (kind == QLatin1String("throw"))
    factory = make_throwing;
  else if (kind == QLatin1String("keyed"))
    factory = [](StationWindowArgs const &args) {
      // A stub whose rig could not be released as it closed.
      auto window = make_stub(args);
      window.release_rig = [] {
        return QStringLiteral("Push-to-talk could not be released as KOVA closed. The "
                              "transmitter may still be keyed: check the rig.");
      };
      return window;
    };
  else if (kind == QLatin1String("abandon"))
    factory = [](StationWindowArgs const &) {
      return StationWindow {std::make_unique<AbandoningWindow>(), {}};
    };
  return startup::run(argc, argv, prompter, shm_limits::native(), factory);
}
