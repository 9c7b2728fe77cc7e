// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SUPPORT_TEXT_H
#define KOVA_TESTS_SUPPORT_TEXT_H

#include <QString>

#include <cstddef>
#include <string>

// The fixed-length, blank-padded texts of the message coders.
namespace test_support
{
  // s cut or blank-padded to n characters.
  std::string pad(std::string const &s, std::size_t n = 13);
  QString padded(QString const &s, int n = 22);
}

#endif
