// SPDX-License-Identifier: GPL-3.0-or-later
// Wait and Call's machine, one row per transition: the run before, the
// event, the run after and every action asked of the window. Then the small
// rules it stands on, and Wait and Reply's.

#include <vector>

#include <QtTest>

#include "mainwindow/station/wait_call.h"
#include "mainwindow/station/wait_reply.h"

using namespace wait_call;

// Registers Arm with Qt's meta-type system, which QTest::addColumn<Arm> and QFETCH(Arm, now) in
// context_rules need before they can store an Arm in a data row.
Q_DECLARE_METATYPE(wait_call::Arm)

namespace
{
  // Builds the reference context that every table row compares against: AutoSeq on, FT8, 20m and
  // the given DX call. Every other field keeps Arm's default. The row "arm: FT8 with AutoSeq and a
  // DX call" expects this context to arm, so those defaults are ones that let a run start.
  Arm armed(QString const &call = QStringLiteral("K1ABC"))
  {
    Arm a;
    a.autoSeq = true;
    a.dxCall = call;
    a.mode = QStringLiteral("FT8");
    a.band = QStringLiteral("20m");
    return a;
  }

  // A run in the given state with the reference context, a call count and a skip flag. The same
  // helper builds both the before and the after state of a row, so the two differ only where a row
  // passes different arguments.
  Run run(int state, int calls = 0, bool skip = false)
  {
    Run r;
    r.state = state;
    r.arm = armed();
    r.calls = calls;
    r.skipCount = skip;
    return r;
  }

  // His line, live, in the first period, to somebody else.
  Line his(QString const &message = QStringLiteral("W9XYZ K1ABC -10"))
  {
    Line l;
    l.fromHim = true;
    l.message = message;
    return l;
  }

  Line hisToUs(QString const &message = QStringLiteral("K9OWN K1ABC -10"))
  {
    // Starts from his() and changes only toUs. Each filtered row then flips one more flag, so a
    // row that expects nothing tests exactly that one flag.
    Line l = his(message);
    l.toUs = true;
    return l;
  }

  // Every other Event field keeps its default. The last two rows pass raw kinds 12 and -1 to check
  // that step leaves the run alone and asks for nothing.
  Event ev(int kind)
  {
    Event e;
    e.kind = kind;
    return e;
  }

  // The context the window reports when arming is requested. Only an Idle run takes it: the first
  // row shows a run already Calling ignores an arming for W1AW.
  Event arming(Arm const &now)
  {
    Event e = ev(ArmRequest);
    e.now = now;
    return e;
  }

  Event lineEvent(int kind, Line const &line)
  {
    Event e = ev(kind);
    e.line = line;
    return e;
  }

  // step compares this context against the one stored in r.arm when the run was armed.
  Event context(Arm const &now)
  {
    Event e = ev(ContextChanged);
    e.now = now;
    return e;
  }

  // Flattens the actions into one string in an order fixed here. Each expected string in the table
  // must list its actions in this order. For example, setTxPeriod with txFirst false,
  // resetWatchdog, enableTx 1, stopped, one after-line and show give "period:second watchdog
  // enableTx:1 stopped after[...] show".
  QString describe(Do const &d)
  {
    QStringList s;
    if (d.refused)
      s << "refused";
    if (d.callNow)
      s << "callNow";
    if (d.setTxPeriod)
      s << QStringLiteral("period:%1").arg(d.txFirst ? "first" : "second");
    else if (d.txFirst)
      s << "txFirst without period";
    for (auto const &l : d.linesBefore)
      s << "before[" + l + "]";
    if (d.resetWatchdog)
      s << "watchdog";
    // enableTx is a code, and 0 prints nothing. The table and a_run_from_arming_to_no_answer
    // together pin the codes: EnableTxNothing prints nothing, EnableTxOnUnlessOn is 2 (the picked
    // rows) and EnableTxOff is 3 (the sixth call).
    if (d.enableTx)
      s << QStringLiteral("enableTx:%1").arg(d.enableTx);
    if (d.startListenTimer)
      s << "listen";
    if (d.stopped)
      s << "stopped";
    for (auto const &l : d.linesAfter)
      s << "after[" + l + "]";
    if (d.txOff)
      s << "txOff";
    if (d.show)
      s << "show";
    if (d.haltTx)
      s << "halt";
    if (d.calling)
      s << "calling";
    return s.join(' ');
  }

  // Covers the state, the count, the skip flag and the call, mode and band of the context. The
  // AutoSeq, contest, hopping and SuperFox flags are not printed, so a row's after-state checks
  // only these fields. Example: run(Calling, 0, true) gives "state <n> calls 0 skip armed
  // K1ABC/FT8/20m".
  QString describe(Run const &r)
  {
    return QStringLiteral("state %1 calls %2%3 armed %4/%5/%6")
        .arg(r.state)
        .arg(r.calls)
        .arg(r.skipCount ? " skip" : "")
        .arg(r.arm.dxCall, r.arm.mode, r.arm.band);
  }

  // One transition: the row name for QTest, the run before, the event, the run expected after, and
  // the expected describe(Do) string, which is empty when step should ask the window for nothing.
  struct Case
  {
    char const *name;
    Run before;
    Event event;
    Run after;
    char const *actions;
  };

  // An Armed run holding a changed context. The count and skip flag stay at Run's defaults, which
  // is what a fresh arming from Run {} should leave.
  Run armedWith(Arm const &a)
  {
    Run r;
    r.state = Armed;
    r.arm = a;
    return r;
  }

  // Applies a captureless lambda to a copy of the event. Lambdas that capture nothing convert to
  // plain function pointers, which is why these helpers can take void (*)(...).
  Event with(Event e, void (*change)(Event &))
  {
    change(e);
    return e;
  }

  // Starts from armed(), so each row departs from the reference only in the fields its lambda
  // sets.
  Arm changed(void (*change)(Arm &))
  {
    Arm a = armed();
    change(a);
    return a;
  }

  Line changedLine(Line l, void (*change)(Line &))
  {
    change(l);
    return l;
  }

  // Only the state goes back to Idle. The count, skip flag and context are kept, which
  // end_of_a_run checks directly.
  Run ended(Run r)
  {
    r.state = Idle;
    return r;
  }

  // A function-local static, built once on first use. The data function and the test function both
  // index this same vector by row number, so each name stays matched to its case. Names and action
  // strings are string literals, so the char const * pointers stay valid.
  std::vector<Case> const &cases()
  {
    static std::vector<Case> const all {
        // Arming.
        {"arm: a run under way is left alone", run(Calling, 2), arming(armed("W1AW")),
         run(Calling, 2), ""},
        {"arm: FT8 with AutoSeq and a DX call", run(Idle, 4), arming(armed()), run(Armed),
         "enableTx:4 after[Wait and Call: armed for K1ABC] show"},
        {"arm: FT4", Run {}, arming(changed([](Arm &a) { a.mode = "FT4"; })),
         armedWith(changed([](Arm &a) { a.mode = "FT4"; })),
         "enableTx:4 after[Wait and Call: armed for K1ABC] show"},
        {"arm: FT2, compound call", Run {}, arming(changed([](Arm &a) {
           // FT2 arms like FT8 and FT4. The armed message shows the compound call exactly as
           // given, K1ABC/P.
           a.mode = "FT2";
           a.dxCall = "K1ABC/P";
         })),
         armedWith(changed([](Arm &a) {
           a.mode = "FT2";
           a.dxCall = "K1ABC/P";
         })),
         "enableTx:4 after[Wait and Call: armed for K1ABC/P] show"},
        {"arm refused: JT65", Run {}, arming(changed([](Arm &a) { a.mode = "JT65"; })), Run {},
         "refused"},
        {"arm refused: DX Call empty", Run {}, arming(changed([](Arm &a) { a.dxCall.clear(); })),
         Run {}, "refused"},
        {"arm refused: AutoSeq off", Run {}, arming(changed([](Arm &a) { a.autoSeq = false; })),
         Run {}, "refused"},
        {"arm refused: contest", Run {}, arming(changed([](Arm &a) { a.contest = true; })), Run {},
         "refused"},
        {"arm refused: hopping", Run {}, arming(changed([](Arm &a) { a.hopping = true; })), Run {},
         "refused"},
        {"arm refused: SuperFox Hound", Run {}, arming(changed([](Arm &a) { a.superFox = true; })),
         Run {}, "refused"},

        // His answer to us.
        {"answer: idle", Run {}, lineEvent(Answer, hisToUs()), Run {}, ""},
        {"answer while armed, first period", run(Armed), lineEvent(Answer, hisToUs()),
         ended(run(Armed)),
         "period:second watchdog enableTx:1 stopped after[Wait and Call: ended - his answer to us] "
         "show"},
        {"answer while listening, second period", run(Listening, 6),
         lineEvent(Answer, changedLine(hisToUs(), [](Line &l) { l.secondPeriod = true; })),
         ended(run(Listening, 6)),
         "period:first watchdog enableTx:1 stopped after[Wait and Call: ended - his answer to us] "
         "show"},
        {"answer while calling: Enable Tx already on", run(Calling, 3),
         lineEvent(Answer, hisToUs()), ended(run(Calling, 3)),
         "stopped after[Wait and Call: ended - his answer to us] show"},
        {"answer: Hound, first period counts", run(Armed),
         lineEvent(Answer, changedLine(hisToUs(), [](Line &l) { l.houndMode = true; })),
         ended(run(Armed)),
         "period:second watchdog enableTx:1 stopped after[Wait and Call: ended - his answer to us] "
         "show"},
        {"answer: Hound, second period ignored", run(Armed),
         lineEvent(Answer, changedLine(hisToUs(),
                                       [](Line &l) {
                                         // A Hound answer in the second period is ignored and the
                                         // run stays Armed, while the same answer in the first
                                         // period ends the run and sets Tx to the second period.
                                         l.houndMode = true;
                                         l.secondPeriod = true;
                                       })),
         run(Armed), ""},
        {"answer: RR73 is the sequencer's", run(Calling, 1),
         lineEvent(Answer, hisToUs("K9OWN K1ABC RR73")), run(Calling, 1), ""},
        {"answer: 73 is the sequencer's", run(Listening, 6),
         lineEvent(Answer, hisToUs("K9OWN K1ABC 73")), run(Listening, 6), ""},
        {"answer: not from him", run(Armed),
         lineEvent(Answer, changedLine(hisToUs(), [](Line &l) { l.fromHim = false; })), run(Armed),
         ""},
        {"answer: not to us", run(Armed), lineEvent(Answer, his()), run(Armed), ""},
        {"answer: Decode button", run(Armed),
         lineEvent(Answer, changedLine(hisToUs(), [](Line &l) { l.manualDecode = true; })),
         run(Armed), ""},
        {"answer: stale", run(Armed),
         lineEvent(Answer, changedLine(hisToUs(), [](Line &l) { l.stale = true; })), run(Armed),
         ""},
        {"answer: replayed", run(Armed),
         lineEvent(Answer, changedLine(hisToUs(), [](Line &l) { l.replayed = true; })), run(Armed),
         ""},

        // His line to another station: call now?
        {"heard while armed", run(Armed), lineEvent(Heard, his()), run(Armed), "callNow"},
        {"heard: Hound first period", run(Armed),
         lineEvent(Heard, changedLine(his(), [](Line &l) { l.houndMode = true; })), run(Armed),
         "callNow"},
        {"heard: Hound second period", run(Armed),
         lineEvent(Heard, changedLine(his(),
                                      [](Line &l) {
                                        // In Hound mode only a first-period line counts as a
                                        // chance to call. The second-period one gives no callNow.
                                        l.houndMode = true;
                                        l.secondPeriod = true;
                                      })),
         run(Armed), ""},
        {"heard: his line to us is no chance to call", run(Armed), lineEvent(Heard, hisToUs()),
         run(Armed), ""},
        {"heard: another station", run(Armed),
         lineEvent(Heard, changedLine(his(), [](Line &l) { l.fromHim = false; })), run(Armed), ""},
        {"heard: Decode button", run(Armed),
         lineEvent(Heard, changedLine(his(), [](Line &l) { l.manualDecode = true; })), run(Armed),
         ""},
        {"heard: stale", run(Armed),
         lineEvent(Heard, changedLine(his(), [](Line &l) { l.stale = true; })), run(Armed), ""},
        {"heard: replayed", run(Armed),
         lineEvent(Heard, changedLine(his(), [](Line &l) { l.replayed = true; })), run(Armed), ""},
        {"heard while calling", run(Calling, 1), lineEvent(Heard, his()), run(Calling, 1), ""},
        {"heard while listening", run(Listening, 6), lineEvent(Heard, his()), run(Listening, 6),
         ""},
        {"heard while idle", Run {}, lineEvent(Heard, his()), Run {}, ""},

        // The reply the pick set up.
        {"picked: not armed", run(Calling, 1),
         with(ev(Picked),
              [](Event &e) {
                // Only an Armed run reacts to Picked. A Calling run ignores it even though this
                // message is not to him.
                e.txMessage = "CQ K9OWN FN42";
                e.dxCall = "K1ABC";
              }),
         run(Calling, 1), ""},
        {"picked: to him", run(Armed),
         with(ev(Picked),
              [](Event &e) {
                // Blanks around the message do not stop it counting as to him. The row expects a
                // watchdog reset and enableTx 2, EnableTxOnUnlessOn.
                e.txMessage = " K1ABC K9OWN -05 ";
                e.dxCall = "K1ABC";
              }),
         run(Armed), "watchdog enableTx:2"},
        {"picked: to him in angle brackets", run(Armed),
         with(ev(Picked),
              [](Event &e) {
                // Angle brackets and a /P suffix on his call still match the base DX call K1ABC.
                e.txMessage = "<K1ABC/P> <K9OWN> -05";
                e.dxCall = "K1ABC";
              }),
         run(Armed), "watchdog enableTx:2"},
        {"picked: the message is not his", run(Armed),
         with(ev(Picked),
              [](Event &e) {
                // The ending quotes the message without its outer blanks: the expected text reads
                // "CQ K9OWN FN42".
                e.txMessage = " CQ K9OWN FN42 ";
                e.dxCall = "K1ABC";
              }),
         ended(run(Armed)),
         "stopped after[Wait and Call: ended - his line not taken, the message is \"CQ K9OWN "
         "FN42\"] show"},
        {"picked: DX call gone", run(Armed),
         with(ev(Picked), [](Event &e) { e.txMessage = "K1ABC K9OWN -05"; }), ended(run(Armed)),
         "stopped after[Wait and Call: ended - his line not taken, the message is \"K1ABC K9OWN "
         "-05\"] show"},

        // Calling begins.
        {"calling starts: not armed", run(Listening, 6),
         with(ev(CallingStarts), [](Event &e) { e.txEnabled = true; }), run(Listening, 6), ""},
        {"calling starts: Enable Tx off", run(Armed), ev(CallingStarts), ended(run(Armed)),
         "stopped after[Wait and Call: ended - Enable Tx not switched on] show"},
        {"calling starts while silent", run(Armed),
         with(ev(CallingStarts),
              [](Event &e) {
                // Nothing is on the air, so skipCount stays false and the next CallMade counts as
                // call 1. The quoted line of his is trimmed.
                e.txEnabled = true;
                e.hisLine = " W9XYZ K1ABC -10 ";
              }),
         run(Calling), "after[Wait and Call: K1ABC heard, calling: W9XYZ K1ABC -10] show"},
        {"calling starts during the old message", run(Armed),
         with(ev(CallingStarts),
              [](Event &e) {
                // A transmission under way with no new message pending is the old message.
                // skipCount is set, so the CallMade that ends it is not counted.
                e.txEnabled = true;
                e.transmitting = true;
                e.hisLine = "W9XYZ K1ABC -10";
              }),
         run(Calling, 0, true), "after[Wait and Call: K1ABC heard, calling: W9XYZ K1ABC -10] show"},
        {"calling starts during the new message", run(Armed),
         with(ev(CallingStarts),
              [](Event &e) {
                // With a new message pending, the transmission under way is taken as the first
                // call, so no skip is set.
                e.txEnabled = true;
                e.transmitting = true;
                e.newMessagePending = true;
                e.hisLine = "W9XYZ K1ABC -10";
              }),
         run(Calling), "after[Wait and Call: K1ABC heard, calling: W9XYZ K1ABC -10] show"},

        // Ends of transmissions.
        {"call made: armed", run(Armed), ev(CallMade), run(Armed), ""},
        {"call made: listening", run(Listening, 6), ev(CallMade), run(Listening, 6), ""},
        {"call made: old message not counted", run(Calling, 0, true), ev(CallMade), run(Calling),
         ""},
        {"first call", run(Calling), ev(CallMade), run(Calling, 1),
         "before[Wait and Call: call 1 of 6] show"},
        {"fifth call", run(Calling, 4), ev(CallMade), run(Calling, 5),
         "before[Wait and Call: call 5 of 6] show"},
        {"sixth call: listening", run(Calling, 5), ev(CallMade), run(Listening, 6),
         "before[Wait and Call: call 6 of 6] enableTx:3 listen after[Wait and Call: 6 calls made, "
         "listening for his answer] show"},

        // Listening over.
        {"listen timeout", run(Listening, 6), ev(ListenTimeout), ended(run(Listening, 6)),
         "stopped after[Wait and Call: ended - 6 calls made, no answer] show"},
        {"listen timeout: idle", Run {}, ev(ListenTimeout), Run {}, ""},
        {"listen timeout while calling", run(Calling, 2), ev(ListenTimeout), ended(run(Calling, 2)),
         "stopped after[Wait and Call: ended - 6 calls made, no answer] txOff show"},

        // Context.
        {"context: idle", Run {}, context(changed([](Arm &a) { a.band = "40m"; })), Run {}, ""},
        {"context: unchanged", run(Calling, 1), context(armed()), run(Calling, 1), ""},
        {"context: same base call", run(Armed), context(armed("K1ABC/P")), run(Armed), ""},
        {"context: other band while armed", run(Armed),
         context(changed([](Arm &a) { a.band = "40m"; })), ended(run(Armed)),
         "stopped after[Wait and Call: ended - another band: 40m] show"},
        {"context: other band while calling", run(Calling, 2),
         context(changed([](Arm &a) { a.band = "40m"; })), ended(run(Calling, 2)),
         "stopped after[Wait and Call: ended - another band: 40m] txOff show"},
        {"context: another station while calling", run(Calling, 2), context(armed("W1AW")),
         ended(run(Calling, 2)),
         "stopped after[Wait and Call: ended - another DX call: W1AW] show"},
        {"context: DX Call emptied while calling", run(Calling, 2), context(armed("")),
         ended(run(Calling, 2)), "stopped after[Wait and Call: ended - DX Call empty] txOff show"},
        {"context: AutoSeq off comes first", run(Listening, 6), context(changed([](Arm &a) {
           // AutoSeq and band both changed, and the reported reason is AutoSeq off. AutoSeq
           // therefore wins over the band change.
           a.autoSeq = false;
           a.band = "40m";
         })),
         ended(run(Listening, 6)), "stopped after[Wait and Call: ended - AutoSeq off] show"},
        {"context: another mode", run(Armed), context(changed([](Arm &a) { a.mode = "FT4"; })),
         ended(run(Armed)), "stopped after[Wait and Call: ended - another mode: FT4] show"},
        {"context: contest", run(Armed), context(changed([](Arm &a) { a.contest = true; })),
         ended(run(Armed)), "stopped after[Wait and Call: ended - a contest activity] show"},
        {"context: hopping", run(Armed), context(changed([](Arm &a) { a.hopping = true; })),
         ended(run(Armed)), "stopped after[Wait and Call: ended - band hopping] show"},
        {"context: SuperFox", run(Calling), context(changed([](Arm &a) { a.superFox = true; })),
         ended(run(Calling)), "stopped after[Wait and Call: ended - SuperFox mode] txOff show"},

        // The sequencer released him.
        {"given up while calling", run(Calling, 3),
         with(ev(GivenUp), [](Event &e) { e.reason = " no answer"; }), ended(run(Calling, 3)),
         "stopped after[Wait and Call: ended - the sequencer gave up on him: no answer] txOff show "
         "halt"},
        {"given up while armed", run(Armed), with(ev(GivenUp), [](Event &e) { e.reason = "x"; }),
         run(Armed), ""},
        {"given up while listening", run(Listening, 6),
         with(ev(GivenUp), [](Event &e) { e.reason = "x"; }), run(Listening, 6), ""},

        // Explicit ends.
        {"end: idle", Run {}, with(ev(EndRequest), [](Event &e) { e.reason = "Tune"; }), Run {},
         ""},
        {"end while calling", run(Calling, 1),
         with(ev(EndRequest), [](Event &e) { e.reason = "Log QSO"; }), ended(run(Calling, 1)),
         "stopped after[Wait and Call: ended - Log QSO] txOff show"},
        {"end while calling, kept", run(Calling, 1),
         with(ev(EndRequest),
              [](Event &e) {
                // keep drops the txOff that a plain end while Calling asks for, as end_of_a_run's
                // "calling, kept" row also shows.
                e.reason = "kept";
                e.keep = true;
              }),
         ended(run(Calling, 1)), "stopped after[Wait and Call: ended - kept] show"},
        {"end while armed", run(Armed),
         with(ev(EndRequest), [](Event &e) { e.reason = "switched off"; }), ended(run(Armed)),
         "stopped after[Wait and Call: ended - switched off] show"},

        // Enable Tx switched.
        {"Enable Tx by the run itself", run(Armed),
         with(ev(EnableTxToggled),
              [](Event &e) {
                // A toggle that the run itself caused is ignored, even though requested differs
                // from txEnabled.
                e.byWaitCall = true;
                e.requested = true;
              }),
         run(Armed), ""},
        {"Enable Tx to the state it had", run(Calling, 1),
         with(ev(EnableTxToggled),
              [](Event &e) {
                // requested equals the current txEnabled, so nothing really switched and the run
                // goes on.
                e.txEnabled = true;
                e.requested = true;
              }),
         run(Calling, 1), ""},
        {"Enable Tx on by the operator", run(Armed),
         with(ev(EnableTxToggled), [](Event &e) { e.requested = true; }), ended(run(Armed)),
         "stopped after[Wait and Call: ended - Enable Tx on] show"},
        {"Enable Tx off by the operator while calling", run(Calling, 2),
         with(ev(EnableTxToggled), [](Event &e) { e.txEnabled = true; }), ended(run(Calling, 2)),
         "stopped after[Wait and Call: ended - Enable Tx off] show"},
        {"Enable Tx while idle", Run {},
         with(ev(EnableTxToggled), [](Event &e) { e.requested = true; }), Run {}, ""},

        // Settings pause.
        {"pause while calling", run(Calling, 2),
         with(ev(SettingsPause), [](Event &e) { e.pause = true; }), run(Calling, 2, true),
         "calling"},
        {"resume while calling", run(Calling, 2), ev(SettingsPause), run(Calling, 2), "calling"},
        {"pause while armed", run(Armed), with(ev(SettingsPause), [](Event &e) { e.pause = true; }),
         run(Armed), ""},
        {"pause while listening", run(Listening, 6),
         with(ev(SettingsPause), [](Event &e) { e.pause = true; }), run(Listening, 6), ""},

        {"unknown kind", run(Calling, 1), ev(12), run(Calling, 1), ""},
        {"negative kind", run(Armed), ev(-1), run(Armed), ""},
    };
    return all;
  }
}

class TestWaitCall : public QObject
{
  Q_OBJECT

private slots:
  // The row index is the only datum. The test function looks the case up again through cases().
  void step_follows_the_table_data()
  {
    QTest::addColumn<int>("row");
    for (int i = 0; i < static_cast<int>(cases().size()); ++i)
      QTest::newRow(cases()[i].name) << i;
  }
  // step changes r in place and returns the actions. Both are compared through describe, so only
  // the fields describe prints are checked.
  void step_follows_the_table()
  {
    QFETCH(int, row);
    auto const &c = cases()[row];
    Run r = c.before;
    Do const d = step(r, c.event);
    // actions is a char const * literal, so it is turned into a QString before comparing with
    // describe's result.
    QCOMPARE(describe(d), QString::fromLatin1(c.actions));
    QCOMPARE(describe(r), describe(c.after));
  }

  // A whole run as the window plays it: armed, his line heard, the reply
  // set up, six calls, listening, given up.
  void a_run_from_arming_to_no_answer()
  {
    // One Run is carried through every step, so each event sees the state the previous one left.
    Run r;
    QCOMPARE(describe(step(r, arming(armed()))),
             QString {"enableTx:4 after[Wait and Call: armed for K1ABC] show"});
    QVERIFY(step(r, lineEvent(Heard, his())).callNow);
    Event picked = ev(Picked);
    picked.txMessage = "K1ABC K9OWN -12";
    picked.dxCall = "K1ABC";
    // Picking his reply to someone else asks for EnableTxOnUnlessOn and leaves the run Armed.
    QCOMPARE(step(r, picked).enableTx, int {EnableTxOnUnlessOn});
    Event starts = ev(CallingStarts);
    starts.txEnabled = true;
    starts.transmitting = true;  // a CQ still on the air
    starts.hisLine = "W9XYZ K1ABC -10";
    // The CQ is still transmitting and no new message is pending, so this step sets skipCount
    // along with Calling.
    step(r, starts);
    QCOMPARE(r.state, int {Calling});
    // The first CallMade ends that CQ. It is not counted and shows no call line.
    QVERIFY(describe(step(r, ev(CallMade))).isEmpty());  // the CQ
    // The loop makes calls 1 to 5 of calls_total; each expected line reads "of 6", so calls_total
    // is 6 here. Each of these calls leaves Enable Tx alone and the run Calling.
    for (int call = 1; call < calls_total; ++call) {
      auto const d = step(r, ev(CallMade));
      QCOMPARE(d.linesBefore, QStringList {QString {"Wait and Call: call %1 of 6"}.arg(call)});
      QCOMPARE(d.enableTx, int {EnableTxNothing});
      QCOMPARE(r.state, int {Calling});
    }
    // The sixth call switches Enable Tx off and starts the listen timer. From then on the run only
    // waits.
    auto const sixth = step(r, ev(CallMade));
    QCOMPARE(sixth.enableTx, int {EnableTxOff});
    QVERIFY(sixth.startListenTimer);
    QCOMPARE(r.state, int {Listening});
    // No way back to calling: his line to another station is no new chance.
    QVERIFY(!step(r, lineEvent(Heard, his())).callNow);
    // The timeout ends the run, with its count still at 6.
    QVERIFY(step(r, ev(ListenTimeout)).stopped);
    QCOMPARE(r.state, int {Idle});
    // A new arming starts counting afresh.
    step(r, arming(armed()));
    QCOMPARE(describe(r), describe(run(Armed)));
  }

  // end() with the reason "why" in each state. An Idle run asks for nothing, and only Calling
  // without keep adds txOff.
  void end_of_a_run_data()
  {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("actions");
    QTest::newRow("idle") << int {Idle} << false << "";
    QTest::newRow("armed") << int {Armed} << false
                           << "stopped after[Wait and Call: ended - why] show";
    QTest::newRow("calling") << int {Calling} << false
                             << "stopped after[Wait and Call: ended - why] txOff show";
    QTest::newRow("calling, kept")
        << int {Calling} << true << "stopped after[Wait and Call: ended - why] show";
    QTest::newRow("listening") << int {Listening} << false
                               << "stopped after[Wait and Call: ended - why] show";
  }
  void end_of_a_run()
  {
    QFETCH(int, state);
    QFETCH(bool, keep);
    QFETCH(QString, actions);
    // The count of 3 and the set skip flag show that end() clears neither.
    Run r = run(state, 3, true);
    QCOMPARE(describe(end(r, "why", keep)), actions);
    // Only the state changes: the count and the armed context stay.
    Run expected = run(Idle, 3, true);
    QCOMPARE(describe(r), describe(expected));
  }

  // Each row gives whether the context still holds, the reason text when it does not, and whether
  // the DX call names another station.
  void context_rules_data()
  {
    QTest::addColumn<Arm>("now");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<QString>("broken");
    QTest::addColumn<bool>("another");
    QTest::newRow("same") << armed() << true << "" << false;
    // The /P suffix and lower case both count as the same base call, so the context still holds.
    QTest::newRow("portable is the same station") << armed("K1ABC/P") << true << "" << false;
    QTest::newRow("lower case is the same station") << armed("k1abc") << true << "" << false;
    QTest::newRow("another station") << armed("W1AW") << false << "another DX call: W1AW" << true;
    // An empty DX Call breaks the context but is not another station.
    QTest::newRow("empty") << armed("") << false << "DX Call empty" << false;
    QTest::newRow("AutoSeq off") << changed([](Arm &a) { a.autoSeq = false; }) << false
                                 << "AutoSeq off" << false;
    QTest::newRow("mode") << changed([](Arm &a) { a.mode = "JT65"; }) << false
                          << "another mode: JT65" << false;
    QTest::newRow("band") << changed([](Arm &a) { a.band = "6m"; }) << false << "another band: 6m"
                          << false;
    QTest::newRow("contest") << changed([](Arm &a) { a.contest = true; }) << false
                             << "a contest activity" << false;
    QTest::newRow("hopping") << changed([](Arm &a) { a.hopping = true; }) << false << "band hopping"
                             << false;
    QTest::newRow("SuperFox") << changed([](Arm &a) { a.superFox = true; }) << false
                              << "SuperFox mode" << false;
    // Call and mode both changed, and the reason names the call, so the call is checked before the
    // mode.
    QTest::newRow("call before mode") << changed([](Arm &a) {
      a.dxCall = "W1AW";
      a.mode = "FT4";
    }) << false << "another DX call: W1AW"
                                      << true;
    // Band and contest both changed, and the band is reported, so the band is checked before the
    // contest flag.
    QTest::newRow("band before contest") << changed([](Arm &a) {
      a.band = "40m";
      a.contest = true;
    }) << false << "another band: 40m" << false;
  }
  void context_rules()
  {
    QFETCH(Arm, now);
    QFETCH(bool, holds);
    QFETCH(QString, broken);
    QFETCH(bool, another);
    // Qualified because QFETCH declared the locals holds and broken, which hide the wait_call
    // functions of the same names.
    QCOMPARE(wait_call::holds(armed(), now), holds);
    QCOMPARE(wait_call::broken(armed(), now), broken);
    QCOMPARE(wait_call::another_station(armed(), now), another);
  }

  // The rows expect a message addressed to the DX call, after blanks, angle brackets and a
  // compound part are dropped on either side. A CQ, another call, an empty message or an empty DX
  // call gives false.
  void to_him_data()
  {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("dxCall");
    QTest::addColumn<bool>("toHim");
    QTest::newRow("report") << "K1ABC K9OWN -10"
                            << "K1ABC" << true;
    QTest::newRow("blanks around") << "  K1ABC K9OWN R-10 "
                                   << "K1ABC" << true;
    QTest::newRow("angle brackets") << "<K1ABC> K9OWN"
                                    << "K1ABC" << true;
    QTest::newRow("compound message, base call") << "K1ABC/P K9OWN"
                                                 << "K1ABC" << true;
    // A prefix on the DX call, as in VE3/K1ABC, still matches a message to K1ABC.
    QTest::newRow("compound DX call") << "K1ABC K9OWN"
                                      << "VE3/K1ABC" << true;
    QTest::newRow("CQ") << "CQ K9OWN FN42"
                        << "K1ABC" << false;
    QTest::newRow("another station") << "W1AW K9OWN -10"
                                     << "K1ABC" << false;
    QTest::newRow("empty message") << ""
                                   << "K1ABC" << false;
    QTest::newRow("only brackets") << "<> K9OWN"
                                   << "" << false;
    QTest::newRow("no DX call") << "K1ABC K9OWN"
                                << "" << false;
  }
  void to_him()
  {
    QFETCH(QString, message);
    QFETCH(QString, dxCall);
    QFETCH(bool, toHim);
    // Qualified because the slot to_him would otherwise be found instead of the namespace
    // function.
    QCOMPARE(wait_call::to_him(message, dxCall), toHim);
  }

  // Seconds since midnight and the period length in seconds. The rows fit seconds modulo twice the
  // period, truncated to whole seconds, compared with the period truncated. For example, FT4 at
  // 12:00:07 gives 43207 mod 15 = 7, which is not below 7, so it falls in the second period.
  void second_period_data()
  {
    QTest::addColumn<unsigned int>("seconds");
    QTest::addColumn<double>("period");
    QTest::addColumn<bool>("second");
    unsigned int const noon = 12 * 3600;
    QTest::newRow("FT8 12:00:00") << noon << 15.0 << false;
    QTest::newRow("FT8 12:00:14") << noon + 14 << 15.0 << false;
    QTest::newRow("FT8 12:00:15") << noon + 15 << 15.0 << true;
    QTest::newRow("FT8 12:00:29") << noon + 29 << 15.0 << true;
    QTest::newRow("FT8 12:00:30") << noon + 30 << 15.0 << false;
    QTest::newRow("FT4 12:00:06") << noon + 6 << 7.5 << false;
    QTest::newRow("FT4 12:00:07, 7.5 s truncated") << noon + 7 << 7.5 << true;
    QTest::newRow("FT4 12:00:14") << noon + 14 << 7.5 << true;
    QTest::newRow("FT4 12:00:15") << noon + 15 << 7.5 << false;
    // FT2: twice 3.75 truncates to 7, and 43203 mod 7 is 3, not below 3, so this is the second
    // period. 43207 mod 7 is 0, so that one is the first.
    QTest::newRow("FT2 3 s after the minute") << noon + 3 << 3.75 << true;
    QTest::newRow("FT2 7 s after the minute") << noon + 7 << 3.75 << false;
    // 86399 mod 30 is 29, so the day's last second falls in the second period.
    QTest::newRow("last second of the day") << 86399u << 15.0 << true;
    // A zero or negative period gives false rather than a division by zero.
    QTest::newRow("no period") << noon + 15 << 0.0 << false;
    QTest::newRow("negative period") << noon + 15 << -15.0 << false;
  }
  void second_period()
  {
    QFETCH(unsigned int, seconds);
    QFETCH(double, period);
    QFETCH(bool, second);
    // Qualified for the same reason as to_him: the slot shares the function's name.
    QCOMPARE(wait_call::second_period(seconds, period), second);
  }

  // Each text is "kind:value". Mode names must match exactly, with case, and WSPR-2 is not among
  // them. A QSO end needs RR73 or 73 as a whole word in upper case, so -73 and RRR do not count.
  void wait_reply_rules_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    QTest::newRow("mode FT8") << "mode:FT8" << true;
    QTest::newRow("mode FT4") << "mode:FT4" << true;
    QTest::newRow("mode FT2") << "mode:FT2" << true;
    QTest::newRow("mode JT65") << "mode:JT65" << true;
    QTest::newRow("mode JT9") << "mode:JT9" << true;
    QTest::newRow("mode T10") << "mode:T10" << true;
    QTest::newRow("mode JT9+JT65") << "mode:JT9+JT65" << true;
    QTest::newRow("mode MSK144") << "mode:MSK144" << true;
    QTest::newRow("mode WSPR-2") << "mode:WSPR-2" << false;
    QTest::newRow("mode ft8 lower case") << "mode:ft8" << false;
    QTest::newRow("mode empty") << "mode:" << false;
    QTest::newRow("ends: RR73") << "ends:K9OWN K1ABC RR73" << true;
    QTest::newRow("ends: 73") << "ends:K9OWN K1ABC 73" << true;
    QTest::newRow("ends: report") << "ends:K9OWN K1ABC R-10" << false;
    QTest::newRow("ends: rr73 lower case") << "ends:K9OWN K1ABC rr73" << false;
    QTest::newRow("ends: 73 glued to a word") << "ends:K9OWN K1ABC -73" << false;
    QTest::newRow("ends: RRR") << "ends:K9OWN K1ABC RRR" << false;
  }
  void wait_reply_rules()
  {
    QFETCH(QString, text);
    QFETCH(bool, result);
    // section splits at the first colon, and section(':', 1) keeps everything after it, so a value
    // that holds colons stays whole.
    auto const kind = text.section(':', 0, 0);
    auto const value = text.section(':', 1);
    if (kind == "mode")
      QCOMPARE(wait_reply::mode_has_it(value), result);
    else
      QCOMPARE(wait_reply::ends_qso(value), result);
  }

  // The windows are eight periods in milliseconds: 15 s × 8 × 1000 = 120000, 7.5 s gives 60000,
  // 3.75 s gives 30000 and 60 s gives 480000.
  void wait_reply_window_data()
  {
    QTest::addColumn<double>("period");
    QTest::addColumn<int>("ms");
    QTest::newRow("FT8") << 15.0 << 120000;
    QTest::newRow("FT4") << 7.5 << 60000;
    QTest::newRow("FT2") << 3.75 << 30000;
    QTest::newRow("JT65") << 60.0 << 480000;
  }
  void wait_reply_window()
  {
    QFETCH(double, period);
    QFETCH(int, ms);
    QCOMPARE(wait_reply::window_ms(period), ms);
  }
};

// Runs the slots without creating any application object, so nothing tested here can depend on an
// event loop or timers.
QTEST_APPLESS_MAIN(TestWaitCall)
#include "tst_wait_call.moc"
