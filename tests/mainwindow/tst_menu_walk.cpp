// SPDX-License-Identifier: GPL-3.0-or-later
// The walk over the decoder menus reaches every option, however deep its
// submenu, and nothing else.

#include <QAction>
#include <QMenu>
#include <QtTest>

#include "mainwindow/look/style/menu_walk.h"

class TestMenuWalk : public QObject
{
  Q_OBJECT

private slots:
  void visits_every_option_in_menu_order()
  {
    QMenu top;
    top.addAction(QStringLiteral("a"));
    top.addSeparator();
    auto *sub = top.addMenu(QStringLiteral("sub"));
    sub->addAction(QStringLiteral("b"));
    auto *deeper = sub->addMenu(QStringLiteral("deeper"));
    deeper->addAction(QStringLiteral("c"));
    deeper->addSeparator();
    sub->addAction(QStringLiteral("d"));
    top.addMenu(QStringLiteral("empty"));
    top.addAction(QStringLiteral("e"));
    QStringList seen;
    menu_walk::each_action(&top, [&](QAction *action) { seen << action->text(); });
    QCOMPARE(seen, (QStringList {"a", "b", "c", "d", "e"}));
  }
};

QTEST_MAIN(TestMenuWalk)
#include "tst_menu_walk.moc"
