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
class EmulateSplitTransceiver final : public Transceiver
{
  Q_OBJECT

public:
  explicit EmulateSplitTransceiver(std::unique_ptr<Transceiver> wrapped, QObject *parent = nullptr);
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
};

#endif
