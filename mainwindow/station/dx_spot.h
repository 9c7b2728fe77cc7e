// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_DX_SPOT_H
#define KOVA_MAINWINDOW_STATION_DX_SPOT_H

#include <QString>
#include <QtGlobal>

// The DX-cluster spot of the station being worked, sent to the web spotting
// service: when a press of the spot button sends one, what it asks for, and
// which answers count as a spot made.
namespace dx_spot
{
  struct Press
  {
    bool allowed {false};  // spotting is on in the settings
    bool spotted {false};  // this DX station has been spotted already
    bool sending {false};  // a spot is on its way
    QString ownCall;
    QString dxCall;
  };

  // Whether a press sends a spot; every other press is ignored silently.
  bool sends(Press const &press);

  // The spotted frequency, dial plus receive audio frequency, in kilohertz
  // with exactly one decimal, rounded half up ("14075.5").
  QString frequency_khz(quint64 dialHz, int rxAudioHz);

  // The spot text of the spot line's label, which shows it after "info: ".
  QString info_of_label(QString const &label);

  // The request: the service's page "SendSpot.aspx" below its base address
  // (scheme and host, with or without a trailing "/"), with the own call,
  // the DX call, the frequency and the text as query items. Every value is
  // percent-encoded, so that a typed "&", "+", "#" or "=" stays part of the
  // text.
  QString request_url(QString const &baseUrl, QString const &ownCall, QString const &dxCall,
                      QString const &frequencyKhz, QString const &info);

  // Only a successful HTTP answer is a spot made: an error page from the
  // service, a refusal or a redirect that was not followed is not.
  bool accepted(int httpStatus);
}

#endif
