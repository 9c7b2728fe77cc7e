// SPDX-License-Identifier: GPL-3.0-or-later
// The eQSL password and the desktop keychain, in the running window. The
// keychain here is locked and has no default keyring yet, so each request
// raises its prompt for the operator, who cancels it at once, cancels it
// after a long while or never answers. The window never waits for it: the
// settings dialog's OK returns at once, the operator is told when the
// keychain is slow and when it did not keep the password, the password is
// kept for the session and never lands in the settings file.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "settings/services.h"
#include "tests/app/private_temp.h"
#include "tests/support/files.h"
#include "tests/support/message_boxes.h"
#include "tests/support/modal_answer.h"
#include "tests/support/secret_service.h"
#include "tests/support/window_fixture.h"

namespace
{
  constexpr int patience_ms {1000};
  QString const typed {QStringLiteral("Typed-Pa55word")};

  // The texts of the window's message boxes shown so far; each is closed.
  QStringList boxes_shown(QWidget *window)
  {
    return kova_test::close_shown_boxes(window, [](QMessageBox const *box) { return box->text(); });
  }

  bool any_contains(QStringList const &texts, QString const &part)
  {
    for (auto const &text : texts)
      if (text.contains(part))
        return true;
    return false;
  }
}

class TestWindowSecrets : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  kova_test::PrivateBus m_bus;
  kova_test::FakeSecretService m_keychain;
  int m_run {0};

  // Waits for the window's boxes until one holds part; collects them all.
  bool told(QWidget *window, QStringList &seen, QString const &part, int timeout_ms)
  {
    return QTest::qWaitFor(
        [&] {
          seen << boxes_shown(window);
          return any_contains(seen, part);
        },
        timeout_ms);
  }

private Q_SLOTS:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
      QSKIP("dbus-daemon is not installed (tools/install-deps.sh installs it)");
    auto const why = m_bus.start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // Before anything in this process looks for a session bus: the D-Bus
    // libraries read the address once. The keychain library picks its back
    // end by desktop.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    QVERIFY(m_keychain.start(m_bus.address()));
    kova_test::prepare_window_environment(m_dir.path());
    MainWindow::storeServicesStandIns() = [](StoreServices &services) {
      services.secret_patience_ms = patience_ms;
    };
  }

  // The keychain's library answers one request after the other: a prompt
  // left open would hold up the next test's.
  void cleanup() { m_keychain.cancel_open_prompts(); }

  void cleanupTestCase() { MainWindow::storeServicesStandIns() = {}; }

  void password_entered_while_the_keychain_prompts_data()
  {
    QTest::addColumn<int>("cancel_after");
    QTest::newRow("prompt cancelled at once") << 200;
    // Longer than any wait the window might have set itself.
    QTest::newRow("prompt cancelled after a long while") << 12000;
    QTest::newRow("prompt never answered") << -1;
  }

  void password_entered_while_the_keychain_prompts()
  {
    QFETCH(int, cancel_after);
    m_keychain.set_cancel_after(cancel_after);
    auto const shown_before = m_keychain.prompts_shown();
    auto const cancelled_before = m_keychain.prompts_cancelled();
    kova_test::name_application(QStringLiteral("secrets"), ++m_run);
    auto const ini = m_dir.filePath(QStringLiteral("s%1.ini").arg(m_run));
    auto station = kova_test::start_station(ini, &m_network,
                                            {{QStringLiteral("Configuration/MyCall"), "K1ABC"}});
    QVERIFY(station.window);
    // No eQSL account yet: nothing to ask the keychain for.
    QCoreApplication::processEvents();
    QCOMPARE(m_keychain.prompts_shown(), shown_before);

    QElapsedTimer since_ok;
    bool filled = false;
    kova_test::answer_dialog(QStringLiteral("configuration_dialog"), [&](QDialog *dialog) {
      QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("eqsluser_edit")),
                       QStringLiteral("K1ABC"));
      QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("eqslpasswd_edit")), typed);
      QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("eqslnick_edit")),
                       QStringLiteral("home"));
      auto *send = dialog->findChild<QCheckBox *>(QStringLiteral("eqsl_check_box"));
      QVERIFY(send->isEnabled());
      send->setChecked(true);
      filled = true;
      since_ok.start();
      dialog->findChild<QDialogButtonBox *>(QStringLiteral("configuration_dialog_button_box"))
          ->button(QDialogButtonBox::Ok)
          ->click();
    });
    station.child<QAction>("actionSettings")->trigger();
    QVERIFY(filled);
    auto const blocked = since_ok.elapsed();
    QVERIFY2(blocked < patience_ms, qPrintable(QStringLiteral("OK took %1 ms").arg(blocked)));

    auto *config = station.window->configuration();
    QCOMPARE(config->eqsl_passwd(), typed);
    QVERIFY(config->send_to_eqsl());
    QTRY_COMPARE_WITH_TIMEOUT(m_keychain.prompts_shown(), shown_before + 1, 10000);

    QStringList seen;
    if (cancel_after < 0 || cancel_after > patience_ms)
      QVERIFY2(told(station.window.get(), seen, QStringLiteral("has not answered"), 10000),
               qPrintable(seen.join(QLatin1Char('|'))));
    if (cancel_after >= 0) {
      QTRY_COMPARE_WITH_TIMEOUT(m_keychain.prompts_cancelled(), cancelled_before + 1,
                                cancel_after + 10000);
      QVERIFY2(
          told(station.window.get(), seen, QStringLiteral("kept for this session only"), 10000),
          qPrintable(seen.join(QLatin1Char('|'))));
    }
    // Still the operator's password for this session, still sending.
    QCOMPARE(config->eqsl_passwd(), typed);
    QVERIFY(config->send_to_eqsl());
    // Written as the station ends: never the password.
    QVERIFY(station.window->saveSettings().isEmpty());
    station = {};
    auto const written = test_support::read_file(ini);
    QVERIFY(written.contains("EQSLUser=K1ABC"));
    QVERIFY(!written.contains(typed.toUtf8()));
  }

  // The operator cancels the keychain's prompt, later enters another
  // password and cancels again: each time the password is kept for this
  // session only, and each time the operator is told so.
  void every_failure_to_keep_the_password_is_told()
  {
    m_keychain.set_cancel_after(200);
    kova_test::name_application(QStringLiteral("secrets"), ++m_run);
    auto const ini = m_dir.filePath(QStringLiteral("s%1.ini").arg(m_run));
    auto station = kova_test::start_station(ini, &m_network,
                                            {{QStringLiteral("Configuration/MyCall"), "K1ABC"},
                                             {QStringLiteral("Configuration/EQSLUser"), "K1ABC"},
                                             {QStringLiteral("Configuration/EQSLNick"), "home"}});
    QVERIFY(station.window);
    for (auto const &password : {typed, QStringLiteral("0ther-Pa55word")}) {
      auto const cancelled_before = m_keychain.prompts_cancelled();
      bool entered = false;
      kova_test::answer_dialog(QStringLiteral("configuration_dialog"), [&](QDialog *dialog) {
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("eqslpasswd_edit"));
        QVERIFY(field);
        field->clear();
        QTest::keyClicks(field, password);
        entered = true;
        dialog->findChild<QDialogButtonBox *>(QStringLiteral("configuration_dialog_button_box"))
            ->button(QDialogButtonBox::Ok)
            ->click();
      });
      station.child<QAction>("actionSettings")->trigger();
      QVERIFY(entered);
      QCOMPARE(station.window->configuration()->eqsl_passwd(), password);
      QTRY_VERIFY_WITH_TIMEOUT(m_keychain.prompts_cancelled() > cancelled_before, 10000);
      QStringList seen;
      QVERIFY2(
          told(station.window.get(), seen, QStringLiteral("kept for this session only"), 10000),
          qPrintable(password + QStringLiteral(": ") + seen.join(QLatin1Char('|'))));
    }
    QVERIFY(station.window->saveSettings().isEmpty());
    station = {};
    QVERIFY(!test_support::read_file(ini).contains("Pa55word"));
  }

  // An eQSL account set up at start: its password is asked for, and the
  // keychain's prompt holds up nothing; cancelled, sending stays off and
  // the operator is told.
  void start_with_an_account_while_the_keychain_prompts()
  {
    m_keychain.set_cancel_after(-1);
    auto const shown_before = m_keychain.prompts_shown();
    kova_test::name_application(QStringLiteral("secrets"), ++m_run);
    auto const ini = m_dir.filePath(QStringLiteral("s%1.ini").arg(m_run));
    QElapsedTimer started;
    started.start();
    auto station = kova_test::start_station(ini, &m_network,
                                            {{QStringLiteral("Configuration/MyCall"), "K1ABC"},
                                             {QStringLiteral("Configuration/EQSLUser"), "K1ABC"},
                                             {QStringLiteral("Configuration/EQSLNick"), "home"},
                                             {QStringLiteral("Configuration/EQSLSend"), true}});
    QVERIFY(station.window);
    QTRY_COMPARE_WITH_TIMEOUT(m_keychain.prompts_shown(), shown_before + 1, 10000);
    QStringList seen;
    QVERIFY2(told(station.window.get(), seen, QStringLiteral("has not yet given"), 10000),
             qPrintable(seen.join(QLatin1Char('|'))));
    QVERIFY(!station.window->configuration()->send_to_eqsl());
    // The operator's choice waits in the file for a keychain that answers.
    QVERIFY(station.window->saveSettings().isEmpty());
    station = {};
    QVERIFY(test_support::read_file(ini).contains("EQSLSend=true"));
  }
};

QTEST_MAIN(TestWindowSecrets)
#include "tst_window_secrets.moc"
