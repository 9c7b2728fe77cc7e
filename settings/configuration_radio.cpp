// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's Radio and Audio pages: what they show and what OK takes of them.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QMessageBox>
#include <QSerialPortInfo>
#include <QSpinBox>
#include <QStandardItemModel>

#include "core/kovamessagebox.h"
#include "settings/configuration_impl.h"
#include "settings/logging.h"
#include "ui_configuration.h"

namespace
{
  using TF = TransceiverFactory;

  QString const none_rig {QString::fromLatin1(TF::basic_transceiver_name_)};

  bool is_tci_rig(QString const &name)
  {
    return name.startsWith(QLatin1String {"TCI Cli"});
  }

  // Rigs whose links cannot switch the power or report meters.
  bool without_power_requests(QString const &name)
  {
    for (auto const *prefix :
         {"OmniRig", "DX Lab", "Ham Radio", "Kenwood TS-480", "Kenwood TS-850", "Kenwood TS-870"})
      if (name.startsWith(QLatin1String {prefix}))
        return true;
    return false;
  }

  // The control-line choice: nothing forced, forced high, forced low.
  int force_line_index(bool force, bool high)
  {
    return !force ? 0 : high ? 1 : 2;
  }

  void check_id(QButtonGroup *group, int id)
  {
    // A value without a button leaves the group as it is.
    if (auto *button = group->button(id))
      button->setChecked(true);
  }

  // A list entry is offered or not through the flags its model keeps for
  // it: selectable and enabled, or nothing at all.
  int const item_flags_role {Qt::UserRole - 1};
  // A listed device's record, while its channel counts are not yet known.
  int const device_info_role {Qt::UserRole + 1};

  void set_item_enabled(QComboBox *box, int index, bool on)
  {
    box->setItemData(index, on ? int {Qt::ItemIsSelectable | Qt::ItemIsEnabled} : 0,
                     item_flags_role);
  }

  bool item_enabled(QComboBox const *box, int index)
  {
    auto const flags = box->itemData(index, item_flags_role);
    return !flags.isValid() || flags.toInt() != 0;
  }

  QString const tci_audio_device {QStringLiteral("TCI audio")};

  QVariantList counts_data(QList<int> const &counts)
  {
    QVariantList data;
    for (auto count : counts)
      data << count;
    return data;
  }
}

// Construction

void Configuration::impl::setup_radio()
{
  // Any change of the rig's port, line or method settings enables and
  // disables the controls that depend on them.
  for (auto *combo : {ui->CAT_port_combo_box, ui->PTT_port_combo_box})
    connect(combo, qOverload<int>(&QComboBox::activated), this, &impl::set_rig_invariants);
  for (auto *combo :
       {ui->CAT_serial_baud_combo_box, ui->force_DTR_combo_box, ui->force_RTS_combo_box})
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &impl::set_rig_invariants);
  connect(ui->CAT_poll_interval_spin_box, qOverload<int>(&QSpinBox::valueChanged), this,
          &impl::set_rig_invariants);
  for (auto *group :
       {ui->CAT_data_bits_button_group, ui->CAT_stop_bits_button_group,
        ui->CAT_handshake_button_group, ui->PTT_method_button_group, ui->split_mode_button_group})
    connect(group, &QButtonGroup::idClicked, this, &impl::set_rig_invariants);
  // Each device list decides which channels its channel list offers, before
  // the index change is over.
  connect(
      ui->sound_input_combo_box, qOverload<int>(&QComboBox::currentIndexChanged),
      ui->sound_input_combo_box,
      [this](int index) {
        update_audio_channels(ui->sound_input_combo_box, index, ui->sound_input_channel_combo_box,
                              false);
      },
      Qt::DirectConnection);
  connect(
      ui->sound_output_combo_box, qOverload<int>(&QComboBox::currentIndexChanged),
      ui->sound_output_combo_box,
      [this](int index) {
        update_audio_channels(ui->sound_output_combo_box, index, ui->sound_output_channel_combo_box,
                              true);
      },
      Qt::DirectConnection);

  // The lists made at the start, with the devices in force selected.
  for (auto const &[listed, box] :
       {std::pair {m_listedInputDevices.get(), ui->sound_input_combo_box},
        std::pair {m_listedOutputDevices.get(), ui->sound_output_combo_box}}) {
    box->clear();
    for (int i = 0; i < listed->count(); ++i) {
      box->addItem(listed->itemText(i), listed->itemData(i));
      box->setItemData(i, listed->itemData(i, device_info_role), device_info_role);
    }
    box->setCurrentIndex(listed->currentIndex());
  }
  m_listedInputDevices.reset();
  m_listedOutputDevices.reset();
  update_audio_channels(ui->sound_input_combo_box, ui->sound_input_combo_box->currentIndex(),
                        ui->sound_input_channel_combo_box, false);
  update_audio_channels(ui->sound_output_combo_box, ui->sound_output_combo_box->currentIndex(),
                        ui->sound_output_channel_combo_box, true);
  ui->sound_input_channel_combo_box->setCurrentIndex(m_audioInputChannel);
  ui->sound_output_channel_combo_box->setCurrentIndex(m_audioOutputChannel);

  enumerate_rigs();
}

void Configuration::impl::list_audio_devices()
{
  m_formTci = is_tci_rig(m_rigParams.rig_name);
  m_listedInputDevices = std::make_unique<QComboBox>();
  m_listedOutputDevices = std::make_unique<QComboBox>();
  m_defaultAudioInputDeviceSelected =
      load_audio_devices(QAudio::AudioInput, m_listedInputDevices.get(), &m_audioInputDevice);
  m_defaultAudioOutputDeviceSelected =
      load_audio_devices(QAudio::AudioOutput, m_listedOutputDevices.get(), &m_audioOutputDevice);
  // The window starts its streams on what the lists left in force.
  note_audio_restarts(true);
}

int Configuration::impl::stored_rig_port_type() const
{
  // The rig the Radio page selects (select_stored_rig): the stored name,
  // else a rig whose name starts with it; "None" has no port of its own.
  auto const &rigs = m_transceiverFactory->supported_transceivers();
  auto const &name = m_rigParams.rig_name;
  auto shown = rigs.contains(name) ? name : QString {};
  if (shown.isEmpty() && !name.trimmed().isEmpty()) {
    if (rigs.contains(none_rig) && none_rig.startsWith(name, Qt::CaseInsensitive))
      shown = none_rig;
    for (auto rig = rigs.cbegin(); shown.isEmpty() && rig != rigs.cend(); ++rig)
      if (rig.key().startsWith(name, Qt::CaseInsensitive))
        shown = rig.key();
  }
  if (shown.isEmpty() || shown == none_rig)
    return 0;
  return m_transceiverFactory->CAT_port_type(shown);
}

void Configuration::impl::enumerate_rigs()
{
  auto *box = ui->rig_combo_box;
  box->clear();
  auto const &rigs = m_transceiverFactory->supported_transceivers();
  auto const model = [](TF::Capabilities const &rig) {
    return static_cast<unsigned>(rig.model_number);
  };
  // "None" goes in first: a list that started with another rig would set
  // the page up for that rig on the way.
  if (rigs.contains(none_rig))
    box->addItem(none_rig, model(rigs[none_rig]));
  for (auto rig = rigs.cbegin(); rig != rigs.cend(); ++rig)
    if (rig.key() != none_rig)
      box->addItem(rig.key(), model(*rig));
  select_stored_rig();
}

void Configuration::impl::select_stored_rig()
{
  auto *box = ui->rig_combo_box;
  auto const &name = m_rigParams.rig_name;
  auto const find = [box](auto const &matches) {
    for (int i = 0; i < box->count(); ++i)
      if (matches(box->itemText(i)))
        return i;
    return -1;
  };
  auto index = find([&name](QString const &text) { return text == name; });
  // A rig renamed by a newer rig table is found by the start of its name.
  if (index < 0 && !name.trimmed().isEmpty())
    index =
        find([&name](QString const &text) { return text.startsWith(name, Qt::CaseInsensitive); });
  if (index < 0) {
    index = find([](QString const &text) { return text == none_rig; });
    if (!name.trimmed().isEmpty())
      qCWarning(lcSettings, "Rig \"%s\" is not known; the Radio page shows %s", qPrintable(name),
                index < 0 ? "the rig it showed" : "None");
  }
  if (index >= 0)
    box->setCurrentIndex(index);
}

QList<SerialPortEntry> Configuration::impl::serial_ports() const
{
  if (m_services.serial_ports)
    return m_services.serial_ports();
  QList<SerialPortEntry> ports;
  for (auto const &info : QSerialPortInfo::availablePorts())
    ports << SerialPortEntry {info.portName(), info.systemLocation()};
  return ports;
}

void Configuration::impl::fill_port_combo_box(QComboBox *box)
{
  auto const text = box->currentText();
  box->clear();
  for (auto const &port : serial_ports()) {
    if (port.name.contains(QLatin1String {"NULL"}))
      continue;
    auto location = port.system_location;
    if (location.startsWith(QLatin1String {"\\\\.\\"}))
      location.remove(0, 4);
    box->addItem(location);
  }
  box->addItem(QStringLiteral("USB"));
  box->setEditText(text);
}

// Audio devices

bool Configuration::impl::load_audio_devices(QAudio::Mode mode, QComboBox *box,
                                             AudioDeviceEntry *device)
{
  auto const was_following = mode == QAudio::AudioInput ? m_defaultAudioInputDeviceSelected
                                                        : m_defaultAudioOutputDeviceSelected;
  box->clear();
  m_audioListedTci = m_formTci && m_tciAudio;
  if (m_audioListedTci) {
    // The radio carries the audio. The sound card in force stays the
    // setting, for when the radio's audio is switched off again.
    box->addItem(tci_audio_device, QVariantList {1});
    return was_following;
  }
  // A device's channel counts are asked for only once its channel list is
  // shown for it (update_audio_channels).
  auto const add = [box](AudioDeviceEntry const &entry) {
    if (!entry.channel_counts.isEmpty()) {
      box->addItem(entry.name, counts_data(entry.channel_counts));
    } else {
      box->addItem(entry.name);
      box->setItemData(box->count() - 1, QVariant::fromValue(entry.info), device_info_role);
    }
    return box->count() - 1;
  };
  // Devices are known by name.
  auto const in_use = [device](AudioDeviceEntry const &entry) {
    return !device->name.isEmpty() && entry.name == device->name;
  };

  // Some systems offer their default as an entry of its own, ahead of the
  // devices; otherwise the default is one of them.
  auto const default_device = m_audioDevices->default_device(mode);
  auto const stand_alone = default_device.name == QLatin1String {"Default Input Device"} ||
                           default_device.name == QLatin1String {"Default Output Device"};
  auto follows = false;
  int wanted {-1};
  int fallback {-1};
  if (stand_alone) {
    add(default_device);
    follows = in_use(default_device);
    wanted = follows ? 0 : -1;
    fallback = 0;
  }
  for (auto const &entry : m_audioDevices->devices(mode)) {
    auto const index = add(entry);
    if (in_use(entry))
      wanted = index;
    else if (entry.name == default_device.name)
      fallback = index;
  }
  if (wanted >= 0) {
    box->setCurrentIndex(wanted);
    return follows;
  }

  if (!device->name.isEmpty() && default_device.name.isEmpty()) {
    // No device at all for now: the one chosen is kept for when it is back.
    qCWarning(lcSettings, "Audio device \"%s\" is not available, nor any other",
              qPrintable(device->name));
    device->info = {};
    box->setCurrentIndex(-1);
    return false;
  }
  if (!device->name.isEmpty() && mode == QAudio::AudioOutput) {
    // Whatever the system plays by default (its own sounds, another
    // program) must not go on the air in its place: nothing is sent until
    // the operator chooses an output again.
    qCWarning(lcSettings,
              "Audio output device \"%s\" is not available; nothing is sent until "
              "one is chosen",
              qPrintable(device->name));
    device->info = {};
    box->setCurrentIndex(-1);
    return false;
  }
  if (!device->name.isEmpty())
    qCWarning(lcSettings, "Audio input device \"%s\" is not available; the default device is used",
              qPrintable(device->name));
  *device = default_device;
  box->setCurrentIndex(fallback);
  return true;
}

void Configuration::impl::update_audio_channels(QComboBox const *device_box, int index,
                                                QComboBox *channel_box, bool allow_both)
{
  for (int i = 0; i < channel_box->count(); ++i)
    set_item_enabled(channel_box, i, false);
  if (index < 0)
    return;
  auto counts = device_box->itemData(index).toList();
  if (!device_box->itemData(index).isValid())
    counts = counts_data(
        channel_counts({device_box->itemText(index),
                        device_box->itemData(index, device_info_role).value<QAudioDeviceInfo>(),
                        {}}));
  for (auto const &count : counts) {
    if (count.toInt() == 1)
      set_item_enabled(channel_box, AudioDevice::Mono, true);
    if (count.toInt() == 2) {
      set_item_enabled(channel_box, AudioDevice::Left, true);
      set_item_enabled(channel_box, AudioDevice::Right, true);
      if (allow_both)
        set_item_enabled(channel_box, AudioDevice::Both, true);
    }
  }
}

void Configuration::impl::select_live_audio()
{
  // The lists stay as the last listing made them; what they select goes
  // back to the devices and channels in force.
  if (!m_audioListedTci) {
    for (auto const &[box, device] :
         {std::pair {ui->sound_input_combo_box, &m_audioInputDevice},
          std::pair {ui->sound_output_combo_box, &m_audioOutputDevice}}) {
      auto const index = box->findText(device->name, Qt::MatchExactly | Qt::MatchCaseSensitive);
      if (index >= 0)
        box->setCurrentIndex(index);
    }
  }
  ui->sound_input_channel_combo_box->setCurrentIndex(m_audioInputChannel);
  ui->sound_output_channel_combo_box->setCurrentIndex(m_audioOutputChannel);
}

void Configuration::impl::on_refresh_push_button_clicked()
{
  m_defaultAudioInputDeviceSelected =
      load_audio_devices(QAudio::AudioInput, ui->sound_input_combo_box, &m_audioInputDevice);
  m_defaultAudioOutputDeviceSelected =
      load_audio_devices(QAudio::AudioOutput, ui->sound_output_combo_box, &m_audioOutputDevice);
  update_audio_channels(ui->sound_input_combo_box, ui->sound_input_combo_box->currentIndex(),
                        ui->sound_input_channel_combo_box, false);
  update_audio_channels(ui->sound_output_combo_box, ui->sound_output_combo_box->currentIndex(),
                        ui->sound_output_channel_combo_box, true);
  ui->sound_input_channel_combo_box->setCurrentIndex(m_audioInputChannel);
  ui->sound_output_channel_combo_box->setCurrentIndex(m_audioOutputChannel);
  // An input that is gone was replaced by the default one: its stream must
  // start again there.
  note_audio_restarts(false);
  if (m_rig)
    m_rig->clear_restart_tci();
}

void Configuration::impl::on_tci_audio_check_box_clicked(bool checked)
{
  m_tciAudio = checked;
}

// The Radio page's rules

void Configuration::impl::set_rig_invariants()
{
  if (!m_transceiverFactory)
    return;
  auto const &rigs = *m_transceiverFactory;
  auto const rig = ui->rig_combo_box->currentText();
  auto const ptt = ui->PTT_method_button_group->checkedId();
  auto const port_type = rigs.CAT_port_type(rig);
  auto const serial = port_type == TF::port_serial;
  auto const tci = is_tci_rig(rig);

  // The rig in force stays a TCI client or not until OK.
  m_formTci = tci;
  ui->tci_audio_check_box->setVisible(tci);
  ui->test_CAT_push_button->setStyleSheet({});

  auto const polled = !rigs.has_asynchronous_CAT(rig);
  ui->CAT_poll_interval_label->setEnabled(polled);
  ui->CAT_poll_interval_spin_box->setEnabled(polled);

  auto const hardware_handshake = serial && ui->CAT_handshake_hardware_radio_button->isChecked();
  ui->PTT_CAT_radio_button->setEnabled(rigs.has_CAT_PTT(rig));
  ui->PTT_VOX_radio_button->setEnabled(!tci);
  ui->PTT_DTR_radio_button->setEnabled(!tci);
  // RTS on the CAT port is the handshake's line. Judged on the CAT port the
  // field shows once it is set up for this rig, not on the last rig's.
  auto const judge_rts = [&] {
    ui->PTT_RTS_radio_button->setEnabled(
        !tci && !(serial &&
                  ui->PTT_port_combo_box->currentText() == ui->CAT_port_combo_box->currentText() &&
                  hardware_handshake));
  };

  auto const line_ptt = ptt == TF::PTT_method_DTR || ptt == TF::PTT_method_RTS;
  ui->PTT_port_label->setEnabled(line_ptt);
  ui->PTT_port_combo_box->setEnabled(line_ptt);
  ui->rig_ptt_share_check_box->setEnabled(line_ptt);
  auto *ptt_port = ui->PTT_port_combo_box;
  auto const cat_item =
      ptt_port->findText(QStringLiteral("CAT"), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (cat_item >= 0) {
    auto const indirect = rigs.has_CAT_indirect_serial_PTT(rig);
    set_item_enabled(ptt_port, cat_item, indirect);
    if (!indirect && ptt_port->currentText() == QLatin1String {"CAT"} && cat_item > 0)
      ptt_port->setCurrentIndex(cat_item - 1);
  }

  QAbstractButton *const power_boxes[] = {ui->rig_power_check_box, ui->rig_power_off_check_box,
                                          ui->S_meter_check_box, ui->output_power_check_box};
  auto const none = rig == none_rig;
  ui->monitor_last_used_check_box->setEnabled(!none);
  ui->CAT_control_group_box->setEnabled(!none);
  ui->test_CAT_push_button->setEnabled(!none);
  if (!none) {
    // The rigs that cannot take these requests had them switched off when
    // they were chosen.
    if (!without_power_requests(rig))
      for (auto *box : power_boxes)
        box->setEnabled(true);
    // Until the rig reports its state.
    ui->test_PTT_push_button->setEnabled(false);
    ui->TX_audio_source_group_box->setEnabled(ptt == TF::PTT_method_CAT &&
                                              rigs.has_CAT_PTT_mic_data(rig));
    auto *cat_port = ui->CAT_port_combo_box;
    if (serial)
      fill_port_combo_box(cat_port);
    if (port_type != m_currentPortType) {
      // The field is prepared for another kind of port; a port typed for
      // the kind shown stays.
      m_currentPortType = port_type;
      cat_port->setEnabled(true);
      switch (port_type) {
      case TF::port_serial:
        cat_port->setCurrentText(m_rigParams.serial_port);
        if (cat_port->currentText().isEmpty() && cat_port->count() > 0)
          cat_port->setCurrentText(cat_port->itemText(0));
        ui->CAT_port_label->setText(tr("Serial Port:"));
        cat_port->setToolTip(tr("Serial port used for CAT control"));
        break;
      case TF::port_network:
        cat_port->clear();
        cat_port->setCurrentText(m_rigParams.network_port);
        ui->CAT_port_label->setText(tr("Network Server:"));
        cat_port->setToolTip(tr("Optional hostname and port of network service.\n"
                                "Leave blank for a sensible default on this machine.\n"
                                "Formats:\n\thostname:port\n\tIPv4-address:port\n"
                                "\t[IPv6-address]:port"));
        break;
      case TF::port_usb:
        cat_port->clear();
        cat_port->setCurrentText(m_rigParams.usb_port);
        ui->CAT_port_label->setText(tr("USB Device:"));
        cat_port->setToolTip(tr("Optional device identification.\n"
                                "Leave blank for a sensible default for the rig.\n"
                                "Format:\n\t[VID[:PID[:VENDOR[:PRODUCT]]]]"));
        break;
      case TF::port_tci:
        cat_port->clear();
        cat_port->setCurrentText(m_rigParams.tci_port);
        ui->CAT_port_label->setText(tr("TCI Server:"));
        cat_port->setToolTip(tr("Optional hostname and port of TCI service.\n"
                                "Leave blank for a sensible default on this machine.\n"
                                "Formats:\n\thostname:port\n\tIPv4-address:port\n"
                                "\t[IPv6-address]:port"));
        break;
      default:
        cat_port->clear();
        cat_port->setEnabled(false);
        break;
      }
    }
    judge_rts();
    ui->CAT_serial_port_parameters_group_box->setEnabled(serial);
    // PTT on a line of the CAT port itself: the line is not forced.
    auto const same_port = ui->PTT_port_combo_box->currentText() == cat_port->currentText();
    auto const ptt_on = [ptt](QAbstractButton const *button, int method) {
      return ptt == method && button->isEnabled();
    };
    ui->force_DTR_combo_box->setEnabled(
        serial && !(same_port && ptt_on(ui->PTT_DTR_radio_button, TF::PTT_method_DTR)));
    ui->force_RTS_combo_box->setEnabled(
        serial && !hardware_handshake &&
        !(same_port && ptt_on(ui->PTT_RTS_radio_button, TF::PTT_method_RTS)));
  } else {
    judge_rts();
    ui->TX_audio_source_group_box->setEnabled(false);
    ui->test_PTT_push_button->setEnabled(line_ptt);
    for (auto *box : power_boxes) {
      box->setChecked(false);
      box->setEnabled(false);
    }
  }
  ui->mode_group_box->setEnabled(!none);
  ui->split_operation_group_box->setEnabled(!none);
}

void Configuration::impl::on_rig_combo_box_currentIndexChanged(int)
{
  set_rig_invariants();
  if (!without_power_requests(ui->rig_combo_box->currentText()))
    return;
  for (auto *box : {ui->rig_power_check_box, ui->rig_power_off_check_box, ui->S_meter_check_box,
                    ui->output_power_check_box}) {
    box->setChecked(false);
    box->setEnabled(false);
  }
}

void Configuration::impl::on_output_power_check_box_toggled(bool on)
{
  ui->check_SWR_check_box->setEnabled(on);
}

// The fill

void Configuration::impl::fill_port_list()
{
  fill_port_combo_box(ui->PTT_port_combo_box);
  ui->PTT_port_combo_box->addItem(QStringLiteral("CAT"));
}

void Configuration::impl::fill_rig()
{
  ui->sbTxDelay->setValue(m_txDelay);
  ui->rig_power_off_check_box->setChecked(m_rigPowerOff);
  ui->check_SWR_check_box->setEnabled(m_doPwr);
  check_id(ui->PTT_method_button_group, m_rigParams.ptt_type);

  select_stored_rig();
  // The rig may be the one chosen already, whose handler does not run again.
  on_rig_combo_box_currentIndexChanged(ui->rig_combo_box->currentIndex());

  check_id(ui->split_mode_button_group, m_rigParams.split_mode);
  auto const baud = ui->CAT_serial_baud_combo_box->findText(QString::number(m_rigParams.baud));
  if (baud >= 0)
    ui->CAT_serial_baud_combo_box->setCurrentIndex(baud);
  else
    qCWarning(lcSettings, "Baud rate %d is not offered; it is kept unless another is chosen",
              m_rigParams.baud);
  check_id(ui->CAT_data_bits_button_group, m_rigParams.data_bits);
  check_id(ui->CAT_stop_bits_button_group, m_rigParams.stop_bits);
  check_id(ui->CAT_handshake_button_group, m_rigParams.handshake);
  ui->force_DTR_combo_box->setCurrentIndex(
      force_line_index(m_rigParams.force_dtr, m_rigParams.dtr_high));
  ui->force_RTS_combo_box->setCurrentIndex(
      force_line_index(m_rigParams.force_rts, m_rigParams.rts_high));
  check_id(ui->TX_audio_source_button_group, m_rigParams.audio_source);
  ui->CAT_poll_interval_spin_box->setValue(static_cast<int>(m_rigParams.poll_interval & 0x7fffu));

  ui->calibration_intercept_spin_box->setValue(m_frequencyCalibrationIntercept);
  ui->calibration_slope_ppm_spin_box->setValue(m_frequencyCalibrationSlopePpm);

  auto *ptt_port = ui->PTT_port_combo_box;
  if (!m_rigParams.ptt_port.isEmpty())
    ptt_port->setCurrentText(m_rigParams.ptt_port);
  else if (ptt_port->count() > 0)
    ptt_port->setCurrentText(ptt_port->itemText(0));

  select_live_audio();
}

void Configuration::impl::fill_rig_invariants()
{
  set_rig_invariants();
  m_radioShown = {};
  m_radioShown.baud = ui->CAT_serial_baud_combo_box->currentText();
  m_radioShown.poll = ui->CAT_poll_interval_spin_box->value();
  m_radioShown.cat_port = ui->CAT_port_combo_box->currentText();
  m_radioShown.port_type = m_currentPortType;
  m_radioShown.tx_delay = ui->sbTxDelay->value();
  m_radioShown.rig_power_off = ui->rig_power_off_check_box->isChecked();
  m_radioShown.calibration_intercept = ui->calibration_intercept_spin_box->value();
  m_radioShown.calibration_slope_ppm = ui->calibration_slope_ppm_spin_box->value();
}

// OK

void Configuration::impl::message_box_critical(QString const &text, QString const &detail)
{
  KOVAMessageBox box {QMessageBox::Critical, text, QMessageBox::Ok};
  if (!detail.isEmpty())
    box.setDetailedText(detail);
  box.setDefaultButton(QMessageBox::Ok);
  box.translate_buttons();
  box.exec();
}

bool Configuration::impl::validate()
{
  auto const fault = [this](QString const &text) {
    message_box_critical(text);
    return false;
  };
  if (ui->sound_input_combo_box->currentIndex() < 0 &&
      !m_audioDevices->devices(QAudio::AudioInput).isEmpty())
    return fault(tr("Invalid audio input device"));
  if (ui->sound_output_combo_box->currentIndex() < 0 &&
      !m_audioDevices->devices(QAudio::AudioOutput).isEmpty())
    return fault(tr("Invalid audio output device"));
  if (auto const *method = ui->PTT_method_button_group->checkedButton();
      method && !method->isEnabled())
    return fault(tr("Invalid PTT method"));
  auto const ptt = ui->PTT_method_button_group->checkedId();
  if (ptt == TF::PTT_method_DTR || ptt == TF::PTT_method_RTS) {
    auto const *box = ui->PTT_port_combo_box;
    auto const port = box->currentText();
    auto const item = box->findText(port, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (port.isEmpty() || (item >= 0 && !item_enabled(box, item)))
      return fault(tr("Invalid PTT port"));
  }
  return true;
}

TransceiverFactory::ParameterPack Configuration::impl::gather_rig_data() const
{
  auto params = m_rigParams;
  params.rig_name = ui->rig_combo_box->currentText();

  // The port field of the rig's kind of port; the others keep theirs.
  auto const port_type =
      m_transceiverFactory ? m_transceiverFactory->CAT_port_type(params.rig_name) : 0;
  auto const cat_port = ui->CAT_port_combo_box->currentText();
  if (cat_port != m_radioShown.cat_port || port_type != m_radioShown.port_type) {
    switch (port_type) {
    case TF::port_network:
      params.network_port = cat_port;
      break;
    case TF::port_usb:
      params.usb_port = cat_port;
      break;
    case TF::port_tci:
      params.tci_port = cat_port;
      break;
    default:
      params.serial_port = cat_port;
      break;
    }
  }

  // A stored rate the list does not offer stays until another is chosen.
  auto const baud = ui->CAT_serial_baud_combo_box->currentText();
  if (baud != m_radioShown.baud) {
    bool ok {false};
    auto const rate = baud.toInt(&ok);
    if (ok)
      params.baud = rate;
  }

  auto const id = [](QButtonGroup const *group, auto live) {
    auto const checked = group->checkedId();
    return checked < 0 ? live : static_cast<decltype(live)>(checked);
  };
  params.data_bits = id(ui->CAT_data_bits_button_group, params.data_bits);
  params.stop_bits = id(ui->CAT_stop_bits_button_group, params.stop_bits);
  params.handshake = id(ui->CAT_handshake_button_group, params.handshake);
  params.ptt_type = id(ui->PTT_method_button_group, params.ptt_type);
  params.audio_source = id(ui->TX_audio_source_button_group, params.audio_source);
  params.split_mode = id(ui->split_mode_button_group, params.split_mode);

  // A line whose choice is disabled is not forced.
  auto const *dtr = ui->force_DTR_combo_box;
  params.force_dtr = dtr->isEnabled() && dtr->currentIndex() > 0;
  params.dtr_high = dtr->isEnabled() && dtr->currentIndex() == 1;
  auto const *rts = ui->force_RTS_combo_box;
  params.force_rts = rts->isEnabled() && rts->currentIndex() > 0;
  params.rts_high = rts->isEnabled() && rts->currentIndex() == 1;

  // The box is editable and shows any stored port as it stands, so what it
  // shows is always what the rig is to key on; with none stored it shows
  // its first port, which an untouched OK must not leave empty.
  params.ptt_port = ui->PTT_port_combo_box->currentText();

  auto const poll = ui->CAT_poll_interval_spin_box->value();
  auto const seconds = poll == m_radioShown.poll
                           ? m_rigParams.poll_interval & TF::poll_interval_bits
                           : static_cast<quint32>(poll);
  auto const flag = [](QAbstractButton const *box, TF::PollOption option) {
    return box->isChecked() ? static_cast<quint32>(option) : 0u;
  };
  params.poll_interval =
      seconds | flag(ui->S_meter_check_box, TF::s_meter) |
      flag(ui->output_power_check_box, TF::output_power) |
      flag(ui->rig_power_check_box, TF::rig_power) |
      flag(ui->rig_power_off_check_box, TF::rig_power_off) |
      flag(ui->rig_ptt_share_check_box, TF::ptt_share) |
      (is_tci_rig(params.rig_name) ? flag(ui->tci_audio_check_box, TF::tci_audio) : 0u);
  return params;
}

bool Configuration::impl::open_gathered_rig(TransceiverFactory::ParameterPack const &gathered)
{
  if (gathered == live_rig_data())
    return true;
  m_pendingRigParams = gathered;
  auto const opened = open_rig(false);
  m_pendingRigParams.reset();
  return opened;
}

void Configuration::impl::commit_rig(TransceiverFactory::ParameterPack const &gathered)
{
  m_rigParams = gathered;
  m_rigIsDummy = gathered.rig_name == none_rig;
  m_isTci = is_tci_rig(gathered.rig_name);

  // What the form cannot show exactly stays as it is unless edited.
  if (ui->sbTxDelay->value() != m_radioShown.tx_delay)
    m_txDelay = ui->sbTxDelay->value();
  if (ui->rig_power_off_check_box->isChecked() != m_radioShown.rig_power_off)
    m_rigPowerOff = ui->rig_power_off_check_box->isChecked();
  if (ui->calibration_intercept_spin_box->value() != m_radioShown.calibration_intercept)
    m_frequencyCalibrationIntercept = ui->calibration_intercept_spin_box->value();
  if (ui->calibration_slope_ppm_spin_box->value() != m_radioShown.calibration_slope_ppm)
    m_frequencyCalibrationSlopePpm = ui->calibration_slope_ppm_spin_box->value();
}

void Configuration::impl::commit_audio_device(QAudio::Mode mode, QComboBox const *box,
                                              AudioDeviceEntry &device, bool &follows_default)
{
  auto const text = box->currentText();
  // No entry chosen (a machine without devices) keeps the stored one; the
  // radio's own audio is no sound card: the one in force stays.
  if (text.isEmpty() || text == device.name || m_audioListedTci)
    return;
  auto const default_device = m_audioDevices->default_device(mode);
  if (text == default_device.name) {
    device = default_device;
    follows_default = true;
    return;
  }
  // Devices are known by name only; of two with one name the later is
  // taken.
  auto found = false;
  for (auto const &entry : m_audioDevices->devices(mode))
    if (entry.name == text) {
      device = entry;
      found = true;
    }
  follows_default = false;
  if (found)
    return;
  if (mode == QAudio::AudioOutput) {
    // Never the system's default sound on the air in its place.
    qCWarning(lcSettings,
              "Audio output device \"%s\" is gone; nothing is sent until it is back or "
              "another is chosen",
              qPrintable(text));
    device = AudioDeviceEntry {text, {}, {}};
    return;
  }
  qCWarning(lcSettings, "Audio input device \"%s\" is gone; the default device is used",
            qPrintable(text));
  device = default_device;
  follows_default = true;
}

void Configuration::impl::commit_audio()
{
  commit_audio_device(QAudio::AudioInput, ui->sound_input_combo_box, m_audioInputDevice,
                      m_defaultAudioInputDeviceSelected);
  commit_audio_device(QAudio::AudioOutput, ui->sound_output_combo_box, m_audioOutputDevice,
                      m_defaultAudioOutputDeviceSelected);
  auto const channel = [](QComboBox const *box, AudioDevice::Channel &live) {
    auto const index = box->currentIndex();
    if (index >= AudioDevice::Mono && index <= AudioDevice::Both)
      live = static_cast<AudioDevice::Channel>(index);
  };
  channel(ui->sound_input_channel_combo_box, m_audioInputChannel);
  channel(ui->sound_output_channel_combo_box, m_audioOutputChannel);
  // The window acts on these after this OK; the next OK asks again only
  // for what changes after it.
  note_audio_restarts(true);
}

void Configuration::impl::note_audio_restarts(bool window_told)
{
  AudioStreams const now {m_audioInputDevice.name, m_audioOutputDevice.name, m_audioInputChannel,
                          m_audioOutputChannel};
  m_restartSoundInputDevice =
      now.input != m_audioStreams.input || now.input_channel != m_audioStreams.input_channel;
  m_restartSoundOutputDevice =
      now.output != m_audioStreams.output || now.output_channel != m_audioStreams.output_channel;
  if (window_told)
    m_audioStreams = now;
}
