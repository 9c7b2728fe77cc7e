// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/message_boxes.h"

#include <QMessageBox>
#include <QWidget>

namespace kova_test
{
  QString box_text_and_informative(QMessageBox const *box)
  {
    return box->text() + QLatin1Char('|') + box->informativeText();
  }

  QStringList close_shown_boxes(QWidget *window,
                                std::function<QString(QMessageBox const *)> const &said)
  {
    QStringList texts;
    // Hidden boxes are skipped; each box's text is read before done() closes it.
    for (auto *box : window->findChildren<QMessageBox *>()) {
      if (!box->isVisible())
        continue;
      texts << said(box);
      // done() with Ok ends the box's exec(), so the window's next step can run.
      box->done(QMessageBox::Ok);
    }
    return texts;
  }

  BoxCloser::BoxCloser(QWidget *window)
  {
    // The timer is a member, so the polling stops when the closer is destroyed; each round appends
    // what it closed.
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this,
            [this, window] { texts << close_shown_boxes(window); });
    m_timer.start();
  }
}
