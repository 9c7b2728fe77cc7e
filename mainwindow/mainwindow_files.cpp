// SPDX-License-Identifier: GPL-3.0-or-later
#include <stdexcept>

#include <QAction>

#include "core/kovamessagebox.h"
#include "logbook/exportcabrillo.h"
#include "logbook/logbook.h"
#include "mainwindow/contest_session.h"
#include "mainwindow/log_upkeep.h"
#include "mainwindow/logging_control.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"

// Handlers of the File and Save menus. Each File action is wired by name to
// its form object, the three Save choices (0 to 2 as the action's data) to one
// handler.

void MainWindow::on_actionConvert_bit_depth_triggered() {}

void MainWindow::on_actionOpen_log_directory_triggered() {}

void MainWindow::on_actionExport_Cabrillo_log_triggered()
{
  if (!m_cabrillo) {
    m_cabrillo = new ExportCabrillo {m_settings, m_config.get(),
                                     m_logging->upkeep().mainLogBook().countryData(),
                                     m_contest ? m_contest->sessionLog() : QString {}, this};
    m_cabrillo->setAttribute(Qt::WA_DeleteOnClose);
  }
  m_cabrillo->show();
  m_cabrillo->raise();
  m_cabrillo->activateWindow();
}

void MainWindow::on_actionSettings_triggered()
{
  if (m_settingsAcceptance)
    m_settingsAcceptance->run();
}

void MainWindow::reportFolderFailure()
{
  // Another program holding the temporary folder may let go: the operator
  // may try again.
  while (m_config->folder_failure_may_retry()) {
    auto const answer = KOVAMessageBox::critical_message(
        this, QStringLiteral("KOVA"), m_config->folder_failure_message(), QString {}, QString {},
        KOVAMessageBox::Retry | KOVAMessageBox::Cancel);
    if (answer == KOVAMessageBox::Cancel)
      throw std::runtime_error {m_config->folder_failure_reason().toLocal8Bit().toStdString()};
    m_config->retry_folders();
  }
  // The start-up shows why it stops, with the folder's path.
  if (auto const message = m_config->folder_failure_message(); !message.isEmpty())
    throw std::runtime_error {message.toLocal8Bit().toStdString()};
}

void MainWindow::saveModeChosen(QAction *action)
{
  int const mode = action->data().toInt();
  if (m_receive) {
    m_receive->chooseSaveMode(mode);
    return;
  }
  // The form alone still shows the one choice checked.
  char const *const saveActions[] = {"actionNone", "actionSave_decoded", "actionSave_all"};
  for (int i = 0; i < 3; ++i)
    setChecked(saveActions[i], i == mode);
}
