// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/tx_check.h"

#include <cstdint>
#include <string>

#include <QRegularExpression>
#include <QStringList>

#include "decodes/qsohistory.h"
#include "lib/ft8v2/genft8.h"
#include "lib/jt/gen9.h"
#include "mainwindow/station/std_messages.h"

namespace
{
  QString const green = QStringLiteral("#7bff7b");
  QString const yellow = QStringLiteral("#ffff00");
  QString const white = QStringLiteral("#ffffff");

  // The first 37 Latin-1 characters, blank-padded.
  std::string text37(QString const &text)
  {
    // Upper-cased, taken as Latin-1, cut to 37 characters, then padded with blanks; "CQ K1ABC
    // FN42" (13 characters) becomes those 13 followed by 24 blanks.
    std::string s = text.toUpper().toLatin1().left(37).toStdString();
    s.resize(37, ' ');
    return s;
  }
}

bool tx_check::same_word(QString const &a, QString const &b)
{
  if (a == b)
    return true;
  auto const bracketed = [](QString const &w) {
    return w.startsWith(QLatin1Char('<')) && w.endsWith(QLatin1Char('>'));
  };
  // Any two bracketed words match whatever is inside them. The typed word needs at least one
  // character between its brackets, while the echoed word may be a bare "<>".
  if (a.size() > 2 && bracketed(a) && b.size() >= 2 && bracketed(b))
    return true;
  // An optional R, a sign and one or two digits. Two reports match when their R parts agree and
  // their signed values are equal: "R-07" and "R-7" both give R and -7, so they match; "R-07" and
  // "-07" do not. "+0" and "-0" both come to 0.
  static QRegularExpression const report {QStringLiteral("^(R?)([+-])(\\d{1,2})$")};
  auto const ma = report.match(a);
  auto const mb = report.match(b);
  if (!ma.hasMatch() || !mb.hasMatch() || ma.captured(1) != mb.captured(1))
    return false;
  auto const value = [](QRegularExpressionMatch const &m) {
    int const n = m.captured(3).toInt();
    return m.captured(2) == QLatin1String("-") ? -n : n;
  };
  return value(ma) == value(mb);
}

tx_check::Result tx_check::of(QString const &typed, int i3, int n3, QString const &echo)
{
  Result r;
  // Simplified before any test, so extra blanks in the echo never count as a change.
  r.text = echo.simplified();
  if (r.text.isEmpty() || r.text.startsWith(QLatin1String("*** bad message ***"))) {
    r.kind = cannot_send;
    return r;
  }
  // The typed words are upper-cased, but the echoed ones are not; same_word then compares them as
  // they are.
  auto const words = typed.toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  auto const echoed = r.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.size() != echoed.size()) {
    r.kind = changed;
    return r;
  }
  for (int i = 0; i < words.size(); ++i)
    if (!same_word(words.at(i), echoed.at(i))) {
      r.kind = changed;
      return r;
    }
  // The coder sets i3 and n3; both 0 means the words came back as sent but packed as free text.
  r.kind = i3 == 0 && n3 == 0 ? as_free_text : as_typed;
  return r;
}

tx_check::Result txCheck77(QString const &text)
{
  QString typed = text;
  // " ^" marks are dropped before packing, so the word comparison never sees them either.
  typed.remove(QStringLiteral(" ^"));
  int i3 = -1;
  int n3 = -1;
  std::string sent;
  int8_t bits[77] {};
  int tones[79] {};
  // i3 and n3 start at -1 and are filled by the coder. The 0 selects its check form, so the tones
  // and bits made here go unused.
  genft8(text37(typed), i3, n3, 0, sent, bits, tones);
  // The coder's text may carry a NUL; the echo ends at the first one.
  auto const nul = sent.find('\0');
  if (nul != std::string::npos)
    sent.resize(nul);
  return tx_check::of(typed, i3, n3, QString::fromLatin1(sent.c_str()));
}

tx_check::FieldVerdict tx_check::field_verdict(QString const &text, QString const &mode)
{
  FieldVerdict v;
  if (messages_77bit(mode)) {
    // MSK144 short-form texts are judged only by sh_sendable. There is no echo, so shown.text
    // stays empty.
    if (mode == QLatin1String("MSK144") && msk144::sh_form(text))
      v.shown.kind = msk144::sh_sendable(text) ? as_typed : cannot_send;
    else
      v.shown = txCheck77(text);
    // Bad for anything but as_typed, free text included.
    v.bad = v.shown.kind != as_typed;
    return v;
  }
  std::string sent;
  int tones[85] {};
  int type = 0;
  // Other modes pack only the first 22 characters. Only type 6 marks the text bad, and shown stays
  // as_typed with empty text.
  gen9(text37(text).substr(0, 22), 1, sent, tones, type);
  v.bad = type == 6;
  return v;
}

tx_check::TypedVerdict tx_check::typed_verdict(TypedInput const &in)
{
  TypedVerdict v;
  static QRegularExpression const marks {QStringLiteral("[@#&^]")};
  // Marked or empty texts stop here. The free-text field keeps its style (empty colour), any other
  // field turns white, and neither the check note nor msgtype follows.
  if (in.text.contains(marks) || in.text.isEmpty()) {
    if (!in.freeText)
      v.colour = white;
    return v;
  }
  // A structured message is green and done; anything else is coloured by
  // its length and then marked as msgtype marks it.
  bool standard = in.standard;
  if (in.freeText) {
    v.showCheck = true;
    if (in.messages77)
      standard = in.check.kind == as_typed;
  }
  if (standard) {
    v.colour = green;
    return v;
  }
  v.runMsgtype = true;
  bool const freeText77 = in.freeText && in.messages77 && in.check.kind == as_free_text;
  // 77-bit free text that the coder changed or cannot send is yellow whatever its length.
  // Otherwise, 13 characters or fewer is green and 14 or more is yellow.
  if (in.freeText && in.messages77 && !freeText77)
    v.colour = yellow;
  else
    v.colour = in.text.size() <= 13 ? green : yellow;
  return v;
}
