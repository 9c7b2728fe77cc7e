// SPDX-License-Identifier: GPL-3.0-or-later
// The Ham Radio Deluxe driver's controls: finding them by name, the mode
// tables, the primitives that read and work them, and frequency, mode and
// PTT.

#include <QCoreApplication>
#include <QRegularExpression>

#include "rig/hrdtransceiver.h"

namespace
{
  // Translates in the "HRDTransceiver" context, so each error thrown from this file shares that
  // one context.
  QString tr_(char const *text)
  {
    return QCoreApplication::translate("HRDTransceiver", text);
  }

  // anchoredPattern makes a match cover the whole name, not just part of it, so a pattern for
  // "Split" does not also find "Split~On".
  QRegularExpression whole(QString const &pattern)
  {
    return QRegularExpression {QRegularExpression::anchoredPattern(pattern)};
  }

  // The first matching index wins, so with duplicate names the earliest is used; -1 means none,
  // which callers test with >= 0 as an absent control.
  int find_in(QStringList const &names, QRegularExpression const &re)
  {
    for (int i = 0; i < names.size(); ++i) {
      if (re.match(names[i]).hasMatch()) {
        return i;
      }
    }
    return -1;
  }

  // A frequency Ham Radio Deluxe reported, to be sent back to it: never 0
  // and never a text that is no number.
  Radio::Frequency checked_frequency(QString const &text)
  {
    // Example: " 14074000 " gives 14074000, while "abc" or "0" throws error instead of returning a
    // frequency.
    bool ok {false};
    auto const f = text.trimmed().toULongLong(&ok);
    if (!ok || 0 == f) {
      throw TransceiverBase::error {
          tr_("Ham Radio Deluxe sent an unrecognised frequency: \"%1\"").arg(text)};
    }
    return f;
  }
}

int HRDTransceiver::find_button(QRegularExpression const &re) const
{
  return find_in(m_buttons, re);
}

int HRDTransceiver::find_dropdown(QRegularExpression const &re) const
{
  return find_in(m_dropdownNames, re);
}

// Walks the items from last to first, so the indices come back in descending order and front() is
// the highest match: items {"USB","CW","LSB","CW"} with ^(CW)$ give {3, 1}. An unknown dropdown
// index has an empty name and so an empty item list and an empty result.
std::vector<int> HRDTransceiver::find_dropdown_selection(int dropdown,
                                                         QRegularExpression const &re) const
{
  std::vector<int> found;
  auto const items = m_dropdowns.value(dropdown_name(dropdown));
  for (int i = items.size() - 1; i >= 0; --i) {
    if (re.match(items[i]).hasMatch()) {
      found.push_back(i);
    }
  }
  return found;
}

// Out-of-range indices, including the -1 of an absent control, give an empty name rather than
// failing.
QString HRDTransceiver::dropdown_name(int dropdown) const
{
  return dropdown >= 0 && dropdown < m_dropdownNames.size() ? m_dropdownNames[dropdown]
                                                            : QString {};
}

// Appends one row per mode in the table's order, each holding every item of the dropdown that mode
// may use; a row with no matching item keeps an empty list. One item can land in several rows
// ("USB" in USB and DIG_U, "DIG" in four), so reading a mode back takes the first row and
// get_data_mode tells the data modes apart afterwards.
void HRDTransceiver::map_modes(int dropdown, ModeMap *map)
{
  static QList<QPair<MODE, QString>> const table {
      {CW, R"(^(CW|CW\(N\)|CW-LSB|CWL)$)"},
      {CW_R, R"(^(CW-R|CW-R\(N\)|CW|CW-USB|CWU)$)"},
      {LSB, R"(^(LSB\(N\)|LSB)$)"},
      {USB, R"(^(USB\(N\)|USB)$)"},
      {DIG_U, R"(^(DIG|DIGU|DATA-U|PKT-U|DATA|AFSK|USER-U|USB)$)"},
      {DIG_L, R"(^(DIG|DIGL|DATA-L|PKT-L|DATA-R|USER-L|LSB)$)"},
      {FSK, R"(^(DIG|FSK|RTTY|RTTY-LSB)$)"},
      {FSK_R, R"(^(DIG|FSK-R|RTTY-R|RTTY|RTTY-USB)$)"},
      {AM, R"(^(AM|DSB|SAM|DRM)$)"},
      {FM, R"(^(FM|FM\(N\)|FM-N|WFM)$)"},
      {DIG_FM, R"(^(PKT-FM|PKT|DATA\(FM\)|FM)$)"},
  };
  for (auto const &row : table) {
    map->append(qMakePair(row.first, find_dropdown_selection(dropdown, whole(row.second))));
  }
}

// An unread item (-1) is UNK; otherwise the first row containing the item decides, and an item in
// no row throws.
Transceiver::MODE HRDTransceiver::lookup_mode(int item, ModeMap const &map) const
{
  if (item < 0) {
    return UNK;
  }
  for (auto const &entry : map) {
    if (std::find(entry.second.begin(), entry.second.end(), item) != entry.second.end()) {
      return entry.first;
    }
  }
  throw error {tr_("Ham Radio Deluxe: sent an unrecognised mode")};
}

// Returns the highest matching index in the mode's first row; an empty row, or an empty map,
// throws as unsupported.
int HRDTransceiver::lookup_mode(MODE mode, ModeMap const &map) const
{
  for (auto const &entry : map) {
    if (entry.first == mode) {
      if (entry.second.empty()) {
        break;
      }
      return entry.second.front();
    }
  }
  throw error {tr_("Ham Radio Deluxe: rig doesn't support mode")};
}

// Resolves every control index from the names take_inventory gathered, so it must run after that
// inventory; each index is -1 when the radio lacks the control.
void HRDTransceiver::find_controls()
{
  m_rxAButton = find_button(whole("^(RX~A)$"));
  m_rxBButton = find_button(whole("^(RX~B)$"));
  m_vfoAButton = find_button(whole("^(VFO~A|Main)$"));
  m_vfoBButton = find_button(whole("^(VFO~B|Sub)$"));
  m_vfoToggleButton = find_button(whole("^(A~/~B|VFO~A/B)$"));
  m_splitModeButton = find_button(whole("^(Spl~On|Spl_On|Split|Split~On)$"));
  m_splitOffButton = find_button(whole("^(Spl~Off|Spl_Off|Split~Off)$"));
  m_splitModeDropdown = find_dropdown(whole("^(Split)$"));
  // Cleared each time so selections found on an earlier start cannot survive into this one.
  m_receiverDropdown = -1;
  m_rxASelection.clear();
  m_rxBSelection.clear();
  m_splitModeDropdownSelectionOn.clear();
  m_splitModeDropdownSelectionOff.clear();
  // The Receiver dropdown is looked for only when there is no Split dropdown; with one, only its
  // On and Off items are recorded.
  if (m_splitModeDropdown < 0) {
    m_receiverDropdown = find_dropdown(whole("^Receiver$"));
    if (m_receiverDropdown >= 0) {
      m_rxASelection = find_dropdown_selection(m_receiverDropdown, whole("^(RX / Off)$"));
      m_rxBSelection = find_dropdown_selection(m_receiverDropdown, whole("^(Mute / RX)$"));
    }
  } else {
    m_splitModeDropdownSelectionOn = find_dropdown_selection(m_splitModeDropdown, whole("^(On)$"));
    m_splitModeDropdownSelectionOff =
        find_dropdown_selection(m_splitModeDropdown, whole("^(Off)$"));
  }
  m_txAButton = find_button(whole("^(TX~main|TX~-~A|TX~A)$"));
  m_txBButton = find_button(whole("^(TX~sub|TX~-~B|TX~B)$"));
  m_modeAMap.clear();
  m_modeBMap.clear();
  m_modeADropdown = find_dropdown(whole("^(Main Mode|Mode|Mode A)$"));
  if (m_modeADropdown >= 0) {
    map_modes(m_modeADropdown, &m_modeAMap);
  }
  m_modeBDropdown = find_dropdown(whole("^(Sub Mode|Mode B)$"));
  if (m_modeBDropdown >= 0) {
    map_modes(m_modeBDropdown, &m_modeBMap);
  }
  // The bare "Data" toggle is used only for radio names starting with "IC"; otherwise it stays -1
  // and set_data_mode falls through to the other data controls.
  m_dataModeToggleButton = m_radioName.startsWith("IC") ? find_button(whole("^(Data)$")) : -1;
  m_dataModeOnButton = find_button(whole(R"(^(DATA-ON\(mid\))$)"));
  m_dataModeOffButton = find_button(whole("^(DATA-OFF)$"));
  m_dataModeDropdown = find_dropdown(whole("^(Data)$"));
  m_dataModeDropdownSelectionOn.clear();
  m_dataModeDropdownSelectionOff.clear();
  if (m_dataModeDropdown >= 0) {
    m_dataModeDropdownSelectionOn =
        find_dropdown_selection(m_dataModeDropdown, whole("^(On|Data1|D1|D1-FIL1)$"));
    m_dataModeDropdownSelectionOff = find_dropdown_selection(m_dataModeDropdown, whole("^(Off)$"));
  }
  m_pttButton = find_button(whole("^(TX)$"));
  m_altPttButton = find_button(whole("^(TX~Alt|TX~Data)$"));
}

// Takes the text after the first colon of the answer, trimmed, and returns its index in the
// inventoried items: "Mode: USB" gives the index of "USB". No colon or an unlisted text gives -1,
// and an absent dropdown gives -1 without any command sent.
int HRDTransceiver::get_dropdown(int dropdown, bool no_debug)
{
  if (dropdown < 0) {
    return -1;
  }
  auto const name = dropdown_name(dropdown);
  auto const answer = send_command("get dropdown-text {" + name + "}", no_debug);
  int const colon = answer.indexOf(':');
  if (colon < 0) {
    return -1;
  }
  return m_dropdowns.value(name).indexOf(answer.mid(colon + 1).trimmed());
}

// An unresolved item throws before anything is sent. Spaces become '~' so name and text stay
// single words: dropdown "Main Mode", item 3 "DATA U" sends "set dropdown Main~Mode DATA~U 3".
void HRDTransceiver::set_dropdown(int dropdown, int item)
{
  auto const name = dropdown_name(dropdown);
  if (item < 0) {
    throw error {tr_("Ham Radio Deluxe: item not found in %1 dropdown list").arg(name)};
  }
  auto const text = m_dropdowns.value(name).value(item);
  send_simple_command("set dropdown " + QString {name}.replace(' ', '~') + ' ' +
                      QString {text}.replace(' ', '~') + ' ' + QString::number(item));
}

// Indices outside the inventory, -1 included, throw; the command carries the button's inventoried
// name and 1 or 0.
void HRDTransceiver::set_button(int button, bool on)
{
  if (button < 0 || button >= m_buttons.size()) {
    throw error {tr_("Ham Radio Deluxe: button not available")};
  }
  send_simple_command("set button-select " + m_buttons[button] + (on ? " 1" : " 0"));
  if (button == m_rxAButton || button == m_rxBButton) {
    pause(250);  // the radio switches receivers
  }
}

// Unlike set_button, an absent button reads as unchecked without asking; any answer other than
// exactly "1" or "0" throws.
bool HRDTransceiver::is_button_checked(int button, bool no_debug)
{
  if (button < 0 || button >= m_buttons.size()) {
    return false;
  }
  auto const answer = send_command("get button-select " + m_buttons[button], no_debug);
  if ("1" == answer) {
    return true;
  }
  if ("0" == answer) {
    return false;
  }
  throw error {tr_("Ham Radio Deluxe didn't respond as expected")};
}

// Only with a data dropdown that has an Off item: a readable item other than the front Off item
// turns FM, LSB and USB into DIG_FM, DIG_L and DIG_U, so USB with "Data1" selected gives DIG_U.
// Other modes, and an unreadable dropdown, pass through.
Transceiver::MODE HRDTransceiver::get_data_mode(MODE mode, bool no_debug)
{
  if (m_dataModeDropdown >= 0 && !m_dataModeDropdownSelectionOff.empty()) {
    int const d = get_dropdown(m_dataModeDropdown, no_debug);
    if (d >= 0 && d != m_dataModeDropdownSelectionOff.front()) {
      switch (mode) {
      case FM:
        return DIG_FM;
      case LSB:
        return DIG_L;
      case USB:
        return DIG_U;
      default:
        break;
      }
    }
  }
  return mode;
}

// Data is on only for DIG_U, DIG_L and DIG_FM, so every other mode switches it off. The first
// control present wins: the toggle set on or off, then the DATA-ON/DATA-OFF pair with one pressed,
// then the dropdown's front On or Off item; with none nothing is sent.
void HRDTransceiver::set_data_mode(MODE mode)
{
  bool const data = DIG_U == mode || DIG_L == mode || DIG_FM == mode;
  if (m_dataModeToggleButton >= 0) {
    set_button(m_dataModeToggleButton, data);
  } else if (m_dataModeOnButton >= 0 && m_dataModeOffButton >= 0) {
    set_button(data ? m_dataModeOnButton : m_dataModeOffButton, true);
  } else if (m_dataModeDropdown >= 0 && !m_dataModeDropdownSelectionOn.empty() &&
             !m_dataModeDropdownSelectionOff.empty()) {
    set_dropdown(m_dataModeDropdown, data ? m_dataModeDropdownSelectionOn.front()
                                          : m_dataModeDropdownSelectionOff.front());
  }
}

// Maps the A dropdown's item to a mode, then refines it into a data mode.
Transceiver::MODE HRDTransceiver::read_mode(bool no_debug)
{
  if (m_modeADropdown < 0) {
    return UNK;
  }
  return get_data_mode(lookup_mode(get_dropdown(m_modeADropdown, no_debug), m_modeAMap), no_debug);
}

// Without a mode A dropdown the map is empty, so lookup_mode throws before any command.
void HRDTransceiver::set_mode_through_a(MODE mode)
{
  set_dropdown(m_modeADropdown, lookup_mode(mode, m_modeAMap));
}

bool HRDTransceiver::has_vfo_buttons() const
{
  return (m_vfoAButton >= 0 && m_vfoBButton >= 0) || m_vfoToggleButton >= 0;
}

// Falls back to the toggle that select_vfo_b also uses, so with only a toggle each call flips the
// VFO rather than choosing one.
void HRDTransceiver::select_vfo_a()
{
  set_button(m_vfoAButton >= 0 ? m_vfoAButton : m_vfoToggleButton);
}

void HRDTransceiver::select_vfo_b()
{
  set_button(m_vfoBButton >= 0 ? m_vfoBButton : m_vfoToggleButton);
}

// Expects two numbers joined by '-': "14074000-14076000" gives (14074000, 14076000); fewer than
// two parts throws, and each part must be a nonzero number.
QPair<Radio::Frequency, Radio::Frequency> HRDTransceiver::get_frequencies(bool no_debug)
{
  auto const answer = send_command("get frequencies", no_debug);
  auto const parts = answer.trimmed().split('-', Qt::SkipEmptyParts);
  if (parts.size() < 2) {
    throw error {tr_("Ham Radio Deluxe sent an unrecognised frequency: \"%1\"").arg(answer)};
  }
  return qMakePair(checked_frequency(parts[0]), checked_frequency(parts[1]));
}

Radio::Frequency HRDTransceiver::get_frequency(bool no_debug)
{
  // Unchecked, unlike get_frequencies: a reply that is not a number gives 0 from toULongLong.
  return send_command("get frequency", no_debug).trimmed().toULongLong();
}

// With PTT not through Ham Radio Deluxe, the wrapped transceiver is keyed if there is one;
// otherwise the alternate TX button is used for rear audio, else the TX button. update_PTT reports
// the request even when no control was found.
void HRDTransceiver::do_ptt(bool on)
{
  if (!m_useForPtt) {
    if (m_wrapped) {
      ptt_only::key(*m_wrapped, m_watch, on);
    }
  } else if (m_altPttButton >= 0 && TransceiverFactory::TX_audio_source_rear == m_audioSource) {
    set_button(m_altPttButton, on);
  } else if (m_pttButton >= 0) {
    set_button(m_pttButton, on);
  }
  update_PTT(on);
}

// A known mode is set first. With one VFO, or not reversed, rx is set directly; reversed with two
// VFOs, rx is the second of the pair, so the first is read and sent back unchanged.
void HRDTransceiver::do_frequency(Radio::Frequency rx, MODE mode, bool)
{
  if (UNK != mode) {
    do_mode(mode);
  }
  if (m_vfoCount < 2 || !m_reversed) {
    send_simple_command("set frequency-hz " + QString::number(rx));
  } else {
    auto const frequencies = get_frequencies(false);
    send_simple_command("set frequencies-hz " + QString::number(frequencies.first) + ' ' +
                        QString::number(rx));
  }
  update_rx_frequency(rx);
}

// The receiving side gets the mode: the B dropdown when reversed and present, else through A.
void HRDTransceiver::do_mode(MODE mode)
{
  if (m_reversed && m_modeBDropdown >= 0) {
    set_dropdown(m_modeBDropdown, lookup_mode(mode, m_modeBMap));
  } else {
    set_mode_through_a(mode);
  }
  // While split (state 2), the transmitting side gets the mode too, by the first route present:
  // its own dropdown, the RX buttons, the Receiver dropdown or the VFO buttons, each switching
  // sides, setting through A and switching back.
  if (UNK != mode && 2 == actual_state().split) {
    bool const two_receivers =
        m_receiverDropdown >= 0 && !m_rxASelection.empty() && !m_rxBSelection.empty();
    bool const vfo_buttons = m_vfoCount >= 2 && has_vfo_buttons();
    bool pressed_tx {true};
    if (!m_reversed) {
      if (m_modeBDropdown >= 0) {
        set_dropdown(m_modeBDropdown, lookup_mode(mode, m_modeBMap));
        pressed_tx = false;
      } else if (m_rxBButton >= 0) {
        set_button(m_rxBButton);
        set_mode_through_a(mode);
        set_button(m_rxAButton);
      } else if (two_receivers) {
        set_dropdown(m_receiverDropdown, m_rxBSelection.front());
        set_mode_through_a(mode);
        set_dropdown(m_receiverDropdown, m_rxASelection.front());
      } else if (vfo_buttons) {
        select_vfo_b();
        set_mode_through_a(mode);
        select_vfo_a();
      }
      // After any route but a separate mode dropdown the transmitting side's TX button is pressed;
      // pressed_tx stays true even when no route was taken.
      if (pressed_tx && m_txBButton >= 0) {
        set_button(m_txBButton);
      }
    } else {
      if (m_modeBDropdown >= 0) {
        set_mode_through_a(mode);
        pressed_tx = false;
      } else if (m_rxBButton >= 0) {
        set_button(m_rxAButton);
        set_mode_through_a(mode);
        set_button(m_rxBButton);
      } else if (two_receivers) {
        set_dropdown(m_receiverDropdown, m_rxASelection.front());
        set_mode_through_a(mode);
        set_dropdown(m_receiverDropdown, m_rxBSelection.front());
      } else if (vfo_buttons) {
        select_vfo_a();
        set_mode_through_a(mode);
        select_vfo_b();
      }
      if (pressed_tx && m_txAButton >= 0) {
        set_button(m_txAButton);
      }
    }
  }
  set_data_mode(mode);
  update_mode(mode);
}
