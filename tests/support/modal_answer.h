// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SUPPORT_MODAL_ANSWER_H
#define KOVA_TESTS_SUPPORT_MODAL_ANSWER_H

#include <functional>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Answering the modal windows a test opens. A dialog's exec() waits for an
// answer without a time limit: a test that misses its dialog (it was not up
// yet, another box came over it) would wait until the watchdog kills the
// whole program. These helpers wait for the window a bounded time, and any
// failure closes what is left open, so that exec() returns and the test
// fails saying what it waited for.
namespace kova_test
{
  // What a modal window is, for a failure's text.
  inline QString modal_name(QWidget const *w)
  {
    if (!w)
      return QStringLiteral("none");
    auto name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
      name += QLatin1Char(' ') + w->objectName();
    if (!w->windowTitle().isEmpty())
      name += QStringLiteral(" \"") + w->windowTitle() + QLatin1Char('"');
    return name;
  }

  // Rejects every modal dialog still open, the top one first.
  inline void close_modals()
  {
    for (int round = 0; round < 20; ++round) {
      auto *open = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!open)
        return;
      open->reject();
    }
  }

  // The test function and data row running now.
  inline QString current_test()
  {
    return QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('/') +
           QString::fromLatin1(QTest::currentDataTag());
  }

  // Runs answer on the modal window on top once there is one that is_it
  // accepts (any, without is_it), as a timer started now finds it: the
  // window an exec() called after this opens, or one over it. Fails the
  // test when none is there within timeout_ms. A check that fails in
  // answer, or no window at all, leaves no modal open. The wait ends with
  // the test function that asked for it.
  inline void answer_modal(std::function<void(QWidget *)> answer,
                           std::function<bool(QWidget *)> is_it = {}, int timeout_ms = 30000,
                           QString const &wanted = QStringLiteral("a modal window"))
  {
    auto *poll = new QTimer {qApp};
    QDeadlineTimer const deadline {timeout_ms};
    auto const test = current_test();
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
      if (current_test() != test) {
        poll->stop();
        poll->deleteLater();
        return;
      }
      auto *w = QApplication::activeModalWidget();
      auto const there = w && w->isVisible() && (!is_it || is_it(w));
      if (!there && !deadline.hasExpired())
        return;
      poll->stop();
      poll->deleteLater();
      if (!there) {
        QTest::qFail(qPrintable(QStringLiteral("%1 did not open within %2 ms (on top: %3)")
                                    .arg(wanted)
                                    .arg(timeout_ms)
                                    .arg(modal_name(w))),
                     __FILE__, __LINE__);
        close_modals();
        return;
      }
      answer(w);
      if (QTest::currentTestFailed())
        close_modals();
    });
    poll->start(5);
  }

  // The same for the modal window that opens next over the one on top now.
  inline void answer_next_modal(std::function<void(QWidget *)> answer, int timeout_ms = 30000)
  {
    QPointer<QWidget> const before = QApplication::activeModalWidget();
    answer_modal(
        std::move(answer), [before](QWidget *w) { return w != before; }, timeout_ms,
        QStringLiteral("a modal window over %1").arg(modal_name(before)));
  }

  // The same for a dialog of the given object name.
  inline void answer_dialog(QString const &name, std::function<void(QDialog *)> answer,
                            int timeout_ms = 30000)
  {
    answer_modal([answer](QWidget *w) { answer(qobject_cast<QDialog *>(w)); },
                 [name](QWidget *w) {
                   return qobject_cast<QDialog *>(w) && (name.isEmpty() || w->objectName() == name);
                 },
                 timeout_ms, name.isEmpty() ? QStringLiteral("a dialog") : name);
  }
}

#endif
