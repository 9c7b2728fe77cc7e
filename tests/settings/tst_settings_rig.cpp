// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>
#include <stdexcept>

#include "core/stationlist.h"
#include "mainwindow/mainwindow.h"
#include "rig/rig_link.h"
#include "rig/transceiver.h"
#include "rig/transceiverfactory.h"
#include "settings/configuration.h"
#include "settings/configuration_impl.h"
#include "settings/store/settings_store.h"
#include "tests/rig/rigctld.h"
#include "tests/settings/stand_ins.h"
#include "tests/settings/window_stand_ins.h"
#include "tests/support/window_fixture.h"

// The rig as the settings dialog and the station window meet it: the Test
// CAT and Test PTT buttons against Hamlib's daemon, what Cancel and OK make
// of a rig a test opened, the calibration and the transverter offset on the
// way to the rig, rigs that cannot be made, and answers that come late.
namespace
{
  using State = Transceiver::TransceiverState;

  QString const green {QStringLiteral("QPushButton {background-color: green;}")};

  // A rig in the rig thread that holds its answers to the settings' commands
  // until the test lets them go, in the order it chooses.
  class HeldRig final : public Transceiver
  {
  public:
    void set(State const &state, unsigned sequence_number) override
    {
      auto answer = state;
      answer.online = true;
      QMutexLocker const lock {&m_mutex};
      m_held << qMakePair(answer, sequence_number);
    }
    void start(unsigned sequence_number, KOVADateTime *) override
    {
      State state;
      state.online = true;
      state.rx_frequency = 14074000;
      Q_EMIT update(state, sequence_number);
    }
    void stop() override { Q_EMIT finished(); }

    int held() const
    {
      QMutexLocker const lock {&m_mutex};
      return m_held.size();
    }
    // Answers the held commands in this order (indexes into them), from
    // the rig's own thread.
    void answer(QList<int> const &order)
    {
      QMetaObject::invokeMethod(
          this,
          [this, order] {
            QList<QPair<State, unsigned>> held;
            {
              QMutexLocker const lock {&m_mutex};
              held = m_held;
            }
            for (auto index : order)
              Q_EMIT update(held.at(index).first, held.at(index).second);
          },
          Qt::QueuedConnection);
    }

  private:
    mutable QMutex m_mutex;
    QList<QPair<State, unsigned>> m_held;
  };

  RigLink &link_of(Configuration *configuration)
  {
    return *configuration->implementation()->m_rig;
  }

  template <typename W>
  W *child(QWidget *dialog, char const *name)
  {
    return kova_test::child<W>(dialog, name);
  }

  QPushButton *test_cat(QWidget *dialog)
  {
    return child<QPushButton>(dialog, "test_CAT_push_button");
  }

  QPushButton *test_ptt(QWidget *dialog)
  {
    return child<QPushButton>(dialog, "test_PTT_push_button");
  }

  // Types the rig's network address over the one the Radio page shows.
  void type_cat_port(QWidget *dialog, QString const &address)
  {
    auto *edit = child<QComboBox>(dialog, "CAT_port_combo_box")->lineEdit();
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, address);
  }

  // The message boxes open over the dialog with this text.
  QList<QMessageBox *> boxes_saying(QWidget *dialog, QString const &text)
  {
    QList<QMessageBox *> found;
    for (auto *box : dialog->findChildren<QMessageBox *>())
      if (box->isVisible() && box->text() == text)
        found << box;
    return found;
  }

  void close_boxes()
  {
    for (auto *widget : QApplication::topLevelWidgets())
      if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
        box->close();
  }

  QByteArray const network_rig {"Hamlib NET rigctl"};
}

class TestSettingsRig : public QObject, protected WindowTestRoom
{
  Q_OBJECT

  kova_test::Station window_on(QString const &what, QVariantMap values)
  {
    values.insert(QStringLiteral("Configuration/Rig"), QString::fromLatin1(network_rig));
    values.insert(QStringLiteral("Configuration/PTTMethod"), QStringLiteral("PTT_method_CAT"));
    values.insert(QStringLiteral("Configuration/Polling"), 1);
    auto const path = m_dir.filePath(what + QStringLiteral(".ini"));
    QFile::remove(path);
    auto station = kova_test::start_station(path, &m_network, values, kova_test::Show::no);
    if (!station.window)
      return station;
    // The window brings its rig on line as it starts; these tests open and
    // close it themselves, once the start is over: the rig answered, or no
    // daemon did and the window has had both failures, its try and its one
    // quiet retry. A retry cut short here would leave the window counting
    // the test's first failure as the second in a row.
    auto *configuration = station.window->configuration();
    QSignalSpy answers {configuration, &Configuration::transceiver_update};
    QSignalSpy failures {configuration, &Configuration::transceiver_failure};
    if (!QTest::qWaitFor([&] { return !answers.isEmpty() || failures.size() >= 2; }, 30000))
      qWarning("the window's start with its rig did not end within 30 s");
    kova_test::take_rig_off_line(*station.window);
    return station;
  }

  static QVariant on_disk(kova_test::Station &station, QString const &key)
  {
    station.settings->sync();
    return QSettings {station.settings->fileName(), settings_store::format()}.value(
        QStringLiteral("Configuration/") + key);
  }

  // Opens the rig as the window's rig-open action does, or closes it, and
  // waits for the rig to be on line.
  static bool rig_open(Configuration *configuration, bool open)
  {
    if (!open) {
      configuration->transceiver_offline();
      return !configuration->is_transceiver_online();
    }
    QSignalSpy updates {configuration, &Configuration::transceiver_update};
    if (!configuration->transceiver_online())
      return false;
    return updates.wait(10000) || !updates.isEmpty();
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    prepare_window_room();
    // The Hamlib driver reads an override file from the user's settings.
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
  }

  void cleanup() { close_boxes(); }

  // Test CAT turns green once the rig answers; Test PTT keys the radio and
  // shows it keyed only once the radio says so, and unkeys it again.
  void test_buttons_talk_to_the_rig()
  {
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    auto const test_mode = window_named(QStringLiteral("rig buttons"));
    auto station = window_on(QStringLiteral("buttons"),
                             {{QStringLiteral("Configuration/CATNetworkPort"), daemon.address()}});
    auto *configuration = station.window->configuration();
    QVERIFY(rig_open(configuration, false));

    QStringList seen;
    through_settings(station, [&](QDialog *dialog) {
      auto *cat = test_cat(dialog);
      auto *ptt = test_ptt(dialog);
      QVERIFY(cat->isEnabled());
      QVERIFY(cat->styleSheet().isEmpty());
      QVERIFY(!ptt->isEnabled());

      QTest::mouseClick(cat, Qt::LeftButton);
      QTRY_COMPARE_WITH_TIMEOUT(cat->styleSheet(), green, 10000);
      QVERIFY(ptt->isEnabled());
      QVERIFY(!ptt->isChecked());

      QTest::mouseClick(ptt, Qt::LeftButton);
      // The click alone does not show the radio keyed.
      seen << QStringLiteral("after click %1").arg(ptt->isChecked());
      QTRY_VERIFY_WITH_TIMEOUT(ptt->isChecked(), 10000);
      seen << QStringLiteral("rig keyed %1").arg(daemon.ask({"t"}));

      QTest::mouseClick(ptt, Qt::LeftButton);
      seen << QStringLiteral("after click %1").arg(ptt->isChecked());
      QTRY_VERIFY_WITH_TIMEOUT(!ptt->isChecked(), 10000);
      seen << QStringLiteral("rig keyed %1").arg(daemon.ask({"t"}));
      QCOMPARE(cat->styleSheet(), green);
      stand_in::press(dialog, QDialogButtonBox::Cancel);
    });
    QCOMPARE(seen, (QStringList {QStringLiteral("after click 0"), QStringLiteral("rig keyed 1"),
                                 QStringLiteral("after click 1"), QStringLiteral("rig keyed 0")}));
    // Cancel closes what the test opened.
    QVERIFY(!configuration->is_transceiver_online());
  }

  // A test button opens the rig with the form's parameters, which are in
  // force while the dialog is open; Cancel gives back the rig of the
  // opening, open or closed as it was, and OK keeps the tested one.
  void test_then_cancel_or_ok_data()
  {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("open_before");
    QTest::addColumn<bool>("ok");
    QTest::newRow("Test CAT, Cancel, rig was open") << QStringLiteral("CAT") << true << false;
    QTest::newRow("Test CAT, Cancel, rig was closed") << QStringLiteral("CAT") << false << false;
    QTest::newRow("Test PTT, Cancel, rig was open") << QStringLiteral("PTT") << true << false;
    QTest::newRow("Test CAT, OK, rig was closed") << QStringLiteral("CAT") << false << true;
    QTest::newRow("Test PTT, OK, rig was open") << QStringLiteral("PTT") << true << true;
  }
  void test_then_cancel_or_ok()
  {
    QFETCH(QString, button);
    QFETCH(bool, open_before);
    QFETCH(bool, ok);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld first;
    rig_test::Rigctld tested;
    QVERIFY(first.start());
    QVERIFY(tested.start());
    auto const test_mode = window_named(QStringLiteral("rig cancel"));
    auto station = window_on(QStringLiteral("cancel"),
                             {{QStringLiteral("Configuration/CATNetworkPort"), first.address()}});
    auto *configuration = station.window->configuration();
    QVERIFY(rig_open(configuration, open_before));

    through_settings(station, [&](QDialog *dialog) {
      auto *ptt = test_ptt(dialog);
      if (button == QLatin1String {"PTT"})
        // Until the open rig reports, there is nothing to key.
        QTRY_VERIFY_WITH_TIMEOUT(ptt->isEnabled(), 10000);
      type_cat_port(dialog, tested.address());
      if (button == QLatin1String {"CAT"}) {
        QTest::mouseClick(test_cat(dialog), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(test_cat(dialog)->styleSheet(), green, 10000);
      } else {
        QTest::mouseClick(ptt, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(ptt->isChecked(), 10000);
        QCOMPARE(tested.ask({"t"}), QStringLiteral("1"));
      }
      QCOMPARE(configuration->implementation()->live_rig_data().network_port, tested.address());
      // Commands of the window meanwhile go to the tested rig.
      configuration->transceiver_frequency(10136000);
      QTRY_COMPARE_WITH_TIMEOUT(tested.ask({"f"}), QStringLiteral("10136000"), 10000);
      stand_in::press(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    QVERIFY(!QTest::currentTestFailed());

    auto const &kept = ok ? tested : first;
    QCOMPARE(configuration->implementation()->live_rig_data().network_port, kept.address());
    QCOMPARE(on_disk(station, QStringLiteral("CATNetworkPort")).toString(), kept.address());
    // The tested radio is never left keyed.
    if (!ok)
      QTRY_COMPARE_WITH_TIMEOUT(tested.ask({"t"}), QStringLiteral("0"), 10000);
    auto const open_after = ok || open_before;
    QCOMPARE(configuration->is_transceiver_online(), open_after);
    if (open_after) {
      configuration->transceiver_frequency(7074000);
      QTRY_COMPARE_WITH_TIMEOUT(kept.ask({"f"}), QStringLiteral("7074000"), 10000);
    }
  }

  // The dial frequency reaches the radio through the station's transverter
  // offset for its band and the calibration taken with OK, and comes back
  // to the window as the dial frequency.
  void calibration_and_offset_reach_the_rig_data()
  {
    QTest::addColumn<double>("intercept");
    QTest::addColumn<double>("slope");
    QTest::addColumn<qint64>("offset");  // of a 2 m transverter; 0: none
    QTest::addColumn<quint64>("dial");
    QTest::addColumn<QString>("rig");
    QTest::newRow("intercept 10 Hz")
        << 10. << 0. << qint64 {0} << quint64 {14074000} << QStringLiteral("14074010");
    QTest::newRow("slope 10 ppm") << 0. << 10. << qint64 {0} << quint64 {14074000}
                                  << QStringLiteral("14074141");
    QTest::newRow("negative intercept, slope")
        << -25.5 << 1. << qint64 {0} << quint64 {14074000} << QStringLiteral("14073989");
    QTest::newRow("transverter and intercept")
        << 10. << 0. << qint64 {-116000000} << quint64 {144174000} << QStringLiteral("28174010");
  }
  void calibration_and_offset_reach_the_rig()
  {
    QFETCH(double, intercept);
    QFETCH(double, slope);
    QFETCH(qint64, offset);
    QFETCH(quint64, dial);
    QFETCH(QString, rig);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    auto const test_mode = window_named(QStringLiteral("rig calibration"));
    QVariantMap values {{QStringLiteral("Configuration/CATNetworkPort"), daemon.address()}};
    if (offset)
      values.insert(QStringLiteral("Configuration/stations"),
                    QVariant::fromValue(StationList::Stations {
                        {QStringLiteral("2m"), offset, QStringLiteral("Transverter")}}));
    auto station = window_on(QStringLiteral("calibration"), values);
    auto *configuration = station.window->configuration();

    through_settings(station, [&](QDialog *dialog) {
      child<QDoubleSpinBox>(dialog, "calibration_intercept_spin_box")->setValue(intercept);
      child<QDoubleSpinBox>(dialog, "calibration_slope_ppm_spin_box")->setValue(slope);
      stand_in::press(dialog, QDialogButtonBox::Ok);
    });
    QVERIFY(rig_open(configuration, true));
    QSignalSpy updates {configuration, &Configuration::transceiver_update};
    configuration->transceiver_frequency(dial);
    QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), rig, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!updates.isEmpty(), 10000);
    QCOMPARE(updates.last().at(0).value<State>().rx_frequency, dial);
  }

  // A rig that cannot be made, whatever its maker throws, is a rig failure:
  // over the dialog while it is shown, told to the window otherwise; the
  // window's own retry ends at its question.
  void rig_that_cannot_be_made_data()
  {
    QTest::addColumn<QString>("thrown");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("reason");
    QTest::newRow("standard exception, dialog shown")
        << QStringLiteral("std") << true << QStringLiteral("Radio is switched off");
    QTest::newRow("other exception, dialog shown")
        << QStringLiteral("int") << true << QStringLiteral("Unexpected rig error");
    QTest::newRow("standard exception without text, dialog shown")
        << QStringLiteral("empty") << true << QString {};
    QTest::newRow("standard exception, dialog hidden")
        << QStringLiteral("std") << false << QStringLiteral("Radio is switched off");
    QTest::newRow("other exception, dialog hidden")
        << QStringLiteral("int") << false << QStringLiteral("Unexpected rig error");
  }
  void rig_that_cannot_be_made()
  {
    QFETCH(QString, thrown);
    QFETCH(bool, shown);
    QFETCH(QString, reason);
    auto const test_mode = window_named(QStringLiteral("rig failure"));
    auto station = window_on(QStringLiteral("failure"), {});
    auto *configuration = station.window->configuration();
    close_boxes();
    QVERIFY(rig_open(configuration, false));
    int made {0};
    link_of(configuration)
        .set_maker([&made, thrown](TransceiverFactory::ParameterPack const &,
                                   QThread *) -> std::unique_ptr<Transceiver> {
          ++made;
          if (thrown == QLatin1String {"std"})
            throw std::runtime_error {"Radio is switched off"};
          if (thrown == QLatin1String {"empty"})
            throw std::runtime_error {""};
          throw 42;
        });
    QSignalSpy failures {configuration, &Configuration::transceiver_failure};
    auto *const settings_dialog =
        const_cast<Configuration::impl *>(configuration->implementation());

    if (shown) {
      through_settings(station, [&](QDialog *dialog) {
        QTest::mouseClick(test_cat(dialog), Qt::LeftButton);
        auto const boxes = boxes_saying(dialog, QStringLiteral("Rig failure"));
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first()->icon(), QMessageBox::Critical);
        QCOMPARE(boxes.first()->detailedText(), reason);
        QVERIFY(test_cat(dialog)->styleSheet().isEmpty());
        QVERIFY(!test_ptt(dialog)->isEnabled() && !test_ptt(dialog)->isChecked());
        boxes.first()->close();
        stand_in::press(dialog, QDialogButtonBox::Cancel);
      });
      QTest::qWait(100);  // no failure follows within the time
      QCOMPARE(failures.size(), 0);
      QCOMPARE(made, 1);
    } else {
      QVERIFY(!configuration->transceiver_online());
      QVERIFY(failures.isEmpty());  // never from inside the window's call
      QTRY_VERIFY(!failures.isEmpty());
      QCOMPARE(failures.first().at(0).toString(), reason);
      QVERIFY(boxes_saying(settings_dialog, QStringLiteral("Rig failure")).isEmpty());
      QCOMPARE(
          boxes_saying(settings_dialog, QStringLiteral("Failed to open connection to rig")).size(),
          1);
      // The window retries once and then asks; no endless round of boxes.
      QTRY_COMPARE_WITH_TIMEOUT(failures.size(), 2, 10000);
      QTest::qWait(300);  // and no third attempt follows within the time
      QCOMPARE(made, 2);
      QCOMPARE(failures.size(), 2);
      QCOMPARE(
          boxes_saying(settings_dialog, QStringLiteral("Failed to open connection to rig")).size(),
          1);
    }
    QVERIFY(!configuration->is_transceiver_online());
  }

  // Answers come back late and out of order: only the answer to the newest
  // command reaches the window, while the dialog's Test PTT follows every
  // answer of the rig.
  void only_the_newest_answer_reaches_the_window_data()
  {
    QTest::addColumn<QList<int>>("order");  // of the answers to the three commands
    QTest::addColumn<bool>("passed");
    QTest::addColumn<bool>("ptt_shown");
    QTest::newRow("in order") << QList<int> {0, 1, 2} << true << false;
    QTest::newRow("newest first") << QList<int> {2, 0, 1} << true << true;
    QTest::newRow("newest not yet") << QList<int> {0, 1} << false << true;
  }
  void only_the_newest_answer_reaches_the_window()
  {
    QFETCH(QList<int>, order);
    QFETCH(bool, passed);
    QFETCH(bool, ptt_shown);
    auto const test_mode = window_named(QStringLiteral("rig answers"));
    auto station = window_on(QStringLiteral("answers"), {});
    auto *configuration = station.window->configuration();
    QVERIFY(rig_open(configuration, false));
    QPointer<HeldRig> rig;
    link_of(configuration)
        .set_maker([&rig](TransceiverFactory::ParameterPack const &, QThread *target) {
          auto made = std::make_unique<HeldRig>();
          made->moveToThread(target);
          rig = made.get();
          return std::unique_ptr<Transceiver> {std::move(made)};
        });

    QList<State> passed_on;
    bool ptt_checked {};
    through_settings(station, [&](QDialog *dialog) {
      QTest::mouseClick(test_cat(dialog), Qt::LeftButton);
      QTRY_COMPARE_WITH_TIMEOUT(test_cat(dialog)->styleSheet(), green, 5000);
      QVERIFY(rig);
      QSignalSpy updates {configuration, &Configuration::transceiver_update};
      // Keyed, a new frequency, unkeyed: three commands, three numbers.
      configuration->transceiver_ptt(true);
      configuration->transceiver_frequency(7074000);
      configuration->transceiver_ptt(false);
      QTRY_COMPARE_WITH_TIMEOUT(rig->held(), 3, 5000);
      QSignalSpy answered {&link_of(configuration), &RigLink::answered};
      rig->answer(order);
      QTRY_COMPARE_WITH_TIMEOUT(answered.size(), order.size(), 5000);
      for (auto const &args : updates)
        passed_on << args.at(0).value<State>();
      ptt_checked = test_ptt(dialog)->isChecked();
      stand_in::press(dialog, QDialogButtonBox::Ok);
    });
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(passed_on.size(), passed ? 1 : 0);
    if (passed) {
      QCOMPARE(passed_on.first().rx_frequency, Radio::Frequency {7074000});
      QVERIFY(!passed_on.first().ptt);
    }
    QCOMPARE(ptt_checked, ptt_shown);
  }
};

QTEST_MAIN(TestSettingsRig)
#include "tst_settings_rig.moc"
