// SPDX-License-Identifier: GPL-3.0-or-later
// The update indication: the pulse, the icon, the reasons of a failed check
// and the dialog of a newer version, whose download page opens only over
// https.

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "mainwindow/look/style/update_indication.h"
#include "mainwindow/mainwindow.h"
#include "tests/support/modal_answer.h"

// Checks the update indication's pure helpers against pinned values and drives its newer-version
// dialog end to end. The pulse phase, the arrowhead points, the icon colours and each
// UpdateChecker trouble's reason are compared with exact expectations, and every key of the
// Trouble enum is checked for a non-empty reason. The dialog test routes https, http and file URLs
// into a UrlCatcher, arms press_in_dialog before showUpdateNewer shows the dialog, then removes
// the handlers and compares what was opened and which labels were shown.
class UrlCatcher : public QObject
{
  Q_OBJECT

public:
  // Every URL handed to open, in order; the dialog test counts it to learn whether a page was
  // opened.
  QList<QUrl> opened;

public slots:
  // QDesktopServices calls this slot by the name "open" given in setUrlHandler, so renaming it
  // breaks the routing.
  void open(QUrl const &url) { opened << url; }
};

class TestUpdateIndication : public QObject
{
  Q_OBJECT

  // Inspects the next modal dialog and presses the button with the text.
  void press_in_dialog(QString const &button, QStringList *labels, bool *changes_shown)
  {
    kova_test::answer_dialog({}, [=](QDialog *dialog) {
      // Labels are read before any button is pressed, because pressing a button may close the
      // dialog.
      for (auto *label : dialog->findChildren<QLabel *>())
        *labels << label->text();
      *changes_shown = dialog->findChild<QPlainTextEdit *>() != nullptr;
      // An empty button text means leave without pressing anything, as the "close" row does.
      if (button.isEmpty()) {
        dialog->reject();
        return;
      }
      // Every button with the text is clicked; if none matches, the test fails instead of passing
      // with nothing opened.
      bool pressed = false;
      for (auto *b : dialog->findChildren<QPushButton *>())
        if (b->text() == button) {
          pressed = true;
          b->click();
        }
      QVERIFY2(pressed, qPrintable(button));
    });
  }

private slots:
  void pulse_phase_data()
  {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<double>("phase");
    // The rows pin a 2400 ms cycle: 600 ms and 3000 ms (600 ms past a whole cycle) both give 0.5,
    // and 2400 ms is back at 0.
    QTest::newRow("start") << qint64 {0} << 0.0;
    QTest::newRow("600 ms") << qint64 {600} << 0.5;
    QTest::newRow("1200 ms") << qint64 {1200} << 1.0;
    QTest::newRow("2400 ms") << qint64 {2400} << 0.0;
    QTest::newRow("3000 ms") << qint64 {3000} << 0.5;
  }

  void pulse_phase()
  {
    QFETCH(qint64, ms);
    QFETCH(double, phase);
    QVERIFY(qAbs(update_indication::pulse_phase(ms) - phase) < 1e-9);
  }

  void arrowhead_geometry()
  {
    // The tip lies at (26.5, 18.2); the other two points share y 12.4 and lie 3.6 either side of
    // the tip's x.
    auto const p = update_indication::arrowhead({18, 14}, 0);
    // The Manhattan length tests both coordinates at once against the tolerance.
    auto near = [](QPointF a, QPointF b) { return (a - b).manhattanLength() < 1e-9; };
    QVERIFY(near(p[0], {26.5, 18.2}));
    QVERIFY(near(p[1], {30.1, 12.4}));
    QVERIFY(near(p[2], {22.9, 12.4}));
  }

  void icon_colours()
  {
    QCOMPARE(update_indication::icon_colour(0, false), QColor("#3a4658"));
    QCOMPARE(update_indication::icon_colour(1, false), QColor("#aab2bd"));
    QCOMPARE(update_indication::icon_colour(0, true), QColor("#e8eaee"));
    QCOMPARE(update_indication::icon_colour(1, true), QColor("#6b7585"));
    auto const icon = update_indication::icon(0, false, 2.0);
    QCOMPARE(icon.size(), QSize(56, 56));
    // The top-left pixel of the 56 by 56 picture has alpha 0.
    QCOMPARE(icon.toImage().pixelColor(0, 0).alpha(), 0);
  }

  void trouble_reasons_data()
  {
    QTest::addColumn<int>("trouble");
    QTest::addColumn<QString>("reason");
    QTest::newRow("network") << int {UpdateChecker::Network} << "no connection to the server";
    QTest::newRow("no ssl") << int {UpdateChecker::NoSsl} << "no SSL/TLS support on this system";
    QTest::newRow("timeout") << int {UpdateChecker::Timeout} << "the server did not answer in time";
    QTest::newRow("too large") << int {UpdateChecker::TooLarge}
                               << "the answer was larger than expected";
    QTest::newRow("http 404") << int {UpdateChecker::HttpStatus}
                              << "the server answered with HTTP status 404";
    QTest::newRow("unreadable") << int {UpdateChecker::Unreadable}
                                << "the version information on the server could not be read";
    QTest::newRow("insecure") << int {UpdateChecker::Insecure}
                              << "the address of the version information is not https";
  }

  void trouble_reasons()
  {
    QFETCH(int, trouble);
    QFETCH(QString, reason);
    // The "404" appears only in the HttpStatus row's expected reason.
    QCOMPARE(update_indication::trouble_reason(static_cast<UpdateChecker::Trouble>(trouble), "404"),
             reason);
  }

  // A trouble added later must not reach the operator as an empty reason.
  void every_trouble_has_a_reason()
  {
    // Walking the enum's keys covers any value added later without touching this test.
    auto const troubles = QMetaEnum::fromType<UpdateChecker::Trouble>();
    for (int i = 0; i < troubles.keyCount(); ++i)
      QVERIFY2(!update_indication::trouble_reason(
                    static_cast<UpdateChecker::Trouble>(troubles.value(i)), QStringLiteral("0"))
                    .isEmpty(),
               troubles.key(i));
  }

  void newer_dialog_opens_only_a_secure_page_data()
  {
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("opened");
    // A page is expected to open only when the address is https and the open button is pressed.
    QTest::newRow("open, with changes") << "Faster decoder\nNew contest"
                                        << "https://kova-radio.org/download/"
                                        << "Open download page" << true;
    QTest::newRow("open, no changes") << ""
                                      << "https://kova-radio.org/download/"
                                      << "Open download page" << true;
    QTest::newRow("close") << "x"
                           << "https://kova-radio.org/download/"
                           << "" << false;
    QTest::newRow("plain http is not opened") << ""
                                              << "http://kova-radio.org/download/"
                                              << "Open download page" << false;
    QTest::newRow("file url is not opened") << ""
                                            << "file:///etc/passwd"
                                            << "Open download page" << false;
  }

  void newer_dialog_opens_only_a_secure_page()
  {
    QFETCH(QString, changes);
    QFETCH(QString, url);
    QFETCH(QString, press);
    QFETCH(bool, opened);
    UrlCatcher catcher;
    // All three schemes go to the catcher, so a page the dialog opens in any of them is recorded,
    // not shown.
    for (auto const *scheme : {"https", "http", "file"})
      QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
    MainWindow window;
    QStringList labels;
    bool changes_shown = false;
    // Armed before showUpdateNewer, since it answers the next modal dialog.
    press_in_dialog(press, &labels, &changes_shown);
    window.look()->showUpdateNewer(QStringLiteral("<b>9.9</b>"), changes, url);
    // The catcher is local to this function, so its handlers are removed before it is destroyed.
    for (auto const *scheme : {"https", "http", "file"})
      QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    QCOMPARE(catcher.opened.size(), opened ? 1 : 0);
    if (opened)
      QCOMPARE(catcher.opened.first(), QUrl {url});
    // The "close" row has changes, so the list and its heading are expected even when the dialog
    // is rejected.
    QCOMPARE(changes_shown, !changes.isEmpty());
    QCOMPARE(labels.contains(QStringLiteral("What is new:")), !changes.isEmpty());
    QVERIFY(
        labels.contains(QStringLiteral("A new version of ZOVI_vozazed is available: <b>9.9</b>")));
  }
};

QTEST_MAIN(TestUpdateIndication)
#include "tst_update_indication.moc"
