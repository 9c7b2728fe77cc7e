// SPDX-License-Identifier: GPL-3.0-or-later
// What a transmission's start, Enable Tx and Halt Tx do beside keying, on
// the station window with the program clock pinned: the button of the
// message on the air is marked, a 73 sent by hand ends Enable Tx, the
// Filter goes off at the end of a contact (the decoder's next record says
// so), Halt Tx ends the contact it interrupts, and in WSPR the Tx% box and
// Tx Next follow Enable Tx and Halt Tx.

#include <cstring>
#include <optional>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/kovadatetime.h"
#include "decodes/qsohistory.h"
#include "lib/dec_data.h"
#include "mainwindow/look/style/window_style.h"
#include "mainwindow/mainwindow.h"
#include "tests/app/private_temp.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"

namespace
{
  qint64 at(int hh, int mm, int ss, int ms = 0)
  {
    return QDateTime {QDate {2026, 12, 12}, QTime {hh, mm, ss, ms}, Qt::UTC}.toMSecsSinceEpoch();
  }

  using kova_test::all_txt_path;
  using kova_test::file_lines;

  // The messages ALL.TXT records as started ("Transmitting") or changed
  // under way ("Retransmitting"), in order.
  QStringList sent(MainWindow &window, QString const &how = QStringLiteral("Transmitting"))
  {
    QStringList out;
    QRegularExpression const tx {QStringLiteral("  ") + how + QStringLiteral(" .* FT8:  (.*)$")};
    for (QString const &line : file_lines(all_txt_path(window))) {
      auto const m = tx.match(line);
      if (m.hasMatch())
        out << m.captured(1).trimmed();
    }
    return out;
  }

  // The decoder records the stand-in received, in request order.
  std::vector<dec_params_t> records(QString const &path)
  {
    std::vector<dec_params_t> out;
    for (auto const &line : file_lines(path).filter(QRegularExpression("^params:"))) {
      QByteArray const bytes = QByteArray::fromHex(line.section(' ', 1).toLatin1());
      dec_params_t p;
      if (bytes.size() != static_cast<int>(sizeof p))
        qFatal("a record of %d bytes", static_cast<int>(bytes.size()));
      std::memcpy(&p, bytes.constData(), sizeof p);
      out.push_back(p);
    }
    return out;
  }
}

class TestWindowTxSteps : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;

  // A station of its own, K1ABC in FN42 on FT8 sending in the first
  // period, not listening, AutoSeq off: the operator chooses each message.
  kova_test::Station station(QVariantMap values)
  {
    kova_test::name_application(QStringLiteral("txsteps"), ++m_run);
    QString const script = m_dir.filePath(QStringLiteral("script%1.txt").arg(m_run));
    {
      QFile f {script};
      if (!f.open(QIODevice::WriteOnly) || f.write("@period\n") != 8)
        return {};
    }
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/MonitorOFF", true);
    // The audio goes to a null sink of a private sound server: without an
    // output the window would halt every transmission.
    values.insert("Configuration/SoundOutName", "kova_null");
    values.insert("MainWindow/TxFirst", true);
    values.insert("Common/AutoSequence", false);
    if (!values.contains("Common/Mode"))
      values.insert("Common/Mode", "FT8");
    auto s = kova_test::start_station(m_dir.filePath(QStringLiteral("steps%1.ini").arg(m_run)),
                                      &m_network, values, kova_test::Show::no,
                                      kova_test::LogBookRead::done);
    if (s.window)
      kova_test::settle_start(*s.window);
    return s;
  }

  // Chooses a message by its Tx button, switches Enable Tx on and pins the
  // clock into the own period: the transmission is under way on return.
  static void sendFrom(kova_test::Station &s, char const *button, qint64 ms)
  {
    MainWindow &window = *s.window;
    window.programClock()->pin_system_time(ms - 1000);
    s.child<QPushButton>(button)->click();
    auto *enable = s.child<QPushButton>("enableTxButton");
    if (!enable->isChecked())
      enable->click();
    window.programClock()->pin_system_time(ms);
    QTRY_VERIFY_WITH_TIMEOUT(window.stationState().transmitting(), 3000);
  }

  // The transmission runs out with its window.
  static void endOfTransmission(MainWindow &window, qint64 ms)
  {
    window.programClock()->pin_system_time(ms);
    QTRY_VERIFY_WITH_TIMEOUT(!window.stationState().transmitting(), 3000);
  }

  // A silent period replayed; the decoder's record of its request, or
  // nothing when none came.
  std::optional<dec_params_t> replayedRecord(MainWindow &window, QString const &record)
  {
    QDir const folder {m_dir.filePath(QStringLiteral("rec%1").arg(m_run))};
    QString const wav = folder.filePath(QStringLiteral("261212_120015.wav"));
    if (!folder.mkpath(QStringLiteral(".")) || !kova_test::write_silent_recording(wav, 15))
      return std::nullopt;
    auto const before = records(record).size();
    window.fileMenu()->openRecording(wav);
    auto *decode = kova_test::child<QWidget>(&window, "DecodeButton");
    if (!QTest::qWaitFor([&] { return records(record).size() > before && decode->isEnabled(); },
                         10000))
      return std::nullopt;
    return records(record).back();
  }

  // The tick has run at the pinned second: the clock label shows it.
  static void tickedAt(kova_test::Station &s, QString const &hhmmss)
  {
    QTRY_COMPARE_WITH_TIMEOUT(s.child<QLabel>("labUTC")->text(), hhmmss, 3000);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    // Before any audio device is listed: the Qt client must see our server.
    m_pulseState = m_pulse.start(QStringLiteral("kova_null"));
    qunsetenv("KOVA_NO_DECODER_CHECK");
    qunsetenv("KOVA_STANDIN_RECORD");
  }

  void cleanup() { qunsetenv("KOVA_STANDIN_RECORD"); }

  // The button of the message on the air is marked while the option is on
  // (its default); a message chosen under way takes the mark over, and the
  // mark stays until the receiver starts again.
  void message_button_marked_while_sending_data()
  {
    QTest::addColumn<QVariant>("option");  // null: the option's default
    QTest::addColumn<bool>("marks");
    QTest::newRow("by default") << QVariant {} << true;
    QTest::newRow("option off") << QVariant {false} << false;
  }
  void message_button_marked_while_sending()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QFETCH(QVariant, option);
    QFETCH(bool, marks);
    QVariantMap values;
    if (!option.isNull())
      values.insert("Common/ColorTxMessageButtons", option);
    auto s = station(values);
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    // The mark in either style, as the window's style is the user's.
    QString const mark = QStringLiteral("mark");
    auto const sheets = [&] {
      QStringList out;
      for (char const *name : {"txb1", "txb2", "txb3", "txb4", "txb5", "txb6"}) {
        QString const sheet = s.child<QPushButton>(name)->styleSheet();
        out << (sheet == window_style::send_message_sheet(false) ||
                        sheet == window_style::send_message_sheet(true)
                    ? mark
                    : sheet);
      }
      return out;
    };
    auto const only = [&](int n) {
      QStringList out;
      for (int i = 1; i <= 6; ++i)
        out << (i == n && marks ? mark : QString {});
      return out;
    };
    s.child<QLineEdit>("tx6")->setText(QStringLiteral("CQ K1ABC FN42"));
    QCOMPARE(sheets(), only(0));

    sendFrom(s, "txb6", at(12, 0, 0, 500));
    QCOMPARE(sheets(), only(6));
    // The CQ cleared the contact's messages; the operator types a report.
    window.programClock()->pin_system_time(at(12, 0, 2));
    s.child<QLineEdit>("tx2")->setText(QStringLiteral("W9XYZ K1ABC -12"));
    s.child<QPushButton>("txb2")->click();
    QTRY_VERIFY2_WITH_TIMEOUT(sent(window, "Retransmitting").contains("W9XYZ K1ABC -12"),
                              qPrintable(file_lines(all_txt_path(window)).join('\n')), 3000);
    QCOMPARE(sheets(), only(2));

    s.child<QPushButton>("enableTxButton")->click();
    endOfTransmission(window, at(12, 0, 14));
    QCOMPARE(sheets(), only(2));
    s.child<QPushButton>("monitorButton")->click();
    QCOMPARE(sheets(), only(0));
    window.programClock()->unpin_system_time();
  }

  // With AutoSeq off, a 73 sent by hand ends Enable Tx as it goes out when
  // "Disable Tx after 73" is on: it is sent once, not again in the next
  // own period.
  void hand_sent_73_ends_enable_tx_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("option");
    QTest::addColumn<int>("times");  // sent in two own periods
    QTest::newRow("73, option on") << "W9XYZ K1ABC 73" << true << 1;
    QTest::newRow("73, option off") << "W9XYZ K1ABC 73" << false << 2;
    QTest::newRow("no 73, option on") << "W9XYZ K1ABC RRR" << true << 2;
  }
  void hand_sent_73_ends_enable_tx()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QFETCH(QString, text);
    QFETCH(bool, option);
    QFETCH(int, times);
    auto s = station({{"Common/73TxDisable", option}});
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    QVERIFY(!s.child<QPushButton>("AutoSeqButton")->isChecked());
    auto *enable = s.child<QPushButton>("enableTxButton");
    s.child<QComboBox>("tx5")->setCurrentText(text);
    sendFrom(s, "txb5", at(12, 0, 30, 500));
    QCOMPARE(sent(window), QStringList {text});
    if (times == 1)
      QTRY_VERIFY_WITH_TIMEOUT(!enable->isChecked(), 2000);
    endOfTransmission(window, at(12, 0, 44));
    QCOMPARE(enable->isChecked(), times == 2);
    QCOMPARE(window.stationState().txEnabled(), times == 2);

    window.programClock()->pin_system_time(at(12, 1, 0, 500));
    tickedAt(s, QStringLiteral("12:01:00"));
    QTRY_COMPARE_WITH_TIMEOUT(sent(window).size(), times, 3000);
    if (enable->isChecked())
      enable->click();
    endOfTransmission(window, at(12, 1, 14));
    window.programClock()->unpin_system_time();
  }

  // With the Filter on and a moment chosen to switch it off, the
  // transmission starting at that moment switches it off: the own RR73 or
  // 73 ("at sending 73"; RRR ends nothing), or the CQ after the contact
  // ("at getting 73"). The decoder's next record has it off too.
  void transmission_switches_the_filter_off_data()
  {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("choice");  // 1 at sending 73, 2 at getting 73
    QTest::addColumn<bool>("rrr");
    QTest::addColumn<bool>("off");
    QTest::newRow("RR73, at sending 73") << "txb4"
                                         << "W9XYZ K1ABC RR73" << 1 << false << true;
    QTest::newRow("RRR, at sending 73") << "txb4"
                                        << "W9XYZ K1ABC RRR" << 1 << true << false;
    QTest::newRow("73, at sending 73") << "txb5"
                                       << "W9XYZ K1ABC 73" << 1 << false << true;
    QTest::newRow("report, at sending 73") << "txb2"
                                           << "W9XYZ K1ABC -12" << 1 << false << false;
    QTest::newRow("CQ, at getting 73") << "txb6"
                                       << "CQ K1ABC FN42" << 2 << false << true;
    QTest::newRow("73, at getting 73") << "txb5"
                                       << "W9XYZ K1ABC 73" << 2 << false << false;
  }
  void transmission_switches_the_filter_off()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(int, choice);
    QFETCH(bool, rrr);
    QFETCH(bool, off);
    QString const record = m_dir.filePath(QStringLiteral("record%1.txt").arg(m_run + 1));
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());
    auto s = station({{"Common/Filter", true},
                      {"Common/AutoFilter", true},
                      {"Common/SwitchFilterOff", choice},
                      {"MainWindow/RRR/RR73", rrr}});
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    auto *filter = s.child<QPushButton>("filterButton");
    QVERIFY(filter->isChecked());
    // The stored moment, also beside the automatic filter.
    QCOMPARE(window.switchFilterOff(), choice);
    QCOMPARE(s.child<QAction>("actionSwitch_Filter_OFF_at_getting_73")->isChecked(), choice == 2);
    s.child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    for (char const *name : {"tx2", "tx4"})
      s.child<QLineEdit>(name)->setText(text);
    s.child<QComboBox>("tx5")->setCurrentText(text);
    s.child<QLineEdit>("tx6")->setText(text);
    sendFrom(s, button.toLatin1().constData(), at(12, 0, 0, 500));
    QCOMPARE(sent(window), QStringList {text});
    QCOMPARE(filter->isChecked(), !off);
    s.child<QPushButton>("enableTxButton")->click();
    endOfTransmission(window, at(12, 0, 14));

    // The next period, replayed: its request to the decoder.
    auto const next = replayedRecord(window, record);
    QVERIFY(next);
    QCOMPARE(next->filter_on, static_cast<std::int8_t>(off ? 0 : 1));
    window.programClock()->unpin_system_time();
  }

  // Halt Tx ends the contact it interrupts: the Filter kept for it goes
  // off, and a report sent with Skip Tx1 (no Tx1 before it) leaves the
  // partner out of the QSO history, as if never called.
  void halt_tx_ends_the_contact_data()
  {
    QTest::addColumn<bool>("skipTx1");
    QTest::addColumn<int>("choice");
    QTest::newRow("Skip Tx1, Filter off at sending 73") << true << 1;
    QTest::newRow("Tx1 first, Filter off at getting 73") << false << 2;
    QTest::newRow("Skip Tx1, Filter kept") << true << 0;
  }
  void halt_tx_ends_the_contact()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QFETCH(bool, skipTx1);
    QFETCH(int, choice);
    auto s = station(
        {{"Common/Filter", true}, {"Common/SwitchFilterOff", choice}, {"Common/SkipTx1", skipTx1}});
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    auto *filter = s.child<QPushButton>("filterButton");
    QVERIFY(filter->isChecked());
    s.child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    s.child<QLineEdit>("tx2")->setText(QStringLiteral("W9XYZ K1ABC -12"));
    sendFrom(s, "txb2", at(12, 0, 0, 500));
    QsoHistory const *history = window.qsoHistory();
    QVERIFY(history);
    // The report on the air is in the history.
    QCOMPARE(history->record(QStringLiteral("W9XYZ")).status, QsoHistory::SREPORT);

    window.programClock()->pin_system_time(at(12, 0, 3));
    s.child<QPushButton>("stopTxButton")->click();
    QCOMPARE(filter->isChecked(), choice == 0);
    QCOMPARE(history->record(QStringLiteral("W9XYZ")).status,
             skipTx1 ? QsoHistory::NONE : QsoHistory::SREPORT);
    QTRY_VERIFY_WITH_TIMEOUT(!window.stationState().transmitting(), 3000);
    window.programClock()->unpin_system_time();
  }

  // Enable Tx switched off (or Halt Tx) while the message on the air is to
  // the DX call leaves his contact noted: the decoder's next request still
  // says the station calls him, once. Enable Tx on clears the note, and a
  // CQ notes nothing.
  void enable_tx_off_during_a_contact_data()
  {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("off");  // the control that ends Enable Tx
    QTest::addColumn<bool>("noted");
    QTest::newRow("report, Enable Tx") << "txb2"
                                       << "enableTxButton" << true;
    QTest::newRow("report, Halt Tx") << "txb2"
                                     << "stopTxButton" << true;
    QTest::newRow("CQ, Enable Tx") << "txb6"
                                   << "enableTxButton" << false;
  }
  void enable_tx_off_during_a_contact()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QFETCH(QString, button);
    QFETCH(QString, off);
    QFETCH(bool, noted);
    QString const record = m_dir.filePath(QStringLiteral("record%1.txt").arg(m_run + 1));
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());
    auto s = station({});
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    auto *enable = s.child<QPushButton>("enableTxButton");
    s.child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    s.child<QLineEdit>("tx2")->setText(QStringLiteral("W9XYZ K1ABC -12"));
    s.child<QLineEdit>("tx6")->setText(QStringLiteral("CQ K1ABC FN42"));
    sendFrom(s, button.toLatin1().constData(), at(12, 0, 0, 500));
    QVERIFY(!window.txOffDuringDxQso());
    s.child<QPushButton>(off.toLatin1().constData())->click();
    QVERIFY(!enable->isChecked());
    QCOMPARE(window.txOffDuringDxQso(), noted);
    endOfTransmission(window, at(12, 0, 14));
    QCOMPARE(window.txOffDuringDxQso(), noted);
    auto const first = replayedRecord(window, record);
    QVERIFY(first);
    QCOMPARE(first->not_calling_dx, static_cast<std::int8_t>(noted ? 0 : 1));
    QVERIFY(!window.txOffDuringDxQso());
    auto const second = replayedRecord(window, record);
    QVERIFY(second);
    QCOMPARE(second->not_calling_dx, std::int8_t {1});
    // Between the own periods, so that nothing is sent: the report is still
    // the message last sent, so Enable Tx off notes the contact again, and
    // Enable Tx on clears the note.
    window.programClock()->pin_system_time(at(12, 0, 20));
    enable->click();
    enable->click();
    QCOMPARE(window.txOffDuringDxQso(), noted);
    enable->click();
    QVERIFY(!window.txOffDuringDxQso());
    enable->click();
    window.programClock()->unpin_system_time();
  }

  // In WSPR the Tx% box shows yellow while Enable Tx is off and a share is
  // set (white otherwise); Enable Tx off and Halt Tx both withdraw Tx Next.
  void wspr_tx_percent_and_tx_next_follow_enable_tx()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    auto s = station({{"Common/Mode", "WSPR-2"}});
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    QCOMPARE(window.stationState().mode(), QStringLiteral("WSPR-2"));
    // Inside a period, away from its first second, where the period's
    // transmission is decided.
    window.programClock()->pin_system_time(at(12, 0, 40));
    auto *percent = s.child<QSpinBox>("sbTxPercent");
    auto *enable = s.child<QPushButton>("enableTxButton");
    auto *txNext = s.child<QPushButton>("pbTxNext");
    auto const base = [&] { return percent->palette().color(QPalette::Base); };
    percent->setValue(20);
    QVERIFY(txNext->isEnabled());

    enable->click();
    QCOMPARE(base(), QColor {Qt::white});
    txNext->click();
    QVERIFY(txNext->isChecked());
    enable->click();
    QCOMPARE(base(), QColor {Qt::yellow});
    QVERIFY(!txNext->isChecked());

    enable->click();
    txNext->click();
    QVERIFY(txNext->isChecked());
    s.child<QPushButton>("stopTxButton")->click();
    QVERIFY(!enable->isChecked());
    QVERIFY(!txNext->isChecked());
    QCOMPARE(base(), QColor {Qt::yellow});

    // No share: nothing waits while Enable Tx is off.
    percent->setValue(0);
    enable->click();
    QCOMPARE(base(), QColor {Qt::white});
    enable->click();
    QCOMPARE(base(), QColor {Qt::white});
    QVERIFY(!window.stationState().transmitting());
    window.programClock()->unpin_system_time();
  }
};

QTEST_MAIN(TestWindowTxSteps)
#include "tst_window_tx_steps.moc"
