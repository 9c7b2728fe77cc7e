// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the settings dialog on a settings file as File > Settings does and
// draws every page into a PNG file, for checking the dialog under Xvfb
// (on a small screen too: xvfb-run -s '-screen 0 1024x600x24').
//
//   kova_settings_look SETTINGS.ini OUTDIR
//
// Prints the dialog's geometry and, for each page, its size, the width it
// needs and the width it has beside its pictures (the dialog, and the whole
// page).
#include <cstdio>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>

#include "settings/configuration.h"
#include "settings/metatypes.h"
#include "settings/store/settings_store.h"

int main(int argc, char **argv)
{
  QApplication app {argc, argv};
  if (argc != 3) {
    std::fprintf(stderr, "usage: kova_settings_look SETTINGS.ini OUTDIR\n");
    return 2;
  }
  register_types();
  QSettings file {QString::fromLocal8Bit(argv[1]), settings_store::format()};
  QDir out {QString::fromLocal8Bit(argv[2])};
  out.mkpath(QStringLiteral("."));
  Configuration configuration {nullptr, &file, nullptr};
  QDialog *dialog = nullptr;
  for (auto *widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QLatin1String("configuration_dialog"))
      dialog = qobject_cast<QDialog *>(widget);
  if (!dialog)
    return 1;
  int status = 0;
  QTimer::singleShot(300, [&] {
    auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"));
    auto const g = dialog->frameGeometry();
    std::printf("dialog %d,%d %dx%d\n", g.x(), g.y(), g.width(), g.height());
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      QApplication::processEvents();
      auto *page = tabs->widget(i);
      auto const name =
          QStringLiteral("%1_%2.png").arg(i, 2, 10, QLatin1Char('0')).arg(page->objectName());
      bool horizontal = false;
      int needs = 0;
      int has = 0;
      if (auto *scroll = qobject_cast<QScrollArea *>(page)) {
        horizontal = scroll->horizontalScrollBar()->isVisible();
        needs = scroll->widget()->minimumSizeHint().width();
        has = scroll->viewport()->width();
      }
      std::printf("%s %dx%d, the page needs %d of %d%s\n", qPrintable(name), page->width(),
                  page->height(), needs, has, horizontal ? " HORIZONTAL SCROLL BAR" : "");
      if (!dialog->grab().save(out.filePath(name)))
        status = 1;
      // The whole page as well, also the part below the dialog's edge.
      if (auto *scroll = qobject_cast<QScrollArea *>(page)) {
        auto const whole = QStringLiteral("%1_%2_whole.png")
                               .arg(i, 2, 10, QLatin1Char('0'))
                               .arg(scroll->widget()->objectName());
        if (!scroll->widget()->grab().save(out.filePath(whole)))
          status = 1;
      }
    }
    dialog->reject();
  });
  configuration.exec();
  return status;
}
