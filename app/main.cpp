#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "settings/metatypes.h"
#include "widgets/wfpalette.h"

int main(int argc, char *argv[])
{
  // Before anything can read the settings file: it holds our own types by name.
  register_types();
  register_widget_types();

  QApplication app(argc, argv);
  QApplication::setApplicationName("KOVA");
  QMainWindow window;
  window.setWindowTitle("KOVA");
  auto *label = new QLabel(QObject::tr("KOVA station"), &window);
  label->setAlignment(Qt::AlignCenter);
  window.setCentralWidget(label);
  window.resize(800, 500);
  window.show();
  return app.exec();
}
