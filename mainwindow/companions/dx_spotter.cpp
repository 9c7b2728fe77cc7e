// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/companions/dx_spotter.h"

#include <QAbstractButton>
#include <QTimer>

#include "core/kovamessagebox.h"
#include "core/version.h"
#include "mainwindow/automation/wanted_control.h"
#include "mainwindow/cycle/window_logging.h"
#include "mainwindow/look/window_look.h"
#include "mainwindow/station/dx_spot.h"
#include "mainwindow/station/station_state.h"
#include "network/httpfetch.h"
#include "settings/configuration.h"

namespace
{
  // The service answers a spot with a short page; nothing of it is read.
  constexpr qint64 answer_limit_bytes = 64 * 1024;
}

// The window is the QObject parent, so the spotter is deleted with it. The HttpFetch is in turn
// this object's child.
DxSpotter::DxSpotter(QWidget &window, QAbstractButton &spotButton, StationState &state,
                     Configuration &config, WindowLook &look, WantedControl const &wanted,
                     QNetworkAccessManager *network)
  : QObject {&window}
  , m_window {window}
  , m_state {state}
  , m_config {config}
  , m_look {look}
  , m_wanted {wanted}
  , m_fetch {new HttpFetch {network, this}}
{
  connect(&spotButton, &QAbstractButton::clicked, this, &DxSpotter::spot);
  // The page's body is ignored; only the HTTP status decides the outcome.
  connect(m_fetch, &HttpFetch::fetched, this,
          [this](QByteArray const &, int status) { answered(status); });
  connect(m_fetch, &HttpFetch::failed, this,
          [this](HttpFetch::Failure failure, QString const &detail) {
            // A timeout passes an empty detail, so the failure box shows only its general line.
            failed(failure == HttpFetch::Timeout ? QString {} : detail);
          });
}

DxSpotter::~DxSpotter() = default;

void DxSpotter::spot()
{
  // Gathers what dx_spot::sends judges a press by: the spotting setting, whether the DX call is
  // already shown as spotted, whether a spot is under way, the own call and the DX call.
  dx_spot::Press const press {m_config.spot_to_dxsummit(), m_look.dxCallSpotted(), sending(),
                              m_config.my_callsign(), m_state.dxCall()};
  if (!dx_spot::sends(press))
    return;
  // While set, this makes sending() true; answered or failed clears it.
  m_sending = press.dxCall;
  // The spot's frequency comes from the dial plus the Rx audio frequency, converted by
  // dx_spot::frequency_khz.
  QString const url = dx_spot::request_url(
      m_config.dx_spot_url(), press.ownCall, press.dxCall,
      dx_spot::frequency_khz(m_state.dialFrequency(), m_state.rxFrequency()), m_wanted.spotInfo());
  qCDebug(lcMainWindow).noquote() << "DX spot" << url;
  // The answer is capped at 64 KiB and time_limit_ms (10 s).
  m_fetch->start(url, QStringLiteral("KOVA/") + version(), answer_limit_bytes, time_limit_ms);
}

void DxSpotter::answered(int httpStatus)
{
  // The call is copied before clearing, so the check below compares the call this answer was for
  // while a new press can already send.
  QString const call = m_sending;
  m_sending.clear();
  // A status that dx_spot::accepted refuses is reported as a failure, with the status number in
  // the box.
  if (!dx_spot::accepted(httpStatus)) {
    failed(tr("The server answered HTTP %1: the spot was not taken.").arg(httpStatus));
    return;
  }
  // A DX call changed meanwhile is another station, not yet spotted.
  if (call != m_state.dxCall())
    return;
  m_look.showDxCallSpotted();
}

void DxSpotter::failed(QString const &why)
{
  // Cleared first, so the next press can send even if the box is still open.
  m_sending.clear();
  qCWarning(lcMainWindow).noquote() << "DX spot failed:" << why;
  // The answer's handler is no place for a modal loop; one box at a time.
  if (m_boxOpen)
    return;
  m_boxOpen = true;
  // A zero-delay single shot runs after the current handler returns. open() shows the box without
  // a nested loop, and WA_DeleteOnClose frees it when closed.
  QTimer::singleShot(0, this, [this, why] {
    auto *box = new KOVAMessageBox {&m_window};
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Critical);
    box->setText(tr("Critical"));
    QString text = tr("Can not establish/complete connection to dxsummit server");
    if (!why.isEmpty())
      text += QLatin1Char('\n') + why;
    box->setInformativeText(text);
    box->setStandardButtons(QMessageBox::Ok);
    box->translate_buttons();
    // When the box closes, later failures may show a box again; until then they are only logged.
    connect(box, &QMessageBox::finished, this, [this] { m_boxOpen = false; });
    box->open();
  });
}
