// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_LOOK_STYLE_C_ABOUT_DLG_H
#define KOVA_MAINWINDOW_LOOK_STYLE_C_ABOUT_DLG_H

#include <memory>

#include <QDialog>

namespace Ui
{
  class CAboutDlg;
}

// The Help menu's About box: version, edition, credits and licence, with its
// links in a colour that reads on the current style.
class CAboutDlg : public QDialog
{
  Q_OBJECT

public:
  CAboutDlg(QWidget *parent, bool dark);
  ~CAboutDlg() override;

  // The rich text shown, for a style.
  static QString text(bool dark);

private:
  std::unique_ptr<Ui::CAboutDlg> ui;
};

#endif
