// SPDX-License-Identifier: GPL-3.0-or-later
// The WSPR decoder's command line as an argument list, and its output lines.

#include <QtTest>

#include "mainwindow/station/wspr_decoder.h"

// Tests only free functions of wspr_decoder, so no application object is created, as
// QTEST_APPLESS_MAIN at the end shows.
class TestWsprDecoder : public QObject
{
  Q_OBJECT

private slots:
  // Each depth gives its own option: 1 gives "-qB", 2 gives "-B", 3 gives "-C 5000 -o 4" and 0
  // gives none. A live run adds "-f" with the dial in MHz at six decimals, so 14.0956 becomes
  // "14.095600".
  void arguments_data()
  {
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("live");
    QTest::addColumn<QStringList>("expected");
    QString const data = "/home/op/my \"data\"";
    QString const wav = "/rec/261212_1200.wav";
    QTest::newRow("quick, live") << 1 << true
                                 << QStringList {"-qB", "-a", data, "-f", "14.095600", wav};
    QTest::newRow("normal, replay") << 2 << false << QStringList {"-B", "-a", data, wav};
    QTest::newRow("deepest, replay")
        << 3 << false << QStringList {"-C", "5000", "-o", "4", "-a", data, wav};
    QTest::newRow("no depth option") << 0 << false << QStringList {"-a", data, wav};
  }
  void arguments()
  {
    QFETCH(int, depth);
    QFETCH(bool, live);
    QFETCH(QStringList, expected);
    // Left empty for replay rows, so the expected list has no "-f" pair.
    std::optional<double> dial;
    if (live)
      dial = 14.0956;
    // A blank or a double quote in a path stays inside its one argument.
    QCOMPARE(wspr_decoder::arguments(depth, "/home/op/my \"data\"", dial, "/rec/261212_1200.wav"),
             expected);
  }

  void line_endings()
  {
    QCOMPARE(wspr_decoder::line_text("1200 -22  0.3  14.097071  0  K1ABC FN42 37\r\n"),
             QStringLiteral("1200 -22  0.3  14.097071  0  K1ABC FN42 37"));
    QCOMPARE(wspr_decoder::line_text("1200 -22  0.3  14.097071  0  K1ABC FN42 37\n"),
             QStringLiteral("1200 -22  0.3  14.097071  0  K1ABC FN42 37"));
    // The explicit length of 11 keeps the embedded NUL byte in the array. The text must stop at
    // that NUL as well as lose the newline.
    QCOMPARE(wspr_decoder::line_text(QByteArray("K1ABC\0junk\n", 11)), QStringLiteral("K1ABC"));
  }
};

QTEST_APPLESS_MAIN(TestWsprDecoder)
#include "tst_wspr_decoder.moc"
