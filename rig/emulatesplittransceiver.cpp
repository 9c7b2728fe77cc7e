// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/emulatesplittransceiver.h"

#include <QCoreApplication>

EmulateSplitTransceiver::EmulateSplitTransceiver(std::unique_ptr<Transceiver> wrapped,
                                                 std::shared_ptr<UnfinishedReturn> unfinished,
                                                 QObject *parent)
  : Transceiver {parent}
  , m_wrapped {std::move(wrapped)}
  , m_unfinished {unfinished ? std::move(unfinished) : std::make_shared<UnfinishedReturn>()}
{
  connect(m_wrapped.get(), &Transceiver::update, this, &EmulateSplitTransceiver::handle_update);
  connect(m_wrapped.get(), &Transceiver::resolution, this, &Transceiver::resolution);
  connect(m_wrapped.get(), &Transceiver::tciframeswritten, this, &Transceiver::tciframeswritten);
  connect(m_wrapped.get(), &Transceiver::tci_mod_active, this, &Transceiver::tci_mod_active);
  connect(m_wrapped.get(), &Transceiver::finished, this, &Transceiver::finished);
  connect(m_wrapped.get(), &Transceiver::failure, this,
          [this](QString const &) { m_failed = true; });
  connect(m_wrapped.get(), &Transceiver::failure, this, &Transceiver::failure);
}

EmulateSplitTransceiver::~EmulateSplitTransceiver() = default;

void EmulateSplitTransceiver::start(unsigned sequence_number, KOVADateTime *clock)
{
  m_returnAgain = false;
  m_wrapped->start(sequence_number, clock);
  if (m_returnAgain && !m_failed) {
    // The radio still sits where a transmission left it: back to receive,
    // as was asked before the link went.
    m_returnAgain = false;
    TransceiverState receive;
    receive.online = true;
    receive.rx_frequency = m_unfinished->receive;
    m_wrapped->set(receive, sequence_number);
  }
}

void EmulateSplitTransceiver::set(TransceiverState const &state, unsigned sequence_number)
{
  if (m_state.ptt && m_split && !state.ptt && state.rx_frequency) {
    // Unkeyed after a split transmission: the radio goes back to receive,
    // and is where it transmitted until it reports the receive frequency.
    m_unfinished->receive = state.rx_frequency;
    m_unfinished->left_on = m_txRetuned ? m_txRigFrequency : m_txFrequency;
  } else if (state.ptt || (state.rx_frequency && state.rx_frequency != m_unfinished->receive)) {
    // Keyed again, or another receive frequency wanted: that one is
    // commanded as it comes.
    *m_unfinished = {};
  }
  if (!state.ptt || state.tx_frequency != m_txFrequency) {
    m_txRetuned = false;
  }
  m_state = state;
  m_sequenceNumber = sequence_number;
  m_rxFrequency = state.rx_frequency;
  m_txFrequency = state.tx_frequency;
  m_split = 2 == state.split;

  auto simplex = state;
  simplex.split = 1;
  simplex.tx_frequency = 0;
  if (state.ptt && 2 == state.split) {
    simplex.rx_frequency = m_txRetuned ? m_txRigFrequency : state.tx_frequency;
  }
  m_wrapped->set(simplex, sequence_number);
}

void EmulateSplitTransceiver::handle_update(TransceiverState const &state, unsigned sequence_number)
{
  if (2 == state.split) {
    Q_EMIT failure(QCoreApplication::translate(
        "EmulateSplitTransceiver", "Emulated split mode requires rig to be in simplex mode"));
    return;
  }
  auto shown = state;
  shown.tx_frequency = m_txFrequency;
  shown.split = m_split ? 2 : 1;
  // While a keyed split transmission is wanted the radio sits on the
  // transmit frequency, also when it reports itself unkeyed (it dropped
  // push-to-talk, or has not keyed yet): that frequency is never the
  // receive frequency, or the owner would take it for a new dial and move
  // the transmit frequency on from there.
  if (m_unfinished->receive && !state.ptt && !m_state.ptt && state.online && state.rx_frequency) {
    if (state.rx_frequency == m_unfinished->left_on) {
      // Where split emulation put the radio, not where the operator did.
      shown.rx_frequency = m_unfinished->receive;
      m_returnAgain = true;
    } else {
      // Back on the receive frequency, or moved by hand meanwhile: the
      // radio's word holds from here.
      *m_unfinished = {};
    }
  }
  if (m_split && (state.ptt || m_state.ptt)) {
    shown.rx_frequency = m_rxFrequency;
    if (state.rx_frequency) {
      shown.tx_frequency = state.rx_frequency;
      if (state.rx_frequency != m_txFrequency || m_txRetuned) {
        m_txRetuned = true;
        m_txRigFrequency = state.rx_frequency;
      }
    }
  }
  Q_EMIT update(shown, sequence_number);
}

void EmulateSplitTransceiver::stop()
{
  if (m_state.ptt && m_split && !m_failed) {
    // back on the receive frequency, unkeyed, before the link closes
    if (m_state.rx_frequency) {
      m_unfinished->receive = m_state.rx_frequency;
      m_unfinished->left_on = m_txRetuned ? m_txRigFrequency : m_txFrequency;
    }
    m_txRetuned = false;
    m_state.ptt = false;
    m_rxFrequency = m_state.rx_frequency;
    m_txFrequency = m_state.tx_frequency;
    m_split = 2 == m_state.split;
    auto receive = m_state;
    receive.split = 1;
    receive.tx_frequency = 0;
    m_wrapped->set(receive, m_sequenceNumber);
  }
  m_wrapped->stop();
}
