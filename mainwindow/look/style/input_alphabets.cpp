// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/look/style/input_alphabets.h"

namespace input_alphabets
{
  namespace
  {
    // The case-insensitive option lets each letter range also match the other case.
    QRegularExpression make(char const *pattern, bool case_insensitive = false)
    {
      return QRegularExpression {QString::fromLatin1(pattern),
                                 case_insensitive ? QRegularExpression::CaseInsensitiveOption
                                                  : QRegularExpression::NoPatternOption};
    }
  }

  QRegularExpression const &message()
  {
    // Each accessor builds its expression once, on its first call, and returns that same object
    // afterwards.
    static auto const re = make("[- @A-Za-z0-9+./?#<>]*");
    return re;
  }

  QRegularExpression const &message_spec()
  {
    // This differs from message only by the added ';'.
    static auto const re = make("[- @A-Za-z0-9+./?#<>;]*");
    return re;
  }

  QRegularExpression const &wanted_call()
  {
    static auto const re = make("[A-Za-z0-9/,]*");
    return re;
  }

  QRegularExpression const &wanted_country()
  {
    // This is the wanted_call alphabet plus '*'.
    static auto const re = make("[A-Za-z0-9/,*]*");
    return re;
  }

  QRegularExpression const &wanted_grid()
  {
    // Every grid must end with a comma: "FN42,EM10," matches whole, while "FN42" is only the start
    // of a match. Lower case such as "fn42," is accepted too.
    static auto const re = make("([a-r]{2,2}[0-9]{2,2}[,]{1,1})*", true);
    return re;
  }

  QRegularExpression const &cq_direction()
  {
    // This takes zero to four letters, in either case.
    static auto const re = make("[a-z]{0,4}", true);
    return re;
  }

  QRegularExpression const &dx_call()
  {
    static auto const re = make("[A-Za-z0-9/]*");
    return re;
  }

  QRegularExpression const &dx_grid()
  {
    static auto const re = make("[A-Ra-r]{2,2}[0-9]{2,2}[A-Xa-x]{2,2}[0-9]{2,2}[A-Xa-x]{2,2}");
    return re;
  }

  QRegularExpression const &words()
  {
    // The expression is anchored at the start. In "CQ K1ABC FN42", "CQ K1" cannot form the CQ
    // prefix, so word1 = "CQ", word2 = "K1ABC" and word3 = "FN42". word4 accepts OOO or a
    // four-character grid, but the lookahead refuses RR73.
    static auto const re = make(
        R"(^(?:(?<word1>(?:CQ|DE|QRZ)(?:\s?DX|\s(?:[A-Z]{2}|\d{3}))|[A-Z0-9/]+)\s)(?:(?<word2>[A-Z0-9/]+)(?:\s(?<word3>[-+A-Z0-9]+)(?:\s(?<word4>(?:OOO|(?!RR73)[A-R]{2}[0-9]{2})))?)?)?)");
    return re;
  }
}
