// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/std_messages.h"

#include <algorithm>
#include <array>

#include <QRegularExpression>
#include <QStringList>

#include "core/radio.h"
#include "core/textrules.h"
#include "mainwindow/station/decode_road.h"

namespace
{
  // The add-on prefixes of the 72-bit coding, as the operator's help lists
  // them; sorted here once for the look-up.
  constexpr std::array<char const *, 339> add_on_prefixes {
      "1A",   "1S",   "3A",   "3B6",  "3B8",  "3B9",  "3C",   "3C0",  "3D2",  "3D2C", "3D2R",
      "3DA",  "3V",   "3W",   "3X",   "3Y",   "3YB",  "3YP",  "4J",   "4L",   "4S",   "4U1I",
      "4U1U", "4W",   "4X",   "5A",   "5B",   "5H",   "5N",   "5R",   "5T",   "5U",   "5V",
      "5W",   "5X",   "5Z",   "6W",   "6Y",   "7O",   "7P",   "7Q",   "7X",   "8P",   "8Q",
      "8R",   "9A",   "9G",   "9H",   "9J",   "9K",   "9L",   "9M2",  "9M6",  "9N",   "9Q",
      "9U",   "9V",   "9X",   "9Y",   "A2",   "A3",   "A4",   "A5",   "A6",   "A7",   "A9",
      "AP",   "BS7",  "BV",   "BV9",  "BY",   "C2",   "C3",   "C5",   "C6",   "C9",   "CE",
      "CE0X", "CE0Y", "CE0Z", "CE9",  "CM",   "CN",   "CP",   "CT",   "CT3",  "CU",   "CX",
      "CY0",  "CY9",  "D2",   "D4",   "D6",   "DL",   "DU",   "E3",   "E4",   "E5",   "EA",
      "EA6",  "EA8",  "EA9",  "EI",   "EK",   "EL",   "EP",   "ER",   "ES",   "ET",   "EU",
      "EX",   "EY",   "EZ",   "F",    "FG",   "FH",   "FJ",   "FK",   "FKC",  "FM",   "FO",
      "FOA",  "FOC",  "FOM",  "FP",   "FR",   "FRG",  "FRJ",  "FRT",  "FT5W", "FT5X", "FT5Z",
      "FW",   "FY",   "M",    "MD",   "MI",   "MJ",   "MM",   "MU",   "MW",   "H4",   "H40",
      "HA",   "HB",   "HB0",  "HC",   "HC8",  "HH",   "HI",   "HK",   "HK0",  "HK0M", "HL",
      "HM",   "HP",   "HR",   "HS",   "HV",   "HZ",   "I",    "IS",   "IS0",  "J2",   "J3",
      "J5",   "J6",   "J7",   "J8",   "JA",   "JDM",  "JDO",  "JT",   "JW",   "JX",   "JY",
      "K",    "KC4",  "KG4",  "KH0",  "KH1",  "KH2",  "KH3",  "KH4",  "KH5",  "KH5K", "KH6",
      "KH7",  "KH8",  "KH9",  "KL",   "KP1",  "KP2",  "KP4",  "KP5",  "LA",   "LU",   "LX",
      "LY",   "LZ",   "OA",   "OD",   "OE",   "OH",   "OH0",  "OJ0",  "OK",   "OM",   "ON",
      "OX",   "OY",   "OZ",   "P2",   "P4",   "PA",   "PJ2",  "PJ7",  "PY",   "PY0F", "PT0S",
      "PY0T", "PZ",   "R1F",  "R1M",  "S0",   "S2",   "S5",   "S7",   "S9",   "SM",   "SP",
      "ST",   "SU",   "SV",   "SVA",  "SV5",  "SV9",  "T2",   "T30",  "T31",  "T32",  "T33",
      "T5",   "T7",   "T8",   "T9",   "TA",   "TF",   "TG",   "TI",   "TI9",  "TJ",   "TK",
      "TL",   "TN",   "TR",   "TT",   "TU",   "TY",   "TZ",   "UA",   "UA2",  "UA9",  "UK",
      "UN",   "UR",   "V2",   "V3",   "V4",   "V5",   "V6",   "V7",   "V8",   "VE",   "VK",
      "VK0H", "VK0M", "VK9C", "VK9L", "VK9M", "VK9N", "VK9W", "VK9X", "VP2E", "VP2M", "VP2V",
      "VP5",  "VP6",  "VP6D", "VP8",  "VP8G", "VP8H", "VP8O", "VP8S", "VP9",  "VQ9",  "VR",
      "VU",   "VU4",  "VU7",  "XE",   "XF4",  "XT",   "XU",   "XW",   "XX9",  "XZ",   "YA",
      "YB",   "YI",   "YJ",   "YK",   "YL",   "YN",   "YO",   "YS",   "YU",   "YV",   "YV0",
      "Z2",   "Z3",   "ZA",   "ZB",   "ZC4",  "ZD7",  "ZD8",  "ZD9",  "ZF",   "ZK1N", "ZK1S",
      "ZK2",  "ZK3",  "ZL",   "ZL7",  "ZL8",  "ZL9",  "ZP",   "ZS",   "ZS8",
  };

  // The single-character add-ons after a slash that the 72-bit coding carries; short_list compares
  // the part after the first slash against them.
  constexpr std::array<char const *, 12> add_on_suffixes {"P", "0", "1", "2", "3", "4",
                                                          "5", "6", "7", "8", "9", "A"};

  // A linear scan with an exact, case-sensitive match, so "dl" does not match "DL"; no entry is
  // empty, so an empty text never matches.
  template <std::size_t N>
  bool listed(std::array<char const *, N> const &list, QString const &text)
  {
    return std::any_of(list.begin(), list.end(),
                       [&text](char const *entry) { return text == QLatin1String(entry); });
  }

  // ASCII letters of either case only; digits and accented letters fail, which keeps a directed-CQ
  // word such as "DX1" out of the 77-bit branch of cq_word.
  bool is_letter(QChar c)
  {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
  }
}

// "%+2.2d" always writes the sign, and its precision gives at least two digits: 0 gives "+00", -7
// gives "-07", 123 gives "+123".
QString std_messages::report_text(int report)
{
  return QString::asprintf("%+2.2d", report);
}

// Each report falls into a band and moves to that band's value: -10 gives -3, 1 gives 0, 5 gives
// 6, 12 gives 13, 30 gives 16. These seven values are the reports sh_sendable accepts.
int std_messages::msk_short_report(int r)
{
  if (r <= -2)
    return -3;
  if (r <= 1)
    return 0;
  if (r <= 4)
    return 3;
  if (r <= 7)
    return 6;
  if (r <= 11)
    return 10;
  if (r <= 14)
    return 13;
  return 16;
}

// Surrounding blanks are dropped first. "-07" reads as -7, while empty or non-numeric text reads
// as 0, so a missing report is written as "+00" in the 77-bit set.
int std_messages::report_value(QString const &text)
{
  return text.trimmed().toInt(nullptr, 10);
}

// Outside a contest and without grid exchange nothing blocks. Otherwise only the first four
// characters of the grid are checked.
bool std_messages::no_grid_to_exchange(bool contestActive, bool gridExchange, QString const &myGrid)
{
  if (!contestActive && !gridExchange)
    return false;
  return !gridOK(myGrid.left(4));
}

// The check matches whole words only and looks at no more than the first four words: "K1ABC DL1XYZ
// RR73" has no match, "K1ABC DL1XYZ 73" has one, and a "73" in the fifth word is ignored.
bool std_messages::is_autoseq_73(QString const &message)
{
  auto const words = message.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (int i = 0; i < std::min(4, static_cast<int>(words.size())); ++i) {
    auto const &w = words.at(i);
    if (w == QLatin1String("73") || w == QLatin1String("TNX") || w == QLatin1String("TKS") ||
        w == QLatin1String("TU"))
      return true;
  }
  return false;
}

// Without a slash, prefix and suffix are both the whole call, so a plain call matches only if it
// equals a listed entry. Otherwise the text is split at the first slash: "DL/K1ABC" matches by its
// prefix "DL", and "K1ABC/P" matches by its suffix "P".
bool std_messages::short_list(QString const &call)
{
  int const slash = call.indexOf(QLatin1Char('/'));
  QString const prefix = slash < 0 ? call : call.left(slash);
  QString const suffix = slash < 0 ? call : call.mid(slash + 1);
  return listed(add_on_prefixes, prefix) || listed(add_on_suffixes, suffix);
}

// Up to two characters pass as they are, digits and the empty word included. "POTA" passes only
// with 77-bit messages. "ABC1" and any word of five or more characters give an empty word.
QString std_messages::cq_word(QString const &direction, bool messages77)
{
  if (direction.size() <= 2)
    return direction;
  if (messages77 && direction.size() <= 4 &&
      std::all_of(direction.begin(), direction.end(), is_letter))
    return direction;
  return {};
}

// Any missing input returns the default Cq: an empty Tx6 with wordSet false. A nonstandard own
// call gets "CQ CALL" with no grid and no word. A standard call gets "CQ K1ABC FN42", or "CQ DX
// K1ABC FN42" when the word is not empty. wordSet is true even when the word is empty.
std_messages::Cq std_messages::cq_message(CqInput const &in)
{
  Cq cq;
  if (in.noGridToExchange || in.ownCall.isEmpty() || in.myGrid.isEmpty())
    return cq;
  bool const standard = std_call::standard(in.ownCall);
  QString const g4 = in.myGrid.left(4);
  cq.tx6 = standard ? QStringLiteral("CQ %1 %2").arg(in.ownCall, g4)
                    : QStringLiteral("CQ %1").arg(in.ownCall);
  QString const word = cq_word(in.direction, in.messages77);
  cq.wordInTx6 = standard ? word : QString {};
  cq.wordSet = true;
  if (!word.isEmpty() && standard)
    cq.tx6 = QStringLiteral("CQ ") + word + QLatin1Char(' ') + in.ownCall + QLatin1Char(' ') + g4;
  return cq;
}

namespace
{
  // f0 to f3 are the call heads the messages start with. f0 falls back to both base calls when
  // either call is nonstandard. f1 brackets the DX call, f2 brackets the own call, and f3 brackets
  // the DX call and pairs it with the own base call.
  std_messages::Messages messages77(std_messages::Input const &in)
  {
    using std_messages::report_text;
    std_messages::Messages m;
    QString const &own = in.ownCall;
    QString const &dx = in.hisCall;
    QString const ownB = Radio::base_callsign(own);
    QString const dxB = Radio::base_callsign(dx);
    QString const g4 = in.myGrid.left(4);
    m.myCallStd = std_call::standard(own);
    m.hisCallStd = std_call::standard(dx);
    bool const myStd = m.myCallStd;
    bool const hisStd = m.hisCallStd;
    auto const ends = [](QString const &call, char const *tail) {
      return call.endsWith(QLatin1String(tail));
    };
    // Each of these flags looks only at the call endings. When the calls mix /R and /P, both calls
    // contain a slash and neither matched pair holds, so both is true as well.
    bool const bothP = ends(own, "/P") && ends(dx, "/P");
    bool const bothR = ends(own, "/R") && ends(dx, "/R");
    bool const mixed = (ends(own, "/R") && ends(dx, "/P")) || (ends(own, "/P") && ends(dx, "/R"));
    bool const both =
        own.contains(QLatin1Char('/')) && dx.contains(QLatin1Char('/')) && !bothR && !bothP;
    QString const blank {QLatin1Char(' ')};
    QString const f0 = myStd && hisStd ? dx + blank + own + blank : dxB + blank + ownB + blank;
    QString const f1 = QLatin1Char('<') + dx + QStringLiteral("> ") + own + blank;
    QString const f2 = dx + QStringLiteral(" <") + own + QStringLiteral("> ");
    QString const f3 = QLatin1Char('<') + dx + QStringLiteral("> ") + ownB + blank;

    // The 77-bit set always carries a report: empty text gives "+00", and rpt keeps the unmapped
    // report even when MSK short messages change the sent one.
    int const r = std_messages::report_value(in.report);
    m.rpt = report_text(r);
    QString const rptm = in.mskShort ? report_text(std_messages::msk_short_report(r)) : m.rpt;
    // In grid exchange the four-character grid takes the report's place in Tx2 and Tx3.
    QString const x = in.gridExchange ? g4 : rptm;
    QString const rr = in.rrr ? QStringLiteral("RRR") : QStringLiteral("RR73");

    // The mixed /R and /P case is tested first and gets no grid at all. A nonstandard DX call
    // still gets the grid when the own call is standard and does not end in "/P".
    if (mixed)
      m.tx1 = QLatin1Char('<') + dx + QStringLiteral("> ") + own;
    else if (!hisStd)
      m.tx1 = f1 + (myStd && !ends(own, "/P") ? g4 : QString {});
    else if (!myStd)
      m.tx1 = f1;
    else
      m.tx1 = f0 + g4;

    // The head is chosen in this order: both calls with a slash, then a nonstandard DX call, then
    // a nonstandard own call; only two standard calls reach f0.
    QString const p = both ? f3 : !hisStd ? f1 : !myStd ? f2 : f0;
    m.tx2 = p + x;
    // A hound with both calls nonstandard sends Tx3 with f3 instead of the Tx2 head.
    QString const q = in.houndMode && !myStd && !hisStd ? f3 : p;
    // With a grid the R stands apart, as in "R FN42"; with a report it is joined, as in "R-07".
    m.tx3 = q + (in.gridExchange ? QStringLiteral("R ") : QStringLiteral("R")) + x;
    QString const b = both || (!hisStd && myStd) ? f2 : (hisStd && !myStd) ? f1 : f0;
    m.tx4 = b + rr;
    m.tx5 = b + QStringLiteral("73");
    // Short messages replace only Tx3 to Tx5, and Tx4 is "RRR" whatever the rrr option says. For
    // example, report -10 maps to -3, which gives "<DL1XYZ K1ABC> R-03".
    if (in.mskShort) {
      QString const s = msk144::sh_head(dx, own);
      m.tx3 = s + QLatin1Char('R') + rptm;
      m.tx4 = s + QStringLiteral("RRR");
      m.tx5 = s + QStringLiteral("73");
    }
    return m;
  }

  // The 72-bit set starts from the base calls only. The compound own or DX call is then placed
  // back into one message according to the lists and type2.
  std_messages::Messages messages72(std_messages::Input const &in)
  {
    using std_messages::Type2;
    std_messages::Messages m;
    QString const &own = in.ownCall;
    QString const &dx = in.hisCall;
    QString const ownB = Radio::base_callsign(own);
    QString const dxB = Radio::base_callsign(dx);
    QString const g4 = in.myGrid.left(4);
    m.myCallStd = std_call::standard(own);
    m.hisCallStd = std_call::standard(dx);
    QString const blank {QLatin1Char(' ')};
    QString const t = dxB + blank + ownB + blank;
    QString const rr = in.rrr ? QStringLiteral("RRR") : QStringLiteral("RR73");
    // A report of blanks counts as none. Then Tx2 asks for the report with "OOO" after the grid,
    // and Tx3 to Tx5 go out without calls.
    bool const none = in.report.trimmed().isEmpty();
    QString const rpt =
        none ? QString {} : std_messages::report_text(std_messages::report_value(in.report));
    m.rpt = rpt;
    m.tx1 = t + g4;
    m.tx2 = none ? t + g4 + QStringLiteral(" OOO") : t + rpt;
    m.tx3 = none ? QStringLiteral("RO") : t + QLatin1Char('R') + rpt;
    m.tx4 = none ? rr : t + rr;
    m.tx5 = none ? QStringLiteral("73") : t + QStringLiteral("73");

    // The own call differs from its base only when it carries an add-on. An add-on from the short
    // lists puts the full call into Tx1 and into the replacement CQ. Any other add-on is placed by
    // type2, and Tx5 then carries "DE" with the full call.
    if (own != ownB) {
      if (std_messages::short_list(own)) {
        m.tx1 = dxB + blank + own;
        m.tx6 = QStringLiteral("CQ ") + own;
      } else {
        switch (in.type2) {
        case Type2::fullInTx5Only:
          m.tx1 = t + g4;
          m.tx3 = t + QLatin1Char('R') + rpt;
          break;
        case Type2::fullInTx3:
          m.tx1 = t + g4;
          m.tx3 = QStringLiteral("DE ") + own + QStringLiteral(" R") + rpt;
          break;
        case Type2::fullInTx1:
          m.tx1 = QStringLiteral("DE ") + own + blank + g4;
          m.tx3 = t + QLatin1Char('R') + rpt;
          break;
        }
        m.tx5 = QStringLiteral("DE ") + own + QStringLiteral(" 73");
      }
      // A compound DX call takes Tx5 over from the "DE" form unless type2 keeps the full own call
      // for Tx5.
      if (dx != dxB && in.type2 != Type2::fullInTx5Only)
        m.tx5 = dx + QStringLiteral(" 73");
    } else if (dx != dxB) {
      if (std_messages::short_list(dx))
        m.tx1 = dx + blank + own;
      else
        m.tx5 = dx + QStringLiteral(" 73");
    }
    return m;
  }
}

std_messages::Messages std_messages::generate(Input const &in)
{
  return in.messages77 ? messages77(in) : messages72(in);
}

QString msk144::sh_head(QString const &hisCall, QString const &ownCall)
{
  return QLatin1Char('<') + hisCall + QLatin1Char(' ') + ownCall + QStringLiteral("> ");
}

// The text before the first ">" must contain a space: "<K1ABC DL1XYZ> R+03" passes, "<K1ABC> R+03"
// does not. A ">" at index 0 is ruled out because the text must start with "<".
bool msk144::sh_form(QString const &text)
{
  QString const t = text.trimmed();
  if (!t.startsWith(QLatin1Char('<')))
    return false;
  int const close = t.indexOf(QLatin1Char('>'));
  return close >= 1 && t.left(close).contains(QLatin1Char(' '));
}

// The tails are the seven mapped reports, bare or after R, plus RRR and 73. The text is uppercased
// first, so case does not matter.
bool msk144::sh_sendable(QString const &text)
{
  static QStringList const tails {
      QStringLiteral("-03"),  QStringLiteral("+00"),  QStringLiteral("+03"),
      QStringLiteral("+06"),  QStringLiteral("+10"),  QStringLiteral("+13"),
      QStringLiteral("+16"),  QStringLiteral("R-03"), QStringLiteral("R+00"),
      QStringLiteral("R+03"), QStringLiteral("R+06"), QStringLiteral("R+10"),
      QStringLiteral("R+13"), QStringLiteral("R+16"), QStringLiteral("RRR"),
      QStringLiteral("73")};
  QString const t = text.trimmed().toUpper();
  int const close = t.indexOf(QLatin1Char('>'));
  // The ">" must sit at index 8 or later and be followed by a space. In "<K1ABC DL1XYZ> RRR" it is
  // at 13, and the tail read from 15 is "RRR".
  if (!t.startsWith(QLatin1Char('<')) || close < 8 || close + 1 >= t.size() ||
      t.at(close + 1) != QLatin1Char(' '))
    return false;
  QString const inside = t.mid(1, close - 1);
  // Exactly one space, with a call on each side of it.
  if (inside.count(QLatin1Char(' ')) != 1 || inside.startsWith(QLatin1Char(' ')) ||
      inside.endsWith(QLatin1Char(' ')))
    return false;
  return tails.contains(t.mid(close + 2));
}

// The combined length of the two calls is capped: 6 + 6 = 12 fits, 10 + 7 = 17 does not.
bool msk144::sh_in_effect(bool enabled, QString const &mode, QString const &ownCall,
                          QString const &hisCall)
{
  return enabled && mode == QLatin1String("MSK144") && !ownCall.isEmpty() && !hisCall.isEmpty() &&
         ownCall.size() + hisCall.size() <= 16;
}

// With no DX call named, MSK144 with short messages on already shows RRR; a named pair that is too
// long switches the text back to RR73 unless the rrr option is set.
QString msk144::rrr_button_text(bool rrr, bool enabled, QString const &mode, QString const &ownCall,
                                QString const &hisCall)
{
  bool const shortOnly = enabled && mode == QLatin1String("MSK144") &&
                         (hisCall.isEmpty() || sh_in_effect(enabled, mode, ownCall, hisCall));
  return rrr || shortOnly ? QStringLiteral("RRR") : QStringLiteral("RR73");
}
