// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the station window with a given settings file, changes its look as
// the arguments say, takes pictures and closes it, so that the window's
// arrangement can be checked across a restart and looked at under Xvfb.
//
//   kova_look_driver --ini FILE [--app APPNAME] [--size W,H] [--split L,R] [--trigger ACTION]...
//                    [--click BUTTON]... [--grab FILE.png]... [--grab-active FILE.png]...
//                    [--grab-screen FILE.png]...
//                    [--replay FILE.wav] [--status TEXT] [--wait MS] [--report]
//
// Steps run in the order given, once the window is shown and has put its
// stored geometry back for the last time, each at least 150 ms after the one
// before and only after the work that one queued has run: on a busy machine
// a step never overtakes the window's own settling. --report prints
// "SIZE w h", "SPLIT l r", "MINW m" (the minimum width) and "ALT 0|1" (the
// alternative arrangement shown) before the window closes. --replay opens a
// recording as File > Open does (the stand-in decoder's script, named by
// KOVA_STANDIN_SCRIPT, gives its decodes); --wait lets that many
// milliseconds pass before the next step. --grab-active takes the window
// that is active then (a dialog an action opened), else the station window;
// --grab-screen the whole screen, where the window's place and edges show.
// --status shows TEXT in the status bar as a message that stays. --click
// clicks a button of the active window, named by its object name or by its
// text without the accelerator's "&" ("Show Details...").

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSettings>
#include <QSharedMemory>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>

#include "mainwindow/mainwindow.h"
#include "settings/metatypes.h"
#include "settings/store/settings_store.h"
#include "widgets/wfpalette.h"

int main(int argc, char *argv[])
{
  QApplication app {argc, argv};
  register_types();
  register_widget_types();
  auto args = app.arguments().mid(1);
  auto const ini_at = args.indexOf(QStringLiteral("--ini"));
  if (ini_at < 0 || ini_at + 1 >= args.size()) {
    std::fprintf(stderr, "usage: kova_look_driver --ini FILE [steps]\n");
    return 2;
  }
  auto const ini = args.at(ini_at + 1);
  args.removeAt(ini_at);
  args.removeAt(ini_at);
  // --app gives the window a known data folder (logs laid out beforehand).
  auto name = QStringLiteral("KOVA - look %1").arg(QCoreApplication::applicationPid());
  auto const name_at = args.indexOf(QStringLiteral("--app"));
  if (name_at >= 0 && name_at + 1 < args.size()) {
    name = args.at(name_at + 1);
    args.removeAt(name_at);
    args.removeAt(name_at);
  }
  QCoreApplication::setApplicationName(name);

  QSettings settings {ini, settings_store::format()};
  QSharedMemory memory {name};
  memory.create(13692348);
  QNetworkAccessManager network;
  std::unique_ptr<MainWindow> window;
  try {
    window = std::make_unique<MainWindow>(true, &settings, &memory, 4u, &network,
                                          QProcessEnvironment::systemEnvironment());
  } catch (std::exception const &e) {
    std::fprintf(stderr, "window failed: %s\n", e.what());
    return 1;
  }
  window->show();

  auto *splitter = window->findChild<QSplitter *>(QStringLiteral("splitter"));
  struct Step
  {
    int wait;  // ms after the step before
    std::function<void()> run;
  };
  std::vector<Step> steps;
  int wait = 300;
  auto *w = window.get();
  for (int i = 0; i < args.size(); ++i) {
    auto const step = args.at(i);
    auto const value = i + 1 < args.size() ? args.at(i + 1) : QString {};
    auto const pair = value.split(QLatin1Char(','));
    std::function<void()> run;
    if (step == QLatin1String("--size") && pair.size() == 2) {
      run = [w, pair] { w->resize(pair[0].toInt(), pair[1].toInt()); };
      ++i;
    } else if (step == QLatin1String("--split") && pair.size() == 2) {
      run = [splitter, pair] { splitter->setSizes({pair[0].toInt(), pair[1].toInt()}); };
      ++i;
    } else if (step == QLatin1String("--trigger")) {
      run = [w, value] {
        if (auto *action = w->findChild<QAction *>(value))
          action->trigger();
        else
          std::fprintf(stderr, "no action %s\n", qPrintable(value));
      };
      ++i;
    } else if (step == QLatin1String("--click")) {
      run = [w, value] {
        QWidget *active = QApplication::activeWindow();
        for (auto *button : (active ? active : w)->findChildren<QAbstractButton *>())
          if (button->objectName() == value ||
              QString {button->text()}.remove(QLatin1Char('&')) == value) {
            button->click();
            return;
          }
        std::fprintf(stderr, "no button %s\n", qPrintable(value));
      };
      ++i;
    } else if (step == QLatin1String("--grab")) {
      run = [w, value] { w->grab().save(value); };
      ++i;
    } else if (step == QLatin1String("--grab-screen")) {
      run = [w, value] { w->screen()->grabWindow(0).save(value); };
      ++i;
    } else if (step == QLatin1String("--grab-active")) {
      run = [w, value] {
        QWidget *active = QApplication::activeWindow();
        (active ? active : w)->grab().save(value);
      };
      ++i;
    } else if (step == QLatin1String("--replay")) {
      run = [w, value] { w->fileMenu()->openRecording(value); };
      ++i;
    } else if (step == QLatin1String("--status")) {
      run = [w, value] { w->statusBar()->showMessage(value); };
      ++i;
    } else if (step == QLatin1String("--wait")) {
      wait += value.toInt();
      ++i;
      continue;
    } else if (step == QLatin1String("--report")) {
      run = [w, splitter] {
        auto const sizes = splitter->sizes();
        std::printf("SIZE %d %d\nSPLIT %d %d\nMINW %d\nALT %d\n", w->width(), w->height(),
                    sizes.value(0), sizes.value(1), w->minimumWidth(),
                    int {w->windowLayout()->altLayoutShown()});
        std::fflush(stdout);
      };
    } else {
      std::fprintf(stderr, "unknown step %s\n", qPrintable(step));
      return 2;
    }
    steps.push_back({wait, run});
    wait = 150;
  }
  steps.push_back({wait, [w] {
                     // A dialog or box a step opened closes first, ending its
                     // event loop.
                     while (auto *open = QApplication::activeModalWidget())
                       if (!open->close())
                         break;
                     w->close();
                   }});

  // One step at a time: the next is due once its wait has passed since the
  // step before, the window has settled and what that step queued has run.
  QTimer pace;
  QElapsedTimer since;
  std::size_t next = 0;
  QObject::connect(&pace, &QTimer::timeout, w, [&] {
    if (next >= steps.size() || since.elapsed() < steps[next].wait ||
        !w->windowLayout()->geometrySettled())
      return;
    QCoreApplication::sendPostedEvents();
    // A step that opens a dialog runs its event loop until the dialog
    // closes, and this timer does not fire again while its call runs: the
    // step runs on its own, so that the steps after it reach the dialog.
    QTimer::singleShot(0, w, steps[next++].run);
    since.start();
  });
  since.start();
  pace.start(10);
  auto const status = app.exec();
  window.reset();
  return status;
}
