// The Language menu: it chooses the language of the next start. A running
// window never switches its texts; the choice is stored when the window
// closes.

#include <utility>

#include <QAction>
#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "core/kovamessagebox.h"
#include "mainwindow/mainwindow.h"
#include "core/translations.h"
#include "ui_mainwindow.h"

namespace
{
  QString translated(QTranslator const &translator, char const *context, char const *source)
  {
    auto const text = translator.translate(context, source);
    return text.isEmpty() ? QString::fromUtf8(source) : text;
  }
}

void MainWindow::setupLanguageMenu()
{
  // Each language under its own name; only those whose translation is
  // compiled in are offered, English always.
  static std::pair<char const *, char const *> const names[] = {
      {"actionEnglish", "English"},
      {"actionEstonian", "Eesti"},
      {"actionRussian", "Русский"},
      {"actionCatalan", "Català"},
      {"actionCroatian", "Hrvatski"},
      {"actionDanish", "Dansk"},
      {"actionDutch", "Nederlands"},
      {"actionHungarian", "Magyar"},
      {"actionSpanish", "Español"},
      {"actionSwedish", "Svenska"},
      {"actionFrench", "Français"},
      {"actionItalian", "Italiano"},
      {"actionGerman", "Deutsch"},
      {"actionKorean", "한국어"},
      {"actionLatvian", "Latviski"},
      {"actionPolish", "Polski"},
      {"actionPortuguese", "Português"},
      {"actionPortuguese_BR", "Português BR"},
      {"actionChinese_simplified", "简体中文"},
      {"actionChinese_traditional", "繁體中文"},
      {"actionJapanese", "日本語"},
  };
  for (auto const &[action, name] : names)
    if (auto *a = findChild<QAction *>(QLatin1String(action)))
      a->setText(QString::fromUtf8(name));
  auto const compiled = translations::compiled_codes();
  for (auto const &code : translations::menu_codes())
    if (auto *a = findChild<QAction *>(QLatin1String(translations::action_name(code))))
      a->setVisible(code == QLatin1String("en_US") || compiled.contains(code));
  set_language(m_common.language);
}

void MainWindow::set_language(QString const &code)
{
  if (code != m_common.language) {
    translations::init_resources();
    // The question is put in the language being chosen. The operator's own
    // file is looked for beside the program, never in the working
    // directory, whose files need not be the operator's.
    QTranslator translator;
    auto const loaded =
        translator.load(QLocale {code}, QStringLiteral("kova"), QStringLiteral("_"),
                        QStringLiteral(":/Translations")) ||
        translator.load(QStringLiteral("kova_") + code, QCoreApplication::applicationDirPath());

    char const title[] = QT_TR_NOOP("Confirm change Language");
    char const text[] = QT_TR_NOOP(
        "Are You sure to change UI Language to English? KOVA will close, please start it again.");
    KOVAMessageBox box;
    box.setWindowTitle(tr(title));
    box.setIcon(QMessageBox::Question);
    box.setText(tr(text));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.translate_buttons();
    if (loaded) {
      box.setWindowTitle(translated(translator, "MainWindow", title));
      box.setText(translated(translator, "MainWindow", text));
      box.button(QMessageBox::Yes)->setText(translated(translator, "KOVAMessageBox", "&Yes"));
      box.button(QMessageBox::No)->setText(translated(translator, "KOVAMessageBox", "&No"));
    }
    if (box.exec() == QMessageBox::Yes) {
      m_common.language = code;
      close();
    }
  }
  // One mark, on the running language, with or without an exclusive group.
  auto const *running = translations::action_name(m_common.language);
  for (auto const &menu_code : translations::menu_codes()) {
    auto const *name = translations::action_name(menu_code);
    if (auto *action = findChild<QAction *>(QLatin1String(name)))
      action->setChecked(qstrcmp(name, running) == 0);
  }
}

void MainWindow::languageChosen(QAction *action)
{
  // The click has flipped the action's own mark: it shows the choice while
  // the question is put, and set_language leaves it on the running language.
  action->setChecked(true);
  set_language(action->data().toString());
}
