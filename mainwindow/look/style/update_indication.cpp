// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/look/style/update_indication.h"

#include <cmath>

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

namespace update_indication
{
  namespace
  {
    constexpr double pi = 3.14159265358979323846;
    // This is a square with side 17 at (9.5, 5.5). Its centre (18, 14) is the centre that both
    // arcs and both arrowheads share, and 8.5 is its radius.
    QRectF const arc_rect {9.5, 5.5, 17, 17};
  }

  double pulse_phase(qint64 elapsed_ms)
  {
    // This is a raised cosine with a 2400 ms period. Elapsed 0 gives 0, 600 gives 0.5 and 1200
    // gives 1. The modulo keeps the argument of cos within one period.
    return 0.5 - 0.5 * std::cos(2 * pi * double(elapsed_ms % 2400) / 2400.);
  }

  QColor icon_colour(double intensity, bool dark)
  {
    QColor const from = dark ? QColor {0xe8, 0xea, 0xee} : QColor {0x3a, 0x46, 0x58};
    QColor const to = dark ? QColor {0x6b, 0x75, 0x85} : QColor {0xaa, 0xb2, 0xbd};
    // Each channel is interpolated linearly and truncated toward zero. Intensity 0 gives from and
    // 1 gives to. On the light red channel, 0.5 gives 58 + (170 - 58) * 0.5 = 114.
    auto mix = [intensity](int a, int b) { return static_cast<int>(a + (b - a) * intensity); };
    return QColor {mix(from.red(), to.red()), mix(from.green(), to.green()),
                   mix(from.blue(), to.blue())};
  }

  std::array<QPointF, 3> arrowhead(QPointF const &centre, double angle_degrees)
  {
    auto const a = angle_degrees * pi / 180.;
    // r is the radial unit vector, with y negated because screen y grows downward. d is
    // perpendicular to r (r·d = 0). At 30 degrees, r = (0.866, -0.5) and d = (0.5, 0.866).
    QPointF const r {std::cos(a), -std::sin(a)};
    QPointF const d {std::sin(a), std::cos(a)};
    // p lies on the circle the arcs are drawn on. The tip sits 4.2 along d from p. The base
    // corners sit 1.6 back along d and 3.6 to either side along r, so the triangle straddles the
    // stroke.
    auto const p = centre + 8.5 * r;
    auto const base = p - 1.6 * d;
    return {p + 4.2 * d, base + 3.6 * r, base - 3.6 * r};
  }

  QPixmap icon(double intensity, bool dark, qreal pixel_ratio)
  {
    // The pixel side is rounded half up, so ratio 1.5 gives 42 pixels. The device pixel ratio
    // keeps all painting in 28-unit logical coordinates.
    auto const side = static_cast<int>(std::floor(28 * pixel_ratio + 0.5));
    QPixmap pixmap {side, side};
    pixmap.setDevicePixelRatio(pixel_ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter {&pixmap};
    painter.setRenderHint(QPainter::Antialiasing);
    auto const colour = icon_colour(intensity, dark);
    painter.setPen(QPen {colour, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
    // Qt arc angles are in sixteenths of a degree, counterclockwise from 3 o'clock. Each
    // 125-degree arc starts at 30 or 210 degrees, the same angles at which the arrowheads are
    // placed.
    painter.drawArc(arc_rect, 30 * 16, 125 * 16);
    painter.drawArc(arc_rect, 210 * 16, 125 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (auto const angle : {30., 210.}) {
      auto const points = arrowhead(arc_rect.center(), angle);
      QPainterPath path {points[0]};
      path.lineTo(points[1]);
      path.lineTo(points[2]);
      path.closeSubpath();
      painter.drawPath(path);
    }
    return pixmap;
  }

  QString trouble_reason(UpdateChecker::Trouble trouble, QString const &detail)
  {
    auto tr = [](char const *text) { return QCoreApplication::translate("MainWindow", text); };
    switch (trouble) {
    case UpdateChecker::Network:
      return tr("no connection to the server");
    case UpdateChecker::NoSsl:
      return tr("no SSL/TLS support on this system");
    case UpdateChecker::Timeout:
      return tr("the server did not answer in time");
    case UpdateChecker::TooLarge:
      return tr("the answer was larger than expected");
    case UpdateChecker::HttpStatus:
      return tr("the server answered with HTTP status %1").arg(detail);
    case UpdateChecker::Unreadable:
      return tr("the version information on the server could not be read");
    case UpdateChecker::Insecure:
      return tr("the address of the version information is not https");
    }
    // This is reached only for a value outside the listed enumerators.
    return {};
  }
}
