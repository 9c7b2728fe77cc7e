// Logging a contact in the station window: the log button fills the
// logging dialog, and its OK reaches the log file, the status bar and the
// wanted list.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSettings>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "logbook/logqso.h"
#include "mainwindow/mainwindow.h"
#include "settings/metatypes.h"
#include "tests/app/private_temp.h"
#include "widgets/wfpalette.h"

class TestMainWindowLogging : public QObject
{
  Q_OBJECT

private:
  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;

private slots:
  void initTestCase()
  {
    qputenv("TMPDIR", m_dir.filePath("tmp").toLocal8Bit());
    QDir {m_dir.path()}.mkpath("tmp");
    qputenv("XDG_DATA_HOME", m_dir.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    register_types();
    register_widget_types();
  }

  void logged_contact_reaches_the_window()
  {
    auto const name =
        QStringLiteral("KOVA - logging test %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    QSettings settings {m_dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat};
    settings.setValue(QStringLiteral("Configuration/MyCall"), QStringLiteral("DL2OWN"));
    settings.setValue(QStringLiteral("Configuration/MyGrid"), QStringLiteral("JO62"));
    QSharedMemory memory {name};
    memory.create(13692348);
    MainWindow window {true, &settings,  &memory,
                       4u,   &m_network, QProcessEnvironment::systemEnvironment()};
    window.findChild<QLineEdit *>(QStringLiteral("dxCallEntry"))->setText(QStringLiteral("K1ABC"));
    window.findChild<QLineEdit *>(QStringLiteral("dxGridEntry"))->setText(QStringLiteral("FN42"));
    auto *wanted = window.findChild<QLineEdit *>(QStringLiteral("wantedCall"));
    wanted->setText(QStringLiteral("G4AAA,K1ABC,F5BBB"));
    window.findChild<QCheckBox *>(QStringLiteral("cbClearCallsign"))->setChecked(true);

    window.findChild<QPushButton *>(QStringLiteral("logQSOButton"))->click();
    auto *dialog = window.findChild<LogQSO *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("call"))->text(),
             QStringLiteral("K1ABC"));
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("grid"))->text(),
             QStringLiteral("FN42"));
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();

    QFile log {QDir {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)}.filePath(
        QStringLiteral("vuvid_log.adi"))};
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("<call:5>K1ABC <gridsquare:4>FN42 <mode:3>FT8"));
    QCOMPARE(wanted->text(), QStringLiteral("G4AAA,F5BBB"));
    QStringList labels;
    for (auto *label : window.findChildren<QLabel *>()) {
      labels << label->text();
    }
    QVERIFY2(labels.contains(QStringLiteral("FT8  1")), qPrintable(labels.join('|')));
    QVERIFY2(labels.contains(QStringLiteral("Logd K1ABC")), qPrintable(labels.join('|')));
  }
};

QTEST_MAIN(TestMainWindowLogging)
#include "tst_mainwindow_logging.moc"
