// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_WORLDMAP_VIEW_H
#define KOVA_MAPS_WORLDMAP_VIEW_H

#include <functional>
#include <vector>

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "maps/dxcc_places.h"
#include "maps/map_geometry.h"
#include "maps/reception_spots.h"

class KOVADateTime;
class QAction;
class QPainter;

namespace reception_spots
{
  // The stations under the pixel (x, y), given the stations' pixels: the
  // best of the highest kind within 8 pixels, with every station of its kind
  // within 4 pixels of it, in descending index order.
  std::vector<std::size_t> pick(const std::vector<Station> &stations, const std::vector<double> &xs,
                                const std::vector<double> &ys, double x, double y);
}

// The world map widget of the reception map window: the built-in world map
// in a Web-Mercator view that repeats round the date line, the night shade
// of the current minute, DXCC prefix labels, the stations with their age
// labels, the own station and the great circle to a hovered station that
// hears us. The operator drags, wheels, double-clicks and types + - Home;
// hovering shows tooltips. The owner feeds it stations once a second and
// keeps its view for the settings. GUI thread only.
//
// Navigation, layout and hovering live in worldmap_view.cpp, tooltips and
// prefix labels in worldmap_tooltips.cpp, the drawing in worldmap_paint.cpp.
class WorldMapView : public QWidget
{
  Q_OBJECT

public:
  // Which stations a zoom-to-fit covers.
  enum Fit
  {
    HearMe,  // stations that hear us
    IHear,   // stations we decoded
    Both
  };

  using Lookup = std::function<QString(const QString &)>;

  explicit WorldMapView(QWidget *parent = nullptr);
  ~WorldMapView() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  void setDarkStyle(bool dark);
  bool darkStyle() const { return m_dark; }
  void setOwnLocator(const QString &locator);
  void setClock(KOVADateTime *clock);
  bool ticking() const;
  void setFixedTime(qint64 seconds);
  qint64 nowSeconds() const;
  void setView(double x, double y, double zoom);
  void home();
  world_map::View view() const { return m_view; }
  bool atHome() const { return m_home; }
  void setStations(const std::vector<reception_spots::Station> &stations, qint64 now);
  const std::vector<reception_spots::Station> &stations() const { return m_stations; }
  void setMode(const QString &mode);
  void setBottomInset(int pixels);
  void setLookups(Lookup country, Lookup distance);
  void setRestInterval(int ms);
  void setMenuActions(const QList<QAction *> &actions);
  void setShowAges(bool on);
  bool any(Fit fit) const;
  void zoomTo(Fit fit);
  QString ageText(qint64 seconds) const;
  QString agoText(qint64 seconds) const;
  QPointF ownStationPixel() const;
  QPointF stationPixel(std::size_t index);
  bool labelDrawn(std::size_t index);
  world_map::Box labelBox(std::size_t index);
  static bool mapLoaded();
  static QString mapError();

  // Tooltips and prefix labels.
  std::vector<std::size_t> underAt(double x, double y);
  bool overOwn(double x, double y);
  QStringList tooltipLines(const std::vector<std::size_t> &indices) const;
  QStringList ownLines() const;
  void setOwnInfo(const QString &call, const QString &line);
  QString tooltipAt(const QPoint &point);
  QString tooltipHtml(const std::vector<std::size_t> &indices) const;
  QStringList hovered() const;
  void setEntities(const std::vector<dxcc_places::Entity> &entities);
  void setShowPrefixes(bool on);
  void layOutEntities();
  QStringList prefixesDrawn();
  QRectF prefixBox(const QString &text);
  QStringList entityLines(const QPoint &point) const;
  QString entityTooltipAt(const QPoint &point) const;

  // Painting: sea, land and lakes within a rectangle of the base map; the
  // base map drawn anew for the current view; the night shade of a minute
  // since the epoch drawn anew.
  void paintBase(QPainter &painter, const QRect &rect);
  void drawBase();
  void drawNight(qint64 minute);

  // What the caches did, for tests and benchmarks: full draws and shifts of
  // the base map, its layer kind (-1 none), and draws of the night shade.
  int baseDraws() const { return m_base.draws; }
  int baseShifts() const { return m_base.shifts; }
  int baseLayer() const { return m_base.kind; }
  int nightDraws() const { return m_night.draws; }
  // The text of the entity tooltip on screen, empty when none.
  QString entityTooltipShown() const { return m_entityTip; }

signals:
  // The hovered stations changed to a non-empty set.
  void hoveredChanged();

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  struct ViewKey
  {
    double x {0.5};
    double y {0.5};
    double zoom {1};
    int width {1};
    int height {1};
    bool operator==(const ViewKey &o) const
    {
      return x == o.x && y == o.y && zoom == o.zoom && width == o.width && height == o.height;
    }
    bool operator!=(const ViewKey &o) const { return !(*this == o); }
  };
  static ViewKey keyOf(const world_map::View &v) { return {v.x, v.y, v.zoom, v.width, v.height}; }

  void fitView();
  void navigated();
  void zoomAbout(double factor, const QPointF &point);
  void minuteTick();
  void layOut();
  void hover(const QPoint &point, bool restartRest);
  void rehover();
  void unhover();
  void unrest();
  void rested();
  QPointF pixelOf(double latitude, double longitude) const;

  // Painting (worldmap_paint.cpp).
  void moveBase(int dx, int dy);
  void paintEntities(QPainter &painter);
  void paintStations(QPainter &painter);
  void paintOwn(QPainter &painter);
  void paintLine(QPainter &painter);

  bool m_dark {false};
  world_map::Place m_own;
  world_map::View m_view;
  bool m_home {true};
  bool m_requested {false};
  double m_requestedX {0.5};
  double m_requestedY {0.5};
  double m_requestedZoom {1};
  KOVADateTime *m_clock {nullptr};
  qint64 m_fixedTime {-1};
  QTimer m_minuteTimer;
  struct
  {
    QPixmap pixmap;
    ViewKey view;
    bool dark {false};
    qreal ratio {0};
    int kind {-1};
    int draws {0};
    int shifts {0};
  } m_base;
  struct
  {
    QImage image;
    ViewKey view;
    bool dark {false};
    qint64 minute {-1};
    int draws {0};
  } m_night;
  bool m_dragging {false};
  QPoint m_dragPoint;
  std::vector<reception_spots::Station> m_stations;
  qint64 m_now {0};
  QString m_mode;
  int m_bottomInset {0};
  Lookup m_country;
  Lookup m_distance;
  struct
  {
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<world_map::Box> boxes;
    std::vector<bool> drawn;
    bool valid {false};
    ViewKey view;
  } m_layout;
  std::vector<std::size_t> m_hovered;
  QPoint m_mouse;
  bool m_inside {false};
  std::vector<dxcc_places::Entity> m_entities;
  bool m_showPrefixes {true};
  bool m_showAges {true};
  QString m_ownLocator;
  QString m_ownCall;
  QString m_ownLine;
  bool m_overOwn {false};
  struct PrefixLabel
  {
    QString text;
    QRectF box;
  };
  struct
  {
    std::vector<PrefixLabel> labels;
    bool valid {false};
    ViewKey view;
    int inset {0};
  } m_prefixes;
  QTimer m_restTimer;
  QString m_entityTip;
  QList<QAction *> m_menuActions;
  // Station symbols and age labels drawn once and stamped on every paint:
  // thousands of stations are redrawn every second. Keyed by the symbol's
  // look (and a label's text); emptied when the style or ratio changes.
  struct
  {
    QHash<int, QPixmap> symbols;
    QHash<QString, QPixmap> labels;
    QHash<QString, double> widths;
    QFont widthsFont;
    bool dark {false};
    qreal ratio {0};
  } m_stamps;
  const QPixmap &symbolStamp(const reception_spots::Station &station);
  const QPixmap &labelStamp(const reception_spots::Station &station, const QString &text,
                            const world_map::Box &box);
};

#endif
