// SPDX-License-Identifier: GPL-3.0-or-later
// A companion program on 127.0.0.1 talks to a started station window over
// real UDP: its halt, free-text and CQ requests reach the controls, and
// nothing happens while the operator has UDP requests switched off. Also the
// decode bandwidth actions.

#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolTip>
#include <QUdpSocket>
#include <QUrl>
#include <QtTest>

#include "core/kovadatetime.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "network/foxverifier.h"
#include "network/networkmessage.h"
#include "tests/support/window_fixture.h"
#include "widgets/widegraph.h"

// Takes the addresses the window asks the desktop to open.
class UrlCatcher : public QObject
{
  Q_OBJECT

public:
  QList<QUrl> urls;

public slots:
  void open(QUrl const &url) { urls << url; }
};

class TestMainWindowCompanion : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  QNetworkAccessManager m_network;
  kova_test::Station m_station;
  QUdpSocket m_companion;
  QString m_clientId;
  quint16 m_clientPort {0};

  template <typename T>
  T *child(char const *name)
  {
    return m_station.child<T>(name);
  }

  void startWindow(bool acceptRequests)
  {
    auto &window = m_station.window;
    if (window)
      window->close();  // saves the window's settings
    window.reset();
    // A closed window lets go of its shared block; the next takes a new one.
    auto &memory = m_station.memory;
    if (!memory || !memory->isAttached())
      memory = kova_test::shared_block(QCoreApplication::applicationName());
    QVERIFY(memory->isAttached());
    m_station.settings = kova_test::settings_file(m_dir.filePath("companion.ini"));
    auto &settings = m_station.settings;
    // Only the bandwidth carries over from a window before: the rest of what
    // it saved (frequencies, Tx state) would change what the cycle allows.
    auto const bandwidth = settings->value("Common/FT8DecodeBandwidth", 5);
    settings->clear();
    settings->setValue("Common/FT8DecodeBandwidth", bandwidth);
    settings->setValue("Configuration/UDPServer", "127.0.0.1");
    settings->setValue("Configuration/UDPServerPort", m_companion.localPort());
    settings->setValue("Configuration/AcceptUDPRequests", acceptRequests);
    settings->sync();
    while (m_companion.hasPendingDatagrams())
      m_companion.receiveDatagram();
    window = kova_test::station_window(settings.get(), memory.get(), &m_network);
    window->show();
    // The window's client greets its server at once: that tells where it
    // listens and under which id it answers.
    QTRY_VERIFY_WITH_TIMEOUT(m_companion.hasPendingDatagrams(), 5000);
    auto const beat = m_companion.receiveDatagram();
    NetworkMessage::Reader in {beat.data()};
    QCOMPARE(in.type(), NetworkMessage::Heartbeat);
    m_clientId = in.id();
    m_clientPort = static_cast<quint16>(beat.senderPort());
    QVERIFY(m_clientPort != 0);
  }

  void send(QByteArray const &datagram)
  {
    QCOMPARE(m_companion.writeDatagram(datagram, QHostAddress::LocalHost, m_clientPort),
             qint64(datagram.size()));
  }

  QByteArray haltTx(bool enableTxOnly)
  {
    QByteArray out;
    NetworkMessage::Builder b {&out, NetworkMessage::HaltTx, m_clientId, 2};
    b << enableTxOnly;
    return out;
  }

  QByteArray freeText(QString const &text, bool sendIt)
  {
    QByteArray out;
    NetworkMessage::Builder b {&out, NetworkMessage::FreeText, m_clientId, 2};
    NetworkMessage::write_text(b, text);
    b << sendIt;
    return out;
  }

  QByteArray triggerCq(QString const &direction, bool sendIt)
  {
    QByteArray out;
    NetworkMessage::Builder b {&out, NetworkMessage::TriggerCQ, m_clientId, 2};
    NetworkMessage::write_text(b, direction);
    b << sendIt;
    return out;
  }

  void setEnableTx(bool on)
  {
    auto *enable = child<QPushButton>("enableTxButton");
    if (enable->isChecked() != on)
      enable->click();
    QCOMPARE(enable->isChecked(), on);
  }

  // Fields of the newest Status datagram the companion got so far
  // (watchdog -1 before any).
  int m_statusWatchdog {-1};
  QByteArray m_statusReport;
  QByteArray lastStatusReport()
  {
    lastStatusWatchdog();
    return m_statusReport;
  }
  int lastStatusWatchdog()
  {
    int &watchdog = m_statusWatchdog;
    while (m_companion.hasPendingDatagrams()) {
      NetworkMessage::Reader in {m_companion.receiveDatagram().data()};
      if (in.type() != NetworkMessage::Status)
        continue;
      quint64 dial;
      QByteArray mode, dxCall, report, txMode, deCall, deGrid, dxGrid;
      bool txEnabled, transmitting, decoding, tripped;
      qint32 rxDf, txDf;
      in >> dial >> mode >> dxCall >> report >> txMode >> txEnabled >> transmitting >> decoding >>
          rxDf >> txDf >> deCall >> deGrid >> dxGrid >> tripped;
      if (in.status() == QDataStream::Ok) {
        watchdog = tripped ? 1 : 0;
        m_statusReport = report.isNull() ? QByteArray {"<null>"} : report;
      }
    }
    return watchdog;
  }

private slots:
  void initTestCase()
  {
    kova_test::prepare_window_environment(m_dir.path());
    kova_test::name_application(QStringLiteral("companion"));
    QVERIFY(m_companion.bind(QHostAddress {QHostAddress::LocalHost}, 0));
    startWindow(true);
  }

  void cleanupTestCase() { m_station.window.reset(); }

  void halt_tx_switches_enable_tx_off()
  {
    auto *enable = child<QPushButton>("enableTxButton");
    setEnableTx(true);
    send(haltTx(true));
    QTRY_VERIFY(!enable->isChecked());
    // Enable-Tx-only while it is off must never switch it on.
    send(haltTx(true));
    send(freeText(QStringLiteral("MARK"), false));
    QTRY_COMPARE(child<QComboBox>("tx5")->currentText(), QStringLiteral("MARK"));
    QVERIFY(!enable->isChecked());
    setEnableTx(true);
    send(haltTx(false));
    QTRY_VERIFY(!enable->isChecked());
  }

  void free_text_fills_the_field_of_the_tab_in_use_data()
  {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("send");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tab 0 text") << 0 << "OLD"
                                << "CQ POTA K1ABC" << false << "CQ POTA K1ABC";
    QTest::newRow("tab 0 empty clears") << 0 << "OLD"
                                        << "" << false << "";
    QTest::newRow("tab 0 empty send keeps") << 0 << "OLD"
                                            << "" << true << "OLD";
    QTest::newRow("tab 1 text sent") << 1 << "OLD"
                                     << "TNX 73 GL" << true << "TNX 73 GL";
    QTest::newRow("tab 1 empty clears") << 1 << "OLD"
                                        << "" << false << "";
  }

  void free_text_fills_the_field_of_the_tab_in_use()
  {
    QFETCH(int, tab);
    QFETCH(QString, start);
    QFETCH(QString, text);
    QFETCH(bool, send);
    QFETCH(QString, expected);
    child<QTabWidget>("tabWidget")->setCurrentIndex(tab);
    // A contact's message selected: a new CQ word then leaves the messages
    // alone, where it would choose the CQ again (and empty Tx5) while the
    // CQ is selected.
    child<QRadioButton>("txrb5")->setChecked(true);
    auto *field = child<QComboBox>(tab == 0 ? "tx5" : "freeTextMsg");
    auto *other = child<QComboBox>(tab == 0 ? "freeTextMsg" : "tx5");
    field->setCurrentText(start);
    other->setCurrentText(QStringLiteral("UNTOUCHED"));
    this->send(freeText(text, send));
    // A marker request behind it: once that arrived, so had the first.
    this->send(triggerCq(QStringLiteral("DONE"), false));
    QTRY_COMPARE(child<QLineEdit>(tab == 0 ? "direction1LineEdit" : "directionLineEdit")->text(),
                 QStringLiteral("DONE"));
    QCOMPARE(field->currentText(), expected);
    QCOMPARE(other->currentText(), QStringLiteral("UNTOUCHED"));
    child<QLineEdit>(tab == 0 ? "direction1LineEdit" : "directionLineEdit")->clear();
  }

  void tx_offset_request_only_inside_the_waterfall_data()
  {
    QTest::addColumn<bool>("fromTop");
    QTest::addColumn<int>("offset");  // from the lowest, or the highest, shown frequency
    QTest::addColumn<bool>("taken");
    QTest::newRow("inside") << false << 137 << true;
    QTest::newRow("at the lowest") << false << 0 << false;
    QTest::newRow("at the highest") << true << 0 << false;
    QTest::newRow("just below the highest") << true << -1 << true;
    QTest::newRow("above") << true << 250 << false;
  }
  void tx_offset_request_only_inside_the_waterfall()
  {
    QFETCH(bool, fromTop);
    QFETCH(int, offset);
    QFETCH(bool, taken);
    auto *waterfall = m_station.window->wideGraph();
    QVERIFY(waterfall);
    // Shown, the waterfall has a width and so a highest frequency; its
    // lowest is set where the Tx offset field can follow.
    waterfall->show();
    QVERIFY(QTest::qWaitForWindowExposed(waterfall));
    waterfall->findChild<QSpinBox *>("fStartSpinBox")->setValue(300);
    // The highest shown frequency is known once a spectrum has been drawn.
    std::vector<float> flat(6827, 1.0f);
    for (int line = 1; line <= 20 && waterfall->Fmax() <= 1200; ++line)
      waterfall->dataSink2(flat.data(), 12000.0f / 8192.0f, line, 0);
    QVERIFY(waterfall->Fmax() > 1200);
    int const df = (fromTop ? waterfall->Fmax() : waterfall->nStartFreq()) + offset;
    auto *tx = child<QSpinBox>("TxFreqSpinBox");
    tx->setValue(1000);
    QVERIFY(df != 1000 && df >= tx->minimum() && df <= tx->maximum());
    QByteArray datagram;
    {
      NetworkMessage::Builder b {&datagram, NetworkMessage::SetTxDeltaFreq, m_clientId, 2};
      b << quint32(df);
    }
    send(datagram);
    // A marker request behind it: once that arrived, so had the first.
    child<QTabWidget>("tabWidget")->setCurrentIndex(1);
    send(triggerCq(QStringLiteral("DONE"), false));
    QTRY_COMPARE(child<QLineEdit>("directionLineEdit")->text(), QStringLiteral("DONE"));
    QCOMPARE(tx->value(), taken ? df : 1000);
    child<QLineEdit>("directionLineEdit")->clear();
  }

  void trigger_cq_sets_direction_and_enables_tx_once()
  {
    // In the receiving period: a transmission the cycle refuses would switch
    // Enable Tx off by itself while the test looks.
    auto *clock = m_station.window->programClock();
    clock->pin_system_time(
        QDateTime::fromString("2026-12-12T10:15:20Z", Qt::ISODate).toMSecsSinceEpoch());
    auto const unpin = qScopeGuard([clock] { clock->unpin_system_time(); });
    child<QTabWidget>("tabWidget")->setCurrentIndex(1);
    auto *enable = child<QPushButton>("enableTxButton");
    setEnableTx(false);
    send(triggerCq(QStringLiteral("NA"), true));
    QTRY_COMPARE(child<QLineEdit>("directionLineEdit")->text(), QStringLiteral("NA"));
    QVERIFY(enable->isChecked());
    // Already on: a second request must not click it off again.
    send(triggerCq(QStringLiteral("EU"), true));
    QTRY_COMPARE(child<QLineEdit>("directionLineEdit")->text(), QStringLiteral("EU"));
    QVERIFY(enable->isChecked());
    setEnableTx(false);
  }

  QByteArray triggerCqInPeriod(QString const &direction, bool first, bool sendIt)
  {
    QByteArray out;
    NetworkMessage::Builder b {&out, NetworkMessage::TriggerCQ, m_clientId, 2};
    NetworkMessage::write_text(b, direction);
    b << first << sendIt;
    return out;
  }

  // A companion's free text or CQ sent, or its TX period, acts as the
  // operator's click of that button on the tab in use: the message it sends
  // is the one selected, the period the one taken. While the button is
  // greyed (as a Hound's are) the request changes neither, as a click on it
  // would not.
  void send_requests_act_as_the_button_data()
  {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("greyed");
    QTest::addColumn<int>("selected");  // the message selected after it, from 1
    QTest::addColumn<bool>("periodTaken");
    auto const row = [](char const *name, int tab, char const *request, char const *button,
                        bool greyed, int selected, bool periodTaken) {
      QTest::newRow(name) << tab << QString {request} << QString {button} << greyed << selected
                          << periodTaken;
    };
    row("free text, first tab", 0, "free text", "txb5", false, 5, false);
    row("free text, first tab, greyed", 0, "free text", "txb5", true, 1, false);
    row("free text, second tab", 1, "free text", "rbFreeText", false, StationState::FreeTextMessage,
        false);
    row("free text, second tab, greyed", 1, "free text", "rbFreeText", true, 1, false);
    row("CQ, first tab", 0, "CQ", "txb6", false, 6, false);
    row("CQ, first tab, greyed", 0, "CQ", "txb6", true, 1, false);
    row("CQ, second tab", 1, "CQ", "pbCallCQ", false, StationState::GeneratedMessage, false);
    row("CQ, second tab, greyed", 1, "CQ", "pbCallCQ", true, 1, false);
    row("TX period", 0, "period", "TxMinuteButton", false, 1, true);
    row("TX period, greyed", 1, "period", "TxMinuteButton", true, 1, false);
  }

  void send_requests_act_as_the_button()
  {
    QFETCH(int, tab);
    QFETCH(QString, request);
    QFETCH(QString, button);
    QFETCH(bool, greyed);
    QFETCH(int, selected);
    QFETCH(bool, periodTaken);
    // In the receiving period: a CQ sent switches Enable Tx on, and a
    // transmission the cycle refuses would change the messages by itself.
    auto *clock = m_station.window->programClock();
    clock->pin_system_time(
        QDateTime::fromString("2026-12-12T10:15:20Z", Qt::ISODate).toMSecsSinceEpoch());
    auto const unpin = qScopeGuard([clock] { clock->unpin_system_time(); });
    setEnableTx(false);
    child<QTabWidget>("tabWidget")->setCurrentIndex(tab);
    auto &state = m_station.window->stationState();
    state.setSelectedMessage(1);
    bool const firstBefore = state.txFirst();
    auto *pressed = child<QAbstractButton>(qPrintable(button));
    pressed->setEnabled(!greyed);
    auto const restore = qScopeGuard([pressed] { pressed->setEnabled(true); });
    // The CQ word stays as it is: a new one would choose the CQ again.
    QString const word =
        child<QLineEdit>(tab == 0 ? "direction1LineEdit" : "directionLineEdit")->text();
    if (request == QLatin1String("free text"))
      send(freeText(QStringLiteral("TNX 73 GL"), true));
    else if (request == QLatin1String("CQ"))
      send(triggerCq(word, true));
    else
      send(triggerCqInPeriod(word, !firstBefore, false));
    // A marker request behind it: once that arrived, so had the first.
    int const field = tab == 0 ? 5 : StationState::FreeTextMessage;
    // Messages are upper case.
    QString const mark = QStringLiteral("MARK %1").arg(QTest::currentDataTag()).toUpper();
    send(freeText(mark, false));
    QTRY_COMPARE(state.message(field), mark);
    QCOMPARE(state.selectedMessage(), selected);
    QCOMPARE(state.txFirst(), periodTaken ? !firstBefore : firstBefore);
    setEnableTx(false);
    if (state.txFirst() != firstBefore)
      state.setTxFirst(firstBefore);
  }

  void status_carries_the_report_box_data()
  {
    QTest::addColumn<int>("report");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("negative") << -7 << QByteArray {"-7"};
    QTest::newRow("positive, no sign") << 5 << QByteArray {"5"};
    QTest::newRow("lowest") << -50 << QByteArray {"-50"};
  }
  void status_carries_the_report_box()
  {
    QFETCH(int, report);
    QFETCH(QByteArray, field);
    auto *box = child<QSpinBox>("rptSpinBox");
    QVERIFY(box->value() != report);
    lastStatusReport();
    box->setValue(report);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatusReport(), field, 2000);
  }

  void requests_reset_a_tripped_watchdog_data()
  {
    QTest::addColumn<bool>("cq");
    QTest::newRow("free text") << false;
    QTest::newRow("trigger CQ") << true;
  }
  void requests_reset_a_tripped_watchdog()
  {
    QFETCH(bool, cq);
    lastStatusWatchdog();
    QCOMPARE(m_statusWatchdog, 0);
    auto const status = [this] {
      return m_station.window->statusBar()
          ->findChildren<QLabel *>(QString {}, Qt::FindDirectChildrenOnly)
          .value(0)
          ->text();
    };
    QVERIFY(QMetaObject::invokeMethod(m_station.window.get(), "txwatchdog", Q_ARG(bool, true)));
    QCOMPARE(status(), QStringLiteral("Tx watchdog expired"));
    // Companion programs learn of the trip and of its reset.
    QTRY_COMPARE_WITH_TIMEOUT(lastStatusWatchdog(), 1, 2000);
    // Tripped, the watchdog keeps its notice over the seconds that pass.
    QTest::qWait(1300);
    QCOMPARE(status(), QStringLiteral("Tx watchdog expired"));
    child<QTabWidget>("tabWidget")->setCurrentIndex(0);
    send(cq ? triggerCq(QStringLiteral("EU"), false) : freeText(QStringLiteral("TNX"), false));
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Receiving "), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatusWatchdog(), 0, 2000);
    child<QLineEdit>("direction1LineEdit")->clear();
  }

  void bandwidth_actions_are_exclusive_and_kept()
  {
    auto *five = child<QAction>("actionBW5");
    auto *thirteen = child<QAction>("actionBW13");
    QVERIFY(five->isChecked());
    thirteen->trigger();
    QVERIFY(thirteen->isChecked());
    QVERIFY(!five->isChecked());
    QCOMPARE(thirteen->data().toInt(), 13);
  }

  void settings_pause_holds_and_tx_again_resumes()
  {
    auto *enable = child<QPushButton>("enableTxButton");
    setEnableTx(true);
    m_station.window->automation()->settingsOkPause(true);
    QVERIFY(!enable->isChecked());
    m_station.window->automation()->TxAgain();
    QVERIFY(enable->isChecked());
    setEnableTx(false);
  }

  void erase_tells_companions()
  {
    while (m_companion.hasPendingDatagrams())
      m_companion.receiveDatagram();
    child<QPushButton>("EraseButton")->click();
    QTest::qWait(300);  // the Clear and nothing more within the time
    int cleared = 0;
    while (m_companion.hasPendingDatagrams()) {
      NetworkMessage::Reader in {m_companion.receiveDatagram().data()};
      if (in.type() == NetworkMessage::Clear)
        ++cleared;
    }
    QCOMPARE(cleared, 1);
  }

  void verification_answers_show_as_decode_lines_data()
  {
    QTest::addColumn<QString>("dxCall");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("inRxPane");
    QTest::newRow("verified, another station") << "" << int {FoxVerifier::Verified} << ""
                                               << "101500   0  0.0 1234 ~ K1FOX verified" << false;
    QTest::newRow("invalid, the DX station portable, from a mirror")
        << "K1FOX/P" << int {FoxVerifier::Invalid} << "https://mirror.example/v1"
        << "101500   0  0.0 1234 ~ K1FOX invalid (mirror.example)" << true;
  }
  void verification_answers_show_as_decode_lines()
  {
    QFETCH(QString, dxCall);
    QFETCH(int, outcome);
    QFETCH(QString, server);
    QFETCH(QString, line);
    QFETCH(bool, inRxPane);
    auto *verifier = m_station.window->findChild<FoxVerifier *>();
    QVERIFY(verifier);
    auto *band = child<QTextEdit>("decodedTextBrowser");
    auto *rx = child<QTextEdit>("decodedTextBrowser2");
    band->clear();
    rx->clear();
    child<QLineEdit>("dxCallEntry")->setText(dxCall);
    emit verifier->result(
        QStringLiteral("K1FOX"), QDateTime::fromString("2026-12-12T10:15:00Z", Qt::ISODate), 1234,
        static_cast<FoxVerifier::Outcome>(outcome), FoxVerifier::None, QStringLiteral("200"),
        server.isEmpty() ? verifier->base_urls().value(0) : server);
    QCOMPARE(band->toPlainText().trimmed(), line);
    QCOMPARE(rx->toPlainText().contains(line), inRxPane);
    child<QLineEdit>("dxCallEntry")->clear();
  }

  void verification_problems_are_noted_once_until_a_good_answer()
  {
    auto *verifier = m_station.window->findChild<FoxVerifier *>();
    auto *bar = m_station.window->statusBar();
    auto const slot = QDateTime::fromString("2026-12-12T10:15:00Z", Qt::ISODate);
    auto const fail = [&] {
      bar->clearMessage();
      emit verifier->result(QStringLiteral("K1FOX"), slot, 1234, FoxVerifier::Failed,
                            FoxVerifier::Timeout, QStringLiteral("no answer in 5 s"),
                            verifier->base_urls().value(0));
      return bar->currentMessage();
    };
    QCOMPARE(fail(), QStringLiteral("Fox verification failed: no answer in 5 s"));
    QCOMPARE(fail(), QString {});  // the same trouble again within ten minutes
    bar->clearMessage();
    emit verifier->result(QStringLiteral("K1FOX"), slot, 1234, FoxVerifier::Unknown,
                          FoxVerifier::None, QString {}, QString {});
    QCOMPARE(bar->currentMessage(),
             QStringLiteral("Fox verification: K1FOX is not known to the verification server"));
    emit verifier->result(QStringLiteral("K1FOX"), slot, 1234, FoxVerifier::Verified,
                          FoxVerifier::None, QStringLiteral("200"), verifier->base_urls().value(0));
    QCOMPARE(fail(), QStringLiteral("Fox verification failed: no answer in 5 s"));
  }

  // The window's event filter sits on every widget of the window, also on
  // one that joins it later: a mouse press or a key press anywhere is the
  // operator's presence and resets a tripped watchdog; a widget taken out
  // of the window no longer counts.
  void operator_activity_resets_a_tripped_watchdog()
  {
    auto *central = m_station.window->centralWidget();
    // A group built apart, then put into the window.
    auto *group = new QWidget;
    auto *late = new QPushButton {QStringLiteral("late"), group};
    group->setParent(central);
    group->show();
    auto const trip = [this] {
      lastStatusWatchdog();
      QVERIFY(QMetaObject::invokeMethod(m_station.window.get(), "txwatchdog", Q_ARG(bool, true)));
      QTRY_COMPARE_WITH_TIMEOUT(lastStatusWatchdog(), 1, 2000);
    };
    auto *deep = child<QLabel>("labUTC");
    QVERIFY(deep->parent() != central);

    trip();
    QTest::mousePress(deep, Qt::LeftButton);
    QTest::mouseRelease(deep, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatusWatchdog(), 0, 2000);

    trip();
    QTest::keyClick(deep, Qt::Key_Shift);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatusWatchdog(), 0, 2000);

    trip();
    QTest::mouseClick(late, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatusWatchdog(), 0, 2000);

    trip();
    group->setParent(nullptr);
    QTest::mouseClick(late, Qt::LeftButton);
    QTest::qWait(300);  // the late click changes nothing within the time
    QCOMPARE(lastStatusWatchdog(), 1);
    delete group;
    QTest::mouseClick(deep, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatusWatchdog(), 0, 2000);
  }

  // With the window's tool tips switched off none shows on its widgets.
  void tool_tips_follow_their_switch()
  {
    auto *tips = child<QAction>("actionShow_tooltips_main_window");
    auto *label = child<QLabel>("labUTC");
    label->setToolTip(QStringLiteral("The time"));
    auto const ask = [label] {
      QToolTip::hideText();
      QHelpEvent help {QEvent::ToolTip, QPoint {2, 2}, label->mapToGlobal(QPoint {2, 2})};
      QApplication::sendEvent(label, &help);
      return QToolTip::text();
    };
    tips->setChecked(false);
    QCOMPARE(ask(), QString {});
    tips->setChecked(true);
    QCOMPARE(ask(), QStringLiteral("The time"));
    QToolTip::hideText();
  }

  // A double click on the DX call, in its field or on the spot button,
  // opens the call's page in the callsign database; the field keeps its
  // double click, the button does not see it. The call reaches the page's
  // path only.
  void double_click_looks_up_the_dx_call()
  {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    auto const handler = qScopeGuard([] { QDesktopServices::unsetUrlHandler("https"); });
    auto *entry = child<QLineEdit>("dxCallEntry");
    auto *spot = child<QPushButton>("pbSpotDXCall");
    auto const before = entry->text();

    entry->setText(QStringLiteral("lz2hv  "));
    QTest::mouseDClick(entry, Qt::LeftButton, {}, QPoint {8, entry->height() / 2});
    QCOMPARE(catcher.urls, (QList<QUrl> {QUrl {"https://www.qrz.com/db/LZ2HV"}}));
    // The field shows the call as it takes it, and selects the word clicked.
    QCOMPARE(entry->selectedText(), QStringLiteral("LZ2HV"));

    catcher.urls.clear();
    entry->setText(QStringLiteral("K1ABC/P?X#Y"));
    bool const spotEnabled = spot->isEnabled();
    spot->setEnabled(true);
    QSignalSpy pressed {spot, &QAbstractButton::pressed};
    QTest::mouseDClick(spot, Qt::LeftButton);
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first().host(), QStringLiteral("www.qrz.com"));
    QCOMPARE(catcher.urls.first().path(), QStringLiteral("/db/K1ABC/P?X#Y"));
    QVERIFY(!catcher.urls.first().hasQuery());
    QVERIFY(!catcher.urls.first().hasFragment());
    // The button never saw it (a double click it sees presses it).
    QCOMPARE(pressed.count(), 0);

    // A blank call opens nothing.
    catcher.urls.clear();
    entry->setText(QStringLiteral("   "));
    QTest::mouseDClick(spot, Qt::LeftButton);
    QVERIFY(catcher.urls.isEmpty());
    entry->setText(before);
    spot->setEnabled(spotEnabled);
  }

  // Last: it restarts the window with requests refused.
  // The waterfall's clicks set the spin boxes and the filter, and count as
  // the operator's presence for the watchdog.
  void waterfall_clicks_reach_the_window()
  {
    WideGraph *graph = m_station.window->wideGraph();
    QVERIFY(graph);
    auto *rx = child<QSpinBox>("RxFreqSpinBox");
    auto *tx = child<QSpinBox>("TxFreqSpinBox");
    auto *filter = child<QPushButton>("filterButton");
    lastStatusWatchdog();
    QVERIFY(QMetaObject::invokeMethod(m_station.window.get(), "txwatchdog", Q_ARG(bool, true)));
    QTRY_COMPARE_WITH_TIMEOUT(lastStatusWatchdog(), 1, 2000);

    emit graph->setFreq3(1234, 1567);
    QCOMPARE(rx->value(), 1234);
    QCOMPARE(tx->value(), 1567);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatusWatchdog(), 0, 2000);
    emit graph->setRxFreq3(1300);
    QCOMPARE(rx->value(), 1234);  // only the dual JT mode moves it

    bool const wasOn = filter->isChecked();
    emit graph->toggle_filter3();
    QCOMPARE(filter->isChecked(), !wasOn);
    emit graph->filter_on3();
    emit graph->filter_on3();
    QVERIFY(filter->isChecked());
    emit graph->toggle_filter3();
    QVERIFY(!filter->isChecked());
  }

  void requests_are_dropped_while_switched_off()
  {
    startWindow(false);
    QVERIFY(child<QAction>("actionBW13")->isChecked());  // kept across the restart
    child<QTabWidget>("tabWidget")->setCurrentIndex(0);
    child<QRadioButton>("txrb5")->setChecked(true);
    child<QComboBox>("tx5")->setCurrentText(QStringLiteral("KEEP"));
    child<QLineEdit>("direction1LineEdit")->setText(QStringLiteral("OC"));
    // Enable Tx itself is left to the cycle of this fresh window, which may
    // switch it off on its own; the fields show whether a request got in.
    send(haltTx(false));
    send(freeText(QStringLiteral("IGNORED"), true));
    send(triggerCq(QStringLiteral("AS"), true));
    // Give the datagrams time to arrive and be refused.
    QTest::qWait(300);
    QCOMPARE(child<QComboBox>("tx5")->currentText(), QStringLiteral("KEEP"));
    QCOMPARE(child<QLineEdit>("direction1LineEdit")->text(), QStringLiteral("OC"));
  }
};

QTEST_MAIN(TestMainWindowCompanion)
#include "tst_mainwindow_companion.moc"
