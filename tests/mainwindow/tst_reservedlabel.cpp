// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFont>
#include <QTest>

#include "mainwindow/look/style/reserved_label.h"

namespace
{
  // The hidden child that measures the samples; null before the first reserve.
  QLabel *probeOf(ReservedLabel &label)
  {
    // FindDirectChildrenOnly keeps the probe's own children out of the search, and any count other
    // than one gives null, so an extra direct QLabel child also reads as "no probe".
    const auto probes = label.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    return probes.size() == 1 ? probes.first() : nullptr;
  }

  // Both the reserved label and the plain label it is compared with get the same alignment and
  // 65-pixel width cap, so any size difference comes from the reserve alone.
  void configure(QLabel &label)
  {
    label.setAlignment(Qt::AlignCenter);
    label.setMaximumWidth(65);
  }
}

class TestReservedLabel : public QObject
{
  Q_OBJECT

private slots:
  // Watt index d puts d three times into %1. SWR entries come in pairs: index 2d is the short form
  // of digit d and 2d+1 the long one, so 14 is "7.77" and 15 is "77.77".
  void samples_data()
  {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("sample");
    const QStringList watts = pwr_column::wattsWidest("Pwr<br>%1 W");
    const QStringList swr = pwr_column::swrWidest();
    QTest::newRow("watts 0") << watts << 0 << "Pwr<br>000 W";
    QTest::newRow("watts 7") << watts << 7 << "Pwr<br>777 W";
    QTest::newRow("watts 9") << watts << 9 << "Pwr<br>999 W";
    QTest::newRow("swr 0 short") << swr << 0 << "swr\n0.00";
    QTest::newRow("swr 7 short") << swr << 14 << "swr\n7.77";
    QTest::newRow("swr 7 long") << swr << 15 << "swr\n77.77";
    QTest::newRow("swr 9 long") << swr << 19 << "swr\n99.99";
  }

  void samples()
  {
    QFETCH(QStringList, texts);
    QFETCH(int, index);
    QFETCH(QString, sample);
    QCOMPARE(texts.at(index), sample);
  }

  // Ten watt samples, one per digit; twenty SWR samples, a short and a long form per digit.
  void sampleLists()
  {
    QCOMPARE(pwr_column::wattsWidest("Pwr<br>%1 W").size(), 10);
    QCOMPARE(pwr_column::swrWidest().size(), 20);
  }

  void emptyReserveIsAPlainLabel_data()
  {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("power") << "Pwr<br>5 W";
    QTest::newRow("swr") << "swr\n1.20";
  }

  // An empty reserve must measure exactly like a plain QLabel with the same text, and must not
  // create a probe child.
  void emptyReserveIsAPlainLabel()
  {
    QFETCH(QString, text);
    QWidget parent;
    ReservedLabel reserved(&parent);
    QLabel plain(&parent);
    configure(reserved);
    configure(plain);
    reserved.setText(text);
    plain.setText(text);
    QCOMPARE(reserved.sizeHint(), plain.sizeHint());
    QCOMPARE(reserved.minimumSizeHint(), plain.minimumSizeHint());
    QVERIFY(!probeOf(reserved));
  }

  // The shown texts mix values narrower than any sample, the widest sample itself and empty text.
  void oneWidthForEveryValue_data()
  {
    QTest::addColumn<QStringList>("reserve");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("power") << pwr_column::wattsWidest("Pwr<br>%1 W")
                           << QStringList {"Pwr<br>5 W", "Pwr<br>100 W", "Pwr<br>88 W", ""};
    QTest::newRow("swr") << pwr_column::swrWidest()
                         << QStringList {"swr\n1.00", "swr\n99.99", "swr\n3.45", ""};
  }

  // Each shown text must give a hint at least as large as every sample's plain hint. Widths
  // collects each width and must end with one element, so the hint never moves with the text.
  void oneWidthForEveryValue()
  {
    QFETCH(QStringList, reserve);
    QFETCH(QStringList, shown);
    QWidget parent;
    ReservedLabel label(&parent);
    configure(label);
    label.setReserve(reserve);
    QLabel widest(&parent);
    configure(widest);
    // expandedTo keeps the larger value on each axis separately, so largest may pair one sample's
    // width with another's height.
    QSize largest(0, 0);
    for (const QString &text : reserve) {
      widest.setText(text);
      largest = largest.expandedTo(widest.sizeHint());
    }
    QSet<int> widths;
    for (const QString &text : shown) {
      label.setText(text);
      widths << label.sizeHint().width();
      QVERIFY(label.sizeHint().width() >= largest.width());
      QVERIFY(label.sizeHint().height() >= largest.height());
      // Here widest still holds the last sample from the loop above, so the minimum check compares
      // against that one text.
      QVERIFY(label.minimumSizeHint().width() >= widest.minimumSizeHint().width());
    }
    QCOMPARE(widths.size(), 1);
  }

  // Measuring leaves the hidden probe holding the last sample it measured. Overwriting the probe
  // with a marker therefore shows whether a later query measured again.
  void measuresOnceUntilSomethingChanges()
  {
    QWidget parent;
    ReservedLabel label(&parent);
    label.setReserve(pwr_column::swrWidest());
    label.sizeHint();
    QLabel *probe = probeOf(label);
    QVERIFY(probe);
    QVERIFY(probe->isHidden());
    // A probe text other than the last sample shows whether a query measured.
    probe->setText("untouched");
    label.sizeHint();
    label.minimumSizeHint();
    QCOMPARE(probe->text(), QString("untouched"));

    // An equal list, even a separate copy, keeps the measurement.
    QStringList copy;
    // QString(constData, size) makes a separate copy, so the list is equal by value but shares no
    // data with the stored one.
    for (const QString &t : pwr_column::swrWidest())
      copy << QString(t.constData(), t.size());
    label.setReserve(copy);
    label.sizeHint();
    QCOMPARE(probe->text(), QString("untouched"));

    // A font change measures again, with the new font.
    const QSize before = label.sizeHint();
    QFont big = label.font();
    // Tripling the point size must widen the hint, which shows the new font was used.
    big.setPointSize(big.pointSize() * 3);
    label.setFont(big);
    const QSize after = label.sizeHint();
    // "swr\n99.99" is the last of the twenty SWR samples, so finding it proves a fresh measurement
    // ran.
    QCOMPARE(probe->text(), QString("swr\n99.99"));
    QVERIFY(after.width() > before.width());

    // So does a style sheet, and a different list.
    probe->setText("untouched");
    label.setStyleSheet("QLabel { padding: 10px; }");
    label.sizeHint();
    QCOMPARE(probe->text(), QString("swr\n99.99"));
    probe->setText("untouched");
    label.setReserve(pwr_column::wattsWidest("Pwr<br>%1 W"));
    label.sizeHint();
    QCOMPARE(probe->text(), QString("Pwr<br>999 W"));
  }

  // pwr_column::reserve with true gives both labels sample lists, and false empties them. Turning
  // it back on must keep the same probe object and return the earlier hint.
  void offAndOnReusesTheProbe()
  {
    QWidget parent;
    ReservedLabel power(&parent);
    ReservedLabel swr(&parent);
    QLabel plain(&parent);
    pwr_column::reserve(&power, &swr, true, "Pwr<br>%1 W");
    const QSize reservedHint = power.sizeHint();
    QLabel *probe = probeOf(power);
    QVERIFY(probe);
    pwr_column::reserve(&power, &swr, false, "Pwr<br>%1 W");
    QVERIFY(power.reserve().isEmpty());
    QVERIFY(swr.reserve().isEmpty());
    power.setText("Pwr<br>5 W");
    plain.setText("Pwr<br>5 W");
    QCOMPARE(power.sizeHint(), plain.sizeHint());
    pwr_column::reserve(&power, &swr, true, "Pwr<br>%1 W");
    QCOMPARE(probeOf(power), probe);
    QCOMPARE(power.sizeHint(), reservedHint);
  }
};

// QTEST_MAIN builds the application and runs every private slot in turn. The moc include supplies
// the Q_OBJECT code for a class declared inside a .cpp file.
QTEST_MAIN(TestReservedLabel)
#include "tst_reservedlabel.moc"
