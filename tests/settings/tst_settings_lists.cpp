// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

#include "core/frequencylist.h"
#include "core/stationlist.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "settings/contest_frequencies.h"
#include "settings/frequency_file.h"
#include "settings/metatypes.h"
#include "tests/app/private_temp.h"
#include "tests/settings/stand_ins.h"
#include "tests/settings/window_stand_ins.h"
#include "tests/support/files.h"
#include "tests/support/window_fixture.h"

// The settings dialog's lists and tables: their menus, editors and files,
// and what OK and Cancel make of them.
namespace
{
  using Items = FrequencyList_v2::FrequencyItems;
  using Item = FrequencyList_v2::Item;

  struct Station : StandInStation
  {
    QString file(QString const &name) const { return dir.filePath(name); }

    template <typename T>
    T stored(char const *key) const
    {
      QSettings file {ini(), QSettings::IniFormat};
      return file.value(QStringLiteral("Configuration/") + QLatin1String {key}).template value<T>();
    }

    template <typename T>
    void store(char const *key, T const &value) const
    {
      QSettings file {ini(), QSettings::IniFormat};
      file.setValue(QStringLiteral("Configuration/") + QLatin1String {key},
                    QVariant::fromValue(value));
    }

    // Exactly these working rows: the reader adds no rows of newer modes.
    void store_frequencies(FrequencyList_v2::FrequencyItems const &rows) const
    {
      store("FrequenciesForModes", rows);
      store("FT2FrequenciesSeeded", true);
      store("MSK144FrequenciesSeeded", true);
    }
  };

  using stand_in::dialog_of;

  void press(QDialog *dialog, QDialogButtonBox::StandardButton which)
  {
    dialog->findChild<QDialogButtonBox *>(QStringLiteral("configuration_dialog_button_box"))
        ->button(which)
        ->click();
  }

  using stand_in::answer_next_dialog;

  // What a message box said, and the button pressed on it.
  struct Told
  {
    QString title;
    QString text;
  };

  // Picks the file in the file dialog that opens next; then answers the
  // window that follows it, when asked to.
  void answer_next_file_dialog(QString const &path, QString *title = nullptr,
                               std::function<void(QDialog *)> then = {})
  {
    answer_next_dialog([path, title, then](QDialog *dialog) {
      auto *files = qobject_cast<QFileDialog *>(dialog);
      QVERIFY(files);
      if (title)
        *title = files->windowTitle();
      files->selectFile(path);
      dialog->accept();
      if (then)
        answer_next_dialog(then);
    });
  }

  std::function<void(QDialog *)> box_answer(Told &told, QMessageBox::StandardButton button)
  {
    return [&told, button](QDialog *dialog) {
      auto *box = qobject_cast<QMessageBox *>(dialog);
      QVERIFY(box);
      told = {box->windowTitle(), box->text()};
      box->button(button)->click();
    };
  }

  template <typename T>
  T *child(QDialog *dialog, char const *name)
  {
    auto *found = dialog->findChild<T *>(QLatin1String {name});
    if (!found)
      qWarning("no %s", name);
    return found;
  }

  QAction *action(QAbstractItemView *view, QString const &text)
  {
    for (auto *action : view->actions())
      if (action->text() == text)
        return action;
    return nullptr;
  }

  // The rows a view shows, in its order.
  Items shown(QTableView *view)
  {
    auto *list = qobject_cast<FrequencyList_v2 *>(view->model());
    return list ? list->frequency_list([list] {
      QModelIndexList rows;
      for (int row = 0; row < list->rowCount(); ++row)
        rows << list->index(row, 0);
      return rows;
    }())
                : Items {};
  }

  QStringList combo_texts(QComboBox *combo)
  {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
      texts << combo->itemText(i);
    return texts;
  }

  // The editor a cell opens, as a combo box.
  QComboBox *cell_combo(QTableView *view, int row, int column)
  {
    auto const cell = view->model()->index(row, column);
    view->setCurrentIndex(cell);
    view->edit(cell);
    return view->viewport()->findChild<QComboBox *>();
  }

  Item const ft8_20m {14074000, Modes::FT8, IARURegions::ALL, true};
  Item const ft4_40m {7047500, Modes::FT4, IARURegions::R1, false};
  Item const wspr_30m {10138700, Modes::WSPR, IARURegions::ALL, false};

  // 14,074,000 Hz FT8 in all regions, preferred, as a working-frequency file.
  QByteArray golden_file()
  {
    return QByteArray::fromHex("adbccbdb"
                               "00000065"
                               "00000001"
                               "0000000000d6c090"
                               "00000004"
                               "46543800"
                               "00000004"
                               "414c4c00"
                               "01");
  }

  // Fills in the Add Frequency dialog that opens next and presses OK.
  void add_frequency_next(QString const &mode, QString const &mhz)
  {
    answer_next_dialog([mode, mhz](QDialog *add) {
      auto *modes = add->findChild<QComboBox *>(QStringLiteral("mode_combo_box"));
      QVERIFY(modes);
      modes->setCurrentText(mode);
      auto *frequency = add->findChild<QLineEdit *>(QStringLiteral("frequency_line_edit"));
      frequency->clear();  // the dialog keeps what was typed last
      QTest::keyClicks(frequency, mhz);
      add->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
  }
}

class TestSettingsLists : public QObject, protected WindowTestRoom
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    prepare_window_room();
    register_types();
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
  }

  // Through the station window's Settings action: a working frequency
  // inserted and cancelled is nowhere; inserted and taken with OK it is in
  // the window's list and in its settings file.
  void the_window_takes_an_inserted_frequency()
  {
    auto const test_mode = window_named(QStringLiteral("lists"));
    auto const path = m_dir.filePath(QStringLiteral("window.ini"));
    QVariantMap const values {{QStringLiteral("Configuration/FrequenciesForModes"),
                               QVariant::fromValue(Items {ft8_20m, ft4_40m})},
                              {QStringLiteral("Configuration/FT2FrequenciesSeeded"), true},
                              {QStringLiteral("Configuration/MSK144FrequenciesSeeded"), true}};
    auto station = kova_test::start_station(path, &m_network, values, kova_test::Show::no);
    auto *settings = station.child<QAction>("actionSettings");
    auto *configuration = station.window->configuration();
    auto const insert_then = [](QDialogButtonBox::StandardButton button) {
      answer_next_dialog([button](QDialog *dialog) {
        auto *working = child<QTableView>(dialog, "frequencies_table_view");
        add_frequency_next(QStringLiteral("WSPR"), QStringLiteral("10.1387"));
        action(working, QStringLiteral("&Insert ..."))->trigger();
        QCOMPARE(working->model()->rowCount(), 3);
        press(dialog, button);
      });
    };
    auto const on_disk = [&] {
      station.settings->sync();
      return QSettings {path, QSettings::IniFormat}
          .value(QStringLiteral("Configuration/FrequenciesForModes"))
          .value<Items>();
    };

    insert_then(QDialogButtonBox::Cancel);
    settings->trigger();
    QCOMPARE(configuration->frequencies()->frequency_list(), (Items {ft8_20m, ft4_40m}));
    QVERIFY(!on_disk().contains(wspr_30m));

    insert_then(QDialogButtonBox::Ok);
    settings->trigger();
    QCOMPARE(configuration->frequencies()->frequency_list(), (Items {ft8_20m, ft4_40m, wspr_30m}));
    QCOMPARE(on_disk(), (Items {ft8_20m, ft4_40m, wspr_30m}));
  }

  // A right click shows a view's actions as its menu, in their order.
  void context_menus_data()
  {
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("entries");  // an empty entry is a separator
    QStringList const frequencies {QStringLiteral("&Delete"),
                                   QStringLiteral("&Insert ..."),
                                   QStringLiteral("&Load ..."),
                                   QStringLiteral("&Save as ..."),
                                   QStringLiteral("&Merge ..."),
                                   QStringLiteral("&Reset"),
                                   QString {},
                                   QStringLiteral("Mark as de&fault"),
                                   QStringLiteral("&Unmark default")};
    QTest::newRow("working") << QStringLiteral("frequencies_table_view") << frequencies;
    QTest::newRow("contest") << QStringLiteral("contest_frequencies_table_view") << frequencies;
    QTest::newRow("stations") << QStringLiteral("stations_table_view")
                              << QStringList {QStringLiteral("&Delete"),
                                              QStringLiteral("&Insert ...")};
    QTest::newRow("macros") << QStringLiteral("macros_list_view")
                            << QStringList {QStringLiteral("&Delete")};
  }

  void context_menus()
  {
    QFETCH(QString, view);
    QFETCH(QStringList, entries);
    Station station;
    station.run([&](Configuration &c) {
      auto *shown = dialog_of(c)->findChild<QAbstractItemView *>(view);
      QVERIFY(shown);
      QCOMPARE(shown->contextMenuPolicy(), Qt::ActionsContextMenu);
      QStringList texts;
      for (auto *action : shown->actions()) {
        QCOMPARE(action->isSeparator(), action->text().isEmpty());
        QCOMPARE(action->parent(), shown);
        texts << action->text();
      }
      QCOMPARE(texts, entries);
    });
  }

  // The contest table and its Add dialog offer FT8 and FT4 only, the
  // working table every mode.
  void contest_table_offers_ft_modes_only()
  {
    Station station;
    station.run([](Configuration &c) {
      answer_next_dialog([](QDialog *dialog) {
        auto *contest = child<QTableView>(dialog, "contest_frequencies_table_view");
        QVERIFY(contest->model()->rowCount() > 0);
        auto *modes = cell_combo(contest, 0, FrequencyList_v2::mode_column);
        QVERIFY(modes);
        auto offered = combo_texts(modes);
        offered.sort();
        QCOMPARE(offered, (QStringList {QStringLiteral("FT4"), QStringLiteral("FT8")}));

        auto *working = child<QTableView>(dialog, "frequencies_table_view");
        auto *all = cell_combo(working, 0, FrequencyList_v2::mode_column);
        QVERIFY(all);
        QCOMPARE(all->count(), int {Modes::MODES_END_SENTINAL_AND_COUNT});

        QStringList in_dialog;
        bool ok_offered {true};
        answer_next_dialog([&](QDialog *add) {
          in_dialog = combo_texts(add->findChild<QComboBox *>(QStringLiteral("mode_combo_box")));
          // No row without a frequency.
          ok_offered =
              add->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled();
          add->reject();
        });
        action(contest, QStringLiteral("&Insert ..."))->trigger();
        QVERIFY(!ok_offered);
        in_dialog.sort();
        QCOMPARE(in_dialog, (QStringList {QStringLiteral("FT4"), QStringLiteral("FT8")}));
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
  }

  // Each contest has its own list: choosing one on the Contest page shows
  // its list (FT8 alone for YBDXPI), edits stay with it while another is
  // looked at, and OK makes the chosen one's list the one in force.
  void contest_lists_follow_the_chosen_activity()
  {
    Station station;
    station.run([](Configuration &c) {
      answer_next_dialog([](QDialog *dialog) {
        auto *contest = child<QTableView>(dialog, "contest_frequencies_table_view");
        child<QRadioButton>(dialog, "rbSpecialOpYBDXPI")->click();
        auto const ybdxpi = contest_frequencies::contest_default_frequencies(7);
        QCOMPARE(contest->model()->rowCount(), ybdxpi.size());
        auto *modes = cell_combo(contest, 0, FrequencyList_v2::mode_column);
        QVERIFY(modes);
        QCOMPARE(combo_texts(modes), QStringList {QStringLiteral("FT8")});
        contest->closePersistentEditor(contest->currentIndex());
        QStringList in_dialog;
        answer_next_dialog([&in_dialog](QDialog *add) {
          in_dialog = combo_texts(add->findChild<QComboBox *>(QStringLiteral("mode_combo_box")));
          add->reject();
        });
        action(contest, QStringLiteral("&Insert ..."))->trigger();
        QCOMPARE(in_dialog, QStringList {QStringLiteral("FT8")});

        contest->selectRow(0);
        action(contest, QStringLiteral("&Delete"))->trigger();
        child<QRadioButton>(dialog, "rbSpecialOpWWDigi")->click();
        QCOMPARE(contest->model()->rowCount(),
                 contest_frequencies::contest_default_frequencies(5).size());
        child<QRadioButton>(dialog, "rbSpecialOpYBDXPI")->click();
        QCOMPARE(contest->model()->rowCount(), ybdxpi.size() - 1);

        // The contest's published list comes back on request.
        Told told;
        answer_next_dialog(box_answer(told, QMessageBox::Yes));
        child<QPushButton>(dialog, "pbContestDefaults")->click();
        QCOMPARE(told.title, QStringLiteral("Contest defaults"));
        QCOMPARE(contest->model()->rowCount(), ybdxpi.size());
        contest->selectRow(0);
        action(contest, QStringLiteral("&Delete"))->trigger();
        press(dialog, QDialogButtonBox::Ok);
      });
      QCOMPARE(c.exec(), int {QDialog::Accepted});
      QCOMPARE(c.frequencies()->frequency_list().size(),
               contest_frequencies::contest_default_frequencies(7).size() - 1);
    });
    QCOMPARE(station.stored<Items>("ContestFrequencies7").size(),
             contest_frequencies::contest_default_frequencies(7).size() - 1);
    QCOMPARE(station.stored<Items>("ContestFrequencies"),
             contest_frequencies::contest_default_frequencies(5));
  }

  // Two rows never hold the same band: the band editor and the Add Station
  // dialog offer only the bands no other row holds.
  void station_band_editor_offers_free_bands()
  {
    Station station;
    station.store("stations",
                  StationList::Stations {{QStringLiteral("20m"), 0, QStringLiteral("Yagi")},
                                         {QStringLiteral("40m"), 0, QStringLiteral("Dipole")}});
    station.run([](Configuration &c) {
      answer_next_dialog([](QDialog *dialog) {
        auto *stations = child<QTableView>(dialog, "stations_table_view");
        QCOMPARE(stations->model()->rowCount(), 2);
        int const row_40m =
            stations->model()->index(0, 0).data().toString() == QLatin1String("40m") ? 0 : 1;
        auto *bands = cell_combo(stations, row_40m, StationList::band_column);
        QVERIFY(bands);
        auto const offered = combo_texts(bands);
        QVERIFY(offered.contains(QStringLiteral("40m")));  // its own
        QVERIFY(!offered.contains(QStringLiteral("20m")));
        QVERIFY(offered.contains(QStringLiteral("30m")));
        stations->closePersistentEditor(stations->currentIndex());

        QStringList in_dialog;
        answer_next_dialog([&in_dialog](QDialog *add) {
          auto *band = add->findChild<QComboBox *>(QStringLiteral("band_combo_box"));
          in_dialog = combo_texts(band);
          band->setCurrentText(QStringLiteral("30m"));
          QTest::keyClicks(add->findChild<QLineEdit *>(QStringLiteral("offset_line_edit")),
                           QStringLiteral("-0.5"));
          QTest::keyClicks(add->findChild<QLineEdit *>(QStringLiteral("antenna_line_edit")),
                           QStringLiteral("Vertical"));
          add->accept();
        });
        action(stations, QStringLiteral("&Insert ..."))->trigger();
        QVERIFY(!in_dialog.contains(QStringLiteral("20m")));
        QVERIFY(!in_dialog.contains(QStringLiteral("40m")));
        QVERIFY(in_dialog.contains(QStringLiteral("30m")));
        QCOMPARE(stations->model()->rowCount(), 3);

        // The next opening of the Add dialog knows 30m is taken now.
        answer_next_dialog([&in_dialog](QDialog *add) {
          in_dialog = combo_texts(add->findChild<QComboBox *>(QStringLiteral("band_combo_box")));
          add->reject();
        });
        action(stations, QStringLiteral("&Insert ..."))->trigger();
        QVERIFY(!in_dialog.contains(QStringLiteral("30m")));
        press(dialog, QDialogButtonBox::Ok);
      });
      QCOMPARE(c.exec(), int {QDialog::Accepted});
      auto const &live = c.stations()->station_list();
      QCOMPARE(live.size(), 3);
      QVERIFY(live.contains(
          StationList::Station {QStringLiteral("30m"), -500000, QStringLiteral("Vertical")}));
    });
  }

  // The schedule's band boxes list the working frequencies as edited, in
  // their "Mode Frequency" form, at once.
  void schedule_bands_follow_the_working_list()
  {
    Station station;
    station.store_frequencies(Items {ft8_20m, ft4_40m});
    station.run([](Configuration &c) {
      answer_next_dialog([](QDialog *dialog) {
        auto *working = child<QTableView>(dialog, "frequencies_table_view");
        auto const mode_frequencies = [working] {
          QStringList texts;
          for (int row = 0; row < working->model()->rowCount(); ++row)
            texts << working->model()
                         ->index(row, FrequencyList_v2::mode_frequency_mhz_column)
                         .data()
                         .toString();
          return texts;
        };
        QCOMPARE(mode_frequencies().size(), 2);
        for (int n = 1; n <= 5; ++n) {
          auto *band = dialog->findChild<QComboBox *>(QStringLiteral("bandComboBox_%1").arg(n));
          QCOMPARE(band->model(), working->model());
          QCOMPARE(band->modelColumn(), int {FrequencyList_v2::mode_frequency_mhz_column});
          QCOMPARE(combo_texts(band), mode_frequencies());
        }
        QVERIFY(mode_frequencies().at(0).contains(QStringLiteral("FT4")));

        add_frequency_next(QStringLiteral("WSPR"), QStringLiteral("10.1387"));
        action(working, QStringLiteral("&Insert ..."))->trigger();
        QCOMPARE(mode_frequencies().size(), 3);
        auto *first = child<QComboBox>(dialog, "bandComboBox_1");
        QCOMPARE(combo_texts(first), mode_frequencies());
        QVERIFY(combo_texts(first).at(1).contains(QStringLiteral("WSPR")));

        working->selectRow(0);
        action(working, QStringLiteral("&Delete"))->trigger();
        QCOMPARE(combo_texts(first), mode_frequencies());
        QCOMPARE(first->count(), 2);
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
  }

  // A frequency inserted through the menu is live after OK and in the
  // settings file; Cancel forgets it.
  void inserted_frequency_data()
  {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
  }

  void inserted_frequency()
  {
    QFETCH(bool, ok);
    Station station;
    station.store_frequencies(Items {ft8_20m, ft4_40m});
    auto const before = test_support::read_file(station.ini());
    Item const added {10138700, Modes::WSPR, IARURegions::ALL, false};
    station.run([&](Configuration &c) {
      answer_next_dialog([ok](QDialog *dialog) {
        auto *working = child<QTableView>(dialog, "frequencies_table_view");
        add_frequency_next(QStringLiteral("WSPR"), QStringLiteral("10.1387"));
        action(working, QStringLiteral("&Insert ..."))->trigger();
        QCOMPARE(working->model()->rowCount(), 3);
        QCOMPARE(working->currentIndex().row(), 1);  // the new row, in frequency order
        press(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
      });
      c.exec();
      auto const live = c.base_frequencies()->frequency_list();
      QCOMPARE(live.contains(added), ok);
      QCOMPARE(live.size(), ok ? 3 : 2);
      // The next opening starts from the live list.
      QCOMPARE(shown(child<QTableView>(dialog_of(c), "frequencies_table_view")).size(),
               live.size());
    });
    auto const stored = station.stored<Items>("FrequenciesForModes");
    QCOMPARE(stored.contains(added), ok);
    QCOMPARE(stored.size(), ok ? 3 : 2);
    Q_UNUSED(before);
  }

  // The region box shows the region in force; OK takes a new choice,
  // Cancel drops it.
  void region_ok_and_cancel_data()
  {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
  }

  void region_ok_and_cancel()
  {
    QFETCH(bool, ok);
    Station station;
    station.run([ok](Configuration &c) {
      QCOMPARE(c.region(), IARURegions::ALL);
      answer_next_dialog([ok](QDialog *dialog) {
        auto *region = child<QComboBox>(dialog, "region_combo_box");
        QCOMPARE(combo_texts(region),
                 (QStringList {QStringLiteral("All"), QStringLiteral("Region 1"),
                               QStringLiteral("Region 2"), QStringLiteral("Region 3")}));
        QCOMPARE(region->currentIndex(), 0);
        region->setCurrentIndex(2);
        press(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
      });
      c.exec();
      QCOMPARE(c.region(), ok ? IARURegions::R2 : IARURegions::ALL);
      QCOMPARE(child<QComboBox>(dialog_of(c), "region_combo_box")->currentIndex(), ok ? 2 : 0);
    });
    station.run(
        [ok](Configuration &c) { QCOMPARE(c.region(), ok ? IARURegions::R2 : IARURegions::ALL); });
  }

  // OK leaves a list the operator did not change alone: no reset, no new
  // order. A changed list is replaced and sorted.
  void ok_replaces_only_changed_lists()
  {
    Station station;
    // Stored out of order, as an older program may have left them.
    station.store_frequencies(Items {ft8_20m, wspr_30m, ft4_40m});
    station.store("stations",
                  StationList::Stations {{QStringLiteral("40m"), 0, QStringLiteral("Dipole")},
                                         {QStringLiteral("20m"), 0, QStringLiteral("Yagi")}});
    station.run([](Configuration &c) {
      auto *live = c.base_frequencies();
      auto *stations = c.stations();
      QSignalSpy frequency_resets {live, &QAbstractItemModel::modelReset};
      QSignalSpy frequency_layouts {live, &QAbstractItemModel::layoutChanged};
      QSignalSpy station_resets {stations, &QAbstractItemModel::modelReset};
      QSignalSpy station_layouts {stations, &QAbstractItemModel::layoutChanged};
      auto const stored_order = live->frequency_list();

      answer_next_dialog([](QDialog *dialog) { press(dialog, QDialogButtonBox::Ok); });
      QCOMPARE(c.exec(), int {QDialog::Accepted});
      QCOMPARE(frequency_resets.count() + frequency_layouts.count(), 0);
      QCOMPARE(station_resets.count() + station_layouts.count(), 0);
      QCOMPARE(live->frequency_list(), stored_order);

      answer_next_dialog([](QDialog *dialog) {
        auto *working = child<QTableView>(dialog, "frequencies_table_view");
        // Sorted by frequency: 40m, 30m, 20m.
        working->selectRow(2);
        action(working, QStringLiteral("&Unmark default"))->trigger();
        auto *table = child<QTableView>(dialog, "stations_table_view");
        table->selectRow(0);
        action(table, QStringLiteral("&Delete"))->trigger();
        press(dialog, QDialogButtonBox::Ok);
      });
      QCOMPARE(c.exec(), int {QDialog::Accepted});
      QCOMPARE(frequency_resets.count(), 1);
      Items const unmarked {Item {ft8_20m.frequency, ft8_20m.mode, ft8_20m.region, false}, wspr_30m,
                            ft4_40m};
      QCOMPARE(live->frequency_list(), unmarked);
      // The rows show in frequency order.
      QCOMPARE(live->index(0, FrequencyList_v2::frequency_column).data(Qt::UserRole).toULongLong(),
               ft4_40m.frequency);
      QCOMPARE(live->index(2, FrequencyList_v2::frequency_column).data(Qt::UserRole).toULongLong(),
               ft8_20m.frequency);
      QCOMPARE(station_resets.count(), 1);
      QCOMPARE(stations->station_list().size(), 1);
    });
  }

  // The file format itself: what is refused and why.
  void qrg_decoding_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("rows");
    auto const good = golden_file();
    auto const with_header = [](quint32 magic, quint32 version, QByteArray const &rest) {
      QByteArray bytes;
      QDataStream stream {&bytes, QIODevice::WriteOnly};
      stream << magic << version;
      return bytes + rest;
    };
    using frequency_file::Fault;
    QTest::newRow("one row") << good << int(Fault::none) << 1;
    QTest::newRow("no rows") << with_header(0xADBCCBDB, 101, QByteArray::fromHex("00000000"))
                             << int(Fault::none) << 0;
    QTest::newRow("older version")
        << with_header(0xADBCCBDB, 100, good.mid(8)) << int(Fault::none) << 1;
    QTest::newRow("empty file") << QByteArray {} << int(Fault::bad_magic) << 0;
    QTest::newRow("other magic") << with_header(0xADBCCBDC, 101, good.mid(8))
                                 << int(Fault::bad_magic) << 0;
    QTest::newRow("version 102") << with_header(0xADBCCBDB, 102, good.mid(8)) << int(Fault::too_new)
                                 << 0;
    QTest::newRow("version high bit")
        << with_header(0xADBCCBDB, 0x80000000u, good.mid(8)) << int(Fault::too_new) << 0;
    QTest::newRow("no version") << good.left(6) << int(Fault::corrupt) << 0;
    QTest::newRow("truncated row") << good.left(good.size() - 1) << int(Fault::corrupt) << 0;
    QTest::newRow("trailing byte") << good + '\0' << int(Fault::corrupt) << 0;
    QTest::newRow("count too high")
        << with_header(0xADBCCBDB, 101, QByteArray::fromHex("00000002")) + good.mid(12)
        << int(Fault::corrupt) << 0;
    // Four thousand million rows claimed in a few bytes: read and refused
    // without making room for them.
    QTest::newRow("count absurd") << with_header(0xADBCCBDB, 101, QByteArray::fromHex("ffffffff")) +
                                         good.mid(12)
                                  << int(Fault::corrupt) << 0;
  }

  void qrg_decoding()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(int, fault);
    QFETCH(int, rows);
    auto const contents = frequency_file::decode(bytes);
    QCOMPARE(int(contents.fault), fault);
    QCOMPARE(contents.items.size(), rows);
    if (rows == 1)
      QCOMPARE(contents.items.first(), ft8_20m);
  }

  void qrg_encoding()
  {
    QCOMPARE(frequency_file::encode({ft8_20m}), golden_file());
    QCOMPARE(frequency_file::decode(frequency_file::encode({ft8_20m, ft4_40m, wspr_30m})).items,
             (Items {ft8_20m, ft4_40m, wspr_30m}));
    QCOMPARE(frequency_file::with_extension(QStringLiteral("/a/b")), QStringLiteral("/a/b.qrg"));
    QCOMPARE(frequency_file::with_extension(QStringLiteral("/a/b.qrg")),
             QStringLiteral("/a/b.qrg"));
    QCOMPARE(frequency_file::with_extension(QStringLiteral("/a/b.QRG")),
             QStringLiteral("/a/b.QRG.qrg"));
    QCOMPARE(int(frequency_file::read(QStringLiteral("/nonexistent/x.qrg")).fault),
             int(frequency_file::Fault::unreadable));
  }

  // Saved from the working table and loaded back: the file holds exactly
  // the rows, and a name without ".qrg" gets it.
  void qrg_save_and_load_round_trip()
  {
    Station station;
    station.store_frequencies(Items {ft8_20m});
    auto const saved = station.file(QStringLiteral("mine"));
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        auto *working = child<QTableView>(dialog, "frequencies_table_view");
        QString title;
        answer_next_file_dialog(saved, &title);
        action(working, QStringLiteral("&Save as ..."))->trigger();
        QCOMPARE(title, QStringLiteral("Save Working Frequencies"));
        QCOMPARE(test_support::read_file(saved + QStringLiteral(".qrg")), golden_file());
        QVERIFY(!QFile::exists(saved));

        // Emptied, then loaded without a question.
        working->selectAll();
        action(working, QStringLiteral("&Delete"))->trigger();
        QCOMPARE(working->model()->rowCount(), 0);
        answer_next_file_dialog(saved + QStringLiteral(".qrg"), &title);
        action(working, QStringLiteral("&Load ..."))->trigger();
        QCOMPARE(title, QStringLiteral("Load Working Frequencies"));
        QCOMPARE(shown(working), Items {ft8_20m});

        // Merged into a longer list: only the new row is added; loading
        // over rows asks first, and No keeps them.
        add_frequency_next(QStringLiteral("WSPR"), QStringLiteral("10.1387"));
        action(working, QStringLiteral("&Insert ..."))->trigger();
        answer_next_file_dialog(saved + QStringLiteral(".qrg"));
        action(working, QStringLiteral("&Merge ..."))->trigger();
        QCOMPARE(working->model()->rowCount(), 2);
        Told told;
        answer_next_file_dialog(saved + QStringLiteral(".qrg"), nullptr,
                                box_answer(told, QMessageBox::No));
        action(working, QStringLiteral("&Load ..."))->trigger();
        QCOMPARE(told.title, QStringLiteral("Replace Working Frequencies"));
        QCOMPARE(working->model()->rowCount(), 2);
        answer_next_file_dialog(saved + QStringLiteral(".qrg"), nullptr,
                                box_answer(told, QMessageBox::Yes));
        action(working, QStringLiteral("&Load ..."))->trigger();
        QCOMPARE(shown(working), Items {ft8_20m});
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
  }

  // Saving with rows selected asks whether to save only those.
  void qrg_save_selected_data()
  {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("rows");
    QTest::newRow("only the selected") << int {QMessageBox::Yes} << 1;
    QTest::newRow("all") << int {QMessageBox::No} << 3;
  }

  void qrg_save_selected()
  {
    QFETCH(int, answer);
    QFETCH(int, rows);
    Station station;
    station.store_frequencies(Items {ft8_20m, ft4_40m, wspr_30m});
    auto const saved = station.file(QStringLiteral("some.qrg"));
    Told told;
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        auto *working = child<QTableView>(dialog, "frequencies_table_view");
        working->selectRow(2);
        answer_next_file_dialog(saved, nullptr,
                                box_answer(told, QMessageBox::StandardButton(answer)));
        action(working, QStringLiteral("&Save as ..."))->trigger();
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
    QCOMPARE(told.title, QStringLiteral("Only Save Selected  Working Frequencies"));
    auto const written = frequency_file::read(saved);
    QCOMPARE(int(written.fault), int(frequency_file::Fault::none));
    QCOMPARE(written.items.size(), rows);
    if (rows == 1)
      QCOMPARE(written.items, Items {ft8_20m});
  }

  // A file that is not a working-frequency file is refused with its reason
  // and changes nothing, loaded or merged, on either table.
  void qrg_refused_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("entry");
    auto const good = golden_file();
    auto version = good;
    version[7] = 102;
    std::pair<char const *, char const *> const entries[] = {
        {"frequencies_table_view", "&Load ..."},
        {"frequencies_table_view", "&Merge ..."},
        {"contest_frequencies_table_view", "&Load ..."},
        {"contest_frequencies_table_view", "&Merge ..."}};
    std::pair<char const *, QByteArray> const files[] = {{"magic", "[Configuration]\n"},
                                                         {"version", version},
                                                         {"truncated", good.left(20)},
                                                         {"trailing", good + "x"}};
    char const *const reasons[] = {"Incorrect file magic", "Version is too new", "Contents corrupt",
                                   "Contents corrupt"};
    for (auto const &entry : entries)
      for (int i = 0; i < 4; ++i)
        QTest::addRow("%s %s %s", entry.first, entry.second, files[i].first)
            << files[i].second << QString::fromLatin1(reasons[i])
            << QString::fromLatin1(entry.first) << QString::fromLatin1(entry.second);
  }

  void qrg_refused()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(QString, table);
    QFETCH(QString, entry);
    Station station;
    station.store_frequencies(Items {ft4_40m});
    auto const path = station.file(QStringLiteral("bad.qrg"));
    QVERIFY(test_support::write_file(path, bytes));
    Told told;
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        auto *view = dialog->findChild<QTableView *>(table);
        auto const before = shown(view);
        answer_next_file_dialog(path, nullptr, box_answer(told, QMessageBox::Ok));
        action(view, entry)->trigger();
        QCOMPARE(shown(view), before);
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
    QCOMPARE(told.title, QStringLiteral("Not a valid frequencies file"));
    QCOMPARE(told.text, reason);
  }

  // A file that cannot be opened says so, not that it is of another kind.
  void qrg_unreadable_is_told()
  {
    Station station;
    auto path = station.file(QStringLiteral("locked.qrg"));
    QVERIFY(test_support::write_file(path, golden_file()));
    QFile::setPermissions(path, QFileDevice::Permissions {});
    if (QFile {path}.open(QIODevice::ReadOnly)) {
      // The super-user reads every file; a kernel file without read
      // permission is refused even to it.
      path = QStringLiteral("/proc/sys/vm/drop_caches");
      if (QFile {path}.open(QIODevice::ReadOnly))
        QSKIP("no file here refuses to be read");
    }
    Told told;
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        auto *working = child<QTableView>(dialog, "frequencies_table_view");
        auto const before = shown(working);
        answer_next_file_dialog(path, nullptr, box_answer(told, QMessageBox::Ok));
        action(working, QStringLiteral("&Load ..."))->trigger();
        QCOMPARE(shown(working), before);
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
    QCOMPARE(told.title, QStringLiteral("Cannot read frequencies file"));
    QVERIFY(told.text.contains(QFileInfo {path}.fileName()));
  }

  // A file that cannot be made is reported; nothing else is touched.
  void qrg_save_failure_is_told()
  {
    Station station;
    QDir folder {station.dir.path()};
    QVERIFY(folder.mkdir(QStringLiteral("locked")) && folder.cd(QStringLiteral("locked")));
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFile probe {folder.filePath(QStringLiteral("probe"))}; probe.open(QIODevice::WriteOnly)) {
      // The super-user writes everywhere but in the kernel's folders.
      probe.remove();
      folder.setPath(QStringLiteral("/proc"));
    }
    auto const path = folder.filePath(QStringLiteral("list.qrg"));
    Told told;
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        auto *contest = child<QTableView>(dialog, "contest_frequencies_table_view");
        answer_next_file_dialog(path, nullptr, box_answer(told, QMessageBox::Ok));
        action(contest, QStringLiteral("&Save as ..."))->trigger();
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
    QCOMPARE(told.title, QStringLiteral("Cannot save frequencies file"));
    QVERIFY(told.text.contains(QDir::toNativeSeparators(path)));
    QVERIFY(!QFile::exists(path));
  }

  // Rows dropped in the macro list move between rows; OK keeps the new
  // order in the live list and the settings file.
  void macros_reorder_by_drop_then_ok()
  {
    Station station;
    QStringList const moved {QStringLiteral("@ #"), QStringLiteral("@ TNX 73"),
                             QStringLiteral("TU ^ 73"), QStringLiteral("@ &"),
                             QStringLiteral("@ R#")};
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        auto *view = child<QListView>(dialog, "macros_list_view");
        QCOMPARE(view->dragDropMode(), QAbstractItemView::InternalMove);
        QCOMPARE(view->defaultDropAction(), Qt::MoveAction);
        auto *model = view->model();
        // What the view's drop does with a row moved above the first.
        QVERIFY(model->supportedDropActions() & Qt::MoveAction);
        QVERIFY(model->moveRow({}, 3, {}, 0));
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
          rows << model->index(row, 0).data().toString();
        QCOMPARE(rows, moved);
        press(dialog, QDialogButtonBox::Ok);
      });
      QCOMPARE(c.exec(), int {QDialog::Accepted});
      QCOMPARE(c.macros()->stringList(), moved);
    });
    QCOMPARE(station.stored<QStringList>("Macros"), moved);
  }

  // The same with the mouse: a row dragged above the first lands there.
  // A drag needs a window system (run under Xvfb); elsewhere it is skipped.
  void macros_reorder_by_mouse_drag()
  {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("a mouse drag needs a window system");
    Station station;
    QStringList const moved {QStringLiteral("@ #"), QStringLiteral("@ TNX 73"),
                             QStringLiteral("TU ^ 73"), QStringLiteral("@ &"),
                             QStringLiteral("@ R#")};
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"))->setCurrentIndex(4);
        auto *view = child<QListView>(dialog, "macros_list_view");
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto *port = view->viewport();
        auto *model = view->model();
        auto const from = view->visualRect(model->index(3, 0)).center();
        auto const to = view->visualRect(model->index(0, 0)).topLeft() + QPoint {8, 1};
        auto const mouse = [port](QEvent::Type type, QPoint at, Qt::MouseButton button,
                                  Qt::MouseButtons held) {
          QMouseEvent event {type, at, port->mapToGlobal(at), button, held, Qt::NoModifier};
          QApplication::sendEvent(port, &event);
        };
        // Inside the drag's own loop: over the first row, then let go.
        QTimer::singleShot(100, [=] {
          mouse(QEvent::MouseMove, to + QPoint {0, 2}, Qt::NoButton, Qt::LeftButton);
          QTimer::singleShot(100, [=] {
            mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
            QTimer::singleShot(
                100, [=] { mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton); });
          });
        });
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        for (auto const step : {QPoint {0, -4}, QPoint {0, -12}})
          mouse(QEvent::MouseMove, from + step, Qt::NoButton, Qt::LeftButton);
        QTRY_COMPARE(model->index(0, 0).data().toString(), moved.first());
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
          rows << model->index(row, 0).data().toString();
        QCOMPARE(rows, moved);
        press(dialog, QDialogButtonBox::Ok);
      });
      QCOMPARE(c.exec(), int {QDialog::Accepted});
      QCOMPARE(c.macros()->stringList(), moved);
    });
    QCOMPARE(station.stored<QStringList>("Macros"), moved);
  }
};

QTEST_MAIN(TestSettingsLists)
#include "tst_settings_lists.moc"
