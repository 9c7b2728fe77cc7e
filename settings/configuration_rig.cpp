// SPDX-License-Identifier: GPL-3.0-or-later
// The settings' side of the rig bridge: the facade's entry points, which
// forward to the RigLink the settings own, what the link reads from the
// settings, and how its failures reach the operator. GUI thread only.
#include <QMessageBox>

#include "settings/configuration.h"
#include "settings/configuration_impl.h"
#include "settings/rig_link.h"

// Facade

void Configuration::set_kovatime(KOVADateTime *clock)
{
  m_->m_rig->set_clock(clock);
}

bool Configuration::transceiver_online()
{
  return m_->have_rig();
}

void Configuration::transceiver_offline()
{
  m_->close_rig();
}

int Configuration::transceiver_resolution() const
{
  return m_->m_rig->resolution();
}

void Configuration::transceiver_frequency(Radio::Frequency f)
{
  m_->m_rig->transceiver_frequency(f);
}

void Configuration::transceiver_tx_frequency(Radio::Frequency f)
{
  m_->m_rig->transceiver_tx_frequency(f);
}

void Configuration::transceiver_mode(Transceiver::MODE mode)
{
  m_->m_rig->transceiver_mode(mode);
}

void Configuration::transceiver_ptt(bool on)
{
  m_->m_rig->transceiver_ptt(on);
}

void Configuration::transceiver_ft4_mode(bool on)
{
  m_->m_rig->transceiver_ft4_mode(on);
}

void Configuration::transceiver_audio(bool on)
{
  m_->m_rig->transceiver_audio(on);
}

void Configuration::transceiver_tune(bool on)
{
  m_->m_rig->transceiver_tune(on);
}

void Configuration::transceiver_period(double seconds)
{
  m_->m_rig->transceiver_period(seconds);
}

void Configuration::transceiver_blocksize(int frames)
{
  m_->m_rig->transceiver_blocksize(frames);
}

void Configuration::transceiver_modulator_start(unsigned symbolslength, double framespersymbol,
                                                double trfrequency, double tonespacing,
                                                bool synchronize, double dbsnr, double trperiod)
{
  m_->m_rig->transceiver_modulator_start(symbolslength, framespersymbol, trfrequency, tonespacing,
                                         synchronize, dbsnr, trperiod);
}

void Configuration::transceiver_modulator_stop(bool quick)
{
  m_->m_rig->transceiver_modulator_stop(quick);
}

void Configuration::transceiver_spread(double spread)
{
  m_->m_rig->transceiver_spread(spread);
}

void Configuration::transceiver_nsym(int nsym)
{
  m_->m_rig->transceiver_nsym(nsym);
}

void Configuration::transceiver_trfrequency(double hz)
{
  m_->m_rig->transceiver_trfrequency(hz);
}

void Configuration::transceiver_txvolume(double volume)
{
  m_->m_rig->transceiver_txvolume(volume);
}

void Configuration::sync_transceiver(bool force_signal, bool enforce_mode_and_split)
{
  m_->m_rig->sync_transceiver(force_signal, enforce_mode_and_split);
}

// Glue

TransceiverFactory::ParameterPack Configuration::impl::live_rig_data() const
{
  // The poll word carries the interval and, above it, the rig options that
  // have settings of their own.
  using TF = TransceiverFactory;
  auto params = m_rigParams;
  auto const tci = params.rig_name.startsWith(QLatin1String {"TCI Cli"});
  params.poll_interval =
      (m_rigParams.poll_interval & TF::poll_interval_bits) | (m_doSnr ? TF::s_meter : 0u) |
      (m_doPwr ? TF::output_power : 0u) | (m_rigPower ? TF::rig_power : 0u) |
      (m_rigPowerOff ? TF::rig_power_off : 0u) | (m_rigPttShare ? TF::ptt_share : 0u) |
      (tci && m_tciAudio ? TF::tci_audio : 0u);
  return params;
}

RigLink::Setup Configuration::impl::rig_setup() const
{
  // The rig in force; OK opens the one it is about to make live.
  RigLink::Setup setup;
  setup.params = m_pendingRigParams ? *m_pendingRigParams : live_rig_data();
  setup.is_dummy = m_rigIsDummy;
  setup.is_tci = m_rigParams.rig_name.startsWith(QLatin1String {"TCI Cli"});
  setup.tci_audio = m_tciAudio;
  setup.data_mode = m_dataMode;
  setup.calibration_intercept = m_frequencyCalibrationIntercept;
  setup.calibration_slope_ppm = m_frequencyCalibrationSlopePpm;
  return setup;
}

void Configuration::impl::start_rig_link()
{
  m_rig = std::make_unique<RigLink>([this] { return rig_setup(); }, m_transceiverFactory.get(),
                                    m_stations, m_services.rig_stop_timeout_ms,
                                    m_services.rig_thread_started);
  connect(m_rig.get(), &RigLink::update, m_self, &Configuration::transceiver_update);
  connect(m_rig.get(), &RigLink::failure, this, &impl::handle_transceiver_failure);
  connect(m_rig.get(), &RigLink::tci_frames_written, m_self,
          &Configuration::transceiver_TCIframesWritten);
  connect(m_rig.get(), &RigLink::tci_modulator_active, m_self,
          &Configuration::transceiver_TCImodActive);
}

bool Configuration::impl::open_rig(bool force)
{
  // Cancel puts the rig back as it was at the opening.
  if (isVisible())
    m_rigReopened = true;
  return m_rig->open(force);
}

void Configuration::impl::close_rig()
{
  m_rig->close();
}

bool Configuration::impl::have_rig()
{
  if (!open_rig(false)) {
    // The window shows it from its own event loop, also when the open was
    // asked from a timer.
    QMetaObject::invokeMethod(
        this,
        [this] { Q_EMIT m_self->transceiver_failure(tr("Failed to open connection to rig")); },
        Qt::QueuedConnection);
  }
  return m_rig->active();
}

void Configuration::impl::handle_transceiver_failure(QString const &reason)
{
  // The link has closed the rig already.
  if (isVisible()) {
    // Over the dialog, without a nested event loop: this runs from the
    // rig's queued report.
    auto *const box = new QMessageBox {QMessageBox::Critical, windowTitle(), tr("Rig failure"),
                                       QMessageBox::Ok, this};
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (!reason.isEmpty())
      box->setDetailedText(reason);
    box->open();
    return;
  }
  // Queued, so that no caller of open_rig (a timer, a peer's request) ever
  // has the window's box opened inside it.
  QMetaObject::invokeMethod(
      this, [this, reason] { Q_EMIT m_self->transceiver_failure(reason); }, Qt::QueuedConnection);
}
