// SPDX-License-Identifier: GPL-3.0-or-later
// The DX-cluster spot: when a press sends one, the frequency it names and
// the query it carries.

#include <QtTest>

#include "mainwindow/station/dx_spot.h"

class TestDxSpot : public QObject
{
  Q_OBJECT

private slots:
  // sends needs all five conditions: spotting allowed, not yet spotted, no send under way, and
  // both calls non-empty. Each failing row removes exactly one of them.
  void a_press_sends_only_with_everything_in_place_data()
  {
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("spotted");
    QTest::addColumn<bool>("sending");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("dx");
    QTest::addColumn<bool>("sends");
    QTest::newRow("all there") << true << false << false << "K1ABC"
                               << "DL1ABC" << true;
    QTest::newRow("spotting off") << false << false << false << "K1ABC"
                                  << "DL1ABC" << false;
    QTest::newRow("spotted already") << true << true << false << "K1ABC"
                                     << "DL1ABC" << false;
    QTest::newRow("one on its way") << true << false << true << "K1ABC"
                                    << "DL1ABC" << false;
    QTest::newRow("no own call") << true << false << false << ""
                                 << "DL1ABC" << false;
    QTest::newRow("no DX call") << true << false << false << "K1ABC"
                                << "" << false;
  }

  void a_press_sends_only_with_everything_in_place()
  {
    QFETCH(bool, allowed);
    QFETCH(bool, spotted);
    QFETCH(bool, sending);
    QFETCH(QString, own);
    QFETCH(QString, dx);
    QFETCH(bool, sends);
    // The five values go in as one aggregate in this order: allowed, spotted, sending, own call,
    // DX call.
    QCOMPARE(dx_spot::sends({allowed, spotted, sending, own, dx}), sends);
  }

  // Kilohertz with one decimal, also for a whole kilohertz, rounded half
  // up where a double would round 14075.55 down.
  void frequency_in_kilohertz_data()
  {
    QTest::addColumn<quint64>("dial");
    QTest::addColumn<int>("audio");
    QTest::addColumn<QString>("khz");
    // Dial and audio are added in hertz before converting, so 14074000 + 1500 = 14075500 Hz gives
    // "14075.5".
    QTest::newRow("FT8 on 20 m") << quint64 {14074000} << 1500 << "14075.5";
    QTest::newRow("whole kilohertz") << quint64 {14074000} << 1000 << "14075.0";
    // 14075550 Hz is exactly half a tenth and rounds up to 14075.6. With 1549 Hz the sum is
    // 14075.549 kHz, which rounds down to 14075.5.
    QTest::newRow("half a tenth") << quint64 {14074000} << 1550 << "14075.6";
    QTest::newRow("just below half") << quint64 {14074000} << 1549 << "14075.5";
    QTest::newRow("no audio offset") << quint64 {7074000} << 0 << "7074.0";
    // Rounding carries into the whole kilohertz: 50313000 + 2999 = 50315999 Hz becomes "50316.0".
    QTest::newRow("6 m") << quint64 {50313000} << 2999 << "50316.0";
  }

  void frequency_in_kilohertz()
  {
    QFETCH(quint64, dial);
    QFETCH(int, audio);
    QFETCH(QString, khz);
    QCOMPARE(dx_spot::frequency_khz(dial, audio), khz);
  }

  // What the operator typed stays inside its own query item, however the
  // service's address is written.
  void the_request_keeps_every_item_whole_data()
  {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("url");
    // The query items and their order are fixed, and the "/" in the own call is encoded as %2F.
    QString const query = "callSign=K1ABC%2FP&dxCallSign=DL1ABC&frequency=14075.5&info=";
    QTest::newRow("plain text") << "http://spots.example.net"
                                << "FT8 -10 dB"
                                << "http://spots.example.net/SendSpot.aspx?" + query +
                                       "FT8%20-10%20dB";
    // Blank, plus, ampersand, hash, equals and question mark in the info text are all
    // percent-encoded, so none of them can end or split the info item.
    QTest::newRow("text with query characters")
        << "http://spots.example.net/"
        << "+10 & #2 =QRP?"
        << "http://spots.example.net/SendSpot.aspx?" + query + "%2B10%20%26%20%232%20%3DQRP%3F";
    // Blanks around the base address are trimmed, and repeated trailing slashes become one before
    // "SendSpot.aspx". The port is kept.
    QTest::newRow("address with port and blanks") << " http://127.0.0.1:8080// "
                                                  << ""
                                                  << "http://127.0.0.1:8080/SendSpot.aspx?" + query;
  }

  void the_request_keeps_every_item_whole()
  {
    QFETCH(QString, base);
    QFETCH(QString, info);
    QFETCH(QString, url);
    QCOMPARE(dx_spot::request_url(base, "K1ABC/P", "DL1ABC", "14075.5", info), url);
  }
};

QTEST_GUILESS_MAIN(TestDxSpot)
#include "tst_dx_spot.moc"
