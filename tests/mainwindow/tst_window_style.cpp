// SPDX-License-Identifier: GPL-3.0-or-later
// The style sheets of the main window's buttons, labels and fields in the
// light and the dark style: the exact texts the controls receive.

#include <QtTest>

#include "core/radio.h"
#include "mainwindow/look/style/window_style.h"

// Every case calls a window_style function with plain values and compares the whole style text it
// returns. Each case builds its expected text from a template here or inline, so one changed
// character fails that case. No widget is created.
class TestWindowStyle : public QObject
{
  Q_OBJECT

  static QString sheet3(char const *templ, char const *a, char const *b, char const *c)
  {
    // The three colours fill %1, %2 and %3 in one arg() call. A multi-argument arg() fills them in
    // a single pass, so text already put in is not searched again for later markers.
    return QString::fromLatin1(templ).arg(QLatin1String(a), QLatin1String(b), QLatin1String(c));
  }

  // The on template differs from the off one only by "border-radius: 5px;", which is 19
  // characters.
  static constexpr char const *auto_seq_on =
      "QPushButton {color: %1;background: %2;border-style: solid;border-width: 1px;border-radius: "
      "5px;border-color: %3;min-width: 5em;padding: 3px}";
  static constexpr char const *auto_seq_off =
      "QPushButton {color: %1;background: %2;border-style: solid;border-width: 1px;border-color: "
      "%3;min-width: 5em;padding: 3px}";
  // This differs from auto_seq_on only in "min-width: 63px;padding: 0px" against "min-width:
  // 5em;padding: 3px". "63px" has one character more than "5em", so this template is one character
  // longer.
  static constexpr char const *enable_on =
      "QPushButton {color: %1;background: %2;border-style: solid;border-width: 1px;border-radius: "
      "5px;border-color: %3;min-width: 63px;padding: 0px}";
  static constexpr char const *enable_off =
      "QPushButton {color: %1;background: %2;border-style: solid;border-width: 1px;border-color: "
      "%3;min-width: 63px;padding: 0px}";

private slots:
  // These lengths pin the templates. A slip in one then fails here by name instead of in every
  // data row. Worked: 140 - 121 = 19 and 141 - 122 = 19, the border-radius part. 141 - 140 = 1,
  // the wider min-width value.
  void templates_have_their_lengths()
  {
    // The templates as the window shows them, before the colours go in.
    QCOMPARE(QString::fromLatin1(auto_seq_on).size(), 140);
    QCOMPARE(QString::fromLatin1(auto_seq_off).size(), 121);
    QCOMPARE(QString::fromLatin1(enable_on).size(), 141);
    QCOMPARE(QString::fromLatin1(enable_off).size(), 122);
  }

  // The rows fix an order of choices. Single shot sets the text colour and otherwise the style's
  // plain text colour is used. When on, the background is the same for every mode and the border
  // follows the plain text colour, even in single shot. When off, FT4, FT2 and MSK144 get one
  // background and the other modes a grey one. The border then takes the style's border grey.
  void auto_seq_button_data()
  {
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("single_shot");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("sheet");
    // JT65 is used while on to show that the mode does not change the on background.
    QTest::newRow("on, light") << true << false << "JT65" << false
                               << sheet3(auto_seq_on, "#000000", "#00ff00", "#000000");
    QTest::newRow("on, dark") << true << false << "FT8" << true
                              << sheet3(auto_seq_on, "#e6dcd2", "#004f00", "#e6dcd2");
    // The text turns blue in single shot, but the border keeps the plain text colour.
    QTest::newRow("on, single shot, light")
        << true << true << "FT8" << false << sheet3(auto_seq_on, "#0000ff", "#00ff00", "#000000");
    QTest::newRow("on, single shot, dark")
        << true << true << "FT8" << true << sheet3(auto_seq_on, "#93b8ff", "#004f00", "#e6dcd2");
    QTest::newRow("off, FT4, light") << false << false << "FT4" << false
                                     << sheet3(auto_seq_off, "#000000", "#ffbbbb", "#555555");
    QTest::newRow("off, MSK144, dark") << false << false << "MSK144" << true
                                       << sheet3(auto_seq_off, "#e6dcd2", "#8c0000", "#b9b9b9");
    QTest::newRow("off, JT65, light") << false << false << "JT65" << false
                                      << sheet3(auto_seq_off, "#000000", "#e0e0e0", "#555555");
    QTest::newRow("off, JT65, dark") << false << false << "JT65" << true
                                     << sheet3(auto_seq_off, "#e6dcd2", "#434343", "#b9b9b9");
    QTest::newRow("off, single shot, FT2, light")
        << false << true << "FT2" << false << sheet3(auto_seq_off, "#0000ff", "#ffbbbb", "#555555");
    QTest::newRow("off, single shot, WSPR-2, dark")
        << false << true << "WSPR-2" << true
        << sheet3(auto_seq_off, "#93b8ff", "#434343", "#b9b9b9");
    // The mode is compared with case: "ft8" falls to the grey background that JT65 gets.
    QTest::newRow("off, lower-case ft8 is no 77-bit mode")
        << false << false << "ft8" << false
        << sheet3(auto_seq_off, "#000000", "#e0e0e0", "#555555");
  }

  // The returned sheet must match the expected text exactly, so spaces and semicolons count as
  // much as the colours.
  void auto_seq_button()
  {
    QFETCH(bool, on);
    QFETCH(bool, single_shot);
    QFETCH(QString, mode);
    QFETCH(bool, dark);
    QFETCH(QString, sheet);
    QCOMPARE(window_style::auto_seq_sheet(on, single_shot, mode, dark), sheet);
  }

  // The number grows by 4 only for priorities 2 and 3 with search on: 2 becomes 6 and 3 becomes 7.
  // Priorities 0 and 1 keep their value with search on. An exclusion by the contest keeps the
  // plain number.
  void auto_seq_caption_data()
  {
    QTest::addColumn<int>("priority");
    QTest::addColumn<bool>("search");
    QTest::addColumn<bool>("excluded");
    QTest::addColumn<int>("number");
    QTest::newRow("none") << 0 << false << false << 0;
    QTest::newRow("none, search on") << 0 << true << false << 0;
    // Search on does not change priority 1. Only the mid and end priorities move.
    QTest::newRow("first, search on stays 1") << 1 << true << false << 1;
    QTest::newRow("mid") << 2 << false << false << 2;
    QTest::newRow("mid, search") << 2 << true << false << 6;
    // Search is on here, but the exclusion wins and 2 stays 2.
    QTest::newRow("mid, search excluded by the contest") << 2 << true << true << 2;
    QTest::newRow("end, search") << 3 << true << false << 7;
    QTest::newRow("end") << 3 << false << false << 3;
  }

  void auto_seq_caption()
  {
    QFETCH(int, priority);
    QFETCH(bool, search);
    QFETCH(bool, excluded);
    QFETCH(int, number);
    QCOMPARE(window_style::auto_seq_label_number(priority, search, excluded), number);
  }

  // The rows fix a precedence. Enable wins over everything, with a border equal to the text
  // colour. Next, wait_call 1 (armed) or 3 (listening) gives orange. Next, reply_armed gives
  // yellow. Otherwise the button is grey. wait_call 2 (calling) falls through to the next rule.
  void enable_tx_button_data()
  {
    QTest::addColumn<bool>("enable");
    QTest::addColumn<bool>("reply_armed");
    QTest::addColumn<int>("wait_call");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("sheet");
    // Reply armed and wait_call 1 are both set, and enable still decides the sheet.
    QTest::newRow("on beats wait and call")
        << true << true << 1 << false << sheet3(enable_on, "#000000", "#ff3c3c", "#000000");
    QTest::newRow("on, dark") << true << false << 0 << true
                              << sheet3(enable_on, "#e6dcd2", "#8c0000", "#e6dcd2");
    QTest::newRow("off, wait and call armed beats reply armed")
        << false << true << 1 << false << sheet3(enable_off, "#000000", "#ffa500", "#adadad");
    QTest::newRow("off, wait and call listening, dark")
        << false << false << 3 << true << sheet3(enable_off, "#e6dcd2", "#5c3b00", "#d4d4d4");
    QTest::newRow("off, wait and call calling is not orange")
        << false << false << 2 << false << sheet3(enable_off, "#000000", "#dcdcdc", "#adadad");
    QTest::newRow("off, reply armed")
        << false << true << 0 << false << sheet3(enable_off, "#000000", "#ffff00", "#adadad");
    // wait_call 2 does not colour the button, so reply_armed decides, here in the dark style.
    QTest::newRow("off, reply armed, dark")
        << false << true << 2 << true << sheet3(enable_off, "#e6dcd2", "#454500", "#d4d4d4");
    QTest::newRow("off") << false << false << 0 << false
                         << sheet3(enable_off, "#000000", "#dcdcdc", "#adadad");
    QTest::newRow("off, dark") << false << false << 0 << true
                               << sheet3(enable_off, "#e6dcd2", "#434343", "#d4d4d4");
  }

  // wait_call is passed as an int, so its states 0 to 3 are compared as numbers.
  void enable_tx_button()
  {
    QFETCH(bool, enable);
    QFETCH(bool, reply_armed);
    QFETCH(int, wait_call);
    QFETCH(bool, dark);
    QFETCH(QString, sheet);
    QCOMPARE(window_style::enable_tx_sheet(enable, reply_armed, wait_call, dark), sheet);
  }

  // The background follows a precedence: hidden, then spotted, then configured, then not
  // configured. In the dark style, hidden and spotted share one colour. Spotted wins even when
  // configured is false.
  void spot_button_data()
  {
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("spotted");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("background");
    QTest::newRow("hidden first") << true << true << true << false << "#00ff00";
    QTest::newRow("hidden, dark") << true << false << false << true << "#004f00";
    QTest::newRow("spotted") << false << true << true << false << "#c4ffc4";
    QTest::newRow("spotted, dark") << false << true << false << true << "#004f00";
    QTest::newRow("configured") << false << false << true << false << "#c4c4ff";
    QTest::newRow("configured, dark") << false << false << true << true << "#0000e3";
    QTest::newRow("not configured") << false << false << false << false << "#aabec8";
    QTest::newRow("not configured, dark") << false << false << false << true << "#33454e";
  }

  void spot_button()
  {
    QFETCH(bool, hidden);
    QFETCH(bool, spotted);
    QFETCH(bool, configured);
    QFETCH(bool, dark);
    QFETCH(QString, background);
    // The text and border colours depend only on the dark flag. The background column alone
    // varies, and this template uses an outset border.
    auto const expected =
        QStringLiteral("QPushButton {color: %1;background: %2;border-style: outset;border-width: "
                       "1px;border-color: %3;padding: 3px}")
            .arg(dark ? "#e6dcd2" : "#000000", background, dark ? "#b9b9b9" : "#555555");
    QCOMPARE(window_style::spot_sheet(hidden, spotted, configured, dark), expected);
  }

  // The sheet carries only a background, with no space before the brace. Dark changes that one
  // colour.
  void send_message_button()
  {
    QCOMPARE(window_style::send_message_sheet(false),
             QStringLiteral("QPushButton{background: #88ff88}"));
    QCOMPARE(window_style::send_message_sheet(true),
             QStringLiteral("QPushButton{background: #004f00}"));
  }

  // The lamp keeps the head of its designed sheet and rewrites only the tail that starts at the
  // background entry. The test sets the head apart at 230 characters and checks that the tail
  // begins there.
  void rig_lamp_replaces_only_its_tail()
  {
    // The lamp's designed sheet: 230 characters of head, then its colours.
    QString const designed = QStringLiteral(
        "QPushButton {\n font-family: helvetica;\n font-size: 9pt;\n font-weight: bold;\n "
        "border-style: solid;\n border-width:1px;\n border-radius:10px;\n border-color: gray;\n "
        "max-width:20px;\n max-height:20px;\n min-width:20px;\n min-height:20px;\n "
        "background-color: white;\n color: black;\n}");
    // 271 characters in all: 230 of head plus the 41 characters from "background-color: white" to
    // the closing brace.
    QCOMPARE(designed.size(), 271);
    auto const head = designed.left(230);
    QVERIFY(designed.mid(230).startsWith(QLatin1String("background-color: white")));

    // The first call turns "background-color: white;" and "color: black;" into "background:" and
    // "color:" with the given colour and the light text colour.
    auto sheet = window_style::rig_lamp_sheet(designed, QStringLiteral("#ffa500"), false);
    QCOMPARE(sheet, head + QStringLiteral("background: #ffa500;\n color: #000000;\n}"));
    // Each call finds the tail left by the previous call and replaces it. After three calls the
    // sheet equals one call with the last colour, and the head never grows.
    for (auto const *colour : {"#00ff00", "#ff0000", "#00ff00"})
      sheet = window_style::rig_lamp_sheet(sheet, QLatin1String(colour), false);
    QCOMPARE(sheet, head + QStringLiteral("background: #00ff00;\n color: #000000;\n}"));
    // The dark flag converts the given colour to its dark shade and switches the text to the dark
    // style's text colour.
    sheet = window_style::rig_lamp_sheet(sheet, QStringLiteral("#ff0000"), true);
    QCOMPARE(sheet, head + QStringLiteral("background: #8c0000;\n color: #e6dcd2;\n}"));
    // An empty colour leaves the value empty.
    QCOMPARE(window_style::rig_lamp_sheet(sheet, QString {}, false),
             head + QStringLiteral("background: ;\n color: #000000;\n}"));
  }

  // The tail is found by its content, not by a fixed offset, so a head of any length survives.
  void rig_lamp_keeps_a_head_that_was_shortened()
  {
    // With Narrow controls on, the head loses its min-width; a fixed cut
    // at 230 characters would then cut into the colours.
    QString const narrowed =
        QStringLiteral("QPushButton {\n font-weight: bold;\n max-width:20px;\n min-height:20px;\n "
                       "background-color: white;\n color: black;\n}");
    auto const sheet = window_style::rig_lamp_sheet(narrowed, QStringLiteral("#00ff00"), false);
    QCOMPARE(sheet, QStringLiteral("QPushButton {\n font-weight: bold;\n max-width:20px;\n "
                                   "min-height:20px;\n background: #00ff00;\n color: #000000;\n}"));
    // "background" also occurs inside "background-color". A count of one shows the old entry was
    // replaced, not kept beside the new one.
    QCOMPARE(sheet.count(QLatin1String("background")), 1);
  }

  // Each mode maps to a light colour, and the dark column is that colour after the dark
  // conversion. Q65 and lower-case "jt65" get the same colour as FT8, which is the default for
  // names not in the list.
  void label_backgrounds_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("dark");
    QTest::newRow("FT8") << "FT8"
                         << "#6699ff"
                         << "#0038a7";
    QTest::newRow("unknown") << "Q65"
                             << "#6699ff"
                             << "#0038a7";
    QTest::newRow("JT9") << "JT9"
                         << "#ff99cc"
                         << "#870043";
    QTest::newRow("T10") << "T10"
                         << "#aaffff"
                         << "#004b4b";
    QTest::newRow("FT4") << "FT4"
                         << "#a99ee2"
                         << "#402f9c";
    QTest::newRow("FT2") << "FT2"
                         << "#ffacda"
                         << "#9f4c7a";
    QTest::newRow("MSK144") << "MSK144"
                            << "#ff6666"
                            << "#9f0606";
    QTest::newRow("JT65") << "JT65"
                          << "#66ff66"
                          << "#004f00";
    QTest::newRow("JT9+JT65") << "JT9+JT65"
                              << "#ffff66"
                              << "#454500";
    QTest::newRow("WSPR-2") << "WSPR-2"
                            << "#ff66ff"
                            << "#790079";
    QTest::newRow("case matters") << "jt65"
                                  << "#6699ff"
                                  << "#0038a7";
  }

  void label_backgrounds()
  {
    QFETCH(QString, mode);
    QFETCH(QString, light);
    QFETCH(QString, dark);
    // Only the mode's colour is computed here. Both sheets are built from it, so the dark shade
    // comes from the conversion inside label_background_sheet.
    auto const colour = window_style::mode_label_colour(mode);
    QCOMPARE(window_style::label_background_sheet(colour, false),
             "QLabel{background: " + light + "}");
    QCOMPARE(window_style::label_background_sheet(colour, true),
             "QLabel{background: " + dark + "}");
  }

  // An empty colour yields an empty string, which clears any sheet. An empty colour for the rig
  // lamp instead leaves an empty value in place.
  void label_background_rules()
  {
    // An empty colour removes the sheet rather than setting an empty one.
    QCOMPARE(window_style::label_background_sheet(QString {}, false), QString {});
    // For this input, dark mode replaces the band colour with a fixed one, and light mode returns
    // it unchanged.
    QCOMPARE(window_style::band_label_colour(QStringLiteral("#ff8000"), true),
             QStringLiteral("#66ccff"));
    QCOMPARE(window_style::band_label_colour(QStringLiteral("#ff8000"), false),
             QStringLiteral("#ff8000"));
    QCOMPARE(window_style::label_background_sheet(QStringLiteral("#fdedc5"), true),
             QStringLiteral("QLabel{background: #563f03}"));
    // Any non-empty call gives the marked colour. An empty call gives white, whose dark shade is
    // the base background seen in the other tests.
    QCOMPARE(window_style::last_logged_colour(QStringLiteral("K1ABC")), QStringLiteral("#7fff7f"));
    QCOMPARE(window_style::last_logged_colour(QString {}), QStringLiteral("#ffffff"));
    QCOMPARE(window_style::label_background_sheet(QStringLiteral("#7fff7f"), true),
             QStringLiteral("QLabel{background: #004f00}"));
  }

  // The border and the bar background depend only on the dark flag. The chunk colour depends on
  // transmitting and on dark.
  void progress_bar_data()
  {
    QTest::addColumn<bool>("transmitting");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("border");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("chunk");
    QTest::newRow("receiving, light") << false << false << "#555555"
                                      << "#ffffff"
                                      << "#00ff00";
    QTest::newRow("receiving, dark") << false << true << "#b9b9b9"
                                     << "#19232d"
                                     << "#004f00";
    QTest::newRow("transmitting, light") << true << false << "#555555"
                                         << "#ffffff"
                                         << "#ff0000";
    QTest::newRow("transmitting, dark") << true << true << "#b9b9b9"
                                        << "#19232d"
                                        << "#8c0000";
  }

  void progress_bar()
  {
    QFETCH(bool, transmitting);
    QFETCH(bool, dark);
    QFETCH(QString, border);
    QFETCH(QString, background);
    QFETCH(QString, chunk);
    QCOMPARE(window_style::progress_sheet(transmitting, dark),
             QStringLiteral("QProgressBar { border: 2px solid %1; border-radius: 5px; background: "
                            "%2; text-align: center; } QProgressBar::chunk { background: %3; "
                            "width: 1px; }")
                 .arg(border, background, chunk));
  }

  // swr is given in hundredths: 151 is shown as "swr\n1.51". Zero shows no text at all. Up to 150
  // the label has text but no sheet. From 151 to 200 it is yellow, and from 201 it is red. The
  // text colour follows the dark flag.
  void swr_label_data()
  {
    QTest::addColumn<unsigned>("swr");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("none") << 0u << false << ""
                          << "";
    QTest::newRow("1.00") << 100u << false << "swr\n1.00"
                          << "";
    // 150 is the last value without colours, so the yellow range starts at 151.
    QTest::newRow("1.50 has no colours") << 150u << false << "swr\n1.50"
                                         << "";
    QTest::newRow("1.51 yellow") << 151u << false << "swr\n1.51"
                                 << "QLabel{color: #000000; background-color: #ffff00}";
    QTest::newRow("2.00 yellow, dark") << 200u << true << "swr\n2.00"
                                       << "QLabel{color: #e6dcd2; background-color: #454500}";
    QTest::newRow("2.01 red") << 201u << false << "swr\n2.01"
                              << "QLabel{color: #000000; background-color: #ff0000}";
    QTest::newRow("9.99 red, dark") << 999u << true << "swr\n9.99"
                                    << "QLabel{color: #e6dcd2; background-color: #8c0000}";
  }

  void swr_label()
  {
    QFETCH(unsigned, swr);
    QFETCH(bool, dark);
    QFETCH(QString, text);
    QFETCH(QString, sheet);
    QCOMPARE(window_style::swr_text(swr), text);
    QCOMPARE(window_style::swr_sheet(swr, dark), sheet);
  }

  // The entry passes its colour through the dark conversion. White becomes the dark base
  // background and the logged colour becomes the dark green used for labels.
  void dx_call_entry()
  {
    QCOMPARE(window_style::dx_call_sheet(QStringLiteral("#ffffff"), false),
             QStringLiteral("QLineEdit {color: #000000; background: #ffffff}"));
    QCOMPARE(window_style::dx_call_sheet(QStringLiteral("#ffffff"), true),
             QStringLiteral("QLineEdit {color: #e6dcd2; background: #19232d}"));
    QCOMPARE(window_style::dx_call_sheet(QStringLiteral("#7fff7f"), true),
             QStringLiteral("QLineEdit {color: #e6dcd2; background: #004f00}"));
  }

  // distance is in Hz. Up to 9,999 the label keeps its normal colours, and from 10,000 it shows
  // the warning colours. The dark rows run the light colours through Radio::convert_dark, so they
  // follow that conversion rather than fixed values.
  void dial_label_data()
  {
    QTest::addColumn<quint64>("distance");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("text");
    QTest::newRow("on a working frequency") << quint64 {0} << false << "#e1e1e1"
                                            << "#0000ff";
    // 9,999 Hz is the last distance with the normal colours, and 10,000 Hz is the first with the
    // warning ones.
    QTest::newRow("9,999 Hz away") << quint64 {9999} << false << "#e1e1e1"
                                   << "#0000ff";
    QTest::newRow("10 kHz away") << quint64 {10000} << false << "#ff0000"
                                 << "#000000";
    QTest::newRow("12 kHz away, dark")
        << quint64 {12000} << true << Radio::convert_dark("#ff0000", true)
        << Radio::convert_dark("#000000", true);
    QTest::newRow("near, dark") << quint64 {500} << true << Radio::convert_dark("#e1e1e1", true)
                                << Radio::convert_dark("#0000ff", true);
  }
  void dial_label()
  {
    QFETCH(quint64, distance);
    QFETCH(bool, dark);
    QFETCH(QString, background);
    QFETCH(QString, text);
    QCOMPARE(window_style::dial_sheet(distance, dark),
             QStringLiteral("QLabel {font-family: MS Shell Dlg 2;font-size: 18pt;background: %1;"
                            "color: %2;}")
                 .arg(background, text));
  }

  // Levels 0 to 2 get a coloured lamp, and the dark style changes the text and border colours too.
  // Any other level, including 3 and -1, gets the neutral sheet in both styles.
  void timing_lamps_data()
  {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("sheet");
    auto const lamp = QStringLiteral("QLabel{color: %1; background: %2; border: 1px solid %3; "
                                     "border-radius: 3px; padding: 1px 4px}");
    auto const neutral =
        QStringLiteral("QLabel{border: 1px solid #808080; border-radius: 3px; padding: 1px 4px}");
    QTest::newRow("in time") << 0 << false << lamp.arg("#000000", "#c4f0c4", "#808080");
    QTest::newRow("in time, dark") << 0 << true << lamp.arg("#ffffff", "#1e6a1e", "#000000");
    QTest::newRow("late") << 1 << false << lamp.arg("#000000", "#fff0b0", "#808080");
    QTest::newRow("late, dark") << 1 << true << lamp.arg("#ffffff", "#7a6a1e", "#000000");
    QTest::newRow("too late") << 2 << false << lamp.arg("#000000", "#ffc4bc", "#808080");
    QTest::newRow("too late, dark") << 2 << true << lamp.arg("#ffffff", "#8a2a1e", "#000000");
    // The neutral sheet names no text or background colour, so the lamp shows the widget's own
    // colours.
    QTest::newRow("level 3") << 3 << false << neutral;
    QTest::newRow("level 3, dark") << 3 << true << neutral;
    QTest::newRow("negative") << -1 << true << neutral;
  }

  void timing_lamps()
  {
    QFETCH(int, level);
    QFETCH(bool, dark);
    QFETCH(QString, sheet);
    QCOMPARE(window_style::timing_lamp_style(level, dark), sheet);
  }

  // The field is the text being edited. The word is what was accepted from it. The background
  // shows the state. An empty field gets the base background and caption "CQ". "DX" and two digits
  // are accepted in any mode. A four-letter word like POTA is accepted only when is77 is set.
  // Accepted words go green with "CQ word" as caption. Other words, or typing, give yellow and
  // "CQ".
  void cq_word_data()
  {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("typing");
    QTest::addColumn<bool>("is77");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("caption");  // "-" leaves the caption
    QTest::newRow("empty") << ""
                           << "" << false << true << false << "#ffffff"
                           << "CQ";
    QTest::newRow("empty while typing, dark") << ""
                                              << "" << true << true << true << "#19232d"
                                              << "CQ";
    QTest::newRow("DX in FT8") << "DX"
                               << "DX" << false << true << false << "#82ff8c"
                               << "CQ DX";
    QTest::newRow("DX in JT65") << "DX"
                                << "DX" << false << false << false << "#82ff8c"
                                << "CQ DX";
    QTest::newRow("two digits count too") << "12"
                                          << "12" << false << false << false << "#82ff8c"
                                          << "CQ 12";
    QTest::newRow("POTA in FT8, dark") << "POTA"
                                       << "POTA" << false << true << true << "#004f06"
                                       << "CQ POTA";
    QTest::newRow("POTA in JT65") << "POTA"
                                  << "POTA" << false << false << false << "#fffa82"
                                  << "CQ";
    QTest::newRow("123 in FT8") << "123"
                                << "123" << false << true << false << "#fffa82"
                                << "CQ";
    QTest::newRow("five letters") << "ABCDE"
                                  << "ABCDE" << false << true << false << "#fffa82"
                                  << "CQ";
    // A usable field still shows yellow while typing, because no word has been accepted yet.
    QTest::newRow("usable but typing") << "POTA"
                                       << "" << true << true << false << "#fffa82"
                                       << "CQ";
    QTest::newRow("typing, dark") << "PO"
                                  << "" << true << true << true << "#474500"
                                  << "CQ";
    // A single character is yellow and returns no caption at all, so the widget keeps the caption
    // it had.
    QTest::newRow("one character leaves the caption") << "A"
                                                      << "A" << false << true << false << "#fffa82"
                                                      << "-";
  }

  void cq_word()
  {
    QFETCH(QString, field);
    QFETCH(QString, word);
    QFETCH(bool, typing);
    QFETCH(bool, is77);
    QFETCH(bool, dark);
    QFETCH(QString, background);
    QFETCH(QString, caption);
    // The view holds the sheet for the field and an optional caption.
    auto const view = window_style::cq_word_view(field, word, typing, is77, dark);
    QCOMPARE(view.sheet, "QLineEdit {background: " + background + "}");
    if (caption == QLatin1String("-"))
      QVERIFY(!view.caption);
    else
      QCOMPARE(view.caption.value_or(QStringLiteral("<unset>")), caption);
  }
};

// No application object is created, since the style functions only build strings.
QTEST_APPLESS_MAIN(TestWindowStyle)
#include "tst_window_style.moc"
