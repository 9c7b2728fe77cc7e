#include <QLabel>
#include <QMainWindow>

#include "app/prompter.h"
#include "app/shm_limits.h"
#include "app/startup.h"
#include "widgets/wfpalette.h"

int main(int argc, char *argv[])
{
  // The waterfall palette type lives above the settings library, so its
  // registration cannot be part of register_types(); like that one it must
  // run before the settings file is read.
  register_widget_types();
  BoxPrompter prompter;
  return startup::run(argc, argv, prompter, shm_limits::native(), [](StationWindowArgs const &) {
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("KOVA"));
    auto *label = new QLabel {QObject::tr("KOVA station"), window.get()};
    label->setAlignment(Qt::AlignCenter);
    window->setCentralWidget(label);
    window->resize(800, 500);
    return StationWindow {std::move(window), {}};
  });
}
