// SPDX-License-Identifier: GPL-3.0-or-later
// Replaying a folder of recordings through the station window and the
// stand-in decoder: one decode request per recording with the time from its
// name, and the scripted lines in both panes and in ALL.TXT with its header.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QAudioFormat>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "audio/bwffile.h"
#include "core/kovadatetime.h"
#include "decodes/displaytext.h"
#include "mainwindow/look/style/window_style.h"
#include "mainwindow/mainwindow.h"
#include "settings/store/settings_store.h"
#include "tests/app/private_temp.h"
#include "tests/support/modal_answer.h"
#include "tests/support/window_fixture.h"

namespace
{
  // Spotting is on by default: its reports go to a closed local port.
  char const nowhere_psk_host[] = "PSKReporterHost=127.0.0.9:9\n";
}

class TestCycleReplay : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;

  static QStringList recorded(QString const &path)
  {
    QFile f {path};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
  }

  void remaining_files_are_decoded_one_request_each()
  {
    QDir const folder {m_dir.filePath("rec")};
    QVERIFY(QDir {m_dir.path()}.mkpath("rec"));
    for (auto const *name : {"261212_120000.wav", "261212_120015.wav", "261212_120030.wav"})
      QVERIFY(kova_test::write_silent_recording(folder.filePath(QLatin1String(name)), 15));
    // Not a recording of the program.
    QVERIFY(kova_test::write_silent_recording(folder.filePath("zz_interview.wav"), 15));

    QString const script = m_dir.filePath("script.txt");
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n"
              "120000 -12  0.2 1504 ~  CQ LZ2HV KN22\n"
              "@period\n"
              "120015  -5  0.1  812 ~  K1ABC W9XYZ EN37\n"
              "@period\n"
              "120030 -17  0.3 1507 ~  K1ABC LZ2HV -11\n");
    }
    QString const record = m_dir.filePath("standin.txt");
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());

    auto const name =
        QStringLiteral("KOVA - replay test %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    QFile ini {m_dir.filePath("replay.ini")};
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray {"[Configuration]\nMyCall=K1ABC\n"} + nowhere_psk_host +
              "MyGrid=FN42\nWriteDecodedALLTXT=true\n");
    ini.close();
    QSettings settings {ini.fileName(), settings_store::format()};
    QSharedMemory memory {name};
    QVERIFY(memory.create(13692348));
    {
      MainWindow window {true, &settings,  &memory,
                         4u,   &m_network, QProcessEnvironment::systemEnvironment()};
      kova_test::settle_start(window);
      window.fileMenu()->openRecording(folder.filePath("261212_120000.wav"));
      QTRY_VERIFY_WITH_TIMEOUT(recorded(record).filter("period:").size() == 1, 10000);
      auto *remaining = window.findChild<QAction *>("actionDecode_remaining_files_in_directory");
      QVERIFY(remaining);
      // Wait for the first period to close before asking for the rest.
      auto *band = window.findChild<DisplayText *>("decodedTextBrowser");
      auto *rx = window.findChild<DisplayText *>("decodedTextBrowser2");
      QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("CQ LZ2HV KN22"), 10000);
      QTRY_VERIFY_WITH_TIMEOUT(window.findChild<QWidget *>("DecodeButton")->isEnabled(), 10000);
      remaining->trigger();
      QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("K1ABC LZ2HV -11"), 20000);

      QStringList const periods = recorded(record).filter("period:");
      QCOMPARE(periods.size(), 3);
      // One request per file, the time from its name, the count one up each.
      QVERIFY2(periods[0].contains("utc:120000"), qPrintable(periods[0]));
      QVERIFY2(periods[1].contains("utc:120015"), qPrintable(periods[1]));
      QVERIFY2(periods[2].contains("utc:120030"), qPrintable(periods[2]));
      int const first = periods[0].section("request:", 1).toInt();
      QCOMPARE(periods[1].section("request:", 1).toInt(), first + 1);
      QCOMPARE(periods[2].section("request:", 1).toInt(), first + 2);

      // The Rx frequency pane takes the lines at the Rx frequency and the
      // ones addressed to the operator's call.
      QVERIFY(rx->toPlainText().contains("CQ LZ2HV KN22"));
      QVERIFY(band->toPlainText().contains("K1ABC W9XYZ EN37"));
      QVERIFY(band->toPlainText().contains("wav file"));
      // The status bar names the recording being decoded, at the tick's
      // once-a-second refresh.
      QLabel *named = nullptr;
      auto const find_named = [&] {
        for (auto *label : window.findChildren<QLabel *>())
          if (label->text() == QStringLiteral(" 261212_120030.wav "))
            named = label;
        return named != nullptr;
      };
      QTRY_VERIFY_WITH_TIMEOUT(find_named(), 5000);
      // In its own colour, apart from the live "Receiving" green.
      QString const sheet = named->styleSheet();
      QVERIFY2(sheet == window_style::label_background_sheet(QStringLiteral("#99ffff"), false) ||
                   sheet == window_style::label_background_sheet(QStringLiteral("#99ffff"), true),
               qPrintable(sheet));
    }
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    QStringList const months = data.entryList({"*_ALL.TXT"}, QDir::Files);
    QCOMPARE(months.size(), 1);
    QFile all {data.filePath(months.first())};
    QVERIFY(all.open(QIODevice::ReadOnly));
    QString const text = QString::fromUtf8(all.readAll());
    // The period's header names the dial it was decoded on: the rig's.
    QVERIFY2(text.contains(QRegularExpression("\\n?\\d{8}_\\d{6}  [0-9.]+ MHz  FT8\\n")),
             qPrintable(text));
    QVERIFY2(text.contains("Reading wav file 261212_120015.wav"), qPrintable(text));
    QVERIFY(text.contains("_120000 -12  0.2 1504 ~  CQ LZ2HV KN22\n"));
    QVERIFY(text.contains("_120030 -17  0.3 1507 ~  K1ABC LZ2HV -11\n"));
    QVERIFY(!text.contains("zz_interview"));
  }

  // A decoder that takes longer than the limit is given up. When it comes
  // back, the finish it prints is the given-up request's, though it names
  // no request: it must not close the next recording's decode, which
  // closes on its own finish, after its own lines.
  void late_finish_after_a_hang_closes_nothing()
  {
    QDir const folder {m_dir.filePath("hang")};
    QVERIFY(QDir {m_dir.path()}.mkpath("hang"));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261212_121500.wav"), 15));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261212_121515.wav"), 15));
    QString const script = m_dir.filePath("hang.txt");
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n"
              "!sleep 5000\n"
              "121500 -12  0.2 1504 ~  CQ LZ2HV KN22\n"
              "@period\n"
              "!sleep 1500\n"
              "121515  -5  0.1  812 ~  K1ABC W9XYZ EN37\n");
    }
    QString const record = m_dir.filePath("hang-standin.txt");
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());
    qputenv("KOVA_STANDIN_NO_REQUEST", "1");
    auto const unset = qScopeGuard([] { qunsetenv("KOVA_STANDIN_NO_REQUEST"); });
    auto const name = QStringLiteral("KOVA - hang test %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    QFile ini {m_dir.filePath("hang.ini")};
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray {"[Configuration]\nMyCall=K1ABC\n"} + nowhere_psk_host +
              "MyGrid=FN42\nWriteDecodedALLTXT=true\n");
    ini.close();
    QSettings settings {ini.fileName(), settings_store::format()};
    QSharedMemory memory {name};
    QVERIFY(memory.create(13692348));
    MainWindow window {true, &settings,  &memory,
                       4u,   &m_network, QProcessEnvironment::systemEnvironment()};
    kova_test::settle_start(window);
    // The program clock runs with real time, pinned so the test can jump it.
    KOVADateTime *clock = window.programClock();
    clock->pin_system_time(QDateTime::currentMSecsSinceEpoch());
    auto const unpin = qScopeGuard([clock] { clock->unpin_system_time(); });
    QElapsedTimer real;
    real.start();
    qint64 driven = 0;
    QTimer drive;
    connect(&drive, &QTimer::timeout, [&] {
      clock->advance_pinned_time(real.elapsed() - driven);
      driven = real.elapsed();
    });
    drive.start(5);

    auto *band = window.findChild<DisplayText *>("decodedTextBrowser");
    auto *decodeButton = window.findChild<QWidget *>("DecodeButton");
    window.fileMenu()->openRecording(folder.filePath("261212_121500.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(recorded(record).filter("period:").size() == 1, 10000);
    // The decoder is busy with it; a minute later the tick gives it up.
    clock->advance_pinned_time(61000);
    QTRY_VERIFY_WITH_TIMEOUT(decodeButton->isEnabled(), 5000);
    QVERIFY(!band->toPlainText().contains("CQ LZ2HV KN22"));

    window.fileMenu()->openRecording(folder.filePath("261212_121515.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(!decodeButton->isEnabled(), 10000);
    // Asked before the given-up request's late output comes.
    QVERIFY(!band->toPlainText().contains("CQ LZ2HV KN22"));
    // The request stays out until its own lines are in.
    QTRY_VERIFY_WITH_TIMEOUT(decodeButton->isEnabled(), 15000);
    QVERIFY2(band->toPlainText().contains("K1ABC W9XYZ EN37"), qPrintable(band->toPlainText()));
    // The given-up period's late lines are shown all the same.
    QVERIFY(band->toPlainText().contains("CQ LZ2HV KN22"));
    QCOMPARE(recorded(record).filter("period:").size(), 2);

    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    QStringList const months = data.entryList({"*_ALL.TXT"}, QDir::Files);
    QCOMPARE(months.size(), 1);
    QFile all {data.filePath(months.first())};
    QVERIFY(all.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(all.readAll()).contains("  Decoding forcibly recovered\n"));
  }

  // In WSPR the decoder program gets the recording itself, its arguments
  // as a list (a blank or a double quote in the folder stays in its
  // argument), and its spots reach the band activity pane.
  void wspr_replay_runs_the_wspr_decoder()
  {
    QDir const folder {m_dir.filePath("wspr \"rec\"")};
    QVERIFY(QDir {m_dir.path()}.mkpath("wspr \"rec\""));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261212_1200.wav"), 15));
    QString const script = m_dir.filePath("wspr.txt");
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n1200 -22  0.3  14.097071  0  K1ABC FN42 37\n");
    }
    QString const record = m_dir.filePath("wsprd.txt");
    qputenv("KOVA_STANDIN_WSPR_SCRIPT", script.toLocal8Bit());
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());
    auto const name = QStringLiteral("KOVA - wspr test %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    QFile ini {m_dir.filePath("wspr.ini")};
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray {"[Configuration]\nMyCall=K1ABC\n"} + nowhere_psk_host +
              "[Common]\nMode=WSPR-2\nNDepth=3\n");
    ini.close();
    QSettings settings {ini.fileName(), settings_store::format()};
    QSharedMemory memory {name};
    QVERIFY(memory.create(13692348));
    MainWindow window {true, &settings,  &memory,
                       4u,   &m_network, QProcessEnvironment::systemEnvironment()};
    kova_test::settle_start(window);
    QString const wav = folder.filePath("261212_1200.wav");
    window.fileMenu()->openRecording(wav);
    auto *band = window.findChild<DisplayText *>("decodedTextBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("K1ABC         FN42     37"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window.findChild<QWidget *>("DecodeButton")->isEnabled(), 10000);
    QStringList const calls = recorded(record).filter("wsprd:");
    QCOMPARE(calls.size(), 1);
    QString const data = QStandardPaths::writableLocation(QStandardPaths::DataLocation);
    QCOMPARE(calls.first().mid(6).split('|'),
             (QStringList {"-C", "5000", "-o", "4", "-a", data, wav}));
  }

  // "Delete all" asks first with No as the default, and then removes the
  // program's own recordings only.
  void delete_all_spares_the_operators_files()
  {
    QDir const save {m_dir.filePath("save")};
    QVERIFY(QDir {m_dir.path()}.mkpath("save"));
    for (auto const *name : {"261212_120000.wav", "261212_1200.c2", "my_qso.wav"}) {
      QFile f {save.filePath(QLatin1String(name))};
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    auto const name =
        QStringLiteral("KOVA - delete test %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    QFile ini {m_dir.filePath("delete.ini")};
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray {"[Configuration]\nMyCall=K1ABC\n"} + nowhere_psk_host +
              "SaveDir=" + save.absolutePath().toUtf8() + "\n");
    ini.close();
    QSettings settings {ini.fileName(), settings_store::format()};
    QSharedMemory memory {name};
    QVERIFY(memory.create(13692348));
    MainWindow window {true, &settings,  &memory,
                       4u,   &m_network, QProcessEnvironment::systemEnvironment()};
    kova_test::settle_start(window);
    auto *action = window.findChild<QAction *>("actionDelete_all_wav_files_in_SaveDir");
    QVERIFY(action);
    for (auto const button : {QMessageBox::No, QMessageBox::Yes}) {
      bool defaultNo = false;
      kova_test::answer_modal(
          [&defaultNo, button](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            defaultNo = box->defaultButton() == box->button(QMessageBox::No);
            box->button(button)->click();
          },
          [](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; });
      action->trigger();
      QVERIFY(defaultNo);
      if (button == QMessageBox::No)
        QCOMPARE(save.entryList(QDir::Files).size(), 3);
    }
    QCOMPARE(save.entryList(QDir::Files), QStringList {"my_qso.wav"});
  }
};

QTEST_MAIN(TestCycleReplay)
#include "tst_cycle_replay.moc"
