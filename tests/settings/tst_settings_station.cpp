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
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPixmap>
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
#include "settings/store/settings_store.h"
#include "tests/app/private_temp.h"
#include "tests/settings/stand_ins.h"
#include "tests/settings/window_stand_ins.h"
#include "tests/support/files.h"
#include "tests/support/window_fixture.h"

namespace
{
  // Whether the dialog under test works in the dark style.
  bool dark_style {false};

  struct Station : StandInStation
  {
    template <typename Check>
    void run(Check check)
    {
      // Both the check and this lambda capture by reference. dark_style is stored before the check
      // runs, so any sheet() call inside the check builds its colours for the style that this
      // configuration uses.
      StandInStation::run([&](Configuration &configuration) {
        dark_style = configuration.useDarkStyle();
        check(configuration);
      });
    }

    // Reads one key of the Configuration group straight from the file that ini() names, using the
    // store's format. For example, "MyCall" is read as "Configuration/MyCall". A fresh QSettings
    // is opened on each call, so it sees whatever the last closing wrote.
    QVariant stored(char const *key) const
    {
      QSettings file {ini(), settings_store::format()};
      return file.value(QStringLiteral("Configuration/") + QLatin1String {key});
    }

    // The settings file without the dialog's place, which every closing
    // writes.
    QByteArray settled() const
    {
      {
        // The inner braces end this QSettings before the file is read. Its destructor writes the
        // removal back, so read_file sees the bytes without the geometry key. Two settled()
        // results are therefore equal only when nothing but the dialog's place has changed.
        QSettings file {ini(), settings_store::format()};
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
    // The answer is armed before exec because exec does not return until the dialog is closed. The
    // answer therefore has to end the dialog itself, with OK, Cancel or reject, for open to return
    // the dialog's result code.
    answer_next_dialog(std::move(answer));
    return c.exec();
  }

  // Looks up a child widget of type W by object name. On a miss, qFatal ends the whole run with
  // the missing name in the message, so callers dereference the result without a null check.
  template <typename W>
  W *find(QObject *dialog, QString const &name)
  {
    auto *w = dialog->findChild<W *>(name);
    if (!w)
      qFatal("no %s", qPrintable(name));
    return w;
  }

  // Any button class will do, so one helper serves every check box and radio button that the tests
  // read or click by name.
  QAbstractButton *box(QObject *dialog, QString const &name)
  {
    return find<QAbstractButton>(dialog, name);
  }

  // What the operator does in a schedule combo: picks the item of that
  // text (the blank item for an empty text).
  void pick(QComboBox *combo, QString const &text)
  {
    // findText gives -1 when no item carries the text. QVERIFY2 then fails the test with that text
    // as its message and returns from pick, so the index is never set to -1.
    auto const index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    // setCurrentIndex alone emits only currentIndexChanged. Qt emits activated only for a user's
    // choice, so it is emitted here by hand to run whatever the dialog connects to the operator's
    // picks.
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
  }

  // Dialog names are a stem plus a slot counted from 1. For example, stem "hhComboBox_" with slot
  // 2 gives "hhComboBox_2". band_schedule's choose and view count slots from 0 instead.
  QComboBox *schedule_combo(QObject *dialog, char const *stem, int slot)
  {
    return find<QComboBox>(dialog, QLatin1String {stem} + QString::number(slot));
  }

  // Replaces the field's text with typed keys, then leaves it.
  void type_into(QLineEdit *edit, QString const &text)
  {
    // Clearing first and then sending key clicks lets the field's own handling, such as
    // upper-casing and marking, act as it does on real typing. editingFinished is emitted by hand
    // because no focus change happens in the test.
    edit->clear();
    QTest::keyClicks(edit, text);
    Q_EMIT edit->editingFinished();
  }

  // Matches the button text exactly, including the '&' mnemonic marker, so callers pass texts such
  // as "&Keep it". Returns null when no push button in the box carries the text.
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
    // Builds the style sheet a marked field carries. The colour goes through Radio::convert_dark
    // with dark_style as last set by Station::run, so the expected sheet follows the style the
    // dialog uses.
    return QStringLiteral("QLineEdit {background-color: %1;}")
        .arg(Radio::convert_dark(QLatin1String {colour}, dark_style));
  }

  // Comma-separated country records that lookup hands back. The US record is what calls starting
  // with K or W get; the German record is what calls starting with DL get.
  QString const us_record = QStringLiteral("NA,K,United States,5,8");
  QString const de_record = QStringLiteral("EU,DL,Germany,14,28");

  // A country lookup in the shape of the log book's: by the first letter.
  QString lookup(QString const &call)
  {
    // The first letters choose the record. "K1ABC" and "K1ABC/MM" get the US record, and
    // "DL1ABC/AM" gets the German one. Anything else, such as "Q1ABC", gets the question-mark
    // record, which the "no country" row shows judge treats as a call of no country (call_doubt
    // 1).
    if (call.startsWith(QLatin1Char('K')) || call.startsWith(QLatin1Char('W')))
      return us_record;
    if (call.startsWith(QLatin1String("DL")))
      return de_record;
    return QStringLiteral("?,?,where?,0,0");
  }

  // The station window over a settings file of its own, with its country
  // data read, and the operator's way into its settings dialog.
  struct Window
  {
    // The window's own settings file; on_disk reopens it to see what actually reached the disk.
    QString path;
    // The started window with its settings object, reached through window, settings and child<>.
    kova_test::Station station;

    // The configuration object the window holds; the reference stays usable while station lives.
    Configuration &c() const { return *station.window->configuration(); }

    // Opens the settings dialog from the window's Settings action; answer
    // acts on it as the operator would and closes it.
    void settings(std::function<void(QDialog *)> answer) const
    {
      // As with open: the answer is armed first, then the action's trigger shows the dialog that
      // the answer handles and closes.
      answer_next_dialog(std::move(answer));
      station.child<QAction>("actionSettings")->trigger();
    }

    QVariant on_disk(char const *key) const
    {
      // Flushes the window's own settings object before a separate QSettings reads the same file,
      // so values written since the last sync are seen.
      station.settings->sync();
      return QSettings {path, settings_store::format()}.value(QStringLiteral("Configuration/") +
                                                              QLatin1String {key});
    }
  };

  // Prefixes each key with the group name. For example, {"MyCall": "K1ABC"} becomes
  // {"Configuration/MyCall": "K1ABC"}, and a key with a subgroup such as
  // "ZOVI_vozazed/ShowUSStates" becomes "Configuration/ZOVI_vozazed/ShowUSStates".
  QVariantMap configuration_values(QVariantMap const &values)
  {
    QVariantMap keyed;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
      keyed.insert(QStringLiteral("Configuration/") + it.key(), it.value());
    return keyed;
  }

  // Gives the boxes' checked states in the order of names, so the result compares element by
  // element with the QVector<bool> columns of the data rows.
  QVector<bool> checked(QDialog *dialog, QStringList const &names)
  {
    QVector<bool> states;
    for (auto const &name : names)
      states << box(dialog, name)->isChecked();
    return states;
  }
}

// Lets own_station::Verdict be held in a QVariant and so passed through Qt's meta-type system.
Q_DECLARE_METATYPE(own_station::Verdict)

class TestSettingsStation : public QObject, protected WindowTestRoom
{
  Q_OBJECT

private slots:
  // Runs once before every other slot. Every window file is created inside m_dir, so an invalid
  // temporary folder stops the whole run here, before the window setup and type registration.
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    prepare_window_room();
    register_types();
  }

private:
  // Counts windows started so far, so each start gets its own number, file and application name.
  int m_windows {0};

  // A window of its own for each start: its own settings file with values
  // (keys of the Configuration group) over it, its own data folder.
  Window start_window(QVariantMap const &values = {})
  {
    // Incrementing first numbers the windows from 1, giving "window-1.ini", "window-2.ini" and so
    // on. name_application takes the same number, so each start also runs under a name of its own.
    auto const n = ++m_windows;
    kova_test::name_application(QStringLiteral("station"), n);
    auto const path = m_dir.filePath(QStringLiteral("window-%1.ini").arg(n));
    // The values are keyed into the Configuration group before the window starts over them, so a
    // test's stored settings are in force from the first reading.
    return {path, kova_test::start_station(path, &m_network, configuration_values(values),
                                           kova_test::Show::no, kova_test::LogBookRead::done)};
  }

private slots:

  // Through the station window's Settings action the check asks the
  // window's own country data: a grid outside the call's country is
  // questioned and may be kept; the call and grid reach the window's
  // settings file.
  void the_window_checks_its_own_station()
  {
    // Held for the whole test; the value itself is not read again.
    auto const test_mode = window_named(QStringLiteral("station"));
    // This test uses a fixed file of its own, "window.ini", rather than start_window's numbered
    // ones.
    auto const path = m_dir.filePath(QStringLiteral("window.ini"));
    auto station = kova_test::start_station(path, &m_network, {}, kova_test::Show::no,
                                            kova_test::LogBookRead::done);
    auto *settings = station.child<QAction>("actionSettings");
    // Does the same as Window::on_disk, but returns the value as a string.
    auto const on_disk = [&](char const *key) {
      station.settings->sync();
      return QSettings {path, settings_store::format()}
          .value(QStringLiteral("Configuration/") + QLatin1String {key})
          .toString();
    };

    QString warning;
    QStringList offered;
    // The outer answer fills the fields. The inner answer is armed before OK is pressed, so it
    // catches the message box that the check at OK raises.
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
        // Keeping the doubtful grid lets OK finish, so both the call and the grid are stored.
        button_of(box, QStringLiteral("&Keep it"))->click();
      });
      press(dialog, QDialogButtonBox::Ok);
    });
    settings->trigger();
    // Only both ends of the warning are checked; the country name between them is not.
    QVERIFY2(warning.startsWith(QStringLiteral("Your grid JO62 does not lie in ")),
             qPrintable(warning));
    QVERIFY(warning.endsWith(QStringLiteral(", the DXCC country of K1ABC.")));
    // Sorted so the comparison does not depend on the order of the buttons in the box.
    offered.sort();
    QCOMPARE(offered, (QStringList {QStringLiteral("&Correct it"), QStringLiteral("&Keep it")}));
    // Typed as "k1abc" and "jo62", the values reach the file in capitals.
    QCOMPARE(on_disk("MyCall"), QStringLiteral("K1ABC"));
    QCOMPARE(on_disk("MyGrid"), QStringLiteral("JO62"));

    // A grid in the call's country passes without a word.
    answer_next_dialog([](QDialog *dialog) {
      type_into(find<QLineEdit>(dialog, QStringLiteral("grid_line_edit")), QStringLiteral("fn42"));
      press(dialog, QDialogButtonBox::Ok);
    });
    settings->trigger();
    QCOMPARE(on_disk("MyGrid"), QStringLiteral("FN42"));
    // The live configuration and the file agree after OK.
    QCOMPARE(station.window->configuration()->my_grid(), QStringLiteral("FN42"));
  }

  // The judgement of the own call and grid, with and without country data.
  void own_station_judgement_data()
  {
    // From the rows below, call_doubt 1 means the lookup finds no country for the call. grid_doubt
    // 1 means a malformed grid, and 2 means a grid outside the call's country. square is the
    // upper-case four-character square reported with level 2.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("country_data");
    QTest::addColumn<int>("call_doubt");
    QTest::addColumn<int>("grid_doubt");
    QTest::addColumn<QString>("square");
    // Rows trace the rules. "JO62qm" abroad reports square "JO62". The /MM and /AM suffixes
    // suppress the country check. Without country data only the grid's form counts: "FN42h" (odd
    // length), "SS12" (first letter past R) and a twelve-character grid each give 1. An empty call
    // or grid raises nothing.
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
    // A default Lookup stands for no country data at all. lookup is converted to the same type
    // when country_data is set.
    own_station::Lookup const none {};
    auto const verdict = own_station::judge(call, grid, country_data ? lookup : none);
    QCOMPARE(verdict.call_doubt, call_doubt);
    QCOMPARE(verdict.grid_doubt, grid_doubt);
    QCOMPARE(verdict.square, square);
    // A country name is filled in only for a grid outside the call's country (level 2), and is
    // empty for every other verdict.
    QCOMPARE(verdict.country_name.isEmpty(), grid_doubt != 2);
  }

  // Traced rows: a grid of four or more characters loses one trailing character that would start
  // an incomplete pair. "IO91w" becomes "IO91", "IO91wm9" becomes "IO91wm" and "IO91wm99a" becomes
  // "IO91wm99". Grids shorter than four, such as "I" and "IO9", stay as typed.
  void finished_grid_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Each row is named by its typed text.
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
    // An entry with "JT65" in it, so the mix flag may be set on it below.
    auto const entry = QStringLiteral(" 14.076000 JT65");
    Schedule s;
    // In the empty schedule only the first hour is open: no minute, no second slot, no use switch.
    auto v = view(s, false);
    QVERIFY(v.rows[0].hour_enabled);
    QVERIFY(!v.rows[0].minute_enabled);
    QVERIFY(!v.rows[1].hour_enabled);
    QVERIFY(!v.use_enabled);

    // Each field of a slot opens the next one: the hour opens the minute, and the minute opens the
    // entry.
    s = choose(s, 0, Field::hour, QStringLiteral("07"));
    QVERIFY(view(s, false).rows[0].minute_enabled);
    QVERIFY(!view(s, false).rows[0].entry_enabled);
    s = choose(s, 0, Field::minute, QStringLiteral("15"));
    QVERIFY(view(s, false).rows[0].entry_enabled);
    s = choose(s, 0, Field::entry, entry);
    // A complete first slot opens the second slot's hour and the use switch. The mix box is open
    // and holds the choice.
    s = choose_mix(s, 0, true);
    v = view(s, false);
    QVERIFY(v.rows[1].hour_enabled);
    QVERIFY(v.use_enabled);
    QVERIFY(v.rows[0].mix_enabled && v.rows[0].mix_checked);
    // With the second argument true, the use switch stays closed even over a complete slot.
    QVERIFY(!view(s, true).use_enabled);

    s = choose(s, 1, Field::hour, QStringLiteral("08"));
    s = choose(s, 1, Field::minute, QStringLiteral("00"));
    s = choose(s, 1, Field::entry, QStringLiteral("*7.074000 FT8"));
    s = choose_mix(s, 1, true);
    // On an FT8 entry choose_mix is ignored: the flag stays off and the row's mix box stays
    // closed.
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

  // exclusive_click takes the states as they are after a click, plus the clicked index. A box
  // turned on turns all the others off, and a box turned off changes nothing. Index -1 stands for
  // no operator click, and the states are left alone, even with two boxes on.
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

  // shared_file gives "downloading..." whenever its first argument is true. Otherwise it shows the
  // date, or "version unknown", plus where the file came from: a path starting with ":/" counts as
  // bundled, any other path as downloaded, and an empty path adds nothing.
  void data_file_texts()
  {
    using namespace data_file_status;
    QDate const old {2025, 1, 2};
    QDate const newer {2026, 3, 4};
    QString const local {QStringLiteral("/data/cty.dat")};
    QString const own {QStringLiteral(":/cty.dat")};
    QCOMPARE(shared_file(true, local, newer), QStringLiteral("downloading..."));
    QCOMPARE(shared_file(false, local, newer), QStringLiteral("2026-03-04, downloaded"));
    QCOMPARE(shared_file(false, own, newer),
             QStringLiteral("2026-03-04, bundled with this release"));
    QCOMPARE(shared_file(false, local, {}), QStringLiteral("version unknown, downloaded"));
    QCOMPARE(shared_file(false, own, {}),
             QStringLiteral("version unknown, bundled with this release"));
    QCOMPARE(shared_file(false, {}, {}), QStringLiteral("version unknown"));
    // call3, as traced: downloading wins, and an invalid first date gives "version unknown". A
    // first date equal to the second with no third date reads as bundled. It reads as downloaded
    // when the third date equals the first, or when the first differs from the second.
    QCOMPARE(call3(true, old, old, {}), QStringLiteral("downloading..."));
    QCOMPARE(call3(false, {}, old, {}), QStringLiteral("version unknown"));
    QCOMPARE(call3(false, old, old, {}), QStringLiteral("2025-01-02, bundled with this release"));
    QCOMPARE(call3(false, old, old, old), QStringLiteral("2025-01-02, downloaded"));
    QCOMPARE(call3(false, newer, old, {}), QStringLiteral("2026-03-04, downloaded"));
  }

  // Typed in lower case, the call and grid reach the settings file as the
  // fields show them; a grid left with an odd pair loses its last letter.
  void ok_takes_the_own_call_and_grid()
  {
    // Checks the own call and grid through Station and open instead of a started window: the
    // values typed in lower case are stored as the fields show them.
    Station station;
    station.run([](Configuration &c) {
      auto const result = open(c, [](QDialog *dialog) {
        auto *call = find<QLineEdit>(dialog, QStringLiteral("callsign_line_edit"));
        auto *grid = find<QLineEdit>(dialog, QStringLiteral("grid_line_edit"));
        // An empty call field starts with the pink mark, and typing a call takes the mark away.
        QCOMPARE(call->styleSheet(), sheet("#ffccff"));
        type_into(call, QStringLiteral("k1abc"));
        QCOMPARE(call->text(), QStringLiteral("K1ABC"));
        QVERIFY(call->styleSheet().isEmpty());
        // "fn42h" is shown as "FN42" once editing finishes: upper case, with the odd trailing
        // letter dropped as finishedGrid does.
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
    // Held for the whole test; the value itself is not read again.
    auto const named = window_named(QStringLiteral("station"));
    auto const window = start_window();
    QStringList offered;
    QString warning;
    bool focused = false;
    window.settings([&](QDialog *dialog) {
      auto *call = find<QLineEdit>(dialog, QStringLiteral("callsign_line_edit"));
      auto *grid = find<QLineEdit>(dialog, QStringLiteral("grid_line_edit"));
      type_into(call, QStringLiteral("k1abc"));
      // setText sends no editingFinished, yet the red mark and tooltip follow, so the field is
      // judged on each change of text.
      grid->setText(QStringLiteral("FN4"));
      // The check shows on the field before OK.
      QCOMPARE(grid->styleSheet(), sheet("#ff9c9c"));
      QVERIFY(grid->toolTip().startsWith(QStringLiteral("<p>A grid has 4, 6, 8 or 10")));
      // Moves to another page, so the return to page 0 after "Correct it" can be seen.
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
          // "Correct it" puts the focus back on the grid with all of its text selected, on the
          // first page.
          focused =
              settings->focusWidget() == grid && grid->selectedText() == grid->text() &&
              find<QTabWidget>(settings, QStringLiteral("configuration_tabs"))->currentIndex() == 0;
          // A doubtful call with a good grid may be kept.
          type_into(find<QLineEdit>(settings, QStringLiteral("callsign_line_edit")),
                    QStringLiteral("q1xyz"));
          // A well-formed grid, so the only doubt left at the second OK is the call of no country,
          // which may be kept.
          grid->setText(QStringLiteral("FN42"));
          answer_next_dialog([&](QDialog *again) {
            auto *second = qobject_cast<QMessageBox *>(again);
            QVERIFY(second);
            QCOMPARE(second->text(),
                     QStringLiteral("No DXCC country in cty.dat has the prefix of Q1XYZ."));
            auto *keep = button_of(second, QStringLiteral("&Keep it"));
            QVERIFY(keep);
            // Keeping the call ends the check, so Q1XYZ and FN42 are taken and stored.
            keep->click();
          });
          press(settings, QDialogButtonBox::Ok);
        });
        button_of(box, QStringLiteral("&Correct it"))->click();
      });
      press(dialog, QDialogButtonBox::Ok);
    });
    // A malformed grid offers only "Correct it".
    QCOMPARE(offered, QStringList {QStringLiteral("&Correct it")});
    QCOMPARE(warning, QStringLiteral("Check your call and grid|A grid has 4, 6, 8 or 10 "
                                     "characters, as IO91, IO91wm, IO91wm99 or IO91wm99aa."));
    QVERIFY(focused);
    QCOMPARE(window.c().my_callsign(), QStringLiteral("Q1XYZ"));
    QCOMPARE(window.c().my_grid(), QStringLiteral("FN42"));
    QCOMPARE(window.on_disk("MyCall").toString(), QStringLiteral("Q1XYZ"));
  }

  // The judgement as the operator meets it in the window's dialog: the
  // fields' marks while typing and the warning at OK, with the window's
  // country data and with none at hand.
  void own_station_in_the_window_data()
  {
    // Each row gives the text expected for each field, and an empty text means no doubt. A warning
    // joins the call's text and the grid's text, in that order.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("country_data");
    QTest::addColumn<QString>("call_doubt");
    QTest::addColumn<QString>("grid_doubt");
    QString const malformed {
        "A grid has 4, 6, 8 or 10 characters, as IO91, IO91wm, IO91wm99 or IO91wm99aa."};
    // "fn42hk" is a six-character grid in the call's own square, so nothing is raised. FN53 also
    // passes for K1ABC.
    QTest::newRow("call at home") << "k1abc"
                                  << "fn42hk" << true << ""
                                  << "";
    QTest::newRow("grid abroad") << "k1abc"
                                 << "jo62" << true << ""
                                 << "Your grid JO62 does not lie in USA, the DXCC "
                                    "country of K1ABC.";
    QTest::newRow("square next door") << "K1ABC"
                                      << "FN53" << true << ""
                                      << "";
    QTest::newRow("call of no country")
        << "q1xyz"
        << "JO62" << true << "No DXCC country in cty.dat has the prefix of Q1XYZ."
        << "";
    QTest::newRow("no country, malformed grid")
        << "Q1XYZ"
        << "JO6" << true << "No DXCC country in cty.dat has the prefix of Q1XYZ." << malformed;
    QTest::newRow("maritime mobile") << "K1ABC/MM"
                                     << "JO62" << true << ""
                                     << "";
    QTest::newRow("aeronautical mobile") << "DL1ABC/am"
                                         << "FN42" << true << ""
                                         << "";
    // A /MM call skips the country check but not the grid's form.
    QTest::newRow("maritime mobile, malformed") << "K1ABC/MM"
                                                << "JO6" << true << "" << malformed;
    // With an empty lookup answer, neither the call nor the country raises anything; only the
    // grid's form is still judged.
    QTest::newRow("empty lookup, no country") << "Q1XYZ"
                                              << "JO62" << false << ""
                                              << "";
    QTest::newRow("empty lookup, abroad") << "K1ABC"
                                          << "JO62" << false << ""
                                          << "";
    QTest::newRow("empty lookup, malformed") << "K1ABC"
                                             << "IO9" << false << "" << malformed;
    QTest::newRow("empty call") << ""
                                << "JO62" << true << ""
                                << "";
    QTest::newRow("empty grid") << "K1ABC"
                                << "" << true << ""
                                << "";
  }
  void own_station_in_the_window()
  {
    QFETCH(QString, call);
    QFETCH(QString, grid);
    QFETCH(bool, country_data);
    QFETCH(QString, call_doubt);
    QFETCH(QString, grid_doubt);
    auto const named = window_named(QStringLiteral("station"));
    auto const window = start_window();
    // Every call from now on gets an empty record, which stands for no country data.
    if (!country_data)
      window.c().set_country_lookup([](QString const &) { return QString {}; });
    // An empty field carries the pink mark whatever the doubt. A filled field carries the red mark
    // only with a doubt. Its tooltip starts with the doubt, HTML-escaped and wrapped in <p>,
    // exactly when there is one.
    auto const mark = [](QLineEdit *field, QString const &doubt) {
      if (field->text().isEmpty())
        QCOMPARE(field->styleSheet(), sheet("#ffccff"));
      else
        QCOMPARE(field->styleSheet(), doubt.isEmpty() ? QString {} : sheet("#ff9c9c"));
      QCOMPARE(field->toolTip().startsWith(QStringLiteral("<p>") + doubt.toHtmlEscaped() +
                                           QStringLiteral("</p>")),
               !doubt.isEmpty());
    };
    QStringList doubts;
    // Call first, grid second: the same order the warning joins them in, with a blank line between
    // them.
    for (auto const &doubt : {call_doubt, grid_doubt})
      if (!doubt.isEmpty())
        doubts << doubt;
    QString warning;
    QStringList offered;
    window.settings([&](QDialog *dialog) {
      auto *call_field = find<QLineEdit>(dialog, QStringLiteral("callsign_line_edit"));
      auto *grid_field = find<QLineEdit>(dialog, QStringLiteral("grid_line_edit"));
      type_into(call_field, call);
      type_into(grid_field, grid);
      mark(call_field, call_doubt);
      mark(grid_field, grid_doubt);
      // The warning answer is armed only when OK is expected to raise one; without a doubt OK
      // closes the dialog at once.
      if (!doubts.isEmpty())
        answer_next_dialog([&](QDialog *shown) {
          auto *box = qobject_cast<QMessageBox *>(shown);
          QVERIFY(box);
          warning = box->text();
          for (auto *button : box->findChildren<QPushButton *>())
            offered << button->text();
          // Correct it: the dialog stays open; the operator then cancels.
          answer_next_dialog([](QDialog *settings) { press(settings, QDialogButtonBox::Cancel); });
          button_of(box, QStringLiteral("&Correct it"))->click();
        });
      press(dialog, QDialogButtonBox::Ok);
    });
    QCOMPARE(warning, doubts.join(QStringLiteral("\n\n")));
    offered.sort();
    if (doubts.isEmpty()) {
      // Without a doubt OK goes through.
      QCOMPARE(window.c().my_callsign(), call.toUpper());
      QCOMPARE(window.on_disk("MyCall").toString(), call.toUpper());
    } else {
      // A grid doubt about the form offers only "Correct it"; any other doubt also offers "&Keep
      // it".
      QCOMPARE(offered,
               grid_doubt.startsWith(QStringLiteral("A grid has"))
                   ? QStringList {QStringLiteral("&Correct it")}
                   : (QStringList {QStringLiteral("&Correct it"), QStringLiteral("&Keep it")}));
      // After Cancel the typed call was not taken.
      QVERIFY(window.c().my_callsign() != call.toUpper());
    }
  }

  // The US states stay chosen while the country names are off.
  void us_states_survive_country_names_off()
  {
    Station station;
    // In the INI file a subgroup key within a group is written with a backslash, so this line is
    // what stored() reads back as "ZOVI_vozazed/ShowUSStates".
    QVERIFY(test_support::write_file(station.ini(),
                                     "[Configuration]\ncountryName=true\ncountryPrefix=true\n"
                                     "ZOVI_vozazed\\ShowUSStates=true\n"));
    station.run([](Configuration &c) {
      QVERIFY(c.usStates());
      open(c, [](QDialog *dialog) {
        auto *names = box(dialog, QStringLiteral("countryName_check_box"));
        auto *states = box(dialog, QStringLiteral("usStates_check_box"));
        QVERIFY(states->isChecked() && states->isEnabled());
        // Turning the country names off both unchecks and closes the states box, but that is only
        // how it is shown.
        names->click();
        QVERIFY(!states->isChecked() && !states->isEnabled());
        press(dialog, QDialogButtonBox::Ok);
      });
      QVERIFY(!c.countryName());
      QVERIFY(!c.countryPrefix());
      // After OK the prefix goes off with the names, and the states setting stays on.
      QVERIFY(c.usStates());
      // Back on, the box shows the choice again.
      open(c, [](QDialog *dialog) {
        box(dialog, QStringLiteral("countryName_check_box"))->click();
        // Names back on shows the kept choice. The click that turns the states off is then thrown
        // away by reject.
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
    // Two plain runs first, so the baseline is taken from a file that has already been through a
    // start and a close.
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
        // The entry combo has items before any choice, and only the first hour is open.
        QVERIFY(entry1->count() > 0);
        QVERIFY(hour1->isEnabled());
        QVERIFY(!minute1->isEnabled() && !entry1->isEnabled() && !hour2->isEnabled());
        QVERIFY(!use->isChecked());
        pick(hour1, QStringLiteral("07"));
        QVERIFY(minute1->isEnabled());
        // Opening the minute leaves it at its first item, and the entry stays closed until a
        // minute is picked.
        QCOMPARE(minute1->currentIndex(), 0);
        QVERIFY(!entry1->isEnabled());
        pick(minute1, QStringLiteral("15"));
        QVERIFY(entry1->isEnabled());
        // Whatever text the list holds at index 1 is used; the same text is picked again in the OK
        // half below.
        chosen = entry1->itemText(1);
        pick(entry1, chosen);
        QVERIFY(hour2->isEnabled());
        QVERIFY(use->isEnabled());
        // Picking the second hour opens the second minute, so the chain continues past the first
        // slot.
        pick(hour2, QStringLiteral("09"));
        QVERIFY(schedule_combo(dialog, "mmComboBox_", 2)->isEnabled());
        dialog->reject();
      });
      // Rejected, nothing of the chain reached the live schedule.
      QVERIFY(c.sched_hh_1().isEmpty());
      QVERIFY(c.sched_band_1().isEmpty());
      // Cancel showed the schedule in force again.
      open(c, [&](QDialog *dialog) {
        // Reopened, the form shows the schedule in force again, not the rejected picks.
        QCOMPARE(schedule_combo(dialog, "hhComboBox_", 1)->currentIndex(), 0);
        QVERIFY(!schedule_combo(dialog, "mmComboBox_", 1)->isEnabled());
        QVERIFY(!schedule_combo(dialog, "hhComboBox_", 2)->isEnabled());
        dialog->reject();
      });
    });
    // Apart from the dialog's place, the file is unchanged byte for byte.
    QCOMPARE(station.settled(), before);

    // The same choices with OK are the schedule in force.
    station.run([&](Configuration &c) {
      open(c, [&](QDialog *dialog) {
        pick(schedule_combo(dialog, "hhComboBox_", 1), QStringLiteral("07"));
        pick(schedule_combo(dialog, "mmComboBox_", 1), QStringLiteral("15"));
        pick(schedule_combo(dialog, "bandComboBox_", 1), chosen);
        // The use switch is open here only because slot 1 was just completed.
        box(dialog, QStringLiteral("UseSched_check_box"))->click();
        press(dialog, QDialogButtonBox::Ok);
      });
      QCOMPARE(c.sched_hh_1(), QStringLiteral("07"));
      QCOMPARE(c.sched_mm_1(), QStringLiteral("15"));
      QCOMPARE(c.sched_band_1(), chosen);
      QVERIFY(c.usesched());
    });
    // The chosen entry reached the file as well as the live schedule.
    QCOMPARE(station.stored("Sched_band_1").toString(), chosen);
  }

  // Clearing the first hour closes the whole chain in the form only: Cancel
  // leaves the schedule in force and the file as they were.
  void cleared_schedule_is_undone_by_cancel()
  {
    Station station;
    // Two complete stored slots with the use switch on.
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
        // A blank first hour closes every minute, every entry and the use switch, and unchecks the
        // switch.
        pick(hour1, QString {});
        for (int slot = 1; slot <= 5; ++slot) {
          QVERIFY(!schedule_combo(dialog, "mmComboBox_", slot)->isEnabled());
          QVERIFY(!schedule_combo(dialog, "bandComboBox_", slot)->isEnabled());
        }
        QVERIFY(!box(dialog, QStringLiteral("UseSched_check_box"))->isEnabled());
        QVERIFY(!box(dialog, QStringLiteral("UseSched_check_box"))->isChecked());
        dialog->reject();
      });
      // Rejected, both stored slots and the switch are still in force, and the file matches the
      // baseline.
      QCOMPARE(c.sched_hh_1(), QStringLiteral("07"));
      QCOMPARE(c.sched_mm_2(), QStringLiteral("30"));
      QCOMPARE(c.sched_band_2(), QStringLiteral("*7.074000 FT8"));
      QVERIFY(c.usesched());
    });
    QCOMPARE(station.settled(), before);
  }

  // The chain from the second slot: choosing its blank hour closes every
  // field after it, in the form only; Cancel brings the slots back, OK
  // makes the closed slots the schedule in force.
  void schedule_chain_from_the_second_slot()
  {
    auto const named = window_named(QStringLiteral("station"));
    QString const jt65 {QStringLiteral("*14.076000 JT65")};
    // Slots 1 to 4 are stored with hours "01" to "04", minutes 10 to 40, and each with the JT65
    // entry and mix on.
    QVariantMap stored {{QStringLiteral("UseSchedBands"), true}};
    for (int n = 1; n <= 4; ++n) {
      auto const key = [n](char const *stem) { return QLatin1String {stem} + QString::number(n); };
      stored.insert(key("Sched_hh_"), QStringLiteral("0%1").arg(n));
      stored.insert(key("Sched_mm_"), QStringLiteral("%1").arg(n * 10));
      stored.insert(key("Sched_band_"), jt65);
      stored.insert(key("Sched_mix_"), true);
    }
    auto const window = start_window(stored);
    // The fifteen fields in slot order, three per slot. Slot n sits at indices 3(n-1) to 3(n-1)+2,
    // so slot 4 is at indices 9 to 11.
    auto const slots_in_force = [&] {
      auto &c = window.c();
      return QStringList {c.sched_hh_1(),   c.sched_mm_1(),   c.sched_band_1(), c.sched_hh_2(),
                          c.sched_mm_2(),   c.sched_band_2(), c.sched_hh_3(),   c.sched_mm_3(),
                          c.sched_band_3(), c.sched_hh_4(),   c.sched_mm_4(),   c.sched_band_4(),
                          c.sched_hh_5(),   c.sched_mm_5(),   c.sched_band_5()};
    };
    auto const before = slots_in_force();
    // Slot 4 is "04", "40" and the JT65 entry, as the loop stored it.
    QCOMPARE(before.mid(9, 3), (QStringList {"04", "40", jt65}));

    auto const clear_second_hour = [&](QDialog *dialog) {
      auto const combo = [dialog](char const *stem, int slot) {
        return schedule_combo(dialog, stem, slot);
      };
      auto const mix = [dialog](int slot) {
        return box(dialog, QStringLiteral("band_mix_check_box_%1").arg(slot));
      };
      for (int slot = 2; slot <= 4; ++slot) {
        QCOMPARE(combo("bandComboBox_", slot)->currentText(), jt65);
        QVERIFY(mix(slot)->isEnabled() && mix(slot)->isChecked());
      }
      // Slot 4 is complete, so slot 5's hour is open and shows its blank item.
      QVERIFY(combo("hhComboBox_", 5)->isEnabled());
      QCOMPARE(combo("hhComboBox_", 5)->currentIndex(), 0);
      // The blank hour in slot 2 stays open itself, but closes everything after it.
      pick(combo("hhComboBox_", 2), QString {});
      QVERIFY(combo("hhComboBox_", 2)->isEnabled());
      QVERIFY(!combo("mmComboBox_", 2)->isEnabled());
      QCOMPARE(combo("mmComboBox_", 2)->currentIndex(), 0);
      QVERIFY(!combo("bandComboBox_", 2)->isEnabled());
      // Closed entry combos show no row (-1), while closed hour and minute combos go back to their
      // first item.
      QCOMPARE(combo("bandComboBox_", 2)->currentIndex(), -1);
      for (int slot = 3; slot <= 4; ++slot) {
        QVERIFY(!combo("hhComboBox_", slot)->isEnabled());
        QCOMPARE(combo("hhComboBox_", slot)->currentIndex(), 0);
        QVERIFY(!combo("mmComboBox_", slot)->isEnabled());
        QCOMPARE(combo("mmComboBox_", slot)->currentIndex(), 0);
        QVERIFY(!combo("bandComboBox_", slot)->isEnabled());
        QCOMPARE(combo("bandComboBox_", slot)->currentIndex(), -1);
      }
      // The mix boxes of the closed slots are closed and cleared as well.
      for (int slot = 2; slot <= 4; ++slot)
        QVERIFY(!mix(slot)->isEnabled() && !mix(slot)->isChecked());
      QVERIFY(!combo("hhComboBox_", 5)->isEnabled());
      // The first slot is untouched, and so is the switch it opens.
      QCOMPARE(combo("bandComboBox_", 1)->currentText(), jt65);
      QVERIFY(mix(1)->isEnabled() && mix(1)->isChecked());
      QVERIFY(box(dialog, QStringLiteral("UseSched_check_box"))->isEnabled());
      QVERIFY(box(dialog, QStringLiteral("UseSched_check_box"))->isChecked());
    };

    window.settings([&](QDialog *dialog) {
      clear_second_hour(dialog);
      press(dialog, QDialogButtonBox::Cancel);
    });
    // Cancel left all fifteen fields and slot 4's mix flag as stored.
    QCOMPARE(slots_in_force(), before);
    QVERIFY(window.c().sched_mix_4());
    // Cancel brought the slots back; this time OK keeps the closed chain.
    window.settings([&](QDialog *dialog) {
      clear_second_hour(dialog);
      press(dialog, QDialogButtonBox::Ok);
    });
    auto const after = slots_in_force();
    // After OK slot 1 is kept, and all twelve fields of slots 2 to 5 are empty.
    QCOMPARE(after.mid(0, 3), before.mid(0, 3));
    for (auto const &field : after.mid(3))
      QVERIFY2(field.isEmpty(), qPrintable(after.join(QLatin1Char('|'))));
    // Slot 1 still opens the use switch and keeps its mix flag, while the closed slots lose
    // theirs.
    QVERIFY(window.c().usesched());
    QVERIFY(window.c().sched_mix_1());
    QVERIFY(!window.c().sched_mix_2() && !window.c().sched_mix_4());
    QCOMPARE(window.on_disk("Sched_band_1").toString(), jt65);
    QCOMPARE(window.on_disk("Sched_band_2").toString(), QString {});
    QCOMPARE(window.on_disk("Sched_hh_3").toString(), QString {});
  }

  // A stored slot the form cannot show is shown as stored with no choice
  // made, kept at OK, told in the log, and never replaced by a row the
  // combo happens to offer.
  void unlisted_schedule_entry_is_kept()
  {
    auto const named = window_named(QStringLiteral("station"));
    // Told at each filling: when the dialog is built and when it opens.
    for (int fill = 0; fill < 2; ++fill) {
      QTest::ignoreMessage(QtWarningMsg,
                           QRegularExpression {QStringLiteral("slot 1 .*99.999000 FT8.* kept")});
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression {QStringLiteral("slot 2 .*kept")});
    }
    // Slot 1's entry is not in the entry list, and slot 2's hour "7" is not among the hour items,
    // so the form can show neither as an item.
    auto const window =
        start_window({{QStringLiteral("Sched_hh_1"), QStringLiteral("07")},
                      {QStringLiteral("Sched_mm_1"), QStringLiteral("15")},
                      {QStringLiteral("Sched_band_1"), QStringLiteral(" 99.999000 FT8")},
                      {QStringLiteral("Sched_hh_2"), QStringLiteral("7")},
                      {QStringLiteral("Sched_mm_2"), QStringLiteral("30")},
                      {QStringLiteral("Sched_band_2"), QStringLiteral("*7.074000 FT8")},
                      // The plain style, where Qt itself would leave the
                      // kept text undrawn.
                      {QStringLiteral("ZOVI_vozazed/UseDarkStyle"), false}});
    window.settings([](QDialog *dialog) {
      auto *entry1 = schedule_combo(dialog, "bandComboBox_", 1);
      auto *hour2 = schedule_combo(dialog, "hhComboBox_", 2);
      // Neither value is selected; each is shown as the combo's placeholder text.
      QCOMPARE(entry1->currentIndex(), -1);
      QCOMPARE(entry1->placeholderText(), QStringLiteral(" 99.999000 FT8"));
      QCOMPARE(hour2->currentIndex(), -1);
      QCOMPARE(hour2->placeholderText(), QStringLiteral("7"));
      // What OK keeps is what the operator sees: the kept text is drawn.
      for (auto *combo : {entry1, hour2}) {
        // Grabs the combo as drawn with the kept text, then with a blank placeholder. Different
        // images prove the kept text is actually painted.
        auto const kept = combo->grab().toImage();
        auto const text = combo->placeholderText();
        // A blank placeholder, as the empty text would make the combo
        // choose its first item.
        combo->setPlaceholderText(QStringLiteral(" "));
        auto const empty = combo->grab().toImage();
        QCOMPARE(combo->currentIndex(), -1);
        // The original placeholder is restored before the comparison, so OK below still has the
        // kept text.
        combo->setPlaceholderText(text);
        QVERIFY2(kept != empty, qPrintable(combo->objectName()));
      }
      // The slot after it follows the stored text.
      QVERIFY(hour2->isEnabled() && schedule_combo(dialog, "mmComboBox_", 2)->isEnabled());
      QCOMPARE(schedule_combo(dialog, "bandComboBox_", 2)->currentText(),
               QStringLiteral("*7.074000 FT8"));
      press(dialog, QDialogButtonBox::Ok);
    });
    // OK stored the values the combos could not show unchanged, both live and on disk.
    QCOMPARE(window.c().sched_band_1(), QStringLiteral(" 99.999000 FT8"));
    QCOMPARE(window.c().sched_hh_2(), QStringLiteral("7"));
    QCOMPARE(window.c().sched_band_2(), QStringLiteral("*7.074000 FT8"));
    QCOMPARE(window.on_disk("Sched_band_1").toString(), QStringLiteral(" 99.999000 FT8"));
    QCOMPARE(window.on_disk("Sched_hh_2").toString(), QStringLiteral("7"));
    // Chosen, a listed row replaces what the combo could not show.
    window.settings([](QDialog *dialog) {
      auto *entry1 = schedule_combo(dialog, "bandComboBox_", 1);
      // Picking a listed row replaces the placeholder value with a real item.
      pick(entry1, QStringLiteral("*7.074000 FT8"));
      QCOMPARE(entry1->currentText(), QStringLiteral("*7.074000 FT8"));
      press(dialog, QDialogButtonBox::Ok);
    });
    QCOMPARE(window.c().sched_band_1(), QStringLiteral("*7.074000 FT8"));
  }

  // The filter lists: typed in capitals, their switches following them.
  void filter_lists_and_switches_data()
  {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("switch_box");
    QTest::addColumn<QString>("button");
    // Also selects what the button does: the country and call lists are cleared, while the content
    // list is reset to a stored list of words, with its switch on.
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
    auto const named = window_named(QStringLiteral("station"));
    // The content list and its switch start empty and off, as the other two lists do in a fresh
    // window.
    auto const window = start_window(
        {{QStringLiteral("Content"), QString {}}, {QStringLiteral("EnableContent"), false}});
    window.settings([&](QDialog *dialog) {
      auto *edit = find<QLineEdit>(dialog, list);
      auto *on = box(dialog, switch_box);
      QVERIFY(edit->text().isEmpty());
      QVERIFY(!on->isEnabled() && !on->isChecked());
      QTest::keyClicks(edit, QStringLiteral("dl,ea"));
      QCOMPARE(edit->text(), QStringLiteral("DL,EA"));
      // "dl,ea" is shown in capitals, with the cursor at the end (5).
      QCOMPARE(edit->cursorPosition(), 5);
      // Typed in the middle, the cursor stays where the letter went.
      edit->setCursorPosition(2);
      QTest::keyClicks(edit, QStringLiteral("x"));
      QCOMPARE(edit->text(), QStringLiteral("DLX,EA"));
      // After "x" is inserted at position 2, the cursor is at 3, not thrown to the end by the
      // upper-casing.
      QCOMPARE(edit->cursorPosition(), 3);
      // A list with text opens its switch. Only the country and call lists also turn it on by
      // themselves.
      QVERIFY(on->isEnabled());
      QCOMPARE(on->isChecked(), typing_turns_on);
      on->setChecked(true);
      edit->end(false);
      // Six backspaces from the end remove all of "DLX,EA", and an empty list closes and unchecks
      // its switch.
      for (int i = 0; i < 6; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
      QVERIFY(!on->isEnabled() && !on->isChecked());
      QTest::keyClicks(edit, QStringLiteral("k1"));
      on->setChecked(true);
      // The list holds "K1" with its switch on when the button is clicked.
      QTest::mouseClick(find<QPushButton>(dialog, button), Qt::LeftButton);
      if (typing_turns_on) {
        QVERIFY(edit->text().isEmpty());
        QVERIFY(!on->isEnabled() && !on->isChecked());
      } else {
        QCOMPARE(edit->text(), QStringLiteral("AVI,CMD,GIF,HTML,HYBRID,IMAGE,JOINT,JPG,MP4,PHOTO"));
        QVERIFY(on->isEnabled() && on->isChecked());
        // Typed after the reset, the text is appended in capitals, so the stored list ends in
        // ",AD".
        QTest::keyClicks(edit, QStringLiteral(",ad"));
      }
      press(dialog, QDialogButtonBox::Ok);
    });
    if (!typing_turns_on) {
      QCOMPARE(window.c().content(),
               QStringLiteral("AVI,CMD,GIF,HTML,HYBRID,IMAGE,JOINT,JPG,MP4,PHOTO,AD"));
      QVERIFY(window.c().enableContent());
    }
  }

  // A stored switch that is on with its list empty shows on but closed, and
  // a stored switch that is off stays off although its list holds calls.
  void filter_switches_show_their_settings()
  {
    Station station;
    // A switch stored off with a list, and a switch stored on with an empty list.
    QVERIFY(test_support::write_file(
        station.ini(), "[Configuration]\nCountryFilterList=DL\nEnableCountryFilter=false\n"
                       "CallsignFilterList=\nEnableCallsignFilter=true\n"));
    station.run([](Configuration &c) {
      open(c, [](QDialog *dialog) {
        auto *countries = box(dialog, QStringLiteral("enableCountryFilter_check_box"));
        auto *calls = box(dialog, QStringLiteral("enableCallsignFilter_check_box"));
        // The switch stored off stays unchecked although its list holds a country, and the empty
        // call list keeps its switch closed.
        QVERIFY(countries->isEnabled() && !countries->isChecked());
        QVERIFY(!calls->isEnabled());
        press(dialog, QDialogButtonBox::Ok);
      });
      QVERIFY(!c.enableCountryFilter());
    });
    // The off switch is stored off again after OK.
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
    // The stored trio has two boxes on at once. The dialog shows them as stored and does not
    // correct them until the operator clicks.
    QStringList const trio {"ShowCQ_check_box", "ShowCQRRR73_check_box", "ShowCQ73_check_box"};
    QString const trio_on {
        "ShowCQMsgsOnly=false\nShowCQRRR73MsgsOnly=true\nShowCQ73MsgsOnly=true\n"};
    // Clicking the first box turns it on and the other two off. Clicking the third box turns it
    // off and leaves the second on.
    QTest::newRow("CQ only") << trio << trio_on << 0 << V {false, true, true}
                             << V {true, false, false};
    QTest::newRow("CQ/RR73/73 off")
        << trio << trio_on << 2 << V {false, true, true} << V {false, true, false};
    QStringList const logging {"autolog_check_box", "prompt_to_log_check_box"};
    QString const both {"AutoQSOLogging=true\nPromptToLog=true\n"};
    // Each pair row: clicking a box on turns its partner off; clicking one off leaves the other as
    // it was.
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
    QVariantMap values;
    // Each "key=value" line becomes a key and a bool. For example, "ShowCQ73MsgsOnly=true" maps
    // ShowCQ73MsgsOnly to true, and any text other than "true" gives false.
    for (auto const &line : stored.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      values.insert(line.section(QLatin1Char('='), 0, 0),
                    line.section(QLatin1Char('='), 1) == QLatin1String("true"));
    auto const named = window_named(QStringLiteral("station"));
    auto const window = start_window(values);
    window.settings([&](QDialog *dialog) {
      QCOMPARE(checked(dialog, boxes), shown);
      // The click lands 4 pixels from the left edge, at half the height, on the box's left part.
      QTest::mouseClick(box(dialog, boxes[clicked]), Qt::LeftButton, {},
                        QPoint {4, box(dialog, boxes[clicked])->height() / 2});
      QCOMPARE(checked(dialog, boxes), after);
      press(dialog, QDialogButtonBox::Ok);
    });
    // Settings keys in the same order as each list of boxes. The nullptr entries are never read,
    // because the loop stops at the two boxes of those rows.
    char const *keys[][3] = {{"ShowCQMsgsOnly", "ShowCQRRR73MsgsOnly", "ShowCQ73MsgsOnly"},
                             {"AutoQSOLogging", "PromptToLog", nullptr},
                             {"WriteDecodedALLTXT", "WriteDecodedDebugALLTXT", nullptr}};
    // Three boxes mean the CQ trio, and an autolog box first means the logging pair; otherwise it
    // is the pair of ALL.TXT boxes.
    auto const *row = boxes.size() == 3                                ? keys[0]
                      : boxes[0] == QLatin1String("autolog_check_box") ? keys[1]
                                                                       : keys[2];
    for (int i = 0; i < boxes.size(); ++i)
      QCOMPARE(window.on_disk(row[i]).toBool(), after[i]);
  }

  // A parent box opens its dependents and shows them as the settings in
  // force have them; off, it closes and clears them. The US states keep the
  // operator's own choice meanwhile.
  void parent_boxes_data()
  {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("dependents");
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QVector<bool>>("shown_on");
    // The country names start off. Their dependents are stored as prefix on, translated off and
    // states on, which is what shown_on expects once the names are turned on.
    QVariantMap names {{"countryName", false},
                       {"countryPrefix", true},
                       {"countryNameTranslated", false},
                       {"ZOVI_vozazed/ShowUSStates", true}};
    QTest::newRow("country names")
        << "countryName_check_box"
        << QStringList {"countryPrefix_check_box", "countryNameTranslated_check_box",
                        "usStates_check_box"}
        << names << QVector<bool> {true, false, true};
    // Each parent starts off in the file, so its dependents start closed and unchecked.
    QTest::newRow("call marker") << "callNotif_check_box" << QStringList {"gridNotif_check_box"}
                                 << QVariantMap {{"callsignLogFiltering", false},
                                                 {"gridLogFiltering", true}}
                                 << QVector<bool> {true};
    QTest::newRow("red marker") << "redMarker_check_box" << QStringList {"blueMarker_check_box"}
                                << QVariantMap {{"redMarker", false}, {"blueMarker", false}}
                                << QVector<bool> {false};
  }
  void parent_boxes()
  {
    QFETCH(QString, parent);
    QFETCH(QStringList, dependents);
    QFETCH(QVariantMap, stored);
    QFETCH(QVector<bool>, shown_on);
    auto const named = window_named(QStringLiteral("station"));
    auto const window = start_window(stored);
    QVector<bool> const all_off(dependents.size(), false);
    auto const click = [](QAbstractButton *b) {
      // Clicks 4 pixels from the left edge at half the height, as in one_at_a_time.
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint {4, b->height() / 2});
    };
    window.settings([&](QDialog *dialog) {
      auto *master = box(dialog, parent);
      QVERIFY(!master->isChecked());
      for (auto const &name : dependents)
        QVERIFY(!box(dialog, name)->isEnabled());
      QCOMPARE(checked(dialog, dependents), all_off);
      click(master);
      for (auto const &name : dependents)
        QVERIFY(box(dialog, name)->isEnabled());
      // Turned on, the parent shows each dependent as the stored settings have it, not as last
      // shown.
      QCOMPARE(checked(dialog, dependents), shown_on);
      click(master);
      for (auto const &name : dependents)
        QVERIFY(!box(dialog, name)->isEnabled());
      QCOMPARE(checked(dialog, dependents), all_off);
      press(dialog, QDialogButtonBox::Ok);
    });
    // The US states survive the country names switched off.
    if (parent == QLatin1String("countryName_check_box")) {
      QVERIFY(window.c().usStates());
      QCOMPARE(window.on_disk("ZOVI_vozazed/ShowUSStates").toBool(), true);
    }
  }

  // Sending to eQSL is offered while user, password and nickname are all
  // there, and then shows the setting in force, whatever was clicked.
  void eqsl_box_follows_the_account_data()
  {
    // Runs the account test once with sending on and once with it off.
    QTest::addColumn<bool>("send");
    QTest::newRow("sending on") << true;
    QTest::newRow("sending off") << false;
  }
  void eqsl_box_follows_the_account()
  {
    QFETCH(bool, send);
    auto const named = window_named(QStringLiteral("station"));
    auto const window = start_window();
    // An account with sending as asked, taken with OK.
    window.settings([&](QDialog *dialog) {
      // User, password and nickname all filled; the box is then set as the row asks.
      QTest::keyClicks(find<QLineEdit>(dialog, QStringLiteral("eqsluser_edit")), "K1ABC");
      QTest::keyClicks(find<QLineEdit>(dialog, QStringLiteral("eqslpasswd_edit")), "pw");
      QTest::keyClicks(find<QLineEdit>(dialog, QStringLiteral("eqslnick_edit")), "Home");
      box(dialog, QStringLiteral("eqsl_check_box"))->setChecked(send);
      press(dialog, QDialogButtonBox::Ok);
    });
    QCOMPARE(window.c().send_to_eqsl(), send);
    window.settings([&](QDialog *dialog) {
      auto *password = find<QLineEdit>(dialog, QStringLiteral("eqslpasswd_edit"));
      auto *sending = box(dialog, QStringLiteral("eqsl_check_box"));
      QVERIFY(sending->isEnabled());
      QCOMPARE(sending->isChecked(), send);
      password->selectAll();
      // An empty password closes the box and unchecks it.
      QTest::keyClick(password, Qt::Key_Backspace);
      QVERIFY(!sending->isEnabled() && !sending->isChecked());
      // With the password back, the box reopens showing the setting in force.
      QTest::keyClicks(password, "p");
      QVERIFY(sending->isEnabled());
      QCOMPARE(sending->isChecked(), send);
      // A click while the dialog is open gives way to the setting in force.
      sending->setChecked(!send);
      // Any later typing in the account fields makes the box show the setting in force again, so
      // the click just made is lost.
      QTest::keyClicks(password, "w");
      QCOMPARE(sending->isChecked(), send);
      press(dialog, QDialogButtonBox::Cancel);
    });
    // Cancel left the setting as it was stored.
    QCOMPARE(window.c().send_to_eqsl(), send);
  }

  // The marker box names the colour button's messages as it is clicked;
  // Cancel names them after the setting in force again.
  void cq_marker_names_its_colour_button()
  {
    auto const named = window_named(QStringLiteral("station"));
    // Stored on, the marker gives the button the "CQ/73 in message" text.
    auto const window = start_window({{QStringLiteral("73RR73Marker"), true}});
    window.settings([](QDialog *dialog) {
      auto *marker = box(dialog, QStringLiteral("RR73_marker_check_box"));
      auto *button = find<QPushButton>(dialog, QStringLiteral("pbCQmsg"));
      QCOMPARE(button->text(), QStringLiteral("CQ/73 in message"));
      // Unchecking the marker renames the button at once, while the dialog is still open.
      QTest::mouseClick(marker, Qt::LeftButton, {}, QPoint {4, marker->height() / 2});
      QCOMPARE(button->text(), QStringLiteral("CQ in message"));
      press(dialog, QDialogButtonBox::Cancel);
    });
    window.settings([](QDialog *dialog) {
      auto *marker = box(dialog, QStringLiteral("RR73_marker_check_box"));
      auto *button = find<QPushButton>(dialog, QStringLiteral("pbCQmsg"));
      // The earlier Cancel brought back the text for the marker in force.
      QCOMPARE(button->text(), QStringLiteral("CQ/73 in message"));
      QTest::mouseClick(marker, Qt::LeftButton, {}, QPoint {4, marker->height() / 2});
      press(dialog, QDialogButtonBox::Ok);
    });
    // Taken with OK, the marker is off, and the next opening shows the "CQ in message" text.
    QVERIFY(!window.c().RR73Marker());
    window.settings([](QDialog *dialog) {
      QCOMPARE(find<QPushButton>(dialog, QStringLiteral("pbCQmsg"))->text(),
               QStringLiteral("CQ in message"));
      press(dialog, QDialogButtonBox::Cancel);
    });
  }

  // A station hidden from the window joins the callsign filter as a whole
  // entry, once, and only when it is a call the filter's field takes; the
  // window's dialog then shows the list and its switch.
  void hide_filter_from_the_window_data()
  {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("enabled_after");
    // Only whole entries count as present, so "K1ABC" does not hold K1AB and "KW1AB" does not hold
    // W1AB. An empty list turns the switch on with its first call, while a list whose switch is
    // off keeps it off.
    QTest::newRow("empty list") << "" << false << "K1AB"
                                << "K1AB" << true;
    QTest::newRow("appended, switch kept off") << "W1AW" << false << "K1AB"
                                               << "W1AW,K1AB" << false;
    QTest::newRow("already first") << "K1AB,W1AW" << true << "K1AB"
                                   << "K1AB,W1AW" << true;
    QTest::newRow("already inside") << "W1AW,K1AB,DL1XX" << true << "K1AB"
                                    << "W1AW,K1AB,DL1XX" << true;
    QTest::newRow("already last") << "W1AW,K1AB" << true << "K1AB"
                                  << "W1AW,K1AB" << true;
    QTest::newRow("first entry only begins with it") << "K1ABC,W1AW" << true << "K1AB"
                                                     << "K1ABC,W1AW,K1AB" << true;
    QTest::newRow("last entry only ends with it") << "W1AW,KW1AB" << true << "W1AB"
                                                  << "W1AW,KW1AB,W1AB" << true;
    // Spaces are trimmed and letters raised before the check. Text with a comma, a slash or angle
    // brackets is not taken, and neither is a plain word or an empty call.
    QTest::newRow("small letters") << "W1AW" << true << " k1ab "
                                   << "W1AW,K1AB" << true;
    QTest::newRow("two calls at once") << "W1AW" << true << "K1AB,DL1XX"
                                       << "W1AW" << true;
    QTest::newRow("portable") << "W1AW" << true << "K1AB/P"
                              << "W1AW" << true;
    QTest::newRow("hashed") << "W1AW" << true << "<K1AB>"
                            << "W1AW" << true;
    QTest::newRow("plain word, empty list") << "" << false << "HELLO"
                                            << "" << false;
    QTest::newRow("nothing") << "" << false << ""
                             << "" << false;
  }
  void hide_filter_from_the_window()
  {
    QFETCH(QString, list);
    QFETCH(bool, enabled);
    QFETCH(QString, call);
    QFETCH(QString, expected);
    QFETCH(bool, enabled_after);
    auto const named = window_named(QStringLiteral("station"));
    auto const window = start_window({{QStringLiteral("CallsignFilterList"), list},
                                      {QStringLiteral("EnableCallsignFilter"), enabled}});
    QCOMPARE(window.c().callsigns(), list);
    // Called on the live configuration without the dialog open; the dialog opened next must show
    // the result.
    window.c().add_callsign_hideFilter(call);
    QCOMPARE(window.c().callsigns(), expected);
    QCOMPARE(window.c().enableCallsignFilter(), enabled_after);
    window.settings([&](QDialog *dialog) {
      QCOMPARE(find<QLineEdit>(dialog, QStringLiteral("callsigns_line_edit"))->text(), expected);
      QCOMPARE(box(dialog, QStringLiteral("enableCallsignFilter_check_box"))->isChecked(),
               enabled_after);
      press(dialog, QDialogButtonBox::Ok);
    });
    // The list reached the file as the dialog showed it.
    QCOMPARE(window.on_disk("CallsignFilterList").toString(), expected);
  }

  // The Advanced page shows its two pictures; a top frequency the operator
  // leaves alone is kept as stored.
  void advanced_page()
  {
    Station station;
    // A stored top frequency different from what an untouched file would give, so keeping it
    // proves it was read and not reset.
    QVERIFY(test_support::write_file(station.ini(), "[Configuration]\nTopFrequencyJT65=2750\n"));
    station.run([](Configuration &c) {
      open(c, [](QDialog *dialog) {
        // Checks the exact label markup, including each picture's resource path and height.
        QCOMPARE(find<QLabel>(dialog, QStringLiteral("label_11"))->text(),
                 QStringLiteral("<a><img src=\":/decpasses.png\" height=\"464\" /></a>"));
        QCOMPARE(find<QLabel>(dialog, QStringLiteral("label_13"))->text(),
                 QStringLiteral("<a><img src=\":/dtrange.png\" height=\"165\" /></a>"));
        QCOMPARE(find<QSpinBox>(dialog, QStringLiteral("sbTopFreq"))->value(), 2750);
        press(dialog, QDialogButtonBox::Ok);
      });
      // Left alone, the stored value survives OK both live and on disk.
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
        // Each stem names a download button and a status label, such as "cty_download_push_button"
        // and "cty_file_status_label".
        for (auto const *stem : {"cty", "lotw", "license", "call3"}) {
          auto const name = QLatin1String {stem};
          // With nothing downloading, every button is open and every label holds some text.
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

// QTEST_MAIN builds the application and runs each private slot in turn, calling a slot's "_data"
// function first when there is one. The .moc include is needed because a Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestSettingsStation)
#include "tst_settings_station.moc"
