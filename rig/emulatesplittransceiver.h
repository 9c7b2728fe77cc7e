// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_RIG_EMULATESPLITTRANSCEIVER_H
#define KOVA_RIG_EMULATESPLITTRANSCEIVER_H

#include <memory>

#include "core/radio.h"
#include "rig/transceiver.h"

// Split operation on a radio driven in simplex: while receiving the wrapped
// rig sits on the receive frequency, while transmitting in split it is
// retuned to the transmit frequency, and its reports are rewritten so that
// the owner sees a rig that does split.
//
// A radio that rounds or moves the transmit frequency while keyed is left
// there for the rest of the transmission; the owner is shown the frequency
// the radio really transmits on.
//
// A return to the receive frequency after a transmission that the radio has
// not yet confirmed is unfinished: while it is, a report of the frequency
// the radio was left on for the transmission is shown as the receive
// frequency (it is never the operator's dial), and a rig that starts with
// the radio still there sends the return again. The record of it outlives
// the rig: the factory hands it to the next rig it makes for the same
// radio, so a link cut in the middle of the return does not lose it.
class EmulateSplitTransceiver final : public Transceiver
{
  Q_OBJECT

public:
  // The return not yet confirmed: the receive frequency and the one the
  // radio was left on; none while `receive` is 0. Used in the rig thread.
  struct UnfinishedReturn
  {
    Radio::Frequency receive {0};
    Radio::Frequency left_on {0};
  };

  explicit EmulateSplitTransceiver(std::unique_ptr<Transceiver> wrapped,
                                   std::shared_ptr<UnfinishedReturn> unfinished = {},
                                   QObject *parent = nullptr);
  ~EmulateSplitTransceiver() override;

  void set(Transceiver::TransceiverState const &, unsigned sequence_number) override;
  void start(unsigned sequence_number, KOVADateTime *) override;
  void stop() override;

  Transceiver *wrapped() const { return m_wrapped.get(); }

private:
  void handle_update(Transceiver::TransceiverState const &, unsigned sequence_number);

  std::unique_ptr<Transceiver> m_wrapped;
  Radio::Frequency m_rxFrequency {0};
  Radio::Frequency m_txFrequency {0};
  bool m_split {false};
  bool m_txRetuned {false};
  Radio::Frequency m_txRigFrequency {0};
  TransceiverState m_state;
  unsigned m_sequenceNumber {0};
  bool m_failed {false};
  std::shared_ptr<UnfinishedReturn> m_unfinished;
  // The start found the radio where the unfinished return left it.
  bool m_returnAgain {false};
};

#endif
