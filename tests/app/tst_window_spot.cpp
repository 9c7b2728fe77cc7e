// SPDX-License-Identifier: GPL-3.0-or-later
// The spot button beside the DX call in the running window, against a local
// stand-in of the web spotting service: what the spot carries, that the
// window goes on taking input while the service answers, that only a
// successful answer marks the DX station spotted and that a new DX call may
// be spotted again. Help > KOVA web site hands the site to the desktop.

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "mainwindow/mainwindow.h"
#include "rig/transceiver.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/network/fakehttpserver.h"
#include "tests/support/window_fixture.h"

namespace
{
  // The rig reports the dial frequency.
  void tune_to(MainWindow &window, quint64 dial)
  {
    Transceiver::TransceiverState state;
    state.online = true;
    state.rx_frequency = dial;
    state.split = 1;
    emit window.configuration()->transceiver_update(state);
  }
  // The message boxes the window has open.
  QList<QMessageBox *> open_boxes()
  {
    QList<QMessageBox *> boxes;
    for (auto *widget : QApplication::topLevelWidgets())
      if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
        boxes << box;
    return boxes;
  }
}

class TestWindowSpot : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  FakeHttpServer m_service;
  FakeAnswer m_answer {FakeAnswer::ok("OK")};
  int m_run {0};
  kova_test::Station m_station;

  template <typename T>
  T *child(char const *name) const
  {
    return m_station.child<T>(name);
  }

  void start(QVariantMap extra = {})
  {
    m_station = {};
    m_service.clear_requests();
    kova_test::name_application(QStringLiteral("spot"), ++m_run);
    QVariantMap values {
        {"Configuration/MyCall", "K1ABC"},
        {"Configuration/MyGrid", "FN42"},
        {"Configuration/AllowSpotsDXSummit", true},
        {"Configuration/DXSpotURL", m_service.url()},
        {"Common/Mode", "FT8"},
    };
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
      values.insert(it.key(), it.value());
    m_station = kova_test::start_station(m_dir.filePath(QStringLiteral("spot%1.ini").arg(m_run)),
                                         &m_network, values, kova_test::Show::no);
    QVERIFY(m_station.window);
    tune_to(*m_station.window, 14074000);
    child<QSpinBox>("RxFreqSpinBox")->setValue(1500);
  }

  // The DX call typed, the spot line's text as its label shows it.
  void workStation(QString const &call, QString const &info)
  {
    auto *entry = child<QLineEdit>("dxCallEntry");
    entry->selectAll();
    entry->del();
    QTest::keyClicks(entry, call);
    child<QLabel>("spotMsgLabel")->setText(QStringLiteral("info: ") + info);
  }

  QPushButton *button() const { return child<QPushButton>("pbSpotDXCall"); }

  // Presses the button; no new request may reach the service meanwhile.
  void pressIgnored()
  {
    int const before = m_service.requests().size();
    button()->click();
    QTest::qWait(300);  // no request follows within the time
    QCOMPARE(m_service.requests().size(), before);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    QVERIFY(m_service.listen());
    m_service.set_handler([this](FakeRequest const &) { return m_answer; });
  }

  void cleanup()
  {
    for (auto *box : open_boxes())
      box->close();
    m_station = {};
  }

  // The spot names the own call, the DX call, the dial plus the receive
  // audio frequency in kilohertz and the spot text as typed, each in its own
  // query item. The window keeps taking input while the service takes its
  // time; its answer marks the station spotted, so that a second press sends
  // nothing until the DX call changes.
  void a_spot_reaches_the_service_once_per_dx_station()
  {
    m_answer = FakeAnswer::ok("<html>Spot sent</html>").after(1500);
    start();
    workStation(QStringLiteral("DL1ABC"), QStringLiteral("FT8 +10 dB & #QRP=1?"));
    QString const before = button()->text();
    QString const unspotted = button()->styleSheet();

    QElapsedTimer pressed;
    pressed.start();
    button()->click();
    QVERIFY2(pressed.elapsed() < 1000, "the press waited for the service's answer");
    QCOMPARE(button()->text(), before);
    // Typed while the service has not answered yet.
    QTest::keyClicks(child<QLineEdit>("dxGridEntry"), QStringLiteral("JO62"));
    QCOMPARE(child<QLineEdit>("dxGridEntry")->text(), QStringLiteral("JO62"));
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requests().size(), 1, 5000);
    pressIgnored();  // one on its way
    QTRY_COMPARE_WITH_TIMEOUT(button()->text(), QStringLiteral("Spotted"), 5000);

    FakeRequest const sent = m_service.requests().first();
    QCOMPARE(sent.method, QByteArray {"GET"});
    QCOMPARE(sent.path(), QByteArray {"/SendSpot.aspx"});
    using Items = QList<QPair<QString, QString>>;
    QCOMPARE(sent.items(), (Items {{"callSign", "K1ABC"},
                                   {"dxCallSign", "DL1ABC"},
                                   {"frequency", "14075.5"},
                                   {"info", "FT8 +10 dB & #QRP=1?"}}));

    m_answer = FakeAnswer::ok("<html>Spot sent</html>");
    pressIgnored();  // spotted already

    workStation(QStringLiteral("F1AAA"), QStringLiteral("CQ DX"));
    QVERIFY(button()->text() != QStringLiteral("Spotted"));
    button()->click();
    QTRY_COMPARE_WITH_TIMEOUT(button()->text(), QStringLiteral("Spotted"), 5000);
    QCOMPARE(m_service.requests().size(), 2);
    QCOMPARE(m_service.requests().last().item("dxCallSign"), QStringLiteral("F1AAA"));
    QVERIFY(open_boxes().isEmpty());

    // Calling CQ starts afresh: the spotted mark goes with the DX call.
    QVERIFY(button()->styleSheet() != unspotted);
    child<QPushButton>("txb6")->click();
    QCOMPARE(button()->text(), QStringLiteral("DX Call"));
    QCOMPARE(button()->styleSheet(), unspotted);
  }

  // An error page, a refusal or a dropped connection is no spot: the
  // operator is told, the button keeps its text and a second press tries
  // again.
  void a_failed_spot_is_reported_and_may_be_tried_again_data()
  {
    QTest::addColumn<FakeAnswer>("answer");
    QTest::newRow("server error") << FakeAnswer::status_only(500, "<html>Error</html>");
    QTest::newRow("page not found") << FakeAnswer::status_only(404);
    QTest::newRow("connection dropped") << FakeAnswer {0, {}, FakeAnswer::Drop, {}};
  }

  void a_failed_spot_is_reported_and_may_be_tried_again()
  {
    QFETCH(FakeAnswer, answer);
    m_answer = answer;
    start();
    workStation(QStringLiteral("DL1ABC"), QStringLiteral("FT8"));
    QString const before = button()->text();
    button()->click();
    QTRY_COMPARE_WITH_TIMEOUT(open_boxes().size(), 1, 5000);
    auto *box = open_boxes().first();
    QVERIFY2(box->informativeText().contains(QStringLiteral("dxsummit")),
             qPrintable(box->informativeText()));
    QCOMPARE(button()->text(), before);
    box->close();

    button()->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requests().size(), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(open_boxes().size(), 1, 5000);
    QCOMPARE(button()->text(), before);
  }

  // With spotting off, or no DX station, a press sends nothing.
  void a_press_without_a_spot_to_make_sends_nothing()
  {
    m_answer = FakeAnswer::ok("OK");
    start({{"Configuration/AllowSpotsDXSummit", false}});
    workStation(QStringLiteral("DL1ABC"), QStringLiteral("FT8"));
    pressIgnored();
    start();
    workStation(QString {}, QStringLiteral("FT8"));
    pressIgnored();
    QVERIFY(open_boxes().isEmpty());
  }

  void the_web_site_goes_to_the_desktop()
  {
    start();
    kova_test::UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    child<QAction>("actionKOVA_Web_Site")->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.opened.size(), 1);
    QCOMPARE(catcher.opened.first().host(), QStringLiteral("kova-radio.org"));
  }
};

QTEST_MAIN(TestWindowSpot)
#include "tst_window_spot.moc"
