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

#endif
