// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_FILE_MENU_H
#define KOVA_MAINWINDOW_CYCLE_FILE_MENU_H

#include <QCoreApplication>
#include <QDir>
#include <QObject>
#include <QPointer>
#include <QString>

class AllTxtLines;
class Configuration;
class QAction;
class QSettings;
class QStringList;
class QWidget;

// The File menu and the replay of recordings: opening a recording, the next
// one of its folder or all the remaining ones, converting the bit depth of
// recordings, deleting the save folder's recordings, the log files and the
// Cabrillo export, and the Save choice.
//
// Owns: the folders last used (m_replayFolder until the receive path takes
// it over, m_convertFolder, m_convertOutFolder) and the replay of a whole
// folder (m_decodeAllFiles, m_openNext).
//
// Owns the File menu's actions and the Save family's handler, in both
// windows. It calls no other concern: what the menu asks of others it
// tells by its signals, which the window wires in the station window. The
// replay's work is the receive path's; a file opened stops band hopping and
// tells Hound operation. The log files are the logging's, the Cabrillo
// export the contest session's. Of StationState nothing: the replay's
// diskData is the receive path's to set.
class FileMenu : public QObject
{
  Q_OBJECT

public:
  struct View
  {
    QAction *actionOpen;
    QAction *actionOpen_next_in_directory;
    QAction *actionDecode_remaining_files_in_directory;
    QAction *actionConvert_bit_depth;
    QAction *actionDelete_all_wav_files_in_SaveDir;
    QAction *actionErase_ALL_TXT;
    QAction *actionErase_vuvid_log_adi;
    QAction *actionOpen_vuvid_log_adi;
    QAction *actionOpen_log_directory;
    QAction *actionExport_Cabrillo_log;
    // The Save family: None, Save decoded, Save all (0 to 2 as their data).
    QAction *saveChoices[3];
  };

  // The window is the parent of the dialogs and boxes; settings and
  // configuration are null in the form-only window.
  FileMenu(View const &view, QWidget *window, QSettings *settings, Configuration *config,
           QDir const &dataDir, AllTxtLines &allTxt, QObject *parent = nullptr);

  // The three folders from the window's settings group ("MainWindow"), the
  // save folder where none was stored; and back, with the replay folder
  // the receive path last used.
  void readSettings(QSettings &group, QString const &saveFolder);
  void writeSettings(QSettings &group, QString const &replayFolder);
  // The folder File > Open starts in, as last stored.
  QString replayFolder() const { return m_replayFolder; }

  // File > Open and Open next in directory, also from their keys.
  void open();
  void openNext();
  // Opens a recording for replay, as File > Open does once its dialog has
  // given the path: the samples are loaded and handed to the decoder.
  void openRecording(QString const &path);
  // Every remaining file of the folder is decoded in turn.
  void setDecodeAllFiles(bool on) { m_decodeAllFiles = on; }
  // A replayed file's decode ended: the next one opens at the next tick
  // when all of them are being decoded.
  void replayFinished() { m_openNext = m_decodeAllFiles; }
  // The tick's place for it.
  void openNextIfAsked();

signals:
  // A file is to be decoded: band hopping stops, for this reason.
  void bandHoppingToStop(QString const &reason);
  // A recording is opened for replay, before the receive path opens it.
  void recordingOpening();
  // The receive path's replay: the open dialog, the next file of the
  // folder, every remaining one, and a recording given by its path.
  void openFileAsked();
  void openNextAsked();
  void decodeRemainingAsked();
  void recordingToOpen(QString const &path);
  // The Save choice (0 to 2), in the station window.
  void saveModeChosen(int mode);
  // The log files' entries.
  void allTxtEraseAsked();
  void logEraseAsked();
  void logOpenAsked();
  void cabrilloExportAsked();

private:
  void decodeRemaining();
  void saveChosen(QAction *action);
  void convertBitDepth();
  bool convert_wav_depth(QString const &source, QString &output, int &depth, QString &error);
  void convertChosen(QStringList const &files);
  void convertSaveChosen(QString const &source, QString const &chosen);
  void showConversionOutcome(bool warning, QString const &text, QString const &informative);
  void deleteAllRecordings();
  void openLogDirectory();

  View m_view;
  QWidget *m_window;
  QSettings *m_settings;
  Configuration *m_config;
  QDir m_dataDir;
  AllTxtLines &m_allTxt;
  QString m_replayFolder;
  QString m_convertFolder;
  QString m_convertOutFolder;
  bool m_decodeAllFiles {false};
  bool m_openNext {false};
};

#endif
