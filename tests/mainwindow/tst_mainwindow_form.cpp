// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>
#include <QUiLoader>

#include <memory>

#include "decodes/displaytext.h"
#include "form_tables.h"
#include "mainwindow/cycle/window_settings.h"
#include "mainwindow/look/style/reserved_label.h"
#include "mainwindow/mainwindow.h"
#include "widgets/signalmeter.h"

namespace
{
  // Shared by the free handler and WarningCatcher, because a plain message handler has no object
  // to keep state in. A catcher built while another lives clears what the first has collected.
  QStringList g_warnings;

  // Keeps every message above debug and info level: warnings, criticals and fatals. It does not
  // call the handler it replaced, so while it is installed those messages go only to the list and
  // are not printed.
  void recordWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
  {
    if (type != QtDebugMsg && type != QtInfoMsg)
      g_warnings << message;
  }

  // Collects every warning while it lives, so that a test can fail on one.
  class WarningCatcher
  {
  public:
    // The list is cleared before the handler goes in, so messages from earlier tests or earlier
    // catchers cannot count against this one. The handler it replaces is kept so the destructor
    // can put it back.
    WarningCatcher()
    {
      g_warnings.clear();
      m_previous = qInstallMessageHandler(recordWarnings);
    }
    // Restoring the saved handler ends recording, so take the warnings before the catcher leaves
    // scope. The list itself stays filled until the next catcher clears it.
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    // Returns a copy, so a caller holds a snapshot that later messages do not change.
    QStringList warnings() const { return g_warnings; }

  private:
    QtMessageHandler m_previous;
  };

  // A window whose slot names no object of its form: the case the catcher
  // must see, or a silent catcher would let a misspelt slot through.
  class MisspeltWindow : public QMainWindow
  {
    Q_OBJECT
  public:
    MisspeltWindow()
    {
      // Parented to the window, so connectSlotsByName sees it among the window's children under
      // the name "actionOpen".
      auto *action = new QAction(this);
      action->setObjectName("actionOpen");
      // No child is named "actionOpenn", so Qt reports the slot below as unmatched. That report is
      // the single warning catcherSeesAMisspeltSlot expects.
      QMetaObject::connectSlotsByName(this);
    }
  private slots:
    void on_actionOpenn_triggered() {}
  };

  // Answers every lookup with the source text, records what was asked, and
  // turns "Ctrl+O" into "Ctrl+Shift+O" to show that a translation applies.
  class RecordingTranslator : public QTranslator
  {
  public:
    // Disambiguation and plural count are ignored. Every lookup is recorded before answering, so a
    // test can count how often a text was asked for and under which context.
    QString translate(const char *context, const char *source, const char * = nullptr,
                      int = -1) const override
    {
      // asked is mutable because translate is a const override.
      asked << qMakePair(QString(context), QString::fromUtf8(source));
      // Wrapping in QByteArray compares the text, not the pointer. Ctrl+W is also mapped, so if
      // the Wait and Call shortcut were ever passed through translation, its key would change and
      // the test would notice.
      if (QByteArray(source) == "Ctrl+O" || QByteArray(source) == "Ctrl+W")
        return "Ctrl+Shift+O";
      return QString::fromUtf8(source);
    }
    mutable QList<QPair<QString, QString>> asked;
  };

  // Designer's own reader, making the program's classes where the form
  // promotes a widget, so that what it builds compares class for class.
  class FormReader : public QUiLoader
  {
  public:
    // Only the three promoted class names are built here. Every other class goes to QUiLoader's
    // own factory, which also names the widget.
    QWidget *createWidget(const QString &className, QWidget *parent, const QString &name) override
    {
      QWidget *widget = nullptr;
      if (className == "DisplayText")
        widget = new DisplayText(parent);
      else if (className == "SignalMeter")
        widget = new SignalMeter(parent);
      else if (className == "ReservedLabel")
        widget = new ReservedLabel(parent);
      else
        return QUiLoader::createWidget(className, parent, name);
      // QUiLoader is bypassed for these classes, so the name must be set here. Without it
      // namedClasses would skip the widget as unnamed, and the comparison with the window would
      // miss it.
      widget->setObjectName(name);
      return widget;
    }
  };

  // Object name -> class of every named widget, layout and action below root.
  QMap<QString, QString> namedClasses(QObject *root)
  {
    // Objects that are unnamed, or whose names start with "qt_" or "_q_", are skipped. This leaves
    // only the form's own names. The map is keyed by name, so a second object with the same name
    // replaces the first.
    QMap<QString, QString> classes;
    for (QObject *o : root->findChildren<QObject *>()) {
      const QString name = o->objectName();
      if (name.isEmpty() || name.startsWith("qt_") || name.startsWith("_q_"))
        continue;
      // Same rule as className below: without the dynamic_cast, a ReservedLabel would report the
      // class name of its base.
      classes.insert(name, dynamic_cast<ReservedLabel *>(o) ? QString("ReservedLabel")
                                                            : o->metaObject()->className());
    }
    return classes;
  }

  // The search is recursive. Null comes back both when nothing has the name and when several
  // objects share it, so a single null check in the tests catches missing and duplicated names
  // alike.
  QObject *named(QObject *root, const QString &name)
  {
    const auto found = root->findChildren<QObject *>(name);
    return found.size() == 1 ? found.first() : nullptr;
  }

  // The nearest ancestor with a name of the program's own, skipping the
  // internal widgets Qt puts between a tab widget and its pages.
  QString namedParent(QObject *object)
  {
    // Starts at the parent, so the object's own name never counts. Returns an empty string when no
    // ancestor has a name of the program's own.
    QObject *p = object->parent();
    while (p && (p->objectName().isEmpty() || p->objectName().startsWith("qt_")))
      p = p->parent();
    return p ? p->objectName() : QString();
  }

  // Qt's own parts of a control (a tab bar's scroll buttons, a spin box's
  // editor) are named "qt_..." or sit below such a part; the pages of a tab
  // widget sit below its stack, which is no part of a control.
  bool insideQtInternals(QObject *object)
  {
    // The walk includes the object itself. A QStackedWidget with a "qt_" name is passed over, so
    // tab pages below the tab widget's stack still count as the form's own.
    for (QObject *o = object; o; o = o->parent())
      if (o->objectName().startsWith("qt_") && !qobject_cast<QStackedWidget *>(o))
        return true;
    return false;
  }

  QString className(QObject *object)
  {
    // ReservedLabel has no meta-object of its own.
    if (dynamic_cast<ReservedLabel *>(object))
      return "ReservedLabel";
    return object->metaObject()->className();
  }

  // Separators become "-", submenus give the submenu's object name, and other entries give the
  // action's name. This matches the comma-separated entries of form_tables::menus.
  QStringList menuEntries(QMenu *menu)
  {
    QStringList entries;
    for (QAction *a : menu->actions()) {
      if (a->isSeparator())
        entries << "-";
      else if (a->menu())
        entries << a->menu()->objectName();
      else
        entries << a->objectName();
    }
    return entries;
  }

  // methodOffset skips inherited methods, so only methods declared by the class itself are
  // searched. Matching by prefix finds a by-name slot for any signal of the object, since the
  // prefix ends at the underscore before the signal name.
  bool hasSlot(const QMetaObject *meta, const QByteArray &prefix)
  {
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
      if (meta->method(i).methodSignature().startsWith(prefix))
        return true;
    return false;
  }

  // QObject keeps the count of a signal's receivers to itself; a class that
  // makes it public names it for a pointer to the member.
  struct ReceiverCount : QAction
  {
    using QAction::receivers;
  };

  // A concern that owns an action connects its signal itself rather than
  // through a slot by name. A family's group listens to each member's
  // triggered signal: that one is the family's handler, not the member's.
  bool wiredByOwner(QAction *action, char const *signal)
  {
    // receivers is protected in QObject. The using-declaration in ReceiverCount makes it nameable,
    // and the pointer's type is a QObject member, so it can be applied to any QAction.
    // ReceiverCount is never instantiated.
    int (QObject::*count)(char const *) const = &ReceiverCount::receivers;
    // QActionGroup listens to each member's triggered signal, so for a grouped action one
    // triggered receiver is the group's own. For example, a grouped action with two triggered
    // receivers gives 2 > 1, which is true; with only the group's connection it gives 1 > 1, which
    // is false.
    auto const group = action->actionGroup() && qstrcmp(signal, SIGNAL(triggered())) == 0 ? 1 : 0;
    // Any connection counts here, including one made by connectSlotsByName. For an action that
    // also has a by-name slot, the result is true either way.
    return (action->*count)(signal) > group;
  }

  // The signal the form table says the action is handled on, connected by
  // the concern that owns the action.
  bool wiredByItsOwner(QAction *action)
  {
    // An action missing from the table, or whose row names neither triggered nor toggled, yields
    // false. If several rows share a name, the first one that names triggered or toggled decides.
    for (auto const &row : form_tables::actions)
      if (action->objectName() == QLatin1String(row.name)) {
        if (qstrcmp(row.slot, "triggered") == 0)
          return wiredByOwner(action, SIGNAL(triggered()));
        if (qstrcmp(row.slot, "toggled") == 0)
          return wiredByOwner(action, SIGNAL(toggled(bool)));
      }
    return false;
  }

  // An on/off option of the window's record is wired on toggled through the
  // one binding over the option table rather than a slot by name.
  bool boundToRecord(char const *name)
  {
    // Compares the shown name of each bound option with the action's object name; exact match
    // only.
    for (auto const &option : window_settings::bound_options())
      if (qstrcmp(option.shown, name) == 0)
        return true;
    return false;
  }

  // The AutoSeq call modes and Wait and Call are wired on toggled by the
  // automation itself, with the form, rather than by a slot by name.
  bool wiredByConcern(char const *name)
  {
    // A fixed list of object names. Any action not named here is not treated as wired by the
    // automation.
    for (char const *wired : {"actionCallNone", "actionCallFirst", "actionCallMid", "actionCallEnd",
                              "actionWait_and_Call"})
      if (qstrcmp(wired, name) == 0)
        return true;
    return false;
  }

  // An option whose action no handler follows: the concern that acts on it
  // reads the action where it decides.
  bool readWhereUsed(char const *name)
  {
    // Only this one action is exempt from having a handler.
    return qstrcmp(name, "actionUse_TX_frequency_jumps") == 0;
  }
}

// m_window is built once in initTestCase and shared by most tests, which QtTest runs in
// declaration order. Tests that trigger or toggle behaviour build a MainWindow of their own. The
// two that change the shared window put it back before they end, so later tests still see its
// starting state.
class TestMainWindowForm : public QObject
{
  Q_OBJECT

  std::unique_ptr<MainWindow> m_window;
  // The form as Designer reads it, without the window's code behind it.
  std::unique_ptr<QWidget> m_form;
  // Filled once in initTestCase. buildsWithoutWarning checks it later, because the shared window
  // is never rebuilt.
  QStringList m_constructionWarnings;

  // Looks the name up in the shared window through named, so a duplicate fails like a missing
  // name. qFatal ends the whole run rather than one test, and its message gives the expected class
  // and name.
  template <typename T>
  T *get(const char *name)
  {
    auto *object = qobject_cast<T *>(named(m_window.get(), name));
    if (!object)
      qFatal("no unique %s named %s", T::staticMetaObject.className(), name);
    return object;
  }

private slots:
  // The catcher is scoped to this function. Only the window's construction messages are kept,
  // although the form loading below also runs while the catcher is installed.
  void initTestCase()
  {
    WarningCatcher catcher;
    m_window.reset(new MainWindow);
    m_constructionWarnings = catcher.warnings();
    // KOVA_FORM_FILE is a macro naming the form file. The test reads the same file the window is
    // built from.
    QFile file(QStringLiteral(KOVA_FORM_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    FormReader reader;
    // The loaded widget has no parent, and unique_ptr owns it. Load errors come back as a null
    // pointer, with the text in errorString.
    m_form.reset(reader.load(&file));
    QVERIFY2(m_form, qPrintable(reader.errorString()));
  }

  void catcherSeesAMisspeltSlot()
  {
    // Exactly one message is expected: the unmatched slot. This proves the catcher hears
    // connectSlotsByName, so the empty list in buildsWithoutWarning is not just silence.
    WarningCatcher catcher;
    MisspeltWindow window;
    QCOMPARE(catcher.warnings().size(), 1);
    QVERIFY(catcher.warnings().first().contains("on_actionOpenn_triggered"));
  }

  void buildsWithoutWarning()
  {
    // connectSlotsByName warns about every on_ slot whose object or signal is
    // missing from the form: none may be left.
    QCOMPARE(m_constructionWarnings, QStringList());
  }

  // Takes every method the window declares that starts with "on_" and checks that some unique
  // object carries the name the slot refers to.
  void everyNameSlotHasItsObject()
  {
    // Counterpart of the check above: each on_ slot names a real form object.
    const QMetaObject *meta = m_window->metaObject();
    QStringList orphans;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
      const QByteArray sig = meta->method(i).methodSignature();
      if (!sig.startsWith("on_"))
        continue;
      // Strips "on_" and the argument list. For example, "on_actionWait_and_Call_triggered()"
      // gives "actionWait_and_Call_triggered".
      const QString rest = QString::fromLatin1(sig.mid(3, sig.indexOf('(') - 3));
      bool found = false;
      // Object names may contain underscores, so each underscore is tried as the split point,
      // starting from the right. For "actionWait_and_Call_triggered", the first cut tries
      // "actionWait_and_Call", which is found. An underscore at position 0 is never tried.
      for (int cut = rest.lastIndexOf('_'); cut > 0 && !found; cut = rest.lastIndexOf('_', cut - 1))
        found = named(m_window.get(), rest.left(cut)) != nullptr;
      if (!found)
        orphans << QString::fromLatin1(sig);
    }
    QCOMPARE(orphans, QStringList());
  }

  // A fresh window is built with the recording translator installed, so every text the window
  // translates during construction is recorded. The translator is removed right away, so later
  // windows build untranslated.
  void textsAreTranslatedOnceInTheirContext()
  {
    RecordingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    MainWindow window;
    QCoreApplication::removeTranslator(&translator);
    QSet<QString> contexts;
    QStringList sources;
    for (const auto &pair : translator.asked) {
      // Qt's widgets ask for their own texts (QShortcut, QTabBar).
      if (pair.first.startsWith('Q'))
        continue;
      // Contexts go into a set, so the join at the check below can equal "MainWindow" only when no
      // other context of the program's own was used.
      contexts << pair.first;
      sources << pair.second;
    }
    QCOMPARE(QStringList(contexts.values()).join(","), QString("MainWindow"));
    QVERIFY(sources.contains("KOVA"));
    QVERIFY(sources.contains("Open"));
    QVERIFY(sources.contains("Alt+F4"));
    QVERIFY(sources.contains("FT* decode bandwidth"));
    QVERIFY(sources.contains("Tx &1"));
    // One request for "Ctrl+O" means the window translates its texts once, not again on a second
    // pass.
    QCOMPARE(sources.count("Ctrl+O"), 1);
    // The Wait and Call shortcut is the one text no translation may change.
    QVERIFY(!sources.contains("Ctrl+W"));
    auto *wait = window.findChild<QAction *>("actionWait_and_Call");
    auto *open = window.findChild<QAction *>("actionOpen");
    // Ctrl+W is never asked for, so the recording translator cannot turn it into Ctrl+Shift+O.
    // Open's shortcut shows that a translated value is what the window applies.
    QCOMPARE(wait->shortcut(), QKeySequence("Ctrl+W"));
    QCOMPARE(open->shortcut(), QKeySequence("Ctrl+Shift+O"));
  }

  void designerReadsTheSameForm()
  {
    QFile file(QStringLiteral(KOVA_FORM_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    FormReader reader;
    // The catcher is made after the file is opened and lives through the load, so any warning from
    // the loader itself fails the test.
    WarningCatcher catcher;
    std::unique_ptr<QWidget> loaded(reader.load(&file));
    QVERIFY2(loaded, qPrintable(reader.errorString()));
    QCOMPARE(catcher.warnings(), QStringList());
    QMap<QString, QString> built = namedClasses(m_window.get());
    QMap<QString, QString> read = namedClasses(loaded.get());
    // Guards against both maps being trivially alike. One action, one widget and one menu must be
    // present in what the window built.
    QVERIFY(built.contains("actionOpen") && built.contains("txb6") &&
            built.contains("menuFT2_bg_ensemble"));
    // Comparing the keys first gives a readable difference when names differ, before the full map
    // compares classes too.
    QCOMPARE(read.keys(), built.keys());
    QCOMPARE(read, built);
    QCOMPARE(loaded->windowTitle(), QString("KOVA"));
  }

  void window()
  {
    QCOMPARE(m_window->objectName(), QString("MainWindow"));
    QCOMPARE(m_window->windowTitle(), QString("KOVA"));
    QCOMPARE(m_window->size(), QSize(814, 514));
    QCOMPARE(m_window->minimumSize(), QSize(733, 422));
    QCOMPARE(m_window->maximumSize(), QSize(16777215, 16777215));
    QCOMPARE(m_window->iconSize(), QSize(24, 24));
    QCOMPARE(m_window->styleSheet(), QString());
    QCOMPARE(m_window->centralWidget()->objectName(), QString("centralWidget"));
    QCOMPARE(m_window->menuBar()->objectName(), QString("menuBar"));
    QCOMPARE(m_window->statusBar()->objectName(), QString("statusBar"));
    // At most two children, and no QLabel below the status bar, means nothing is added to it at
    // construction.
    QVERIFY(m_window->statusBar()->children().size() <= 2);  // its own layout only
    QVERIFY(m_window->statusBar()->findChildren<QLabel *>().isEmpty());
  }

  void tree_data()
  {
    // Only the row index is passed. Each row is named after its node, so a failure reports which
    // node is wrong.
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(form_tables::tree)); ++i)
      QTest::newRow(form_tables::tree[i].name) << i;
  }

  // Three cases. A layout with no holder must be installed on the widget named as its parent. Any
  // other object must have that named parent. An object with a holder must also sit in the holder
  // at the expected place.
  void tree()
  {
    QFETCH(int, row);
    const form_tables::Node &node = form_tables::tree[row];
    QObject *object = named(m_window.get(), node.name);
    QVERIFY2(object, "missing or not unique");
    QCOMPARE(className(object), QString(node.cls));
    auto *layout = qobject_cast<QLayout *>(object);
    // An empty holder name means the node is not an item of another layout.
    if (layout && !*node.layout) {
      // Installed on its widget.
      QVERIFY(layout->parentWidget());
      QCOMPARE(layout->parentWidget()->objectName(), QString(node.parent));
      // Checks that the widget's own layout is this one, not just that the layout is parented to
      // it.
      QCOMPARE(layout->parentWidget()->layout(), layout);
      return;
    }
    // Layouts skip the parent check, since a layout held by another layout is checked only by its
    // place in the holder.
    if (!layout)
      QCOMPARE(namedParent(object), QString(node.parent));
    if (!*node.layout)
      return;
    auto *holder = qobject_cast<QLayout *>(named(m_window.get(), node.layout));
    QVERIFY(holder);
    int index = -1;
    // Scans every item and keeps the last match. An object that is not an item leaves -1.
    for (int i = 0; i < holder->count(); ++i) {
      QLayoutItem *item = holder->itemAt(i);
      if (item->widget() == object || item->layout() == object)
        index = i;
    }
    QVERIFY2(index >= 0, "not an item of its layout");
    // For a grid, the index is turned into a cell, and the row and column must match with a span
    // of one by one. Other layouts compare the item index itself.
    if (auto *grid = qobject_cast<QGridLayout *>(holder)) {
      int r, c, rs, cs;
      grid->getItemPosition(index, &r, &c, &rs, &cs);
      QCOMPARE(r, node.row);
      QCOMPARE(c, node.column);
      QCOMPARE(rs, 1);
      QCOMPARE(cs, 1);
    } else {
      QCOMPARE(index, node.index);
    }
  }

  void geometry_data()
  {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(form_tables::geometry)); ++i)
      QTest::newRow(form_tables::geometry[i].name) << i;
  }

  // Checks each widget listed in the geometry table against the sizes, policies and flags given
  // for it.
  void geometry()
  {
    QFETCH(int, row);
    const form_tables::Geometry &expected = form_tables::geometry[row];
    auto *widget = qobject_cast<QWidget *>(named(m_window.get(), expected.name));
    QVERIFY(widget);
    // An empty horizontal policy means the row gives no size policy, and all four policy checks
    // are skipped.
    if (*expected.hPolicy) {
      const QSizePolicy policy = widget->sizePolicy();
      const QMetaEnum policies = QMetaEnum::fromType<QSizePolicy::Policy>();
      // Policies are compared by enum key name, so a failure prints names such as "Expanding"
      // rather than numbers.
      QCOMPARE(policies.valueToKey(policy.horizontalPolicy()), expected.hPolicy);
      QCOMPARE(policies.valueToKey(policy.verticalPolicy()), expected.vPolicy);
      QCOMPARE(policy.horizontalStretch(), expected.hStretch);
      QCOMPARE(policy.verticalStretch(), expected.vStretch);
    }
    QCOMPARE(widget->minimumSize(), QSize(expected.minWidth, expected.minHeight));
    QCOMPARE(widget->maximumSize(), QSize(expected.maxWidth, expected.maxHeight));
    // flags is a space-separated list of words. A word with one "=" names an integer property and
    // its value.
    const QStringList flags = QString(expected.flags).split(' ', Qt::SkipEmptyParts);
    auto *button = qobject_cast<QAbstractButton *>(widget);
    // Radio buttons and check boxes are left out of the checkable test. "checked" is still tested
    // for them.
    if (button && !qobject_cast<QRadioButton *>(widget) && !qobject_cast<QCheckBox *>(widget))
      QCOMPARE(button->isCheckable(), flags.contains("checkable"));
    if (button)
      QCOMPARE(button->isChecked(), flags.contains("checked"));
    QCOMPARE(widget->isEnabled(), !flags.contains("disabled"));
    QCOMPARE(widget->layoutDirection(), flags.contains("rtl") ? Qt::RightToLeft : Qt::LeftToRight);
    QCOMPARE(widget->autoFillBackground(), flags.contains("fillbg"));
    // Only widgets marked "centred" must have exactly Qt::AlignCenter. Any other label must not be
    // centred horizontally.
    if (flags.contains("centred"))
      QCOMPARE(widget->property("alignment").toInt(), int(Qt::AlignCenter));
    else if (auto *label = qobject_cast<QLabel *>(widget))
      QVERIFY(!(label->alignment() & Qt::AlignHCenter));
    if (auto *combo = qobject_cast<QComboBox *>(widget))
      QCOMPARE(combo->isEditable(), flags.contains("editable"));
    // For example, a word "name=3" requires property "name" to read as the integer 3. Words
    // without "=", or with more than one, are ignored here.
    for (const QString &flag : flags) {
      const QStringList pair = flag.split('=');
      if (pair.size() == 2)
        QCOMPARE(widget->property(pair[0].toLatin1()).toInt(), pair[1].toInt());
    }
  }

  void layouts_data()
  {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(form_tables::layouts)); ++i)
      QTest::newRow(form_tables::layouts[i].name) << i;
  }

  void layouts()
  {
    QFETCH(int, row);
    // Checks each listed layout's margins, spacing and stretch factors.
    const form_tables::LayoutExpectation &expected = form_tables::layouts[row];
    auto *layout = qobject_cast<QLayout *>(named(m_window.get(), expected.name));
    QVERIFY(layout);
    const auto &m = expected.margins;
    // Margins are given in QMargins order: left, top, right, bottom.
    QCOMPARE(layout->contentsMargins(), QMargins(m[0], m[1], m[2], m[3]));
    // Parses "index=factor" pairs separated by commas. For example, "1=2" on a three-row grid
    // expects stretch 0, 2, 0, because value() yields 0 for any index not listed.
    auto factors = [](const char *text) {
      QHash<int, int> f;
      for (const QString &pair : QString(text).split(',', Qt::SkipEmptyParts))
        f.insert(pair.section('=', 0, 0).toInt(), pair.section('=', 1).toInt());
      return f;
    };
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
      // A negative expectation skips that check. spacing sets both directions, and hSpacing or
      // vSpacing then checks one direction on its own.
      if (expected.spacing >= 0) {
        QCOMPARE(grid->horizontalSpacing(), expected.spacing);
        QCOMPARE(grid->verticalSpacing(), expected.spacing);
      }
      if (expected.hSpacing >= 0)
        QCOMPARE(grid->horizontalSpacing(), expected.hSpacing);
      if (expected.vSpacing >= 0)
        QCOMPARE(grid->verticalSpacing(), expected.vSpacing);
      const auto rows = factors(expected.rowStretch);
      // Every row and column of the grid is checked, so a stretch the table does not list must be
      // 0.
      for (int r = 0; r < grid->rowCount(); ++r)
        QCOMPARE(grid->rowStretch(r), rows.value(r));
      const auto columns = factors(expected.columnStretch);
      for (int c = 0; c < grid->columnCount(); ++c)
        QCOMPARE(grid->columnStretch(c), columns.value(c));
    } else {
      auto *box = qobject_cast<QBoxLayout *>(layout);
      QVERIFY(box);
      // Box layouts always compare spacing and the stretch of each item, with no negative value
      // skipping a check.
      QCOMPARE(box->spacing(), expected.spacing);
      const auto items = factors(expected.stretch);
      for (int i = 0; i < box->count(); ++i)
        QCOMPARE(box->stretch(i), items.value(i));
    }
  }

  void palettes_data()
  {
    // Group and role are carried as int, and palettes casts them back. Row names include the
    // numeric group to keep them distinct.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");
    const QColor grey(205, 205, 205), cream(253, 237, 197), blue(159, 175, 213);
    const QColor dial(225, 225, 225), ink(0, 0, 255), plain(240, 240, 240);
    // Each decoded-text label shares its base and window colours between the active and inactive
    // groups, and has its own disabled colours.
    for (const char *name : {"decodedTextLabel", "decodedTextLabel2"}) {
      for (int g : {QPalette::Active, QPalette::Inactive}) {
        QTest::addRow("%s base %d", name, g)
            << name << g << int(QPalette::Base) << QColor(252, 252, 252);
        QTest::addRow("%s window %d", name, g) << name << g << int(QPalette::Window) << grey;
      }
      QTest::addRow("%s disabled base", name)
          << name << int(QPalette::Disabled) << int(QPalette::Base) << grey;
      QTest::addRow("%s disabled window", name)
          << name << int(QPalette::Disabled) << int(QPalette::Window) << grey;
    }
    for (int g : {QPalette::Active, QPalette::Inactive}) {
      QTest::addRow("label_6 base %d", g)
          << "label_6" << g << int(QPalette::Base) << QColor(255, 255, 255);
      QTest::addRow("label_6 window %d", g) << "label_6" << g << int(QPalette::Window) << cream;
      QTest::addRow("label_4 base %d", g)
          << "label_4" << g << int(QPalette::Base) << QColor(252, 252, 252);
      QTest::addRow("label_4 window %d", g) << "label_4" << g << int(QPalette::Window) << blue;
    }
    QTest::newRow("label_6 disabled")
        << "label_6" << int(QPalette::Disabled) << int(QPalette::Base) << cream;
    QTest::newRow("label_4 disabled")
        << "label_4" << int(QPalette::Disabled) << int(QPalette::Window) << blue;
    QTest::newRow("label_7 active")
        << "label_7" << int(QPalette::Active) << int(QPalette::Window) << cream;
    QTest::newRow("label_7 inactive")
        << "label_7" << int(QPalette::Inactive) << int(QPalette::Window) << plain;
    QTest::newRow("label_7 disabled")
        << "label_7" << int(QPalette::Disabled) << int(QPalette::Window) << plain;
    // Both labels get the same ink on the three text roles and the same ground on the three
    // background roles, in every colour group, plus white for Light.
    for (const char *name : {"labDialFreq", "labUTC"}) {
      for (int g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
          QTest::addRow("%s ink %d %d", name, g, r) << name << g << r << ink;
        for (int r : {QPalette::Button, QPalette::Base, QPalette::Window})
          QTest::addRow("%s ground %d %d", name, g, r) << name << g << r << dial;
        QTest::addRow("%s light %d", name, g)
            << name << g << int(QPalette::Light) << QColor(255, 255, 255);
      }
    }
  }

  void palettes()
  {
    QFETCH(QString, name);
    QFETCH(int, group);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    // get stops the run when the name is missing or not unique.
    const QPalette palette = get<QWidget>(name.toLatin1())->palette();
    QCOMPARE(palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)), colour);
  }

  void fonts()
  {
    QCOMPARE(get<QLabel>("labDialFreq")->font().pointSize(), 18);
    QCOMPARE(get<QLabel>("labUTC")->font().pointSize(), 18);
    QCOMPARE(get<QLabel>("label_6")->font().pointSize(), 10);
    QCOMPARE(get<QLabel>("label_6")->font().weight(), 50);
    QCOMPARE(get<QLabel>("label_7")->font().pointSize(), 8);
    QCOMPARE(get<QLabel>("label_7")->font().weight(), 50);
    QCOMPARE(get<QLabel>("labUTC")->frameShape(), QFrame::NoFrame);
    QCOMPARE(get<QLabel>("decodedTextLabel")->textFormat(), Qt::PlainText);
    QCOMPARE(get<QLabel>("labDialFreq")->textFormat(), Qt::AutoText);
    QCOMPARE(get<QLineEdit>("wantedCall")->maxLength(), 32767);
    QCOMPARE(get<QComboBox>("freeTextMsg")->maxVisibleItems(), 10);
    QCOMPARE(get<QComboBox>("freeTextMsg")->insertPolicy(), QComboBox::InsertAtBottom);
    QCOMPARE(get<QComboBox>("tx5")->insertPolicy(), QComboBox::InsertAtBottom);
    QCOMPARE(get<QComboBox>("bandComboBox")->insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(get<QPushButton>("readFreq")->iconSize(), QSize(12, 12));
  }

  // Compares the names of all widgets below the central widget with the tree table in both
  // directions. Layouts are left out of both sides, since only widgets are gathered.
  void noWidgetBeyondTheTree()
  {
    QSet<QString> expected;
    for (const auto &node : form_tables::tree)
      expected << node.name;
    QSet<QString> found;
    for (QObject *o : m_window->centralWidget()->findChildren<QObject *>()) {
      const QString name = o->objectName();
      // Children inside Qt's own parts of a control are excluded, so only widgets the form names
      // take part.
      if (!name.isEmpty() && !name.startsWith("qt_") && !insideQtInternals(o) &&
          !qobject_cast<QLayout *>(o) && qobject_cast<QWidget *>(o))
        found << name;
    }
    // findChildren does not return the central widget itself, yet the tree lists it.
    found << "centralWidget";
    for (const auto &node : form_tables::tree)
      if (QString(node.cls).endsWith("Layout"))
        expected.remove(node.name);
    // The difference is joined into one string, so a failure prints the stray names, and the line
    // below prints the missing ones.
    QCOMPARE(QStringList((found - expected).values()).join(" "), QString());
    QCOMPARE(QStringList((expected - found).values()).join(" "), QString());
  }

  void actions_data()
  {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(form_tables::actions)); ++i)
      QTest::newRow(form_tables::actions[i].name) << i;
  }

  // Checks one action of the table against the running window and against the form file, then
  // checks how its handler is wired.
  void actions()
  {
    QFETCH(int, row);
    const form_tables::Action &expected = form_tables::actions[row];
    auto *action = qobject_cast<QAction *>(named(m_window.get(), expected.name));
    QVERIFY2(action, "missing or not unique");
    // The parent must be the window itself, not a menu or a group.
    QCOMPARE(action->parent(), m_window.get());
    QCOMPARE(action->text(), expected.caption ? QString::fromUtf8(expected.caption) : QString());
    // The table's shortcut text is parsed as native text, the same way for every row.
    QCOMPARE(action->shortcut(), QKeySequence(expected.shortcut, QKeySequence::NativeText));
    QCOMPARE(action->isCheckable(), expected.check != form_tables::NotCheckable);
    QCOMPARE(action->isChecked(), expected.check == form_tables::Checked);
    QCOMPARE(action->isEnabled(), expected.enabled);
    QCOMPARE(action->isVisible(), expected.visible);
    // Only actionExit carries QuitRole. Every other action must keep TextHeuristicRole.
    QCOMPARE(action->menuRole(), QString(expected.name) == "actionExit"
                                     ? QAction::QuitRole
                                     : QAction::TextHeuristicRole);
    QVERIFY(action->icon().isNull());
    QVERIFY(action->statusTip().isEmpty());
    // The form gives no action data and makes no group: the window's menu
    // families add theirs after it (actionFamilies below).
    auto *formAction = qobject_cast<QAction *>(named(m_form.get(), expected.name));
    QVERIFY2(formAction, "missing from the form file");
    QVERIFY(!formAction->data().isValid());
    QVERIFY(formAction->actionGroup() == nullptr);
    const QByteArray prefix = QByteArray("on_") + expected.name + "_";
    const QByteArray slot = expected.slot;
    const QMetaObject *meta = m_window->metaObject();
    // A triggered row needs a by-name slot or some connection to triggered. A toggled row wired by
    // the automation must have no by-name slot at all.
    if (slot == "triggered")
      QVERIFY(meta->indexOfSlot(prefix + "triggered()") >= 0 ||
              wiredByOwner(action, SIGNAL(triggered())));
    else if (slot == "toggled" && wiredByConcern(expected.name))
      QVERIFY2(!hasSlot(meta, prefix), "also wired by name: a toggle would run twice");
    else if (slot == "toggled")
      QVERIFY(meta->indexOfSlot(prefix + "toggled(bool)") >= 0 || boundToRecord(expected.name) ||
              wiredByOwner(action, SIGNAL(toggled(bool))));
    else
      QVERIFY2(!hasSlot(meta, prefix), "a slot by name where the form wires none");
  }

  void actionSet()
  {
    QSet<QString> expected;
    for (const auto &a : form_tables::actions)
      expected << a.name;
    QSet<QString> found;
    // Only direct children are taken. Unnamed actions are left out of the name set but still
    // counted in the tallies below.
    for (QAction *a : m_window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
      if (!a->objectName().isEmpty())
        found << a->objectName();
    QCOMPARE(found, expected);
    QCOMPARE(found.size(), 314);
    int checkable = 0, checked = 0, shortcuts = 0, wired = 0;
    const QMetaObject *meta = m_window->metaObject();
    for (QAction *a : m_window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
      checkable += a->isCheckable();
      checked += a->isChecked();
      shortcuts += !a->shortcut().isEmpty();
      const QByteArray prefix = "on_" + a->objectName().toLatin1() + "_";
      // Each test yields a bool, and the sum adds one for an action handled in at least one of
      // these ways, never more than one.
      wired += meta->indexOfSlot(prefix + "triggered()") >= 0 ||
               meta->indexOfSlot(prefix + "toggled(bool)") >= 0 ||
               boundToRecord(a->objectName().toLatin1().constData()) || wiredByItsOwner(a) ||
               wiredByConcern(a->objectName().toLatin1().constData()) ||
               readWhereUsed(a->objectName().toLatin1().constData());
    }
    QCOMPARE(checkable, 289);
    QCOMPARE(checked, 19);
    QCOMPARE(shortcuts, 14);
    // 80 by name, by the concern that owns it or through the option binding,
    // one read where it is used, and four options that only the settings read
    // at start before the binding kept the record live.
    QCOMPARE(wired, 85);
  }

  // The call modes' wiring is live in the form-only window: a mode that
  // does not wait for the decodes greys call priority with CQ search and
  // switches it off, the others give it back.
  void callModesHoldCallPriority_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("priority");
    QTest::newRow("none") << "actionCallNone" << false;
    QTest::newRow("first") << "actionCallFirst" << false;
    QTest::newRow("mid") << "actionCallMid" << true;
    QTest::newRow("end") << "actionCallEnd" << true;
  }

  // Uses a fresh window, since checking the call modes changes the call priority action.
  // setChecked emits toggled, which is the signal these modes are wired on.
  void callModesHoldCallPriority()
  {
    QFETCH(QString, mode);
    QFETCH(bool, priority);
    MainWindow window;
    auto *search = window.findChild<QAction *>("actionCallPriorityAndSearchCQ");
    QVERIFY(search);
    // From the opposite state: greyed by Call None, or given back by the
    // end mode and switched on.
    window.findChild<QAction *>(priority ? "actionCallNone" : "actionCallEnd")->setChecked(true);
    QCOMPARE(search->isEnabled(), !priority);
    if (!priority)
      search->setChecked(true);
    window.findChild<QAction *>(mode)->setChecked(true);
    QCOMPARE(search->isEnabled(), priority);
    // Greyed, it is off too; given back, it stays as it was.
    QVERIFY(!search->isChecked());
  }

  void actionFamilies_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("first");  // the family's first member
    QTest::addColumn<int>("members");
    // The handler keeps one mark: the triggered member alone is checked after it.
    QTest::addColumn<bool>("oneMark");
    // oneMark defaults to false. Only families whose handler resets the marks pass true.
    auto row = [](char const *name, QVariant value, char const *first, int members,
                  bool oneMark = false) {
      QTest::newRow(name) << QString(name) << value << QString(first) << members << oneMark;
    };
    // Data is compared as a QVariant, so the text rows expect text data and the number rows expect
    // integer data.
    row("actionFT8", "FT8", "actionFT8", 9);
    row("actionJT9", "JT9", "actionFT8", 9);
    row("actionWSPR_2", "WSPR-2", "actionFT8", 9);
    // Triggering a language puts a question (tst_mainwindow_language).
    row("actionEnglish", "en_US", "actionEnglish", 21);
    row("actionGerman", "de_DE", "actionEnglish", 21);
    row("actionJapanese", "ja_JP", "actionEnglish", 21);
    row("actionNone", 0, "actionNone", 3, true);
    row("actionSave_decoded", 1, "actionNone", 3, true);
    row("actionSave_all", 2, "actionNone", 3, true);
    row("actionQuickDecode", 1, "actionQuickDecode", 3);
    row("actionDeepestDecode", 3, "actionQuickDecode", 3);
    row("actionMTAuto", 0, "actionMTAuto", 25);
    row("actionMT12", 12, "actionMTAuto", 25);
    row("actionMT24", 24, "actionMTAuto", 25);
    row("actionFT8PresetDefault", 0, "actionFT8PresetDefault", 7);
    row("actionFT8PresetPipelineLight", 3, "actionFT8PresetDefault", 7);
    row("actionFT8PresetPipelineRun", 6, "actionFT8PresetDefault", 7);
    row("actionDecFT8cycles3", 3, "actionDecFT8cycles3", 7);
    row("actionDecFT8cycles6", 6, "actionDecFT8cycles3", 7);
    row("actionDecFT8cycles9", 9, "actionDecFT8cycles3", 7);
    row("actionDecFT8SWLcycles3", 3, "actionDecFT8SWLcycles3", 7);
    row("actionDecFT8SWLcycles9", 9, "actionDecFT8SWLcycles3", 7);
    row("actionRXfLow", 1, "actionRXfLow", 3);
    row("actionRXfHigh", 3, "actionRXfLow", 3);
    row("actionFT8EnsembleOff", 0, "actionFT8EnsembleOff", 8);
    row("actionFT8EnsembleAuto", -1, "actionFT8EnsembleOff", 8);
    row("actionFT8EnsembleBudget", -2, "actionFT8EnsembleOff", 8);
    row("actionFT8Ensemble5", 5, "actionFT8EnsembleOff", 8);
    row("actionBgCycles3", 3, "actionBgCycles3", 7);
    row("actionBgCycles9", 9, "actionBgCycles3", 7);
    row("actionBgSWLcycles3", 3, "actionBgSWLcycles3", 7);
    row("actionBgSWLcycles9", 9, "actionBgSWLcycles3", 7);
    row("actionBgRXfLow", 1, "actionBgRXfLow", 3);
    row("actionBgRXfHigh", 3, "actionBgRXfLow", 3);
    row("actionBgSensMin", 0, "actionBgSensMin", 3);
    row("actionBgSensSubpass", 2, "actionBgSensMin", 3);
    row("actionFT8BgOff", 0, "actionFT8BgOff", 7);
    row("actionFT8BgAuto", -1, "actionFT8BgOff", 7);
    row("actionFT8Bg5", 5, "actionFT8BgOff", 7);
    row("actionFT4PresetFast", 0, "actionFT4PresetFast", 6);
    row("actionFT4PresetMaxEffort", 5, "actionFT4PresetFast", 6);
    row("actionFT4fast", 1, "actionFT4fast", 3);
    row("actionFT4deep", 3, "actionFT4fast", 3);
    row("actionFT4EnsembleOff", 0, "actionFT4EnsembleOff", 9);
    row("actionFT4EnsembleBudget", -2, "actionFT4EnsembleOff", 9);
    row("actionFT4Ensemble6", 6, "actionFT4EnsembleOff", 9);
    row("actionFT4SensStd", 0, "actionFT4SensStd", 2);
    row("actionFT4SensLow", 1, "actionFT4SensStd", 2);
    row("actionFT4RXfLow", 1, "actionFT4RXfLow", 3);
    row("actionFT4RXfHigh", 3, "actionFT4RXfLow", 3);
    row("actionFT4BgFast", 1, "actionFT4BgFast", 3);
    row("actionFT4BgDeep", 3, "actionFT4BgFast", 3);
    row("actionFT4BgEnsembleOff", 0, "actionFT4BgEnsembleOff", 8);
    row("actionFT4BgEnsembleAuto", -1, "actionFT4BgEnsembleOff", 8);
    row("actionFT4BgEnsemble6", 6, "actionFT4BgEnsembleOff", 8);
    row("actionFT4BgSensStd", 0, "actionFT4BgSensStd", 2);
    row("actionFT4BgSensLow", 1, "actionFT4BgSensStd", 2);
    row("actionFT4BgRXfLow", 1, "actionFT4BgRXfLow", 3);
    row("actionFT4BgRXfHigh", 3, "actionFT4BgRXfLow", 3);
    row("actionFT2PresetFast", 0, "actionFT2PresetFast", 4);
    row("actionFT2PresetMaxEffort", 3, "actionFT2PresetFast", 4);
    row("actionFT2EnsembleOff", 0, "actionFT2EnsembleOff", 3);
    row("actionFT2EnsembleBudget", -2, "actionFT2EnsembleOff", 3);
    row("actionFT2BgEnsembleOff", 0, "actionFT2BgEnsembleOff", 4);
    row("actionFT2BgEnsemble3", 3, "actionFT2BgEnsembleOff", 4);
    row("actionFT2BgEnsembleAuto", -1, "actionFT2BgEnsembleOff", 4);
    // What the window keeps of these two is checked in tst_mainwindow_view.
    row("actionSwitch_Filter_OFF_at_sending_73", 1, "actionSwitch_Filter_OFF_at_sending_73", 2,
        true);
    row("actionSwitch_Filter_OFF_at_getting_73", 2, "actionSwitch_Filter_OFF_at_sending_73", 2,
        true);
    row("actionAcceptUDPCQ", 1, "actionAcceptUDPCQ", 3);
    row("actionAcceptUDPAny", 3, "actionAcceptUDPCQ", 3);
  }

  // Each row uses a fresh window, since the trigger below changes the window's choices.
  void actionFamilies()
  {
    // Each family of choices reaches one handler through its group, the
    // chosen value as the action's data; with no handler by name beside it, a
    // click runs the family's handler once.
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(QString, first);
    QFETCH(int, members);
    QFETCH(bool, oneMark);
    MainWindow window;
    auto *action = window.findChild<QAction *>(name);
    QVERIFY(action);
    QCOMPARE(action->data(), value);
    QActionGroup *group = action->actionGroup();
    QVERIFY(group);
    QCOMPARE(group->parent(), &window);
    QCOMPARE(group->actions().size(), members);
    QCOMPARE(group->actions().first()->objectName(), first);
    // Data is gathered as strings into a set. Its size equals the member count only when no two
    // members share a value.
    QSet<QString> values;
    for (auto *member : group->actions())
      values << member->data().toString();
    QCOMPARE(values.size(), members);
    const QByteArray prefix = "on_" + name.toLatin1() + "_";
    QVERIFY2(!hasSlot(window.metaObject(), prefix), "also wired by name: a click would run twice");
    // The language family returns before the trigger, so only its data and grouping are checked.
    if (first == QLatin1String("actionEnglish"))
      return;
    // The spy sits on the group, not the action. Exactly one emission carrying this action shows
    // that the family's handler path is reached once.
    QSignalSpy chosen(group, &QActionGroup::triggered);
    action->trigger();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().value<QAction *>(), action);
    if (oneMark) {
      // For families with oneMark, after the trigger the marked list must be exactly this member.
      QStringList marked;
      for (auto *member : group->actions())
        if (member->isChecked())
          marked << member->objectName();
      QCOMPARE(marked, QStringList {name});
    }
  }

  void actionToolTips_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("convert bit depth") << "actionConvert_bit_depth"
                                       << "Read a wav file,"
                                       << "All embedded metadata is carried over.";
    QTest::newRow("remove after 30 days") << "actionRemove_after_30days"
                                          << "At each start,"
                                          << "what is in them stay.";
    QTest::newRow("narrow controls") << "actionNarrow_controls"
                                     << "Allows the splitter"
                                     << "entry fields never lose digits.";
    QTest::newRow("alternative layout") << "actionAlternative_layout"
                                        << "Arranges the main window like "
                                        << "Each layout keeps its own window size and split.";
    QTest::newRow("FT2") << "actionFT2"
                         << "FT2: FT4's frame"
                         << "under FT2 decoding.";
    QTest::newRow("MSK144") << "actionMSK144"
                            << "MSK144: TARN-X's"
                            << "under MSK144 decoding.";
    QTest::newRow("phantoms") << "actionHide_clear_phantom_messages"
                              << "Likely phantom decodes"
                              << "ALL.TXT get them as before.";
    QTest::newRow("SuperFox") << "actionSuperFox_mode"
                              << "The DXpedition transmits SuperFox ("
                              << "Also: right click on the Hound button.";
    QTest::newRow("verify Fox") << "actionVerify_Fox_online"
                                << "A DXpedition can sign"
                                << "Works for SuperFox and for old-style Fox.";
    QTest::newRow("wait and call") << "actionWait_and_Call"
                                   << "<html><head/><body><p>For the station in DX Call:"
                                   << "SuperFox mode.</p></body></html>";
    QTest::newRow("call priority") << "actionCallPriorityAndSearchCQ_"
                                   << "<html><head/><body><p>Autoselect searching"
                                   << "with higher priority</p></body></html>";
    QTest::newRow("updates") << "actionCheck_for_updates"
                             << "Asks "
                             << "is published, and shows what changed";
  }

  void actionToolTips()
  {
    QFETCH(QString, name);
    QFETCH(QString, start);
    QFETCH(QString, end);
    // Only the start and end are compared, since the full texts are long. A failure prints the
    // whole tip.
    const QString tip = get<QAction>(name.toLatin1())->toolTip();
    QVERIFY2(tip.startsWith(start), qPrintable(tip));
    QVERIFY2(tip.endsWith(end), qPrintable(tip));
  }

  void otherActionsHaveNoToolTip()
  {
    // Without a tool tip of its own an action reports its caption (mnemonic
    // marks removed); twelve carry a real one.
    int own = 0;
    for (const auto &a : form_tables::actions) {
      // Every action in the table is looked up in the shared window, so a missing one stops the
      // run.
      QAction *action = get<QAction>(a.name);
      // Qt's own derivation: no "...", no mnemonic marks, trimmed.
      QString plain = action->text();
      plain.remove(QLatin1String("..."));
      // Removing a character moves the next one into position i, and the loop then steps past it.
      // So "&&" leaves a single "&" and "Save &all..." becomes "Save all".
      for (int i = 0; i < plain.size(); ++i)
        if (plain.at(i) == '&')
          plain.remove(i, 1);
      if (action->toolTip() != plain.trimmed())
        ++own;
    }
    // A tip that differs from the text Qt would derive counts as the action's own.
    QCOMPARE(own, 12);
  }

  void menus_data()
  {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(form_tables::menus)); ++i)
      QTest::newRow(form_tables::menus[i].name) << i;
  }

  void menus()
  {
    QFETCH(int, row);
    // Checks one menu's parent, title and entries against the table.
    const form_tables::Menu &expected = form_tables::menus[row];
    auto *menu = qobject_cast<QMenu *>(named(m_window.get(), expected.name));
    QVERIFY2(menu, "missing or not unique");
    // The parent is found by object name: the menu bar for top-level menus, or the menu that holds
    // a submenu.
    QCOMPARE(menu->parent()->objectName(), QString(expected.parent));
    QCOMPARE(menu->title(), QString(expected.title));
    // An empty entries string splits to an empty list, which expects a menu with no actions.
    const QStringList entries = QString(expected.entries).split(',', Qt::SkipEmptyParts);
    QCOMPARE(menuEntries(menu), entries);
    QVERIFY(!menu->isTearOffEnabled());
    QVERIFY(!menu->toolTipsVisible());
  }

  void menuBar()
  {
    QStringList top;
    for (const auto &m : form_tables::menus)
      if (QString(m.parent) == "menuBar")
        top << m.name;
    QStringList found;
    // A top-level action without a menu is listed by its own name, so a stray action in the bar
    // shows up in the comparison.
    for (QAction *a : m_window->menuBar()->actions())
      found << (a->menu() ? a->menu()->objectName() : a->objectName());
    QCOMPARE(found, top);
    // The count covers every QMenu below the window, so a menu missing from the table fails here
    // even if the bar looks right.
    QCOMPARE(m_window->findChildren<QMenu *>().size(), int(std::size(form_tables::menus)));
  }

  void hiddenEntriesLeaveNoGap_data()
  {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("firstShown");
    QTest::addColumn<QString>("lastShown");
    QTest::newRow("Decode opens with the threads") << "menuDecode"
                                                   << "menuFT8_threads"
                                                   << "menuJT9_decoding";
    QTest::newRow("expert ends without a line") << "menuFT8_expert"
                                                << "menuFT8_RX"
                                                << "actionFT8WidebandDXCallSearch";
    QTest::newRow("View skips message averaging") << "menuView"
                                                  << "actionWide_Waterfall"
                                                  << "actionUse_dark_style";
  }

  void hiddenEntriesLeaveNoGap()
  {
    QFETCH(QString, menu);
    QFETCH(QString, firstShown);
    QFETCH(QString, lastShown);
    auto *m = get<QMenu>(menu.toLatin1());
    QStringList shown;
    // An entry the menu does not lay out has an empty geometry, so shown keeps only entries that
    // take space. Separators appear as "-", so a first or last entry of "-" would fail the
    // comparisons.
    for (QAction *a : m->actions())
      if (!m->actionGeometry(a).isEmpty())
        shown << (a->isSeparator() ? "-" : a->menu() ? a->menu()->objectName() : a->objectName());
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.first(), firstShown);
    QCOMPARE(shown.last(), lastShown);
    QVERIFY(!shown.contains("actionMessage_averaging"));
    QVERIFY(!shown.contains("actionInclude_averaging"));
  }

  void everyMenuActionInOneMenu()
  {
    // Each action of a menu is an entry of that menu only; the others of
    // none, so the operator cannot reach them.
    QHash<QString, int> seen;
    // Separators and submenu entries are skipped. Each plain action is counted once for every menu
    // it appears in.
    for (QMenu *menu : m_window->findChildren<QMenu *>())
      for (QAction *a : menu->actions())
        if (!a->isSeparator() && !a->menu())
          ++seen[a->objectName()];
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
      QVERIFY2(it.value() == 1, qPrintable(it.key()));
    QCOMPARE(seen.size(), 281);
    // Every action below the window is checked, including those outside menus, for at most one
    // associated widget.
    for (QAction *a : m_window->findChildren<QAction *>())
      QVERIFY2(a->associatedWidgets().size() <= 1, qPrintable(a->objectName()));
  }

  void tabOrder()
  {
    const char *chain[] = {"genStdMsgsPushButton",
                           "tx1",
                           "tx2",
                           "tx3",
                           "tx4",
                           "tx6",
                           "txrb1",
                           "txrb2",
                           "txrb3",
                           "txrb4",
                           "txrb5",
                           "txrb6",
                           "txb1",
                           "txb2",
                           "txb3",
                           "txb4",
                           "txb5",
                           "txb6",
                           "genMsg",
                           "pbAnswerCaller",
                           "rbFreeText",
                           "pbSendRRR",
                           "pbAnswerCQ",
                           "pbSendReport",
                           "pbSend73",
                           "rbGenMsg",
                           "pbCallCQ"};
    // Each widget in the chain must be followed directly by the next one in focus order.
    for (size_t i = 1; i < std::size(chain); ++i) {
      QWidget *before = get<QWidget>(chain[i - 1]);
      QCOMPARE(before->nextInFocusChain()->objectName(), QString(chain[i]));
    }
    // tx5 is left out of the chain, and tx4 must not hand focus to it.
    QVERIFY(get<QWidget>("tx4")->nextInFocusChain() != get<QWidget>("tx5"));
  }

  void captions_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    for (const auto &c : form_tables::captions)
      QTest::newRow(qPrintable(QString("%1 %2").arg(c.name, c.property)))
          << c.name << c.property << QString::fromUtf8(c.value);
  }

  // Checks one named property of one object against the captions table.
  void captions()
  {
    QFETCH(QString, name);
    QFETCH(QString, property);
    QFETCH(QString, value);
    QObject *object = named(m_window.get(), name);
    QVERIFY(object);
    // A tab page's caption lives in the tab widget, not on the page, so "title" is read through
    // the page's index in tabWidget.
    if (property == "title") {
      auto *page = qobject_cast<QWidget *>(object);
      auto *tabs = get<QTabWidget>("tabWidget");
      QCOMPARE(tabs->tabText(tabs->indexOf(page)), value);
    } else {
      // Any other property is read by name through the meta-object and compared as a string.
      QCOMPARE(object->property(property.toLatin1()).toString(), value);
    }
  }

  void controlToolTips_data()
  {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(form_tables::toolTips)); ++i)
      QTest::newRow(form_tables::toolTips[i].name) << i;
  }

  void controlToolTips()
  {
    QFETCH(int, row);
    const form_tables::ToolTip &expected = form_tables::toolTips[row];
    const QString tip = get<QWidget>(expected.name)->toolTip();
    QString text = tip;
    if (expected.rich) {
      QVERIFY(text.startsWith("<html><head/><body><p>"));
      QVERIFY(text.endsWith("</p></body></html>"));
      // 22 is the length of "<html><head/><body><p>" and 18 the length of "</p></body></html>".
      // What is left is the inner text the table gives.
      text = text.mid(22, text.size() - 22 - 18);
    } else {
      QVERIFY(!tip.startsWith("<html>"));
    }
    // A row with no text only requires more than 20 characters, after the wrapper is stripped for
    // rich tips.
    if (expected.text)
      QCOMPARE(text, QString::fromUtf8(expected.text));
    else
      QVERIFY(text.size() > 20);
  }

  void otherControlsHaveNoToolTip()
  {
    QSet<QString> listed;
    for (const auto &t : form_tables::toolTips)
      listed << t.name;
    // Every widget of the tree that has no row in the tool-tip table must have an empty tip.
    // Layouts are skipped, since the cast to QWidget fails for them.
    for (const auto &node : form_tables::tree) {
      auto *widget = qobject_cast<QWidget *>(named(m_window.get(), node.name));
      if (widget && !listed.contains(node.name))
        QVERIFY2(widget->toolTip().isEmpty(), node.name);
    }
  }

  void clockAndHeaderTexts()
  {
    QCOMPARE(get<QLabel>("labUTC")->text(),
             QString("<html><head/><body><p align=\"center\"><span style=\" font-size:18pt;\">"
                     "01:23:45 </span></p></body></html>"));
    // The header is built from counted runs of spaces, so any change to the column gaps shows as a
    // mismatch.
    const QString header = "UTC" + QString(11, ' ') + "dB" + QString(12, ' ') + "DT" +
                           QString(11, ' ') + "Freq" + QString(10, ' ') + "Dr ";
    QCOMPARE(get<QLabel>("decodedTextLabel")->text(), header);
    QCOMPARE(get<QLabel>("decodedTextLabel2")->text(), header);
    QCOMPARE(get<QGroupBox>("band_hopping_group_box")->title(), QString("Band Hopping"));
  }

  void messageRowShortcuts()
  {
    // The six message rows pair a radio button with no text and key Ctrl+n with a push button
    // labelled "Tx &n" and key Alt+n.
    for (int i = 1; i <= 6; ++i) {
      auto *radio = get<QRadioButton>(qPrintable(QString("txrb%1").arg(i)));
      auto *button = get<QPushButton>(qPrintable(QString("txb%1").arg(i)));
      QCOMPARE(radio->text(), QString());
      QCOMPARE(radio->shortcut(), QKeySequence(QString("Ctrl+%1").arg(i)));
      QCOMPARE(button->text(), QString("Tx &%1").arg(i));
      QCOMPARE(button->shortcut(), QKeySequence(QString("Alt+%1").arg(i)));
    }
  }

  void spinBoxes_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Tx") << "TxFreqSpinBox" << 100 << 5000 << 1 << 1500 << "Tx  1500  Hz";
    QTest::newRow("Rx") << "RxFreqSpinBox" << 1 << 5000 << 1 << 1500 << "Rx  1500  Hz";
    QTest::newRow("report") << "rptSpinBox" << -50 << 49 << 1 << -15 << "R -15";
    QTest::newRow("candidates") << "candListSpinBox" << 5 << 100 << 5 << 100 << "CL  100 %";
    QTest::newRow("WSPR") << "WSPRfreqSpinBox" << 1400 << 1600 << 1 << 1500 << "Tx  1500  Hz";
    QTest::newRow("Tx percent") << "sbTxPercent" << 0 << 100 << 1 << 0 << "Tx Pct 0  %";
  }

  void spinBoxes()
  {
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);
    QFETCH(int, value);
    QFETCH(QString, shown);
    auto *box = get<QSpinBox>(name.toLatin1());
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->singleStep(), step);
    QCOMPARE(box->value(), value);
    // text() includes the prefix and suffix, so the shown string checks them together with the
    // value.
    QCOMPARE(box->text(), shown);
  }

  void dtCentre()
  {
    auto *box = get<QDoubleSpinBox>("DTCenterSpinBox");
    QCOMPARE(box->decimals(), 1);
    QCOMPARE(box->minimum(), -2.0);
    QCOMPARE(box->maximum(), 2.5);
    QCOMPARE(box->singleStep(), 0.1);
    QCOMPARE(box->text(), QString("DT 0.0 s"));
    auto *slider = get<QSlider>("outAttenuation");
    QCOMPARE(slider->orientation(), Qt::Vertical);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 450);
    QCOMPARE(slider->value(), 1);
    QCOMPARE(slider->tickPosition(), QSlider::TicksBelow);
    QCOMPARE(slider->tickInterval(), 50);
  }

  void styleSheets_data()
  {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("colour");
    QTest::newRow("green") << QStringList {"HoundButton",   "AutoTxButton", "AutoSeqButton",
                                           "monitorButton", "bypassButton", "singleQSOButton",
                                           "AnsB4Button",   "hintButton",   "syncButton",
                                           "swlButton",     "AGCcButton"}
                           << 175 << "background-color: #00ff00;";
    QTest::newRow("red") << QStringList {"tuneButton", "enableTxButton", "pbTxNext"} << 165
                         << "background-color: red;";
    QTest::newRow("blue") << QStringList {"filterButton"} << 175 << "background-color: #67b8ff;";
    QTest::newRow("cyan") << QStringList {"DecodeButton"} << 166 << "background-color: cyan;";
    QTest::newRow("round") << QStringList {"readFreq"} << 271 << "background-color: white;";
    QTest::newRow("dial") << QStringList {"labDialFreq"} << 118
                          << "background-color : rgb(225, 225, 225);";
    QTest::newRow("dial, second form")
        << QStringList {"labUTC"} << 116 << "background-color :rgb(225, 225, 225);";
    QTest::newRow("S meter") << QStringList {"S_meter_button"} << 49 << "text-align: center;";
    QTest::newRow("empty") << QStringList {"TxMinuteButton", "pbTxLock"} << 0 << "";
  }

  // Every widget in a row must have a style sheet of exactly the given length that contains the
  // given declaration. For the empty row, a length of 0 is the real check, since any sheet
  // contains "".
  void styleSheets()
  {
    QFETCH(QStringList, names);
    QFETCH(int, length);
    QFETCH(QString, colour);
    for (const QString &name : names) {
      const QString sheet = get<QWidget>(name.toLatin1())->styleSheet();
      QCOMPARE(sheet.size(), length);
      QVERIFY2(sheet.contains(colour), qPrintable(name));
    }
    // readFreq's sheet must also have its white background at a fixed place.
    if (names.first() == "readFreq") {
      const QString sheet = get<QWidget>("readFreq")->styleSheet();
      QCOMPARE(sheet.indexOf("background-color: white;"), 230);
    }
  }

  void initialState()
  {
    QVERIFY(get<QCheckBox>("cbMenus")->isChecked());
    QVERIFY(get<QRadioButton>("txrb6")->isChecked());
    QVERIFY(get<QRadioButton>("rbGenMsg")->isChecked());
    QVERIFY(get<QGroupBox>("band_hopping_group_box")->isChecked());
    QVERIFY(!get<QWidget>("readFreq")->isEnabled());
    QVERIFY(!get<QWidget>("pbTxMode")->isEnabled());
    QCOMPARE(get<QStackedWidget>("controls_stack_widget")->currentIndex(), 0);
    QCOMPARE(get<QTabWidget>("tabWidget")->currentIndex(), 0);
    QCOMPARE(get<QTabWidget>("tabWidget")->tabPosition(), QTabWidget::West);
    QCOMPARE(get<QTabWidget>("tabWidget")->tabShape(), QTabWidget::Triangular);
    // These combo boxes start empty.
    for (const char *name : {"bandComboBox", "tx5", "freeTextMsg", "TxPowerComboBox"})
      QCOMPARE(get<QComboBox>(name)->count(), 0);
    // The mode and band button layouts start with no items.
    QCOMPARE(get<QLayout>("modeButtonsLayout")->count(), 0);
    QCOMPARE(get<QLayout>("bandButtonsLayout")->count(), 0);
    QCOMPARE(get<QWidget>("TxMinuteButton")->property("kovaNarrowCap"), QVariant(true));
    QVERIFY(!get<QSplitter>("splitter")->childrenCollapsible());
    int checkedButtons = 0;
    // Counts every checked QAbstractButton below the central widget. The checked group box is no
    // QAbstractButton, so it is not among the three.
    for (QAbstractButton *b : m_window->centralWidget()->findChildren<QAbstractButton *>())
      if (b->isChecked())
        ++checkedButtons;
    QCOMPARE(checkedButtons, 3);  // cbMenus, txrb6, rbGenMsg
  }

  void messageRowsExcludeEachOther()
  {
    // Checks that the six message-row radio buttons form one exclusive group, in order txrb1 to
    // txrb6.
    auto *group = get<QButtonGroup>("buttonGroup");
    QVERIFY(group->exclusive());
    // The group belongs to the window, not to the central widget or to one of the buttons.
    QCOMPARE(group->parent(), m_window.get());
    QList<QAbstractButton *> rows;
    for (int i = 1; i <= 6; ++i)
      rows << get<QAbstractButton>(qPrintable(QString("txrb%1").arg(i)));
    QCOMPARE(group->buttons(), rows);
    // Checking row 3 must uncheck row 6, which the group's exclusivity enforces.
    rows[2]->setChecked(true);
    QVERIFY(!rows[5]->isChecked());
    // The generated/free-text pair excludes by parent, apart from the six.
    get<QRadioButton>("rbFreeText")->setChecked(true);
    QVERIFY(!get<QRadioButton>("rbGenMsg")->isChecked());
    // rbFreeText does not affect the grouped rows, so row 3 stays checked.
    QVERIFY(rows[2]->isChecked());
    // Restores the shared window's starting choices, rbGenMsg and txrb6, so later tests see the
    // initial state.
    get<QRadioButton>("rbGenMsg")->setChecked(true);
    rows[5]->setChecked(true);
  }

  void promotedWidgets()
  {
    for (const char *name : {"decodedTextBrowser", "decodedTextBrowser2"}) {
      auto *pane = get<QTextEdit>(name);
      QCOMPARE(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
      QCOMPARE(pane->cursorWidth(), 0);
      QCOMPARE(pane->textInteractionFlags(),
               Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    QCOMPARE(get<QTextEdit>("decodedTextBrowser")->lineWrapMode(), QTextEdit::WidgetWidth);
    auto *meter = get<QFrame>("signal_meter_widget");
    QCOMPARE(meter->frameShape(), QFrame::Panel);
    QCOMPARE(meter->frameShadow(), QFrame::Sunken);
    QCOMPARE(meter->maximumSize(), QSize(85, 305));
    for (const char *name : {"PWRlabel", "SWRlabel"}) {
      // ReservedLabel is found with dynamic_cast, not qobject_cast, since its class name is not
      // its own.
      auto *label = dynamic_cast<ReservedLabel *>(named(m_window.get(), name));
      QVERIFY(label);
      // No reserve is set at start.
      QVERIFY(label->reserve().isEmpty());
      QCOMPARE(label->maximumWidth(), 65);
    }
  }

  void powerColumnFollowsTheSetting()
  {
    auto *power = dynamic_cast<ReservedLabel *>(named(m_window.get(), "PWRlabel"));
    auto *swr = dynamic_cast<ReservedLabel *>(named(m_window.get(), "SWRlabel"));
    // Switching the setting on must give each label the widest string pwr_column returns for it.
    // Switching it off must clear both, which also leaves the shared window as initialState found
    // it.
    m_window->reservePowerColumn(true);
    QCOMPARE(power->reserve(), pwr_column::wattsWidest("Pwr<br>%1 W"));
    QCOMPARE(swr->reserve(), pwr_column::swrWidest());
    m_window->reservePowerColumn(false);
    QVERIFY(power->reserve().isEmpty());
    QVERIFY(swr->reserve().isEmpty());
  }
};

// Provides main, which builds the application object and runs the private slots in declaration
// order, so initTestCase runs first.
QTEST_MAIN(TestMainWindowForm)
#include "tst_mainwindow_form.moc"
