// SPDX-License-Identifier: GPL-3.0-or-later
// The Cabrillo export window over real contest logs in a temporary data
// folder: the logs it lists and in which order, the summary of what is
// sent and left out, the fields that follow the own call, the preview
// that follows every edit, and the save (refused without a location,
// atomic, and told when the folder cannot be written).

#include <unistd.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "logbook/exportcabrillo.h"
#include "settings/store/settings_store.h"

namespace
{
  // Builds one ADIF record, each non-empty field as "<tag:length>value ", ending with "<eor>". An
  // empty grid leaves the field out, which the export reports as no grid. The length is the
  // QString size, which equals the byte count only for ASCII values.
  QString record(QString const &call, QString const &grid, QString const &time,
                 QString const &own = QStringLiteral("K1OWN"))
  {
    QString text;
    auto const field = [&text](char const *tag, QString const &value) {
      if (!value.isEmpty())
        text += QStringLiteral("<%1:%2>%3 ").arg(QLatin1String(tag)).arg(value.size()).arg(value);
    };
    field("call", call);
    field("gridsquare", grid);
    field("mode", QStringLiteral("FT8"));
    field("rst_sent", QStringLiteral("-10"));
    field("rst_rcvd", QStringLiteral("-12"));
    field("qso_date", QStringLiteral("20261213"));
    field("time_on", time);
    field("qso_date_off", QStringLiteral("20261213"));
    field("time_off", time);
    field("band", QStringLiteral("20m"));
    field("freq", QStringLiteral("14.074"));
    field("station_callsign", own);
    field("my_gridsquare", QStringLiteral("FN42"));
    return text + QStringLiteral("<eor>\n");
  }

  QString const header = QStringLiteral("KOVA ADIF Export\n<eoh>\n");
}

class TestExportCabrillo : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  // Settings go to an ini file in the temporary folder, so the tests never read or write the
  // user's own settings.
  std::unique_ptr<QSettings> m_settings;
  QString const m_running {QStringLiteral("vuvid_ww-digi-2026-12-13_log.adi")};

  // AppDataLocation follows XDG_DATA_HOME and the application name set in initTestCase, so this
  // resolves inside m_dir.
  QDir data() const { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

  void write(QString const &name, QString const &text, int ageSeconds)
  {
    QFile file {data().filePath(name)};
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    // Written out first: a write still buffered lands at close and would
    // stamp the file with the present after all.
    QVERIFY(file.flush());
    // The age in seconds is what orders the listed logs, so each file's modification time is set
    // back explicitly.
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds),
                             QFileDevice::FileModificationTime));
  }

  template <typename T>
  static T *child(QObject *parent, char const *name)
  {
    // A missing child stops the run at once, naming the object, instead of crashing on a null
    // pointer.
    auto *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
      qFatal("no %s", name);
    return found;
  }

  static QPushButton *saveButton(ExportCabrillo &dialog)
  {
    return child<QDialogButtonBox>(&dialog, "buttons")->button(QDialogButtonBox::Save);
  }

  // Clicks Save and answers the file dialog with path.
  static void saveAs(ExportCabrillo &dialog, QString const &path)
  {
    saveButton(dialog)->click();
    // The click returns with the file dialog still open as a child of the export window, so the
    // test answers it here.
    auto *files = dialog.findChild<QFileDialog *>();
    QVERIFY(files);
    // Overwrite confirmation must stay switched on.
    QVERIFY(!files->testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(files->acceptMode(), QFileDialog::AcceptSave);
    files->selectFile(path);
    // invokeMethod reaches accept, which QFileDialog does not expose publicly.
    QVERIFY(QMetaObject::invokeMethod(files, "accept"));
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    // Must be set before the first data() call, because AppDataLocation reads this variable.
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
    QCoreApplication::setApplicationName(QStringLiteral("cabrillo test"));
    QVERIFY(QDir {}.mkpath(data().path()));
    m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("s.ini")),
                                             settings_store::format());
    // The running log is the oldest file, yet comes first.
    write(m_running,
          header + record("W1AW", "FN31", "1200") + "<call:4>K2BB <band:3>20m\n" +
              record("DL1XX", "", "1205") + record("G4AAA", "IO91", "1206", "K1OWN/P") +
              record("W1AW", "FN31", "1200"),
          3000);
    // The ages of 100 s and 200 s set the order after the running log. The two files aged 10 s do
    // not appear in the expected list.
    write(QStringLiteral("vuvid_arrl-digi-2026-11-01_log.adi"),
          header + record("VE3XX", "FN03", "1500"), 100);
    write(QStringLiteral("vuvid_ft-challenge-2026_log.adi"), header, 200);
    write(QStringLiteral("vuvid_ww-digi-2026-12-13-1_log.adi"), header, 10);
    write(QStringLiteral("vuvid_ww-digi-2026-02-30_log.adi"), header, 10);
  }

  void lists_the_running_log_first_then_newest()
  {
    ExportCabrillo dialog {m_settings.get(), nullptr, nullptr, m_running, nullptr};
    auto *logs = child<QComboBox>(&dialog, "log");
    QStringList labels;
    for (int i = 0; i < logs->count(); ++i)
      labels << logs->itemText(i);
    // The running log comes first despite its age, then newest first. Its count of 4 QSOs leaves
    // out the damaged line.
    QCOMPARE(labels, (QStringList {"WW-DIGI 2026-12-13 (4 QSO, 12-13 12:00 - 12-13 12:06)",
                                   "ARRL-DIGI 2026-11-01 (1 QSO, 12-13 15:00 - 12-13 15:00)",
                                   "FT-CHALLENGE 2026 (0 QSO)"}));
    QVERIFY(dialog.windowTitle().endsWith(QLatin1String(" - Export Cabrillo log")));
  }

  void summary_names_what_is_left_out()
  {
    ExportCabrillo dialog {m_settings.get(), nullptr, nullptr, m_running, nullptr};
    auto const summary = child<QLabel>(&dialog, "summary")->text().split('\n');
    // W1AW and DL1XX are saved. Every other record is named with its line in the log file.
    QCOMPARE(summary, (QStringList {"2 QSOs to save.", "No grid, saved with ZZ00: 1 (log line 5).",
                                    "Left out, damaged: 1 (log line 4).",
                                    "Left out, another own call: 1 (log line 6).",
                                    "Left out, the same QSO logged twice: 1 (log line 7)."}));
    auto const preview = child<QPlainTextEdit>(&dialog, "preview")->toPlainText();
    QVERIFY(preview.startsWith(QLatin1String("START-OF-LOG: 3.0\nCONTEST: WW-DIGI\n"
                                             "CALLSIGN: K1OWN\nLOCATION: DX\n")));
    QVERIFY(preview.contains(QLatin1String("CLAIMED-SCORE: 1\n")));
    // DL1XX is written with ZZ00 in place of the missing grid.
    QVERIFY(preview.contains(QLatin1String("DL1XX         ZZ00         0\n")));
    QVERIFY(preview.endsWith(QLatin1String("END-OF-LOG:\n")));
    // The log records two own calls: both offered, the more used first.
    auto *call = child<QComboBox>(&dialog, "CALLSIGN");
    QCOMPARE(call->count(), 2);
    QCOMPARE(call->itemText(0), QStringLiteral("K1OWN"));
    QCOMPARE(child<QLineEdit>(&dialog, "OPERATORS")->text(), QStringLiteral("K1OWN"));
    // Picking K1OWN/P changes OPERATORS, which still equalled the call, and leaves only G4AAA to
    // save.
    call->setCurrentIndex(1);
    QCOMPARE(child<QLineEdit>(&dialog, "OPERATORS")->text(), QStringLiteral("K1OWN/P"));
    QVERIFY(child<QLabel>(&dialog, "summary")->text().startsWith("1 QSOs to save."));
    // Operators typed by hand survive a change of call.
    child<QLineEdit>(&dialog, "OPERATORS")->setText(QStringLiteral("K1OWN K2OP"));
    call->setCurrentIndex(0);
    QCOMPARE(child<QLineEdit>(&dialog, "OPERATORS")->text(), QStringLiteral("K1OWN K2OP"));
  }

  void every_edit_shows_at_once_and_no_location_no_save()
  {
    ExportCabrillo dialog {m_settings.get(), nullptr, nullptr, m_running, nullptr};
    auto *preview = child<QPlainTextEdit>(&dialog, "preview");
    // Every keystroke updates the preview, with no separate refresh step.
    QTest::keyClicks(child<QLineEdit>(&dialog, "NAME"), QStringLiteral("Ann"));
    QVERIFY(preview->toPlainText().contains(QLatin1String("\nNAME: Ann\n")));
    auto *location = child<QLineEdit>(&dialog, "LOCATION");
    QVERIFY(saveButton(dialog)->isEnabled());
    // A location of blanks counts as none: Save is disabled and the LOCATION line leaves the
    // preview.
    location->setText(QStringLiteral("  "));
    QVERIFY(!saveButton(dialog)->isEnabled());
    QVERIFY(child<QLabel>(&dialog, "summary")
                ->text()
                .contains(QLatin1String("LOCATION: give your ARRL or RAC section.")));
    QVERIFY(!preview->toPlainText().contains(QLatin1String("LOCATION:")));
    location->setText(QStringLiteral("MA"));
    QVERIFY(saveButton(dialog)->isEnabled());
  }

  void saves_atomically_and_tells_a_failure()
  {
    ExportCabrillo dialog {m_settings.get(), nullptr, nullptr, m_running, nullptr};
    QString const target = m_dir.filePath(QStringLiteral("out/ww.cbr"));
    QVERIFY(QDir {}.mkpath(m_dir.filePath(QStringLiteral("out"))));
    saveAs(dialog, target);
    auto *summary = child<QLabel>(&dialog, "summary");
    QVERIFY2(summary->text().startsWith("Cabrillo log saved: " + target),
             qPrintable(summary->text()));
    QFile saved {target};
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(saved.readAll()),
             child<QPlainTextEdit>(&dialog, "preview")->toPlainText());
    // Only ww.cbr is left in the folder, so no temporary file remains after the save.
    QCOMPARE(QDir {m_dir.filePath(QStringLiteral("out"))}.entryList(QDir::Files),
             QStringList {"ww.cbr"});
    // After a good save, the target's folder is remembered in the settings.
    QCOMPARE(m_settings->value("CabrilloExport/Directory").toString(),
             m_dir.filePath(QStringLiteral("out")));
    // An edit after the save takes the notice away.
    QTest::keyClicks(child<QLineEdit>(&dialog, "CLUB"), QStringLiteral("X"));
    QVERIFY(summary->text().startsWith(QLatin1String("2 QSOs to save.")));

    // A folder nobody may write to, root included.
    QString const blocked = QStringLiteral("/proc/kova-test.cbr");
    saveAs(dialog, blocked);
    QVERIFY2(summary->text().startsWith("Cannot write \"" + blocked + "\": "),
             qPrintable(summary->text()));
    // A failed save leaves the remembered folder unchanged.
    QCOMPARE(m_settings->value("CabrilloExport/Directory").toString(),
             m_dir.filePath(QStringLiteral("out")));
  }

  void no_logs_no_save()
  {
    QTemporaryDir empty;
    // Points at an empty data folder. The dialog lives in its own block so it is gone before the
    // variable is restored, which lets later tests see the logs again.
    qputenv("XDG_DATA_HOME", empty.path().toLocal8Bit());
    {
      ExportCabrillo dialog {m_settings.get(), nullptr, nullptr, m_running, nullptr};
      QCOMPARE(child<QComboBox>(&dialog, "log")->count(), 0);
      QVERIFY(child<QLabel>(&dialog, "summary")->text().startsWith("No contest log in "));
      QVERIFY(child<QPlainTextEdit>(&dialog, "preview")->toPlainText().isEmpty());
      QVERIFY(!saveButton(dialog)->isEnabled());
    }
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
  }

  void remembers_the_fields()
  {
    {
      ExportCabrillo dialog {m_settings.get(), nullptr, nullptr, m_running, nullptr};
      child<QLineEdit>(&dialog, "NAME")->setText(QStringLiteral("Ann Other"));
      child<QLineEdit>(&dialog, "SOAPBOX")->setText(QStringLiteral("Fun"));
      child<QComboBox>(&dialog, "CATEGORY-POWER")->setCurrentText(QStringLiteral("QRP"));
      child<QLineEdit>(&dialog, "OPERATORS")->setText(QStringLiteral("K1OWN"));
      // Switching logs clears SOAPBOX and sets the power to LOW but keeps NAME. The reopened
      // dialog on the running log shows Fun and QRP again.
      child<QComboBox>(&dialog, "log")->setCurrentIndex(1);
      QCOMPARE(child<QLineEdit>(&dialog, "SOAPBOX")->text(), QString {});
      QCOMPARE(child<QComboBox>(&dialog, "CATEGORY-POWER")->currentText(), QStringLiteral("LOW"));
      QCOMPARE(child<QLineEdit>(&dialog, "NAME")->text(), QStringLiteral("Ann Other"));
    }
    ExportCabrillo dialog {m_settings.get(), nullptr, nullptr, m_running, nullptr};
    QCOMPARE(child<QLineEdit>(&dialog, "NAME")->text(), QStringLiteral("Ann Other"));
    QCOMPARE(child<QLineEdit>(&dialog, "SOAPBOX")->text(), QStringLiteral("Fun"));
    QCOMPARE(child<QComboBox>(&dialog, "CATEGORY-POWER")->currentText(), QStringLiteral("QRP"));
    // The operators equal to the call are kept as none.
    QCOMPARE(m_settings->value("CabrilloExport/Operators").toString(), QString {});
  }
};

QTEST_MAIN(TestExportCabrillo)
#include "tst_exportcabrillo.moc"
