// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's station page and its neighbours: the own call and
// grid with their check at OK, the country names' US states, the band
// schedule staged until OK, the filter lists and their switches, the boxes
// of which one at a time may be on, the Advanced page's pictures.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/radio.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "settings/metatypes.h"
#include "settings/station_rules.h"
#include "tests/app/private_temp.h"
#include "tests/settings/stand_ins.h"
#include "tests/settings/window_stand_ins.h"
#include "tests/support/files.h"
#include "tests/support/window_fixture.h"

namespace
{
  // Whether the dialog under test works in the dark style.
  bool dark_style {false};

  struct Station
  {
    QTemporaryDir dir;
    StoreServices services;

    Station()
      : services {stand_in_services(dir.path())}
    {}

    QString ini() const { return dir.filePath(QStringLiteral("kova.ini")); }

    template <typename Check>
    void run(Check check)
    {
      QSettings file {ini(), QSettings::IniFormat};
      {
        Configuration configuration {nullptr, &file, nullptr, services};
        dark_style = configuration.useDarkStyle();
        check(configuration);
      }
      file.sync();
    }

    QVariant stored(char const *key) const
    {
      QSettings file {ini(), QSettings::IniFormat};
      return file.value(QStringLiteral("Configuration/") + QLatin1String {key});
    }

    // The settings file without the dialog's place, which every closing
    // writes.
    QByteArray settled() const
    {
      {
        QSettings file {ini(), QSettings::IniFormat};
        file.remove(QStringLiteral("Configuration/window/geometry"));
      }
      return test_support::read_file(ini());
    }
  };

  using stand_in::answer_next_dialog;
  using stand_in::press;

  // Opens the dialog, lets answer act on it, and gives what exec returned.
  int open(Configuration &c, std::function<void(QDialog *)> answer)
  {
    answer_next_dialog(std::move(answer));
    return c.exec();
  }

  template <typename W>
  W *find(QObject *dialog, QString const &name)
  {
    auto *w = dialog->findChild<W *>(name);
    if (!w)
      qFatal("no %s", qPrintable(name));
    return w;
  }

  QAbstractButton *box(QObject *dialog, QString const &name)
  {
    return find<QAbstractButton>(dialog, name);
  }

  // What the operator does in a schedule combo: picks the item of that
  // text (the blank item for an empty text).
  void pick(QComboBox *combo, QString const &text)
  {
    auto const index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
  }

  QComboBox *schedule_combo(QObject *dialog, char const *stem, int slot)
  {
    return find<QComboBox>(dialog, QLatin1String {stem} + QString::number(slot));
  }

  // Replaces the field's text with typed keys, then leaves it.
  void type_into(QLineEdit *edit, QString const &text)
  {
    edit->clear();
    QTest::keyClicks(edit, text);
    Q_EMIT edit->editingFinished();
  }

  QPushButton *button_of(QMessageBox *box, QString const &text)
  {
    for (auto *button : box->findChildren<QPushButton *>())
      if (button->text() == text)
        return button;
    return nullptr;
  }

  // A field's mark in the style in force.
  QString sheet(char const *colour)
  {
    return QStringLiteral("QLineEdit {background-color: %1;}")
        .arg(Radio::convert_dark(QLatin1String {colour}, dark_style));
  }

  QString const us_record = QStringLiteral("NA,K,United States,5,8");
  QString const de_record = QStringLiteral("EU,DL,Germany,14,28");

  // A country lookup in the shape of the log book's: by the first letter.
  QString lookup(QString const &call)
  {
    if (call.startsWith(QLatin1Char('K')) || call.startsWith(QLatin1Char('W')))
      return us_record;
    if (call.startsWith(QLatin1String("DL")))
      return de_record;
    return QStringLiteral("?,?,where?,0,0");
  }
}

Q_DECLARE_METATYPE(own_station::Verdict)

class TestSettingsStation : public QObject, protected WindowTestRoom
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    prepare_window_room();
    register_types();
  }

  // Through the station window's Settings action the check asks the
  // window's own country data: a grid outside the call's country is
  // questioned and may be kept; the call and grid reach the window's
  // settings file.
  void the_window_checks_its_own_station()
  {
    auto const test_mode = window_named(QStringLiteral("station"));
    auto const path = m_dir.filePath(QStringLiteral("window.ini"));
    auto station = kova_test::start_station(path, &m_network, {}, kova_test::Show::no,
                                            kova_test::LogBookRead::done);
    auto *settings = station.child<QAction>("actionSettings");
    auto const on_disk = [&](char const *key) {
      station.settings->sync();
      return QSettings {path, QSettings::IniFormat}
          .value(QStringLiteral("Configuration/") + QLatin1String {key})
          .toString();
    };

    QString warning;
    QStringList offered;
    answer_next_dialog([&](QDialog *dialog) {
      type_into(find<QLineEdit>(dialog, QStringLiteral("callsign_line_edit")),
                QStringLiteral("k1abc"));
      type_into(find<QLineEdit>(dialog, QStringLiteral("grid_line_edit")), QStringLiteral("jo62"));
      answer_next_dialog([&](QDialog *shown) {
        auto *box = qobject_cast<QMessageBox *>(shown);
        QVERIFY(box);
        warning = box->text();
        for (auto *button : box->findChildren<QPushButton *>())
          offered << button->text();
        button_of(box, QStringLiteral("&Keep it"))->click();
      });
      press(dialog, QDialogButtonBox::Ok);
    });
    settings->trigger();
    QVERIFY2(warning.startsWith(QStringLiteral("Your grid JO62 does not lie in ")),
             qPrintable(warning));
    QVERIFY(warning.endsWith(QStringLiteral(", the DXCC country of K1ABC.")));
    offered.sort();
    QCOMPARE(offered, (QStringList {QStringLiteral("&Correct it"), QStringLiteral("&Keep it")}));
    QCOMPARE(on_disk("MyCall"), QStringLiteral("K1ABC"));
    QCOMPARE(on_disk("MyGrid"), QStringLiteral("JO62"));

    // A grid in the call's country passes without a word.
    answer_next_dialog([](QDialog *dialog) {
      type_into(find<QLineEdit>(dialog, QStringLiteral("grid_line_edit")), QStringLiteral("fn42"));
      press(dialog, QDialogButtonBox::Ok);
    });
    settings->trigger();
    QCOMPARE(on_disk("MyGrid"), QStringLiteral("FN42"));
    QCOMPARE(station.window->configuration()->my_grid(), QStringLiteral("FN42"));
  }

  // The judgement of the own call and grid, with and without country data.
  void own_station_judgement_data()
  {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("country_data");
    QTest::addColumn<int>("call_doubt");
    QTest::addColumn<int>("grid_doubt");
    QTest::addColumn<QString>("square");
    QTest::newRow("at home") << "K1ABC"
                             << "FN42" << true << 0 << 0 << "";
    QTest::newRow("long locator") << "k1abc"
                                  << "fn42hk" << true << 0 << 0 << "";
    QTest::newRow("abroad") << "K1ABC"
                            << "JO62qm" << true << 0 << 2 << "JO62";
    QTest::newRow("no country") << "Q1ABC"
                                << "JO62" << true << 1 << 0 << "";
    QTest::newRow("no country, malformed") << "Q1ABC"
                                           << "JO6" << true << 1 << 1 << "";
    QTest::newRow("maritime mobile") << "K1ABC/MM"
                                     << "JO62" << true << 0 << 0 << "";
    QTest::newRow("aeronautical mobile") << "DL1ABC/AM"
                                         << "FN42" << true << 0 << 0 << "";
    QTest::newRow("no country data") << "Q1ABC"
                                     << "JO62" << false << 0 << 0 << "";
    QTest::newRow("no data, malformed") << "K1ABC"
                                        << "FN42h" << false << 0 << 1 << "";
    QTest::newRow("first letter past R") << "K1ABC"
                                         << "SS12" << false << 0 << 1 << "";
    QTest::newRow("twelve characters") << "K1ABC"
                                       << "FN42hk12ab34" << false << 0 << 1 << "";
    QTest::newRow("empty call") << ""
                                << "JO62" << true << 0 << 0 << "";
    QTest::newRow("empty grid") << "K1ABC"
                                << "" << true << 0 << 0 << "";
  }
  void own_station_judgement()
  {
    QFETCH(QString, call);
    QFETCH(QString, grid);
    QFETCH(bool, country_data);
    QFETCH(int, call_doubt);
    QFETCH(int, grid_doubt);
    QFETCH(QString, square);
    own_station::Lookup const none {};
    auto const verdict = own_station::judge(call, grid, country_data ? lookup : none);
    QCOMPARE(verdict.call_doubt, call_doubt);
    QCOMPARE(verdict.grid_doubt, grid_doubt);
    QCOMPARE(verdict.square, square);
    QCOMPARE(verdict.country_name.isEmpty(), grid_doubt != 2);
  }

  void finished_grid_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    for (auto const &[typed, kept] : {std::pair {"IO9", "IO9"},
                                      {"IO91", "IO91"},
                                      {"IO91w", "IO91"},
                                      {"IO91wm", "IO91wm"},
                                      {"IO91wm9", "IO91wm"},
                                      {"IO91wm99a", "IO91wm99"},
                                      {"IO91wm99aa", "IO91wm99aa"},
                                      {"I", "I"}})
      QTest::newRow(typed) << QString {typed} << QString {kept};
  }
  void finished_grid()
  {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(own_station::finishedGrid(typed), kept);
  }

  // The schedule's chain: what each choice opens and what clearing closes.
  void schedule_rules()
  {
    using namespace band_schedule;
    auto const entry = QStringLiteral(" 14.076000 JT65");
    Schedule s;
    auto v = view(s, false);
    QVERIFY(v.rows[0].hour_enabled);
    QVERIFY(!v.rows[0].minute_enabled);
    QVERIFY(!v.rows[1].hour_enabled);
    QVERIFY(!v.use_enabled);

    s = choose(s, 0, Field::hour, QStringLiteral("07"));
    QVERIFY(view(s, false).rows[0].minute_enabled);
    QVERIFY(!view(s, false).rows[0].entry_enabled);
    s = choose(s, 0, Field::minute, QStringLiteral("15"));
    QVERIFY(view(s, false).rows[0].entry_enabled);
    s = choose(s, 0, Field::entry, entry);
    s = choose_mix(s, 0, true);
    v = view(s, false);
    QVERIFY(v.rows[1].hour_enabled);
    QVERIFY(v.use_enabled);
    QVERIFY(v.rows[0].mix_enabled && v.rows[0].mix_checked);
    QVERIFY(!view(s, true).use_enabled);

    s = choose(s, 1, Field::hour, QStringLiteral("08"));
    s = choose(s, 1, Field::minute, QStringLiteral("00"));
    s = choose(s, 1, Field::entry, QStringLiteral("*7.074000 FT8"));
    s = choose_mix(s, 1, true);
    QVERIFY(!s[1].mix);
    QVERIFY(!view(s, false).rows[1].mix_enabled);

    // A non-JT65 entry takes the mix flag away.
    auto other = choose(s, 0, Field::entry, QStringLiteral(" 14.074000 FT8"));
    QVERIFY(!other[0].mix);

    // A blank hour in slot 1 closes and empties the whole chain.
    auto cleared = choose(s, 0, Field::hour, QString {});
    for (auto const &slot : cleared)
      QVERIFY(slot == Slot {});
    v = view(cleared, false);
    QVERIFY(v.rows[0].hour_enabled);
    QVERIFY(!v.rows[1].hour_enabled);
    // An emptied entry keeps its own slot's time but closes the next slot.
    auto no_entry = choose(s, 0, Field::entry, QString {});
    QCOMPARE(no_entry[0].hour, QStringLiteral("07"));
    QCOMPARE(no_entry[0].minute, QStringLiteral("15"));
    QVERIFY(no_entry[1] == Slot {});
    // Slot 5's entry opens nothing further.
    QVERIFY(choose(s, 4, Field::entry, entry)[4].entry == entry);
  }

  void exclusive_boxes_data()
  {
    QTest::addColumn<QVector<bool>>("after_click");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QVector<bool>>("result");
    using V = QVector<bool>;
    QTest::newRow("pair: on turns the other off") << V {true, true} << 0 << V {true, false};
    QTest::newRow("pair: second") << V {true, true} << 1 << V {false, true};
    QTest::newRow("pair: off changes nothing") << V {false, true} << 0 << V {false, true};
    QTest::newRow("trio: middle on") << V {true, true, true} << 1 << V {false, true, false};
    QTest::newRow("trio: last on") << V {true, false, true} << 2 << V {false, false, true};
    QTest::newRow("trio: off leaves all off")
        << V {false, false, false} << 0 << V {false, false, false};
    QTest::newRow("program's pair left") << V {true, true} << -1 << V {true, true};
  }
  void exclusive_boxes()
  {
    QFETCH(QVector<bool>, after_click);
    QFETCH(int, clicked);
    QFETCH(QVector<bool>, result);
    QCOMPARE(option_rules::exclusive_click(after_click, clicked), result);
  }

  void data_file_texts()
  {
    using namespace data_file_status;
    QDate const old {2025, 1, 2};
    QDate const newer {2026, 3, 4};
    QCOMPARE(shared_file(true, newer, old), QStringLiteral("downloading..."));
    QCOMPARE(shared_file(false, newer, old), QStringLiteral("2026-03-04, downloaded"));
    QCOMPARE(shared_file(false, old, newer),
             QStringLiteral("2026-03-04, bundled with this release"));
    QCOMPARE(shared_file(false, {}, old), QStringLiteral("2025-01-02, bundled with this release"));
    QCOMPARE(shared_file(false, {}, {}), QStringLiteral("version unknown"));
    QCOMPARE(call3(true, old, old, {}), QStringLiteral("downloading..."));
    QCOMPARE(call3(false, {}, old, {}), QStringLiteral("version unknown"));
    QCOMPARE(call3(false, old, old, {}), QStringLiteral("2025-01-02, bundled with this release"));
    QCOMPARE(call3(false, old, old, old), QStringLiteral("2025-01-02, downloaded"));
    QCOMPARE(call3(false, newer, old, {}), QStringLiteral("2026-03-04, downloaded"));
    QCOMPARE(call3_version("// Version: 2026-01-01\nK1ABC,FN42,,,\n"), QDate(2026, 1, 1));
    QCOMPARE(call3_version("K1ABC,FN42,,,\n"), QDate {});
  }

  // Typed in lower case, the call and grid reach the settings file as the
  // fields show them; a grid left with an odd pair loses its last letter.
  void ok_takes_the_own_call_and_grid()
  {
    Station station;
    station.run([](Configuration &c) {
      auto const result = open(c, [](QDialog *dialog) {
        auto *call = find<QLineEdit>(dialog, QStringLiteral("callsign_line_edit"));
        auto *grid = find<QLineEdit>(dialog, QStringLiteral("grid_line_edit"));
        QCOMPARE(call->styleSheet(), sheet("#ffccff"));
        type_into(call, QStringLiteral("k1abc"));
        QCOMPARE(call->text(), QStringLiteral("K1ABC"));
        QVERIFY(call->styleSheet().isEmpty());
        type_into(grid, QStringLiteral("fn42h"));
        QCOMPARE(grid->text(), QStringLiteral("FN42"));
        press(dialog, QDialogButtonBox::Ok);
      });
      QCOMPARE(result, int {QDialog::Accepted});
      QCOMPARE(c.my_callsign(), QStringLiteral("K1ABC"));
    });
    QCOMPARE(station.stored("MyCall").toString(), QStringLiteral("K1ABC"));
    QCOMPARE(station.stored("MyGrid").toString(), QStringLiteral("FN42"));
  }

  // A malformed grid cannot be kept: the warning offers only "Correct it",
  // which brings the operator back to the grid with its text selected; a
  // doubtful call may be kept.
  void own_station_check_at_ok()
  {
    Station station;
    station.run([](Configuration &c) {
      c.set_country_lookup(lookup);
      QStringList offered;
      QString warning;
      bool focused = false;
      auto const result = open(c, [&](QDialog *dialog) {
        auto *call = find<QLineEdit>(dialog, QStringLiteral("callsign_line_edit"));
        auto *grid = find<QLineEdit>(dialog, QStringLiteral("grid_line_edit"));
        type_into(call, QStringLiteral("k1abc"));
        grid->setText(QStringLiteral("FN4"));
        // The check shows on the field before OK.
        QCOMPARE(grid->styleSheet(), sheet("#ff9c9c"));
        QVERIFY(grid->toolTip().startsWith(QStringLiteral("<p>A grid has 4, 6, 8 or 10")));
        find<QTabWidget>(dialog, QStringLiteral("configuration_tabs"))->setCurrentIndex(5);
        answer_next_dialog([&](QDialog *shown) {
          auto *box = qobject_cast<QMessageBox *>(shown);
          QVERIFY(box);
          warning = box->windowTitle() + QLatin1Char('|') + box->text();
          for (auto *button : box->findChildren<QPushButton *>())
            offered << button->text();
          // Back in the settings dialog once the warning is answered.
          answer_next_dialog([&, grid](QDialog *settings) {
            QCOMPARE(settings->objectName(), QStringLiteral("configuration_dialog"));
            focused =
                settings->focusWidget() == grid && grid->selectedText() == grid->text() &&
                find<QTabWidget>(settings, QStringLiteral("configuration_tabs"))->currentIndex() ==
                    0;
            // A doubtful call with a good grid may be kept.
            type_into(find<QLineEdit>(settings, QStringLiteral("callsign_line_edit")),
                      QStringLiteral("q1xyz"));
            grid->setText(QStringLiteral("FN42"));
            answer_next_dialog([&](QDialog *again) {
              auto *second = qobject_cast<QMessageBox *>(again);
              QVERIFY(second);
              QCOMPARE(second->text(),
                       QStringLiteral("No DXCC country in cty.dat has the prefix of Q1XYZ."));
              auto *keep = button_of(second, QStringLiteral("&Keep it"));
              QVERIFY(keep);
              keep->click();
            });
            press(settings, QDialogButtonBox::Ok);
          });
          button_of(box, QStringLiteral("&Correct it"))->click();
        });
        press(dialog, QDialogButtonBox::Ok);
      });
      QCOMPARE(offered, QStringList {QStringLiteral("&Correct it")});
      QCOMPARE(warning, QStringLiteral("Check your call and grid|A grid has 4, 6, 8 or 10 "
                                       "characters, as IO91, IO91wm, IO91wm99 or IO91wm99aa."));
      QVERIFY(focused);
      QCOMPARE(result, int {QDialog::Accepted});
      QCOMPARE(c.my_callsign(), QStringLiteral("Q1XYZ"));
      QCOMPARE(c.my_grid(), QStringLiteral("FN42"));
    });
  }

  // The US states stay chosen while the country names are off.
  void us_states_survive_country_names_off()
  {
    Station station;
    QVERIFY(test_support::write_file(station.ini(),
                                     "[Configuration]\ncountryName=true\ncountryPrefix=true\n"
                                     "ZOVI_vozazed\\ShowUSStates=true\n"));
    station.run([](Configuration &c) {
      QVERIFY(c.usStates());
      open(c, [](QDialog *dialog) {
        auto *names = box(dialog, QStringLiteral("countryName_check_box"));
        auto *states = box(dialog, QStringLiteral("usStates_check_box"));
        QVERIFY(states->isChecked() && states->isEnabled());
        names->click();
        QVERIFY(!states->isChecked() && !states->isEnabled());
        press(dialog, QDialogButtonBox::Ok);
      });
      QVERIFY(!c.countryName());
      QVERIFY(!c.countryPrefix());
      QVERIFY(c.usStates());
      // Back on, the box shows the choice again.
      open(c, [](QDialog *dialog) {
        box(dialog, QStringLiteral("countryName_check_box"))->click();
        QVERIFY(box(dialog, QStringLiteral("usStates_check_box"))->isChecked());
        box(dialog, QStringLiteral("usStates_check_box"))->click();
        dialog->reject();
      });
      QVERIFY(c.usStates());
    });
    QCOMPARE(station.stored("ZOVI_vozazed/ShowUSStates").toBool(), true);
  }

  // The fields of the schedule open one after the other; nothing the
  // operator does reaches the live schedule or the file before OK.
  void schedule_chain_staged_until_ok()
  {
    Station station;
    station.run([](Configuration &) {});
    station.run([](Configuration &) {});
    auto const before = station.settled();
    QString chosen;
    station.run([&](Configuration &c) {
      open(c, [&](QDialog *dialog) {
        auto *hour1 = schedule_combo(dialog, "hhComboBox_", 1);
        auto *minute1 = schedule_combo(dialog, "mmComboBox_", 1);
        auto *entry1 = schedule_combo(dialog, "bandComboBox_", 1);
        auto *hour2 = schedule_combo(dialog, "hhComboBox_", 2);
        auto *use = box(dialog, QStringLiteral("UseSched_check_box"));
        QVERIFY(entry1->count() > 0);
        QVERIFY(hour1->isEnabled());
        QVERIFY(!minute1->isEnabled() && !entry1->isEnabled() && !hour2->isEnabled());
        QVERIFY(!use->isChecked());
        pick(hour1, QStringLiteral("07"));
        QVERIFY(minute1->isEnabled());
        QCOMPARE(minute1->currentIndex(), 0);
        QVERIFY(!entry1->isEnabled());
        pick(minute1, QStringLiteral("15"));
        QVERIFY(entry1->isEnabled());
        chosen = entry1->itemText(1);
        pick(entry1, chosen);
        QVERIFY(hour2->isEnabled());
        QVERIFY(use->isEnabled());
        pick(hour2, QStringLiteral("09"));
        QVERIFY(schedule_combo(dialog, "mmComboBox_", 2)->isEnabled());
        dialog->reject();
      });
      QVERIFY(c.sched_hh_1().isEmpty());
      QVERIFY(c.sched_band_1().isEmpty());
      // Cancel showed the schedule in force again.
      open(c, [&](QDialog *dialog) {
        QCOMPARE(schedule_combo(dialog, "hhComboBox_", 1)->currentIndex(), 0);
        QVERIFY(!schedule_combo(dialog, "mmComboBox_", 1)->isEnabled());
        QVERIFY(!schedule_combo(dialog, "hhComboBox_", 2)->isEnabled());
        dialog->reject();
      });
    });
    QCOMPARE(station.settled(), before);

    // The same choices with OK are the schedule in force.
    station.run([&](Configuration &c) {
      open(c, [&](QDialog *dialog) {
        pick(schedule_combo(dialog, "hhComboBox_", 1), QStringLiteral("07"));
        pick(schedule_combo(dialog, "mmComboBox_", 1), QStringLiteral("15"));
        pick(schedule_combo(dialog, "bandComboBox_", 1), chosen);
        box(dialog, QStringLiteral("UseSched_check_box"))->click();
        press(dialog, QDialogButtonBox::Ok);
      });
      QCOMPARE(c.sched_hh_1(), QStringLiteral("07"));
      QCOMPARE(c.sched_mm_1(), QStringLiteral("15"));
      QCOMPARE(c.sched_band_1(), chosen);
      QVERIFY(c.usesched());
    });
    QCOMPARE(station.stored("Sched_band_1").toString(), chosen);
  }

  // Clearing the first hour closes the whole chain in the form only: Cancel
  // leaves the schedule in force and the file as they were.
  void cleared_schedule_is_undone_by_cancel()
  {
    Station station;
    QVERIFY(test_support::write_file(
        station.ini(), "[Configuration]\nUseSchedBands=true\n"
                       "Sched_hh_1=07\nSched_mm_1=15\nSched_band_1=\"*14.074000 FT8\"\n"
                       "Sched_hh_2=08\nSched_mm_2=30\nSched_band_2=\"*7.074000 FT8\"\n"));
    station.run([](Configuration &) {});
    station.run([](Configuration &) {});
    auto const before = station.settled();
    station.run([](Configuration &c) {
      QCOMPARE(c.sched_band_2(), QStringLiteral("*7.074000 FT8"));
      open(c, [](QDialog *dialog) {
        auto *hour1 = schedule_combo(dialog, "hhComboBox_", 1);
        auto *entry2 = schedule_combo(dialog, "bandComboBox_", 2);
        QCOMPARE(entry2->currentText(), QStringLiteral("*7.074000 FT8"));
        QVERIFY(box(dialog, QStringLiteral("UseSched_check_box"))->isChecked());
        pick(hour1, QString {});
        for (int slot = 1; slot <= 5; ++slot) {
          QVERIFY(!schedule_combo(dialog, "mmComboBox_", slot)->isEnabled());
          QVERIFY(!schedule_combo(dialog, "bandComboBox_", slot)->isEnabled());
        }
        QVERIFY(!box(dialog, QStringLiteral("UseSched_check_box"))->isEnabled());
        QVERIFY(!box(dialog, QStringLiteral("UseSched_check_box"))->isChecked());
        dialog->reject();
      });
      QCOMPARE(c.sched_hh_1(), QStringLiteral("07"));
      QCOMPARE(c.sched_mm_2(), QStringLiteral("30"));
      QCOMPARE(c.sched_band_2(), QStringLiteral("*7.074000 FT8"));
      QVERIFY(c.usesched());
    });
    QCOMPARE(station.settled(), before);
  }

  // A stored slot the form cannot show is kept at OK, told in the log, and
  // never replaced by the row the combo happens to show.
  void unlisted_schedule_entry_is_kept()
  {
    Station station;
    QVERIFY(test_support::write_file(station.ini(),
                                     "[Configuration]\nSched_hh_1=07\nSched_mm_1=15\n"
                                     "Sched_band_1=\" 99.999000 FT8\"\nSched_hh_2=7\n"
                                     "Sched_mm_2=30\nSched_band_2=\"*7.074000 FT8\"\n"));
    // Told at each filling: when the dialog is built and when it opens.
    for (int fill = 0; fill < 2; ++fill) {
      QTest::ignoreMessage(QtWarningMsg,
                           QRegularExpression {QStringLiteral("slot 1 .*99.999000 FT8.* kept")});
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression {QStringLiteral("slot 2 .*kept")});
    }
    station.run([](Configuration &c) {
      open(c, [](QDialog *dialog) {
        QCOMPARE(schedule_combo(dialog, "bandComboBox_", 1)->currentIndex(), -1);
        QCOMPARE(schedule_combo(dialog, "hhComboBox_", 2)->currentIndex(), 0);
        press(dialog, QDialogButtonBox::Ok);
      });
      QCOMPARE(c.sched_band_1(), QStringLiteral(" 99.999000 FT8"));
      QCOMPARE(c.sched_hh_2(), QStringLiteral("7"));
      QCOMPARE(c.sched_band_2(), QStringLiteral("*7.074000 FT8"));
    });
    QCOMPARE(station.stored("Sched_band_1").toString(), QStringLiteral(" 99.999000 FT8"));
    QCOMPARE(station.stored("Sched_hh_2").toString(), QStringLiteral("7"));
  }

  // The filter lists: typed in capitals, their switches following them.
  void filter_lists_and_switches_data()
  {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("switch_box");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("typing_turns_on");
    QTest::newRow("countries") << "countries_line_edit"
                               << "enableCountryFilter_check_box"
                               << "countries_clear_push_button" << true;
    QTest::newRow("callsigns") << "callsigns_line_edit"
                               << "enableCallsignFilter_check_box"
                               << "callsigns_clear_push_button" << true;
    QTest::newRow("content") << "content_line_edit"
                             << "enableContent_check_box"
                             << "content_reset_push_button" << false;
  }
  void filter_lists_and_switches()
  {
    QFETCH(QString, list);
    QFETCH(QString, switch_box);
    QFETCH(QString, button);
    QFETCH(bool, typing_turns_on);
    Station station;
    QVERIFY(test_support::write_file(station.ini(),
                                     "[Configuration]\nContent=\nEnableContent=false\n"));
    station.run([&](Configuration &c) {
      open(c, [&](QDialog *dialog) {
        auto *edit = find<QLineEdit>(dialog, list);
        auto *on = box(dialog, switch_box);
        QVERIFY(edit->text().isEmpty());
        QVERIFY(!on->isEnabled() && !on->isChecked());
        QTest::keyClicks(edit, QStringLiteral("dl,ea"));
        QCOMPARE(edit->text(), QStringLiteral("DL,EA"));
        QCOMPARE(edit->cursorPosition(), 5);
        QVERIFY(on->isEnabled());
        QCOMPARE(on->isChecked(), typing_turns_on);
        on->setChecked(true);
        edit->end(false);
        for (int i = 0; i < 5; ++i)
          QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(!on->isEnabled() && !on->isChecked());
        QTest::keyClicks(edit, QStringLiteral("k1"));
        on->setChecked(true);
        QTest::mouseClick(find<QPushButton>(dialog, button), Qt::LeftButton);
        if (typing_turns_on) {
          QVERIFY(edit->text().isEmpty());
          QVERIFY(!on->isEnabled() && !on->isChecked());
        } else {
          QCOMPARE(edit->text(),
                   QStringLiteral("AVI,CMD,GIF,HTML,HYBRID,IMAGE,JOINT,JPG,MP4,PHOTO"));
          QVERIFY(on->isEnabled());
        }
        press(dialog, QDialogButtonBox::Ok);
      });
    });
  }

  // A stored switch that is on with its list empty shows on but closed, and
  // a stored switch that is off stays off although its list holds calls.
  void filter_switches_show_their_settings()
  {
    Station station;
    QVERIFY(test_support::write_file(
        station.ini(), "[Configuration]\nCountryFilterList=DL\nEnableCountryFilter=false\n"
                       "CallsignFilterList=\nEnableCallsignFilter=true\n"));
    station.run([](Configuration &c) {
      open(c, [](QDialog *dialog) {
        auto *countries = box(dialog, QStringLiteral("enableCountryFilter_check_box"));
        auto *calls = box(dialog, QStringLiteral("enableCallsignFilter_check_box"));
        QVERIFY(countries->isEnabled() && !countries->isChecked());
        QVERIFY(!calls->isEnabled());
        press(dialog, QDialogButtonBox::Ok);
      });
      QVERIFY(!c.enableCountryFilter());
    });
    QCOMPARE(station.stored("EnableCountryFilter").toBool(), false);
  }

  // Boxes of which the operator turns one on at a time, clicked in the
  // running dialog; what the program shows is not corrected.
  void one_at_a_time_data()
  {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QVector<bool>>("shown");
    QTest::addColumn<QVector<bool>>("after");
    using V = QVector<bool>;
    QStringList const trio {"ShowCQ_check_box", "ShowCQRRR73_check_box", "ShowCQ73_check_box"};
    QString const trio_on {
        "ShowCQMsgsOnly=false\nShowCQRRR73MsgsOnly=true\nShowCQ73MsgsOnly=true\n"};
    QTest::newRow("CQ only") << trio << trio_on << 0 << V {false, true, true}
                             << V {true, false, false};
    QTest::newRow("CQ/RR73/73 off")
        << trio << trio_on << 2 << V {false, true, true} << V {false, true, false};
    QStringList const logging {"autolog_check_box", "prompt_to_log_check_box"};
    QString const both {"AutoQSOLogging=true\nPromptToLog=true\n"};
    QTest::newRow("prompt on") << logging << QString {"AutoQSOLogging=true\nPromptToLog=false\n"}
                               << 1 << V {true, false} << V {false, true};
    QTest::newRow("autolog off") << logging << both << 0 << V {true, true} << V {false, true};
    QStringList const all_txt {"write_decoded_check_box", "write_decoded_debug_check_box"};
    QTest::newRow("debug on")
        << all_txt << QString {"WriteDecodedALLTXT=true\nWriteDecodedDebugALLTXT=false\n"} << 1
        << V {true, false} << V {false, true};
    QTest::newRow("decoded on")
        << all_txt << QString {"WriteDecodedALLTXT=false\nWriteDecodedDebugALLTXT=true\n"} << 0
        << V {false, true} << V {true, false};
  }
  void one_at_a_time()
  {
    QFETCH(QStringList, boxes);
    QFETCH(QString, stored);
    QFETCH(int, clicked);
    QFETCH(QVector<bool>, shown);
    QFETCH(QVector<bool>, after);
    Station station;
    QVERIFY(test_support::write_file(station.ini(), "[Configuration]\n" + stored.toLatin1()));
    station.run([&](Configuration &c) {
      open(c, [&](QDialog *dialog) {
        QVector<bool> states;
        for (auto const &name : boxes)
          states << box(dialog, name)->isChecked();
        QCOMPARE(states, shown);
        box(dialog, boxes[clicked])->click();
        states.clear();
        for (auto const &name : boxes)
          states << box(dialog, name)->isChecked();
        QCOMPARE(states, after);
        press(dialog, QDialogButtonBox::Ok);
      });
    });
    char const *keys[][3] = {{"ShowCQMsgsOnly", "ShowCQRRR73MsgsOnly", "ShowCQ73MsgsOnly"},
                             {"AutoQSOLogging", "PromptToLog", nullptr},
                             {"WriteDecodedALLTXT", "WriteDecodedDebugALLTXT", nullptr}};
    auto const *row = boxes.size() == 3                                ? keys[0]
                      : boxes[0] == QLatin1String("autolog_check_box") ? keys[1]
                                                                       : keys[2];
    for (int i = 0; i < boxes.size(); ++i)
      QCOMPARE(station.stored(row[i]).toBool(), after[i]);
  }

  // The Advanced page shows its two pictures; a top frequency the operator
  // leaves alone is kept as stored.
  void advanced_page()
  {
    Station station;
    QVERIFY(test_support::write_file(station.ini(), "[Configuration]\nTopFrequencyJT65=2750\n"));
    station.run([](Configuration &c) {
      open(c, [](QDialog *dialog) {
        QCOMPARE(find<QLabel>(dialog, QStringLiteral("label_11"))->text(),
                 QStringLiteral("<a><img src=\":/decpasses.png\" height=\"464\" /></a>"));
        QCOMPARE(find<QLabel>(dialog, QStringLiteral("label_13"))->text(),
                 QStringLiteral("<a><img src=\":/dtrange.png\" height=\"165\" /></a>"));
        QCOMPARE(find<QSpinBox>(dialog, QStringLiteral("sbTopFreq"))->value(), 2750);
        press(dialog, QDialogButtonBox::Ok);
      });
      QCOMPARE(c.ntopfreq65(), 2750);
    });
    QCOMPARE(station.stored("TopFrequencyJT65").toInt(), 2750);
  }

  // The data files' labels and buttons, with nothing downloading.
  void data_file_labels()
  {
    Station station;
    station.run([](Configuration &c) {
      open(c, [](QDialog *dialog) {
        for (auto const *stem : {"cty", "lotw", "license", "call3"}) {
          auto const name = QLatin1String {stem};
          QVERIFY(find<QPushButton>(dialog, name + QStringLiteral("_download_push_button"))
                      ->isEnabled());
          QVERIFY(
              !find<QLabel>(dialog, name + QStringLiteral("_file_status_label"))->text().isEmpty());
        }
        dialog->reject();
      });
    });
  }
};

QTEST_MAIN(TestSettingsStation)
#include "tst_settings_station.moc"
