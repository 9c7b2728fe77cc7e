// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHostAddress>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "settings/configuration.h"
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

  // Rows for each style at each of the sizes, in points.
  static void styles_and_sizes(std::initializer_list<int> sizes)
  {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("size");
    for (bool dark : {false, true})
      for (int size : sizes)
        QTest::addRow("%s %d pt", dark ? "dark" : "light", size) << dark << size;
  }

  // A station window over a fresh settings file with that style and font
  // (and the values given), not shown.
  kova_test::Station station_with(bool dark, int point_size, QVariantMap values = {})
  {
    QFont const font {QStringLiteral("DejaVu Sans"), point_size};
    values.insert(QStringLiteral("Configuration/ZOVI_vozazed/UseDarkStyle"), dark);
    values.insert(QStringLiteral("Configuration/Font"), font.toString());
    return kova_test::start_station(m_dir.filePath(QStringLiteral("look-%1.ini").arg(++m_windows)),
                                    &m_network, values, kova_test::Show::no);
  }

  // The station's Settings action triggered and look called on the open
  // dialog, which is then closed by finish (cancelled without one).
  static void open_settings(kova_test::Station &station, std::function<void(QDialog *)> const &look,
                            std::function<void(QDialog *)> const &finish = {})
  {
    bool looked = false;
    // The settings dialog, also under a box of the window's own start.
    auto const settings_dialog = []() -> QDialog * {
      for (auto *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("configuration_dialog") && widget->isVisible())
          return qobject_cast<QDialog *>(widget);
      return nullptr;
    };
    kova_test::answer_modal(
        [&](QWidget *) {
          auto *dialog = settings_dialog();
          QVERIFY(dialog);
          QVERIFY(QTest::qWaitForWindowExposed(dialog));
          look(dialog);
          looked = true;
          if (finish && !QTest::currentTestFailed())
            finish(dialog);
          kova_test::close_modals();
        },
        [&](QWidget *) { return settings_dialog() != nullptr; }, 30000,
        QStringLiteral("the settings dialog"));
    station.child<QAction>("actionSettings")->trigger();
    QVERIFY(looked);
  }

  // A station window with that style and font, its settings dialog opened
  // and looked at, then cancelled.
  void look_at_dialog(bool dark, int point_size, std::function<void(QDialog *)> const &look)
  {
    auto const test_mode = window_named(QStringLiteral("look"));
    auto station = station_with(dark, point_size);
    open_settings(station, look);
  }

  // The tab bar shows every tab unless the dialog already takes the whole
  // width of the screen's room; then each tab, once chosen, is shown whole
  // beside the bar's scroll arrows, the last one too.
  static void check_every_tab_reached(QDialog *dialog)
  {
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
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    prepare_window_room();
  }

  void fits_the_screen_data() { styles_and_sizes({6, 8, 9, 10, 11, 12, 14}); }
  // OK and Cancel are on the screen at every size; a page wider than the
  // screen scrolls sideways rather than being squeezed, and where the
  // screen holds the widest page no page scrolls sideways. On a screen
  // 1,024 pixels wide (a netbook's) every page fits the width at every
  // size up to 14 points in either style: none scrolls sideways.
  void fits_the_screen()
  {
    QFETCH(bool, dark);
    QFETCH(int, size);
    look_at_dialog(dark, size, [size](QDialog *dialog) {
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
      // A page's scroll area, inside the tab pane's frame, is what holds it.
      bool const room_for_every_page = widest <= tabs->currentWidget()->width();
      QStringList squeezed, sideways;
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        auto *scroll = qobject_cast<QScrollArea *>(tabs->widget(i));
        auto *page = scroll->widget();
        if (page->width() < page->minimumSizeHint().width())
          squeezed << page->objectName();
        if (scroll->horizontalScrollBar()->isVisible())
          sideways << QStringLiteral("%1 (needs %2 of %3)")
                          .arg(page->objectName())
                          .arg(page->minimumSizeHint().width())
                          .arg(scroll->viewport()->width());
      }
      QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed.join(QLatin1Char(' '))));
      bool const netbook = available.width() >= 1024 && size <= 14;
      if (room_for_every_page || netbook)
        QVERIFY2(sideways.isEmpty(), qPrintable(QStringLiteral("%1 wide, pages needing more: %2")
                                                    .arg(tabs->width())
                                                    .arg(sideways.join(QLatin1Char(' ')))));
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
    look_at_dialog(dark, size, [](QDialog *dialog) { check_every_tab_reached(dialog); });
  }

  void refits_after_a_style_change_data()
  {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("size");
    for (bool dark : {false, true})
      for (int size : {9, 10})
        QTest::addRow("%s to %s, %d pt", dark ? "dark" : "light", dark ? "light" : "dark", size)
            << dark << size;
  }
  // The dialog's place is kept from one opening to the next, but not a
  // width fitted to another style: after the operator switches the style
  // with "Use dark style" and OK, the next opening fits the dialog anew,
  // every tab in view where the screen has the room, and inside the room.
  void refits_after_a_style_change()
  {
    QFETCH(bool, dark);
    QFETCH(int, size);
    auto const test_mode = window_named(QStringLiteral("look"));
    auto station = station_with(dark, size,
                                {{QStringLiteral("Configuration/MyCall"), QStringLiteral("K1ABC")},
                                 {QStringLiteral("Configuration/MyGrid"), QStringLiteral("FN42")}});
    open_settings(
        station,
        [dark](QDialog *dialog) {
          auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("useDarkStyle_check_box"));
          QVERIFY(box);
          QCOMPARE(box->isChecked(), dark);
          box->setChecked(!dark);
        },
        [](QDialog *dialog) {
          dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
    if (QTest::currentTestFailed())
      return;
    QCOMPARE(station.window->configuration()->useDarkStyle(), !dark);
    open_settings(station, [](QDialog *dialog) {
      auto const room = dialog->screen()->availableGeometry().adjusted(8, 32, -8, -8);
      QVERIFY2(
          room.contains(dialog->geometry()) ||
              QGuiApplication::platformName() != QLatin1String("xcb"),
          qPrintable(rect_text(dialog->geometry()) + QStringLiteral(" in ") + rect_text(room)));
      check_every_tab_reached(dialog);
    });
  }

  void rig_failure_shows_its_details_data() { styles_and_sizes({9, 14}); }
  // Test CAT with a network rig whose port nothing listens on: the box
  // "Rig failure" is as wide as its buttons and Hamlib's reason need, its
  // details shown: no button is cut, and the reason reads on one line.
  void rig_failure_shows_its_details()
  {
    QFETCH(bool, dark);
    QFETCH(int, size);
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    auto const port = closed.serverPort();
    closed.close();
    auto const test_mode = window_named(QStringLiteral("look"));
    auto station = station_with(
        dark, size,
        {{QStringLiteral("Configuration/Rig"), QStringLiteral("Hamlib NET rigctl")},
         {QStringLiteral("Configuration/CATNetworkPort"), QStringLiteral("127.0.0.1:%1").arg(port)},
         {QStringLiteral("Configuration/PTTMethod"), QStringLiteral("PTT_method_VOX")}});
    open_settings(station, [](QDialog *dialog) {
      auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"));
      tabs->setCurrentIndex(1);
      auto *test_cat = dialog->findChild<QPushButton *>(QStringLiteral("test_CAT_push_button"));
      QTRY_VERIFY(test_cat->isVisible() && test_cat->isEnabled());
      QTest::mouseClick(test_cat, Qt::LeftButton);
      QMessageBox *box = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT(
          [&] {
            for (auto *shown : dialog->findChildren<QMessageBox *>())
              if (shown->isVisible() && shown->text() == QLatin1String("Rig failure"))
                box = shown;
            return box != nullptr;
          }(),
          15000);
      QVERIFY(!box->detailedText().isEmpty());
      for (auto *button : box->buttons())
        if (box->buttonRole(button) == QMessageBox::ActionRole)
          button->click();
      auto *edit = box->findChild<QTextEdit *>();
      QVERIFY(edit);
      QTRY_VERIFY(edit->isVisible());
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      auto const screen = box->screen()->availableGeometry();
      QVERIFY2(box->width() <= screen.width(), qPrintable(rect_text(box->geometry())));
      for (auto *button : box->findChildren<QPushButton *>()) {
        QRect const shown {button->mapTo(box, QPoint {}), button->size()};
        QVERIFY2(button->width() >= button->sizeHint().width() && box->rect().contains(shown),
                 qPrintable(button->text() + QLatin1Char(' ') + rect_text(shown) +
                            QStringLiteral(" needs %1").arg(button->sizeHint().width())));
      }
      auto const reason = box->detailedText();
      int const line = QFontMetrics {edit->font()}.horizontalAdvance(reason);
      int const room =
          edit->viewport()->width() - 2 * static_cast<int>(edit->document()->documentMargin());
      QVERIFY2(
          room >= line || box->width() == screen.width(),
          qPrintable(
              QStringLiteral("\"%1\" (%2 pixels) in %3 pixels").arg(reason).arg(line).arg(room)));
      box->close();
    });
  }

  void group_titles_show_whole_data() { styles_and_sizes({9, 14}); }
  // On every page each group's title reads whole: no control of the group
  // lies over it, in either style and at a large font too (the dark sheet
  // gives a group a fixed room above its frame, which a large title
  // outgrows).
  void group_titles_show_whole()
  {
    QFETCH(bool, dark);
    QFETCH(int, size);
    look_at_dialog(dark, size, [](QDialog *dialog) {
      auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"));
      QStringList covered;
      int titles = 0;
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        for (auto *group : tabs->widget(i)->findChildren<QGroupBox *>()) {
          if (!group->isVisible() || group->title().isEmpty())
            continue;
          QStyleOptionGroupBox option;
          option.initFrom(group);
          option.text = group->title();
          option.textAlignment = group->alignment();
          option.lineWidth = 1;
          option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
          if (group->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
          if (group->isFlat())
            option.features |= QStyleOptionFrame::Flat;
          auto const title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                            QStyle::SC_GroupBoxLabel, group);
          ++titles;
          for (auto *child : group->findChildren<QWidget *>(QString {}, Qt::FindDirectChildrenOnly))
            if (child->isVisible() && child->geometry().intersects(title))
              covered << QStringLiteral("\"%1\" %2 under %3 %4")
                             .arg(group->title(), rect_text(title), child->objectName(),
                                  rect_text(child->geometry()));
        }
      }
      QVERIFY(titles > 0);
      QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral("; "))));
    });
  }

  void a_netbook_shows_every_tab_data() { styles_and_sizes({9, 10}); }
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
