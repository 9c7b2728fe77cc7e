#include <QApplication>

#include "mainwindow/mainwindow.h"
#include "settings/metatypes.h"

int main(int argc, char *argv[])
{
  // Before anything can read the settings file: it holds our own types by name.
  register_types();

  QApplication app(argc, argv);
  QApplication::setApplicationName("KOVA");
  MainWindow window;
  window.show();
  return app.exec();
}
