// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <map>

#include "core/radio.h"
#include "mainwindow/mainwindow.h"
#include "settings/colours.h"
#include "settings/configuration.h"
#include "settings/contest_profile.h"
#include "settings/metatypes.h"
#include "settings/sample_styles.h"
#include "settings/store/settings_store.h"
#include "settings/swatch_contrast.h"
#include "settings/tiers.h"
#include "tests/app/private_temp.h"
#include "tests/settings/stand_ins.h"
#include "tests/settings/window_stand_ins.h"
#include "tests/support/window_fixture.h"

// The Notifications page of the settings dialog: the colour samples, the
// colour pickers, the worked-before options and the contrast marker.
namespace
{
  using Values = QMap<QString, QVariant>;

  // The 49 samples, in the order the fill styles them.
  QStringList const sample_names {"labCQ",
                                  "labMyCall",
                                  "labStandardCall",
                                  "labNewCQZ",
                                  "labNewCQZBand",
                                  "labNewITUZ",
                                  "labNewITUZBand",
                                  "labNewDXCC",
                                  "labNewState",
                                  "labNewDXCCBand",
                                  "labNewStateBand",
                                  "labNewGrid",
                                  "labNewGridBand",
                                  "labNewPx",
                                  "labNewPxBand",
                                  "labNewCall",
                                  "labNewCallBand",
                                  "labWorkedCall",
                                  "labWorkedMcCall",
                                  "labWorkedScCall",
                                  "labNewMcCQZ",
                                  "labNewMcCQZBand",
                                  "labNewMcITUZ",
                                  "labNewMcITUZBand",
                                  "labNewMcDXCC",
                                  "labNewMcState",
                                  "labNewMcDXCCBand",
                                  "labNewMcStateBand",
                                  "labNewMcGrid",
                                  "labNewMcGridBand",
                                  "labNewMcPx",
                                  "labNewMcPxBand",
                                  "labNewMcCall",
                                  "labNewMcCallBand",
                                  "labNewScCQZ",
                                  "labNewScCQZBand",
                                  "labNewScITUZ",
                                  "labNewScITUZBand",
                                  "labNewScDXCC",
                                  "labNewScState",
                                  "labNewScDXCCBand",
                                  "labNewScStateBand",
                                  "labNewScGrid",
                                  "labNewScGridBand",
                                  "labNewScPx",
                                  "labNewScPxBand",
                                  "labNewScCall",
                                  "labNewScCallBand"};

  // What a sample's name says about it: its kind, the key of its text
  // colour and of its fill.
  struct Expected
  {
    // Chosen from the name alone: the three message names are matched whole, names starting
    // "Worked" give "worked", and every other name falls to "tier".
    QString family;  // "message", "tier", "worked"
    QString column;  // light key of the text colour
    QString row;     // light key of the fill (tier and worked samples)
  };

  // Works on its own copy of the name and cuts known prefixes off in turn. For "labNewMcDXCCBand",
  // "lab" goes, leaving "NewMcDXCCBand". Then "New" goes. The stem "Mc" picks colorMyCall and is
  // cut, so the fill key is "colorNewDXCCBand". For "labNewCQZ" the stem is "CQ": it picks
  // colorCQ, is not cut, and the fill key is "colorNewCQZ".
  Expected expected_of(QString name)
  {
    name.remove(0, 3);  // "lab"
    // Anything that is neither "Mc" nor "Sc" maps to the CQ colour. This is how the plain entity
    // samples get colorCQ, and so does labWorkedCall, whose two letters after "Worked" are "Ca".
    auto column_of = [](QString const &stem) {
      return stem == QLatin1String("Mc")   ? QStringLiteral("colorMyCall")
             : stem == QLatin1String("Sc") ? QStringLiteral("colorStandardCall")
                                           : QStringLiteral("colorCQ");
    };
    // The three message samples are matched whole before any prefix is cut, so "MyCall" and
    // "StandardCall" never reach the Mc/Sc stem test.
    if (name == QLatin1String("CQ"))
      return {"message", "colorCQ", {}};
    if (name == QLatin1String("MyCall"))
      return {"message", "colorMyCall", {}};
    if (name == QLatin1String("StandardCall"))
      return {"message", "colorStandardCall", {}};
    // "WorkedScCall".mid(6, 2) is "Sc", which gives colorStandardCall. Every worked sample shares
    // the fill key colorWorkedCall.
    if (name.startsWith(QLatin1String("Worked")))
      return {"worked", column_of(name.mid(6, 2)), "colorWorkedCall"};
    name.remove(0, 3);  // "New"
    // The two letters after "New" name the message kind only for Mc and Sc. For the plain samples
    // they are the start of the entity name and must stay.
    auto const stem = name.left(2);
    if (stem == QLatin1String("Mc") || stem == QLatin1String("Sc"))
      name.remove(0, 2);
    return {"tier", column_of(stem), QStringLiteral("colorNew") + name};
  }

  // 38 colours that differ from each other.
  QVector<QColor> distinct_colours()
  {
    // Red rises by 6 and green falls by 5 with each slot: index 0 gives (10, 250, 0) and index 1
    // gives (16, 245, 37). No two slots share a colour, so a test can tell from a sheet which slot
    // it came from.
    QVector<QColor> colours;
    for (int i = 0; i < highlight_colors::slot_count; ++i)
      colours << QColor {10 + 6 * i, 250 - 5 * i, (37 * i) % 256};
    return colours;
  }

  // Looks a key up in a colour vector laid out by slot. The dark style reads the key's "_dark"
  // twin: colorCQ in the dark style reads the colour at slot_of("colorCQ_dark"). QVector::value
  // gives a default QColor for an index out of range instead of failing.
  QString name_in(QVector<QColor> const &colours, QString const &light_key, bool dark)
  {
    return colours.value(highlight_colors::slot_of(dark ? light_key + "_dark" : light_key)).name();
  }

  // Adds writing and reading of the settings file around the base's run and ini. Values written by
  // store are what the caller's next run reads.
  struct Station : StandInStation
  {
    // A settings file of our own generation that holds these values under
    // "Configuration" (keys as written, "ZOVI_vozazed/..." for own keys).
    void store(Values const &values)
    {
      // The first run does no work, so the program writes its file as it does at start, marks
      // included. The values below are then written over that file and replace any key it already
      // had.
      run([](Configuration &) {});
      // QSettings writes back when it goes out of scope at the end of store, so the file is
      // complete before the caller's next run.
      QSettings file {ini(), settings_store::format()};
      for (auto i = values.begin(); i != values.end(); ++i)
        file.setValue(QStringLiteral("Configuration/") + i.key(), i.value());
    }

    // Opens a fresh QSettings on each call, so it sees what a finished run wrote. An absent key
    // gives an invalid QVariant, whose toString() is empty and whose toBool() is false.
    QVariant stored(QString const &key) const
    {
      QSettings file {ini(), settings_store::format()};
      return file.value(QStringLiteral("Configuration/") + key);
    }
  };

  QString own(QString const &key)
  {
    // Places a key in the subgroup of own keys. Tests wrap both colour slots and contest keys such
    // as "ContestColors7/colorNewCall" with it.
    return contest_profile::own_key(key);
  }

  // Every tier option of the table: key (own keys in their subgroup).
  Values tier_values(std::function<bool(int tier, int option)> on)
  {
    // The predicate is called once for each tier and option, and every option gets a bool. Options
    // that are not wanted are therefore stored off rather than left to their defaults.
    // QMap::insert replaces an earlier value under the same key.
    Values values;
    for (int t = 0; t < tiers::tier_count; ++t)
      for (int o = 0; o < tiers::option_count; ++o) {
        auto const &row = tiers::table[t].options[o];
        // own_group decides whether the key goes under the own subgroup or stays a plain
        // Configuration key.
        values.insert(row.own_group ? own(row.key) : QString {row.key}, on(t, o));
      }
    return values;
  }

  // Runs the work on the next modal dialog, once it is up.
  void answer_next(std::function<void(QDialog *)> work)
  {
    // The work must be set before the call that opens the dialog. That call blocks in the dialog's
    // event loop, and the work runs from within it.
    kova_test::answer_dialog({}, std::move(work));
  }

  // Opens the settings dialog from the running program and does the work
  // there; the work presses OK or Cancel.
  int open_dialog(Configuration &c, std::function<void(QDialog *)> work)
  {
    // The work is captured by value because the handler only runs later, inside c.exec(). The
    // caller's work may still capture its own locals by reference, since exec returns before they
    // go.
    answer_next([work](QDialog *dialog) {
      // Tab text is compared with mnemonic ampersands removed, so "&Notifications" also matches.
      // The page is made current so that its labels are visible for the isVisible checks, grabs
      // and tool tips of the tests.
      auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"));
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i).remove(QLatin1Char('&')) == QLatin1String("Notifications"))
          tabs->setCurrentIndex(i);
      work(dialog);
      // A failed check leaves the work early: the dialog must not stay.
      if (dialog->isVisible())
        dialog->reject();
    });
    // Returns the dialog's exec result. By then the work has pressed a button, or the handler has
    // rejected the dialog.
    return c.exec();
  }

  using stand_in::press;

  template <typename W = QLabel>
  W *child(QDialog *dialog, QString const &name)
  {
    // Warns with the name instead of failing, so a widget that is not found shows in the log next
    // to the failure it causes.
    auto *widget = dialog->findChild<W *>(name);
    if (!widget)
      qWarning("no widget %s", qPrintable(name));
    return widget;
  }

  QString sheet(QDialog *dialog, QString const &name)
  {
    // A label that is not found gives an empty sheet, which any comparison with an expected sheet
    // then reports.
    auto *label = child(dialog, name);
    return label ? label->styleSheet() : QString {};
  }

  // What the colour picker showed when it opened.
  struct Picked
  {
    QString title;
    QColor initial;
  };

  // Clicks a colour button and answers its picker with the colour, or
  // cancels it with an invalid one.
  Picked pick(QDialog *dialog, QString const &button, QColor const &colour)
  {
    // Filled from inside the picker's own modal loop, which runs within the mouse click below, so
    // it is complete when pick returns. If the click opens no dialog, the title stays empty and
    // the colour invalid.
    Picked seen;
    answer_next([&seen, colour](QDialog *picker) {
      auto *colours = qobject_cast<QColorDialog *>(picker);
      // QFAIL only leaves this handler. The wrong dialog is rejected first so that the click can
      // return.
      if (!colours) {
        picker->reject();
        QFAIL("the button opened no colour picker");
      }
      // Title and colour are read before any change, so initial is the colour the picker opened
      // on.
      seen = {colours->windowTitle(), colours->currentColor()};
      // An invalid colour means cancel. Tests use this to read the opening colour without changing
      // anything.
      if (colour.isValid()) {
        colours->setCurrentColor(colour);
        colours->accept();
      } else {
        colours->reject();
      }
    });
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
    return seen;
  }

  void click(QDialog *dialog, QString const &box)
  {
    QTest::mouseClick(child<QAbstractButton>(dialog, box), Qt::LeftButton);
  }

  bool checked(QDialog *dialog, QString const &box)
  {
    return child<QAbstractButton>(dialog, box)->isChecked();
  }

  bool enabled(QDialog *dialog, QString const &box)
  {
    return child<QAbstractButton>(dialog, box)->isEnabled();
  }

  bool shown(QDialog *dialog, QString const &label)
  {
    // Uses isHidden rather than isVisible: only a label hidden explicitly counts as not shown, not
    // one that is merely on a page not in view.
    return !child(dialog, label)->isHidden();
  }

  using Accessor = std::function<QColor(Configuration const &)>;
  // Maps each light key to the Configuration getter of the colour in force. Tests look keys up
  // with at(), which throws std::out_of_range for a key not listed here.
  std::map<QString, Accessor> const accessors {
      {"colorCQ", [](Configuration const &c) { return c.color_CQ(); }},
      {"colorMyCall", [](Configuration const &c) { return c.color_MyCall(); }},
      {"colorStandardCall", [](Configuration const &c) { return c.color_StandardCall(); }},
      {"colorTxMsg", [](Configuration const &c) { return c.color_TxMsg(); }},
      {"colorWorkedCall", [](Configuration const &c) { return c.color_WorkedCall(); }},
      {"colorNewCQZ", [](Configuration const &c) { return c.color_NewCQZ(); }},
      {"colorNewCQZBand", [](Configuration const &c) { return c.color_NewCQZBand(); }},
      {"colorNewITUZ", [](Configuration const &c) { return c.color_NewITUZ(); }},
      {"colorNewITUZBand", [](Configuration const &c) { return c.color_NewITUZBand(); }},
      {"colorNewDXCC", [](Configuration const &c) { return c.color_NewDXCC(); }},
      {"colorNewDXCCBand", [](Configuration const &c) { return c.color_NewDXCCBand(); }},
      {"colorNewState", [](Configuration const &c) { return c.color_NewState(); }},
      {"colorNewStateBand", [](Configuration const &c) { return c.color_NewStateBand(); }},
      {"colorNewGrid", [](Configuration const &c) { return c.color_NewGrid(); }},
      {"colorNewGridBand", [](Configuration const &c) { return c.color_NewGridBand(); }},
      {"colorNewPx", [](Configuration const &c) { return c.color_NewPx(); }},
      {"colorNewPxBand", [](Configuration const &c) { return c.color_NewPxBand(); }},
      {"colorNewCall", [](Configuration const &c) { return c.color_NewCall(); }},
      {"colorNewCallBand", [](Configuration const &c) { return c.color_NewCallBand(); }},
  };

  // Gives the recommended colour of a slot key, with "_dark" appended for the dark style, as a
  // name string. Tests compare it with QColor::name() results.
  QString recommended(QString const &key)
  {
    return highlight_colors::recommended_color(key);
  }

  // The warnings of the settings library while it lives.
  class SettingsWarnings
  {
  public:
    // Clears what an earlier instance recorded, then installs record and keeps the replaced
    // handler, so that messages still reach it.
    SettingsWarnings()
    {
      seen().clear();
      previous() = qInstallMessageHandler(&record);
    }
    // Restoring the handler in the destructor ends recording with the test's scope, even when a
    // failed check returns early.
    ~SettingsWarnings() { qInstallMessageHandler(previous()); }
    // Returns a copy, so a list taken earlier does not change with later warnings.
    QStringList texts() const { return seen(); }

  private:
    // These are function-local statics because a QtMessageHandler is a plain function pointer and
    // cannot reach an instance. All instances share them.
    static QStringList &seen()
    {
      static QStringList texts;
      return texts;
    }
    static QtMessageHandler &previous()
    {
      static QtMessageHandler handler {};
      return handler;
    }
    static void record(QtMsgType type, QMessageLogContext const &context, QString const &text)
    {
      // Keeps only warnings of the kova.settings category. A null category pointer is skipped
      // before the string comparison reads it.
      if (type == QtWarningMsg && context.category &&
          QLatin1String {context.category} == QLatin1String {"kova.settings"})
        seen() << text;
      // Every message, kept or not, is passed on, so the test output still shows it.
      if (previous())
        previous()(type, context, text);
    }
  };

  // The samples that show one colour key, from its role: a message kind in
  // its own sample, its fourteen new-entity samples and its worked one; a
  // tier colour in its three new-entity samples; the worked colour in the
  // three worked samples; the transmitted colour in its one sample.
  QStringList samples_showing(QString const &key)
  {
    QStringList const entities {"CQZ", "ITUZ", "DXCC", "State", "Grid", "Px", "Call"};
    QStringList const infixes {"", "Mc", "Sc"};
    // Index 0, 1 and 2 of kinds pair with the same index of infixes and of the message sample list
    // below, so the three lists must keep one order.
    QStringList const kinds {"colorCQ", "colorMyCall", "colorStandardCall"};
    QStringList names;
    // The transmitted colour fills only labTx, which is not among sample_names.
    if (key == QLatin1String("colorTxMsg"))
      return {"labTx"};
    if (key == QLatin1String("colorWorkedCall"))
      return {"labWorkedCall", "labWorkedMcCall", "labWorkedScCall"};
    // For colorMyCall, index 1 yields labMyCall, then labNewMcCQZ and labNewMcCQZBand and so on
    // through the seven entities, then labWorkedMcCall: sixteen names in all.
    auto const kind = kinds.indexOf(key);
    if (kind >= 0) {
      names << QStringList {"labCQ", "labMyCall", "labStandardCall"}[kind];
      for (auto const &entity : entities)
        names << "labNew" + infixes[kind] + entity << "labNew" + infixes[kind] + entity + "Band";
      names << "labWorked" + infixes[kind] + "Call";
      return names;
    }
    // Any other key is taken as a tier key. "colorNewDXCCBand".mid(8) is "DXCCBand", which gives
    // labNewDXCCBand, labNewMcDXCCBand and labNewScDXCCBand.
    auto entity = key.mid(8);  // after "colorNew"
    for (auto const &infix : infixes)
      names << "labNew" + infix + entity;
    return names;
  }

  // The colours along the label's grabbed top edge, where the dashed frame
  // goes over the sample's own fill: one colour without a frame.
  QSet<QRgb> top_edge(QLabel *label)
  {
    // Reads pixel row 1 of the grab. A set of one colour means the row is all fill; the frame's
    // dashes add a second colour.
    auto const image = label->grab().toImage();
    QSet<QRgb> colours;
    for (int x = 0; x < image.width(); ++x)
      colours << image.pixelColor(x, 1).rgb();
    return colours;
  }

  QString tool_tip_of(QLabel *label)
  {
    // Hides any tip left from an earlier call, so text() cannot return a stale tip when this event
    // shows none.
    QToolTip::hideText();
    // A tool-tip help event at (5, 5), with the global position mapped from the label, is what
    // hovering there would send.
    QHelpEvent event {QEvent::ToolTip, QPoint {5, 5}, label->mapToGlobal(QPoint {5, 5})};
    QApplication::sendEvent(label, &event);
    // Newlines become spaces because the tips are folded over lines; tests then match whole
    // phrases across the folds.
    return QToolTip::text().replace(QLatin1Char('\n'), QLatin1Char(' '));
  }
}

// Each private slot is one QtTest test, and a slot with a _data twin runs once for each row added
// there. Most tests write a settings file with Station::store and run the program on it. They open
// the settings dialog on its Notifications page through open_dialog and check sample sheets and
// widget states. Then they press OK or Cancel and check the live Configuration and the file.
class TestSettingsSamples : public QObject, protected WindowTestRoom
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    // A temporary directory that could not be made stops every test here, since the window test
    // writes its settings file into it.
    QVERIFY(m_dir.isValid());
    prepare_window_room();
    register_types();
  }

  // The station window's Settings action: a colour picked on the page is
  // the window's colour after OK and in its settings file, Cancel drops
  // one; a colour picked under a contest belongs to that contest's set, and
  // leaving the contest gives the own colours back.
  void the_window_takes_picked_colours()
  {
    auto const test_mode = window_named(QStringLiteral("samples"));
    // The window writes its settings to this file, and on_disk reads them back.
    auto const path = m_dir.filePath(QStringLiteral("window.ini"));
    auto station = kova_test::start_station(path, &m_network, {}, kova_test::Show::no);
    auto *settings = station.child<QAction>("actionSettings");
    auto *configuration = station.window->configuration();
    // The slot edited depends on the style in force, so the key checked on disk is the light or
    // the dark one to match.
    auto const dark = configuration->useDarkStyle();
    auto const cq_key = own(dark ? "colorCQ_dark" : "colorCQ");
    auto const on_disk = [&](QString const &key) {
      // Syncs the program's own settings object before reading, so what OK wrote is on disk when a
      // second QSettings opens the file.
      station.settings->sync();
      return QSettings {path, settings_store::format()}
          .value(QStringLiteral("Configuration/") + key)
          .toString();
    };
    // Taken before any dialog opens, to show that a cancelled visit leaves the live colour as it
    // was.
    auto const own_cq = configuration->color_CQ().name();
    // Picks the CQ colour, with a contest button clicked first when named.
    auto const visit = [](QColor const &colour, QString const &contest,
                          QDialogButtonBox::StandardButton close) {
      // Copies colour, contest and close into the handler, since visit's arguments are gone by the
      // time the dialog opens.
      answer_next([=](QDialog *dialog) {
        // A contest chosen first makes the pick edit that contest's set, and the sample shows that
        // set.
        if (!contest.isEmpty())
          child<QRadioButton>(dialog, contest)->click();
        pick(dialog, "pbCQmsg", colour);
        QVERIFY(sheet(dialog, "labCQ").contains(colour.name()));
        press(dialog, close);
        // If the press did not close the dialog, rejecting it lets trigger return.
        if (dialog->isVisible())
          dialog->reject();
      });
    };

    visit(QColor {"#0a0b0c"}, {}, QDialogButtonBox::Cancel);
    // The handler set by visit answers the dialog that this trigger opens.
    settings->trigger();
    QCOMPARE(configuration->color_CQ().name(), own_cq);

    visit(QColor {"#102030"}, {}, QDialogButtonBox::Ok);
    settings->trigger();
    QCOMPARE(configuration->color_CQ().name(), QStringLiteral("#102030"));
    // With no contest chosen, OK writes the picked colour under the own key of the style in force.
    QCOMPARE(on_disk(cq_key), QStringLiteral("#102030"));

    // Under WW Digi the contest's own set is shown and edited.
    visit(QColor {"#405060"}, QStringLiteral("rbSpecialOpWWDigi"), QDialogButtonBox::Ok);
    settings->trigger();
    QCOMPARE(configuration->color_CQ().name(), QStringLiteral("#405060"));
    // The own key keeps #102030. With rbSpecialOpWWDigi chosen, the pick goes to the
    // ContestColors5 group instead, while the live colour is the contest's.
    QCOMPARE(on_disk(cq_key), QStringLiteral("#102030"));
    QCOMPARE(on_disk(own(QStringLiteral("ContestColors5/") + (dark ? "colorCQ_dark" : "colorCQ"))),
             QStringLiteral("#405060"));

    answer_next([](QDialog *dialog) {
      // Choosing rbSpecialOpNone shows the own set again, so the sample is back at #102030 without
      // any pick.
      child<QRadioButton>(dialog, "rbSpecialOpNone")->click();
      QVERIFY(sheet(dialog, "labCQ").contains("#102030"));
      press(dialog, QDialogButtonBox::Ok);
    });
    settings->trigger();
    QCOMPARE(configuration->color_CQ().name(), QStringLiteral("#102030"));
    // Leaving the contest does not remove its stored set from the file.
    QCOMPARE(on_disk(own(QStringLiteral("ContestColors5/") + (dark ? "colorCQ_dark" : "colorCQ"))),
             QStringLiteral("#405060"));
  }

  // The styling rule over every sample, for each family, both values of
  // the inverse flag, the worked options and both styles.
  void sample_sheets_data()
  {
    // sample_sheets fills %1 and %2 by family. For message samples they are the text colour and
    // the white fill. For tier samples they are the tier fill and the text colour. For worked
    // samples they are the worked or white fill and the text colour. An inverse row is the plain
    // row's pattern with the two swapped.
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<bool>("worked_color");
    QTest::addColumn<bool>("struck");
    QTest::addColumn<bool>("underlined");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("pattern");
    for (bool dark : {false, true}) {
      // The style name only tags the row. Each row is added once for each style, so both whites
      // are checked.
      auto const style = QString {dark ? "dark" : "light"};
      auto row = [&](QString const &name) {
        // The style in each row name keeps the names of the two loops apart.
        return &QTest::newRow(qPrintable(name + QLatin1Char('/') + style));
      };
      *row("message") << "message" << false << false << false << false << dark
                      << "background: %2;color: %1";
      *row("message inverse") << "message" << true << false << false << false << dark
                              << "background: %1;color: %2";
      *row("tier") << "tier" << false << false << false << false << dark
                   << "font-weight: bold;background: %1;color: %2";
      *row("tier inverse") << "tier" << true << true << true << false << dark
                           << "font-weight: bold;background: %2;color: %1";
      // Each worked row runs with and without the worked fill. The struck-and-underlined rows
      // expect line-through alone. The tier inverse row sets the worked options to show that they
      // do not reach tier samples.
      for (bool worked_color : {false, true}) {
        // Only names the row.
        auto const fill = QString {worked_color ? "worked colour" : "white"};
        *row("worked on " + fill) << "worked" << false << worked_color << false << false << dark
                                  << "background: %1;color: %2";
        *row("worked struck on " + fill)
            << "worked" << false << worked_color << true << false << dark
            << "background: %1;color: %2;text-decoration: "
               "line-through";
        *row("worked underlined on " + fill)
            << "worked" << false << worked_color << false << true << dark
            << "background: %1;color: %2;text-decoration: underline";
        *row("worked struck and underlined on " + fill)
            << "worked" << false << worked_color << true << true << dark
            << "background: %1;color: %2;text-decoration: line-through";
        *row("worked inverse on " + fill) << "worked" << true << worked_color << false << false
                                          << dark << "background: %2;color: %1";
        *row("worked inverse struck on " + fill)
            << "worked" << true << worked_color << true << false << dark
            << "background: %2;color: %1;text-decoration: line-through";
        *row("worked inverse underlined on " + fill)
            << "worked" << true << worked_color << false << true << dark
            << "background: %2;color: %1;text-decoration: underline";
      }
    }
  }
  void sample_sheets()
  {
    QFETCH(QString, family);
    QFETCH(bool, inverse);
    QFETCH(bool, worked_color);
    QFETCH(bool, struck);
    QFETCH(bool, underlined);
    QFETCH(bool, dark);
    QFETCH(QString, pattern);

    // The sample table of sample_styles must list the names in exactly the order of sample_names,
    // which the other tests walk.
    QStringList names;
    for (auto const &sample : sample_styles::samples)
      names << QLatin1String {sample.name};
    QCOMPARE(names, sample_names);

    auto const colours = distinct_colours();
    // The fill used where a sample has no colour of its own: #ffffff in the light style and
    // #19232d in the dark one.
    auto const white = QString {dark ? "#19232d" : "#ffffff"};
    sample_styles::Options const options {inverse, worked_color, struck, underlined};
    // Counts the samples of the row's family, so a family that matches no sample cannot pass by
    // checking nothing.
    int seen = 0;
    for (auto const &sample : sample_styles::samples) {
      auto const expected = expected_of(QLatin1String {sample.name});
      if (expected.family != family)
        continue;
      ++seen;
      // The text colour of the sample in the row's style, so in dark rows each key reads its _dark
      // slot of distinct_colours.
      auto const type = name_in(colours, expected.column, dark);
      QString want;
      // For a message row with "background: %2;color: %1", arg(type, white) gives "background:
      // #ffffff;color: " followed by the type colour. Worked samples take the colorWorkedCall slot
      // as fill only when worked_color is set, and white otherwise.
      if (family == QLatin1String("message"))
        want = QString {pattern}.arg(type, white);
      else if (family == QLatin1String("tier"))
        want = QString {pattern}.arg(name_in(colours, expected.row, dark), type);
      else
        want = QString {pattern}.arg(
            worked_color ? name_in(colours, "colorWorkedCall", dark) : white, type);
      QCOMPARE(sample_styles::sheet(sample, colours, options, dark), want);
    }
    // 42 is fourteen new-entity samples for each of the three message kinds. The message and
    // worked families have three samples each.
    QCOMPARE(seen, family == QLatin1String("tier") ? 42 : 3);
  }

  // Whole sheets with the recommended colours, and the four sheets of the
  // form that are not samples.
  void whole_sheets_data()
  {
    // Rows compare exact sheets built from the recommended set. In the inverse row, the background
    // takes the MyCall text colour and the text takes the new-DXCC fill #ff6fff. The transmitted
    // rows show that the inverse flag has no effect on labTx.
    QTest::addColumn<QString>("sample");
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<bool>("worked_color");
    QTest::addColumn<bool>("struck");
    QTest::addColumn<bool>("underlined");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("CQ light") << "labCQ" << false << false << false << false << false
                              << "background: #ffffff;color: #000000";
    QTest::newRow("CQ dark") << "labCQ" << false << false << false << false << true
                             << "background: #19232d;color: #e6dcd2";
    QTest::newRow("own call on a new DXCC, inverse")
        << "labNewMcDXCC" << true << false << false << false << false
        << "font-weight: bold;background: #850000;color: #ff6fff";
    QTest::newRow("worked other message struck on white")
        << "labWorkedScCall" << false << false << true << false << false
        << "background: #ffffff;color: #3e3e3e;text-decoration: line-through";
    QTest::newRow("worked struck and underlined")
        << "labWorkedMcCall" << false << true << true << true << true
        << "background: #006500;color: #ff8c8c;text-decoration: line-through";
    QTest::newRow("transmitted light")
        << "labTx" << true << false << false << false << false << "background: #ffff00";
    QTest::newRow("transmitted dark")
        << "labTx" << false << false << false << false << true << "background: #585800";
  }
  void whole_sheets()
  {
    QFETCH(QString, sample);
    QFETCH(bool, inverse);
    QFETCH(bool, worked_color);
    QFETCH(bool, struck);
    QFETCH(bool, underlined);
    QFETCH(bool, dark);
    QFETCH(QString, sheet);
    auto const colours = highlight_colors::recommended_set();
    if (sample == QLatin1String("labTx")) {
      // labTx is not in sample_styles::samples, so it goes through tx_sheet, which takes no
      // options.
      QCOMPARE(sample_styles::tx_sheet(colours, dark), sheet);
      return;
    }
    for (auto const &row : sample_styles::samples)
      if (sample == QLatin1String {row.name})
        QCOMPARE(
            sample_styles::sheet(row, colours, {inverse, worked_color, struck, underlined}, dark),
            sheet);
  }

  void other_sheets_follow_the_style()
  {
    // The light sheets are compared whole, character for character.
    QCOMPARE(sample_styles::test_ptt_sheet(false),
             QStringLiteral("QPushButton:checked { background-color: #ff0000; border-style: "
                            "outset; border-width: 1px; border-radius: 5px; border-color: #000000; "
                            "min-width: 5em; padding: 3px;}"));
    QCOMPARE(sample_styles::save_path_sheet(false), QStringLiteral("background-color: #ffffff"));
    QCOMPARE(sample_styles::save_path_sheet(true), QStringLiteral("background-color: #19232d"));
    QCOMPARE(
        sample_styles::macros_list_sheet(false),
        QStringLiteral(
            "QListView { show-decoration-selected: 1; } QListView::item:alternate { background: "
            "#eeeeee; } QListView::item:selected { border: 1px solid #6a6ea9; } "
            "QListView::item:selected:!active { background: qlineargradient(x1: 0, y1: 0, x2: 0, "
            "y2: 1, stop: 0 #abafe5, stop: 1 #8588b2); } QListView::item:selected:active { "
            "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #6a6ea9, stop: 1 "
            "#888dd9); } QListView::item:hover { background: qlineargradient(x1: 0, y1: 0, x2: 0, "
            "y2: 1, stop: 0 #fafbfe, stop: 1 #dcdef1); }"));
    // The dark PTT sheet is not compared whole. It is only checked for the two light colours as
    // Radio::convert_dark turns them.
    auto const dark_ptt = sample_styles::test_ptt_sheet(true);
    QVERIFY(dark_ptt.contains(Radio::convert_dark("#ff0000", true)));
    QVERIFY(dark_ptt.contains("border-color: " + Radio::convert_dark("#000000", true) + ";"));
  }

  // The contrast read back from a sample's sheet.
  void contrast_of_a_sheet_data()
  {
    // Every pair is read with #0000ff as the text colour to fall back on, so a sheet without
    // color: yields that blue, as the rows with 2.44 and 6.26 show.
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("background");  // empty: none found
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("ratio");  // of the two, where both are found
    QTest::newRow("black on white") << "background: #ffffff;color: #000000"
                                    << "#ffffff"
                                    << "#000000" << 21.0;
    QTest::newRow("same colours") << "font-weight: bold;background: #123456;color: #123456"
                                  << "#123456"
                                  << "#123456" << 1.0;
    QTest::newRow("no text colour: the default") << "background: #000000"
                                                 << "#000000"
                                                 << "#0000ff" << 2.44;
    // Blanks around names and colons are accepted, and the first color entry wins over a later
    // one.
    QTest::newRow("blanks and first entries")
        << " background :#ffffff ; color: #000000;color: #ffffff"
        << "#ffffff"
        << "#000000" << 21.0;
    // Only the "background" property is read. "background-color" gives no background, and then no
    // text colour is reported either.
    QTest::newRow("background-color is no background")
        << "background-color: #ffffff;color: #000000" << QString {} << QString {} << 0.0;
    // A background after a background-color is still found. With the fallback blue as text, green
    // against blue gives 6.26.
    QTest::newRow("a background after a background-color")
        << "background-color: #ff0000;background: #00ff00"
        << "#00ff00"
        << "#0000ff" << 6.26;
    QTest::newRow("no background") << "color: #000000" << QString {} << QString {} << 0.0;
    // An unreadable background gives no background, yet the text colour is still reported. A ratio
    // of 0.0 means no ratio is checked.
    QTest::newRow("unreadable background")
        << "background: nonsense;color: #000000" << QString {} << "#000000" << 0.0;
  }
  void contrast_of_a_sheet()
  {
    QFETCH(QString, sheet);
    QFETCH(QString, background);
    QFETCH(QString, text);
    QFETCH(double, ratio);
    // #0000ff is the text colour pair_of falls back on when the sheet has none.
    auto const got = swatch_contrast::pair_of(sheet, QColor {"#0000ff"});
    // An invalid colour is compared as an empty string, matching the rows that expect none.
    QCOMPARE(got.background.isValid() ? got.background.name() : QString {}, background);
    QCOMPARE(got.text.isValid() ? got.text.name() : QString {}, text);
    // Rows give ratios rounded to two places, so the check allows 0.01, and its message carries
    // the ratio found.
    if (ratio > 0.0)
      QVERIFY2(qAbs(swatch_contrast::ratio(got.background, got.text) - ratio) < 0.01,
               qPrintable(QString::number(swatch_contrast::ratio(got.background, got.text))));
    // Symmetric, from 1 to 21.
    QCOMPARE(swatch_contrast::ratio(Qt::black, Qt::white), 21.0);
    QCOMPARE(swatch_contrast::ratio(Qt::white, Qt::black), 21.0);
    // Equal colours give 1 whatever the colour.
    QCOMPARE(swatch_contrast::ratio(QColor {"#804000"}, QColor {"#804000"}), 1.0);
  }

  // The open dialog styles each of the 49 samples from the stored colours
  // and options, in the stored style.
  void the_dialog_styles_its_samples_data()
  {
    // The four rows cover both styles, both inverse values and each worked mark. Struck and
    // underlined together expect line-through only.
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<bool>("worked_color");
    QTest::addColumn<bool>("struck");
    QTest::addColumn<bool>("underlined");
    QTest::newRow("light") << false << false << false << false << false;
    QTest::newRow("light inverse, worked colour, underlined")
        << false << true << true << false << true;
    QTest::newRow("dark, struck") << true << false << false << true << false;
    QTest::newRow("dark inverse, worked colour, struck and underlined")
        << true << true << true << true << true;
  }
  void the_dialog_styles_its_samples()
  {
    QFETCH(bool, dark);
    QFETCH(bool, inverse);
    QFETCH(bool, worked_color);
    QFETCH(bool, struck);
    QFETCH(bool, underlined);
    // A distinct colour in every slot, so a sheet showing the wrong slot's colour cannot match by
    // chance.
    auto colours = distinct_colours();
    // txtColor is the inverse flag. The three worked keys are plain Configuration keys, while the
    // dark style is an own key.
    Values values {{own("UseDarkStyle"), dark},
                   {"txtColor", inverse},
                   {"workedColor", worked_color},
                   {"workedStriked", struck},
                   {"workedUnderlined", underlined}};
    // Slot i of color_slots gets colours[i], the same layout that name_in reads through slot_of.
    for (int i = 0; i < highlight_colors::slot_count; ++i)
      values.insert(own(highlight_colors::color_slots[i]), colours[i].name());
    Station station;
    station.store(values);
    station.run([&](Configuration &c) {
      open_dialog(c, [&](QDialog *dialog) {
        // Expected sheets are rebuilt here from the stored values without sample_styles, so this
        // checks what the dialog applied.
        auto const white = QString {dark ? "#19232d" : "#ffffff"};
        for (auto const &name : sample_names) {
          auto const e = expected_of(name);
          auto const type = name_in(colours, e.column, dark);
          // Message samples fill with white, tier samples with their tier colour, and worked
          // samples with colorWorkedCall only when worked_color is on.
          auto const fill = e.family == QLatin1String("message") ? white
                            : e.family == QLatin1String("tier")
                                ? name_in(colours, e.row, dark)
                                : (worked_color ? name_in(colours, e.row, dark) : white);
          auto const bold = QString {e.family == QLatin1String("tier") ? "font-weight: bold;" : ""};
          // Struck is tested first, so with both marks on only line-through is expected.
          auto const decoration = e.family != QLatin1String("worked") ? QString {}
                                  : struck     ? QStringLiteral(";text-decoration: line-through")
                                  : underlined ? QStringLiteral(";text-decoration: underline")
                                               : QString {};
          // Inverse swaps fill and text colour. For a tier sample, "font-weight: bold;" comes
          // first either way.
          auto const want =
              inverse
                  ? QStringLiteral("%1background: %2;color: %3%4").arg(bold, type, fill, decoration)
                  : QStringLiteral("%1background: %2;color: %3%4")
                        .arg(bold, fill, type, decoration);
          QCOMPARE(sheet(dialog, name), want);
        }
        // labTx shows only its fill, from the colorTxMsg slot of the style.
        QCOMPARE(sheet(dialog, "labTx"), "background: " + name_in(colours, "colorTxMsg", dark));
        // The save path label takes white as its background-color, which is #19232d in the dark
        // style.
        QCOMPARE(child(dialog, "save_path_display_label")->styleSheet(),
                 "background-color: " + white);
        QCOMPARE(child<QListView>(dialog, "macros_list_view")->styleSheet(),
                 sample_styles::macros_list_sheet(dark));
        QCOMPARE(child<QPushButton>(dialog, "test_PTT_push_button")->styleSheet(),
                 sample_styles::test_ptt_sheet(dark));
        press(dialog, QDialogButtonBox::Cancel);
      });
    });
  }

  // Which samples show, from the stored tier options and the "other
  // standard messages" switch.
  void samples_show_by_the_options_data()
  {
    // Only the CQZ tier, labStandardCall and the worked samples are compared here. The other tiers
    // are stored off and checked separately below.
    QTest::addColumn<Values>("values");
    QTest::addColumn<QStringList>("visible");  // of the CQZ and worked samples
    // Option 0 is plain, 1 is band and 2 is mode, as the row names use them. Every other tier and
    // option is stored off.
    auto const only_cqz = [](int plain, int band, int mode) {
      return tier_values([=](int t, int o) {
        if (t != 2)  // CQZ
          return false;
        return o == 0 ? plain != 0 : o == 1 ? band != 0 : o == 2 ? mode != 0 : false;
      });
    };
    auto with = [](Values values, bool potential) {
      values.insert("newPotential", potential);
      return values;
    };
    // Band stored on shows nothing while plain is off. With no tier sample shown, the worked
    // samples are hidden too.
    QTest::newRow("plain off, band stored on: nothing")
        << with(only_cqz(0, 1, 1), true) << QStringList {"labStandardCall"};
    QTest::newRow("plain on, neither band nor mode: the plain trio")
        << with(only_cqz(1, 0, 0), true)
        << QStringList {"labNewCQZ",     "labNewMcCQZ",     "labNewScCQZ",    "labStandardCall",
                        "labWorkedCall", "labWorkedMcCall", "labWorkedScCall"};
    // Plain with mode on shows the Band trio as well, even though band itself is off.
    QTest::newRow("plain and mode on: both trios")
        << with(only_cqz(1, 0, 1), true)
        << QStringList {"labNewCQZ",       "labNewMcCQZ",     "labNewScCQZ",     "labNewCQZBand",
                        "labNewMcCQZBand", "labNewScCQZBand", "labStandardCall", "labWorkedCall",
                        "labWorkedMcCall", "labWorkedScCall"};
    // newPotential off hides labStandardCall and every Sc sample, labWorkedScCall included.
    QTest::newRow("no other standard messages: no Sc sample")
        << with(only_cqz(1, 1, 0), false)
        << QStringList {"labNewCQZ",       "labNewMcCQZ",   "labNewCQZBand",
                        "labNewMcCQZBand", "labWorkedCall", "labWorkedMcCall"};
  }
  void samples_show_by_the_options()
  {
    QFETCH(Values, values);
    QFETCH(QStringList, visible);
    Station station;
    station.store(values);
    station.run([&](Configuration &c) {
      open_dialog(c, [&](QDialog *dialog) {
        QStringList seen;
        // Only the names the rows speak of are gathered. Sorting both lists makes the comparison
        // ignore order.
        for (auto const &name : sample_names)
          if (shown(dialog, name) && (name.contains("CQZ") || name.contains("Worked") ||
                                      name == QLatin1String("labStandardCall")))
            seen << name;
        std::sort(seen.begin(), seen.end());
        auto want = visible;
        std::sort(want.begin(), want.end());
        QCOMPARE(seen, want);
        // The other tiers are off: none of their samples shows.
        for (auto const &name : sample_names)
          if (name.startsWith("labNew") && !name.contains("CQZ"))
            QVERIFY2(!shown(dialog, name), qPrintable(name));
        QVERIFY(shown(dialog, "labCQ") && shown(dialog, "labMyCall") && shown(dialog, "labTx"));
        // With no tier on, the worked-before boxes have nothing to style.
        auto const any = visible.contains("labWorkedCall");
        QCOMPARE(enabled(dialog, "workedColor_check_box"), any);
        QCOMPARE(enabled(dialog, "workedDontShow_check_box"), any);
        // Strike and underline are only checked while off. When on, each one's state also depends
        // on the other, which worked_options_keep_what_was_not_touched covers.
        if (!any)
          QVERIFY(!enabled(dialog, "workedStriked_check_box") &&
                  !enabled(dialog, "workedUnderlined_check_box"));

        // The operator's switch shows and hides the Sc samples at once;
        // Cancel puts them back.
        auto const potential = values.value("newPotential").toBool();
        // labWorkedScCall follows the switch only where worked samples show at all. The states
        // after Cancel are read on the widgets of the closed dialog.
        click(dialog, "newPotential_check_box");
        QCOMPARE(shown(dialog, "labStandardCall"), !potential);
        QCOMPARE(shown(dialog, "labWorkedScCall"), !potential && any);
        press(dialog, QDialogButtonBox::Cancel);
        QCOMPARE(shown(dialog, "labStandardCall"), potential);
      });
      // Cancel leaves the live value as stored.
      QCOMPARE(c.newPotential(), values.value("newPotential").toBool());
    });
  }

  // "Highlight other standard messages" and the marker for them exclude
  // each other; the samples follow the switch as OK will take it.
  void other_messages_switch_and_marker_exclude_each_other()
  {
    Station station;
    // Only the CQZ plain option is on, so labNewScCQZ can show once the switch is on.
    auto values = tier_values([](int t, int o) { return t == 2 && o == 0; });
    values.insert("newPotential", false);
    values.insert("OtherStandardMessagesMarker", false);
    station.store(values);
    station.run([&](Configuration &c) {
      open_dialog(c, [&](QDialog *dialog) {
        QVERIFY(!checked(dialog, "newPotential_check_box"));
        // Turning the marker on is allowed while the switch is off. Turning the switch on
        // afterwards turns the marker off.
        click(dialog, "otherMessagesMarker_check_box");
        QVERIFY(checked(dialog, "otherMessagesMarker_check_box"));
        click(dialog, "newPotential_check_box");
        QVERIFY(!checked(dialog, "otherMessagesMarker_check_box"));
        QVERIFY(shown(dialog, "labNewScCQZ"));
        // The other way round: the marker turns the switch off and hides the Sc samples and
        // labStandardCall in the same click.
        click(dialog, "otherMessagesMarker_check_box");
        QVERIFY(!checked(dialog, "newPotential_check_box"));
        QVERIFY(!shown(dialog, "labNewScCQZ"));
        QVERIFY(!shown(dialog, "labStandardCall"));
        press(dialog, QDialogButtonBox::Ok);
      });
      QVERIFY(!c.newPotential());
      QVERIFY(c.otherMessagesMarker());
    });
    // OK writes both: the marker true and the switch false.
    QCOMPARE(station.stored("OtherStandardMessagesMarker").toBool(), true);
    QCOMPARE(station.stored("newPotential").toBool(), false);
  }

  // Each colour button edits its own slot of the current style: the picker
  // opens on the colour in force with its title, the samples follow at
  // once, OK makes the colour live and writes it, Cancel drops it.
  void pickers_data()
  {
    // sample names one label that shows the slot's colour, spread over message, tier and worked
    // samples. labWorkedScCall shows colorStandardCall as its text, and labWorkedMcCall shows the
    // worked fill.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sample");  // one that shows the slot
    QTest::addColumn<bool>("dark");
    struct Row
    {
      char const *button, *key, *title, *sample;
    };
    Row const rows[] = {
        {"pbCQmsg", "colorCQ", "CQ Messages Color", "labCQ"},
        {"pbMyCall", "colorMyCall", "My Call Messages Color", "labNewMcGrid"},
        {"pbStandardCall", "colorStandardCall", "Standard Messages Color", "labWorkedScCall"},
        {"pbTxMsg", "colorTxMsg", "Tx Messages Color", "labTx"},
        {"pbWorkedCall", "colorWorkedCall", "Worked Call Color", "labWorkedMcCall"},
        {"pbNewCQZ", "colorNewCQZ", "New CQZ Messages Color", "labNewCQZ"},
        {"pbNewCQZBand", "colorNewCQZBand", "New CQZ on Band/Mode Messages Color",
         "labNewScCQZBand"},
        {"pbNewITUZ", "colorNewITUZ", "New ITUZ Messages Color", "labNewMcITUZ"},
        {"pbNewITUZBand", "colorNewITUZBand", "New ITUZ on Band/Mode Messages Color",
         "labNewITUZBand"},
        {"pbNewDXCC", "colorNewDXCC", "New DXCC Messages Color", "labNewDXCC"},
        {"pbNewDXCCBand", "colorNewDXCCBand", "New DXCC on Band/Mode Messages Color",
         "labNewMcDXCCBand"},
        {"pbNewState", "colorNewState", "New US State Messages Color", "labNewScState"},
        {"pbNewStateBand", "colorNewStateBand", "New US State on Band Messages Color",
         "labNewStateBand"},
        {"pbNewGrid", "colorNewGrid", "New Grid Messages Color", "labNewGrid"},
        {"pbNewGridBand", "colorNewGridBand", "New Grid on Band/Mode Messages Color",
         "labNewMcGridBand"},
        {"pbNewPx", "colorNewPx", "New Prefix Messages Color", "labNewPx"},
        {"pbNewPxBand", "colorNewPxBand", "New Prefix on Band/Mode Messages Color",
         "labNewScPxBand"},
        {"pbNewCall", "colorNewCall", "New Call Messages Color", "labNewCall"},
        {"pbNewCallBand", "colorNewCallBand", "New Call on Band/Mode Messages Color",
         "labNewCallBand"},
    };
    // Each light row is named after its button. The two dark rows check that the dark slot is the
    // one edited.
    for (auto const &row : rows)
      QTest::newRow(row.button) << row.button << row.key << row.title << row.sample << false;
    QTest::newRow("pbNewDXCC dark") << "pbNewDXCC"
                                    << "colorNewDXCC"
                                    << "New DXCC Messages Color"
                                    << "labNewMcDXCC" << true;
    // labWorkedCall shows colorCQ because its text colour comes from the plain kind.
    QTest::newRow("pbCQmsg dark") << "pbCQmsg"
                                  << "colorCQ"
                                  << "CQ Messages Color"
                                  << "labWorkedCall" << true;
  }
  void pickers()
  {
    QFETCH(QString, button);
    QFETCH(QString, key);
    QFETCH(QString, title);
    QFETCH(QString, sample);
    QFETCH(bool, dark);
    // slot_key is the slot edited. twin_key, the other style's slot, must keep its recommended
    // colour through all of this.
    auto const slot_key = dark ? key + "_dark" : key;
    auto const twin_key = dark ? key : key + "_dark";
    // With nothing stored for the slot, the colour in force is the recommended one.
    QColor const before {recommended(slot_key)};
    QColor const dropped {"#a1b2c3"};
    QColor const taken {"#123abc"};
    Station station;
    // workedColor on makes worked samples fill with colorWorkedCall, so labWorkedMcCall shows that
    // slot.
    station.store({{own("UseDarkStyle"), dark}, {"workedColor", true}});
    // The getter of the light key returns the colour of the style in force.
    auto const live = accessors.at(key);
    station.run([&](Configuration &c) {
      // Cancel drops a picked colour; a picker that is cancelled changes
      // nothing at all.
      open_dialog(c, [&](QDialog *dialog) {
        auto const shown_before = sheet(dialog, sample);
        QVERIFY2(shown_before.contains(before.name()), qPrintable(shown_before));
        // A cancelled picker still reports its title and opening colour, and leaves the sample
        // unchanged.
        auto const seen = pick(dialog, button, QColor {});
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.initial.name(), before.name());
        QCOMPARE(sheet(dialog, sample), shown_before);
        // A picked colour is staged: the sample shows it at once, while the live colour stays
        // until OK.
        pick(dialog, button, dropped);
        QVERIFY(sheet(dialog, sample).contains(dropped.name()));
        QCOMPARE(live(c).name(), before.name());
        // The picker opens on the staged colour.
        QCOMPARE(pick(dialog, button, QColor {}).initial.name(), dropped.name());
        press(dialog, QDialogButtonBox::Cancel);
        // Cancel has closed the dialog, but its widgets are still there and show the old sheet
        // again.
        QCOMPARE(sheet(dialog, sample), shown_before);
      });
      QCOMPARE(live(c).name(), before.name());
      // The file still holds the recommended colour, written at the program's start, not the
      // dropped one.
      QCOMPARE(station.stored(own(slot_key)).toString(), before.name());

      open_dialog(c, [&](QDialog *dialog) {
        // A new dialog starts from the live colour, not from the one dropped before.
        QCOMPARE(pick(dialog, button, QColor {}).initial.name(), before.name());
        pick(dialog, button, taken);
        QVERIFY(sheet(dialog, sample).contains(taken.name()));
        press(dialog, QDialogButtonBox::Ok);
      });
      QCOMPARE(live(c).name(), taken.name());
    });
    // Only the slot of the style in force is written.
    QCOMPARE(station.stored(own(slot_key)).toString(), taken.name());
    QCOMPARE(station.stored(own(twin_key)).toString(), recommended(twin_key));
    // The next start shows it.
    station.run([&](Configuration &c) {
      // A new run reads the colour that OK wrote.
      QCOMPARE(live(c).name(), taken.name());
      open_dialog(c, [&](QDialog *dialog) {
        QVERIFY(sheet(dialog, sample).contains(taken.name()));
        press(dialog, QDialogButtonBox::Cancel);
      });
    });
  }

  // "Recommended colors" stages the recommended colours of both styles;
  // OK takes them, Cancel keeps the operator's own.
  void recommended_colours_data()
  {
    QTest::addColumn<bool>("ok");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
  }
  void recommended_colours()
  {
    QFETCH(bool, ok);
    // colorNewDXCC and colorTxMsg are light slots shown now. colorCQ_dark belongs to the other
    // style and shows that both styles are reset.
    Station station;
    station.store({{own("UseDarkStyle"), false},
                   {own("colorNewDXCC"), "#010203"},
                   {own("colorCQ_dark"), "#040506"},
                   {own("colorTxMsg"), "#070809"}});
    station.run([&](Configuration &c) {
      open_dialog(c, [&](QDialog *dialog) {
        // Before the click, the stored colours are shown.
        QCOMPARE(sheet(dialog, "labNewDXCC"),
                 "font-weight: bold;background: #010203;color: #000000");
        QCOMPARE(sheet(dialog, "labTx"), "background: #070809");
        // The button only stages: the samples change, but the live colour keeps #010203 until OK.
        click(dialog, "pbDefaultColors");
        QCOMPARE(sheet(dialog, "labNewDXCC"),
                 "font-weight: bold;background: #ff6fff;color: #000000");
        QCOMPARE(sheet(dialog, "labTx"), "background: #ffff00");
        QCOMPARE(c.color_NewDXCC().name(), "#010203");
        press(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
      });
    });
    // With OK, each own key becomes the recommended colour of its slot. With Cancel, the
    // operator's colours stay.
    QCOMPARE(station.stored(own("colorNewDXCC")).toString(), ok ? "#ff6fff" : "#010203");
    QCOMPARE(station.stored(own("colorCQ_dark")).toString(), ok ? "#e6dcd2" : "#040506");
    QCOMPARE(station.stored(own("colorTxMsg")).toString(), ok ? "#ffff00" : "#070809");
  }

  // Reading the colours at start: a fresh file gets the recommended colours
  // and the dark style, written at once with the marks of our generation;
  // an older file's colour is taken and written under the own key at once;
  // a stored colour that is no colour takes the recommended one with a
  // warning, and OK writes that one back.
  void start_up_colours_data()
  {
    // Keys of stored are full paths starting "Configuration/"; the other Values use keys below it.
    // live names only the slots that differ from recommended. written_first is read right after
    // the program starts.
    QTest::addColumn<Values>("stored");  // full keys; none for a fresh file
    QTest::addColumn<bool>("dark");
    QTest::addColumn<Values>("live");           // slot key: colour live, and in the file after OK
    QTest::addColumn<Values>("written_first");  // own key: value in the file at once
    QTest::addColumn<QString>("warned");        // a key named in a warning
    // A fresh file is set to the dark style and gets RecommendedColorsOffered at once.
    QTest::newRow("fresh file") << Values {} << true << Values {}
                                << Values {{own("UseDarkStyle"), "true"},
                                           {"RecommendedColorsOffered", "true"}}
                                << QString {};
    // Colour keys outside the own subgroup are read from an older file and copied under own keys
    // at start, with UseDarkStyle as stored.
    QTest::newRow("older file") << Values {{"Configuration/RecommendedColorsOffered", true},
                                           {"Configuration/UseDarkStyle", false},
                                           {"Configuration/colorNewDXCC", "#123456"},
                                           {"Configuration/colorNewDXCC_dark", "#654321"}}
                                << false
                                << Values {{"colorNewDXCC", "#123456"},
                                           {"colorNewDXCC_dark", "#654321"}}
                                << Values {{own("colorNewDXCC"), "#123456"},
                                           {own("colorNewDXCC_dark"), "#654321"},
                                           {own("UseDarkStyle"), "false"}}
                                << QString {};
    // A bad own colour is used as the recommended #ff6fff, and a warning names its key. The file
    // keeps the bad text until OK writes the recommended one.
    QTest::newRow("own file, a colour that is none")
        << Values {{"Configuration/" + own("UseDarkStyle"), false},
                   {"Configuration/" + own("colorNewDXCC"), "not a colour"},
                   {"Configuration/" + own("colorCQ"), "#101010"}}
        << false << Values {{"colorNewDXCC", "#ff6fff"}, {"colorCQ", "#101010"}}
        << Values {{own("colorNewDXCC"), "not a colour"}} << own("colorNewDXCC");
    // "#12345" has five hex digits and is not read as a colour. The recommended dark colour is
    // used and written under the own key at once.
    QTest::newRow("older file, a dark colour that is none")
        << Values {{"Configuration/RecommendedColorsOffered", true},
                   {"Configuration/colorMyCall_dark", "#12345"}}
        << true << Values {{"colorMyCall_dark", "#ff8c8c"}}
        << Values {{own("colorMyCall_dark"), "#ff8c8c"}} << QString {"colorMyCall_dark"};
    // A bad contest colour is warned of and left in the file at start. live is empty because no
    // contest is chosen.
    QTest::newRow("contest colour that is none")
        << Values {{"Configuration/" + own("UseDarkStyle"), false},
                   {"Configuration/" + own("ContestColors7/colorNewCall"), "bogus"}}
        << false << Values {} << Values {{own("ContestColors7/colorNewCall"), "bogus"}}
        << own("ContestColors7/colorNewCall");
  }
  void start_up_colours()
  {
    QFETCH(Values, stored);
    QFETCH(bool, dark);
    QFETCH(Values, live);
    QFETCH(Values, written_first);
    QFETCH(QString, warned);
    Station station;
    {
      // Written with a plain QSettings, without running the program first, so the file holds
      // exactly these keys. The block closes the file before the run.
      QSettings file {station.ini(), settings_store::format()};
      for (auto i = stored.begin(); i != stored.end(); ++i)
        file.setValue(i.key(), i.value());
    }
    // Made after the file is written and before the run, so it records the warnings of the reading
    // at start.
    SettingsWarnings warnings;
    station.run([&](Configuration &c) {
      QCOMPARE(c.useDarkStyle(), dark);
      // Checks every recommended row for the style in force. The slot key gets "_dark" in the dark
      // style and falls back on the row's recommended colour when live does not name it.
      for (auto const &row : highlight_colors::recommended_colors) {
        auto const slot = QString {row.key} + (dark ? "_dark" : "");
        auto const want = live.value(slot, dark ? row.dark : row.light).toString();
        QCOMPARE(accessors.at(row.key)(c).name(), want);
      }
      // Written by the reading itself, before any OK.
      QSettings const file {station.ini(), settings_store::format()};
      for (auto i = written_first.begin(); i != written_first.end(); ++i)
        QCOMPARE(file.value("Configuration/" + i.key()).toString(), i.value().toString());
      // For a fresh file, every own colour slot is in the file before any OK.
      if (stored.isEmpty())
        for (auto const *key : highlight_colors::color_slots)
          QCOMPARE(file.value("Configuration/" + own(key)).toString(), recommended(key));
      auto const warned_of = [&] {
        for (auto const &text : warnings.texts())
          if (text.contains(warned))
            return true;
        return false;
      };
      // With no warning expected, no warning may say "is no colour"; other warnings are allowed.
      if (warned.isEmpty())
        QCOMPARE(warnings.texts().filter("is no colour"), QStringList {});
      else
        QVERIFY2(warned_of(), qPrintable(warnings.texts().join('\n')));

      // The dialog shows what is live, and OK stores it.
      open_dialog(c, [&](QDialog *dialog) {
        QVERIFY(sheet(dialog, "labNewDXCC").contains(c.color_NewDXCC().name()));
        press(dialog, QDialogButtonBox::Ok);
      });
    });
    // After OK every slot holds the live colour, so the bad values have been replaced.
    for (auto const *key : highlight_colors::color_slots)
      QCOMPARE(station.stored(own(key)).toString(), live.value(key, recommended(key)).toString());
    // The bad contest key is gone after OK: the contest set then equals the recommended colours
    // and stores nothing.
    QVERIFY(!station.stored(own("ContestColors7/colorNewCall")).isValid());
  }

  // A contest set that equals the recommended colours leaves nothing in the
  // file; one colour changed in YBDXPI's set is exactly one key, of the
  // style in force.
  void contest_sets_store_only_their_changes_data()
  {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void contest_sets_store_only_their_changes()
  {
    QFETCH(bool, dark);
    Station station;
    // The own colorNewCall is set apart from the recommended one, so the test can tell that the
    // contest set does not start from it.
    station.store({{own("UseDarkStyle"), dark}, {own("colorNewCall"), "#0a0a0a"}});
    auto const contest_keys = [&] {
      QSettings file {station.ini(), settings_store::format()};
      // own("") gives the own subgroup, so allKeys are relative to it and contest keys start with
      // "ContestColors".
      file.beginGroup("Configuration/" + own(""));
      QStringList keys;
      for (auto const &key : file.allKeys())
        if (key.startsWith("ContestColors"))
          keys << key;
      return keys;
    };
    auto const key = QString {dark ? "colorNewCall_dark" : "colorNewCall"};
    station.run([&](Configuration &c) {
      open_dialog(c, [&](QDialog *dialog) {
        // Choosing rbSpecialOpYBDXPI switches the page to that contest's set, which is stored
        // under ContestColors7.
        child<QRadioButton>(dialog, "rbSpecialOpYBDXPI")->click();
        // The contest's set starts from the recommended colours.
        QVERIFY(sheet(dialog, "labNewCall").contains(recommended(key)));
        press(dialog, QDialogButtonBox::Ok);
      });
      // A set unchanged from recommended leaves no key even after OK, yet the live colour is now
      // the contest's.
      QCOMPARE(contest_keys(), QStringList {});
      QCOMPARE(c.color_NewCall().name(), recommended(key));

      open_dialog(c, [&](QDialog *dialog) {
        // The contest stays chosen, so this dialog opens on its set and the pick goes there.
        pick(dialog, "pbNewCall", QColor {"#2b2b2b"});
        press(dialog, QDialogButtonBox::Ok);
      });
      QCOMPARE(c.color_NewCall().name(), "#2b2b2b");
    });
    // Exactly one key, of the style in force.
    QCOMPARE(contest_keys(), QStringList {"ContestColors7/" + key});
    QCOMPARE(station.stored(own("ContestColors7/" + key)).toString(), "#2b2b2b");
    // The own set is untouched by the contest's edits.
    QCOMPARE(station.stored(own("colorNewCall")).toString(), "#0a0a0a");
  }

  // The sets while the dialog is open: each contest shows and keeps its
  // own edits across switches, Recommended colors restores only the set
  // shown, Cancel drops every set's edits, OK with the own colours back
  // keeps the contests' edits stored.
  void colour_sets_follow_the_activity_shown_data()
  {
    QTest::addColumn<bool>("ok");
    QTest::newRow("cancel") << false;
    QTest::newRow("ok") << true;
  }
  void colour_sets_follow_the_activity_shown()
  {
    QFETCH(bool, ok);
    Station station;
    // The ContestColors6 value belongs to the set shown under rbSpecialOpARRLDigi.
    station.store({{own("UseDarkStyle"), false},
                   {own("colorNewCall"), "#0a0a0a"},
                   {own("ContestColors6/colorNewDXCC"), "#222222"}});
    station.run([&](Configuration &c) {
      open_dialog(c, [&](QDialog *dialog) {
        QVERIFY(sheet(dialog, "labNewCall").contains("#0a0a0a"));
        child<QRadioButton>(dialog, "rbSpecialOpWWDigi")->click();
        // The rbSpecialOpWWDigi set has nothing stored, so it shows its starting colour rather
        // than the own #0a0a0a.
        QVERIFY(sheet(dialog, "labNewCall").contains("#afaf34"));
        pick(dialog, "pbNewCall", QColor {"#555555"});
        child<QRadioButton>(dialog, "rbSpecialOpARRLDigi")->click();
        QVERIFY(sheet(dialog, "labNewDXCC").contains("#222222"));
        // The colour picked under rbSpecialOpWWDigi does not appear in this set.
        QVERIFY(sheet(dialog, "labNewCall").contains("#afaf34"));
        // Recommended colors resets only the set shown: #222222 becomes #ff6fff, and the pick in
        // the other set survives, as the next check shows.
        click(dialog, "pbDefaultColors");
        QVERIFY(sheet(dialog, "labNewDXCC").contains("#ff6fff"));
        child<QRadioButton>(dialog, "rbSpecialOpWWDigi")->click();
        QVERIFY(sheet(dialog, "labNewCall").contains("#555555"));
        // The activity already shown: nothing moves.
        QStringList before;
        for (auto const &name : sample_names)
          before << sheet(dialog, name);
        // Clicking the button already chosen must not reload or restyle anything.
        child<QRadioButton>(dialog, "rbSpecialOpWWDigi")->click();
        QStringList after;
        for (auto const &name : sample_names)
          after << sheet(dialog, name);
        QCOMPARE(after, before);
        child<QRadioButton>(dialog, "rbSpecialOpNone")->click();
        QVERIFY(sheet(dialog, "labNewCall").contains("#0a0a0a"));
        // The own set is chosen at the end, so OK leaves the own colour live.
        press(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
      });
      QCOMPARE(c.color_NewCall().name(), "#0a0a0a");
      QCOMPARE(c.special_op_id(), Configuration::NONE);
    });
    QCOMPARE(station.stored(own("colorNewCall")).toString(), "#0a0a0a");
    // OK keeps the contest edits. The rbSpecialOpWWDigi pick is stored under ContestColors5, and
    // the rbSpecialOpARRLDigi set, back at recommended, drops its key. Cancel leaves the file as
    // stored.
    QCOMPARE(station.stored(own("ContestColors5/colorNewCall")).toString(),
             ok ? "#555555" : QString {});
    QCOMPARE(station.stored(own("ContestColors6/colorNewDXCC")).toString(),
             ok ? QString {} : "#222222");
  }

  // Each of the 19 colour buttons restyles exactly the samples that show
  // its colour, hidden ones too, edits the slot of the style in force (not
  // of the dark-style box) and leaves the twin alone; OK makes all live.
  void pickers_restyle_the_samples_of_their_colour_data()
  {
    // The light row has the first three options of every tier on; the dark row has none on, so its
    // picks restyle hidden samples.
    QTest::addColumn<bool>("dark");
    QTest::addColumn<Values>("options");
    QTest::newRow("light, inverse, worked colour struck, all tiers")
        << false << Values {{"txtColor", true}, {"workedColor", true}, {"workedStriked", true}};
    QTest::newRow("dark, no worked colour, underlined, no tier")
        << true << Values {{"txtColor", false}, {"workedColor", false}, {"workedUnderlined", true}};
  }
  void pickers_restyle_the_samples_of_their_colour()
  {
    QFETCH(bool, dark);
    QFETCH(Values, options);
    struct Row
    {
      char const *button, *key;
    };
    // Index i picks the colour picked(i). Index 2 is pbTxMsg and index 15 is pbNewGrid, which the
    // checks below rely on.
    Row const rows[] = {
        {"pbCQmsg", "colorCQ"},
        {"pbMyCall", "colorMyCall"},
        {"pbTxMsg", "colorTxMsg"},
        {"pbNewCQZ", "colorNewCQZ"},
        {"pbNewCQZBand", "colorNewCQZBand"},
        {"pbNewITUZ", "colorNewITUZ"},
        {"pbNewITUZBand", "colorNewITUZBand"},
        {"pbNewDXCC", "colorNewDXCC"},
        {"pbNewState", "colorNewState"},
        {"pbNewDXCCBand", "colorNewDXCCBand"},
        {"pbNewStateBand", "colorNewStateBand"},
        {"pbNewCall", "colorNewCall"},
        {"pbNewCallBand", "colorNewCallBand"},
        {"pbNewPx", "colorNewPx"},
        {"pbNewPxBand", "colorNewPxBand"},
        {"pbNewGrid", "colorNewGrid"},
        {"pbNewGridBand", "colorNewGridBand"},
        {"pbStandardCall", "colorStandardCall"},
        {"pbWorkedCall", "colorWorkedCall"},
    };
    auto const worked_colour = options.value("workedColor").toBool();
    // Options 0 to 2 of every tier are on in the light style only.
    auto values = tier_values([dark](int, int o) { return !dark && o < 3; });
    values.insert("newPotential", true);
    values.insert(own("UseDarkStyle"), dark);
    for (auto i = options.begin(); i != options.end(); ++i)
      values.insert(i.key(), i.value());
    Station station;
    station.store(values);
    // Red 0x11 + 4i keeps all the picks apart: index 0 gives #117a93 and index 18 gives #597a93.
    auto const picked = [](int i) { return QColor {0x11 + 4 * i, 0x7a, 0x93}; };
    station.run([&](Configuration &c) {
      open_dialog(c, [&](QDialog *dialog) {
        // The box alone does not change the style the samples are in.
        click(dialog, "useDarkStyle_check_box");
        // labNewGrid shows only in the light row, where the tiers are on.
        QCOMPARE(shown(dialog, "labNewGrid"), !dark);
        for (int i = 0; i < int(std::size(rows)); ++i) {
          QMap<QString, QString> before;
          // labTx is added so the test can see that the transmitted colour restyles it and nothing
          // else.
          for (auto const &name : sample_names + QStringList {"labTx"})
            before[name] = sheet(dialog, name);
          pick(dialog, rows[i].button, picked(i));
          QStringList changed;
          for (auto j = before.begin(); j != before.end(); ++j)
            if (sheet(dialog, j.key()) != j.value()) {
              changed << j.key();
              QVERIFY2(sheet(dialog, j.key()).contains(picked(i).name()), qPrintable(j.key()));
            }
          // The worked colour changes no sample while worked fills are off. Every other button
          // restyles exactly the samples_showing of its key, hidden samples included.
          auto want = QString {rows[i].key} == QLatin1String("colorWorkedCall") && !worked_colour
                          ? QStringList {}
                          : samples_showing(rows[i].key);
          std::sort(changed.begin(), changed.end());
          std::sort(want.begin(), want.end());
          QCOMPARE(changed, want);
        }
        // The picks after pbTxMsg have not touched labTx.
        QCOMPARE(sheet(dialog, "labTx"), "background: " + picked(2).name());
        // In the dark row no tier is stored on, so every pick above restyled hidden samples. The
        // box is clicked back so that OK stores no tier change.
        if (dark) {
          // Picked while hidden, shown with its tier.
          click(dialog, "newGrid_check_box");
          QVERIFY(shown(dialog, "labNewMcGrid"));
          QVERIFY(sheet(dialog, "labNewMcGrid").contains(picked(15).name()));
          click(dialog, "newGrid_check_box");
        }
        // Clicked back before OK, so the style stored stays the row's.
        click(dialog, "useDarkStyle_check_box");
        press(dialog, QDialogButtonBox::Ok);
      });
      QCOMPARE(c.useDarkStyle(), dark);
      // After OK, all 19 picks are live in the style in force.
      for (int i = 0; i < int(std::size(rows)); ++i)
        QCOMPARE(accessors.at(rows[i].key)(c).name(), picked(i).name());
    });
    for (auto const &row : rows) {
      // The twin is the slot of the other style, and it stays recommended.
      auto const twin = QString {row.key} + (dark ? "" : "_dark");
      QCOMPARE(station.stored(own(twin)).toString(), recommended(twin));
    }
  }

  // Which samples a box restyles: the inverse flag all but the transmitted
  // one, and back exactly; the worked options the three worked samples;
  // the dark-style box (until OK) and "don't show it" none.
  void boxes_restyle_their_samples_data()
  {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("changed");
    QStringList const worked {"labWorkedCall", "labWorkedMcCall", "labWorkedScCall"};
    // The inverse box restyles every name of sample_names but not labTx, and two clicks restore
    // every sheet exactly.
    QTest::newRow("inverse") << QStringList {"txtColor_check_box"} << sample_names;
    QTest::newRow("inverse and back")
        << QStringList {"txtColor_check_box", "txtColor_check_box"} << QStringList {};
    // Neither the dark-style box before OK nor the "don't show" box changes any sheet.
    QTest::newRow("dark-style box") << QStringList {"useDarkStyle_check_box"} << QStringList {};
    QTest::newRow("don't show it") << QStringList {"workedDontShow_check_box"} << QStringList {};
    QTest::newRow("worked colour") << QStringList {"workedColor_check_box"} << worked;
    QTest::newRow("strike it") << QStringList {"workedStriked_check_box"} << worked;
    QTest::newRow("underline it") << QStringList {"workedUnderlined_check_box"} << worked;
  }
  void boxes_restyle_their_samples()
  {
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, changed);
    // The first option of every tier, the switch and the worked fill are on, with no worked marks,
    // so every family of samples is shown and each box has something to change.
    auto values = tier_values([](int, int o) { return o == 0; });
    values.insert(own("UseDarkStyle"), false);
    values.insert("newPotential", true);
    values.insert("workedColor", true);
    values.insert("workedStriked", false);
    values.insert("workedUnderlined", false);
    Station station;
    station.store(values);
    station.run([&](Configuration &c) {
      open_dialog(c, [&](QDialog *dialog) {
        auto const all = sample_names + QStringList {"labTx"};
        QMap<QString, QString> before;
        for (auto const &name : all)
          before[name] = sheet(dialog, name);
        for (auto const &box : clicks)
          click(dialog, box);
        QStringList seen;
        for (auto const &name : all)
          if (sheet(dialog, name) != before[name])
            seen << name;
        std::sort(seen.begin(), seen.end());
        auto want = changed;
        std::sort(want.begin(), want.end());
        QCOMPARE(seen, want);
        press(dialog, QDialogButtonBox::Cancel);
      });
    });
  }

  // The contrast marker in the open dialog: the frame is black on a light
  // background and white on a dark one; the tip gives the ratio cut to one
  // decimal; 3:1 and above is not marked; a sample without a text colour
  // is judged against the text colour of the style in force.
  void contrast_marker_in_the_dialog_data()
  {
    // frame is the dash colour expected on the top edge, empty for no mark. ratio is the text
    // expected in the tip.
    QTest::addColumn<bool>("dark");
    QTest::addColumn<Values>("colours");  // own keys
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("frame");  // empty: not marked
    QTest::addColumn<QString>("ratio");
    // The #ffff00 fill under text #ffffe0 gives 1.0, and on a light fill the frame is black.
    QTest::newRow("yellow under near-white: black frame")
        << false << Values {{"colorNewGrid", "#ffff00"}, {"colorCQ", "#ffffe0"}} << "labNewGrid"
        << "#000000"
        << "1.0";
    // labNewMcGridBand fills with colorNewGridBand and takes colorMyCall as its text. On that dark
    // fill the frame is white.
    QTest::newRow("brown under dark brown: white frame")
        << false << Values {{"colorNewGridBand", "#804000"}, {"colorMyCall", "#703000"}}
        << "labNewMcGridBand"
        << "#ffffff"
        << "1.2";
    // The ratio is cut, not rounded: 2.97 is shown as 2.9, which is still under 3.
    QTest::newRow("2.97 is told as 2.9")
        << false << Values {{"colorNewGrid", "#ffffff"}, {"colorCQ", "#959694"}} << "labNewGrid"
        << "#000000"
        << "2.9";
    QTest::newRow("3.03 is readable")
        << false << Values {{"colorNewGrid", "#ffffff"}, {"colorCQ", "#949494"}} << "labNewGrid"
        << QString {} << QString {};
    // labTx has no text colour, so it is judged against the text colour of the style, which is
    // black in the light style.
    QTest::newRow("transmitted yellow against black text")
        << false << Values {{"colorTxMsg", "#ffff00"}} << "labTx" << QString {} << QString {};
    // In the dark style that text is light, so a near-white fill reads at 1.0 and gets a black
    // frame.
    QTest::newRow("transmitted near the dark style's text")
        << true << Values {{"colorTxMsg_dark", "#e0d8d0"}} << "labTx"
        << "#000000"
        << "1.0";
  }
  void contrast_marker_in_the_dialog()
  {
    QFETCH(bool, dark);
    QFETCH(Values, colours);
    QFETCH(QString, sample);
    QFETCH(QString, frame);
    QFETCH(QString, ratio);
    // The Grid tier with plain and band on, so labNewGrid and labNewMcGridBand are visible.
    auto values = tier_values([](int t, int o) { return t == 0 && o < 2; });  // Grid
    values.insert(own("UseDarkStyle"), dark);
    for (auto i = colours.begin(); i != colours.end(); ++i)
      values.insert(own(i.key()), i.value());
    Station station;
    station.store(values);
    station.run([&](Configuration &c) {
      open_dialog(c, [&](QDialog *dialog) {
        auto *label = child(dialog, sample);
        // The tip and the grab need a visible label.
        QVERIFY(label->isVisible());
        auto const tip = tool_tip_of(label);
        auto const edge = top_edge(label);
        if (frame.isEmpty()) {
          QVERIFY2(!tip.startsWith("Hard to read"), qPrintable(tip));
          // One colour on the edge means the fill alone, with no frame.
          QCOMPARE(edge.size(), 1);
        } else {
          QVERIFY2(tip.contains("stands only " + ratio + ":1 against"), qPrintable(tip));
          // The fill and the frame's dashes, nothing else.
          QCOMPARE(edge.size(), 2);
          QVERIFY(edge.contains(QColor {frame}.rgb()));
        }
        // A sheet the rule does not write ("background-color") is not
        // judged: the label's own tip, no frame.
        label->setToolTip("The sample's own tip");
        // White text on white gives ratio 1, so only the property name keeps this sheet unmarked.
        label->setStyleSheet("background-color: #ffffff;color: #ffffff");
        QCOMPARE(tool_tip_of(label), "The sample's own tip");
        QCOMPARE(top_edge(label).size(), 1);
        press(dialog, QDialogButtonBox::Cancel);
      });
    });
  }

  // No sample is marked with the recommended colours, in either style: the
  // poorest pair still reads at 4.46 (light) and 3.28 (dark).
  void recommended_colours_read_well_data()
  {
    // The poorest ratio over all samples with the recommended colours, checked to within 0.01.
    QTest::addColumn<bool>("dark");
    QTest::addColumn<double>("poorest");
    QTest::newRow("light") << false << 4.46;
    QTest::newRow("dark") << true << 3.28;
  }
  void recommended_colours_read_well()
  {
    QFETCH(bool, dark);
    QFETCH(double, poorest);
    // Every tier option, the switch and the worked fill are on, so all samples show and are
    // judged.
    auto values = tier_values([](int, int) { return true; });
    values.insert(own("UseDarkStyle"), dark);
    values.insert("newPotential", true);
    values.insert("workedColor", true);
    Station station;
    station.store(values);
    station.run([&](Configuration &c) {
      open_dialog(c, [&](QDialog *dialog) {
        // The text colour each style gives a sample without one, as used for labTx.
        QColor const text {dark ? "#e6dcd2" : "#000000"};
        auto least = 21.0;
        for (auto const &name : sample_names + QStringList {"labTx"}) {
          auto *label = child(dialog, name);
          QVERIFY2(label->isVisible(), qPrintable(name));
          auto const pair = swatch_contrast::pair_of(label->styleSheet(), text);
          QVERIFY2(pair.background.isValid() && pair.text.isValid(), qPrintable(name));
          least = std::min(least, swatch_contrast::ratio(pair.background, pair.text));
          QVERIFY2(!tool_tip_of(label).startsWith("Hard to read"), qPrintable(name));
        }
        QVERIFY2(qAbs(least - poorest) < 0.01, qPrintable(QString::number(least)));
        press(dialog, QDialogButtonBox::Cancel);
      });
    });
  }

  // Every one of the 49 samples carries the marker: with colours that
  // cannot be read anywhere, each tells so.
  void every_sample_is_judged()
  {
    // Every slot at #eeeeee makes the fill and text of each sample the same. labTx on #101010
    // against the light style's black text is also below 3:1.
    auto values = tier_values([](int, int o) { return o < 3; });
    values.insert(own("UseDarkStyle"), false);
    values.insert("newPotential", true);
    values.insert("workedColor", true);
    for (auto const *key : highlight_colors::color_slots)
      values.insert(own(key), "#eeeeee");
    values.insert(own("colorTxMsg"), "#101010");
    Station station;
    station.store(values);
    station.run([&](Configuration &c) {
      open_dialog(c, [&](QDialog *dialog) {
        for (auto const &name : sample_names + QStringList {"labTx"})
          QVERIFY2(tool_tip_of(child(dialog, name)).startsWith("Hard to read"), qPrintable(name));
        press(dialog, QDialogButtonBox::Cancel);
      });
    });
  }

  // The marker looks at the paint and tool tip of labels only.
  void contrast_marker_ignores_other_events()
  {
    // Built without a dialog. The first function gives the text colour for sheets without one, and
    // the second gives the tip text for a ratio.
    swatch_contrast::Marker marker {[] { return QColor {Qt::black}; },
                                    [](double) { return QStringLiteral("hard"); }, nullptr};
    QLabel label;
    QPushButton button;
    for (QWidget *widget : std::initializer_list<QWidget *> {&label, &button})
      widget->setStyleSheet("background: #ffffff;color: #fefefe");
    QHelpEvent tip {QEvent::ToolTip, QPoint {1, 1}, QPoint {1, 1}};
    // The marker takes a tool-tip event on a QLabel; on any other widget the event passes.
    QVERIFY(marker.eventFilter(&label, &tip));
    QVERIFY(!marker.eventFilter(&button, &tip));
    // Other events, paint-related or not, pass through to the label.
    for (auto type : {QEvent::Enter, QEvent::Leave, QEvent::Resize, QEvent::Show,
                      QEvent::StyleChange, QEvent::WhatsThis, QEvent::UpdateRequest}) {
      QEvent event {type};
      QVERIFY2(!marker.eventFilter(&label, &event), qPrintable(QString::number(type)));
    }
    // pair reads the label's own sheet, whose color wins over the black default.
    QCOMPARE(marker.pair(&label).text.name(), "#fefefe");
    // Clears the tip that the filtered event may have shown, so later tests do not read it.
    QToolTip::hideText();
  }

  // A sample whose colours read badly is framed, and its tool tip says by
  // how much; a readable one has neither.
  void contrast_marker_warns_of_a_hard_sample()
  {
    Station station;
    auto values = tier_values([](int t, int o) { return t == 0 && o < 2; });  // Grid
    values.insert(own("UseDarkStyle"), false);
    // #333333 under black text reads at 1.6:1.
    values.insert(own("colorNewGrid"), "#333333");
    values.insert(own("colorCQ"), "#000000");
    station.store(values);
    station.run([&](Configuration &c) {
      open_dialog(c, [&](QDialog *dialog) {
        auto *hard = child(dialog, "labNewGrid");
        // labNewGridBand keeps its recommended colours, which read well.
        auto *fine = child(dialog, "labNewGridBand");
        QCOMPARE(hard->styleSheet(), "font-weight: bold;background: #333333;color: #000000");
        // Like tool_tip_of, but keeps the newlines so the folding can be checked.
        auto tip_of = [](QLabel *label) {
          QToolTip::hideText();
          QHelpEvent event {QEvent::ToolTip, QPoint {5, 5}, label->mapToGlobal(QPoint {5, 5})};
          QApplication::sendEvent(label, &event);
          return QToolTip::text();
        };
        QVERIFY(!tip_of(fine).startsWith(QLatin1String("Hard to read")));
        auto const tip = tip_of(hard);
        QCOMPARE(QString {tip}.replace('\n', ' '),
                 "Hard to read: this text color stands only 1.6:1 against its background, less "
                 "than 3:1. The Recommended colors button restores colors that read well.");
        QVERIFY(tip.contains('\n'));  // folded like the form's tool tips

        // The frame: the hard sample's edge is not its fill.
        auto const edge = [](QLabel *label) {
          // Counts pixels of the top row that differ from the fill at (2, 2). A framed label has
          // some.
          auto const image = label->grab().toImage();
          int others = 0;
          for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, 0) != image.pixelColor(2, 2))
              ++others;
          return others;
        };
        QVERIFY(edge(hard) > 0);
        QCOMPARE(edge(fine), 0);
        press(dialog, QDialogButtonBox::Cancel);
      });
    });
  }

  // The worked-before options: both marks stored on stay so through an OK
  // that did not touch them; clicks are undone by Cancel and taken by OK.
  void worked_options_keep_what_was_not_touched()
  {
    Station station;
    // Only option 0 of tier 4 is on, so the worked samples show.
    auto values = tier_values([](int t, int o) { return t == 4 && o == 0; });
    values.insert("workedColor", true);
    values.insert("workedStriked", true);
    values.insert("workedUnderlined", true);
    values.insert("workedDontShow", true);
    values.insert(own("UseDarkStyle"), false);
    station.store(values);
    station.run([&](Configuration &c) {
      open_dialog(c, [&](QDialog *dialog) {
        // Both on strike; "strike it" is the mark shown and can be undone.
        QVERIFY(checked(dialog, "workedStriked_check_box"));
        QVERIFY(enabled(dialog, "workedStriked_check_box"));
        QVERIFY(!checked(dialog, "workedUnderlined_check_box"));
        // Underline, though stored on, is hidden under strike: unchecked and disabled. Yet the OK
        // below keeps it stored.
        QVERIFY(!enabled(dialog, "workedUnderlined_check_box"));
        QVERIFY(sheet(dialog, "labWorkedCall").endsWith("line-through"));
        press(dialog, QDialogButtonBox::Ok);
      });
      QVERIFY(c.workedStriked());
      QVERIFY(c.workedUnderlined());
      QVERIFY(c.workedColor());
      QVERIFY(c.workedDontShow());

      // Clicks, then Cancel: nothing of them stays.
      open_dialog(c, [&](QDialog *dialog) {
        // Unchecking strike brings the stored underline back, checked and enabled.
        click(dialog, "workedStriked_check_box");
        QVERIFY(checked(dialog, "workedUnderlined_check_box"));
        QVERIFY(enabled(dialog, "workedUnderlined_check_box"));
        QVERIFY(sheet(dialog, "labWorkedMcCall").endsWith("underline"));
        click(dialog, "workedColor_check_box");
        // Without the worked fill, the worked sample falls back on white.
        QVERIFY(sheet(dialog, "labWorkedMcCall").startsWith("background: #ffffff;"));
        click(dialog, "txtColor_check_box");
        // Inverse puts the CQ text colour, black here, into the background.
        QVERIFY(sheet(dialog, "labCQ").startsWith("background: #000000;"));
        click(dialog, "workedDontShow_check_box");
        press(dialog, QDialogButtonBox::Cancel);
        // The states are read after Cancel on the closed dialog's widgets, which show the stored
        // state again.
        QVERIFY(checked(dialog, "workedStriked_check_box"));
        QVERIFY(checked(dialog, "workedColor_check_box"));
        QVERIFY(checked(dialog, "workedDontShow_check_box"));
        QVERIFY(!checked(dialog, "txtColor_check_box"));
        QVERIFY(sheet(dialog, "labWorkedMcCall").endsWith("line-through"));
        QVERIFY(sheet(dialog, "labCQ").startsWith("background: #ffffff;"));
      });
      QVERIFY(c.workedStriked() && c.workedUnderlined() && c.workedColor() && c.workedDontShow());
      QVERIFY(!c.txtColor());

      // Taken at OK: struck off leaves underlined; then the inverse colours.
      open_dialog(c, [&](QDialog *dialog) {
        click(dialog, "workedStriked_check_box");
        click(dialog, "workedDontShow_check_box");
        click(dialog, "txtColor_check_box");
        press(dialog, QDialogButtonBox::Ok);
      });
      // Strike off at OK leaves underline stored on, and underline is now the mark in force.
      QVERIFY(!c.workedStriked());
      QVERIFY(c.workedUnderlined());
      QVERIFY(!c.workedDontShow());
      QVERIFY(c.txtColor());

      // Underlined on, then struck on: struck wins and underlined goes.
      open_dialog(c, [&](QDialog *dialog) {
        // With underline in force, strike is disabled until underline is unchecked.
        QVERIFY(!enabled(dialog, "workedStriked_check_box"));
        click(dialog, "workedUnderlined_check_box");
        QVERIFY(enabled(dialog, "workedStriked_check_box"));
        click(dialog, "workedStriked_check_box");
        // Turning strike on unchecks and disables underline, and OK then stores underline off.
        QVERIFY(!checked(dialog, "workedUnderlined_check_box"));
        QVERIFY(!enabled(dialog, "workedUnderlined_check_box"));
        press(dialog, QDialogButtonBox::Ok);
      });
      QVERIFY(c.workedStriked());
      QVERIFY(!c.workedUnderlined());
    });
    // The file holds the values of the last OK.
    QCOMPARE(station.stored("workedStriked").toBool(), true);
    QCOMPARE(station.stored("workedUnderlined").toBool(), false);
    QCOMPARE(station.stored("txtColor").toBool(), true);
  }
};

QTEST_MAIN(TestSettingsSamples)
#include "tst_settings_samples.moc"
