// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CONTEST_CONTEST_QSO_H
#define KOVA_CONTEST_CONTEST_QSO_H

#include <QString>

namespace contest_score
{
  // One logged QSO as contest scoring sees it: the call, the ADIF band and
  // the grid as logged. The log index fills one per QSO; scoring, which sits
  // above the log book, takes the list.
  struct Qso
  {
    QString call;
    QString band;
    QString grid;
  };
}

// Per-contact contest answers that need only country records
// ("continent,master prefix,entity name,CQ zone,ITU zone").
namespace contest_qso
{
  // Continent, master prefix and entity name joined by commas, untrimmed;
  // empty for a record of fewer than three fields or of no known country.
  QString country_key(QString const &record);

  // YBDXPI points: 5 for a member, 0 for an unknown country, 1 for the same
  // country, 2 for the same continent, 3 otherwise.
  int ybdxpi_points(bool member, QString const &mine, QString const &theirs);
}

#endif
