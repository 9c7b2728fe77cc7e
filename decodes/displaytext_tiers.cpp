// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodes/displaytext.h"

#include "contest/contest_qso.h"
#include "contest/contest_rules.h"
#include "core/radio.h"
#include "core/textrules.h"
#include "decodes/decodedtext.h"
#include "decodes/displayline.h"
#include "decodes/qsohistory.h"
#include "decodes/workedbefore.h"
#include "logbook/countrydat.h"

// The later stages of a decoded line: worked-before tiers, wanted lists and
// filters, the country and distance columns, doubt marks, contest points and
// the recording in the QSO history.

namespace
{
  // Upper bound for m_gridByCallBand. The whole map is cleared once its size passes this value, so
  // it never holds more than 20001 entries: 20000 is not above the limit, so one more insert goes
  // in, and the next insert clears it first.
  constexpr int gridMemoryCapacity {20000};

  // Both flags start true, so a category whose match call never runs can never look new. This also
  // leaves dxccNewOnBand and pxNewOnBand false when their checks are off.
  struct Worked
  {
    bool before {true};
    bool onBand {true};
  };

  // A candidate highlight. Tiers are tried in list order and only the first one whose fires flag
  // is set is applied, so the list order is the priority order.
  struct Tier
  {
    bool fires;
    QString colour;
    int rank;
    bool beep;
  };
}

void DisplayText::workedTiers(Line &line, DecodedText const &)
{
  auto const &s = m_settings;
  auto const &log = *line.log;
  bool const fieldContest = s.contest.field_multipliers;

  // The base rank is 1 for LoTW users and 0 otherwise. Every tier rank is at least 6 - 1 = 5, so a
  // rank of 4 or less later means that no tier fired.
  line.lotwUser = !log.getLOTW(line.call).isEmpty();
  line.rank = line.lotwUser ? 1 : 0;
  // Type 3 messages only get the marker treatment, not background colouring, unless newPotential
  // is set.
  bool const otherMessage = line.std_type == 3 && !s.newPotential;
  if (line.std_type == 3 && s.newPotential) {
    line.color = s.color_StandardCall;
  }
  // Harmonic lines, or settings that need no look-ups, only get the country record, for the
  // country column.
  if (line.harmonicLine || !(s.countryName || s.anyTierOn())) {
    line.countryRecord = log.getDXCC(line.call);
    return;
  }

  // When a band option is off, the match gets 0.0 instead of the dial frequency. When the
  // band-mode option is off, it gets an empty mode.
  auto freq = [&](bool band) { return band ? line.dialFrequency : 0.0; };
  auto modeIf = [&](bool bandMode) { return bandMode ? line.matchMode : QString {}; };
  Worked cqz, ituz, dxcc, state, grid, px, call;
  if (s.newCQZ) {
    log.matchCQZ(line.call, line.countryRecord, cqz.before, cqz.onBand, freq(s.newCQZBand),
                 modeIf(s.newCQZBandMode));
  }
  if (s.newITUZ) {
    log.matchITUZ(line.call, line.countryRecord, ituz.before, ituz.onBand, freq(s.newITUZBand),
                  modeIf(s.newITUZBandMode));
  }
  if (s.newDXCC) {
    log.matchDXCC(line.call, line.countryRecord, dxcc.before, dxcc.onBand, freq(s.newDXCCBand),
                  modeIf(s.newDXCCBandMode));
  }
  // None of the five look-ups that receive line.countryRecord will run, so fetch the record
  // directly for the country column.
  if (!(s.newCQZ || s.newITUZ || s.newDXCC || s.newCall || s.newPx) && s.countryName) {
    line.countryRecord = log.getDXCC(line.call);
  }
  // State checks run only outside contests and only for US entities. The prefix is the second
  // comma-separated field of the record, and stateKnown is set when matchState returns a non-empty
  // result.
  if (s.newState && !s.contest.active) {
    auto const prefix = line.record().section(QLatin1Char(','), 1, 1).trimmed();
    if (log.usEntity(prefix)) {
      auto const settled =
          log.matchState(prefix, line.call, gridOfCall(line, *line.d), state.before, state.onBand,
                         freq(s.newStateBand), modeIf(s.newStateBandMode));
      line.stateKnown = !settled.isEmpty();
    }
  }
  // Shared by the current locator and by a grid remembered from an earlier line of the same call.
  auto gridWorked = [&](QString const &locator, Worked &w) {
    log.matchGrid(locator, w.before, w.onBand, modeIf(s.newGridBandMode), fieldContest,
                  freq(s.newGridBand));
  };
  if (s.newGrid) {
    gridWorked(line.grid.trimmed(), grid);
  }
  if (s.newPx) {
    log.matchPX(line.call, line.countryRecord, px.before, px.onBand, freq(s.newPxBand),
                modeIf(s.newPxBandMode));
  }
  if (s.newCall) {
    // These flags feed contestPoints. They are only written when the new-call check is on.
    log.matchCall(line.call, line.countryRecord, call.before, call.onBand, freq(s.newCallBand),
                  modeIf(s.newCallBandMode));
    line.callWorkedOnBand = call.onBand;
    line.dxccNewOnBand = !dxcc.onBand;
    line.pxNewOnBand = !px.onBand;
  }
  if (!s.anyTierOn()) {
    return;
  }

  // Grids are remembered per call and band, keyed as call + '@' + band name derived from the dial
  // frequency converted to MHz. A line without a grid reuses the remembered one, and counts as
  // known only if that grid was both worked before and worked on this band.
  bool gridKnown = false;
  if (s.newGrid && !line.call.isEmpty()) {
    auto const g = line.grid.trimmed();
    auto const key = line.call + QLatin1Char('@') + log.bandFromFrequency(line.dialFrequency / 1e6);
    if (!g.isEmpty()) {
      if (m_gridByCallBand.size() > gridMemoryCapacity) {
        m_gridByCallBand.clear();
      }
      m_gridByCallBand.insert(key, g);
      gridKnown = true;
    } else {
      auto const it = m_gridByCallBand.constFind(key);
      if (it != m_gridByCallBand.constEnd()) {
        Worked remembered;
        gridWorked(*it, remembered);
        gridKnown = remembered.before && remembered.onBand;
      }
    }
  }
  // Worked styling is applied first. If a tier fires later, it clears the strikethrough and
  // underline again.
  if (gridKnown || s.entityTierOn() || (s.newState && line.stateKnown)) {
    line.workedStyled = true;
    if (otherMessage) {
      // For other messages, the worked colour is appended to servis, so the first character stays
      // free for serviceMark.
      if (s.workedColor && s.otherMessagesMarker) {
        line.servis += s.color_WorkedCall;
      }
    } else {
      if (s.workedColor) {
        line.bg = s.color_WorkedCall;
      }
      if (s.workedStriked) {
        line.strikethrough = true;
      } else {
        line.underline = s.workedUnderlined;
      }
    }
  }

  // A per-band tier fires when either its band option or its band-mode option is on and the item
  // was not worked on this band.
  auto const onBand = [](bool band, bool bandMode, Worked const &w) {
    return (band || bandMode) && !w.onBand;
  };
  QList<Tier> tiers;
  // In field contests the grid tier goes first, with rank 53. It is suppressed when the call was
  // already worked on this band and worked stations count as dupes.
  if (fieldContest) {
    bool const skip = line.callWorkedOnBand && s.contest.worked_is_dupe;
    bool const fires = !skip && ((s.newGrid && !grid.before) ||
                                 ((s.newGridBand || s.newGridBandMode) && !grid.onBand));
    tiers << Tier {fires, s.color_NewGrid, 53, s.beepOnNewGrid};
  }
  // Ranks fall in list order: zones, then DXCC, then states, with each overall tier ranked just
  // above its per-band variant.
  tiers << Tier {s.newCQZ && !cqz.before, s.color_NewCQZ, 35, s.beepOnNewCQZ}
        << Tier {onBand(s.newCQZBand, s.newCQZBandMode, cqz), s.color_NewCQZBand, 33,
                 s.beepOnNewCQZ}
        << Tier {s.newITUZ && !ituz.before, s.color_NewITUZ, 31, s.beepOnNewITUZ}
        << Tier {onBand(s.newITUZBand, s.newITUZBandMode, ituz), s.color_NewITUZBand, 29,
                 s.beepOnNewITUZ}
        << Tier {s.newDXCC && !dxcc.before, s.color_NewDXCC, 27, s.beepOnNewDXCC}
        << Tier {onBand(s.newDXCCBand, s.newDXCCBandMode, dxcc), s.color_NewDXCCBand, 25,
                 s.beepOnNewDXCC}
        << Tier {s.newState && !state.before, s.color_NewState, 20, s.beepOnNewState}
        << Tier {onBand(s.newStateBand, s.newStateBandMode, state), s.color_NewStateBand, 18,
                 s.beepOnNewState};
  // Outside field contests, grid tiers sit below states, with ranks 16 and 14.
  if (!fieldContest) {
    tiers << Tier {s.newGrid && !grid.before, s.color_NewGrid, 16, s.beepOnNewGrid}
          << Tier {onBand(s.newGridBand, s.newGridBandMode, grid), s.color_NewGridBand, 14,
                   s.beepOnNewGrid};
  }
  tiers << Tier {s.newPx && !px.before, s.color_NewPx, 12, s.beepOnNewPx}
        << Tier {onBand(s.newPxBand, s.newPxBandMode, px), s.color_NewPxBand, 10, s.beepOnNewPx}
        << Tier {s.newCall && !call.before, s.color_NewCall, 8, s.beepOnNewCall}
        << Tier {onBand(s.newCallBand, s.newCallBandMode, call),
                 s.contest.active ? s.color_NewCall : s.color_NewCallBand, 6, s.beepOnNewCall};

  for (auto const &tier : tiers) {
    if (!tier.fires) {
      continue;
    }
    if (!otherMessage) {
      // Non-LoTW users lose one rank point. For example, a new DXCC gives rank 27 for a LoTW user
      // and 26 otherwise.
      line.rank = tier.rank - (line.lotwUser ? 0 : 1);
      line.bg = tier.colour;
      if (tier.beep) {
        line.beepWanted = true;
      }
      line.popupWanted = true;
      line.strikethrough = false;
      line.underline = false;
      line.forceBold = true;
    } else if (s.otherMessagesMarker) {
      line.rank = tier.rank - (line.lotwUser ? 0 : 1);
      // Keep the service mark in the first character and replace the rest with the tier colour.
      line.servis = line.servis.left(1) + tier.colour;
      line.markerPath = true;
    }
    break;
  }

  // Type 2 lines are never hidden here. The "don't show worked" option hides a worked line when no
  // tier made it bold. For a marker-eligible other message, it hides the line when no tier set the
  // marker path.
  if (line.workedStyled && line.std_type != 2 && s.workedDontShow) {
    if ((!line.forceBold && (line.std_type != 3 || s.newPotential)) ||
        (!line.markerPath && line.std_type == 3 && s.otherMessagesMarker)) {
      line.showLine = false;
    }
  }
}

void DisplayText::wantedAndFilters(Line &line, DecodedText const &d)
{
  auto const &s = m_settings;
  auto const &log = *line.log;
  auto const myContinent = m_myContinent;
  // A two-space continent field, meaning an unknown continent, is treated as the operator's own
  // continent.
  auto addresseeContinent = [&] {
    auto const a = log.getDXCC(line.firstCall).section(QLatin1Char(','), 0, 0);
    return a == QLatin1String("  ") ? myContinent : a;
  };

  if (!line.call.isEmpty()) {
    auto const base = Radio::base_callsign(line.call);
    // Split by the record's own rules: one entity name holds a comma.
    auto const parts = country_record::split(line.record());
    // Fixed order, used by index below: [0] continent, [1] prefix, [2] name.
    line.fields =
        QStringList {parts.continent, parts.prefix, parts.name, parts.cqZone, parts.ituZone};
    auto const &fields = line.fields;
    // A wanted call matches on either the base or the full call. Such a line is forced visible,
    // and the filters further down skip it.
    line.wantedCallHit = line.wantedCalls.contains(base) || line.wantedCalls.contains(line.call);
    if (line.wantedCallHit) {
      line.showLine = true;
    }
    for (auto const &entry : line.wantedPrefixes) {
      if (wanted_prefix::matches(line.call, entry)) {
        line.wantedPrefixHit = true;
        break;
      }
    }
    for (auto const &entry : line.wantedGrids) {
      // Grids match on their first four characters, and empty list entries are ignored.
      if (!entry.isEmpty() && entry.left(4) == line.grid.left(4)) {
        line.wantedGridHit = true;
        break;
      }
    }
    auto const countryUpper = fields[1].toUpper();
    for (auto const &entry : line.wantedCountries) {
      if (!entry.isEmpty() && entry == countryUpper) {
        line.wantedCountryHit = true;
        break;
      }
    }

    // r <= 4 means no tier fired. Wanted hits on lines with rank 23 or less are lifted to 21–23,
    // which places them above state and grid tiers but below DXCC-band tiers. For example, a
    // wanted prefix on a rank-12 line gets prio 22, while on a rank-27 line prio stays 27.
    int const r = line.rank;
    bool const prefixOrGrid = line.wantedGridHit || line.wantedPrefixHit;
    if (line.wantedCallHit && r <= 4) {
      line.prio = 4;
      line.beepWanted = true;
    } else if (r <= 4 && prefixOrGrid) {
      line.prio = 3;
    } else if (r <= 4 && line.wantedCountryHit) {
      line.prio = 2;
    } else if (line.wantedCallHit && r <= 23) {
      line.prio = 23;
      line.beepWanted = true;
    } else if (prefixOrGrid) {
      line.prio = r <= 23 ? 22 : r;
      line.beepWanted = line.beepWanted || r <= 23;
    } else if (line.wantedCountryHit) {
      line.prio = r <= 23 ? 21 : r;
      line.beepWanted = line.beepWanted || r <= 23;
    } else {
      line.prio = r;
    }

    // With text colouring, the tier colour moves from the background to the text.
    if (s.txtColor && !(line.std_type == 3 && !s.newPotential)) {
      std::swap(line.bg, line.color);
      line.inverted = true;
    } else {
      line.inverted = false;
    }
    // Reset before countryColumn, which may set the doubt start to 0.
    line.cntryDoubtFrom = -1;
    countryColumn(line);

    // The continent and country filters apply only when no other wanted list matched. The callsign
    // filter is skipped if the continent filter already hid the line.
    if (!line.harmonicLine && line.std_type != 2 && !line.wantedCallHit) {
      bool const otherWanted = line.wantedPrefixHit || line.wantedGridHit || line.wantedCountryHit;
      bool continentHidden = false;
      if (!otherWanted) {
        if (!fields[0].isEmpty() && s.hideContinents.contains(fields[0])) {
          line.showLine = false;
          continentHidden = true;
        } else if (s.enableCountryFilter &&
                   s.countries.split(QLatin1Char(',')).contains(countryUpper)) {
          line.showLine = false;
        }
      }
      if (!continentHidden && line.showLine && s.enableCallsignFilter &&
          s.callsigns.split(QLatin1Char(',')).contains(base)) {
        line.showLine = false;
      }
    }
    // Only lines that cross between the operator's continent and another one stay visible.
    // Example: with my continent EU, an NA sender calling EU is kept, while an NA sender calling
    // NA is hidden. A type 1 line from my own continent is always hidden.
    if (!line.harmonicLine && line.std_type != 2 && s.hideOwnContinent) {
      auto const a = addresseeContinent();
      auto const &sender = fields[0];
      if (line.std_type == 1 && sender == myContinent) {
        line.showLine = false;
      }
      if (a == myContinent) {
        if (sender == myContinent || sender == QLatin1String("  ")) {
          line.showLine = false;
        }
      } else if (sender != myContinent) {
        line.showLine = false;
      }
    }
  } else if (!line.harmonicLine && s.hideOwnContinent) {
    line.showLine = addresseeContinent() != myContinent;
  }

  // Second filter group. Free text is hidden unless it holds my base call. For other non-type-1/2
  // lines for which near(10) is false, showcq hides them all, showcqrrr73 keeps only isEnd lines,
  // and showcq73 keeps only isFin lines.
  if (line.showLine) {
    bool hidden = false;
    if (d.isNonStd2() && s.hidefree && line.std_type != 1 &&
        !d.messageText.contains(line.myBaseCall) && !line.harmonicLine) {
      hidden = true;
    } else if (line.std_type != 1 && line.std_type != 2 && !line.harmonicLine && !line.near(10)) {
      if (s.showcq) {
        hidden = true;
      } else if (s.showcqrrr73) {
        hidden = !d.isEnd();
      } else if (s.showcq73) {
        hidden = !d.isFin();
      }
    }
    if (hidden) {
      line.showLine = false;
      line.hiddenBySecondGroup = true;
    }
  }
}

void DisplayText::countryColumn(Line &line)
{
  auto const &s = m_settings;
  if (!s.countryName) {
    return;
  }
  auto const &fields = line.fields;
  // fields must already be filled by wantedAndFilters.
  line.cntry = s.countryPrefix ? fields[1] : fields[2];
  if (s.usStates && line.log->usEntity(fields[1])) {
    line.cntry += line.log->stateSuffix(fields[1], gridOfCall(line, *line.d),
                                        line.log->licenceState(line.call));
  }
  auto const &v = line.d->verdict;
  // Doubt marks apply only when this line's call is the call the verdict is about. A grid doubt
  // wraps the country in '?'. A location doubt marks the column from position 0 without adding
  // characters.
  if (line.call == phantom_decodes::bareCall(v.callWord)) {
    if (v.reasons & phantom_decodes::reasonGrid) {
      line.cntry = QLatin1Char('?') + line.cntry + QLatin1Char('?');
      line.cntryDoubtFrom = 0;
    } else {
      line.cntryDoubtFrom = (v.reasons & phantom_decodes::reasonWhere) ? 0 : -1;
    }
  }
}

void DisplayText::serviceMark(Line &line, DecodedText const &d)
{
  // Priority order: hint (unless hint markers are hidden), wrong, pipeline, then LoTW. Only the
  // first character of servis is replaced, and an existing mark is kept when none applies.
  QChar mark = line.servis.isEmpty() ? QChar() : line.servis.at(0);
  if (!m_settings.hidehintMarker && d.isHint()) {
    mark = d.isPipeline() ? QChar(0x253C) : (line.lotwUser ? QChar(0x00B0) : QLatin1Char('*'));
  } else if (d.isWrong()) {
    mark = QLatin1Char('?');
  } else if (d.isPipeline()) {
    mark = QLatin1Char('|');
  } else if (line.lotwUser) {
    mark = QChar(0x2022);
  }
  if (!mark.isNull()) {
    line.servis = QString(mark) + line.servis.mid(1);
  }
}

void DisplayText::doubtMarks(Line &line, DecodedText const &d)
{
  using namespace phantom_decodes;
  auto const &v = d.verdict;
  if (!v.reasons) {
    return;
  }
  auto const &text = line.lineText;
  // The search starts past the leading columns. It starts two characters later when the fifth
  // character is not a space, as in a six-digit time.
  int const m = (text.size() > 4 && text.at(4) != QLatin1Char(' ')) ? 23 : 21;
  QStringList words = v.roverCalls;
  words += v.portableCalls;
  if (v.reasons & reasonGrid) {
    words << v.gridWord;
  }
  if (v.reasons & reasonWhere) {
    words << v.callWord;
  }
  for (auto const &word : words) {
    if (word.isEmpty()) {
      continue;
    }
    int found = -1;
    // Only whole-word hits count, meaning a space before and a space or end of line after. The
    // last such hit wins.
    for (int at = text.indexOf(word, m); at >= 0; at = text.indexOf(word, at + 1)) {
      int const after = at + word.size();
      if (at > 0 && text.at(at - 1) == QLatin1Char(' ') &&
          (after == text.size() || text.at(after) == QLatin1Char(' '))) {
        found = at;
      }
    }
    if (found >= 0) {
      line.doubtful.append({found, static_cast<int>(word.size())});
    }
  }
  // Doubtful spans are (start, length) pairs kept in ascending order.
  std::sort(line.doubtful.begin(), line.doubtful.end());
  QString entity;
  if (v.reasons & reasonGrid) {
    entity = line.log->getDXCC(bareCall(v.callWord)).section(QLatin1Char(','), 2, 2).trimmed();
  }
  line.toolTip = doubtToolTip(v, entity, d.snr());
  // Doubtful decodes never pop up or beep, whatever the earlier steps set.
  line.popupWanted = false;
  line.beepWanted = false;
}

void DisplayText::contestPoints(Line &line)
{
  auto const &s = m_settings;
  line.points = 0;
  if (s.contest.member_country_points) {
    if (line.call.isEmpty()) {
      return;
    }
    auto const own = line.log->getDXCC(s.my_callsign);
    line.points = contest_qso::ybdxpi_points(line.log->isMember(line.call), own, line.record());
    // A call already worked on this band drops to base priority 0 or 1, below every tier.
    if (line.callWorkedOnBand) {
      line.prio = line.lotwUser ? 1 : 0;
      return;
    }
    // Example: 3 points gives 34 + 2*3 = 40. A DXCC new on this band lifts that to 50 when
    // country_key is non-empty, otherwise to 46 if the prefix is new on this band. LoTW adds 1 to
    // any positive value.
    int const v = line.points > 0 ? 34 + 2 * line.points : 0;
    int u = v;
    if (line.dxccNewOnBand) {
      int const w = line.pxNewOnBand ? 46 : v;
      u = contest_qso::country_key(line.countryRecord).isEmpty() ? w : 50;
    } else {
      u = line.pxNewOnBand ? 46 : v;
    }
    if (u > 0 && line.lotwUser) {
      ++u;
    }
    line.prio = qMax(line.prio, u);
    return;
  }
  // With no special operating mode, there are no points beyond zero.
  if (s.special_op_id == 0) {
    return;
  }
  int km = -1;
  if (!line.grid.isEmpty()) {
    km = contest_rules::grid_distance_km(s.my_grid, line.grid, true);
  } else if (s.contest.grid_optional && !line.call.isEmpty() &&
             !std_call::grid_can_come(line.call, s.my_callsign)) {
    km = contest_rules::grid_distance_km(s.my_grid, line.grid, true);
  } else {
    return;
  }
  line.points = contest_rules::contest_points(s.special_op_id, km);
  // Priority is only raised, never lowered, and never for a dupe of a call already worked on this
  // band.
  if (line.points > 0 && !(line.callWorkedOnBand && s.contest.worked_is_dupe)) {
    line.prio = qMax(line.prio, 34 + 2 * line.points + (line.lotwUser ? 1 : 0));
  }
}

void DisplayText::historyFeed(Line &line, DecodedText const &d)
{
  auto const &s = m_settings;
  // Only CQ, type 2 and type 4 lines reach the history, plus type 3 lines that carry an exchange.
  if (line.call.isEmpty() || !(line.std_type == 1 || line.std_type == 2 || line.std_type == 4 ||
                               (line.std_type == 3 && !line.exchange.isEmpty()))) {
    return;
  }
  auto const &v = d.verdict;
  auto doubt = QsoHistory::NODOUBT;
  // Doubt applies only to the verdict's own call. No answer marks it doubtful, and a fresh decode
  // marks it confirmed.
  if (line.call == phantom_decodes::bareCall(v.callWord)) {
    if (v.noAnswer) {
      doubt = QsoHistory::DOUBTFUL;
    } else if (v.freshDecode) {
      doubt = QsoHistory::CONFIRMED;
    }
  }
  auto status = static_cast<QsoHistory::Status>(line.status);
  auto const t = static_cast<quint32>(line.time);
  // A hinted CQ that the call has already answered in is not recorded as a CQ.
  if (status == QsoHistory::RCQ && d.isHint() && line.history->answeredIn(line.call, t)) {
    status = QsoHistory::NONE;
  }
  // Mark the call as worked before recording, so the new message is ranked as worked.
  if (line.callWorkedOnBand && s.contest.worked_is_dupe) {
    line.history->rankAsWorked(line.call);
  }
  line.history->message(line.call, status, line.prio, line.exchange, line.direction,
                        line.record().left(2), line.fields.value(1), t, d.report(),
                        d.frequencyOffset(), line.matchMode, doubt, d.isHint());
}

void DisplayText::distanceField(Line &line, DecodedText const &d)
{
  auto const &s = m_settings;
  if (!distanceColumn || !(s.showDistance || s.showAzimuth)) {
    return;
  }
  // Prefer the exchange word as the grid, and fall back to the grid that deCallAndGrid extracts.
  auto g = phantom_decodes::parts(phantom_decodes::messageField(d.string())).exchangeWord;
  if (!distance_field::usable(g)) {
    QString call;
    d.deCallAndGrid(call, g);
  }
  using namespace phantom_decodes;
  auto const &v = d.verdict;
  // A doubted grid shows no distance if it was not seen before or if there is any rover, portable
  // or location doubt. In that case, and when the calculation fails, the field keeps its existing
  // value.
  bool const doubtfulGrid =
      (v.reasons & reasonGrid) &&
      (!v.seenBefore || (v.reasons & (reasonRover | reasonPortable | reasonWhere)));
  int km = 0;
  int miles = 0;
  int azimuth = 0;
  if (!doubtfulGrid && distance_field::usable(g) &&
      contest_rules::grid_distance_azimuth(s.my_grid, g, s.special_op_id != 0, km, miles,
                                           azimuth)) {
    line.field = distance_field::text(s.showDistance, s.showAzimuth, s.miles, km, miles, azimuth);
  }
}
