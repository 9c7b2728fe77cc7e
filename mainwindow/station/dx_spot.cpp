// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/dx_spot.h"

#include "network/httporigin.h"

namespace dx_spot
{
  bool sends(Press const &press)
  {
    // Each condition must hold: spotting allowed, not yet spotted, nothing in flight, and both
    // calls non-empty.
    return press.allowed && !press.spotted && !press.sending && !press.dxCall.isEmpty() &&
           !press.ownCall.isEmpty();
  }

  QString frequency_khz(quint64 dialHz, int rxAudioHz)
  {
    // In whole tenths of a kilohertz: a double would round 14075.55 down.
    qint64 const hz = static_cast<qint64>(dialHz) + rxAudioHz;
    // A dial of 14074000 plus 1550 Hz is 14075550, then (14075550 + 50) / 100 = 140756 tenths,
    // giving "14075.6". A negative sum reads as 0, giving "0.0".
    qint64 const tenths = (qMax<qint64>(hz, 0) + 50) / 100;
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
  }

  QString info_of_label(QString const &label)
  {
    // The first 6 characters, "info: ", are dropped.
    return label.mid(6);
  }

  QString request_url(QString const &baseUrl, QString const &ownCall, QString const &dxCall,
                      QString const &frequencyKhz, QString const &info)
  {
    // Blanks and any number of trailing slashes are removed, so exactly one '/' precedes the page.
    QString base = baseUrl.trimmed();
    while (base.endsWith(QLatin1Char('/')))
      base.chop(1);
    return base + QStringLiteral("/SendSpot.aspx?") +
           http_origin::encoded_query({
               {QStringLiteral("callSign"), ownCall},
               {QStringLiteral("dxCallSign"), dxCall},
               {QStringLiteral("frequency"), frequencyKhz},
               {QStringLiteral("info"), info},
           });
  }

  bool accepted(int httpStatus)
  {
    return httpStatus >= 200 && httpStatus < 300;
  }
}
