// SPDX-License-Identifier: GPL-3.0-or-later
// How the window is arranged and how it fits: the menus and header labels,
// the quick buttons by the window's height, the button rows, the
// narrow-controls switch and the right pane's floor, the alternative
// arrangement and the stored geometry of each arrangement.

#include "mainwindow/look/window_layout.h"

#include <algorithm>
#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTimer>

#include "mainwindow/automation/wanted_control.h"
#include "mainwindow/look/style/alt_layout.h"
#include "mainwindow/look/style/narrow_controls.h"
#include "mainwindow/look/style/window_geometry.h"
#include "mainwindow/station/station_state.h"

namespace
{
  // Window heights above which each quick button is shown, by whether the
  // menus and the wanted fields take room.
  struct QuickButtonHeights
  {
    int bypass, single_qso, answer_b4, stop;
  };

  // Levels of widgets below a widget, windows of their own left out.
  int widget_depth(QWidget const *widget)
  {
    int deepest = 0;
    for (auto const *child : widget->children())
      if (auto const *w = qobject_cast<QWidget const *>(child); w && !w->isWindow())
        deepest = std::max(deepest, 1 + widget_depth(w));
    return deepest;
  }

  QuickButtonHeights quick_button_heights(bool show_menus, bool show_wanted)
  {
    if (!show_menus)
      return {425, 450, 475, 500};
    if (!show_wanted)
      return {435, 475, 500, 525};
    return {415, 450, 485, 520};
  }
}

WindowLayout::WindowLayout(QMainWindow &window, View const &view, WantedControl &wanted,
                           StationState &state, QSettings *settings, bool stationWindow)
  : m_window {window}
  , m_view {view}
  , m_wanted {wanted}
  , m_state {state}
  , m_settings {settings}
  , m_stationWindow {stationWindow}
{
  // The View menu's arrangement and the show/hide check boxes.
  connect(m_view.alternativeLayoutAction, &QAction::toggled, this,
          [this](bool checked) { alternativeLayoutToggled(checked); });
  connect(m_view.narrowControlsAction, &QAction::toggled, this,
          [this](bool checked) { applyNarrowControls(checked); });
  for (auto *rows :
       {m_view.modeButtonsAction, m_view.bandButtonsAction, m_view.bandModeButtonsAction})
    connect(rows, &QAction::toggled, this, [this] { applyButtonRows(); });
  connect(m_view.showMenus, &QCheckBox::toggled, this,
          [this](bool checked) { showMenus(checked); });
  connect(m_view.showWanted, &QCheckBox::toggled, this,
          [this](bool checked) { showWanted(checked); });
  connect(m_view.showSpot, &QCheckBox::toggled, this, [this](bool checked) { showSpot(checked); });
}

WindowLayout::~WindowLayout() = default;

void WindowLayout::tickGeometry()
{
  // The window manager places the window after the first show; the stored
  // geometry is put back once more when it has settled.
  if (m_geometryTicks > 0 && --m_geometryTicks == 0) {
    restoreMainGeometry();
    fitContentToScreen();
    // Its frame is known now: a first size that the frame pushed past the
    // screen's lower edge is fitted again.
    auto const *screen = m_window.screen();
    if (m_firstShowDone && screen &&
        m_window.frameGeometry().bottom() > screen->availableGeometry().bottom())
      fitFirstSizeToScreen();
  }
}

void WindowLayout::styleOrFontChanged()
{
  fitContentToScreen();
  applyPaneFloor();
  if (m_altLayout)
    m_altLayout->fitRows();
}

void WindowLayout::hideMenus(bool hide)
{
  m_window.menuBar()->setVisible(!hide);
  m_view.bandHeader->setVisible(!hide);
  if (!m_state.mode().startsWith(QLatin1String("WSPR"))) {
    m_view.rxPaneColumns->setVisible(!hide);
    m_view.rxFrequencyHeader->setVisible(!hide);
  }
  m_view.headerGrid->setSpacing(0);
  m_view.headerGrid->setContentsMargins(0, 0, 0, 0);
  m_view.headerRow->setSpacing(0);
  m_view.headerRow->setContentsMargins(0, 0, 0, 0);
  m_view.rightColumn->setSpacing(1);
  m_view.rightColumn->setContentsMargins(0, 0, 0, 0);
  m_view.leftColumn->setSpacing(1);
  m_view.leftColumn->setContentsMargins(0, 0, 0, 0);
}

void WindowLayout::dynamicButtonsInit()
{
  if (altLayoutShown()) {
    for (auto *button : {m_view.bypass, m_view.singleQso, m_view.answerBefore, m_view.stop})
      button->setVisible(true);
    return;
  }
  // The four share the right-hand column with the fixed buttons above them,
  // so the window's height decides how many fit; by the width all four would
  // always show, the window being far wider than any of these limits. The
  // heights are those of the form's own font: in a larger one each button
  // is shown only where the column holds it too, or the window would grow
  // for it, past the screen's edge on a small screen.
  auto const buttons = quickButtons();
  auto const limits = quickButtonLimits();
  // Until the window is shown its column has no height: the heights alone
  // decide, and the first show decides again.
  auto *column = m_view.quickColumn;
  if (!m_window.isVisible()) {
    showQuickButtonsByHeight();
    return;
  }
  // What the column needs without them, from its items' own minimums: the
  // column's cached minimum lags behind a button just shown or hidden.
  auto const margins = column->contentsMargins();
  int need = margins.top() + margins.bottom();
  int items = 0;
  for (int i = 0; i < column->count(); ++i) {
    auto *item = column->itemAt(i);
    if (std::find(buttons.cbegin(), buttons.cend(), item->widget()) != buttons.cend())
      continue;
    need += item->minimumSize().height();
    // Spacers and hidden widgets take no spacing.
    if (!item->isEmpty())
      ++items;
  }
  need += std::max(0, column->spacing()) * std::max(0, items - 1);
  auto const shown = window_geometry::quick_buttons_shown(
      m_window.height(), column->geometry().height(), need, limits);
  for (int i = 0; i < 4; ++i)
    buttons[i]->setVisible(i < shown);
}

void WindowLayout::showQuickButtonsByHeight()
{
  auto const buttons = quickButtons();
  auto const limits = quickButtonLimits();
  for (int i = 0; i < 4; ++i)
    buttons[i]->setVisible(m_window.height() > limits.thresholds[i]);
}

std::array<QPushButton *, 4> WindowLayout::quickButtons() const
{
  return {m_view.bypass, m_view.singleQso, m_view.answerBefore, m_view.stop};
}

window_geometry::QuickButtons WindowLayout::quickButtonLimits() const
{
  auto const heights =
      quick_button_heights(m_view.showMenus->isChecked(), m_view.showWanted->isChecked());
  window_geometry::QuickButtons limits {
      {heights.bypass, heights.single_qso, heights.answer_b4, heights.stop}, {}};
  auto const spacing = std::max(0, m_view.quickColumn->spacing());
  auto const buttons = quickButtons();
  for (int i = 0; i < 4; ++i) {
    auto const *button = buttons[i];
    auto const least = button->minimumSizeHint().expandedTo(button->minimumSize()).height();
    limits.steps[i] = std::min(least, button->maximumHeight()) + spacing;
  }
  return limits;
}

QSize WindowLayout::firstRoom() const
{
  auto const *screen = m_window.screen();
  if (!screen)
    return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  auto const available = screen->availableGeometry().size();
  // A window manager adds its frame only once the window is shown, a title
  // bar at least as high as the style's.
  auto frame = m_window.frameGeometry().size() - m_window.size();
  if (frame.height() <= 0)
    frame.setHeight(
        std::max(24, m_window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &m_window)));
  return (available - frame).expandedTo({0, 0});
}

void WindowLayout::applyButtonRows()
{
  auto const combined = m_view.bandModeButtonsAction->isChecked();
  m_view.modeButtonsAction->setEnabled(!combined);
  m_view.bandButtonsAction->setEnabled(!combined);
  m_view.buttonRows->setDirection(combined ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom);
  m_view.buttonRows->setSpacing(combined ? 12 : 3);
  m_view.modeButtons->setVisible(combined || m_view.modeButtonsAction->isChecked());
  m_view.bandButtons->setVisible(combined || m_view.bandButtonsAction->isChecked());
}

void WindowLayout::applyNarrowControls(bool narrow)
{
  if (m_designedMinWidth == 0)
    m_designedMinWidth = m_window.minimumSize().width();
  KOVA::narrow_allowance() = narrow ? 25 : 0;
  m_window.setMinimumWidth(narrow ? m_designedMinWidth * 88 / 100 : m_designedMinWidth);
  KOVA::fit_size_limits(&m_window);
  for (auto *window : QApplication::topLevelWidgets())
    if (window != &m_window)
      KOVA::fit_size_limits(window);
  KOVA::watch_narrow_labels(&m_window);
  applyPaneFloor();
  QTimer::singleShot(0, this, [this] {
    KOVA::refresh_narrow_labels(&m_window);
    applyPaneFloor();
  });
}

void WindowLayout::applyPaneFloor()
{
  if (!uiBuilt() || m_designedMinWidth < 1)
    return;
  auto *splitter = m_view.splitter;
  int floor = 0;
  if (m_view.narrowControlsAction->isChecked()) {
    auto chrome = splitter->handleWidth();
    if (auto *layout = content()->layout()) {
      auto const margins = layout->contentsMargins();
      chrome += margins.left() + margins.right();
    }
    auto const budget =
        KOVA::narrow_allowance() >= 1 ? m_designedMinWidth * 88 / 100 : m_designedMinWidth;
    auto const left = splitter->count() > 0 ? splitter->widget(0)->minimumSizeHint().width() : 0;
    auto d = budget - left - chrome;
    if (splitter->count() > 1) {
      auto const r = splitter->widget(1)->minimumSizeHint().width();
      if (r >= 1)
        d = std::min(d, r);
    }
    floor = std::max(d, 200);
  }
  KOVA::set_pane_floor(splitter, 1, floor);
}

bool WindowLayout::uiBuilt() const
{
  return content() != nullptr;
}

QWidget *WindowLayout::content() const
{
  return m_scroll ? m_content : m_window.centralWidget();
}

bool WindowLayout::altLayoutShown() const
{
  return m_altLayout && m_altLayout->isActive();
}

bool WindowLayout::applyAlternativeLayout(bool on)
{
  if (!uiBuilt())
    return false;
  if (!m_altLayout) {
    if (!on)
      return true;
    m_altLayout = std::make_unique<AltLayout>(m_view.splitter);
  }
  if (m_altLayout->isActive() == on)
    return true;
  if (!m_altLayout->errors().isEmpty()) {
    // stderr: the refusal line is read as it is, without a category
    std::fprintf(stderr, "View > Alternative layout refused: %s\n",
                 qPrintable(m_altLayout->errors().join(QStringLiteral("; "))));
    std::fflush(stderr);
    return false;
  }
  KOVA::set_pane_floor(m_view.splitter, 1, 0);
  m_altLayout->setActive(on);
  applyPaneFloor();
  m_altLayout->fitRows();
  // The column the controls came back to has its height only once the
  // window's layout has taken them in.
  if (on)
    dynamicButtonsInit();
  else
    showQuickButtonsByHeight();
  refitQuickButtons();
  keepSplitRatio();
  return true;
}

QString WindowLayout::layoutKey(char const *designed) const
{
  auto const key = QLatin1String(designed);
  if (!altLayoutShown())
    return key;
  if (key == QLatin1String("geometry"))
    return QStringLiteral("ZOVI_vozazed/AltGeometry");
  if (key == QLatin1String("geometryMinHint"))
    return QStringLiteral("ZOVI_vozazed/AltGeometryMinHint");
  if (key == QLatin1String("vertSplitter"))
    return QStringLiteral("ZOVI_vozazed/AltSplitter");
  return key;
}

void WindowLayout::saveLayoutWindow(bool alt)
{
  if (!m_settings)
    return;
  auto &s = *m_settings;
  s.beginGroup(QStringLiteral("MainWindow"));
  s.setValue(alt ? QStringLiteral("ZOVI_vozazed/AltGeometry") : QStringLiteral("geometry"),
             m_window.saveGeometry());
  s.setValue(alt ? QStringLiteral("ZOVI_vozazed/AltGeometryMinHint")
                 : QStringLiteral("geometryMinHint"),
             m_window.minimumSizeHint());
  s.setValue(alt ? QStringLiteral("ZOVI_vozazed/AltSplitter") : QStringLiteral("vertSplitter"),
             m_view.splitter->saveState());
  s.endGroup();
}

void WindowLayout::restoreLayoutWindow(bool alt, QSize const &hint)
{
  QByteArray geometry, splitter;
  QSize stored_hint;
  if (m_settings) {
    auto &s = *m_settings;
    s.beginGroup(QStringLiteral("MainWindow"));
    geometry =
        s.value(alt ? QStringLiteral("ZOVI_vozazed/AltGeometry") : QStringLiteral("geometry"))
            .toByteArray();
    stored_hint = s.value(alt ? QStringLiteral("ZOVI_vozazed/AltGeometryMinHint")
                              : QStringLiteral("geometryMinHint"))
                      .toSize();
    splitter =
        s.value(alt ? QStringLiteral("ZOVI_vozazed/AltSplitter") : QStringLiteral("vertSplitter"))
            .toByteArray();
    s.endGroup();
  }
  m_layoutGeometry = geometry.isEmpty() ? m_window.saveGeometry() : geometry;
  m_layoutMinHint = geometry.isEmpty() ? hint : stored_hint;
  restoreMainGeometry();
  if (!splitter.isEmpty())
    m_view.splitter->restoreState(splitter);
  QTimer::singleShot(0, this, [this] { rememberSplitRatio(); });
}

void WindowLayout::restoreMainGeometry()
{
  if (m_layoutGeometry.isEmpty() || !m_window.restoreGeometry(m_layoutGeometry))
    return;
  if (m_layoutMinHint.width() < 0 || m_layoutMinHint.height() < 0)
    return;
  settleLayout();
  // The resize is made even when the size stays.
  m_window.resize(
      window_geometry::grown_size(m_window.size(), m_window.minimumSizeHint(), m_layoutMinHint));
}

void WindowLayout::windowShown()
{
  if (m_firstShowDone)
    return;
  m_firstShowDone = true;
  // The column has its height now; a shown window's size may not change.
  dynamicButtonsInit();
  fitFirstSize();
  QTimer::singleShot(0, this, [this] { rememberSplitRatio(); });
}

void WindowLayout::fitFirstSize()
{
  if (!uiBuilt())
    return;
  KOVA::hold_label_texts(content());
  fitContentToScreen();
  fitFirstSizeToScreen();
}

int WindowLayout::neededHeight() const
{
  auto height = m_window.minimumSizeHint().height();
  // In the scroll area the controls' own minimum is what they need.
  if (m_scroll)
    height += m_content->minimumSizeHint().height() - m_scroll->minimumSizeHint().height();
  auto const limits = quickButtonLimits();
  auto const buttons = quickButtons();
  for (int i = 0; i < 4; ++i)
    if (!buttons[i]->isHidden())
      height -= limits.steps[i];
  return height;
}

void WindowLayout::fitContentToScreen()
{
  if (!m_stationWindow || !m_firstShowDone || !uiBuilt())
    return;
  settleLayout();
  auto const room = firstRoom();
  auto const scrolls = neededHeight() > room.height();
  if (scrolls != (m_scroll != nullptr)) {
    if (scrolls) {
      // The quick buttons are shown again only where the column holds
      // them: shown now they would add to what scrolls.
      for (auto *button : quickButtons())
        button->setVisible(false);
      m_content = m_window.takeCentralWidget();
      m_contentFill = m_content->autoFillBackground();
      m_scroll = new QScrollArea;
      m_scroll->setObjectName(QStringLiteral("controlsScrollArea"));
      m_scroll->setFrameShape(QFrame::NoFrame);
      m_scroll->setWidgetResizable(true);
      m_scroll->setWidget(m_content);
      m_window.setCentralWidget(m_scroll);
      // The window's layout would show it only from the event loop.
      m_scroll->show();
    } else {
      m_scroll->takeWidget();
      m_content->setAutoFillBackground(m_contentFill);
      // The window deletes the scroll area it held.
      m_window.setCentralWidget(m_content);
      m_scroll = nullptr;
    }
    m_content->show();
    settleLayout();
    if (!altLayoutShown())
      showQuickButtonsByHeight();
    refitQuickButtons();
  }
  if (m_scroll)
    styleContentScroll();
}

void WindowLayout::styleContentScroll()
{
  // The dark sheet paints a disabled widget inside any scroll area in the
  // window's colour, a disabled button a bare label: buttons keep their
  // faces as outside one.
  auto const sheet =
      m_view.darkStyleAction && m_view.darkStyleAction->isChecked()
          ? QStringLiteral("QScrollArea#controlsScrollArea QPushButton:disabled "
                           "{ background-color: #455364; }"
                           "QScrollArea#controlsScrollArea QPushButton:checked:disabled "
                           "{ background-color: #60798B; }")
          : QString {};
  if (m_scroll->styleSheet() != sheet)
    m_scroll->setStyleSheet(sheet);
}

void WindowLayout::fitFirstSizeToScreen()
{
  if (!m_stationWindow || !m_firstStart || !uiBuilt())
    return;
  // The form's size suits smaller fonts than many desktops use: the window
  // grows to what its controls need and, where its screen has the room,
  // for the quick buttons the heights show, but no taller than its screen:
  // its lower edge, with the status bar, stays on the screen.
  auto const settle = [this] { settleLayout(); };
  auto const room = firstRoom();
  if (m_scroll) {
    // The controls scroll: the window takes the screen's height and the
    // controls' width beside the scroll bar, within the screen.
    settle();
    auto const wanted =
        std::max(m_window.width(), m_content->minimumSizeHint().width() +
                                       m_scroll->verticalScrollBar()->sizeHint().width());
    // Never narrower than the status bar and the menus need.
    m_window.resize(std::max(m_window.minimumSizeHint().width(), std::min(wanted, room.width())),
                    room.height());
    settle();
    dynamicButtonsInit();
  }
  for (int pass = 0; pass < 6 && !m_scroll; ++pass) {
    settle();
    auto const limits = quickButtonLimits();
    auto base = m_window.minimumSizeHint().height();
    auto const buttons = quickButtons();
    for (int i = 0; i < 4; ++i)
      if (!buttons[i]->isHidden())
        base -= limits.steps[i];
    auto const before = m_window.size();
    // Narrower than its hint, controls of the window overlap: its width is
    // its controls', which a netbook's screen holds at a desktop's fonts.
    m_window.resize(std::max(before.width(), m_window.minimumSizeHint().width()),
                    window_geometry::first_height(before.height(), base, room.height(), limits));
    settle();
    dynamicButtonsInit();
    settle();
    if (m_window.size() == before)
      break;
  }
  // Placed too low for its height, it moves up as far as the screen allows.
  if (auto const *screen = m_window.screen()) {
    auto const available = screen->availableGeometry();
    auto const frame = m_window.frameGeometry();
    if (frame.bottom() > available.bottom())
      m_window.move(frame.x(),
                    std::max(available.top(), frame.top() - (frame.bottom() - available.bottom())));
  }
}

void WindowLayout::settleLayout()
{
  // A changed minimum climbs one widget per round of posted layout
  // requests, so the hint is current after as many rounds as the tree is
  // deep.
  auto const depth = widget_depth(&m_window);
  for (int round = 0; round <= depth; ++round)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void WindowLayout::rememberSplitRatio()
{
  if (auto const ratio = window_geometry::split_ratio(m_view.splitter->sizes())) {
    m_splitRatio = *ratio;
    keepSplitRatio();
  }
}

void WindowLayout::keepSplitRatio()
{
  auto const factors = window_geometry::stretch_factors(m_splitRatio);
  if (!factors)
    return;
  m_settingSplit = true;
  m_view.splitter->setStretchFactor(0, factors->first);
  m_view.splitter->setStretchFactor(1, factors->second);
  m_settingSplit = false;
}

void WindowLayout::alternativeLayoutToggled(bool checked)
{
  if (!uiBuilt() || checked == altLayoutShown())
    return;
  auto const hint = m_window.minimumSizeHint();
  saveLayoutWindow(altLayoutShown());
  if (applyAlternativeLayout(checked)) {
    QTimer::singleShot(0, this, [this, checked, hint] {
      if (altLayoutShown() == checked)
        restoreLayoutWindow(checked, hint);
    });
    return;
  }
  QSignalBlocker quiet {m_view.alternativeLayoutAction};
  m_view.alternativeLayoutAction->setChecked(altLayoutShown());
}

void WindowLayout::showMenus(bool checked)
{
  hideMenus(!checked);
  dynamicButtonsInit();
  refitQuickButtons();
}

void WindowLayout::showWanted(bool checked)
{
  m_wanted.showWanted(checked);
  dynamicButtonsInit();
  refitQuickButtons();
}

void WindowLayout::refitQuickButtons()
{
  // The column's room changes once the window's layout has taken the
  // change in; the window's size need not.
  QTimer::singleShot(0, this, [this] { dynamicButtonsInit(); });
}

void WindowLayout::showSpot(bool checked)
{
  m_wanted.showSpot(checked);
}
