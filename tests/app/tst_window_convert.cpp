// SPDX-License-Identifier: GPL-3.0-or-later
// File > Convert bit depth in the running window: one recording through the
// open and save dialogs, a replacement the operator agreed to, and a batch
// with a copy already there and a file that is no mono recording; the boxes
// that tell the outcome never show the converter's internal marker.

#include <functional>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include "audio/bwffile.h"
#include "mainwindow/mainwindow.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

namespace
{
  QByteArray read(QString const &path)
  {
    QFile f {path};
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray {};
  }

  // A mono recording of the given depth whose samples count up from 1.
  bool write_recording(QString const &path, int bits, int channels = 1)
  {
    QAudioFormat f;
    f.setCodec(QStringLiteral("audio/pcm"));
    f.setSampleRate(12000);
    f.setChannelCount(channels);
    f.setSampleSize(bits);
    f.setSampleType(QAudioFormat::SignedInt);
    f.setByteOrder(QAudioFormat::LittleEndian);
    QByteArray data(100 * bits / 8, '\0');
    for (int i = 0; i < 100; ++i) {
      if (bits == 16)
        qToLittleEndian<qint16>(qint16(i + 1), data.data() + 2 * i);
      else
        qToLittleEndian<qint32>(qint32(i + 1) << 16, data.data() + 4 * i);
    }
    BWFFile file {f, path};
    if (!file.open(QIODevice::WriteOnly))
      return false;
    bool const ok = file.write(data) == data.size();
    file.close();
    return ok;
  }

  // The depth and the first sample of a recording; 0 and 0 when unreadable.
  QPair<int, qint32> first_sample(QString const &path)
  {
    BWFFile file {QAudioFormat {}, path};
    if (!file.open(QIODevice::ReadOnly))
      return {0, 0};
    int const bits = file.format().sampleSize();
    QByteArray const data = file.read(4);
    if (data.size() < 4)
      return {bits, 0};
    return {bits, bits == 16 ? qFromLittleEndian<qint16>(data.constData())
                             : qFromLittleEndian<qint32>(data.constData())};
  }
}

class TestWindowConvert : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};
  kova_test::Station m_station;

  QString recordings() const { return m_dir.filePath(QStringLiteral("rec%1").arg(m_run)); }
  QString recording(QString const &name) const { return recordings() + QLatin1Char('/') + name; }

  void start()
  {
    m_station = {};
    kova_test::name_application(QStringLiteral("convert"), ++m_run);
    QVERIFY(QDir {}.mkpath(recordings()));
    m_station = kova_test::start_station(m_dir.filePath(QStringLiteral("convert%1.ini").arg(m_run)),
                                         &m_network,
                                         {{"Configuration/MyCall", "K1ABC"},
                                          {"Configuration/WriteDecodedALLTXT", true},
                                          {"Common/Mode", "FT8"},
                                          {"MainWindow/ConvertMRUdir", recordings()}},
                                         kova_test::Show::no);
    QVERIFY(m_station.window);
  }

  QFileDialog *dialog(char const *name) const
  {
    QFileDialog *found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          for (auto *each : m_station.window->findChildren<QFileDialog *>(QLatin1String(name)))
            if (each->isVisible())
              found = each;
          return found != nullptr;
        },
        5000);
    return found;
  }

  // The outcome box: its text and informative text, then closed.
  QString outcome() const
  {
    QMessageBox *box = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          for (auto *each :
               m_station.window->findChildren<QMessageBox *>(QStringLiteral("convertOutcomeBox")))
            if (each->isVisible())
              box = each;
          return box != nullptr;
        },
        5000);
    if (!box)
      return QStringLiteral("<no box>");
    QString const text = box->text() + QLatin1Char('|') + box->informativeText();
    box->button(QMessageBox::Ok)->click();
    QTest::qWait(0);  // no wait: the box's closing is processed
    return text;
  }

  // Chooses files in the open dialog.
  void chooseFiles(QStringList const &names)
  {
    m_station.child<QAction>("actionConvert_bit_depth")->trigger();
    auto *open = dialog("convertOpenDialog");
    QVERIFY(open);
    QCOMPARE(open->windowTitle(), QStringLiteral("Convert bit depth"));
    QCOMPARE(open->fileMode(), QFileDialog::ExistingFiles);
    open->setDirectory(recordings());
    QStringList quoted;
    for (auto const &name : names)
      quoted << QLatin1Char('"') + name + QLatin1Char('"');
    open->selectFile(names.size() == 1 ? names.first() : quoted.join(QLatin1Char(' ')));
    QVERIFY(QMetaObject::invokeMethod(open, "accept"));
  }

  // Accepts the save dialog with the name it proposes (or another), the
  // proposal returned; a question about replacing a file is answered Yes.
  QString save(QString const &other = {})
  {
    auto *saveDialog = dialog("convertSaveDialog");
    if (!saveDialog)
      return QStringLiteral("<no save dialog>");
    QString const proposed = saveDialog->selectedFiles().value(0);
    if (!other.isEmpty())
      saveDialog->selectFile(other);
    QTimer replace;
    connect(&replace, &QTimer::timeout, [&] {
      for (auto *box : saveDialog->findChildren<QMessageBox *>())
        if (box->isVisible())
          box->button(QMessageBox::Yes)->click();
    });
    replace.start(50);
    QMetaObject::invokeMethod(saveDialog, "accept");
    return proposed;
  }

  QString allTxt() const
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    QString text;
    for (auto const &name : data.entryList({QStringLiteral("*ALL.TXT")}))
      text += QString::fromUtf8(read(data.filePath(name)));
    return text;
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
  }

  void cleanup() { m_station = {}; }

  // One file: the save dialog proposes "_32" beside it; the copy holds the
  // samples in the upper half, the event log and the settings remember it,
  // and converting the copy gives the first samples under "_32_16", proposed
  // in the folder of the last copy.
  void one_recording_there_and_back()
  {
    start();
    QVERIFY(write_recording(recording("261214_120000.wav"), 16));
    chooseFiles({"261214_120000.wav"});
    QCOMPARE(QFileInfo {save()}.absoluteFilePath(), recording("261214_120000_32.wav"));
    QCOMPARE(outcome(), QStringLiteral("Saved 32 bit copy as 261214_120000_32.wav|"));
    QCOMPARE(first_sample(recording("261214_120000_32.wav")), (QPair<int, qint32> {32, 65536}));
    QVERIFY2(allTxt().contains("Converted 261214_120000.wav to 32 bit: 261214_120000_32.wav"),
             qPrintable(allTxt()));
    m_station.settings->sync();
    QCOMPARE(m_station.settings->value("MainWindow/ConvertMRUdir").toString(),
             recording("261214_120000.wav"));
    QCOMPARE(m_station.settings->value("MainWindow/ConvertOutMRUdir").toString(), recordings());

    chooseFiles({"261214_120000_32.wav"});
    QCOMPARE(QFileInfo {save()}.absoluteFilePath(), recording("261214_120000_32_16.wav"));
    QCOMPARE(outcome(), QStringLiteral("Saved 16 bit copy as 261214_120000_32_16.wav|"));
    QCOMPARE(read(recording("261214_120000_32_16.wav")).right(200),
             read(recording("261214_120000.wav")).right(200));
  }

  // A name the save dialog asked about and the operator agreed to replace
  // takes the new copy; the source itself is never replaced, and no box
  // shows the internal marker.
  void a_replacement_the_operator_agreed_to()
  {
    start();
    QVERIFY(write_recording(recording("a.wav"), 16));
    QVERIFY(write_recording(recording("old.wav"), 32));
    chooseFiles({"a.wav"});
    save(recording("old.wav"));
    QCOMPARE(outcome(), QStringLiteral("Saved 32 bit copy as old.wav|"));
    QCOMPARE(first_sample(recording("old.wav")), (QPair<int, qint32> {32, 65536}));
    QCOMPARE(QDir {recordings()}.entryList(QDir::Files | QDir::Hidden),
             (QStringList {"a.wav", "old.wav"}));

    QByteArray const before = read(recording("a.wav"));
    chooseFiles({"a.wav"});
    save(recording("a.wav"));
    QString const told = outcome();
    QVERIFY2(told.startsWith("Cannot convert|a.wav "), qPrintable(told));
    QVERIFY2(!told.contains("__exists__"), qPrintable(told));
    QCOMPARE(read(recording("a.wav")), before);
  }

  // Several files: each copy goes beside its source; one already there is
  // skipped and kept, one that is no mono recording is named with the
  // reason.
  void a_batch_with_a_copy_there_and_a_refusal()
  {
    start();
    QVERIFY(write_recording(recording("one.wav"), 16));
    QVERIFY(write_recording(recording("two.wav"), 32));
    QVERIFY(write_recording(recording("three.wav"), 16));
    QVERIFY(write_recording(recording("stereo.wav"), 16, 2));
    {
      QFile kept {recording("three_32.wav")};
      QVERIFY(kept.open(QIODevice::WriteOnly));
      kept.write("kept");
    }
    chooseFiles({"one.wav", "two.wav", "three.wav", "stereo.wav"});
    QCOMPARE(outcome(),
             QStringLiteral("Convert bit depth|2 of 4 files converted\n"
                            "1 skipped, the converted file already exists\n1 failed:\n"
                            "stereo.wav is not a mono 16 or 32 bit signed integer wav (16 bit, 2 "
                            "channel(s))"));
    QCOMPARE(first_sample(recording("one_32.wav")), (QPair<int, qint32> {32, 65536}));
    QCOMPARE(first_sample(recording("two_16.wav")), (QPair<int, qint32> {16, 1}));
    QCOMPARE(read(recording("three_32.wav")), QByteArray {"kept"});
    QVERIFY(!QFile::exists(recording("stereo_32.wav")));
  }
};

QTEST_MAIN(TestWindowConvert)
#include "tst_window_convert.moc"
