// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/look/style/window_geometry.h"

#include <algorithm>
#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

namespace window_geometry
{
  QSize grown_size(QSize const &restored, QSize const &hint_now, QSize const &hint_stored)
  {
    // A missing setting reads back as QSize's invalid (-1, -1), and in that case the restored size
    // is kept.
    if (hint_stored.width() < 0 || hint_stored.height() < 0)
      return restored;
    // Only growth of the hint counts; a shrunken hint gives 0. For example, restored 800x600 with
    // hint now 700x650 and stored 700x600 gives 800x650. The height grows by 50, capped at 650,
    // and the width stays at 800 because of the max.
    auto const dw = std::max(0, hint_now.width() - hint_stored.width());
    auto const dh = std::max(0, hint_now.height() - hint_stored.height());
    auto const w = restored.width();
    auto const h = restored.height();
    return {std::max(w, std::min(w + dw, hint_now.width())),
            std::max(h, std::min(h + dh, hint_now.height()))};
  }

  std::optional<double> split_ratio(QList<int> const &sizes)
  {
    // Any other pane count, or a collapsed pane, is refused, so the division below never divides
    // by zero.
    if (sizes.size() != 2 || sizes[0] <= 0 || sizes[1] <= 0)
      return std::nullopt;
    return double(sizes[0]) / (sizes[0] + sizes[1]);
  }

  std::optional<std::pair<int, int>> stretch_factors(double ratio)
  {
    // The test is written negated so that a NaN ratio is refused as well.
    if (!(ratio > 0 && ratio < 1))
      return std::nullopt;
    auto round = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    // The ratio is rounded to thousandths, so 0.3 gives (300, 700).
    return std::make_pair(round(ratio * 1000), round((1 - ratio) * 1000));
  }

  int quick_buttons_shown(int window_height, int room, int need, QuickButtons const &buttons)
  {
    int shown = 0;
    for (; shown < 4; ++shown) {
      need += buttons.steps[shown];
      // The loop stops at the first button that the height or the room refuses, so only a leading
      // run of buttons is shown. A later button is never shown once an earlier one fails.
      if (window_height <= buttons.thresholds[shown] || need > room)
        break;
    }
    return shown;
  }

  int first_height(int current, int base, int room, QuickButtons const &buttons)
  {
    // Each button the height shows needs room of its own, which may show
    // the next: grown until the height holds what it shows.
    auto height = std::max(current, base);
    // For example, with base 420, thresholds starting at 425 and 450 and steps of 30, a current
    // height of 426 passes 425 and so needs 450. At 450 the second threshold is not passed, the
    // need stays at 450, and the loop stops.
    for (int round = 0; round < 4; ++round) {
      auto needed = base;
      for (int i = 0; i < 4 && height > buttons.thresholds[i]; ++i)
        needed += buttons.steps[i];
      if (needed <= height)
        break;
      height = needed;
    }
    // Room caps the height, but base is applied last, so on a too-small screen base wins.
    return std::max(base, std::min(height, room));
  }

  int text_height(QString const &text, QFont const &font, int minimum, QPaintDevice *device)
  {
    QTextDocument document;
    // Without a device, the layout measures with the default resolution.
    if (device)
      document.documentLayout()->setPaintDevice(device);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    if (Qt::mightBeRichText(text))
      document.setHtml(text);
    else
      document.setPlainText(text);
    // The document's fractional height is rounded half up before the minimum is applied.
    return std::max(static_cast<int>(document.size().height() + 0.5), minimum);
  }
}
