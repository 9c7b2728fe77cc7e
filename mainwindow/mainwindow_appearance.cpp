// SPDX-License-Identifier: GPL-3.0-or-later
// The window's look, carried out by WindowLook and WindowLayout: the
// window creates them with its form, builds its status bar and forwards the
// look's operations to them.

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>

#include "core/tooltips.h"
#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/transmit_control.h"
#include "mainwindow/wanted_control.h"
#include "mainwindow/window_layout.h"
#include "mainwindow/window_look.h"
#include "maps/reception_map.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::createLook()
{
  WantedControl::View wanted;
  wanted.callLabel = ui->labWantCall;
  wanted.call = ui->wantedCall;
  wanted.countryLabel = ui->labWantCountry;
  wanted.country = ui->wantedCountry;
  wanted.prefixLabel = ui->labWantPfx;
  wanted.prefix = ui->wantedPrefix;
  wanted.gridLabel = ui->labWantGrid;
  wanted.grid = ui->wantedGrid;
  wanted.clearCallAtLog = ui->cbClearCallsign;
  wanted.clearGridAtLog = ui->cbClearGrid;
  wanted.spotLabel = ui->spotMsgLabel;
  wanted.spotEditLabel = ui->spotEditLabel;
  wanted.spotEdit = ui->spotLineEdit;
  wanted.propagationLabel = ui->propEditLabel;
  wanted.propagation = ui->propLineEdit;
  m_wanted = std::make_unique<WantedControl>(wanted);
  m_concerns.wanted = m_wanted.get();

  WindowLook::View look;
  look.clock = ui->labUTC;
  look.messageHeaders = {ui->label_4, ui->label_9, ui->label_10};
  look.swr = ui->SWRlabel;
  look.spotDxCall = ui->pbSpotDXCall;
  look.darkStyle = ui->actionUse_dark_style;
  look.checkForUpdates = ui->actionCheck_for_updates;
  look.messageEntries = {ui->tx1, ui->tx3, ui->tx4, ui->tx6};
  look.reportEntry = ui->tx2;
  look.freeMessage = ui->tx5;
  look.quickFreeMessage = ui->freeTextMsg;
  look.messageButtons = {ui->txb1, ui->txb2, ui->txb3, ui->txb4, ui->txb5, ui->txb6};
  look.quickButtons = {ui->pbCallCQ,     ui->pbAnswerCQ, ui->pbAnswerCaller,
                       ui->pbSendReport, ui->pbSendRRR,  ui->pbSend73};
  look.autoSeq = ui->AutoSeqButton;
  look.autoTx = ui->AutoTxButton;
  look.enableTx = ui->enableTxButton;
  look.tune = ui->tuneButton;
  look.decode = ui->DecodeButton;
  look.checkButtons = {ui->monitorButton, ui->bypassButton, ui->singleQSOButton, ui->AnsB4Button,
                       ui->swlButton,     ui->filterButton, ui->AGCcButton,      ui->hintButton};
  look.buttonRows = {ui->modeButtonsWidget, ui->bandButtonsWidget};
  look.rigLamp = ui->readFreq;
  look.bandLabel = ui->label_6;
  look.dxCall = ui->dxCallEntry;
  look.dxGrid = ui->dxGridEntry;
  look.cqDirections = {ui->directionLineEdit, ui->direction1LineEdit};
  look.txMinute = ui->TxMinuteButton;
  look.wsprUpload = ui->cbUploadWSPR_Spots;
  look.bandCombo = ui->bandComboBox;
  look.decodeLabel = ui->decodedTextLabel;
  look.panes = {ui->decodedTextBrowser, ui->decodedTextBrowser2};
  look.singleShot = ui->actionSingleShot;
  look.callPriority = {ui->actionCallFirst, ui->actionCallMid, ui->actionCallEnd};
  look.callPriorityAndSearchCq = ui->actionCallPriorityAndSearchCQ;
  m_look = std::make_unique<WindowLook>(*this, look, m_state, m_config.get(), m_clock, m_common,
                                        static_cast<WindowLook::Host &>(*this));
  m_concerns.look = m_look.get();

  WindowLayout::View layout;
  layout.splitter = ui->splitter;
  layout.headerGrid = ui->gridLayout_14;
  layout.headerRow = ui->horizontalLayout_10;
  layout.leftColumn = ui->verticalLayout_7;
  layout.rightColumn = ui->verticalLayout;
  layout.bandHeader = ui->label_6;
  layout.rxFrequencyHeader = ui->label_7;
  layout.rxPaneColumns = ui->decodedTextLabel2;
  layout.bypass = ui->bypassButton;
  layout.singleQso = ui->singleQSOButton;
  layout.answerBefore = ui->AnsB4Button;
  layout.stop = ui->stopButton;
  layout.buttonRows = ui->buttonRowsLayout;
  layout.modeButtons = ui->modeButtonsWidget;
  layout.bandButtons = ui->bandButtonsWidget;
  layout.showMenus = ui->cbMenus;
  layout.showWanted = ui->cbShowWanted;
  layout.modeButtonsAction = ui->actionMode_buttons;
  layout.bandButtonsAction = ui->actionBand_buttons;
  layout.bandModeButtonsAction = ui->actionBand_mode_buttons;
  layout.narrowControlsAction = ui->actionNarrow_controls;
  layout.alternativeLayoutAction = ui->actionAlternative_layout;
  m_layout = std::make_unique<WindowLayout>(*this, layout, *m_wanted, m_state, m_settings,
                                            static_cast<WindowLayout::Host &>(*this));
  m_concerns.layout = m_layout.get();
}

void MainWindow::setupLook()
{
  m_look->setup();
  m_wanted->setupValidators(this);
  // The button rows follow the View menu's choices as restored, which fire
  // no toggle when they stay at their defaults.
  m_layout->applyButtonRows();
  setDecodeMenuColours();
  createStatusBar();
  applyNarrowControls(ui->actionNarrow_controls->isChecked());
  wrap_tooltips(this, 64);
  setAutoSeqLabel();
  styleChanged();
  dynamicButtonsInit();
  connect(ui->decodedTextBrowser->horizontalScrollBar(), &QScrollBar::sliderMoved, this,
          &MainWindow::ScrollBarPosition);
}

void MainWindow::createStatusBar()
{
  auto *bar = statusBar();
  bar->setMinimumHeight(30);
  bar->setContentsMargins(2, 1, 2, 2);
  auto label = [bar](QLabel *&member, int width, QString const &text = {}) {
    member = new QLabel {text, bar};
    member->setAlignment(Qt::AlignVCenter);
    member->setContentsMargins(1, 1, 1, 1);
    member->setMinimumSize(QSize {width, 20});
    member->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addWidget(member, 0);
  };
  label(m_txStatusLabel, 150, tr("Receiving"));
  setTxStatusColour(QStringLiteral("#00ff00"));
  label(m_modeLabel, 63, m_state.mode());
  m_modeLabel->setAlignment(Qt::AlignCenter);
  label(m_lastTxLabel, 140);
  label(m_watchdogLabel, 52);

  m_waitCallLabel = new QLabel {bar};
  m_waitCallLabel->setAlignment(Qt::AlignCenter);
  m_waitCallLabel->setContentsMargins(1, 1, 1, 1);
  m_waitCallLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_waitCallLabel->setMinimumWidth(1);
  m_waitCallLabel->hide();
  bar->addWidget(m_waitCallLabel, 0);

  m_periodProgress = new QProgressBar {bar};
  m_periodProgress->setMinimumWidth(40);
  // The bar counts the whole seconds of the mode's period.
  auto const periodScale = [this](double seconds) {
    m_periodProgress->setMaximum(static_cast<int>(seconds));
    m_periodProgress->setFormat(QStringLiteral("%v/") + QString::number(seconds, 'g', 6));
  };
  periodScale(m_state.period());
  connect(&m_state, &StationState::periodChanged, m_periodProgress, periodScale);
  bar->addWidget(m_periodProgress, 1);

  label(m_lastLoggedLabel, 76);
  label(m_dateLabel, 76);
  label(m_qsoCountLabel, 100);
  label(m_contestScoreLabel, 150);
  m_contestScoreLabel->setObjectName(QStringLiteral("contestScoreLabel"));
  m_contestScoreLabel->hide();
}

int MainWindow::messageTab() const
{
  return m_messageTab;
}

bool MainWindow::darkStyle() const
{
  return m_look->darkStyle();
}

void MainWindow::styleChanged()
{
  m_look->styleChanged();
}

void MainWindow::restyleTxPercent()
{
  if (m_transmit)
    m_transmit->showTxPercentState();
}

bool MainWindow::swrHalted() const
{
  return m_transmit && m_transmit->swrHalted();
}

void MainWindow::restyleHoundButton()
{
  if (m_hound)
    m_hound->setHoundButtonStyle();
}

void MainWindow::darkStyleChanged()
{
  m_look->darkStyleChanged(m_config ? m_config->useDarkStyle() : m_look->darkStyle());
  // Reception map: recoloured with the window.
  if (m_receptionMap)
    m_receptionMap->setDarkStyle(m_look->darkStyle());
}

void MainWindow::settingsAccepted()
{
  m_look->settingsAccepted();
  // Reception map: the own locator may have changed.
  if (m_receptionMap && m_config)
    m_receptionMap->setOwnLocator(m_config->my_grid_full());
}

void MainWindow::setupDecodePanes()
{
  m_look->configurePanes();
  ui->decodedTextBrowser->distanceColumn = true;
}

void MainWindow::setAutoSeqButtonStyle(bool on)
{
  m_look->setAutoSeqButtonStyle(on);
}

void MainWindow::setAutoSeqLabel()
{
  m_look->setAutoSeqLabel();
}

void MainWindow::setEnableTxButtonStyle()
{
  m_look->setEnableTxButtonStyle();
}

void MainWindow::setSpotButtonStyle()
{
  m_look->setSpotButtonStyle();
}

void MainWindow::resetTxMsgBtnColor()
{
  m_look->resetTxMsgBtnColor();
}

void MainWindow::setTxMsgBtnColor()
{
  m_look->setTxMsgBtnColor();
}

void MainWindow::setBandLabelColour(QString const &colour)
{
  m_look->setBandLabelColour(colour);
}

void MainWindow::setLastLogdLabel()
{
  m_look->setLastLogdLabel();
}

void MainWindow::setTxStatusColour(QString const &colour)
{
  m_look->setTxStatusColour(colour);
}

void MainWindow::setDxCallEntryColour(QString const &colour)
{
  m_look->setDxCallEntryColour(colour);
}

void MainWindow::showCqWord()
{
  m_look->showCqWord();
}

void MainWindow::on_actionUse_dark_style_triggered()
{
  bool const before = m_look->darkStyle();
  m_look->darkStyleTriggered();
  if (m_look->darkStyle() == before)
    return;
  // Reception map: recoloured with the window, as by the settings dialog.
  if (m_receptionMap)
    m_receptionMap->setDarkStyle(m_look->darkStyle());
  if (m_config && m_config->write_decoded_debug())
    writeToALLTXT(QStringLiteral("Both windows cleared, triggered by dark style change"));
}

// What the look asks of the window.
int MainWindow::qsoProgress() const
{
  return m_automation ? m_automation->qsoProgress() : 0;
}

QString MainWindow::lastLoggedCall() const
{
  return m_lastLoggedCall;
}

int MainWindow::msk144Period() const
{
  return m_msk144Period;
}

int MainWindow::waitCallState() const
{
  return m_automation ? m_automation->waitCallState() : 0;
}

bool MainWindow::waitReplyArmed() const
{
  return m_automation ? m_automation->waitReplyArmed() : false;
}

QString MainWindow::cqWord() const
{
  return m_cqWord;
}

bool MainWindow::cqWordTimerActive() const
{
  return m_cqWordTimer.isActive();
}

QLabel *MainWindow::txStatusLabel() const
{
  return m_txStatusLabel;
}

QLabel *MainWindow::modeLabel() const
{
  return m_modeLabel;
}

QLabel *MainWindow::lastLoggedLabel() const
{
  return m_lastLoggedLabel;
}

QLabel *MainWindow::dateLabel() const
{
  return m_dateLabel;
}

QLabel *MainWindow::qsoCountLabel() const
{
  return m_qsoCountLabel;
}

QProgressBar *MainWindow::periodProgress() const
{
  return m_periodProgress;
}
