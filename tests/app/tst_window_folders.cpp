// SPDX-License-Identifier: GPL-3.0-or-later
// The station window's start when its folders fail: a temporary folder that
// another program holds is offered again and again until it takes a file or
// the operator gives up, and a temporary folder that cannot be made at all
// ends the start with its path and no offer. A start given up leaves the
// settings file as it was.

#include <stdexcept>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "mainwindow/mainwindow.h"
#include "settings/services.h"
#include "settings/store/settings_store.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

namespace
{
  // Answers each box the window raises with the button given, keeping the
  // boxes' texts; runs until destroyed.
  class BoxAnswerer : public QObject
  {
  public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer)
      : m_answer {answer}
    {
      connect(&m_timer, &QTimer::timeout, this, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->property("answered").toBool())
          return;
        box->setProperty("answered", true);
        texts << box->text();
        if (auto *button = box->button(m_answer))
          button->click();
        else
          box->reject();
      });
      m_timer.start(20);
    }

    QStringList texts;

  private:
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
  };
}

class TestWindowFolders : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  QByteArray m_tmp;
  int m_run {0};

  std::unique_ptr<QSettings> settings()
  {
    kova_test::name_application(QStringLiteral("folders"), ++m_run);
    return kova_test::settings_file(m_dir.filePath(QStringLiteral("s%1.ini").arg(m_run)),
                                    {{QStringLiteral("Configuration/MyCall"), "K1ABC"}});
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    m_tmp = qgetenv("TMPDIR");
  }

  void cleanup()
  {
    MainWindow::storeServicesStandIns() = {};
    qputenv("TMPDIR", m_tmp);
  }

  // The folder is held for the first two probes: two offers answered Retry,
  // then the window comes up on it.
  void held_temp_folder_is_offered_again_until_it_takes_a_file()
  {
    int probes = 0;
    MainWindow::storeServicesStandIns() = [&probes](StoreServices &services) {
      services.temp_folder_takes_file = [&probes](QString const &) { return ++probes > 2; };
    };
    auto const file = settings();
    auto const memory = kova_test::shared_block(QCoreApplication::applicationName());
    BoxAnswerer answerer {QMessageBox::Retry};
    auto window = kova_test::station_window(file.get(), memory.get(), &m_network);
    QVERIFY(window);
    QCOMPARE(probes, 3);
    QCOMPARE(answerer.texts.size(), 2);
    for (auto const &text : answerer.texts) {
      QVERIFY2(text.startsWith(QStringLiteral("Create temporary directory error:\n")),
               qPrintable(text));
      QVERIFY2(text.endsWith(QStringLiteral("\nAnother application may be locking the directory")),
               qPrintable(text));
    }
    // The window then made the data folder's save and samples folders.
    QVERIFY(QDir {QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)}.exists(
        QStringLiteral("save/samples")));
  }

  // Cancel ends the start with the reason, and the settings the operator had
  // are still in the file.
  void held_temp_folder_given_up_ends_the_start()
  {
    int probes = 0;
    MainWindow::storeServicesStandIns() = [&probes](StoreServices &services) {
      services.temp_folder_takes_file = [&probes](QString const &) {
        ++probes;
        return false;
      };
    };
    auto file = settings();
    auto const path = file->fileName();
    auto const memory = kova_test::shared_block(QCoreApplication::applicationName());
    BoxAnswerer answerer {QMessageBox::Cancel};
    QString error;
    try {
      kova_test::station_window(file.get(), memory.get(), &m_network);
    } catch (std::runtime_error const &e) {
      error = QString::fromLocal8Bit(e.what());
    }
    QCOMPARE(error, QStringLiteral("Failed to create a usable temporary directory"));
    QCOMPARE(answerer.texts.size(), 1);
    QCOMPARE(probes, 1);
    file.reset();
    QSettings const reread {path, settings_store::format()};
    QCOMPARE(reread.value(QStringLiteral("Configuration/MyCall")).toString(),
             QStringLiteral("K1ABC"));
  }

  // A temporary folder that cannot be made (nothing may be made in /proc,
  // not even by root) is no case for Retry: the start ends with its path.
  void temp_folder_that_cannot_be_made_ends_the_start_without_an_offer()
  {
    qputenv("TMPDIR", "/proc");
    auto const file = settings();
    auto const memory = kova_test::shared_block(QCoreApplication::applicationName());
    BoxAnswerer answerer {QMessageBox::Retry};
    QString error;
    try {
      kova_test::station_window(file.get(), memory.get(), &m_network);
    } catch (std::runtime_error const &e) {
      error = QString::fromLocal8Bit(e.what());
    }
    QCOMPARE(error, QStringLiteral("Create temporary directory error: /proc"));
    QVERIFY(answerer.texts.isEmpty());
  }
};

QTEST_MAIN(TestWindowFolders)
#include "tst_window_folders.moc"
