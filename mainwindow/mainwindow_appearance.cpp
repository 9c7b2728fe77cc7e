// SPDX-License-Identifier: GPL-3.0-or-later
// The window's look, carried out by WindowLook and WindowLayout: the
// window creates them with its form and hands them the peers' record; the
// look builds the status bar, and the window answers what they ask of it.

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include "core/tooltips.h"
#include "decodes/displaytext.h"
#include "lib/dec_data.h"
#include "mainwindow/automation/cq_word_entry.h"
#include "mainwindow/automation/wanted_control.h"
#include "mainwindow/cycle/audio_frequency_control.h"
#include "mainwindow/cycle/decoder_session.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/look/window_layout.h"
#include "mainwindow/look/window_look.h"
#include "mainwindow/mainwindow.h"
#include "maps/reception_map.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

// Builds the window's three look helpers from the form's widgets: WantedControl first, because
// WindowLayout below takes it by reference, then WindowLook, then WindowLayout. WindowLook
// dereferences m_cqWordEntry, so the CQ word entry must already exist when this runs. setupLook
// must come after this, since it uses all three.
void MainWindow::createLook()
{
  // The wanted view groups the wanted-list fields and their labels, the clear-at-log check boxes,
  // and the spot and propagation entries, so WantedControl can show or hide them together.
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
  m_wanted = std::make_unique<WantedControl>(wanted, m_state);
  // Spot sources are given only in the station window with a configuration. The report comes from
  // a lambda, so it is read each time a spot is made, not frozen at set-up.
  if (m_stationWindow && m_config)
    m_wanted->setSpotSources({m_state, *m_config, ui->labDist, [this] { return rpt(); }});

  WindowLook::View look;
  look.clock = ui->labUTC;
  look.messageHeaders = {ui->label_4, ui->label_9, ui->label_10};
  look.swr = ui->SWRlabel;
  look.spotDxCall = ui->pbSpotDXCall;
  look.messageTabs = ui->tabWidget;
  look.darkStyle = ui->actionUse_dark_style;
  look.checkForUpdates = ui->actionCheck_for_updates;
  look.about = ui->actionAbout;
  look.keyboardShortcuts = ui->actionKeyboard_shortcuts;
  look.mouseCommands = ui->actionSpecial_mouse_commands;
  look.addOnPrefixes = ui->actionShort_list_of_add_on_prefixes_and_suffixes;
  look.copyrightNotice = ui->actionCopyright_Notice;
  look.webSite = ui->actionKOVA_Web_Site;
  // Only tx1, tx3, tx4 and tx6 go into the plain message entries; tx2 is passed as the report
  // entry and tx5 as the free message, so each gets its own role.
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
  // The same band label widget is handed to WindowLayout as bandHeader, and decodedTextLabel2 goes
  // to both helpers, so both helpers can act on these widgets.
  look.bandLabel = ui->label_6;
  look.dxCall = ui->dxCallEntry;
  look.dxGrid = ui->dxGridEntry;
  look.cqDirections = {ui->directionLineEdit, ui->direction1LineEdit};
  look.txMinute = ui->TxMinuteButton;
  look.wsprUpload = ui->cbUploadWSPR_Spots;
  look.bandCombo = ui->bandComboBox;
  look.decodeLabel = ui->decodedTextLabel;
  look.panes = {ui->decodedTextBrowser, ui->decodedTextBrowser2};
  look.rxDecodeLabel = ui->decodedTextLabel2;
  // The configuration is passed as a pointer that may be null; the CQ word entry is dereferenced,
  // so it must exist by now.
  m_look = std::make_unique<WindowLook>(*this, look, m_state, m_config.get(), m_clock, m_common,
                                        m_allTxt, *m_cqWordEntry);
  // Typing in either CQ direction field shows the word through the look as soon as typing starts,
  // before the word is taken.
  connect(m_cqWordEntry.get(), &CqWordEntry::typingStarted, m_look.get(), &WindowLook::showCqWord);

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
  layout.quickColumn = ui->verticalLayout_2;
  layout.buttonRows = ui->buttonRowsLayout;
  layout.modeButtons = ui->modeButtonsWidget;
  layout.bandButtons = ui->bandButtonsWidget;
  layout.showMenus = ui->cbMenus;
  layout.showWanted = ui->cbShowWanted;
  layout.showSpot = ui->cbShowSpot;
  layout.modeButtonsAction = ui->actionMode_buttons;
  layout.bandButtonsAction = ui->actionBand_buttons;
  layout.bandModeButtonsAction = ui->actionBand_mode_buttons;
  layout.narrowControlsAction = ui->actionNarrow_controls;
  layout.alternativeLayoutAction = ui->actionAlternative_layout;
  layout.darkStyleAction = ui->actionUse_dark_style;
  // The layout keeps a reference to m_wanted, which the window owns alongside it.
  m_layout = std::make_unique<WindowLayout>(*this, layout, *m_wanted, m_state, m_settings,
                                            m_stationWindow);

  // Menu options that keep another control in step, wired ahead of the
  // options' binding to the window's record as their by-name slots were.
  connect(ui->actionBypass_all_text_filters, &QAction::toggled, ui->bypassButton,
          &QPushButton::setChecked);
  // Both decode panes get the same flag, so hiding phantom messages never differs between them.
  connect(ui->actionHide_clear_phantom_messages, &QAction::toggled, this, [this](bool checked) {
    ui->decodedTextBrowser->hidePhantomMessages = checked;
    ui->decodedTextBrowser2->hidePhantomMessages = checked;
  });
  // Report priority and the longest distance exclude each other.
  connect(ui->actionReport_message_priority, &QAction::toggled, this, [this](bool checked) {
    // Only checking report priority clears the longest-distance option, and only if it is set.
    // Unchecking report priority leaves the other option as it is.
    if (checked && ui->actionMaxDistance->isChecked())
      ui->actionMaxDistance->setChecked(false);
  });
  // Writes the shared decoder parameter as 1 or 0 on each toggle, so the next decode picks up the
  // change.
  connect(ui->actionShow_messages_decoded_from_harmonics, &QAction::toggled, this,
          [](bool checked) { dec_data.params.show_harmonics = checked ? 1 : 0; });
}

// Must run after createLook. It dereferences m_decodeMenus, m_decoderSession, m_audioFreq and
// m_transmit without checks, so those must also be made first.
void MainWindow::setupLook()
{
  m_look->setup();
  m_wanted->setupValidators(this);
  // The button rows follow the View menu's choices as restored, which fire
  // no toggle when they stay at their defaults.
  m_layout->applyButtonRows();
  m_decodeMenus->setDecodeMenuColours();
  // The status bar is built onto the window's own QStatusBar.
  m_look->createStatusBar(*statusBar());
  // Applied from the action's present checked state rather than waiting for a toggle.
  m_layout->applyNarrowControls(ui->actionNarrow_controls->isChecked());
  wrap_tooltips(this, 64);
  m_look->setAutoSeqLabel();
  m_look->styleChanged();
  // The concerns made before this first styling take it too; each follows
  // the state's style from here on.
  m_decoderSession->followStyle();
  m_audioFreq->showLock();
  m_transmit->showTxPercentState();
  m_layout->dynamicButtonsInit();
  // sliderMoved fires only while the first pane's horizontal slider is dragged, not on
  // programmatic scrolling.
  connect(ui->decodedTextBrowser->horizontalScrollBar(), &QScrollBar::sliderMoved, this,
          &MainWindow::ScrollBarPosition);
}

// Only the first pane gets the distance column; the second keeps whatever configurePanes gave it.
void MainWindow::setupDecodePanes()
{
  m_look->configurePanes();
  ui->decodedTextBrowser->distanceColumn = true;
}

// This and the three colour setters below forward straight to the look, with no null check, so
// they are valid only after createLook.
void MainWindow::setAutoSeqButtonStyle(bool on)
{
  m_look->setAutoSeqButtonStyle(on);
}

void MainWindow::setBandLabelColour(QString const &colour)
{
  m_look->setBandLabelColour(colour);
}

void MainWindow::setTxStatusColour(QString const &colour)
{
  m_look->setTxStatusColour(colour);
}

void MainWindow::setDxCallEntryColour(QString const &colour)
{
  m_look->setDxCallEntryColour(colour);
}

// What the look asks of the window.
int MainWindow::qsoProgress() const
{
  // Returns 0 until m_automation is made, so the look can ask before automation exists.
  return m_automation ? m_automation->qsoProgress() : 0;
}
