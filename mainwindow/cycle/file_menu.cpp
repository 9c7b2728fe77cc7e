// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/cycle/file_menu.h"

#include <cstdio>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <QUuid>

#include "core/kovamessagebox.h"
#include "logbook/logbook.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/station/bit_depth.h"
#include "mainwindow/station/recordings.h"
#include "settings/configuration.h"

namespace
{
  // The window's own texts, translated as they were there.
  QString mwTr(char const *text)
  {
    // The "MainWindow" context keeps these texts matching the translations already made for the
    // window.
    return QCoreApplication::translate("MainWindow", text);
  }
}

// Each menu action reaches a private handler or a public entry that re-emits a signal. The Save
// family is wired through the action group of saveChoices[0]; if that action has no group, Save
// choices reach no handler. saveChoices[0] must be non-null.
FileMenu::FileMenu(View const &view, QWidget *window, QSettings *settings, Configuration *config,
                   QDir const &dataDir, AllTxtLines &allTxt, QObject *parent)
  : QObject {parent}
  , m_view {view}
  , m_window {window}
  , m_settings {settings}
  , m_config {config}
  , m_dataDir {dataDir}
  , m_allTxt {allTxt}
{
  connect(view.actionOpen, &QAction::triggered, this, &FileMenu::open);
  connect(view.actionOpen_next_in_directory, &QAction::triggered, this, &FileMenu::openNext);
  connect(view.actionDecode_remaining_files_in_directory, &QAction::triggered, this,
          &FileMenu::decodeRemaining);
  connect(view.actionConvert_bit_depth, &QAction::triggered, this, &FileMenu::convertBitDepth);
  connect(view.actionDelete_all_wav_files_in_SaveDir, &QAction::triggered, this,
          &FileMenu::deleteAllRecordings);
  connect(view.actionErase_ALL_TXT, &QAction::triggered, this, &FileMenu::allTxtEraseAsked);
  connect(view.actionErase_vuvid_log_adi, &QAction::triggered, this, &FileMenu::logEraseAsked);
  connect(view.actionOpen_vuvid_log_adi, &QAction::triggered, this, &FileMenu::logOpenAsked);
  connect(view.actionOpen_log_directory, &QAction::triggered, this, &FileMenu::openLogDirectory);
  connect(view.actionExport_Cabrillo_log, &QAction::triggered, this,
          &FileMenu::cabrilloExportAsked);
  // The family's group hands over the member chosen.
  if (auto *group = view.saveChoices[0]->actionGroup())
    connect(group, &QActionGroup::triggered, this, &FileMenu::saveChosen);
}

// The replay and convert-input folders fall back to saveFolder. The output folder falls back to
// empty, which convertChosen reads as "beside the source file".
void FileMenu::readSettings(QSettings &group, QString const &saveFolder)
{
  m_replayFolder = group.value(QStringLiteral("MRUdir"), saveFolder).toString();
  m_convertFolder = group.value(QStringLiteral("ConvertMRUdir"), saveFolder).toString();
  m_convertOutFolder = group.value(QStringLiteral("ConvertOutMRUdir")).toString();
}

// The replay folder comes from the caller, since the receive path moves it. The two convert
// folders are written from this object's own memory.
void FileMenu::writeSettings(QSettings &group, QString const &replayFolder)
{
  m_replayFolder = replayFolder;
  group.setValue(QStringLiteral("MRUdir"), m_replayFolder);
  group.setValue(QStringLiteral("ConvertMRUdir"), m_convertFolder);
  group.setValue(QStringLiteral("ConvertOutMRUdir"), m_convertOutFolder);
}

// Order: band hopping stops first, then recordingOpening, then the open dialog is asked for.
// openNext below skips recordingOpening.
void FileMenu::open()
{
  emit bandHoppingToStop(mwTr("a file is being decoded"));
  emit recordingOpening();
  emit openFileAsked();
}

void FileMenu::openNext()
{
  emit bandHoppingToStop(mwTr("a file is being decoded"));
  emit openNextAsked();
}

void FileMenu::decodeRemaining()
{
  emit decodeRemainingAsked();
}

void FileMenu::openRecording(QString const &path)
{
  emit bandHoppingToStop(mwTr("a file is being decoded"));
  emit recordingOpening();
  emit recordingToOpen(path);
}

// The flag is cleared before openNext, so each replayFinished that set it gives one open at most.
void FileMenu::openNextIfAsked()
{
  if (m_openNext) {
    m_openNext = false;
    openNext();
  }
}

// Each action's data is its mode, 0 to 2. With a configuration, the choice only goes out as a
// signal. The form-only window has none, so it checks the boxes itself: data 1 checks
// saveChoices[1] and unchecks the other two.
void FileMenu::saveChosen(QAction *action)
{
  int const mode = action->data().toInt();
  if (m_config) {
    emit saveModeChosen(mode);
    return;
  }
  // The form alone still shows the one choice checked.
  for (int i = 0; i < 3; ++i)
    m_view.saveChoices[i]->setChecked(i == mode);
}

// The dialog is opened window-modal through open() and deletes itself on close. Its selection
// comes back in convertChosen, and several files may be chosen.
void FileMenu::convertBitDepth()
{
  auto *dialog = new QFileDialog {m_window, mwTr("Convert bit depth"), m_convertFolder,
                                  mwTr("TARN Files (*.wav)")};
  dialog->setObjectName(QStringLiteral("convertOpenDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  connect(dialog, &QFileDialog::filesSelected, this, &FileMenu::convertChosen);
  dialog->open();
}

// The ALL.TXT line carries only file names, and only when a configuration exists and either
// decoded-writing option is on. For example, "/rec/x.wav" to 16 bit logs "Converted x.wav to 16
// bit: " followed by the output's last path part.
bool FileMenu::convert_wav_depth(QString const &source, QString &output, int &depth, QString &error)
{
  if (!bit_depth::convert(source, output, depth, error))
    return false;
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
  // The first chosen file's full path is stored, not its folder. It is written to settings at once
  // as well as in writeSettings.
  m_convertFolder = files.first();
  if (m_settings)
    m_settings->setValue(QStringLiteral("MainWindow/ConvertMRUdir"), m_convertFolder);
  // A single file gets a save dialog. It proposes a name built from the source and its new depth,
  // in the last output folder or else the source's folder. The conversion itself waits for
  // convertSaveChosen.
  if (files.size() == 1) {
    QString const source = files.first();
    int const depth = bit_depth::new_depth(bit_depth::sample_bits(source));
    QString const folder =
        m_convertOutFolder.isEmpty() ? QFileInfo {source}.absolutePath() : m_convertOutFolder;
    auto *dialog =
        new QFileDialog {m_window, mwTr("Save converted file"),
                         bit_depth::output_name(source, depth, folder), mwTr("TARN Files (*.wav)")};
    dialog->setObjectName(QStringLiteral("convertSaveDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    connect(dialog, &QFileDialog::fileSelected, this,
            [this, source](QString const &chosen) { convertSaveChosen(source, chosen); });
    dialog->open();
    return;
  }
  // Several files are converted with no dialog, and bit_depth::convert picks each output name. The
  // EXISTS marker counts as skipped; any other error is listed as "name error". For example, 3
  // chosen with 2 converted and 1 EXISTS gives no failures and an information box.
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
    showConversionOutcome(true, mwTr("Convert bit depth"), summary);
}

void FileMenu::convertSaveChosen(QString const &source, QString const &chosen)
{
  if (chosen.isEmpty())
    return;
  QString output = chosen;
  // The suffix test ignores case: "out" becomes "out.wav", while "out.WAV" is kept.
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
    error = mwTr("%1 already exists").arg(existing.fileName());
  } else if (existing.canonicalFilePath() == QFileInfo {source}.canonicalFilePath()) {
    error = mwTr("cannot replace itself with its converted copy");
  } else {
    // The temporary name starts with a dot and carries a fresh 32-hex-digit UUID. For example,
    // "/rec/out.wav" is written first as "/rec/.out-<uuid>.wav".
    QString fresh = existing.absolutePath() + QStringLiteral("/.") + existing.completeBaseName() +
                    QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128) +
                    QStringLiteral(".wav");
    converted = convert_wav_depth(source, fresh, depth, error);
    // If the rename fails, the temporary copy is removed, so no partial or stray file stays beside
    // the target.
    if (converted && std::rename(QFile::encodeName(fresh).constData(),
                                 QFile::encodeName(output).constData()) != 0) {
      QFile::remove(fresh);
      converted = false;
      error = mwTr("could not be written to %1").arg(existing.fileName());
    }
  }
  // The converter's marker is no text for the operator.
  if (error == EXISTS)
    error = mwTr("%1 already exists").arg(existing.fileName());
  if (!converted) {
    showConversionOutcome(true, mwTr("Cannot convert"), sourceName + QLatin1Char(' ') + error);
    return;
  }
  // Only a successful save moves the remembered output folder, and it is stored in settings at
  // once.
  m_convertOutFolder = QFileInfo {output}.absolutePath();
  if (m_settings)
    m_settings->setValue(QStringLiteral("MainWindow/ConvertOutMRUdir"), m_convertOutFolder);
  // existing was built from output, so this names the file actually written, with any added
  // ".wav".
  showConversionOutcome(false, mwTr("Saved %1 bit copy as %2").arg(depth).arg(existing.fileName()),
                        QString {});
}

// The box is window-modal, deletes itself on close and has an empty title. warning picks the icon
// only.
void FileMenu::showConversionOutcome(bool warning, QString const &text, QString const &informative)
{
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
  // The form-only window has no configuration, so it has no save folder and nothing is deleted.
  if (!m_config)
    return;
  QDir const dir = m_config->save_directory();
  // Only the program's own recordings go, and the question defaults to No:
  // the folder may hold the operator's own sound files.
  auto const answer = KOVAMessageBox::warning_message(
      m_window, QString {}, mwTr("Confirm Delete"),
      mwTr("Are you sure you want to delete all *.wav and *.c2 files in\n") +
          QDir::toNativeSeparators(dir.absolutePath()) + QStringLiteral(" ?"),
      QString {}, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  if (answer != QMessageBox::Yes)
    return;
  // Only the names that recordings::delete_all_candidates returns are removed. A file that cannot
  // be removed is passed over silently.
  for (QString const &name : recordings::delete_all_candidates(dir))
    QFile::remove(dir.filePath(name));
}

void FileMenu::openLogDirectory()
{
  // The data folder is handed to the desktop as a local file URL, which opens it in the file
  // manager.
  QDesktopServices::openUrl(QUrl::fromLocalFile(m_dataDir.absolutePath()));
}
