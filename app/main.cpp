#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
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
