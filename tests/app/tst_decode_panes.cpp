// SPDX-License-Identifier: GPL-3.0-or-later
// The station window's two decode panes render replayed periods as the
// settings say: worked-before colours, the country column, the red and blue
// marks, the callsign filter, the beep on the own call and the distance
// column of the band activity pane; the dark style colours the lines of
// every mode by one rule; a style switch and accepted settings reach the
// panes at once.

#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QAudioFormat>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "audio/bwffile.h"
#include "core/radio.h"
#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

namespace
{
  // The look of one column of a shown line.
  struct Look
  {
    QString background;
    QString foreground;
    int weight {0};
  };

  // The block of a pane that holds text, or an invalid block.
  QTextBlock line_with(DisplayText const *pane, QString const &text)
  {
    for (auto block = pane->document()->begin(); block.isValid(); block = block.next())
      if (block.text().contains(text))
        return block;
    return {};
  }

  Look look_at(QTextBlock const &block, int column)
  {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      auto const f = it.fragment();
      int const from = f.position() - block.position();
      if (column >= from && column < from + f.length()) {
        auto const format = f.charFormat();
        return {format.background().color().name(), format.foreground().color().name(),
                format.fontWeight()};
      }
    }
    return {};
  }

  // The message of a line, the service mark right after it and the
  // country column further on.
  Look message_look(DisplayText const *pane, QString const &message)
  {
    auto const block = line_with(pane, message);
    return look_at(block, block.text().indexOf(message));
  }

  Look mark_look(DisplayText const *pane, QString const &message)
  {
    auto const block = line_with(pane, message);
    return look_at(block, block.text().indexOf(message) + message.size());
  }

  QString dark(char const *colour, bool on)
  {
    return Radio::convert_dark(QLatin1String(colour), on);
  }
}

class TestDecodePanes : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  static void write_file(QString const &path, QByteArray const &text)
  {
    QFile f {path};
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(text), qint64 {text.size()});
  }

  // A station under a name of its own with the display settings the tests
  // look for; the log has G0OLD worked on 20 m. The stand-in decoders
  // replay script, one "@period" block per decoded period.
  kova_test::Station station(bool darkStyle, QString const &mode, QByteArray const &script,
                             bool beepOnMyCall = true)
  {
    kova_test::name_application(QStringLiteral("panes"), ++m_run);
    auto const data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir {}.mkpath(data);
    write_file(QDir {data}.filePath(QStringLiteral("vuvid_log.adi")),
               "KOVA ADIF export\n<eoh>\n<call:5>G0OLD <band:3>20m <mode:3>FT8 "
               "<qso_date:8>20261130 <time_on:6>120000 <eor>\n");
    QString const scriptPath = m_dir.filePath(QStringLiteral("script%1.txt").arg(m_run));
    write_file(scriptPath, script);
    qputenv("KOVA_STANDIN_SCRIPT", scriptPath.toLocal8Bit());
    qputenv("KOVA_STANDIN_WSPR_SCRIPT", scriptPath.toLocal8Bit());
    QVariantMap const values {
        {"Configuration/MyCall", "K1ABC"},
        {"Configuration/MyGrid", "FN42"},
        {"Configuration/ZOVI_vozazed/UseDarkStyle", darkStyle},
        {"Common/Mode", mode},
        // Show DXCC names, worked calls in the worked colour, new
        // countries and calls only.
        {"Configuration/countryName", true},
        {"Configuration/countryPrefix", false},
        {"Configuration/workedColor", true},
        {"Configuration/workedStriked", false},
        {"Configuration/workedUnderlined", false},
        {"Configuration/newDXCC", true},
        {"Configuration/newDXCCBand", false},
        {"Configuration/newDXCCBandMode", false},
        {"Configuration/newCall", true},
        {"Configuration/newCallBand", false},
        {"Configuration/newCallBandMode", false},
        {"Configuration/newGrid", false},
        {"Configuration/newGridBand", false},
        {"Configuration/newGridBandMode", false},
        {"Configuration/ZOVI_vozazed/NewState", false},
        {"Configuration/ZOVI_vozazed/NewStateBand", false},
        {"Configuration/ZOVI_vozazed/ShowDistance", true},
        {"Configuration/redMarker", true},
        {"Configuration/blueMarker", true},
        {"Configuration/BeepOnMyCall", beepOnMyCall},
        {"Configuration/EnableCallsignFilter", true},
        {"Configuration/CallsignFilterList", "W1HID"},
        // The filters apply: neither pane bypasses them.
        {"Common/BypassAllTextFilters", false},
        {"Common/BypassRXFreqTextFilters", false},
    };
    return kova_test::start_station(m_dir.filePath(QStringLiteral("panes%1.ini").arg(m_run)),
                                    &m_network, values, kova_test::Show::no,
                                    // The colours depend on what the log book holds.
                                    kova_test::LogBookRead::done);
  }

  // Replays a silent recording of the given name and length and waits
  // until its period is closed.
  void replay(MainWindow &window, QString const &wav, int seconds, QString const &lastLine)
  {
    QDir const folder {m_dir.filePath(QStringLiteral("rec%1").arg(m_run))};
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    if (!folder.exists(wav))
      QVERIFY(kova_test::write_silent_recording(folder.filePath(wav), seconds));
    window.fileMenu()->openRecording(folder.filePath(wav));
    auto *band = kova_test::child<DisplayText>(&window, "decodedTextBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains(lastLine), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(kova_test::child<QWidget>(&window, "DecodeButton")->isEnabled(),
                             10000);
  }

  static QByteArray ft8_period()
  {
    return "@period\n"
           "120000 -12  0.2 1504 ~  CQ LZ2HV KN22\n"
           "120000 -10  0.1  800 ~  CQ G0OLD IO91\n"
           "120000  -8  0.3 1503 ~  CQ W1HID FN31\n"
           "120000  -5  0.1 2200 ~  K1ABC VE3AAA FN03\n"
           "120000   3 -1.3 1505 ~  K1ABC W9XYZ R-05\n";
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    qunsetenv("KOVA_STANDIN_RECORD");
  }

  void panes_follow_the_display_settings_data()
  {
    QTest::addColumn<bool>("darkStyle");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }

  void panes_follow_the_display_settings()
  {
    QFETCH(bool, darkStyle);
    auto s = station(darkStyle, QStringLiteral("FT8"), ft8_period());
    auto &window = *s.window;
    auto const *config = window.configuration();
    QCOMPARE(config->useDarkStyle(), darkStyle);
    auto *band = s.child<DisplayText>("decodedTextBrowser");
    auto *rx = s.child<DisplayText>("decodedTextBrowser2");
    int bandBeeps = 0;
    int rxBeeps = 0;
    band->setBeep([&bandBeeps] { ++bandBeeps; });
    rx->setBeep([&rxBeeps] { ++rxBeeps; });
    s.child<QSpinBox>("RxFreqSpinBox")->setValue(1500);
    // Working W9XYZ: its answer gets the blue mark, another's the red one.
    s.child<QLineEdit>("dxCallEntry")->setText("W9XYZ");
    replay(window, "261212_120000.wav", 15, "K1ABC W9XYZ R-05");
    if (QTest::currentTestFailed())
      return;

    QString const newCountry = config->color_NewDXCC().name();
    QString const worked = config->color_WorkedCall().name();
    QString const cq = config->color_CQ().name();
    QString const myCall = config->color_MyCall().name();
    QVERIFY(!newCountry.isEmpty() && newCountry != dark("#ffffff", darkStyle));

    // A new country in both panes: its colour behind the line, bold, the
    // country named on light paper; only the band activity pane measures
    // the distance.
    for (auto const *pane : {band, rx}) {
      QString const name = pane->objectName();
      auto const message = message_look(pane, "CQ LZ2HV KN22");
      QCOMPARE(message.background, newCountry);
      QCOMPARE(message.foreground, cq);
      QVERIFY2(message.weight > QFont::Normal, qPrintable(name));
      auto const block = line_with(pane, "CQ LZ2HV KN22");
      QVERIFY2(block.text().contains("Bulgaria"), qPrintable(block.text()));
      auto const country = look_at(block, block.text().indexOf("Bulgaria"));
      QCOMPARE(country.background, dark("#ffffff", darkStyle));
      QCOMPARE(country.foreground, dark("#000000", darkStyle));
      QCOMPARE(block.text().contains(" km]"), pane == band);
      // The callsign filter hides its station in both panes.
      QVERIFY2(!pane->toPlainText().contains("W1HID"), qPrintable(name));
    }
    // A worked station in the worked colour.
    QCOMPARE(message_look(band, "CQ G0OLD IO91").background, worked);
    QVERIFY(line_with(band, "CQ G0OLD IO91").text().contains("England"));

    // Calls to the own station, in both panes: red, blue from the DX
    // station.
    for (auto const *pane : {band, rx}) {
      QCOMPARE(message_look(pane, "K1ABC VE3AAA FN03").foreground, myCall);
      QCOMPARE(mark_look(pane, "K1ABC VE3AAA FN03").background, dark("#ff0000", darkStyle));
      QCOMPARE(mark_look(pane, "K1ABC W9XYZ R-05").background, dark("#0000ff", darkStyle));
    }
    // One beep for the period, from the band activity pane.
    QCOMPARE(bandBeeps, 1);
    QCOMPARE(rxBeeps, 0);
  }

  void no_beep_unless_asked()
  {
    auto s = station(false, QStringLiteral("FT8"), ft8_period(), false);
    int beeps = 0;
    s.child<DisplayText>("decodedTextBrowser")->setBeep([&beeps] { ++beeps; });
    s.child<DisplayText>("decodedTextBrowser2")->setBeep([&beeps] { ++beeps; });
    replay(*s.window, "261212_120000.wav", 15, "K1ABC W9XYZ R-05");
    if (QTest::currentTestFailed())
      return;
    QVERIFY(s.child<DisplayText>("decodedTextBrowser")->toPlainText().contains("K1ABC VE3AAA"));
    QCOMPARE(beeps, 0);
  }

  // In the dark style the lines of every mode are dark: the same free text
  // and the same new country in FT8, FT4 and JT65, and a WSPR spot.
  void dark_style_is_one_rule_for_every_mode_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("wav");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("plain");
    QTest::newRow("FT8") << "FT8"
                         << "261212_120000.wav" << 15
                         << QByteArray {"120000 -12  0.2 1504 ~  CQ LZ2HV KN22\n"
                                        "120000 -15  0.1 1200 ~  TNX BOB 73 GL\n"}
                         << "TNX BOB 73 GL";
    QTest::newRow("FT4") << "FT4"
                         << "261212_120000.wav" << 8
                         << QByteArray {"120000 -12  0.2 1504 +  CQ LZ2HV KN22\n"
                                        "120000 -15  0.1 1200 +  TNX BOB 73 GL\n"}
                         << "TNX BOB 73 GL";
    QTest::newRow("JT65") << "JT65"
                          << "261212_1200.wav" << 15
                          << QByteArray {"1200 -12  0.2 1504 #  CQ LZ2HV KN22\n"
                                         "1200 -15  0.1 1200 #  TNX BOB 73 GL\n"}
                          << "TNX BOB 73 GL";
    QTest::newRow("WSPR") << "WSPR-2"
                          << "261212_1200.wav" << 2
                          << QByteArray {"1200 -22  0.3  14.097071  0  LZ2HV KN22 37\n"} << "LZ2HV";
  }

  void dark_style_is_one_rule_for_every_mode()
  {
    QFETCH(QString, mode);
    QFETCH(QString, wav);
    QFETCH(int, seconds);
    QFETCH(QByteArray, script);
    QFETCH(QString, plain);
    auto s = station(true, mode, "@period\n" + script);
    auto *band = s.child<DisplayText>("decodedTextBrowser");
    replay(*s.window, wav, seconds, plain);
    if (QTest::currentTestFailed())
      return;
    auto const block = line_with(band, plain);
    // The time column, the message and what follows it.
    for (int column : {0, block.text().indexOf(plain), block.text().size() - 1}) {
      auto const look = look_at(block, column);
      QCOMPARE(look.background, dark("#ffffff", true));
      QCOMPARE(look.foreground, dark("#000000", true));
    }
    if (!mode.startsWith("WSPR"))
      QCOMPARE(message_look(band, "CQ LZ2HV KN22").background,
               s.window->configuration()->color_NewDXCC().name());
  }

  // The Rx frequency pane's text filters step aside while the operator
  // asks to see the period again: the Decode button and Alt+D (a frozen
  // decode) show the filtered station on the Rx frequency there, the band
  // activity pane still hides it, and the next period's decode filters
  // again.
  void rx_pane_shows_all_of_a_decode_asked_for()
  {
    QByteArray script;
    for (int n = 1; n <= 4; ++n)
      script += "@period\n"
                "120000  -8  0.3 1503 ~  CQ W1HID FN31\n"
                "120000 -15  0.1 1200 ~  TNX BOB " +
                QByteArray::number(n) + "\n";
    auto s = station(false, QStringLiteral("FT8"), script);
    auto &window = *s.window;
    auto *band = s.child<DisplayText>("decodedTextBrowser");
    auto *rx = s.child<DisplayText>("decodedTextBrowser2");
    auto *decode = s.child<QAbstractButton>("DecodeButton");
    s.child<QSpinBox>("RxFreqSpinBox")->setValue(1500);
    replay(window, "261212_120000.wav", 15, "TNX BOB 1");
    if (QTest::currentTestFailed())
      return;
    QVERIFY2(!rx->toPlainText().contains("W1HID"), qPrintable(rx->toPlainText()));

    struct Step
    {
      char const *name;
      std::function<void()> ask;
      char const *last;
      int shown;  // the filtered line's count in the Rx frequency pane after it
    };
    Step const steps[] = {
        {"Decode button", [&] { decode->click(); }, "TNX BOB 2", 1},
        {"Alt+D", [&] { QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier); }, "TNX BOB 3", 2},
        {"next replay",
         [&] {
           window.fileMenu()->openRecording(
               m_dir.filePath(QStringLiteral("rec%1/261212_120000.wav").arg(m_run)));
         },
         "TNX BOB 4", 2},
    };
    for (auto const &step : steps) {
      step.ask();
      QTRY_VERIFY2_WITH_TIMEOUT(band->toPlainText().contains(QLatin1String(step.last)), step.name,
                                10000);
      QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);
      QVERIFY2(rx->toPlainText().count(QLatin1String("CQ W1HID FN31")) == step.shown,
               qPrintable(QStringLiteral("%1: %2").arg(step.name, rx->toPlainText())));
      QVERIFY2(!band->toPlainText().contains("W1HID"), step.name);
    }
  }

  // "Erase band activity window at start of decoding", switched on in the
  // menu: each decode starts on an empty band activity pane. Off, the
  // periods pile up.
  void auto_erase_clears_the_band_pane_data()
  {
    QTest::addColumn<bool>("autoErase");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
  }

  void auto_erase_clears_the_band_pane()
  {
    QFETCH(bool, autoErase);
    auto s = station(false, QStringLiteral("FT8"),
                     "@period\n120000 -12  0.2 1504 ~  CQ LZ2HV KN22\n"
                     "@period\n120015 -10  0.1  800 ~  CQ G0OLD IO91\n");
    auto *action = s.child<QAction>("actionAutoErase");
    QVERIFY(!action->isChecked());
    if (autoErase)
      action->trigger();
    QCOMPARE(action->isChecked(), autoErase);
    replay(*s.window, "261212_120000.wav", 15, "CQ LZ2HV KN22");
    replay(*s.window, "261212_120015.wav", 15, "CQ G0OLD IO91");
    if (QTest::currentTestFailed())
      return;
    auto const text = s.child<DisplayText>("decodedTextBrowser")->toPlainText();
    QVERIFY2(text.contains("CQ LZ2HV KN22") != autoErase, qPrintable(text));
  }

  // "Enable main window popup": a decoded call to the own station brings
  // the minimised window up (no first-message beep in a replay does it).
  void popup_brings_up_the_window_for_a_call_to_me_data()
  {
    QTest::addColumn<bool>("popup");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
  }

  void popup_brings_up_the_window_for_a_call_to_me()
  {
    QFETCH(bool, popup);
    auto s = station(false, QStringLiteral("FT8"),
                     "@period\n120000 -15  0.1 1200 ~  TNX BOB 73 GL\n"
                     "@period\n120015  -5  0.1 2200 ~  K1ABC VE3AAA FN03\n");
    auto &window = *s.window;
    auto *action = s.child<QAction>("actionEnable_main_window_popup");
    QVERIFY(!action->isChecked());
    if (popup)
      action->trigger();
    window.showMinimized();
    // A line to nobody in particular leaves the window where it is.
    replay(window, "261212_120000.wav", 15, "TNX BOB 73 GL");
    if (QTest::currentTestFailed())
      return;
    QVERIFY(window.isMinimized());
    replay(window, "261212_120015.wav", 15, "K1ABC VE3AAA FN03");
    if (QTest::currentTestFailed())
      return;
    QCOMPARE(window.isMinimized(), !popup);
  }

  // View > Use dark style clears the panes and the next lines are dark;
  // settings accepted later (a station added to the callsign filter) hide
  // that station from then on.
  void style_switch_and_accepted_settings_reach_the_panes()
  {
    QByteArray const period {"@period\n"
                             "120000 -12  0.2 1504 ~  CQ LZ2HV KN22\n"
                             "120000 -15  0.1 1200 ~  TNX BOB 73 GL\n"};
    auto s = station(false, QStringLiteral("FT8"), period + period + period);
    auto &window = *s.window;
    auto *band = s.child<DisplayText>("decodedTextBrowser");
    auto *rx = s.child<DisplayText>("decodedTextBrowser2");
    s.child<QSpinBox>("RxFreqSpinBox")->setValue(1500);
    replay(window, "261212_120000.wav", 15, "TNX BOB 73 GL");
    if (QTest::currentTestFailed())
      return;
    QCOMPARE(message_look(band, "TNX BOB 73 GL").background, dark("#ffffff", false));
    QString const lightNew = message_look(band, "CQ LZ2HV KN22").background;

    s.child<QAction>("actionUse_dark_style")->trigger();
    QVERIFY(window.configuration()->useDarkStyle());
    QVERIFY(band->toPlainText().isEmpty());
    QVERIFY(rx->toPlainText().isEmpty());
    replay(window, "261212_120000.wav", 15, "TNX BOB 73 GL");
    if (QTest::currentTestFailed())
      return;
    for (auto const *pane : {band, rx})
      QCOMPARE(message_look(pane, "CQ LZ2HV KN22").background,
               window.configuration()->color_NewDXCC().name());
    QVERIFY(message_look(band, "CQ LZ2HV KN22").background != lightNew);
    QCOMPARE(message_look(band, "TNX BOB 73 GL").background, dark("#ffffff", true));

    window.configuration()->add_callsign_hideFilter(QStringLiteral("LZ2HV"));
    window.look()->settingsAccepted();
    s.child<QAbstractButton>("EraseButton")->click();
    s.child<QAbstractButton>("EraseButton")->click();
    replay(window, "261212_120000.wav", 15, "TNX BOB 73 GL");
    if (QTest::currentTestFailed())
      return;
    QVERIFY2(!band->toPlainText().contains("LZ2HV"), qPrintable(band->toPlainText()));
    QVERIFY2(!rx->toPlainText().contains("LZ2HV"), qPrintable(rx->toPlainText()));
  }
};

QTEST_MAIN(TestDecodePanes)
#include "tst_decode_panes.moc"
