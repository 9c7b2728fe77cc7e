// SPDX-License-Identifier: GPL-3.0-or-later
// The window's look: its colours in the light and the dark style, the
// validators of its entry fields, the clock, the Language menu, the Help
// menu's windows and the update indication. The sheets themselves come from
// window_style and clock_style; this class gathers the state they show and
// sets them.

#include "mainwindow/look/window_look.h"

#include <string>
#include <utility>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>

#include "core/helptextwindow.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/radio.h"
#include "core/service_addresses.h"
#include "core/translations.h"
#include "core/version.h"
#include "decodes/displaytext.h"
#include "decodes/qsohistory.h"
#include "lib/jt/packjt.h"
#include "mainwindow/automation/automation.h"
#include "mainwindow/automation/cq_word_entry.h"
#include "mainwindow/automation/hound_control.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/cycle/audio_frequency_control.h"
#include "mainwindow/cycle/decode_menus.h"
#include "mainwindow/cycle/decoder_session.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/cycle/window_settings.h"
#include "mainwindow/look/style/c_about_dlg.h"
#include "mainwindow/look/style/clock_style.h"
#include "mainwindow/look/style/input_alphabets.h"
#include "mainwindow/look/style/narrow_controls.h"
#include "mainwindow/look/style/update_indication.h"
#include "mainwindow/look/style/window_geometry.h"
#include "mainwindow/look/style/window_style.h"
#include "mainwindow/station/mode_table.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/station/tx_step.h"
#include "network/updatechecker.h"
#include "settings/configuration.h"
#include "widgets/widegraph.h"

// Outside any namespace, as the resource's own initialiser is.
static void init_window_resources()
{
  Q_INIT_RESOURCE(mainwindow);
}

namespace
{
  // Where the support button takes the operator.
  constexpr char const donation_url[] = "https://kova-radio.org/support";

  // Asks the translator for the text under the given context. An empty answer means the file holds
  // no entry for it, and then the source text is shown, never a blank.
  QString translated(QTranslator const &translator, char const *context, char const *source)
  {
    auto const text = translator.translate(context, source);
    return text.isEmpty() ? QString::fromUtf8(source) : text;
  }

  // Builds the window once, on its first request, and keeps it in the caller's pointer. The title,
  // text and font are used only then, so later calls bring back the same window and contents.
  void show_help(std::unique_ptr<HelpTextWindow> &window, QString const &title, QString const &text,
                 QFont const &font)
  {
    // Null on the first call, and again after closeHelpWindows has reset it.
    if (!window)
      window = std::make_unique<HelpTextWindow>(title, text, font);
    // showNormal restores a minimised window, and raise brings it in front of the main window.
    window->showNormal();
    window->raise();
  }

  // Lays the key and text pairs out two to a row, in four cells. With three pairs, the first row
  // holds pairs 0 and 1, and the second holds pair 2 alone, with no empty cells after it.
  QString key_table(QList<QPair<char const *, QString>> const &pairs)
  {
    QString rows;
    // The step of two makes each pass take one row's pair of entries.
    for (int i = 0; i < pairs.size(); i += 2) {
      rows += QStringLiteral("<tr><td><b>%1 </b></td><td>%2</td>")
                  .arg(QLatin1String(pairs[i].first), pairs[i].second);
      // Guards an odd count: the last row then has only its first pair.
      if (i + 1 < pairs.size())
        rows += QStringLiteral("<td><b>%1 </b></td><td>%2</td>")
                    .arg(QLatin1String(pairs[i + 1].first), pairs[i + 1].second);
      rows += QStringLiteral("</tr>");
    }
    // The key names are bold and followed by a space, so the tight cell spacing still keeps each
    // key apart from its text.
    return QStringLiteral("<table cellspacing=1>") + rows + QStringLiteral("</table>");
  }
}

// Only stores the references and wires the Help actions and StationState's signals. The widgets
// are styled later, by setup, createStatusBar, setupUpdates and the styleChanged calls that
// follow.
WindowLook::WindowLook(QMainWindow &window, View const &view, StationState &state,
                       Configuration *config, KOVADateTime *clock, window_settings::Common &common,
                       AllTxtLines &allTxt, CqWordEntry const &cqWordEntry)
  : m_window {window}
  , m_view {view}
  , m_state {state}
  , m_config {config}
  , m_clock {clock}
  , m_common {common}
  , m_allTxt {allTxt}
  , m_cqWordEntry {cqWordEntry}
{
  // The Help menu's windows and pages.
  connect(m_view.about, &QAction::triggered, this, [this] { showAbout(); });
  // Each help action shows its window or page through the members below. The lambdas run for as
  // long as this object lives.
  connect(m_view.keyboardShortcuts, &QAction::triggered, this, [this] { showKeyboardShortcuts(); });
  connect(m_view.mouseCommands, &QAction::triggered, this, [this] { showMouseCommands(); });
  connect(m_view.addOnPrefixes, &QAction::triggered, this, [this] { showAddOnPrefixes(); });
  connect(m_view.copyrightNotice, &QAction::triggered, this, [this] { showCopyrightNotice(); });
  connect(m_view.checkForUpdates, &QAction::triggered, this, [this] { checkForUpdates(); });
  connect(m_view.darkStyle, &QAction::triggered, this, [this] { darkStyleTriggered(); });
  // Captures nothing: the address comes from service_addresses, and the system's handler opens it.
  connect(m_view.webSite, &QAction::triggered, this, [] {
    QDesktopServices::openUrl(QUrl {QString::fromLatin1(service_addresses::web_site_url)});
  });
  // The Enable Tx and AutoSeq buttons take the look of the state they show,
  // whoever changed it.
  connect(&m_state, &StationState::txEnabledChanged, this, [this] { setEnableTxButtonStyle(); });
  // The new on state comes with the signal, so the sheet does not have to read it back from the
  // state.
  connect(&m_state, &StationState::autoSeqChanged, this,
          [this](bool on) { setAutoSeqButtonStyle(on); });
  // Each level change becomes the AutoSeq button's text through showAutoSeqLevel.
  connect(&m_state, &StationState::autoSeqLevelChanged, this,
          [this](int level) { showAutoSeqLevel(level); });
  // Whoever changed the style, the window follows it.
  connect(&m_state, &StationState::darkStyleChanged, this, [this] { followDarkStyle(); });
  // The label shows the state's last logged call, whoever set it.
  connect(&m_state, &StationState::lastLoggedCallChanged, this, [this] { setLastLogdLabel(); });
  // Each mode switch restyles the mode-bound labels, the clock and the period bar.
  connect(&m_state, &StationState::modeSwitched, this, &WindowLook::followModeSwitch);
}

// Brings the status bar and the labels in line with the mode just switched to. Each widget made in
// createStatusBar is checked first, so a switch before the bar exists styles only the rest.
void WindowLook::followModeSwitch(QString const &mode)
{
  // Every mode whose name begins with WSPR takes the WSPR branch, whatever follows the prefix.
  bool const wspr = mode.startsWith(QLatin1String("WSPR"));
  setModeLabelStyle(mode);
  if (m_modeLabel)
    m_modeLabel->setText(mode);
  // Each switch sets the band label back to the same colour. setBandLabelColour also stores it, so
  // styleChanged paints it again after a style change.
  setBandLabelColour(QStringLiteral("#fdedc5"));
  // Forced, because the new mode may put its clock changes at other seconds than the old one.
  setClockStyle(true);
  if (m_periodProgress) {
    double const period = m_state.period();
    // WSPR counts a fixed 120. The others count the whole seconds of their period, so a period of
    // 7.5 s gives a maximum of 7.
    m_periodProgress->setMaximum(wspr ? 120 : static_cast<int>(period));
    m_periodProgress->setFormat(wspr ? QStringLiteral("%v/%m")
                                     : mode_table::progress_format(period));
  }
  // In WSPR, the QSO count label and the AutoSeq button keep the sheets they had.
  if (wspr)
    return;
  // Green when each contact asks before it is logged, blue when it is
  // logged by itself.
  if (m_qsoCountLabel && m_config) {
    // When both are set, the prompt to log wins over automatic logging. With neither set, the
    // label takes the plain colour.
    QString const colour = m_config->prompt_to_log() ? QStringLiteral("#99ff99")
                           : m_config->autolog()     ? QStringLiteral("#9999ff")
                                                     : QStringLiteral("#ffffff");
    m_qsoCountLabel->setStyleSheet(QStringLiteral("QLabel{background: %1}")
                                       .arg(Radio::convert_dark(colour, m_state.darkStyle())));
  }
  // The AutoSeq sheet depends on the mode, so each switch draws it again.
  setAutoSeqButtonStyle(m_state.autoSeq());
}

WindowLook::~WindowLook() = default;

// Must run before the first styleChanged: it puts the stored style into the state and sets the
// validators and the Language menu.
void WindowLook::setup()
{
  {
    // The stored style is in force from the start: nothing is coloured yet
    // that would have to follow it.
    QSignalBlocker quiet {&m_state};
    // Without the blocker, darkStyleChanged would reach followDarkStyle, which clears the panes
    // and restyles widgets that have not been set up yet.
    m_state.setDarkStyle(m_config->useDarkStyle());
  }
  // setChecked emits no triggered signal, and darkStyleTriggered listens only to triggered, so
  // this does not run it.
  m_view.darkStyle->setChecked(m_state.darkStyle());
  // The validators are set once and survive every later style change.
  setupValidators();
  // Marks the running language, and asks nothing, because the code it passes is already the stored
  // one.
  setupLanguageMenu();
}

// Each validator is parented to the window, so it lives as long as the window does. One validator
// is shared by every entry that takes the same alphabet.
void WindowLook::setupValidators()
{
  auto validator = [this](QRegularExpression const &re) {
    // Owned by the window and not by this object, so the entries keep their validators even if
    // WindowLook goes first.
    return new QRegularExpressionValidator {re, &m_window};
  };
  auto *message = validator(input_alphabets::message());
  // Every message entry shares the same validator; the free-text fields below take it too.
  for (auto *edit : m_view.messageEntries)
    edit->setValidator(message);
  m_view.freeMessage->setValidator(message);
  m_view.quickFreeMessage->setValidator(message);
  // The report entry takes its own, narrower alphabet.
  m_view.reportEntry->setValidator(validator(input_alphabets::message_spec()));
  // One validator serves each CQ direction entry alike.
  auto *cq_direction = validator(input_alphabets::cq_direction());
  for (auto *edit : m_view.cqDirections)
    edit->setValidator(cq_direction);
  m_view.dxCall->setValidator(validator(input_alphabets::dx_call()));
  m_view.dxGrid->setValidator(validator(input_alphabets::dx_grid()));
}

// The state's call mode, read unchanged. followContestLock treats values of 2 and above as the
// levels that can change with a contest's lock.
int WindowLook::callPriority() const
{
  return m_state.callMode();
}

// Draws every sheet this class owns again for the style now in the state. followDarkStyle calls it
// after the panes have been cleared.
void WindowLook::styleChanged()
{
  // The window's own sheet comes first, so the sheets set below are measured with or without the
  // dark padding.
  trimDarkPadding(m_state.darkStyle());
  // The dark sheet sizes the tabs as rounded ones, too small for the
  // triangles the light style draws: there they are rounded.
  if (m_view.messageTabs)
    m_view.messageTabs->setTabShape(m_state.darkStyle() ? QTabWidget::Rounded
                                                        : QTabWidget::Triangular);
  // Fills the template's %1 with the light colour, or with its dark counterpart from
  // Radio::convert_dark when the dark style is on.
  auto const sheet = [this](char const *templ, char const *colour) {
    return QString::fromLatin1(templ).arg(
        Radio::convert_dark(QLatin1String(colour), m_state.darkStyle()));
  };
  // The same colour fills both the selection and the background, so a selected entry shows no
  // highlight of its own.
  m_view.freeMessage->setStyleSheet(
      sheet("QComboBox {selection-background-color: %1;background: %1}", "#ffffff"));
  // The CQ direction sheets depend on the style too, so they are rebuilt with the rest.
  showCqWord();
  // The upload box is restyled only while uploads are off. While they are on, its sheet stays as
  // it was.
  if (!m_state.uploadWsprSpots())
    m_view.wsprUpload->setStyleSheet(sheet("QCheckBox{background: %1}", "#ffff00"));
  for (auto *label : m_view.messageHeaders)
    label->setStyleSheet(sheet("QLabel{background: %1}", "#aabec8"));
  // The same rule as in followModeSwitch: the prompt to log wins over automatic logging, and WSPR
  // leaves the label alone.
  if (m_qsoCountLabel && !m_state.mode().startsWith(QLatin1String("WSPR")))
    m_qsoCountLabel->setStyleSheet(
        sheet("QLabel{background: %1}", m_config->prompt_to_log() ? "#99ff99"
                                        : m_config->autolog()     ? "#9999ff"
                                                                  : "#ffffff"));
  // An empty stored colour stands for "none set" and gets the default. setDxCallEntryColour then
  // writes that default back into the state.
  QString const colour = m_state.dxCallEntryColour();
  setDxCallEntryColour(colour.isEmpty() ? QStringLiteral("#ffffff") : colour);
  setEnableTxButtonStyle();
  setSupportCup();
  // The update icon's colours depend on the style. It is redrawn at the pulse's current phase
  // while it pulses, and at phase 0 otherwise.
  if (m_updateButton)
    paintUpdateIcon(m_updatePulseTimer.isActive() ? updatePulsePhase() : 0);
  setLastLogdLabel();
  auto const auto_sequence = m_state.autoSeq();
  setAutoSeqButtonStyle(auto_sequence);
  setSpotButtonStyle();
  // The plain checked sheet is used unless AutoSeq is on and automatic Tx is off. In that case the
  // button gets its own framed sheet, which sets its padding and minimum width.
  if (!auto_sequence || m_state.autoTx())
    m_view.autoTx->setStyleSheet(sheet("QPushButton:checked{background: %1}", "#00ff00"));
  else
    m_view.autoTx->setStyleSheet(
        QStringLiteral("QPushButton{color: %1;background: %2;border-style: solid;border-width: "
                       "1px;border-color: %3;min-width: 5em;padding: 3px}")
            .arg(Radio::convert_dark(QStringLiteral("#000000"), m_state.darkStyle()),
                 Radio::convert_dark(QStringLiteral("#ffbbbb"), m_state.darkStyle()),
                 Radio::convert_dark(QStringLiteral("#808080"), m_state.darkStyle())));
  // Tune has its own checked colour, apart from the checked buttons below.
  m_view.tune->setStyleSheet(sheet("QPushButton:checked{background: %1}", "#ff0000"));
  for (auto *button : m_view.checkButtons)
    button->setStyleSheet(sheet("QPushButton:checked{background: %1}", "#00ff00"));
  // A reading of zero means nothing is shown, so there is nothing to repaint.
  if (m_lastSwr)
    swrLabel(m_lastSwr);
  // Each button row gets the same checked sheet as the check buttons.
  for (auto *buttons : m_view.buttonRows)
    buttons->setStyleSheet(sheet("QPushButton:checked{background: %1}", "#00ff00"));
  m_view.decode->setStyleSheet(sheet("QPushButton:checked{background: %1}", "#00ffff"));
  // An empty stored colour means the lamp was never set, so its sheet is left as it is.
  if (!m_rigLampColour.isEmpty())
    setRigLamp(m_rigLampColour);
  // The band label is repainted only after setBandLabelColour has stored a colour.
  if (!m_bandLabelColour.isEmpty())
    setBandLabelColour(m_bandLabelColour);
  // An empty mode means no mode has been chosen yet, and then the mode label keeps its sheet.
  if (!m_state.mode().isEmpty())
    setModeLabelStyle(m_state.mode());
  // Forced, so the clock changes at once and does not wait for its next due second.
  setClockStyle(true);
  setProgressBarStyle();
  // Safe before the status bar exists: setTxStatusColour stores the colour and skips the missing
  // label.
  setTxStatusColour(m_txStatusColour);
  // The marked message button is coloured again only while a mark is in force, that is between
  // markTxMessageButton and receiverStarted.
  if (m_txMsgBtnsColoured)
    setTxMsgBtnColor();
  // A non-empty sheet means the out-of-band marking is on. It is issued again in the new style's
  // colours, and an empty sheet stays empty.
  if (!m_view.bandCombo->styleSheet().isEmpty())
    m_view.bandCombo->setStyleSheet(window_style::band_combo_oob_sheet(m_state.darkStyle()));
}

// The button is found by the object name setupUpdates gives it. Before setupUpdates has run, this
// does nothing.
void WindowLook::setSupportCup()
{
  auto *bar = m_window.menuBar();
  auto *support = bar->findChild<QToolButton *>(QStringLiteral("supportButton"));
  if (!support)
    return;
  // The cup goes by the menu bar it stands on, not by the style's flag: a
  // sheet given on the command line counts as the dark style and may well
  // be light.
  bar->ensurePolished();
  // ensurePolished just above makes the palette carry the current sheet's colours before they are
  // read.
  auto const background = bar->palette().color(bar->backgroundRole());
  // Below 128 on the 0 to 255 lightness scale, the bar counts as dark and gets the dark cup; at
  // 128 and above it gets the light one.
  support->setIcon(QIcon {background.lightness() < 128
                              ? QStringLiteral(":/support_cup_dark.png")
                              : QStringLiteral(":/support_cup_light.png")});
}

// The sheet depends on single-shot, the mode and the style as well as on the on flag.
void WindowLook::setAutoSeqButtonStyle(bool on)
{
  m_view.autoSeq->setStyleSheet(
      window_style::auto_seq_sheet(on, m_state.singleShot(), m_state.mode(), m_state.darkStyle()));
}

// Works out the level from the call priority, the CQ search setting and the contest lock, then
// stores it in the state. The autoSeqLevelChanged connection made in the constructor turns that
// into the button's text.
void WindowLook::setAutoSeqLabel()
{
  m_state.setAutoSeqLevel(window_style::auto_seq_label_number(
      callPriority(), m_state.callPriorityAndSearchCq(), m_contestExcludesSearch));
}

// Only call priorities of 2 and above, with the CQ search combined, depend on the contest lock.
// Any other setting leaves the level alone.
void WindowLook::followContestLock()
{
  if (callPriority() >= 2 && m_state.callPriorityAndSearchCq())
    setAutoSeqLabel();
}

// Each level has its own tr literal, so the translation tools collect all six.
void WindowLook::showAutoSeqLevel(int level)
{
  switch (level) {
  case 0:
    m_view.autoSeq->setText(tr("AutoSeq0"));
    break;
  case 1:
    m_view.autoSeq->setText(tr("AutoSeq1"));
    break;
  case 2:
    m_view.autoSeq->setText(tr("AutoSeq2"));
    break;
  case 3:
    m_view.autoSeq->setText(tr("AutoSeq3"));
    break;
  case 6:
    m_view.autoSeq->setText(tr("AutoSeq6"));
    break;
  case 7:
    m_view.autoSeq->setText(tr("AutoSeq7"));
    break;
  // Levels 4 and 5 and any others have no text here: the button keeps the text it had.
  default:
    break;
  }
}

// Stores both waits, because setEnableTxButtonStyle also runs on txEnabledChanged and styleChanged
// and must still show them then.
void WindowLook::showEnableTxWaits(bool waitReplyArmed, int waitCallState)
{
  m_waitReplyArmed = waitReplyArmed;
  m_waitCallState = waitCallState;
  setEnableTxButtonStyle();
}

// The sheet is made from the state's Tx flag and the two waits stored above.
void WindowLook::setEnableTxButtonStyle()
{
  m_view.enableTx->setStyleSheet(window_style::enable_tx_sheet(
      m_state.txEnabled(), m_waitReplyArmed, m_waitCallState, m_state.darkStyle()));
}

// Uses the hidden and spotted marks stored by setDxCallMarks, so every restyle keeps them.
void WindowLook::setSpotButtonStyle()
{
  m_view.spotDxCall->setStyleSheet(window_style::spot_sheet(
      m_dxCallHidden, m_dxCallSpotted, m_config->spot_to_dxsummit(), m_state.darkStyle()));
}

// Stores the marks first, then redraws, so later restyles draw the same marks.
void WindowLook::setDxCallMarks(bool hidden, bool spotted)
{
  m_dxCallHidden = hidden;
  m_dxCallSpotted = spotted;
  setSpotButtonStyle();
}

// A spot clears the hidden mark and changes the button's text. forgetDxCallMarks later puts the
// text back.
void WindowLook::showDxCallSpotted()
{
  setDxCallMarks(false, true);
  m_view.spotDxCall->setText(tr("Spotted"));
}

// The text goes back only if it was changed to the spotted one; a hidden mark alone never changed
// it.
void WindowLook::forgetDxCallMarks()
{
  if (m_dxCallSpotted)
    m_view.spotDxCall->setText(tr("DX Call"));
  setDxCallMarks(false, false);
}

// Draws the button unmarked and clears only the spotted flag. m_dxCallHidden and the button's text
// stay as they are.
void WindowLook::spotChoiceChanged()
{
  m_dxCallSpotted = false;
  m_view.spotDxCall->setStyleSheet(
      window_style::spot_sheet(false, false, m_config->spot_to_dxsummit(), m_state.darkStyle()));
}

// Unlike swrLabel(0), this also clears a reading that halted the transmission.
void WindowLook::forgetSwr()
{
  m_lastSwr = 0;
  m_view.swr->setText(QString {});
  m_view.swr->setStyleSheet(QString {});
}

// Only the tab shown now is cleared; the other tab's buttons keep their sheets.
void WindowLook::resetTxMsgBtnColor()
{
  auto const tab = m_state.messageTab();
  if (tab == 0)
    for (auto *button : m_view.messageButtons)
      button->setStyleSheet(QString {});
  else if (tab == 1)
    for (auto *button : m_view.quickButtons)
      button->setStyleSheet(QString {});
}

// Picks the button of the message about to go out. On tab 0, messages 1 to 6 map to indexes 0 to
// 5, so message 3 colours messageButtons[2].
void WindowLook::setTxMsgBtnColor()
{
  QPushButton *button = nullptr;
  if (m_state.messageTab() == 0) {
    if (m_state.selectedMessage() >= 1 && m_state.selectedMessage() <= 6)
      button = m_view.messageButtons[static_cast<std::size_t>(m_state.selectedMessage() - 1)];
  } else if (m_state.messageTab() == 1) {
    // On the quick tab, QSO progress 0 to 5 indexes the buttons directly. Any value outside that
    // range marks none.
    auto const progress = m_state.qsoProgress();
    if (progress >= 0 && progress <= 5)
      button = m_view.quickButtons[static_cast<std::size_t>(progress)];
  }
  if (button)
    button->setStyleSheet(window_style::send_message_sheet(m_state.darkStyle()));
}

// When the message moved, the old mark is cleared first; otherwise a second button would stay
// coloured.
void WindowLook::markTxMessageButton(bool moved)
{
  if (moved)
    resetTxMsgBtnColor();
  setTxMsgBtnColor();
  // The flag lets styleChanged recolour the mark and lets receiverStarted clear it once.
  m_txMsgBtnsColoured = true;
}

// Clears the mark once, on the first receive after markTxMessageButton; later calls return at
// once.
void WindowLook::receiverStarted()
{
  if (!m_txMsgBtnsColoured)
    return;
  resetTxMsgBtnColor();
  m_txMsgBtnsColoured = false;
}

// The colour is stored so that a style change repaints the lamp. The current sheet goes in too, so
// window_style builds the new one on top of it.
void WindowLook::setRigLamp(QString const &colour)
{
  m_rigLampColour = colour;
  m_view.rigLamp->setStyleSheet(
      window_style::rig_lamp_sheet(m_view.rigLamp->styleSheet(), colour, m_state.darkStyle()));
}

void WindowLook::setBandLabelColour(QString const &colour)
{
  // Stored so that styleChanged can repaint the label in the next style.
  m_bandLabelColour = colour;
  // The band label shows no station-sync call while none is set.
  m_view.bandLabel->setStyleSheet(window_style::label_background_sheet(
      window_style::band_label_colour(colour, false), m_state.darkStyle()));
}

void WindowLook::setModeLabelStyle(QString const &mode)
{
  // Null until createStatusBar has made the label.
  if (m_modeLabel)
    m_modeLabel->setStyleSheet(window_style::label_background_sheet(
        window_style::mode_label_colour(mode), m_state.darkStyle()));
}

void WindowLook::setLastLogdLabel()
{
  if (!m_lastLoggedLabel)
    return;
  // The text and its colour both follow the state's last logged call.
  m_lastLoggedLabel->setText(tr("Logd ") + m_state.lastLoggedCall());
  m_lastLoggedLabel->setStyleSheet(window_style::label_background_sheet(
      window_style::last_logged_colour(m_state.lastLoggedCall()), m_state.darkStyle()));
}

void WindowLook::setTxStatusColour(QString const &colour)
{
  // Stored even while the label does not exist yet, so createStatusBar and styleChanged can apply
  // it later.
  m_txStatusColour = colour;
  if (m_txStatusLabel)
    m_txStatusLabel->setStyleSheet(
        window_style::label_background_sheet(colour, m_state.darkStyle()));
}

void WindowLook::setProgressBarStyle()
{
  // The bar's sheet follows whether the station is transmitting, so showTxStatusColour redraws it
  // along with the status colour.
  if (m_periodProgress)
    m_periodProgress->setStyleSheet(
        window_style::progress_sheet(m_state.transmitting(), m_state.darkStyle()));
}

// Zero stands for no reading. Any other value is shown, and stored so that styleChanged can redraw
// it.
void WindowLook::swrLabel(unsigned swr)
{
  if (!swr) {
    // The value that halted the transmission stays in view.
    if (m_state.swrHalted())
      return;
    // Clears the text and the sheet together, so no coloured empty box stays behind.
    m_lastSwr = 0;
    m_view.swr->setText(QString {});
    m_view.swr->setStyleSheet(QString {});
    return;
  }
  m_lastSwr = swr;
  m_view.swr->setText(window_style::swr_text(swr));
  m_view.swr->setStyleSheet(window_style::swr_sheet(swr, m_state.darkStyle()));
}

// The colour lives in the state, not here, so every reader sees the same value.
QString WindowLook::dxCallEntryColour() const
{
  return m_state.dxCallEntryColour();
}

void WindowLook::setDxCallEntryColour(QString const &colour)
{
  // Written to the state first, so styleChanged reads the same colour back later.
  m_state.setDxCallEntryColour(colour);
  m_view.dxCall->setStyleSheet(window_style::dx_call_sheet(colour, m_state.darkStyle()));
}

// All the CQ direction entries get one sheet, worked out from the first entry's text, the state's
// CQ word and whether the CQ word entry is being typed.
void WindowLook::showCqWord()
{
  // Records whether the current mode sends 77-bit messages. window_style decides the view from it.
  m_cqWordIs77 = messages_77bit(m_state.mode());
  auto const view =
      window_style::cq_word_view(m_view.cqDirections[0]->text(), m_state.cqWord(),
                                 m_cqWordEntry.typing(), m_cqWordIs77, m_state.darkStyle());
  for (auto *edit : m_view.cqDirections)
    edit->setStyleSheet(view.sheet);
  // A caption only when window_style gives one; otherwise quick button 0 keeps its text.
  if (view.caption)
    m_view.quickButtons[0]->setText(*view.caption);
}

// Only a new second changes the text. Without a clock, the clock and the date are never shown.
void WindowLook::tickClock(bool newSecond)
{
  if (!newSecond || !m_clock)
    return;
  auto const now = m_clock->currentDateTimeUtc2();
  m_view.clock->setText(now.time().toString(Qt::TextDate));
  if (m_dateLabel)
    m_dateLabel->setText(now.date().toString(QStringLiteral("dd.MM.yyyy")));
  // Style sheets only at the seconds that can change them: each one makes
  // Qt re-polish the label.
  if (m_clockStylePending)
    setClockStyle(true);
  // clock_refresh_due chooses the seconds at which the mode's clock sheet may change.
  if (clock_refresh_due(m_state.mode(), now.time().second()))
    setClockStyle(false);
}

// Every change goes through clock_style::decide. force skips its timing check, which is why a
// style or mode change forces it.
void WindowLook::setClockStyle(bool force)
{
  if (!m_clock)
    return;
  auto const decision =
      clock_style::decide(m_state.mode(), m_state.msk144Period(), force, m_clockStylePending,
                          clock_style::time_of(m_clock->currentDateTimeUtc2()));
  if (decision.label)
    m_view.clock->setStyleSheet(clock_style::sheet(*decision.label, m_state.darkStyle()));
  // Where the decision asks for it, the Tx minute button shows N/A with its own sheet.
  if (decision.wspr_button) {
    m_view.txMinute->setText(QStringLiteral("N/A"));
    m_view.txMinute->setStyleSheet(clock_style::wspr_button_sheet(m_state.darkStyle()));
  }
  if (decision.clear_pending)
    m_clockStylePending = false;
}

void WindowLook::trimDarkPadding(bool dark)
{
  // The dark sheet pads labels and buttons for roomy dialogs; this window is
  // fitted to its texts, so its own labels and buttons go without.
  auto const trim = dark ? QStringLiteral("QLabel, QPushButton { padding: 0px; }") : QString {};
  // Setting a window's sheet repolishes all its children, so an unchanged sheet is not set again.
  if (m_window.styleSheet() != trim)
    m_window.setStyleSheet(trim);
}

void WindowLook::darkStyleTriggered()
{
  // The menu's new check, which the stored configuration may still overrule below.
  bool dark = m_view.darkStyle->isChecked();
  if (m_config) {
    // In place before the settings refit the controls to the dark sheet;
    // taken off only once the light one is in.
    if (dark)
      trimDarkPadding(true);
    // If storing fails, a warning is shown and the change still goes on with whatever the
    // configuration reports.
    auto const stored = m_config->set_dark_style(dark);
    if (!stored.ok())
      KOVAMessageBox::show_it(&m_window, QMessageBox::Warning, QString {},
                              tr("The style could not be stored in the settings file."),
                              stored.error);
    // The state follows the configuration's value after the store, not the menu's check.
    dark = m_config->useDarkStyle();
  }
  // No change: the menu's check is made to match the state, and no restyle runs.
  if (dark == m_state.darkStyle()) {
    m_view.darkStyle->setChecked(dark);
    return;
  }
  // The state's darkStyleChanged reaches followDarkStyle through the constructor's connection, and
  // that redraws the window.
  m_state.setDarkStyle(dark);
  // When decoded-text debugging is on, the clearing of the panes is noted in ALL.TXT.
  if (m_config && m_config->write_decoded_debug())
    m_allTxt.writeToALLTXT(QStringLiteral("Both windows cleared, triggered by dark style change"));
}

// The order matters. The panes take the new configuration first, so lines added after the clear
// use the new colours. Then the panes are cleared, and then every sheet is redrawn.
void WindowLook::followDarkStyle()
{
  // The panes keep their own copy of the colours; lines added from now on
  // take the new style's.
  configurePanes();
  m_view.darkStyle->setChecked(m_state.darkStyle());
  // Lines already shown carry the colours of the old style.
  for (auto *pane : m_view.panes)
    pane->clear();
  styleChanged();
}

// Without a configuration the panes keep what they had.
void WindowLook::configurePanes()
{
  if (!m_config)
    return;
  for (auto *pane : m_view.panes)
    pane->setConfiguration(m_config);
}

// After the settings dialog, the panes take the configuration again and the state follows its
// stored style.
void WindowLook::settingsAccepted()
{
  configurePanes();
  if (m_config)
    m_state.setDarkStyle(m_config->useDarkStyle());
}

// Gives each language's action its native name. Only English and the languages whose translation
// is compiled in stay visible.
void WindowLook::setupLanguageMenu()
{
  // Each language under its own name; only those whose translation is
  // compiled in are offered, English always.
  static std::pair<char const *, char const *> const names[] = {
      {"actionEnglish", "English"},
      {"actionEstonian", "Eesti"},
      {"actionRussian", "Русский"},
      {"actionCatalan", "Català"},
      {"actionCroatian", "Hrvatski"},
      {"actionDanish", "Dansk"},
      {"actionDutch", "Nederlands"},
      {"actionHungarian", "Magyar"},
      {"actionSpanish", "Español"},
      {"actionSwedish", "Svenska"},
      {"actionFrench", "Français"},
      {"actionItalian", "Italiano"},
      {"actionGerman", "Deutsch"},
      {"actionKorean", "한국어"},
      {"actionLatvian", "Latviski"},
      {"actionPolish", "Polski"},
      {"actionPortuguese", "Português"},
      {"actionPortuguese_BR", "Português BR"},
      {"actionChinese_simplified", "简体中文"},
      {"actionChinese_traditional", "繁體中文"},
      {"actionJapanese", "日本語"},
  };
  // An action the window does not have is skipped.
  for (auto const &[action, name] : names)
    if (auto *a = m_window.findChild<QAction *>(QLatin1String(action)))
      a->setText(QString::fromUtf8(name));
  auto const compiled = translations::compiled_codes();
  // English is always shown, even if no translation file exists for it.
  for (auto const &code : translations::menu_codes())
    if (auto *a = m_window.findChild<QAction *>(QLatin1String(translations::action_name(code))))
      a->setVisible(code == QLatin1String("en_US") || compiled.contains(code));
  // The code equals the stored language, so set_language asks nothing and only places the check
  // mark.
  set_language(m_common.language);
}

// A new code asks first, in the chosen language where its translation loads. Yes stores the code
// and closes the window, and the new language applies at the next start. No changes nothing.
// Either way, the mark is placed on the language in use.
void WindowLook::set_language(QString const &code)
{
  if (code != m_common.language) {
    translations::init_resources();
    // The question is put in the language being chosen. The operator's own
    // file is looked for beside the program, never in the working
    // directory, whose files need not be the operator's.
    QTranslator translator;
    // Looks in the compiled resources first. Only if that fails does it look for the operator's
    // own file beside the program.
    auto const loaded =
        translator.load(QLocale {code}, QStringLiteral("kova"), QStringLiteral("_"),
                        QStringLiteral(":/Translations")) ||
        translator.load(QStringLiteral("kova_") + code, QCoreApplication::applicationDirPath());

    // QT_TR_NOOP keeps the raw text, so it can be looked up both in the running translation
    // through tr and in the chosen one through translated.
    char const title[] = QT_TR_NOOP("Confirm change Language");
    char const text[] = QT_TR_NOOP(
        "Are You sure to change UI Language to English? KOVA will close, please start it again.");
    KOVAMessageBox box;
    box.setWindowTitle(tr(title));
    box.setIcon(QMessageBox::Question);
    box.setText(tr(text));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    // The button texts first follow the running language; the chosen language's texts replace them
    // below when its file loaded.
    box.translate_buttons();
    if (loaded) {
      // Any entry missing from the chosen file falls back to the source text, through translated.
      box.setWindowTitle(translated(translator, "MainWindow", title));
      box.setText(translated(translator, "MainWindow", text));
      box.button(QMessageBox::Yes)->setText(translated(translator, "KOVAMessageBox", "&Yes"));
      box.button(QMessageBox::No)->setText(translated(translator, "KOVAMessageBox", "&No"));
    }
    // The stored language changes only on Yes, and only then does the window close.
    if (box.exec() == QMessageBox::Yes) {
      m_common.language = code;
      m_window.close();
    }
  }
  // One mark, on the running language, with or without an exclusive group.
  auto const *running = translations::action_name(m_common.language);
  // Exactly the running language's action is checked and every other one unchecked. If the running
  // code has no action, none is checked.
  for (auto const &menu_code : translations::menu_codes()) {
    auto const *name = translations::action_name(menu_code);
    if (auto *action = m_window.findChild<QAction *>(QLatin1String(name)))
      action->setChecked(qstrcmp(name, running) == 0);
  }
}

// Lists the table's prefixes 15 to a line, each padded to six columns, then the suffix line.
QString WindowLook::addOnPrefixesText()
{
  // The prefixes of the 72-bit coding's table, 15 to a line.
  QString text = QStringLiteral("Short-list of Add-On DXCC Prefixes:\n\n");
  // With 339 entries, that makes 22 full lines of 15 and a last line of 9.
  for (int k = 1; k <= 339; ++k) {
    // Seeds the call before getpfx2 fills it in for index k.
    std::string call {"X"};
    packjt::getpfx2(k, call);
    // Keeps the part before any slash. Without a slash, find gives npos and the whole call is
    // kept.
    auto prefix = QString::fromStdString(call.substr(0, call.find('/')));
    // This one prefix is shown in its longer form.
    if (prefix == QLatin1String("HK0"))
      prefix = QStringLiteral("HK0A");
    // Each line starts with a single space.
    if ((k - 1) % 15 == 0)
      text += QLatin1Char(' ');
    text += prefix.leftJustified(6);
    // A line ends after every 15th prefix, and after the last one even when that line is short.
    if (k % 15 == 0 || k == 339)
      text += QLatin1Char('\n');
  }
  return text +
         QStringLiteral("\nShort-list of Add-on Suffixes:    /0 /1 /2 /3 /4 /5 /6 /7 /8 /9 /A /P");
}

void WindowLook::showAbout()
{
  // Modal: the dialog is built and destroyed for each request, in the current style.
  CAboutDlg {&m_window, m_state.darkStyle()}.exec();
}

void WindowLook::showKeyboardShortcuts()
{
  // The help windows get their font size here, not from the application's font.
  QFont font;
  font.setPointSize(10);
  auto const text = key_table({
      {"F1", tr("ZOVI_vozazed web site")},
      {"Ctrl+F1", tr("About ZOVI_vozazed")},
      {"F2", tr("Open configuration window")},
      {"F3", tr("Display keyboard shortcuts")},
      {"F4", tr("Clear DX Call, DX Grid, Tx messages 1-4 (Tx 5 and 6 unchanged)")},
      {"Alt+F4", tr("Exit program")},
      {"F5", tr("Display special mouse commands")},
      {"F6", tr("Open next file in directory")},
      {"Shift+F6", tr("Decode all remaining files in directory")},
      {"F7", tr("Open the log in the viewer the operating system assigns")},
      {"F11", tr("Move Rx frequency down 1 Hz")},
      {"Ctrl+F11", tr("Move identical Rx and Tx frequencies down 1 Hz")},
      {"F12", tr("Move Rx frequency up 1 Hz")},
      {"Ctrl+F12", tr("Move identical Rx and Tx frequencies up 1 Hz")},
      {"Alt+1-6", tr("Set now transmission to this number on Tab 1")},
      {"Ctl+1-6", tr("Set next transmission to this number on Tab 1")},
      {"Alt+Ctrl+A", tr("Clear the wanted callsign list")},
      {"Alt+B/C", tr("Switch to FT8/FT4")},
      {"Alt+D", tr("Decode again at QSO frequency")},
      {"Shift+D", tr("Full decode (both windows)")},
      {"Alt+E", tr("Erase")},
      {"Alt+F", tr("Toggle bypassing all text filters")},
      {"Ctrl+F", tr("Edit the free text message box")},
      {"Alt+G", tr("Generate standard messages")},
      {"Alt+H", tr("Halt Tx")},
      {"Ctrl+L", tr("Lookup callsign in database, generate standard messages")},
      {"Alt+M", tr("Monitor")},
      {"Alt+N", tr("Enable Tx")},
      {"Alt+Q", tr("Log QSO")},
      {"Alt+S", tr("Stop monitoring")},
      {"Alt+T", tr("Tune")},
      {"Alt+V", tr("Save the most recently completed *.wav file")},
      {"Alt+Z", tr("Filter (also in the waterfall window)")},
      {"Esc", tr("Halt Tx")},
  });
  // The table is built on every request, but show_help uses it only the first time, while the
  // window does not exist yet.
  show_help(m_helpShortcuts, tr("Keyboard Shortcuts"), text, font);
}

void WindowLook::showMouseCommands()
{
  QFont font;
  font.setPointSize(10);
  // One row per target: the bold place, then what the mouse does there.
  auto const row = [](QString const &where, QString const &what) {
    return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(where, what);
  };
  auto const text =
      QStringLiteral("<table cellpadding=5><tr><th>") + tr("Click on") +
      QStringLiteral("</th><th>") + tr("Action") + QStringLiteral("</th></tr>") +
      row(tr("Waterfall:"),
          tr("<b>Click</b> to set Rx frequency.<br/><b>Double-click</b> to set Rx frequency and "
             "decode there.<br/><b>Ctrl-click</b> to set Rx and Tx frequencies.<br/>With Tx and Rx "
             "unlocked: <b>left button</b> sets Rx, <b>Alt with left button</b> sets Rx and "
             "switches the filter on, <b>right button</b> sets Tx.")) +
      row(tr("Decoded text:"),
          tr("<b>Double-click</b> to copy the second callsign to Dx Call, the locator to Dx Grid, "
             "move Rx and Tx to the decoded signal's frequency and generate standard "
             "messages.<br/>If the first callsign is your own, Tx stays unless <b>Ctrl</b> is "
             "held.<br/><b>Alt</b> with the double-click also halts Tx while Enable Tx is "
             "active.<br/><b>Ctrl+Alt</b> with the double-click only adds the second callsign to "
             "the wanted-call list.")) +
      row(tr("Erase button:"),
          tr("<b>Right button</b> erases the QSO window.<br/><b>Left button</b> erases the band "
             "activity window.<br/><b>Double-click</b> with either button erases both.")) +
      QStringLiteral("</table>");
  show_help(m_helpMouse, tr("Special Mouse Commands"), text, font);
}

void WindowLook::showAddOnPrefixes()
{
  // A fixed-width font, so the six-column padding of addOnPrefixesText lines up.
  show_help(m_helpShortList, tr("Prefixes"), addOnPrefixesText(),
            QFont {QStringLiteral("Courier"), 10});
}

// Destroys all three help windows. Their next request builds them afresh.
void WindowLook::closeHelpWindows()
{
  m_helpShortList.reset();
  m_helpShortcuts.reset();
  m_helpMouse.reset();
}

void WindowLook::showCopyrightNotice()
{
  KOVAMessageBox::information_message(
      &m_window, QString {},
      tr("The algorithms, source code and protocol specifications of the modes FT8, FT4, JT9, "
         "JT65, T10, MSK144 and WSPR are copyright of their authors and are used under the terms "
         "of their free licences."));
}

// Builds the menu bar's corner with the update and support buttons and wires the update checks.
// Without a network manager, only the buttons are made and no check ever runs.
void WindowLook::setupUpdates(QNetworkAccessManager *network)
{
  // The resources must be in place before setSupportCup loads the cup's icons from them.
  init_window_resources();
  // The menu bar's corner holds the update and the support button side by
  // side, on the menu bar's own background.
  auto *corner = new QWidget {m_window.menuBar()};
  corner->setObjectName(QStringLiteral("menuCorner"));
  // Selected by the object name, so the transparency stays on the corner widget and does not reach
  // its buttons.
  corner->setStyleSheet(QStringLiteral("#menuCorner {background: transparent;}"));
  auto *cornerLayout = new QHBoxLayout {corner};
  cornerLayout->setContentsMargins(0, 0, 0, 0);
  cornerLayout->setSpacing(0);
  m_updateButton = new QToolButton {corner};
  m_updateButton->setObjectName(QStringLiteral("updateButton"));
  m_updateButton->setAutoRaise(true);
  m_updateButton->setCursor(Qt::PointingHandCursor);
  // A fixed width and icon size, so the pulsing icon never resizes the corner.
  m_updateButton->setFixedWidth(28);
  m_updateButton->setIconSize(QSize {28, 28});
  auto policy = m_updateButton->sizePolicy();
  // Keeps the button's room while it is hidden, so the support button does not move when an update
  // appears.
  policy.setRetainSizeWhenHidden(true);
  m_updateButton->setSizePolicy(policy);
  m_updateButton->setToolTip(tr("New update available"));
  cornerLayout->addWidget(m_updateButton);
  auto *support = new QToolButton {corner};
  support->setObjectName(QStringLiteral("supportButton"));
  support->setAutoRaise(true);
  support->setCursor(Qt::PointingHandCursor);
  support->setToolTip(tr("Support ZOVI_vozazed: the donation page of its makers"));
  cornerLayout->addWidget(support);
  connect(support, &QToolButton::clicked, this,
          [] { QDesktopServices::openUrl(QUrl {QString::fromLatin1(donation_url)}); });
  // Placed in the corner before setSupportCup, whose lookup starts from the menu bar.
  m_window.menuBar()->setCornerWidget(corner, Qt::TopRightCorner);
  // The cup's icon depends on the menu bar's background, which is known once the corner is in the
  // bar.
  setSupportCup();
  // A click on the icon runs the same action as the Help menu's item, which is a check that
  // reports its outcome.
  connect(m_updateButton, &QToolButton::clicked, m_view.checkForUpdates, &QAction::trigger);
  paintUpdateIcon(0);
  // Hidden until a check finds a newer version; the room it keeps stays empty.
  m_updateButton->hide();

  // Each 80 ms tick redraws the icon at the pulse's phase for the time elapsed.
  m_updatePulseTimer.setInterval(80);
  connect(&m_updatePulseTimer, &QTimer::timeout, this,
          [this] { paintUpdateIcon(updatePulsePhase()); });

  // Without a network manager there is no checker, and checkForUpdates does nothing.
  if (!network)
    return;
  m_updateChecker =
      new UpdateChecker {network, QStringLiteral("ZOVI_vozazed/") + version(), &m_window};
  // A newer version shows and pulses the icon. Silent checks stop there; a manual check also opens
  // the dialog.
  connect(m_updateChecker, &UpdateChecker::newer, this,
          [this](UpdateChecker::Latest const &latest, bool silent) {
            m_updateButton->show();
            // Restarting the clock only when the timer is stopped keeps the pulse steady across
            // repeated silent checks.
            if (!m_updatePulseTimer.isActive()) {
              m_updatePulseClock.restart();
              m_updatePulseTimer.start();
            }
            if (!silent)
              showUpdateNewer(latest.version, latest.changes, latest.url);
          });
  // Being current stops the pulse and hides the icon. Only a manual check says so.
  connect(m_updateChecker, &UpdateChecker::current, this,
          [this](UpdateChecker::Latest const &latest, bool silent) {
            m_updatePulseTimer.stop();
            m_updateButton->hide();
            if (silent)
              return;
            // The published version is added only when it differs from the running one's text.
            auto const running = version(true);
            KOVAMessageBox::information_message(
                &m_window, tr("Check for updates"),
                tr("You are running the latest version of ZOVI_vozazed (%1).").arg(running),
                latest.version == running ? QString {} : tr("Published: %1").arg(latest.version));
          });
  // Silent checks keep failures to themselves. For a bad HTTP status or an unreadable answer, the
  // detail text is left out.
  connect(m_updateChecker, &UpdateChecker::failed, this,
          [this](UpdateChecker::Trouble trouble, QString const &detail, bool silent) {
            if (silent)
              return;
            auto const hide_detail =
                trouble == UpdateChecker::HttpStatus || trouble == UpdateChecker::Unreadable;
            KOVAMessageBox::warning_message(
                &m_window, tr("Check for updates"),
                tr("Could not check for updates: %1.")
                    .arg(update_indication::trouble_reason(trouble, detail)),
                UpdateChecker::url(), hide_detail ? QString {} : detail);
          });

  // Silent checks: once shortly after start, then twice a day, while the
  // operator wants them.
  m_updateCheckTimer.setInterval(12 * 3600 * 1000);
  // The setting is read when the timer fires, so turning checks off takes effect at the next tick.
  connect(&m_updateCheckTimer, &QTimer::timeout, this, [this] {
    if (m_common.updateCheck)
      m_updateChecker->check(true);
  });
  m_updateCheckTimer.start();
  // The first silent check comes 15 s after this call, not at the start of the 12 hour interval.
  QTimer::singleShot(15000, this, [this] {
    if (m_common.updateCheck)
      m_updateChecker->check(true);
  });
}

// Milliseconds since the pulse started, or 0 when the clock has never been started.
double WindowLook::updatePulsePhase() const
{
  return update_indication::pulse_phase(m_updatePulseClock.isValid() ? m_updatePulseClock.elapsed()
                                                                     : 0);
}

void WindowLook::paintUpdateIcon(double intensity)
{
  if (!m_updateButton)
    return;
  // Drawn at the window's device pixel ratio, so the icon stays sharp on scaled screens.
  m_updateButton->setIcon(
      update_indication::icon(intensity, m_state.darkStyle(), m_window.devicePixelRatioF()));
}

// Modal dialog naming the newer version, with its changes when there are any. Open opens the page
// only if it is a valid https address.
void WindowLook::showUpdateNewer(QString const &latest, QString const &changes, QString const &url)
{
  QDialog dialog {&m_window};
  dialog.setWindowTitle(tr("Check for updates"));
  auto *layout = new QVBoxLayout {&dialog};
  // The texts come from the server: shown as plain text, never as markup.
  auto *headline = new QLabel {tr("A new version of ZOVI_vozazed is available: %1").arg(latest)};
  // Plain text, so a version string from the server cannot bring in markup.
  headline->setTextFormat(Qt::PlainText);
  auto font = headline->font();
  font.setWeight(75);
  headline->setFont(font);
  layout->addWidget(headline);
  auto *running = new QLabel {tr("You are running %1.").arg(version(true))};
  running->setTextFormat(Qt::PlainText);
  layout->addWidget(running);
  // With no changes, the dialog shows only the two lines and the buttons.
  if (!changes.isEmpty()) {
    auto *what = new QLabel {tr("What is new:")};
    what->setObjectName(QStringLiteral("whatIsNew"));
    layout->addWidget(what);
    // A plain text edit shows the changes literally, and read-only.
    auto *list = new QPlainTextEdit {changes};
    list->setReadOnly(true);
    list->setMinimumSize(480, 220);
    layout->addWidget(list);
  }
  auto *buttons = new QDialogButtonBox {QDialogButtonBox::Close};
  // The accept role sends the Open button's click to accepted, which closes the dialog with
  // Accepted.
  auto *open = buttons->addButton(tr("Open download page"), QDialogButtonBox::AcceptRole);
  open->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  // Closing the dialog any other way opens nothing.
  if (dialog.exec() != QDialog::Accepted)
    return;
  // Only a secure download page is opened.
  QUrl const page {url};
  // An invalid address, or any scheme other than https, is dropped without a message.
  if (page.isValid() && page.scheme() == QLatin1String("https"))
    QDesktopServices::openUrl(page);
}

void WindowLook::checkForUpdates()
{
  // A manual check: its outcome is reported in full, as the handlers set up in setupUpdates show.
  if (m_updateChecker)
    m_updateChecker->check(false);
}

// Builds the status bar's fields left to right in the order they are added. The members it sets
// are null until this runs, which is why the show methods check them.
void WindowLook::createStatusBar(QStatusBar &bar)
{
  m_statusBar = &bar;
  // The filter paints long messages shortened; see eventFilter.
  bar.installEventFilter(this);
  // The whole of a long message, also where the bar shows it shortened.
  connect(&bar, &QStatusBar::messageChanged, &bar,
          [&bar](QString const &text) { bar.setToolTip(text); });
  bar.setMinimumHeight(30);
  bar.setContentsMargins(2, 1, 2, 2);
  // Creates a framed label on the bar, stores it through the member reference and adds it with no
  // stretch.
  auto label = [&bar](QLabel *&member, int width, QString const &text = {}) {
    member = new QLabel {text, &bar};
    member->setAlignment(Qt::AlignVCenter);
    member->setContentsMargins(1, 1, 1, 1);
    member->setMinimumSize(QSize {width, 20});
    member->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar.addWidget(member, 0);
  };
  label(m_txStatusLabel, 150, tr("Receiving"));
  // The label exists now, so the colour stored by setTxStatusColour takes effect at once.
  setTxStatusColour(QStringLiteral("#00ff00"));
  label(m_modeLabel, 63, m_state.mode());
  m_modeLabel->setAlignment(Qt::AlignCenter);
  label(m_lastTxLabel, 140);
  label(m_watchdogLabel, 52);

  // Hidden, and one pixel wide at least, until showWaitCallLabel gives it a text and its own
  // width.
  m_waitCallLabel = new QLabel {&bar};
  m_waitCallLabel->setAlignment(Qt::AlignCenter);
  m_waitCallLabel->setContentsMargins(1, 1, 1, 1);
  m_waitCallLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_waitCallLabel->setMinimumWidth(1);
  m_waitCallLabel->hide();
  bar.addWidget(m_waitCallLabel, 0);

  m_periodProgress = new QProgressBar {&bar};
  m_periodProgress->setMinimumWidth(40);
  // The bar counts the whole seconds of the mode's period.
  auto const periodScale = [this](double seconds) {
    m_periodProgress->setMaximum(static_cast<int>(seconds));
    m_periodProgress->setFormat(QStringLiteral("%v/") + QString::number(seconds, 'g', 6));
  };
  periodScale(m_state.period());
  // Connected to the bar, so the scale stops following the state once the bar is destroyed.
  connect(&m_state, &StationState::periodChanged, m_periodProgress, periodScale);
  // Stretch 1: the period bar takes the width left over by the fixed fields.
  bar.addWidget(m_periodProgress, 1);

  label(m_lastLoggedLabel, 76);
  label(m_dateLabel, 76);
  label(m_qsoCountLabel, 100);
  label(m_contestScoreLabel, 150);
  m_contestScoreLabel->setObjectName(QStringLiteral("contestScoreLabel"));
  // Hidden until a contest shows its score.
  m_contestScoreLabel->hide();
}

void WindowLook::showStatusMessage(QString const &text, int ms)
{
  // Before createStatusBar there is no bar, and the message is dropped.
  if (m_statusBar)
    m_statusBar->showMessage(text, ms);
}

void WindowLook::showTxStatusColour(QString const &colour)
{
  // The same colour again changes nothing, so neither sheet is set again.
  if (m_txStatusColour == colour)
    return;
  setTxStatusColour(colour);
  setProgressBarStyle();
}

void WindowLook::showTxStatus(QString const &text)
{
  if (m_txStatusLabel)
    m_txStatusLabel->setText(text);
}

void WindowLook::showLastTx(QString const &text)
{
  if (m_lastTxLabel)
    m_lastTxLabel->setText(text);
}

void WindowLook::showWatchdog(QString const &text)
{
  if (!m_watchdogLabel)
    return;
  m_watchdogLabel->setText(text);
  // An empty text hides the field. The rules for a bar showing a message are in showStatusField.
  showStatusField(m_watchdogLabel, !text.isEmpty());
}

void WindowLook::showPeriodProgress(int seconds)
{
  if (m_periodProgress)
    m_periodProgress->setValue(seconds);
}

bool WindowLook::eventFilter(QObject *watched, QEvent *event)
{
  // Only the status bar's paint events with a message are handled; everything else goes on as
  // usual.
  if (watched != m_statusBar || event->type() != QEvent::Paint ||
      m_statusBar->currentMessage().isEmpty())
    return QObject::eventFilter(watched, event);
  // Where the bar draws its message: from 6 px to 12 px before its end.
  QRect const area {6, 0, m_statusBar->width() - 18, m_statusBar->height()};
  auto const text = m_statusBar->currentMessage();
  auto const metrics = m_statusBar->fontMetrics();
  // A message that fits is left to QStatusBar's own painting.
  if (metrics.horizontalAdvance(text) <= area.width())
    return QObject::eventFilter(watched, event);
  QPainter painter {m_statusBar};
  QStyleOption option;
  option.initFrom(m_statusBar);
  // The bar's own painting is skipped by returning true, so the panel is drawn here first.
  m_statusBar->style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, m_statusBar);
  painter.setPen(m_statusBar->palette().windowText().color());
  painter.drawText(area, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                   metrics.elidedText(text, Qt::ElideRight, area.width()));
  // The event counts as handled, so QStatusBar does not paint the full text over the shortened
  // one.
  return true;
}

// Shows or hides a field in a way that survives a message the bar is showing at the moment.
void WindowLook::showStatusField(QWidget *field, bool shown)
{
  if (!field)
    return;
  // With no message showing, visibility is set directly.
  if (!m_statusBar || m_statusBar->currentMessage().isEmpty()) {
    field->setVisible(shown);
    return;
  }
  // As the bar itself hides its fields for a message: one not hidden on
  // purpose is shown again when the message goes.
  field->hide();
  // hide marks the field as hidden on purpose. For a field meant to be shown, clearing that mark
  // lets the bar bring it back when the message goes.
  field->setAttribute(Qt::WA_WState_ExplicitShowHide, !shown);
}

void WindowLook::showWaitCallLabel(QString const &text, QString const &toolTip)
{
  if (!m_waitCallLabel)
    return;
  // An empty text hides the label and brings the last Tx label back.
  bool const shown = !text.isEmpty();
  if (shown) {
    m_waitCallLabel->setText(text);
    m_waitCallLabel->setToolTip(toolTip);
    // Read whole or not at all: squeezed, the label cut its text at both
    // ends.
    m_waitCallLabel->setMinimumWidth(m_waitCallLabel->sizeHint().width());
  }
  showStatusField(m_waitCallLabel, shown);
  // The run says whom the station calls: while it shows, its label takes
  // the last transmitted message's place, and the period bar keeps room
  // at the window's first width.
  showStatusField(m_lastTxLabel, !shown);
}

// Fixes the two decode headers' heights to their text in the font they draw with.
void WindowLook::fitDecodeLabels()
{
  // Each header exactly as high as its text in the font it draws with: the
  // one its style sheet gives, at its screen's resolution. The same font
  // measured without the label may come out a pixel or two shorter where
  // the screen is not at the default resolution.
  for (auto *label : {m_view.decodeLabel, m_view.rxDecodeLabel}) {
    if (!label)
      continue;
    // Polishing first applies the style sheet's font, so the measurement below uses it.
    label->ensurePolished();
    auto const height = window_geometry::text_height(label->text(), label->font(),
                                                     label->fontMetrics().height(), label);
    // The measured height becomes the label's designed height.
    KOVA::set_designed_height(label, height);
  }
}
