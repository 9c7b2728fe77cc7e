// SPDX-License-Identifier: GPL-3.0-or-later
// The View and File menus' thin actions in the running window: the fast
// plot window brought up, the log folder handed to the desktop, and the dark
// style's switch leaving its mark in the event log.

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "decodes/displaytext.h"
#include "mainwindow/bands/dial_control.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"
#include "widgets/fastgraph.h"

namespace
{
  QByteArray read(QString const &path)
  {
    QFile f {path};
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray {};
  }
}

class TestWindowViewMenu : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  kova_test::Station start(QVariantMap const &values)
  {
    kova_test::name_application(QStringLiteral("view menu"), ++m_run);
    return kova_test::start_station(m_dir.filePath(QStringLiteral("view%1.ini").arg(m_run)),
                                    &m_network, values, kova_test::Show::no);
  }

  static QString allTxt()
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    QString text;
    for (auto const &name : data.entryList({QStringLiteral("*ALL.TXT")}))
      text += QString::fromUtf8(read(data.filePath(name)));
    return text;
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
  }

  // View > Fast graph shows the window's one fast plot, also out of its
  // minimized state, and raises it.
  void the_fast_graph_comes_up()
  {
    auto station = start({{"Configuration/MyCall", "K1ABC"}});
    QVERIFY(station.window);
    auto graphs = [] {
      QList<FastGraph *> found;
      for (auto *widget : QApplication::topLevelWidgets())
        if (auto *graph = qobject_cast<FastGraph *>(widget))
          found << graph;
      return found;
    };
    QCOMPARE(graphs().size(), 1);
    FastGraph *graph = graphs().first();
    QVERIFY(!graph->isVisible());
    auto *action = station.child<QAction>("actionFast_Graph");
    action->trigger();
    QVERIFY(graph->isVisible());
    graph->showMinimized();
    action->trigger();
    QVERIFY(graph->isVisible());
    QVERIFY(!graph->isMinimized());
    QCOMPARE(graphs().size(), 1);
  }

  // View > Band buttons shows a row of band buttons made from the working
  // frequencies; "Band and mode buttons in one row" puts both rows side by
  // side and greys the two single choices; off again, the rows go.
  void band_button_rows_follow_the_view_menu()
  {
    auto station = start({{"Configuration/MyCall", "K1ABC"}});
    station.window->show();
    auto *band = station.child<QAction>("actionBand_buttons");
    auto *mode = station.child<QAction>("actionMode_buttons");
    auto *both = station.child<QAction>("actionBand_mode_buttons");
    auto *bandRow = station.child<QWidget>("bandButtonsWidget");
    auto *modeRow = station.child<QWidget>("modeButtonsWidget");
    if (both->isChecked())
      both->trigger();
    if (band->isChecked())
      band->trigger();
    if (mode->isChecked())
      mode->trigger();
    QVERIFY(!bandRow->isVisible());
    QVERIFY(!modeRow->isVisible());
    QTRY_VERIFY(station.window->dial()->bandButtons().isEmpty());

    band->trigger();
    QVERIFY(bandRow->isVisible());
    QVERIFY(!modeRow->isVisible());
    QTRY_VERIFY(!station.window->dial()->bandButtons().isEmpty());
    // Laid out into a shown row, they show from the event loop.
    QTRY_VERIFY(station.window->dial()->bandButtons().first()->isVisible());
    QVERIFY(station.window->dial()->bandButtons().last()->isVisible());
    band->trigger();
    QVERIFY(!bandRow->isVisible());
    QTRY_VERIFY(station.window->dial()->bandButtons().isEmpty());

    both->trigger();
    QVERIFY(bandRow->isVisible());
    QVERIFY(modeRow->isVisible());
    QVERIFY(!band->isEnabled());
    QVERIFY(!mode->isEnabled());
    QTRY_VERIFY(!station.window->dial()->bandButtons().isEmpty());
    both->trigger();
    QVERIFY(!bandRow->isVisible());
    QVERIFY(!modeRow->isVisible());
    QVERIFY(band->isEnabled());
    QVERIFY(mode->isEnabled());
  }

  // File > Open log directory: the data folder, where ALL.TXT and the logs
  // are, as a local folder.
  void the_log_folder_goes_to_the_desktop()
  {
    auto station = start({{"Configuration/MyCall", "K1ABC"}});
    QVERIFY(station.window);
    kova_test::UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    station.child<QAction>("actionOpen_log_directory")->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.opened.size(), 1);
    QVERIFY(catcher.opened.first().isLocalFile());
    QCOMPARE(
        QDir {catcher.opened.first().toLocalFile()}.canonicalPath(),
        QDir {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)}.canonicalPath());
  }

  // A switch of the style clears both panes; with the debug records on,
  // the event log says why they went empty.
  void the_dark_style_switch_is_logged_data()
  {
    QTest::addColumn<bool>("debug");
    QTest::newRow("debug records on") << true;
    QTest::newRow("debug records off") << false;
  }

  void the_dark_style_switch_is_logged()
  {
    QFETCH(bool, debug);
    auto station = start(
        {{"Configuration/MyCall", "K1ABC"}, {"Configuration/WriteDecodedDebugALLTXT", debug}});
    QVERIFY(station.window);
    QString const note = QStringLiteral("Both windows cleared, triggered by dark style change");
    int const before = allTxt().count(note);
    bool const dark = station.window->configuration()->useDarkStyle();
    station.child<QAction>("actionUse_dark_style")->trigger();
    QCOMPARE(station.window->configuration()->useDarkStyle(), !dark);
    QCOMPARE(allTxt().count(note), before + (debug ? 1 : 0));
    station.child<QAction>("actionUse_dark_style")->trigger();
    QCOMPARE(station.window->configuration()->useDarkStyle(), dark);
    QCOMPARE(allTxt().count(note), before + (debug ? 2 : 0));
  }
};

QTEST_MAIN(TestWindowViewMenu)
#include "tst_window_view_menu.moc"
