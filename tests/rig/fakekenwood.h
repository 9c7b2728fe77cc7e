// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_RIG_FAKEKENWOOD_H
#define KOVA_TESTS_RIG_FAKEKENWOOD_H

#include <atomic>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

#include "tests/support/modem_lines.h"

// A radio on a serial port that speaks the Kenwood TS-2000's CAT commands,
// as Hamlib's own back end in the program's process drives it: the test's
// end of a pseudo-terminal, answered on a thread of its own. It keeps the
// dial, the mode and whether the transmitter is keyed; a command it does not
// know is answered "?;" as the radio does.
class FakeKenwood
{
public:
  FakeKenwood()
  {
    if (m_terminal.isValid())
      m_thread = std::thread {[this] { run(); }};
  }
  ~FakeKenwood()
  {
    m_stop = true;
    if (m_thread.joinable())
      m_thread.join();
  }
  FakeKenwood(FakeKenwood const &) = delete;
  FakeKenwood &operator=(FakeKenwood const &) = delete;

  bool isValid() const { return m_terminal.isValid(); }
  QString port() const { return m_terminal.path(); }
  // Keyed by CAT; a line of its interface keys it too, not counted here.
  bool keyed() const
  {
    std::lock_guard<std::mutex> const lock {m_mutex};
    return m_tx;
  }
  // The DTR and RTS lines of this port key the transmitter as well, and the
  // radio then reports itself transmitting, as one wired to it does.
  void keyed_by_lines_of(QString const &port)
  {
    std::lock_guard<std::mutex> const lock {m_mutex};
    m_linePort = port;
  }
  // The keying commands the radio was sent, in order ("TX", "TX1", "RX").
  QStringList keying() const
  {
    std::lock_guard<std::mutex> const lock {m_mutex};
    return m_keying;
  }

private:
  void run()
  {
    QByteArray pending;
    while (!m_stop) {
      pollfd wait {m_terminal.master(), POLLIN, 0};
      if (::poll(&wait, 1, 50) <= 0)
        continue;
      char buffer[256];
      auto const n = ::read(m_terminal.master(), buffer, sizeof buffer);
      if (n <= 0)
        continue;
      pending.append(buffer, static_cast<int>(n));
      for (int end = pending.indexOf(';'); end >= 0; end = pending.indexOf(';')) {
        auto const command = pending.left(end);
        pending.remove(0, end + 1);
        auto const reply = answer(command);
        if (!reply.isEmpty())
          ::write(m_terminal.master(), reply.constData(), static_cast<size_t>(reply.size()));
      }
    }
  }

  QByteArray answer(QByteArray const &command)
  {
    std::lock_guard<std::mutex> const lock {m_mutex};
    auto const number = [](qint64 value, int width) {
      return QByteArray::number(value).rightJustified(width, '0');
    };
    if ("ID" == command)
      return "ID019;";
    if ("PS" == command)
      return "PS1;";
    if ("AI" == command)
      return "AI0;";
    if (command.startsWith("AI") || command.startsWith("PS"))
      return {};
    if ("FA" == command || "FB" == command)
      return command + number("FA" == command ? m_vfoA : m_vfoB, 11) + ';';
    if (QRegularExpression {"^F[AB][0-9]{11}$"}.match(QString::fromLatin1(command)).hasMatch()) {
      ("FA" == command.left(2) ? m_vfoA : m_vfoB) = command.mid(2).toLongLong();
      return {};
    }
    if ("MD" == command)
      return "MD" + QByteArray::number(m_mode) + ';';
    if (QRegularExpression {"^MD[1-9]$"}.match(QString::fromLatin1(command)).hasMatch()) {
      m_mode = command.mid(2).toInt();
      return {};
    }
    if ("FR" == command || "FT" == command)
      return command + "0;";
    if (QRegularExpression {"^F[RT][01]$"}.match(QString::fromLatin1(command)).hasMatch())
      return {};
    if ("TX" == command.left(2) && command.size() <= 3) {
      m_tx = true;
      m_keying << QString::fromLatin1(command);
      return {};
    }
    if ("RX" == command) {
      m_tx = false;
      m_keying << QString::fromLatin1(command);
      return {};
    }
    if ("IF" == command) {
      bool const transmitting =
          m_tx || (!m_linePort.isEmpty() &&
                   (test_support::ModemLines::of(m_linePort) & (TIOCM_DTR | TIOCM_RTS)));
      // frequency, step, RIT/XIT offset, RIT, XIT, memory bank and channel,
      // TX/RX, mode, VFO, scan, split, tone, tone number, shift
      return "IF" + number(m_vfoA, 11) + "     " + "+0000" + "000" + "00" +
             (transmitting ? "1" : "0") + QByteArray::number(m_mode) + "0" + "0" + "0" + "0" +
             "00" + "0" + ';';
    }
    return "?;";
  }

  test_support::PseudoTerminal m_terminal;
  std::thread m_thread;
  std::atomic<bool> m_stop {false};
  mutable std::mutex m_mutex;
  qint64 m_vfoA {14074000};
  qint64 m_vfoB {14074000};
  int m_mode {2};
  bool m_tx {false};
  QString m_linePort;
  QStringList m_keying;
};

#endif
