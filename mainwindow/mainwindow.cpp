#include "mainwindow/mainwindow.h"

#include "mainwindow/reservedlabel.h"
#include "ui_mainwindow.h"

MainWindow::MainWindow(QWidget *parent)
  : QMainWindow(parent)
  , ui(new Ui::MainWindow)
{
  ui->setupUi(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::reservePowerColumn(bool powerReading)
{
  pwr_column::reserve(ui->PWRlabel, ui->SWRlabel, powerReading, tr("Pwr<br>%1 W"));
}
