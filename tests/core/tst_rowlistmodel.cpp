// SPDX-License-Identifier: GPL-3.0-or-later
// The row handling both editable tables stand on, under Qt's model checker:
// every change announced as it happens, nothing announced that does not.

#include <climits>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "core/rowlistmodel.h"

namespace
{
  // The smallest table over the rows: one text a row, shown in two columns.
  class Notes final : public RowListModel<QString>
  {
  public:
    explicit Notes(QStringList rows)
      : RowListModel {2, std::move(rows), nullptr}
    {}

    QVariant data(QModelIndex const &index, int role) const override
    {
      // holds() rejects an invalid index and any row or column past the table, as cells_held
      // checks, so the at() below never reads past the list. Every other role gets an empty
      // QVariant, and both columns show the same text.
      if (!holds(index) || role != Qt::DisplayRole)
        return {};
      return rows().at(index.row());
    }

    // Any index at all, as a stale one kept by a view may be.
    QModelIndex any_cell(int row, int column) const { return createIndex(row, column); }
  };

  // Every announcement of the model, in order, as "name(first,last)".
  struct Announcements
  {
    explicit Announcements(QAbstractItemModel *model)
    {
      // note makes one recording slot per signal name. These connections have no context object,
      // so this struct must outlive every signal the model can still send.
      auto const note = [this](char const *name) {
        return [this, name](QModelIndex const &, int first, int last) {
          seen << QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(first).arg(last);
        };
      };
      // Only the "about to" signals are recorded, so each entry is written before the change
      // lands. The span is inclusive: inserting 2 rows at row 1 is recorded as "insert(1,2)".
      QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, note("insert"));
      QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, note("remove"));
      QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset,
                       [this] { seen << QStringLiteral("reset"); });
    }
    QStringList seen;
  };
}

class TestRowListModel : public QObject
{
  Q_OBJECT

private slots:
  // Insertions and removals through the model interface that views and
  // proxies use; a refused one leaves rows and views untouched.
  void insert_and_remove_data()
  {
    // The seen column also serves as the expected result: an empty list means the call must return
    // false.
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("under_row");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("seen");

    QStringList const abc {"a", "b", "c"};
    QTest::newRow("insert in the middle")
        << true << 1 << 2 << false << QStringList {"a", "", "", "b", "c"}
        << QStringList {"insert(1,2)"};
    QTest::newRow("insert at the end") << true << 3 << 1 << false << QStringList {"a", "b", "c", ""}
                                       << QStringList {"insert(3,3)"};
    // With three rows, insert positions run from 0 to 3, so both -1 and 4 are refused.
    QTest::newRow("insert before the start") << true << -1 << 1 << false << abc << QStringList {};
    QTest::newRow("insert past the end") << true << 4 << 1 << false << abc << QStringList {};
    QTest::newRow("insert nothing") << true << 0 << 0 << false << abc << QStringList {};
    // The model is flat, so any valid parent is refused.
    QTest::newRow("insert under a row") << true << 0 << 1 << true << abc << QStringList {};
    QTest::newRow("remove the middle")
        << false << 1 << 1 << false << QStringList {"a", "c"} << QStringList {"remove(1,1)"};
    QTest::newRow("remove the tail")
        << false << 1 << 2 << false << QStringList {"a"} << QStringList {"remove(1,2)"};
    QTest::newRow("remove before the start") << false << -1 << 1 << false << abc << QStringList {};
    // Row 2 plus a count of 2 would reach row 3, which does not exist.
    QTest::newRow("remove past the end") << false << 2 << 2 << false << abc << QStringList {};
    QTest::newRow("remove from the end") << false << 3 << 1 << false << abc << QStringList {};
    // Here row + count would overflow int, and the call must still be refused without announcing
    // anything.
    QTest::newRow("remove a count no table holds")
        << false << 1 << INT_MAX << false << abc << QStringList {};
    QTest::newRow("remove nothing") << false << 0 << 0 << false << abc << QStringList {};
    QTest::newRow("remove under a row") << false << 0 << 1 << true << abc << QStringList {};
  }

  void insert_and_remove()
  {
    QFETCH(bool, insert);
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(bool, under_row);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, seen);
    Notes model {{"a", "b", "c"}};
    // The checker is attached before the call, so it compares every signal with rowCount before
    // and after the change.
    QAbstractItemModelTester checker {&model,
                                      QAbstractItemModelTester::FailureReportingMode::QtTest};
    Announcements heard {&model};
    // index(0, 0) is valid here, so the parent is a real row.
    auto const parent = under_row ? model.index(0, 0) : QModelIndex {};
    bool const done =
        insert ? model.insertRows(row, count, parent) : model.removeRows(row, count, parent);
    // The call succeeds exactly when something was announced.
    QCOMPARE(done, !seen.isEmpty());
    QCOMPARE(model.rows(), rows);
    QCOMPARE(model.rowCount(), rows.size());
    QCOMPARE(heard.seen, seen);
  }

  // The table's own calls: appends announce exactly the new rows, a
  // replacement is a reset and hands back what was there.
  void append_and_replace()
  {
    Notes model {{"a"}};
    QAbstractItemModelTester checker {&model,
                                      QAbstractItemModelTester::FailureReportingMode::QtTest};
    Announcements heard {&model};

    // append_row returns the column 0 index of the new row, here row 1.
    auto const added = model.append_row("b");
    QCOMPARE(added, model.index(1, 0));
    QCOMPARE(added.data().toString(), QStringLiteral("b"));
    // An empty append announces nothing, so only two insertions are heard: "insert(1,1)" and
    // "insert(2,3)".
    model.append_rows({});
    model.append_rows({"c", "d"});
    QCOMPARE(model.rows(), (QStringList {"a", "b", "c", "d"}));
    QCOMPARE(heard.seen, (QStringList {"insert(1,1)", "insert(2,3)"}));

    heard.seen.clear();
    // replace_rows returns the old rows and sends a single reset, not removals and insertions.
    QCOMPARE(model.replace_rows({"x"}), (QStringList {"a", "b", "c", "d"}));
    QCOMPARE(model.rows(), QStringList {"x"});
    QCOMPARE(heard.seen, QStringList {"reset"});
  }

  void cells_held_data()
  {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("held");
    QTest::newRow("first cell") << 0 << 0 << true;
    QTest::newRow("last cell") << 1 << 1 << true;
    QTest::newRow("past the rows") << 2 << 0 << false;
    QTest::newRow("past the columns") << 0 << 2 << false;
    QTest::newRow("no cell") << -1 << -1 << false;
  }

  void cells_held()
  {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, held);
    Notes model {{"a", "b"}};
    // any_cell builds indexes that index() would refuse, so holds() is also tried on cells past
    // the table. A negative row stands for the invalid index.
    auto const cell = row < 0 ? QModelIndex {} : model.any_cell(row, column);
    QCOMPARE(model.holds(cell), held);
    QCOMPARE(model.data(cell, Qt::DisplayRole).isValid(), held);
    // A valid parent has no rows and no columns, because the list has only one level.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QCOMPARE(model.columnCount(model.index(0, 0)), 0);
    QCOMPARE(model.columnCount(), 2);
  }
};

QTEST_GUILESS_MAIN(TestRowListModel)
#include "tst_rowlistmodel.moc"
