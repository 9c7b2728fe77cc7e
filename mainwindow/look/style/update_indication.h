// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_LOOK_STYLE_UPDATE_INDICATION_H
#define KOVA_MAINWINDOW_LOOK_STYLE_UPDATE_INDICATION_H

#include <array>

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QString>

#include "network/updatechecker.h"

// The pieces of the update indication: the pulse of the update button's
// icon, the icon itself and the reasons shown when a check failed.
namespace update_indication
{
  // 0 when the pulse starts, 1 after 1.2 s, 0 again after 2.4 s.
  double pulse_phase(qint64 elapsed_ms);
  // The icon's colour at a phase, by style.
  QColor icon_colour(double intensity, bool dark);
  // Tip and the two base corners of the arrowhead at angle_degrees on the
  // icon's circle around centre.
  std::array<QPointF, 3> arrowhead(QPointF const &centre, double angle_degrees);
  // The 28 x 28 icon at a device pixel ratio.
  QPixmap icon(double intensity, bool dark, qreal pixel_ratio);
  // Why a check failed, in words; empty for an unknown value.
  QString trouble_reason(UpdateChecker::Trouble trouble, QString const &detail);
}

#endif
