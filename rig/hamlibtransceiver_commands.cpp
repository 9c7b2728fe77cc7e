// SPDX-License-Identifier: GPL-3.0-or-later
// The Hamlib driver's VFO handling, poll and commands.

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>

#include "rig/hamlibtransceiver.h"
#include "rig/logging.h"
#include "rig/ptt_keying.h"

namespace
{
  QString tr_(char const *text)
  {
    return QCoreApplication::translate("HamlibTransceiver", text);
  }

  bool tolerated(int rc)
  {
    return -RIG_ENIMPL == rc || -RIG_ENAVAIL == rc;
  }

  // Puts Hamlib's split transmit VFO back however the split command ends.
  class TxVfoGuard
  {
  public:
    // Saves Hamlib's split transmit VFO and points it at tx for as long as the guard lives. The
    // destructor restores it when a split command in the enclosing scope returns and also when
    // error_check throws, so a failed command never leaves Hamlib's transmit VFO changed. Copying
    // is deleted, so the restore happens exactly once.
    TxVfoGuard(RIG *rig, vfo_t tx)
      : m_rig {rig}
      , m_saved {rig->state.tx_vfo}
    {
      rig->state.tx_vfo = tx;
    }
    ~TxVfoGuard() { m_rig->state.tx_vfo = m_saved; }
    TxVfoGuard(TxVfoGuard const &) = delete;
    TxVfoGuard &operator=(TxVfoGuard const &) = delete;

  private:
    RIG *m_rig;
    vfo_t m_saved;
  };
}

// Each mode without a Hamlib pair of its own, UNK among them, is sent as USB, so a set-mode
// command always carries a real mode.
rmode_t HamlibTransceiver::map_mode(MODE mode)
{
  switch (mode) {
  case CW:
    return RIG_MODE_CW;
  case CW_R:
    return RIG_MODE_CWR;
  case USB:
    return RIG_MODE_USB;
  case LSB:
    return RIG_MODE_LSB;
  case FSK:
    return RIG_MODE_RTTY;
  case FSK_R:
    return RIG_MODE_RTTYR;
  case DIG_U:
    return RIG_MODE_PKTUSB;
  case DIG_L:
    return RIG_MODE_PKTLSB;
  case AM:
    return RIG_MODE_AM;
  case FM:
    return RIG_MODE_FM;
  case DIG_FM:
    return RIG_MODE_PKTFM;
  default:
    return RIG_MODE_USB;
  }
}

// Several Hamlib modes fold onto one program mode, so the mapping is not one-to-one: RIG_MODE_SAM
// reads as AM, and AM maps back to RIG_MODE_AM, not to SAM. Anything unlisted reads as UNK, and
// the frequency commands skip their mode step for UNK.
Transceiver::MODE HamlibTransceiver::map_mode(rmode_t mode)
{
  switch (mode) {
  case RIG_MODE_AM:
  case RIG_MODE_AMS:
  case RIG_MODE_SAM:
  case RIG_MODE_DSB:
    return AM;
  case RIG_MODE_CW:
    return CW;
  case RIG_MODE_CWR:
    return CW_R;
  case RIG_MODE_USB:
  case RIG_MODE_ECSSUSB:
  case RIG_MODE_FAX:
  case RIG_MODE_SAH:
    return USB;
  case RIG_MODE_LSB:
  case RIG_MODE_ECSSLSB:
  case RIG_MODE_SAL:
    return LSB;
  case RIG_MODE_RTTY:
    return FSK;
  case RIG_MODE_RTTYR:
    return FSK_R;
  case RIG_MODE_PKTLSB:
    return DIG_L;
  case RIG_MODE_PKTUSB:
    return DIG_U;
  case RIG_MODE_FM:
  case RIG_MODE_WFM:
    return FM;
  case RIG_MODE_PKTFM:
    return DIG_FM;
  default:
    return UNK;
  }
}

// True for any PTT type other than none, CAT, serial line or otherwise; the poll reads PTT only
// when this holds.
bool HamlibTransceiver::ptt_port_configured() const
{
  return RIG_PTT_NONE != m_rig->state.pttport.type.ptt;
}

// Split state 2 while keyed is the case where the radio's current VFO may be the transmit one. The
// poll and the commands check it so they do not read or move that VFO as if it were the receive
// VFO.
bool HamlibTransceiver::transmitting_in_split() const
{
  return actual_state().ptt && 2 == actual_state().split;
}

// Chooses how do_tune starts the tuner. It returns 0 for none, which is always the answer for the
// dummy. It returns 1 for the TUNE VFO operation. It returns 2 for the tuner function, which is
// tried only for model number 4 and only when the operation is absent.
int HamlibTransceiver::tune_way() const
{
  if (m_isDummy) {
    return 0;
  }
  if (rig_has_vfo_op(m_rig.get(), RIG_OP_TUNE)) {
    return 1;
  }
  if (4 == m_modelNumber && rig_has_set_func(m_rig.get(), RIG_FUNC_TUNER)) {
    return 2;
  }
  return 0;
}

// Returns the receive and transmit VFOs. For example, for a split on a rig whose VFO list has A
// and B, the pair is (A, B), or (B, A) when m_reversed is set. It is not for split, both are the
// main VFO. m_reversed is refreshed from the radio unless it is keyed in split, where the current
// VFO is the transmitting one.
std::pair<vfo_t, vfo_t> HamlibTransceiver::get_vfos(bool for_split)
{
  auto const rig = m_rig.get();
  if (m_getVfoWorks && has_function(RIG_FUNCTION_GET_VFO)) {
    vfo_t vfo;
    error_check(rig_get_vfo(rig, &vfo), tr_("getting current VFO"));
    if (!transmitting_in_split()) {
      m_reversed = RIG_VFO_B == vfo;
    }
  } else if (!for_split && m_setVfoWorks && has_function(RIG_FUNCTION_SET_VFO) &&
             has_function(RIG_FUNCTION_SET_SPLIT_VFO)) {
    // Without a way to read the current VFO, the main VFO is made current so that the pair
    // returned below matches the radio.
    error_check(rig_set_vfo(rig, main_vfo()), tr_("setting current VFO"));
  }
  auto const main = main_vfo();
  auto const other = for_split && !m_isDummy ? sub_vfo() : main_vfo();
  return m_reversed ? std::make_pair(other, main) : std::make_pair(main, other);
}

// The poll reads the values in this order: current VFO, split, frequencies, mode, meters, PTT. A
// split query that fails clears m_splitQueryWorks, and the split is not asked again until
// read_query_flags runs at the next start.
void HamlibTransceiver::do_poll()
{
  auto const rig = m_rig.get();
  rig_set_debug(RIG_DEBUG_ERR);
  if (m_getVfoWorks && has_function(RIG_FUNCTION_GET_VFO)) {
    vfo_t vfo;
    error_check(rig_get_vfo(rig, &vfo), tr_("getting current VFO"));
    if (!transmitting_in_split()) {
      m_reversed = RIG_VFO_B == vfo;
    }
  }
  if (!m_isDummy && has_function(RIG_FUNCTION_GET_SPLIT_VFO) && m_splitQueryWorks) {
    split_t split;
    vfo_t tx_vfo;
    if (RIG_OK == rig_get_split_vfo(rig, RIG_VFO_CURR, &split, &tx_vfo)) {
      update_split(RIG_SPLIT_ON == split);
    } else {
      m_splitQueryWorks = false;
    }
  }
  // A targetable frequency lets a named VFO be read without making it current, which is the only
  // way the receive dial is read while keyed in split.
  bool const targetable_freq = caps_int(RIG_CAPS_TARGETABLE_VFO) & RIG_TARGETABLE_FREQ;
  if (m_freqQueryWorks) {
    if (transmitting_in_split()) {
      // For the network back end this is done only when its VFO option is on, since only then does
      // it name VFOs to the daemon.
      if (!m_isDummy && targetable_freq && !m_holdVfoChanges &&
          (RIG_MODEL_NETRIGCTL != m_modelNumber || rig->state.vfo_opt)) {
        freq_t f;
        if (RIG_OK == rig_get_freq(rig, m_reversed ? sub_vfo() : main_vfo(), &f) &&
            std::isfinite(f) && f >= 0) {
          m_lastPolledFrequency = static_cast<Radio::Frequency>(std::llround(f));
          update_rx_frequency(m_lastPolledFrequency);
        }
      }
    } else {
      // Unlike the keyed-split read above, this one throws on an unreadable frequency instead of
      // keeping the last value.
      m_lastPolledFrequency = read_frequency(RIG_VFO_CURR, tr_("getting current VFO frequency"));
      update_rx_frequency(m_lastPolledFrequency);
    }
    if (!m_isDummy && 2 == actual_state().split && targetable_freq && !m_holdVfoChanges) {
      update_other_frequency(
          read_frequency(m_reversed ? main_vfo() : sub_vfo(), tr_("getting other VFO frequency")));
    }
  }
  // While keyed in split, the current VFO's mode would be the transmit mode, so the receive mode
  // is left as last polled.
  if (!transmitting_in_split() && m_modeQueryWorks) {
    rmode_t mode;
    pbwidth_t width;
    if (RIG_OK == rig_get_mode(rig, RIG_VFO_CURR, &mode, &width)) {
      m_lastPolledMode = mode;
      update_mode(map_mode(mode));
    }
  }
  if (m_pttOn) {
    // While keyed, the receive level is not read; the same value as an unread S-meter is reported.
    update_level(-60);
    value_t value;
    if (m_readPowerMeter) {
      bool const ok =
          RIG_OK == rig_get_level(rig, RIG_VFO_CURR, RIG_LEVEL_RFPOWER_METER_WATTS, &value) &&
          std::isfinite(value.f) && value.f >= 0;
      // Power is passed in milliwatts, the same unit rig_power2mW gives below. For example, 5.5 W
      // becomes 5500. A failed or negative reading gives 0.
      update_power(ok ? static_cast<unsigned>(value.f * 1000) : 0);
      if (m_readSwr) {
        bool const swr_ok = RIG_OK == rig_get_level(rig, RIG_VFO_CURR, RIG_LEVEL_SWR, &value) &&
                            std::isfinite(value.f) && value.f >= 1.0f && value.f < 1e6f;
        // SWR is passed in hundredths, so 1.5 becomes 150. A reading below 1, not finite, or of a
        // million or more gives 0.
        update_swr(swr_ok ? static_cast<unsigned>(value.f * 100) : 0);
      }
    } else if (m_readRfPower &&
               RIG_OK == rig_get_level(rig, RIG_VFO_CURR, RIG_LEVEL_RFPOWER, &value)) {
      // while keyed in split the frequency and mode of the last poll that
      // read them stand in
      unsigned int mw {0};
      bool const ok =
          RIG_OK == rig_power2mW(rig, &mw, value.f, static_cast<freq_t>(m_lastPolledFrequency),
                                 m_lastPolledMode);
      update_power(ok ? mw : 0);
    } else {
      update_power(0);
    }
  } else {
    // Unkeyed, the transmit meters are cleared and the S-meter's integer value is passed through
    // as read.
    update_power(0);
    update_swr(0);
    value_t value;
    if (m_readSMeter && RIG_OK == rig_get_level(rig, RIG_VFO_CURR, RIG_LEVEL_STRENGTH, &value)) {
      update_level(value.i);
    } else {
      update_level(-60);
    }
  }
  if (ptt_port_configured() && has_function(RIG_FUNCTION_GET_PTT)) {
    read_ptt();
  }
  rig_set_debug(RIG_DEBUG_ERR);
}

bool HamlibTransceiver::ptt_by_daemon() const
{
  auto const type = m_rig->state.pttport.type.ptt;
  // The daemon answers the PTT read itself only on the network model, with its connection open,
  // and for a CAT PTT type.
  return RIG_MODEL_NETRIGCTL == m_modelNumber && m_rig->state.rigport.fd >= 0 &&
         (RIG_PTT_RIG == type || RIG_PTT_RIG_MICDATA == type);
}

void HamlibTransceiver::read_ptt()
{
  if (ptt_by_daemon()) {
    read_ptt_from_daemon();
    return;
  }
  auto const type = m_rig->state.pttport.type.ptt;
  if (RIG_MODEL_NETRIGCTL == m_modelNumber &&
      (RIG_PTT_SERIAL_DTR == type || RIG_PTT_SERIAL_RTS == type)) {
    // Hamlib would ask the daemon first, whose radio the line of this
    // computer may not key at all (a daemon on its dummy radio): the line
    // itself says whether the transmitter is keyed. A port Hamlib has let go
    // keys nothing.
    int const fd = m_rig->state.pttport.fd;
    int lines {0};
    // With no open descriptor, lines stays 0 and the transmitter reads unkeyed. A failing ioctl is
    // an I/O error.
    if (fd >= 0 && ::ioctl(fd, TIOCMGET, &lines) < 0) {
      error_check(-RIG_EIO, tr_("getting PTT state"));
    }
    // For example, with type DTR and the DTR bit set, the rig reads keyed; the RTS bit is not
    // looked at.
    update_PTT(0 != (lines & (RIG_PTT_SERIAL_DTR == type ? TIOCM_DTR : TIOCM_RTS)));
    return;
  }
  ptt_t ptt {RIG_PTT_OFF};
  int const rc = rig_get_ptt(m_rig.get(), RIG_VFO_CURR, &ptt);
  // A rig that cannot report PTT keeps its last shown state rather than failing the poll.
  if (tolerated(rc)) {
    return;
  }
  error_check(rc, tr_("getting PTT state"));
  if (!ptt_keying::is_ptt_state(ptt)) {
    unreadable(QString::number(ptt), tr_("getting PTT state"));
  }
  update_PTT(RIG_PTT_OFF != ptt);
}

// One command to the network daemon and its one-line answer, on Hamlib's
// own connection, between two of the back end's exchanges.
QByteArray HamlibTransceiver::daemon_exchange(QByteArray const &command, QString const &action)
{
  // The answer is read one byte at a time, up to the newline, so nothing of the back end's next
  // exchange is taken from the shared connection.
  int const fd = m_rig->state.rigport.fd;
  // A late answer to an earlier command must not be read as this one.
  char scratch[256];
  while (::recv(fd, scratch, sizeof scratch, MSG_DONTWAIT) > 0) {
  }
  // The loop resends what a partial write left and retries after EINTR. MSG_NOSIGNAL makes a
  // closed connection an error here instead of a signal to the process.
  for (int sent = 0; sent < command.size();) {
    auto const n = ::send(fd, command.constData() + sent,
                          static_cast<size_t>(command.size() - sent), MSG_NOSIGNAL);
    if (n < 0 && EINTR == errno) {
      continue;
    }
    if (n <= 0) {
      error_check(-RIG_EIO, action);
    }
    sent += static_cast<int>(n);
  }
  QElapsedTimer waited;
  waited.start();
  // The wait is at least one second: a port timeout of 500 ms still waits 1000 ms.
  int const timeout_ms = std::max(m_rig->state.rigport.timeout, 1000);
  QByteArray line;
  while (!line.endsWith('\n')) {
    auto const left = timeout_ms - waited.elapsed();
    // More than 256 bytes without a newline is a protocol error, and an expired wait is a timeout.
    // Both codes are nonzero, so error_check throws and the loop ends.
    if (left <= 0 || line.size() > 256) {
      error_check(line.size() > 256 ? -RIG_EPROTO : -RIG_ETIMEOUT, action);
    }
    pollfd wait {fd, POLLIN, 0};
    // An empty or interrupted poll goes round again, and the remaining time is checked at the top
    // of the loop.
    if (::poll(&wait, 1, static_cast<int>(left)) <= 0) {
      continue;
    }
    char c;
    auto const n = ::recv(fd, &c, 1, 0);
    if (n < 0 && (EINTR == errno || EAGAIN == errno)) {
      continue;
    }
    if (n <= 0) {
      error_check(-RIG_EIO, action);
    }
    line += c;
  }
  return line;
}

QByteArray HamlibTransceiver::daemon_ptt_read() const
{
  QByteArray command {"t"};
  // With VFO naming on, the command names the back end's current VFO, or VFO A when that is the
  // current-VFO marker or none.
  if (m_daemonNamesVfo) {
    // as Hamlib's back end names it
    auto const current = m_rig->state.current_vfo;
    command += ' ' + QByteArray {rig_strvfo(
                         RIG_VFO_CURR == current || RIG_VFO_NONE == current ? RIG_VFO_A : current)};
  }
  return command + '\n';
}

// Hamlib's network back end takes the daemon's answer to a push-to-talk read
// for a number whatever it says: a garbled answer reads as 0, "off". The
// daemon is asked here instead, so that an answer that cannot be read is a
// rig error.
void HamlibTransceiver::read_ptt_from_daemon()
{
  auto const action = tr_("getting PTT state");
  auto const line = daemon_exchange(daemon_ptt_read(), action);
  auto const answer = ptt_keying::read_daemon_answer(line);
  // A state answer updates PTT, and an error answer Hamlib reports as not implemented or not
  // available leaves it as it was. Only an unreadable answer reaches the throw after the switch.
  switch (answer.kind) {
  case ptt_keying::DaemonAnswer::Kind::state:
    update_PTT(RIG_PTT_OFF != answer.value);
    return;
  case ptt_keying::DaemonAnswer::Kind::error:
    if (!tolerated(answer.value)) {
      error_check(answer.value, action);
    }
    return;
  case ptt_keying::DaemonAnswer::Kind::unreadable:
    break;
  }
  unreadable(ptt_keying::shown_answer(line), action);
}

// A refusal that says the back end cannot key at all; not an invalid
// parameter, which a daemon answers for any refusal of its radio's.
bool HamlibTransceiver::without_ptt(int code) const
{
  // Only keying by CAT can be refused for lack of push-to-talk; a serial line or VOX never gets
  // this message.
  return TransceiverFactory::PTT_method_CAT == m_pttMethod && ptt_keying::has_no_ptt(code);
}

QString HamlibTransceiver::cannot_key_by_cat()
{
  return tr_("this rig cannot key by CAT: choose another PTT method");
}

void HamlibTransceiver::ptt_refused(int code, QString const &action) const
{
  // The usual Hamlib error text, with the advice to choose another PTT method appended.
  throw error {tr_("Hamlib error: %1 while %2").arg(error_text(code), action) +
               QLatin1String {": "} + cannot_key_by_cat()};
}

void HamlibTransceiver::do_frequency(Radio::Frequency f, MODE mode, bool force)
{
  auto const rig = m_rig.get();
  // While keyed in split with VFO changes held, the current VFO may be the transmit one, so only a
  // forced change goes through.
  if (transmitting_in_split() && m_holdVfoChanges && !force) {
    return;
  }
  error_check(rig_set_freq(rig, RIG_VFO_CURR, static_cast<freq_t>(f)), tr_("setting frequency"));
  update_rx_frequency(f);
  if (UNK != mode && m_modeQueryWorks) {
    auto const m = map_mode(mode);
    rmode_t current;
    pbwidth_t width;
    error_check(rig_get_mode(rig, RIG_VFO_CURR, &current, &width), tr_("getting current VFO mode"));
    // Setting mode, frequency and mode again costs up to three commands, and only when the mode
    // actually differs.
    if (current != m) {
      // some radios move the dial on a mode change: set the frequency again
      error_check(rig_set_mode(rig, RIG_VFO_CURR, m, RIG_PASSBAND_NOCHANGE),
                  tr_("setting current VFO mode"));
      error_check(rig_set_freq(rig, RIG_VFO_CURR, static_cast<freq_t>(f)),
                  tr_("setting frequency"));
      error_check(rig_set_mode(rig, RIG_VFO_CURR, m, RIG_PASSBAND_NOCHANGE),
                  tr_("setting current VFO mode"));
    }
    update_mode(mode);
  }
}

void HamlibTransceiver::do_tx_frequency(Radio::Frequency tx, MODE mode, bool force)
{
  if (m_isDummy) {
    return;
  }
  auto const rig = m_rig.get();
  auto const vfos = get_vfos(0 != tx);
  auto const tx_vfo = vfos.second;
  // A transmit frequency of 0 turns split off. A rig that cannot do split is not an error, and the
  // other frequency is cleared either way.
  if (0 == tx) {
    int const rc = rig_set_split_vfo(rig, RIG_VFO_CURR, RIG_SPLIT_OFF, tx_vfo);
    if (!tolerated(rc)) {
      error_check(rc, tr_("setting/unsetting split mode"));
    }
    update_other_frequency(0);
    update_split(false);
    return;
  }
  // The first split frequency after a start turns split on once; later calls rely on it being on.
  if (m_splitPending) {
    error_check(rig_set_split_vfo(rig, RIG_VFO_CURR, RIG_SPLIT_ON, tx_vfo),
                tr_("setting/unsetting split mode"));
    m_splitPending = false;
    update_split(true);
  }
  // Keyed with VFO changes held, the transmit frequency and mode are set on the current VFO
  // directly rather than through the split commands.
  if (actual_state().ptt && m_holdVfoChanges) {
    error_check(rig_set_split_vfo(rig, RIG_VFO_CURR, RIG_SPLIT_ON, tx_vfo),
                tr_("setting split mode"));
    error_check(rig_set_freq(rig, RIG_VFO_CURR, static_cast<freq_t>(tx)), tr_("setting frequency"));
    if (UNK != mode && m_modeQueryWorks) {
      rmode_t current;
      pbwidth_t width;
      error_check(rig_get_mode(rig, RIG_VFO_CURR, &current, &width),
                  tr_("getting current VFO mode"));
      if (current != map_mode(mode)) {
        error_check(rig_set_mode(rig, RIG_VFO_CURR, map_mode(mode), RIG_PASSBAND_NOCHANGE),
                    tr_("setting current VFO mode"));
      }
    }
    update_other_frequency(tx);
    return;
  }
  if (!actual_state().ptt && m_holdVfoChanges && !force) {
    return;
  }
  // The split commands act on Hamlib's transmit VFO, so it is pointed at the pair's transmit VFO
  // for them and restored after, also on failure.
  TxVfoGuard guard {rig, tx_vfo};
  if (UNK == mode) {
    error_check(rig_set_split_freq(rig, RIG_VFO_CURR, static_cast<freq_t>(tx)),
                tr_("setting split TX frequency"));
  } else {
    error_check(rig_set_split_freq_mode(rig, RIG_VFO_CURR, static_cast<freq_t>(tx), map_mode(mode),
                                        RIG_PASSBAND_NOCHANGE),
                tr_("setting split TX frequency and mode"));
  }
  error_check(rig_set_split_vfo(rig, RIG_VFO_CURR, RIG_SPLIT_ON, tx_vfo),
              tr_("setting split mode"));
  update_other_frequency(tx);
  update_split(true);
}

void HamlibTransceiver::do_mode(MODE mode)
{
  auto const rig = m_rig.get();
  // The pair is fetched for split only while split state is 2, so the second VFO is the sub one
  // only then.
  auto const vfos = get_vfos(2 == actual_state().split);
  auto const m = map_mode(mode);
  auto set_current = [&] {
    rmode_t current;
    pbwidth_t width;
    error_check(rig_get_mode(rig, RIG_VFO_CURR, &current, &width), tr_("getting current VFO mode"));
    if (current != m) {
      error_check(rig_set_mode(rig, RIG_VFO_CURR, m, RIG_PASSBAND_NOCHANGE),
                  tr_("setting current VFO mode"));
    }
  };
  if (!(transmitting_in_split() && m_holdVfoChanges)) {
    set_current();
  }
  // In split the transmit VFO's mode follows too. When keyed and held, that is the current VFO;
  // otherwise the split mode is read, and set only if it differs.
  if (2 == actual_state().split) {
    if (actual_state().ptt && m_holdVfoChanges) {
      set_current();
    } else if (!m_holdVfoChanges) {
      rmode_t current;
      pbwidth_t width;
      error_check(rig_get_split_mode(rig, RIG_VFO_CURR, &current, &width),
                  tr_("getting split TX VFO mode"));
      if (current != m) {
        TxVfoGuard guard {rig, vfos.second};
        error_check(rig_set_split_mode(rig, RIG_VFO_CURR, m, RIG_PASSBAND_NOCHANGE),
                    tr_("setting split TX VFO mode"));
      }
    }
  }
  update_mode(mode);
}

void HamlibTransceiver::do_ptt(bool on)
{
  auto const rig = m_rig.get();
  // m_pttOn is what the poll goes by to read transmit meters instead of the S-meter.
  m_pttOn = on;
  // With VOX the radio keys on its audio: nothing is sent, and the state
  // shows the keying as commanded. Every other method keys for real or
  // fails, also a rig left with no push-to-talk type, which Hamlib refuses.
  if (TransceiverFactory::PTT_method_VOX != m_pttMethod) {
    ptt_t value {RIG_PTT_OFF};
    if (on) {
      value = RIG_PTT_ON;
      // A rig whose push-to-talk can be keyed for microphone or data audio is keyed for data when
      // the rear audio port was chosen.
      if (RIG_PTT_RIG_MICDATA == caps_int(RIG_CAPS_PTT_TYPE)) {
        value = m_backPttPort ? RIG_PTT_ON_DATA : RIG_PTT_ON;
      }
    }
    auto const action = on ? tr_("setting PTT on") : tr_("setting PTT off");
    int const rc = rig_set_ptt(rig, RIG_VFO_CURR, value);
    // An unkey that fails after a key-down that worked is no rig without
    // push-to-talk: the transmitter may still be keyed.
    if (on && without_ptt(rc)) {
      ptt_refused(rc, action);
    }
    error_check(rc, action);
  }
  if (!on && 2 == actual_state().split && m_getVfoWorks && has_function(RIG_FUNCTION_GET_VFO)) {
    vfo_t vfo;
    rig_get_vfo(rig, &vfo);
  }
  update_PTT(on);
}

void HamlibTransceiver::do_tune(bool on)
{
  // Only starting the tuner is commanded; unkeying ends the tune.
  if (!on) {
    return;
  }
  auto const rig = m_rig.get();
  int rc {RIG_OK};
  switch (tune_way()) {
  case 1:
    rc = rig_vfo_op(rig, RIG_VFO_CURR, RIG_OP_TUNE);
    break;
  case 2:
    rc = rig_set_func(rig, RIG_VFO_CURR, RIG_FUNC_TUNER, 1);
    break;
  default:
    break;
  }
  // A tuner that fails to start is logged only, so the tune itself does not fail.
  if (RIG_OK != rc) {
    qCCritical(lcRig, "Hamlib: starting the antenna tuner failed: %s", rigerror(rc));
  }
}
