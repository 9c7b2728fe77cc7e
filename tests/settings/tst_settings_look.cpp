// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include "settings/swatch_contrast.h"
#include "tests/settings/window_stand_ins.h"
#include "tests/support/modal_answer.h"

// The settings dialog as the station window opens it, on whatever screen
// the test runs on (a real X screen of a netbook or a laptop, or the
// offscreen platform's): it fits, and what it shows can be read, at the
// font sizes the font chooser offers and in both styles.
namespace
{
  QString rect_text(QRect const &r)
  {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  }
}

class TestSettingsLook : public QObject, protected WindowTestRoom
{
  Q_OBJECT

  int m_windows {};

  // A station window over a fresh settings file with that style and font,
  // its Settings action triggered, and look called on the open dialog,
  // which is then cancelled.
  void look_at_dialog(bool dark, int point_size, std::function<void(QDialog *)> const &look)
  {
    auto const test_mode = window_named(QStringLiteral("look"));
    QFont const font {QStringLiteral("DejaVu Sans"), point_size};
    auto station = kova_test::start_station(
        m_dir.filePath(QStringLiteral("look-%1.ini").arg(++m_windows)), &m_network,
        {{"Configuration/ZOVI_vozazed/UseDarkStyle", dark},
         {"Configuration/Font", font.toString()}},
        kova_test::Show::no);
    bool looked = false;
    kova_test::answer_modal([&](QWidget *w) {
      auto *dialog = qobject_cast<QDialog *>(w);
      QVERIFY(dialog);
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      look(dialog);
      looked = true;
      dialog->reject();
    });
    station.child<QAction>("actionSettings")->trigger();
    QVERIFY(looked);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    prepare_window_room();
  }

  void fits_the_screen_data()
  {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("size");
    for (int size : {6, 8, 9, 10, 11, 12, 14})
      QTest::addRow("light %d pt", size) << false << size;
    for (int size : {10, 12, 14})
      QTest::addRow("dark %d pt", size) << true << size;
  }
  // OK and Cancel are on the screen at every size; a page wider than the
  // screen scrolls sideways rather than being squeezed, and where the
  // screen holds the widest page no page scrolls sideways.
  void fits_the_screen()
  {
    QFETCH(bool, dark);
    QFETCH(int, size);
    look_at_dialog(dark, size, [](QDialog *dialog) {
      auto const available = dialog->screen()->availableGeometry();
      auto const frame = dialog->frameGeometry();
      auto const where = rect_text(frame) + QStringLiteral(" on ") + rect_text(available);
      QVERIFY2(frame.width() <= available.width() && frame.height() <= available.height(),
               qPrintable(where));
      // Where the dialog first opens is the window system's choice; the
      // offscreen platform's may leave a frame's pixel over the edge.
      bool const placed_by_x = QGuiApplication::platformName() == QLatin1String("xcb");
      if (placed_by_x)
        QVERIFY2(available.contains(frame), qPrintable(where));
      auto *box = dialog->findChild<QDialogButtonBox *>();
      for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        auto *button = box->button(which);
        QRect const shown {button->mapTo(dialog, QPoint {}), button->size()};
        QVERIFY2(dialog->rect().contains(shown),
                 qPrintable(button->text() + QLatin1Char(' ') + rect_text(shown)));
        if (placed_by_x)
          QVERIFY(available.contains(shown.translated(dialog->geometry().topLeft())));
      }
      auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"));
      int widest = 0;
      for (int i = 0; i < tabs->count(); ++i)
        widest = std::max(widest, tabs->widget(i)->sizeHint().width());
      bool const room_for_every_page = widest <= tabs->width();
      QStringList squeezed, sideways;
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        auto *scroll = qobject_cast<QScrollArea *>(tabs->widget(i));
        auto *page = scroll->widget();
        if (page->width() < page->minimumSizeHint().width())
          squeezed << page->objectName();
        if (scroll->horizontalScrollBar()->isVisible())
          sideways << page->objectName();
      }
      QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed.join(QLatin1Char(' '))));
      if (room_for_every_page)
        QVERIFY2(sideways.isEmpty(), qPrintable(sideways.join(QLatin1Char(' '))));
    });
  }

  void popups_show_their_items_data()
  {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  // The scheduler's hours and minutes and the sound channels: each open
  // list is as wide as its items as the list draws them (the dark style
  // draws a mark's room before the text), and never narrower than the
  // text of its widest item.
  void popups_show_their_items()
  {
    QFETCH(bool, dark);
    look_at_dialog(dark, 10, [dark](QDialog *dialog) {
      auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"));
      for (auto const *name : {"hhComboBox_1", "mmComboBox_3", "sound_input_channel_combo_box",
                               "sound_output_channel_combo_box"}) {
        auto *combo = dialog->findChild<QComboBox *>(QLatin1String {name});
        QVERIFY2(combo, name);
        for (int i = 0; i < tabs->count(); ++i)
          if (tabs->widget(i)->isAncestorOf(combo))
            tabs->setCurrentIndex(i);
        combo->setEnabled(true);
        combo->showPopup();
        auto *view = combo->view();
        QTRY_VERIFY(view->isVisible());
        int widest_text = 0;
        for (int row = 0; row < combo->count(); ++row)
          widest_text =
              std::max(widest_text, view->fontMetrics().horizontalAdvance(combo->itemText(row)));
        auto const report = QStringLiteral("%1: list %2, text %3, items %4")
                                .arg(QLatin1String {name})
                                .arg(view->viewport()->width())
                                .arg(widest_text)
                                .arg(view->sizeHintForColumn(0));
        QVERIFY2(view->viewport()->width() > widest_text, qPrintable(report));
        if (dark)
          QVERIFY2(view->viewport()->width() >= view->sizeHintForColumn(0), qPrintable(report));
        combo->hidePopup();
        QTRY_VERIFY(!view->isVisible());
      }
    });
  }

  void every_tab_can_be_reached_data()
  {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("size");
    for (int size : {8, 9, 12})
      QTest::addRow("light %d pt", size) << false << size;
    for (int size : {9, 12})
      QTest::addRow("dark %d pt", size) << true << size;
  }
  // The tab bar shows every tab unless the dialog already takes the whole
  // width of the screen's room; then each tab, once chosen, is shown whole
  // beside the bar's scroll arrows, the last one too.
  void every_tab_can_be_reached()
  {
    QFETCH(bool, dark);
    QFETCH(int, size);
    look_at_dialog(dark, size, [](QDialog *dialog) {
      auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"));
      auto *bar = tabs->tabBar();
      int arrows_at = bar->width();
      for (auto *arrow : bar->findChildren<QToolButton *>())
        if (arrow->isVisible())
          arrows_at = std::min(arrows_at, arrow->x());
      auto const room_width = dialog->screen()->availableGeometry().width() - 16;
      QVERIFY2(arrows_at == bar->width() || dialog->width() == room_width,
               qPrintable(QStringLiteral("arrows at %1 of %2 with the dialog %3 wide in %4")
                              .arg(arrows_at)
                              .arg(bar->width())
                              .arg(dialog->width())
                              .arg(room_width)));
      for (int i = tabs->count() - 1; i >= 0; --i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        auto const shown = bar->tabRect(i);
        QVERIFY2(shown.left() >= 0 && shown.right() < arrows_at,
                 qPrintable(tabs->tabText(i) + QLatin1Char(' ') + rect_text(shown)));
      }
    });
  }

  void a_netbook_shows_every_tab_data()
  {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("size");
    for (bool dark : {false, true})
      for (int size : {9, 10})
        QTest::addRow("%s %d pt", dark ? "dark" : "light", size) << dark << size;
  }
  // On a screen 1,024 pixels wide, at the font sizes a desktop starts with,
  // the tab bar holds every tab in view at once in either style: none sits
  // behind the bar's scroll arrows, whichever tab is chosen.
  void a_netbook_shows_every_tab()
  {
    QFETCH(bool, dark);
    QFETCH(int, size);
    if (QGuiApplication::primaryScreen()->availableGeometry().width() != 1024)
      QSKIP("needs a screen 1,024 pixels wide");
    look_at_dialog(dark, size, [](QDialog *dialog) {
      auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"));
      auto *bar = tabs->tabBar();
      QRect const shown_bar {bar->mapTo(dialog, QPoint {}), bar->size()};
      QVERIFY2(dialog->rect().contains(shown_bar), qPrintable(rect_text(shown_bar)));
      for (int current : {0, tabs->count() - 1}) {
        tabs->setCurrentIndex(current);
        QApplication::processEvents();
        for (auto *arrow : bar->findChildren<QToolButton *>())
          QVERIFY2(
              !arrow->isVisible(),
              qPrintable(QStringLiteral("an arrow at %1 of %2").arg(arrow->x()).arg(bar->width())));
        for (int i = 0; i < tabs->count(); ++i)
          QVERIFY2(bar->rect().contains(bar->tabRect(i)),
                   qPrintable(tabs->tabText(i) + QLatin1Char(' ') + rect_text(bar->tabRect(i)) +
                              QStringLiteral(" outside ") + rect_text(bar->rect())));
      }
    });
  }

  // With no rig the Radio page's CAT controls and test buttons are
  // disabled. In the dark style a disabled button keeps its face (it is not
  // a bare label on the page), and disabled text stands well below the
  // enabled text in contrast, so it does not read as a mere shade of it.
  void disabled_controls_read_as_disabled()
  {
    look_at_dialog(true, 10, [](QDialog *dialog) {
      auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"));
      auto *button = dialog->findChild<QPushButton *>(QStringLiteral("test_CAT_push_button"));
      auto *label = dialog->findChild<QLabel *>(QStringLiteral("CAT_baud_label"));
      auto *enabled = dialog->findChild<QLabel *>(QStringLiteral("rig_label"));
      QVERIFY(button && label && enabled);
      tabs->setCurrentIndex(1);
      QTRY_VERIFY(button->isVisible());
      QVERIFY(!button->isEnabled());
      QVERIFY(!label->isEnabled());
      QVERIFY(enabled->isEnabled());

      auto const page = dialog->palette().color(QPalette::Window);
      auto const face = button->grab().toImage();
      int on_page = 0;
      for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
          on_page += QColor {face.pixel(x, y)} == page;
      QVERIFY2(on_page < face.width() * face.height() / 2,
               qPrintable(QStringLiteral("%1 of %2 pixels in the page's %3")
                              .arg(on_page)
                              .arg(face.width() * face.height())
                              .arg(page.name())));

      label->ensurePolished();
      enabled->ensurePolished();
      auto const dim = label->palette().color(QPalette::Disabled, QPalette::WindowText);
      auto const bright = enabled->palette().color(QPalette::Active, QPalette::WindowText);
      double const drop = swatch_contrast::ratio(bright, page) / swatch_contrast::ratio(dim, page);
      QVERIFY2(drop >= 2.5, qPrintable(QStringLiteral("%1 and %2 on %3: %4")
                                           .arg(bright.name(), dim.name(), page.name())
                                           .arg(drop)));
    });
  }
};

QTEST_MAIN(TestSettingsLook)
#include "tst_settings_look.moc"
