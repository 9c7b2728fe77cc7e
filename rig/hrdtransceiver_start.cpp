// SPDX-License-Identifier: GPL-3.0-or-later
// The Ham Radio Deluxe driver's start, split and poll.

#include <QCoreApplication>
#include <QTcpSocket>

#include "rig/hrdtransceiver.h"

// With no protocol known (0), the framed protocol 2 is tried with "get context"; on error the
// socket is aborted and reconnected in text protocol 1, where a second failure propagates.
// Controls are found only after take_inventory, and probe_resolution's code is returned.
int HRDTransceiver::do_start(KOVADateTime *)
{
  if (m_wrapped) {
    ptt_only::start(*m_wrapped, m_watch, clock());
  }
  m_currentRadio = 0;
  m_vfoCount = 0;
  connect_to_server();
  if (0 == m_protocol) {
    m_protocol = 2;
    try {
      send_command("get context", false, false);
    } catch (error const &) {
      m_protocol = 0;
    }
    if (0 == m_protocol) {
      // a version 4 server does not understand the frame: start again in text
      m_hrd->abort();
      m_protocol = 1;
      connect_to_server();
      send_command("get context", false, false);
    }
  }
  take_inventory();
  find_controls();
  // Only a one-VFO radio with VFO buttons is probed this way.
  if (1 == m_vfoCount && has_vfo_buttons()) {
    probe_one_vfo();
  }
  return probe_resolution();
}

// Reads A, switches to B, reports B's frequency as the other one, and returns to A. When B reads
// the same as A, fresh readings taken after the return are reported; otherwise A's first readings
// are.
void HRDTransceiver::probe_one_vfo()
{
  auto const f1 = get_frequency(false);
  auto const m1 = read_mode(false);
  select_vfo_b();
  auto const f2 = get_frequency(false);
  update_other_frequency(f2);
  auto const m2 = read_mode(false);
  select_vfo_a();
  if (f1 == f2 && m1 == m2) {
    update_rx_frequency(get_frequency(false));
    update_mode(read_mode(false));
  } else {
    update_rx_frequency(f1);
    update_mode(m1);
  }
}

// Probed only when the dial reads nonzero and a multiple of 10. base is the dial rounded down to
// 100 Hz (14074030 gives 14074000). Reading base+55 back 45 above gives 2; 5 above gives 1, turned
// into 2 if base+51 then reads 9 above; anything else gives 0.
int HRDTransceiver::probe_resolution()
{
  auto const f = get_frequency(false);
  int code {0};
  if (f && 0 == f % 10) {
    auto const base = f - f % 100;
    auto offset_read = [&](Radio::Frequency offset) {
      send_simple_command("set frequency-hz " + QString::number(base + offset));
      return static_cast<qint64>(get_frequency(false)) - static_cast<qint64>(base + offset);
    };
    // A failure is held so the dial is restored first and the error rethrown after.
    std::exception_ptr failed;
    try {
      auto const d = offset_read(55);
      code = 45 == d ? 2 : 5 == d ? 1 : 0;
      if (1 == code) {
        code = 9 == offset_read(51) ? 2 : 1;
      }
    } catch (...) {
      failed = std::current_exception();
    }
    // back to where the dial was, however the probe ended
    send_simple_command("set frequency-hz " + QString::number(f));
    if (failed) {
      std::rethrow_exception(failed);
    }
  }
  return code;
}

void HRDTransceiver::do_stop()
{
  if (m_hrd) {
    m_hrd->close();
  }
  if (m_wrapped) {
    m_wrapped->stop();
  }
}

// With the Receiver dropdown, only the front B selection means reversed; the A selection, any
// other item or -1 do not. With buttons, a checked A side (RX A before VFO A) means not reversed,
// else B's check decides; absent buttons read unchecked.
bool HRDTransceiver::find_reversed(bool no_debug)
{
  if (m_receiverDropdown >= 0 && !m_rxASelection.empty()) {
    int const item = get_dropdown(m_receiverDropdown, no_debug);
    if (item == m_rxASelection.front()) {
      return false;
    }
    return !m_rxBSelection.empty() && item == m_rxBSelection.front();
  }
  if (m_vfoBButton >= 0 || m_rxBButton >= 0) {
    if (is_button_checked(m_rxAButton >= 0 ? m_rxAButton : m_vfoAButton, no_debug)) {
      return false;
    }
    return is_button_checked(m_rxBButton >= 0 ? m_rxBButton : m_vfoBButton, no_debug);
  }
  return false;
}

// tx 0 turns split off. Reversal is read first so each step works on the sides as they are now;
// the switching routes also set data mode on the transmitting side, the B dropdown route does not.
void HRDTransceiver::do_tx_frequency(Radio::Frequency tx, MODE mode, bool)
{
  m_reversed = find_reversed(false);
  bool const two_receivers =
      m_receiverDropdown >= 0 && !m_rxASelection.empty() && !m_rxBSelection.empty();
  if (tx) {
    if (UNK != mode) {
      if (m_modeBDropdown >= 0) {
        if (!m_reversed) {
          set_dropdown(m_modeBDropdown, lookup_mode(mode, m_modeBMap));
        } else {
          set_mode_through_a(mode);
        }
      } else if (m_rxBButton >= 0) {
        set_button(m_reversed ? m_rxAButton : m_rxBButton);
        set_mode_through_a(mode);
        set_data_mode(mode);
        set_button(m_reversed ? m_rxBButton : m_rxAButton);
      } else if (two_receivers) {
        set_dropdown(m_receiverDropdown,
                     m_reversed ? m_rxASelection.front() : m_rxBSelection.front());
        set_mode_through_a(mode);
        set_data_mode(mode);
        set_dropdown(m_receiverDropdown,
                     m_reversed ? m_rxBSelection.front() : m_rxASelection.front());
      } else if (m_vfoCount >= 2 && has_vfo_buttons()) {
        m_reversed ? select_vfo_a() : select_vfo_b();
        set_mode_through_a(mode);
        set_data_mode(mode);
        m_reversed ? select_vfo_b() : select_vfo_a();
      }
    }
    // Reversed, tx is the first of the pair and the receive frequency is kept; with two VFOs tx is
    // the second. One VFO with buttons is switched to B, tuned and switched back, taking the mode
    // there if no B dropdown exists.
    if (m_reversed) {
      auto const frequencies = get_frequencies(false);
      send_simple_command("set frequencies-hz " + QString::number(tx) + ' ' +
                          QString::number(frequencies.second));
    } else if (m_vfoCount >= 2) {
      auto const frequencies = get_frequencies(false);
      send_simple_command("set frequencies-hz " + QString::number(frequencies.first) + ' ' +
                          QString::number(tx));
    } else if (has_vfo_buttons()) {
      select_vfo_b();
      send_simple_command("set frequency-hz " + QString::number(tx));
      if (UNK != mode && m_modeBDropdown < 0) {
        set_mode_through_a(mode);
        set_data_mode(mode);
      }
      select_vfo_a();
    }
  }
  update_other_frequency(tx);

  // Selects the receiving side before a TX button is pressed; its last branch is reached only
  // where both VFO buttons exist.
  auto select_receiving = [&] {
    if (m_rxAButton >= 0 && m_rxBButton >= 0) {
      set_button(m_reversed ? m_rxBButton : m_rxAButton);
    } else if (two_receivers) {
      set_dropdown(m_receiverDropdown,
                   m_reversed ? m_rxBSelection.front() : m_rxASelection.front());
    } else {
      set_button(m_reversed ? m_vfoBButton : m_vfoAButton);
    }
  };
  // The first split control present is used. With VFO and TX buttons, a TX button is pressed only
  // when TX A disagrees: not reversed, split on and TX A checked presses TX B.
  if (m_splitModeButton >= 0) {
    if (tx) {
      set_button(m_splitModeButton, true);
    } else if (m_splitOffButton >= 0) {
      set_button(m_splitOffButton, true);
    } else {
      set_button(m_splitModeButton, false);
    }
  } else if (m_splitModeDropdown >= 0 && !m_splitModeDropdownSelectionOn.empty() &&
             !m_splitModeDropdownSelectionOff.empty()) {
    set_dropdown(m_splitModeDropdown, tx ? m_splitModeDropdownSelectionOn.front()
                                         : m_splitModeDropdownSelectionOff.front());
  } else if (m_vfoAButton >= 0 && m_vfoBButton >= 0 && m_txAButton >= 0 && m_txBButton >= 0) {
    if (tx) {
      if (is_button_checked(m_txAButton, false) != m_reversed) {
        select_receiving();
        set_button(m_reversed ? m_txAButton : m_txBButton);
      }
    } else if (is_button_checked(m_txBButton, false) != m_reversed) {
      select_receiving();
      set_button(m_reversed ? m_txBButton : m_txAButton);
    }
  }
  update_split(0 != tx);
}

// A split button is read only without TX buttons. A split dropdown that reads -1 or lacks On or
// Off items is marked write-only and not read by later polls.
void HRDTransceiver::do_poll()
{
  bool const tx_buttons = m_txAButton >= 0 && m_txBButton >= 0;
  if (m_splitOffButton >= 0) {
    // the split state cannot be read from a radio with a split-off button
  } else if (m_splitModeButton >= 0 && !tx_buttons) {
    update_split(is_button_checked(m_splitModeButton, true));
  } else if (m_splitModeDropdown >= 0) {
    if (!m_splitModeDropdownWriteOnly) {
      int const item = get_dropdown(m_splitModeDropdown, true);
      if (item >= 0 && !m_splitModeDropdownSelectionOn.empty() &&
          !m_splitModeDropdownSelectionOff.empty()) {
        update_split(item == m_splitModeDropdownSelectionOn.front());
      } else {
        m_splitModeDropdownWriteOnly = true;
      }
    }
  } else if (m_vfoAButton >= 0 && m_vfoBButton >= 0 && tx_buttons) {
    bool const a = is_button_checked(m_txAButton, true);
    bool const r = find_reversed(true);
    // Split means TX A's state equals the reversal: not reversed with TX A unchecked is split.
    update_split(a == r);
    m_reversed = r;
  }
  // Two VFOs give both frequencies, ordered by reversal; one VFO is read only while not
  // transmitting, and the mode follows the same rule.
  if (m_vfoCount >= 2) {
    auto const frequencies = get_frequencies(true);
    update_rx_frequency(m_reversed ? frequencies.second : frequencies.first);
    update_other_frequency(m_reversed ? frequencies.first : frequencies.second);
  } else if (!actual_state().ptt) {
    update_rx_frequency(get_frequency(true));
  }
  if (m_vfoCount >= 2 || !actual_state().ptt) {
    update_mode(read_mode(true));
  }
}
