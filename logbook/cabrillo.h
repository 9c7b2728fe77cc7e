// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_CABRILLO_H
#define KOVA_LOGBOOK_CABRILLO_H

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "contest/contest_qso.h"
#include "settings/enums.h"

// Cabrillo 3.0 logs made from the contest session logs: what differs per
// contest, the QSOs read leniently out of a contest ADIF log, the choice of
// the QSOs to send, and the document text. Pure functions over values.
namespace cabrillo
{
  // The layout and header choices of one contest's Cabrillo log.
  struct Contest
  {
    QString name;
    QString assisted;             // the prescribed CATEGORY-ASSISTED, or empty
    bool transmitter_id {false};  // QSO lines end in a transmitter column
    bool grid_location {false};   // LOCATION is the own grid
    QStringList bands;
    QStringList powers;
    QStringList transmitters;
    bool report_exchange {false};  // QSO lines carry the reports
    QStringList overlays;
  };

  Contest ww_digi();
  Contest arrl_digi();
  Contest ybdxpi();
  Contest ft_challenge();

  // One QSO of a contest log, as a QSO line needs it.
  struct Record
  {
    int line {0};  // from 1, of the record's first non-blank character
    QString call;
    QString band;       // lower case
    QString frequency;  // Cabrillo text: kHz, or "50"
    QString grid;       // valid 4-character locator or empty
    QString station_callsign;
    QString my_grid;
    QString rst_sent;  // "-05", "+12" or empty
    QString rst_rcvd;
    QDateTime time_on;
    QDateTime time_off;
  };

  struct Log
  {
    QList<Record> records;
    QList<int> damaged;  // line numbers of the records that could not be read
  };

  struct Selection
  {
    QList<Record> records;  // sorted by time_off
    QList<int> other_call;
    QList<int> duplicates;
    QList<int> no_grid;
    QList<int> no_report;
  };

  Log read(QString const &text);
  // True when the record text (without its end tag) holds a whole QSO; the
  // record is filled either way.
  bool parse(QString const &text, Record &record);
  QString frequency_of(QString const &freq, QString const &band);
  QString report_of(QString const &report);
  QDateTime when(QString const &date, QString const &time);
  // Distinct own calls, most used first, equal counts in text order.
  QStringList own_calls(QList<Record> const &records);
  // The most used own grid; of equal counts the one that got there first.
  QString own_grid(QList<Record> const &records);
  Selection select(QList<Record> const &records, QString const &own_call);
  QList<contest_score::Qso> score_qsos(QList<Record> const &records);

  // The header values; any may be empty.
  struct Header
  {
    QString contest;
    QString callsign;
    QString location;
    QString category_operator;
    QString category_assisted;
    QString category_band;
    QString category_power;
    QString category_transmitter;
    QString category_station;
    QString category_overlay;
    QString claimed_score;
    QString grid_locator;
    QString operators;
    QString name;
    QString address1;
    QString address2;
    QString email;
    QString club;
    QString soapbox;
    QString created_by;
  };

  QString document(Header const &header, QList<Record> const &records, Contest const &contest);
  QString qso_line(Record const &record, Contest const &contest);
  QStringList operator_lines(QString const &operators);
  // "3, 17, 20", the first twelve then ", ...".
  QString line_list(QList<int> const &lines);
  // The suggested Cabrillo file name of a contest log file name.
  QString file_name(QString const &log);
}

// The Cabrillo definition of an activity (5 to 8); empty for any other.
cabrillo::Contest contest_cabrillo(int activity);

#endif
