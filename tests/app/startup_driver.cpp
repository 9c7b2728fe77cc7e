// Runs the program's real start-up with scripted answers to its boxes, for
// the start-up tests. KOVA_DRIVER_ANSWERS lists the buttons to press, one
// per box, comma-separated; every box is echoed to standard error.
// KOVA_DRIVER_WINDOW chooses the window: "stub" (default) prints what the
// window was built with and closes when the file KOVA_DRIVER_CLOSE_FILE
// appears (at once when none is named).

#include <cstdio>
#include <cstring>

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QSharedMemory>
#include <QTimer>
#include <QWidget>

#include "app/shm_limits.h"
#include "app/startup.h"
#include "tests/app/scripted_prompter.h"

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
        "WINDOW name=%s|multi=%d|factor=%u|key=%s|size=%d|zero=%d|lang=%s\n",
        QCoreApplication::applicationName().toUtf8().constData(), args.multi_instance ? 1 : 0,
        args.down_sample_factor, memory->key().toUtf8().constData(), memory->size(), zero ? 1 : 0,
        args.settings->value(QStringLiteral("Common/Language")).toString().toUtf8().constData());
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
}

int main(int argc, char *argv[])
{
  auto const answers =
      qEnvironmentVariable("KOVA_DRIVER_ANSWERS").split(QLatin1Char(','), Qt::SkipEmptyParts);
  ScriptedPrompter prompter {answers, true};
  return startup::run(argc, argv, prompter, shm_limits::native(), make_stub);
}
