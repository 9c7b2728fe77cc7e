// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_LOOK_WINDOW_LAYOUT_H
#define KOVA_MAINWINDOW_LOOK_WINDOW_LAYOUT_H

#include <array>
#include <memory>

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QString>

#include "mainwindow/look/style/window_geometry.h"

class AltLayout;
class QAction;
class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLayout;
class QMainWindow;
class QPushButton;
class QScrollArea;
class QSettings;
class QSplitter;
class QWidget;
class StationState;
class WantedControl;

// How the window is arranged and how it fits: the menus and header labels,
// the quick buttons by the window's height, the button rows, the
// narrow-controls switch and the right pane's floor, the alternative
// arrangement of the controls with its own stored geometry, the splitter's
// ratio and the late restore of the stored geometry.
//
// Owns: the alternative arrangement, the designed minimum width, the
// geometry and minimum size hint to restore and the ticks until the late
// restore, whether a geometry was stored, the splitter's ratio and the flag
// set while it is applied, and whether the window was shown once.
//
// Owns (View): the splitter, the layouts it tightens, the button rows'
// layout and widgets (their direction and visibility; the mode buttons
// inside are ModeButtons', the band buttons the dial's), the header labels
// label_7 and decodedTextLabel2, the Menus, Wanted and Spot check boxes and
// the View actions of the arrangement (Mode buttons, Band buttons, Band and
// mode buttons, Narrow controls, Alternative layout). Of the quick buttons
// (bypass, single QSO, answer before, stop), whose presses are other
// concerns', it owns only whether they are shown; of the band label
// (label_6), whose colours are the look's, only whether it is shown.
//
// Touches: the window's size, minimum size, geometry and menu bar;
// StationState's mode (read); the "MainWindow" group of the settings file.
// Asks WantedControl to show or hide the wanted and spot rows.
//
// Told at construction whether it arranges the station window, and by the
// settings whether a geometry was stored.
class WindowLayout : public QObject
{
public:
  // The form's widgets this concern arranges.
  struct View
  {
    QSplitter *splitter {nullptr};
    QGridLayout *headerGrid {nullptr};
    QLayout *headerRow {nullptr};
    QLayout *leftColumn {nullptr};
    QLayout *rightColumn {nullptr};
    QLabel *bandHeader {nullptr};
    QLabel *rxFrequencyHeader {nullptr};
    QLabel *rxPaneColumns {nullptr};
    QPushButton *bypass {nullptr};
    QPushButton *singleQso {nullptr};
    QPushButton *answerBefore {nullptr};
    QPushButton *stop {nullptr};
    // The right-hand column that holds the quick buttons below its own.
    QBoxLayout *quickColumn {nullptr};
    QBoxLayout *buttonRows {nullptr};
    QWidget *modeButtons {nullptr};
    QWidget *bandButtons {nullptr};
    QCheckBox *showMenus {nullptr};
    QCheckBox *showWanted {nullptr};
    QCheckBox *showSpot {nullptr};
    QAction *modeButtonsAction {nullptr};
    QAction *bandButtonsAction {nullptr};
    QAction *bandModeButtonsAction {nullptr};
    QAction *narrowControlsAction {nullptr};
    QAction *alternativeLayoutAction {nullptr};
    // Checked in the dark style.
    QAction *darkStyleAction {nullptr};
  };

  // The settings are absent in the form-only window.
  WindowLayout(QMainWindow &window, View const &view, WantedControl &wanted, StationState &state,
               QSettings *settings, bool stationWindow);
  ~WindowLayout() override;

  // No geometry was stored yet: the first show fits the window to its
  // controls.
  void setFirstStart(bool first) { m_firstStart = first; }
  // True while the splitter's stretch factors are being set.
  bool settingSplit() const { return m_settingSplit; }

  void showMenus(bool checked);
  void showWanted(bool checked);
  void showSpot(bool checked);
  void dynamicButtonsInit();
  void applyButtonRows();
  void applyNarrowControls(bool narrow);
  void applyPaneFloor();
  bool altLayoutShown() const;
  bool applyAlternativeLayout(bool on);
  // The operator switched View > Alternative layout.
  void alternativeLayoutToggled(bool checked);
  QString layoutKey(char const *designed) const;
  // The window is shown: the first time it takes its first size, and the
  // splitter's ratio it then shows is kept.
  void windowShown();
  void fitFirstSize();
  void rememberSplitRatio();
  // A style or font change: the pane's floor and the alternative rows again.
  void styleOrFontChanged();
  // The 100 ms tick's share: the one late geometry restore.
  void tickGeometry();
  // The late restore has run: from here on the window keeps the size it is
  // given.
  bool geometrySettled() const { return m_geometryTicks == 0; }

private:
  void hideMenus(bool hide);
  // The quick buttons in the order they are shown, and their heights and
  // steps by the menus and the wanted fields shown now.
  std::array<QPushButton *, 4> quickButtons() const;
  window_geometry::QuickButtons quickButtonLimits() const;
  // The size a window may take on its screen at a first start: the
  // screen's free area less the window's frame.
  QSize firstRoom() const;
  // At a first start: the window's first size, grown to its controls'
  // needs within its screen's room; again once its frame is known.
  void fitFirstSizeToScreen();
  // Runs the window's posted layout requests until its hints are current.
  void settleLayout();
  // The window's controls, in the scroll area or not.
  QWidget *content() const;
  // The height the window needs for its controls, the quick buttons shown
  // left out.
  int neededHeight() const;
  // Where the screen is lower than the window's controls need, they scroll
  // inside a window that fits the screen; where it holds them again, they
  // are back as they were.
  void fitContentToScreen();
  // The scroll area's own sheet for the style in use.
  void styleContentScroll();
  // The quick buttons by the window's height alone, where the column's
  // height is not known.
  void showQuickButtonsByHeight();
  // The quick buttons again once the window's layout has settled.
  void refitQuickButtons();
  bool uiBuilt() const;
  void saveLayoutWindow(bool alt);
  void restoreLayoutWindow(bool alt, QSize const &hint);
  void restoreMainGeometry();
  void keepSplitRatio();

  QMainWindow &m_window;
  View const m_view;
  WantedControl &m_wanted;
  StationState &m_state;
  QSettings *m_settings;
  bool const m_stationWindow;
  bool m_firstStart {false};

  int m_geometryTicks {2};
  int m_designedMinWidth {0};
  std::unique_ptr<AltLayout> m_altLayout;
  QByteArray m_layoutGeometry;
  QSize m_layoutMinHint {-1, -1};
  double m_splitRatio {0};
  bool m_settingSplit {false};
  bool m_firstShowDone {false};
  // The form's central widget once it was moved into the scroll area.
  QWidget *m_content {nullptr};
  bool m_contentFill {false};
  QScrollArea *m_scroll {nullptr};
};

#endif
