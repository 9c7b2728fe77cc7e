// Answers of the DXpedition verification service: a pseudo decode line in
// the panes, the event log, and a status-bar note for problems, given at
// most once in ten minutes per kind so a dead server does not flood the bar.

#include <QHash>
#include <QLineEdit>
#include <QSettings>
#include <QStatusBar>
#include <QUrl>

#include "core/kovadatetime.h"
#include "core/radio.h"
#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "network/foxverifier.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

namespace
{
  constexpr qint64 note_repeat_ms = 600000;
  constexpr int note_shown_ms = 10000;
}

void MainWindow::setupFoxVerifier(QNetworkAccessManager *network, QString const &userAgent)
{
  m_foxVerifier = new FoxVerifier {network, userAgent, this};
  // The stored list counts only once there is a verifier to ask.
  if (m_settings)
    m_common.otpUrls =
        m_settings->value(QStringLiteral("Common/OTPUrl"), window_settings::default_otp_urls())
            .toStringList();
  m_foxVerifier->set_base_urls(m_common.otpUrls);
  // What the file keeps is what the verifier asks: an address it refused
  // is not written back.
  m_common.otpUrls = m_foxVerifier->base_urls();
  connect(m_foxVerifier, &FoxVerifier::result, this,
          [this](QString const &call, QDateTime const &slot, int hz, FoxVerifier::Outcome outcome,
                 FoxVerifier::Trouble trouble, QString const &detail, QString const &server) {
            foxVerification(call, slot, hz, static_cast<int>(outcome), static_cast<int>(trouble),
                            detail, server);
          });
}

void MainWindow::foxVerification(QString const &call, QDateTime const &slot, int hz, int outcome,
                                 int trouble, QString const &detail, QString const &server)
{
  if (outcome == FoxVerifier::Verified || outcome == FoxVerifier::Invalid) {
    QString note;
    if (m_foxVerifier && !server.isEmpty() && server != m_foxVerifier->base_urls().value(0)) {
      auto const host = QUrl {server}.host();
      note = QStringLiteral(" (") + (host.isEmpty() ? server : host) + QLatin1Char(')');
    }
    bool const verified = outcome == FoxVerifier::Verified;
    auto const line =
        QStringLiteral("%1   0  0.0%2 ~ %3 %4%5")
            .arg(slot.toString(QStringLiteral("HHmmss")))
            .arg(hz, 5)
            .arg(call, verified ? QStringLiteral("verified") : QStringLiteral("invalid"), note);
    int const kind = verified ? 1 : 2;
    ui->decodedTextBrowser->displayFoxVerification(line, kind);
    auto const dxCall = ui->dxCallEntry->text();
    if (!dxCall.isEmpty() && (Radio::base_callsign(dxCall) == Radio::base_callsign(call) ||
                              dxCall.left(6).section(QLatin1Char('/'), 0, 0) == call))
      ui->decodedTextBrowser2->displayFoxVerification(line, kind);
    if (m_config && (m_config->write_decoded() || m_config->write_decoded_debug()))
      writeToALLTXT(QStringLiteral("Fox verification: ") + line.mid(24) + QStringLiteral(" (") +
                    detail + QStringLiteral(") from ") + server);
    // A good answer lets the next problem be shown at once.
    for (auto it = m_foxNotes.begin(); it != m_foxNotes.end();) {
      if (it.key().startsWith(QLatin1String("failed:")) ||
          it.key() == QStringLiteral("unknown:") + call)
        it = m_foxNotes.erase(it);
      else
        ++it;
    }
    return;
  }
  bool const unknown = outcome == FoxVerifier::Unknown;
  auto const message =
      unknown ? tr("Fox verification: %1 is not known to the verification server").arg(call)
              : tr("Fox verification failed: %1").arg(detail);
  if (m_config && m_config->write_decoded_debug())
    writeToALLTXT(message + QStringLiteral(" [") +
                  (unknown && m_foxVerifier ? m_foxVerifier->base_urls().join(QStringLiteral(", "))
                                            : server) +
                  QLatin1Char(']'));
  auto const key = unknown ? QStringLiteral("unknown:") + call
                           : QStringLiteral("failed:") + QString::number(trouble);
  auto const now =
      m_clock ? m_clock->currentMSecsSinceEpoch2() : QDateTime::currentMSecsSinceEpoch();
  auto const last = m_foxNotes.constFind(key);
  if (last != m_foxNotes.constEnd() && now - *last < note_repeat_ms)
    return;
  m_foxNotes.insert(key, now);
  statusBar()->showMessage(message, note_shown_ms);
}
