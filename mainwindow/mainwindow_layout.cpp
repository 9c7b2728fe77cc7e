// What the window shows and how it fits: the menus and header labels, the
// quick buttons by the window's width, the button rows, the narrow-controls
// switch and the right pane's floor, and the view options of the menus.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>

#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "decodes/displaytext.h"
#include "mainwindow/altlayout.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/narrow_controls.h"
#include "mainwindow/window_geometry.h"
#include "network/messageclient.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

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

void MainWindow::hideMenus(bool hide)
{
  menuBar()->setVisible(!hide);
  ui->label_6->setVisible(!hide);
  if (!m_state.mode().startsWith(QLatin1String("WSPR"))) {
    ui->decodedTextLabel2->setVisible(!hide);
    ui->label_7->setVisible(!hide);
  }
  ui->gridLayout_14->setSpacing(0);
  ui->gridLayout_14->setContentsMargins(0, 0, 0, 0);
  ui->horizontalLayout_10->setSpacing(0);
  ui->horizontalLayout_10->setContentsMargins(0, 0, 0, 0);
  ui->verticalLayout->setSpacing(1);
  ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
  ui->verticalLayout_7->setSpacing(1);
  ui->verticalLayout_7->setContentsMargins(0, 0, 0, 0);
}

void MainWindow::dynamicButtonsInit()
{
  if (altLayoutShown()) {
    for (auto *button : {ui->bypassButton, ui->singleQSOButton, ui->AnsB4Button, ui->stopButton})
      button->setVisible(true);
    return;
  }
  // The four share the right-hand column with the fixed buttons above them,
  // so the window's height decides how many fit; by the width all four would
  // always show, the window being far wider than any of these limits.
  auto const h = height();
  auto const limits = quick_button_heights(ui->cbMenus->isChecked(), ui->cbShowWanted->isChecked());
  ui->bypassButton->setVisible(h > limits.bypass);
  ui->singleQSOButton->setVisible(h > limits.single_qso);
  ui->AnsB4Button->setVisible(h > limits.answer_b4);
  ui->stopButton->setVisible(h > limits.stop);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
  QMainWindow::resizeEvent(event);
  if (event->size() != event->oldSize())
    dynamicButtonsInit();
}

void MainWindow::applyButtonRows()
{
  auto const combined = ui->actionBand_mode_buttons->isChecked();
  ui->actionMode_buttons->setEnabled(!combined);
  ui->actionBand_buttons->setEnabled(!combined);
  ui->buttonRowsLayout->setDirection(combined ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom);
  ui->buttonRowsLayout->setSpacing(combined ? 12 : 3);
  ui->modeButtonsWidget->setVisible(combined || ui->actionMode_buttons->isChecked());
  ui->bandButtonsWidget->setVisible(combined || ui->actionBand_buttons->isChecked());
}

void MainWindow::applyNarrowControls(bool narrow)
{
  if (m_designedMinWidth == 0)
    m_designedMinWidth = minimumSize().width();
  KOVA::narrow_allowance() = narrow ? 25 : 0;
  setMinimumWidth(narrow ? m_designedMinWidth * 88 / 100 : m_designedMinWidth);
  KOVA::fit_size_limits(this);
  for (auto *window : QApplication::topLevelWidgets())
    if (window != this)
      KOVA::fit_size_limits(window);
  KOVA::watch_narrow_labels(this);
  applyPaneFloor();
  QTimer::singleShot(0, this, [this] {
    KOVA::refresh_narrow_labels(this);
    applyPaneFloor();
  });
}

void MainWindow::applyPaneFloor()
{
  if (!centralWidget() || m_designedMinWidth < 1)
    return;
  auto *splitter = ui->splitter;
  int floor = 0;
  if (ui->actionNarrow_controls->isChecked()) {
    auto chrome = splitter->handleWidth();
    if (auto *layout = centralWidget()->layout()) {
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

bool MainWindow::uiBuilt() const
{
  return centralWidget() != nullptr;
}

bool MainWindow::altLayoutShown() const
{
  return m_altLayout && m_altLayout->isActive();
}

bool MainWindow::applyAlternativeLayout(bool on)
{
  if (!uiBuilt())
    return false;
  if (!m_altLayout) {
    if (!on)
      return true;
    m_altLayout = std::make_unique<AltLayout>(ui->splitter);
  }
  if (m_altLayout->isActive() == on)
    return true;
  if (!m_altLayout->errors().isEmpty()) {
    std::fprintf(stderr, "View > Alternative layout refused: %s\n",
                 qPrintable(m_altLayout->errors().join(QStringLiteral("; "))));
    std::fflush(stderr);
    return false;
  }
  KOVA::set_pane_floor(ui->splitter, 1, 0);
  m_altLayout->setActive(on);
  applyPaneFloor();
  m_altLayout->fitRows();
  dynamicButtonsInit();
  keepSplitRatio();
  return true;
}

QString MainWindow::layoutKey(char const *designed) const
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

void MainWindow::saveLayoutWindow(bool alt)
{
  if (!m_settings)
    return;
  auto &s = *m_settings;
  s.beginGroup(QStringLiteral("MainWindow"));
  s.setValue(alt ? QStringLiteral("ZOVI_vozazed/AltGeometry") : QStringLiteral("geometry"),
             saveGeometry());
  s.setValue(alt ? QStringLiteral("ZOVI_vozazed/AltGeometryMinHint")
                 : QStringLiteral("geometryMinHint"),
             minimumSizeHint());
  s.setValue(alt ? QStringLiteral("ZOVI_vozazed/AltSplitter") : QStringLiteral("vertSplitter"),
             ui->splitter->saveState());
  s.endGroup();
}

void MainWindow::restoreLayoutWindow(bool alt, QSize const &hint)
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
  m_layoutGeometry = geometry.isEmpty() ? saveGeometry() : geometry;
  m_layoutMinHint = geometry.isEmpty() ? hint : stored_hint;
  restoreMainGeometry();
  if (!splitter.isEmpty())
    ui->splitter->restoreState(splitter);
  QTimer::singleShot(0, this, [this] { rememberSplitRatio(); });
}

void MainWindow::restoreMainGeometry()
{
  if (m_layoutGeometry.isEmpty() || !restoreGeometry(m_layoutGeometry))
    return;
  if (m_layoutMinHint.width() < 0 || m_layoutMinHint.height() < 0)
    return;
  // The resize is made even when the size stays.
  resize(window_geometry::grown_size(size(), minimumSizeHint(), m_layoutMinHint));
}

void MainWindow::fitFirstSize()
{
  if (!centralWidget())
    return;
  KOVA::hold_label_texts(centralWidget());
  if (!m_stationWindow || !m_firstStart)
    return;
  // The form's size suits smaller fonts than many desktops use. Each quick
  // button shown at a new height needs room of its own, so the size is
  // grown until it holds what it shows.
  auto const depth = widget_depth(this);
  for (int pass = 0; pass < 6; ++pass) {
    // A changed minimum climbs one widget per round of posted layout
    // requests, so the hint is current after as many rounds as the tree
    // is deep.
    for (int round = 0; round <= depth; ++round)
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto const wanted = size().expandedTo(minimumSizeHint());
    if (wanted == size())
      break;
    resize(wanted);
    dynamicButtonsInit();
  }
}

void MainWindow::rememberSplitRatio()
{
  if (auto const ratio = window_geometry::split_ratio(ui->splitter->sizes())) {
    m_splitRatio = *ratio;
    keepSplitRatio();
  }
}

void MainWindow::keepSplitRatio()
{
  auto const factors = window_geometry::stretch_factors(m_splitRatio);
  if (!factors)
    return;
  m_settingSplit = true;
  ui->splitter->setStretchFactor(0, factors->first);
  ui->splitter->setStretchFactor(1, factors->second);
  m_settingSplit = false;
}

// View menu

void MainWindow::on_actionAlternative_layout_toggled(bool checked)
{
  if (!uiBuilt() || checked == altLayoutShown())
    return;
  auto const hint = minimumSizeHint();
  saveLayoutWindow(altLayoutShown());
  if (applyAlternativeLayout(checked)) {
    QTimer::singleShot(0, this, [this, checked, hint] {
      if (altLayoutShown() == checked)
        restoreLayoutWindow(checked, hint);
    });
    return;
  }
  QSignalBlocker quiet {ui->actionAlternative_layout};
  ui->actionAlternative_layout->setChecked(altLayoutShown());
}

void MainWindow::on_actionNarrow_controls_toggled(bool checked)
{
  applyNarrowControls(checked);
}

void MainWindow::on_actionMode_buttons_toggled(bool)
{
  applyButtonRows();
}

void MainWindow::on_actionBand_buttons_toggled(bool)
{
  applyButtonRows();
}

void MainWindow::on_actionBand_mode_buttons_toggled(bool)
{
  applyButtonRows();
}

void MainWindow::on_cbMenus_toggled(bool checked)
{
  hideMenus(!checked);
  dynamicButtonsInit();
}

void MainWindow::on_cbShowWanted_toggled(bool checked)
{
  for (QWidget *widget :
       {static_cast<QWidget *>(ui->labWantCall), static_cast<QWidget *>(ui->wantedCall),
        static_cast<QWidget *>(ui->labWantCountry), static_cast<QWidget *>(ui->wantedCountry),
        static_cast<QWidget *>(ui->labWantPfx), static_cast<QWidget *>(ui->wantedPrefix),
        static_cast<QWidget *>(ui->labWantGrid), static_cast<QWidget *>(ui->wantedGrid),
        static_cast<QWidget *>(ui->cbClearCallsign), static_cast<QWidget *>(ui->cbClearGrid)})
    widget->setVisible(checked);
  dynamicButtonsInit();
}

void MainWindow::on_cbShowSpot_toggled(bool checked)
{
  for (QWidget *widget :
       {static_cast<QWidget *>(ui->spotMsgLabel), static_cast<QWidget *>(ui->spotEditLabel),
        static_cast<QWidget *>(ui->spotLineEdit), static_cast<QWidget *>(ui->propEditLabel),
        static_cast<QWidget *>(ui->propLineEdit)})
    widget->setVisible(checked);
}

void MainWindow::on_actionUse_dark_style_triggered()
{
  auto const dark = ui->actionUse_dark_style->isChecked();
  if (m_config) {
    auto const stored = m_config->set_dark_style(dark);
    if (!stored.ok())
      KOVAMessageBox::show_it(this, QMessageBox::Warning, QString {},
                              tr("The style could not be stored in the settings file."),
                              stored.error);
  }
  m_darkStyle = dark;
  // Lines already shown carry the colours of the old style.
  ui->decodedTextBrowser->clear();
  ui->decodedTextBrowser2->clear();
  styleChanged();
}

// Erase: a left click clears the band activity; two within half a second
// clear the Rx-frequency pane too.
void MainWindow::on_EraseButton_clicked()
{
  auto const now =
      m_clock ? m_clock->currentMSecsSinceEpoch2() : QDateTime::currentMSecsSinceEpoch();
  ui->decodedTextBrowser->clear();
  if (!m_state.mode().startsWith(QLatin1String("WSPR"))) {
    if (auto *client = m_companions ? m_companions->messageClient() : nullptr)
      client->clear_decodes();
    if (now - m_eraseTime < 500)
      ui->decodedTextBrowser2->clear();
  }
  m_eraseTime = now;
}
