// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/geodata.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

#include <cstring>

namespace
{
  // Turns a packed square back into text. The buffer starts filled with non-zero bytes, so the
  // string read back comes only from what unpackGrid writes: four characters and a terminator for
  // a valid value, or a terminator at text[0] for a value it rejects.
  QString unpacked(unsigned short packed)
  {
    char text[5] = {'x', 'x', 'x', 'x', 'x'};
    geodata::unpackGrid(packed, text);
    return QString::fromLatin1(text);
  }

  // Lists the squares gridNeighbours reports around a square, in the order it writes them. Nine
  // slots are enough because a square and its eight surrounding squares are the most it can
  // report.
  QStringList neighbours(const char *square)
  {
    unsigned short out[9];
    int count = geodata::gridNeighbours(geodata::packGrid(square), out);
    QStringList list;
    for (int i = 0; i < count; ++i)
      list << unpacked(out[i]);
    return list;
  }

  // Returns only the state codes of statesOfGrid's results, in its order. Capacity is passed apart
  // from the array so a test can ask for fewer entries than the sixteen slots; it must never
  // exceed sixteen.
  QStringList stateCodes(const char *square, unsigned long capacity)
  {
    geodata::StateShare shares[16];
    int count = geodata::statesOfGrid(square, shares, capacity);
    QStringList list;
    for (int i = 0; i < count; ++i)
      list << QString::fromLatin1(shares[i].state);
    return list;
  }

  // An unknown prefix gives index -1, which entityHasGrid treats as covering no square
  // (outOfRangeIndices checks this), so an unknown prefix reads as false here.
  bool covers(const char *prefix, const char *square)
  {
    return geodata::entityHasGrid(geodata::entityIndex(prefix), geodata::packGrid(square));
  }
}

class TestGeodata : public QObject
{
  Q_OBJECT

private slots:
  // A packed value counts longitude field × 1800 + latitude field × 100 + longitude digit × 10 +
  // latitude digit. So FN20 is 5 × 1800 + 13 × 100 + 2 × 10 + 0 = 10320, AA00 is 0, and RR99 is 17
  // × 1800 + 17 × 100 + 99 = 32399, the last of 32400 values. Rows expect 0xFFFF for every text
  // packGrid rejects.
  void packGrid_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("null");
    QTest::addColumn<int>("packed");
    QTest::newRow("FN20") << QByteArray("FN20") << false << 10320;
    QTest::newRow("first") << QByteArray("AA00") << false << 0;
    QTest::newRow("last") << QByteArray("RR99") << false << 32399;
    // Characters after the fourth are not examined, so a six-character locator packs as its
    // four-character square.
    QTest::newRow("six characters") << QByteArray("FN20xa") << false << 10320;
    // Field letters must be upper case A to R; lower or mixed case is rejected rather than folded.
    QTest::newRow("lower case") << QByteArray("fn20") << false << 0xFFFF;
    QTest::newRow("mixed case") << QByteArray("Fn20") << false << 0xFFFF;
    QTest::newRow("field beyond R") << QByteArray("SA00") << false << 0xFFFF;
    QTest::newRow("letter for digit") << QByteArray("FNA0") << false << 0xFFFF;
    QTest::newRow("three characters") << QByteArray("FN2") << false << 0xFFFF;
    QTest::newRow("empty") << QByteArray("") << false << 0xFFFF;
    // The null flag is needed because an empty QByteArray still hands out a pointer to an empty
    // string, never a null pointer.
    QTest::newRow("null") << QByteArray() << true << 0xFFFF;
  }

  void packGrid()
  {
    QFETCH(QByteArray, text);
    QFETCH(bool, null);
    QFETCH(int, packed);
    QCOMPARE(int(geodata::packGrid(null ? nullptr : text.constData())), packed);
  }

  // Every packed value from 0 to 32399 must unpack to exactly four characters that pack back to
  // the same value, so the two functions are inverse over that whole range. Values from 32400 up
  // unpack to an empty string, and a null output buffer must be tolerated.
  void unpackGridRoundTrip()
  {
    for (int packed = 0; packed < 32400; ++packed) {
      QByteArray text = unpacked(static_cast<unsigned short>(packed)).toLatin1();
      QCOMPARE(text.size(), 4);
      QCOMPARE(int(geodata::packGrid(text.constData())), packed);
    }
    QCOMPARE(unpacked(10320), QStringLiteral("FN20"));
    QCOMPARE(unpacked(32400), QString());
    QCOMPARE(unpacked(0xFFFF), QString());
    geodata::unpackGrid(10320, nullptr);
  }

  // Neighbours come column by column from west to east, south to north within each column, with
  // the square itself in the middle. Longitude wraps, so AA00's western column is RA9x and RR99's
  // eastern column is AR0x. Latitude does not wrap: at the poles the missing row leaves six
  // squares. Stepping across a field edge, as from JO09 to IP90 and JP00, moves to the next field
  // letter and restarts the digit.
  void gridNeighbours_data()
  {
    QTest::addColumn<QByteArray>("square");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("inland") << QByteArray("FN20")
                            << QStringList {"FM19", "FN10", "FN11", "FM29", "FN20",
                                            "FN21", "FM39", "FN30", "FN31"};
    QTest::newRow("south pole, west edge")
        << QByteArray("AA00") << QStringList {"RA90", "RA91", "AA00", "AA01", "AA10", "AA11"};
    QTest::newRow("north pole, east edge")
        << QByteArray("RR99") << QStringList {"RR88", "RR89", "RR98", "RR99", "AR08", "AR09"};
    QTest::newRow("east edge") << QByteArray("RN95")
                               << QStringList {"RN84", "RN85", "RN86", "RN94", "RN95",
                                               "RN96", "AN04", "AN05", "AN06"};
    QTest::newRow("field corner") << QByteArray("JO09")
                                  << QStringList {"IO98", "IO99", "IP90", "JO08", "JO09",
                                                  "JP00", "JO18", "JO19", "JP10"};
  }

  void gridNeighbours()
  {
    QFETCH(QByteArray, square);
    QFETCH(QStringList, expected);
    QCOMPARE(neighbours(square.constData()), expected);
  }

  // gridNeighbours writes nothing and returns zero for a value past the last square, for noGrid,
  // and when there is nowhere to write.
  void gridNeighboursRejects()
  {
    unsigned short out[9];
    QCOMPARE(geodata::gridNeighbours(32400, out), 0);
    QCOMPARE(geodata::gridNeighbours(geodata::noGrid, out), 0);
    QCOMPARE(geodata::gridNeighbours(10320, nullptr), 0);
  }

  // Lookup ignores case: a key is found whatever the case of its letters, and the key read back
  // keeps the table's own spelling, such as the lower-case suffix of FK/c. Only whole keys match;
  // a prefix of a key, an unknown text, an empty string and a null pointer all give -1.
  void entityIndex_data()
  {
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<bool>("null");
    QTest::addColumn<QString>("key");
    QTest::newRow("exact") << QByteArray("FK/c") << false << "FK/c";
    QTest::newRow("upper-case suffix") << QByteArray("FK/C") << false << "FK/c";
    QTest::newRow("lower-case") << QByteArray("dl") << false << "DL";
    QTest::newRow("first key") << QByteArray("*4U1V") << false << "*4U1V";
    QTest::newRow("last key") << QByteArray("ZS8") << false << "ZS8";
    QTest::newRow("folded star key") << QByteArray("*jw/B") << false << "*JW/b";
    QTest::newRow("prefix of a key") << QByteArray("FK/") << false << QString();
    QTest::newRow("unknown") << QByteArray("XYZ") << false << QString();
    QTest::newRow("empty") << QByteArray("") << false << QString();
    QTest::newRow("null") << QByteArray() << true << QString();
  }

  void entityIndex()
  {
    QFETCH(QByteArray, prefix);
    QFETCH(bool, null);
    QFETCH(QString, key);
    int index = geodata::entityIndex(null ? nullptr : prefix.constData());
    // A null expected key marks the rows where lookup must fail.
    if (key.isNull()) {
      QCOMPARE(index, -1);
      return;
    }
    QVERIFY(index >= 0);
    QCOMPARE(QString::fromLatin1(geodata::entityPrefix(index)), key);
  }

  // Each of the 346 keys, and its upper-cased form, must resolve to its own index. Together these
  // checks mean no two keys may differ only in case, or case-folded lookup would become ambiguous.
  void entityIndexOfEveryKey()
  {
    for (int i = 0; i < 346; ++i) {
      QCOMPARE(geodata::entityIndex(geodata::dxcc::prefix[i]), i);
      QByteArray upper = QByteArray(geodata::dxcc::prefix[i]).toUpper();
      QCOMPARE(geodata::entityIndex(upper.constData()), i);
    }
    QCOMPARE(geodata::entityIndex("FK/C"), 127);
  }

  // Indices outside 0 to 345 give null pointers for prefix, name and source, but an empty string
  // rather than null for the group, no squares and no coverage. noGrid is not covered even by an
  // entity that exists.
  void outOfRangeIndices()
  {
    for (int index : {-1, 346, 100000}) {
      QCOMPARE(geodata::entityPrefix(index), nullptr);
      QCOMPARE(geodata::entityName(index), nullptr);
      QCOMPARE(geodata::entitySource(index), nullptr);
      QCOMPARE(geodata::entityGroup(index), "");
      QCOMPARE(geodata::entityGridCount(index), 0);
      QVERIFY(!geodata::entityHasGrid(index, 10320));
    }
    QVERIFY(!geodata::entityHasGrid(geodata::entityIndex("K"), geodata::noGrid));
  }

  // Entities of one region share a group code such as US or RU. An entity without one reads as an
  // empty string, as does PJ5, which is not in NL.
  void groups_data()
  {
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QString>("group");
    QTest::newRow("US") << QByteArray("KH6") << "US";
    QTest::newRow("RU") << QByteArray("UA9") << "RU";
    QTest::newRow("NO, star key") << QByteArray("*JW/b") << "NO";
    QTest::newRow("AQ") << QByteArray("VP8/h") << "AQ";
    QTest::newRow("none") << QByteArray("DL") << "";
    QTest::newRow("not in NL") << QByteArray("PJ5") << "";
  }

  void groups()
  {
    QFETCH(QByteArray, prefix);
    QFETCH(QString, group);
    QCOMPARE(QString::fromLatin1(geodata::entityGroup(geodata::entityIndex(prefix.constData()))),
             group);
  }

  // Lookups bisect, so the tables must keep their order.
  void tableInvariants()
  {
    // Entity i's squares are grid[offset[i]] up to but not including grid[offset[i + 1]].
    // offset[0] is zero and offset[346] ends the last list, so the lists lie back to back.
    QCOMPARE(geodata::dxcc::offset[0], 0u);
    // Keys must strictly ascend by strcmp. Each entity needs at least one square, group and source
    // indices must stay inside their tables, and each square list must strictly ascend so
    // entityHasGrid can search it.
    for (int i = 0; i < 346; ++i) {
      if (i > 0)
        QVERIFY2(std::strcmp(geodata::dxcc::prefix[i - 1], geodata::dxcc::prefix[i]) < 0,
                 geodata::dxcc::prefix[i]);
      QVERIFY2(geodata::entityGridCount(i) > 0, geodata::dxcc::prefix[i]);
      QVERIFY(geodata::dxcc::group[i] < geodata::dxcc::groupCount);
      QVERIFY(geodata::dxcc::source[i] < 6);
      for (unsigned int k = geodata::dxcc::offset[i] + 1; k < geodata::dxcc::offset[i + 1]; ++k)
        QVERIFY2(geodata::dxcc::grid[k - 1] < geodata::dxcc::grid[k], geodata::dxcc::prefix[i]);
      // Since each list ascends, checking that its last square is below 32400 bounds every square
      // in it. Looking the last square up confirms that entityHasGrid's search reaches the end of
      // a list.
      unsigned short last = geodata::dxcc::grid[geodata::dxcc::offset[i + 1] - 1];
      QVERIFY(last < 32400);
      QVERIFY(geodata::entityHasGrid(i, last));
    }

    // The states tables use the same layout: square s owns entries offset[s] to offset[s + 1],
    // between one and sixteen of them. Sixteen matches the slots callers hand to statesOfGrid, so
    // one call can always take a whole square.
    const int n = geodata::states::squareCount;
    QCOMPARE(geodata::states::offset[0], 0u);
    for (int s = 0; s < n; ++s) {
      if (s > 0)
        QVERIFY(geodata::states::square[s - 1] < geodata::states::square[s]);
      unsigned int first = geodata::states::offset[s];
      unsigned int last = geodata::states::offset[s + 1];
      QVERIFY(last > first && last - first <= 16);
      int popSum = 0;
      for (unsigned int e = first; e < last; ++e) {
        QVERIFY(geodata::states::entryState[e] < geodata::states::codeCount);
        popSum += geodata::states::entryPop[e];
        // Entries run by population share descending, ties by area descending. pop × 256 + area
        // folds both into one ordered key, which orders correctly only while each area value stays
        // below 256.
        if (e > first) {
          int before = geodata::states::entryPop[e - 1] * 256 + geodata::states::entryArea[e - 1];
          int here = geodata::states::entryPop[e] * 256 + geodata::states::entryArea[e];
          QVERIFY(before >= here);
        }
      }
      // An unpopulated square's shares must all be zero. Otherwise the quantised shares must sum
      // to between 252 and 258, the spread allowing for each share's rounding.
      if (geodata::states::population[s] == 0)
        QCOMPARE(popSum, 0);
      else
        QVERIFY2(popSum >= 252 && popSum <= 258, qPrintable(unpacked(geodata::states::square[s])));
    }
  }

  // Spot checks that entities hold their expected squares and not another's, that the largest
  // entities list thousands of squares, and that a small one lists exactly one.
  void plausibleEntities()
  {
    QVERIFY(covers("K", "FN20"));
    QVERIFY(covers("K", "FN30"));
    QVERIFY(covers("DL", "JO62"));
    QVERIFY(covers("VK", "QF56"));
    QVERIFY(covers("3A", "JN33"));
    QVERIFY(covers("KH6", "BL11"));
    QVERIFY(!covers("K", "BL11"));
    QVERIFY(!covers("DL", "FN20"));
    QVERIFY(geodata::entityGridCount(geodata::entityIndex("CE9")) > 2000);
    QVERIFY(geodata::entityGridCount(geodata::entityIndex("UA9")) > 1000);
    QCOMPARE(geodata::entityGridCount(geodata::entityIndex("3A")), 1);
  }

  // Islands the maps draw off their place or not at all, an island two
  // neighbouring boxes could both claim, and areas a country's outline
  // holds although they count on their own.
  void islandSquares_data()
  {
    // A true row requires the entity to list the square; a false row requires it to leave the
    // square to another entity.
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QByteArray>("square");
    QTest::addColumn<bool>("covered");
    QTest::newRow("Norfolk Island") << QByteArray("VK9N") << QByteArray("RG30") << true;
    QTest::newRow("Pitcairn") << QByteArray("VP6") << QByteArray("CG44") << true;
    QTest::newRow("Henderson") << QByteArray("VP6") << QByteArray("CG55") << true;
    QTest::newRow("Agalega") << QByteArray("3B6") << QByteArray("LH89") << true;
    QTest::newRow("St. Brandon") << QByteArray("3B6") << QByteArray("LH93") << true;
    QTest::newRow("Tristan da Cunha") << QByteArray("ZD9") << QByteArray("IF32") << true;
    QTest::newRow("Gough") << QByteArray("ZD9") << QByteArray("IE59") << true;
    QTest::newRow("Auckland Islands") << QByteArray("ZL9") << QByteArray("RD39") << true;
    QTest::newRow("Campbell Island") << QByteArray("ZL9") << QByteArray("RD47") << true;
    QTest::newRow("Pantelleria, African Italy") << QByteArray("*IG9") << QByteArray("JM56") << true;
    QTest::newRow("Pantelleria, not Sicily") << QByteArray("*IT9") << QByteArray("JM56") << false;
    QTest::newRow("Lampedusa, not Sicily") << QByteArray("*IT9") << QByteArray("JM65") << false;
    QTest::newRow("Vava'u") << QByteArray("A3") << QByteArray("AH31") << true;
    QTest::newRow("Aldabra") << QByteArray("S7") << QByteArray("LI30") << true;
    QTest::newRow("Taiwan") << QByteArray("BV") << QByteArray("PL04") << true;
    QTest::newRow("Taiwan, not China") << QByteArray("BY") << QByteArray("PL04") << false;
  }

  void islandSquares()
  {
    QFETCH(QByteArray, prefix);
    QFETCH(QByteArray, square);
    QFETCH(bool, covered);
    QCOMPARE(covers(prefix.constData(), square.constData()), covered);
  }

  // Each entity carries a display name and a source text telling how its squares were derived;
  // these rows cover four of the source kinds.
  void entityTexts_data()
  {
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    QTest::newRow("3A") << QByteArray("3A") << "Monaco"
                        << "poly";
    QTest::newRow("CE9") << QByteArray("CE9") << "Antarctica"
                         << "split";
    QTest::newRow("UA9") << QByteArray("UA9") << "Asiatic Russia"
                         << "admin1";
    QTest::newRow("enclave") << QByteArray("4U1U") << "United Nations HQ"
                             << "point";
  }

  void entityTexts()
  {
    QFETCH(QByteArray, prefix);
    QFETCH(QString, name);
    QFETCH(QString, source);
    int index = geodata::entityIndex(prefix.constData());
    QCOMPARE(QString::fromLatin1(geodata::entityName(index)), name);
    QCOMPARE(QString::fromLatin1(geodata::entitySource(index)), source);
  }

  // A square the entity holds always fits. With neighbours on, a square next to a held one also
  // fits (3A reaches JN43 from JN33). With sameGroup on, a square held by another entity of the
  // same group also fits, which is how K reaches BL11. Input the function cannot judge, such as a
  // lower-case or short square or an unknown prefix, is accepted. A prefix in other case is still
  // found and judged, so fk/C is rejected at JO62.
  void gridFitsEntity_data()
  {
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QByteArray>("square");
    QTest::addColumn<bool>("neighbours");
    QTest::addColumn<bool>("sameGroup");
    QTest::addColumn<bool>("fits");
    QTest::newRow("own square") << QByteArray("K") << QByteArray("FN20") << true << true << true;
    QTest::newRow("own square, no widening")
        << QByteArray("K") << QByteArray("FN20") << false << false << true;
    QTest::newRow("through the group")
        << QByteArray("K") << QByteArray("BL11") << true << true << true;
    QTest::newRow("group flag off")
        << QByteArray("K") << QByteArray("BL11") << true << false << false;
    QTest::newRow("other continent")
        << QByteArray("DL") << QByteArray("FN20") << true << true << false;
    QTest::newRow("only through a neighbour")
        << QByteArray("3A") << QByteArray("JN43") << true << false << true;
    QTest::newRow("border neighbour")
        << QByteArray("DL") << QByteArray("JO22") << true << true << true;
    QTest::newRow("border, neighbour flag off")
        << QByteArray("DL") << QByteArray("JO22") << false << true << false;
    QTest::newRow("neighbour flag off")
        << QByteArray("3A") << QByteArray("JN43") << false << false << false;
    QTest::newRow("folded prefix")
        << QByteArray("fk/C") << QByteArray("JO62") << true << true << false;
    // DL has no group, so turning sameGroup on adds no squares and FN20 stays outside.
    QTest::newRow("no group to widen")
        << QByteArray("DL") << QByteArray("FN20") << false << true << false;
    QTest::newRow("lower-case square")
        << QByteArray("DL") << QByteArray("fn20") << true << true << true;
    QTest::newRow("short square") << QByteArray("DL") << QByteArray("FN") << true << true << true;
    QTest::newRow("unknown prefix")
        << QByteArray("XYZ") << QByteArray("FN20") << true << true << true;
  }

  void gridFitsEntity()
  {
    QFETCH(QByteArray, prefix);
    QFETCH(QByteArray, square);
    QFETCH(bool, neighbours);
    QFETCH(bool, sameGroup);
    QFETCH(bool, fits);
    QCOMPARE(geodata::gridFitsEntity(prefix.constData(), square.constData(), neighbours, sameGroup),
             fits);
  }

  // A null square or null prefix is accepted, like other input the function cannot judge.
  void gridFitsEntityNulls()
  {
    QVERIFY(geodata::gridFitsEntity("DL", nullptr, true, true));
    QVERIFY(geodata::gridFitsEntity(nullptr, "FN20", true, true));
  }

  // statesOfGrid writes at most capacity entries, largest population share first, so a capacity of
  // 2 keeps the top two, NJ then PA. It reads only the first four characters and needs an
  // upper-case square. It returns zero for a square without state data, a null square, zero
  // capacity or a null output array.
  void statesOfGrid()
  {
    QStringList all = stateCodes("FN20", 16);
    QVERIFY2(all.contains("NJ") && all.contains("PA") && all.contains("NY"),
             qPrintable(all.join(' ')));
    QCOMPARE(stateCodes("FN20", 2), (QStringList {"NJ", "PA"}));
    QCOMPARE(stateCodes("FN20xx", 16), all);
    QCOMPARE(stateCodes("DM04", 16).value(0), QStringLiteral("CA"));
    QCOMPARE(stateCodes("BL11", 16), QStringList {"HI"});
    QCOMPARE(stateCodes("JO22", 16), QStringList());
    QCOMPARE(stateCodes("fn20", 16), QStringList());
    QCOMPARE(stateCodes(nullptr, 16), QStringList());

    geodata::StateShare shares[16];
    QCOMPARE(geodata::statesOfGrid("FN20", shares, 0), 0);
    QCOMPARE(geodata::statesOfGrid("FN20", nullptr, 16), 0);

    // Shares come back as fractions: each area lies in (0, 1], population shares sum to 1 within
    // rounding, and the first entry has the largest population.
    int count = geodata::statesOfGrid("FN20", shares, 16);
    float populationSum = 0.0f;
    for (int i = 0; i < count; ++i) {
      QVERIFY(shares[i].area > 0.0f && shares[i].area <= 1.0f);
      populationSum += shares[i].population;
    }
    QVERIFY(qAbs(populationSum - 1.0f) < 0.02f);
    QVERIFY(shares[0].population >= shares[count - 1].population);
  }

  // gridPopulation counts people in the square; it reports zero where there is no data and for
  // lower-case or null input.
  void gridPopulation()
  {
    QVERIFY(geodata::gridPopulation("FN20") > 5000000u);
    QVERIFY(geodata::gridPopulation("FN30") > 5000000u);
    QVERIFY(geodata::gridPopulation("DM04") > 3000000u);
    QCOMPARE(geodata::gridPopulation("JO22"), 0u);
    QCOMPARE(geodata::gridPopulation("fn20"), 0u);
    QCOMPARE(geodata::gridPopulation(nullptr), 0u);
  }

  // Each table set carries a stamp of eight digits, an underscore and six digits, and a content
  // text of twelve lower-case hexadecimal digits.
  void versionTexts()
  {
    QRegularExpression stamp("^\\d{8}_\\d{6}$");
    QRegularExpression content("^[0-9a-f]{12}$");
    QVERIFY(stamp.match(geodata::dxccVersion()).hasMatch());
    QVERIFY(stamp.match(geodata::statesVersion()).hasMatch());
    QVERIFY(content.match(geodata::dxccContent()).hasMatch());
    QVERIFY(content.match(geodata::statesContent()).hasMatch());
  }

  // The content texts identify the table values; a hand edit of the tables
  // without regenerating them shows up here. The text hashed is the one
  // the generator hashes: a line per row, fields separated by tabs.
  void contentTextsMatchTables()
  {
    // An entity row is prefix, name, group index, source index and the comma-joined packed
    // squares, separated by tabs. Rows are joined with newlines, and the first twelve hexadecimal
    // digits of the SHA-256 digest must equal dxccContent.
    QByteArrayList rows;
    for (int i = 0; i < 346; ++i) {
      QByteArrayList squares;
      for (unsigned int k = geodata::dxcc::offset[i]; k < geodata::dxcc::offset[i + 1]; ++k)
        squares << QByteArray::number(geodata::dxcc::grid[k]);
      rows << QByteArray(geodata::dxcc::prefix[i]) + '\t' + geodata::dxcc::name[i] + '\t' +
                  QByteArray::number(geodata::dxcc::group[i]) + '\t' +
                  QByteArray::number(geodata::dxcc::source[i]) + '\t' + squares.join(',');
    }
    QCOMPARE(QCryptographicHash::hash(rows.join('\n'), QCryptographicHash::Sha256).toHex().left(12),
             QByteArray(geodata::dxccContent()));

    rows.clear();
    // A state row is the packed square, its population and its entries as code:pop:area joined by
    // commas; the codes are looked up through entryState.
    for (int s = 0; s < geodata::states::squareCount; ++s) {
      QByteArrayList entries;
      for (unsigned int e = geodata::states::offset[s]; e < geodata::states::offset[s + 1]; ++e)
        entries << QByteArray(geodata::states::code[geodata::states::entryState[e]]) + ':' +
                       QByteArray::number(geodata::states::entryPop[e]) + ':' +
                       QByteArray::number(geodata::states::entryArea[e]);
      rows << QByteArray::number(geodata::states::square[s]) + '\t' +
                  QByteArray::number(geodata::states::population[s]) + '\t' + entries.join(',');
    }
    QCOMPARE(QCryptographicHash::hash(rows.join('\n'), QCryptographicHash::Sha256).toHex().left(12),
             QByteArray(geodata::statesContent()));
  }
};

// No application object is created, since these tests touch only tables and lookups.
QTEST_APPLESS_MAIN(TestGeodata)
#include "tst_geodata.moc"
