// SPDX-License-Identifier: GPL-3.0-or-later
// The decoding presets on the running window: the lamp's letter, colour and
// tip for the preset chosen in each FT mode, Custom after a hand-set option,
// the greyed neutral lamp of the other modes, and the marked menu entries.

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QtTest>

#include "mainwindow/mainwindow.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

class TestWindowPresets : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  kova_test::Station start(QString const &mode)
  {
    kova_test::name_application(QStringLiteral("presets"), ++m_run);
    QVariantMap values;
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/MonitorOFF", true);
    values.insert("Common/Mode", mode);
    return kova_test::start_station(m_dir.filePath(QStringLiteral("p%1.ini").arg(m_run)),
                                    &m_network, values, kova_test::Show::no);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
  }

  void the_lamp_shows_the_chosen_preset_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");  // empty: the neutral frame
    QTest::addColumn<QString>("foreground");
    // Pipeline light and Pipeline keep their TX background only with two
    // threads or more, which every test machine has.
    QTest::newRow("FT8 pipeline light") << "FT8"
                                        << "actionFT8PresetPipelineLight"
                                        << "Preset R"
                                        << "#3cb043"
                                        << "#ffffff";
    QTest::newRow("FT8 pipeline") << "FT8"
                                  << "actionFT8PresetPipeline"
                                  << "Preset B"
                                  << "#2f6fd6"
                                  << "#ffffff";
    QTest::newRow("FT8 default has no colour") << "FT8"
                                               << "actionFT8PresetDefault"
                                               << "Preset 3"
                                               << ""
                                               << "";
    QTest::newRow("FT4 max effort") << "FT4"
                                    << "actionFT4PresetMaxEffort"
                                    << "Preset M"
                                    << "#d32f2f"
                                    << "#ffffff";
    QTest::newRow("FT4 default") << "FT4"
                                 << "actionFT4PresetDefault"
                                 << "Preset 4"
                                 << ""
                                 << "";
    QTest::newRow("FT2 default is lit") << "FT2"
                                        << "actionFT2PresetDefault"
                                        << "Preset D"
                                        << "#8d99ae"
                                        << "#000000";
    QTest::newRow("FT2 recommended") << "FT2"
                                     << "actionFT2PresetRecommended"
                                     << "Preset R"
                                     << "#3cb043"
                                     << "#ffffff";
  }

  void the_lamp_shows_the_chosen_preset()
  {
    QFETCH(QString, mode);
    QFETCH(QString, preset);
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(QString, foreground);
    auto station = start(mode);
    auto *lamp = station.child<QLabel>("labelPreset");
    auto *action = station.window->findChild<QAction *>(preset);
    QVERIFY(action);
    if (!action->isChecked())
      action->trigger();
    QVERIFY(action->isChecked());
    QVERIFY(lamp->isEnabled());
    QCOMPARE(lamp->text(), text);
    auto const style = lamp->styleSheet();
    if (background.isEmpty()) {
      QCOMPARE(style,
               QStringLiteral(
                   "QLabel{border: 1px solid #808080; border-radius: 3px; padding: 1px 4px}"));
    } else {
      QVERIFY2(style.contains("background: " + background), qPrintable(style));
      QVERIFY2(style.contains("color: " + foreground), qPrintable(style));
      QVERIFY2(style.contains("border: 1px solid " + QColor {background}.darker(150).name()),
               qPrintable(style));
    }
    // The tip names the preset and offers the mode's preset menu.
    QVERIFY2(lamp->toolTip().contains(QStringLiteral("Right click: the %1 decoding").arg(mode)),
             qPrintable(lamp->toolTip()));
  }

  // A hand-set option that no preset has turns the lamp to Custom, with the
  // tip saying so; the preset entries then carry no tick.
  void a_hand_set_option_is_custom()
  {
    auto station = start("FT8");
    station.child<QAction>("actionFT8PresetPipelineLight")->trigger();
    station.child<QAction>("actionFT8DeepOSD")->setChecked(true);
    station.child<QAction>("actionDecFT8cycles7")->trigger();
    station.child<QAction>("actionFT8BgClassic")->toggle();
    auto *lamp = station.child<QLabel>("labelPreset");
    QCOMPARE(lamp->text(), QStringLiteral("Custom"));
    QVERIFY(lamp->toolTip().startsWith(QStringLiteral("Custom - the RX / TX background")));
    QVERIFY(!station.child<QAction>("actionFT8PresetPipelineLight")->isChecked());
  }

  // In each FT mode an option set by hand that no preset of the mode has
  // turns the lamp to Custom with the mode's tip and takes the tick off
  // that mode's preset entries; choosing the preset again brings both back.
  void each_mode_goes_custom_and_back_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("text");  // the lamp with the preset
    QTest::addColumn<QString>("tip");   // the start of the Custom lamp's tip
    QTest::newRow("FT8") << "FT8"
                         << "actionFT8PresetPipelineLight"
                         << "actionFT8BgClassic"
                         << "Preset R"
                         << "Custom - the RX / TX background controls match no preset";
    QTest::newRow("FT4") << "FT4"
                         << "actionFT4PresetMaxEffort"
                         << "actionFT4AltPass"
                         << "Preset M"
                         << "Custom - the FT4 RX / TX background controls match no preset";
    QTest::newRow("FT2") << "FT2"
                         << "actionFT2PresetDefault"
                         << "actionFT2BgEnabled"
                         << "Preset D"
                         << "Custom - the FT2 RX / TX background controls match no preset";
  }

  void each_mode_goes_custom_and_back()
  {
    QFETCH(QString, mode);
    QFETCH(QString, preset);
    QFETCH(QString, option);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    auto station = start(mode);
    auto *lamp = station.child<QLabel>("labelPreset");
    auto *entry = station.child<QAction>(qPrintable(preset));
    if (!entry->isChecked())
      entry->trigger();
    QCOMPARE(lamp->text(), text);
    QCOMPARE(entry->actionGroup()->checkedAction(), entry);

    station.child<QAction>(qPrintable(option))->trigger();
    QCOMPARE(lamp->text(), QStringLiteral("Custom"));
    QVERIFY2(lamp->toolTip().simplified().startsWith(tip), qPrintable(lamp->toolTip()));
    QVERIFY2(lamp->toolTip().contains(QStringLiteral("Right click: the %1 decoding").arg(mode)),
             qPrintable(lamp->toolTip()));
    QCOMPARE(entry->actionGroup()->checkedAction(), nullptr);

    entry->trigger();
    QCOMPARE(lamp->text(), text);
    QCOMPARE(entry->actionGroup()->checkedAction(), entry);
  }

  // Outside the FT modes the lamp is greyed and neutral, and its tip offers
  // no preset menu.
  void other_modes_grey_the_lamp()
  {
    auto station = start("JT65");
    auto *lamp = station.child<QLabel>("labelPreset");
    QVERIFY(!lamp->isEnabled());
    QCOMPARE(
        lamp->styleSheet(),
        QStringLiteral("QLabel{border: 1px solid #808080; border-radius: 3px; padding: 1px 4px}"));
    QVERIFY(!lamp->toolTip().contains(QStringLiteral("Right click")));
  }

  // The measured entries carry their gain before the lead of their long
  // text, which stays as the tip; the recommended ones say so.
  void measured_entries_show_their_gain()
  {
    auto station = start("FT8");
    auto *efficiency = station.child<QAction>("actionFT8PresetMaxEfficiency");
    QCOMPARE(efficiency->text(),
             QStringLiteral("best power (+11.3 %, 0.4 s) - maximum efficiency"));
    QVERIFY(efficiency->toolTip().startsWith(QStringLiteral("maximum efficiency: 5 cycles")));
    QVERIFY(efficiency->font().bold());
    QVERIFY(!efficiency->icon().isNull());
    auto *light = station.child<QAction>("actionFT8PresetPipelineLight");
    QVERIFY(light->text().startsWith(QStringLiteral("recommended: best medium effort (+25.1 %")));
    QVERIFY(light->font().underline());
    QVERIFY(station.child<QAction>("actionFT4PresetRecommended")
                ->text()
                .startsWith(QStringLiteral("recommended: best value (+8.0 %, 0.12 s)")));
    QVERIFY(station.child<QMenu>("menuFT8_preset")->toolTipsVisible());
    // The plain entries keep their own text.
    QVERIFY(!station.child<QAction>("actionFT8PresetDefault")->font().bold());
  }

  // The decoding submenus are tinted for the style in force, preset,
  // receive and transmit each its own tint, and follow a change of style;
  // their menu entries carry a swatch of the tint, the preset submenus the
  // green dot instead.
  void decoding_menus_follow_the_style()
  {
    auto station = start("FT8");
    auto *dark = station.child<QAction>("actionUse_dark_style");
    struct Tint
    {
      char const *light;
      char const *dark;
    };
    Tint const tints[] = {{"#dff3df", "#1e3a1e"}, {"#e4eeff", "#1b2a44"}, {"#ffe6dc", "#44221b"}};
    char const *const kinds[] = {"preset", "RX", "TX"};
    for (int round = 0; round < 2; ++round) {
      bool const isDark = dark->isChecked();
      for (char const *mode : {"FT8", "FT4", "FT2"})
        for (int k = 0; k < 3; ++k) {
          QString const name = QStringLiteral("menu%1_%2").arg(mode, kinds[k]);
          auto *menu = station.child<QMenu>(qPrintable(name));
          QString const tint = isDark ? tints[k].dark : tints[k].light;
          QCOMPARE(menu->styleSheet(), QStringLiteral("QMenu { background-color: %1; }").arg(tint));
          QImage const icon = menu->menuAction()->icon().pixmap(40, 16).toImage();
          QVERIFY2(!icon.isNull(), qPrintable(name));
          if (k == 0)
            QCOMPARE(icon.pixelColor(8, 8).name(), QStringLiteral("#3cb043"));
          else
            QCOMPARE(icon.pixelColor(20, 8).name(), tint);
        }
      dark->trigger();
      QCOMPARE(dark->isChecked(), !isDark);
    }
  }
};

QTEST_MAIN(TestWindowPresets)
#include "tst_window_presets.moc"
