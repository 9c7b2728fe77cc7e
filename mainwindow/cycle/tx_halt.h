// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_TX_HALT_H
#define KOVA_MAINWINDOW_CYCLE_TX_HALT_H

#include <QObject>
#include <QString>

// Halting the transmission: the one door through which every concern that
// must stop the transmitter asks for it.
//
// Owns: nothing but the request. TransmitControl, which keys the rig, halts:
// the window connects it once it is made, and the halt is carried out before
// the asker's call returns. Until then, and in a window without the station,
// nothing is keyed and a halt asked for goes nowhere.
//
// GUI thread only.
class TxHalt final : public QObject
{
  Q_OBJECT

public:
  // Stops the transmission as Halt Tx does, with the reason (ending in a
  // blank) as the Halt Tx event line.
  void haltTx(QString const &reason) { emit asked(reason); }

signals:
  void asked(QString const &reason);
};

#endif
