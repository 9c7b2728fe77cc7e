// SPDX-License-Identifier: GPL-3.0-or-later
// Every way to key the transmitter the radio page offers, with every kind
// of rig it offers, each against a real peer: push-to-talk either keys for
// real (the peer's own state, or the modem line of the serial port, says
// so), or is refused with a reason the operator is told, and is never shown
// keyed when nothing was keyed. VOX sends nothing: the radio keys on its
// audio.

#include <memory>

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "tests/rig/fakedxlab.h"
#include "tests/rig/fakehrd.h"
#include "tests/rig/fakekenwood.h"
#include "tests/rig/faketciserver.h"
#include "tests/rig/rigbridge.h"
#include "tests/rig/rigctld.h"
#include "tests/support/modem_lines.h"

using TF = TransceiverFactory;
using State = Transceiver::TransceiverState;

namespace
{
  // The kinds of rig the radio page offers; the network daemon twice, with
  // and without a push-to-talk of its own radio.
  enum class Kind
  {
    none,
    hamlib,
    daemon,
    daemon_without_ptt,
    tci,
    hrd,
    commander
  };

  // What a request for push-to-talk must do.
  enum class Outcome
  {
    by_cat,   // the rig's own keying
    by_line,  // the serial port's line
    by_vox,   // nothing sent: the radio keys on its audio
    refused   // a failure with a reason, nothing keyed
  };

  struct Row
  {
    Kind kind;
    char const *name;
  };

  Row const kinds[] = {{Kind::none, "None"},
                       {Kind::hamlib, "Hamlib in-process (Kenwood TS-2000)"},
                       {Kind::daemon, "Hamlib NET rigctl"},
                       {Kind::daemon_without_ptt, "Hamlib NET rigctl, radio without PTT"},
                       {Kind::tci, "TCI Client RX1"},
                       {Kind::hrd, "Ham Radio Deluxe"},
                       {Kind::commander, "DX Lab Suite Commander"}};

  struct Method
  {
    TF::PTTMethod method;
    char const *name;
  };

  Method const methods[] = {{TF::PTT_method_VOX, "VOX"},
                            {TF::PTT_method_CAT, "CAT"},
                            {TF::PTT_method_DTR, "DTR"},
                            {TF::PTT_method_RTS, "RTS"}};

  // What each pair must do, and the reason told when it is refused.
  std::pair<Outcome, QString> expected(Kind kind, TF::PTTMethod method)
  {
    QString const no_cat {"this rig cannot key by CAT: choose another PTT method"};
    QString const tci_cat {"TCI should use PTT via CAT"};
    if (Kind::tci == kind)
      return TF::PTT_method_CAT == method ? std::make_pair(Outcome::by_cat, QString {})
                                          : std::make_pair(Outcome::refused, tci_cat);
    switch (method) {
    case TF::PTT_method_VOX:
      return {Outcome::by_vox, {}};
    case TF::PTT_method_CAT:
      if (Kind::none == kind || Kind::daemon_without_ptt == kind)
        return {Outcome::refused, no_cat};
      return {Outcome::by_cat, {}};
    default:
      return {Outcome::by_line, {}};
    }
  }
}

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Outcome)

class TestPttKeying : public QObject
{
  Q_OBJECT

  QTemporaryDir m_data;
  std::unique_ptr<TF> m_factory;

private slots:
  void initTestCase()
  {
    QVERIFY(m_data.isValid());
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_data.path().toLocal8Bit());
    register_rig_types();
    m_factory = std::make_unique<TF>();
    QVERIFY(m_factory->supported_transceivers().contains("Kenwood TS-2000"));
  }

  void every_method_with_every_rig_data()
  {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("method");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("reason");
    for (auto const &kind : kinds) {
      for (auto const &method : methods) {
        auto const [outcome, reason] = expected(kind.kind, method.method);
        QTest::addRow("%s, %s", kind.name, method.name)
            << kind.kind << int {method.method} << outcome << reason;
      }
    }
  }

  void every_method_with_every_rig()
  {
    QFETCH(Kind, kind);
    QFETCH(int, method);
    QFETCH(Outcome, outcome);
    QFETCH(QString, reason);
    bool const daemon_kind = Kind::daemon == kind || Kind::daemon_without_ptt == kind;
    if (daemon_kind && QStandardPaths::findExecutable("rigctld").isEmpty())
      QSKIP("rigctld is not installed");

    // Descriptor 0 is a file of the program's own here (as stdin is): a rig
    // closing its ports must leave it open.
    int const null_file = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    QVERIFY(null_file >= 0);
    QVERIFY(::dup2(null_file, 0) == 0);
    ::close(null_file);
    test_support::ModemLines modem_lines;
    test_support::PseudoTerminal ptt_line;
    QVERIFY(ptt_line.isValid());
    int const line = TF::PTT_method_DTR == method ? TIOCM_DTR : TIOCM_RTS;

    TF::ParameterPack params;
    params.ptt_type = static_cast<TF::PTTMethod>(method);
    params.ptt_port = ptt_line.path();
    params.poll_interval = 0;  // every 500 ms

    // The peer of each kind, and what it says about keying: whether it is
    // keyed now, and whether any keying command ever reached it.
    std::function<bool()> peer_keyed = [] { return false; };
    std::function<bool()> keying_sent = [] { return false; };
    std::unique_ptr<FakeKenwood> kenwood;
    std::unique_ptr<rig_test::Rigctld> daemon;
    std::unique_ptr<rig_test::CommandTap> tap;
    std::unique_ptr<FakeTciServer> tci;
    std::unique_ptr<FakeHrd> hrd;
    std::unique_ptr<FakeDxLab> commander;
    switch (kind) {
    case Kind::none:
      params.rig_name = "None";
      break;
    case Kind::hamlib:
      kenwood = std::make_unique<FakeKenwood>();
      QVERIFY(kenwood->isValid());
      params.rig_name = "Kenwood TS-2000";
      params.serial_port = kenwood->port();
      params.baud = 9600;
      kenwood->keyed_by_lines_of(ptt_line.path());
      peer_keyed = [&] { return kenwood->keyed(); };
      keying_sent = [&] { return !kenwood->keying().filter(QRegularExpression {"^TX"}).isEmpty(); };
      break;
    case Kind::daemon:
    case Kind::daemon_without_ptt:
      daemon = std::make_unique<rig_test::Rigctld>();
      daemon->ptt_by_cat = Kind::daemon == kind;
      QVERIFY(daemon->start());
      tap = std::make_unique<rig_test::CommandTap>(daemon->port());
      QVERIFY(tap->listening());
      params.rig_name = "Hamlib NET rigctl";
      params.network_port = tap->address();
      peer_keyed = [&] { return "1" == daemon->ask({"t"}); };
      keying_sent = [&] {
        return !tap->lines()
                    .filter(QRegularExpression {R"(^\+?\\?(T|set_ptt)\b.* [1-3]$)"})
                    .isEmpty();
      };
      break;
    case Kind::tci:
      tci = std::make_unique<FakeTciServer>();
      QVERIFY(tci->listen());
      params.rig_name = "TCI Client RX1";
      params.tci_port = tci->address();
      peer_keyed = [&] { return tci->profile.trx; };
      keying_sent = [&] { return tci->received.filter("trx:0,true").size() > 0; };
      break;
    case Kind::hrd:
      hrd = std::make_unique<FakeHrd>();
      hrd->buttons = QStringList {"TX", "Spl On", "Spl Off"};
      hrd->add_dropdown("Main Mode", {"USB", "LSB", "CW", "DATA-U"}, "USB");
      hrd->add_dropdown("Sub Mode", {"USB", "LSB", "CW", "DATA-U"}, "USB");
      QVERIFY(hrd->listen());
      params.rig_name = "Ham Radio Deluxe";
      params.network_port = hrd->address();
      peer_keyed = [&] { return hrd->pressed.value("TX"); };
      keying_sent = [&] { return hrd->commands().filter("set button-select TX 1").size() > 0; };
      break;
    case Kind::commander:
      commander = std::make_unique<FakeDxLab>();
      QVERIFY(commander->listen());
      params.rig_name = "DX Lab Suite Commander";
      params.network_port = commander->address();
      peer_keyed = [&] { return commander->tx; };
      keying_sent = [&] { return commander->received.filter("CmdTX").size() > 0; };
      break;
    }

    RigBridge bridge {*m_factory};
    if (bridge.open(params)) {
      // On line, or refused at the start.
      QVERIFY2(RigBridge::wait_for(
                   [&] {
                     return !bridge.failures.isEmpty() ||
                            (!bridge.updates.isEmpty() && bridge.updates.last().online);
                   },
                   15000),
               bridge.seen().constData());
    }
    if (bridge.failures.isEmpty()) {
      bridge.set(wanted(14074000, Transceiver::UNK, 0, true));
      QVERIFY2(RigBridge::wait_for(
                   [&] {
                     return !bridge.failures.isEmpty() ||
                            (!bridge.updates.isEmpty() && bridge.updates.last().ptt);
                   },
                   15000),
               bridge.seen().constData());
    }

    bool shown_keyed {false};
    for (auto const &update : bridge.updates)
      shown_keyed |= update.ptt;
    bool const line_up = test_support::ModemLines::of(ptt_line.path()) & line;
    switch (outcome) {
    case Outcome::refused:
      QVERIFY2(!bridge.failures.isEmpty(), bridge.seen().constData());
      QVERIFY2(bridge.failures.first().contains(reason), qPrintable(bridge.failures.first()));
      QVERIFY2(!bridge.failures.first().contains("may still be keyed"),
               qPrintable(bridge.failures.first()));
      QVERIFY(!shown_keyed);
      QVERIFY(!keying_sent());
      QVERIFY(!line_up);
      break;
    case Outcome::by_cat:
      QVERIFY2(bridge.failures.isEmpty(), qPrintable(bridge.failures.join('\n')));
      QVERIFY(shown_keyed);
      QTRY_VERIFY_WITH_TIMEOUT(peer_keyed(), 5000);
      QVERIFY(!line_up);
      break;
    case Outcome::by_line:
      QVERIFY2(bridge.failures.isEmpty(), qPrintable(bridge.failures.join('\n')));
      QVERIFY(shown_keyed);
      QVERIFY(line_up);
      // Polls of the keyed rig past their grace after the command: it stays
      // keyed, whatever a daemon's radio that the line does not key says.
      QTest::qWait(3500);
      QVERIFY2(bridge.failures.isEmpty(), qPrintable(bridge.failures.join('\n')));
      QVERIFY2(bridge.updates.last().ptt, bridge.seen().constData());
      QVERIFY(test_support::ModemLines::of(ptt_line.path()) & line);
      QVERIFY(!keying_sent());
      QVERIFY(!peer_keyed());
      break;
    case Outcome::by_vox:
      QVERIFY2(bridge.failures.isEmpty(), qPrintable(bridge.failures.join('\n')));
      QVERIFY(shown_keyed);
      QVERIFY(!keying_sent());
      QVERIFY(!peer_keyed());
      QCOMPARE(test_support::ModemLines::changes(ptt_line.path()), 0);
      break;
    }

    if (Outcome::refused != outcome) {
      bridge.set(wanted(14074000, Transceiver::UNK, 0, false));
      QVERIFY2(bridge.wait_state([](State const &s) { return !s.ptt; }, 15000),
               bridge.seen().constData());
      QTRY_VERIFY_WITH_TIMEOUT(!peer_keyed(), 5000);
      QVERIFY(!(test_support::ModemLines::of(ptt_line.path()) & line));
      QVERIFY2(bridge.failures.isEmpty(), qPrintable(bridge.failures.join('\n')));
    }
    bridge.close();
    QCOMPARE(QFileInfo {"/proc/self/fd/0"}.symLinkTarget(), QStringLiteral("/dev/null"));
  }
};

QTEST_MAIN(TestPttKeying)
#include "tst_ptt_keying.moc"
