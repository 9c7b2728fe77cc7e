// SPDX-License-Identifier: GPL-3.0-or-later
// The automation's and the keying's options on the station window: what the
// sequencer, the keying, the look and the decoder's request read is the
// station state, so each option ticked from its menu (or its button), and
// each one the stored settings bring, must be there as the control shows it,
// and the look's faces that follow a tick must already see the new value.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "mainwindow/look/style/window_style.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

namespace
{
  // An option: the control that shows it, its key in the stored settings
  // (none for one the program ticks itself) and the state's value of it.
  struct Option
  {
    char const *control;
    char const *key;
    bool (StationState::*value)() const;
  };

  using S = StationState;
  Option const options[] = {
      {"actionSingleShot", "Common/SingleShotQSO", &S::singleShot},
      // Hound operation ticks it itself: nothing stored.
      {"actionUse_TX_frequency_jumps", "", &S::txFrequencyJumps},
      {"actionAutoFilter", "Common/AutoFilter", &S::autoFilter},
      {"actionCallPriorityAndSearchCQ", "Common/CallPriorityCQ", &S::callPriorityAndSearchCq},
      {"actionReport_message_priority", "Common/ReportMessagePriority", &S::reportMessagePriority},
      {"actionMaxDistance", "Common/MaxDistance", &S::maxDistance},
      {"actionCallWorkedB4", "Common/CallWorkedB4", &S::callWorkedB4},
      {"actionAnswerWorkedB4", "Common/AnswerWorkedB4", &S::answerWorkedB4},
      {"actionCallHigherNewCall", "Common/CallHigherNewCall", &S::callHigherNewCall},
      {"actionCallsign_to_clipboard", "Common/CallsignToClipboard", &S::callsignToClipboard},
      {"filterButton", "Common/Filter", &S::filterOn},
  };

  bool checked(QObject *control)
  {
    if (auto *action = qobject_cast<QAction *>(control))
      return action->isChecked();
    return qobject_cast<QAbstractButton *>(control)->isChecked();
  }

  bool enabled(QObject *control)
  {
    if (auto *action = qobject_cast<QAction *>(control))
      return action->isEnabled();
    return qobject_cast<QWidget *>(control)->isEnabled();
  }

  // The operator's tick: a menu entry triggered, a button clicked; one
  // greyed is ticked as the program ticks it.
  void tick(QObject *control)
  {
    if (!enabled(control)) {
      if (auto *action = qobject_cast<QAction *>(control))
        action->setChecked(!action->isChecked());
      else
        qobject_cast<QAbstractButton *>(control)->setChecked(!checked(control));
    } else if (auto *action = qobject_cast<QAction *>(control)) {
      action->trigger();
    } else {
      qobject_cast<QAbstractButton *>(control)->click();
    }
  }
}

class TestWindowOptionTicks : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  kova_test::Station station(QVariantMap values)
  {
    kova_test::name_application(QStringLiteral("option-ticks"), ++m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Common/Mode", "FT8");
    // Call priority with its CQ search waits for a call mode that allows it.
    values.insert("Common/CallMode", 3);
    auto s = kova_test::start_station(m_dir.filePath(QStringLiteral("ticks%1.ini").arg(m_run)),
                                      &m_network, values, kova_test::Show::no,
                                      kova_test::LogBookRead::done);
    if (s.window)
      kova_test::take_rig_off_line(*s.window);
    return s;
  }

private slots:
  void initTestCase() { QVERIFY(m_dir.isValid()); }

  // The options stored on are the row's, the others stored off (none
  // stored at all: the defaults). Call priority and the automatic filter,
  // and the longest distance and report priority, exclude each other: each
  // goes in another set.
  void options_follow_stored_settings_and_ticks_data()
  {
    QTest::addColumn<bool>("store");
    QTest::addColumn<QStringList>("storedOn");
    QTest::newRow("none stored") << false << QStringList {};
    QTest::newRow("first set on") << true
                                  << QStringList {
                                         "Common/SingleShotQSO",         "Common/AutoFilter",
                                         "Common/ReportMessagePriority", "Common/CallWorkedB4",
                                         "Common/CallHigherNewCall",     "Common/Filter"};
    QTest::newRow("second set on")
        << true
        << QStringList {"Common/CallPriorityCQ", "Common/MaxDistance", "Common/AnswerWorkedB4",
                        "Common/CallsignToClipboard"};
  }

  // Each option as stored, then ticked and ticked back by the operator: at
  // every step every option's state holds what its control shows, also
  // those another one's tick switched with it.
  void options_follow_stored_settings_and_ticks()
  {
    QFETCH(bool, store);
    QFETCH(QStringList, storedOn);
    QVariantMap values;
    if (store)
      for (auto const &option : options)
        if (*option.key)
          values.insert(QString::fromLatin1(option.key),
                        storedOn.contains(QString::fromLatin1(option.key)));
    auto s = station(values);
    QVERIFY(s.window);
    StationState const &state = s.window->stationState();
    auto const control = [&s](Option const &option) {
      return s.window->findChild<QObject *>(QString::fromLatin1(option.control));
    };
    auto const all_shown = [&] {
      for (auto const &option : options)
        if ((state.*option.value)() != checked(control(option)))
          return QByteArray {option.control};
      return QByteArray {};
    };
    for (auto const &option : options) {
      QVERIFY2(control(option), option.control);
      if (store && *option.key)
        QVERIFY2(checked(control(option)) == storedOn.contains(QString::fromLatin1(option.key)),
                 option.control);
    }
    QCOMPARE(all_shown(), QByteArray {});
    for (auto const &option : options) {
      auto *shown = control(option);
      bool const was = checked(shown);
      tick(shown);
      QVERIFY2(checked(shown) != was, option.control);
      QCOMPARE(all_shown(), QByteArray {});
      tick(shown);
      QVERIFY2(checked(shown) == was, option.control);
      QCOMPARE(all_shown(), QByteArray {});
    }
  }

  // What the look shows on a tick of single shot and of call priority
  // already goes by the ticked value: the state is written before the
  // tick's own effects read it.
  void look_follows_the_tick_it_shows()
  {
    auto s = station({});
    QVERIFY(s.window);
    StationState &state = s.window->stationState();
    auto *single = s.child<QAction>("actionSingleShot");
    auto *priority = s.child<QAction>("actionCallPriorityAndSearchCQ");
    auto *autoSeq = s.child<QPushButton>("AutoSeqButton");
    for (bool const on : {true, false, true}) {
      single->setChecked(on);
      QCOMPARE(
          autoSeq->styleSheet(),
          window_style::auto_seq_sheet(autoSeq->isChecked(), on, state.mode(), state.darkStyle()));
      priority->setChecked(on);
      QCOMPARE(state.autoSeqLevel(), window_style::auto_seq_label_number(3, on, false));
    }
  }

  // The WSPR power the keying puts in its message is the one the combo
  // shows: stored, then chosen; the band it keeps the output power by is
  // the one the band combo shows.
  void wspr_power_and_band_follow_their_combos_data()
  {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("chosen");
    QTest::newRow("stored 23, chosen -30") << 23 << -30;
    QTest::newRow("stored 60, chosen 37") << 60 << 37;
  }

  void wspr_power_and_band_follow_their_combos()
  {
    QFETCH(int, stored);
    QFETCH(int, chosen);
    auto s = station({{"Common/dBm", stored}});
    QVERIFY(s.window);
    StationState const &state = s.window->stationState();
    auto *power = s.child<QComboBox>("TxPowerComboBox");
    QCOMPARE(state.wsprPowerDbm(), stored);
    QVERIFY(power->currentText().startsWith(QString::number(stored) + QLatin1Char(' ')));
    int const index =
        power->findText(QString::number(chosen) + QLatin1Char(' '), Qt::MatchStartsWith);
    QVERIFY(index >= 0);
    power->setCurrentIndex(index);
    QCOMPARE(state.wsprPowerDbm(), chosen);
    QCOMPARE(state.shownBand(), s.child<QComboBox>("bandComboBox")->currentText());
  }
};

QTEST_MAIN(TestWindowOptionTicks)
#include "tst_window_option_ticks.moc"
