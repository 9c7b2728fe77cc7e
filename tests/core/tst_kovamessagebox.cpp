// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>

#include "core/kovamessagebox.h"
#include "tests/support/modal_answer.h"

#include <algorithm>

using Button = QMessageBox::StandardButton;
using Buttons = QMessageBox::StandardButtons;
// Registering the type lets QTest data columns and QFETCH carry single standard buttons.
Q_DECLARE_METATYPE(Button)

namespace
{
  // What a shown box looked like, captured while it runs modally.
  struct Seen
  {
    QString title;
    // Stays NoButton when the box has no default button.
    Button default_button {QMessageBox::NoButton};
    // Keyed by standard button; QMap keeps keys in enum order, so keys() can be compared with a
    // fixed list.
    QMap<Button, QString> texts;
    QString informative;
  };

  // Inspects the modal box once it is up, then answers it by clicking
  // `answer`, or by rejecting it when `answer` is NoButton.
  void answer_next_box(Seen *seen, Button answer)
  {
    // The callback copies the pointer and the answer, so seen must outlive the box's run. A failed
    // QVERIFY inside only leaves the callback, not the test.
    kova_test::answer_modal([=](QWidget *w) {
      auto *box = qobject_cast<QMessageBox *>(w);
      QVERIFY(box);
      seen->title = box->windowTitle();
      seen->informative = box->informativeText();
      if (auto *d = box->defaultButton()) {
        seen->default_button = box->standardButton(d);
      }
      for (auto *b : box->buttons()) {
        seen->texts[box->standardButton(b)] = b->text();
      }
      if (answer == QMessageBox::NoButton) {
        box->reject();
      } else {
        box->button(answer)->click();
      }
    });
  }

  // Stands in for the program's translation catalogue in another language.
  class FakeCatalogue : public QTranslator
  {
  public:
    // Reporting non-empty marks the catalogue as holding translations.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
      // Only strings from the KOVAMessageBox context get an answer. A null string for anything
      // else makes translation fall back to the source text.
      if (qstrcmp(context, "KOVAMessageBox")) {
        return {};
      }
      if (!qstrcmp(source, "&OK"))
        return QStringLiteral("&Jawohl");
      if (!qstrcmp(source, "&Cancel"))
        return QStringLiteral("&Abbrechen");
      return {};
    }
  };
}

class TestMessageBox : public QObject
{
  Q_OBJECT

private slots:
  void default_button_data();
  void default_button();
  void title();
  void helpers_set_icon_and_texts();
  void closed_box_reads_no_button();
  void button_texts_follow_program_language();
  void translate_buttons_only_touches_held_buttons();
  void buttons_show_their_labels_data();
  void buttons_show_their_labels();
  void titles_show_whole_data();
  void titles_show_whole();
  void details_show_whole_data();
  void details_show_whole();
};

// With no default given, Ok/Cancel defaults to Ok and Save/Discard/Cancel to Save, while Yes/No
// gets none. A given default is kept when the box holds that button and dropped otherwise.
void TestMessageBox::default_button_data()
{
  QTest::addColumn<Buttons>("buttons");
  QTest::addColumn<Button>("given_default");
  QTest::addColumn<Button>("expected_default");
  QTest::addColumn<Button>("click");

  QTest::newRow("Ok Cancel, none given")
      << Buttons {QMessageBox::Ok | QMessageBox::Cancel} << QMessageBox::NoButton << QMessageBox::Ok
      << QMessageBox::Cancel;
  QTest::newRow("Yes No, none given")
      << Buttons {QMessageBox::Yes | QMessageBox::No} << QMessageBox::NoButton
      << QMessageBox::NoButton << QMessageBox::Yes;
  QTest::newRow("Yes No, No given") << Buttons {QMessageBox::Yes | QMessageBox::No}
                                    << QMessageBox::No << QMessageBox::No << QMessageBox::No;
  QTest::newRow("Save Discard Cancel, none given")
      << Buttons {QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel}
      << QMessageBox::NoButton << QMessageBox::Save << QMessageBox::Discard;
  QTest::newRow("given default not among buttons")
      << Buttons {QMessageBox::Ok | QMessageBox::Cancel} << QMessageBox::Retry
      << QMessageBox::NoButton << QMessageBox::Ok;
}

void TestMessageBox::default_button()
{
  QFETCH(Buttons, buttons);
  QFETCH(Button, given_default);
  QFETCH(Button, expected_default);
  QFETCH(Button, click);

  Seen seen;
  answer_next_box(&seen, click);
  auto result = KOVAMessageBox::show_it(nullptr, QMessageBox::Question, {}, "text", {}, {}, buttons,
                                        given_default);
  QCOMPARE(seen.default_button, expected_default);
  // show_it returns the standard button that was clicked.
  QCOMPARE(result, click);
}

// An empty title falls back to KOVA, both for show_it and for both constructors.
void TestMessageBox::title()
{
  Seen seen;
  answer_next_box(&seen, QMessageBox::Ok);
  KOVAMessageBox::show_it(nullptr, QMessageBox::Information, {}, "text");
  QCOMPARE(seen.title, QString {"KOVA"});

  answer_next_box(&seen, QMessageBox::Ok);
  KOVAMessageBox::show_it(nullptr, QMessageBox::Information, "Rig Control Error", "text");
  QCOMPARE(seen.title, QString {"Rig Control Error"});

  QCOMPARE(KOVAMessageBox {}.windowTitle(), QString {"KOVA"});
  QCOMPARE((KOVAMessageBox {QMessageBox::Warning, "text"}.windowTitle()), QString {"KOVA"});
}

void TestMessageBox::helpers_set_icon_and_texts()
{
  Seen seen;
  QMessageBox::Icon icon {};
  // The zero-delay timer fires on the first event-loop pass, here the modal box's own, and records
  // the icon of the box then shown.
  QTimer::singleShot(0, [&] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      icon = box->icon();
    }
  });
  answer_next_box(&seen, QMessageBox::Yes);
  // query_message shows a Question box with Yes and No and passes the informative text through;
  // critical_message offers only Ok.
  QCOMPARE(KOVAMessageBox::query_message(nullptr, {}, "Delete?", "It cannot be undone"),
           QMessageBox::Yes);
  QCOMPARE(icon, QMessageBox::Question);
  QCOMPARE(seen.informative, QString {"It cannot be undone"});
  QCOMPARE(seen.texts.keys(), (QList<Button> {QMessageBox::Yes, QMessageBox::No}));

  // Clears what the previous box recorded so the key list below reflects only the next box.
  seen = {};
  answer_next_box(&seen, QMessageBox::Ok);
  QCOMPARE(KOVAMessageBox::critical_message(nullptr, {}, "Failed"), QMessageBox::Ok);
  QCOMPARE(seen.texts.keys(), (QList<Button> {QMessageBox::Ok}));
}

// A box closed without an answer must not read as its first button.
void TestMessageBox::closed_box_reads_no_button()
{
  Seen seen;
  answer_next_box(&seen, QMessageBox::NoButton);
  auto result = KOVAMessageBox::show_it(nullptr, QMessageBox::Warning, {}, "text", {}, {},
                                        QMessageBox::Ok | QMessageBox::Help);
  QCOMPARE(result, QMessageBox::NoButton);
}

// Without a translator the labels are the box's own source texts. With the fake catalogue
// installed they take its answers, which shows the labels go through the KOVAMessageBox
// translation context.
void TestMessageBox::button_texts_follow_program_language()
{
  Seen seen;
  answer_next_box(&seen, QMessageBox::Ok);
  KOVAMessageBox::show_it(nullptr, QMessageBox::Information, {}, "text", {}, {},
                          QMessageBox::Ok | QMessageBox::Cancel);
  QCOMPARE(seen.texts[QMessageBox::Ok], QString {"&OK"});
  QCOMPARE(seen.texts[QMessageBox::Cancel], QString {"&Cancel"});

  FakeCatalogue catalogue;
  QVERIFY(QCoreApplication::installTranslator(&catalogue));
  answer_next_box(&seen, QMessageBox::Ok);
  KOVAMessageBox::show_it(nullptr, QMessageBox::Information, {}, "text", {}, {},
                          QMessageBox::Ok | QMessageBox::Cancel);
  // The translator is removed before comparing, so a failed comparison cannot leave it installed
  // for later tests.
  QCoreApplication::removeTranslator(&catalogue);
  QCOMPARE(seen.texts[QMessageBox::Ok], QString {"&Jawohl"});
  QCOMPARE(seen.texts[QMessageBox::Cancel], QString {"&Abbrechen"});
}

// translate_buttons relabels only the buttons the box already holds and adds none, so the count
// stays at three.
void TestMessageBox::translate_buttons_only_touches_held_buttons()
{
  KOVAMessageBox box {QMessageBox::Question, "text",
                      QMessageBox::YesToAll | QMessageBox::NoToAll | QMessageBox::RestoreDefaults};
  box.translate_buttons();
  QCOMPARE(box.buttons().size(), 3);
  QCOMPARE(box.button(QMessageBox::YesToAll)->text(), QString {"Yes to &All"});
  QCOMPARE(box.button(QMessageBox::NoToAll)->text(), QString {"N&o to All"});
  QCOMPARE(box.button(QMessageBox::RestoreDefaults)->text(), QString {"Restore Defaults"});
}

void TestMessageBox::buttons_show_their_labels_data()
{
  QTest::addColumn<Buttons>("buttons");
  QTest::addColumn<QString>("detail");
  QTest::newRow("OK Retry Cancel with details")
      << Buttons {QMessageBox::Ok | QMessageBox::Retry | QMessageBox::Cancel}
      << QStringLiteral("Hamlib error: connection refused");
  QTest::newRow("to all") << Buttons {QMessageBox::YesToAll | QMessageBox::NoToAll |
                                      QMessageBox::Abort}
                          << QString {};
  QTest::newRow("Save All, Restore Defaults")
      << Buttons {QMessageBox::SaveAll | QMessageBox::RestoreDefaults | QMessageBox::Discard |
                  QMessageBox::Cancel}
      << QStringLiteral("details");
}

// Under a style sheet that gives dialog buttons a minimum width shorter
// than some labels (as the dark style does), every button of a shown box,
// "Show Details..." included, is as wide as its label needs.
void TestMessageBox::buttons_show_their_labels()
{
  QFETCH(Buttons, buttons);
  QFETCH(QString, detail);
  // The application style sheet is saved and put back before any assertion, so a failure cannot
  // leak the sheet into later tests.
  QString const before = qApp->styleSheet();
  qApp->setStyleSheet(
      QStringLiteral("QPushButton { padding: 2px; } QDialogButtonBox QPushButton { min-width: "
                     "80px; }"));
  QStringList cut;
  int shown = 0;
  // Every push button is counted, including the details toggle, and any button narrower than its
  // size hint is recorded with both widths.
  kova_test::answer_modal([&](QWidget *w) {
    auto *box = qobject_cast<QMessageBox *>(w);
    QVERIFY(box);
    for (auto *button : box->findChildren<QPushButton *>()) {
      ++shown;
      if (button->width() < button->sizeHint().width())
        cut << QStringLiteral("%1: %2 < %3")
                   .arg(button->text())
                   .arg(button->width())
                   .arg(button->sizeHint().width());
    }
    box->reject();
  });
  KOVAMessageBox::show_it(nullptr, QMessageBox::Critical, {}, QStringLiteral("Rig Control Error"),
                          QStringLiteral("Do you want to reconfigure the radio interface?"), detail,
                          buttons);
  qApp->setStyleSheet(before);
  // Each standard button, and "Show Details..." where there are details.
  QCOMPARE(shown, qPopulationCount(static_cast<quint32>(buttons)) + (detail.isEmpty() ? 0 : 1));
  QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void TestMessageBox::titles_show_whole_data()
{
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("detail");
  QTest::newRow("the program's name") << QString {} << QString {};
  QTest::newRow("longer than the text")
      << QStringLiteral("Rig Control Error: the CAT port cannot be opened") << QString {};
  QTest::newRow("with details, shown and hidden")
      << QStringLiteral("Rig Control Error: the CAT port cannot be opened")
      << QStringLiteral("Hamlib error: connection refused");
  QTest::newRow("wider than the screen") << QStringLiteral("Error ").repeated(80) << QString {};
}

// A window manager writes the box's title in its own bar, in a bold font
// beside an icon and two or three buttons: the box is wide enough for that,
// also once its details are shown or hidden again, and never wider than
// its screen.
void TestMessageBox::titles_show_whole()
{
  QFETCH(QString, title);
  QFETCH(QString, detail);
  QStringList widths;
  kova_test::answer_modal([&](QWidget *w) {
    auto *box = qobject_cast<QMessageBox *>(w);
    QVERIFY(box);
    auto font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    // The bar is the style's title-bar height, at least 24 px. The title needs its bold width plus
    // three bar widths for icon and buttons, capped at the screen width. A 300 px title with a 24
    // px bar wants 300 + 72 = 372 px.
    int const bar =
        std::max(24, box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box));
    int const wanted = std::min(QFontMetrics {font}.horizontalAdvance(box->windowTitle()) + 3 * bar,
                                box->screen()->availableGeometry().width());
    auto const check = [&] {
      // Pending layout requests are flushed so the width read reflects the box after each change.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      widths << QString::number(box->width());
      QVERIFY2(box->width() >= wanted && box->width() <= box->screen()->availableGeometry().width(),
               qPrintable(QStringLiteral("%1 wide for %2").arg(box->width()).arg(wanted)));
    };
    check();
    // Only the ActionRole button toggles the details; two clicks show them and hide them again,
    // with a check after each.
    if (!detail.isEmpty())
      for (auto *button : box->buttons())
        if (box->buttonRole(button) == QMessageBox::ActionRole)
          for (int toggle = 0; toggle < 2; ++toggle) {
            button->click();
            check();
          }
    box->reject();
  });
  KOVAMessageBox::show_it(nullptr, QMessageBox::Warning, title, QStringLiteral("Rig failure"), {},
                          detail);
  // One width without details; with details, the first check plus one per toggle gives three.
  QCOMPARE(widths.size(), detail.isEmpty() ? 1 : 3);
}

void TestMessageBox::details_show_whole_data()
{
  QTest::addColumn<QString>("sheet");
  QTest::addColumn<int>("points");
  QTest::addColumn<QString>("detail");
  // The plain style, and a sheet that gives dialog buttons a minimum width
  // shorter than some labels, as the dark style does.
  QString const sheets[] = {
      QString {}, QStringLiteral("QPushButton { padding: 2px; } QDialogButtonBox QPushButton { "
                                 "min-width: 80px; }")};
  // A one-line message, a long sentence, several lines, and 400 characters with no place to break.
  QString const details[] = {
      QStringLiteral("Hamlib error: IO error while opening connection to rig"),
      QStringLiteral("Invalid parameter while setting PTT off The transmitter may still be "
                     "keyed: check the rig."),
      QStringLiteral("Running: jt9 -s KOVA\nAt line 214 of file decoder.f90\nFortran runtime "
                     "error: End of file"),
      QStringLiteral("no-blanks-").repeated(40)};
  // 2 sheets × 2 point sizes × 4 details gives 16 rows.
  for (int sheet = 0; sheet < 2; ++sheet)
    for (int points : {9, 14})
      for (int d = 0; d < 4; ++d)
        QTest::addRow("%s, %d pt, details %d", sheet ? "button sheet" : "plain", points, d)
            << sheets[sheet] << points << details[d];
}

// A box whose text is short ("Rig failure") and whose details are long is
// as wide as its buttons and its details need, within its screen: each
// button shows its whole label, and each line of the details up to a
// hundred characters reads on one line of its own.
void TestMessageBox::details_show_whole()
{
  QFETCH(QString, sheet);
  QFETCH(int, points);
  QFETCH(QString, detail);
  QString const before_sheet = qApp->styleSheet();
  QFont const before_font = QApplication::font();
  qApp->setStyleSheet(sheet);
  // A fixed family and point size make the widths depend only on the row's values.
  QFont font {QStringLiteral("DejaVu Sans")};
  font.setPointSize(points);
  QApplication::setFont(font);
  QStringList faults;
  bool looked = false;
  kova_test::answer_modal([&](QWidget *w) {
    auto *box = qobject_cast<QMessageBox *>(w);
    QVERIFY(box);
    // Clicking the ActionRole button shows the details before anything is measured.
    for (auto *button : box->buttons())
      if (box->buttonRole(button) == QMessageBox::ActionRole)
        button->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto *edit = box->findChild<QTextEdit *>();
    QVERIFY(edit && edit->isVisible());
    auto const screen = box->screen()->availableGeometry();
    if (box->width() > screen.width())
      faults << QStringLiteral("the box is %1 wide on a screen %2 wide")
                    .arg(box->width())
                    .arg(screen.width());
    for (auto *button : box->findChildren<QPushButton *>()) {
      // The button's rectangle in box coordinates must lie wholly inside the box, or part of its
      // label is off the box.
      QRect const shown {button->mapTo(box, QPoint {}), button->size()};
      if (button->width() < button->sizeHint().width() || !box->rect().contains(shown))
        faults << QStringLiteral("%1 is cut: %2 wide of %3 at %4")
                      .arg(button->text())
                      .arg(button->width())
                      .arg(button->sizeHint().width())
                      .arg(shown.x());
    }
    QFontMetrics const metrics {edit->font()};
    int widest = 0;
    for (auto const &line : detail.split(QLatin1Char('\n')))
      widest = std::max(widest, metrics.horizontalAdvance(line));
    // A detail line counts as readable when the room reaches its width, capped at a hundred
    // average characters. A 4000 px line with 7 px characters needs only 700 px.
    int const reads_whole = std::min(widest, 100 * metrics.averageCharWidth());
    int const room =
        edit->viewport()->width() - 2 * static_cast<int>(edit->document()->documentMargin());
    // A box already as wide as its screen can grow no further, so narrower room is then not
    // counted as a fault.
    if (room < reads_whole && box->width() < screen.width())
      faults << QStringLiteral("the details have %1 pixels for lines of %2").arg(room).arg(widest);
    // looked proves the callback ran; without it an empty fault list would pass vacuously.
    looked = true;
    box->reject();
  });
  KOVAMessageBox::show_it(nullptr, QMessageBox::Critical, QStringLiteral("Settings"),
                          QStringLiteral("Rig failure"), {}, detail);
  qApp->setStyleSheet(before_sheet);
  QApplication::setFont(before_font);
  QVERIFY(looked);
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// Creates the QApplication that the widgets under test need.
QTEST_MAIN(TestMessageBox)
#include "tst_kovamessagebox.moc"
