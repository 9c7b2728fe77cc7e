// SPDX-License-Identifier: GPL-3.0-or-later
// The application's look is one style sheet: the light style is the font
// rule alone, the dark style puts the compiled-in dark sheet before it, and a
// sheet file given with -stylesheet on the command line takes the dark
// sheet's place. Checked on the running window: the application's sheet,
// what its fields, panes and menu bar resolve to, the support button's cup
// and the settings dialog's pages. This program starts itself with such a
// file (see main).

#include <cstdio>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include "core/fontstyle.h"
#include "settings/configuration.h"
#include "settings/resources.h"
#include "settings/swatch_contrast.h"
#include "tests/support/modal_answer.h"
#include "tests/support/window_fixture.h"

namespace
{
  // A light sheet of the operator's own, given on this program's command line.
  constexpr char own_sheet[] = "QMenuBar { background-color: #f4f0e0; color: #202020; }\n"
                               "QLineEdit { background-color: #fffff0; color: #101010; }\n";

  QString &command_line_sheet()
  {
    static QString path;
    return path;
  }

  QString font_rule(QFont const &font)
  {
    return QStringLiteral("* {") + font_as_stylesheet(font) + QStringLiteral("}");
  }

  QString dark_sheet()
  {
    settings_resources();
    QFile file {QStringLiteral(":/qdarkstyle/dark/darkstyle.qss")};
    return file.open(QFile::ReadOnly | QFile::Text) ? QString::fromUtf8(file.readAll())
                                                    : QString {};
  }

  QColor background(QWidget *widget)
  {
    widget->ensurePolished();
    return widget->palette().color(widget->backgroundRole());
  }

  QColor base(QWidget *widget)
  {
    widget->ensurePolished();
    return widget->palette().color(QPalette::Base);
  }

  // The support cup's own colour (its most opaque pixel) against the menu
  // bar it stands on.
  double cup_contrast(QWidget *window)
  {
    auto *bar = window->findChild<QMenuBar *>();
    auto *support = window->findChild<QToolButton *>(QStringLiteral("supportButton"));
    if (!bar || !support)
      return 0;
    auto const image = support->icon().pixmap(QSize {28, 28}).toImage();
    QColor cup {0, 0, 0, 0};
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y).alpha() > cup.alpha())
          cup = image.pixelColor(x, y);
    cup.setAlpha(255);
    return swatch_contrast::ratio(cup, background(bar));
  }

  QFont const start_font {QStringLiteral("DejaVu Sans"), 11};
}

class TestMainWindowDarkStyle : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  QNetworkAccessManager m_network;
  int m_run = 0;

  kova_test::Station start(bool dark)
  {
    kova_test::name_application(QStringLiteral("dark"), ++m_run);
    return kova_test::start_station(m_dir.filePath(QStringLiteral("dark%1.ini").arg(m_run)),
                                    &m_network,
                                    {{"Configuration/ZOVI_vozazed/UseDarkStyle", dark},
                                     {"Configuration/Font", start_font.toString()}});
  }

  // Opens the window's settings dialog; chooses a new application font
  // (returned) and, when asked, flips the dark-style box; then OK.
  QFont change_in_dialog(kova_test::Station &station, bool flip_dark, QString *page_report)
  {
    QFont chosen;
    kova_test::answer_dialog(QStringLiteral("configuration_dialog"), [&](QDialog *dialog) {
      if (page_report) {
        auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"));
        for (auto *page : tabs->findChildren<QScrollArea *>())
          if (page->property("settingsPage").toBool())
            *page_report += page_look(tabs, page);
      }
      kova_test::answer_next_modal([&](QWidget *w) {
        auto *chooser = qobject_cast<QFontDialog *>(w);
        QVERIFY(chooser);
        auto font = chooser->currentFont();
        font.setPointSize(14);
        chooser->setCurrentFont(font);
        chosen = chooser->currentFont();
        chooser->accept();
      });
      dialog->findChild<QPushButton *>(QStringLiteral("font_push_button"))->click();
      if (flip_dark)
        dialog->findChild<QCheckBox *>(QStringLiteral("useDarkStyle_check_box"))->click();
      dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    station.child<QAction>("actionSettings")->trigger();
    return chosen;
  }

  // What differs between a settings page and the tab it sits in: its frame
  // and a background of its own. Empty when the page blends in.
  static QString page_look(QTabWidget *tabs, QScrollArea *page)
  {
    QString report;
    if (page->contentsMargins() != QMargins {})
      report += page->objectName() + QStringLiteral(" framed; ");
    auto const tab = background(tabs);
    for (auto *layer : {static_cast<QWidget *>(page), page->viewport(), page->widget()}) {
      auto const brush = layer->palette().brush(layer->backgroundRole());
      if ((layer->autoFillBackground() || layer->testAttribute(Qt::WA_StyledBackground)) &&
          brush.style() != Qt::NoBrush && brush.color().alpha() > 0 && brush.color() != tab)
        report += layer->objectName() + QStringLiteral(" filled ") + background(layer).name() +
                  QStringLiteral(" on ") + tab.name() + QStringLiteral("; ");
    }
    return report;
  }

  // Whether the window reads as one style: its fields and panes, menu bar
  // and support cup.
  static void check_look(kova_test::Station &station, bool dark)
  {
    auto *window = station.window.get();
    for (auto *field : {station.child<QWidget>("wantedCall"), station.child<QWidget>("tx1"),
                        station.child<QWidget>("decodedTextBrowser"),
                        station.child<QWidget>("decodedTextBrowser2")}) {
      auto const shown = base(field);
      QVERIFY2(dark ? shown == QColor {"#19232d"} : shown.lightness() > 200,
               qPrintable(field->objectName() + QLatin1Char(' ') + shown.name()));
    }
    auto const bar = background(window->findChild<QMenuBar *>());
    QVERIFY2(dark ? bar == QColor {"#455364"} : bar.lightness() > 200, qPrintable(bar.name()));
    auto const contrast = cup_contrast(window);
    QVERIFY2(contrast >= swatch_contrast::readable_ratio, qPrintable(QString::number(contrast)));
    QCOMPARE(station.child<QAction>("actionUse_dark_style")->isChecked(), dark);
    QCOMPARE(station.window->configuration()->useDarkStyle(), dark);
  }

private Q_SLOTS:
  void initTestCase()
  {
    // Qt took the option before this program saw its arguments.
    QCOMPARE(qApp->styleSheet(), QStringLiteral("file:///") + command_line_sheet());
    kova_test::prepare_window_environment(m_dir.path());
  }

  // First: the application's sheet is still the one the command line gave.
  void sheet_file_from_the_command_line()
  {
    auto station = start(false);
    QCOMPARE(qApp->styleSheet(), QString::fromUtf8(own_sheet) + font_rule(start_font));
    QCOMPARE(base(station.child<QWidget>("wantedCall")), QColor {"#fffff0"});
    auto const bar = background(station.window->findChild<QMenuBar *>());
    QCOMPARE(bar, QColor {"#f4f0e0"});
    // The file counts as the dark style, yet the cup reads on its light bar.
    QVERIFY(station.window->configuration()->useDarkStyle());
    QVERIFY(station.child<QAction>("actionUse_dark_style")->isChecked());
    auto const contrast = cup_contrast(station.window.get());
    QVERIFY2(contrast >= swatch_contrast::readable_ratio, qPrintable(QString::number(contrast)));

    // Light drops the file for the rest of the run; dark is then the
    // compiled-in sheet.
    auto *dark = station.child<QAction>("actionUse_dark_style");
    dark->trigger();
    QCOMPARE(qApp->styleSheet(), font_rule(start_font));
    check_look(station, false);
    station.settings->sync();
    QCOMPARE(station.settings->value("Configuration/ZOVI_vozazed/UseDarkStyle").toBool(), false);
    dark->trigger();
    QCOMPARE(qApp->styleSheet(), dark_sheet() + font_rule(start_font));
    check_look(station, true);
  }

  void unreadable_sheet_file_is_ignored_data()
  {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void unreadable_sheet_file_is_ignored()
  {
    QFETCH(bool, dark);
    // What -stylesheet leaves for a file that is not there.
    qApp->setStyleSheet(QStringLiteral("file:///") + m_dir.filePath("gone/missing.qss"));
    auto station = start(dark);
    QCOMPARE(qApp->styleSheet(), (dark ? dark_sheet() : QString {}) + font_rule(start_font));
    check_look(station, dark);
  }

  // The style stored, then the font and the style changed with the settings
  // dialog's OK: the old font rule is replaced, the base kept or swapped.
  void light_and_dark_compose_data()
  {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("flip");
    QTest::newRow("light, new font") << false << false;
    QTest::newRow("light to dark") << false << true;
    QTest::newRow("dark, new font") << true << false;
    QTest::newRow("dark to light") << true << true;
  }
  void light_and_dark_compose()
  {
    QFETCH(bool, dark);
    QFETCH(bool, flip);
    qApp->setStyleSheet(QString {});
    auto station = start(dark);
    QCOMPARE(qApp->styleSheet(), (dark ? dark_sheet() : QString {}) + font_rule(start_font));
    check_look(station, dark);

    QString pages;
    auto const font = change_in_dialog(station, flip, &pages);
    // The dialog's pages sit on their tab in either style.
    QVERIFY2(pages.isEmpty(), qPrintable(pages));
    QCOMPARE(font.pointSize(), 14);
    auto const now_dark = dark != flip;
    auto const sheet = qApp->styleSheet();
    QCOMPARE(sheet, (now_dark ? dark_sheet() : QString {}) + font_rule(font));
    QCOMPARE(sheet.count(QStringLiteral("* { font-family:")), 1);
    check_look(station, now_dark);
    QCOMPARE(station.child<QWidget>("wantedCall")->font().pointSize(), 14);
    station.settings->sync();
    QCOMPARE(station.settings->value("Configuration/ZOVI_vozazed/UseDarkStyle").toBool(), now_dark);
    QFont stored;
    QVERIFY(stored.fromString(station.settings->value("Configuration/Font").toString()));
    QCOMPARE(stored.family(), font.family());
    QCOMPARE(stored.pointSize(), 14);
  }

  // The dark sheet's icons are all in the program: a missing one would
  // leave check boxes, arrows and branches blank.
  void dark_sheet_and_its_icons_are_compiled_in()
  {
    auto const sheet = dark_sheet();
    QVERIFY(sheet.contains(QStringLiteral("QWidget {")));
    QRegularExpression const url {QStringLiteral("url\\(\"?(:/[^\")]+)\"?\\)")};
    QStringList missing;
    int icons = 0;
    for (auto it = url.globalMatch(sheet); it.hasNext();) {
      auto const path = it.next().captured(1);
      QVERIFY2(path.startsWith(QLatin1String(":/qss_icons/dark/rc/")), qPrintable(path));
      ++icons;
      if (QImage {path}.isNull())
        missing << path;
    }
    QVERIFY(icons > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
  }
};

// Starts the test program as an operator would start the station with a
// sheet file of their own: "-stylesheet FILE" on the command line.
int main(int argc, char **argv)
{
  QTemporaryDir folder;
  auto const path = folder.filePath(QStringLiteral("own.qss"));
  {
    QFile file {path};
    if (!file.open(QFile::WriteOnly) || file.write(own_sheet) < 0)
      return 1;
  }
  command_line_sheet() = path;
  auto const path_arg = path.toLocal8Bit();
  std::vector<char *> args(argv, argv + argc);
  char option[] = "-stylesheet";
  args.push_back(option);
  args.push_back(const_cast<char *>(path_arg.constData()));
  args.push_back(nullptr);
  int count = argc + 2;
  QApplication app {count, args.data()};
  TestMainWindowDarkStyle test;
  return QTest::qExec(&test, count, args.data());
}

#include "tst_mainwindow_dark_style.moc"
