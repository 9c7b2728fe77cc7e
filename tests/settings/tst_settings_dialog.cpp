// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "settings/audiodevices.h"
#include "settings/configuration.h"
#include "settings/metatypes.h"
#include "settings/secretstore.h"
#include "settings/services.h"
#include "tests/support/files.h"

// The settings dialog as the program builds it: the form on the dialog,
// its folders, its opening and closing.
namespace
{
  struct Station
  {
    QTemporaryDir dir;
    StoreServices services;

    Station()
    {
      services.audio_devices = std::make_shared<FixedAudioDevices>(
          QStringLiteral("Mic"), QList<QString> {QStringLiteral("Mic")}, QStringLiteral("Speakers"),
          QList<QString> {QStringLiteral("Speakers")});
      services.secrets = std::make_shared<MemorySecretStore>();
      services.temp_root = dir.path();
      services.rig_stop_timeout_ms = 2000;
    }

    QString ini() const { return dir.filePath(QStringLiteral("kova.ini")); }

    template <typename Check>
    void run(Check check)
    {
      QSettings file {ini(), QSettings::IniFormat};
      {
        Configuration configuration {nullptr, &file, nullptr, services};
        check(configuration);
      }
      file.sync();
    }
  };

  // The dialog is a window of its own (its parent is the main window).
  QDialog *dialog_of(Configuration &)
  {
    for (auto *widget : QApplication::topLevelWidgets())
      if (widget->objectName() == QLatin1String("configuration_dialog"))
        return qobject_cast<QDialog *>(widget);
    return nullptr;
  }

  // Closes the modal dialog that opens next, as a user would.
  void answer_next_dialog(std::function<void(QDialog *)> answer)
  {
    QTimer::singleShot(0, [answer] {
      auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      answer(dialog);
    });
  }
}

class TestSettingsDialog : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    QStandardPaths::setTestModeEnabled(true);
    register_types();
  }

  void the_form_is_built_on_the_dialog()
  {
    Station station;
    station.run([](Configuration &c) {
      auto *dialog = dialog_of(c);
      QVERIFY(dialog);
      QVERIFY(!dialog->isVisible());
      auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"));
      QVERIFY(tabs);
      QCOMPARE(tabs->count(), 12);
      auto *box =
          dialog->findChild<QDialogButtonBox *>(QStringLiteral("configuration_dialog_button_box"));
      QVERIFY(box);
      QCOMPARE(box->button(QDialogButtonBox::Ok)->text(), QStringLiteral("&OK"));
      QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("&Cancel"));
      // Plain tool tips are folded to lines of 64 average characters; the
      // button box's three short lines stay as they are.
      QCOMPARE(box->toolTip(), QStringLiteral("Discard or apply configuration changes including\n"
                                              "resetting the radio interface and applying any\n"
                                              "soundcard changes"));
    });
  }

  // Every way of closing writes the dialog's place; the next start takes it.
  void closing_keeps_the_place_data()
  {
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel") << QStringLiteral("cancel");
    QTest::newRow("escape") << QStringLiteral("escape");
    QTest::newRow("close") << QStringLiteral("close");
  }
  void closing_keeps_the_place()
  {
    QFETCH(QString, how);
    Station station;
    station.run([&](Configuration &c) {
      answer_next_dialog([how](QDialog *dialog) {
        dialog->move(40, 50);
        if (how == QLatin1String("cancel"))
          dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        else if (how == QLatin1String("escape"))
          QTest::keyClick(dialog, Qt::Key_Escape);
        else
          dialog->close();
      });
      QCOMPARE(c.exec(), int {QDialog::Rejected});
      QVERIFY(!dialog_of(c)->isVisible());
    });
    QSettings file {station.ini(), QSettings::IniFormat};
    auto const geometry = file.value(QStringLiteral("Configuration/window/geometry")).toByteArray();
    QVERIFY(!geometry.isEmpty());
    station.run([&](Configuration &c) {
      QDialog probe;
      QVERIFY(probe.restoreGeometry(geometry));
      QCOMPARE(dialog_of(c)->pos(), probe.pos());
    });
  }

  // A folder that cannot be made stops the start with the operator's text
  // and the reason, for the caller to show; nothing is thrown from inside.
  void folder_failures_are_reported_data()
  {
    QTest::addColumn<QString>("blocker");  // a plain file where a folder must go
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason");
    QTest::newRow("temporary") << QStringLiteral("temp")
                               << QStringLiteral("Create temporary directory error: %1")
                               << QStringLiteral("Failed to create a temporary directory");
    QTest::newRow("save") << QStringLiteral("save")
                          << QStringLiteral("Cannot create directory \"%1\".")
                          << QStringLiteral("Failed to create save directory");
    QTest::newRow("samples") << QStringLiteral("save/samples")
                             << QStringLiteral("Cannot create directory \"%1\".")
                             << QStringLiteral("Failed to create save directory");
  }
  void folder_failures_are_reported()
  {
    QFETCH(QString, blocker);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    Station station;
    QString blocked;
    if (blocker == QLatin1String("temp")) {
      blocked = station.dir.filePath(QStringLiteral("not-a-folder"));
      station.services.temp_root = blocked;
    } else {
      QDir data {QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)};
      QVERIFY(data.mkpath(QFileInfo {blocker}.path()));
      blocked = data.absoluteFilePath(blocker);
      QFile::remove(blocked);
      QDir {blocked}.removeRecursively();
    }
    QVERIFY(test_support::write_file(blocked, "a file, not a folder"));
    station.run([&](Configuration &c) {
      QCOMPARE(c.folder_failure_message(), message.arg(blocked));
      QCOMPARE(c.folder_failure_reason(), reason);
      QVERIFY(!c.folder_failure_may_retry());
    });
    QFile::remove(blocked);
    Station fine;
    fine.run([](Configuration &c) { QVERIFY(c.folder_failure_message().isEmpty()); });
    QVERIFY(QDir {QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)}.exists(
        QStringLiteral("save/samples")));
  }
};

QTEST_MAIN(TestSettingsDialog)
#include "tst_settings_dialog.moc"
