// The Language menu: it chooses the language of the next start. A running
// window never switches its texts; the choice is stored when the window
// closes. The question and the marks are WindowLook's.

#include <QAction>

#include "mainwindow/mainwindow.h"
#include "mainwindow/window_look.h"
#include "ui_mainwindow.h"

void MainWindow::set_language(QString const &code)
{
  m_look->set_language(code);
}

void MainWindow::on_actionEnglish_triggered()
{
  ui->actionEnglish->setChecked(true);
  set_language(QStringLiteral("en_US"));
}

void MainWindow::on_actionEstonian_triggered()
{
  ui->actionEstonian->setChecked(true);
  set_language(QStringLiteral("et_EE"));
}

void MainWindow::on_actionRussian_triggered()
{
  ui->actionRussian->setChecked(true);
  set_language(QStringLiteral("ru_RU"));
}

void MainWindow::on_actionCatalan_triggered()
{
  ui->actionCatalan->setChecked(true);
  set_language(QStringLiteral("ca_ES"));
}

void MainWindow::on_actionCroatian_triggered()
{
  ui->actionCroatian->setChecked(true);
  set_language(QStringLiteral("hr_HR"));
}

void MainWindow::on_actionDanish_triggered()
{
  ui->actionDanish->setChecked(true);
  set_language(QStringLiteral("da_DK"));
}

void MainWindow::on_actionDutch_triggered()
{
  ui->actionDutch->setChecked(true);
  set_language(QStringLiteral("nl_NL"));
}

void MainWindow::on_actionSpanish_triggered()
{
  ui->actionSpanish->setChecked(true);
  set_language(QStringLiteral("es_ES"));
}

void MainWindow::on_actionFrench_triggered()
{
  ui->actionFrench->setChecked(true);
  set_language(QStringLiteral("fr_FR"));
}

void MainWindow::on_actionHungarian_triggered()
{
  ui->actionHungarian->setChecked(true);
  set_language(QStringLiteral("hu_HU"));
}

void MainWindow::on_actionKorean_triggered()
{
  ui->actionKorean->setChecked(true);
  set_language(QStringLiteral("ko_KR"));
}

void MainWindow::on_actionItalian_triggered()
{
  ui->actionItalian->setChecked(true);
  set_language(QStringLiteral("it_IT"));
}

void MainWindow::on_actionGerman_triggered()
{
  ui->actionGerman->setChecked(true);
  set_language(QStringLiteral("de_DE"));
}

void MainWindow::on_actionLatvian_triggered()
{
  ui->actionLatvian->setChecked(true);
  set_language(QStringLiteral("lv_LV"));
}

void MainWindow::on_actionPolish_triggered()
{
  ui->actionPolish->setChecked(true);
  set_language(QStringLiteral("pl_PL"));
}

void MainWindow::on_actionPortuguese_triggered()
{
  ui->actionPortuguese->setChecked(true);
  set_language(QStringLiteral("pt_PT"));
}

void MainWindow::on_actionPortuguese_BR_triggered()
{
  ui->actionPortuguese_BR->setChecked(true);
  set_language(QStringLiteral("pt_BR"));
}

void MainWindow::on_actionSwedish_triggered()
{
  ui->actionSwedish->setChecked(true);
  set_language(QStringLiteral("sv_SE"));
}

void MainWindow::on_actionChinese_simplified_triggered()
{
  ui->actionChinese_simplified->setChecked(true);
  set_language(QStringLiteral("zh_CN"));
}

void MainWindow::on_actionChinese_traditional_triggered()
{
  ui->actionChinese_traditional->setChecked(true);
  set_language(QStringLiteral("zh_HK"));
}

void MainWindow::on_actionJapanese_triggered()
{
  ui->actionJapanese->setChecked(true);
  set_language(QStringLiteral("ja_JP"));
}
