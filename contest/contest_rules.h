// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CONTEST_CONTEST_RULES_H
#define KOVA_CONTEST_CONTEST_RULES_H

#include <vector>

#include <QString>

// What differs between the contests the station supports.
//
// Activities are the values of Configuration::SpecialOperatingActivity
// (0 none, 5 WW-Digi, 6 ARRL-Digi, 7 YBDXPI-FT8, 8 FT-Challenge; 1 to 4 carry
// no contest behaviour). They are taken as int here because the contest
// rules sit below the settings. Everything is a pure function of its
// arguments. Distances are in km, -1 meaning unknown.
namespace contest_rules
{
  // The rule flags every contest-aware part of the program tests; a holder
  // keeps its own copy and refreshes it when the activity changes.
  struct Rules
  {
    bool active {false};
    bool grid_exchange {false};
    bool drop_report_senders {false};
    bool force_skip_tx1 {false};
    bool suspend_priority_search_cq {false};
    bool field_multipliers {false};
    bool worked_is_dupe {false};
    bool finish_exchanges {false};
    bool member_country_points {false};
    bool ft8_only {false};
    bool yb_cq {false};
    bool forbid_skip_tx1 {false};
    bool grid_optional {false};
  };

  bool operator==(Rules const &, Rules const &);
  inline bool operator!=(Rules const &lhs, Rules const &rhs)
  {
    return !(lhs == rhs);
  }

  enum Activity
  {
    none = 0,
    ww_digi = 5,
    arrl_digi = 6,
    ybdxpi_ft8 = 7,
    ft_challenge = 8
  };

  Rules contest_rules_of(int activity);

  // Display name, the word the own CQ carries, and the short name in contest
  // log file names; empty for anything but a contest activity.
  QString special_op_name(int activity);
  QString special_op_cq_direction(int activity);
  QString contest_log_slug(int activity);

  // Activities that keep contest logs, in the order they are listed.
  std::vector<int> contests_offered();

  // QSO points a distance earns under an activity.
  int contest_points(int activity, int km);

  // Points column of a decoded line: " %1p" with the number right-justified
  // in width characters, or the same length of blanks and "--" for none.
  QString contest_points_tag(int points, int width);

  // The first four characters of a grid when cut, else the grid.
  QString contest_grid(QString const &grid, bool cut);

  // Distances between two locators; callers pass cut = true wherever points
  // are concerned, so contest distances run between 4-character squares.
  // An empty or malformed locator makes the distance unknown: -1 km, false
  // with the outputs untouched, an empty text.
  int grid_distance_km(QString const &mine, QString const &theirs, bool cut);
  bool grid_distance_azimuth(QString const &mine, QString const &theirs, bool cut, int &km,
                             int &miles, int &azimuth);
  QString grid_distance_text(QString const &mine, QString const &theirs, bool cut, bool miles);
}

#endif
