// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_APP_EXCEPTION_APP_H
#define KOVA_APP_EXCEPTION_APP_H

#include <exception>

#include <QApplication>

class Prompter;

// The application object. An exception that escapes an event handler is
// shown ("Fatal error") and never allowed to unwind through Qt's event
// dispatch: it is kept, the event loop is ended with -1, and start-up raises
// it again once exec() has returned (rethrow_pending()).
class ExceptionCatchingApplication final : public QApplication
{
public:
  ExceptionCatchingApplication(int &argc, char **argv, Prompter &prompter);
  ~ExceptionCatchingApplication() override;

  bool notify(QObject *receiver, QEvent *event) override;

  // Raises the exception that ended the event loop, if any.
  void rethrow_pending();

private:
  Prompter &m_prompter;
  std::exception_ptr m_pending;
};

#endif
