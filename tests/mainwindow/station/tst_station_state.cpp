// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>

#include <QSignalSpy>
#include <QtTest>

#include "mainwindow/station/station_state.h"

using Set = std::function<void(StationState &, int)>;
// Registering the std::function alias as a metatype lets each row carry its own setter in a data
// column.
Q_DECLARE_METATYPE(Set)

// Each shared value signals once when it changes and never when it is set to
// what it holds: the controls that show a value write it back, and a signal
// on an unchanged value would send them round again.
class TestStationState : public QObject
{
  Q_OBJECT

private slots:
  // Each row pairs a setter taking 0 or 1 with the signal it should emit. The test sets 0 first
  // and expects no signal, so 0 must map to what a new StationState holds: mode FT8, period 15.0,
  // rx and tx 1500, report -15, autoSeqLevel -1, candidateThinning 100 and wsprPowerDbm 37. Rows
  // written with !v (txFirst, txFrequencyMovable, myCallRxfWindow, verifyFoxOnline) therefore
  // require those values to start true.
  void each_value_signals_only_on_change_data()
  {
    QTest::addColumn<Set>("set");
    QTest::addColumn<QByteArray>("signal");
    // SIGNAL() gives the string form of the signature that QSignalSpy's char-pointer constructor
    // takes, which is why the column is a QByteArray rather than a member pointer.
    auto const row = [](char const *name, Set set, QByteArray signal) {
      QTest::newRow(name) << set << signal;
    };
    row(
        "mode", [](StationState &s, int v) { s.setMode(v ? "FT4" : "FT8"); },
        SIGNAL(modeChanged(QString)));
    row(
        "period", [](StationState &s, int v) { s.setPeriod(v ? 7.5 : 15.0); },
        SIGNAL(periodChanged(double)));
    row(
        "dial", [](StationState &s, int v) { s.setDialFrequency(v ? 14074000u : 0u); },
        SIGNAL(dialFrequencyChanged(quint64)));
    row(
        "shown dial", [](StationState &s, int v) { s.setShownDial(v ? 14075000u : 0u); },
        SIGNAL(shownDialChanged(quint64)));
    row(
        "rx", [](StationState &s, int v) { s.setRxFrequency(v ? 900 : 1500); },
        SIGNAL(rxFrequencyChanged(int)));
    row(
        "tx", [](StationState &s, int v) { s.setTxFrequency(v ? 900 : 1500); },
        SIGNAL(txFrequencyChanged(int)));
    row(
        "txEnabled", [](StationState &s, int v) { s.setTxEnabled(v); },
        SIGNAL(txEnabledChanged(bool)));
    row(
        "transmitting", [](StationState &s, int v) { s.setTransmitting(v); },
        SIGNAL(transmittingChanged(bool)));
    row(
        "tuning", [](StationState &s, int v) { s.setTuning(v); }, SIGNAL(tuningChanged(bool)));
    row(
        "keyed", [](StationState &s, int v) { s.setKeyed(v); }, SIGNAL(keyedChanged(bool)));
    row(
        "dxCall", [](StationState &s, int v) { s.setDxCall(v ? "K1ABC" : ""); },
        SIGNAL(dxCallChanged(QString)));
    row(
        "dxGrid", [](StationState &s, int v) { s.setDxGrid(v ? "FN42" : ""); },
        SIGNAL(dxGridChanged(QString)));
    row(
        "message", [](StationState &s, int v) { s.setSelectedMessage(v ? 3 : 1); },
        SIGNAL(selectedMessageChanged(int)));
    // Tx3 and the free text share messageChanged(int, QString). Both start empty, so setting ""
    // first must stay silent.
    row(
        "Tx3 text", [](StationState &s, int v) { s.setMessage(3, v ? "K1ABC W9XYZ -05" : ""); },
        SIGNAL(messageChanged(int, QString)));
    // Number 8 is the free text; the range tests below accept 1 to 8.
    row(
        "free text", [](StationState &s, int v) { s.setMessage(8, v ? "TNX 73 GL" : ""); },
        SIGNAL(messageChanged(int, QString)));
    row(
        "txLock", [](StationState &s, int v) { s.setTxLock(v); }, SIGNAL(txLockChanged(bool)));
    row(
        "autoSeq", [](StationState &s, int v) { s.setAutoSeq(v); }, SIGNAL(autoSeqChanged(bool)));
    row(
        "autoTx", [](StationState &s, int v) { s.setAutoTx(v); }, SIGNAL(autoTxChanged(bool)));
    row(
        "report", [](StationState &s, int v) { s.setReport(v ? -3 : -15); },
        SIGNAL(reportChanged(int)));
    row(
        "txFirst", [](StationState &s, int v) { s.setTxFirst(!v); }, SIGNAL(txFirstChanged(bool)));
    row(
        "monitoring", [](StationState &s, int v) { s.setMonitoring(v); },
        SIGNAL(monitoringChanged(bool)));
    row(
        "lastLoggedCall", [](StationState &s, int v) { s.setLastLoggedCall(v ? "K1ABC" : ""); },
        SIGNAL(lastLoggedCallChanged(QString)));
    row(
        "skipTx1", [](StationState &s, int v) { s.setSkipTx1(v); }, SIGNAL(skipTx1Changed(bool)));
    row(
        "houndMode", [](StationState &s, int v) { s.setHoundMode(v); },
        SIGNAL(houndModeChanged(bool)));
    row(
        "autoSeqLevel", [](StationState &s, int v) { s.setAutoSeqLevel(v ? 6 : -1); },
        SIGNAL(autoSeqLevelChanged(int)));
    row(
        "txFrequencyMovable", [](StationState &s, int v) { s.setTxFrequencyMovable(!v); },
        SIGNAL(txFrequencyMovableChanged(bool)));
    row(
        "bandHopping", [](StationState &s, int v) { s.setBandHopping(v); },
        SIGNAL(bandHoppingChanged(bool)));
    row(
        "wsprHopping", [](StationState &s, int v) { s.setWsprHopping(v); },
        SIGNAL(wsprHoppingChanged(bool)));
    row(
        "manualDecode", [](StationState &s, int v) { s.setManualDecode(v); },
        SIGNAL(manualDecodeChanged(bool)));
    row(
        "callMode", [](StationState &s, int v) { s.setCallMode(v ? 2 : 0); },
        SIGNAL(callModeChanged(int)));
    // The decode road's and the companions' options, as their controls show them.
    row(
        "syncArmed", [](StationState &s, int v) { s.setSyncArmed(v); },
        SIGNAL(syncArmedChanged(bool)));
    row(
        "swlMode", [](StationState &s, int v) { s.setSwlMode(v); }, SIGNAL(swlModeChanged(bool)));
    row(
        "bypassRxFilters", [](StationState &s, int v) { s.setBypassRxFilters(v); },
        SIGNAL(bypassRxFiltersChanged(bool)));
    row(
        "bypassAllFilters", [](StationState &s, int v) { s.setBypassAllFilters(v); },
        SIGNAL(bypassAllFiltersChanged(bool)));
    row(
        "myCallRxfWindow", [](StationState &s, int v) { s.setMyCallRxfWindow(!v); },
        SIGNAL(myCallRxfWindowChanged(bool)));
    row(
        "wantedCallRxfWindow", [](StationState &s, int v) { s.setWantedCallRxfWindow(v); },
        SIGNAL(wantedCallRxfWindowChanged(bool)));
    row(
        "mainWindowPopup", [](StationState &s, int v) { s.setMainWindowPopup(v); },
        SIGNAL(mainWindowPopupChanged(bool)));
    row(
        "verifyFoxOnline", [](StationState &s, int v) { s.setVerifyFoxOnline(!v); },
        SIGNAL(verifyFoxOnlineChanged(bool)));
    row(
        "ft8EarlyStart", [](StationState &s, int v) { s.setFt8EarlyStart(v); },
        SIGNAL(ft8EarlyStartChanged(bool)));
    row(
        "candidateThinning", [](StationState &s, int v) { s.setCandidateThinning(v ? 45 : 100); },
        SIGNAL(candidateThinningChanged(int)));
    row(
        "dtCenter", [](StationState &s, int v) { s.setDtCenter(v ? -0.3 : 0.0); },
        SIGNAL(dtCenterChanged(double)));
    row(
        "noOwnCallWspr", [](StationState &s, int v) { s.setNoOwnCallWspr(v); },
        SIGNAL(noOwnCallWsprChanged(bool)));
    row(
        "uploadWsprSpots", [](StationState &s, int v) { s.setUploadWsprSpots(v); },
        SIGNAL(uploadWsprSpotsChanged(bool)));
    row(
        "txPowerText", [](StationState &s, int v) { s.setTxPowerText(v ? "37 dBm  5 W" : ""); },
        SIGNAL(txPowerTextChanged(QString)));
    row(
        "txPercent", [](StationState &s, int v) { s.setTxPercent(v ? 20 : 0); },
        SIGNAL(txPercentChanged(int)));
    row(
        "spotText", [](StationState &s, int v) { s.setSpotText(v ? "#H TNX" : ""); },
        SIGNAL(spotTextChanged(QString)));
    // The automation's and the keying's options, as their menu ticks show them.
    row(
        "singleShot", [](StationState &s, int v) { s.setSingleShot(v); },
        SIGNAL(singleShotChanged(bool)));
    row(
        "txFrequencyJumps", [](StationState &s, int v) { s.setTxFrequencyJumps(v); },
        SIGNAL(txFrequencyJumpsChanged(bool)));
    row(
        "autoFilter", [](StationState &s, int v) { s.setAutoFilter(v); },
        SIGNAL(autoFilterChanged(bool)));
    row(
        "callPriorityAndSearchCq", [](StationState &s, int v) { s.setCallPriorityAndSearchCq(v); },
        SIGNAL(callPriorityAndSearchCqChanged(bool)));
    row(
        "reportMessagePriority", [](StationState &s, int v) { s.setReportMessagePriority(v); },
        SIGNAL(reportMessagePriorityChanged(bool)));
    row(
        "maxDistance", [](StationState &s, int v) { s.setMaxDistance(v); },
        SIGNAL(maxDistanceChanged(bool)));
    row(
        "callWorkedB4", [](StationState &s, int v) { s.setCallWorkedB4(v); },
        SIGNAL(callWorkedB4Changed(bool)));
    row(
        "answerWorkedB4", [](StationState &s, int v) { s.setAnswerWorkedB4(v); },
        SIGNAL(answerWorkedB4Changed(bool)));
    row(
        "callHigherNewCall", [](StationState &s, int v) { s.setCallHigherNewCall(v); },
        SIGNAL(callHigherNewCallChanged(bool)));
    row(
        "callsignToClipboard", [](StationState &s, int v) { s.setCallsignToClipboard(v); },
        SIGNAL(callsignToClipboardChanged(bool)));
    row(
        "filterOn", [](StationState &s, int v) { s.setFilterOn(v); },
        SIGNAL(filterOnChanged(bool)));
    row(
        "wsprPowerDbm", [](StationState &s, int v) { s.setWsprPowerDbm(v ? 23 : 37); },
        SIGNAL(wsprPowerDbmChanged(int)));
  }

  // A new state is driven through 0, 1, 1, 0, and the spy count must read 0, 1, 1, 2. The repeated
  // 1 must not signal, and the step back to 0 must signal again.
  void each_value_signals_only_on_change()
  {
    QFETCH(Set, set);
    QFETCH(QByteArray, signal);
    StationState state;
    // The spy is connected before the first set, so every emission the setter makes is counted.
    QSignalSpy spy {&state, signal.constData()};
    set(state, 0);  // what a new state holds
    QCOMPARE(spy.count(), 0);
    set(state, 1);
    QCOMPARE(spy.count(), 1);
    set(state, 1);
    QCOMPARE(spy.count(), 1);
    set(state, 0);
    QCOMPARE(spy.count(), 2);
  }

  // Only the eight selectable messages can be selected; anything else keeps
  // the selection the form shows.
  void selected_message_range_data()
  {
    // The rows accept 1 through 8 (Tx1 to Tx6, 7 for the generated message, 8 for the free text)
    // and refuse 0, 9 and negatives.
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("taken");
    QTest::newRow("below") << 0 << false;
    QTest::newRow("Tx1") << 1 << true;
    QTest::newRow("Tx6") << 6 << true;
    QTest::newRow("generated") << 7 << true;
    QTest::newRow("free text") << 8 << true;
    QTest::newRow("above") << 9 << false;
    QTest::newRow("negative") << -6 << false;
  }

  void selected_message_range()
  {
    QFETCH(int, number);
    QFETCH(bool, taken);
    StationState state;
    // Selecting 2 first makes a refused number visible: the selection must stay 2, which differs
    // both from a new state's 1 and from the refused value.
    state.setSelectedMessage(2);
    // setSelectedMessage reports whether it took the number; the selection read back must agree.
    QCOMPARE(state.setSelectedMessage(number), taken);
    QCOMPARE(state.selectedMessage(), taken ? number : 2);
  }

  // Each message number keeps its own text and signals with its number;
  // a number that names no message neither stores nor signals, so nothing
  // can show or send a text under a number the tick does not know.
  void messages_keep_their_numbers_data()
  {
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("taken");
    QTest::newRow("below") << 0 << false;
    QTest::newRow("Tx1") << 1 << true;
    QTest::newRow("Tx5") << 5 << true;
    QTest::newRow("generated") << 7 << true;
    QTest::newRow("free text") << 8 << true;
    QTest::newRow("above") << 9 << false;
    QTest::newRow("negative") << -1 << false;
  }

  void messages_keep_their_numbers()
  {
    QFETCH(int, number);
    QFETCH(bool, taken);
    StationState state;
    // All eight texts are filled as M1 to M8 before the spy exists. That way the spy counts only
    // the write under test, and a stray write shows as a changed neighbour.
    for (int n = 1; n <= 8; ++n)
      state.setMessage(n, QStringLiteral("M%1").arg(n));
    QSignalSpy spy {&state, &StationState::messageChanged};
    // setMessage returns whether the number names a message.
    QCOMPARE(state.setMessage(number, QStringLiteral("NEW")), taken);
    // Every slot is checked, not just the target, so a write stored under the wrong index fails
    // here.
    for (int n = 1; n <= 8; ++n)
      QCOMPARE(state.message(n),
               n == number ? QStringLiteral("NEW") : QStringLiteral("M%1").arg(n));
    // Reading a number outside 1 to 8 (0, 9 or -1 in the rows) gives an empty QString rather than
    // a neighbour's text.
    QCOMPARE(state.message(number), taken ? QStringLiteral("NEW") : QString {});
    QCOMPARE(spy.count(), taken ? 1 : 0);
    if (taken)
      QCOMPARE(spy.at(0), (QVariantList {number, QStringLiteral("NEW")}));
  }

  // Each wanted list keeps its own entries; a number that names no list
  // neither stores nor changes another, so the decode road never marks
  // decodes by a list the fields did not give.
  void wanted_lists_keep_their_numbers_data()
  {
    // The rows take the enum values themselves. WantedLists is one past the last list and is
    // refused like -1.
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("taken");
    QTest::newRow("below") << -1 << false;
    QTest::newRow("calls") << int {StationState::WantedCalls} << true;
    QTest::newRow("countries") << int {StationState::WantedCountries} << true;
    QTest::newRow("prefixes") << int {StationState::WantedPrefixes} << true;
    QTest::newRow("grids") << int {StationState::WantedGrids} << true;
    QTest::newRow("above") << int {StationState::WantedLists} << false;
  }

  void wanted_lists_keep_their_numbers()
  {
    QFETCH(int, number);
    QFETCH(bool, taken);
    StationState state;
    // Each list gets a distinct single entry, L followed by its number, so an overwrite of the
    // wrong list is visible.
    auto const before = [](int n) { return QStringList {QStringLiteral("L%1").arg(n)}; };
    for (int n = StationState::WantedCalls; n < StationState::WantedLists; ++n)
      QVERIFY(state.setWantedList(n, before(n)));
    QStringList const entries {QStringLiteral("K1ABC"), QStringLiteral("FN42")};
    QCOMPARE(state.setWantedList(number, entries), taken);
    for (int n = StationState::WantedCalls; n < StationState::WantedLists; ++n)
      QCOMPARE(state.wantedList(n), n == number ? entries : before(n));
    // An out-of-range number reads back as an empty list.
    QCOMPARE(state.wantedList(number), taken ? entries : QStringList {});
  }

  // Each tab shows the last of its own messages selected, whichever tab's
  // message is the one the tick sends.
  void each_tab_keeps_its_choice_data()
  {
    // Selections are applied in order. Row is chosenRow and quick is chosenQuick; a new state
    // reports 1 and 7. Numbers 7 and 8 go to quick, 1 to 6 go to row, and refused numbers touch
    // neither. For example, 6, 8, 0, 9 leaves row 6 and quick 8.
    QTest::addColumn<QList<int>>("selections");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("quick");
    QTest::newRow("new") << QList<int> {} << 1 << 7;
    QTest::newRow("row then generated") << QList<int> {3, 7} << 3 << 7;
    QTest::newRow("free text then row") << QList<int> {8, 5} << 5 << 8;
    QTest::newRow("refused keeps both") << QList<int> {6, 8, 0, 9} << 6 << 8;
    QTest::newRow("rows replace rows") << QList<int> {2, 8, 4} << 4 << 8;
  }

  void each_tab_keeps_its_choice()
  {
    QFETCH(QList<int>, selections);
    QFETCH(int, row);
    QFETCH(int, quick);
    StationState state;
    for (int n : selections)
      state.setSelectedMessage(n);
    QCOMPARE(state.chosenRow(), row);
    QCOMPARE(state.chosenQuick(), quick);
  }

  // Each report of the rig is told, also one that repeats the last: it is
  // the rig's answer to the window's latest command, which the keying
  // waits for. With it comes the report before it, from which the dial and
  // the keying tell what changed. A closed rig's report is off line without
  // a word, so that the next rig's first report brings one on line.
  void each_rig_report_is_told_with_the_one_before()
  {
    // Registering the type lets QSignalSpy keep TransceiverState arguments in QVariants and lets
    // value<>() take them out again.
    qRegisterMetaType<Transceiver::TransceiverState>();
    StationState state;
    QSignalSpy told {&state, &StationState::rigReported};
    // Keyed is online at 14074000 with PTT on; released is the same report with PTT off.
    Transceiver::TransceiverState keyed;
    keyed.online = true;
    keyed.rx_frequency = 14074000;
    keyed.ptt = true;
    Transceiver::TransceiverState released = keyed;
    released.ptt = false;
    // Keyed comes twice, so the second report repeats the first and must still be told.
    QList<Transceiver::TransceiverState> const reports {keyed, keyed, released};
    // Before starts with a default TransceiverState as the first report's predecessor. It grows by
    // one per report, so its size is also the expected signal count: 1, 2, 3.
    QList<Transceiver::TransceiverState> before {Transceiver::TransceiverState {}};
    for (auto const &report : reports) {
      state.setRigReport(report);
      QCOMPARE(state.rigReport(), report);
      QCOMPARE(told.count(), before.size());
      QCOMPARE(told.last().at(0).value<Transceiver::TransceiverState>(), report);
      QCOMPARE(told.last().at(1).value<Transceiver::TransceiverState>(), before.last());
      before << report;
    }
    // Closing the rig emits nothing, so the count stays 3. It marks the kept report off line while
    // keeping its frequency.
    state.rigClosed();
    QCOMPARE(told.count(), reports.size());
    QVERIFY(!state.rigReport().online);
    QCOMPARE(state.rigReport().rx_frequency, quint64 {14074000});
    state.setRigReport(released);
    auto off = released;
    off.online = false;
    // The report after a close is paired with the last report turned off line, so even a repeat of
    // released arrives as off line to on line.
    QCOMPARE(told.last().at(1).value<Transceiver::TransceiverState>(), off);
  }
};

// QTEST_GUILESS_MAIN gives the test a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestStationState)
#include "tst_station_state.moc"
