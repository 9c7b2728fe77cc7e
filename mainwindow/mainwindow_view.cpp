#include "mainwindow/mainwindow.h"

// Handlers of the View, Language and Help menus and the show/hide check boxes. Each is wired by name to its form object;
// the behaviour arrives with the subsystem that owns the control.

void MainWindow::on_actionWide_Waterfall_triggered() {}

void MainWindow::on_actionReception_map_triggered() {}

void MainWindow::on_actionMode_buttons_toggled(bool) {}

void MainWindow::on_actionBand_buttons_toggled(bool) {}

void MainWindow::on_actionBand_mode_buttons_toggled(bool) {}

void MainWindow::on_actionFast_Graph_triggered() {}

void MainWindow::on_actionAlternative_layout_toggled(bool) {}

void MainWindow::on_actionNarrow_controls_toggled(bool) {}

void MainWindow::on_actionUse_dark_style_triggered() {}

void MainWindow::on_actionEnglish_triggered() {}

void MainWindow::on_actionSpanish_triggered() {}

void MainWindow::on_actionPortuguese_BR_triggered() {}

void MainWindow::on_actionPortuguese_triggered() {}

void MainWindow::on_actionFrench_triggered() {}

void MainWindow::on_actionGerman_triggered() {}

void MainWindow::on_actionItalian_triggered() {}

void MainWindow::on_actionCroatian_triggered() {}

void MainWindow::on_actionJapanese_triggered() {}

void MainWindow::on_actionRussian_triggered() {}

void MainWindow::on_actionEstonian_triggered() {}

void MainWindow::on_actionCatalan_triggered() {}

void MainWindow::on_actionDanish_triggered() {}

void MainWindow::on_actionLatvian_triggered() {}

void MainWindow::on_actionHungarian_triggered() {}

void MainWindow::on_actionDutch_triggered() {}

void MainWindow::on_actionPolish_triggered() {}

void MainWindow::on_actionSwedish_triggered() {}

void MainWindow::on_actionChinese_simplified_triggered() {}

void MainWindow::on_actionChinese_traditional_triggered() {}

void MainWindow::on_actionKorean_triggered() {}

void MainWindow::on_actionKOVA_Web_Site_triggered() {}

void MainWindow::on_actionKeyboard_shortcuts_triggered() {}

void MainWindow::on_actionSpecial_mouse_commands_triggered() {}

void MainWindow::on_actionShort_list_of_add_on_prefixes_and_suffixes_triggered() {}

void MainWindow::on_actionCopyright_Notice_triggered() {}

void MainWindow::on_actionCheck_for_updates_triggered() {}

void MainWindow::on_actionAbout_triggered() {}

void MainWindow::on_cbMenus_toggled(bool) {}

void MainWindow::on_cbShowWanted_toggled(bool) {}

void MainWindow::on_cbShowSpot_toggled(bool) {}
