// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringListModel>

#include "contest/contest_rules.h"
#include "core/kovamessagebox.h"
#include "core/radio.h"
#include "core/textrules.h"
#include "logbook/logbook.h"
#include "mainwindow/dx_spotter.h"
#include "mainwindow/hound_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/grid_change.h"
#include "mainwindow/wanted_control.h"
#include "maps/heardlog.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

// Handlers of the DX call, grid, look-up, logging and spotting, each wired by name to its form object.

namespace
{
  // Replaces a combo box's items and keeps the text it showed.
  void set_items(QComboBox *box, QStringList const &items)
  {
    QString const shown = box->currentText();
    QSignalBlocker quiet {box};
    box->clear();
    box->addItems(items);
    box->setCurrentText(shown);
  }

  // Sets an entry to the text its handler made of it, where the operator's
  // cursor was.
  void normalise(QLineEdit *entry, QString const &text)
  {
    int const cursor = entry->cursorPosition();
    entry->setText(text);
    entry->setCursorPosition(qMin(cursor, int(text.size())));
  }
}

void MainWindow::on_dxCallEntry_textChanged(const QString &text)
{
  QString const before = m_state.dxCall();
  QString const call = dx_entry::call_of(text);
  {
    bool const was = m_dxEntryTaking;
    m_dxEntryTaking = true;
    if (text.size() <= 2) {
      QString const shown = text.toUpper().trimmed();
      if (shown != text) {
        normalise(ui->dxCallEntry, shown);
        m_dxEntryTaking = was;
        return;
      }
      if (before.isEmpty()) {
        m_hisCallHasSlash = false;
        m_dxEntryTaking = was;
        return;
      }
    }
    m_state.setDxCall(call);
    m_dxEntryTaking = was;
  }
  if (m_txMessages)
    m_txMessages->mskShLabel();
  // The call held for Wait and Reply is another station's once the DX call
  // moved on.
  if (!m_txAgainTimer.isActive())
    setEnableTxButtonStyle();
  m_hisCallHasSlash = call.contains(QLatin1Char('/'));
  if (m_ownCallCompound && m_hisCallHasSlash) {
    // Two compound calls cannot skip the calls' exchange.
    if (ui->skipTx1->isChecked()) {
      ui->skipTx1->setChecked(false);
      ui->skipGrid->setChecked(false);
      selectTxMessage(1, 1, 1);
    }
    ui->skipTx1->setEnabled(false);
    ui->skipGrid->setEnabled(false);
  } else {
    auto const rules = contest_rules::contest_rules_of(m_config->special_op_id());
    if (!m_common.enableHoundMode && !rules.force_skip_tx1 && !rules.forbid_skip_tx1) {
      ui->skipTx1->setEnabled(true);
      ui->skipGrid->setEnabled(true);
    }
  }
  if (text != call && !call.isEmpty()) {
    normalise(ui->dxCallEntry, call);
    return;
  }
  QString grid;
  if (!call.isEmpty() && paneLogBook().getData(call, grid, m_hisName)) {
    if (!grid.isEmpty())
      ui->dxGridEntry->setText(grid);
  } else {
    m_hisName.clear();
  }
  setDxCallEntryColour(QStringLiteral("#ffffff"));
  if (m_logging)
    m_logging->stopClearDxTimer();
  auto const macros = m_config->macros()->stringList();
  auto const texts = dx_entry::macro_texts(macros, call, ownBaseCall(),
                                           QString::number(m_state.report()), m_hisName);
  set_items(ui->tx5, texts);
  set_items(ui->freeTextMsg, texts);
  m_look->forgetDxCallMarks();
  m_hisCallStd = !call.isEmpty() && std_call::standard(call);
  if (m_companions)
    m_companions->statusChanged();
}

void MainWindow::on_dxGridEntry_textChanged(const QString &text)
{
  m_gridFromLookup = false;
  // Whatever set the grid before, a changed grid is no longer CALL3.TXT's.
  m_dxGridFromCall3 = false;
  int const n = text.size();
  QString const grid = dx_entry::grid_case(text);
  if (n == 4 || n == 6 || n == 8 || n == 10) {
    {
      bool const was = m_dxEntryTaking;
      m_dxEntryTaking = true;
      m_state.setDxGrid(grid);
      m_dxEntryTaking = was;
    }
    if (text != grid) {
      normalise(ui->dxGridEntry, grid);
    } else {
      if (m_companions)
        m_companions->statusUpdate();
      bool const cut = contest_rules::contest_rules_of(m_config->special_op_id()).active;
      QString const mine = contest_rules::contest_grid(m_config->my_grid(), cut);
      QString const theirs = contest_rules::contest_grid(grid, cut);
      int km = 0;
      int miles = 0;
      int azimuth = 0;
      m_dxGridPoints = 0;
      if (!mine.isEmpty() && !theirs.isEmpty() &&
          contest_rules::grid_distance_azimuth(mine, theirs, false, km, miles, azimuth))
        m_dxGridPoints = m_config->special_op_points(km);
      else
        km = miles = azimuth = 0;
      ui->labAz->setText(QStringLiteral("Az: %1").arg(azimuth));
      ui->labDist->setText(m_config->miles() ? QStringLiteral("%1 mi").arg(miles)
                                             : QStringLiteral("%1 km").arg(km));
    }
  } else {
    if (grid != text) {
      normalise(ui->dxGridEntry, grid);
      return;
    }
    if (n <= 3 && !m_state.dxGrid().isEmpty()) {
      ui->labAz->clear();
      ui->labDist->clear();
      {
        bool const was = m_dxEntryTaking;
        m_dxEntryTaking = true;
        m_state.setDxGrid({});
        m_dxEntryTaking = was;
      }
      m_dxGridPoints = 0;
      if (m_companions)
        m_companions->statusUpdate();
    }
    return;
  }
  QString const spot = ui->spotLineEdit->text();
  if (!spot.isEmpty() && spot.contains(QLatin1Char('#')))
    on_spotLineEdit_textChanged(spot);
}

void MainWindow::lookup()
{
  QString const call = m_state.dxCall();
  auto const found = call3_file::lookup(m_dataDir, call);
  if (found.outcome == call3_file::Lookup::skipped)
    return;
  if (found.outcome == call3_file::Lookup::notFound) {
    if (!m_state.dxGrid().isEmpty())
      ui->dxGridEntry->clear();
    return;
  }
  if (m_state.dxGrid() != found.grid) {
    ui->dxGridEntry->setText(found.grid);
    m_dxGridFromCall3 = true;
    m_gridFromLookup = true;
  }
}

void MainWindow::on_lookupButton_clicked()
{
  lookup();
}

void MainWindow::on_addButton_clicked()
{
  QString const call = m_state.dxCall();
  QString const grid = m_state.dxGrid();
  if (grid.isEmpty()) {
    KOVAMessageBox::warning_message(this, QString {}, tr("Add to CALL3.TXT"),
                                    tr("Please enter a valid grid locator"));
    return;
  }
  if (call.isEmpty())
    return;
  auto const result = call3_file::add(m_dataDir, call, grid, [this](QString const &line) {
    return KOVAMessageBox::query_message(
               this, QString {}, tr("Add to CALL3.TXT"),
               tr("%1\nis already in CALL3.TXT, do you wish to replace it?").arg(line)) ==
           QMessageBox::Yes;
  });
  if (result.outcome == call3_file::AddResult::failed)
    KOVAMessageBox::warning_message(this, QString {}, tr("Add to CALL3.TXT"), result.error);
}

QString MainWindow::localGridOf(QString const &call)
{
  for (char const *portable : {"/P", "/MM", "/A", "/M"})
    if (call.endsWith(QLatin1String(portable)))
      return {};
  if (call.isEmpty())
    return {};
  QString grid;
  QString name;
  if (paneLogBook().getData(call, grid, name) && reception_spots::placed(grid))
    return grid;
  if (!m_call3IndexRead) {
    m_call3IndexRead = true;
    QFile file {m_dataDir.filePath(QStringLiteral("CALL3.TXT"))};
    if (file.open(QIODevice::ReadOnly))
      m_call3Index.read(file.readAll());
  }
  QByteArray const answer = m_call3Index.grid(call.toLatin1());
  if (answer.isNull())
    return {};
  int const nul = answer.indexOf('\0');
  QString const found = QString::fromLatin1(nul < 0 ? answer : answer.left(nul));
  return reception_spots::placed(found) ? found : QString {};
}

void MainWindow::clearDXfields(QString const &reason)
{
  m_hisName.clear();
  QString const old = m_state.dxCall();
  if (!old.isEmpty())
    ui->dxCallEntry->clear();
  if (!m_state.dxGrid().isEmpty())
    ui->dxGridEntry->clear();
  setDxCallEntryColour(QStringLiteral("#ffffff"));
  if (!reason.isEmpty() && m_config && m_config->write_decoded_debug())
    writeToALLTXT(QStringLiteral("DX Call ") + old + reason);
}

void MainWindow::clearDX(QString const &reason)
{
  if (!m_config)
    return;
  QString const old = m_state.dxCall();
  clearDXfields(QString {});
  pickMessages(QString {});
  // SuperFox reception keeps the receive frequency on the Fox's signal.
  if (!m_hound || !m_hound->superFoxActive())
    m_state.setRxFrequency(m_state.txFrequency());
  if (m_messageTab == 1) {
    m_state.setMessage(StationState::GeneratedMessage, m_state.message(6));
    selectTxMessage(StationState::GeneratedMessage, 0, 6);
  } else {
    selectTxMessage(6, 0, 6);
  }
  m_look->forgetDxCallMarks();
  if (!reason.isEmpty() && m_config->write_decoded_debug())
    writeToALLTXT(QStringLiteral("DX Call ") + old + reason);
}

void MainWindow::logClearDX()
{
  clearDX(QStringLiteral(" cleared by logClearDXTimer"));
  if (m_automation)
    m_automation->setQsoProgress(0);
}

void MainWindow::on_ClearDxButton_clicked()
{
  clearDX(QStringLiteral(" is cleared by ClearDxButton, user action"));
}

void MainWindow::ownGridChanged(QString const &before)
{
  m_myGridBefore = before;
  regenerateForGrid();
}

void MainWindow::enable_DXCC_entity()
{
  if (m_logging)
    m_logging->enableDxccEntity();
  // Whatever was or was not loaded, in WSPR too: the window's layout works
  // out its geometry again. A top-level window's updateGeometry() would do
  // nothing; its layout, once invalidated, is activated by the event loop.
  if (auto *own = layout())
    own->invalidate();
}

QString MainWindow::ownContinent() const
{
  return m_logging ? m_logging->ownContinent() : QString {};
}

void MainWindow::regenerateForGrid()
{
  QString const oldTexts[6] = {txMessageText(1), txMessageText(2), txMessageText(3),
                               txMessageText(4), txMessageText(5), txMessageText(6)};
  QString const generated = m_state.message(StationState::GeneratedMessage);
  int shown = -1;
  for (int i = 0; i < 6 && !generated.isEmpty(); ++i)
    if (oldTexts[i] == generated) {
      shown = i;
      break;
    }
  int const selected = m_state.selectedMessage();
  int const step = m_automation ? m_automation->qsoProgress() : 0;
  int const decoderMessage = m_automation ? m_automation->decoderTxMessage() : 0;
  QString const colour = m_look->dxCallEntryColour();
  pickMessages(QString::number(m_state.report()));
  if (!colour.isEmpty())
    setDxCallEntryColour(colour);
  m_state.setSelectedMessage(selected);
  if (m_automation)
    m_automation->messageChosen(step, decoderMessage);
  if (!m_state.dxCall().isEmpty()) {
    // Tx2 to Tx5.
    for (int i = 1; i < 5; ++i)
      if (grid_change::keep_text(oldTexts[i], m_myGridBefore))
        m_state.setMessage(i + 1, oldTexts[i]);
  }
  m_state.setMessage(StationState::GeneratedMessage,
                     shown >= 0 ? txMessageText(shown + 1) : generated);
  m_myGridBefore = m_config->my_grid();
  if (m_companions)
    m_companions->statusChanged();
}

void MainWindow::on_spotLineEdit_textChanged(const QString &text)
{
  if (m_stationWindow && m_wanted)
    m_wanted->spotTextChanged(text);
}

void MainWindow::on_propLineEdit_textChanged(const QString &text)
{
  if (m_stationWindow && m_wanted)
    m_wanted->propagationChanged(text);
  on_spotLineEdit_textChanged(ui->spotLineEdit->text());
}
