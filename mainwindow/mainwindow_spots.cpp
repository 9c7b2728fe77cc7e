// The WSPR decoder's spots: the band activity pane's lines, the hand-off to
// the companion programs, the period's history line and the upload of the
// decoder's spot file to WSPRnet.

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>
#include <QTimer>

#include "core/bands.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/radio.h"
#include "core/version.h"
#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/wspr_spots.h"
#include "network/wsprnet.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

namespace
{
  QString const spot_file = QStringLiteral("wspr_spots.txt");
  constexpr int upload_spread_ms = 20000;
}

bool MainWindow::wsprSpotLine(QString const &line)
{
  if (ui->cbNoOwnCall->isChecked() && wspr_spots::names_call(line, m_config->my_callsign()))
    return false;
  if (line.contains(QLatin1String("<DecodeFinished>"))) {
    wsprPeriodEnd();
    return true;
  }
  auto const shown = wspr_spots::format(line, m_config->my_grid(), m_config->miles());
  if (shown.text.isEmpty())
    return false;
  if (shown.spot)
    postWSPRDecode(true, shown.fields);
  if (m_config->insert_blank() && m_wsprBlankPending) {
    // The separator names the band of the spot's own frequency; a line too
    // short to carry one takes the period's dial.
    quint64 hz =
        m_receive->decodeDialFreq() != 0 ? m_receive->decodeDialFreq() : m_state.dialFrequency();
    if (shown.spot)
      hz = static_cast<quint64>(shown.fields.at(3).toDouble() * 1e6 + 0.5);
    ui->decodedTextBrowser->appendText(wspr_spots::band_separator(m_config->bands()->find(hz)),
                                       Radio::convert_dark(QStringLiteral("#ffffff"), m_darkStyle),
                                       Radio::convert_dark(QStringLiteral("#000000"), m_darkStyle));
    m_wsprBlankPending = false;
  }
  ++m_wsprDecodeCount;
  ui->decodedTextBrowser->appendText(shown.text,
                                     Radio::convert_dark(QStringLiteral("#ffffff"), m_darkStyle),
                                     Radio::convert_dark(QStringLiteral("#000000"), m_darkStyle));
  return false;
}

void MainWindow::wsprPeriodEnd()
{
  QDateTime const now = m_clock->currentDateTimeUtc2();
  // The period's dial, taken as its samples were handed over.
  quint64 const dial =
      m_receive->decodeDialFreq() != 0 ? m_receive->decodeDialFreq() : m_state.dialFrequency();
  // Keeps or deletes the period's recording once the save rule allows.
  periodDecodeClosed(m_wsprDecodeCount > 0);
  if (!m_diskData) {
    QFile history {m_dataDir.absoluteFilePath(QStringLiteral("WSPR_history.txt"))};
    if (history.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
      QTextStream {&history} << wspr_spots::history_line(now, dial, m_wsprDecodeCount) << '\n';
    else
      // Not from inside the reader: the box waits for the event loop.
      QTimer::singleShot(0, this, [this, name = history.fileName(), e = history.errorString()] {
        KOVAMessageBox::warning_message(this, QString {}, tr("File Error"),
                                        tr("Cannot open \"%1\" for append: %2").arg(name, e));
      });
    if (m_wsprDecodeCount == 0 && ui->band_hopping_group_box->isChecked())
      ui->decodedTextBrowser->appendText(
          wspr_spots::receiving_line(wspr_spots::period_hhmm(now, -60), m_state.mode(),
                                     m_config->bands()->find(dial)),
          Radio::convert_dark(QStringLiteral("#ffffff"), m_darkStyle),
          Radio::convert_dark(QStringLiteral("#000000"), m_darkStyle));
  }
  m_wsprDecodeCount = 0;
  ui->DecodeButton->setChecked(false);
  QString const spots =
      QDir::toNativeSeparators(m_dataDir.absolutePath()) + QLatin1Char('/') + spot_file;
  if (!ui->cbUploadWSPR_Spots->isChecked() || !m_config->is_transceiver_online()) {
    QFile::remove(spots);
  } else {
    // Spread the stations' uploads over 20 s.
    m_uploadTimer.start(static_cast<int>(
        (quint64 {QRandomGenerator::global()->generate()} * upload_spread_ms) >> 32));
  }
  m_wsprBlankPending = true;
}

void MainWindow::uploadSpots()
{
  if (m_diskData || !m_config->is_transceiver_online() || !m_wsprNet)
    return;
  if (m_wsprUploadBusy) {
    m_wsprNet->abortOutstandingRequests();
    m_wsprUploadBusy = false;
  }
  auto const mhz = [](quint64 hz) { return QString::number(hz / 1e6, 'f', 6); };
  quint64 const dial =
      m_receive->decodeDialFreq() != 0 ? m_receive->decodeDialFreq() : m_state.dialFrequency();
  QString const power = ui->TxPowerComboBox->currentText();
  int const blank = power.indexOf(QLatin1Char(' '));
  int const dbm = (blank < 0 ? power : power.left(blank)).toInt();
  m_wsprNet->upload(m_config->my_callsign(), m_config->my_grid(), mhz(dial + 1500),
                    mhz(dial + static_cast<quint64>(m_state.txFrequency())), m_state.mode(),
                    QString::number(m_state.txEnabled() ? ui->sbTxPercent->value() : 0),
                    QString::number(dbm), version(true),
                    QDir::toNativeSeparators(m_dataDir.absolutePath()) + QLatin1Char('/') +
                        spot_file);
  m_wsprUploadBusy = true;
}
