// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/contest_rules.h"

#include <string_view>

#include <QByteArray>

#include "lib/grid.h"

namespace contest_rules
{
  bool operator==(Rules const &a, Rules const &b)
  {
    // Every flag is compared; a flag added to Rules must be added here, or two activities
    // differing only in that flag would count as equal and a holder would not refresh its copy.
    return a.active == b.active && a.grid_exchange == b.grid_exchange &&
           a.drop_report_senders == b.drop_report_senders && a.force_skip_tx1 == b.force_skip_tx1 &&
           a.suspend_priority_search_cq == b.suspend_priority_search_cq &&
           a.field_multipliers == b.field_multipliers && a.worked_is_dupe == b.worked_is_dupe &&
           a.finish_exchanges == b.finish_exchanges &&
           a.member_country_points == b.member_country_points && a.ft8_only == b.ft8_only &&
           a.yb_cq == b.yb_cq && a.forbid_skip_tx1 == b.forbid_skip_tx1 &&
           a.grid_optional == b.grid_optional;
  }

  Rules contest_rules_of(int activity)
  {
    Rules r;
    // Any activity not listed, 0 and 1 to 4 included, falls to default and keeps every flag false.
    switch (activity) {
    case ww_digi:
      r.active = r.grid_exchange = r.drop_report_senders = r.force_skip_tx1 = true;
      r.suspend_priority_search_cq = r.field_multipliers = r.worked_is_dupe = r.finish_exchanges =
          true;
      break;
    case arrl_digi:
      r.active = r.grid_exchange = r.drop_report_senders = r.force_skip_tx1 = true;
      r.suspend_priority_search_cq = r.worked_is_dupe = r.finish_exchanges = true;
      break;
    case ybdxpi_ft8:
      r.active = r.grid_exchange = r.drop_report_senders = r.force_skip_tx1 = true;
      r.suspend_priority_search_cq = r.worked_is_dupe = r.finish_exchanges = true;
      r.member_country_points = r.ft8_only = r.yb_cq = true;
      break;
    case ft_challenge:
      // FT-Challenge sets neither grid_exchange nor drop_report_senders, forbids rather than
      // forces skipping Tx1, and makes the grid optional.
      r.active = r.suspend_priority_search_cq = r.field_multipliers = true;
      r.worked_is_dupe = r.finish_exchanges = r.forbid_skip_tx1 = r.grid_optional = true;
      break;
    default:
      break;
    }
    return r;
  }

  QString special_op_name(int activity)
  {
    switch (activity) {
    case ww_digi:
      return QStringLiteral("WW-Digi");
    case arrl_digi:
      return QStringLiteral("ARRL-Digi");
    case ybdxpi_ft8:
      return QStringLiteral("YBDXPI-FT8");
    case ft_challenge:
      return QStringLiteral("FT-Challenge");
    default:
      return {};
    }
  }

  QString special_op_cq_direction(int activity)
  {
    switch (activity) {
    case ww_digi:
      return QStringLiteral("WW");
    case arrl_digi:
      return QStringLiteral("TEST");
    // YBDXPI shares the "WW" word with WW-Digi; FT-Challenge has a name and log slug but no CQ
    // word.
    case ybdxpi_ft8:
      return QStringLiteral("WW");
    default:
      return {};
    }
  }

  QString contest_log_slug(int activity)
  {
    switch (activity) {
    case ww_digi:
      return QStringLiteral("ww-digi");
    case arrl_digi:
      return QStringLiteral("arrl-digi");
    case ybdxpi_ft8:
      return QStringLiteral("ybdxpi");
    case ft_challenge:
      return QStringLiteral("ft-challenge");
    default:
      return {};
    }
  }

  std::vector<int> contests_offered()
  {
    return {ww_digi, arrl_digi, ybdxpi_ft8, ft_challenge};
  }

  int contest_points(int activity, int km)
  {
    switch (activity) {
    case ww_digi:
      // One point per started 3000 km: 0 to 2999 km give 1, 3000 gives 2, 6500 gives 3; an unknown
      // distance of -1 gives 0.
      return km < 0 ? 0 : km / 3000 + 1;
    case arrl_digi: {
      if (km < 0) {
        return 0;
      }
      // Rounds up to 500 km steps: 0 km gives q 0 and so 2 points, 1 to 500 km give q 1 and also
      // 2, 501 gives 3, 1200 gives q 3 and 4 points.
      int const q = (km + 499) / 500;
      return q < 1 ? 2 : q + 1;
    }
    case ft_challenge:
      // an unknown distance still earns the first step
      return (km < 0 ? 0 : km) / 3000 + 1;
    default:
      return 0;
    }
  }

  QString contest_points_tag(int points, int width)
  {
    if (points >= 1) {
      // With width 2, 3 points give "  3p" and 0 give "  --", both four characters, so the column
      // lines up; a number wider than width widens the tag.
      return QStringLiteral(" %1p").arg(points, width);
    }
    return QLatin1Char(' ') + QStringLiteral("--").rightJustified(width + 1);
  }

  QString contest_grid(QString const &grid, bool cut)
  {
    return cut ? grid.left(4) : grid;
  }

  namespace
  {
    QByteArray padded(QString const &grid)
    {
      // Appends eight blanks and cuts to eight characters, so "FN42" becomes "FN42" and four
      // blanks, and characters past the eighth of a longer locator are dropped.
      return (grid + QStringLiteral("        ")).left(8).toLatin1();
    }

    bool grid_distances(QString const &mine, QString const &theirs, bool cut, int &km, int &miles,
                        int &azimuth)
    {
      auto const a = contest_grid(mine, cut);
      auto const b = contest_grid(theirs, cut);
      // An empty locator on either side, after cutting, reports no distance and leaves the outputs
      // untouched.
      if (a.isEmpty() || b.isEmpty()) {
        return false;
      }
      auto const own = padded(a);
      auto const other = padded(b);
      // el, hot_az and hot_a receive values that no caller of this function sees.
      int az {0}, el {0}, mi {0}, k {0}, hot_az {0}, hot_a {0};
      AzdistCache once;  // scoring asks about each pair once
      // A malformed locator has no distance; taking the zeros the geodesy
      // leaves would score it as a QSO across the street.
      if (!azdist(once, std::string_view {own.constData(), std::size_t(own.size())},
                  std::string_view {other.constData(), std::size_t(other.size())}, 0.0, az, el, mi,
                  k, hot_az, hot_a)) {
        return false;
      }
      // Outputs are written only after azdist succeeds, so a failed lookup leaves the caller's
      // variables as they were.
      km = k;
      miles = mi;
      azimuth = az;
      return true;
    }
  }

  int grid_distance_km(QString const &mine, QString const &theirs, bool cut)
  {
    int km {0}, miles {0}, azimuth {0};
    // -1 marks an unknown distance, which contest_points turns into 0 for WW-Digi and ARRL-Digi
    // and into the first step for FT-Challenge.
    return grid_distances(mine, theirs, cut, km, miles, azimuth) ? km : -1;
  }

  bool grid_distance_azimuth(QString const &mine, QString const &theirs, bool cut, int &km,
                             int &miles, int &azimuth)
  {
    return grid_distances(mine, theirs, cut, km, miles, azimuth);
  }

  QString grid_distance_text(QString const &mine, QString const &theirs, bool cut, bool in_miles)
  {
    int km {0}, miles {0}, azimuth {0};
    if (!grid_distances(mine, theirs, cut, km, miles, azimuth)) {
      return {};
    }
    // Whole numbers only, for example "1234 km" or "767 mi"; an unknown distance gives an empty
    // text rather than "0 km".
    return in_miles ? QString::asprintf("%d mi", miles) : QString::asprintf("%d km", km);
  }
}
