// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "app/language.h"
#include "settings/store/settings_store.h"

namespace
{
  // Builds the path of a German catalogue fixture under the build-time test directory, with
  // `which` naming the subfolder; qm("override") gives "<dir>/override/kova_de_DE.qm".
  QString qm(char const *which)
  {
    return QStringLiteral(KOVA_TEST_QM_DIR "/") + QLatin1String(which) +
           QStringLiteral("/kova_de_DE.qm");
  }

  // Translates through whatever translators the application holds at the moment of the call, so
  // the result shows which catalogue won for this text.
  QString fatal()
  {
    return QCoreApplication::translate("main", "Fatal error");
  }
  // A second text, so a row can show that one catalogue answers one text while another catalogue
  // answers the other.
  QString unexpected()
  {
    return QCoreApplication::translate("main", "Unexpected fatal error");
  }
}

class TestLanguage : public QObject
{
  Q_OBJECT

private slots:
  // An exact shipped locale keeps its code, another country of a shipped language falls to that
  // language's entry (de_AT to de_DE, pt_AO to pt_PT), Chinese follows the script (zh_TW to zh_HK,
  // zh_SG to zh_CN), and English variants, unknown languages and the C locale end at en_US.
  void default_language_data()
  {
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("code");
    QTest::newRow("shipped de_DE") << "de_DE"
                                   << "de_DE";
    QTest::newRow("de_AT by language") << "de_AT"
                                       << "de_DE";
    QTest::newRow("pt_BR shipped") << "pt_BR"
                                   << "pt_BR";
    QTest::newRow("pt_AO by language") << "pt_AO"
                                       << "pt_PT";
    QTest::newRow("zh_TW traditional") << "zh_TW"
                                       << "zh_HK";
    QTest::newRow("zh_SG simplified") << "zh_SG"
                                      << "zh_CN";
    QTest::newRow("en_GB") << "en_GB"
                           << "en_US";
    QTest::newRow("fi_FI unknown") << "fi_FI"
                                   << "en_US";
    QTest::newRow("C locale") << "C"
                              << "en_US";
  }
  void default_language()
  {
    QFETCH(QString, system);
    QFETCH(QString, code);
    QCOMPARE(ui_language::default_for(QLocale {system}), code);
  }

  // The count pins the shipped list at 21 codes, and the loop checks that each named locale maps
  // to itself.
  void shipped_codes_name_every_table_target()
  {
    QCOMPARE(ui_language::shipped_codes().size(), 21);
    for (auto const *locale :
         {"ca_ES", "da_DK", "et_EE", "hr_HR", "hu_HU", "it_IT", "ja_JP", "ko_KR", "lv_LV", "nl_NL",
          "pl_PL", "ru_RU", "sv_SE", "es_ES", "fr_FR"})
      QCOMPARE(ui_language::default_for(QLocale {QLatin1String(locale)}), QLatin1String(locale));
  }

  // Which translation wins, and that nothing is read from the working
  // directory.
  void install_data()
  {
    // stored is written under Common/Language before install, and only when it is not empty; the
    // three flags choose which folders get a catalogue copy; code and stored_empty are the
    // expected result fields; the two texts are what the lookups must return afterwards.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("builtin");
    QTest::addColumn<bool>("override");
    QTest::addColumn<bool>("in_working_dir");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("stored_empty");
    QTest::addColumn<QString>("fatal_text");
    QTest::addColumn<QString>("unexpected_text");
    // Nothing is stored, so the code comes from the de_AT system locale passed to install, and
    // stored_was_empty is expected to be true.
    QTest::newRow("derived, built-in only")
        << QString {} << true << false << false << "de_DE" << true << "Schwerer Fehler (eingebaut)"
        << "Unerwarteter Fehler (eingebaut)";
    // With both catalogues present, the fatal text comes from the override while the unexpected
    // text still comes from the built-in one.
    QTest::newRow("override beats built-in text by text")
        << "de_DE" << true << true << false << "de_DE" << false << "Schwerer Fehler (Ersatz)"
        << "Unerwarteter Fehler (eingebaut)";
    // The only catalogue holding the override text sits in the working directory, yet the built-in
    // text is expected.
    QTest::newRow("working directory is never read")
        << "de_DE" << true << false << true << "de_DE" << false << "Schwerer Fehler (eingebaut)"
        << "Unerwarteter Fehler (eingebaut)";
    // Both catalogues exist, but en_US and the unknown "xx" get the untranslated English, and the
    // code comes back exactly as it was stored.
    QTest::newRow("en_US loads nothing")
        << "en_US" << true << true << false << "en_US" << false << "Fatal error"
        << "Unexpected fatal error";
    QTest::newRow("unknown code stays English")
        << "xx" << true << true << false << "xx" << false << "Fatal error"
        << "Unexpected fatal error";
  }
  void install()
  {
    QFETCH(QString, stored);
    QFETCH(bool, builtin);
    QFETCH(bool, override);
    QFETCH(bool, in_working_dir);
    QFETCH(QString, code);
    QFETCH(bool, stored_empty);
    QFETCH(QString, fatal_text);
    QFETCH(QString, unexpected_text);

    // Each row gets a fresh tree; "empty", "builtin" and "override" go to Places in that order,
    // and "cwd" becomes the working directory.
    QTemporaryDir dir;
    QDir root {dir.path()};
    for (auto const *sub : {"builtin", "override", "cwd", "empty"})
      root.mkpath(QLatin1String(sub));
    if (builtin)
      QVERIFY(QFile::copy(qm("builtin"), root.filePath("builtin/kova_de_DE.qm")));
    if (override)
      QVERIFY(QFile::copy(qm("override"), root.filePath("override/kova_de_DE.qm")));
    if (in_working_dir)
      QVERIFY(QFile::copy(qm("override"), root.filePath("cwd/kova_de_DE.qm")));
    // The working directory is saved here and restored at the end of the row.
    auto const previous = QDir::currentPath();
    QDir::setCurrent(root.filePath("cwd"));

    QSettings settings {root.filePath("s.ini"), settings_store::format()};
    if (!stored.isEmpty())
      settings.setValue("Common/Language", stored);
    ui_language::Places const places {root.filePath("empty"), root.filePath("builtin"),
                                      root.filePath("override")};
    {
      // Translators are installed on the running QCoreApplication, which is why the lookups below
      // see them.
      auto installed =
          ui_language::install(settings, QLocale {"de_AT"}, places, *QCoreApplication::instance());
      QCOMPARE(installed.code, code);
      QCOMPARE(installed.stored_was_empty, stored_empty);
      // The texts are checked while `installed` is still alive.
      QCOMPARE(fatal(), fatal_text);
      QCOMPARE(unexpected(), unexpected_text);
      // Nothing written: start-up stores the code after the first-run copy.
      QCOMPARE(settings.value("Common/Language").toString(), stored);
    }
    // Removed with the record that owns them.
    QCOMPARE(fatal(), QStringLiteral("Fatal error"));
    QDir::setCurrent(previous);
  }
};

// Runs the tests under a QCoreApplication, which install receives through instance().
QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
