// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_WSPR_DECODER_H
#define KOVA_MAINWINDOW_STATION_WSPR_DECODER_H

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

// The WSPR decoder program, started once per period: its arguments, handed
// over as a list so that no path can split or add an argument, and the
// lines it prints.
namespace wspr_decoder
{
  // depth 1 quick, 2 normal, 3 deepest; the dial in MHz for a live period
  // (none for a replay); wavPath the recording to decode.
  QStringList arguments(int depth, QString const &dataDir, std::optional<double> dialMHz,
                        QString const &wavPath);

  // A line of the decoder's output without its line ending (CR LF or LF
  // alone) and anything after a NUL.
  QString line_text(QByteArray line);
}

#endif
