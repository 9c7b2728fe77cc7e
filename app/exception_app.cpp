// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/exception_app.h"

#include "app/prompter.h"

// Binds the prompter by reference, so the prompter must outlive the application object.
ExceptionCatchingApplication::ExceptionCatchingApplication(int &argc, char **argv,
                                                           Prompter &prompter)
  : QApplication {argc, argv}
  , m_prompter {prompter}
{}

ExceptionCatchingApplication::~ExceptionCatchingApplication() = default;

// Wraps the base dispatch so that an exception from a handler stops here and never unwinds through
// the toolkit's own dispatch code.
bool ExceptionCatchingApplication::notify(QObject *receiver, QEvent *event)
{
  // Holds the exception past the catch block, so it can be stored after the box has closed.
  std::exception_ptr caught;
  try {
    return QApplication::notify(receiver, event);
  } catch (std::exception const &e) {
    caught = std::current_exception();
    m_prompter.critical(QString {}, translate("main", "Fatal error"),
                        QString::fromLocal8Bit(e.what()));
  } catch (...) {
    caught = std::current_exception();
    m_prompter.critical(QString {}, translate("main", "Unexpected fatal error"));
  }
  // Only the first one counts: later ones are usually its consequences.
  if (!m_pending)
    m_pending = caught;
  // exit() only asks the event loop to end with -1 and then returns here, so false is still
  // returned for this event.
  exit(-1);
  return false;
}

void ExceptionCatchingApplication::rethrow_pending()
{
  // Clears the stored exception before raising it, so a second call does nothing.
  if (auto pending = m_pending) {
    m_pending = nullptr;
    std::rethrow_exception(pending);
  }
}
