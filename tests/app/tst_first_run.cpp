// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "app/first_run.h"
#include "settings/store/settings_store.h"
#include "tools/startup_driver/scripted_prompter.h"

namespace
{
  // Its date and time, as yyyyMMdd_hhmmss, give the stamp 20261210_190507 that every expected copy
  // name below carries.
  QDateTime const moment {QDate {2026, 12, 10}, QTime {19, 5, 7}};

  // The same bytes on every run, with no line holding a key of this program.
  QByteArray random_bytes()
  {
    // A fixed seed gives the same sequence on every run, so the random-bytes row's expected result
    // is repeatable.
    QRandomGenerator generator {20261210};
    // 4096 bytes, each later drawn from 0 to 255, since bounded(256) never returns 256.
    QByteArray bytes(4096, '\0');
    for (auto &byte : bytes)
      byte = static_cast<char>(generator.bounded(256));
    return bytes;
  }

  void write(QString const &path, QByteArray const &text)
  {
    QFile f {path};
    // A failed open ends this helper and marks the test failed, but the calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
}

class TestFirstRun : public QObject
{
  Q_OBJECT

private slots:
  void backup_path()
  {
    // The stamp goes between the whole base name, spaces included, and the .ini extension.
    QCOMPARE(first_run::backup_path("/home/op/.config/KOVA.ini", moment),
             QStringLiteral("/home/op/.config/KOVA_original_20261210_190507.ini"));
    QCOMPARE(first_run::backup_path("/c/KOVA - R.ini", moment),
             QStringLiteral("/c/KOVA - R_original_20261210_190507.ini"));
  }

  void button_label()
  {
    // The mnemonic ampersand is dropped, and a label without one comes back unchanged.
    QCOMPARE(first_run::button_label("&Retry"), QStringLiteral("Retry"));
    QCOMPARE(first_run::button_label("Close"), QStringLiteral("Close"));
  }

  void attempt_data()
  {
    QTest::addColumn<QByteArray>("content");  // empty: no file
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QString>("record");
    // With no file, nothing is copied, yet the record key is still written, holding an empty
    // string.
    QTest::newRow("no file yet") << QByteArray {} << int {first_run::nothing_to_do} << true
                                 << QString {};
    QTest::newRow("foreign file") << QByteArray {"[Other]\nKey=1\n"} << int {first_run::copied}
                                  << true << "KOVA_original_20261210_190507.ini";
    // A file that already holds this program's Configuration keys gets neither a copy nor a
    // record.
    QTest::newRow("our own file")
        << QByteArray {"[Configuration]\nZOVI_vozazed\\UseDarkStyle=false\n"}
        << int {first_run::nothing_to_do} << false << QString {};
    QTest::newRow("an older edition's file")
        << QByteArray {"[Configuration]\nSpecialOpActivity=0\n"} << int {first_run::nothing_to_do}
        << false << QString {};
    // The settings library keeps the error of reading such a file for good;
    // the record is written all the same, and the copy must stay.
    QTest::newRow("foreign file cut inside a section header")
        << QByteArray {"[Other]\nKey=1\n[Wid"} << int {first_run::copied} << true
        << "KOVA_original_20261210_190507.ini";
    // Bytes that form no settings file at all are handled like a foreign file and copied verbatim.
    QTest::newRow("random bytes") << random_bytes() << int {first_run::copied} << true
                                  << "KOVA_original_20261210_190507.ini";
  }
  void attempt()
  {
    QFETCH(QByteArray, content);
    QFETCH(int, outcome);
    QFETCH(bool, recorded);
    QFETCH(QString, record);
    QTemporaryDir dir;
    auto const path = dir.filePath("KOVA.ini");
    // An empty content leaves the path absent, which the no-file row relies on.
    if (!content.isEmpty())
      write(path, content);
    QSettings settings {path, settings_store::format()};
    QString copy, error;
    QCOMPARE(first_run::attempt(settings, path, moment, &copy, &error), outcome);
    // Presence is checked apart from the value, because the no-file row stores an empty string
    // that value() alone could not tell from a missing key.
    QCOMPARE(settings.contains(first_run::copy_key()), recorded);
    QCOMPARE(settings.value(first_run::copy_key()).toString(), record);
    if (outcome == first_run::copied) {
      QCOMPARE(copy, dir.filePath("KOVA_original_20261210_190507.ini"));
      QFile made {copy};
      QVERIFY(made.open(QIODevice::ReadOnly));
      // The copy must match the original byte for byte, even a header cut short or random bytes.
      QCOMPARE(made.readAll(), content);
    }
    // Settled: a second attempt does nothing.
    if (recorded)
      QCOMPARE(first_run::attempt(settings, path, moment.addSecs(1), &copy, &error),
               int {first_run::nothing_to_do});
  }

  void copy_that_cannot_be_made_asks_and_retries()
  {
    QTemporaryDir dir;
    auto const path = dir.filePath("KOVA.ini");
    write(path, "[Other]\nKey=1\n");
    // Something already has the copy's name: never replaced.
    write(first_run::backup_path(path, moment), "someone else's");
    QSettings settings {path, settings_store::format()};
    QString copy, error;
    QCOMPARE(first_run::attempt(settings, path, moment, &copy, &error), int {first_run::failed});
    QCOMPARE(copy, first_run::backup_path(path, moment));
    QVERIFY(!error.isEmpty());
    // No record is written on failure, so the next start tries the copy again.
    QVERIFY(!settings.contains(first_run::copy_key()));

    // The scripted answers are used in order: Retry for the first box, Close for the second;
    // ask_retry returns true only for Retry.
    ScriptedPrompter prompter {{"Retry", "Close"}};
    QVERIFY(first_run::ask_retry(prompter, "KOVA", path, copy, error));
    QVERIFY(!first_run::ask_retry(prompter, "KOVA", path, copy, error));
    auto const &box = prompter.boxes.first();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QStringLiteral("KOVA"));
    QCOMPARE(box.buttons, QMessageBox::Retry | QMessageBox::Close);
    QCOMPARE(box.default_button, QMessageBox::Retry);
    // The informative text quotes the settings path, the intended copy path and the error, in that
    // order.
    QCOMPARE(box.informative, QStringLiteral("%1\ncould not be copied to\n%2:\n%3\n\nFix the cause "
                                             "and press Retry, or press Close to quit.")
                                  .arg(path, copy, error));

    // A fresh attempt at a later time (as the retry makes) succeeds.
    QCOMPARE(first_run::attempt(settings, path, moment.addSecs(1), &copy, &error),
             int {first_run::copied});
  }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFirstRun)
#include "tst_first_run.moc"
