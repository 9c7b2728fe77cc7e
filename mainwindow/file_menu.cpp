// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/file_menu.h"

#include <cstdio>

#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <QUuid>

#include "core/kovamessagebox.h"
#include "logbook/exportcabrillo.h"
#include "logbook/logbook.h"
#include "mainwindow/all_txt.h"
#include "mainwindow/band_hopping.h"
#include "mainwindow/contest_session.h"
#include "mainwindow/decoder_session.h"
#include "mainwindow/hound_control.h"
#include "mainwindow/log_upkeep.h"
#include "mainwindow/logging_control.h"
#include "mainwindow/receive_control.h"
#include "mainwindow/station/bit_depth.h"
#include "mainwindow/station/recordings.h"
#include "mainwindow/window_concerns.h"
#include "settings/configuration.h"

// The three logging actions look up the logging concern each time they fire, so they do nothing
// while there is none.
FileMenu::FileMenu(View const &view, QWidget *window, QSettings *settings, Configuration *config,
                   QDir const &dataDir, AllTxtLines &allTxt, WindowConcerns const &concerns,
                   QObject *parent)
  : QObject {parent}
  , m_view {view}
  , m_window {window}
  , m_settings {settings}
  , m_config {config}
  , m_dataDir {dataDir}
  , m_allTxt {allTxt}
  , m_concerns {concerns}
{
  connect(view.actionOpen, &QAction::triggered, this, &FileMenu::open);
  connect(view.actionOpen_next_in_directory, &QAction::triggered, this, &FileMenu::openNext);
  connect(view.actionDecode_remaining_files_in_directory, &QAction::triggered, this,
          &FileMenu::decodeRemaining);
  connect(view.actionConvert_bit_depth, &QAction::triggered, this, &FileMenu::convertBitDepth);
  connect(view.actionDelete_all_wav_files_in_SaveDir, &QAction::triggered, this,
          &FileMenu::deleteAllRecordings);
  connect(view.actionErase_ALL_TXT, &QAction::triggered, this, [this] {
    if (auto *logging = m_concerns.logging)
      logging->eraseAllTxt();
  });
  connect(view.actionErase_vuvid_log_adi, &QAction::triggered, this, [this] {
    if (auto *logging = m_concerns.logging)
      logging->eraseLog();
  });
  connect(view.actionOpen_vuvid_log_adi, &QAction::triggered, this, [this] {
    if (auto *logging = m_concerns.logging)
      logging->openLog();
  });
  connect(view.actionOpen_log_directory, &QAction::triggered, this, &FileMenu::openLogDirectory);
  connect(view.actionExport_Cabrillo_log, &QAction::triggered, this, &FileMenu::exportCabrillo);
  // The family's group hands over the member chosen.
  if (auto *group = view.saveChoices[0]->actionGroup())
    connect(group, &QActionGroup::triggered, this, &FileMenu::saveChosen);
}

// The replay and convert folders fall back to the save folder; an empty output folder makes a
// single-file conversion propose the source's own folder.
void FileMenu::readSettings(QSettings &group, QString const &saveFolder)
{
  m_replayFolder = group.value(QStringLiteral("MRUdir"), saveFolder).toString();
  m_convertFolder = group.value(QStringLiteral("ConvertMRUdir"), saveFolder).toString();
  m_convertOutFolder = group.value(QStringLiteral("ConvertOutMRUdir")).toString();
}

void FileMenu::writeSettings(QSettings &group)
{
  // With no receive concern, the replay folder read at start-up is written back unchanged.
  if (auto *receive = m_concerns.receive)
    m_replayFolder = receive->replayPath();
  group.setValue(QStringLiteral("MRUdir"), m_replayFolder);
  group.setValue(QStringLiteral("ConvertMRUdir"), m_convertFolder);
  group.setValue(QStringLiteral("ConvertOutMRUdir"), m_convertOutFolder);
}

void FileMenu::open()
{
  // Hopping is stopped before the file opens so that it does not move the station while a
  // recording is decoded.
  if (auto *hopping = m_concerns.hopping)
    hopping->stopHopping(tr("a file is being decoded"));
  if (auto *hound = m_concerns.hound)
    hound->recordingOpened();
  if (auto *receive = m_concerns.receive)
    receive->openFile();
}

void FileMenu::openNext()
{
  if (auto *hopping = m_concerns.hopping)
    hopping->stopHopping(tr("a file is being decoded"));
  if (auto *receive = m_concerns.receive)
    receive->openNextInDirectory();
}

void FileMenu::decodeRemaining()
{
  if (auto *receive = m_concerns.receive)
    receive->decodeRemainingFiles();
}

void FileMenu::openRecording(QString const &path)
{
  if (auto *hopping = m_concerns.hopping)
    hopping->stopHopping(tr("a file is being decoded"));
  if (auto *hound = m_concerns.hound)
    hound->recordingOpened();
  if (auto *receive = m_concerns.receive)
    receive->openRecording(path);
}

void FileMenu::openNextIfAsked()
{
  // The flag is cleared before the call, so each request opens exactly one next file.
  if (m_openNext) {
    m_openNext = false;
    openNext();
  }
}

void FileMenu::contestLogOpened(QString const &file)
{
  // Only a Cabrillo dialog that already exists is told; one built later takes the contest session
  // log when it is created.
  if (m_cabrillo)
    m_cabrillo->setRunningLog(file);
}

void FileMenu::saveChosen(QAction *action)
{
  // The action's data is the choice's index; the receive concern sets the checks, and without it
  // the choice whose index matches is checked here, so data 2 checks the third.
  int const mode = action->data().toInt();
  if (auto *receive = m_concerns.receive) {
    receive->chooseSaveMode(mode);
    return;
  }
  // The form alone still shows the one choice checked.
  for (int i = 0; i < 3; ++i)
    m_view.saveChoices[i]->setChecked(i == mode);
}

void FileMenu::convertBitDepth()
{
  // The dialog is not modal and deletes itself on close; the chosen files arrive through
  // filesSelected.
  auto *dialog = new QFileDialog {m_window, tr("Convert bit depth"), m_convertFolder,
                                  tr("TARN Files (*.wav)")};
  dialog->setObjectName(QStringLiteral("convertOpenDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  connect(dialog, &QFileDialog::filesSelected, this, &FileMenu::convertChosen);
  dialog->open();
}

bool FileMenu::convert_wav_depth(QString const &source, QString &output, int &depth, QString &error)
{
  if (!bit_depth::convert(source, output, depth, error))
    return false;
  // Only the last path sections are logged, and only when one of the decoded-text options is on; a
  // failed conversion is never logged.
  if (m_config && (m_config->write_decoded() || m_config->write_decoded_debug()))
    m_allTxt.writeToALLTXT(QStringLiteral("Converted %1 to %2 bit: %3")
                               .arg(source.section(QLatin1Char('/'), -1))
                               .arg(depth)
                               .arg(output.section(QLatin1Char('/'), -1)));
  return true;
}

void FileMenu::convertChosen(QStringList const &files)
{
  if (files.isEmpty())
    return;
  // The folder remembered is the first file's full path, and it is also stored at once in the
  // settings.
  m_convertFolder = files.first();
  if (m_settings)
    m_settings->setValue(QStringLiteral("MainWindow/ConvertMRUdir"), m_convertFolder);
  if (files.size() == 1) {
    QString const source = files.first();
    // The proposed depth comes from the source's current sample size, and the proposed name
    // includes that depth.
    int const depth = bit_depth::new_depth(bit_depth::sample_bits(source));
    QString const folder =
        m_convertOutFolder.isEmpty() ? QFileInfo {source}.absolutePath() : m_convertOutFolder;
    auto *dialog =
        new QFileDialog {m_window, tr("Save converted file"),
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
  // Several files are converted without asking for names; the converter's EXISTS marker counts a
  // file as skipped and not as failed.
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
  // Only failures turn the summary into a warning box; skipped files alone still give an
  // information box.
  if (batch.failures.isEmpty())
    showConversionOutcome(false, summary, QString {});
  else
    showConversionOutcome(true, tr("Convert bit depth"), summary);
}

void FileMenu::convertSaveChosen(QString const &source, QString const &chosen)
{
  if (chosen.isEmpty())
    return;
  QString output = chosen;
  // The test ignores case, so "take.WAV" is kept as it is.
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
    // The temporary file starts with a dot, sits in the target's folder and carries a 32-digit
    // UUID, so it cannot clash with the target or with another conversion.
    QString fresh = existing.absolutePath() + QStringLiteral("/.") + existing.completeBaseName() +
                    QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128) +
                    QStringLiteral(".wav");
    converted = convert_wav_depth(source, fresh, depth, error);
    // If the rename fails, the temporary copy is removed and the existing file stays as it was.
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
  // The output folder is remembered only after a successful save.
  m_convertOutFolder = QFileInfo {output}.absolutePath();
  if (m_settings)
    m_settings->setValue(QStringLiteral("MainWindow/ConvertOutMRUdir"), m_convertOutFolder);
  showConversionOutcome(false, tr("Saved %1 bit copy as %2").arg(depth).arg(existing.fileName()),
                        QString {});
}

void FileMenu::showConversionOutcome(bool warning, QString const &text, QString const &informative)
{
  // The box is not modal, deletes itself on close and has an empty title; an empty informative
  // text shows nothing below the main text.
  auto *box = new KOVAMessageBox {m_window};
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

void FileMenu::deleteAllRecordings()
{
  // Without a configuration there is no save folder, so nothing is asked and nothing is deleted.
  if (!m_config)
    return;
  QDir const dir = m_config->save_directory();
  // Only the program's own recordings go, and the question defaults to No:
  // the folder may hold the operator's own sound files.
  auto const answer = KOVAMessageBox::warning_message(
      m_window, QString {}, tr("Confirm Delete"),
      tr("Are you sure you want to delete all *.wav and *.c2 files in\n") +
          QDir::toNativeSeparators(dir.absolutePath()) + QStringLiteral(" ?"),
      QString {}, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  if (answer != QMessageBox::Yes)
    return;
  for (QString const &name : recordings::delete_all_candidates(dir))
    QFile::remove(dir.filePath(name));
}

void FileMenu::openLogDirectory()
{
  // The data folder is handed to the desktop's file browser through a local-file URL.
  QDesktopServices::openUrl(QUrl::fromLocalFile(m_dataDir.absolutePath()));
}

void FileMenu::exportCabrillo()
{
  // The form-only window has no log book to export.
  auto *logging = m_concerns.logging;
  if (!logging)
    return;
  // The dialog is built on first use with the main log book's country data and the contest session
  // log when a contest concern exists; later calls show it again and bring it to the front.
  if (!m_cabrillo) {
    m_cabrillo = new ExportCabrillo {
        m_settings, m_config, logging->upkeep().mainLogBook().countryData(),
        m_concerns.contest ? m_concerns.contest->sessionLog() : QString {}, m_window};
    m_cabrillo->setAttribute(Qt::WA_DeleteOnClose);
  }
  m_cabrillo->show();
  m_cabrillo->raise();
  m_cabrillo->activateWindow();
}
