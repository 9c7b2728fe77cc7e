// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <stdexcept>

#include <QAction>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <QUuid>

#include "core/kovamessagebox.h"
#include "logbook/exportcabrillo.h"
#include "logbook/logbook.h"
#include "mainwindow/contest_session.h"
#include "mainwindow/log_upkeep.h"
#include "mainwindow/logging_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/bit_depth.h"
#include "settings/configuration.h"

// Handlers of the File and Save menus. Each File action is wired by name to
// its form object, the three Save choices (0 to 2 as the action's data) to one
// handler.

void MainWindow::on_actionConvert_bit_depth_triggered()
{
  auto *dialog =
      new QFileDialog {this, tr("Convert bit depth"), m_convertMruDir, tr("TARN Files (*.wav)")};
  dialog->setObjectName(QStringLiteral("convertOpenDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  connect(dialog, &QFileDialog::filesSelected, this, &MainWindow::convertChosen);
  dialog->open();
}

bool MainWindow::convert_wav_depth(QString const &source, QString &output, int &depth,
                                   QString &error)
{
  if (!bit_depth::convert(source, output, depth, error))
    return false;
  if (m_config && (m_config->write_decoded() || m_config->write_decoded_debug()))
    writeToALLTXT(QStringLiteral("Converted %1 to %2 bit: %3")
                      .arg(source.section(QLatin1Char('/'), -1))
                      .arg(depth)
                      .arg(output.section(QLatin1Char('/'), -1)));
  return true;
}

void MainWindow::convertChosen(QStringList const &files)
{
  if (files.isEmpty())
    return;
  m_convertMruDir = files.first();
  if (m_settings)
    m_settings->setValue(QStringLiteral("MainWindow/ConvertMRUdir"), m_convertMruDir);
  if (files.size() == 1) {
    QString const source = files.first();
    int const depth = bit_depth::new_depth(bit_depth::sample_bits(source));
    QString const folder =
        m_convertOutMruDir.isEmpty() ? QFileInfo {source}.absolutePath() : m_convertOutMruDir;
    auto *dialog =
        new QFileDialog {this, tr("Save converted file"),
                         bit_depth::output_name(source, depth, folder), tr("TARN Files (*.wav)")};
    dialog->setObjectName(QStringLiteral("convertSaveDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    connect(dialog, &QFileDialog::fileSelected, this,
            [this, source](QString const &chosen) { convertSaveChosen(source, chosen); });
    dialog->open();
    return;
  }
  bit_depth::Batch batch;
  batch.chosen = files.size();
  for (auto const &source : files) {
    QString output;
    QString error;
    int depth = 0;
    if (convert_wav_depth(source, output, depth, error))
      ++batch.converted;
    else if (error == EXISTS)
      ++batch.skipped;
    else
      batch.failures << QFileInfo {source}.fileName() + QLatin1Char(' ') + error;
  }
  QString const summary = bit_depth::batch_summary(batch);
  if (batch.failures.isEmpty())
    showConversionOutcome(false, summary, QString {});
  else
    showConversionOutcome(true, tr("Convert bit depth"), summary);
}

void MainWindow::convertSaveChosen(QString const &source, QString const &chosen)
{
  if (chosen.isEmpty())
    return;
  QString output = chosen;
  if (!output.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
    output += QStringLiteral(".wav");
  QString const sourceName = QFileInfo {source}.fileName();
  QString error;
  int depth = 0;
  bool converted = false;
  // The save dialog asked before it named an existing file: the operator
  // chose to replace it. The copy is made beside it and takes its place only
  // when whole; a name ".wav" was added to was never asked about, and the
  // source itself is never replaced.
  QFileInfo const existing {output};
  if (!existing.exists()) {
    converted = convert_wav_depth(source, output, depth, error);
  } else if (output != chosen) {
    error = tr("%1 already exists").arg(existing.fileName());
  } else if (existing.canonicalFilePath() == QFileInfo {source}.canonicalFilePath()) {
    error = tr("cannot replace itself with its converted copy");
  } else {
    QString fresh = existing.absolutePath() + QStringLiteral("/.") + existing.completeBaseName() +
                    QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128) +
                    QStringLiteral(".wav");
    converted = convert_wav_depth(source, fresh, depth, error);
    if (converted && std::rename(QFile::encodeName(fresh).constData(),
                                 QFile::encodeName(output).constData()) != 0) {
      QFile::remove(fresh);
      converted = false;
      error = tr("could not be written to %1").arg(existing.fileName());
    }
  }
  // The converter's marker is no text for the operator.
  if (error == EXISTS)
    error = tr("%1 already exists").arg(existing.fileName());
  if (!converted) {
    showConversionOutcome(true, tr("Cannot convert"), sourceName + QLatin1Char(' ') + error);
    return;
  }
  m_convertOutMruDir = QFileInfo {output}.absolutePath();
  if (m_settings)
    m_settings->setValue(QStringLiteral("MainWindow/ConvertOutMRUdir"), m_convertOutMruDir);
  showConversionOutcome(false, tr("Saved %1 bit copy as %2").arg(depth).arg(existing.fileName()),
                        QString {});
}

void MainWindow::showConversionOutcome(bool warning, QString const &text,
                                       QString const &informative)
{
  auto *box = new KOVAMessageBox {this};
  box->setObjectName(QStringLiteral("convertOutcomeBox"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setIcon(warning ? QMessageBox::Warning : QMessageBox::Information);
  box->setWindowTitle(QString {});
  box->setText(text);
  box->setInformativeText(informative);
  box->setStandardButtons(QMessageBox::Ok);
  box->translate_buttons();
  box->open();
}

void MainWindow::on_actionOpen_log_directory_triggered()
{
  QDesktopServices::openUrl(QUrl::fromLocalFile(m_dataDir.absolutePath()));
}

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
