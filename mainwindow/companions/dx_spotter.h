// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_COMPANIONS_DX_SPOTTER_H
#define KOVA_MAINWINDOW_COMPANIONS_DX_SPOTTER_H

#include <QCoreApplication>
#include <QObject>
#include <QString>

class Configuration;
class HttpFetch;
class QAbstractButton;
class QNetworkAccessManager;
class QWidget;
class StationState;
class WantedControl;
class WindowLook;

// The spot of the station being worked on the DX-cluster web spotting
// service, sent by the spot button beside the DX call.
//
// Owns: the request under way (m_fetch), the DX call it spots (m_sending)
// and whether its failure box is open (m_boxOpen).
//
// Owns no widget: a click on the spot button, whose colour is the look's,
// spots. Asks the look whether the DX call is spotted and to show it
// spotted; the wanted control for the spot
// line's information. Of StationState it reads the dial, the Rx audio
// frequency and the DX call; the settings (spotting on, own call, the
// service's address).
//
// The request runs beside the window, which takes input all the while; the
// answer marks the DX call spotted only when it is a successful HTTP answer
// and the DX call is still the one spotted.
class DxSpotter : public QObject
{
  Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
  // A click on spotButton spots.
  DxSpotter(QWidget &window, QAbstractButton &spotButton, StationState &state,
            Configuration &config, WindowLook &look, WantedControl const &wanted,
            QNetworkAccessManager *network);
  ~DxSpotter() override;

  // The spot button was pressed.
  void spot();
  bool sending() const { return !m_sending.isEmpty(); }

  // How long the service has to answer.
  static constexpr int time_limit_ms = 10000;

private:
  void answered(int httpStatus);
  void failed(QString const &why);

  QWidget &m_window;
  StationState &m_state;
  Configuration &m_config;
  WindowLook &m_look;
  WantedControl const &m_wanted;
  HttpFetch *m_fetch;
  QString m_sending;
  bool m_boxOpen {false};
};

#endif
