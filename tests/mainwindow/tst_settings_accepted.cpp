// SPDX-License-Identifier: GPL-3.0-or-later
// The station window after its settings dialog: OK brings the window in
// line with what was typed (the own call and what follows from it, the
// event log, the audio streams), Cancel leaves everything as it was; and
// the small option buttons beside the decode panes reach the decoder's
// next request or the menu actions they mirror.

#include <cstring>
#include <functional>
#include <string_view>

#include <QAction>
#include <QApplication>
#include <QAudioFormat>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "audio/bwffile.h"
#include "contest/contest_rules.h"
#include "core/frequencylist.h"
#include "lib/dec_data.h"
#include "lib/morse.h"
#include "lib/txdata.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/decoder_exchange.h"
#include "mainwindow/station/station_state.h"
#include "maps/reception_map.h"
#include "maps/worldmap_view.h"
#include "settings/configuration.h"
#include "settings/store/settings_store.h"
#include "tests/app/private_temp.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"
#include "widgets/widegraph.h"

namespace
{
  // The CW identifier's keying units (the count in front is the transmit
  // path's).
  std::vector<int> cw_of(QString const &call)
  {
    int units[kova::icw_size] {};
    auto const latin = call.toLatin1();
    morse(std::string_view {latin.constData(), static_cast<std::size_t>(latin.size())}, units);
    return {units + 1, units + kova::icw_size};
  }

  std::vector<int> cw_now()
  {
    return {icw + 1, icw + kova::icw_size};
  }

  QString all_txt()
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    QString text;
    for (auto const &name : data.entryList({"*_ALL.TXT"}, QDir::Files)) {
      QFile file {data.filePath(name)};
      if (file.open(QIODevice::ReadOnly))
        text += QString::fromUtf8(file.readAll());
    }
    return text;
  }

  dec_params_t params_in(kova_test::Station const &station)
  {
    dec_params_t p;
    std::memcpy(&p,
                static_cast<char const *>(station.memory->constData()) +
                    decoder_exchange::params_offset,
                sizeof p);
    return p;
  }

  // Runs the next request the window makes (by what start does) to its end
  // and gives its record as the decoder finds it in the shared block.
  bool request(kova_test::Station const &station, std::function<void()> const &start,
               dec_params_t &params)
  {
    auto const before = params_in(station).request_count;
    start();
    if (!QTest::qWaitFor([&] { return params_in(station).request_count != before; }, 10000))
      return false;
    params = params_in(station);
    auto *decode = station.child<QPushButton>("DecodeButton");
    return QTest::qWaitFor([decode] { return decode->isEnabled(); }, 10000);
  }

  // The operator is in a contact with W9XYZ on the messages Generate made,
  // and has typed a Tx4 of his own. Only standard messages made again
  // replace it.
  QString const hand_tx4 = QStringLiteral("W9XYZ K1ABC RR73 TNX");

  void work_w9xyz_with_own_tx4(kova_test::Station const &station)
  {
    station.window->stationState().setDxCall(QStringLiteral("W9XYZ"));
    station.child<QPushButton>("genStdMsgsPushButton")->click();
    auto *tx4 = station.child<QLineEdit>("tx4");
    tx4->selectAll();
    tx4->del();
    QTest::keyClicks(tx4, hand_tx4);
  }

  QString tx4_now(kova_test::Station const &station)
  {
    return station.window->stationState().message(4);
  }

  QString my_call(dec_params_t const &p)
  {
    return QString::fromLatin1(p.my_call, static_cast<int>(strnlen(p.my_call, sizeof p.my_call)))
        .trimmed();
  }
}

class TestSettingsAccepted : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;
  QString m_recording;
  int m_run {0};

  kova_test::Station start(QString const &ini, QVariantMap const &values = {})
  {
    kova_test::name_application(QStringLiteral("settings accepted"), ++m_run);
    return kova_test::start_station(m_dir.filePath(ini), &m_network, values, kova_test::Show::no);
  }

  // Opens the settings dialog from the window's File menu, lets edit change
  // it and closes it with OK (Return) or Cancel (Escape).
  static void settings(kova_test::Station const &station,
                       std::function<void(QDialog *)> const &edit, bool ok)
  {
    kova_test::edit_settings(*station.window, edit, ok);
  }

  static void retype(QDialog *dialog, char const *field, QString const &text)
  {
    auto *edit = kova_test::child<QLineEdit>(dialog, field);
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    qputenv("KOVA_STANDIN_RECORD", m_dir.filePath("standin.txt").toLocal8Bit());
    m_pulseState = m_pulse.start(QStringLiteral("kova_settings_null"));
    QAudioFormat format;
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleRate(12000);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    QVERIFY(QDir {m_dir.path()}.mkpath("rec"));
    m_recording = m_dir.filePath("rec/261212_120000.wav");
    BWFFile file {format, m_recording};
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray const zeros(15 * 12000 * 2, '\0');
    QCOMPARE(file.write(zeros), qint64 {zeros.size()});
  }

  // A standard call changed to a nonstandard one while Skip Tx1 is on: the
  // event log says the change was taken, Skip Tx1 goes off and both boxes
  // grey, the standard messages are made again, the CW identifier and the
  // decoder's requests carry the new call, and the file and the next
  // window keep it.
  void ok_takes_the_new_call_into_the_window()
  {
    QString const ini = QStringLiteral("call.ini");
    {
      auto station = start(ini, {{"Configuration/MyCall", "K1ABC"},
                                 {"Configuration/MyGrid", "FN42"},
                                 {"Configuration/WriteDecodedDebugALLTXT", true},
                                 {"Common/SkipTx1", true}});
      auto *skipTx1 = station.child<QAbstractButton>("skipTx1");
      auto *skipGrid = station.child<QAbstractButton>("skipGrid");
      QVERIFY(skipTx1->isChecked() && skipTx1->isEnabled());
      QVERIFY(skipGrid->isChecked() && skipGrid->isEnabled());
      QCOMPARE(cw_now(), cw_of("K1ABC"));
      work_w9xyz_with_own_tx4(station);
      QCOMPARE(tx4_now(station), hand_tx4);

      settings(
          station,
          [](QDialog *dialog) {
            retype(dialog, "callsign_line_edit", "pj4/k1abc");
            retype(dialog, "grid_line_edit", "fk52");
          },
          true);

      QCOMPARE(station.window->configuration()->my_callsign(), QStringLiteral("PJ4/K1ABC"));
      QVERIFY(!skipTx1->isChecked() && !skipTx1->isEnabled());
      QVERIFY(!skipGrid->isChecked() && !skipGrid->isEnabled());
      QVERIFY2(tx4_now(station) != hand_tx4 && tx4_now(station).contains("PJ4/K1ABC"),
               qPrintable(tx4_now(station)));
      QCOMPARE(cw_now(), cw_of("PJ4/K1ABC"));
      QVERIFY(all_txt().contains("Configuration settings change accepted"));
      dec_params_t params {};
      QVERIFY(request(
          station, [&] { station.window->fileMenu()->openRecording(m_recording); }, params));
      QCOMPARE(my_call(params), QStringLiteral("PJ4/K1ABC"));
      QCOMPARE(params.my_call_std, std::int8_t {0});
      station.window->close();
    }
    QSettings file {m_dir.filePath(ini), settings_store::format()};
    QCOMPARE(file.value("Configuration/MyCall").toString(), QStringLiteral("PJ4/K1ABC"));
    QCOMPARE(file.value("Configuration/MyGrid").toString(), QStringLiteral("FK52"));
    QCOMPARE(file.value("Common/SkipTx1").toBool(), false);

    std::fill(icw, icw + kova::icw_size, 0);
    auto again = start(ini);
    QCOMPARE(again.window->configuration()->my_callsign(), QStringLiteral("PJ4/K1ABC"));
    QCOMPARE(again.window->configuration()->my_grid(), QStringLiteral("FK52"));
    QCOMPARE(cw_now(), cw_of("PJ4/K1ABC"));
    QVERIFY(!again.child<QAbstractButton>("skipTx1")->isChecked());
  }

  // Back from a nonstandard call to a standard one: the Skip Tx1 boxes,
  // greyed for the compound call, come back unticked, and either of them
  // then skips Tx1 again.
  void standard_call_again_frees_skip_tx1()
  {
    auto station = start(QStringLiteral("standard.ini"), {{"Configuration/MyCall", "PJ4/K1ABC"},
                                                          {"Configuration/MyGrid", "FN42"},
                                                          {"Common/AutoSequence", false}});
    auto *skipTx1 = station.child<QAbstractButton>("skipTx1");
    auto *skipGrid = station.child<QAbstractButton>("skipGrid");
    QVERIFY(!skipTx1->isEnabled() && !skipGrid->isEnabled());

    settings(
        station, [](QDialog *dialog) { retype(dialog, "callsign_line_edit", "k1abc"); }, true);
    QCOMPARE(station.window->configuration()->my_callsign(), QStringLiteral("K1ABC"));
    QVERIFY(skipTx1->isEnabled() && skipGrid->isEnabled());
    QVERIFY(!skipTx1->isChecked() && !skipGrid->isChecked());
    station.child<QAbstractButton>("txb1")->click();
    QVERIFY(station.child<QAbstractButton>("txrb1")->isChecked());
    skipGrid->click();
    QVERIFY(skipTx1->isChecked());
    QVERIFY(station.child<QAbstractButton>("txrb2")->isChecked());
  }

  // What was typed before Cancel reaches neither the window nor the file.
  void cancel_changes_nothing()
  {
    QString const ini = QStringLiteral("cancel.ini");
    auto station = start(ini, {{"Configuration/MyCall", "K1ABC"},
                               {"Configuration/MyGrid", "FN42"},
                               {"Configuration/WriteDecodedDebugALLTXT", true},
                               {"Common/SkipTx1", true}});
    // The rig's reports write lines of their own with the debug option on.
    kova_test::take_rig_off_line(*station.window);
    work_w9xyz_with_own_tx4(station);
    QString const log = all_txt();
    settings(
        station,
        [](QDialog *dialog) {
          retype(dialog, "callsign_line_edit", "pj4/k1abc");
          retype(dialog, "grid_line_edit", "fk52");
        },
        false);
    QCOMPARE(station.window->configuration()->my_callsign(), QStringLiteral("K1ABC"));
    QCOMPARE(tx4_now(station), hand_tx4);
    QCOMPARE(cw_now(), cw_of("K1ABC"));
    auto *skipTx1 = station.child<QAbstractButton>("skipTx1");
    QVERIFY(skipTx1->isChecked() && skipTx1->isEnabled());
    QCOMPARE(all_txt(), log);
    QSettings file {m_dir.filePath(ini), settings_store::format()};
    QCOMPARE(file.value("Configuration/MyCall").toString(), QStringLiteral("K1ABC"));
  }

  // A contest activity chosen in the settings takes its own contest log at
  // OK (the event log names it), and None lets it go again.
  void contest_log_follows_the_activity()
  {
    auto station =
        start(QStringLiteral("contest.ini"), {{"Configuration/MyCall", "K1ABC"},
                                              {"Configuration/MyGrid", "FN42"},
                                              {"Configuration/WriteDecodedDebugALLTXT", true}});
    QString const before = all_txt();
    settings(
        station,
        [](QDialog *dialog) {
          kova_test::child<QAbstractButton>(dialog, "rbSpecialOpWWDigi")->click();
        },
        true);
    QCOMPARE(station.window->configuration()->special_op_id(), 5);
    QString const added = all_txt().mid(before.size());
    QRegularExpression const opened {QStringLiteral("Contest log: (\\S+)")};
    auto const match = opened.match(added);
    QVERIFY2(match.hasMatch(), qPrintable(added));
    QString const log = match.captured(1);
    QVERIFY2(log.contains(contest_rules::contest_log_slug(5)), qPrintable(log));

    // An OK that changes no activity keeps the session.
    QString const kept = all_txt();
    settings(
        station, [](QDialog *) {}, true);
    QVERIFY(!all_txt().mid(kept.size()).contains(QStringLiteral("Contest log")));

    settings(
        station,
        [](QDialog *dialog) {
          kova_test::child<QAbstractButton>(dialog, "rbSpecialOpNone")->click();
        },
        true);
    QCOMPARE(station.window->configuration()->special_op_id(), 0);
    QVERIFY(!station.window->configuration()->contest().active);
  }

  // Only the call makes the standard messages again here: a grid changed
  // in its fifth and sixth characters alone is in no message.
  void new_sub_square_regenerates_nothing()
  {
    auto station = start(QStringLiteral("subsquare.ini"), {{"Configuration/MyCall", "K1ABC"},
                                                           {"Configuration/MyGrid", "FN42AA"},
                                                           {"Common/SkipTx1", true}});
    work_w9xyz_with_own_tx4(station);
    settings(
        station, [](QDialog *dialog) { retype(dialog, "grid_line_edit", "fn42bb"); }, true);
    QCOMPARE(station.window->configuration()->my_grid(), QStringLiteral("FN42BB"));
    QCOMPARE(tx4_now(station), hand_tx4);
    auto *skipTx1 = station.child<QAbstractButton>("skipTx1");
    QVERIFY(skipTx1->isChecked() && skipTx1->isEnabled());
  }

  // An open reception map takes the own locator that OK stores, also one
  // changed in its fifth and sixth characters only.
  void the_open_map_follows_the_own_locator()
  {
    auto station = start(QStringLiteral("maplocator.ini"),
                         {{"Configuration/MyCall", "K1ABC"}, {"Configuration/MyGrid", "FN42AA"}});
    station.child<QAction>("actionReception_map")->trigger();
    ReceptionMap *map = nullptr;
    for (auto *widget : QApplication::topLevelWidgets())
      if (auto *found = qobject_cast<ReceptionMap *>(widget))
        map = found;
    QVERIFY(map);
    QString const before = map->view->ownLines().join(QLatin1Char(' '));
    QVERIFY2(before.contains(QLatin1String("FN42"), Qt::CaseInsensitive), qPrintable(before));
    settings(
        station, [](QDialog *dialog) { retype(dialog, "grid_line_edit", "fn42bb"); }, true);
    QString const after = map->view->ownLines().join(QLatin1Char(' '));
    QVERIFY2(after != before && after.contains(QLatin1String("FN42BB"), Qt::CaseInsensitive),
             qPrintable(before + QLatin1String(" -> ") + after));
    map->close();
  }

  // A new input channel taken with OK starts the input stream again on
  // the chosen device with that channel.
  void new_input_channel_restarts_the_input_stream()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QString const ini = QStringLiteral("channel.ini");
    auto station = start(ini, {{"Configuration/MyCall", "K1ABC"},
                               {"Configuration/SoundInName", "kova_settings_null.monitor"},
                               {"Configuration/AudioInputChannel", "Mono"}});
    QVERIFY2(!station.window->configuration()->audio_input_device().isNull(),
             "the null sink's monitor is not listed");
    QSignalSpy restarted {station.window->audioChain(), &AudioChain::startAudioInputStream};
    // Nothing changed in the audio: nothing restarts.
    settings(
        station, [](QDialog *) {}, true);
    QCOMPARE(restarted.count(), 0);

    settings(
        station,
        [](QDialog *dialog) {
          auto *channel = kova_test::child<QComboBox>(dialog, "sound_input_channel_combo_box");
          channel->setCurrentIndex(channel->currentIndex() == 1 ? 2 : 1);
        },
        true);
    QVERIFY(station.window->configuration()->audio_input_channel() != AudioDevice::Mono);
    QCOMPARE(restarted.count(), 1);
    auto const args = restarted.first();
    QCOMPARE(args.at(0).value<QAudioDeviceInfo>().deviceName(),
             QStringLiteral("kova_settings_null.monitor"));
    QCOMPARE(args.at(4).value<AudioDevice::Channel>(),
             station.window->configuration()->audio_input_channel());
  }

  // The other style chosen in the dialog: both panes are cleared of the
  // lines in the old colours, the View menu shows the style and the event
  // log says why the panes are empty. The S meter button follows whether
  // the rig is asked for the signal strength.
  void style_and_s_meter_follow_ok()
  {
    auto station =
        start(QStringLiteral("style.ini"), {{"Configuration/MyCall", "K1ABC"},
                                            {"Configuration/WriteDecodedDebugALLTXT", true},
                                            {"Configuration/CATRequestSNR", true}});
    auto *meter = station.child<QPushButton>("S_meter_button");
    QVERIFY(meter->isEnabled());
    auto *dark = station.child<QAction>("actionUse_dark_style");
    bool const wasDark = dark->isChecked();
    auto *band = station.child<QTextEdit>("decodedTextBrowser");
    auto *rx = station.child<QTextEdit>("decodedTextBrowser2");
    band->setPlainText("120000 -12  0.2 1504 ~  CQ LZ2HV KN22");
    rx->setPlainText("120000 -12  0.2 1504 ~  CQ LZ2HV KN22");
    settings(
        station,
        [wasDark](QDialog *dialog) {
          kova_test::child<QCheckBox>(dialog, "useDarkStyle_check_box")->setChecked(!wasDark);
          kova_test::child<QCheckBox>(dialog, "S_meter_check_box")->setChecked(false);
        },
        true);
    QCOMPARE(station.window->configuration()->useDarkStyle(), !wasDark);
    QCOMPARE(dark->isChecked(), !wasDark);
    QVERIFY(band->toPlainText().isEmpty());
    QVERIFY(rx->toPlainText().isEmpty());
    QVERIFY(all_txt().contains("Both windows cleared, triggered by dark style change"));
    QVERIFY(!meter->isEnabled());
    QCOMPARE(meter->text(), QStringLiteral("S meter"));
  }

  // OK shows the dial's band in the band box again, whatever the box was
  // left showing, and a working frequency added in the dialog is offered
  // for band hopping at once.
  void ok_shows_the_band_and_offers_new_frequencies_for_hopping()
  {
    auto station = start(
        QStringLiteral("hop.ini"),
        {{"Configuration/MyCall", "K1ABC"}, {"Common/Mode", "FT8"}, {"Common/DialFreq", 14074000}});
    auto *combo = station.child<QComboBox>("bandComboBox");
    auto *list = station.child<QWidget>("hop_list");
    auto offered = [list] {
      QStringList tips;
      for (auto *box : list->findChildren<QCheckBox *>())
        tips << box->toolTip();
      return tips;
    };
    QTRY_VERIFY(!offered().isEmpty());
    QStringList const before = offered();
    QCOMPARE(combo->currentText(), QStringLiteral("20m"));
    {
      QSignalBlocker quiet {combo};
      combo->setCurrentText(QStringLiteral("40m"));
    }
    settings(
        station,
        [](QDialog *dialog) {
          auto *view = kova_test::child<QTableView>(dialog, "frequencies_table_view");
          QAbstractItemModel *model = view->model();
          FrequencyList_v2 *staged = nullptr;
          while (model && !(staged = qobject_cast<FrequencyList_v2 *>(model))) {
            auto *proxy = qobject_cast<QAbstractProxyModel *>(model);
            model = proxy ? proxy->sourceModel() : nullptr;
          }
          QVERIFY(staged);
          staged->add(FrequencyList_v2::Item {21093000, Modes::FT2, IARURegions::ALL, false});
        },
        true);
    QCOMPARE(combo->currentText(), QStringLiteral("20m"));
    QTRY_COMPARE(offered().size(), before.size() + 1);
    QStringList added = offered();
    for (auto const &tip : before)
      added.removeOne(tip);
    QCOMPARE(added.size(), 1);
    QVERIFY2(added.first().startsWith(QStringLiteral("21.093")) &&
                 added.first().endsWith(QStringLiteral("FT2")),
             qPrintable(added.first()));
  }

  // The Filter button switched off frees a decode frozen to the filter and
  // says so in the event log; SWL and AGC compensation reach the decoder's
  // next request; all three are kept for the next window.
  void option_buttons_reach_the_decoder()
  {
    QString const ini = QStringLiteral("buttons.ini");
    {
      auto station = start(ini, {{"Configuration/MyCall", "K1ABC"},
                                 {"Configuration/WriteDecodedDebugALLTXT", true},
                                 {"Common/Filter", true}});
      auto *filter = station.child<QPushButton>("filterButton");
      QVERIFY(filter->isChecked());
      dec_params_t params {};
      QVERIFY(request(
          station, [&] { station.window->fileMenu()->openRecording(m_recording); }, params));
      QCOMPARE(params.filter_on, std::int8_t {1});
      QCOMPARE(params.swl_mode, std::int8_t {0});
      QCOMPARE(params.agc_compensation, std::int8_t {0});

      // A click on the waterfall freezes the decode to the filter.
      emit station.window->wideGraph()->freezeDecode2(1);
      filter->click();
      QVERIFY(!filter->isChecked());
      QVERIFY(all_txt().contains("  Filter button is switched off\n"));
      station.child<QPushButton>("swlButton")->click();
      station.child<QPushButton>("AGCcButton")->click();
      QVERIFY(request(
          station, [&] { station.child<QPushButton>("DecodeButton")->click(); }, params));
      QCOMPARE(params.decode_again, std::int8_t {1});
      QCOMPARE(params.freeze_decode, std::int8_t {0});
      QCOMPARE(params.filter_on, std::int8_t {0});
      QCOMPARE(params.swl_mode, std::int8_t {1});
      QCOMPARE(params.agc_compensation, std::int8_t {1});
      filter->click();
      QVERIFY(all_txt().contains("  Filter button is switched on\n"));
      station.window->close();
    }
    QSettings file {m_dir.filePath(ini), settings_store::format()};
    QCOMPARE(file.value("Common/Filter").toBool(), true);
    QCOMPARE(file.value("Common/SWLMode").toBool(), true);
    QCOMPARE(file.value("Common/AGCcompensation").toBool(), true);

    auto again = start(ini);
    QVERIFY(again.child<QPushButton>("swlButton")->isChecked());
    dec_params_t params {};
    QVERIFY(request(
        again, [&] { again.window->fileMenu()->openRecording(m_recording); }, params));
    QCOMPARE(params.swl_mode, std::int8_t {1});
    QCOMPARE(params.agc_compensation, std::int8_t {1});
    QCOMPARE(params.filter_on, std::int8_t {1});
  }

  // Three buttons mirror menu actions: a click sets the action, and the
  // action's own handler takes it from there.
  void buttons_set_their_actions_data()
  {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::newRow("answer worked before") << "AnsB4Button"
                                          << "actionAnswerWorkedB4";
    QTest::newRow("single shot") << "singleQSOButton"
                                 << "actionSingleShot";
    QTest::newRow("bypass all text filters") << "bypassButton"
                                             << "actionBypass_all_text_filters";
  }

  void buttons_set_their_actions()
  {
    QFETCH(QString, button);
    QFETCH(QString, action);
    auto station = start(QStringLiteral("mirror%1.ini").arg(m_run + 1));
    auto *pushed = station.window->findChild<QAbstractButton *>(button);
    auto *mirrored = station.window->findChild<QAction *>(action);
    QVERIFY(pushed && mirrored);
    QVERIFY(pushed->isCheckable());
    bool const before = mirrored->isChecked();
    pushed->setChecked(before);
    for (bool const expected : {!before, before}) {
      pushed->click();
      QCOMPARE(mirrored->isChecked(), expected);
    }
  }
};

QTEST_MAIN(TestSettingsAccepted)
#include "tst_settings_accepted.moc"
