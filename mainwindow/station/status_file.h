// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_STATUS_FILE_H
#define KOVA_MAINWINDOW_STATION_STATUS_FILE_H

#include <QDir>
#include <QString>

// "vuvid_status.txt": the station's state in one line for programs that read
// a file rather than listen for Status messages. It lives in the temporary
// directory and is rewritten whole at every change; a reader sees either the
// old line or the new one, never half of it.
namespace status_file
{
  QString const file_name = QStringLiteral("vuvid_status.txt");

  struct Fields
  {
    quint64 dialHz {0};
    QString mode;
    QString dxCall;
    int report {0};  // the report box, in dB
    QString modeTx;
  };

  // "14.074;FT8;;-15;FT8\n": the dial in MHz (up to 12 significant digits,
  // no trailing zeros), the mode, the DX call, the report and the transmit
  // mode, separated by ";".
  QString line(Fields const &fields);

  // Replaces the file in dir with the text; false with the device's reason
  // in *error when it could not be written (the old file then stays).
  bool write(QDir const &dir, QString const &text, QString *error);
}

#endif
