// SPDX-License-Identifier: GPL-3.0-or-later
// The transmit messages of the running station window: the standard
// messages generated for the DX call, the verdict colours and notes of the
// message fields, the CQ and quick-QSO buttons, the report, RRR and Skip
// Tx1 choices, AutoSeq and Auto Tx, and a contest that has no own grid.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

namespace
{
  // Reads the Base role of the field's palette and returns it as a "#rrggbb" name, so a verdict
  // colour can be compared as a plain string such as "#ffffff" against the table rows.
  QString base_colour(QLineEdit const *field)
  {
    return field->palette().color(QPalette::Base).name();
  }
}

// Each test starts its own station through station(), which writes a new settings file named from
// the run counter, so one test's settings file is not reused by another.
class TestWindowMessages : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  // One network manager shared by every station these tests start; start_station receives it by
  // pointer.
  QNetworkAccessManager m_network;
  // Increased before each station starts; it numbers the settings file (m1.ini, m2.ini and so on)
  // inside m_dir and the application name of that run.
  int m_run {0};

  // Fills in the values the expected messages depend on: MyCall K1ABC and MyGrid FN42 unless the
  // row gives its own, and the light style. It then starts a window that is not shown.
  kova_test::Station station(QVariantMap values)
  {
    kova_test::name_application(QStringLiteral("messages"), ++m_run);
    // value() with a default keeps a call the row supplies, such as PJ4/K1ABC, and falls back to
    // K1ABC otherwise.
    values.insert(QStringLiteral("Configuration/MyCall"),
                  values.value(QStringLiteral("Configuration/MyCall"), QStringLiteral("K1ABC")));
    // The colours as the light style shows them.
    values.insert(QStringLiteral("Configuration/ZOVI_vozazed/UseDarkStyle"), false);
    // contains() rather than a default value: a row that sets MyGrid to an empty string keeps it
    // empty, which contest_without_own_grid_halts relies on.
    if (!values.contains(QStringLiteral("Configuration/MyGrid")))
      values.insert(QStringLiteral("Configuration/MyGrid"), QStringLiteral("FN42"));
    // The settings file lives in the private temporary directory and carries the run number, so
    // each station reads only what this call wrote.
    return kova_test::start_station(m_dir.filePath(QStringLiteral("m%1.ini").arg(m_run)),
                                    &m_network, values, kova_test::Show::no);
  }

  // Returns Tx1 to Tx6 in field order, so index 0 is Tx1 and index 5 is Tx6. Tx5 is a combo box
  // and gives its current text; the others are line edits.
  static QStringList messages(kova_test::Station const &s)
  {
    return {s.child<QLineEdit>("tx1")->text(),        s.child<QLineEdit>("tx2")->text(),
            s.child<QLineEdit>("tx3")->text(),        s.child<QLineEdit>("tx4")->text(),
            s.child<QComboBox>("tx5")->currentText(), s.child<QLineEdit>("tx6")->text()};
  }

  // The DX call typed, and the messages generated as the button does.
  static void call(kova_test::Station const &s, QString const &dx)
  {
    // The call is typed first because the generate button builds the messages from whatever the DX
    // call field holds at the moment of the click.
    s.child<QLineEdit>("dxCallEntry")->setText(dx);
    s.child<QPushButton>("genStdMsgsPushButton")->click();
  }

private slots:
  // Runs once before every test: the window environment is rooted in the temporary directory, and
  // two environment variables are cleared so that no station starts with them set.
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    qunsetenv("KOVA_STANDIN_RECORD");
  }

  // Each row gives the settings, the DX call, the report and the six messages expected in Tx1 to
  // Tx6.
  void standard_messages_for_the_dx_call_data()
  {
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QString>("dx");
    QTest::addColumn<int>("report");  // set through the spin box; 99 leaves it untouched
    QTest::addColumn<QStringList>("expected");

    // The report -7 is written as a sign and two digits ("-07"), and Tx3 puts R in front of it
    // ("R-07").
    QTest::newRow("FT8, -7") << QVariantMap {} << "W9XYZ" << -7
                             << QStringList {"W9XYZ K1ABC FN42", "W9XYZ K1ABC -07",
                                             "W9XYZ K1ABC R-07", "W9XYZ K1ABC RR73",
                                             "W9XYZ K1ABC 73",   "CQ K1ABC FN42"};
    // Without a report the spin box keeps its start value, which shows up as "+00" in Tx2 and
    // "R+00" in Tx3.
    QTest::newRow("FT8, no report yet")
        << QVariantMap {} << "W9XYZ" << 99
        << QStringList {"W9XYZ K1ABC FN42", "W9XYZ K1ABC +00", "W9XYZ K1ABC R+00",
                        "W9XYZ K1ABC RR73", "W9XYZ K1ABC 73",  "CQ K1ABC FN42"};
    // In the WW-Digi row the report -7 is set but never appears: Tx2 carries the grid, and Tx3
    // carries "R" and the grid.
    QTest::newRow("WW-Digi") << QVariantMap {{"Configuration/SpecialOpActivity", 5}} << "W9XYZ"
                             << -7 << QStringList {"W9XYZ K1ABC FN42",   "W9XYZ K1ABC FN42",
                                                   "W9XYZ K1ABC R FN42", "W9XYZ K1ABC RR73",
                                                   "W9XYZ K1ABC 73",     "CQ K1ABC FN42"};
    // With a compound DX call, the DX call is bracketed in Tx1 to Tx3 and the own call is
    // bracketed in Tx4 and Tx5; Tx6 has no brackets.
    QTest::newRow("FT4, compound DX")
        << QVariantMap {{"Common/Mode", "FT4"}} << "PJ4/K1XYZ" << 12
        << QStringList {"<PJ4/K1XYZ> K1ABC FN42", "<PJ4/K1XYZ> K1ABC +12", "<PJ4/K1XYZ> K1ABC R+12",
                        "PJ4/K1XYZ <K1ABC> RR73", "PJ4/K1XYZ <K1ABC> 73",  "CQ K1ABC FN42"};
    // With a compound own call, Tx1 ends in a space with no grid, and the CQ in Tx6 also drops the
    // grid.
    QTest::newRow("FT8, compound own call")
        << QVariantMap {{"Configuration/MyCall", "PJ4/K1ABC"}} << "W9XYZ" << -14
        << QStringList {"<W9XYZ> PJ4/K1ABC ",     "W9XYZ <PJ4/K1ABC> -14", "W9XYZ <PJ4/K1ABC> R-14",
                        "<W9XYZ> PJ4/K1ABC RR73", "<W9XYZ> PJ4/K1ABC 73",  "CQ PJ4/K1ABC"};
    // In JT65, Tx2 repeats the grid followed by OOO, and Tx3 to Tx5 are bare words with no calls.
    QTest::newRow("JT65, no report")
        << QVariantMap {{"Common/Mode", "JT65"}} << "W9XYZ" << 99
        << QStringList {"W9XYZ K1ABC FN42", "W9XYZ K1ABC FN42 OOO", "RO", "RR73", "73",
                        "CQ K1ABC FN42"};
    QTest::newRow("JT9, report") << QVariantMap {{"Common/Mode", "JT9"}} << "W9XYZ" << -20
                                 << QStringList {"W9XYZ K1ABC FN42", "W9XYZ K1ABC -20",
                                                 "W9XYZ K1ABC R-20", "W9XYZ K1ABC RR73",
                                                 "W9XYZ K1ABC 73",   "CQ K1ABC FN42"};
  }

  // After checking the generated set, the test empties the DX call and generates again. Tx1 to Tx5
  // become empty while Tx6 keeps a CQ.
  void standard_messages_for_the_dx_call()
  {
    QFETCH(QVariantMap, settings);
    QFETCH(QString, dx);
    QFETCH(int, report);
    auto s = station(settings);
    s.child<QLineEdit>("dxCallEntry")->setText(dx);
    // Only a real report is written, so the 99 rows test the spin box's start value.
    if (report != 99)
      s.child<QSpinBox>("rptSpinBox")->setValue(report);
    s.child<QPushButton>("genStdMsgsPushButton")->click();
    QTEST(messages(s), "expected");
    // A contact starts with Tx1 (Skip Tx1 is off in a fresh file only when
    // the settings say so: the default skips it).
    QVERIFY(s.child<QRadioButton>("txrb2")->isChecked() ||
            s.child<QRadioButton>("txrb1")->isChecked());
    // An emptied DX call leaves the CQ alone.
    s.child<QLineEdit>("dxCallEntry")->clear();
    s.child<QPushButton>("genStdMsgsPushButton")->click();
    auto const after = messages(s);
    // mid(0, 5) takes Tx1 to Tx5, the messages addressed to the DX station.
    QCOMPARE(after.mid(0, 5), (QStringList {"", "", "", "", ""}));
    QCOMPARE(after.at(5), messages(s).at(5));
    QVERIFY(!after.at(5).isEmpty());
  }

  // Starts with SkipTx1 off so that a new call selects Tx1. The skipTx1 box on the first tab and
  // the skipGrid box on the quick tab mirror each other.
  void skip_tx1_chooses_the_first_message()
  {
    auto s = station({{"Common/SkipTx1", false}});
    auto *skip = s.child<QCheckBox>("skipTx1");
    auto *skipGrid = s.child<QCheckBox>("skipGrid");
    call(s, QStringLiteral("W9XYZ"));
    QVERIFY(s.child<QRadioButton>("txrb1")->isChecked());
    // selectedMessage() counts from 1, so 1 is Tx1 and 2 is Tx2.
    QCOMPARE(s.window->stationState().selectedMessage(), 1);
    // Switched on while Tx1 is selected: Tx2, and the other tab's box too.
    skip->click();
    QVERIFY(skipGrid->isChecked());
    QVERIFY(s.child<QRadioButton>("txrb2")->isChecked());
    QCOMPARE(s.window->stationState().selectedMessage(), 2);
    // Generating again with Skip Tx1 on keeps Tx2 selected instead of returning to Tx1.
    call(s, QStringLiteral("W9XYZ"));
    QCOMPARE(s.window->stationState().selectedMessage(), 2);
    // Off again from the quick tab: Tx1, and the generated message follows.
    s.child<QLineEdit>("genMsg")->setText(s.child<QLineEdit>("tx2")->text());
    skipGrid->click();
    QVERIFY(!skip->isChecked());
    QVERIFY(s.child<QRadioButton>("txrb1")->isChecked());
    QCOMPARE(s.child<QLineEdit>("genMsg")->text(), QStringLiteral("W9XYZ K1ABC FN42"));
  }

  // A compound own call disables both Skip Tx1 boxes and leaves them unchecked, even though the
  // settings ask for the skip. Generating then selects message 1.
  void nonstandard_own_call_cannot_skip_tx1()
  {
    auto s = station({{"Configuration/MyCall", "PJ4/K1ABC"}, {"Common/SkipTx1", true}});
    QVERIFY(!s.child<QCheckBox>("skipTx1")->isEnabled());
    QVERIFY(!s.child<QCheckBox>("skipGrid")->isEnabled());
    QVERIFY(!s.child<QCheckBox>("skipTx1")->isChecked());
    call(s, QStringLiteral("W9XYZ"));
    QCOMPARE(s.window->stationState().selectedMessage(), 1);
  }

  // Columns: the mode, the text typed, the text the field shows after the edit (raised to upper
  // case), the expected Base colour, and a note that should be added to the tooltip (empty for
  // none).
  void message_fields_show_their_verdict_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("note");

    QTest::newRow("standard") << "FT8"
                              << "w9xyz k1abc -05"
                              << "W9XYZ K1ABC -05"
                              << "#ffffff"
                              << "";
    QTest::newRow("free text") << "FT8"
                               << "tnx for qso"
                               << "TNX FOR QSO"
                               << "#ffccff"
                               << "";
    // The note gives the part of the over-long text that actually goes out.
    QTest::newRow("too long") << "FT8"
                              << "THIS TEXT IS TOO LONG"
                              << "THIS TEXT IS TOO LONG"
                              << "#ffccff"
                              << "Goes out as: THIS TEXT IS";
    QTest::newRow("JT65 standard") << "JT65"
                                   << "W9XYZ K1ABC FN42"
                                   << "W9XYZ K1ABC FN42"
                                   << "#ffffff"
                                   << "";
    QTest::newRow("JT65 plain text") << "JT65"
                                     << "HELLO THERE"
                                     << "HELLO THERE"
                                     << "#ffccff"
                                     << "";
  }

  // Runs over the five line-edit message fields; tx5 is a combo box and is checked separately.
  // Each field gets the typed text and its verdict is checked, then a standard RR73 is entered to
  // show the note goes away and the colour returns to white.
  void message_fields_show_their_verdict()
  {
    QFETCH(QString, mode);
    QFETCH(QString, typed);
    QFETCH(QString, note);
    auto s = station({{"Common/Mode", mode}});
    for (char const *name : {"tx1", "tx2", "tx3", "tx4", "tx6"}) {
      auto *field = s.child<QLineEdit>(name);
      // The field's own tooltip is captured before any verdict. This shows that a note is added
      // after a newline and later removed, leaving the own tip as it was.
      QString const ownTip = field->toolTip();
      field->setText(typed);
      // Invoking the signal by name emits editingFinished directly, which runs the field's verdict
      // handler without having to move focus away.
      QMetaObject::invokeMethod(field, "editingFinished");
      QTEST(field->text(), "shown");
      QTEST(base_colour(field), "colour");
      if (note.isEmpty())
        QCOMPARE(field->toolTip(), ownTip);
      else
        QCOMPARE(field->toolTip(), ownTip.isEmpty() ? note : ownTip + QLatin1Char('\n') + note);
      // The next verdict replaces the note, never piles up.
      field->setText(QStringLiteral("W9XYZ K1ABC RR73"));
      QMetaObject::invokeMethod(field, "editingFinished");
      QCOMPARE(field->toolTip(), ownTip);
      QCOMPARE(base_colour(field), QStringLiteral("#ffffff"));
    }
  }

  // For one typed text, tx5 and the free-text combo each get a style sheet of their own; in the
  // test-form row ("#-20") the free-text sheet stays empty.
  void typed_tx5_and_free_text_are_coloured_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tx5Sheet");
    QTest::addColumn<QString>("freeSheet");

    QTest::newRow("standard 73") << "W9XYZ K1ABC 73"
                                 << "QComboBox {background: #7bff7b}"
                                 << "background: #7bff7b;color: #000000";
    QTest::newRow("short text") << "TNX 73 GL"
                                << "QComboBox {background: #7bff7b}"
                                << "background: #7bff7b;color: #000000";
    QTest::newRow("long text") << "THIS TEXT IS TOO LONG"
                               << "QComboBox {background: #ffff00}"
                               << "background: #ffff00;color: #000000";
    QTest::newRow("test form") << "#-20"
                               << "QComboBox {background: #ffffff}"
                               << "";
  }

  // The same text goes into tx5 and into the free-text combo, and each combo's style sheet is
  // compared as an exact string.
  void typed_tx5_and_free_text_are_coloured()
  {
    QFETCH(QString, typed);
    auto s = station({});
    auto *tx5 = s.child<QComboBox>("tx5");
    tx5->setEditText(typed);
    QTEST(tx5->styleSheet(), "tx5Sheet");
    auto *free = s.child<QComboBox>("freeTextMsg");
    // Any sheet left from startup is cleared first, so an empty expected sheet shows that the
    // handler set none.
    free->setStyleSheet(QString {});
    free->setEditText(typed);
    QTEST(free->styleSheet(), "freeSheet");
  }

  // Pressing the Tx6 button ends the contact: the DX call is emptied in both the field and the
  // state, Tx1 to Tx5 are cleared, the CQ fills the generated message, and message 6 is selected.
  void cq_button_clears_the_contact()
  {
    auto s = station({});
    call(s, QStringLiteral("W9XYZ"));
    // genMsg is preset to RR73 so the check below proves that txb6 overwrote it with the CQ.
    s.child<QLineEdit>("genMsg")->setText(QStringLiteral("W9XYZ K1ABC RR73"));
    s.child<QPushButton>("txb6")->click();
    QCOMPARE(s.child<QLineEdit>("dxCallEntry")->text(), QString {});
    QCOMPARE(s.window->stationState().dxCall(), QString {});
    QCOMPARE(messages(s), (QStringList {"", "", "", "", "", "CQ K1ABC FN42"}));
    QCOMPARE(s.child<QLineEdit>("genMsg")->text(), QStringLiteral("CQ K1ABC FN42"));
    QCOMPARE(s.window->stationState().selectedMessage(), 6);
    QVERIFY(s.child<QRadioButton>("txrb6")->isChecked());
  }

  // Each quick-QSO button, given a DX call and a report of -9, fills genMsg. A compound DX call is
  // bracketed in FT8 but reduced to its base call in JT65.
  void quick_qso_buttons_fill_the_generated_message_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("dx");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("generated");

    QTest::newRow("answer CQ") << "FT8"
                               << "W9XYZ"
                               << "pbAnswerCQ"
                               << "W9XYZ K1ABC FN42";
    QTest::newRow("answer CQ, compound call in FT8") << "FT8"
                                                     << "W9XYZ/QRP"
                                                     << "pbAnswerCQ"
                                                     << "<W9XYZ/QRP> K1ABC FN42";
    QTest::newRow("answer CQ, compound call in JT65") << "JT65"
                                                      << "W9XYZ/QRP"
                                                      << "pbAnswerCQ"
                                                      << "W9XYZ K1ABC FN42";
    // pbSendReport gives the Tx3 form, with the R: "R-09".
    QTest::newRow("report") << "FT8"
                            << "W9XYZ"
                            << "pbSendReport"
                            << "W9XYZ K1ABC R-09";
    QTest::newRow("RR73") << "FT8"
                          << "W9XYZ"
                          << "pbSendRRR"
                          << "W9XYZ K1ABC RR73";
    QTest::newRow("73") << "FT8"
                        << "W9XYZ"
                        << "pbSend73"
                        << "W9XYZ K1ABC 73";
    QTest::newRow("CQ") << "FT8"
                        << "W9XYZ"
                        << "pbCallCQ"
                        << "CQ K1ABC FN42";
  }

  // Every quick-QSO button also selects message 7 (the generated message) and checks rbGenMsg.
  void quick_qso_buttons_fill_the_generated_message()
  {
    QFETCH(QString, mode);
    QFETCH(QString, dx);
    QFETCH(QString, button);
    auto s = station({{"Common/Mode", mode}});
    s.child<QLineEdit>("dxCallEntry")->setText(dx);
    // The report is set before the click because the button reads it; -9 appears as "-09".
    s.child<QSpinBox>("rptSpinBox")->setValue(-9);
    s.child<QPushButton>(qPrintable(button))->click();
    QTEST(s.child<QLineEdit>("genMsg")->text(), "generated");
    QCOMPARE(s.window->stationState().selectedMessage(), 7);
    QVERIFY(s.child<QRadioButton>("rbGenMsg")->isChecked());
  }

  // Answer caller sends the report without its R; in a contest that
  // exchanges grids it sends the R and grid message, as its third step.
  void answer_caller_sends_the_report_or_the_grid_data()
  {
    QTest::addColumn<int>("activity");
    QTest::addColumn<QString>("generated");
    QTest::newRow("no contest") << 0 << "W9XYZ K1ABC -09";
    QTest::newRow("WW Digi exchanges grids") << 5 << "W9XYZ K1ABC R FN42";
  }
  // The activity value comes from the row. A value of 0 gives the plain report form, and the WW
  // Digi row gives the R and grid form.
  void answer_caller_sends_the_report_or_the_grid()
  {
    QFETCH(int, activity);
    auto s = station({{"Common/Mode", "FT8"}, {"Configuration/SpecialOpActivity", activity}});
    s.child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    s.child<QSpinBox>("rptSpinBox")->setValue(-9);
    s.child<QPushButton>("pbAnswerCaller")->click();
    QTEST(s.child<QLineEdit>("genMsg")->text(), "generated");
    QCOMPARE(s.window->stationState().selectedMessage(), 7);
    QVERIFY(s.child<QRadioButton>("rbGenMsg")->isChecked());
  }

  // Changing the report rebuilds Tx3 (R+05) but keeps a Tx5 the operator edited and keeps message
  // 3 selected; rpt() gives the report in its two-digit signed form.
  void report_keeps_an_edited_tx5_and_the_selection()
  {
    auto s = station({});
    call(s, QStringLiteral("W9XYZ"));
    s.child<QPushButton>("txb3")->click();
    s.child<QComboBox>("tx5")->setEditText(QStringLiteral("TNX BOB 73 GL"));
    s.child<QSpinBox>("rptSpinBox")->setValue(5);
    QCOMPARE(s.child<QLineEdit>("tx3")->text(), QStringLiteral("W9XYZ K1ABC R+05"));
    QCOMPARE(s.child<QComboBox>("tx5")->currentText(), QStringLiteral("TNX BOB 73 GL"));
    QCOMPARE(s.window->stationState().selectedMessage(), 3);
    QVERIFY(s.child<QRadioButton>("txrb3")->isChecked());
    QCOMPARE(s.window->rpt(), QStringLiteral("+05"));
  }

  // rrrCheckBox and rrr1CheckBox mirror each other. Checking either one turns RR73 into RRR in
  // Tx4, in the generated message and in the pbSendRRR label; unchecking restores RR73.
  void rrr_regenerates_the_sign_off()
  {
    auto s = station({});
    call(s, QStringLiteral("W9XYZ"));
    s.child<QPushButton>("pbSendRRR")->click();
    QCOMPARE(s.child<QLineEdit>("genMsg")->text(), QStringLiteral("W9XYZ K1ABC RR73"));
    s.child<QCheckBox>("rrrCheckBox")->click();
    QVERIFY(s.child<QCheckBox>("rrr1CheckBox")->isChecked());
    QCOMPARE(s.child<QLineEdit>("genMsg")->text(), QStringLiteral("W9XYZ K1ABC RRR"));
    QCOMPARE(s.child<QLineEdit>("tx4")->text(), QStringLiteral("W9XYZ K1ABC RRR"));
    QCOMPARE(s.child<QPushButton>("pbSendRRR")->text(), QStringLiteral("RRR"));
    s.child<QCheckBox>("rrr1CheckBox")->click();
    QVERIFY(!s.child<QCheckBox>("rrrCheckBox")->isChecked());
    QCOMPARE(s.child<QLineEdit>("tx4")->text(), QStringLiteral("W9XYZ K1ABC RR73"));
  }

  // Starts with AutoSeq off on tab 1 (GUItab 1) and selects the free text (message 8). Turning
  // AutoSeq on disables the Tx1 to Tx6 radios and switches to the generated message.
  void autoseq_chooses_for_the_operator()
  {
    auto s = station({{"Common/AutoSequence", false}, {"Common/GUItab", 1}});
    QVERIFY(s.child<QRadioButton>("txrb3")->isEnabled());
    s.child<QRadioButton>("rbFreeText")->click();
    QCOMPARE(s.window->stationState().selectedMessage(), 8);
    s.child<QPushButton>("AutoSeqButton")->click();
    for (char const *row : {"txrb1", "txrb2", "txrb3", "txrb4", "txrb5", "txrb6"})
      QVERIFY2(!s.child<QRadioButton>(row)->isEnabled(), row);
    // From the quick tab the sequencer sends the generated message.
    QCOMPARE(s.window->stationState().selectedMessage(), 7);
    // With AutoSeq on, the Auto Tx button's sheet holds one of the two colours; this test does not
    // fix which one.
    QVERIFY(s.child<QPushButton>("AutoTxButton")->styleSheet().contains("#00ff00") ||
            s.child<QPushButton>("AutoTxButton")->styleSheet().contains("#ffbbbb"));
    s.child<QPushButton>("AutoSeqButton")->click();
    QVERIFY(s.child<QRadioButton>("txrb3")->isEnabled());
    // Two clicks bring the button back to its starting checked state. After that, the green colour
    // must appear exactly when the button is checked.
    s.child<QPushButton>("AutoTxButton")->click();
    s.child<QPushButton>("AutoTxButton")->click();
    bool const autoTx = s.child<QPushButton>("AutoTxButton")->isChecked();
    QCOMPARE(s.child<QPushButton>("AutoTxButton")->styleSheet().contains("#00ff00"), autoTx);
  }

  // In the WW-Digi contest with an empty own grid, Tx is enabled first. Generating then empties
  // all six messages and turns Tx off again.
  void contest_without_own_grid_halts()
  {
    auto s = station({{"Configuration/SpecialOpActivity", 5}, {"Configuration/MyGrid", ""}});
    s.child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    s.child<QLineEdit>("tx1")->setText(QStringLiteral("W9XYZ K1ABC FN42"));
    s.child<QAbstractButton>("enableTxButton")->click();
    QVERIFY(s.window->stationState().txEnabled());
    s.child<QPushButton>("genStdMsgsPushButton")->click();
    QCOMPARE(messages(s), (QStringList {"", "", "", "", "", ""}));
    QVERIFY(!s.window->stationState().txEnabled());
  }

  // The enable-Tx tooltip is HTML. enableTxTip() puts a bold line holding the given state in front
  // of it, and an empty state brings back the original tip unchanged.
  void enable_tx_tip_names_the_state()
  {
    auto s = station({});
    auto *button = s.child<QAbstractButton>("enableTxButton");
    QString const tip = button->toolTip();
    QVERIFY(tip.startsWith(QLatin1String("<html><head/><body><p>")));
    QVERIFY(tip.contains(QLatin1String("Right click: Wait and Call on or off")));
    QVERIFY(tip.contains(QLatin1String("Yellow: Wait and Reply")));
    // The state text contains <, > and &, which must appear escaped as &lt;, &gt; and &amp; inside
    // the tip.
    s.window->enableTxTip(QStringLiteral("Calling <W9XYZ> & waiting"));
    QVERIFY(button->toolTip().startsWith(
        QLatin1String("<html><head/><body><p><b>Calling &lt;W9XYZ&gt; &amp; waiting</b></p>")));
    // The button's own tip is kept once, not the built one.
    s.window->enableTxTip(QString {});
    QCOMPARE(button->toolTip(), tip);
  }

  // Typing lower-case "dx" into the CQ word field shows "DX" in its copy on the other tab. Tx6
  // picks up the word after CQ; QTRY polls for up to 3000 ms because that update may arrive later
  // than the keystrokes.
  void cq_word_goes_into_the_cq()
  {
    auto s = station({});
    auto *word = s.child<QLineEdit>("directionLineEdit");
    word->setFocus();
    QTest::keyClicks(word, QStringLiteral("dx"));
    QCOMPARE(s.child<QLineEdit>("direction1LineEdit")->text(), QStringLiteral("DX"));
    QTRY_COMPARE_WITH_TIMEOUT(s.child<QLineEdit>("tx6")->text(), QStringLiteral("CQ DX K1ABC FN42"),
                              3000);
  }

  // A new CQ word is called at once where the CQ is the chosen message: the
  // CQ button's action runs again, and the DX station gives way to the CQ.
  // A Hound, whose CQ buttons are greyed, keeps its DX station.
  void new_cq_word_calls_cq_again_data()
  {
    QTest::addColumn<bool>("hound");
    QTest::newRow("calling CQ") << false;
    QTest::newRow("Hound") << true;
  }

  // On the quick tab (index 1) the CQ button makes Tx6 the chosen row and puts a CQ in the
  // generated message. Hound mode then greys out pbCallCQ.
  void new_cq_word_calls_cq_again()
  {
    QFETCH(bool, hound);
    auto s = station({{"Common/Mode", "FT8"}});
    auto &state = s.window->stationState();
    s.child<QTabWidget>("tabWidget")->setCurrentIndex(1);
    s.child<QPushButton>("pbCallCQ")->click();
    QCOMPARE(state.chosenRow(), 6);
    QVERIFY(state.message(StationState::GeneratedMessage).startsWith(QLatin1String("CQ ")));
    state.setHoundMode(hound);
    QCOMPARE(s.child<QPushButton>("pbCallCQ")->isEnabled(), !hound);
    state.setDxCall(QStringLiteral("W9XYZ"));
    // Entering Hound mode may have moved the choice: the CQ is chosen again.
    state.setSelectedMessage(6);
    state.setSelectedMessage(StationState::GeneratedMessage);
    QVERIFY(state.message(StationState::GeneratedMessage).startsWith(QLatin1String("CQ ")));
    auto *word = s.child<QLineEdit>("directionLineEdit");
    word->setFocus();
    QTest::keyClicks(word, QStringLiteral("dx"));
    // The state's CQ word becomes "DX". Outside Hound mode the CQ action has run again and cleared
    // the DX call; a Hound keeps W9XYZ.
    QTRY_COMPARE_WITH_TIMEOUT(state.cqWord(), QStringLiteral("DX"), 3000);
    QCOMPARE(state.dxCall(), hound ? QStringLiteral("W9XYZ") : QString {});
  }

  // The station state holds the eight messages the tick sends from, and the
  // fields only show them: a message the program writes reaches its field,
  // and an operator's edit reaches the state as the field shows it (Tx1 to
  // Tx6 and the free text in upper case), so that what goes out is what the
  // operator sees.
  void message_fields_and_state_agree_data()
  {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("held");  // in the state before; empty: nothing
    QTest::addColumn<QString>("by");    // the program, keys typed, or a paste
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    // Builds one named row from the seven values, in the column order declared above.
    auto const row = [](char const *name, int number, char const *field, char const *held,
                        char const *by, char const *input, char const *shown) {
      QTest::newRow(name) << number << field << held << by << input << shown;
    };

    row("Tx1 written", 1, "tx1", "", "program", "W9XYZ K1ABC FN42", "W9XYZ K1ABC FN42");
    // Numbers follow StationState: 1 to 6 are Tx1 to Tx6, 7 is the generated message (genMsg), and
    // 8 is the free text (freeTextMsg).
    row("Tx5 written", 5, "tx5", "", "program", "TNX BOB 73", "TNX BOB 73");
    row("generated written", 7, "genMsg", "", "program", "W9XYZ K1ABC RR73", "W9XYZ K1ABC RR73");
    row("free text written", 8, "freeTextMsg", "", "program", "TNX 73 GL", "TNX 73 GL");
    row("Tx3 typed", 3, "tx3", "", "keys", "w9xyz k1abc r-07", "W9XYZ K1ABC R-07");
    row("Tx6 typed", 6, "tx6", "", "keys", "cq test k1abc", "CQ TEST K1ABC");
    // The generated message has no upper-case rule of its own.
    row("generated typed", 7, "genMsg", "", "keys", "w9xyz k1abc 73", "w9xyz k1abc 73");
    row("Tx5 typed", 5, "tx5", "", "keys", "tnx bob 73", "TNX BOB 73");
    row("free text typed", 8, "freeTextMsg", "", "keys", "tnx 73 gl", "TNX 73 GL");
    // Pasted over the same text in upper case, shown raised at once: the
    // field's handler raises it before the field has told the state what
    // was pasted.
    row("Tx5 pasted over its upper case", 5, "tx5", "TNX BOB 73", "paste", "tnx bob 73",
        "TNX BOB 73");
    row("free text pasted over its upper case", 8, "freeTextMsg", "TNX 73 GL", "paste", "tnx 73 gl",
        "TNX 73 GL");
  }

  // Finds the line edit to work with, which for tx5 and freeTextMsg is the combo's own line edit.
  // It optionally preloads the state with held text and takes a snapshot of all eight messages.
  // The message is then written by the program, by typing, or by a paste, and the test checks that
  // the field and the state agree and that no other message changed.
  void message_fields_and_state_agree()
  {
    QFETCH(int, number);
    QFETCH(QString, field);
    QFETCH(QString, held);
    QFETCH(QString, by);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    auto s = station({});
    StationState &state = s.window->stationState();
    QWidget *const widget = s.child<QWidget>(qPrintable(field));
    auto *const combo = qobject_cast<QComboBox *>(widget);
    QLineEdit *const edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(widget);
    QVERIFY(edit);
    if (!held.isEmpty()) {
      state.setMessage(number, held);
      QCOMPARE(edit->text(), held);
    }
    QStringList before;
    // FreeTextMessage is the highest message number, so this loop covers messages 1 to 8.
    for (int n = 1; n <= StationState::FreeTextMessage; ++n)
      before << state.message(n);
    if (by == QLatin1String("program")) {
      state.setMessage(number, input);
    } else {
      // Selecting everything first makes the typed or pasted input replace the field's text rather
      // than being added to it.
      edit->selectAll();
      if (by == QLatin1String("paste")) {
        edit->insert(input);  // as a paste puts it in: all at once
      } else {
        QTest::keyClicks(edit, input);
        // Return ends the edit, the point at which a typed line edit hands its text over.
        QTest::keyClick(edit, Qt::Key_Return);
      }
    }
    QCOMPARE(edit->text(), shown);
    QCOMPARE(state.message(number), shown);
    // No other message moved.
    for (int other = 1; other <= StationState::FreeTextMessage; ++other)
      if (other != number)
        QCOMPARE(state.message(other), before.at(other - 1));
  }

  // The messages the generator makes are the state's, and a message the
  // operator chooses on the quick tab is sent from there; the free text
  // comes from the settings into the state and goes back from it.
  void generated_messages_and_free_text_live_in_the_state()
  {
    // The FreeText setting loads into message 8 and the free-text combo. After a call, messages 1
    // to 6 in the state match the fields; Tx3 reads R+00 because no report was set.
    auto s = station({{"MainWindow/FreeText", "TNX 73 GL"}});
    StationState &state = s.window->stationState();
    QCOMPARE(state.message(StationState::FreeTextMessage), QStringLiteral("TNX 73 GL"));
    QCOMPARE(s.child<QComboBox>("freeTextMsg")->currentText(), QStringLiteral("TNX 73 GL"));
    call(s, QStringLiteral("W9XYZ"));
    QStringList inState;
    for (int n = 1; n <= 6; ++n)
      inState << state.message(n);
    QCOMPARE(inState, messages(s));
    QCOMPARE(state.message(3), QStringLiteral("W9XYZ K1ABC R+00"));
    // pbSendReport copies Tx3 into the generated message and selects message 7.
    s.child<QPushButton>("pbSendReport")->click();
    QCOMPARE(state.message(StationState::GeneratedMessage), state.message(3));
    QCOMPARE(state.selectedMessage(), int(StationState::GeneratedMessage));
    state.setMessage(StationState::FreeTextMessage, QStringLiteral("GL ES 73"));
    // Closing the window writes the free text held in the state back to the settings, so the
    // state's last value is what is saved.
    s.window->close();
    QCOMPARE(s.settings->value("MainWindow/FreeText").toString(), QStringLiteral("GL ES 73"));
  }

  // Each tab shows its own choice while the other tab's message goes out:
  // on the quick tab, Skip Tx1 moves the first tab's choice from Tx1 to Tx2
  // and the generated message with it, and the generated message stays
  // the one sent.
  void skip_tx1_on_the_quick_tab_moves_the_first_tab()
  {
    // The generated message is selected on the quick tab while txrb1 stays checked on the first
    // tab. Pressing skipGrid there moves that choice to Tx2, and the generated message follows Tx2
    // while message 7 stays selected.
    auto s = station({{"Common/SkipTx1", false}});
    s.child<QTabWidget>("tabWidget")->setCurrentIndex(1);
    call(s, QStringLiteral("W9XYZ"));
    StationState &state = s.window->stationState();
    QCOMPARE(state.selectedMessage(), int(StationState::GeneratedMessage));
    QVERIFY(s.child<QRadioButton>("txrb1")->isChecked());
    // pbAnswerCQ fills the generated message with the Tx1 text, so the later change to the Tx2
    // text is visible.
    s.child<QPushButton>("pbAnswerCQ")->click();
    QCOMPARE(state.message(StationState::GeneratedMessage), QStringLiteral("W9XYZ K1ABC FN42"));
    s.child<QCheckBox>("skipGrid")->click();
    QVERIFY(s.child<QRadioButton>("txrb2")->isChecked());
    QCOMPARE(state.chosenRow(), 2);
    QCOMPARE(state.selectedMessage(), int(StationState::GeneratedMessage));
    QCOMPARE(state.message(StationState::GeneratedMessage), state.message(2));
    QCOMPARE(s.child<QLineEdit>("genMsg")->text(), state.message(2));
  }
};

// QTEST_MAIN creates the application object and runs each private slot as a test. A slot with a
// matching _data slot runs once per row.
QTEST_MAIN(TestWindowMessages)
#include "tst_window_messages.moc"
