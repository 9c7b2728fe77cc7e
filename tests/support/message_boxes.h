// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SUPPORT_MESSAGE_BOXES_H
#define KOVA_TESTS_SUPPORT_MESSAGE_BOXES_H

#include <functional>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QMessageBox;
class QWidget;

// The message boxes a window opens while a test drives it. A box the test
// does not answer would hold the window's next step (and the test) until
// the watchdog ends the program; these close each box as it is seen and
// keep what it said, for the test to compare.
namespace kova_test
{
  // What a box said: its text and its informative text, as "text|informative".
  QString box_text_and_informative(QMessageBox const *box);

  // Closes (Ok) every message box of window's that is shown now, the
  // window's own children only; what each said, as said reads it, in the
  // order found.
  QStringList close_shown_boxes(
      QWidget *window,
      std::function<QString(QMessageBox const *)> const &said = box_text_and_informative);

  // Closes the window's message boxes every 20 ms for as long as it lives,
  // keeping what each said as "text|informative" in texts.
  class BoxCloser : public QObject
  {
  public:
    explicit BoxCloser(QWidget *window);
    QStringList texts;

  private:
    QTimer m_timer;
  };
}

#endif
