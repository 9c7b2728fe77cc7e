// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "core/kovadatetime.h"
#include "logbook/logqso.h"
#include "mainwindow/logging/log_upkeep.h"
#include "settings/store/settings_store.h"

// The window's log book kept in step with the log file, the contact counts
// and the erase questions.
class TestLogUpkeep : public QObject
{
  Q_OBJECT

private slots:
  // Each _data slot fills the rows that the slot after it runs once per row.
  void logged_contact_counts_at_once();
  void edit_by_another_program_reloads_when_quiet();
  void own_appends_and_edits_from_a_fresh_install();
  void clear_delay_after_logging_data();
  void clear_delay_after_logging();
  void count_text_data();
  void count_text();
  void times_data();
  void times();
  void history_start_data();
  void history_start();
  void erase_data();
  void erase();
};

namespace
{
  // Only the "any" flag of LogBook::matchCall is returned; the record and band-mode flag it fills
  // are discarded, and the last two arguments are passed as 0 and an empty string.
  bool worked(const LogBook &book, const QString &call)
  {
    QString record;
    bool any = false;
    bool bandMode = false;
    book.matchCall(call, record, any, bandMode, 0, QString {});
    return any;
  }

  // Append mode creates the file when it is missing, as the fresh-install test needs. On a failed
  // open, QVERIFY returns from this helper only, and the test goes on marked as failed. The file
  // closes when f goes out of scope, so the bytes are written before a watcher can react.
  void append(const QString &path, const QByteArray &bytes)
  {
    QFile f {path};
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
    f.write(bytes);
  }

  // An ADIF record with length-prefixed fields, standing for a contact that only another program
  // wrote; G4XYZ is found only after a reload.
  const QByteArray other_program_record =
      "<call:5>G4XYZ <band:3>40m <mode:3>FT8 <qso_date:8>20261201 <time_on:6>120000 <eor>\n";
}

// In a directory with no log yet, a contact accepted in the dialog must be in the index and
// counted right away, without a reload.
void TestLogUpkeep::logged_contact_counts_at_once()
{
  QTemporaryDir dir;
  LogUpkeep upkeep {QDir {dir.path()}};
  // Every test here calls dataFilesUpdated before its first initLogIfNeeded.
  upkeep.dataFilesUpdated();
  QVERIFY(upkeep.initLogIfNeeded({}));
  // initLogIfNeeded only starts the read; QTRY_VERIFY polls until the background load is done.
  QTRY_VERIFY(!upkeep.loading());
  QVERIFY(!worked(upkeep.mainLogBook(), QStringLiteral("K1ABC")));

  QSettings settings {dir.filePath(QStringLiteral("kova.ini")), settings_store::format()};
  KOVADateTime clock;
  LogQSO dialog {&settings, nullptr, &clock};
  dialog.setDataDirectory(dir.path());
  LogQsoStation station;
  station.myCall = QStringLiteral("DL2OWN");
  dialog.setStation(station);
  // upkeep is the context object, so the connection ends with it; the band is fixed at "20m"
  // because the dialog's contact is not asked for one here.
  connect(&dialog, &LogQSO::acceptQSO, &upkeep, [&](const LoggedContact &contact) {
    upkeep.contactLogged(contact.call, QStringLiteral("20m"), contact.mode,
                         contact.on.toString(QStringLiteral("yyyyMMdd")), contact.grid,
                         contact.name);
  });
  QSignalSpy changed {&upkeep, &LogUpkeep::logBookChanged};
  const QDateTime on {QDate {2026, 12, 10}, QTime {12, 0}, Qt::UTC};
  // With these arguments initLogQSO emits acceptQSO without waiting for the operator, since
  // worked() is checked right after it with no wait.
  dialog.initLogQSO(QStringLiteral("K1ABC"), QStringLiteral("FN42"), QStringLiteral("FT8"),
                    QString {}, QString {}, QString {}, QString {}, on, on.addSecs(60), 14075500,
                    14075500, true, 0);
  QVERIFY(worked(upkeep.mainLogBook(), QStringLiteral("K1ABC")));
  QCOMPARE(changed.count(), 1);
  QCOMPARE(log_upkeep::countText(QStringLiteral("FT8"), upkeep.mainLogBook()),
           QStringLiteral("FT8  1"));
  // The program's own append is not taken for an edit.
  QTest::qWait(300);
  QVERIFY(!upkeep.reloadNeeded());
}

void TestLogUpkeep::edit_by_another_program_reloads_when_quiet()
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("vuvid_log.adi"));
  // The log exists before LogUpkeep starts, so the other program's appends below change a file
  // that is already there.
  append(path, "header<eoh>\n");
  LogUpkeep upkeep {QDir {dir.path()}};
  upkeep.dataFilesUpdated();
  upkeep.initLogIfNeeded({});
  QTRY_VERIFY(!upkeep.loading());
  QSignalSpy marked {&upkeep, &LogUpkeep::reloadMarked};

  // Two quick edits by another program mark the log once.
  append(path, other_program_record);
  QTRY_VERIFY(upkeep.reloadNeeded());
  append(path, "<call:5>F5AAA <band:3>20m <mode:3>FT8 <qso_date:8>20261201 <eor>\n");
  QTest::qWait(200);  // the second edit marks nothing again
  QCOMPARE(marked.count(), 1);
  // Until the quiet moment the old index answers.
  QVERIFY(!worked(upkeep.mainLogBook(), QStringLiteral("G4XYZ")));
  QSignalSpy changed {&upkeep, &LogUpkeep::logBookChanged};
  // A pending reload makes initLogIfNeeded return true and start reading at once, as loading()
  // shows on the next line.
  QVERIFY(upkeep.initLogIfNeeded({}));
  // Read beside the window: the old index answers until the new one is in.
  QVERIFY(upkeep.loading());
  QVERIFY(!worked(upkeep.mainLogBook(), QStringLiteral("G4XYZ")));
  QTRY_VERIFY(!upkeep.loading());
  QCOMPARE(changed.count(), 1);
  QVERIFY(worked(upkeep.mainLogBook(), QStringLiteral("G4XYZ")));
  QVERIFY(worked(upkeep.mainLogBook(), QStringLiteral("F5AAA")));
  // With nothing pending and the index current, no read starts.
  QVERIFY(!upkeep.initLogIfNeeded({}));

  // A file replaced by an editor (removed, written anew) is still watched.
  QVERIFY(QFile::remove(path));
  append(path, other_program_record);
  QTRY_VERIFY(upkeep.reloadNeeded());
  upkeep.initLogIfNeeded({});
  QTRY_VERIFY(!upkeep.loading());
  append(path, "<call:5>JA1AA <band:3>20m <mode:3>FT8 <qso_date:8>20261201 <eor>\n");
  QTRY_VERIFY(upkeep.reloadNeeded());
  upkeep.initLogIfNeeded({});
  QTRY_VERIFY(!upkeep.loading());
  QVERIFY(worked(upkeep.mainLogBook(), QStringLiteral("JA1AA")));
  // The reload reads the new file from scratch rather than merging: F5AAA was only in the removed
  // file, so it is gone from the index.
  QVERIFY(!worked(upkeep.mainLogBook(), QStringLiteral("F5AAA")));
}

// The first contact of a fresh install creates the log unwatched; later
// contacts of the program are its own appends, and an edit by another
// program after them is still noticed.
void TestLogUpkeep::own_appends_and_edits_from_a_fresh_install()
{
  // No log file exists here until the first contact is written.
  QTemporaryDir dir;
  LogUpkeep upkeep {QDir {dir.path()}};
  upkeep.dataFilesUpdated();
  QVERIFY(upkeep.initLogIfNeeded({}));
  QSettings settings {dir.filePath(QStringLiteral("kova.ini")), settings_store::format()};
  KOVADateTime clock;
  LogQSO dialog {&settings, nullptr, &clock};
  dialog.setDataDirectory(dir.path());
  LogQsoStation station;
  station.myCall = QStringLiteral("DL2OWN");
  dialog.setStation(station);
  connect(&dialog, &LogQSO::acceptQSO, &upkeep, [&](const LoggedContact &contact) {
    upkeep.contactLogged(contact.call, QStringLiteral("20m"), contact.mode,
                         contact.on.toString(QStringLiteral("yyyyMMdd")), contact.grid,
                         contact.name);
  });
  QSignalSpy marked {&upkeep, &LogUpkeep::reloadMarked};
  auto log = [&](const QString &call) {
    const QDateTime on {QDate {2026, 12, 10}, QTime {12, 0}, Qt::UTC};
    dialog.initLogQSO(call, QStringLiteral("FN42"), QStringLiteral("FT8"), QString {}, QString {},
                      QString {}, QString {}, on, on.addSecs(60), 14075500, 14075500, true, 0);
  };
  log(QStringLiteral("K1ABC"));
  // The first contact creates the log file.
  QVERIFY(QFile::exists(upkeep.logPath()));
  QTest::qWait(300);  // the program's own append marks nothing
  QCOMPARE(marked.count(), 0);

  append(upkeep.logPath(), other_program_record);
  // Once the file exists, another program's append is noticed even though the file was created
  // after startup.
  QTRY_COMPARE(marked.count(), 1);
  QVERIFY(upkeep.initLogIfNeeded({}));
  QTRY_VERIFY(!upkeep.loading());
  QVERIFY(worked(upkeep.mainLogBook(), QStringLiteral("G4XYZ")));

  // Now that the log is watched, the program's own append brings a notice
  // that must not be taken for an edit.
  log(QStringLiteral("K1ABD"));
  QTest::qWait(300);
  QCOMPARE(marked.count(), 1);
  QVERIFY(!upkeep.reloadNeeded());
  // The index holds both own contacts and the one read from the other program's record.
  for (const char *call : {"K1ABC", "K1ABD", "G4XYZ"}) {
    QVERIFY2(worked(upkeep.mainLogBook(), QLatin1String(call)), call);
  }
}

// Worked examples, counting periods from the minute: FT8 at 26.9 s is 11.9 s into the period that
// began at 15 s, so 15 - 11 = 4 s. FT4 at 22.5 s is 0 s into a new 7.5 s period, so 7 - 0 = 7 s.
// FT2 at 9.6 s is 2.1 s after 7.5 s, so 3 - 2 = 1 s.
void TestLogUpkeep::clear_delay_after_logging_data()
{
  QTest::addColumn<double>("period");
  QTest::addColumn<QTime>("logged");
  QTest::addColumn<int>("delay");
  // The whole seconds of the period less the whole seconds elapsed in it.
  QTest::newRow("FT8 at the period's start") << 15.0 << QTime {12, 0, 15} << 15000;
  QTest::newRow("FT8 in its 11th second") << 15.0 << QTime {12, 0, 26, 900} << 4000;
  QTest::newRow("FT4 at the minute") << 7.5 << QTime {12, 1, 0} << 7000;
  QTest::newRow("FT4 in the second period") << 7.5 << QTime {12, 1, 10} << 5000;
  QTest::newRow("FT4 at the half second start") << 7.5 << QTime {12, 1, 22, 500} << 7000;
  QTest::newRow("FT4 late in its period") << 7.5 << QTime {12, 1, 29} << 1000;
  QTest::newRow("FT2 at its start") << 3.75 << QTime {12, 1, 7, 500} << 3000;
  QTest::newRow("FT2 two seconds in") << 3.75 << QTime {12, 1, 9, 600} << 1000;
  QTest::newRow("FT2 at the minute") << 3.75 << QTime {12, 1, 0} << 3000;
  QTest::newRow("JT65 40 s in") << 60.0 << QTime {12, 1, 40} << 20000;
  QTest::newRow("MSK144 5 s period") << 5.0 << QTime {12, 1, 13} << 2000;
}

void TestLogUpkeep::clear_delay_after_logging()
{
  QFETCH(double, period);
  QFETCH(QTime, logged);
  // A fixed date in UTC makes the epoch milliseconds the same on any machine and in any time zone.
  const QDateTime at {QDate {2026, 12, 11}, logged, Qt::UTC};
  QTEST(log_upkeep::clearDelayAfterLoggingMs(period, at.toMSecsSinceEpoch()), "delay");
}

void TestLogUpkeep::count_text_data()
{
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QString>("text");
  QTest::newRow("FT8") << "FT8"
                       << "FT8  2";
  QTest::newRow("FT4") << "FT4"
                       << "FT4  1";
  QTest::newRow("MSK144") << "MSK144"
                          << "MSK144  0";
  QTest::newRow("JT9+JT65") << "JT9+JT65"
                            << "JT65/9 3/1";
  QTest::newRow("JT65") << "JT65"
                        << "JT65  3";
  QTest::newRow("WSPR") << "WSPR"
                        << " ";
  QTest::newRow("mode names are exact") << "ft8"
                                        << " ";
}

// The book holds FT8 twice, FT4 once, JT65 three times and JT9 once, so "JT9+JT65" shows both
// counts as "JT65/9 3/1". A mode not counted, or written in lower case, gives a single blank.
void TestLogUpkeep::count_text()
{
  QFETCH(QString, mode);
  QFETCH(QString, text);
  LogBook book;
  QTemporaryDir dir;
  // The file named is not in the fresh directory, so only the addAsWorked calls below fill the
  // book.
  book.init(QString {}, QString {}, QString {}, QStringLiteral("none.adi"), nullptr, false,
            QDir {dir.path()});
  const struct
  {
    const char *call, *mode;
  } qsos[] = {{"K1AA", "FT8"},  {"K1AB", "FT8"},  {"K1AC", "FT4"}, {"K1AD", "JT65"},
              {"K1AE", "JT65"}, {"K1AF", "JT65"}, {"K1AG", "JT9"}};
  for (const auto &q : qsos) {
    book.addAsWorked(QLatin1String(q.call), QStringLiteral("20m"), QLatin1String(q.mode),
                     QStringLiteral("20261201"), QString {}, QString {});
  }
  QCOMPARE(log_upkeep::countText(mode, book), text);
}

void TestLogUpkeep::times_data()
{
  QTest::addColumn<QString>("mode");
  QTest::addColumn<double>("period");
  QTest::addColumn<int>("ahead");
  // The start is given in seconds before a fixed end; a corrected value of 0 means the corrected
  // start equals the end itself.
  QTest::addColumn<int>("startBeforeEnd");  // seconds; negative: after the end
  QTest::addColumn<int>("correctedBeforeEnd");
  QTest::newRow("FT8, start 2 min before stays") << "FT8" << 15.0 << 14 << 120 << 120;
  QTest::newRow("FT8, start 3 min before is replaced") << "FT8" << 15.0 << 14 << 180 << 0;
  QTest::newRow("start after the end is replaced") << "FT8" << 15.0 << 14 << -30 << 0;
  QTest::newRow("FT4") << "FT4" << 7.5 << 7 << 60 << 60;
  QTest::newRow("FT2") << "FT2" << 3.75 << 3 << 10 << 10;
  QTest::newRow("MSK144 15 s") << "MSK144" << 15.0 << 14 << 100 << 100;
  // endAhead is one less than the period for FT8, FT4, FT2 and 5 s MSK144, but gives 1 for a 1 s
  // period and 50 for JT65.
  QTest::newRow("MSK144 5 s") << "MSK144" << 5.0 << 4 << 51 << 0;
  QTest::newRow("MSK144 1 s") << "MSK144" << 1.0 << 1 << 5 << 5;
  QTest::newRow("JT65") << "JT65" << 60.0 << 50 << 590 << 590;
}

void TestLogUpkeep::times()
{
  QFETCH(QString, mode);
  QFETCH(double, period);
  QFETCH(int, startBeforeEnd);
  QFETCH(int, ahead);
  QCOMPARE(log_upkeep::endAhead(mode, period), ahead);
  const QDateTime end {QDate {2026, 12, 11}, QTime {0, 0, 30}, Qt::UTC};
  QFETCH(int, correctedBeforeEnd);
  QCOMPARE(log_upkeep::correctedStart(end.addSecs(-startBeforeEnd), end, period),
           end.addSecs(-correctedBeforeEnd));
  // Logged in the 40th second of the period, or at its start.
  QCOMPARE(log_upkeep::clearDelayMs(period, 0), int(period) * 1000);
  // Only periods of a minute or more reach a 40th second; JT65 gives (60 - 40) * 1000 = 20000 ms.
  if (period >= 60) {
    QCOMPARE(log_upkeep::clearDelayMs(period, 40), (int(period) - 40) * 1000);
  }
}

void TestLogUpkeep::history_start_data()
{
  QTest::addColumn<QDateTime>("now");
  QTest::addColumn<QDateTime>("end");
  QTest::addColumn<uint>("seconds");
  QTest::addColumn<QDateTime>("start");
  const QDateTime now {QDate {2026, 12, 11}, QTime {0, 0, 30}, Qt::UTC};
  const QDateTime noon {QDate {2026, 12, 11}, QTime {12, 0, 0}, Qt::UTC};
  // seconds is a second of the day: 86385 is 23:59:45, which is later than now at 00:00:30, so the
  // start falls on the previous day.
  QTest::newRow("over midnight") << now << now.addSecs(14) << 86385u
                                 << QDateTime {QDate {2026, 12, 10}, QTime {23, 59, 45}, Qt::UTC};
  // 43170 is 11:59:30, earlier than noon, so the start stays on the same day.
  QTest::newRow("same day") << noon << noon.addSecs(14) << 43170u
                            << QDateTime {QDate {2026, 12, 11}, QTime {11, 59, 30}, Qt::UTC};
  QTest::newRow("no start seen") << noon << noon << 0u << noon;
  // 0 and 86400 both leave the start at now; 86400 is one past the day's last second.
  QTest::newRow("out of the day") << noon << noon << 86400u << noon;
}

void TestLogUpkeep::history_start()
{
  QFETCH(QDateTime, now);
  QFETCH(QDateTime, end);
  QFETCH(uint, seconds);
  QTEST(log_upkeep::historyStart(now, end, seconds), "start");
}

// Each row gives the answer to the question, whether the file's path is blocked, whether it must
// end up removed, and how many extra boxes report a failure.
void TestLogUpkeep::erase_data()
{
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("blocked");
  QTest::addColumn<bool>("gone");
  QTest::addColumn<int>("reports");
  QTest::newRow("No keeps the file") << int(QMessageBox::No) << false << false << 0;
  QTest::newRow("Yes erases") << int(QMessageBox::Yes) << false << true << 0;
  QTest::newRow("failed deletion is reported") << int(QMessageBox::Yes) << true << false << 1;
}

void TestLogUpkeep::erase()
{
  QFETCH(int, answer);
  QFETCH(bool, blocked);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("202612_ALL.TXT"));
  if (blocked) {
    // A directory with content in the file's place cannot be removed as a file.
    QVERIFY(QDir {dir.path()}.mkpath(QStringLiteral("202612_ALL.TXT/x")));
  } else {
    append(path, "line\n");
  }
  // A second file of the same kind must survive every row, so only the named file is erased.
  append(dir.filePath(QStringLiteral("202611_ALL.TXT")), "older\n");
  QList<QMessageBox::StandardButton> defaults;
  int boxes = 0;
  // Answers each box as it comes up; the first is the question.
  QTimer answering;
  // confirmAndErase waits in a modal box, so a 20 ms timer finds each box as it comes up. It
  // records the default button, answers the first box with the row's answer and any later box with
  // Ok.
  connect(&answering, &QTimer::timeout, this, [&]() {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box) {
      return;
    }
    ++boxes;
    defaults << box->standardButton(box->defaultButton());
    box->button(boxes == 1 ? QMessageBox::StandardButton(answer) : QMessageBox::Ok)->click();
  });
  answering.start(20);
  const bool result = log_upkeep::confirmAndErase(nullptr, QStringLiteral("Sure?"), path);
  answering.stop();
  QFETCH(bool, gone);
  QFETCH(int, reports);
  QCOMPARE(result, gone);
  // The question defaults to No, so pressing Enter alone keeps the file.
  QCOMPARE(defaults.value(0), QMessageBox::No);
  // A failed deletion shows one more box after the question, so a blocked path gives two boxes.
  QCOMPARE(boxes, 1 + reports);
  QCOMPARE(QFileInfo::exists(path), !gone);
  QVERIFY(QFile::exists(dir.filePath(QStringLiteral("202611_ALL.TXT"))));
}

// Message boxes need a full application object, which QTEST_MAIN creates.
QTEST_MAIN(TestLogUpkeep)
#include "tst_log_upkeep.moc"
