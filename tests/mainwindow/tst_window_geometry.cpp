// SPDX-License-Identifier: GPL-3.0-or-later
// How a restored window grows with its minimum-size hint, how the splitter's
// ratio becomes stretch factors, and the station window at its first size:
// every control whole, none over another, in both arrangements and styles.

#include <memory>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "mainwindow/look/style/narrow_controls.h"
#include "mainwindow/look/style/window_geometry.h"
#include "mainwindow/mainwindow.h"
#include "tests/support/window_fixture.h"
#include "widgets/signalmeter.h"

namespace
{
  // What an operator sees as one control: it draws text, a value or a
  // picture of its own. Anything inside it (a spin box's editor, a text
  // pane's scroll bars) is part of it.
  bool is_control(QWidget const *w)
  {
    return qobject_cast<QAbstractButton const *>(w) || qobject_cast<QLabel const *>(w) ||
           qobject_cast<QAbstractSpinBox const *>(w) || qobject_cast<QLineEdit const *>(w) ||
           qobject_cast<QComboBox const *>(w) || qobject_cast<QAbstractSlider const *>(w) ||
           qobject_cast<QTextEdit const *>(w) || qobject_cast<QProgressBar const *>(w) ||
           qobject_cast<QTabBar const *>(w) || qobject_cast<QMenuBar const *>(w) ||
           qobject_cast<MeterWidget const *>(w) || dynamic_cast<Scale const *>(w);
  }

  void collect_controls(QWidget *parent, QList<QWidget *> &out)
  {
    for (auto *child : parent->children()) {
      auto *w = qobject_cast<QWidget *>(child);
      if (!w || w->isWindow() || !w->isVisible())
        continue;
      if (is_control(w))
        out << w;
      else
        collect_controls(w, out);
    }
  }

  QRect in_window(QWidget const *w)
  {
    return {w->mapTo(w->window(), QPoint {0, 0}), w->size()};
  }

  QString describe(QWidget const *w)
  {
    auto name = w->objectName();
    for (auto const *p = w->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
      if (!p->objectName().isEmpty())
        name = QStringLiteral("%1 in %2")
                   .arg(QLatin1String(w->metaObject()->className()), p->objectName());
    auto const r = in_window(w);
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(name)
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
  }

  // The rectangle a line edit draws its text in: the style's contents
  // rectangle less the text margins and the small inner margins of the
  // field's own drawing.
  QRect text_area(QLineEdit const *edit)
  {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    auto const margins = edit->textMargins();
    return edit->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
        .adjusted(margins.left() + 2, margins.top() + 1, -margins.right() - 2,
                  -margins.bottom() - 1);
  }

  // Why the text of a control is not shown whole, or an empty text.
  QString text_cut(QWidget const *w)
  {
    auto const too_small = [](QSize const &has, QSize const &needs) {
      return has.width() < needs.width() || has.height() < needs.height()
                 ? QStringLiteral("has %1x%2 for a text of %3x%4")
                       .arg(has.width())
                       .arg(has.height())
                       .arg(needs.width())
                       .arg(needs.height())
                 : QString {};
    };
    if (auto const *label = qobject_cast<QLabel const *>(w)) {
      if (label->text().isEmpty() || label->wordWrap())
        return {};
      // Its own text, not a reserve a subclass may add; the text may run
      // into the label's margin, which is not clipped.
      auto const margins = QSize {2 * label->margin(), 2 * label->margin()};
      return too_small(label->size(), label->QLabel::minimumSizeHint() - margins);
    }
    if (auto const *push = qobject_cast<QPushButton const *>(w)) {
      if (push->text().isEmpty())
        return {};
      // The contents rectangle the style leaves inside the button's frame,
      // padding and border, against the text drawn in it.
      QStyleOptionButton option;
      option.initFrom(push);
      option.text = push->text();
      auto const contents =
          push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
      return too_small(contents.size(),
                       QSize {KOVA::drawn_width(push), push->fontMetrics().height()});
    }
    if (qobject_cast<QCheckBox const *>(w) || qobject_cast<QRadioButton const *>(w))
      return static_cast<QAbstractButton const *>(w)->text().isEmpty()
                 ? QString {}
                 : too_small(w->size(), w->minimumSizeHint());
    // Entry fields: the text's height in the field; a spin box's value also
    // whole in its width (a line edit scrolls a long text by design).
    auto const *edit = qobject_cast<QLineEdit const *>(w);
    if (!edit && (qobject_cast<QAbstractSpinBox const *>(w) || qobject_cast<QComboBox const *>(w)))
      edit = w->findChild<QLineEdit *>();
    if (edit) {
      auto const metrics = edit->fontMetrics();
      auto const width =
          qobject_cast<QAbstractSpinBox const *>(w) ? metrics.horizontalAdvance(edit->text()) : 0;
      return too_small(text_area(edit).size(), QSize {width, metrics.height()});
    }
    return {};
  }

  // The rows of a picture that hold ink, as runs of adjacent rows: one run
  // per line of text that stands apart from the next.
  int ink_runs(QImage const &image, int from_x)
  {
    auto const background = image.pixel(image.width() - 1, 0);
    int runs = 0;
    bool in_run = false;
    for (int y = 0; y < image.height(); ++y) {
      bool ink = false;
      for (int x = from_x; x < image.width() && !ink; ++x)
        ink = image.pixel(x, y) != background;
      if (ink && !in_run)
        ++runs;
      in_run = ink;
    }
    return runs;
  }
}

class TestWindowGeometry : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  QNetworkAccessManager m_network;
  int m_run {0};

  // A first start: a settings file with nothing but the given values.
  kova_test::Station first_start(QMap<QString, QVariant> const &values)
  {
    kova_test::name_application(QStringLiteral("geometry"), ++m_run);
    return kova_test::start_station(m_dir.filePath(QStringLiteral("s%1.ini").arg(m_run)),
                                    &m_network, values);
  }

private slots:
  void initTestCase()
  {
    kova_test::prepare_window_environment(m_dir.path());
    // The program's own style, as on the operator's desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));
  }

  void grown_size_data()
  {
    QTest::addColumn<QSize>("restored");
    QTest::addColumn<QSize>("hint_now");
    QTest::addColumn<QSize>("hint_stored");
    QTest::addColumn<QSize>("result");
    QTest::newRow("grows by the hint's growth, up to the hint")
        << QSize(720, 430) << QSize(760, 450) << QSize(700, 420) << QSize(760, 450);
    QTest::newRow("large window stays")
        << QSize(800, 600) << QSize(760, 450) << QSize(700, 420) << QSize(800, 600);
    QTest::newRow("partly below the hint")
        << QSize(740, 460) << QSize(760, 450) << QSize(700, 420) << QSize(760, 460);
    QTest::newRow("growth smaller than the gap")
        << QSize(600, 400) << QSize(760, 450) << QSize(750, 445) << QSize(610, 405);
    QTest::newRow("hint shrank: never shrinks")
        << QSize(720, 430) << QSize(650, 400) << QSize(700, 420) << QSize(720, 430);
    QTest::newRow("no stored hint")
        << QSize(720, 430) << QSize(760, 450) << QSize(-1, -1) << QSize(720, 430);
  }

  void grown_size()
  {
    QFETCH(QSize, restored);
    QFETCH(QSize, hint_now);
    QFETCH(QSize, hint_stored);
    QFETCH(QSize, result);
    QCOMPARE(window_geometry::grown_size(restored, hint_now, hint_stored), result);
  }

  void split_ratio_and_stretch()
  {
    auto const ratio = window_geometry::split_ratio({300, 700});
    QVERIFY(ratio);
    QCOMPARE(*ratio, 0.3);
    QCOMPARE(window_geometry::stretch_factors(*ratio),
             std::make_optional(std::make_pair(300, 700)));
    QCOMPARE(window_geometry::stretch_factors(1.0 / 3),
             std::make_optional(std::make_pair(333, 667)));
    QCOMPARE(window_geometry::stretch_factors(0.0005), std::make_optional(std::make_pair(1, 1000)));
    QVERIFY(!window_geometry::split_ratio({0, 500}));
    QVERIFY(!window_geometry::split_ratio({300}));
    QVERIFY(!window_geometry::split_ratio({100, 200, 300}));
    QVERIFY(!window_geometry::stretch_factors(0));
    QVERIFY(!window_geometry::stretch_factors(1));
  }

  void quick_buttons_shown_data()
  {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("need");
    QTest::addColumn<int>("shown");
    // The column holds 100 pixels without quick buttons; each takes 25.
    QTest::newRow("tall window, room for all") << 600 << 200 << 100 << 4;
    QTest::newRow("heights show two, room for all") << 480 << 200 << 100 << 2;
    QTest::newRow("below the first height") << 435 << 200 << 100 << 0;
    QTest::newRow("heights show all, room for one") << 575 << 135 << 100 << 1;
    QTest::newRow("room for one but a pixel") << 575 << 124 << 100 << 0;
    QTest::newRow("exactly the room for three") << 575 << 175 << 100 << 3;
    QTest::newRow("no room at all") << 575 << 0 << 100 << 0;
  }

  // A quick button is shown once the window is taller than its height and
  // the column holds it beside those before it, never one after a hidden one.
  void quick_buttons_shown()
  {
    QFETCH(int, height);
    QFETCH(int, room);
    QFETCH(int, need);
    QFETCH(int, shown);
    window_geometry::QuickButtons const buttons {{435, 475, 500, 525}, {25, 25, 25, 25}};
    QCOMPARE(window_geometry::quick_buttons_shown(height, room, need, buttons), shown);
  }

  void first_height_data()
  {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("height");
    // The form's own font: the form's height holds the three buttons it shows.
    QTest::newRow("the form's font") << 514 << 420 << 575 << 514;
    QTest::newRow("grows to hold the buttons shown") << 514 << 480 << 1000 << 580;
    // A desktop font on a netbook: the controls' minimum and two buttons.
    QTest::newRow("stops at the screen") << 514 << 549 << 600 << 600;
    QTest::newRow("starts taller than the screen") << 700 << 500 << 575 << 575;
    // The controls alone need more than the screen has.
    QTest::newRow("screen too small") << 514 << 620 << 575 << 620;
  }

  void first_height()
  {
    QFETCH(int, current);
    QFETCH(int, base);
    QFETCH(int, room);
    QFETCH(int, height);
    window_geometry::QuickButtons const buttons {{435, 475, 500, 525}, {25, 25, 25, 25}};
    QCOMPARE(window_geometry::first_height(current, base, room, buttons), height);
  }

  void label_text_height()
  {
    QFont const font {QStringLiteral("DejaVu Sans Mono"), 10};
    auto const line = QFontMetrics {font}.height();
    QCOMPARE(window_geometry::text_height(QString {}, font, line), line);
    auto const one = window_geometry::text_height(QStringLiteral("UTC     dB   DT Freq"), font, 0);
    QVERIFY(qAbs(one - line) <= 2);
    auto const two = window_geometry::text_height(
        QStringLiteral("<span>first</span><br><span>second</span>"), font, 0);
    QVERIFY2(two >= 2 * one - 2, qPrintable(QStringLiteral("%1 %2").arg(one).arg(two)));
    // A larger minimum wins.
    QCOMPARE(window_geometry::text_height(QStringLiteral("x"), font, 100), 100);
  }

  void first_size_shows_every_control_whole_data()
  {
    QTest::addColumn<int>("pixels");     // the sans-serif font's size
    QTest::addColumn<bool>("stored");    // the alternative chosen in an earlier run
    QTest::addColumn<bool>("switched");  // View > Alternative layout once after the start
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("decoded");  // the decoded-text font, if not the default
    // Debian's sans-serif font at 9 points: 12 pixels at 96 dots per inch,
    // 13 at the 100 of an X server without a configured resolution.
    for (int const pixels : {12, 13})
      for (bool const dark : {false, true}) {
        auto const look = dark ? "dark" : "light";
        QTest::addRow("designed, %d px, %s", pixels, look)
            << pixels << false << false << dark << QString {};
        QTest::addRow("alternative switched on, %d px, %s", pixels, look)
            << pixels << false << true << dark << QString {};
        QTest::addRow("alternative from the settings, %d px, %s", pixels, look)
            << pixels << true << false << dark << QString {};
        QTest::addRow("designed after an alternative start, %d px, %s", pixels, look)
            << pixels << true << true << dark << QString {};
      }
    // Decoded-text fonts in points, whose pixel size depends on the
    // resolution of the screen the headers are drawn on.
    for (auto const *decoded : {"DejaVu Sans Mono,12", "DejaVu Sans Mono,16"})
      QTest::addRow("designed, 12 px, light, decoded text in %s", decoded)
          << 12 << false << false << false << QString::fromLatin1(decoded);
  }

  void first_size_shows_every_control_whole()
  {
    QFETCH(int, pixels);
    QFETCH(bool, stored);
    QFETCH(bool, switched);
    QFETCH(bool, dark);
    QFETCH(QString, decoded);
    QFont font {QStringLiteral("DejaVu Sans")};
    font.setPixelSize(pixels);
    if (QFontInfo {font}.family() != QLatin1String("DejaVu Sans"))
      QSKIP("DejaVu Sans (fonts-dejavu-core) is not installed");
    QApplication::setFont(font);

    QMap<QString, QVariant> values;
    if (stored)
      values.insert(QStringLiteral("Common/ZOVI_vozazed/AlternativeLayout"), true);
    if (!decoded.isEmpty())
      values.insert(QStringLiteral("Configuration/DecodedTextFont"), decoded);
    auto s = first_start(values);
    auto &window = *s.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *dark_action = window.findChild<QAction *>(QStringLiteral("actionUse_dark_style"));
    QVERIFY(dark_action);
    if (dark_action->isChecked() != dark)
      dark_action->trigger();
    if (switched)
      window.findChild<QAction *>(QStringLiteral("actionAlternative_layout"))->trigger();
    // The window settles: the late restore of the clock's tick, and the
    // queued restore of a switch after it.
    QTRY_VERIFY_WITH_TIMEOUT(window.windowLayout()->geometrySettled(), 10000);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(window.windowLayout()->altLayoutShown(), stored != switched);
    // The form's size stays where it is enough.
    QVERIFY2(window.width() >= 814 && window.height() >= 514,
             qPrintable(QStringLiteral("%1x%2").arg(window.width()).arg(window.height())));

    QList<QWidget *> controls;
    collect_controls(&window, controls);
    QVERIFY(controls.size() > 60);
    QStringList faults;
    for (int i = 0; i < controls.size(); ++i) {
      auto *a = controls[i];
      auto const r = in_window(a);
      // Cut by a container or the window's edge.
      auto seen = r;
      for (auto const *p = a->parentWidget(); p; p = p->parentWidget())
        seen &= in_window(p);
      if (seen != r)
        faults << QStringLiteral("%1 is cut by its container").arg(describe(a));
      auto const cut = text_cut(a);
      if (!cut.isEmpty())
        faults << QStringLiteral("%1 %2").arg(describe(a), cut);
      for (int j = i + 1; j < controls.size(); ++j)
        if (r.intersects(in_window(controls[j])))
          faults << QStringLiteral("%1 overlaps %2").arg(describe(a), describe(controls[j]));
    }
    // The meter's scale: ten numbers, each clear of the next.
    Scale *scale = nullptr;
    for (auto *w : window.findChildren<QWidget *>())
      if (auto *found = dynamic_cast<Scale *>(w))
        scale = found;
    QVERIFY(scale);
    if (ink_runs(scale->grab().toImage(), 5) != 10)
      faults << QStringLiteral("the meter's scale numbers touch at %1").arg(describe(scale));
    for (auto const &fault : faults)
      qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults at %2x%3, the first: %4")
                                              .arg(faults.size())
                                              .arg(window.width())
                                              .arg(window.height())
                                              .arg(faults.value(0))));
  }

  void first_start_fits_the_screen_data()
  {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("points");
    for (bool const dark : {false, true})
      for (int const points : {9, 10, 12, 14})
        QTest::addRow("%s, %d pt", dark ? "dark" : "light", points) << dark << points;
  }

  // A first start on a netbook's screen, at the font sizes a desktop starts
  // with: the window lies on the screen, its status bar too, the quick
  // buttons it shows have their room, and each of the controls an operator
  // works with can be brought whole into sight on the screen, scrolled to
  // where the screen is too small for all of them at once.
  void first_start_fits_the_screen()
  {
    QFETCH(bool, dark);
    QFETCH(int, points);
    auto const screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (screen.width() < 1024 || screen.height() > 700)
      QSKIP("needs a netbook's screen, 1,024 pixels wide and some 600 high");
    QFont const font {QStringLiteral("DejaVu Sans"), points};
    if (QFontInfo {font}.family() != QLatin1String("DejaVu Sans"))
      QSKIP("DejaVu Sans (fonts-dejavu-core) is not installed");
    auto s = first_start({{QStringLiteral("Configuration/ZOVI_vozazed/UseDarkStyle"), dark},
                          {QStringLiteral("Configuration/Font"), font.toString()}});
    auto &window = *s.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window settles: its first size, then the late one with its frame.
    QTRY_VERIFY_WITH_TIMEOUT(window.windowLayout()->geometrySettled(), 10000);
    QCoreApplication::sendPostedEvents();
    auto const where = [&](QRect const &r) {
      return QStringLiteral("%1,%2 %3x%4 on %5x%6")
          .arg(r.x())
          .arg(r.y())
          .arg(r.width())
          .arg(r.height())
          .arg(screen.width())
          .arg(screen.height());
    };
    QVERIFY2(screen.contains(window.frameGeometry()), qPrintable(where(window.frameGeometry())));
    auto *status = window.statusBar();
    QRect const bar {status->mapToGlobal(QPoint {}), status->size()};
    QVERIFY2(status->isVisible() && screen.contains(bar), qPrintable(where(bar)));
    for (auto const *name : {"bypassButton", "singleQSOButton", "AnsB4Button", "stopButton"}) {
      auto const *button = window.findChild<QPushButton *>(QLatin1String {name});
      QVERIFY(button);
      if (button->isVisible())
        QVERIFY2(button->height() >= button->minimumSizeHint().height(),
                 qPrintable(QStringLiteral("%1 %2 high of %3")
                                .arg(QLatin1String {name})
                                .arg(button->height())
                                .arg(button->minimumSizeHint().height())));
    }
    QRect const frame {window.mapToGlobal(QPoint {}), window.size()};
    for (auto const *name : {"enableTxButton",
                             "stopTxButton",
                             "logQSOButton",
                             "EraseButton",
                             "DecodeButton",
                             "tuneButton",
                             "monitorButton",
                             "AutoTxButton",
                             "AutoSeqButton",
                             "genStdMsgsPushButton",
                             "txb1",
                             "txb6",
                             "tx1",
                             "tx6",
                             "txrb6",
                             "dxCallEntry",
                             "dxGridEntry",
                             "lookupButton",
                             "TxFreqSpinBox",
                             "RxFreqSpinBox",
                             "bandComboBox",
                             "outAttenuation"}) {
      auto *control = window.findChild<QWidget *>(QLatin1String {name});
      QVERIFY(control);
      QVERIFY2(control->isVisible(), name);
      for (auto *p = control->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
          // The whole control, not only the place of its text cursor.
          QRect const r {control->mapTo(area->widget(), QPoint {}), control->size()};
          area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1,
                              r.height() / 2 + 1);
        }
      QCoreApplication::sendPostedEvents();
      // Whole within each of its containers, the window and the screen.
      QRect const whole {control->mapToGlobal(QPoint {}), control->size()};
      auto seen = whole & frame & screen;
      for (auto const *p = control->parentWidget(); p; p = p->parentWidget())
        seen &= QRect {p->mapToGlobal(QPoint {}), p->size()};
      QVERIFY2(seen == whole,
               qPrintable(QStringLiteral("%1 at %2, seen %3")
                              .arg(QLatin1String {name}, where(whole), where(seen))));
    }
  }
};

QTEST_MAIN(TestWindowGeometry)
#include "tst_window_geometry.moc"
