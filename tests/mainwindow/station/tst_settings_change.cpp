// SPDX-License-Identifier: GPL-3.0-or-later
// What an accepted settings dialog changes in the window, told from the
// values before and after it.

#include <QtTest>

#include "mainwindow/station/settings_change.h"

using settings_change::SkipBoxes;

// Registering SkipBoxes as a metatype lets QTest keep it in a data column and lets QTEST compare
// it; without this, addColumn<SkipBoxes> does not compile.
Q_DECLARE_METATYPE(SkipBoxes)

class TestSettingsChange : public QObject
{
  Q_OBJECT

private slots:
  // Each row gives the call before and after, whether the Skip boxes are enabled, and whether a
  // contest holds Skip Tx1. The expected outputs are changed, standard, slash and the boxes
  // action. For example, K1ABC to PJ4/K1ABC with the boxes enabled turns them off and disables
  // them. PJ4/K1ABC to K1ABC with the boxes disabled enables them, but leaves them alone when the
  // contest holds Skip Tx1. K1ABC/P still counts as standard while having a slash, and an emptied
  // call is neither standard nor slashed.
  void own_call_data()
  {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("now");
    QTest::addColumn<bool>("boxesEnabled");
    QTest::addColumn<bool>("contestHolds");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("standard");
    QTest::addColumn<bool>("slash");
    QTest::addColumn<SkipBoxes>("boxes");
    // QTest binds values to columns by position, so the order of the << chain here must match the
    // addColumn order above, one value per column.
    auto row = [](char const *name, char const *before, char const *now, bool enabled, bool held,
                  bool changed, bool standard, bool slash, SkipBoxes boxes) {
      QTest::newRow(name) << QString {before} << QString {now} << enabled << held << changed
                          << standard << slash << boxes;
    };
    // Only changed is compared for this row: own_call returns before the other checks, so its
    // standard, slash and boxes values are never tested.
    row("unchanged nonstandard call", "PJ4/K1ABC", "PJ4/K1ABC", true, false, false, false, false,
        SkipBoxes::leave);
    row("standard to nonstandard", "K1ABC", "PJ4/K1ABC", true, false, true, false, true,
        SkipBoxes::off_and_disable);
    row("nonstandard to standard", "PJ4/K1ABC", "K1ABC", false, false, true, true, false,
        SkipBoxes::enable);
    row("back to standard, contest holds Skip Tx1", "PJ4/K1ABC", "K1ABC", false, true, true, true,
        false, SkipBoxes::leave);
    row("standard to standard, boxes enabled", "K1ABC", "DL1XYZ", true, false, true, true, false,
        SkipBoxes::leave);
    row("portable suffix stays standard", "K1ABC", "K1ABC/P", true, false, true, true, true,
        SkipBoxes::leave);
    row("call emptied", "K1ABC", "", true, false, true, false, false, SkipBoxes::leave);
  }

  // Fetches the inputs, asks settings_change::own_call for its verdict, and compares the verdict
  // field by field against the row's expected columns.
  void own_call()
  {
    QFETCH(QString, before);
    QFETCH(QString, now);
    QFETCH(bool, boxesEnabled);
    QFETCH(bool, contestHolds);
    auto const out = settings_change::own_call(before, now, boxesEnabled, contestHolds);
    QTEST(out.changed, "changed");
    // With no change the remaining fields carry no meaning, so the test stops here.
    if (!out.changed)
      return;
    QTEST(out.standard, "standard");
    QTEST(out.hasSlash, "slash");
    QTEST(out.skipBoxes, "boxes");
  }

  // Per these rows, only the first four characters count. KN22AB to KN22XX and KN22AB to KN22AB12
  // are no change, KN22 to KN23 is a change, and going from no grid to a grid or back is also a
  // change.
  void grid_square_data()
  {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("now");
    QTest::addColumn<bool>("changed");
    QTest::newRow("sub-square only") << "KN22AB"
                                     << "KN22XX" << false;
    QTest::newRow("extended only") << "KN22AB"
                                   << "KN22AB12" << false;
    QTest::newRow("square") << "KN22AB"
                            << "KN23AB" << true;
    QTest::newRow("first grid") << ""
                                << "KN22" << true;
    QTest::newRow("grid removed") << "KN22"
                                  << "" << true;
  }

  void grid_square()
  {
    QFETCH(QString, before);
    QFETCH(QString, now);
    // QTEST compares the returned bool with the row's changed column by name.
    QTEST(settings_change::grid_square_changed(before, now), "changed");
  }

  // Columns in: monitoring, TCI audio so far, TCI audio now, restart TCI,
  // restart input, restart output, input device, output device, Tx busy.
  // Out: monitor off, TCI path, start input, start output, pause Tx, back
  // to the sound card, monitor on again.
  void audio_data()
  {
    // Both columns are strings of '0' and '1'. In has nine characters and out has seven, in the
    // order of the comment above. For example, 100001111 (monitoring, output restarted, both
    // devices, sending) expects 0001100: start output and pause Tx.
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("nothing changed") << "100000110"
                                     << "0000000";
    QTest::newRow("input channel changed") << "100010110"
                                           << "0010000";
    // The input restart is asked for, but the input device bit is 0, so nothing starts.
    QTest::newRow("input changed, no device") << "100010010"
                                              << "0000000";
    QTest::newRow("output changed while sending") << "100001111"
                                                  << "0001100";
    QTest::newRow("output changed, idle") << "100001110"
                                          << "0001000";
    QTest::newRow("input changed while sending") << "100010111"
                                                 << "0010000";
    // Switching to TCI audio while monitoring stops monitoring, takes the TCI path and monitors
    // again. Nothing is started on the sound card.
    QTest::newRow("to TCI audio, monitoring") << "101000110"
                                              << "1100001";
    QTest::newRow("to TCI audio while sending") << "101000111"
                                                << "1100100";
    // TCI is on before and after, and a TCI restart is asked for. Only the TCI path is taken, and
    // because monitoring is off, nothing is turned off or on again.
    QTest::newRow("TCI restarted, not monitoring") << "011100110"
                                                   << "0100000";
    // Leaving TCI audio with both devices present starts input and output and returns to the sound
    // card, all wrapped in monitor off and on. The next row drops both starts when there are no
    // devices.
    QTest::newRow("back from TCI audio") << "110000110"
                                         << "1011011";
    QTest::newRow("back from TCI, no devices") << "110000000"
                                               << "1000011";
  }

  void audio()
  {
    QFETCH(QString, in);
    QFETCH(QString, out);
    // Each flag reads one character of in by index, so every in string must have all nine
    // characters.
    auto bit = [&in](int i) { return in.at(i) == QLatin1Char('1'); };
    settings_change::AudioInputs inputs;
    inputs.monitoring = bit(0);
    inputs.tciAudio = bit(1);
    inputs.tciAudioNow = bit(2);
    inputs.restartTci = bit(3);
    inputs.restartInput = bit(4);
    inputs.restartOutput = bit(5);
    inputs.inputDevice = bit(6);
    inputs.outputDevice = bit(7);
    inputs.txBusy = bit(8);
    auto const s = settings_change::audio(inputs);
    QString got;
    // The outputs are packed into a string in out's order, so a failing row prints both bit
    // strings side by side.
    for (bool b : {s.monitorOff, s.tciPath, s.startInput, s.startOutput, s.pauseTx,
                   s.backToSoundCard, s.monitorOnAgain})
      got += b ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(got, out);
  }

  // Per these cases, FT8 and FT4 restyle when the two flags differ and do not restyle when they
  // are equal. WSPR-2 never restyles, even when they differ.
  void spot_button()
  {
    QVERIFY(settings_change::spot_button_restyle("FT8", false, true));
    QVERIFY(settings_change::spot_button_restyle("FT4", true, false));
    QVERIFY(!settings_change::spot_button_restyle("FT8", true, true));
    QVERIFY(!settings_change::spot_button_restyle("WSPR-2", false, true));
  }
};

// QTEST_APPLESS_MAIN runs the slots with no application object, so the functions under test must
// work without one.
QTEST_APPLESS_MAIN(TestSettingsChange)
#include "tst_settings_change.moc"
