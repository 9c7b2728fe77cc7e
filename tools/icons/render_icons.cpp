// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the application icon's SVG into the PNG sizes that desktops look
// for in the hicolor theme: render_icons SVG OUTDIR SIZE...
// writes OUTDIR/SIZExSIZE.png for each SIZE.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char **argv)
{
  QGuiApplication app {argc, argv};
  if (argc < 4) {
    std::fprintf(stderr, "usage: render_icons SVG OUTDIR SIZE...\n");
    return 2;
  }
  QSvgRenderer svg {QString::fromLocal8Bit(argv[1])};
  if (!svg.isValid()) {
    std::fprintf(stderr, "render_icons: %s is not a readable SVG\n", argv[1]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    bool ok = false;
    int const n = QString::fromLocal8Bit(argv[i]).toInt(&ok);
    if (!ok || n < 1 || n > 1024) {
      std::fprintf(stderr, "render_icons: %s is not a size\n", argv[i]);
      return 2;
    }
    QImage image {n, n, QImage::Format_ARGB32_Premultiplied};
    image.fill(Qt::transparent);
    QPainter painter {&image};
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    QString const out = QStringLiteral("%1/%2x%2.png").arg(QString::fromLocal8Bit(argv[2])).arg(n);
    if (!image.save(out)) {
      std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(out));
      return 1;
    }
  }
  return 0;
}
