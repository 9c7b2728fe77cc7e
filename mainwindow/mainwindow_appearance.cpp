// The window's colours in the light and the dark style, its status bar and
// the validators of its entry fields. The sheets themselves come from
// window_style; this file gathers the state they show and sets them.

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "core/radio.h"
#include "core/tooltips.h"
#include "decodes/qsohistory.h"
#include "mainwindow/input_alphabets.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/window_style.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

void MainWindow::setupLook()
{
  m_darkStyle = m_config->useDarkStyle();
  ui->actionUse_dark_style->setChecked(m_darkStyle);
  setupValidators();
  setupLanguageMenu();
  createStatusBar();
  applyNarrowControls(ui->actionNarrow_controls->isChecked());
  wrap_tooltips(this, 64);
  setAutoSeqLabel();
  styleChanged();
  dynamicButtonsInit();
  connect(ui->decodedTextBrowser->horizontalScrollBar(), &QScrollBar::sliderMoved, this,
          [this](int position) { m_scrollPosition = position; });
}

void MainWindow::setupValidators()
{
  auto validator = [this](QRegularExpression const &re) {
    return new QRegularExpressionValidator {re, this};
  };
  auto *message = validator(input_alphabets::message());
  for (auto *edit : {ui->tx1, ui->tx3, ui->tx4, ui->tx6})
    edit->setValidator(message);
  ui->tx5->setValidator(message);
  ui->freeTextMsg->setValidator(message);
  ui->tx2->setValidator(validator(input_alphabets::message_spec()));
  auto *wanted_call = validator(input_alphabets::wanted_call());
  ui->wantedCall->setValidator(wanted_call);
  ui->wantedPrefix->setValidator(wanted_call);
  ui->wantedCountry->setValidator(validator(input_alphabets::wanted_country()));
  ui->wantedGrid->setValidator(validator(input_alphabets::wanted_grid()));
  auto *cq_direction = validator(input_alphabets::cq_direction());
  ui->directionLineEdit->setValidator(cq_direction);
  ui->direction1LineEdit->setValidator(cq_direction);
  ui->dxCallEntry->setValidator(validator(input_alphabets::dx_call()));
  ui->dxGridEntry->setValidator(validator(input_alphabets::dx_grid()));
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
  m_periodProgress->setFormat(QStringLiteral("%v/") +
                              QString::number(m_state.mode() == QLatin1String("FT4")   ? 7.5
                                              : m_state.mode() == QLatin1String("FT8") ? 15.
                                                                               : 60.,
                                              'g', 6));
  bar->addWidget(m_periodProgress, 1);

  label(m_lastLoggedLabel, 76);
  label(m_dateLabel, 76);
  label(m_qsoCountLabel, 100);
  label(m_contestScoreLabel, 150);
  m_contestScoreLabel->hide();
}

int MainWindow::messageTab() const
{
  return m_messageTab;
}

int MainWindow::callPriority() const
{
  if (ui->actionCallFirst->isChecked())
    return 1;
  if (ui->actionCallMid->isChecked())
    return 2;
  if (ui->actionCallEnd->isChecked())
    return 3;
  return 0;
}

void MainWindow::styleChanged()
{
  auto const sheet = [this](char const *templ, char const *colour) {
    return QString::fromLatin1(templ).arg(Radio::convert_dark(QLatin1String(colour), m_darkStyle));
  };
  ui->tx5->setStyleSheet(
      sheet("QComboBox {selection-background-color: %1;background: %1}", "#ffffff"));
  showCqWord();
  if (!ui->cbUploadWSPR_Spots->isChecked())
    ui->cbUploadWSPR_Spots->setStyleSheet(sheet("QCheckBox{background: %1}", "#ffff00"));
  for (auto *label : {ui->label_4, ui->label_9, ui->label_10})
    label->setStyleSheet(sheet("QLabel{background: %1}", "#aabec8"));
  if (m_qsoCountLabel && !m_state.mode().startsWith(QLatin1String("WSPR")))
    m_qsoCountLabel->setStyleSheet(
        sheet("QLabel{background: %1}", m_config->prompt_to_log() ? "#99ff99"
                                        : m_config->autolog()     ? "#9999ff"
                                                                  : "#ffffff"));
  setDxCallEntryColour(m_dxCallEntryColour.isEmpty() ? QStringLiteral("#ffffff")
                                                     : m_dxCallEntryColour);
  setEnableTxButtonStyle();
  if (auto *support = menuBar()->findChild<QToolButton *>(QStringLiteral("supportButton")))
    support->setIcon(QIcon {m_darkStyle ? QStringLiteral(":/support_cup_dark.png")
                                        : QStringLiteral(":/support_cup_light.png")});
  if (m_updateButton)
    paintUpdateIcon(m_updatePulseTimer.isActive() ? updatePulsePhase() : 0);
  setLastLogdLabel();
  auto const auto_sequence = ui->AutoSeqButton->isChecked();
  setAutoSeqButtonStyle(auto_sequence);
  setSpotButtonStyle();
  if (!auto_sequence || ui->AutoTxButton->isChecked())
    ui->AutoTxButton->setStyleSheet(sheet("QPushButton:checked{background: %1}", "#00ff00"));
  else
    ui->AutoTxButton->setStyleSheet(
        QStringLiteral("QPushButton{color: %1;background: %2;border-style: solid;border-width: "
                       "1px;border-color: %3;min-width: 5em;padding: 3px}")
            .arg(Radio::convert_dark(QStringLiteral("#000000"), m_darkStyle),
                 Radio::convert_dark(QStringLiteral("#ffbbbb"), m_darkStyle),
                 Radio::convert_dark(QStringLiteral("#808080"), m_darkStyle)));
  ui->tuneButton->setStyleSheet(sheet("QPushButton:checked{background: %1}", "#ff0000"));
  for (auto *button : {ui->monitorButton, ui->bypassButton, ui->singleQSOButton, ui->AnsB4Button,
                       ui->swlButton, ui->filterButton, ui->AGCcButton, ui->hintButton})
    button->setStyleSheet(sheet("QPushButton:checked{background: %1}", "#00ff00"));
  if (m_lastSwr)
    swrLabel(m_lastSwr);
  for (auto *buttons : {ui->modeButtonsWidget, ui->bandButtonsWidget})
    buttons->setStyleSheet(sheet("QPushButton:checked{background: %1}", "#00ff00"));
  ui->DecodeButton->setStyleSheet(sheet("QPushButton:checked{background: %1}", "#00ffff"));
  if (!m_rigLampColour.isEmpty())
    setRigLamp(m_rigLampColour);
  if (!m_bandLabelColour.isEmpty())
    setBandLabelColour(m_bandLabelColour);
  if (!m_state.mode().isEmpty())
    setModeLabelStyle(m_state.mode());
  setClockStyle(true);
  setProgressBarStyle();
  setTxStatusColour(m_txStatusColour);
  if (m_txMsgBtnsColoured)
    setTxMsgBtnColor();
  if (auto *edit = ui->bandComboBox->lineEdit(); edit && !edit->styleSheet().isEmpty())
    edit->setStyleSheet(QStringLiteral("QLineEdit {color: %1; background-color : %2}")
                            .arg(Radio::convert_dark(QStringLiteral("#ffff00"), m_darkStyle),
                                 Radio::convert_dark(QStringLiteral("#ff0000"), m_darkStyle)));
  if (ui->decodedTextLabel->textFormat() == Qt::RichText)
    updateDecodeLabel();
  if (auto *waterfall = wideGraph())
    waterfall->setDarkStyle(m_darkStyle);
}

void MainWindow::setAutoSeqButtonStyle(bool on)
{
  ui->AutoSeqButton->setStyleSheet(
      window_style::auto_seq_sheet(on, ui->actionSingleShot->isChecked(), m_state.mode(), m_darkStyle));
}

void MainWindow::setAutoSeqLabel()
{
  switch (window_style::auto_seq_label_number(
      callPriority(), ui->actionCallPriorityAndSearchCQ->isChecked(), m_contestExcludesSearch)) {
  case 0:
    ui->AutoSeqButton->setText(tr("AutoSeq0"));
    break;
  case 1:
    ui->AutoSeqButton->setText(tr("AutoSeq1"));
    break;
  case 2:
    ui->AutoSeqButton->setText(tr("AutoSeq2"));
    break;
  case 3:
    ui->AutoSeqButton->setText(tr("AutoSeq3"));
    break;
  case 6:
    ui->AutoSeqButton->setText(tr("AutoSeq6"));
    break;
  case 7:
    ui->AutoSeqButton->setText(tr("AutoSeq7"));
    break;
  default:
    break;
  }
}

void MainWindow::setEnableTxButtonStyle()
{
  ui->enableTxButton->setStyleSheet(window_style::enable_tx_sheet(
      ui->enableTxButton->isChecked(), m_waitReplyArmed, m_waitCallState, m_darkStyle));
}

void MainWindow::setSpotButtonStyle()
{
  ui->pbSpotDXCall->setStyleSheet(window_style::spot_sheet(
      m_dxCallHidden, m_dxCallSpotted, m_config->spot_to_dxsummit(), m_darkStyle));
}

void MainWindow::resetTxMsgBtnColor()
{
  auto const tab = messageTab();
  if (tab == 0)
    for (auto *button : {ui->txb1, ui->txb2, ui->txb3, ui->txb4, ui->txb5, ui->txb6})
      button->setStyleSheet(QString {});
  else if (tab == 1)
    for (auto *button : {ui->pbCallCQ, ui->pbAnswerCQ, ui->pbAnswerCaller, ui->pbSendReport,
                         ui->pbSendRRR, ui->pbSend73})
      button->setStyleSheet(QString {});
}

void MainWindow::setTxMsgBtnColor()
{
  QPushButton *button = nullptr;
  if (messageTab() == 0) {
    QPushButton *const buttons[] = {ui->txb1, ui->txb2, ui->txb3, ui->txb4, ui->txb5, ui->txb6};
    if (m_state.selectedMessage() >= 1 && m_state.selectedMessage() <= 6)
      button = buttons[m_state.selectedMessage() - 1];
  } else if (messageTab() == 1) {
    QPushButton *const buttons[] = {ui->pbCallCQ,     ui->pbAnswerCQ, ui->pbAnswerCaller,
                                    ui->pbSendReport, ui->pbSendRRR,  ui->pbSend73};
    if (m_qsoProgress >= 0 && m_qsoProgress <= 5)
      button = buttons[m_qsoProgress];
  }
  if (button)
    button->setStyleSheet(window_style::send_message_sheet(m_darkStyle));
}

void MainWindow::setRigLamp(QString const &colour)
{
  m_rigLampColour = colour;
  ui->readFreq->setStyleSheet(
      window_style::rig_lamp_sheet(ui->readFreq->styleSheet(), colour, m_darkStyle));
}

void MainWindow::setBandLabelColour(QString const &colour)
{
  m_bandLabelColour = colour;
  // Station sync arrives with the automation; until then it holds no call.
  ui->label_6->setStyleSheet(window_style::label_background_sheet(
      window_style::band_label_colour(colour, false), m_darkStyle));
}

void MainWindow::setModeLabelStyle(QString const &mode)
{
  if (m_modeLabel)
    m_modeLabel->setStyleSheet(
        window_style::label_background_sheet(window_style::mode_label_colour(mode), m_darkStyle));
}

void MainWindow::setLastLogdLabel()
{
  if (!m_lastLoggedLabel)
    return;
  m_lastLoggedLabel->setText(tr("Logd ") + m_lastLoggedCall);
  m_lastLoggedLabel->setStyleSheet(window_style::label_background_sheet(
      window_style::last_logged_colour(m_lastLoggedCall), m_darkStyle));
}

void MainWindow::setTxStatusColour(QString const &colour)
{
  m_txStatusColour = colour;
  if (m_txStatusLabel)
    m_txStatusLabel->setStyleSheet(window_style::label_background_sheet(colour, m_darkStyle));
}

void MainWindow::setProgressBarStyle()
{
  if (m_periodProgress)
    m_periodProgress->setStyleSheet(window_style::progress_sheet(m_state.transmitting(), m_darkStyle));
}

void MainWindow::swrLabel(unsigned swr)
{
  if (!swr) {
    // The value that halted the transmission stays in view.
    if (m_swrHaltLatched)
      return;
    m_lastSwr = 0;
    ui->SWRlabel->setText(QString {});
    ui->SWRlabel->setStyleSheet(QString {});
    return;
  }
  m_lastSwr = swr;
  ui->SWRlabel->setText(window_style::swr_text(swr));
  ui->SWRlabel->setStyleSheet(window_style::swr_sheet(swr, m_darkStyle));
}

void MainWindow::setDxCallEntryColour(QString const &colour)
{
  m_dxCallEntryColour = colour;
  ui->dxCallEntry->setStyleSheet(window_style::dx_call_sheet(colour, m_darkStyle));
}

void MainWindow::showCqWord()
{
  m_cqWordIs77 = messages_77bit(m_state.mode());
  auto const view = window_style::cq_word_view(ui->directionLineEdit->text(), m_cqWord,
                                               m_cqWordTimer.isActive(), m_cqWordIs77, m_darkStyle);
  ui->directionLineEdit->setStyleSheet(view.sheet);
  ui->direction1LineEdit->setStyleSheet(view.sheet);
  if (view.caption)
    ui->pbCallCQ->setText(*view.caption);
}
