// SPDX-License-Identifier: GPL-3.0-or-later
#include <stdexcept>

#include "core/kovamessagebox.h"
#include "mainwindow/automation/hound_control.h"
#include "mainwindow/bands/band_hopping.h"
#include "mainwindow/cycle/file_menu.h"
#include "mainwindow/cycle/receive_control.h"
#include "mainwindow/logging/contest_session.h"
#include "mainwindow/logging/logging_control.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

// The File menu is FileMenu's, made with the form in both windows, after
// the menu families: the Save family's group is there to listen to.

void MainWindow::setupFileMenu()
{
  // The View hands FileMenu the form's actions it drives. The last brace gathers the three Save
  // choices (None, Save decoded, Save all) as one group, in that order.
  FileMenu::View view {ui->actionOpen,
                       ui->actionOpen_next_in_directory,
                       ui->actionDecode_remaining_files_in_directory,
                       ui->actionConvert_bit_depth,
                       ui->actionDelete_all_wav_files_in_SaveDir,
                       ui->actionErase_ALL_TXT,
                       ui->actionErase_vuvid_log_adi,
                       ui->actionOpen_vuvid_log_adi,
                       ui->actionOpen_log_directory,
                       ui->actionExport_Cabrillo_log,
                       {ui->actionNone, ui->actionSave_decoded, ui->actionSave_all}};
  // FileMenu gets the settings, the configuration pointer, the data directory and the ALL.TXT
  // writer. Its requests reach nothing until wireFileMenu connects them.
  m_fileMenu =
      std::make_unique<FileMenu>(view, this, m_settings, m_config.get(), m_dataDir, m_allTxt);
}

// Turns each FileMenu request into a call on the concern that does the work. Band hopping stops,
// HoundControl hears that a recording is opening, ReceiveControl opens and decodes files and keeps
// the save mode, LoggingControl erases or opens the logs, and ContestSession exports Cabrillo. Qt
// makes no connection to a null receiver, so every one of these objects must exist before this
// runs.
void MainWindow::wireFileMenu()
{
  FileMenu *files = m_fileMenu.get();
  connect(files, &FileMenu::bandHoppingToStop, m_hopping.get(), &BandHopping::stopHopping);
  connect(files, &FileMenu::recordingOpening, m_hound.get(), &HoundControl::recordingOpened);
  ReceiveControl *receive = m_receive.get();
  connect(files, &FileMenu::openFileAsked, receive, &ReceiveControl::openFile);
  connect(files, &FileMenu::openNextAsked, receive, &ReceiveControl::openNextInDirectory);
  connect(files, &FileMenu::decodeRemainingAsked, receive, &ReceiveControl::decodeRemainingFiles);
  connect(files, &FileMenu::recordingToOpen, receive, &ReceiveControl::openRecording);
  connect(files, &FileMenu::saveModeChosen, receive, &ReceiveControl::chooseSaveMode);
  LoggingControl *logging = m_logging.get();
  connect(files, &FileMenu::allTxtEraseAsked, logging, &LoggingControl::eraseAllTxt);
  connect(files, &FileMenu::logEraseAsked, logging, &LoggingControl::eraseLog);
  connect(files, &FileMenu::logOpenAsked, logging, &LoggingControl::openLog);
  connect(files, &FileMenu::cabrilloExportAsked, m_contest.get(), &ContestSession::exportCabrillo);
}

// The settings dialog runs only once the acceptance object exists; before that the action does
// nothing.
void MainWindow::on_actionSettings_triggered()
{
  if (m_settingsAcceptance)
    m_settingsAcceptance->run();
}

// Loops while the configuration says the folder failure may be retried. Each pass asks the
// operator Retry or Cancel. Cancel throws with the failure's reason. Retry has the configuration
// try the folders again and then re-checks the condition. Once the loop ends, a non-empty failure
// message still throws; an empty message returns without throwing.
void MainWindow::reportFolderFailure()
{
  // Another program holding the temporary folder may let go: the operator
  // may try again.
  while (m_config->folder_failure_may_retry()) {
    auto const answer = KOVAMessageBox::critical_message(
        this, QStringLiteral("KOVA"), m_config->folder_failure_message(), QString {}, QString {},
        KOVAMessageBox::Retry | KOVAMessageBox::Cancel);
    // The reason goes through the local 8-bit encoding because std::runtime_error carries a narrow
    // string.
    if (answer == KOVAMessageBox::Cancel)
      throw std::runtime_error {m_config->folder_failure_reason().toLocal8Bit().toStdString()};
    // A failure that still holds after the retry keeps the loop going, so the question is asked
    // again.
    m_config->retry_folders();
  }
  // The start-up shows why it stops, with the folder's path.
  if (auto const message = m_config->folder_failure_message(); !message.isEmpty())
    throw std::runtime_error {message.toLocal8Bit().toStdString()};
}
