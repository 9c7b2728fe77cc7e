// SPDX-License-Identifier: GPL-3.0-or-later
// The Language menu: the question is put in the language being chosen, a
// No keeps the running language, a Yes ends the run; only the compiled-in
// translations are offered.

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "core/translations.h"
#include "mainwindow/mainwindow.h"
#include "tests/support/modal_answer.h"

namespace
{
  struct Seen
  {
    int boxes {0};
    QString title, text, yes, no;
    QMessageBox::StandardButton default_button {QMessageBox::NoButton};
  };

  // Answers the next modal box with the given button and notes what it said.
  void answer(Seen &seen, QMessageBox::StandardButton button)
  {
    kova_test::answer_modal(
        [&seen, button](QWidget *w) {
          auto *box = qobject_cast<QMessageBox *>(w);
          ++seen.boxes;
          seen.title = box->windowTitle();
          seen.text = box->text();
          seen.yes = box->button(QMessageBox::Yes)->text();
          seen.no = box->button(QMessageBox::No)->text();
          seen.default_button = box->standardButton(box->defaultButton());
          box->button(button)->click();
        },
        [](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; }, 30000,
        QStringLiteral("a message box"));
  }

  QString const english_text = QStringLiteral(
      "Are You sure to change UI Language to English? KOVA will close, please start it again.");
}

class TestMainWindowLanguage : public QObject
{
  Q_OBJECT

private slots:
  void english_is_compiled_in()
  {
    auto const codes = translations::compiled_codes();
    QVERIFY2(codes.contains(QStringLiteral("en_US")), qPrintable(codes.join(',')));
    QVERIFY(QFile::exists(QStringLiteral(":/Translations/kova_en_US.qm")));
  }

  void running_language_again_asks_nothing()
  {
    MainWindow window;
    auto *english = window.findChild<QAction *>("actionEnglish");
    english->setChecked(true);
    Seen seen;
    english->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(seen.boxes, 0);
    QVERIFY(english->isChecked());
  }

  void no_keeps_the_running_language()
  {
    MainWindow window;
    window.show();
    auto *english = window.findChild<QAction *>("actionEnglish");
    auto *german = window.findChild<QAction *>("actionGerman");
    english->setChecked(true);
    Seen seen;
    answer(seen, QMessageBox::No);
    german->trigger();
    QCOMPARE(seen.boxes, 1);
    // No German translation ships: the question stays in the running language.
    QCOMPARE(seen.title, QStringLiteral("Confirm change Language"));
    QCOMPARE(seen.text, english_text);
    QCOMPARE(seen.default_button, QMessageBox::No);
    QVERIFY(english->isChecked());
    QVERIFY(!german->isChecked());
    QVERIFY(window.isVisible());
  }

  void question_in_the_chosen_language_and_yes_ends_the_run()
  {
    MainWindow window;
    window.show();
    auto *korean = window.findChild<QAction *>("actionKorean");
    Seen seen;
    answer(seen, QMessageBox::Yes);
    korean->trigger();
    QCOMPARE(seen.boxes, 1);
    QCOMPARE(seen.title, QStringLiteral("[ko] Confirm change Language"));
    // Texts the translation leaves out stay in English.
    QCOMPARE(seen.text, english_text);
    QCOMPARE(seen.yes, QStringLiteral("[ko] &Yes"));
    QCOMPARE(seen.no, QStringLiteral("&No"));
    QVERIFY(!window.isVisible());
    QVERIFY(korean->isChecked());
    // The choice now stands: choosing it again asks nothing.
    Seen again;
    korean->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(again.boxes, 0);
  }
};

QTEST_MAIN(TestMainWindowLanguage)
#include "tst_mainwindow_language.moc"
