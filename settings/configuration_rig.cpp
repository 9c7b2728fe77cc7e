// SPDX-License-Identifier: GPL-3.0-or-later
// The settings' side of the rig bridge: the facade's entry points, which
// forward to the RigLink the settings own, what the link reads from the
// settings, and how its failures reach the operator. GUI thread only.
#include <QButtonGroup>
#include <QMessageBox>
#include <QPushButton>

#include "core/kovamessagebox.h"
#include "rig/rig_link.h"
#include "settings/configuration.h"
#include "settings/configuration_impl.h"
#include "ui_configuration.h"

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

QString Configuration::transceiver_shut_down()
{
  return m_->m_rig->shut_down();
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

namespace
{
  bool is_tci_rig(QString const &name)
  {
    return name.startsWith(QLatin1String {"TCI Cli"});
  }
}

TransceiverFactory::ParameterPack Configuration::impl::live_rig_data() const
{
  // A rig a test button opened is in force until the dialog closes.
  if (m_testedRigParams)
    return *m_testedRigParams;
  // The poll word carries the interval and, above it, the rig options that
  // have settings of their own.
  using TF = TransceiverFactory;
  auto params = m_rigParams;
  params.poll_interval =
      (m_rigParams.poll_interval & TF::poll_interval_bits) | (m_doSnr ? TF::s_meter : 0u) |
      (m_doPwr ? TF::output_power : 0u) | (m_rigPower ? TF::rig_power : 0u) |
      (m_rigPowerOff ? TF::rig_power_off : 0u) | (m_rigPttShare ? TF::ptt_share : 0u) |
      (is_tci_rig(params.rig_name) && m_tciAudio ? TF::tci_audio : 0u);
  return params;
}

namespace
{
  RigLink::DataMode rig_data_mode(Configuration::DataMode mode)
  {
    switch (mode) {
    case Configuration::data_mode_USB:
      return RigLink::DataMode::usb;
    case Configuration::data_mode_data:
      return RigLink::DataMode::data;
    case Configuration::data_mode_none:
      break;
    }
    return RigLink::DataMode::none;
  }
}

RigLink::Setup Configuration::impl::rig_setup() const
{
  // The rig in force; OK opens the one it is about to make live.
  RigLink::Setup setup;
  setup.params = m_pendingRigParams ? *m_pendingRigParams : live_rig_data();
  setup.is_dummy =
      setup.params.rig_name == QLatin1String {TransceiverFactory::basic_transceiver_name_};
  setup.is_tci = is_tci_rig(setup.params.rig_name);
  setup.tci_audio = m_tciAudio;
  setup.data_mode = rig_data_mode(m_dataMode);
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
  // Cancel puts the rig back as it was at the opening.
  connect(m_rig.get(), &RigLink::reopening, this, [this] { m_rigReopened = true; });
  connect(m_rig.get(), &RigLink::started, this, [this] {
    if (ui)
      ui->test_CAT_push_button->setStyleSheet({});
  });
  connect(m_rig.get(), &RigLink::closing, this, &impl::show_rig_closing);
  connect(m_rig.get(), &RigLink::answered, this, &impl::show_rig_answer);
  // OK has made the tested parameters live, Cancel has dropped them.
  connect(this, &QDialog::finished, this, [this] { m_testedRigParams.reset(); });
}

bool Configuration::impl::open_rig(bool force)
{
  return m_rig->open(force);
}

void Configuration::impl::close_rig()
{
  m_rig->close();
}

bool Configuration::impl::have_rig()
{
  // One box at a time, shown without a nested event loop: the window asks
  // from timers and retries, and every retry that fails would add one.
  if (!open_rig(false) && !m_rigOpenFailureBox) {
    auto *const box =
        new QMessageBox {QMessageBox::Critical, QStringLiteral("KOVA"),
                         tr("Failed to open connection to rig"), QMessageBox::Ok, this};
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_rigOpenFailureBox = box;
    box->open();
  }
  return m_rig->active();
}

bool Configuration::impl::open_form_rig(bool force)
{
  auto const before = m_testedRigParams;
  m_testedRigParams = gather_rig_data();
  if (open_rig(force))
    return true;
  // Only a rig that opened puts its parameters in force.
  m_testedRigParams = before;
  return false;
}

void Configuration::impl::restore_rig()
{
  m_testedRigParams.reset();
  if (!m_rigReopened)
    return;
  if (m_rigActiveAtOpen)
    open_rig(false);
  else
    close_rig();
}

void Configuration::impl::show_rig_answer(Transceiver::TransceiverState const &state)
{
  if (!state.online)
    return;
  // Only the rig's own word keys the button; a click alone does not.
  m_rigPtt = state.ptt;
  if (!ui)
    return;
  ui->test_PTT_push_button->setChecked(state.ptt);
  if (!isVisible())
    return;
  ui->test_CAT_push_button->setStyleSheet(QStringLiteral("QPushButton {background-color: green;}"));
  using TF = TransceiverFactory;
  auto const ptt = ui->PTT_method_button_group->checkedId();
  ui->test_PTT_push_button->setEnabled(
      ptt == TF::PTT_method_DTR || ptt == TF::PTT_method_RTS ||
      (ptt == TF::PTT_method_CAT &&
       m_transceiverFactory->has_CAT_PTT(ui->rig_combo_box->currentText())));
}

void Configuration::impl::show_rig_closing(bool active)
{
  if (!ui)
    return;
  ui->test_PTT_push_button->setEnabled(false);
  if (active)
    ui->test_CAT_push_button->setStyleSheet(QStringLiteral("QPushButton {background-color: red;}"));
}

void Configuration::impl::on_test_CAT_push_button_clicked()
{
  if (!validate())
    return;
  ui->test_CAT_push_button->setStyleSheet({});
  // Always a new rig, also with the parameters of the open one.
  open_form_rig(true);
  set_rig_invariants();
}

void Configuration::impl::on_test_PTT_push_button_clicked(bool checked)
{
  // The rig's report sets the button, not the click.
  ui->test_PTT_push_button->setChecked(!checked);
  if (validate() && open_form_rig(false))
    m_rig->transceiver_ptt(checked);
}

void Configuration::impl::handle_transceiver_failure(QString const &reason)
{
  // The link has closed the rig already.
  m_rigPtt = false;
  if (ui)
    ui->test_PTT_push_button->setChecked(false);
  if (isVisible()) {
    // Over the dialog, without a nested event loop: this runs from the
    // rig's queued report.
    // The program's own box: as wide as its buttons and its details need,
    // its buttons worded in the program's language.
    auto *const box =
        new KOVAMessageBox {QMessageBox::Critical, tr("Rig failure"), QMessageBox::Ok, this};
    box->setWindowTitle(windowTitle());
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (!reason.isEmpty())
      box->setDetailedText(reason);
    box->setDefaultButton(QMessageBox::Ok);
    box->translate_buttons();
    box->open();
    return;
  }
  // Queued, so that no caller of open_rig (a timer, a peer's request) ever
  // has the window's box opened inside it.
  QMetaObject::invokeMethod(
      this, [this, reason] { Q_EMIT m_self->transceiver_failure(reason); }, Qt::QueuedConnection);
}
