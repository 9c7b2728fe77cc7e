// SPDX-License-Identifier: GPL-3.0-or-later
// The TCI driver's start-up handshake, teardown, rig operations and poll.

#include <cstdlib>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

#include "lib/dec_data.h"
#include "rig/logging.h"
#include "rig/tcitransceiver.h"

namespace
{
  QString tr_(char const *text)
  {
    return QCoreApplication::translate("TCITransceiver", text);
  }

  QString boolean(bool on)
  {
    return on ? "true" : "false";
  }
}

QString TCITransceiver::map_mode(MODE mode)
{
  switch (mode) {
  case CW:
    return "cw";
  case USB:
    return "usb";
  case LSB:
    return "lsb";
  case DIG_U:
    return "digu";
  case DIG_L:
    return "digl";
  case AM:
    return "am";
  case FM:
    return "wfm";
  case DIG_FM:
    return "nfm";
  default:
    return {};
  }
}

Transceiver::MODE TCITransceiver::get_mode(bool wanted) const
{
  auto const &word = wanted ? m_modeWanted : m_modeReported;
  for (auto mode : {CW, USB, LSB, DIG_U, DIG_L, AM, FM, DIG_FM}) {
    if (word == map_mode(mode)) {
      return mode;
    }
  }
  return UNK;
}

QString TCITransceiver::frequency_to_string(Radio::Frequency f) const
{
  return QString::number(f);
}

Radio::Frequency TCITransceiver::string_to_frequency(QString const &text) const
{
  auto cleaned = text;
  cleaned.replace(QChar {0xfffd}, m_locale.groupSeparator());
  if (auto const f = tci::parse_frequency(cleaned)) {
    return *f;
  }
  throw error {tr_("TCI sent an unrecognized frequency") + " |" + text + "|"};
}

int TCITransceiver::do_start(KOVADateTime *clock)
{
  if (m_useTciAudio) {
    QThread::currentThread()->setPriority(QThread::HighPriority);
  }
  m_clock = clock;
  if (m_innerRig) {
    m_innerRig->start(0, clock);
  }

  m_url = tci::server_url(m_server);
  if (!m_warnedUnencrypted && !tci::is_loopback(m_url)) {
    m_warnedUnencrypted = true;
    qCWarning(lcRig,
              "TCI: the link to %s is unencrypted and unauthenticated; anyone on the way can "
              "read and steer the radio",
              qUtf8Printable(m_url.toString()));
  }
  if (!m_socket) {
    m_socket = new QWebSocket {QString {}, QWebSocketProtocol::Version13};
    connect(m_socket, &QWebSocket::connected, this, &TCITransceiver::onConnected);
    connect(m_socket, &QWebSocket::disconnected, this, &TCITransceiver::onDisconnected);
    connect(m_socket, &QWebSocket::binaryMessageReceived, this, &TCITransceiver::onBinaryReceived);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &TCITransceiver::onMessageReceived);
    connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            &TCITransceiver::onError);
  }
  void (TCITransceiver::*const done[])() {&TCITransceiver::tci_done1, &TCITransceiver::tci_done2,
                                          &TCITransceiver::tci_done3};
  for (int pair = 0; pair < 3; ++pair) {
    if (!m_loops[pair]) {
      m_loops[pair] = new QEventLoop {this};
      m_timers[pair] = new QTimer {this};
      m_timers[pair]->setSingleShot(true);
      m_timers[pair]->setTimerType(Qt::PreciseTimer);
      connect(m_timers[pair], &QTimer::timeout, m_loops[pair], &QEventLoop::quit);
      connect(this, done[pair], m_loops[pair], &QEventLoop::quit);
    }
  }

  m_txRingIndex = 0;
  m_started = m_expertSdr3 = m_thetis = m_bigJump = false;
  m_fullScaleTx = true;
  m_pttWanted = m_pttReported = false;
  m_splitWanted = m_splitReported = m_splitAtStart = false;
  m_rx2Wanted = m_rx2Reported = m_rx2AtStart = false;
  m_rxFreqBusy = m_modeBusy = m_txFreqBusy = m_splitBusy = m_driveBusy = m_pttBusy = m_rx2Busy =
      false;
  m_modeWanted.clear();
  m_modeReported.clear();
  m_modeAtStart.clear();
  m_rxFreqWanted.clear();
  m_vfoAReported.clear();
  m_txFreqWanted.clear();
  m_vfoBReported.clear();
  m_driveWanted.clear();
  m_driveReported.clear();
  m_rxLevel = -54;
  m_txPowerTenths = m_txSwrTenths = 0;
  m_staged = 0;
  m_downsampleFactor = 4;
  m_rxAudioEnabled = false;
  m_audioWanted = m_audioOn = m_sdrRunning = false;
  m_errorText.clear();
  m_linkLost = false;

  m_socket->open(m_url);
  wait(1, 1500);
  wait(1, 210);

  if (m_thetis) {
    m_splitBusy = true;
    send("split_enable", {m_receiver});
    wait(2, 500);
    m_splitBusy = false;
  }
  if (!m_errorText.isEmpty()) {
    throw error {m_errorText};
  }
  m_started = true;
  if (!m_sdrRunning) {
    if (!m_usePowerOn) {
      m_started = false;
      throw error {tr_("TCI SDR is not switched on")};
    }
    rig_power(true);
    wait(1, 1000);
    if (!m_sdrRunning) {
      throw error {tr_("TCI SDR could not be switched on")};
    }
  }
  if (m_pttReported) {
    release_found_keyed();
  }
  if ("1" == m_receiver && !m_rx2Reported) {
    rx2_enable(true);
    if (!m_rx2Reported) {
      m_started = false;
      throw error {tr_("TCI RX2 could not be enabled")};
    }
  }
  if (m_useTciAudio) {
    stream_audio(true);
    wait(1, 500);
    if (!m_audioOn) {
      m_started = false;
      throw error {tr_("TCI Audio could not be switched on")};
    }
  }
  if (m_expertSdr3) {
    send("rx_sensors_enable", {boolean(m_useSmeter), "500"});
  } else if (m_useSmeter) {
    send("rx_smeter", {m_receiver, "0"});
  }
  if (!m_rxFreqWanted.isEmpty()) {
    do_frequency(string_to_frequency(m_rxFreqWanted), get_mode(true), false);
  }
  if (!m_txFreqWanted.isEmpty()) {
    do_tx_frequency(string_to_frequency(m_txFreqWanted), get_mode(true), false);
  } else if (m_splitWanted != m_splitReported) {
    rig_split();
  }
  if (!m_driveWanted.isEmpty() && m_driveWanted != m_driveReported) {
    m_driveBusy = true;
    send_drive(m_driveWanted);
  }
  do_poll();
  if (m_expertSdr3) {
    send("tx_sensors_enable", {boolean(m_useOutputPower), "500"});
  }
  if (m_audioOn) {
    store_sample_count(dec_data, 0);
    m_staged = 0;
    m_fil4.reset();
    m_rxAudioEnabled = true;
  }
  return 0;
}

void TCITransceiver::do_stop()
{
  if (!m_socket) {
    if (m_innerRig) {
      m_innerRig->stop();
    }
    return;
  }
  if (m_audioOn && m_started && m_connected && m_sdrRunning) {
    stream_audio(false);
    wait(1, 500);
  }
  if (m_started && m_connected && m_sdrRunning) {
    // leave the radio with the split, mode and receiver 1 it had
    m_txFreqWanted.clear();
    if (m_splitAtStart != m_splitReported) {
      m_splitWanted = m_splitAtStart;
      rig_split();
    }
    if (!m_modeAtStart.isEmpty() && m_modeAtStart != m_modeReported) {
      send("modulation", {m_receiver, m_modeAtStart});
    }
    if (!m_rx2AtStart && m_rx2Reported) {
      rx2_enable(false);
    }
  }
  if (m_sdrRunning && m_usePowerOff && m_started && m_connected) {
    rig_power(false);
    wait(1, 500);
  }
  m_started = false;
  m_rxAudioEnabled = false;
  if (m_socket) {
    // Our own close is no loss of the link: its report is not heard.
    m_socket->disconnect(this);
    if (m_connected) {
      m_socket->close(QWebSocketProtocol::CloseCodeNormal, "end");
    }
    // The socket may be the sender of a signal further up this thread's
    // stack: it goes only once that delivery has returned.
    m_socket->deleteLater();
    m_socket = nullptr;
  }
  m_connected = false;
  m_linkLost = false;
  // The waits are ended but their loops and timers kept for the next start:
  // a loop deleted later is still deleted inside a running nested loop of
  // this thread, under the wait that runs it.
  for (int pair = 0; pair < 3; ++pair) {
    if (m_timers[pair]) {
      m_timers[pair]->stop();
    }
    if (m_loops[pair]) {
      m_loops[pair]->quit();
    }
  }
  set_modulator_idle();
  if (m_innerRig) {
    m_innerRig->stop();
  }
}

void TCITransceiver::do_frequency(Radio::Frequency rx, MODE mode, bool)
{
  if (m_rxFreqBusy) {
    return;
  }
  m_rxFreqWanted = frequency_to_string(rx);
  m_modeWanted = map_mode(mode);
  if (!m_started || !m_sdrRunning) {
    update_rx_frequency(rx);
    update_mode(mode);
    return;
  }
  if (m_vfoAReported == m_rxFreqWanted) {
    update_rx_frequency(string_to_frequency(m_vfoAReported));
  } else {
    m_rxFreqBusy = true;
    auto const reported = tci::parse_frequency(m_vfoAReported).value_or(0);
    m_bigJump = (reported > rx ? reported - rx : rx - reported) > 1000000;
    send("vfo", {m_receiver, "0", m_rxFreqWanted});
    wait(1, 2000);
    if (m_vfoAReported == m_rxFreqWanted) {
      update_rx_frequency(rx);
    } else {
      fail_later(tr_("TCI failed set rxfreq"));
    }
    m_rxFreqBusy = false;
  }
  if (!m_modeWanted.isEmpty() && m_modeWanted != m_modeReported && !m_modeBusy) {
    m_modeBusy = true;
    send("modulation", {m_receiver, m_modeWanted});
    wait(1, 1000);
    if (m_modeWanted.isEmpty() || m_modeWanted == m_modeReported) {
      update_mode(mode);
    } else {
      fail_later(tr_("TCI failed set mode"));
    }
    m_modeBusy = false;
  }
}

void TCITransceiver::do_tx_frequency(Radio::Frequency tx, MODE mode, bool)
{
  if (m_txFreqBusy) {
    return;
  }
  m_txFreqWanted = frequency_to_string(tx);
  m_modeWanted = map_mode(mode);
  if (tx) {
    m_splitWanted = true;
    if (!m_started || !m_sdrRunning) {
      update_split(true);
      update_other_frequency(tx);
      return;
    }
    if (m_bigJump && !timer_active(2)) {
      wait(2, m_thetis ? 2000 : 210);
    } else if (timer_active(2)) {
      wait(2, 0);
    }
    if (m_splitWanted == m_splitReported) {
      update_split(m_splitWanted);
    } else {
      rig_split();
    }
    if (m_vfoBReported == m_txFreqWanted) {
      update_other_frequency(string_to_frequency(m_vfoBReported));
      return;
    }
    m_txFreqBusy = true;
    send("vfo", {m_receiver, "1", m_txFreqWanted});
    wait(2, 1000);
    if (m_txFreqWanted == m_vfoBReported) {
      update_other_frequency(tx);
    } else {
      fail_later(tr_("TCI failed set txfreq"));
    }
    m_txFreqBusy = false;
  } else {
    m_splitWanted = false;
    m_txFreqWanted.clear();
    if (!m_started || !m_sdrRunning) {
      update_split(false);
      update_other_frequency(0);
      return;
    }
    if (m_bigJump) {
      wait(2, 2000);
      if (!m_thetis) {
        wait(2, 200);
      }
    }
    if (timer_active(2)) {
      wait(2, 0);
    }
    if (m_splitWanted == m_splitReported) {
      update_split(false);
    } else {
      rig_split();
    }
    update_other_frequency(0);
  }
}

void TCITransceiver::rig_split()
{
  if (m_splitBusy) {
    return;
  }
  if (timer_active(2)) {
    wait(2, 0);
  }
  m_splitBusy = true;
  send("split_enable", {m_receiver, boolean(m_splitWanted)});
  wait(2, 500);
  m_splitBusy = false;
  if (m_splitWanted == m_splitReported) {
    update_split(m_splitWanted);
  } else {
    fail_later(tr_("TCI failed set split"));
  }
}

void TCITransceiver::do_mode(MODE mode)
{
  m_modeWanted = map_mode(mode);
  if (!m_modeWanted.isEmpty() && m_modeWanted != m_modeReported && !m_modeBusy) {
    m_modeBusy = true;
    send("modulation", {m_receiver, m_modeWanted});
    wait(1, 1000);
    if (m_modeWanted == m_modeReported) {
      update_mode(mode);
    } else {
      fail_later(tr_("TCI failed set mode"));
    }
    m_modeBusy = false;
  }
}

void TCITransceiver::do_ptt(bool on)
{
  if (!m_catPtt) {
    throw error {tr_("TCI should use PTT via CAT")};
  }
  if (on == m_pttReported) {
    update_PTT(on);
    return;
  }
  if (!m_connected && !m_errorText.isEmpty()) {
    throw error {m_errorText};
  }
  if (m_pttBusy || !m_started || !m_sdrRunning) {
    return;
  }
  key(on);
  // a link lost under the wait has already shown the transmitter released
  if (!m_linkLost && m_pttWanted == m_pttReported) {
    update_PTT(on);
    if (m_pttReported && m_useSmeter) {
      update_level(-54);
    } else {
      m_txPowerTenths = m_txSwrTenths = 0;
      if (m_useOutputPower) {
        update_power(0);
        update_swr(0);
      }
    }
  } else if (!on && m_pttReported && !m_linkLost) {
    // A radio that does not let go is still transmitting: that is said now,
    // not at the next poll, so that the operator hears it may still be keyed.
    throw error {tr_("TCI failed to set ptt")};
  } else {
    fail_later(tr_("TCI failed to set ptt"));
  }
}

void TCITransceiver::key(bool on)
{
  m_pttBusy = true;
  m_pttWanted = on;
  if (m_expertSdr3) {
    send("trx", {m_receiver, boolean(on), "tci"});
  } else {
    send("trx", {m_receiver, boolean(on)});
  }
  wait(3, 1000);
  m_pttBusy = false;
}

// A server keeps its radio's state while no client is connected: a radio
// keyed when the link broke may still be transmitting when it comes back.
// Nobody here asked for that, so it is released before anything else is
// done, and the link fails with a text that says so, keyed or not, since
// the operator has a transmitter that went on without the program.
void TCITransceiver::release_found_keyed()
{
  update_PTT(true);
  key(false);
  update_PTT(m_pttReported);
  if (m_pttReported || m_linkLost) {
    // shutdown tries the release once more
    throw error {tr_("TCI radio is transmitting and does not switch to receive: the "
                     "transmitter may still be keyed")};
  }
  throw error {tr_("TCI radio was transmitting when the link opened: it has been switched to "
                   "receive")};
}

void TCITransceiver::do_poll()
{
  if (!m_errorText.isEmpty()) {
    m_started = false;
    throw error {m_errorText};
  }
  if (!m_started) {
    throw error {tr_("TCI could not be opened")};
  }
  update_rx_frequency(string_to_frequency(m_vfoAReported));
  update_split(m_splitReported);
  if (m_splitReported) {
    if (m_vfoBReported == m_txFreqWanted) {
      update_other_frequency(string_to_frequency(m_vfoBReported));
    } else if (m_txFreqWanted.isEmpty()) {
      // split switched on at the radio: show what VFO B is on rather than
      // failing the whole link
      if (auto const f = tci::parse_frequency(m_vfoBReported)) {
        update_other_frequency(*f);
      }
    } else if (!m_rxFreqBusy) {
      do_tx_frequency(string_to_frequency(m_txFreqWanted), get_mode(true), false);
    }
  }
  update_mode(get_mode(false));
  // The radio's own word on its transmitter, as a poll reads it: one keyed
  // at its console is then released and told like any rig keyed unasked.
  // A push-to-talk command still waiting for its answer has its own say.
  if (!m_pttBusy) {
    update_PTT(m_pttReported);
  }
  if (m_useOutputPower && m_pttReported) {
    update_power(static_cast<unsigned>(qMax(0, m_txPowerTenths)) * 100);
    update_swr(static_cast<unsigned>(qMax(0, m_txSwrTenths)) * 10);
  }
  if (m_useSmeter && !m_pttReported) {
    update_level(m_rxLevel);
    if (!m_expertSdr3) {
      send("rx_smeter", {m_receiver, "0"});
    }
  }
}
