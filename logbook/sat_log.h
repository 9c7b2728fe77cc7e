#ifndef KOVA_LOGBOOK_SAT_LOG_H
#define KOVA_LOGBOOK_SAT_LOG_H

#include <QString>

// The ADIF fields that describe a QSO made through an amateur satellite.
namespace sat_log
{
  // An empty value means that the field is not written.
  struct Fields
  {
    QString prop_mode;
    QString sat_name;
    QString sat_mode;
    QString band_rx;
    QString freq_rx;
  };

  // "<name:N>value" with N the number of characters; empty for an empty value.
  QString tag(const QString &name, const QString &value);
  // The non-empty fields, each after one blank, in the order prop_mode,
  // sat_name, sat_mode, band_rx, freq_rx; names upper-cased when asked.
  QString adif(const Fields &fields, bool upper);
}

#endif
