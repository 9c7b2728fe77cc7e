// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SUPPORT_MODEM_LINES_H
#define KOVA_TESTS_SUPPORT_MODEM_LINES_H

#include <QString>

namespace test_support
{
  // A pseudo-terminal standing in for a serial port: the program opens the
  // slave by its path, the test holds the master (raw, non-blocking).
  class PseudoTerminal
  {
  public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(PseudoTerminal const &) = delete;
    PseudoTerminal &operator=(PseudoTerminal const &) = delete;

    bool isValid() const { return m_master >= 0; }
    QString path() const { return m_path; }
    int master() const { return m_master; }

  private:
    int m_master {-1};
    int m_slave {-1};
    QString m_path;
  };

  // A serial port's DTR and RTS lines on a pseudo-terminal. Linux keeps no
  // modem lines on a pseudo-terminal (TIOCMGET, TIOCMBIS and TIOCMBIC fail
  // there with ENOTTY), so while one of these lives, those requests on a
  // pseudo-terminal of this process are answered from a register per
  // terminal, as a serial port's driver would; every other request, and
  // every other device, goes to the kernel as ever. Without one, setting a
  // line on a pseudo-terminal fails as it does on the real system. The test
  // program links this in, so that it stands before the C library for
  // Hamlib too.
  //
  // One per process at a time.
  class ModemLines
  {
  public:
    ModemLines();
    ~ModemLines();
    ModemLines(ModemLines const &) = delete;
    ModemLines &operator=(ModemLines const &) = delete;

    // The lines (TIOCM_DTR, TIOCM_RTS, ...) of the terminal at path as
    // last set; 0 before anything set them.
    static int of(QString const &path);
    // How many times a request set or cleared a line of that terminal.
    static int changes(QString const &path);
  };
}

#endif
