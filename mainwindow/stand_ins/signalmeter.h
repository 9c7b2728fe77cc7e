#ifndef KOVA_MAINWINDOW_STAND_INS_SIGNALMETER_H
#define KOVA_MAINWINDOW_STAND_INS_SIGNALMETER_H

#include <QFrame>

// Stand-in for the receive-level meter until widgets/ provides it: an empty
// QFrame with the meter's class name, so the form builds and shows.
class SignalMeter : public QFrame
{
  Q_OBJECT

public:
  explicit SignalMeter(QWidget *parent = nullptr)
    : QFrame(parent)
  {}
};

#endif
