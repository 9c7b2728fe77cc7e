// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "settings/colours.h"
#include "settings/store/settings_store.h"
#include "tests/support/files.h"

using namespace highlight_colors;
using Sets = QMap<int, QVector<QColor>>;

// Exercises the highlight_colors functions: exact key lookup of recommended colours, the fixed
// slot order, reading stored colours by settings generation, and writing the own set and the
// contest sets so that a second read gives back what was written.
class TestColours : public QObject
{
  Q_OBJECT

private:
  // One folder for the whole run; initTestCase checks that it was created, and every fixture file
  // lives in it.
  QTemporaryDir m_dir;

  // A settings file of its own per case: the settings library caches what it
  // parsed per path.
  QString ini(QString const &name) const { return m_dir.filePath(name + ".ini"); }

  QString write_file(QString const &name, QByteArray const &content) const
  {
    auto const path = ini(name);
    // A fixture that cannot be written stops the whole run with qFatal, since every comparison
    // after it would read a file that is not there.
    if (!test_support::write_file(path, content))
      qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
  }

  // Returns the keys below group as paths relative to it, such as "ContestColors7/colorNewCall";
  // endGroup puts the caller back in its own group, so later reads in the same case still resolve
  // under "Configuration".
  static QStringList keys_under(QSettings &settings, QString const &group)
  {
    settings.beginGroup(group);
    auto keys = settings.allKeys();
    settings.endGroup();
    return keys;
  }

private slots:
  void initTestCase() { QVERIFY(m_dir.isValid()); }

  // Lookup is exact and case-sensitive: a key in the wrong case, a miscased or doubled "_dark"
  // suffix, a bare prefix of a longer key, or the empty key all give the empty string.
  void recommended_color_of_a_key_data()
  {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("light") << "colorCQ"
                           << "#000000";
    QTest::newRow("dark") << "colorCQ_dark"
                          << "#e6dcd2";
    QTest::newRow("last row dark") << "colorNewCallBand_dark"
                                   << "#58581a";
    QTest::newRow("interleaved state") << "colorNewStateBand"
                                       << "#b4ccf4";
    QTest::newRow("case counts") << "colorcq"
                                 << "";
    QTest::newRow("suffix case counts") << "colorCQ_Dark"
                                        << "";
    QTest::newRow("double suffix") << "colorCQ_dark_dark"
                                   << "";
    QTest::newRow("prefix of a key") << "colorNew"
                                     << "";
    QTest::newRow("empty") << ""
                           << "";
  }

  void recommended_color_of_a_key()
  {
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(recommended_color(key), expected);
  }

  // For each key in color_slots: its recommended colour must parse, and its twin must also be a
  // slot. The twin is found by removing or adding the five characters of "_dark", so
  // "colorCQ_dark" pairs with "colorCQ". For a light key, slot_of with the dark flag must give its
  // own slot when false and its twin's slot when true.
  void every_slot_has_a_recommended_colour_and_a_twin()
  {
    QSet<QString> keys;
    for (auto const *key : color_slots) {
      QString const k {QLatin1String {key}};
      keys << k;
      QVERIFY2(parse(recommended_color(k)).isValid(), key);
      auto const twin = k.endsWith("_dark") ? k.chopped(5) : k + "_dark";
      QVERIFY2(slot_of(twin) >= 0, key);
      if (!k.endsWith("_dark")) {
        QCOMPARE(slot_of(key, false), slot_of(k));
        QCOMPARE(slot_of(key, true), slot_of(twin));
      }
    }
    // a key that is the start of a longer one ("colorNewCallBand") is no match
    QCOMPARE(slot_of("colorNew", false), -1);
    // With the dark flag, the light key resolves to the slot of its "_dark" twin, which is slot
    // 35.
    QCOMPARE(slot_of("colorNewCall", true), 35);
    // The set's size equals slot_count only if no key appears twice in color_slots.
    QCOMPARE(keys.size(), slot_count);
    // the settings walk DXCC and State interleaved; the order is fixed
    QCOMPARE(slot_of("colorNewDXCC"), 18);
    QCOMPARE(slot_of("colorNewState"), 19);
    QCOMPARE(slot_of("colorNewDXCC_dark"), 20);
    QCOMPARE(slot_of("colorNewStateBand_dark"), 25);
    QCOMPARE(slot_of("colorNewCallBand_dark"), 37);
    QCOMPARE(slot_of("nope"), -1);
    QCOMPARE(recommended_set().size(), slot_count);
    // Slot 1 holds the same colour that the "dark" data row expects for colorCQ_dark.
    QCOMPARE(recommended_set()[1].name(), QString {"#e6dcd2"});
  }

  void contest_keys_live_in_the_own_subgroup()
  {
    // The set number follows "ContestColors" directly, inside the "ZOVI_vozazed" subgroup.
    QCOMPARE(contest_color_key(6, "colorNewGrid_dark"),
             QString {"ZOVI_vozazed/ContestColors6/colorNewGrid_dark"});
    QCOMPARE(contest_color_key(7, "colorNewCall"),
             QString {"ZOVI_vozazed/ContestColors7/colorNewCall"});
  }

  // The same file is read three ways. Generation 2 returns the recommended set despite the stored
  // colours, and its dark style reads true here. Generation 1 reads the plain keys, including the
  // plain UseDarkStyle=false. Generation 0 reads only the keys under "ZOVI_vozazed".
  void start_up_reading_by_generation()
  {
    auto const path = write_file("generations", "[Configuration]\n"
                                                "colorNewDXCC=#123456\n"
                                                "colorMyCall=not a colour\n"
                                                "ZOVI_vozazed\\colorCQ=#zzzzzz\n"
                                                "UseDarkStyle=false\n"
                                                "ZOVI_vozazed\\colorNewDXCC=#abcdef\n"
                                                "ZOVI_vozazed\\UseDarkStyle=true\n");
    QSettings settings {path, settings_store::format()};
    settings.beginGroup("Configuration");

    auto const fresh = read_slots(settings, 2);
    QCOMPARE(fresh, recommended_set());
    QVERIFY(read_dark_style(settings, 2));

    auto const legacy = read_slots(settings, 1);
    QCOMPARE(legacy[slot_of("colorNewDXCC")].name(), QString {"#123456"});
    // Unreadable text reads as the colour's default, not as an invalid colour.
    QCOMPARE(legacy[slot_of("colorMyCall")], recommended_set()[slot_of("colorMyCall")]);
    QCOMPARE(legacy[slot_of("colorCQ_dark")].name(), QString {"#e6dcd2"});  // absent: recommended
    QVERIFY(!read_dark_style(settings, 1));

    auto const own = read_slots(settings, 0);
    QCOMPARE(own[slot_of("colorNewDXCC")].name(), QString {"#abcdef"});
    QVERIFY(own[slot_of("colorMyCall")].isValid());  // the plain key is not read
    QCOMPARE(own[slot_of("colorCQ")], recommended_set()[slot_of("colorCQ")]);
    QVERIFY(read_dark_style(settings, 0));
    // Reading leaves the caller's open group as it was.
    QCOMPARE(settings.group(), QString {"Configuration"});
  }

  // An unreadable colour survives a write and a second read as its default:
  // it never turns into an invalid colour that reads as black for good.
  void unreadable_colour_is_its_default_after_a_write()
  {
    auto const path = write_file("unreadable", "[Configuration]\n"
                                               "ZOVI_vozazed\\colorMyCall=not a colour\n"
                                               "ZOVI_vozazed\\colorNewCall=#010203\n");
    {
      QSettings settings {path, settings_store::format()};
      settings.beginGroup("Configuration");
      auto const first = read_slots(settings, 0);
      write_own_colors(settings, Sets {}, first, true);
    }
    QSettings settings {path, settings_store::format()};
    settings.beginGroup("Configuration");
    auto const again = read_slots(settings, 0);
    // The second read gives the default again, so the write stored no invalid colour for the
    // unreadable text.
    QCOMPARE(again[slot_of("colorMyCall")], recommended_set()[slot_of("colorMyCall")]);
    QCOMPARE(again[slot_of("colorNewCall")].name(), QString {"#010203"});
  }

  void own_colours_are_written_from_the_own_set()
  {
    auto const path = ini("own_set");
    auto own = recommended_set();
    own[slot_of("colorNewCall")] = QColor {"#010203"};
    auto contest = recommended_set();
    contest[slot_of("colorNewCall")] = QColor {"#aabbcc"};
    {
      QSettings settings {path, settings_store::format()};
      settings.beginGroup("Configuration");
      // a contest set is live; the own keys must still get the own set
      write_own_colors(settings, Sets {{0, own}, {5, contest}}, contest, false);
    }
    QSettings settings {path, settings_store::format()};
    settings.beginGroup("Configuration");
    // The write marks RecommendedColorsOffered and puts nothing under the plain key names.
    QVERIFY(settings.value("RecommendedColorsOffered").toBool());
    QVERIFY(!settings.contains("colorNewCall"));
    QCOMPARE(read_slots(settings, 0), own);
    QVERIFY(!read_dark_style(settings, 0));
  }

  void contest_sets_store_only_their_changes()
  {
    auto const path = ini("contest_sets");
    auto set7 = recommended_set();
    set7[slot_of("colorNewCall")] = QColor {"#102030"};
    Sets sets {{0, recommended_set()},
               {5, recommended_set()},
               {6, recommended_set()},
               {7, set7},
               {8, recommended_set()}};
    {
      QSettings settings {path, settings_store::format()};
      settings.beginGroup("Configuration");
      // Set 6 has a stored key, but the set about to be written equals the recommended set.
      settings.setValue(contest_color_key(6, "colorCQ"),
                        QColor {"#222222"});  // stale, now recommended
      write_contest_colors(settings, sets);
    }
    {
      QSettings settings {path, settings_store::format()};
      settings.beginGroup("Configuration");
      // Only the one changed slot of set 7 is left: the stale key of set 6 was removed because set
      // 6 now equals the recommended set.
      QCOMPARE(keys_under(settings, "ZOVI_vozazed"), QStringList {"ContestColors7/colorNewCall"});
      auto const read = read_contest_colors(settings, set7);
      // Set 0 is in the result although nothing is stored for it; in the damaged-file case it
      // equals the live set passed in.
      QCOMPARE(read.keys(), (QList<int> {0, 5, 6, 7, 8}));
      QCOMPARE(read[7], set7);
      QCOMPARE(read[6], recommended_set());
    }
    // back to the recommended colour: the key goes
    sets[7] = recommended_set();
    {
      QSettings settings {path, settings_store::format()};
      settings.beginGroup("Configuration");
      write_contest_colors(settings, sets);
      QVERIFY(keys_under(settings, "ZOVI_vozazed").isEmpty());
    }
  }

  void damaged_contest_colours_take_the_recommended_one()
  {
    auto const path =
        write_file("damaged_contest", "[Configuration]\n"
                                      "ZOVI_vozazed\\ContestColors5\\colorTxMsg=garbage\n"
                                      "ZOVI_vozazed\\ContestColors5\\colorNewPx=#445566\n"
                                      "ZOVI_vozazed\\ContestColors8\\colorNewPx_dark=red\n");
    QSettings settings {path, settings_store::format()};
    settings.beginGroup("Configuration");
    QVector<QColor> live(slot_count, QColor {"#999999"});
    // Set 0 is the live set itself. Sets 5 to 8 start from the recommended colours and take only
    // the stored keys that parse.
    auto const sets = read_contest_colors(settings, live);
    QCOMPARE(sets[0], live);
    // "garbage" falls back to the recommended colour of colorTxMsg, #ffff00.
    QCOMPARE(sets[5][slot_of("colorTxMsg")].name(), QString {"#ffff00"});
    QCOMPARE(sets[5][slot_of("colorNewPx")].name(), QString {"#445566"});
    // QColor accepts colour names, so "red" reads as #ff0000.
    QCOMPARE(sets[8][slot_of("colorNewPx_dark")].name(),
             QString {"#ff0000"});  // colour names typed by hand
    QCOMPARE(sets[6], recommended_set());
  }

  void missing_or_short_sets_read_as_invalid_colours()
  {
    // A set with only one colour, for slot 0.
    Sets const sets {{5, QVector<QColor> {QColor {"#010101"}}}};
    auto const five = set_of(sets, 5);
    QCOMPARE(five.size(), slot_count);
    QVERIFY(five[0].isValid());
    // Slots past the stored ones are padded with default-constructed, invalid colours, up to
    // slot_count.
    QVERIFY(!five[1].isValid());
    auto const six = set_of(sets, 6);
    QCOMPARE(six.size(), slot_count);
    // A set that is not in the map at all reads as slot_count invalid colours, up to index 37, the
    // slot of colorNewCallBand_dark.
    QVERIFY(!six[37].isValid());
  }
};

// Runs the cases under a QCoreApplication; none of them needs a widget.
QTEST_GUILESS_MAIN(TestColours)

#include "tst_colours.moc"
