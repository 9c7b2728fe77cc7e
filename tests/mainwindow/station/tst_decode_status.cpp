// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "mainwindow/station/decode_status.h"

using decode_status::Counts;
Q_DECLARE_METATYPE(decode_status::Counts)

namespace
{
  QString s(char const *colour, char const *text)
  {
    return QStringLiteral("<span style=\"background-color:%1;\">%2</span>")
        .arg(QLatin1String(colour), QLatin1String(text));
  }
}

class TestDecodeStatus : public QObject
{
  Q_OBJECT

private slots:
  void prefix_and_values()
  {
    QCOMPARE(decode_status::prefix_html("UTC     dB"),
             QStringLiteral("UTC&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;dB"));
    QCOMPARE(decode_status::prefix_html("a <b>"), QStringLiteral("a&nbsp;&lt;b&gt;"));
    QCOMPARE(decode_status::avg_html({}, true), QString {});
    QCOMPARE(decode_status::avg_html("0.2", true), s("#4a2a7a", "0.2"));
    QCOMPARE(decode_status::avg_html("0.2", false), s("#e6d4ff", "0.2"));
    QCOMPARE(decode_status::lag_html("1.3", false), s("#fff0b0", "1.3"));
    QCOMPARE(decode_status::lag_html("<1", true), s("#7a6a1e", "&lt;1"));
  }

  void counts_data()
  {
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("html");
    QTest::newRow("decoding, 7 so far")
        << Counts {true, false, false, 7, 0, false} << false << "/" + s("#c4d8ff", "7") + "-";
    QTest::newRow("background running")
        << Counts {false, true, false, 15, 12, false} << false
        << "/" + s("#c4d8ff", "12") + "+" + s("#ffc4bc", "3") + "=" + s("#c4f0c4", "15") + "|";
    QTest::newRow("background aborted, nothing added")
        << Counts {false, false, true, 12, 12, true} << false
        << "/" + s("#c4d8ff", "12") + "+" + s("#ffc4bc", "0") + "=" + s("#c4f0c4", "12") +
               s("#ffc4bc", "X");
    QTest::newRow("background finished, dark")
        << Counts {false, false, true, 14, 12, false} << true
        << "/" + s("#1e3c8a", "12") + "+" + s("#8a2a1e", "2") + "=" + s("#1e6a1e", "14");
    QTest::newRow("no background pass, nothing found")
        << Counts {} << false << "/" + s("#c4d8ff", "0");
  }
  void counts()
  {
    QFETCH(Counts, counts);
    QFETCH(bool, dark);
    QFETCH(QString, html);
    QCOMPARE(decode_status::count_html(counts, dark), html);
  }

  void abort_background_data()
  {
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("main_running");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("follows");
    QTest::addColumn<bool>("abort");
    QTest::addColumn<bool>("before");
    QTest::newRow("background running") << true << false << false << false << true << false;
    QTest::newRow("still to follow, band changed") << false << true << true << true << true << true;
    QTest::newRow("still to follow, nothing changed")
        << false << true << false << true << false << false;
    QTest::newRow("main pass only, no background in the mode")
        << false << true << true << false << false << false;
    QTest::newRow("idle") << false << false << true << true << false << false;
  }
  void abort_background()
  {
    QFETCH(bool, pending);
    QFETCH(bool, main_running);
    QFETCH(bool, changed);
    QFETCH(bool, follows);
    QFETCH(bool, abort);
    QFETCH(bool, before);
    auto const d = decode_status::abort_background({pending, main_running, changed, follows});
    QCOMPARE(d.abort, abort);
    QCOMPARE(d.before_it_began, before);
  }
};

QTEST_GUILESS_MAIN(TestDecodeStatus)
#include "tst_decode_status.moc"
