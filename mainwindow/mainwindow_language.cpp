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

void MainWindow::on_actionEnglish_triggered()
{
  ui->actionEnglish->setChecked(true);
  set_language(QStringLiteral("en_US"));
}

void MainWindow::on_actionEstonian_triggered()
{
  ui->actionEstonian->setChecked(true);
  set_language(QStringLiteral("et_EE"));
}

void MainWindow::on_actionRussian_triggered()
{
  ui->actionRussian->setChecked(true);
  set_language(QStringLiteral("ru_RU"));
}

void MainWindow::on_actionCatalan_triggered()
{
  ui->actionCatalan->setChecked(true);
  set_language(QStringLiteral("ca_ES"));
}

void MainWindow::on_actionCroatian_triggered()
{
  ui->actionCroatian->setChecked(true);
  set_language(QStringLiteral("hr_HR"));
}

void MainWindow::on_actionDanish_triggered()
{
  ui->actionDanish->setChecked(true);
  set_language(QStringLiteral("da_DK"));
}

void MainWindow::on_actionDutch_triggered()
{
  ui->actionDutch->setChecked(true);
  set_language(QStringLiteral("nl_NL"));
}

void MainWindow::on_actionSpanish_triggered()
{
  ui->actionSpanish->setChecked(true);
  set_language(QStringLiteral("es_ES"));
}

void MainWindow::on_actionFrench_triggered()
{
  ui->actionFrench->setChecked(true);
  set_language(QStringLiteral("fr_FR"));
}

void MainWindow::on_actionHungarian_triggered()
{
  ui->actionHungarian->setChecked(true);
  set_language(QStringLiteral("hu_HU"));
}

void MainWindow::on_actionKorean_triggered()
{
  ui->actionKorean->setChecked(true);
  set_language(QStringLiteral("ko_KR"));
}

void MainWindow::on_actionItalian_triggered()
{
  ui->actionItalian->setChecked(true);
  set_language(QStringLiteral("it_IT"));
}

void MainWindow::on_actionGerman_triggered()
{
  ui->actionGerman->setChecked(true);
  set_language(QStringLiteral("de_DE"));
}

void MainWindow::on_actionLatvian_triggered()
{
  ui->actionLatvian->setChecked(true);
  set_language(QStringLiteral("lv_LV"));
}

void MainWindow::on_actionPolish_triggered()
{
  ui->actionPolish->setChecked(true);
  set_language(QStringLiteral("pl_PL"));
}

void MainWindow::on_actionPortuguese_triggered()
{
  ui->actionPortuguese->setChecked(true);
  set_language(QStringLiteral("pt_PT"));
}

void MainWindow::on_actionPortuguese_BR_triggered()
{
  ui->actionPortuguese_BR->setChecked(true);
  set_language(QStringLiteral("pt_BR"));
}

void MainWindow::on_actionSwedish_triggered()
{
  ui->actionSwedish->setChecked(true);
  set_language(QStringLiteral("sv_SE"));
}

void MainWindow::on_actionChinese_simplified_triggered()
{
  ui->actionChinese_simplified->setChecked(true);
  set_language(QStringLiteral("zh_CN"));
}

void MainWindow::on_actionChinese_traditional_triggered()
{
  ui->actionChinese_traditional->setChecked(true);
  set_language(QStringLiteral("zh_HK"));
}

void MainWindow::on_actionJapanese_triggered()
{
  ui->actionJapanese->setChecked(true);
  set_language(QStringLiteral("ja_JP"));
}
