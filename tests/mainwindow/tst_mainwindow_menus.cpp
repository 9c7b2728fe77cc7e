// SPDX-License-Identifier: GPL-3.0-or-later
// The menus of choices in the station window: each keeps one mark, the
// choice reaches what it governs (the decoder's parameter record of the next
// request, read from the shared block the stand-in decoder reads), the
// settings file holds it after the window closed, and the next window starts
// with it marked and in force. Also the six Tx message rows.

#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QAudioFormat>
#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSettings>
#include <QSharedMemory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstring>

#include "audio/bwffile.h"
#include "lib/dec_data.h"
#include "mainwindow/look/style/window_style.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/decode_request.h"
#include "mainwindow/station/decoder_exchange.h"
#include "settings/store/settings_store.h"
#include "tests/app/private_temp.h"
#include "tests/support/modal_answer.h"
#include "tests/support/window_fixture.h"

namespace
{
  using Probe = std::function<QVariant(MainWindow const &, dec_params_t const &)>;

  // What a choice governs, by name: a field of the decoder's record or a
  // control of the window.
  Probe probe(QString const &name)
  {
    // Built once, on the first call, and shared by every later one. Most entries read one field of
    // the decoder's record. The two sensitivity entries fold two flags into 0, 1 or 2, with the
    // min flag winning, so both set gives 2. "call_priority_enabled" asks the window instead.
    // "none" gives an invalid QVariant, which equals the `{}` value of the rows that use it.
    static QHash<QString, Probe> const probes {
        {"depth", [](auto &, auto const &p) { return p.depth; }},
        {"ft8_threads", [](auto &, auto const &p) { return p.ft8_threads; }},
        {"ft8_cycles", [](auto &, auto const &p) { return p.ft8_cycles; }},
        {"ft8_swl_cycles", [](auto &, auto const &p) { return p.ft8_swl_cycles; }},
        {"ft8_qso_rx_range", [](auto &, auto const &p) { return p.ft8_qso_rx_range; }},
        {"ft8_sensitivity",
         [](auto &, auto const &p) { return p.ft8_sens_min   ? 2
                                            : p.ft8_sens_low ? 1
                                                             : 0; }},
        {"ft8_ensemble", [](auto &, auto const &p) { return p.ft8_ensemble; }},
        {"ft8_bg_cycles", [](auto &, auto const &p) { return p.ft8_bg_cycles; }},
        {"ft8_bg_swl_cycles", [](auto &, auto const &p) { return p.ft8_bg_swl_cycles; }},
        {"ft8_bg_qso_rx_range", [](auto &, auto const &p) { return p.ft8_bg_qso_rx_range; }},
        {"ft8_bg_sensitivity",
         [](auto &, auto const &p) { return p.ft8_bg_sens_min   ? 2
                                            : p.ft8_bg_sens_low ? 1
                                                                : 0; }},
        {"ft8_bg_ensemble", [](auto &, auto const &p) { return p.ft8_bg_ensemble; }},
        {"ft4_depth", [](auto &, auto const &p) { return p.ft4_depth; }},
        {"ft4ft2_ensemble", [](auto &, auto const &p) { return p.ft4ft2_ensemble; }},
        {"ft4ft2_sensitivity", [](auto &, auto const &p) { return p.ft4ft2_sensitivity; }},
        {"ft4ft2_qso_rx_range", [](auto &, auto const &p) { return p.ft4ft2_qso_rx_range; }},
        {"ft4ft2_bg_depth", [](auto &, auto const &p) { return p.ft4ft2_bg_depth; }},
        {"ft4ft2_bg_ensemble", [](auto &, auto const &p) { return p.ft4ft2_bg_ensemble; }},
        {"ft4ft2_bg_sensitivity", [](auto &, auto const &p) { return p.ft4ft2_bg_sensitivity; }},
        {"ft4ft2_bg_qso_rx_range", [](auto &, auto const &p) { return p.ft4ft2_bg_qso_rx_range; }},
        {"freq_low", [](auto &, auto const &p) { return p.freq_low; }},
        {"period_s", [](auto &, auto const &p) { return p.period_s; }},
        {"call_priority_enabled",
         [](MainWindow const &w, auto const &) {
           // Looked up when the probe runs, so it shows the window's state after the request, not
           // when the choice was triggered.
           return w.findChild<QAction *>("actionCallPriorityAndSearchCQ")->isEnabled();
         }},
        {"none", [](auto &, auto const &) { return QVariant {}; }},
    };
    // An unknown name gives an empty std::function; the test checks it with QVERIFY before calling
    // it.
    return probes.value(name);
  }

  // An action by its object name, or an entry the window adds to a form menu
  // as "menu/value" (menuMSK144_TR/5).
  QString name_of(QAction const *action)
  {
    // Actions declared with an object name are known by it; only unnamed entries fall through to
    // the menu form.
    if (!action->objectName().isEmpty())
      return action->objectName();
    // Takes the first QMenu the action is shown in. An entry whose data reads "5" in menuMSK144_TR
    // gives "menuMSK144_TR/5".
    for (auto *widget : action->associatedWidgets())
      if (auto *menu = qobject_cast<QMenu *>(widget))
        return menu->objectName() + QLatin1Char('/') + action->data().toString();
    // An unnamed action shown in no menu has no name, and matches no row.
    return {};
  }

  // Reverses name_of, so a row can name either kind of choice.
  QAction *choice(QObject const *window, QString const &name)
  {
    // A name without a slash is an object name, searched for anywhere under the window.
    if (!name.contains(QLatin1Char('/')))
      return window->findChild<QAction *>(name);
    // Otherwise the part before the first slash picks the menu, and each of its actions is matched
    // through name_of. "menuMSK144_TR/5" finds the entry whose data reads "5".
    auto *menu = window->findChild<QMenu *>(name.section(QLatin1Char('/'), 0, 0));
    if (menu)
      for (auto *action : menu->actions())
        if (name_of(action) == name)
          return action;
    // No such menu or no matching entry; callers check for null with QVERIFY.
    return nullptr;
  }

  // Names of the checked members, in the group's own order, so a whole list can be compared at
  // once.
  QStringList marked(QActionGroup const *group)
  {
    QStringList names;
    for (auto *member : group->actions())
      if (member->isChecked())
        names << name_of(member);
    return names;
  }
}

// Each case starts its own windows from its own settings file, under one temporary directory made
// for the whole run.
class TestMainWindowMenus : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  // One network manager, handed to every window the test starts.
  QNetworkAccessManager m_network;
  // The silent recording written in initTestCase; replaying it makes the window send a decode
  // request.
  QString m_recording;
  // How many windows have been started. A case that needs the next window's file names it from
  // m_run + 1, before start() counts that window.
  int m_run {0};

  // Every window gets a fresh application name from the run number and is not shown.
  kova_test::Station start(QString const &ini)
  {
    // Pre-increment: the first window is run 1, which matches the "run%1.ini" name built from
    // m_run + 1 before the call.
    kova_test::name_application(QStringLiteral("menus"), ++m_run);
    return kova_test::start_station(ini, &m_network, {}, kova_test::Show::no);
  }

  // Replays the silent period and returns the record of the request it made,
  // as the decoder finds it in the shared block.
  static bool request(kova_test::Station const &station, QString const &recording,
                      dec_params_t &params)
  {
    // The block is read in place. The record at params_offset is copied out with memcpy, never
    // cast, so its alignment in the block does not matter.
    auto const *block = static_cast<char const *>(station.memory->constData());
    // Copies the whole record on each poll and keeps only its request counter, so every poll sees
    // the window's latest write.
    auto const count = [block] {
      dec_params_t p;
      std::memcpy(&p, block + decoder_exchange::params_offset, sizeof p);
      return p.request_count;
    };
    // Any change of the counter counts as a new request, not a particular increment.
    auto const before = count();
    station.window->fileMenu()->openRecording(recording);
    // Returns false if no request shows up within 10 s.
    if (!QTest::qWaitFor([&] { return count() != before; }, 10000))
      return false;
    // Copied as soon as the counter has moved, while the record still holds this period's request.
    std::memcpy(&params, block + decoder_exchange::params_offset, sizeof params);
    // Let the decoder finish the period before the window goes.
    auto *decode = station.child<QPushButton>("DecodeButton");
    // False if the Decode button is not enabled again within 10 s. The caller treats that as a
    // failure.
    return QTest::qWaitFor([decode] { return decode->isEnabled(); }, 10000);
  }

private slots:
  // Runs once, before every case.
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    qputenv("KOVA_STANDIN_RECORD", m_dir.filePath("standin.txt").toLocal8Bit());
    // 12 kHz mono, signed 16-bit PCM.
    QAudioFormat format;
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleRate(12000);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    QVERIFY(QDir {m_dir.path()}.mkpath("rec"));
    // The one recording every row replays. The file name is what the window is given to open.
    m_recording = m_dir.filePath("rec/261212_120000.wav");
    BWFFile file {format, m_recording};
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 15 s × 12000 samples/s × 2 bytes = 360000 zero bytes of silence.
    QByteArray const zeros(15 * 12000 * 2, '\0');
    // A short write fails here, before any case uses the file.
    QCOMPARE(file.write(zeros), qint64 {zeros.size()});
  }

  void choices_are_exclusive_reach_the_decoder_and_are_kept_data()
  {
    QTest::addColumn<QString>("mode");    // the window's mode
    QTest::addColumn<QString>("action");  // the choice, not the one marked at start
    QTest::addColumn<QString>("key");     // in the group "Common"
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("governs");
    QTest::addColumn<QVariant>("value");
    // family becomes the row's tag; the others fill the columns in the order they were added.
    auto row = [](char const *family, char const *mode, char const *action, char const *key,
                  QVariant stored, char const *governs, QVariant value) {
      QTest::newRow(family) << QString {mode} << QString {action} << QString {key} << stored
                            << QString {governs} << value;
    };
    // Computed through the same decode_request function the window uses for bandwidth choice 5, so
    // the row holds no fixed number of its own.
    auto const low = decode_request::decode_bandwidth(5).low;
    row("mode", "FT8", "actionFT4", "Mode", "FT4", "period_s", 7);
    // Rows that govern "none" test only the marks, the settings file and the restart. The probe
    // and the expected value are both invalid and compare equal.
    row("save", "FT8", "actionSave_all", "SaveWav", 2, "none", {});
    row("JT9 depth", "FT8", "actionMediumDecode", "NDepth", 2, "depth", 2);
    row("threads", "FT8", "actionMT3", "FT8threads", 3, "ft8_threads", 3);
    row("FT8 cycles", "FT8", "actionDecFT8cycles7", "NFT8Cycles", 7, "ft8_cycles", 7);
    row("FT8 SWL cycles", "FT8", "actionDecFT8SWLcycles6", "NFT8SWLCycles", 6, "ft8_swl_cycles", 6);
    row("FT8 Rx frequency range", "FT8", "actionRXfHigh", "NFT8QSORXfreqSensitivity", 3,
        "ft8_qso_rx_range", 3);
    row("FT8 sensitivity", "FT8", "actionFT8subpass", "FT8Sensitivity", 2, "ft8_sensitivity", 2);
    row("FT8 ensemble", "FT8", "actionFT8EnsembleBudget", "FT8EnsembleEffort", -2, "ft8_ensemble",
        -2);
    row("FT8 background cycles", "FT8", "actionBgCycles8", "NFT8BgCycles", 8, "ft8_bg_cycles", 8);
    row("FT8 background SWL cycles", "FT8", "actionBgSWLcycles9", "NFT8BgSWLCycles", 9,
        "ft8_bg_swl_cycles", 9);
    row("FT8 background Rx range", "FT8", "actionBgRXfLow", "NFT8BgQSORXfreqSensitivity", 1,
        "ft8_bg_qso_rx_range", 1);
    row("FT8 background sensitivity", "FT8", "actionBgSensSubpass", "FT8BgSensitivity", 2,
        "ft8_bg_sensitivity", 2);
    row("FT8 background ensemble", "FT8", "actionFT8Bg4", "FT8BgEnsembleEffort", 4,
        "ft8_bg_ensemble", 4);
    row("decode bandwidth", "FT8", "actionBW5", "FT8DecodeBandwidth", 5, "freq_low", low);
    // Choosing call mode 1 is expected to disable the call-priority action, which is read from the
    // window.
    row("call mode", "FT8", "actionCallFirst", "CallMode", 1, "call_priority_enabled", false);
    row("UDP replies", "FT8", "actionAcceptUDPCQ73", "AcceptUDPReplyMessages", 2, "none", {});
    row("MSK144 T/R period", "FT8", "menuMSK144_TR/5", "MSK144TRperiod", 5, "none", {});
    row("MSK144 tolerance", "FT8", "menuMSK144_FTol/200", "MSK144FTol", 200, "none", {});
    row("MSK144 depth", "FT8", "actionMSK144_Normal", "MSK144Depth", 2, "none", {});
    row("FT4 depth", "FT4", "actionFT4medium", "NFT4Depth", 2, "ft4_depth", 2);
    row("FT4 ensemble", "FT4", "actionFT4Ensemble5", "FT4EnsembleEffort", 5, "ft4ft2_ensemble", 5);
    row("FT4 sensitivity", "FT4", "actionFT4SensLow", "FT4Sensitivity", 1, "ft4ft2_sensitivity", 1);
    row("FT4 Rx range", "FT4", "actionFT4RXfLow", "FT4QSORXfreqSensitivity", 1,
        "ft4ft2_qso_rx_range", 1);
    row("FT4 background depth", "FT4", "actionFT4BgMedium", "FT4BgDepth", 2, "ft4ft2_bg_depth", 2);
    row("FT4 background ensemble", "FT4", "actionFT4BgEnsemble4", "FT4BgEnsemble", 4,
        "ft4ft2_bg_ensemble", 4);
    row("FT4 background sensitivity", "FT4", "actionFT4BgSensLow", "FT4BgSensitivity", 1,
        "ft4ft2_bg_sensitivity", 1);
    row("FT4 background Rx range", "FT4", "actionFT4BgRXfHigh", "FT4BgQSORXfreqSensitivity", 3,
        "ft4ft2_bg_qso_rx_range", 3);
    // A preset is kept as the options it sets, and is marked again from them.
    row("FT8 presets", "FT8", "actionFT8PresetMaxEfficiency", "NFT8Cycles", 5, "ft8_cycles", 5);
    row("FT4 presets", "FT4", "actionFT4PresetMaxEffort", "FT4EnsembleEffort", -2,
        "ft4ft2_ensemble", -2);
    row("FT2 presets", "FT2", "actionFT2PresetMaxEffort", "FT2Ensemble", -2, "ft4ft2_ensemble", -2);
    row("FT2 ensemble", "FT2", "actionFT2EnsembleBudget", "FT2Ensemble", -2, "ft4ft2_ensemble", -2);
    row("FT2 background ensemble", "FT2", "actionFT2BgEnsemble6", "FT2BgEnsemble", 6,
        "ft4ft2_bg_ensemble", 6);
  }

  // For each row: the mode is written first, then the choice is triggered in one window, checked
  // in the next request's record and in the file, and checked again after a restart.
  void choices_are_exclusive_reach_the_decoder_and_are_kept()
  {
    QFETCH(QString, mode);
    QFETCH(QString, action);
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, governs);
    QFETCH(QVariant, value);
    // m_run + 1 names the file before start() bumps m_run, so the name carries the run number of
    // the window it starts.
    auto const ini = m_dir.filePath(QStringLiteral("run%1.ini").arg(m_run + 1));
    {
      // Scoped so that QSettings writes and lets go of the file before the window reads it.
      QSettings s {ini, settings_store::format()};
      s.setValue("Common/Mode", mode);
    }
    auto const governed = probe(governs);
    QVERIFY(governed);
    {
      auto station = start(ini);
      auto *chosen = choice(station.window.get(), action);
      QVERIFY(chosen);
      auto *group = chosen->actionGroup();
      QVERIFY(group);
      // Only the FT8 presets may be left with none marked.
      bool const optional = action.startsWith(QLatin1String("actionFT8Preset"));
      // Plain rows need Exclusive, which always keeps one mark. The FT8 presets need
      // ExclusiveOptional, which lets a second click clear the mark.
      QCOMPARE(group->exclusionPolicy(), optional ? QActionGroup::ExclusionPolicy::ExclusiveOptional
                                                  : QActionGroup::ExclusionPolicy::Exclusive);
      // Exactly one member is marked before anything is chosen.
      QCOMPARE(marked(group).size(), 1);
      QVERIFY2(!chosen->isChecked(), "the row must choose what is not marked at start");
      chosen->trigger();
      QCOMPARE(marked(group), QStringList {action});
      // A second click leaves the one mark, or, where none may be, none.
      chosen->trigger();
      QCOMPARE(marked(group), optional ? QStringList {} : QStringList {action});
      // The optional group was left with no mark, so a third click brings it back before the
      // request reads the choice.
      if (optional) {
        chosen->trigger();
        QCOMPARE(marked(group), QStringList {action});
      }
      // Zero-filled, so a failed request leaves no stale values to compare.
      dec_params_t params {};
      QVERIFY(request(station, m_recording, params));
      QCOMPARE(governed(*station.window, params), value);
      // Closing, and the block's end, let the window go before the file is read, so its settings
      // are on disk.
      station.window->close();
    }
    QSettings file {ini, settings_store::format()};
    // Compared as text, because a value read back from the file comes as a string: stored 2 is
    // checked as "2".
    QCOMPARE(file.value(QStringLiteral("Common/") + key).toString(), stored.toString());

    // A second window on the same file, with a new run number.
    auto again = start(ini);
    auto *chosen = choice(again.window.get(), action);
    QVERIFY(chosen);
    // The mark is restored from the file alone.
    QCOMPARE(marked(chosen->actionGroup()), QStringList {action});
    dec_params_t params {};
    QVERIFY(request(again, m_recording, params));
    QCOMPARE(governed(*again.window, params), value);
  }

  // Walks every action group in the window.
  void every_family_keeps_its_marks()
  {
    auto station = start(m_dir.filePath("families.ini"));
    auto groups = station.window->findChildren<QActionGroup *>();
    // Counted across all groups and checked against fixed totals at the end.
    int exclusive = 0, optional = 0;
    for (auto *group : groups) {
      auto const members = group->actions();
      QVERIFY(!members.isEmpty());
      // The first member's object name labels the group in failure messages and picks out the
      // special groups.
      auto const names = members.first()->objectName();
      // A preset is marked only while the options match one.
      bool const presets = names.contains(QLatin1String("Preset"));
      // Preset groups may start with no mark, because none is marked while the options match no
      // preset.
      if (group->exclusionPolicy() == QActionGroup::ExclusionPolicy::Exclusive) {
        ++exclusive;
        QVERIFY2(presets ? marked(group).size() <= 1 : marked(group).size() == 1,
                 qPrintable(names));
      } else if (group->exclusionPolicy() == QActionGroup::ExclusionPolicy::ExclusiveOptional) {
        ++optional;
        // The one optional group is expected to be the FT8 presets, known by their first member.
        QCOMPARE(members.first()->objectName(), QStringLiteral("actionFT8PresetDefault"));
        QVERIFY(marked(group).size() <= 1);
      } else {
        // None or one of the two 73 options: their handler keeps them.
        QCOMPARE(names, QStringLiteral("actionSwitch_Filter_OFF_at_sending_73"));
      }
      // Marking another member by hand moves the one mark there.
      if (group->exclusionPolicy() != QActionGroup::ExclusionPolicy::None) {
        // Marking the last member and then the first one must leave only the first marked,
        // whichever member was marked before.
        members.last()->setChecked(true);
        members.first()->setChecked(true);
        QVERIFY2(marked(group) == QStringList {name_of(members.first())}, qPrintable(names));
      }
    }
    // The thirty menus of one choice (the decode bandwidth among them), the
    // three MSK144 ones and the FT8 presets, which may be left with none.
    QCOMPARE(exclusive, 33);
    // Only the FT8 preset group is optional.
    QCOMPARE(optional, 1);
  }

  // Each of the six rows is clicked in turn. The row's id, the group's only mark and the
  // highlighted send button must all follow it.
  void tx_message_rows_select_the_message_sent()
  {
    auto station = start(m_dir.filePath("rows.ini"));
    // The rows are the operator's to choose only while AutoSeq is off.
    if (auto *autoSeq = station.child<QPushButton>("AutoSeqButton"); autoSeq->isChecked())
      autoSeq->click();
    // The rows' button group, which must be exclusive.
    auto *group = station.child<QButtonGroup>("buttonGroup");
    QVERIFY(group->exclusive());
    auto const checked = [group] {
      QStringList names;
      for (auto *button : group->buttons())
        if (button->isChecked())
          names << button->objectName();
      return names;
    };
    // One row is marked at start.
    QCOMPARE(checked().size(), 1);
    for (int number = 1; number <= 6; ++number) {
      auto *row = station.child<QAbstractButton>(qPrintable(QStringLiteral("txrb%1").arg(number)));
      // Each row's id in the group is its own number, 1 to 6.
      QCOMPARE(group->id(row), number);
      row->click();
      QCOMPARE(checked(), QStringList {row->objectName()});
      QCOMPARE(group->checkedId(), number);
      // The message the window marks as the one it sends is the row's.
      station.window->look()->resetTxMsgBtnColor();
      station.window->look()->setTxMsgBtnColor();
      for (int other = 1; other <= 6; ++other) {
        auto *send = station.child<QPushButton>(qPrintable(QStringLiteral("txb%1").arg(other)));
        QCOMPARE(!send->styleSheet().isEmpty(), other == number);
      }
    }
  }

  // File > Settings (F2) opens the settings dialog over the window, modal;
  // closing it keeps its place in the settings file.
  void settings_action_opens_the_dialog()
  {
    // Its own settings file, apart from the other cases.
    auto station = start(m_dir.filePath(QStringLiteral("settings.ini")));
    QString seen;
    // Set up before the action fires, so it acts on the dialog once it opens. It records the
    // object name, the title, whether the window is the parent and the first tab's text, joined by
    // '|', then closes the dialog with Escape.
    kova_test::answer_dialog({}, [&](QDialog *dialog) {
      seen = dialog->objectName() + QLatin1Char('|') + dialog->windowTitle();
      // Added only when the window is the dialog's parent widget.
      if (dialog->parentWidget() == station.window.get())
        seen += QStringLiteral("|over the window");
      auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"));
      // Without the tab widget this part is missing, so the comparison below fails and shows what
      // was seen.
      if (tabs)
        seen += QLatin1Char('|') + tabs->tabText(0);
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    auto *settings = station.child<QAction>("actionSettings");
    // F2 is the shortcut the comment above names.
    QCOMPARE(settings->shortcut(), QKeySequence {Qt::Key_F2});
    settings->trigger();
    // The first tab's text includes its mnemonic ampersand.
    QCOMPARE(seen, QStringLiteral("configuration_dialog|Settings|over the window|Genera&l"));
    // Read from the window's settings, after the dialog closed with Escape.
    QVERIFY(!station.settings->value(QStringLiteral("Configuration/window/geometry"))
                 .toByteArray()
                 .isEmpty());

    // Typed in the dialog and taken with OK, the call reaches the settings
    // file the window works with.
    kova_test::answer_dialog(QStringLiteral("configuration_dialog"), [](QDialog *dialog) {
      // Cleared first, so the typed call replaces whatever was in the field.
      auto *call = dialog->findChild<QLineEdit *>(QStringLiteral("callsign_line_edit"));
      call->clear();
      QTest::keyClicks(call, QStringLiteral("dl1xyz"));
      // Return takes the dialog's default button, so the change is kept.
      QTest::keyClick(dialog, Qt::Key_Return);
    });
    settings->trigger();
    // Typed in lower case and expected back in upper case.
    QCOMPARE(station.settings->value(QStringLiteral("Configuration/MyCall")).toString(),
             QStringLiteral("DL1XYZ"));
  }
};

// Makes the program's main, which runs the private slots in order. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindowMenus)
#include "tst_mainwindow_menus.moc"
