#ifndef KOVA_MAINWINDOW_STAND_INS_DISPLAYTEXT_H
#define KOVA_MAINWINDOW_STAND_INS_DISPLAYTEXT_H

#include <QTextEdit>

// Stand-in for the decoded-text pane until decodes/ provides it: a read-only
// QTextEdit with the pane's class name, so the form builds and shows.
class DisplayText : public QTextEdit
{
  Q_OBJECT

public:
  explicit DisplayText(QWidget *parent = nullptr)
    : QTextEdit(parent)
  {
    setReadOnly(true);
  }
};

#endif
