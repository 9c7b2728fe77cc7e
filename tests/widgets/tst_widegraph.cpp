// SPDX-License-Identifier: GPL-3.0-or-later
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/kovadatetime.h"
#include "settings/store/settings_store.h"
#include "widgets/colortable.h"
#include "widgets/plotter.h"
#include "widgets/wfpalette.h"
#include "widgets/widegraph.h"

namespace
{
  // Pinned into the clock in initTestCase so every window sees the same time;
  // averaging_and_period_markers moves it and then puts it back.
  constexpr qint64 noon = 1765540800000;  // 12:00:00 UTC
  constexpr float df3 = 0.732421875f;

  // Closes the modal message boxes that appear while it lives, keeping
  // their texts.
  class BoxCloser
  {
  public:
    // The timer fires every 10 ms from the event loop. Each time a QMessageBox is the active modal
    // widget, its text is recorded and the box is accepted, so a constructor that raises a box
    // does not block the test.
    BoxCloser()
    {
      QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
          m_texts << box->text();
          box->accept();
        }
      });
      m_timer.start(10);
    }
    QStringList const &texts() const { return m_texts; }

  private:
    // The timer belongs to the closer, so polling stops when the closer is destroyed.
    QTimer m_timer;
    QStringList m_texts;
  };
}

// The waterfall window: settings, line building, signals and palettes.
class TestWideGraph : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  KOVADateTime m_clock;

  // Each test can name its own ini file in the shared temporary directory, so stored values do not
  // carry over; tests that only need defaults share "kova.ini".
  std::unique_ptr<QSettings> settings(QString const &name = "kova.ini")
  {
    return std::make_unique<QSettings>(m_dir.filePath(name), settings_store::format());
  }

  std::unique_ptr<WideGraph> window(QSettings &store)
  {
    auto wide = std::make_unique<WideGraph>(&store, &m_clock);
    // Errors go to qWarning instead of a modal box.
    // a_broken_palette_is_reported_and_keeps_the_colours builds its window without this reporter
    // to see the box.
    wide->setErrorReporter([](QString const &message) { qWarning() << message; });
    return wide;
  }

private slots:
  void initTestCase()
  {
    register_widget_types();
    m_clock.pin_system_time(noon);
  }

  void first_start_writes_the_defaults()
  {
    // A fresh file, so every key checked below was written by the constructor itself.
    auto store = settings("first.ini");
    auto wide = window(*store);
    // Flushes the store before a second QSettings reads the same file.
    store->sync();
    QSettings written {m_dir.filePath("first.ini"), settings_store::format()};
    written.beginGroup("WideGraph");
    QCOMPARE(written.value("PlotZero").toInt(), 0);
    QCOMPARE(written.value("Timestamp").toInt(), 1);
    QCOMPARE(written.value("Bars").toBool(), true);
    QCOMPARE(written.value("Freq").toBool(), false);
    QCOMPARE(written.value("CqCalls").toInt(), 30);
    QCOMPARE(written.value("Scale").toBool(), true);
    QCOMPARE(written.value("Flatten").toBool(), false);
    QCOMPARE(written.value("PlotWidth").toInt(), 1000);
    QCOMPARE(written.value("BinsPerPixel").toInt(), 5);
    QCOMPARE(written.value("Percent2D").toInt(), 30);
    QCOMPARE(written.value("WaterfallAvg").toInt(), 1);
    QCOMPARE(written.value("Current").toBool(), true);
    QCOMPARE(written.value("Cumulative").toBool(), false);
    QCOMPARE(written.value("StartFreq").toInt(), 50);
    QCOMPARE(written.value("WaterfallPalette").toString(), QString {"Default"});
    QCOMPARE(written.value("Fmin").toInt(), 2400);
    QCOMPARE(written.value("HideControls").toBool(), false);
    // No geometry is written before the window has been shown; the next test covers that rule.
    QVERIFY(!written.contains("geometry"));
    QCOMPARE(g_ColorTbl.size(), 256);
    // 31/32 of the way from 255;255;0 to the last colour of "Default", 255;51;0.
    QCOMPARE(g_ColorTbl[255].rgb(), qRgb(255, 57, 0));
  }

  // The geometry is written only once the window has been shown and has
  // restored what was stored, so an early save cannot overwrite it.
  void geometry_is_kept_until_shown()
  {
    auto store = settings("geometry.ini");
    // A sentinel value that must survive a save made before the window is shown.
    store->setValue("WideGraph/geometry", QByteArray {"kept"});
    {
      auto wide = window(*store);
      wide->saveSettings();
      QCOMPARE(store->value("WideGraph/geometry").toByteArray(), QByteArray {"kept"});
      wide->show();
      QVERIFY(QTest::qWaitForWindowExposed(wide.get()));
      // QTRY repeats the comma expression, saving and then reading, until the stored geometry
      // changes or two seconds pass, since the restore happens only after the window is exposed.
      QTRY_VERIFY_WITH_TIMEOUT(
          (wide->saveSettings(), store->value("WideGraph/geometry").toByteArray() != "kept"), 2000);
      // The minimum size hint is stored alongside the geometry and must be a valid size.
      QVERIFY(store->value("WideGraph/geometryMinHint").toSize().isValid());
    }
  }

  void stored_values_out_of_range_data()
  {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("read");
    // The rows expect unreadable or out-of-range values to be replaced by the default and written
    // back: PlotZero 51 becomes 0 while −50 is kept, Fmin 5000 is kept but 5001 falls back to
    // 2400, and Timestamp "2" is kept while "3" and "x" give 1.
    QTest::newRow("PlotZero 51") << "PlotZero" << QVariant {51} << QVariant {0};
    QTest::newRow("PlotZero -50") << "PlotZero" << QVariant {-50} << QVariant {-50};
    QTest::newRow("PlotGain text") << "PlotGain" << QVariant {"loud"} << QVariant {0};
    QTest::newRow("StartFreq 4950") << "StartFreq" << QVariant {4950} << QVariant {50};
    QTest::newRow("Timestamp 3") << "Timestamp" << QVariant {"3"} << QVariant {1};
    QTest::newRow("Timestamp x") << "Timestamp" << QVariant {"x"} << QVariant {1};
    QTest::newRow("Timestamp 2") << "Timestamp" << QVariant {"2"} << QVariant {2};
    QTest::newRow("CqCalls abc") << "CqCalls" << QVariant {"abc"} << QVariant {30};
    QTest::newRow("Fmin 5000") << "Fmin" << QVariant {5000} << QVariant {5000};
    QTest::newRow("Fmin 5001") << "Fmin" << QVariant {5001} << QVariant {2400};
    QTest::newRow("PlotWidth 635") << "PlotWidth" << QVariant {635} << QVariant {1000};
    QTest::newRow("BinsPerPixel 0") << "BinsPerPixel" << QVariant {0} << QVariant {5};
    QTest::newRow("Percent2D 101") << "Percent2D" << QVariant {101} << QVariant {30};
    QTest::newRow("WaterfallAvg 51") << "WaterfallAvg" << QVariant {51} << QVariant {1};
  }

  void stored_values_out_of_range()
  {
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, read);
    // The data tag names the ini file, so each row starts from its own file.
    auto const name = QString {"range-%1.ini"}.arg(QTest::currentDataTag());
    {
      auto store = settings(name);
      store->setValue("WideGraph/" + key, stored);
    }
    // The first store was destroyed before this one opened, so the window reads the value from
    // disk.
    auto store = settings(name);
    auto wide = window(*store);
    // The store is read after construction, which proves the corrected value was written back and
    // not only used.
    QCOMPARE(store->value("WideGraph/" + key).toInt(), read.toInt());
    // For StartFreq and PlotZero the corrected value must also reach the spin box and the plotter.
    if (key == "StartFreq") {
      QCOMPARE(wide->nStartFreq(), read.toInt());
      QCOMPARE(wide->findChild<QSpinBox *>("fStartSpinBox")->value(), read.toInt());
    }
    if (key == "PlotZero")
      QCOMPARE(wide->plotter()->plotZero(), read.toInt());
  }

  void lines_from_spectra_data()
  {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("bpp");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("firstBin");
    QTest::addColumn<int>("lastFirstBin");  // first bin of the last pixel
    QTest::addColumn<int>("lastCount");     // bins summed into the last pixel
    // The rows fit first bin = start / df3 truncated: 50 / 0.732421875 = 68.3 gives 68. The
    // spectrum has 6827 bins, so the last of 1352 five-bin pixels starts at 68 + 1351 × 5 = 6823
    // and only bins 6823 to 6826 remain, which makes 4.
    QTest::newRow("defaults") << 50 << 5 << 1352 << 68 << 6823 << 4;
    // With one bin per pixel from bin 0, the line ends at its 2048th pixel, bin 2047, before the
    // spectrum runs out.
    QTest::newRow("start 0, 1 bin: cut at 2048") << 0 << 1 << 2048 << 0 << 2047 << 1;
    // 4900 / 0.732421875 = 6690.1 gives 6690; pixel 46 starts at 6690 + 45 × 3 = 6825 and gets
    // only bins 6825 and 6826.
    QTest::newRow("start 4900, 3 bins") << 4900 << 3 << 46 << 6690 << 6825 << 2;
  }

  void lines_from_spectra()
  {
    QFETCH(int, start);
    QFETCH(int, bpp);
    QFETCH(int, pixels);
    QFETCH(int, firstBin);
    QFETCH(int, lastFirstBin);
    QFETCH(int, lastCount);
    auto store = settings("lines.ini");
    store->setValue("WideGraph/StartFreq", start);
    store->setValue("WideGraph/BinsPerPixel", bpp);
    auto wide = window(*store);
    // Bin j holds 1 + j: sums tell which bins a pixel covers. The window is
    // not shown, so the plotter leaves the line as it was built.
    std::vector<float> s(6827);
    // Because bin j holds 1 + j, a pixel's sum shows which bins it covered; for the defaults the
    // first pixel is 69 + 70 + 71 + 72 + 73 = 355.
    for (int j = 0; j < 6827; ++j)
      s[j] = 1.0f + j;
    wide->dataSink2(s.data(), df3, 1, 0);
    auto const *line = wide->lastLine();
    float first = 0;
    for (int j = 0; j < bpp; ++j)
      first += 1.0f + firstBin + j;
    QCOMPARE(line[0], first);
    float last = 0;
    for (int j = lastFirstBin; j < lastFirstBin + lastCount; ++j)
      last += 1.0f + j;
    QCOMPARE(line[pixels - 1], last);
    // When fewer than 2048 pixels are covered, the next pixel stays 0.
    if (pixels < 2048)
      QCOMPARE(line[pixels], 0.0f);
  }

  void averaging_and_period_markers()
  {
    auto store = settings("markers.ini");
    // With WaterfallAvg 3 a line is produced only every third spectrum, as the zero after two
    // calls shows.
    store->setValue("WideGraph/WaterfallAvg", 3);
    auto wide = window(*store);
    // A 15-second period; the clock is then set 13 s into it.
    wide->setPeriod(15.0, 1920);
    std::vector<float> one(6827, 1.0f);
    std::vector<float> four(6827, 4.0f);
    m_clock.pin_system_time(noon + 13000);
    wide->dataSink2(one.data(), df3, 1, 0);
    wide->dataSink2(four.data(), df3, 2, 0);
    QCOMPARE(wide->lastLine()[0], 0.0f);  // nothing drawn yet
    wide->dataSink2(four.data(), df3, 3, 0);
    // (1 + 4 + 4) / 3 = 3 per bin, times 5 bins per pixel, gives 15.
    QCOMPARE(wide->lastLine()[0], 15.0f);  // mean 3 over 5 bins
    // The period wraps between lines: a marker line, yellow after a
    // transmission, and the flag is used up.
    m_clock.pin_system_time(noon + 16000);
    wide->setWSPRtransmitted();
    for (int i = 0; i < 3; ++i)
      wide->dataSink2(one.data(), df3, 1, 0);
    // After a transmission the marker line holds 2.0e30, checked here at pixel 100.
    QCOMPARE(wide->lastLine()[100], 2.0e30f);
    // 29 s is still inside the second period, so an ordinary line of five bins of 1 follows.
    m_clock.pin_system_time(noon + 29000);
    for (int i = 0; i < 3; ++i)
      wide->dataSink2(one.data(), df3, 1, 0);
    QCOMPARE(wide->lastLine()[0], 5.0f);
    // 31 s crosses the 30 s boundary; the transmit flag was used up, so this marker holds 1.0e30,
    // checked at the last pixel.
    m_clock.pin_system_time(noon + 31000);
    for (int i = 0; i < 3; ++i)
      wide->dataSink2(one.data(), df3, 1, 0);
    QCOMPARE(wide->lastLine()[2047], 1.0e30f);
    m_clock.pin_system_time(noon + 32000);
    for (int i = 0; i < 3; ++i)
      wide->dataSink2(one.data(), df3, 1, 0);
    QCOMPARE(wide->lastLine()[0], 5.0f);
    // Restores noon so later tests see the pinned time again.
    m_clock.pin_system_time(noon);
  }

  void replay_markers()
  {
    auto store = settings("replay.ini");
    store->setValue("WideGraph/WaterfallAvg", 2);
    auto wide = window(*store);
    std::vector<float> one(6827, 1.0f);
    // With the last argument 1 and WaterfallAvg 2, the first finished line is a 1.0e30 marker and
    // the second is an ordinary five bins of 1.
    wide->dataSink2(one.data(), df3, 1, 1);
    wide->dataSink2(one.data(), df3, 2, 1);
    QCOMPARE(wide->lastLine()[0], 1.0e30f);
    wide->dataSink2(one.data(), df3, 3, 1);
    wide->dataSink2(one.data(), df3, 4, 1);
    QCOMPARE(wide->lastLine()[0], 5.0f);
  }

  void frequencies_and_lock()
  {
    auto store = settings();
    auto wide = window(*store);
    QSignalSpy xit {wide.get(), &WideGraph::setXIT2};
    wide->setTxFreq(1200);
    wide->setRxFreq(1500);
    // Setting Tx and then Rx with the lock off gives one setXIT2 emission and leaves the plotter's
    // Tx at 1200.
    QCOMPARE(xit.size(), 1);
    QCOMPARE(wide->plotter()->txFreq(), 1200);
    wide->setLockTxFreq(true);
    // With the lock on, setting Rx also moves Tx: setXIT2 is emitted again with 1500 and the
    // plotter's Tx follows.
    wide->setRxFreq(1500);
    QCOMPARE(xit.size(), 2);
    QCOMPARE(xit.last()[0].toInt(), 1500);
    QCOMPARE(wide->plotter()->txFreq(), 1500);
    QCOMPARE(wide->rxFreq(), 1500);
  }

  void msk144_spots_are_dropped()
  {
    auto store = settings();
    auto wide = window(*store);
    // CQ calls are on by default, from CqCalls 30.
    QVERIFY(wide->cqCallsOn());
    // An MSK144 spot does not reach the board; the same call in FT8 adds one spot.
    wide->addCqCall("Q1AAA", 1000, 50260000, "MSK144", false);
    QVERIFY(wide->plotter()->cqBoard().spots.empty());
    wide->addCqCall("Q1AAA", 1000, 50260000, "FT8", false);
    QCOMPARE(wide->plotter()->cqBoard().spots.size(), std::size_t {1});
  }

  void keys_data()
  {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("toggles");
    QTest::addColumn<int>("escapes");
    QTest::addColumn<int>("fkey");  // f11f12 argument, 0 for none
    // Alt+Z toggles the filter and plain Z does nothing; Escape emits esc_key; F11 passes 11 and
    // Control+F12 passes 112.
    QTest::newRow("Alt+Z") << int {Qt::Key_Z} << Qt::KeyboardModifiers {Qt::AltModifier} << 1 << 0
                           << 0;
    QTest::newRow("Z") << int {Qt::Key_Z} << Qt::KeyboardModifiers {} << 0 << 0 << 0;
    QTest::newRow("Escape") << int {Qt::Key_Escape} << Qt::KeyboardModifiers {} << 0 << 1 << 0;
    QTest::newRow("F11") << int {Qt::Key_F11} << Qt::KeyboardModifiers {} << 0 << 0 << 11;
    QTest::newRow("Control+F12") << int {Qt::Key_F12} << Qt::KeyboardModifiers {Qt::ControlModifier}
                                 << 0 << 0 << 112;
  }

  void keys()
  {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, toggles);
    QFETCH(int, escapes);
    QFETCH(int, fkey);
    auto store = settings();
    auto wide = window(*store);
    wide->show();
    QVERIFY(QTest::qWaitForWindowExposed(wide.get()));
    QSignalSpy toggle {wide.get(), &WideGraph::toggle_filter3};
    QSignalSpy escape {wide.get(), &WideGraph::esc_key};
    QSignalSpy f11f12 {wide.get(), &WideGraph::f11f12};
    QTest::keyClick(wide.get(), static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(toggle.size(), toggles);
    QCOMPARE(escape.size(), escapes);
    QCOMPARE(f11f12.size(), fkey ? 1 : 0);
    if (fkey)
      QCOMPARE(f11f12[0][0].toInt(), fkey);
    // The window is still visible after every key, so none of them closes it.
    QVERIFY(wide->isVisible());
  }

  void plotter_signals_are_relayed()
  {
    auto store = settings();
    auto wide = window(*store);
    wide->show();
    QVERIFY(QTest::qWaitForWindowExposed(wide.get()));
    QSignalSpy freeze {wide.get(), &WideGraph::freezeDecode2};
    QSignalSpy freq {wide.get(), &WideGraph::setFreq3};
    QSignalSpy rx {wide.get(), &WideGraph::setRxFreq3};
    QSignalSpy filter {wide.get(), &WideGraph::filter_on3};
    // A single Alt+left press inside the plotter must reach all four WideGraph signals exactly
    // once each.
    QTest::mousePress(wide->plotter(), Qt::LeftButton, Qt::AltModifier, QPoint {300, 100});
    QCOMPARE(freeze.size(), 1);
    QCOMPARE(freq.size(), 1);
    QCOMPARE(rx.size(), 1);
    QCOMPARE(filter.size(), 1);
  }

  void cq_label_time_zero_reads_off()
  {
    auto store = settings();
    auto wide = window(*store);
    auto *spin = wide->findChild<QSpinBox *>("cqCallsSpinBox");
    // Zero shows "CQ calls off" and turns CQ calls off; 45 is shown as "CQ calls 45 s" and is
    // passed on to the plotter.
    spin->setValue(0);
    QCOMPARE(spin->text(), QString {"CQ calls off"});
    QVERIFY(!wide->cqCallsOn());
    spin->setValue(45);
    QCOMPARE(spin->text(), QString {"CQ calls 45 s"});
    QCOMPARE(wide->plotter()->cqDuration(), 45);
  }

  void mode_switches_the_split_controls()
  {
    auto store = settings();
    auto wide = window(*store);
    // JT9+JT65 shows the split spin box and hides the timestamp combo box; FT8 hides the split
    // again and shows labTime.
    wide->setMode("JT9+JT65");
    QVERIFY(!wide->findChild<QWidget *>("fSplitSpinBox")->isHidden());
    QVERIFY(wide->findChild<QWidget *>("timestampComboBox")->isHidden());
    wide->setMode("FT8");
    QVERIFY(wide->findChild<QWidget *>("fSplitSpinBox")->isHidden());
    QVERIFY(!wide->findChild<QWidget *>("labTime")->isHidden());
  }

  void a_palette_change_recolours_the_waterfall()
  {
    auto store = settings("palette.ini");
    // Scale off, so the colour index follows from the level as the comment on the spectrum states.
    store->setValue("WideGraph/Scale", false);
    auto wide = window(*store);
    wide->resize(1000, 500);
    wide->show();
    QVERIFY(QTest::qWaitForWindowExposed(wide.get()));
    std::vector<float> s(6827, 2.0f);  // 5 bins: 10 dB, colour 140
    wide->dataSink2(s.data(), df3, 1, 0);
    // Row 30 at x 100 is where the first line is drawn.
    auto const before = wide->plotter()->grab().toImage().pixel(100, 30);
    // The slot is private, so it is called by name; invokeMethod returns false if the name or the
    // argument type does not match.
    QVERIFY(QMetaObject::invokeMethod(wide.get(), "on_paletteComboBox_activated",
                                      Q_ARG(QString, "Negative")));
    QCOMPARE(wide->waterfallPalette(), QString {"Negative"});
    wide->dataSink2(s.data(), df3, 2, 0);
    auto const image = wide->plotter()->grab().toImage();
    // After the second line the first has moved down one row to y 31 with its old colour, and row
    // 30 shows the same level through entry 140 of the new table.
    QCOMPARE(image.pixel(100, 31), before);
    QVERIFY(image.pixel(100, 30) != before);
    QCOMPARE(image.pixel(100, 30), g_ColorTbl[140].rgb());
  }

  void a_broken_palette_is_reported_and_keeps_the_colours()
  {
    auto store = settings("broken.ini");
    store->setValue("WideGraph/WaterfallPalette", "Missing");
    // No error reporter is set on this window, so the failure appears as a modal box, which the
    // closer records and accepts; the colour table copied beforehand must be unchanged.
    BoxCloser closer;
    auto const table = g_ColorTbl;
    WideGraph wide {store.get(), &m_clock};
    QCOMPARE(closer.texts().size(), 1);
    QVERIFY(closer.texts()[0].startsWith("Error opening waterfall palette file"));
    QCOMPARE(g_ColorTbl, table);
  }

  // A damaged user palette in the settings file: the window starts on the
  // default user palette instead of the program ending before any window.
  void damaged_user_palette_gives_the_default()
  {
    {
      QFile file {m_dir.filePath("damaged_palette.ini")};
      QVERIFY(file.open(QIODevice::WriteOnly));
      // The same damaged value as in the palette tests; the window must open on the user palette
      // rather than fail.
      file.write("[WideGraph]\nWaterfallPalette=User Defined\nUserPalette=@Variant(\\0\\0\\0\\x7f"
                 "\\0\\0\\0\\x13WFPalette::Colours\\0\\x10\\0\\0\\0)\n");
    }
    auto store = settings("damaged_palette.ini");
    auto wide = window(*store);
    QCOMPARE(wide->waterfallPalette(), WideGraph::user_defined());
    // The colour table equals what an empty palette interpolates to, black towards white.
    QCOMPARE(g_ColorTbl, WFPalette {}.interpolate());
  }

  void designer_result_becomes_the_user_palette()
  {
    auto store = settings("designer.ini");
    auto wide = window(*store);
    QList<QColor> seen;
    // The callback sees the current palette, replaces it with black and blue, and returns true to
    // accept the change.
    wide->setDesigner([&seen](WFPalette &palette) {
      seen = palette.colours();
      palette = WFPalette {QList<QColor> {Qt::black, Qt::blue}};
      return true;
    });
    QVERIFY(QMetaObject::invokeMethod(wide.get(), "on_adjust_palette_push_button_clicked",
                                      Q_ARG(bool, false)));
    QCOMPARE(seen.size(), 9);  // started from "Default"
    QCOMPARE(wide->waterfallPalette(), WideGraph::user_defined());
    QCOMPARE(wide->findChild<QComboBox *>("paletteComboBox")->currentText(),
             WideGraph::user_defined());
    // Black to blue, 255 × 255/256 = 254.004, gives 254 for blue.
    QCOMPARE(g_ColorTbl[255].rgb(), qRgb(0, 0, 254));
    // Saving writes the accepted palette under UserPalette, where it reads back as a Colours
    // value.
    wide->saveSettings();
    auto const stored = store->value("WideGraph/UserPalette").value<WFPalette::Colours>();
    QCOMPARE(QList<QColor> {stored}, (QList<QColor> {Qt::black, Qt::blue}));
  }
};

QTEST_MAIN(TestWideGraph)
#include "tst_widegraph.moc"
