// SPDX-License-Identifier: GPL-3.0-or-later
// Answering a decode in the running station window: a double click on a
// replayed line of either pane, or a companion program's Reply over real UDP
// on 127.0.0.1, makes its sender the DX station, takes the opposite period
// and the line's frequency and selects the answering message; the DX call
// and grid entries read what is typed; Clear DX and the right clicks.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QUdpSocket>
#include <QtTest>

#include "core/kovadatetime.h"
#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "network/networkmessage.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

namespace
{
  // One decoded period: a CQ in the second half of the minute, a station
  // answering the own call, a station calling another, the own call's bare
  // 73, a line whose sender did not decode and a CQ whose locator lies
  // outside the caller's country.
  QByteArray const script = "@period\n"
                            "120015 -12  0.2 1504 ~  CQ LZ2HV KN22\n"
                            "120015  -3  0.1  800 ~  K1ABC W9XYZ R-07\n"
                            "120015  -9  0.3 2100 ~  K1ABC G4ABC -11\n"
                            "120015   2  0.1 2400 ~  W1AW VE3AAA RR73\n"
                            // Blank-padded to its flag column, as the decoder
                            // prints it.
                            "120015 -14  0.2 1800 ~  CQ DL1XX FN42             \n"
                            "120015  -5  0.1  650 ~  K1ABC JA1XYZ PM95\n";

  QString const ft8_line = QStringLiteral("120015 -12  0.2 1504 ~  CQ LZ2HV KN22");
}

class TestWindowReply : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  QUdpSocket m_companion;
  QUdpSocket m_stranger;
  QString m_clientId;
  quint16 m_clientPort {0};
  int m_run {0};
  kova_test::Station m_station;

  static void write_file(QString const &path, QByteArray const &text)
  {
    QFile f {path};
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(text), qint64 {text.size()});
  }

  template <typename T>
  T *child(char const *name) const
  {
    return m_station.child<T>(name);
  }

  MainWindow &window() const { return *m_station.window; }

  // A fresh station that transmits first, Skip Tx1 off, with AutoTX as
  // given, decodes the period above and talks to the companion socket.
  void start(bool quickCall, bool skipTx1 = false, QVariantMap extra = {}, int rxFrequency = 1000)
  {
    m_station = {};
    kova_test::name_application(QStringLiteral("reply"), ++m_run);
    QString const scriptPath = m_dir.filePath(QStringLiteral("script%1.txt").arg(m_run));
    write_file(scriptPath, script);
    qputenv("KOVA_STANDIN_SCRIPT", scriptPath.toLocal8Bit());
    QVariantMap values {
        {"Configuration/MyCall", "K1ABC"},
        {"Configuration/MyGrid", "FN42"},
        {"Configuration/UDPServer", "127.0.0.1"},
        {"Configuration/UDPServerPort", m_companion.localPort()},
        {"Configuration/AcceptUDPRequests", true},
        {"Configuration/WriteDecodedDebugALLTXT", true},
        {"Common/Mode", "FT8"},
        {"Common/QuickCall", quickCall},
        {"Common/AutoSequence", false},
        {"Common/SkipTx1", skipTx1},
        {"Common/BypassAllTextFilters", true},
        {"MainWindow/TxFirst", false},
    };
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
      values.insert(it.key(), it.value());
    while (m_companion.hasPendingDatagrams())
      m_companion.receiveDatagram();
    m_station = kova_test::start_station(m_dir.filePath(QStringLiteral("reply%1.ini").arg(m_run)),
                                         &m_network, values, kova_test::Show::no,
                                         kova_test::LogBookRead::done);
    QVERIFY(m_station.window);
    // In the second period of the minute: a station that answers in the
    // first has nothing to send before the checks are made.
    window().programClock()->pin_system_time(
        QDateTime {QDate {2026, 12, 13}, QTime {12, 0, 22}, Qt::UTC}.toMSecsSinceEpoch());
    // The client greets its server at once: that tells where it listens
    // and under which id it answers.
    QTRY_VERIFY_WITH_TIMEOUT(m_companion.hasPendingDatagrams(), 5000);
    auto const beat = m_companion.receiveDatagram();
    NetworkMessage::Reader in {beat.data()};
    m_clientId = in.id();
    m_clientPort = static_cast<quint16>(beat.senderPort());
    QVERIFY(m_clientPort != 0);
    // Away from the lines unless a test wants one there.
    child<QSpinBox>("RxFreqSpinBox")->setValue(rxFrequency);
  }

  // Replays one silent recording of the second period of 12:00 and waits
  // until its lines are in the band activity pane.
  void decodePeriod()
  {
    QDir const folder {m_dir.filePath(QStringLiteral("rec%1").arg(m_run))};
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    QString const wav = folder.filePath(QStringLiteral("261213_120015.wav"));
    QVERIFY(kova_test::write_silent_recording(wav, 15));
    window().fileMenu()->openRecording(wav);
    auto *band = child<DisplayText>("decodedTextBrowser");
    QTRY_VERIFY2_WITH_TIMEOUT(band->toPlainText().contains(QLatin1String("JA1XYZ")),
                              qPrintable(band->toPlainText()), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>("DecodeButton")->isEnabled(), 10000);
  }

  // A real double click on the line of a pane that holds text.
  void doubleClick(char const *pane, QString const &text,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    auto *browser = child<DisplayText>(pane);
    QTextBlock block;
    for (auto b = browser->document()->begin(); b.isValid(); b = b.next())
      if (b.text().contains(text))
        block = b;
    QVERIFY2(block.isValid(), qPrintable(text));
    QTextCursor cursor {block};
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                        block.text().indexOf(text) + 2);
    browser->ensureCursorVisible();
    QPoint const at = browser->cursorRect(cursor).center();
    QTest::mouseDClick(browser->viewport(), Qt::LeftButton, modifiers, at);
  }

  QByteArray reply(QString const &message, QTime time = {12, 0, 15}, qint32 snr = -12,
                   double dt = 0.2, quint32 df = 1504)
  {
    QByteArray out;
    NetworkMessage::Builder b {&out, NetworkMessage::Reply, m_clientId, 2};
    b << time << snr << dt << df;
    NetworkMessage::write_text(b, QStringLiteral("~"));
    NetworkMessage::write_text(b, message);
    b << false << quint8 {0};
    return out;
  }

  QString allTxt() const
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    QString text;
    for (auto const &name : data.entryList({QStringLiteral("*ALL.TXT")})) {
      QFile f {data.filePath(name)};
      if (f.open(QIODevice::ReadOnly))
        text += QString::fromUtf8(f.readAll());
    }
    return text;
  }

  // What a pick of the CQ must leave in the window.
  void expectCqTaken()
  {
    QTRY_COMPARE(child<QLineEdit>("dxCallEntry")->text(), QStringLiteral("LZ2HV"));
    QCOMPARE(window().stationState().dxCall(), QStringLiteral("LZ2HV"));
    QCOMPARE(child<QLineEdit>("dxGridEntry")->text(), QStringLiteral("KN22"));
    QCOMPARE(window().stationState().dxGrid(), QStringLiteral("KN22"));
    // Heard in the second period: the station answers in the first.
    QVERIFY(child<QAbstractButton>("TxMinuteButton")->isChecked());
    QCOMPARE(child<QSpinBox>("RxFreqSpinBox")->value(), 1504);
    QCOMPARE(window().stationState().rxFrequency(), 1504);
    QCOMPARE(window().stationState().selectedMessage(), 1);
    QVERIFY(child<QRadioButton>("txrb1")->isChecked());
    // The first message calls him with the own call.
    QVERIFY2(child<QLineEdit>("tx1")->text().startsWith(QLatin1String("LZ2HV K1ABC")),
             qPrintable(child<QLineEdit>("tx1")->text()));
    QVERIFY(!child<QLabel>("labAz")->text().isEmpty());
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    qunsetenv("KOVA_STANDIN_RECORD");
    QVERIFY(m_companion.bind(QHostAddress {QHostAddress::LocalHost}, 0));
    QVERIFY(m_stranger.bind(QHostAddress {QHostAddress::LocalHost}, 0));
  }

  void cleanup()
  {
    if (m_station.window)
      m_station.window->programClock()->unpin_system_time();
    m_station = {};
  }

  void double_click_on_a_cq_answers_it_data()
  {
    QTest::addColumn<QByteArray>("pane");
    QTest::newRow("band activity") << QByteArray {"decodedTextBrowser"};
    QTest::newRow("rx frequency") << QByteArray {"decodedTextBrowser2"};
  }

  void double_click_on_a_cq_answers_it()
  {
    QFETCH(QByteArray, pane);
    bool const rxPaneLine = pane == "decodedTextBrowser2";
    // The receive frequency on the CQ puts it into the Rx-frequency pane.
    start(true, false, {}, rxPaneLine ? 1504 : 1000);
    decodePeriod();
    auto *rxPane = child<DisplayText>("decodedTextBrowser2");
    QCOMPARE(rxPane->toPlainText().count(QLatin1String("CQ LZ2HV")), rxPaneLine ? 1 : 0);
    QVERIFY(!child<QAbstractButton>("TxMinuteButton")->isChecked());
    doubleClick(pane.constData(), QStringLiteral("CQ LZ2HV"));
    expectCqTaken();
    // AutoTX is on: the pick switches Enable Tx on.
    QVERIFY(child<QPushButton>("enableTxButton")->isChecked());
    // A line picked in the band pane shows in the Rx-frequency pane, once.
    QCOMPARE(rxPane->toPlainText().count(QLatin1String("CQ LZ2HV")), 1);
    QVERIFY(allTxt().contains(
        QLatin1String("double click on call processed: LZ2HV; EnableTx On, AutoTx On")));
  }

  // A picked line to the own call is in the Rx-frequency pane once: put
  // there by its decode while "Messages with my callsign to RX frequency
  // window" is on, by the pick once the operator has switched that off.
  void a_picked_line_to_me_shows_once_in_the_rx_pane_data()
  {
    QTest::addColumn<bool>("switchedOff");
    QTest::newRow("option on") << false;
    QTest::newRow("switched off in the session") << true;
  }

  void a_picked_line_to_me_shows_once_in_the_rx_pane()
  {
    QFETCH(bool, switchedOff);
    start(false);
    auto *option = child<QAction>("actionMyCallRXFwindow");
    QVERIFY(option->isChecked());
    if (switchedOff)
      option->trigger();
    decodePeriod();
    auto *rxPane = child<DisplayText>("decodedTextBrowser2");
    QLatin1String const line {"K1ABC G4ABC -11"};
    QCOMPARE(rxPane->toPlainText().count(line), switchedOff ? 0 : 1);
    doubleClick("decodedTextBrowser", QStringLiteral("G4ABC -11"));
    QTRY_COMPARE(child<QLineEdit>("dxCallEntry")->text(), QStringLiteral("G4ABC"));
    QVERIFY2(rxPane->toPlainText().count(line) == 1, qPrintable(rxPane->toPlainText()));
  }

  // A doubtful line picked in the band pane is shown in the Rx-frequency
  // pane with the doubt it had: its marks and the reason in the tool tip.
  void a_picked_doubtful_line_keeps_its_doubt()
  {
    // Shown, not hidden: the operator sees the doubtful line to pick it.
    start(true, false, {{"Common/HideClearPhantoms", false}});
    decodePeriod();
    doubleClick("decodedTextBrowser", QStringLiteral("CQ DL1XX"));
    QTRY_COMPARE(child<QLineEdit>("dxCallEntry")->text(), QStringLiteral("DL1XX"));
    auto *rxPane = child<DisplayText>("decodedTextBrowser2");
    QTextBlock shown;
    for (auto b = rxPane->document()->begin(); b.isValid(); b = b.next())
      if (b.text().contains(QLatin1String("CQ DL1XX FN42")))
        shown = b;
    QVERIFY2(shown.isValid(), qPrintable(rxPane->toPlainText()));
    QString tips;
    for (auto it = shown.begin(); !it.atEnd(); ++it)
      tips += it.fragment().charFormat().toolTip();
    QVERIFY2(tips.contains(QLatin1String("FN42 lies outside")), qPrintable(tips));
  }

  // A line picked in the band pane, by a double click or a companion's
  // Reply, shows in the Rx-frequency pane as the decoder gave it, with the
  // pane's own additions once: the country the band pane added is not
  // taken as part of the message.
  void a_picked_line_shows_its_country_once_data()
  {
    QTest::addColumn<bool>("byReply");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("country");
    QTest::newRow("double click") << false << "CQ LZ2HV KN22"
                                  << "Bulgaria";
    QTest::newRow("companion Reply") << true << "CQ LZ2HV KN22"
                                     << "Bulgaria";
    // Blank-padded by the decoder to its flag column.
    QTest::newRow("padded line, double click") << false << "CQ DL1XX FN42"
                                               << "Germany";
  }

  void a_picked_line_shows_its_country_once()
  {
    QFETCH(bool, byReply);
    QFETCH(QString, message);
    QFETCH(QString, country);
    start(false, false, {{"Common/HideClearPhantoms", false}});
    decodePeriod();
    auto const blockWith = [](DisplayText *pane, QString const &text) {
      for (auto b = pane->document()->begin(); b.isValid(); b = b.next())
        if (b.text().contains(text))
          return b.text();
      return QString {};
    };
    auto *band = child<DisplayText>("decodedTextBrowser");
    auto *rx = child<DisplayText>("decodedTextBrowser2");
    QString const inBand = blockWith(band, message);
    QCOMPARE(inBand.count(country), 1);
    QVERIFY(blockWith(rx, message).isEmpty());
    QString const call = message.section(QLatin1Char(' '), 1, 1);
    if (byReply) {
      auto const datagram = reply(message);
      QCOMPARE(m_companion.writeDatagram(datagram, QHostAddress::LocalHost, m_clientPort),
               qint64 {datagram.size()});
      QTRY_VERIFY(allTxt().contains(QLatin1String("UDP Reply request processed")));
    } else {
      doubleClick("decodedTextBrowser", message);
    }
    QTRY_COMPARE(child<QLineEdit>("dxCallEntry")->text(), call);
    QString const shown = blockWith(rx, message);
    QVERIFY2(shown.count(country) == 1, qPrintable(shown));
    // The decoder's columns as the band pane shows them.
    QString const columns = inBand.left(inBand.indexOf(message) + message.size());
    QVERIFY2(shown.startsWith(columns), qPrintable(shown + "\n" + inBand));
  }

  void the_message_answers_what_the_line_said_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("skipTx1");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("message");
    QTest::newRow("R report: RR73") << "W9XYZ R-07" << false << "W9XYZ" << 4;
    QTest::newRow("report: R report") << "G4ABC -11" << false << "G4ABC" << 3;
    QTest::newRow("grid: report") << "JA1XYZ PM95" << false << "JA1XYZ" << 2;
    QTest::newRow("CQ with Skip Tx1: report") << "CQ LZ2HV" << true << "LZ2HV" << 2;
    QTest::newRow("to another station: calls") << "VE3AAA RR73" << false << "VE3AAA" << 1;
  }

  void the_message_answers_what_the_line_said()
  {
    QFETCH(QString, text);
    QFETCH(bool, skipTx1);
    QFETCH(QString, call);
    start(false, skipTx1);
    decodePeriod();
    doubleClick("decodedTextBrowser", text);
    QTRY_COMPARE(child<QLineEdit>("dxCallEntry")->text(), call);
    QTEST(window().stationState().selectedMessage(), "message");
    // AutoTX is off: Enable Tx stays as it was.
    QVERIFY(!child<QPushButton>("enableTxButton")->isChecked());
  }

  // A pick that starts a contact under AutoSeq switches the filter on
  // where the automatic filter is chosen, as its button does.
  void a_pick_switches_the_automatic_filter_on_data()
  {
    QTest::addColumn<bool>("autoSeq");
    QTest::addColumn<bool>("autoFilter");
    QTest::newRow("AutoSeq and the automatic filter") << true << true;
    QTest::newRow("AutoSeq only") << true << false;
    QTest::newRow("the automatic filter only") << false << true;
  }

  void a_pick_switches_the_automatic_filter_on()
  {
    QFETCH(bool, autoSeq);
    QFETCH(bool, autoFilter);
    start(false, false,
          {{"Common/AutoSequence", autoSeq},
           {"Common/AutoFilter", autoFilter},
           {"Common/Filter", false}});
    decodePeriod();
    auto *filter = child<QPushButton>("filterButton");
    QVERIFY(!filter->isChecked());
    doubleClick("decodedTextBrowser", QStringLiteral("CQ LZ2HV"));
    expectCqTaken();
    bool const on = autoSeq && autoFilter;
    QCOMPARE(filter->isChecked(), on);
    QCOMPARE(allTxt().contains(QLatin1String("Filter button is switched on")), on);
  }

  void alt_and_ctrl_add_the_caller_to_the_wanted_calls()
  {
    start(true);
    decodePeriod();
    auto *wanted = child<QLineEdit>("wantedCall");
    wanted->setText(QStringLiteral("W1AW"));
    for (int i = 0; i < 2; ++i)
      doubleClick("decodedTextBrowser", QStringLiteral("CQ LZ2HV"),
                  Qt::AltModifier | Qt::ControlModifier);
    QTRY_COMPARE(wanted->text(), QStringLiteral("W1AW,LZ2HV"));
    // Nothing else changes.
    QVERIFY(child<QLineEdit>("dxCallEntry")->text().isEmpty());
    QVERIFY(!child<QAbstractButton>("TxMinuteButton")->isChecked());
    QVERIFY(!child<QPushButton>("enableTxButton")->isChecked());
    QVERIFY(child<QSpinBox>("RxFreqSpinBox")->value() != 1504);
  }

  void dx_entries_take_what_is_typed()
  {
    start(false);
    auto *call = child<QLineEdit>("dxCallEntry");
    auto &state = window().stationState();
    call->setFocus();
    QTest::keyClicks(call, QStringLiteral("w9"));
    QCOMPARE(call->text(), QStringLiteral("W9"));
    QVERIFY(state.dxCall().isEmpty());
    QTest::keyClicks(call, QStringLiteral("x"));
    QCOMPARE(call->text(), QStringLiteral("W9X"));
    QCOMPARE(state.dxCall(), QStringLiteral("W9X"));
    QTest::keyClick(call, Qt::Key_Backspace);
    QVERIFY(state.dxCall().isEmpty());
    QTest::keyClicks(call, QStringLiteral("xyz"));
    QCOMPARE(state.dxCall(), QStringLiteral("W9XYZ"));

    auto *grid = child<QLineEdit>("dxGridEntry");
    auto *az = child<QLabel>("labAz");
    auto *dist = child<QLabel>("labDist");
    grid->setFocus();
    QTest::keyClicks(grid, QStringLiteral("io9"));
    QVERIFY(state.dxGrid().isEmpty());
    QVERIFY(az->text().isEmpty());
    QTest::keyClicks(grid, QStringLiteral("1"));
    QCOMPARE(grid->text(), QStringLiteral("IO91"));
    QCOMPARE(state.dxGrid(), QStringLiteral("IO91"));
    QVERIFY(az->text().startsWith(QLatin1String("Az: ")));
    QVERIFY(dist->text().endsWith(QLatin1String(" km")));
    QString const square = dist->text();
    QVERIFY(square != QLatin1String("0 km"));
    QTest::keyClicks(grid, QStringLiteral("W"));
    QCOMPARE(grid->text(), QStringLiteral("IO91w"));
    QCOMPARE(state.dxGrid(), QStringLiteral("IO91"));
    QCOMPARE(dist->text(), square);
    QTest::keyClicks(grid, QStringLiteral("M"));
    QCOMPARE(grid->text(), QStringLiteral("IO91wm"));
    QCOMPARE(state.dxGrid(), QStringLiteral("IO91wm"));
    QVERIFY(dist->text() != square);
    for (int i = 0; i < 3; ++i)
      QTest::keyClick(grid, Qt::Key_Backspace);
    QCOMPARE(grid->text(), QStringLiteral("IO9"));
    QVERIFY(state.dxGrid().isEmpty());
    QVERIFY(az->text().isEmpty());
    QVERIFY(dist->text().isEmpty());
  }

  void compound_calls_cannot_skip_tx1()
  {
    start(false, true, {{"Configuration/MyCall", "PJ4/K1ABC"}});
    auto *skip = child<QAbstractButton>("skipTx1");
    // Whatever the own call did to them, Skip Tx1 is on as the DX call comes.
    skip->setEnabled(true);
    skip->setChecked(true);
    child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("VP2/W9XYZ"));
    QVERIFY(!skip->isChecked());
    QVERIFY(!skip->isEnabled());
    QVERIFY(!child<QAbstractButton>("skipGrid")->isEnabled());
    QCOMPARE(window().stationState().selectedMessage(), 1);
    child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    QVERIFY(skip->isEnabled());
    QVERIFY(child<QAbstractButton>("skipGrid")->isEnabled());
  }

  void clear_dx_goes_back_to_cq()
  {
    start(false);
    decodePeriod();
    child<QSpinBox>("TxFreqSpinBox")->setValue(1700);
    doubleClick("decodedTextBrowser", QStringLiteral("CQ LZ2HV"));
    QTRY_COMPARE(window().stationState().dxCall(), QStringLiteral("LZ2HV"));
    child<QPushButton>("ClearDxButton")->click();
    QVERIFY(child<QLineEdit>("dxCallEntry")->text().isEmpty());
    QVERIFY(child<QLineEdit>("dxGridEntry")->text().isEmpty());
    QVERIFY(window().stationState().dxCall().isEmpty());
    QVERIFY(window().stationState().dxGrid().isEmpty());
    QCOMPARE(window().stationState().selectedMessage(), 6);
    QVERIFY(child<QRadioButton>("txrb6")->isChecked());
    QCOMPARE(child<QSpinBox>("RxFreqSpinBox")->value(), 1700);
    QCOMPARE(
        allTxt().count(QLatin1String("DX Call LZ2HV is cleared by ClearDxButton, user action")), 1);
  }

  void right_clicks_data()
  {
    QTest::addColumn<int>("apartMs");
    QTest::addColumn<bool>("bandCleared");
    QTest::newRow("400 ms apart") << 400 << true;
    QTest::newRow("600 ms apart") << 600 << false;
  }

  void right_clicks()
  {
    QFETCH(int, apartMs);
    start(false, false, {}, 1504);
    decodePeriod();
    window().show();
    QApplication::setActiveWindow(&window());
    auto *band = child<DisplayText>("decodedTextBrowser");
    auto *rx = child<DisplayText>("decodedTextBrowser2");
    QVERIFY(!rx->toPlainText().isEmpty());
    auto *erase = child<QPushButton>("EraseButton");
    erase->setFocus();
    QTRY_VERIFY(erase->hasFocus());
    QTest::mouseClick(erase, Qt::RightButton);
    QVERIFY(rx->toPlainText().isEmpty());
    QVERIFY(band->toPlainText().contains(QLatin1String("CQ LZ2HV")));
    window().programClock()->advance_pinned_time(apartMs);
    QTest::mouseClick(erase, Qt::RightButton);
    QTEST(band->toPlainText().isEmpty(), "bandCleared");

    // The Clear DX button's right click clears the DX station too.
    child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    auto *clear = child<QPushButton>("ClearDxButton");
    clear->setFocus();
    QTRY_VERIFY(clear->hasFocus());
    QTest::mouseClick(clear, Qt::RightButton, Qt::ControlModifier);
    QVERIFY(window().stationState().dxCall().isEmpty());
    QVERIFY(allTxt().contains(QLatin1String(
        "DX Call W9XYZ cleared and erased from QSO history by right mouse button click, user "
        "action")));
  }

  void lookup_finds_the_grid_in_the_call_list()
  {
    start(false);
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    write_file(data.filePath(QStringLiteral("CALL3.TXT")),
               "// calls\nK9AA,EN61,,,\nW9XYZ,EN52AB,,,\nW9XYZ,EN00,,,\nZZZZZZ\n");
    child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    child<QPushButton>("lookupButton")->click();
    QCOMPARE(child<QLineEdit>("dxGridEntry")->text(), QStringLiteral("EN52ab"));
    QCOMPARE(window().stationState().dxGrid(), QStringLiteral("EN52ab"));
    // A call not listed clears the grid; a portable call is not looked up.
    child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XY"));
    child<QPushButton>("lookupButton")->click();
    QVERIFY(child<QLineEdit>("dxGridEntry")->text().isEmpty());
    child<QLineEdit>("dxGridEntry")->setText(QStringLiteral("FN31"));
    child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("K9AA/P"));
    child<QPushButton>("lookupButton")->click();
    QCOMPARE(child<QLineEdit>("dxGridEntry")->text(), QStringLiteral("FN31"));
    // The map's question: the first line of a call.
    QCOMPARE(window().replyControl()->localGridOf(QStringLiteral("W9XYZ")),
             QStringLiteral("EN52AB"));
    QCOMPARE(window().replyControl()->localGridOf(QStringLiteral("K9AA")), QStringLiteral("EN61"));
    QVERIFY(window().replyControl()->localGridOf(QStringLiteral("K9AA/P")).isEmpty());
    QVERIFY(window().replyControl()->localGridOf(QStringLiteral("N0ONE")).isEmpty());
  }

  void companion_reply_answers_the_decode()
  {
    start(true);
    decodePeriod();
    auto const datagram = reply(QStringLiteral("CQ LZ2HV KN22"));
    QCOMPARE(m_companion.writeDatagram(datagram, QHostAddress::LocalHost, m_clientPort),
             qint64 {datagram.size()});
    expectCqTaken();
    QVERIFY(child<QPushButton>("enableTxButton")->isChecked());
    QTRY_VERIFY(allTxt().contains(QLatin1String("UDP Reply request processed")));
    // The line was already shown there: it is not shown twice.
    QCOMPARE(
        child<DisplayText>("decodedTextBrowser2")->toPlainText().count(QLatin1String("CQ LZ2HV")),
        1);
  }

  void only_the_companion_may_reply_data()
  {
    QTest::addColumn<bool>("stranger");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("message");
    QTest::newRow("another program on this machine") << true << true << "CQ LZ2HV KN22";
    QTest::newRow("requests switched off") << false << false << "CQ LZ2HV KN22";
    QTest::newRow("decode not in the pane") << false << true << "CQ ZZ9ZZ AA11";
  }

  void only_the_companion_may_reply()
  {
    QFETCH(bool, stranger);
    QFETCH(bool, accept);
    QFETCH(QString, message);
    start(true, false, {{"Configuration/AcceptUDPRequests", accept}});
    decodePeriod();
    QUdpSocket &from = stranger ? m_stranger : m_companion;
    auto const datagram = reply(message);
    QCOMPARE(from.writeDatagram(datagram, QHostAddress::LocalHost, m_clientPort),
             qint64 {datagram.size()});
    // A Reply of the companion after it shows the window has read both.
    auto const marker = reply(QStringLiteral("CQ QQ1QQQ KO85"));
    m_companion.writeDatagram(marker, QHostAddress::LocalHost, m_clientPort);
    QTRY_VERIFY(allTxt().contains(QLatin1String("UDP Reply request received: CQ QQ1QQQ KO85")));
    QVERIFY(child<QLineEdit>("dxCallEntry")->text().isEmpty());
    QVERIFY(!child<QPushButton>("enableTxButton")->isChecked());
    QCOMPARE(child<QSpinBox>("RxFreqSpinBox")->value() == 1504, false);
  }
};

QTEST_MAIN(TestWindowReply)
#include "tst_window_reply.moc"
