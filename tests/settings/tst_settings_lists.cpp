// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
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

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "core/bands.h"
#include "core/frequencylist.h"
#include "core/stationlist.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "settings/contest_frequencies.h"
#include "settings/frequency_file.h"
#include "settings/metatypes.h"
#include "settings/store/settings_store.h"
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
    // Only builds a path inside the station's directory; nothing is created on disk.
    QString file(QString const &name) const { return dir.filePath(name); }

    // Opens the settings file afresh on each call, so it sees what a finished run wrote; for
    // example, stored<QStringList>("Macros") reads "Configuration/Macros".
    template <typename T>
    T stored(char const *key) const
    {
      QSettings file {ini(), settings_store::format()};
      return file.value(QStringLiteral("Configuration/") + QLatin1String {key}).template value<T>();
    }

    // Written through a QSettings that is destroyed on return, which writes the value out before
    // the next run opens the same file.
    template <typename T>
    void store(char const *key, T const &value) const
    {
      QSettings file {ini(), settings_store::format()};
      file.setValue(QStringLiteral("Configuration/") + QLatin1String {key},
                    QVariant::fromValue(value));
    }

    // Exactly these working rows: the reader adds no rows of newer modes.
    void store_frequencies(FrequencyList_v2::FrequencyItems const &rows) const
    {
      // With both seeded flags set true, the reader keeps the rows as given, so tests can count on
      // exactly 2 or 3 rows.
      store("FrequenciesForModes", rows);
      store("FT2FrequenciesSeeded", true);
      store("MSK144FrequenciesSeeded", true);
    }
  };

  using stand_in::dialog_of;

  // Clicking the standard button runs the same accept or reject path as an operator's click on OK
  // or Cancel.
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
    // Window title of the box that was answered.
    QString title;
    // Main text of that box, compared with the expected reason in qrg_refused and resets.
    QString text;
  };

  // Picks the file in the file dialog that opens next; then answers the
  // window that follows it, when asked to.
  void answer_next_file_dialog(QString const &path, QString *title = nullptr,
                               std::function<void(QDialog *)> then = {})
  {
    // The callback must be registered before the action that opens the file dialog, because that
    // action blocks until the dialog closes. It expects a QFileDialog, records its title when a
    // pointer was passed, selects the path and accepts.
    answer_next_dialog([path, title, then](QDialog *dialog) {
      auto *files = qobject_cast<QFileDialog *>(dialog);
      QVERIFY(files);
      if (title)
        *title = files->windowTitle();
      files->selectFile(path);
      dialog->accept();
      // The follow-up answer is queued only after the file dialog is accepted, so it waits for the
      // window that the load or save opens next, such as a confirmation or error box.
      if (then)
        answer_next_dialog(then);
    });
  }

  std::function<void(QDialog *)> box_answer(Told &told, QMessageBox::StandardButton button)
  {
    // Captures told by reference, so the Told must outlive the dialog's run; the title and text
    // are recorded before the button is clicked, because the click closes the box.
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
    // A missing child is logged by name, so that a later failure on the null pointer points at the
    // object that was looked for.
    auto *found = dialog->findChild<T *>(QLatin1String {name});
    if (!found)
      qWarning("no %s", name);
    return found;
  }

  QAction *action(QAbstractItemView *view, QString const &text)
  {
    // The match is on the exact text, mnemonic included: "&Delete", not "Delete"; with no match
    // the result is null.
    for (auto *action : view->actions())
      if (action->text() == text)
        return action;
    return nullptr;
  }

  // The rows a view shows, in its order.
  Items shown(QTableView *view)
  {
    // Passes every row's index from 0 to rowCount−1 to frequency_list, so the rows come back in
    // the model's row order, which is the order the table shows. A view over another model gives
    // an empty list.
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
    // Entries in combo order; callers sort the list where order is not under test.
    for (int i = 0; i < combo->count(); ++i)
      texts << combo->itemText(i);
    return texts;
  }

  // The editor a cell opens, as a combo box.
  QComboBox *cell_combo(QTableView *view, int row, int column)
  {
    // Making the cell current and calling edit opens the delegate's editor inside the viewport,
    // where the combo is found. Callers close it with closePersistentEditor before opening
    // another, so that the next search does not find an old editor.
    auto const cell = view->model()->index(row, column);
    view->setCurrentIndex(cell);
    view->edit(cell);
    return view->viewport()->findChild<QComboBox *>();
  }

  // Three rows used throughout, with frequencies in Hz: 14074000 is 14.074 MHz. Only ft8_20m is
  // preferred. In ascending frequency they run ft4_40m (7.0475 MHz), wspr_30m (10.1387 MHz),
  // ft8_20m (14.074 MHz), which is the "40m, 30m, 20m" order that later tests rely on.
  Item const ft8_20m {14074000, Modes::FT8, IARURegions::ALL, true};
  Item const ft4_40m {7047500, Modes::FT4, IARURegions::R1, false};
  Item const wspr_30m {10138700, Modes::WSPR, IARURegions::ALL, false};

  // 14,074,000 Hz FT8 in all regions, preferred, as a working-frequency file.
  QByteArray golden_file()
  {
    // Fixed bytes: qrg_encoding expects encode({ft8_20m}) to give exactly these. Following the
    // layout that qrg writes, left(8) is magic and version, left(12) adds the row count, and
    // mid(12) is the single row; the decoding tests cut it at those offsets.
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
    // Must be called before the action that opens the Add Frequency dialog, since the answer is
    // queued for the next dialog shown.
    answer_next_dialog([mode, mhz](QDialog *add) {
      auto *modes = add->findChild<QComboBox *>(QStringLiteral("mode_combo_box"));
      QVERIFY(modes);
      // The mode is chosen by its text, as the combo shows it.
      modes->setCurrentText(mode);
      auto *frequency = add->findChild<QLineEdit *>(QStringLiteral("frequency_line_edit"));
      frequency->clear();  // the dialog keeps what was typed last
      // Typed in MHz: "10.1387" becomes 10138700 Hz, the frequency of wspr_30m, which is why tests
      // can compare against that constant.
      QTest::keyClicks(frequency, mhz);
      add->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
  }
}

namespace
{
  // A name as the file holds it: 32-bit length counting a closing zero,
  // the letters, the zero; no name is the length 0 alone.
  QByteArray qrg_name(char const *name)
  {
    // QDataStream writes the 32-bit length big-endian. A name "R2" gives length 3, then 'R', '2'
    // and a zero: 7 bytes in all. A null name gives 4 zero bytes.
    QByteArray bytes;
    QDataStream stream {&bytes, QIODevice::WriteOnly};
    if (!name) {
      stream << quint32 {0};
      return bytes;
    }
    stream << quint32(qstrlen(name) + 1);
    // Constructing the QByteArray with length + 1 copies the terminating zero as well.
    return bytes + QByteArray {name, int(qstrlen(name)) + 1};
  }

  // A row is a 64-bit frequency, two names and one byte for preferred. That byte is written raw,
  // so values other than 0 and 1, such as the 2 in qrg_files_by_the_bytes, can be put in a file.
  QByteArray qrg_row(quint64 hertz, char const *mode, char const *region, quint8 preferred)
  {
    QByteArray frequency;
    QDataStream {&frequency, QIODevice::WriteOnly} << hertz;
    return frequency + qrg_name(mode) + qrg_name(region) + char(preferred);
  }

  // Header first (magic, version, row count), then the rows appended as given. The count always
  // equals rows.size(), so files with a wrong count are built by hand in the decoding data.
  QByteArray qrg(quint32 version, QList<QByteArray> const &rows)
  {
    QByteArray bytes;
    QDataStream {&bytes, QIODevice::WriteOnly} << quint32 {0xADBCCBDB} << version
                                               << quint32(rows.size());
    for (auto const &row : rows)
      bytes += row;
    return bytes;
  }

  // Picks the file in the next file dialog; a message box that the step
  // then shows is answered with the button and its title noted. No box is
  // fine: the answer then finds the settings dialog and leaves it alone.
  void answer_file_then_boxes(QString const &path, QStringList &titles,
                              QMessageBox::StandardButton button)
  {
    // Unlike answer_next_file_dialog, the box is looked for on a zero timer after the accept, once
    // the load or merge has had its chance to open a modal box. titles therefore collects only the
    // questions actually asked.
    stand_in::answer_next_dialog([path, &titles, button](QDialog *dialog) {
      auto *files = qobject_cast<QFileDialog *>(dialog);
      QVERIFY(files);
      files->selectFile(path);
      dialog->accept();
      QTimer::singleShot(0, [&titles, button] {
        // When no box opened, the active modal widget is the settings dialog; the cast to
        // QMessageBox then fails and nothing is recorded.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
          titles << box->windowTitle();
          box->button(button)->click();
        }
      });
    });
  }

  // The rows of a frequency table as stored, whatever the view's order.
  Items staged(QTableView *view)
  {
    // frequency_list() called without indexes gives the rows in stored order, which can differ
    // from the frequency order the table shows (see shown).
    auto *list = qobject_cast<FrequencyList_v2 *>(view->model());
    return list ? list->frequency_list() : Items {};
  }

  Items by_frequency(Items rows)
  {
    // Ascending by Hz, on a copy, so two lists can be compared whatever their order. std::sort is
    // not stable, so rows of equal frequency may come out in either order.
    std::sort(rows.begin(), rows.end(),
              [](Item const &a, Item const &b) { return a.frequency < b.frequency; });
    return rows;
  }

  StationList::Stations station_rows(QTableView *view)
  {
    auto *list = qobject_cast<StationList *>(view->model());
    // Rows of the station list as the model holds them; any other model gives an empty list.
    return list ? list->station_list() : StationList::Stations {};
  }

  // What another program's drop on a cell (or below the rows) delivers.
  bool drop_on(QTableView *view, QModelIndex const &cell, QString const &type,
               QByteArray const &bytes)
  {
    // The table's page in view, as for an operator's drop.
    auto *tabs = view->window()->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"));
    // Makes current the tab whose page holds the view, so that visualRect and the viewport's
    // height describe a view that is actually laid out.
    for (int i = 0; tabs && i < tabs->count(); ++i)
      if (tabs->widget(i)->isAncestorOf(view))
        tabs->setCurrentIndex(i);
    QMimeData data;
    data.setData(type, bytes);
    // An invalid cell means a drop below the rows: a point 4 pixels in from the viewport's left
    // and bottom edges.
    auto const at = cell.isValid() ? view->visualRect(cell).center()
                                   : QPoint {4, view->viewport()->height() - 4};
    // Enter, move and drop are sent in the order a real drag delivers them, all offering a copy
    // with the left button held.
    QDragEnterEvent enter {at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier};
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move {at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier};
    QApplication::sendEvent(view->viewport(), &move);
    QDropEvent drop {at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier};
    QApplication::sendEvent(view->viewport(), &drop);
    // The drop event's accepted flag is the result: true when the view took the data.
    return drop.isAccepted();
  }

  QStringList list_rows(QAbstractItemModel *model)
  {
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
      rows << model->index(row, 0).data().toString();
    return rows;
  }
}

// Each test builds its own Station or station window over a fresh settings file. Answers to
// dialogs are queued before the action or exec that opens them, because a modal dialog blocks
// until its answer has run.
class TestSettingsLists : public QObject, protected WindowTestRoom
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    // The temporary directory that the station windows' settings files are placed in must exist
    // before any test uses it.
    QVERIFY(m_dir.isValid());
    prepare_window_room();
    register_types();
    // QSignalSpy can record layoutChanged only once these argument types are registered.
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
    // Seeds the working list with two rows and sets both seeded flags, so the window starts with
    // exactly ft8_20m and ft4_40m.
    QVariantMap const values {{QStringLiteral("Configuration/FrequenciesForModes"),
                               QVariant::fromValue(Items {ft8_20m, ft4_40m})},
                              {QStringLiteral("Configuration/FT2FrequenciesSeeded"), true},
                              {QStringLiteral("Configuration/MSK144FrequenciesSeeded"), true}};
    auto station = kova_test::start_station(path, &m_network, values, kova_test::Show::no);
    auto *settings = station.child<QAction>("actionSettings");
    auto *configuration = station.window->configuration();
    // Builds the answer for the next settings dialog: insert WSPR at 10.1387 MHz through the
    // table's menu, check for three rows, then press the given button.
    auto const insert_then = [](QDialogButtonBox::StandardButton button) {
      answer_next_dialog([button](QDialog *dialog) {
        auto *working = child<QTableView>(dialog, "frequencies_table_view");
        add_frequency_next(QStringLiteral("WSPR"), QStringLiteral("10.1387"));
        action(working, QStringLiteral("&Insert ..."))->trigger();
        QCOMPARE(working->model()->rowCount(), 3);
        press(dialog, button);
      });
    };
    // sync writes out the window's own settings object, so that the separate QSettings reads what
    // it holds.
    auto const on_disk = [&] {
      station.settings->sync();
      return QSettings {path, settings_store::format()}
          .value(QStringLiteral("Configuration/FrequenciesForModes"))
          .value<Items>();
    };

    // Cancel first: the live list stays at two rows and the file has no WSPR row. A second opening
    // with OK then adds the row after the existing ones in the stored list.
    insert_then(QDialogButtonBox::Cancel);
    settings->trigger();
    QCOMPARE(configuration->frequencies()->frequency_list(), (Items {ft8_20m, ft4_40m}));
    QVERIFY(!on_disk().contains(wspr_30m));

    insert_then(QDialogButtonBox::Ok);
    settings->trigger();
    QCOMPARE(configuration->frequencies()->frequency_list(), (Items {ft8_20m, ft4_40m, wspr_30m}));
    QCOMPARE(on_disk(), (Items {ft8_20m, ft4_40m, wspr_30m}));
  }

  // Through the station window's Settings action: a contest chosen with its
  // list edited, a station added and a macro added are the window's after
  // OK and in its settings file, every contest under its own key.
  void the_window_takes_contest_stations_and_macros()
  {
    auto const test_mode = window_named(QStringLiteral("lists_tables"));
    auto const path = m_dir.filePath(QStringLiteral("window_tables.ini"));
    auto station = kova_test::start_station(path, &m_network, {}, kova_test::Show::no);
    auto *settings = station.child<QAction>("actionSettings");
    auto *configuration = station.window->configuration();
    auto const macros_before = configuration->macros()->stringList();
    answer_next_dialog([](QDialog *dialog) {
      // WW-Digi is chosen, and its list is checked at 12 rows; deleting row 0 leaves the 11
      // checked after OK and under "ContestFrequencies".
      child<QRadioButton>(dialog, "rbSpecialOpWWDigi")->click();
      auto *contest = child<QTableView>(dialog, "contest_frequencies_table_view");
      QCOMPARE(contest->model()->rowCount(), 12);
      contest->selectRow(0);
      action(contest, QStringLiteral("&Delete"))->trigger();

      auto *stations = child<QTableView>(dialog, "stations_table_view");
      // Queued before Insert opens the Add Station dialog. Only band and antenna are set, so the
      // offset keeps its initial 0, as the stored station shows.
      answer_next_dialog([](QDialog *add) {
        add->findChild<QComboBox *>(QStringLiteral("band_combo_box"))
            ->setCurrentText(QStringLiteral("20m"));
        QTest::keyClicks(add->findChild<QLineEdit *>(QStringLiteral("antenna_line_edit")),
                         QStringLiteral("Yagi"));
        add->accept();
      });
      action(stations, QStringLiteral("&Insert ..."))->trigger();

      auto *line = child<QLineEdit>(dialog, "add_macro_line_edit");
      // Typed in lower case; the list and the file hold "CQ TEST", because the page upper-cases
      // macros.
      QTest::keyClicks(line, QStringLiteral("cq test"));
      child<QPushButton>(dialog, "add_macro_push_button")->click();
      press(dialog, QDialogButtonBox::Ok);
    });
    settings->trigger();
    QCOMPARE(configuration->special_op_id(), Configuration::WW_DIGI);
    QCOMPARE(configuration->frequencies()->frequency_list().size(), 11);
    StationList::Stations const added {{QStringLiteral("20m"), 0, QStringLiteral("Yagi")}};
    QCOMPARE(configuration->stations()->station_list(), added);
    QCOMPARE(configuration->macros()->stringList(),
             macros_before + QStringList {QStringLiteral("CQ TEST")});

    station.settings->sync();
    QSettings file {path, settings_store::format()};
    auto const stored = [&file](QString const &key) {
      return file.value(QStringLiteral("Configuration/") + key);
    };
    // WW-Digi's list is under the key without a number. Keys 6, 7 and 8 hold the other contests'
    // lists, which were not edited and so equal their defaults.
    QCOMPARE(stored(QStringLiteral("ContestFrequencies")).value<Items>().size(), 11);
    QCOMPARE(stored(QStringLiteral("ContestFrequencies6")).value<Items>(),
             contest_frequencies::contest_default_frequencies(6));
    QCOMPARE(stored(QStringLiteral("ContestFrequencies7")).value<Items>(),
             contest_frequencies::contest_default_frequencies(7));
    QCOMPARE(stored(QStringLiteral("ContestFrequencies8")).value<Items>(),
             contest_frequencies::contest_default_frequencies(8));
    QCOMPARE(stored(QStringLiteral("stations")).value<StationList::Stations>(), added);
    QCOMPARE(stored(QStringLiteral("Macros")).toStringList().last(), QStringLiteral("CQ TEST"));
  }

  // Through the station window: "&Add" with an empty line adds an empty
  // macro at the end. It keeps its place among the others in the window's
  // free-text lists, in the settings file and in the next start, where the
  // page shows it as a row of its own.
  void the_window_keeps_an_empty_macro()
  {
    auto const path = m_dir.filePath(QStringLiteral("window_empty_macro.ini"));
    QStringList before;
    {
      auto const test_mode = window_named(QStringLiteral("empty macro"));
      auto station = kova_test::start_station(path, &m_network, {}, kova_test::Show::no);
      auto *configuration = station.window->configuration();
      before = configuration->macros()->stringList();
      QVERIFY(!before.isEmpty());
      answer_next_dialog([](QDialog *dialog) {
        auto *line = child<QLineEdit>(dialog, "add_macro_line_edit");
        auto *list = child<QListView>(dialog, "macros_list_view");
        // The line is cleared, so Add receives an empty text; the new row becomes the current one,
        // at the end.
        line->clear();
        child<QPushButton>(dialog, "add_macro_push_button")->click();
        QCOMPARE(list->currentIndex().row(), list->model()->rowCount() - 1);
        QCOMPARE(list->currentIndex().data().toString(), QString {});
        press(dialog, QDialogButtonBox::Ok);
      });
      station.child<QAction>("actionSettings")->trigger();
      QCOMPARE(configuration->macros()->stringList(), before + QStringList {QString {}});

      // With a DX call entered, the free-text combo offers one entry per macro, the first with the
      // call in it and the empty macro last.
      station.child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
      auto *free = station.child<QComboBox>("freeTextMsg");
      QStringList offered;
      for (int i = 0; i < free->count(); ++i)
        offered << free->itemText(i);
      QCOMPARE(offered.size(), before.size() + 1);
      QCOMPARE(offered.first(), QStringLiteral("W9XYZ TNX 73"));
      QCOMPARE(offered.last(), QString {});
    }
    QSettings file {path, settings_store::format()};
    QCOMPARE(file.value(QStringLiteral("Configuration/Macros")).toStringList(),
             before + QStringList {QString {}});

    // A second start from the same file shows the empty macro survives a restart.
    auto const test_mode = window_named(QStringLiteral("empty macro again"));
    auto station = kova_test::start_station(path, &m_network, {}, kova_test::Show::no);
    QCOMPARE(station.window->configuration()->macros()->stringList(),
             before + QStringList {QString {}});
    answer_next_dialog([&before](QDialog *dialog) {
      auto *list = child<QListView>(dialog, "macros_list_view");
      QCOMPARE(list_rows(list->model()), before + QStringList {QString {}});
      // A row of its own, as high as the others, so it can be picked.
      auto const last = list->model()->index(before.size(), 0);
      // Equal heights show the empty row is not collapsed to nothing, so it can still be clicked.
      QCOMPARE(list->sizeHintForIndex(last).height(),
               list->sizeHintForIndex(list->model()->index(0, 0)).height());
      press(dialog, QDialogButtonBox::Cancel);
    });
    station.child<QAction>("actionSettings")->trigger();
  }

  // A right click shows a view's actions as its menu, in their order.
  void context_menus_data()
  {
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("entries");  // an empty entry is a separator
    // The same nine entries for both frequency tables; the empty string marks the separator
    // between Reset and the two default entries.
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
      // Looked up in the dialog of c without opening it, since only the views' actions are
      // checked.
      auto *shown = dialog_of(c)->findChild<QAbstractItemView *>(view);
      QVERIFY(shown);
      // With ActionsContextMenu, Qt builds the right-click menu from the view's actions() list, so
      // the list order is the menu order.
      QCOMPARE(shown->contextMenuPolicy(), Qt::ActionsContextMenu);
      QStringList texts;
      for (auto *action : shown->actions()) {
        // A separator has empty text, and every other entry has text.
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
        // The editor of row 0's mode cell; its entries are sorted before the comparison, since
        // their order is not under test.
        auto *modes = cell_combo(contest, 0, FrequencyList_v2::mode_column);
        QVERIFY(modes);
        auto offered = combo_texts(modes);
        offered.sort();
        QCOMPARE(offered, (QStringList {QStringLiteral("FT4"), QStringLiteral("FT8")}));

        auto *working = child<QTableView>(dialog, "frequencies_table_view");
        auto *all = cell_combo(working, 0, FrequencyList_v2::mode_column);
        QVERIFY(all);
        // The working table's editor lists every mode, one entry per mode,
        // MODES_END_SENTINAL_AND_COUNT being their count.
        QCOMPARE(all->count(), int {Modes::MODES_END_SENTINAL_AND_COUNT});

        QStringList in_dialog;
        // Starts true, so the check after Insert also fails if the Add dialog never opened.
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
      // exec opens the settings dialog; the queued answer runs inside its loop and closes it.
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
        // YBDXPI's published list is defaults(7), the one stored under "ContestFrequencies7".
        auto const ybdxpi = contest_frequencies::contest_default_frequencies(7);
        QCOMPARE(contest->model()->rowCount(), ybdxpi.size());
        auto *modes = cell_combo(contest, 0, FrequencyList_v2::mode_column);
        QVERIFY(modes);
        QCOMPARE(combo_texts(modes), QStringList {QStringLiteral("FT8")});
        // The editor is closed, so it is not found again by the later searches.
        contest->closePersistentEditor(contest->currentIndex());
        QStringList in_dialog;
        answer_next_dialog([&in_dialog](QDialog *add) {
          in_dialog = combo_texts(add->findChild<QComboBox *>(QStringLiteral("mode_combo_box")));
          add->reject();
        });
        action(contest, QStringLiteral("&Insert ..."))->trigger();
        QCOMPARE(in_dialog, QStringList {QStringLiteral("FT8")});

        // A row deleted from YBDXPI's list is still missing after WW-Digi's full list
        // (defaults(5)) has been looked at, because each contest keeps its own staged copy.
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
        // Yes in the box restores the full list. A further delete leaves size−1 rows, which OK
        // makes the live list and the file's key 7, while WW-Digi's key keeps defaults(5).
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
        // The 40m row is found by its text rather than by position, since the stored order has 20m
        // first.
        int const row_40m =
            stations->model()->index(0, 0).data().toString() == QLatin1String("40m") ? 0 : 1;
        // The 40m row's editor offers its own band and the free ones, but not 20m, which the other
        // row holds.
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
          auto *offset = add->findChild<QLineEdit *>(QStringLiteral("offset_line_edit"));
          offset->clear();
          // The offset is typed in MHz and stored in Hz: −0.5 MHz becomes the −500000 checked
          // after OK.
          QTest::keyClicks(offset, QStringLiteral("-0.5"));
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
        // Reads the display text of the "Mode Frequency" column for each row, in the table's row
        // order.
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
        // The five schedule combos share the working table's model and column, so their entries
        // change with the table without being copied.
        for (int n = 1; n <= 5; ++n) {
          auto *band = dialog->findChild<QComboBox *>(QStringLiteral("bandComboBox_%1").arg(n));
          QCOMPARE(band->model(), working->model());
          QCOMPARE(band->modelColumn(), int {FrequencyList_v2::mode_frequency_mhz_column});
          QCOMPARE(combo_texts(band), mode_frequencies());
        }
        // Row 0 is FT4, since rows show in frequency order: 7.0475 MHz comes before 14.074 MHz.
        QVERIFY(mode_frequencies().at(0).contains(QStringLiteral("FT4")));

        add_frequency_next(QStringLiteral("WSPR"), QStringLiteral("10.1387"));
        action(working, QStringLiteral("&Insert ..."))->trigger();
        QCOMPARE(mode_frequencies().size(), 3);
        auto *first = child<QComboBox>(dialog, "bandComboBox_1");
        QCOMPARE(combo_texts(first), mode_frequencies());
        // WSPR at 10.1387 MHz lands at row 1, between the 40m and 20m rows.
        QVERIFY(combo_texts(first).at(1).contains(QStringLiteral("WSPR")));

        // Deleting row 0, the 40m row, leaves two entries in every combo.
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
        // Row 1 is current because 10.1387 MHz sorts between 7.0475 and 14.074 MHz.
        QCOMPARE(working->currentIndex().row(), 1);  // the new row, in frequency order
        press(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
      });
      c.exec();
      // base_frequencies is the live working list after the dialog closed.
      auto const live = c.base_frequencies()->frequency_list();
      QCOMPARE(live.contains(added), ok);
      QCOMPARE(live.size(), ok ? 3 : 2);
      // The next opening starts from the live list.
      QCOMPARE(shown(child<QTableView>(dialog_of(c), "frequencies_table_view")).size(),
               live.size());
    });
    // Read from the file after the run ends, so the check covers what was written, not only the
    // live list.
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
      // A fresh station starts with all regions.
      QCOMPARE(c.region(), IARURegions::ALL);
      answer_next_dialog([ok](QDialog *dialog) {
        auto *region = child<QComboBox>(dialog, "region_combo_box");
        QCOMPARE(combo_texts(region),
                 (QStringList {QStringLiteral("All"), QStringLiteral("Region 1"),
                               QStringLiteral("Region 2"), QStringLiteral("Region 3")}));
        QCOMPARE(region->currentIndex(), 0);
        // Index 2 is "Region 2", which after OK reads back as IARURegions::R2.
        region->setCurrentIndex(2);
        press(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
      });
      c.exec();
      QCOMPARE(c.region(), ok ? IARURegions::R2 : IARURegions::ALL);
      // After Cancel the box is set back to the region in force, index 0.
      QCOMPARE(child<QComboBox>(dialog_of(c), "region_combo_box")->currentIndex(), ok ? 2 : 0);
    });
    // A second run reads the region from the file, showing that OK stored it and Cancel did not.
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
      // The spies watch the live models; with no edits, OK must cause neither a reset nor a layout
      // change.
      QSignalSpy frequency_resets {live, &QAbstractItemModel::modelReset};
      QSignalSpy frequency_layouts {live, &QAbstractItemModel::layoutChanged};
      QSignalSpy station_resets {stations, &QAbstractItemModel::modelReset};
      QSignalSpy station_layouts {stations, &QAbstractItemModel::layoutChanged};
      // The stored order is kept after an unchanged OK, even though it is not frequency order.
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
      // The changed working list is replaced by one model reset.
      QCOMPARE(frequency_resets.count(), 1);
      // The unmarked row keeps its frequency, mode and region; only preferred changes, to false.
      Items const unmarked {Item {ft8_20m.frequency, ft8_20m.mode, ft8_20m.region, false}, wspr_30m,
                            ft4_40m};
      QCOMPARE(live->frequency_list(), unmarked);
      // The rows show in frequency order.
      QCOMPARE(live->index(0, FrequencyList_v2::frequency_column).data(Qt::UserRole).toULongLong(),
               ft4_40m.frequency);
      QCOMPARE(live->index(2, FrequencyList_v2::frequency_column).data(Qt::UserRole).toULongLong(),
               ft8_20m.frequency);
      QCOMPARE(station_resets.count(), 1);
      // Deleting the first shown station leaves one row.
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
    // Writes magic and version as two 32-bit big-endian values, then appends rest; good.mid(8) is
    // the golden file's count and row.
    auto const with_header = [](quint32 magic, quint32 version, QByteArray const &rest) {
      QByteArray bytes;
      QDataStream stream {&bytes, QIODevice::WriteOnly};
      stream << magic << version;
      return bytes + rest;
    };
    using frequency_file::Fault;
    QTest::newRow("one row") << good << int(Fault::none) << 1;
    // A count of 0 with nothing after it is a valid, empty file.
    QTest::newRow("no rows") << with_header(0xADBCCBDB, 101, QByteArray::fromHex("00000000"))
                             << int(Fault::none) << 0;
    // An older version is still read.
    QTest::newRow("older version")
        << with_header(0xADBCCBDB, 100, good.mid(8)) << int(Fault::none) << 1;
    // Empty input cannot even hold the magic, so the fault is bad_magic rather than corrupt.
    QTest::newRow("empty file") << QByteArray {} << int(Fault::bad_magic) << 0;
    QTest::newRow("other magic") << with_header(0xADBCCBDC, 101, good.mid(8))
                                 << int(Fault::bad_magic) << 0;
    QTest::newRow("version 102") << with_header(0xADBCCBDB, 102, good.mid(8)) << int(Fault::too_new)
                                 << 0;
    // A version with its top bit set still counts as too new.
    QTest::newRow("version high bit")
        << with_header(0xADBCCBDB, 0x80000000u, good.mid(8)) << int(Fault::too_new) << 0;
    // Six bytes hold the whole magic but only part of the version, so the fault is corrupt, not
    // bad_magic.
    QTest::newRow("no version") << good.left(6) << int(Fault::corrupt) << 0;
    // The row lacks its last byte, the preferred flag.
    QTest::newRow("truncated row") << good.left(good.size() - 1) << int(Fault::corrupt) << 0;
    // One byte past the last row is refused as well.
    QTest::newRow("trailing byte") << good + '\0' << int(Fault::corrupt) << 0;
    // The count claims two rows, but one follows.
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
    // decode reports one fault, and with any fault it gives no rows.
    auto const contents = frequency_file::decode(bytes);
    QCOMPARE(int(contents.fault), fault);
    QCOMPARE(contents.items.size(), rows);
    if (rows == 1)
      QCOMPARE(contents.items.first(), ft8_20m);
  }

  void qrg_encoding()
  {
    // Encoding must reproduce the golden bytes exactly; the three-row round trip keeps the rows'
    // order.
    QCOMPARE(frequency_file::encode({ft8_20m}), golden_file());
    QCOMPARE(frequency_file::decode(frequency_file::encode({ft8_20m, ft4_40m, wspr_30m})).items,
             (Items {ft8_20m, ft4_40m, wspr_30m}));
    // ".qrg" is appended unless the name already ends in lower-case ".qrg", so "/a/b.QRG" becomes
    // "/a/b.QRG.qrg".
    QCOMPARE(frequency_file::with_extension(QStringLiteral("/a/b")), QStringLiteral("/a/b.qrg"));
    QCOMPARE(frequency_file::with_extension(QStringLiteral("/a/b.qrg")),
             QStringLiteral("/a/b.qrg"));
    QCOMPARE(frequency_file::with_extension(QStringLiteral("/a/b.QRG")),
             QStringLiteral("/a/b.QRG.qrg"));
    // A path that cannot be opened gives unreadable, not a format fault.
    QCOMPARE(int(frequency_file::read(QStringLiteral("/nonexistent/x.qrg")).fault),
             int(frequency_file::Fault::unreadable));
  }

  // Saved from the working table and loaded back: the file holds exactly
  // the rows, and a name without ".qrg" gets it.
  void qrg_save_and_load_round_trip()
  {
    Station station;
    station.store_frequencies(Items {ft8_20m});
    // A name without an extension: saving writes "mine.qrg", and "mine" itself is never created.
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
        // Load over existing rows asks first: No keeps both rows, and a second Load answered Yes
        // replaces them with the file's single row.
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
        // Row 2 of the shown order is ft8_20m, so saving only the selection writes that row.
        working->selectRow(2);
        answer_next_file_dialog(saved, nullptr,
                                box_answer(told, QMessageBox::StandardButton(answer)));
        action(working, QStringLiteral("&Save as ..."))->trigger();
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
    QCOMPARE(told.title, QStringLiteral("Only Save Selected  Working Frequencies"));
    // Read after the run: the file stays written even though the settings dialog was cancelled.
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
    // A copy of the golden file with byte 7, the low byte of the big-endian version, set to 102.
    auto version = good;
    version[7] = 102;
    // Magic, version and count: the first 12 bytes, to which a hand-made row is appended.
    auto const header = good.left(12);
    std::pair<char const *, char const *> const entries[] = {
        {"frequencies_table_view", "&Load ..."},
        {"frequencies_table_view", "&Merge ..."},
        {"contest_frequencies_table_view", "&Load ..."},
        {"contest_frequencies_table_view", "&Merge ..."}};
    struct
    {
      char const *name;
      QByteArray bytes;
      // The box text expected for this fault.
      char const *reason;
    } const files[] = {{"magic", "[Configuration]\n", "Incorrect file magic"},
                       {"version", version, "Version is too new"},
                       {"version all ones", QByteArray::fromHex("adbccbdbffffffff") + good.mid(8),
                        "Version is too new"},
                       {"truncated", good.left(20), "Contents corrupt"},
                       {"trailing", good + "x", "Contents corrupt"},
                       // A count of four thousand million and a mode name of two thousand
                       // million bytes, both in a few bytes of file.
                       {"count all ones",
                        QByteArray::fromHex("adbccbdb00000065ffffffff") + good.mid(12),
                        "Contents corrupt"},
                       {"name length",
                        header + QByteArray::fromHex("0000000000d6ff10"
                                                     "7fffffff"
                                                     "46543800"),
                        "Contents corrupt"}};
    // Every file on each of the four entries: 4 × 7 = 28 rows, each named by table, entry and
    // file.
    for (auto const &entry : entries)
      for (auto const &file : files)
        QTest::addRow("%s %s %s", entry.first, entry.second, file.name)
            << file.bytes << QString::fromLatin1(file.reason) << QString::fromLatin1(entry.first)
            << QString::fromLatin1(entry.second);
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
        // The refusal box is answered with Ok, and its title and text are kept for the checks
        // after the run.
        answer_next_file_dialog(path, nullptr, box_answer(told, QMessageBox::Ok));
        action(view, entry)->trigger();
        // The table shows the same rows as before the refused file.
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
    // Removes every permission from the file, so an ordinary user cannot open it.
    QFile::setPermissions(path, QFileDevice::Permissions {});
    // If the file still opens, the test runs with full privileges; a kernel file is used instead,
    // and the test is skipped when even that opens.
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
    // The message names the file, not only the failure.
    QVERIFY(told.text.contains(QFileInfo {path}.fileName()));
  }

  // A file that cannot be made is reported; nothing else is touched.
  void qrg_save_failure_is_told()
  {
    Station station;
    QDir folder {station.dir.path()};
    QVERIFY(folder.mkdir(QStringLiteral("locked")) && folder.cd(QStringLiteral("locked")));
    // The owner may list and enter the folder but not write in it.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // If a probe file can still be created, the test runs with full privileges, and the target
    // moves under /proc.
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
    // The message holds the path with the platform's separators.
    QVERIFY(told.text.contains(QDir::toNativeSeparators(path)));
    // The failed save leaves no file behind.
    QVERIFY(!QFile::exists(path));
  }

  // The file by the byte: the row of 14,090,000 Hz FT8 in all regions,
  // preferred, is these 25 bytes after the header; a file of version 0,
  // with names this program does not know or no names at all, reads them as
  // all modes and regions.
  void qrg_files_by_the_bytes()
  {
    Station station;
    Item const row {14090000, Modes::FT8, IARURegions::ALL, true};
    station.store_frequencies(Items {row});
    auto const saved = station.file(QStringLiteral("one.qrg"));
    auto const odd = station.file(QStringLiteral("odd.qrg"));
    // A version-0 file: a row with unknown names and a preferred byte of 2, a row with no names at
    // all, and a row with known names.
    QVERIFY(test_support::write_file(
        odd, qrg(0, {qrg_row(10136000, "FT9", "R4", 2), qrg_row(7074000, nullptr, nullptr, 0),
                     qrg_row(3573000, "FT8", "R2", 0)})));
    QByteArray saved_bytes;
    Items loaded;
    QStringList asked;
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        auto *working = child<QTableView>(dialog, "frequencies_table_view");
        answer_next_file_dialog(saved);
        action(working, QStringLiteral("&Save as ..."))->trigger();
        saved_bytes = test_support::read_file(saved);
        // Load over the single existing row asks to replace it once, and is answered Yes.
        answer_file_then_boxes(odd, asked, QMessageBox::Yes);
        action(working, QStringLiteral("&Load ..."))->trigger();
        loaded = staged(working);
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
    auto const row_bytes = QByteArray::fromHex("0000000000d6ff10"
                                               "0000000446543800"
                                               "00000004414c4c00"
                                               "01");
    // 25 = 8 bytes of frequency + 8 for each of two three-letter names (4-byte length, 3 letters,
    // a zero) + 1 for preferred.
    QCOMPARE(row_bytes.size(), 25);
    QCOMPARE(saved_bytes, QByteArray::fromHex("adbccbdb0000006500000001") + row_bytes);
    QCOMPARE(asked, QStringList {QStringLiteral("Replace Working Frequencies")});
    // Unknown or missing names read as all modes and regions, and a preferred byte of 2 reads as
    // true.
    QCOMPARE(loaded, (Items {{10136000, Modes::ALL, IARURegions::ALL, true},
                             {7074000, Modes::ALL, IARURegions::ALL, false},
                             {3573000, Modes::FT8, IARURegions::R2, false}}));
  }

  // A file of no rows loads and merges nothing and asks nothing.
  void qrg_file_without_rows()
  {
    Station station;
    station.store_frequencies(Items {ft8_20m, ft4_40m});
    auto const empty = station.file(QStringLiteral("empty.qrg"));
    QVERIFY(test_support::write_file(empty, qrg(101, {})));
    QStringList asked;
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        // WW-Digi is chosen, so the contest table takes loads and merges.
        child<QRadioButton>(dialog, "rbSpecialOpWWDigi")->click();
        for (auto const *table : {"frequencies_table_view", "contest_frequencies_table_view"}) {
          auto *view = dialog->findChild<QTableView *>(QLatin1String {table});
          auto const before = staged(view);
          for (auto const *entry : {"&Load ...", "&Merge ..."}) {
            answer_file_then_boxes(empty, asked, QMessageBox::Yes);
            action(view, QLatin1String {entry})->trigger();
            QCOMPARE(staged(view), before);
          }
        }
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
    // No box at all: not even the Replace question, though both tables held rows.
    QCOMPARE(asked, QStringList {});
  }

  // A row the table holds already (frequency, mode and region) is not
  // added, and no row is left current.
  void inserting_a_held_row_data()
  {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("mhz");
    // The working row duplicates ft8_20m; the contest row is one that WW-Digi's list, chosen in
    // the test, already holds.
    QTest::newRow("working") << QStringLiteral("frequencies_table_view") << QStringLiteral("FT8")
                             << QStringLiteral("14.074");
    QTest::newRow("contest") << QStringLiteral("contest_frequencies_table_view")
                             << QStringLiteral("FT8") << QStringLiteral("14.090");
  }

  void inserting_a_held_row()
  {
    QFETCH(QString, table);
    QFETCH(QString, mode);
    QFETCH(QString, mhz);
    Station station;
    station.store_frequencies(Items {ft8_20m, ft4_40m});
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        // The contest table takes edits while a contest is chosen.
        child<QRadioButton>(dialog, "rbSpecialOpWWDigi")->click();
        auto *view = dialog->findChild<QTableView *>(table);
        auto const before = staged(view);
        // A row is made current first, so the final check shows that the refused insert leaves no
        // row current.
        view->setCurrentIndex(view->model()->index(0, 0));
        add_frequency_next(mode, mhz);
        action(view, QStringLiteral("&Insert ..."))->trigger();
        QCOMPARE(staged(view), before);
        QVERIFY(!view->currentIndex().isValid());
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
  }

  // Delete, mark and unmark act on every row in which a cell is selected.
  void cells_count_as_their_rows_data()
  {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Items>("frequencies");  // the rows after, for a frequency table
    QTest::addColumn<QStringList>("bands");  // the bands after, for the station table
    // Shown by frequency: 40m, 30m, 20m; cells of the first and last are picked.
    auto const marked = [](Item row, bool on) {
      row.preferred = on;
      return row;
    };
    QTest::newRow("working delete")
        << QStringLiteral("frequencies_table_view") << QStringLiteral("&Delete") << Items {wspr_30m}
        << QStringList {};
    QTest::newRow("working mark") << QStringLiteral("frequencies_table_view")
                                  << QStringLiteral("Mark as de&fault")
                                  << Items {marked(ft4_40m, true), wspr_30m, ft8_20m}
                                  << QStringList {};
    QTest::newRow("working unmark")
        << QStringLiteral("frequencies_table_view") << QStringLiteral("&Unmark default")
        << Items {ft4_40m, wspr_30m, marked(ft8_20m, false)} << QStringList {};
    QTest::newRow("contest delete")
        << QStringLiteral("contest_frequencies_table_view") << QStringLiteral("&Delete")
        << Items {wspr_30m} << QStringList {};
    QTest::newRow("contest mark") << QStringLiteral("contest_frequencies_table_view")
                                  << QStringLiteral("Mark as de&fault")
                                  << Items {marked(ft4_40m, true), wspr_30m, ft8_20m}
                                  << QStringList {};
    QTest::newRow("stations delete")
        << QStringLiteral("stations_table_view") << QStringLiteral("&Delete") << Items {}
        << QStringList {QStringLiteral("20m")};
  }

  void cells_count_as_their_rows()
  {
    QFETCH(QString, table);
    QFETCH(QString, entry);
    QFETCH(Items, frequencies);
    QFETCH(QStringList, bands);
    Station station;
    Items const rows {ft8_20m, ft4_40m, wspr_30m};
    station.store_frequencies(rows);
    // The contest table holds the same three rows, so the frequency rows of the data apply to both
    // tables.
    station.store("ContestFrequencies", rows);
    station.store("stations",
                  StationList::Stations {{QStringLiteral("40m"), 0, QStringLiteral("Dipole")},
                                         {QStringLiteral("20m"), 0, QStringLiteral("Yagi")},
                                         {QStringLiteral("15m"), 0, QStringLiteral("Quad")}});
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        child<QRadioButton>(dialog, "rbSpecialOpWWDigi")->click();
        auto *view = dialog->findChild<QTableView *>(table);
        auto *model = view->model();
        QCOMPARE(model->rowCount(), 3);
        auto *selection = view->selectionModel();
        selection->clearSelection();
        // Cells in different columns of rows 0 and 2: for the frequency tables these are ft4_40m
        // and ft8_20m, for the stations 40m and 15m. wspr_30m and 20m stay untouched.
        selection->select(model->index(0, 1), QItemSelectionModel::Select);
        selection->select(model->index(2, 0), QItemSelectionModel::Select);
        action(view, entry)->trigger();
        if (qobject_cast<StationList *>(model)) {
          QStringList left;
          for (auto const &row : station_rows(view))
            left << row.band_name;
          QCOMPARE(left, bands);
        } else {
          // Compared after sorting, since staged gives the stored order and the data lists rows in
          // shown order.
          QCOMPARE(by_frequency(staged(view)), by_frequency(frequencies));
        }
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
  }

  // Reset asks first; the working table then takes the built-in list, the
  // contest table the FT8 and FT4 rows of the working table as edited (FT8
  // alone for YBDXPI, and then the question says so).
  void resets_data()
  {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("contest");  // the button chosen first, if any
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Items>("after");  // empty: the built-in working list
    QString const working_text {QStringLiteral(
        "Are you sure you want to discard your current working frequencies and replace them "
        "with default ones?")};
    auto const contest_text = [](char const *which) {
      return QStringLiteral("Are you sure you want to discard your current contest frequencies "
                            "and replace them with the %1 entries from the working frequencies?")
          .arg(QLatin1String {which});
    };
    Items const mine {ft8_20m, ft4_40m, wspr_30m};
    QTest::newRow("working, No") << QStringLiteral("frequencies_table_view") << QString {}
                                 << int {QMessageBox::No}
                                 << QStringLiteral("Reset Working Frequencies") << working_text
                                 << mine;
    QTest::newRow("working, Yes") << QStringLiteral("frequencies_table_view") << QString {}
                                  << int {QMessageBox::Yes}
                                  << QStringLiteral("Reset Working Frequencies") << working_text
                                  << Items {};
    QTest::newRow("WW-Digi, Yes") << QStringLiteral("contest_frequencies_table_view")
                                  << QStringLiteral("rbSpecialOpWWDigi") << int {QMessageBox::Yes}
                                  << QStringLiteral("Reset Contest Frequencies")
                                  << contest_text("FT8 and FT4") << Items {ft8_20m, ft4_40m};
    QTest::newRow("YBDXPI, Yes") << QStringLiteral("contest_frequencies_table_view")
                                 << QStringLiteral("rbSpecialOpYBDXPI") << int {QMessageBox::Yes}
                                 << QStringLiteral("Reset Contest Frequencies")
                                 << contest_text("FT8") << Items {ft8_20m};
    QTest::newRow("YBDXPI, No") << QStringLiteral("contest_frequencies_table_view")
                                << QStringLiteral("rbSpecialOpYBDXPI") << int {QMessageBox::No}
                                << QStringLiteral("Reset Contest Frequencies")
                                << contest_text("FT8")
                                << contest_frequencies::contest_default_frequencies(7);
  }

  void resets()
  {
    QFETCH(QString, table);
    QFETCH(QString, contest);
    QFETCH(int, answer);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(Items, after);
    Station station;
    station.store_frequencies(Items {ft8_20m, ft4_40m, wspr_30m});
    // An empty expectation stands for the built-in list, taken from a FrequencyList_v2 over a
    // Bands model that is reset to its defaults.
    if (after.isEmpty()) {
      Bands bands;
      FrequencyList_v2 defaults {&bands};
      defaults.reset_to_defaults();
      after = defaults.frequency_list();
    }
    Told told;
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        // The contest is chosen first, since the contest question names the modes the chosen
        // contest admits.
        if (!contest.isEmpty())
          dialog->findChild<QRadioButton *>(contest)->click();
        auto *view = dialog->findChild<QTableView *>(table);
        answer_next_dialog(box_answer(told, QMessageBox::StandardButton(answer)));
        action(view, QStringLiteral("&Reset"))->trigger();
        // Checked at once, inside the dialog: after Yes the replacement, after No the list as it
        // was.
        QCOMPARE(staged(view), after);
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
    QCOMPARE(told.title, title);
    QCOMPARE(told.text, text);
  }

  // "Contest defaults" gives the chosen contest's published list, every row
  // preferred and for all regions.
  void contest_defaults_per_activity_data()
  {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("ft4_rows");
    // Rows expected and how many are FT4: WW-Digi has 12 rows, 6 of them FT4; YBDXPI has 6 FT8
    // rows.
    QTest::newRow("WW-Digi") << QStringLiteral("rbSpecialOpWWDigi") << 12 << 6;
    QTest::newRow("ARRL-Digi") << QStringLiteral("rbSpecialOpARRLDigi") << 14 << 7;
    QTest::newRow("YBDXPI-FT8") << QStringLiteral("rbSpecialOpYBDXPI") << 6 << 0;
    QTest::newRow("FT-Challenge") << QStringLiteral("rbSpecialOpFTChallenge") << 10 << 5;
  }

  void contest_defaults_per_activity()
  {
    QFETCH(QString, button);
    QFETCH(int, rows);
    QFETCH(int, ft4_rows);
    Station station;
    // Every contest's stored list starts with one row of its own.
    for (auto const *key : {"ContestFrequencies", "ContestFrequencies6", "ContestFrequencies7",
                            "ContestFrequencies8"})
      station.store(key, Items {ft8_20m});
    Told told;
    Items shown_after;
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        dialog->findChild<QRadioButton *>(button)->click();
        auto *contest = child<QTableView>(dialog, "contest_frequencies_table_view");
        QCOMPARE(staged(contest), Items {ft8_20m});
        answer_next_dialog(box_answer(told, QMessageBox::Yes));
        child<QPushButton>(dialog, "pbContestDefaults")->click();
        shown_after = staged(contest);
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
    QCOMPARE(told.title, QStringLiteral("Contest defaults"));
    QCOMPARE(shown_after.size(), rows);
    int ft4 = 0;
    for (int i = 0; i < shown_after.size(); ++i) {
      auto const &row = shown_after.at(i);
      QVERIFY(row.preferred);
      QCOMPARE(row.region, IARURegions::ALL);
      QVERIFY(row.mode == Modes::FT8 || row.mode == Modes::FT4);
      // All FT4 rows first, each part upwards in frequency.
      if (row.mode == Modes::FT4)
        QCOMPARE(i, ft4++);
      // Within one mode, frequencies rise strictly.
      if (i && row.mode == shown_after.at(i - 1).mode)
        QVERIFY(row.frequency > shown_after.at(i - 1).frequency);
    }
    QCOMPARE(ft4, ft4_rows);
  }

  // Each contest's list keeps its edits while others are looked at; OK
  // writes all four, whichever contest is left chosen, and Cancel drops
  // them all.
  void contest_edits_per_activity_data()
  {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("last");  // the button chosen before OK or Cancel
    QTest::newRow("OK, None") << true << QStringLiteral("rbSpecialOpNone");
    QTest::newRow("OK, ARRL-Digi") << true << QStringLiteral("rbSpecialOpARRLDigi");
    QTest::newRow("Cancel") << false << QStringLiteral("rbSpecialOpNone");
  }

  void contest_edits_per_activity()
  {
    QFETCH(bool, ok);
    QFETCH(QString, last);
    Station station;
    auto const defaults = &contest_frequencies::contest_default_frequencies;
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        auto *contest = child<QTableView>(dialog, "contest_frequencies_table_view");
        auto const choose = [dialog](char const *button) {
          dialog->findChild<QRadioButton *>(QLatin1String {button})->click();
        };
        // Selects a column-2 cell in each of the first rows, then deletes; rows 0 … rows−1 go.
        auto const delete_first = [contest](int rows) {
          contest->clearSelection();
          for (int row = 0; row < rows; ++row)
            contest->selectionModel()->select(contest->model()->index(row, 2),
                                              QItemSelectionModel::Select);
          action(contest, QStringLiteral("&Delete"))->trigger();
        };
        choose("rbSpecialOpWWDigi");
        // WW-Digi goes from 12 rows to 11 and ARRL-Digi from 14 to 12; switching back and forth
        // shows each list kept its own edits.
        QCOMPARE(contest->model()->rowCount(), 12);
        delete_first(1);
        choose("rbSpecialOpARRLDigi");
        QCOMPARE(contest->model()->rowCount(), 14);
        delete_first(2);
        choose("rbSpecialOpWWDigi");
        QCOMPARE(contest->model()->rowCount(), 11);
        choose("rbSpecialOpARRLDigi");
        QCOMPARE(contest->model()->rowCount(), 12);
        // None leaves the last contest's list in view.
        choose("rbSpecialOpNone");
        QCOMPARE(contest->model()->rowCount(), 12);
        dialog->findChild<QRadioButton *>(last)->click();
        press(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
      });
      c.exec();
      // The next opening shows each list as it now stands.
      answer_next_dialog([&](QDialog *dialog) {
        auto *contest = child<QTableView>(dialog, "contest_frequencies_table_view");
        // After OK the edited counts return (11 and 12), after Cancel the defaults (12 and 14);
        // YBDXPI's 6 stays either way.
        for (auto const &shown : {std::make_pair("rbSpecialOpWWDigi", ok ? 11 : 12),
                                  std::make_pair("rbSpecialOpARRLDigi", ok ? 12 : 14),
                                  std::make_pair("rbSpecialOpYBDXPI", 6)}) {
          dialog->findChild<QRadioButton *>(QLatin1String {shown.first})->click();
          QCOMPARE(contest->model()->rowCount(), shown.second);
        }
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
    if (!ok)
      return;
    QSettings file {station.ini(), settings_store::format()};
    QStringList keys;
    // mid(14) strips "Configuration/", which is 14 characters, leaving keys such as
    // "ContestFrequencies6".
    for (auto const &key : file.allKeys())
      if (key.startsWith(QLatin1String("Configuration/ContestFrequencies")))
        keys << key.mid(14);
    keys.sort();
    QCOMPARE(keys, (QStringList {QStringLiteral("ContestFrequencies"),
                                 QStringLiteral("ContestFrequencies6"),
                                 QStringLiteral("ContestFrequencies7"),
                                 QStringLiteral("ContestFrequencies8")}));
    // 11 rows for WW-Digi under the bare key and 12 for ARRL-Digi under key 6; keys 7 and 8 keep
    // their defaults.
    QCOMPARE(station.stored<Items>("ContestFrequencies").size(), 11);
    QCOMPARE(station.stored<Items>("ContestFrequencies6").size(), 12);
    QCOMPARE(station.stored<Items>("ContestFrequencies7"), defaults(7));
    QCOMPARE(station.stored<Items>("ContestFrequencies8"), defaults(8));
  }

  // Loading a file into the contest table keeps the modes the contest
  // admits; a file with none of them changes nothing and says nothing.
  void contest_load_admits_its_modes_data()
  {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Items>("file");
    QTest::addColumn<Items>("after");  // empty: as before
    Item const jt65 {14076000, Modes::JT65, IARURegions::ALL, false};
    Items const mixed {ft8_20m, ft4_40m, jt65};
    // YBDXPI keeps only the FT8 row, WW-Digi the FT8 and FT4 rows; a file of JT65 alone leaves the
    // list as it was and asks nothing.
    QTest::newRow("YBDXPI") << QStringLiteral("rbSpecialOpYBDXPI") << mixed << Items {ft8_20m};
    QTest::newRow("WW-Digi") << QStringLiteral("rbSpecialOpWWDigi") << mixed
                             << Items {ft8_20m, ft4_40m};
    QTest::newRow("JT65 only") << QStringLiteral("rbSpecialOpWWDigi") << Items {jt65} << Items {};
  }

  void contest_load_admits_its_modes()
  {
    QFETCH(QString, button);
    QFETCH(Items, file);
    QFETCH(Items, after);
    Station station;
    auto const path = station.file(QStringLiteral("contest.qrg"));
    QVERIFY(test_support::write_file(path, frequency_file::encode(file)));
    QStringList asked;
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        dialog->findChild<QRadioButton *>(button)->click();
        auto *contest = child<QTableView>(dialog, "contest_frequencies_table_view");
        auto const before = staged(contest);
        answer_file_then_boxes(path, asked, QMessageBox::Yes);
        action(contest, QStringLiteral("&Load ..."))->trigger();
        // An empty expectation means the list before the load.
        QCOMPARE(staged(contest), after.isEmpty() ? before : after);
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
    QCOMPARE(asked, after.isEmpty() ? QStringList {}
                                    : QStringList {QStringLiteral("Replace Contest Frequencies")});
  }

  // The Add Station dialog: its offset shows 0 at first and the last value
  // after; Cancel of the settings dialog forgets what was added and deleted.
  void station_dialog_offset_and_cancel()
  {
    Station station;
    StationList::Stations const stored {{QStringLiteral("40m"), 0, QStringLiteral("Dipole")}};
    station.store("stations", stored);
    QStringList offsets;
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        auto *stations = child<QTableView>(dialog, "stations_table_view");
        for (auto const *band : {"20m", "15m"}) {
          answer_next_dialog([&offsets, band](QDialog *add) {
            auto *offset = add->findChild<QLineEdit *>(QStringLiteral("offset_line_edit"));
            // The offset shown as each dialog opens is recorded: "0" the first time, then the
            // "1.5" typed into the first.
            offsets << offset->text();
            add->findChild<QComboBox *>(QStringLiteral("band_combo_box"))
                ->setCurrentText(QLatin1String {band});
            offset->clear();
            QTest::keyClicks(offset, QStringLiteral("1.5"));
            add->accept();
          });
          action(stations, QStringLiteral("&Insert ..."))->trigger();
        }
        QCOMPARE(stations->model()->rowCount(), 3);
        stations->selectRow(0);
        action(stations, QStringLiteral("&Delete"))->trigger();
        QCOMPARE(stations->model()->rowCount(), 2);
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
      // After Cancel the live list still holds only the stored 40m row; the two added and one
      // deleted are gone.
      QCOMPARE(c.stations()->station_list(), stored);
    });
    QCOMPARE(offsets, (QStringList {QStringLiteral("0"), QStringLiteral("1.5")}));
  }

  // With a row for every band the Add Station dialog offers no band and no
  // OK, and even an accepted dialog adds no row without a band.
  void station_add_with_every_band_used()
  {
    Station station;
    Bands bands;
    StationList::Stations every;
    // One station per row of the Bands model, with no antenna.
    for (int row = 0; row < bands.rowCount(); ++row)
      every << StationList::Station {bands.index(row, 0).data().toString(), 0, QString {}};
    QVERIFY(every.size() > 10);
    station.store("stations", every);
    int offered {-1};
    bool ok_enabled {true};
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        auto *stations = child<QTableView>(dialog, "stations_table_view");
        QCOMPARE(stations->model()->rowCount(), every.size());
        answer_next_dialog([&](QDialog *add) {
          offered = add->findChild<QComboBox *>(QStringLiteral("band_combo_box"))->count();
          for (auto *button : add->findChild<QDialogButtonBox *>()->buttons())
            if (button->text() == QLatin1String("&OK"))
              ok_enabled = button->isEnabled();
          // With OK disabled, Return does not close the dialog; it is then accepted directly, and
          // still no row is added.
          QTest::keyClick(add, Qt::Key_Return);
          QVERIFY(add->isVisible());
          add->accept();
        });
        action(stations, QStringLiteral("&Insert ..."))->trigger();
        QCOMPARE(station_rows(stations), every);
        press(dialog, QDialogButtonBox::Ok);
      });
      c.exec();
    });
    QCOMPARE(offered, 0);
    QVERIFY(!ok_enabled);
    QCOMPARE(station.stored<StationList::Stations>("stations").size(), every.size());
  }

  // Rows of the working table dropped on the station table add one row per
  // band without one.
  void working_rows_dropped_on_stations()
  {
    Station station;
    Item const ft4_20m {14080000, Modes::FT4, IARURegions::ALL, false};
    station.store_frequencies(Items {ft8_20m, ft4_20m, ft4_40m});
    station.store("stations",
                  StationList::Stations {{QStringLiteral("40m"), 0, QStringLiteral("Dipole")}});
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        auto *working = child<QTableView>(dialog, "frequencies_table_view");
        auto *stations = child<QTableView>(dialog, "stations_table_view");
        QModelIndexList dragged;
        // Three cells of every row are dragged, and the model's mimeData encodes them as the
        // working table's own drag would.
        for (int row = 0; row < working->model()->rowCount(); ++row)
          for (int column = 0; column < 3; ++column)
            dragged << working->model()->index(row, column);
        std::unique_ptr<QMimeData> data {working->model()->mimeData(dragged)};
        // Dropped below the rows. 40m already has a row; both 20m rows yield a single new 20m row
        // with no antenna.
        QVERIFY(drop_on(stations, {}, FrequencyList_v2::mime_type,
                        data->data(FrequencyList_v2::mime_type)));
        QCOMPARE(station_rows(stations),
                 (StationList::Stations {{QStringLiteral("40m"), 0, QStringLiteral("Dipole")},
                                         {QStringLiteral("20m"), 0, QString {}}}));
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
  }

  // What another program drops on the station table is read only as far
  // as it makes sense: frequencies outside every band, junk and texts past
  // the last row add nothing; a text is one line of bounded length.
  void foreign_drops_on_stations_data()
  {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("column");  // the cell of row 0 dropped on, -1 below the rows
    QTest::addColumn<QStringList>("bands");
    QTest::addColumn<QStringList>("antennas");
    // The table shows 40m above 20m.
    QStringList const bands {QStringLiteral("40m"), QStringLiteral("20m")};
    QStringList const antennas {QStringLiteral("Dipole"), QStringLiteral("Yagi")};
    // Writes each value in turn to one QDataStream, through an initializer_list expansion, so the
    // data can mix types and counts.
    auto const stream = [](auto const &...values) {
      QByteArray bytes;
      QDataStream out {&bytes, QIODevice::WriteOnly};
      (void)std::initializer_list<int> {((out << values), 0)...};
      return bytes;
    };
    QString const frequencies = FrequencyList_v2::mime_type;
    QString const texts = StationList::mime_type;
    // 0 Hz and 5 Hz lie in no band and add nothing.
    QTest::newRow("outside every band") << frequencies
                                        << stream(Item {0, Modes::FT8, IARURegions::ALL, false},
                                                  Item {5, Modes::FT8, IARURegions::ALL, false})
                                        << -1 << bands << antennas;
    // 21.074 MHz adds a 15m row with no antenna; the 64 bytes of 0xff after it add nothing.
    QTest::newRow("a band and junk")
        << frequencies
        << stream(Item {21074000, Modes::FT8, IARURegions::ALL, false}) + QByteArray(64, '\xff')
        << -1 << (bands + QStringList {QStringLiteral("15m")})
        << (antennas + QStringList {QString {}});
    QTest::newRow("junk only") << frequencies << QByteArray(4096, '\xff') << -1 << bands
                               << antennas;
    // Dropped on row 0, column 2: the texts replace antennas row by row from there, and the third
    // text, which has no row, is dropped.
    QTest::newRow("more texts than rows")
        << texts
        << stream(QStringLiteral("Beam"), QStringLiteral("Loop"), QStringLiteral("Vertical")) << 2
        << bands << (QStringList {QStringLiteral("Beam"), QStringLiteral("Loop")});
    // The newline becomes a space and the text is cut to 256 characters: "Long Wire" is 9, plus
    // 247 x's.
    QTest::newRow("a long text on two lines")
        << texts << stream(QStringLiteral("Long\nWire") + QString(1000, QLatin1Char('x'))) << 2
        << bands
        << (QStringList {QStringLiteral("Long Wire") + QString(256 - 9, QLatin1Char('x')),
                         QStringLiteral("Yagi")});
    // A length claimed beyond the bytes present changes nothing.
    QTest::newRow("a text of a length beyond the data")
        << texts << QByteArray::fromHex("7ffffffe0041") << 2 << bands << antennas;
  }

  void foreign_drops_on_stations()
  {
    QFETCH(QString, type);
    QFETCH(QByteArray, bytes);
    QFETCH(int, column);
    QFETCH(QStringList, bands);
    QFETCH(QStringList, antennas);
    Station station;
    station.store("stations",
                  StationList::Stations {{QStringLiteral("40m"), 0, QStringLiteral("Dipole")},
                                         {QStringLiteral("20m"), 0, QStringLiteral("Yagi")}});
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        auto *stations = child<QTableView>(dialog, "stations_table_view");
        auto *model = stations->model();
        drop_on(stations, column < 0 ? QModelIndex {} : model->index(0, column), type, bytes);
        QStringList shown_bands;
        QStringList shown_antennas;
        for (int row = 0; row < model->rowCount(); ++row) {
          shown_bands << model->index(row, StationList::band_column).data().toString();
          shown_antennas << model->index(row, StationList::description_column).data().toString();
        }
        QCOMPARE(shown_bands, bands);
        QCOMPARE(shown_antennas, antennas);
        press(dialog, QDialogButtonBox::Cancel);
      });
      c.exec();
    });
  }

  // The macro page: the entry line takes the message characters, at most
  // 19, in upper case; Add refuses a blank line; an in-place edit follows
  // the same rules; the button deletes the selected rows, the menu entry
  // also the current one. OK makes the list live, Cancel forgets it.
  void macros_edit_data()
  {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
  }

  void macros_edit()
  {
    QFETCH(bool, ok);
    Station station;
    QStringList const six {QStringLiteral("M0"), QStringLiteral("M1"), QStringLiteral("M2"),
                           QStringLiteral("M3"), QStringLiteral("M4"), QStringLiteral("M5")};
    station.store("Macros", six);
    QStringList edited;
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        auto *list = child<QListView>(dialog, "macros_list_view");
        auto *model = list->model();
        auto *line = child<QLineEdit>(dialog, "add_macro_line_edit");
        auto *add = child<QPushButton>(dialog, "add_macro_push_button");
        auto *remove = child<QPushButton>(dialog, "delete_macro_push_button");
        QCOMPARE(list_rows(model), six);

        // Deleting rows 1, 3 and 4 leaves 0, 2 and 5 in their order.
        list->clearSelection();
        // The selection order 4, 1, 3 does not matter; rows go by position.
        for (int row : {4, 1, 3})
          list->selectionModel()->select(model->index(row, 0), QItemSelectionModel::Select);
        remove->click();
        QCOMPARE(list_rows(model),
                 (QStringList {QStringLiteral("M0"), QStringLiteral("M2"), QStringLiteral("M5")}));
        // Nothing selected: the button does nothing, the menu entry takes
        // the current row.
        list->clearSelection();
        // NoUpdate makes row 1 current without selecting it.
        list->selectionModel()->setCurrentIndex(model->index(1, 0), QItemSelectionModel::NoUpdate);
        remove->click();
        QCOMPARE(model->rowCount(), 3);
        action(list, QStringLiteral("&Delete"))->trigger();
        QCOMPARE(list_rows(model), (QStringList {QStringLiteral("M0"), QStringLiteral("M5")}));

        // Letters outside the alphabet are refused, the rest upper-cased
        // when the line is left, the length held at 19.
        QTest::keyClicks(line, QStringLiteral("cq, dx! test"));
        // The comma and exclamation mark are refused as typed; the case is left as typed until the
        // line is left.
        QCOMPARE(line->text(), QStringLiteral("cq dx test"));
        // Left with the Tab key (Return would also press the dialog's OK).
        QFocusEvent away {QEvent::FocusOut, Qt::TabFocusReason};
        QApplication::sendEvent(line, &away);
        QCOMPARE(line->text(), QStringLiteral("CQ DX TEST"));
        add->click();
        QCOMPARE(line->text(), QString {});
        QTest::keyClicks(line, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        // 26 letters are typed, and the line keeps 19.
        QCOMPARE(line->text().size(), 19);
        line->clear();
        // Empty or blank: a row each as it stands, the last one current;
        // both deleted again.
        add->click();
        QTest::keyClicks(line, QStringLiteral("   "));
        add->click();
        QCOMPARE(list_rows(model),
                 (QStringList {QStringLiteral("M0"), QStringLiteral("M5"),
                               QStringLiteral("CQ DX TEST"), QString {}, QStringLiteral("   ")}));
        QCOMPARE(list->currentIndex().row(), 4);
        list->clearSelection();
        for (int row : {3, 4})
          list->selectionModel()->select(model->index(row, 0), QItemSelectionModel::Select);
        remove->click();
        QCOMPARE(model->rowCount(), 3);

        // In place: the same alphabet and length, upper case, and an
        // emptied line keeps the macro.
        auto const edit = [list, model](int row, QString const &typed) {
          auto const cell = model->index(row, 0);
          list->setCurrentIndex(cell);
          list->edit(cell);
          auto *editor = list->viewport()->findChild<QLineEdit *>();
          QVERIFY(editor);
          editor->selectAll();
          QTest::keyClick(editor, Qt::Key_Delete);
          QTest::keyClicks(editor, typed);
          QTest::keyClick(editor, Qt::Key_Return);
        };
        // The comma is dropped, the rest upper-cased and cut to 19: "TU 73 ^ AND A LONG ",
        // trailing space included.
        edit(0, QStringLiteral("tu, 73 ^ and a long tail"));
        // An emptied edit keeps M5 as it was.
        edit(1, QString {});
        edited = list_rows(model);
        press(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
      });
      c.exec();
      QCOMPARE(c.macros()->stringList(), ok ? edited : six);
    });
    QCOMPARE(edited, (QStringList {QStringLiteral("TU 73 ^ AND A LONG "), QStringLiteral("M5"),
                                   QStringLiteral("CQ DX TEST")}));
    QCOMPARE(station.stored<QStringList>("Macros"), ok ? edited : six);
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
        // Row 3 moves above row 0; "@ #" rises to the top and the other four keep their order.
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
    // Runs only on the X11 platform plugin, which gives real windows to drag in.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("a mouse drag needs a window system");
    Station station;
    QStringList const moved {QStringLiteral("@ #"), QStringLiteral("@ TNX 73"),
                             QStringLiteral("TU ^ 73"), QStringLiteral("@ &"),
                             QStringLiteral("@ R#")};
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        // Tab 4 is Tx Macros, so the list is visible and has a laid-out viewport.
        dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"))->setCurrentIndex(4);
        auto *view = child<QListView>(dialog, "macros_list_view");
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto *port = view->viewport();
        auto *model = view->model();
        // From the middle of row 3 to just inside the top edge of row 0.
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
        // Moves of 4 and then 12 pixels upward; the second passes Qt's start-drag distance (10
        // pixels by default) and starts the drag.
        for (auto const step : {QPoint {0, -4}, QPoint {0, -12}})
          mouse(QEvent::MouseMove, from + step, Qt::NoButton, Qt::LeftButton);
        // Waits while the event loop finishes the drop and the model moves the row.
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

// Creates the application object and runs every private slot of the class as a test, with its data
// function where one exists.
QTEST_MAIN(TestSettingsLists)
#include "tst_settings_lists.moc"
