// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSet>
#include <QtTest>

#include "settings/tiers.h"

using namespace tiers;

class TestTiers : public QObject
{
  Q_OBJECT

private slots:
  // Every saved slot must be used exactly once, or a contest would restore
  // one option into another's place.
  void saved_slots_cover_the_record_once()
  {
    // Counts how often each saved slot is claimed by tier options, other saved options and counter
    // switches; every count must end at exactly one.
    QVector<int> uses(saved_flag_count, 0);
    QSet<QString> saved_keys;
    // Rejects a slot outside 0 to saved_flag_count - 1 and any key already seen, so two options
    // sharing a key fail even when their slots differ.
    auto note = [&](int slot, char const *key) {
      QVERIFY(slot >= 0 && slot < saved_flag_count);
      ++uses[slot];
      QVERIFY2(!saved_keys.contains(key), key);
      saved_keys << key;
    };
    for (auto const &tier : table)
      for (auto const &option : tier.options) {
        // An option has a saved key exactly when its slot is non-negative; a negative slot with a
        // key, or a key without a slot, fails here.
        QCOMPARE(option.saved_slot < 0, option.saved_key == nullptr);
        if (option.saved_key)
          note(option.saved_slot, option.saved_key);
      }
    // The other saved options and the counters' switches draw from the same slot range as the tier
    // options.
    for (auto const &row : other_saved_options)
      note(row.saved_slot, row.saved_key);
    for (auto const &counter : counters)
      note(counter.saved_switch_slot, counter.saved_switch_key);
    // Fails on the first slot claimed zero times or more than once, naming that slot.
    for (int slot = 0; slot < saved_flag_count; ++slot)
      QVERIFY2(1 == uses[slot], qPrintable(QString::number(slot)));
  }

  void rows_follow_the_tier_order()
  {
    QStringList names;
    for (auto const &tier : table)
      names << tier.name;
    // The indices used below depend on this order: table[5] is State, table[0] Grid, table[1]
    // Call.
    QCOMPARE(names, (QStringList {"Grid", "Call", "CQZ", "ITUZ", "DXCC", "State", "Px"}));
    for (auto const &tier : table) {
      QVERIFY(!tier.options[3].staged);  // beeps have no staged copy
      // Options 0 to 2 of every tier must have a staged copy.
      for (int o = 0; o < 3; ++o)
        QVERIFY(tier.options[o].staged);
      // Only the State tier sets own_group on its options and keep_sub_options on itself.
      for (auto const &option : tier.options)
        QCOMPARE(option.own_group, QString {tier.name} == "State");
      QCOMPARE(tier.keep_sub_options, QString {tier.name} == "State");
    }
    QCOMPARE(QString {table[5].options[0].key}, QString {"NewState"});
    QVERIFY(!table[0].options[3].saved_key);
    QVERIFY(!table[1].options[3].saved_key);
    // Grid's option 3 has no saved key, yet a contest must keep its value.
    QCOMPARE(table[0].options[3].contest_value, contest_keeps);
  }

  // Each row picks an option by tier and option index, with the default expected when with_newDXCC
  // is false (fresh) and when it is true; the tag only names the option expected there.
  void defaults_of_missing_keys_data()
  {
    QTest::addColumn<int>("tier");
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("fresh");
    QTest::addColumn<bool>("with_newDXCC");
    QTest::newRow("newGrid") << 0 << 0 << true << true;
    QTest::newRow("newGridBandMode") << 0 << 2 << false << false;
    QTest::newRow("newCallBandMode") << 1 << 2 << true << true;
    QTest::newRow("newCQZ") << 2 << 0 << false << false;
    QTest::newRow("newDXCCBandMode") << 4 << 2 << true << true;
    QTest::newRow("NewState") << 5 << 0 << true << false;
    QTest::newRow("NewStateBand") << 5 << 1 << true << true;
    QTest::newRow("NewStateBandMode") << 5 << 2 << false << false;
    QTest::newRow("BeepOnNewDXCC") << 4 << 3 << false << false;
    QTest::newRow("newPxBand") << 6 << 1 << false << false;
  }

  void defaults_of_missing_keys()
  {
    QFETCH(int, tier);
    QFETCH(int, option);
    QFETCH(bool, fresh);
    QFETCH(bool, with_newDXCC);
    auto const rule = table[tier].options[option].default_rule;
    // NewState is the one row whose two defaults differ: true without newDXCC, false with it.
    QCOMPARE(default_value(rule, false), fresh);
    QCOMPARE(default_value(rule, true), with_newDXCC);
  }

  // Counter 2 alone defaults to 5, the others to 4; the accepted limits run from 1 to 21, with 0
  // and 22 rejected.
  void counters_and_their_limits()
  {
    QCOMPARE(counters[0].default_limit, 4);
    QCOMPARE(counters[1].default_limit, 4);
    QCOMPARE(counters[2].default_limit, 5);
    QCOMPARE(counters[3].default_limit, 4);
    QCOMPARE(QString {counters[2].saved_limit_key},
             QString {"SpecialOpSavedSeqSentRReportCounterValue"});
    QVERIFY(!limit_in_range(0));
    QVERIFY(limit_in_range(1));
    QVERIFY(limit_in_range(21));
    QVERIFY(!limit_in_range(22));
  }
};

QTEST_GUILESS_MAIN(TestTiers)

#include "tst_tiers.moc"
