// SPDX-License-Identifier: GPL-3.0-or-later
// The worked-before tiers of the settings dialog and the contest activities
// that lock them: what the boxes show and allow, and what OK and Cancel make
// of them in the live settings and the settings file.
#include <functional>
#include <memory>
#include <utility>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "mainwindow/companions/data_file_service.h"
#include "mainwindow/look/style/narrow_controls.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "settings/configuration_impl.h"
#include "settings/contest_profile.h"
#include "settings/metatypes.h"
#include "settings/store/settings_store.h"
#include "settings/tiers.h"
#include "tests/app/private_temp.h"
#include "tests/settings/stand_ins.h"
#include "tests/settings/window_stand_ins.h"
#include "tests/support/modal_answer.h"
#include "tests/support/window_fixture.h"

namespace
{
  // A station whose settings file starts with the given values (keys of the
  // group "Configuration"; the State tier's keys in the own subgroup).
  struct Station : StandInStation
  {
    explicit Station(QVariantMap const &values = {})
    {
      QSettings file {ini(), settings_store::format()};
      file.beginGroup(QStringLiteral("Configuration"));
      for (auto i = values.begin(); i != values.end(); ++i)
        file.setValue(i.key(), i.value());
      file.endGroup();
    }

    // What the file on disk holds under "Configuration".
    QVariant stored(QString const &key) const
    {
      QSettings file {ini(), settings_store::format()};
      return file.value(QStringLiteral("Configuration/") + key);
    }
  };

  // A station whose settings, once made on the file, stay made for the next
  // rows of a table that each leave them as they found them: the form is
  // built once for those rows. Each use ends with the write the settings
  // make when they are taken down, so the file holds what the end of a
  // start of their own would leave.
  struct KeptStation : Station
  {
    using Station::Station;

    bool started() const { return configuration != nullptr; }

    // The tier options in force at the start, for rows that put them back.
    QString first_tiers;

    template <typename Check>
    void run(Check check)
    {
      if (!configuration) {
        file = std::make_unique<QSettings>(ini(), settings_store::format());
        configuration = std::make_unique<Configuration>(nullptr, file.get(), nullptr, services);
      }
      check(*configuration);
      auto const written = configuration->write_settings();
      QVERIFY2(written.ok(), qPrintable(written.error));
      file->sync();
    }

    // The settings go before the file they write to.
    std::unique_ptr<QSettings> file;
    std::unique_ptr<Configuration> configuration;
  };

  QString own(char const *key)
  {
    return contest_profile::own_key(QLatin1String {key});
  }

  // Opens the dialog, lets the operator act on it, and closes it with OK or
  // Cancel; returns what exec returned.
  // The dialog is the settings' own, not whatever box is on top when the
  // timer fires.
  int visit(Configuration &c, std::function<void(QDialog *)> const &act,
            QDialogButtonBox::StandardButton close = QDialogButtonBox::Ok)
  {
    QDialog *const dialog = const_cast<Configuration::impl *>(c.implementation());
    QTimer::singleShot(0, [act, close, dialog] {
      QVERIFY(dialog->isVisible());
      act(dialog);
      dialog->findChild<QDialogButtonBox *>()->button(close)->click();
    });
    return c.exec();
  }

  template <typename T = QAbstractButton>
  T *control(QDialog *dialog, QString const &name)
  {
    auto *found = dialog->findChild<T *>(name);
    if (!found)
      qFatal("no control %s", qPrintable(name));
    return found;
  }

  // The operator's click, which runs the clicked handlers.
  void click(QDialog *dialog, QString const &name)
  {
    auto *box = control(dialog, name);
    QVERIFY2(box->isEnabled(), qPrintable(name));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint {4, box->height() / 2});
  }

  // Switches the dialog to the Contest page and picks an activity there.
  void choose(QDialog *dialog, QString const &button)
  {
    auto *tabs = control<QTabWidget>(dialog, QStringLiteral("configuration_tabs"));
    tabs->setCurrentIndex(10);
    click(dialog, button);
  }

  char const *const tier_names[] = {"Grid", "Call", "CQZ", "ITUZ", "DXCC", "State", "Px"};

  QString box_name(int tier, int option)
  {
    QString const name = QLatin1String {tier_names[tier]};
    switch (option) {
    case 0:
      return QStringLiteral("new%1_check_box").arg(name);
    case 1:
      return QStringLiteral("new%1Band_check_box").arg(name);
    case 2:
      return QStringLiteral("new%1BandMode_check_box").arg(name);
    default:
      return QStringLiteral("beep_on_new%1_check_box").arg(name);
    }
  }

  // The file key of a tier option, as the settings file holds it.
  QString tier_key(int tier, int option)
  {
    auto const &row = tiers::table[tier].options[option];
    return row.own_group ? own(row.key) : QLatin1String {row.key};
  }

  // The boxes a contest holds on the Reporting, Scheduler and Sequencing
  // pages.
  QStringList const locked_elsewhere {
      "autolog_check_box",         "clear_DX_check_box",      "distance_in_comments_check_box",
      "prompt_to_log_check_box",   "log_as_RTTY_check_box",   "report_in_comments_check_box",
      "UseSched_check_box",        "answerCQCount_checkBox",  "answerInCallCount_checkBox",
      "sentRReportCount_checkBox", "sentRR7373Count_checkBox"};
  QStringList const counts {"sbAnswerCQCounter", "sbAnswerInCallCounter", "sbSentRReportCounter",
                            "sbSentRR7373Counter"};

  int contest_tab(QDialog *dialog)
  {
    auto *tabs = control<QTabWidget>(dialog, QStringLiteral("configuration_tabs"));
    auto *page = control<QWidget>(dialog, QStringLiteral("special_op_tab"));
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->widget(i) == page || tabs->widget(i)->isAncestorOf(page))
        return i;
    return -1;
  }

  // What the lock shows on the dialog: the boxes usable or not, the contest
  // list and its caption, the mark on the Contest tab.
  void check_lock(QDialog *dialog, bool locked, QString const &contest = {})
  {
    for (int t = 0; t < tiers::tier_count; ++t) {
      auto const plain = control(dialog, box_name(t, 0))->isChecked();
      for (int o = 0; o < tiers::option_count; ++o) {
        // Under a lock only the beeps of the tiers that stay on are usable.
        auto const expected = locked ? o == 3 && plain : o == 0 || plain;
        QVERIFY2(control(dialog, box_name(t, o))->isEnabled() == expected,
                 qPrintable(box_name(t, o)));
      }
    }
    for (auto const &name : locked_elsewhere)
      QVERIFY2(control(dialog, name)->isEnabled() == !locked, qPrintable(name));
    for (auto const &name : counts)
      QVERIFY2(control<QSpinBox>(dialog, name)->isEnabled() == !locked, qPrintable(name));
    QCOMPARE(control<QGroupBox>(dialog, QStringLiteral("gbContestFrequencies"))->isEnabled(),
             locked);
    QCOMPARE(control<QTableView>(dialog, QStringLiteral("frequencies_table_view"))->isEnabled(),
             !locked);
    auto *caption = control<QLabel>(dialog, QStringLiteral("labContestColors"));
    QCOMPARE(caption->isHidden(), !locked);
    if (locked)
      QCOMPARE(caption->text(),
               QStringLiteral("Colors apply per contest, currently: %1. Own colors "
                              "get applied again when contest mode is disabled.")
                   .arg(contest));
    auto *tabs = control<QTabWidget>(dialog, QStringLiteral("configuration_tabs"));
    auto const tab = contest_tab(dialog);
    QVERIFY(tab >= 0);
    QCOMPARE(tabs->tabIcon(tab).isNull(), !locked);
    if (locked) {
      QCOMPARE(tabs->tabBar()->tabTextColor(tab), (QColor {0, 64, 0}));
      auto const mark = tabs->tabIcon(tab).pixmap(12, 12).toImage();
      QCOMPARE(mark.pixelColor(6, 6), (QColor {0, 170, 0}));
      QCOMPARE(mark.pixelColor(0, 0).alpha(), 0);
    } else {
      QVERIFY(!tabs->tabBar()->tabTextColor(tab).isValid());
    }
  }

  // The tier options as four letters a tier: '1' on, '0' off.
  QString shown_tiers(QDialog *dialog)
  {
    QStringList tiers;
    for (int t = 0; t < tiers::tier_count; ++t) {
      QString options;
      for (int o = 0; o < tiers::option_count; ++o)
        options += control(dialog, box_name(t, o))->isChecked() ? '1' : '0';
      tiers << options;
    }
    return tiers.join(QLatin1Char(' '));
  }

  QString stored_tiers(Station const &station)
  {
    QStringList tiers;
    for (int t = 0; t < tiers::tier_count; ++t) {
      QString options;
      for (int o = 0; o < tiers::option_count; ++o)
        options += station.stored(tier_key(t, o)).toBool() ? '1' : '0';
      tiers << options;
    }
    return tiers.join(QLatin1Char(' '));
  }

  // The settings a station starts with below: each tier with a pattern of
  // its own, logging and counters away from the contest values.
  QVariantMap own_options()
  {
    QVariantMap values;
    QString const pattern = QStringLiteral("1011 0111 1111 0101 1100 0110 0001");
    auto const groups = pattern.split(QLatin1Char(' '));
    for (int t = 0; t < tiers::tier_count; ++t)
      for (int o = 0; o < tiers::option_count; ++o)
        values.insert(tier_key(t, o), groups[t][o] == QLatin1Char('1'));
    values.insert(QStringLiteral("AutoQSOLogging"), false);
    values.insert(QStringLiteral("ClearCallGrid"), false);
    values.insert(QStringLiteral("distanceToComments"), false);
    values.insert(QStringLiteral("PromptToLog"), true);
    values.insert(QStringLiteral("toRTTY"), true);
    values.insert(QStringLiteral("dBtoComments"), true);
    values.insert(QStringLiteral("UseSchedBands"), true);
    values.insert(QStringLiteral("SeqAnswerCQCount"), false);
    values.insert(QStringLiteral("SeqAnswerCQCounterValue"), 7);
    values.insert(QStringLiteral("SeqSentRReportCounterValue"), 9);
    return values;
  }
  QString const own_pattern {QStringLiteral("1011 0111 1111 0101 1100 0110 0001")};

  using Flag = bool (Configuration::*)() const;
  // The accessors of the tier options, in table order.
  Flag const tier_flags[tiers::tier_count][tiers::option_count] = {
      {&Configuration::newGrid, &Configuration::newGridBand, &Configuration::newGridBandMode,
       &Configuration::beepOnNewGrid},
      {&Configuration::newCall, &Configuration::newCallBand, &Configuration::newCallBandMode,
       &Configuration::beepOnNewCall},
      {&Configuration::newCQZ, &Configuration::newCQZBand, &Configuration::newCQZBandMode,
       &Configuration::beepOnNewCQZ},
      {&Configuration::newITUZ, &Configuration::newITUZBand, &Configuration::newITUZBandMode,
       &Configuration::beepOnNewITUZ},
      {&Configuration::newDXCC, &Configuration::newDXCCBand, &Configuration::newDXCCBandMode,
       &Configuration::beepOnNewDXCC},
      {&Configuration::newState, &Configuration::newStateBand, &Configuration::newStateBandMode,
       &Configuration::beepOnNewState},
      {&Configuration::newPx, &Configuration::newPxBand, &Configuration::newPxBandMode,
       &Configuration::beepOnNewPx},
  };

  // Four letters a tier, '1' where the test holds.
  template <typename Test>
  QString tier_pattern(Test test)
  {
    QStringList groups;
    for (int t = 0; t < tiers::tier_count; ++t) {
      QString options;
      for (int o = 0; o < tiers::option_count; ++o)
        options += test(t, o) ? '1' : '0';
      groups << options;
    }
    return groups.join(QLatin1Char(' '));
  }

  QString live_tiers(Configuration const &c)
  {
    return tier_pattern([&c](int t, int o) { return (c.*tier_flags[t][o])(); });
  }

  QString usable_tiers(QDialog *dialog)
  {
    return tier_pattern(
        [dialog](int t, int o) { return control(dialog, box_name(t, o))->isEnabled(); });
  }

  // Puts the tier options in force back to such a pattern through the
  // dialog, leaving a contest for None first: a tier's options are clicked
  // as they were with the tier on, and a tier that was off goes off again in
  // the next opening, which keeps them.
  void put_back(Configuration &c, QString const &pattern)
  {
    auto const now = live_tiers(c);
    QList<int> off_again;
    visit(c, [&](QDialog *d) {
      if (!control(d, QStringLiteral("rbSpecialOpNone"))->isChecked())
        choose(d, QStringLiteral("rbSpecialOpNone"));
      for (int t = 0; t < tiers::tier_count; ++t) {
        auto const want = pattern.mid(t * 5, 4);
        if (now.mid(t * 5, 4) == want)
          continue;
        if (!control(d, box_name(t, 0))->isChecked())
          click(d, box_name(t, 0));
        for (int o = 1; o < tiers::option_count; ++o)
          if (control(d, box_name(t, o))->isChecked() != (want[o] == QLatin1Char('1')))
            click(d, box_name(t, o));
        if (want[0] == QLatin1Char('0'))
          off_again << t;
      }
    });
    if (!off_again.isEmpty())
      visit(c, [&](QDialog *d) {
        for (int t : off_again)
          click(d, box_name(t, 0));
      });
    QCOMPARE(c.special_op_id(), Configuration::NONE);
    QCOMPARE(live_tiers(c), pattern);
  }

  // The file values of every tier option from such a pattern.
  QVariantMap tier_values(QString const &pattern)
  {
    QVariantMap values;
    auto const groups = pattern.split(QLatin1Char(' '));
    for (int t = 0; t < tiers::tier_count; ++t)
      for (int o = 0; o < tiers::option_count; ++o)
        values.insert(tier_key(t, o), groups[t][o] == QLatin1Char('1'));
    return values;
  }

  QVariantMap merged(QVariantMap values, QVariantMap const &more)
  {
    for (auto i = more.begin(); i != more.end(); ++i)
      values.insert(i.key(), i.value());
    return values;
  }

  // Live settings by name, for tables of what a start or an OK leaves.
  QVariant live(Configuration const &c, QString const &name)
  {
    using Read = std::function<QVariant(Configuration const &)>;
    static QHash<QString, Read> const reads {
        {"special_op_id", [](auto const &c) { return QVariant {int {c.special_op_id()}}; }},
        {"workedDontShow", [](auto const &c) { return QVariant {c.workedDontShow()}; }},
        {"newState", [](auto const &c) { return QVariant {c.newState()}; }},
        {"newCQZ", [](auto const &c) { return QVariant {c.newCQZ()}; }},
        {"newGrid", [](auto const &c) { return QVariant {c.newGrid()}; }},
        {"newGridUserChoice", [](auto const &c) { return QVariant {c.newGridUserChoice()}; }},
        {"autolog", [](auto const &c) { return QVariant {c.autolog()}; }},
        {"answerCQCount", [](auto const &c) { return QVariant {c.answerCQCount()}; }},
        {"nAnswerCQCounter", [](auto const &c) { return QVariant {c.nAnswerCQCounter()}; }},
        {"nAnswerInCallCounter", [](auto const &c) { return QVariant {c.nAnswerInCallCounter()}; }},
        {"nSentRReportCounter", [](auto const &c) { return QVariant {c.nSentRReportCounter()}; }},
        {"nSentRR7373Counter", [](auto const &c) { return QVariant {c.nSentRR7373Counter()}; }},
    };
    auto const read = reads.value(name);
    if (!read)
      qFatal("no setting %s", qPrintable(name));
    return read(c);
  }

  // A settings file of its own that starts with the given values (keys of
  // the group "Configuration", or of "Common"), the settings read from it
  // and the dialog they open.
  class Opened
  {
  public:
    Opened(Opened &&) = default;
    virtual ~Opened() = default;

    virtual Configuration &configuration() const = 0;

    // The operator opens the dialog, acts on it and closes it; a failed
    // check closes it with Cancel.
    void visit(std::function<void(QDialog *)> const &act,
               QDialogButtonBox::StandardButton close = QDialogButtonBox::Ok)
    {
      QDialog *const dialog = const_cast<Configuration::impl *>(configuration().implementation());
      QTimer::singleShot(0, [act, close, dialog] {
        QVERIFY(dialog->isVisible());
        act(dialog);
        if (QTest::currentTestFailed())
          dialog->reject();
        else
          dialog->findChild<QDialogButtonBox *>()->button(close)->click();
      });
      open_dialog();
    }

    // What the file on disk holds under "Configuration".
    QVariant on_disk(QString const &key) const
    {
      settings()->sync();
      return QSettings {m_path, settings_store::format()}.value(QStringLiteral("Configuration/") +
                                                                key);
    }

    QString tiers_on_disk() const
    {
      return tier_pattern([this](int t, int o) { return on_disk(tier_key(t, o)).toBool(); });
    }

    // Every saved own option the file holds, by key.
    QVariantMap saved_on_disk() const
    {
      settings()->sync();
      QSettings file {m_path, settings_store::format()};
      file.beginGroup(QStringLiteral("Configuration"));
      QVariantMap saved;
      for (auto const &key : file.allKeys())
        if (key.contains(QLatin1String("SpecialOpSaved")))
          saved.insert(key, file.value(key));
      return saved;
    }

  protected:
    explicit Opened(QString path)
      : m_path {std::move(path)}
    {}

    // The file's values by their full keys.
    static QVariantMap file_values(QVariantMap const &values)
    {
      QVariantMap file;
      for (auto i = values.begin(); i != values.end(); ++i)
        file.insert(i.key().startsWith(QLatin1String("Common/"))
                        ? i.key()
                        : QStringLiteral("Configuration/") + i.key(),
                    i.value());
      return file;
    }

    virtual void open_dialog() = 0;
    virtual QSettings *settings() const = 0;

    QString m_path;
  };

  // The station window over such a file, and the dialog its Settings action
  // opens.
  class Window : public Opened
  {
  public:
    Window(QString path, QNetworkAccessManager *network, QVariantMap const &values)
      : Opened {std::move(path)}
    {
      m_station =
          kova_test::start_station(m_path, network, file_values(values), kova_test::Show::no);
    }

    Configuration &configuration() const override { return *m_station.window->configuration(); }

  private:
    void open_dialog() override { m_station.child<QAction>("actionSettings")->trigger(); }
    QSettings *settings() const override { return m_station.settings.get(); }

    kova_test::Station m_station;
  };

  // The settings alone over such a file, built as the station window builds
  // them (its reference-file downloads and size fitting), with the sound
  // devices and keychain of the other stations here: for what the settings
  // read, show and write, where nothing of the window itself is asserted.
  // A start of the program is the making of these settings.
  class Settings : public Opened
  {
  public:
    Settings(QString path, QNetworkAccessManager *network, QVariantMap const &values)
      : Opened {std::move(path)}
      , m_settings {kova_test::settings_file(m_path, file_values(values))}
    {
      StoreServices services;
      services.data_files = network_data_files();
      auto const stand_ins = stand_in_services({});
      services.audio_devices = stand_ins.audio_devices;
      services.secrets = stand_ins.secrets;
      m_configuration =
          std::make_unique<Configuration>(network, m_settings.get(), nullptr, services);
      m_configuration->set_size_limits_fitter(&KOVA::fit_size_limits);
    }

    Configuration &configuration() const override { return *m_configuration; }

  private:
    void open_dialog() override { m_configuration->exec(); }
    QSettings *settings() const override { return m_settings.get(); }

    // The settings go before the file they write to.
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Configuration> m_configuration;
  };
}

class TestSettingsTiers : public QObject, protected WindowTestRoom
{
  Q_OBJECT

  int m_windows {};

  // A station window of its own for each use, under the name set now.
  Window open_window(QVariantMap const &values)
  {
    return Window {m_dir.filePath(QStringLiteral("tiers-%1.ini").arg(++m_windows)), &m_network,
                   values};
  }

  // Settings of their own for each use, as the window under the name set
  // now would start with.
  Settings start_settings(QVariantMap const &values)
  {
    return Settings {m_dir.filePath(QStringLiteral("tiers-%1.ini").arg(++m_windows)), &m_network,
                     values};
  }

  std::unique_ptr<KeptStation> m_kept;
  QByteArray m_keptFor;

  // The station kept for the rows of this test function that start alike
  // (named by start), made on a file with those values for the first of
  // them.
  KeptStation &kept_station(QString const &start, QVariantMap const &values)
  {
    auto const key = QByteArray {QTest::currentTestFunction()} + '/' + start.toUtf8();
    if (!m_kept || m_keptFor != key) {
      m_kept.reset();
      m_keptSettings.reset();
      m_kept = std::make_unique<KeptStation>(values);
      m_keptFor = key;
    }
    return *m_kept;
  }

  std::unique_ptr<Settings> m_keptSettings;

  // Settings made as the window makes them, kept likewise for the rows of
  // this test function.
  Settings &kept_settings(QVariantMap const &values)
  {
    auto const key = QByteArray {QTest::currentTestFunction()} + "/settings";
    if (!m_keptSettings || m_keptFor != key) {
      m_kept.reset();
      m_keptSettings.reset();
      m_keptSettings = std::make_unique<Settings>(start_settings(values));
      m_keptFor = key;
    }
    return *m_keptSettings;
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    prepare_window_room();
  }

  // A kept station serves the rows of one test function only, and none
  // after a row that failed on it.
  void init()
  {
    if (!m_keptFor.startsWith(QByteArray {QTest::currentTestFunction()} + '/')) {
      m_kept.reset();
      m_keptSettings.reset();
    }
  }
  void cleanup()
  {
    if (QTest::currentTestFailed()) {
      m_kept.reset();
      m_keptSettings.reset();
      m_keptFor.clear();
    }
  }

  // The station window's Settings action: a contest chosen there is in
  // force in the window's settings and its file once OK is pressed, and
  // None gives the own options back.
  void the_window_takes_a_contest_and_gives_it_back()
  {
    auto const test_mode = window_named(QStringLiteral("tiers"));
    auto const path = m_dir.filePath(QStringLiteral("window.ini"));
    QVariantMap values;
    auto const own = own_options();
    for (auto i = own.begin(); i != own.end(); ++i)
      values.insert(QStringLiteral("Configuration/") + i.key(), i.value());
    auto station = kova_test::start_station(path, &m_network, values, kova_test::Show::no);
    auto *settings = station.child<QAction>("actionSettings");
    auto *configuration = station.window->configuration();
    auto const answer = [](QString const &button) {
      kova_test::answer_modal([button](QWidget *w) {
        auto *dialog = qobject_cast<QDialog *>(w);
        QVERIFY(dialog);
        choose(dialog, button);
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
      });
    };
    auto const on_disk = [&](QString const &key) {
      station.settings->sync();
      return QSettings {path, settings_store::format()}.value(QStringLiteral("Configuration/") +
                                                              key);
    };

    answer(QStringLiteral("rbSpecialOpYBDXPI"));
    settings->trigger();
    QCOMPARE(configuration->special_op_id(), Configuration::YBDXPI_FT8);
    QVERIFY(configuration->newCall() && configuration->newDXCC() && configuration->newPx());
    QVERIFY(!configuration->newGrid() && !configuration->newCQZ());
    QVERIFY(configuration->autolog() && !configuration->prompt_to_log());
    QCOMPARE(on_disk(QStringLiteral("SpecialOpSaved")).toBool(), true);
    QCOMPARE(on_disk(QStringLiteral("SpecialOpSavedNewCQZ")).toBool(), true);

    answer(QStringLiteral("rbSpecialOpNone"));
    settings->trigger();
    QCOMPARE(configuration->special_op_id(), Configuration::NONE);
    QVERIFY(configuration->newGrid() && configuration->newCQZ() && !configuration->newPx());
    QVERIFY(!configuration->autolog() && configuration->prompt_to_log());
    QCOMPARE(on_disk(QStringLiteral("SpecialOpSaved")).toBool(), false);
    QCOMPARE(on_disk(QStringLiteral("newCQZ")).toBool(), true);
  }

  // What each contest makes of each tier option, Plain / Band / BandMode /
  // Beep; "-" leaves the option as it is.
  void contest_values_data()
  {
    QTest::addColumn<int>("activity");
    QTest::addColumn<QStringList>("tiers");
    QTest::addColumn<QString>("values");
    QStringList const others {"CQZ", "ITUZ", "State"};
    QStringList const countries {"DXCC", "Px"};
    for (int activity : {5, 8}) {
      auto const name = QByteArray::number(activity);
      QTest::newRow(name + " grid") << activity << QStringList {"Grid"} << "1 1 0 -";
      QTest::newRow(name + " call") << activity << QStringList {"Call"} << "1 1 0 -";
      QTest::newRow(name + " zones") << activity << others << "0 0 0 0";
      QTest::newRow(name + " countries") << activity << countries << "0 0 0 0";
    }
    for (int activity : {6, 3, 1, 9}) {
      auto const name = QByteArray::number(activity);
      QTest::newRow(name + " grid") << activity << QStringList {"Grid"} << "0 0 0 -";
      QTest::newRow(name + " call") << activity << QStringList {"Call"} << "1 1 0 -";
      QTest::newRow(name + " zones") << activity << others << "0 0 0 0";
      QTest::newRow(name + " countries") << activity << countries << "0 0 0 0";
    }
    QTest::newRow("7 grid") << 7 << QStringList {"Grid"} << "0 0 0 -";
    QTest::newRow("7 call") << 7 << QStringList {"Call"} << "1 1 0 -";
    QTest::newRow("7 zones") << 7 << others << "0 0 0 0";
    QTest::newRow("7 countries") << 7 << countries << "1 1 0 0";
  }
  void contest_values()
  {
    QFETCH(int, activity);
    QFETCH(QStringList, tiers);
    QFETCH(QString, values);
    for (auto const &tier : tiers) {
      int t = 0;
      while (QLatin1String {::tiers::table[t].name} != tier)
        ++t;
      QStringList got;
      for (int o = 0; o < ::tiers::option_count; ++o) {
        auto const value = ::tiers::contest_value(activity, t, o);
        got << (value == ::tiers::contest_keeps ? "-" : value == ::tiers::contest_on ? "1" : "0");
      }
      QCOMPARE(got.join(QLatin1Char(' ')), values);
    }
  }

  // OK keeps the Grid beep under the contests that switch the grid tier off;
  // the Call beep and the beeps with a saved place are always taken.
  void beeps_held_back_data()
  {
    QTest::addColumn<int>("activity");
    QTest::addColumn<int>("tier");
    QTest::addColumn<bool>("held");
    QTest::newRow("none grid") << 0 << 0 << false;
    QTest::newRow("WW grid") << 5 << 0 << false;
    QTest::newRow("ARRL grid") << 6 << 0 << true;
    QTest::newRow("YBDXPI grid") << 7 << 0 << true;
    QTest::newRow("FT grid") << 8 << 0 << false;
    QTest::newRow("stray 3 grid") << 3 << 0 << false;
    QTest::newRow("ARRL call") << 6 << 1 << false;
    QTest::newRow("YBDXPI call") << 7 << 1 << false;
    QTest::newRow("ARRL CQZ") << 6 << 2 << false;
    QTest::newRow("WW Px") << 5 << 6 << false;
  }
  void beeps_held_back()
  {
    QFETCH(int, activity);
    QFETCH(int, tier);
    QFETCH(bool, held);
    QCOMPARE(tiers::beep_held_back(activity, tier), held);
  }

  // WW Digi made live saves the own options as they were before this OK
  // (a tier box clicked in the same visit included) and imposes the
  // contest's; FT Challenge after it saves nothing again; None gives the
  // own options back, also the per band options of a tier that is off.
  void contest_and_back_to_own_options()
  {
    Station station {own_options()};
    QCOMPARE(stored_tiers(station), own_pattern);
    station.run([&](Configuration &c) {
      QCOMPARE(visit(c,
                     [](QDialog *d) {
                       click(d, box_name(6, 0));  // Px on, saved as it was: off
                       choose(d, QStringLiteral("rbSpecialOpWWDigi"));
                     }),
               int {QDialog::Accepted});
      QCOMPARE(c.special_op_id(), Configuration::WW_DIGI);
      QVERIFY(c.newGrid() && c.newGridBand() && !c.newGridBandMode());
      QVERIFY(!c.newCQZ() && !c.newDXCC() && !c.newPx());
    });
    QCOMPARE(station.stored(QStringLiteral("SpecialOpActivity")).toInt(), 5);
    QCOMPARE(station.stored(QStringLiteral("SpecialOpSaved")).toBool(), true);
    // Grid and Call on per band, not per mode, their beeps as they were;
    // every other tier off.
    QCOMPARE(stored_tiers(station), QStringLiteral("1101 1101 0000 0000 0000 0000 0000"));
    QVariantMap const contest_logging {{"AutoQSOLogging", true},
                                       {"ClearCallGrid", true},
                                       {"distanceToComments", true},
                                       {"PromptToLog", false},
                                       {"toRTTY", false},
                                       {"dBtoComments", false},
                                       {"UseSchedBands", false},
                                       {"SeqAnswerCQCount", true},
                                       {"SeqAnswerCQCounterValue", 4},
                                       {"SeqSentRReportCounterValue", 5}};
    for (auto i = contest_logging.begin(); i != contest_logging.end(); ++i)
      QVERIFY2(station.stored(i.key()) == i.value(), qPrintable(i.key()));
    QVariantMap const saved {{"SpecialOpSavedNewCQZ", true},
                             {"SpecialOpSavedNewCQZBand", true},
                             {"SpecialOpSavedBeepOnNewCQZ", true},
                             {"SpecialOpSavedNewITUZ", false},
                             {"SpecialOpSavedNewITUZBand", true},
                             {"SpecialOpSavedNewPx", false},
                             {"SpecialOpSavedNewGridBand", false},
                             {"SpecialOpSavedAutolog", false},
                             {"SpecialOpSavedLogAsRTTY", true},
                             {"SpecialOpSavedUseSched", true},
                             {own("SpecialOpSavedNewStateBand"), true},
                             {own("SpecialOpSavedSeqAnswerCQCount"), false},
                             {own("SpecialOpSavedSeqAnswerCQCounterValue"), 7},
                             {own("SpecialOpSavedSeqSentRReportCounterValue"), 9}};
    for (auto i = saved.begin(); i != saved.end(); ++i)
      QVERIFY2(station.stored(i.key()) == i.value(), qPrintable(i.key()));

    // Another contest after the first: the saved options stay the own ones.
    station.run([&](Configuration &c) {
      QCOMPARE(visit(c, [](QDialog *d) { choose(d, QStringLiteral("rbSpecialOpFTChallenge")); }),
               int {QDialog::Accepted});
      QCOMPARE(c.special_op_id(), Configuration::FT_CHALLENGE);
    });
    QCOMPARE(station.stored(QStringLiteral("SpecialOpActivity")).toInt(), 8);
    QCOMPARE(station.stored(QStringLiteral("SpecialOpSaved")).toBool(), true);
    for (auto i = saved.begin(); i != saved.end(); ++i)
      QVERIFY2(station.stored(i.key()) == i.value(), qPrintable(i.key()));

    // None shows the own options again at once, and OK makes them live.
    station.run([&](Configuration &c) {
      QCOMPARE(
          visit(c,
                [](QDialog *d) {
                  choose(d, QStringLiteral("rbSpecialOpNone"));
                  // The own pattern with the sub-options of tiers that
                  // are off shown off.
                  QCOMPARE(shown_tiers(d), QStringLiteral("1011 0000 1111 0000 1100 0000 0000"));
                  check_lock(d, false);
                  QVERIFY(!control(d, QStringLiteral("autolog_check_box"))->isChecked());
                  QVERIFY(control(d, QStringLiteral("log_as_RTTY_check_box"))->isChecked());
                  QCOMPARE(control<QSpinBox>(d, QStringLiteral("sbAnswerCQCounter"))->value(), 7);
                }),
          int {QDialog::Accepted});
      QCOMPARE(c.special_op_id(), Configuration::NONE);
    });
    QCOMPARE(station.stored(QStringLiteral("SpecialOpSaved")).toBool(), false);
    QCOMPARE(station.stored(QStringLiteral("SpecialOpActivity")).toInt(), 0);
    QCOMPARE(stored_tiers(station), own_pattern);
    auto const start = own_options();
    for (auto const &key : {"AutoQSOLogging", "ClearCallGrid", "distanceToComments", "PromptToLog",
                            "toRTTY", "dBtoComments", "UseSchedBands", "SeqAnswerCQCount",
                            "SeqAnswerCQCounterValue", "SeqSentRReportCounterValue"})
      QVERIFY2(station.stored(QLatin1String {key}) == start.value(QLatin1String {key}), key);
  }

  // The lock shows each contest's values and allows only the beeps a
  // contest leaves to the operator; None unlocks. Cancel leaves it all.
  void the_lock_disables_and_enables_data()
  {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("WW Digi") << "rbSpecialOpWWDigi"
                             << "WW Digi contest"
                             << "1101 1101 0000 0000 0000 0000 0000";
    QTest::newRow("ARRL Digi") << "rbSpecialOpARRLDigi"
                               << "ARRL Digi contest"
                               << "0000 1101 0000 0000 0000 0000 0000";
    QTest::newRow("YBDXPI") << "rbSpecialOpYBDXPI"
                            << "YBDXPI FT8 contest"
                            << "0000 1101 0000 0000 1100 0000 1100";
    QTest::newRow("FT Challenge") << "rbSpecialOpFTChallenge"
                                  << "International FT Challenge"
                                  << "1101 1101 0000 0000 0000 0000 0000";
  }
  void the_lock_disables_and_enables()
  {
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    // Cancel leaves every row's settings as they were made: the rows share
    // them.
    auto &station = kept_station({}, own_options());
    station.run([&](Configuration &c) {
      visit(
          c,
          [&](QDialog *d) {
            check_lock(d, false);
            choose(d, button);
            QCOMPARE(shown_tiers(d), shown);
            check_lock(d, true, caption);
            for (auto const &name : {"autolog_check_box", "clear_DX_check_box",
                                     "distance_in_comments_check_box", "answerCQCount_checkBox"})
              QVERIFY2(control(d, QLatin1String {name})->isChecked(), name);
            for (auto const &name : {"prompt_to_log_check_box", "log_as_RTTY_check_box",
                                     "report_in_comments_check_box", "UseSched_check_box"})
              QVERIFY2(!control(d, QLatin1String {name})->isChecked(), name);
            QCOMPARE(control<QSpinBox>(d, QStringLiteral("sbAnswerCQCounter"))->value(), 4);
            QCOMPARE(control<QSpinBox>(d, QStringLiteral("sbSentRReportCounter"))->value(), 5);
            choose(d, QStringLiteral("rbSpecialOpNone"));
            check_lock(d, false);
            QCOMPARE(shown_tiers(d), QStringLiteral("1011 0000 1111 0000 1100 0000 0000"));
          },
          QDialogButtonBox::Cancel);
    });
    QCOMPARE(stored_tiers(station), own_pattern);
  }

  // Cancel after choosing an activity and clicking tier boxes: the form
  // shows the stored activity, options and lock again, and the next OK
  // changes nothing.
  void cancel_restores_form_and_lock_data()
  {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("stored_button");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("none, WW chosen") << 0 << "rbSpecialOpNone"
                                     << "rbSpecialOpWWDigi";
    QTest::newRow("none, YBDXPI chosen") << 0 << "rbSpecialOpNone"
                                         << "rbSpecialOpYBDXPI";
    QTest::newRow("ARRL, none chosen") << 6 << "rbSpecialOpARRLDigi"
                                       << "rbSpecialOpNone";
    QTest::newRow("ARRL, FT chosen") << 6 << "rbSpecialOpARRLDigi"
                                     << "rbSpecialOpFTChallenge";
  }
  void cancel_restores_form_and_lock()
  {
    QFETCH(int, stored);
    QFETCH(QString, stored_button);
    QFETCH(QString, chosen);
    // Cancel and an OK that changes nothing leave the settings as they were
    // made: the rows with the same stored activity share them, made once
    // after a start of their own has stored it.
    auto &station = kept_station(stored_button, own_options());
    if (stored && !station.started())
      station.Station::run(
          [&](Configuration &c) { visit(c, [&](QDialog *d) { choose(d, stored_button); }); });
    auto const tiers_before = stored_tiers(station);
    QFile file {station.ini()};
    station.run([&](Configuration &c) {
      QString shown_before;
      visit(
          c,
          [&](QDialog *d) {
            shown_before = shown_tiers(d);
            QVERIFY(control(d, stored_button)->isChecked());
            if (!stored) {
              click(d, box_name(2, 1));  // CQZ per band off
              click(d, box_name(0, 0));  // Grid off
            }
            choose(d, chosen);
            QVERIFY(!control(d, stored_button)->isChecked());
          },
          QDialogButtonBox::Cancel);
      QCOMPARE(c.special_op_id(), stored);
      visit(
          c,
          [&](QDialog *d) {
            QVERIFY(control(d, stored_button)->isChecked());
            QCOMPARE(shown_tiers(d), shown_before);
            check_lock(d, stored != 0, control(d, QStringLiteral("rbSpecialOpARRLDigi"))->text());
          },
          QDialogButtonBox::Ok);
      QCOMPARE(c.special_op_id(), stored);
    });
    QCOMPARE(stored_tiers(station), tiers_before);
    QCOMPARE(station.stored(QStringLiteral("SpecialOpSaved")).toBool(), stored != 0);
  }

  // A tier that is off keeps its per band, per mode and beep options at OK
  // unless the operator changed them; they come back with the tier.
  void options_of_a_tier_that_is_off_are_kept_data()
  {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("stored");
    // Start: Grid 0111, CQZ 0110, State 0110 (every other tier 1000).
    QTest::newRow("untouched") << QStringList {} << "0111 1000 0110 1000 1000 0110 1000";
    QTest::newRow("grid on") << QStringList {"newGrid_check_box"}
                             << "1111 1000 0110 1000 1000 0110 1000";
    QTest::newRow("grid on, per band off")
        << QStringList {"newGrid_check_box", "newGridBand_check_box"}
        << "1011 1000 0110 1000 1000 0110 1000";
    QTest::newRow("grid on, beep off")
        << QStringList {"newGrid_check_box", "beep_on_newGrid_check_box"}
        << "1110 1000 0110 1000 1000 0110 1000";
    QTest::newRow("grid on, per mode off, grid off again")
        << QStringList {"newGrid_check_box", "newGridBandMode_check_box", "newGrid_check_box"}
        << "0111 1000 0110 1000 1000 0110 1000";
    QTest::newRow("state on, per mode off")
        << QStringList {"newState_check_box", "newStateBandMode_check_box"}
        << "0111 1000 0110 1000 1000 1100 1000";
    QTest::newRow("state on and off") << QStringList {"newState_check_box", "newState_check_box"}
                                      << "0111 1000 0110 1000 1000 0110 1000";
  }
  void options_of_a_tier_that_is_off_are_kept()
  {
    QFETCH(QStringList, clicks);
    QFETCH(QString, stored);
    QVariantMap values;
    QStringList const start {"0111", "1000", "0110", "1000", "1000", "0110", "1000"};
    for (int t = 0; t < tiers::tier_count; ++t)
      for (int o = 0; o < tiers::option_count; ++o)
        values.insert(tier_key(t, o), start[t][o] == QLatin1Char('1'));
    // The rows share one start: each puts the tiers back as they were made
    // once its checks are done.
    auto &station = kept_station({}, values);
    station.run([&](Configuration &c) {
      visit(c, [&](QDialog *d) {
        // A tier that is off shows its other boxes off and unusable.
        QCOMPARE(shown_tiers(d), QStringLiteral("0000 1000 0000 1000 1000 0000 1000"));
        check_lock(d, false);
        for (auto const &name : clicks)
          click(d, name);
      });
    });
    QCOMPARE(stored_tiers(station), stored);

    // Back to the start for the next row.
    auto const first = start.join(QLatin1Char(' '));
    station.run([&](Configuration &c) { put_back(c, first); });
    QCOMPARE(stored_tiers(station), first);
  }

  // Under ARRL Digi and YBDXPI the Grid beep box is not taken at OK; under
  // WW Digi it is the operator's.
  void grid_beep_under_a_contest_data()
  {
    QTest::addColumn<QString>("contest");
    QTest::addColumn<bool>("click_beep");
    QTest::addColumn<bool>("beep");
    QTest::newRow("ARRL") << "rbSpecialOpARRLDigi" << false << true;
    QTest::newRow("YBDXPI") << "rbSpecialOpYBDXPI" << false << true;
    QTest::newRow("WW untouched") << "rbSpecialOpWWDigi" << false << true;
    QTest::newRow("WW beep off") << "rbSpecialOpWWDigi" << true << false;
  }
  void grid_beep_under_a_contest()
  {
    QFETCH(QString, contest);
    QFETCH(bool, click_beep);
    QFETCH(bool, beep);
    // The rows share one start: each leaves its contest for None and puts
    // the tiers back as they started once its checks are done.
    auto &station = kept_station({}, {{"newGrid", true}, {"BeepOnNewGrid", true}});
    station.run([&](Configuration &c) {
      if (station.first_tiers.isEmpty())
        station.first_tiers = live_tiers(c);
      visit(c, [&](QDialog *d) {
        choose(d, contest);
        if (click_beep)
          click(d, QStringLiteral("beep_on_newGrid_check_box"));
      });
      QCOMPARE(c.beepOnNewGrid(), beep);
    });
    QCOMPARE(station.stored(QStringLiteral("BeepOnNewGrid")).toBool(), beep);

    station.run([&](Configuration &c) { put_back(c, station.first_tiers); });
    QCOMPARE(station.stored(QStringLiteral("SpecialOpSaved")).toBool(), false);
  }

  // Leaving a contest in the dialog shows the saved own options; what the
  // operator changes among them then is what OK gives back, also for a
  // tier switched off again before OK.
  void own_options_edited_after_leaving_a_contest_data()
  {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("stored");
    QTest::newRow("untouched") << QStringList {} << own_pattern;
    QTest::newRow("CQZ per band off")
        << QStringList {"newCQZBand_check_box"} << "1011 0111 1011 0101 1100 0110 0001";
    QTest::newRow("CQZ per band and beep off, CQZ off")
        << QStringList {"newCQZBand_check_box", "beep_on_newCQZ_check_box", "newCQZ_check_box"}
        << "1011 0111 0010 0101 1100 0110 0001";
    QTest::newRow("State on, per mode off, State off")
        << QStringList {"newState_check_box", "newStateBandMode_check_box", "newState_check_box"}
        << "1011 0111 1111 0101 1100 0100 0001";
  }
  void own_options_edited_after_leaving_a_contest()
  {
    QFETCH(QStringList, clicks);
    QFETCH(QString, stored);
    // The rows share one start: each puts the own options back once its
    // checks are done.
    auto &station = kept_station({}, own_options());
    station.run([&](Configuration &c) {
      visit(c, [](QDialog *d) { choose(d, QStringLiteral("rbSpecialOpARRLDigi")); });
      visit(c, [&](QDialog *d) {
        choose(d, QStringLiteral("rbSpecialOpNone"));
        for (auto const &name : clicks)
          click(d, name);
      });
    });
    QCOMPARE(stored_tiers(station), stored);
    QCOMPARE(station.stored(QStringLiteral("SpecialOpSaved")).toBool(), false);

    station.run([&](Configuration &c) { put_back(c, own_pattern); });
  }

  // An activity the form has no button for is shown as None without a
  // lock, stays staged, and OK imposes nothing and keeps it.
  void an_activity_without_a_button_stays()
  {
    Station station {own_options()};
    station.run([&](Configuration &c) {
      auto *dialog = const_cast<Configuration::impl *>(c.implementation());
      dialog->m_specialOpId = 3;
      visit(c, [&](QDialog *d) {
        QVERIFY(control(d, QStringLiteral("rbSpecialOpNone"))->isChecked());
        QCOMPARE(dialog->m_stagedSpecialOp, 3);
        check_lock(d, false);
        QCOMPARE(shown_tiers(d), QStringLiteral("1011 0000 1111 0000 1100 0000 0000"));
      });
      QCOMPARE(int {c.special_op_id()}, 3);
    });
    QCOMPARE(stored_tiers(station), own_pattern);
    QCOMPARE(station.stored(QStringLiteral("SpecialOpSaved")).toBool(), false);
    QCOMPARE(station.stored(QStringLiteral("toRTTY")).toBool(), true);
  }
  // Through the station window's Settings action, every tier option is
  // read from its key (the State tier's in the own group), shown, taken
  // from its box at OK and written back; a contest chosen and cancelled
  // leaves the options and the file as they were.
  void the_tier_table_walks_through_the_window()
  {
    auto const test_mode = window_named(QStringLiteral("tiers"));
    QString const stored {QStringLiteral("1011 0110 1101 0000 1111 0111 0001")};
    auto window = open_window(tier_values(stored));
    auto &c = window.configuration();
    QCOMPARE(live_tiers(c), stored);
    window.visit([](QDialog *d) {
      // A tier that is off shows its other options off and unusable.
      QCOMPARE(shown_tiers(d), QStringLiteral("1011 0000 1101 0000 1111 0000 0000"));
      QCOMPARE(usable_tiers(d), QStringLiteral("1111 1000 1111 1000 1111 1000 1000"));
      for (int t = 0; t < tiers::tier_count; ++t) {
        if (control(d, box_name(t, 0))->isChecked()) {
          for (int o = 1; o < tiers::option_count; ++o)
            click(d, box_name(t, o));
        } else {
          click(d, box_name(t, 0));
        }
      }
      // A tier switched on shows its options as they are in force.
      QCOMPARE(shown_tiers(d), QStringLiteral("1100 1110 1010 1000 1000 1111 1001"));
      QCOMPARE(usable_tiers(d), QStringLiteral("1111 1111 1111 1111 1111 1111 1111"));
    });
    QString const taken {QStringLiteral("1100 1110 1010 1000 1000 1111 1001")};
    QCOMPARE(live_tiers(c), taken);
    QCOMPARE(window.tiers_on_disk(), taken);
    QVERIFY(!window.on_disk(QStringLiteral("NewState")).isValid());

    window.visit(
        [](QDialog *d) {
          QCOMPARE(shown_tiers(d), QStringLiteral("1100 1110 1010 1000 1000 1111 1001"));
          choose(d, QStringLiteral("rbSpecialOpARRLDigi"));
          QCOMPARE(shown_tiers(d), QStringLiteral("0000 1100 0000 0000 0000 0000 0000"));
        },
        QDialogButtonBox::Cancel);
    QCOMPARE(c.special_op_id(), Configuration::NONE);
    QCOMPARE(live_tiers(c), taken);
    QCOMPARE(window.tiers_on_disk(), taken);
    window.visit(
        [](QDialog *d) {
          QCOMPARE(shown_tiers(d), QStringLiteral("1100 1110 1010 1000 1000 1111 1001"));
          check_lock(d, false);
        },
        QDialogButtonBox::Cancel);
  }

  // The sequencing counters: a stored limit outside 1 to 21, or no number,
  // reads as the counter's default; the spin boxes go no further than 1 and
  // 21; OK writes the limits in force.
  void counters_stay_within_their_range_data()
  {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QList<int>>("read");
    QTest::newRow("in range") << QStringList {"1", "21", "9", "2"} << QList<int> {1, 21, 9, 2};
    QTest::newRow("outside") << QStringList {"0", "22", "-3", "100"} << QList<int> {4, 4, 5, 4};
    QTest::newRow("no numbers") << QStringList {"abc", "", "4.5", "7x"} << QList<int> {4, 4, 5, 4};
  }
  void counters_stay_within_their_range()
  {
    QFETCH(QStringList, stored);
    QFETCH(QList<int>, read);
    auto const test_mode = window_named(QStringLiteral("tiers"));
    QVariantMap values;
    for (int i = 0; i < tiers::counter_count; ++i)
      values.insert(QLatin1String {tiers::counters[i].limit_key}, stored[i]);
    values.insert(QStringLiteral("SeqSentRReportCount"), false);
    auto station = start_settings(values);
    auto &c = station.configuration();
    QList<int> const live {c.nAnswerCQCounter(), c.nAnswerInCallCounter(), c.nSentRReportCounter(),
                           c.nSentRR7373Counter()};
    QCOMPARE(live, read);
    QVERIFY(c.answerCQCount() && !c.sentRReportCount());
    station.visit([&](QDialog *d) {
      for (int i = 0; i < tiers::counter_count; ++i)
        QCOMPARE(control<QSpinBox>(d, counts[i])->value(), read[i]);
      auto *first = control<QSpinBox>(d, counts[0]);
      auto *second = control<QSpinBox>(d, counts[1]);
      for (int press = 0; press < 25; ++press) {
        QTest::keyClick(first, Qt::Key_Up);
        QTest::keyClick(second, Qt::Key_Down);
      }
      QCOMPARE(first->value(), 21);
      QCOMPARE(second->value(), 1);
      click(d, QStringLiteral("sentRReportCount_checkBox"));
    });
    QList<int> const taken {21, 1, read[2], read[3]};
    QList<int> const now {c.nAnswerCQCounter(), c.nAnswerInCallCounter(), c.nSentRReportCounter(),
                          c.nSentRR7373Counter()};
    QCOMPARE(now, taken);
    QVERIFY(c.sentRReportCount());
    for (int i = 0; i < tiers::counter_count; ++i)
      QCOMPARE(station.on_disk(QLatin1String {tiers::counters[i].limit_key}).toInt(), taken[i]);
    QCOMPARE(station.on_disk(QStringLiteral("SeqSentRReportCount")).toBool(), true);
  }

  // Each contest chosen in the settings dialog: the values it imposes
  // on every tier box, which boxes stay usable (the beeps of the tiers it
  // leaves on), the logging, scheduler and counter boxes it fixes and
  // locks; OK makes the shown values live, the beeps as the operator left
  // them, and None in the next opening gives back the own options.
  void the_lock_of_each_contest_data()
  {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("usable");
    QTest::addColumn<QString>("beep");
    QTest::addColumn<QString>("live");
    // Every tier option is on before the contest.
    QTest::newRow("WW Digi") << "rbSpecialOpWWDigi"
                             << "WW Digi contest"
                             << "1101 1101 0000 0000 0000 0000 0000"
                             << "0001 0001 0000 0000 0000 0000 0000"
                             << "beep_on_newGrid_check_box"
                             << "1100 1101 0000 0000 0000 0000 0000";
    QTest::newRow("ARRL Digi") << "rbSpecialOpARRLDigi"
                               << "ARRL Digi contest"
                               << "0000 1101 0000 0000 0000 0000 0000"
                               << "0000 0001 0000 0000 0000 0000 0000"
                               << "beep_on_newCall_check_box"
                               << "0001 1100 0000 0000 0000 0000 0000";
    QTest::newRow("YBDXPI") << "rbSpecialOpYBDXPI"
                            << "YBDXPI FT8 contest"
                            << "0000 1101 0000 0000 1100 0000 1100"
                            << "0000 0001 0000 0000 0001 0000 0001"
                            << "beep_on_newDXCC_check_box"
                            << "0001 1101 0000 0000 1101 0000 1100";
    QTest::newRow("FT Challenge") << "rbSpecialOpFTChallenge"
                                  << "International FT Challenge"
                                  << "1101 1101 0000 0000 0000 0000 0000"
                                  << "0001 0001 0000 0000 0000 0000 0000"
                                  << "beep_on_newCall_check_box"
                                  << "1101 1100 0000 0000 0000 0000 0000";
  }
  void the_lock_of_each_contest()
  {
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QFETCH(QString, usable);
    QFETCH(QString, beep);
    QFETCH(QString, live);
    auto const test_mode = window_named(QStringLiteral("tiers"));
    QString const all_on {QStringLiteral("1111 1111 1111 1111 1111 1111 1111")};
    auto const own = own_options();
    // The rows share one start: each leaves its contest for None and puts
    // the tiers back on once its checks are done.
    auto &station = kept_settings(merged(own, tier_values(all_on)));
    auto &c = station.configuration();
    station.visit([&](QDialog *d) {
      check_lock(d, false);
      choose(d, button);
      QCOMPARE(shown_tiers(d), shown);
      QCOMPARE(usable_tiers(d), usable);
      check_lock(d, true, caption);
      for (auto const &name :
           {"autolog_check_box", "clear_DX_check_box", "distance_in_comments_check_box",
            "answerCQCount_checkBox", "answerInCallCount_checkBox", "sentRReportCount_checkBox",
            "sentRR7373Count_checkBox"})
        QVERIFY2(control(d, QLatin1String {name})->isChecked(), name);
      for (auto const &name : {"prompt_to_log_check_box", "log_as_RTTY_check_box",
                               "report_in_comments_check_box", "UseSched_check_box"})
        QVERIFY2(!control(d, QLatin1String {name})->isChecked(), name);
      QList<int> limits;
      for (auto const &name : counts)
        limits << control<QSpinBox>(d, name)->value();
      QCOMPARE(limits, (QList<int> {4, 4, 5, 4}));
      click(d, beep);
    });
    QCOMPARE(live_tiers(c), live);
    QCOMPARE(station.tiers_on_disk(), live);
    QVERIFY(c.autolog() && !c.prompt_to_log());
    QCOMPARE(c.nSentRReportCounter(), 5);
    QCOMPARE(station.on_disk(QStringLiteral("SpecialOpSaved")).toBool(), true);
    auto const saved = station.saved_on_disk();
    for (auto const &key :
         {"SpecialOpSavedNewGridBandMode", "SpecialOpSavedBeepOnNewDXCC",
          "ZOVI_vozazed/SpecialOpSavedBeepOnNewState", "SpecialOpSavedPromptToLog"})
      QVERIFY2(saved.value(QLatin1String {key}).toBool(), key);
    QVERIFY(!saved.value(QStringLiteral("SpecialOpSavedAutolog")).toBool());
    QCOMPARE(saved.value(QStringLiteral("ZOVI_vozazed/SpecialOpSavedSeqAnswerCQCounterValue")),
             QVariant {QStringLiteral("7")});

    station.visit(
        [&](QDialog *d) {
          QVERIFY(control(d, button)->isChecked());
          check_lock(d, true, caption);
          choose(d, QStringLiteral("rbSpecialOpNone"));
          check_lock(d, false);
          // The beeps of Grid and Call are kept by no saved option: they
          // show what is in force.
          auto const restored = tier_pattern([&](int t, int o) {
            return o == 3 && t < 2 ? live[t * 5 + 3] == QLatin1Char('1') : true;
          });
          QCOMPARE(shown_tiers(d), restored);
          QCOMPARE(usable_tiers(d), all_on);
          QVERIFY(!control(d, QStringLiteral("autolog_check_box"))->isChecked());
          QVERIFY(control(d, QStringLiteral("prompt_to_log_check_box"))->isChecked());
          QCOMPARE(control<QSpinBox>(d, QStringLiteral("sbAnswerCQCounter"))->value(), 7);
        },
        QDialogButtonBox::Cancel);
    QCOMPARE(live_tiers(c), live);

    put_back(c, all_on);
    QVERIFY(!c.autolog() && c.prompt_to_log() && c.log_as_RTTY() && c.usesched());
    QCOMPARE(c.nAnswerCQCounter(), 7);
    QCOMPARE(c.nSentRReportCounter(), 9);
  }

  // The own options are saved once, when the first contest becomes live;
  // None shows the options of that record (edits made in the dialog before
  // a contest was chosen count for nothing, edits made after None do), and
  // OK makes them live again.
  void none_gives_back_the_own_options_saved_once()
  {
    auto const test_mode = window_named(QStringLiteral("tiers"));
    auto station = start_settings(own_options());
    auto &c = station.configuration();
    QString const own_shown {QStringLiteral("1011 0000 1111 0000 1100 0000 0000")};
    station.visit([&](QDialog *d) {
      // Clicks with no contest in force change the boxes alone.
      click(d, QStringLiteral("newCQZBand_check_box"));
      click(d, QStringLiteral("beep_on_newCQZ_check_box"));
      choose(d, QStringLiteral("rbSpecialOpWWDigi"));
      choose(d, QStringLiteral("rbSpecialOpNone"));
      QCOMPARE(shown_tiers(d), own_shown);
      choose(d, QStringLiteral("rbSpecialOpARRLDigi"));
    });
    QCOMPARE(c.special_op_id(), Configuration::ARRL_DIGI);
    auto const saved = station.saved_on_disk();
    QCOMPARE(saved.value(QStringLiteral("SpecialOpSavedNewCQZBand")).toBool(), true);
    QCOMPARE(saved.value(QStringLiteral("SpecialOpSavedNewPx")).toBool(), false);
    QCOMPARE(saved.value(QStringLiteral("SpecialOpSavedLogAsRTTY")).toBool(), true);

    station.visit([](QDialog *d) { choose(d, QStringLiteral("rbSpecialOpYBDXPI")); });
    QCOMPARE(c.special_op_id(), Configuration::YBDXPI_FT8);
    QCOMPARE(station.saved_on_disk(), saved);
    QVERIFY(c.newDXCC() && c.newPx() && !c.newCQZ());
    // The sequencer reads the operator's own grid choice under a contest.
    QVERIFY(!c.newGrid() && c.newGridUserChoice());

    station.visit([](QDialog *d) {
      choose(d, QStringLiteral("rbSpecialOpNone"));
      QCOMPARE(shown_tiers(d), QStringLiteral("1011 0000 1111 0000 1100 0000 0000"));
      QVERIFY(!control(d, QStringLiteral("autolog_check_box"))->isChecked());
      QVERIFY(control(d, QStringLiteral("log_as_RTTY_check_box"))->isChecked());
      QVERIFY(control(d, QStringLiteral("UseSched_check_box"))->isChecked());
      QVERIFY(!control(d, QStringLiteral("answerCQCount_checkBox"))->isChecked());
      QCOMPARE(control<QSpinBox>(d, QStringLiteral("sbAnswerCQCounter"))->value(), 7);
      QCOMPARE(control<QSpinBox>(d, QStringLiteral("sbSentRReportCounter"))->value(), 9);
      click(d, QStringLiteral("newCQZBand_check_box"));
      choose(d, QStringLiteral("rbSpecialOpFTChallenge"));
      choose(d, QStringLiteral("rbSpecialOpNone"));
      QCOMPARE(shown_tiers(d), QStringLiteral("1011 0000 1011 0000 1100 0000 0000"));
    });
    QCOMPARE(c.special_op_id(), Configuration::NONE);
    QString const back {QStringLiteral("1011 0111 1011 0101 1100 0110 0001")};
    QCOMPARE(live_tiers(c), back);
    QCOMPARE(station.tiers_on_disk(), back);
    QVERIFY(!c.autolog() && c.log_as_RTTY() && c.usesched());
    QCOMPARE(c.nAnswerCQCounter(), 7);
    QCOMPARE(station.on_disk(QStringLiteral("SpecialOpSaved")).toBool(), false);
    QCOMPARE(station.on_disk(QStringLiteral("SpecialOpActivity")).toInt(), 0);
    QCOMPARE(station.on_disk(QStringLiteral("toRTTY")).toBool(), true);
    // The record is written whether it holds anything or not.
    QCOMPARE(station.saved_on_disk().keys(), saved.keys());
  }

  // A plain box leads its tier: off, it clears and disables the other three
  // and hides the tier's samples (and with no tier left, the worked-call
  // boxes and samples); on again, it shows the options in force, or the
  // own options while None is chosen under a live contest.
  void a_plain_box_leads_its_tier()
  {
    auto const test_mode = window_named(QStringLiteral("tiers"));
    auto station = start_settings(
        merged(tier_values(QStringLiteral("1101 0000 0000 0000 0000 0000 0000")),
               {{"workedColor", true}, {"workedUnderlined", true}, {"newPotential", true}}));
    auto &c = station.configuration();
    QStringList const worked {"workedColor_check_box", "workedStriked_check_box",
                              "workedUnderlined_check_box", "workedDontShow_check_box"};
    auto const shown = [](QDialog *d, char const *name) {
      return !control<QLabel>(d, QLatin1String {name})->isHidden();
    };
    station.visit([&](QDialog *d) {
      QVERIFY(shown(d, "labNewGrid") && shown(d, "labNewScGrid") && shown(d, "labNewGridBand"));
      QVERIFY(shown(d, "labWorkedCall") && shown(d, "labWorkedScCall"));
      QVERIFY(control(d, worked[0])->isChecked() && control(d, worked[2])->isChecked());
      click(d, QStringLiteral("newGridBand_check_box"));
      QVERIFY(!shown(d, "labNewGridBand"));
      click(d, QStringLiteral("newGrid_check_box"));
      QCOMPARE(shown_tiers(d).left(4), QStringLiteral("0000"));
      QCOMPARE(usable_tiers(d).left(4), QStringLiteral("1000"));
      for (auto const *name :
           {"labNewGrid", "labNewMcGrid", "labNewScGrid", "labNewGridBand", "labNewMcGridBand",
            "labNewScGridBand", "labWorkedCall", "labWorkedMcCall", "labWorkedScCall"})
        QVERIFY2(!shown(d, name), name);
      for (auto const &name : worked)
        QVERIFY2(!control(d, name)->isChecked() && !control(d, name)->isEnabled(),
                 qPrintable(name));
      click(d, QStringLiteral("newGrid_check_box"));
      // The options in force, not the per band option cleared before.
      QCOMPARE(shown_tiers(d).left(4), QStringLiteral("1101"));
      QCOMPARE(usable_tiers(d).left(4), QStringLiteral("1111"));
      QVERIFY(shown(d, "labNewGridBand") && shown(d, "labWorkedScCall"));
      QVERIFY(control(d, worked[0])->isChecked() && control(d, worked[2])->isChecked());
      QVERIFY(control(d, worked[0])->isEnabled());
      // Without other standard messages, no sample shows them.
      click(d, QStringLiteral("newPotential_check_box"));
      QVERIFY(!shown(d, "labWorkedScCall") && !shown(d, "labNewScGrid"));
      QVERIFY(shown(d, "labWorkedCall"));
    });
    QVERIFY(c.newGrid() && c.newGridBand() && c.beepOnNewGrid() && !c.newPotential());
    QVERIFY(c.workedColor() && c.workedUnderlined());
    QCOMPARE(station.on_disk(QStringLiteral("newGridBand")).toBool(), true);

    // None under a live contest: the tier comes back with the own options.
    station.visit([](QDialog *d) { choose(d, QStringLiteral("rbSpecialOpARRLDigi")); });
    station.visit([&](QDialog *d) {
      choose(d, QStringLiteral("rbSpecialOpNone"));
      QCOMPARE(shown_tiers(d).left(4), QStringLiteral("1101"));
      click(d, QStringLiteral("newGridBandMode_check_box"));
      click(d, QStringLiteral("newGrid_check_box"));
      QCOMPARE(shown_tiers(d).left(4), QStringLiteral("0000"));
      click(d, QStringLiteral("newGrid_check_box"));
      // What is in force is the contest's (off); the own option clicked
      // after None is what comes back.
      QCOMPARE(shown_tiers(d).left(4), QStringLiteral("1111"));
      // Another tier that is off in the own options stays off and locked.
      QCOMPARE(shown_tiers(d).mid(10, 4), QStringLiteral("0000"));
      QCOMPARE(usable_tiers(d).mid(10, 4), QStringLiteral("1000"));
    });
    QVERIFY(c.newGrid() && c.newGridBand() && c.newGridBandMode() && c.beepOnNewGrid());
    QCOMPARE(station.on_disk(QStringLiteral("newGridBandMode")).toBool(), true);
  }

  // What a start makes of the stored options: "workedDontShow" only as the
  // exact text "true"; the State tier's default by the presence of
  // "newDXCC"; an activity without a contest starts with none, and with the
  // own options saved under a contest applied; a contest with saved own
  // options starts with the counters it fixes. The dialog shows it, and an
  // OK that changes nothing writes it.
  void a_start_reads_the_stored_options_data()
  {
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QVariantMap>("live");
    QTest::addColumn<QVariantMap>("shown");
    QTest::addColumn<QVariantMap>("written");
    QVariantMap const call_on {{"newCall", true}};
    for (auto const &text : {"true", "false", "True", "TRUE", "1", "yes", ""}) {
      auto const on = QLatin1String {text} == QLatin1String {"true"};
      QTest::newRow(qPrintable(QStringLiteral("workedDontShow '%1'").arg(text)))
          << merged(call_on, {{"workedDontShow", QString::fromLatin1(text)}})
          << QVariantMap {{"workedDontShow", on}} << QVariantMap {{"workedDontShow_check_box", on}}
          << QVariantMap {{"workedDontShow", on ? "true" : "false"}};
    }
    QTest::newRow("workedDontShow missing") << call_on << QVariantMap {{"workedDontShow", false}}
                                            << QVariantMap {{"workedDontShow_check_box", false}}
                                            << QVariantMap {{"workedDontShow", "false"}};
    QTest::newRow("fresh store: State on") << QVariantMap {} << QVariantMap {{"newState", true}}
                                           << QVariantMap {{"newState_check_box", true}}
                                           << QVariantMap {{"ZOVI_vozazed/NewState", "true"}};
    QTest::newRow("newDXCC held, State missing")
        << QVariantMap {{"newDXCC", true}, {"NewState", true}} << QVariantMap {{"newState", false}}
        << QVariantMap {{"newState_check_box", false}}
        << QVariantMap {{"ZOVI_vozazed/NewState", "false"}};

    // Own options saved under a contest: CQZ on, automatic logging off,
    // the first counter at 9; in force: the contest's.
    QVariantMap const contest {{"newCQZ", false},
                               {"SpecialOpSavedNewCQZ", true},
                               {"AutoQSOLogging", true},
                               {"SpecialOpSavedAutolog", false},
                               {"newGrid", false},
                               {"SpecialOpSavedNewGrid", true},
                               {"SeqAnswerCQCounterValue", 7},
                               {"ZOVI_vozazed/SpecialOpSavedSeqAnswerCQCounterValue", 9}};
    QVariantMap const own_live {{"special_op_id", 0},
                                {"newCQZ", true},
                                {"autolog", false},
                                {"newGrid", true},
                                {"nAnswerCQCounter", 9}};
    QVariantMap const own_shown {
        {"rbSpecialOpNone", true}, {"newCQZ_check_box", true}, {"autolog_check_box", false}};
    QVariantMap const own_written {{"SpecialOpActivity", "0"},
                                   {"SpecialOpSaved", "false"},
                                   {"newCQZ", "true"},
                                   {"AutoQSOLogging", "false"},
                                   {"SeqAnswerCQCounterValue", "9"}};
    for (int activity : {1, 3, 4})
      QTest::newRow(qPrintable(QStringLiteral("activity %1, own options saved").arg(activity)))
          << merged(contest, {{"SpecialOpActivity", activity}, {"SpecialOpSaved", true}})
          << own_live << own_shown << own_written;
    QTest::newRow("activity 3, nothing saved")
        << merged(contest, {{"SpecialOpActivity", 3}})
        << QVariantMap {{"special_op_id", 0},
                        {"newCQZ", false},
                        {"autolog", true},
                        {"newGrid", false},
                        {"nAnswerCQCounter", 7}}
        << QVariantMap {{"rbSpecialOpNone", true}, {"newCQZ_check_box", false}}
        << QVariantMap {
               {"SpecialOpActivity", "0"}, {"newCQZ", "false"}, {"AutoQSOLogging", "true"}};
    QTest::newRow("WW Digi, own options saved")
        << merged(contest, {{"SpecialOpActivity", 5}, {"SpecialOpSaved", true}})
        << QVariantMap {{"special_op_id", 5},
                        {"newCQZ", false},
                        {"newGrid", false},
                        {"newGridUserChoice", true},
                        {"nAnswerCQCounter", 4}}
        << QVariantMap {{"rbSpecialOpWWDigi", true}, {"sbAnswerCQCounter", 4}}
        << QVariantMap {{"SpecialOpActivity", "5"},
                        {"SpecialOpSaved", "true"},
                        {"SpecialOpSavedNewCQZ", "true"},
                        {"ZOVI_vozazed/SpecialOpSavedSeqAnswerCQCounterValue", "9"}};
    QTest::newRow("older WW Digi switch")
        << QVariantMap {{"Common/WWDigiContest", true}} << QVariantMap {{"special_op_id", 5}}
        << QVariantMap {{"rbSpecialOpWWDigi", true}} << QVariantMap {{"SpecialOpActivity", "5"}};
  }
  void a_start_reads_the_stored_options()
  {
    QFETCH(QVariantMap, stored);
    QFETCH(QVariantMap, live);
    QFETCH(QVariantMap, shown);
    QFETCH(QVariantMap, written);
    auto const test_mode = window_named(QStringLiteral("tiers"));
    auto station = start_settings(stored);
    auto &c = station.configuration();
    for (auto i = live.begin(); i != live.end(); ++i)
      QVERIFY2(::live(c, i.key()) == i.value(), qPrintable(i.key()));
    station.visit([&](QDialog *d) {
      for (auto i = shown.begin(); i != shown.end(); ++i) {
        auto *widget = control<QWidget>(d, i.key());
        if (auto *spin = qobject_cast<QSpinBox *>(widget))
          QVERIFY2(spin->value() == i.value().toInt(), qPrintable(i.key()));
        else
          QVERIFY2(qobject_cast<QAbstractButton *>(widget)->isChecked() == i.value().toBool(),
                   qPrintable(i.key()));
      }
    });
    for (auto i = written.begin(); i != written.end(); ++i)
      QVERIFY2(station.on_disk(i.key()).toString() == i.value().toString(),
               qPrintable(i.key() + QStringLiteral(": ") + station.on_disk(i.key()).toString()));
  }
};

QTEST_MAIN(TestSettingsTiers)
#include "tst_settings_tiers.moc"
