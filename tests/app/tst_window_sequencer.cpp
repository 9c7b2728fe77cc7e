// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic sequencer on the station window: the AutoSeq menu keeps
// its options in step with each other.

#include <QAction>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "mainwindow/mainwindow.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

namespace
{
  void write_file(QString const &path, QByteArray const &text)
  {
    QFile f {path};
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(text), qint64 {text.size()});
  }
}

class TestWindowSequencer : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  kova_test::Station station(QVariantMap values, QByteArray const &script = "@period\n")
  {
    kova_test::name_application(QStringLiteral("sequencer"), ++m_run);
    QString const scriptPath = m_dir.filePath(QStringLiteral("script%1.txt").arg(m_run));
    write_file(scriptPath, script);
    qputenv("KOVA_STANDIN_SCRIPT", scriptPath.toLocal8Bit());
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Common/Mode", "FT8");
    return kova_test::start_station(m_dir.filePath(QStringLiteral("seq%1.ini").arg(m_run)),
                                    &m_network, values, kova_test::Show::no,
                                    kova_test::LogBookRead::done);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    qunsetenv("KOVA_STANDIN_RECORD");
  }

  // The call modes, call priority, the automatic filter, the two 73
  // choices, distance and report priority keep each other in step.
  void autoseq_menu_interlocks()
  {
    auto s = station({{"Common/CallMode", 3}});
    QVERIFY(s.window);
    auto *priority = s.child<QAction>("actionCallPriorityAndSearchCQ");
    auto *autoFilter = s.child<QAction>("actionAutoFilter");
    auto *sending = s.child<QAction>("actionSwitch_Filter_OFF_at_sending_73");
    auto *getting = s.child<QAction>("actionSwitch_Filter_OFF_at_getting_73");
    auto *distance = s.child<QAction>("actionMaxDistance");
    auto *reports = s.child<QAction>("actionReport_message_priority");

    // Priority on: the automatic filter goes off and greys until it is off.
    autoFilter->setChecked(true);
    priority->setChecked(true);
    QVERIFY(!autoFilter->isChecked());
    QVERIFY(!autoFilter->isEnabled());
    priority->setChecked(false);
    QVERIFY(autoFilter->isEnabled());
    QVERIFY(!autoFilter->isChecked());

    // Call first switches priority off and greys it; call mode 3 frees it,
    // still off.
    priority->setChecked(true);
    s.child<QAction>("actionCallFirst")->trigger();
    QVERIFY(!priority->isChecked());
    QVERIFY(!priority->isEnabled());
    s.child<QAction>("actionCallEnd")->trigger();
    QVERIFY(priority->isEnabled());
    QVERIFY(!priority->isChecked());

    // The automatic filter brings a moment to switch it off: the own 73,
    // unless the partner's 73 is already chosen.
    sending->setChecked(false);
    getting->setChecked(false);
    autoFilter->setChecked(false);
    autoFilter->setChecked(true);
    QVERIFY(sending->isChecked());
    QCOMPARE(s.window->switchFilterOff(), 1);
    autoFilter->setChecked(false);
    getting->trigger();
    QVERIFY(getting->isChecked() && !sending->isChecked());
    autoFilter->setChecked(true);
    QVERIFY(getting->isChecked() && !sending->isChecked());
    QCOMPARE(s.window->switchFilterOff(), 2);

    // Distance wins over report priority, and gives nothing back.
    reports->setChecked(true);
    distance->setChecked(true);
    QVERIFY(!reports->isChecked());
    distance->setChecked(false);
    QVERIFY(!reports->isChecked());

    // The buttons follow their menu entries.
    s.child<QAction>("actionAnswerWorkedB4")->setChecked(true);
    QVERIFY(s.child<QPushButton>("AnsB4Button")->isChecked());
    s.child<QAction>("actionAnswerWorkedB4")->setChecked(false);
    QVERIFY(!s.child<QPushButton>("AnsB4Button")->isChecked());
    s.child<QAction>("actionSingleShot")->setChecked(true);
    QVERIFY(s.child<QPushButton>("singleQSOButton")->isChecked());
    s.child<QAction>("actionSingleShot")->setChecked(false);
    QVERIFY(!s.child<QPushButton>("singleQSOButton")->isChecked());
  }

  // In a contest that holds call priority, the call modes grey it but leave
  // it as it was, and modes 2 and 3 do not free it.
  void contest_holds_call_priority()
  {
    auto s = station({{"Common/CallMode", 3}, {"Configuration/SpecialOpActivity", 5}});
    QVERIFY(s.window);
    auto *priority = s.child<QAction>("actionCallPriorityAndSearchCQ");
    bool const was = priority->isChecked();
    s.child<QAction>("actionCallFirst")->trigger();
    QCOMPARE(priority->isChecked(), was);
    QVERIFY(!priority->isEnabled());
    s.child<QAction>("actionCallMid")->trigger();
    QVERIFY(!priority->isEnabled());
    QCOMPARE(priority->isChecked(), was);
  }
};

QTEST_MAIN(TestWindowSequencer)
#include "tst_window_sequencer.moc"
