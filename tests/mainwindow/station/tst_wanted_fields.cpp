// SPDX-License-Identifier: GPL-3.0-or-later
// The wanted lists built from what the operator types, and the spot
// comment's tokens and the "info: " text of the spot label.

#include <QtTest>

#include "mainwindow/station/wanted_fields.h"

using wanted_fields::Spot;

class TestWantedFields : public QObject
{
  Q_OBJECT

  static Spot spot(QString const &comment, QString const &propagation = {})
  {
    Spot s;
    s.comment = comment;
    s.propagation = propagation;
    s.modeTx = QStringLiteral("FT8");
    s.myGrid = QStringLiteral("FN42");
    s.dxGrid = QStringLiteral("JO22");
    s.distance = QStringLiteral("5 873 km");
    s.report = QStringLiteral("-07");
    return s;
  }

private slots:
  // A list comes only once the text is longer than the field's minimum,
  // and keeps the empty entries between commas in place.
  void lists_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("longerThan");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("call of two") << " k1 " << 2 << QStringList {};
    QTest::newRow("call of three") << "k1a" << 2 << QStringList {"K1A"};
    QTest::newRow("country of one") << "f" << 0 << QStringList {"F"};
    QTest::newRow("empty country") << "  " << 0 << QStringList {};
    QTest::newRow("prefix of one") << "g" << 1 << QStringList {};
    QTest::newRow("prefix of two") << "g4" << 1 << QStringList {"G4"};
    QTest::newRow("grid of three") << "jo2" << 3 << QStringList {};
    QTest::newRow("grid of four") << "jo22" << 3 << QStringList {"JO22"};
    QTest::newRow("empty entry kept") << "a,,b" << 2 << QStringList {"A", "", "B"};
    QTest::newRow("trailing comma") << "w9xyz," << 2 << QStringList {"W9XYZ", ""};
  }

  void lists()
  {
    QFETCH(QString, typed);
    QFETCH(int, longerThan);
    QTEST(wanted_fields::list_of(wanted_fields::cleaned(typed), longerThan), "list");
  }

  // Each token is replaced in its own way; the grid token also carries the
  // propagation, so the label does not repeat it.
  void spot_label_data()
  {
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("propagation");
    QTest::addColumn<bool>("hound");
    QTest::addColumn<QString>("label");
    QTest::newRow("nothing typed") << ""
                                   << "" << false << "info: FT8";
    QTest::newRow("propagation only") << ""
                                      << "ES" << false << "info: FT8 ES";
    QTest::newRow("grid token, lower case") << "tnx #g"
                                            << "ES" << false << "info: FT8 tnx FN42<ES>JO22";
    QTest::newRow("report token") << "#R tnx"
                                  << "TR" << false << "info: FT8 TR -07dB tnx";
    QTest::newRow("distance without blanks") << "#d"
                                             << "" << false << "info: FT8 5873km";
    QTest::newRow("comment without propagation") << "tnx"
                                                 << "" << false << "info: FT8 tnx";
    QTest::newRow("Hound token") << "#H"
                                 << "" << true << "info: FT8 F/H";
    QTest::newRow("Hound token off") << "tnx #H"
                                     << "" << false << "info: FT8 tnx ";
    QTest::newRow("Hound token lower case") << "#h"
                                            << "" << true << "info: FT8 #h";
    QTest::newRow("every token") << "#G #D #R #H"
                                 << "F2" << true << "info: FT8 FN42<F2>JO22 5873km -07dB F/H";
  }

  void spot_label()
  {
    QFETCH(QString, comment);
    QFETCH(QString, propagation);
    QFETCH(bool, hound);
    Spot s = spot(comment, propagation);
    s.hound = hound;
    QTEST(wanted_fields::info_label(s), "label");
  }
};

QTEST_GUILESS_MAIN(TestWantedFields)
#include "tst_wanted_fields.moc"
