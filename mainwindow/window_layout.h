// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_WINDOW_LAYOUT_H
#define KOVA_MAINWINDOW_WINDOW_LAYOUT_H

#include <memory>

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QString>

class AltLayout;
class QMainWindow;
class QSettings;
class StationState;

namespace Ui
{
  class MainWindow;
}

// How the window is arranged and how it fits: the menus and header labels,
// the quick buttons by the window's height, the button rows, the
// narrow-controls switch and the right pane's floor, the alternative
// arrangement of the controls with its own stored geometry, the splitter's
// ratio and the late restore of the stored geometry.
//
// Owns: the alternative arrangement, the designed minimum width, the
// geometry and minimum size hint to restore and the ticks until the late
// restore, the splitter's ratio and the flag set while it is applied.
//
// Touches: the window's size, minimum size, geometry and menu bar; the form's
// splitter, quick buttons (bypassButton, singleQSOButton, AnsB4Button,
// stopButton), button rows (buttonRowsLayout, modeButtonsWidget,
// bandButtonsWidget), header labels (label_6, label_7, decodedTextLabel2),
// the wanted and spot fields, cbMenus, cbShowWanted and the View actions
// (actionMode_buttons, actionBand_buttons, actionBand_mode_buttons,
// actionNarrow_controls, actionAlternative_layout); StationState's mode
// (read); the "MainWindow" group of the settings file.
//
// Asks the window: whether it is the station window and whether no
// geometry was stored yet.
class WindowLayout : public QObject
{
public:
  class Host
  {
  public:
    virtual bool stationWindow() const = 0;
    virtual bool firstStart() const = 0;

  protected:
    ~Host() = default;
  };

  // The settings are absent in the form-only window.
  WindowLayout(QMainWindow &window, Ui::MainWindow &ui, StationState &state, QSettings *settings,
               Host &host);
  ~WindowLayout() override;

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
  void fitFirstSize();
  void rememberSplitRatio();
  // A style or font change: the pane's floor and the alternative rows again.
  void styleOrFontChanged();
  // The 100 ms tick's share: the one late geometry restore.
  void tickGeometry();

private:
  void hideMenus(bool hide);
  bool uiBuilt() const;
  void saveLayoutWindow(bool alt);
  void restoreLayoutWindow(bool alt, QSize const &hint);
  void restoreMainGeometry();
  void keepSplitRatio();

  QMainWindow &m_window;
  Ui::MainWindow *ui;
  StationState &m_state;
  QSettings *m_settings;
  Host &m_host;

  int m_geometryTicks {2};
  int m_designedMinWidth {0};
  std::unique_ptr<AltLayout> m_altLayout;
  QByteArray m_layoutGeometry;
  QSize m_layoutMinHint {-1, -1};
  double m_splitRatio {0};
  bool m_settingSplit {false};
};

#endif
