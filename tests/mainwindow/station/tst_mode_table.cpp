// SPDX-License-Identifier: GPL-3.0-or-later
// The mode table's rows and the small decisions around a mode switch.

#include <QtTest>

#include "mainwindow/station/mode_table.h"

using mode_table::MskPeriodKey;
using mode_table::TxMode;

class TestModeTable : public QObject
{
  Q_OBJECT

private slots:
  // Every row as the menu lists it, and every name found back to its row;
  // names differing only in case or by a suffix find nothing.
  void rows_data()
  {
    // Each row holds a menu name with its action, mode, Tx mode, stop half-symbols with and
    // without decoding at 52 s, Tx button text, button enabled flag, AutoSeq and period in
    // seconds.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("txMode");
    QTest::addColumn<int>("stop");    // -1: unchanged
    QTest::addColumn<int>("stop52");  // with decoding at 52 s
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("autoSeq");
    QTest::addColumn<double>("period");
    // Enums go in as ints so the columns need no metatype declarations.
    auto const row = [](char const *name, char const *action, Modes::Mode mode, TxMode tx, int stop,
                        int stop52, char const *button, bool enabled, bool autoSeq, double period) {
      QTest::newRow(name) << QString {name} << QString {action} << int(mode) << int(tx) << stop
                          << stop52 << QString {button} << enabled << autoSeq << period;
    };
    row("FT8", "actionFT8", Modes::FT8, TxMode::own, 50, 50, "Tx FT8 ~", false, true, 15.0);
    row("FT4", "actionFT4", Modes::FT4, TxMode::own, 21, 21, "Tx FT4 :", false, true, 7.5);
    row("FT2", "actionFT2", Modes::FT2, TxMode::own, 22, 22, "Tx FT2 ;", false, true, 3.75);
    // JT65, JT9 and T10 stop at 173 half-symbols, or 179 when decoding at 52 s. FT8, FT4, FT2 and
    // WSPR-2 keep one value either way.
    row("JT65", "actionJT65", Modes::JT65, TxMode::press_to_jt65, 173, 179, "Tx JT65  #", false,
        false, 60.0);
    // JT9+JT65 uses JT65's mode with TxMode::jt65, and it is the only row whose Tx mode button is
    // enabled.
    row("JT9+JT65", "actionJT9_JT65", Modes::JT65, TxMode::jt65, 173, 179, "Tx JT65  #", true,
        false, 60.0);
    row("JT9", "actionJT9", Modes::JT9, TxMode::press_to_jt9, 173, 179, "Tx JT9  @", false, false,
        60.0);
    row("T10", "actionT10", Modes::T10, TxMode::own, 173, 179, "Tx T10  +", false, false, 60.0);
    // The doubled ampersand makes a Qt button show one &, since a single one marks a shortcut.
    // MSK144 has no stop and a period of 0.
    row("MSK144", "actionMSK144", Modes::MSK144, TxMode::own, -1, -1, "Tx MSK144 &&", false, true,
        0.0);
    row("WSPR-2", "actionWSPR_2", Modes::WSPR, TxMode::wspr, 396, 396, "Tx WSPR", false, false,
        120.0);
  }
  void rows()
  {
    QFETCH(QString, name);
    QFETCH(QString, action);
    QFETCH(int, mode);
    QFETCH(int, txMode);
    QFETCH(int, stop);
    QFETCH(int, stop52);
    QFETCH(QString, button);
    QFETCH(bool, enabled);
    QFETCH(bool, autoSeq);
    QFETCH(double, period);
    auto const *row = mode_table::find(name);
    QVERIFY(row);
    QCOMPARE(QString {row->action}, action);
    QCOMPARE(int(row->mode), mode);
    QCOMPARE(int(row->txMode), txMode);
    // value_or(-1) turns an absent stop into the -1 the column uses for unchanged.
    QCOMPARE(mode_table::stop_half_symbol(*row, false).value_or(-1), stop);
    QCOMPARE(mode_table::stop_half_symbol(*row, true).value_or(-1), stop52);
    QCOMPARE(QString {row->txModeText}, button);
    QCOMPARE(row->txModeEnabled, enabled);
    QCOMPARE(row->autoSeq, autoSeq);
    QCOMPARE(row->period, period);
    // find matches names exactly, so a lower-case name or one with a trailing blank finds nothing.
    QVERIFY(!mode_table::find(name.toLower()));
    QVERIFY(!mode_table::find(name + QLatin1Char(' ')));
  }

  void order_is_the_menus()
  {
    QStringList names;
    // rows() yields the table in menu order, which the expected list fixes.
    for (auto const &row : mode_table::rows())
      names << row.name;
    QCOMPARE(names, (QStringList {"FT8", "FT4", "FT2", "JT65", "JT9+JT65", "JT9", "T10", "MSK144",
                                  "WSPR-2"}));
    // WSPR, the cut JT9+JT6, a trailing blank, MSK and the empty name all miss; only full menu
    // names match.
    for (char const *unknown : {"", "WSPR", "JT9+JT6", "FT8 ", "MSK"})
      QVERIFY2(!mode_table::find(QLatin1String(unknown)), unknown);
  }

  void min_button_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("FT8") << "FT8"
                         << "TX 00/30"
                         << "TX 15/45";
    QTest::newRow("FT4") << "FT4"
                         << "TX 00"
                         << "TX 7.5";
    QTest::newRow("FT2") << "FT2"
                         << "TX 0.0"
                         << "TX 3.75";
    QTest::newRow("MSK144") << "MSK144"
                            << "TX 1st"
                            << "TX 2nd";
    // Every minute-long mode, JT9+JT65 included, shares the Even/Odd texts.
    for (char const *minute : {"JT65", "JT9", "T10", "JT9+JT65"})
      QTest::newRow(minute) << minute << "TX Even"
                            << "TX Odd";
  }
  void min_button()
  {
    QFETCH(QString, mode);
    QFETCH(QString, first);
    QFETCH(QString, second);
    // true gives the first-period text and colour, false the second.
    auto const on = mode_table::min_button(mode, true);
    auto const off = mode_table::min_button(mode, false);
    QCOMPARE(on.text, first);
    QCOMPARE(off.text, second);
    QCOMPARE(on.colour, QStringLiteral("#96ffff"));
    QCOMPARE(off.colour, QStringLiteral("#ffff96"));
  }

  void min_button_in_wspr_is_grey_either_way()
  {
    for (bool first : {true, false}) {
      // In WSPR-2 the button reads N/A in the same grey whichever flag is passed.
      auto const b = mode_table::min_button(QStringLiteral("WSPR-2"), first);
      QCOMPARE(b.text, QStringLiteral("N/A"));
      QCOMPARE(b.colour, QStringLiteral("#bebebe"));
    }
  }

  void headers_and_blocks()
  {
    struct Case
    {
      char const *mode;
      char const *header;
      int samples;
    };
    // FT8, FT4 and FT2 headers carry two more blanks after UTC than the minute modes, and MSK144
    // shows T where the others show DT. FT2's symbol block is 3456 samples, half the 6912 of most
    // modes, and MSK144's is 7168.
    Case const cases[] = {
        {"FT8", "UTC     dB   DT ", 6912}, {"FT4", "UTC     dB   DT ", 6912},
        {"FT2", "UTC     dB   DT ", 3456}, {"MSK144", "UTC     dB    T ", 7168},
        {"JT65", "UTC   dB   DT ", 6912},  {"JT9+JT65", "UTC   dB   DT ", 6912},
        {"T10", "UTC   dB   DT ", 6912},   {"WSPR-2", "UTC   dB   DT ", 6912},
    };
    for (auto const &c : cases) {
      QCOMPARE(mode_table::header_columns(c.mode), QString {c.header});
      QCOMPARE(mode_table::symbol_samples(c.mode), c.samples);
    }
  }

  void progress_format()
  {
    // The period follows QProgressBar's %v placeholder in shortest form: 15.0 drops its decimals,
    // while 1/3 shows six significant digits.
    QCOMPARE(mode_table::progress_format(15.0), QStringLiteral("%v/15"));
    QCOMPARE(mode_table::progress_format(7.5), QStringLiteral("%v/7.5"));
    QCOMPARE(mode_table::progress_format(3.75), QStringLiteral("%v/3.75"));
    QCOMPARE(mode_table::progress_format(60.0), QStringLiteral("%v/60"));
    QCOMPARE(mode_table::progress_format(1.0 / 3.0), QStringLiteral("%v/0.333333"));
  }

  void msk_period_by_band()
  {
    // Band names are matched exactly: 4m and 6m share a key, while 2M in upper case, OOB or an
    // empty name falls to general.
    QCOMPARE(mode_table::msk_period_key("2m"), MskPeriodKey::twoMetre);
    QCOMPARE(mode_table::msk_period_key("4m"), MskPeriodKey::sixMetre);
    QCOMPARE(mode_table::msk_period_key("6m"), MskPeriodKey::sixMetre);
    for (char const *band : {"20m", "70cm", "", "OOB", "2M"})
      QCOMPARE(mode_table::msk_period_key(band), MskPeriodKey::general);
  }

  // Which mode a contest starts in and which comes back after it.
  void contest_modes_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("parked");
    QTest::addColumn<bool>("ft8Only");
    QTest::addColumn<bool>("selectsFt8");
    QTest::addColumn<QString>("restored");
    // The columns are the current mode, the mode parked before the contest (empty when none), the
    // FT8-only setting, whether the contest selects FT8, and the mode brought back afterwards.
    QTest::newRow("FT8 stays") << "FT8"
                               << "" << false << false << "FT8";
    QTest::newRow("FT4 stays") << "FT4"
                               << "" << false << false << "FT4";
    // FT4 stays only without the FT8-only setting, while FT2 and JT65 always switch to FT8.
    QTest::newRow("FT4 in FT8 only") << "FT4"
                                     << "" << true << true << "FT4";
    QTest::newRow("FT2 goes") << "FT2"
                              << "" << false << true << "FT2";
    QTest::newRow("JT65 goes") << "JT65"
                               << "" << false << true << "JT65";
    // A parked mode makes the contest select FT8 even from FT8, and it is what comes back, unknown
    // names such as Q65 included; with none parked, the current mode returns.
    QTest::newRow("parked JT65") << "FT8"
                                 << "JT65" << false << true << "JT65";
    QTest::newRow("parked unknown") << "FT4"
                                    << "Q65" << false << true << "Q65";
  }
  void contest_modes()
  {
    QFETCH(QString, mode);
    QFETCH(QString, parked);
    QFETCH(bool, ft8Only);
    QFETCH(bool, selectsFt8);
    QFETCH(QString, restored);
    QCOMPARE(mode_table::contest_selects_ft8(mode, parked, ft8Only), selectsFt8);
    QCOMPARE(mode_table::mode_to_restore(parked, mode), restored);
  }
};

// QTEST_MAIN creates a QApplication when Qt Widgets is linked, otherwise a lighter application
// object.
QTEST_MAIN(TestModeTable)
#include "tst_mode_table.moc"
