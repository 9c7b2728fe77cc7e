// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "settings/settingsfit.h"

using settings_fit::PageScroll;

namespace
{
  // Builds an unowned spacer 10 px wide with a Minimum horizontal policy and, by default, an
  // Expanding vertical policy; the slack cases expect such vertical growth to count as slack, and
  // the caller's layout takes ownership once the spacer is added.
  QSpacerItem *vertical_spacer(int height, QSizePolicy::Policy policy = QSizePolicy::Expanding)
  {
    return new QSpacerItem {10, height, QSizePolicy::Minimum, policy};
  }

  // The vertical policy is Minimum and only the horizontal one expands, so the cases expect this
  // spacer's height to stay out of the slack, as in the rows where a 20-px one keeps its 20.
  QSpacerItem *horizontal_spacer(int height)
  {
    return new QSpacerItem {40, height, QSizePolicy::Expanding, QSizePolicy::Minimum};
  }

  // A page and the spacers whose height hints the case watches.
  struct Page
  {
    // Owns the whole test page; every watched spacer lives in a layout under this widget, so the
    // raw pointers in spacers stay valid exactly as long as the Page does.
    std::unique_ptr<QWidget> widget {std::make_unique<QWidget>()};
    std::vector<QSpacerItem *> spacers;
    // Records spacers in the order the build code adds them, and heights() reports in that order.
    // For example, the hidden group box case watches the group's 25-px spacer before the outer
    // 5-px one, giving {25, 0}.
    QSpacerItem *watch(QSpacerItem *spacer)
    {
      spacers.push_back(spacer);
      return spacer;
    }
  };

  // Returns an unparented group box whose inner column is a line edit over a watched expanding
  // spacer; the caller decides whether the box is shown, hidden, or spans cells.
  QGroupBox *group_with_spacer(Page &page, int height)
  {
    auto *box = new QGroupBox {QStringLiteral("Group")};
    auto *inner = new QVBoxLayout {box};
    inner->addWidget(new QLineEdit);
    inner->addItem(page.watch(vertical_spacer(height)));
    return box;
  }

  // One table row: slack is what spacer_slack must return both when only measuring and when
  // collapsing, and heights_after_collapse lists every watched spacer's height hint afterwards, in
  // watch order.
  struct SlackCase
  {
    char const *name;
    void (*build)(Page &);
    int slack;
    std::vector<int> heights_after_collapse;
  };

  SlackCase const slack_cases[] = {
      {"vertical box ending in a 40-px spacer",
       [](Page &p) {
         auto *layout = new QVBoxLayout {p.widget.get()};
         layout->addWidget(new QLabel {QStringLiteral("Label")});
         layout->addWidget(new QLineEdit);
         layout->addItem(p.watch(vertical_spacer(40)));
       },
       40,
       {0}},
      {"grid row of two spacers 20 and 40",
       [](Page &p) {
         // Two spacers in the same grid row overlap rather than stack, so the expected slack is
         // the taller 40, not 60, and both shrink to 0.
         auto *grid = new QGridLayout {p.widget.get()};
         grid->addWidget(new QLabel {QStringLiteral("Label")}, 0, 0);
         grid->addWidget(new QLineEdit, 0, 1);
         grid->addItem(p.watch(vertical_spacer(20)), 1, 0);
         grid->addItem(p.watch(vertical_spacer(40)), 1, 1);
       },
       40,
       {0, 0}},
      {"grid spacer spanning two rows",
       [](Page &p) {
         auto *grid = new QGridLayout {p.widget.get()};
         grid->addWidget(new QLabel {QStringLiteral("Label")}, 0, 0);
         // Spanning rows 0 and 1 alongside real widgets, the spacer is expected to give no slack
         // and keep its 30.
         grid->addItem(p.watch(vertical_spacer(30)), 0, 1, 2, 1);
         grid->addWidget(new QLineEdit, 1, 0);
       },
       0,
       {30}},
      {"grid spacer alone in two rows",
       [](Page &p) {
         auto *grid = new QGridLayout {p.widget.get()};
         // Even with nothing else in the grid, a spacer spanning two rows is expected to give 0
         // and stay untouched.
         grid->addItem(p.watch(vertical_spacer(30)), 0, 0, 2, 1);
       },
       0,
       {30}},
      {"grid row of a label and a spacer",
       [](Page &p) {
         auto *grid = new QGridLayout {p.widget.get()};
         grid->addWidget(new QLabel {QStringLiteral("Label")}, 0, 0);
         // A label shares the row, and the case expects no slack from it, so the spacer keeps 30.
         grid->addItem(p.watch(vertical_spacer(30)), 0, 1);
       },
       0,
       {30}},
      {"grid row of a shown group box",
       [](Page &p) {
         auto *grid = new QGridLayout {p.widget.get()};
         // The group box fills row 0 across two columns; the 25-px spacer inside it counts through
         // the nested layout.
         grid->addWidget(group_with_spacer(p, 25), 0, 0, 1, 2);
         grid->addWidget(new QLabel {QStringLiteral("Label")}, 1, 0);
       },
       25,
       {0}},
      {"grid row of a hidden group box",
       [](Page &p) {
         auto *grid = new QGridLayout {p.widget.get()};
         auto *box = group_with_spacer(p, 25);
         grid->addWidget(box, 0, 0);
         grid->addWidget(new QLabel {QStringLiteral("Label")}, 1, 0);
         // Hidden after insertion; the case expects the hidden box to be skipped, so its inner
         // spacer is neither counted nor collapsed.
         box->hide();
       },
       0,
       {25}},
      {"grid row of a vertical and a horizontal spacer",
       [](Page &p) {
         auto *grid = new QGridLayout {p.widget.get()};
         grid->addItem(p.watch(vertical_spacer(30)), 0, 0);
         // Only the vertical spacer counts: slack 30, and afterwards the horizontal one still
         // reports 20.
         grid->addItem(p.watch(horizontal_spacer(20)), 0, 1);
       },
       30,
       {0, 20}},
      {"grid rows add up",
       [](Page &p) {
         auto *grid = new QGridLayout {p.widget.get()};
         grid->addItem(p.watch(vertical_spacer(10)), 0, 0);
         grid->addWidget(new QLineEdit, 1, 0);
         // Spacers in rows 0 and 2 are separated by a line edit, so their slack adds up: 10 + 15 =
         // 25.
         grid->addItem(p.watch(vertical_spacer(15)), 2, 0);
       },
       25,
       {0, 0}},
      {"horizontal spacer in a vertical box",
       [](Page &p) {
         auto *layout = new QVBoxLayout {p.widget.get()};
         layout->addWidget(new QLineEdit);
         layout->addItem(p.watch(horizontal_spacer(20)));
       },
       0,
       {20}},
      {"minimum-expanding spacer counts",
       [](Page &p) {
         auto *layout = new QVBoxLayout {p.widget.get()};
         layout->addWidget(new QLineEdit);
         // MinimumExpanding is expected to count like Expanding: slack 12, collapsed to 0.
         layout->addItem(p.watch(vertical_spacer(12, QSizePolicy::MinimumExpanding)));
       },
       12,
       {0}},
      {"bottom-to-top box with a nested box",
       [](Page &p) {
         // Direction is bottom-to-top, and the 15-px spacer sits in a nested box; both still add
         // up to 10 + 15 = 25.
         auto *layout = new QBoxLayout {QBoxLayout::BottomToTop, p.widget.get()};
         layout->addItem(p.watch(vertical_spacer(10)));
         auto *nested = new QVBoxLayout;
         nested->addWidget(new QLineEdit);
         nested->addItem(p.watch(vertical_spacer(15)));
         layout->addLayout(nested);
       },
       25,
       {0, 0}},
      {"vertical spacer in a horizontal box",
       [](Page &p) {
         auto *layout = new QHBoxLayout {p.widget.get()};
         layout->addWidget(new QLineEdit);
         // In a horizontal box a vertical spacer sits beside the edit rather than below it, so the
         // case expects 0.
         layout->addItem(p.watch(vertical_spacer(30)));
       },
       0,
       {30}},
      {"vertical spacer in a form layout",
       [](Page &p) {
         auto *layout = new QFormLayout {p.widget.get()};
         layout->addRow(QStringLiteral("Name"), new QLineEdit);
         // Form layouts are expected to give no slack at all, leaving the spacer at 30.
         layout->addItem(p.watch(vertical_spacer(30)));
       },
       0,
       {30}},
      {"hidden group box in a vertical box",
       [](Page &p) {
         auto *layout = new QVBoxLayout {p.widget.get()};
         auto *box = group_with_spacer(p, 25);
         layout->addWidget(box);
         layout->addItem(p.watch(vertical_spacer(5)));
         // The hidden box's spacer is skipped while the outer 5-px one still counts, giving 5 and
         // {25, 0}.
         box->hide();
       },
       5,
       {25, 0}},
      {"no layout", [](Page &) {}, 0, {}},
  };

  // Snapshot of each watched spacer's current height hint, compared before and after measuring and
  // collapsing.
  std::vector<int> heights(Page const &page)
  {
    std::vector<int> result;
    for (auto *spacer : page.spacers)
      result.push_back(spacer->sizeHint().height());
    return result;
  }

  // The room as the dialog's screen offers it, written out apart from the
  // code under test.
  QRect room_of(QWidget *dialog)
  {
    // Uses the primary screen's available area and takes 8 px off each side plus the title bar on
    // top. With an available area at y 25 that is 1920x1055 and a title of 24, this gives 8, 57,
    // 1904x1015, the same room the table rows use.
    auto const available = QGuiApplication::primaryScreen()->availableGeometry();
    // A style that reports a title bar below 24, or none, still reserves 24, as in the table row
    // whose title is 0.
    int const title =
        std::max(24, dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog));
    return {available.left() + 8, available.top() + title + 8, available.width() - 16,
            available.height() - title - 16};
  }

  // Each page is a column of line edits ending in a 40-px expanding spacer, so its natural height
  // is its height hint less 40. The object name becomes the tab text in Dialog and labels failure
  // messages.
  QWidget *page_of_edits(int rows, char const *name)
  {
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout {page};
    for (int i = 0; i < rows; ++i)
      layout->addWidget(new QLineEdit);
    layout->addItem(vertical_spacer(40));
    return page;
  }

  // A page that needs more width than a plain scroll area would ask for.
  QWidget *wide_page()
  {
    // Four edits of at least 110 px each share one row, so the page's minimum width is at least
    // 440 px plus spacing; 30 more edits make it tall, and with no spacer it has no slack.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("wide"));
    auto *layout = new QVBoxLayout {page};
    auto *row = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
      auto *edit = new QLineEdit;
      edit->setMinimumWidth(110);
      row->addWidget(edit);
    }
    layout->addLayout(row);
    for (int i = 0; i < 30; ++i)
      layout->addWidget(new QLineEdit);
    return page;
  }

  struct Dialog
  {
    // The dialog owns the tab widget through its layout, and the tab widget owns the pages;
    // scroll_pages runs once, after all pages passed to the constructor are added, so tabs added
    // later stay unwrapped.
    std::unique_ptr<QDialog> dialog {std::make_unique<QDialog>()};
    QTabWidget *tabs {new QTabWidget};
    explicit Dialog(std::vector<QWidget *> const &pages)
    {
      auto *layout = new QVBoxLayout {dialog.get()};
      layout->addWidget(tabs);
      for (auto *page : pages)
        tabs->addTab(page, page->objectName());
      settings_fit::scroll_pages(tabs);
    }
    // Null when tab i holds anything but a PageScroll, such as the plain label tab in the pinning
    // test.
    PageScroll *scroll(int i) const { return dynamic_cast<PageScroll *>(tabs->widget(i)); }
  };

  // Five rounds of flushing layout requests and then other events, so that layout work posted
  // while handling an earlier round is also finished before a test reads sizes.
  void settle()
  {
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QCoreApplication::processEvents();
    }
  }

  // A tab's visible attributes; the icon is compared by cache key, and page is the wrapped content
  // widget when the tab holds a PageScroll, so snapshots taken before and after wrapping compare
  // equal.
  struct Tab
  {
    QString text;
    QString tip;
    QString whats_this;
    bool enabled;
    qint64 icon;
    QWidget *page;
  };

  std::vector<Tab> tabs_of(QTabWidget *tabs)
  {
    std::vector<Tab> result;
    for (int i = 0; i < tabs->count(); ++i) {
      auto *scroll = dynamic_cast<PageScroll *>(tabs->widget(i));
      result.push_back({tabs->tabText(i), tabs->tabToolTip(i), tabs->tabWhatsThis(i),
                        tabs->isTabEnabled(i), tabs->tabIcon(i).cacheKey(),
                        scroll ? scroll->widget() : tabs->widget(i)});
    }
    return result;
  }
}

class TestSettingsFit : public QObject
{
  Q_OBJECT

private slots:
  // Each row carries only the index into slack_cases and is named after the case.
  void slack_data()
  {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(slack_cases)); ++i)
      QTest::newRow(slack_cases[i].name) << i;
  }
  // Measuring touches nothing; collapsing shrinks exactly the spacers that
  // were counted, and reports the same slack.
  void slack()
  {
    QFETCH(int, row);
    auto const &c = slack_cases[row];
    Page page;
    c.build(page);
    auto const before = heights(page);
    // Measuring with false must leave every spacer's height as it was.
    QCOMPARE(settings_fit::spacer_slack(page.widget->layout(), false), c.slack);
    QCOMPARE(heights(page), before);
    // Collapsing with true must report the same total it measured, then leave the listed heights.
    QCOMPARE(settings_fit::spacer_slack(page.widget->layout(), true), c.slack);
    QCOMPARE(heights(page), c.heights_after_collapse);
  }

  // A spacer's own width and policies survive its collapse, so it still
  // takes up the height a taller viewport leaves over.
  void collapse_keeps_width_and_policy()
  {
    Page page;
    auto *layout = new QVBoxLayout {page.widget.get()};
    auto *spacer = vertical_spacer(40, QSizePolicy::MinimumExpanding);
    layout->addItem(spacer);
    // Collapsing one expanding spacer returns its 40 px, and its hint keeps the 10-px width while
    // the height drops to 0.
    QCOMPARE(settings_fit::item_slack(spacer, true), 40);
    QCOMPARE(spacer->sizeHint(), QSize(10, 0));
    QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    // A null item gives no slack.
    QCOMPARE(settings_fit::item_slack(nullptr, true), 0);
  }

  void natural_height_data()
  {
    QTest::addColumn<QSizePolicy::Policy>("policy");
    QTest::addColumn<bool>("text_edit");
    QTest::addColumn<bool>("from_minimum");
    // With a text edit in the column, the page's minimum falls below hint less 40, so the natural
    // height is hint less the spacer's 40.
    QTest::newRow("expanding spacer: hint less slack") << QSizePolicy::Expanding << true << false;
    // A spacer that cannot shrink holds the minimum above hint less slack.
    QTest::newRow("minimum-expanding spacer: the minimum")
        << QSizePolicy::MinimumExpanding << false << true;
  }
  // The final check proves each row really takes the branch it is named for, since minimum and
  // hint less 40 differ in each case.
  void natural_height()
  {
    QFETCH(QSizePolicy::Policy, policy);
    QFETCH(bool, text_edit);
    QFETCH(bool, from_minimum);
    QWidget page;
    auto *layout = new QVBoxLayout {&page};
    layout->addWidget(new QLineEdit);
    if (text_edit)
      layout->addWidget(new QTextEdit);
    layout->addItem(vertical_spacer(40, policy));
    int const hint = page.sizeHint().height();
    int const minimum = page.minimumSizeHint().height();
    QCOMPARE(settings_fit::natural_height(&page), from_minimum ? minimum : hint - 40);
    QVERIFY(from_minimum ? minimum > hint - 40 : minimum < hint - 40);
  }

  void wrapping_keeps_every_tab()
  {
    QTabWidget tabs;
    QPixmap pixmap {8, 8};
    pixmap.fill(Qt::red);
    QIcon const icon {pixmap};
    char const *names[] = {"general_tab", "radio_tab", "audio_tab"};
    for (auto const *name : names) {
      auto *page = new QWidget;
      page->setObjectName(QString::fromLatin1(name));
      page->setAutoFillBackground(true);
      new QVBoxLayout {page};
      // Tab texts are set afterwards; the page object names drive the expected scroll-area names,
      // such as general_tab_scroll.
      tabs.addTab(page, QString {});
    }
    tabs.setTabText(0, QStringLiteral("Genera&l"));
    tabs.setTabToolTip(0, QStringLiteral("General station details"));
    tabs.setTabText(1, QStringLiteral("&Radio"));
    tabs.setTabIcon(1, icon);
    tabs.setTabWhatsThis(1, QStringLiteral("The rig's connection"));
    // A disabled tab, a tooltip, an icon and a What's This text are all set so wrapping must carry
    // each one across.
    tabs.setTabEnabled(1, false);
    tabs.setTabText(2, QStringLiteral("A&udio"));
    tabs.setCurrentIndex(2);
    // Taken before wrapping; page is still the bare widget here.
    auto const before = tabs_of(&tabs);

    settings_fit::scroll_pages(&tabs);

    QCOMPARE(tabs.count(), 3);
    QCOMPARE(tabs.currentIndex(), 2);
    auto const after = tabs_of(&tabs);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(after[i].text, before[i].text);
      QCOMPARE(after[i].tip, before[i].tip);
      QCOMPARE(after[i].whats_this, before[i].whats_this);
      QCOMPARE(after[i].enabled, before[i].enabled);
      QCOMPARE(after[i].icon, before[i].icon);
      QCOMPARE(after[i].page, before[i].page);
      auto *scroll = dynamic_cast<PageScroll *>(tabs.widget(i));
      QVERIFY(scroll);
      QCOMPARE(scroll->objectName(), QString::fromLatin1(names[i]) + "_scroll");
      QCOMPARE(scroll->property("settingsPage"), QVariant {true});
      QVERIFY(scroll->widgetResizable());
      QCOMPARE(scroll->frameShape(), QFrame::NoFrame);
      QCOMPARE(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
      QCOMPARE(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
      // The wrapper sits in the tab widget's internal page stack, hence two levels up to the tab
      // widget.
      QCOMPARE(scroll->parentWidget()->parentWidget(), &tabs);
      // Wrapping alone does not pin; only pin_pages or fit_dialog do.
      QVERIFY(!scroll->pinned);
      // Both the page and the viewport stop filling their background once wrapped.
      QVERIFY(!after[i].page->autoFillBackground());
      QVERIFY(!scroll->viewport()->autoFillBackground());
    }
    QCOMPARE(tabs.tabIcon(1).cacheKey(), icon.cacheKey());

    // Wrapping again changes nothing.
    std::vector<QWidget *> scrolls;
    // Kept so a second scroll_pages can be shown to reuse the existing wrappers rather than
    // wrapping them again.
    for (int i = 0; i < 3; ++i)
      scrolls.push_back(tabs.widget(i));
    settings_fit::scroll_pages(&tabs);
    QCOMPARE(tabs.count(), 3);
    QCOMPARE(tabs.currentIndex(), 2);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(tabs.widget(i), scrolls[i]);
      QCOMPARE(tabs_of(&tabs)[i].text, before[i].text);
      QCOMPARE(dynamic_cast<PageScroll *>(tabs.widget(i))->widget(), before[i].page);
    }
  }

  // Under a style sheet every move of a page restyles all its controls:
  // wrapping moves each page once, whichever tab is current.
  void wrapping_restyles_each_page_once_data()
  {
    QTest::addColumn<int>("current");
    QTest::newRow("first tab current") << 0;
    QTest::newRow("middle tab current") << 1;
    QTest::newRow("last tab current") << 2;
  }
  void wrapping_restyles_each_page_once()
  {
    QFETCH(int, current);
    // The application style sheet is saved and restored by the scope guard even when a failed
    // comparison returns early.
    auto const sheet = qApp->styleSheet();
    // Any style sheet makes each move of a label deliver a StyleChange event, which is what the
    // filter counts.
    qApp->setStyleSheet(QStringLiteral("QLabel { padding: 1px; }"));
    auto const restore = qScopeGuard([&sheet] { qApp->setStyleSheet(sheet); });

    // Counts the restyles of one control.
    struct Watch : QObject
    {
      int restyles {};
      bool eventFilter(QObject *, QEvent *event) override
      {
        if (event->type() == QEvent::StyleChange)
          ++restyles;
        return false;
      }
    };
    QTabWidget tabs;
    std::vector<std::unique_ptr<Watch>> watches;
    for (int i = 0; i < 3; ++i) {
      auto *page = new QWidget;
      auto *layout = new QVBoxLayout {page};
      auto *label = new QLabel {QStringLiteral("Label")};
      layout->addWidget(label);
      tabs.addTab(page, QStringLiteral("Page %1").arg(i));
      watches.push_back(std::make_unique<Watch>());
      label->installEventFilter(watches.back().get());
    }
    tabs.setCurrentIndex(current);
    // Counts from adding tabs and picking the current one are cleared, so only scroll_pages is
    // measured.
    for (auto const &watch : watches)
      watch->restyles = 0;

    settings_fit::scroll_pages(&tabs);

    QCOMPARE(tabs.currentIndex(), current);
    for (int i = 0; i < 3; ++i) {
      QVERIFY(dynamic_cast<PageScroll *>(tabs.widget(i)));
      QVERIFY2(watches[i]->restyles == 1,
               qPrintable(QStringLiteral("page %1: %2").arg(i).arg(watches[i]->restyles)));
    }
  }

  // Pinning holds each page at its hint less its spacers' slack, and the
  // scroll area asks for that height and for the page's width plus a bar.
  void pinning_holds_the_natural_height()
  {
    // A PageScroll with no page; pinning must skip it and leave it unpinned.
    auto *empty = new PageScroll;
    Dialog d {{page_of_edits(3, "short"), page_of_edits(12, "tall")}};
    d.tabs->addTab(empty, QStringLiteral("Empty"));
    // A tab that is not a PageScroll at all; pin_pages must pass over it.
    d.tabs->addTab(new QLabel {QStringLiteral("Plain")}, QStringLiteral("Plain"));
    std::vector<int> expected;
    // Read before pinning, since pinning collapses the 40-px spacer and changes the hint.
    for (int i = 0; i < 2; ++i)
      expected.push_back(d.scroll(i)->widget()->sizeHint().height() - 40);

    settings_fit::pin_pages(d.tabs);

    for (int i = 0; i < 2; ++i) {
      auto *scroll = d.scroll(i);
      auto *page = scroll->widget();
      QVERIFY(scroll->pinned);
      QCOMPARE(page->minimumHeight(), expected[i]);
      QCOMPARE(page->sizeHint().height(), expected[i]);
      QCOMPARE(scroll->sizeHint().height(), expected[i]);
      // The scroll area asks for no more width than its minimum, which is the page's minimum width
      // plus the vertical bar's width.
      QCOMPARE(scroll->sizeHint().width(), scroll->minimumSizeHint().width());
      QCOMPARE(scroll->minimumSizeHint().width(),
               page->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
      // Its minimum height stays below the pinned height, so the dialog can shrink and let the
      // page scroll.
      QVERIFY(scroll->minimumSizeHint().height() < expected[i]);
    }
    QVERIFY(!empty->pinned);
    // Unpinned, the scroll area falls back to the base classes' own size hints.
    QCOMPARE(empty->sizeHint(), empty->QScrollArea::sizeHint());
    QCOMPARE(empty->minimumSizeHint(), empty->QAbstractScrollArea::minimumSizeHint());
  }

  // After the first fit a page keeps its natural height while controls come
  // and go, and its scroll area scrolls rather than squeezing it.
  void pinned_page_follows_its_contents()
  {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    auto *layout = new QVBoxLayout {page};
    layout->addWidget(new QLabel {QStringLiteral("Always")});
    auto *extra = new QGroupBox {QStringLiteral("Extra")};
    auto *inner = new QVBoxLayout {extra};
    for (int i = 0; i < 12; ++i)
      inner->addWidget(new QLineEdit);
    // The group starts hidden, so the first fit pins the page at its short height.
    extra->hide();
    layout->addWidget(extra);
    auto *spacer = vertical_spacer(40);
    layout->addItem(spacer);
    Dialog d {{page}};
    auto *scroll = d.scroll(0);

    settings_fit::fit_dialog(d.dialog.get(), d.tabs, false);
    d.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.dialog.get()));
    // The dialog is resized 60 px above its minimum height before the short height is read.
    d.dialog->resize(d.dialog->width(), d.dialog->minimumSizeHint().height() + 60);
    settle();
    int const short_height = page->minimumHeight();
    QCOMPARE(short_height, page->sizeHint().height());
    QCOMPARE(spacer->sizeHint().height(), 0);

    // Twelve shown edits raise the page's minimum by more than 100 px; the page must keep that
    // height and the vertical bar must appear rather than squeezing it.
    extra->show();
    settle();
    QTRY_COMPARE(page->minimumHeight(), page->sizeHint().height());
    QVERIFY(page->minimumHeight() > short_height + 100);
    QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
    QCOMPARE(page->height(), page->minimumHeight());

    // A spacer that regains a height is collapsed again.
    spacer->changeSize(10, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    layout->invalidate();
    settle();
    QTRY_COMPARE(spacer->sizeHint().height(), 0);
    QTRY_COMPARE(page->minimumHeight(), page->sizeHint().height());

    // Hiding the group again returns the page to the height it was first pinned at.
    extra->hide();
    settle();
    QTRY_COMPARE(page->minimumHeight(), short_height);
  }

  // An unpinned scroll area leaves its page's minimum alone.
  void unpinned_page_is_left_alone()
  {
    // Neither pin_pages nor fit_dialog is called here, so the page's minimum height stays 0 even
    // as controls are added.
    auto *page = page_of_edits(3, "page");
    Dialog d {{page}};
    d.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.dialog.get()));
    page->layout()->addWidget(new QLineEdit);
    settle();
    QCOMPARE(page->minimumHeight(), 0);
  }

  void room_and_kept_geometry_data()
  {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("title");
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QRect>("fitted");
    // Available area from 0, 25 to 1919, 1079, that is 1920x1055; with title 24 the room is 8, 57
    // to 1911, 1071.
    QRect const full {QPoint {0, 25}, QPoint {1919, 1079}};
    QRect const room {QPoint {8, 57}, QPoint {1911, 1071}};
    // The right edge 1500 + 900 − 1 = 2399 passes 1911, so x moves to 1912 − 900 = 1012 while y
    // stays 100.
    QTest::newRow("off the right edge")
        << full << 24 << room << QRect {1500, 100, 900, 700} << QRect {1012, 100, 900, 700};
    QTest::newRow("no title bar height still leaves 32")
        << full << 0 << room << QRect {8, 57, 1904, 1015} << QRect {8, 57, 1904, 1015};
    // A 30-px title moves the room's top to 25 + 30 + 8 = 63.
    QTest::newRow("a taller title bar") << full << 30 << QRect {QPoint {8, 63}, QPoint {1911, 1071}}
                                        << QRect {0, 0, 200, 100} << QRect {8, 63, 200, 100};
    QTest::newRow("larger than the room")
        << full << 24 << room << QRect {-50, 40, 2500, 1400} << room;
    QTest::newRow("right and bottom edges touch")
        << full << 24 << room << QRect {1712, 872, 200, 200} << QRect {1712, 872, 200, 200};
    // One pixel past both edges is pulled back by exactly one pixel each way.
    QTest::newRow("one pixel over each edge")
        << full << 24 << room << QRect {1713, 873, 200, 200} << QRect {1712, 872, 200, 200};
    QTest::newRow("off the left and top")
        << full << 24 << room << QRect {-300, -20, 400, 300} << QRect {8, 57, 400, 300};
    // Room: x −1280 + 8 = −1272, y 0 + 24 + 8 = 32, 1264x984, so its right edge is −9 and its
    // bottom is 1015. The window moves to x −9 − 599 = −608 and y 1015 − 599 = 416.
    QTest::newRow("on a second screen to the left")
        << QRect {-1280, 0, 1280, 1024} << 24 << QRect {-1272, 32, 1264, 984}
        << QRect {-200, 500, 600, 600} << QRect {-608, 416, 600, 600};
  }
  void room_and_kept_geometry()
  {
    QFETCH(QRect, available);
    QFETCH(int, title);
    QFETCH(QRect, room);
    QFETCH(QRect, geometry);
    QFETCH(QRect, fitted);
    QCOMPARE(settings_fit::room(available, title), room);
    QCOMPARE(settings_fit::fit_into(geometry, room), fitted);
  }

  void fit_dialog_data()
  {
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("case_id");
    QTest::newRow("kept, partly off right and bottom") << true << 0;
    QTest::newRow("kept, partly off left and top") << true << 1;
    QTest::newRow("kept, inside stays") << true << 2;
    QTest::newRow("kept, larger than the room") << true << 3;
  }
  // On the real screen: a kept geometry is brought back wholly inside.
  void fit_dialog()
  {
    QFETCH(int, case_id);
    Dialog d {{page_of_edits(3, "page")}};
    // The expected results are built from room_of, which must agree with the room fit_dialog uses
    // on this screen.
    auto const room = room_of(d.dialog.get());
    QRect given, expected;
    switch (case_id) {
    case 0:
      // The window overhangs by 199 px right and 119 px below; it is expected to move so its right
      // and bottom edges meet the room's.
      given = {room.right() - 100, room.bottom() - 80, 300, 200};
      expected = {room.right() - 299, room.bottom() - 199, 300, 200};
      break;
    case 1:
      given = {room.left() - 50, room.top() - 40, 300, 200};
      expected = {room.left(), room.top(), 300, 200};
      break;
    case 2:
      given = expected = {room.left() + 10, room.top() + 10, 300, 200};
      break;
    default:
      // Larger than the room in both directions, so the expected result is the room itself.
      given = {room.left() + 20, room.top() + 5, room.width() + 100, room.height() + 60};
      expected = room;
    }
    d.dialog->setGeometry(given);
    QCOMPARE(d.dialog->geometry(), given);
    // True passes the given geometry as kept; the page must still end up pinned.
    settings_fit::fit_dialog(d.dialog.get(), d.tabs, true);
    QCOMPARE(d.dialog->geometry(), expected);
    QVERIFY(d.scroll(0)->pinned);
  }

  // A first opening that wants more than the room gets the room's height;
  // the tall pages then scroll vertically and never horizontally, down to
  // the dialog's minimum size.
  void first_opening_on_a_small_screen()
  {
    QWidget parent;
    parent.setGeometry(100, 100, 300, 200);
    // The 60-edit page is far taller than the room, and the wide page needs extra width, so the
    // fit has to settle on height and width separately.
    Dialog d {{page_of_edits(60, "tall"), wide_page(), page_of_edits(2, "short")}};
    // The dialog becomes a window of its own with a parent, and its position set below must
    // survive the fit.
    d.dialog->setParent(&parent, Qt::Dialog);
    auto const room = room_of(d.dialog.get());
    QPoint const position {room.left() + 3, room.top() + 4};
    d.dialog->move(position);

    settings_fit::fit_dialog(d.dialog.get(), d.tabs, false);

    // A preferred height over the room gives exactly the room's height, at an unchanged position
    // and the preferred width.
    QCOMPARE(d.dialog->height(), room.height());
    QCOMPARE(d.dialog->pos(), position);
    QVERIFY(d.dialog->width() <= room.width());
    QCOMPARE(d.dialog->width(), d.dialog->sizeHint().width());
    QVERIFY(d.tabs->sizeHint().height() > room.height());

    d.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.dialog.get()));
    // Each page is checked at the fitted size and again at the dialog's minimum size.
    for (auto size : {d.dialog->size(), d.dialog->minimumSizeHint()}) {
      d.dialog->resize(size);
      for (int i = 0; i < d.tabs->count(); ++i) {
        d.tabs->setCurrentIndex(i);
        settle();
        auto *scroll = d.scroll(i);
        auto *page = scroll->widget();
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY2(page->minimumSizeHint().width() <= scroll->viewport()->width(),
                 qPrintable(page->objectName()));
        QCOMPARE(page->width(), scroll->viewport()->width());
        // A page fills the viewport when the viewport is taller and otherwise keeps its pinned
        // height.
        QCOMPARE(page->height(), std::max(page->minimumHeight(), scroll->viewport()->height()));
        // The vertical bar shows exactly when the page's pinned height exceeds the viewport.
        QCOMPARE(scroll->verticalScrollBar()->isVisible(),
                 page->minimumHeight() > scroll->viewport()->height());
      }
      d.tabs->setCurrentIndex(0);
      settle();
      QVERIFY(d.scroll(0)->verticalScrollBar()->isVisible());
    }
  }

  // A first opening that fits takes its preferred size.
  void first_opening_that_fits()
  {
    Dialog d {{page_of_edits(2, "short")}};
    auto const room = room_of(d.dialog.get());
    // Starting from the full room, the fit must bring the dialog back to what it wants.
    d.dialog->resize(room.size());
    settings_fit::fit_dialog(d.dialog.get(), d.tabs, false);
    // The preferred size, raised to at least the minimum in each direction.
    auto const wanted = d.dialog->sizeHint().expandedTo(d.dialog->minimumSizeHint());
    // Confirms this case really fits, well under half the room's height.
    QVERIFY(wanted.height() < room.height() / 2);
    QCOMPARE(d.dialog->size(), wanted);
  }
};

// Runs each private slot as a test function, feeding each slot that has a matching _data slot one
// row at a time.
QTEST_MAIN(TestSettingsFit)
#include "tst_settingsfit.moc"
