// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/hamlibtransceiver.h"

#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include <fcntl.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include "rig/logging.h"
#include "rig/ptt_keying.h"

double HamlibTransceiver::s_dummyFrequency {0.0};
rmode_t HamlibTransceiver::s_dummyMode {RIG_MODE_NONE};

void HamlibTransceiver::seed_dummy_frequency(double hz)
{
  if (0.0 == s_dummyFrequency)
    s_dummyFrequency = hz;
}

namespace
{
  char const *const context {"HamlibTransceiver"};

  QString tr_(char const *text)
  {
    return QCoreApplication::translate(context, text);
  }

  // Hamlib leaves the pipes of a port's asynchronous data at descriptor 0
  // until it makes them, and closes them with the port: the PTT port of a
  // DTR or RTS line closed then the program's descriptor 0, and later
  // whatever file or socket had been given that number since. None is made
  // for these ports here, so there is none to close.
  void no_async_pipes(RIG *rig)
  {
    for (auto *port : {&rig->state.rigport, &rig->state.pttport, &rig->state.dcdport}) {
      port->fd_sync_write = port->fd_sync_read = -1;
      port->fd_sync_error_write = port->fd_sync_error_read = -1;
    }
  }

  QStringList error_texts()
  {
    return {
        tr_("Command completed successfully"),
        tr_("Invalid parameter"),
        tr_("Invalid configuration"),
        tr_("Memory shortage"),
        tr_("Feature not implemented"),
        tr_("Communication timed out"),
        tr_("IO error"),
        tr_("Internal Hamlib error"),
        tr_("Protocol error"),
        tr_("Command rejected by the rig"),
        tr_("Command performed, but arg truncated, result not guaranteed"),
        tr_("Feature not available"),
        tr_("Target VFO unaccessible"),
        tr_("Communication bus error"),
        tr_("Communication bus collision"),
        tr_("NULL RIG handle or invalid pointer parameter"),
        tr_("Invalid VFO"),
        tr_("Argument out of domain of func"),
        tr_("Function deprecated"),
        tr_("Security error password not provided or crypto failure"),
        tr_("Rig is not powered on"),
        tr_("Limit exceeded"),
        tr_("Access denied"),
    };
  }

  int debug_callback(enum rig_debug_level_e level, rig_ptr_t, char const *format, va_list ap)
  {
    if (RIG_DEBUG_ERR != level && RIG_DEBUG_BUG != level) {
      return 0;
    }
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, ap);
    auto const text = QString::fromLocal8Bit(buffer).trimmed();
    // A bug report from Hamlib must not end the program in the middle of a
    // contact: it is logged as loudly as an error, never as fatal.
    qCCritical(lcRig, "Hamlib: %s", qUtf8Printable(text));
    return 0;
  }

  int register_callback(rig_model_t model, rig_ptr_t data)
  {
    auto *table = static_cast<TransceiverFactory::Transceivers *>(data);
    QString name;
    if (RIG_MODEL_DUMMY == model) {
      name = TransceiverFactory::basic_transceiver_name_;
    } else {
      auto const mfg = rig_get_caps_cptr(model, RIG_CAPS_MFG_NAME_CPTR);
      auto const model_name = rig_get_caps_cptr(model, RIG_CAPS_MODEL_NAME_CPTR);
      name = QString::fromLatin1(mfg ? mfg : "").trimmed() + ' ' +
             QString::fromLatin1(model_name ? model_name : "").trimmed();
    }
    int port_type {TransceiverFactory::port_none};
    switch (rig_get_caps_int(model, RIG_CAPS_PORT_TYPE)) {
    case RIG_PORT_SERIAL:
      port_type = TransceiverFactory::port_serial;
      break;
    case RIG_PORT_NETWORK:
      port_type = TransceiverFactory::port_network;
      break;
    case RIG_PORT_USB:
      port_type = TransceiverFactory::port_usb;
      break;
    default:
      break;
    }
    auto const ptt = rig_get_caps_int(model, RIG_CAPS_PTT_TYPE);
    TransceiverFactory::Capabilities caps;
    caps.model_number = static_cast<qint32>(model);
    caps.port_type = port_type;
    caps.has_CAT_PTT =
        (RIG_PTT_RIG == ptt || RIG_PTT_RIG_MICDATA == ptt) && RIG_MODEL_DUMMY != model;
    caps.has_CAT_PTT_mic_data = RIG_PTT_RIG_MICDATA == ptt;
    (*table)[name] = caps;
    return 1;
  }

  int unregister_callback(rig_model_t model, rig_ptr_t)
  {
    rig_unregister(static_cast<rig_model_t>(rig_get_caps_int(model, RIG_CAPS_RIG_MODEL)));
    return 1;
  }
}

namespace
{
  // Hamlib's back ends are registered once for the whole process: every
  // factory shares them, and a rig of one factory may be polling in its
  // thread while another factory goes away.
  std::mutex backends_mutex;
  int backend_users {0};
  bool backends_loaded {false};
  // Once a rig thread was abandoned, its rig may call Hamlib at any time.
  bool backends_pinned {false};
}

void HamlibTransceiver::register_transceivers(TransceiverFactory::Transceivers *table)
{
  std::lock_guard<std::mutex> lock {backends_mutex};
  ++backend_users;
  if (!backends_loaded) {
    // Hamlib switches the numeric locale to "C" around its calls and back to
    // a name it took from setlocale() before the switch, which the switch has
    // already freed; with the numeric locale at "C" from the start nothing is
    // freed. Qt formats numbers itself, so the program loses nothing.
    std::setlocale(LC_NUMERIC, "C");
    rig_set_debug_callback(debug_callback, nullptr);
    rig_set_debug(RIG_DEBUG_ERR);
    rig_load_all_backends();
    backends_loaded = true;
  }
  rig_list_foreach_model(register_callback, table);
}

void HamlibTransceiver::unregister_transceivers(bool unload)
{
  std::lock_guard<std::mutex> lock {backends_mutex};
  if (backend_users > 0)
    --backend_users;
  if (!unload)
    backends_pinned = true;
  // The last factory unloads them, unless a rig of an abandoned thread may
  // still use them.
  if (backend_users == 0 && !backends_pinned && backends_loaded) {
    rig_list_foreach_model(unregister_callback, nullptr);
    backends_loaded = false;
  }
}

bool HamlibTransceiver::backends_registered()
{
  std::lock_guard<std::mutex> lock {backends_mutex};
  return backends_loaded;
}

void HamlibTransceiver::RIGDeleter::cleanup(RIG *rig)
{
  if (rig) {
    rig_cleanup(rig);
  }
}

QString HamlibTransceiver::error_text(int code)
{
  static QStringList const texts {error_texts()};
  int const index = std::abs(code);
  if (index < texts.size()) {
    return texts[index];
  }
  return QString {"error code %1"}.arg(index);
}

int HamlibTransceiver::resolution_code(int d, int d2)
{
  switch (d) {
  case -55:
    return -3;
  case -15:
    return -2;
  case -5:
    return -1;
  case 5:
    return 9 == d2 ? 2 : 1;
  case 45:
    return 3;
  default:
    return 0;
  }
}

void HamlibTransceiver::error_check(int code, QString const &action) const
{
  if (RIG_OK != code) {
    throw error {tr_("Hamlib error: %1 while %2").arg(error_text(code), action)};
  }
}

void HamlibTransceiver::unreadable(QString const &answer, QString const &action) const
{
  throw error {
      tr_("Hamlib error: %1 while %2").arg(tr_("unreadable answer \"%1\"").arg(answer), action)};
}

void HamlibTransceiver::set_conf(char const *name, char const *value)
{
  auto const token = rig_token_lookup(m_rig.get(), name);
  if (RIG_CONF_END != token) {
    error_check(rig_set_conf(m_rig.get(), token, value), tr_("setting a configuration item"));
  }
}

bool HamlibTransceiver::has_function(rig_function_e function) const
{
  return nullptr != rig_get_function_ptr(m_modelNumber, function);
}

long long HamlibTransceiver::caps_int(rig_caps_int_e which) const
{
  return rig_get_caps_int(m_modelNumber, which);
}

void HamlibTransceiver::read_query_flags()
{
  if (m_rig) {
    m_freqQueryWorks = has_function(RIG_FUNCTION_GET_FREQ);
    m_modeQueryWorks = has_function(RIG_FUNCTION_GET_MODE);
    m_splitQueryWorks = has_function(RIG_FUNCTION_GET_SPLIT_VFO);
  } else {
    m_freqQueryWorks = m_modeQueryWorks = m_splitQueryWorks = false;
  }
}

HamlibTransceiver::HamlibTransceiver(unsigned model_number,
                                     TransceiverFactory::ParameterPack const &params,
                                     QObject *parent)
  : PollingTransceiver {static_cast<int>(params.poll_interval & 0xffffu), parent}
  , m_modelNumber {model_number}
  // Hamlib ends the whole process when asked for model 0 (an unknown rig
  // name), so that one never reaches it.
  , m_rig {model_number ? rig_init(model_number) : nullptr}
  , m_backPttPort {TransceiverFactory::TX_audio_source_rear == params.audio_source}
  , m_isDummy {RIG_MODEL_DUMMY == model_number}
  , m_pttMethod {params.ptt_type}
{
  read_query_flags();
  if (!m_rig) {
    throw error {tr_("Hamlib initialisation error")};
  }
  no_async_pipes(m_rig.get());
  using TF = TransceiverFactory;
  auto const port_type = caps_int(RIG_CAPS_PORT_TYPE);
  if (!m_isDummy) {
    if (params.has(TF::rig_power)) {
      set_conf("auto_power_on", "1");
    }
    if (params.has(TF::rig_power_off)) {
      set_conf("auto_power_off", "1");
    }
    m_readSMeter = params.has(TF::s_meter);
    m_readPowerMeter = m_readRfPower = m_readSwr = params.has(TF::output_power);
    switch (port_type) {
    case RIG_PORT_USB:
      if (!params.usb_port.isEmpty()) {
        set_conf("rig_pathname", params.usb_port.toLatin1().constData());
      }
      break;
    case RIG_PORT_NETWORK:
      if (!params.network_port.isEmpty()) {
        set_conf("rig_pathname", params.network_port.toLatin1().constData());
      }
      break;
    case RIG_PORT_SERIAL:
      if (!params.serial_port.isEmpty()) {
        set_conf("rig_pathname", params.serial_port.toLatin1().constData());
      }
      set_conf("serial_speed", QByteArray::number(params.baud).constData());
      if (TF::default_data_bits != params.data_bits) {
        set_conf("data_bits", TF::seven_data_bits == params.data_bits ? "7" : "8");
      }
      if (TF::default_stop_bits != params.stop_bits) {
        set_conf("stop_bits", TF::one_stop_bit == params.stop_bits ? "1" : "2");
      }
      switch (params.handshake) {
      case TF::handshake_hardware:
        set_conf("serial_handshake", "Hardware");
        break;
      case TF::handshake_XonXoff:
        set_conf("serial_handshake", "XONXOFF");
        break;
      case TF::handshake_none:
        set_conf("serial_handshake", "None");
        break;
      case TF::handshake_default:
        break;
      }
      if (params.force_dtr) {
        set_conf("dtr_state", params.dtr_high ? "ON" : "OFF");
      }
      if (params.force_rts && TF::handshake_hardware != params.handshake) {
        set_conf("rts_state", params.rts_high ? "ON" : "OFF");
      }
      break;
    default:
      throw error {tr_("Unsupported CAT type")};
    }
  }
  switch (params.ptt_type) {
  case TF::PTT_method_DTR:
  case TF::PTT_method_RTS:
    if (!params.ptt_port.isEmpty() && "None" != params.ptt_port &&
        !(!m_isDummy && RIG_PORT_SERIAL == port_type && params.ptt_port == params.serial_port)) {
      set_conf("ptt_pathname", params.ptt_port.toLatin1().constData());
    }
    set_conf("ptt_type", TF::PTT_method_DTR == params.ptt_type ? "DTR" : "RTS");
    set_conf("ptt_share", params.has(TF::ptt_share) ? "1" : "0");
    break;
  case TF::PTT_method_VOX:
    set_conf("ptt_type", "None");
    break;
  case TF::PTT_method_CAT:
    break;
  }
  set_conf("no_xchg", "1");
  load_user_settings();
}

HamlibTransceiver::HamlibTransceiver(TransceiverFactory::PTTMethod ptt_type,
                                     QString const &ptt_port, QObject *parent)
  : PollingTransceiver {0, parent}
  , m_modelNumber {RIG_MODEL_DUMMY}
  , m_rig {rig_init(RIG_MODEL_DUMMY)}
  , m_isDummy {true}
  , m_pttMethod {ptt_type}
  , m_freqQueryWorks {true}
  , m_modeQueryWorks {true}
  , m_splitQueryWorks {true}
{
  if (!m_rig) {
    throw error {tr_("Hamlib initialisation error")};
  }
  no_async_pipes(m_rig.get());
  using TF = TransceiverFactory;
  switch (ptt_type) {
  case TF::PTT_method_DTR:
  case TF::PTT_method_RTS:
    if (!ptt_port.isEmpty()) {
      set_conf("ptt_pathname", ptt_port.toLatin1().constData());
    }
    set_conf("ptt_type", TF::PTT_method_DTR == ptt_type ? "DTR" : "RTS");
    set_conf("ptt_share", "1");
    break;
  case TF::PTT_method_VOX:
    set_conf("ptt_type", "None");
    break;
  case TF::PTT_method_CAT:
    break;
  }
  load_user_settings();
}

HamlibTransceiver::~HamlibTransceiver() = default;

void HamlibTransceiver::load_user_settings()
{
  auto const path = QStandardPaths::locate(QStandardPaths::AppConfigLocation,
                                           QStringLiteral("hamlib_settings.json"));
  if (path.isEmpty()) {
    return;
  }
  QFile file {path};
  if (!file.open(QIODevice::ReadOnly)) {
    return;
  }
  QJsonParseError status;
  auto const document = QJsonDocument::fromJson(file.readAll(), &status);
  if (QJsonParseError::NoError != status.error) {
    throw error {tr_("Hamlib settings file error: %1 at character offset %2")
                     .arg(status.errorString())
                     .arg(status.offset)};
  }
  if (!document.isObject()) {
    throw error {tr_("Hamlib settings file error: top level must be a JSON object")};
  }
  auto const top = document.object();
  if (!top.contains(QStringLiteral("config"))) {
    return;
  }
  auto const config = top.value(QStringLiteral("config"));
  if (!config.isObject()) {
    throw error {tr_("Hamlib settings file error: config must be a JSON object")};
  }
  // The file can reach any Hamlib item, device paths among them: say which
  // file was applied so an unexpected override can be traced.
  qCInfo(lcRig, "Hamlib: applying configuration overrides from %s", qUtf8Printable(path));
  auto const items = config.toObject();
  for (auto item = items.begin(); item != items.end(); ++item) {
    auto const value = item.value().toVariant().toString();
    set_conf(item.key().toLocal8Bit().constData(), value.toLocal8Bit().constData());
  }
}

vfo_t HamlibTransceiver::main_vfo() const
{
  return (m_rig->state.vfo_list & RIG_VFO_A) ? RIG_VFO_A : RIG_VFO_MAIN;
}

vfo_t HamlibTransceiver::sub_vfo() const
{
  return (m_rig->state.vfo_list & RIG_VFO_B) ? RIG_VFO_B : RIG_VFO_SUB;
}

Radio::Frequency HamlibTransceiver::read_frequency(vfo_t vfo, QString const &action)
{
  freq_t f {0};
  error_check(rig_get_freq(m_rig.get(), vfo, &f), action);
  // A frequency the radio cannot have is never passed on: it would be sent
  // back to the radio by the next command.
  if (!std::isfinite(f) || f < 0 || f > 1e12) {
    unreadable(QString::number(f), action);
  }
  return static_cast<Radio::Frequency>(std::llround(f));
}

void HamlibTransceiver::read_other_vfo_at_start(rmode_t &mode)
{
  auto const rig = m_rig.get();
  auto const f1 = read_frequency(RIG_VFO_CURR, tr_("getting current frequency"));
  rmode_t m1;
  pbwidth_t w1;
  error_check(rig_get_mode(rig, RIG_VFO_CURR, &m1, &w1), tr_("getting current mode"));
  mode = m1;

  bool const have_set_vfo = has_function(RIG_FUNCTION_SET_VFO);
  int rc {-RIG_ENIMPL};
  if (have_set_vfo) {
    rc = rig_set_vfo(rig, (rig->state.vfo_list & RIG_VFO_B) ? RIG_VFO_B : RIG_VFO_SUB);
  }
  bool toggled {false};
  if (!have_set_vfo || -RIG_ENIMPL == rc || -RIG_ENAVAIL == rc) {
    rc = rig_vfo_op(rig, RIG_VFO_CURR, RIG_OP_TOGGLE);
    toggled = true;
  }
  if (-RIG_ENIMPL == rc || -RIG_ENAVAIL == rc) {
    m_setVfoWorks = false;
    m_holdVfoChanges = false;
    update_rx_frequency(f1);
    return;
  }
  error_check(rc, tr_("exchanging VFOs"));
  auto const f2 = read_frequency(RIG_VFO_CURR, tr_("getting other VFO frequency"));
  rmode_t m2;
  pbwidth_t w2;
  error_check(rig_get_mode(rig, RIG_VFO_CURR, &m2, &w2), tr_("getting other VFO mode"));
  mode = m2;
  update_other_frequency(f2);
  if (have_set_vfo && !toggled) {
    error_check(rig_set_vfo(rig, (rig->state.vfo_list & RIG_VFO_A) ? RIG_VFO_A : RIG_VFO_MAIN),
                tr_("setting current VFO"));
  } else {
    error_check(rig_vfo_op(rig, RIG_VFO_CURR, RIG_OP_TOGGLE), tr_("exchanging VFOs"));
  }
  if (f1 == f2 && m1 == m2 && w1 == w2) {
    auto const f = read_frequency(RIG_VFO_CURR, tr_("getting frequency"));
    error_check(rig_get_mode(rig, RIG_VFO_CURR, &m1, &w1), tr_("getting mode"));
    mode = m1;
    update_rx_frequency(f);
  } else {
    update_rx_frequency(f1);
  }
}

int HamlibTransceiver::probe_resolution()
{
  if (!m_freqQueryWorks) {
    return -1;
  }
  auto const rig = m_rig.get();
  auto const a = read_frequency(RIG_VFO_CURR, tr_("getting current VFO frequency"));
  if (0 == a || a % 10) {
    return 0;
  }
  auto const b = a - a % 100;
  auto probe = [&](Radio::Frequency offset) {
    error_check(rig_set_freq(rig, RIG_VFO_CURR, static_cast<freq_t>(b + offset)),
                tr_("setting frequency"));
    auto const r = read_frequency(RIG_VFO_CURR, tr_("getting current VFO frequency"));
    return static_cast<int>(static_cast<qint64>(r) - static_cast<qint64>(b + offset));
  };
  int code {0};
  std::exception_ptr failed;
  try {
    int const d = probe(55);
    code = resolution_code(d, 5 == d ? probe(51) : 0);
  } catch (...) {
    failed = std::current_exception();
  }
  // The dial goes back where it was even when the probe failed half-way.
  error_check(rig_set_freq(rig, RIG_VFO_CURR, static_cast<freq_t>(a)), tr_("setting frequency"));
  if (failed) {
    std::rethrow_exception(failed);
  }
  return code;
}

int HamlibTransceiver::do_start(KOVADateTime *)
{
  auto const rig = m_rig.get();
  set_conf("poll_interval", "0");
  set_conf("cache_timeout", "400");
  // Opening may take the PTT type from the far end (the network daemon
  // reports its own, or none). Only keying by CAT is the far end's: with VOX
  // the radio keys on its audio and must never get a keying command, and a
  // line of this computer's serial port is keyed here, so for those the
  // type configured here stands. By CAT the daemon's own type is taken, also
  // none: its back end keeps its "microphone or data" type whatever the
  // daemon's radio has, unless asked for the plain one. The back end also
  // writes the type it took into the model's table, which every rig of the
  // model shares: that is put back.
  auto const ptt_type = rig->state.pttport.type.ptt;
  auto const model_ptt_type = rig->caps->ptt_type;
  bool const cat_by_daemon =
      TransceiverFactory::PTT_method_CAT == m_pttMethod && RIG_MODEL_NETRIGCTL == m_modelNumber;
  if (cat_by_daemon && RIG_PTT_RIG_MICDATA == ptt_type) {
    rig->state.pttport.type.ptt = RIG_PTT_RIG;
  }
  int const opened = rig_open(rig);
  // Only that back end writes its table; the others' are read-only.
  if (RIG_MODEL_NETRIGCTL == m_modelNumber && model_ptt_type != rig->caps->ptt_type) {
    rig->caps->ptt_type = model_ptt_type;
  }
  if (RIG_OK != opened && cat_by_daemon) {
    rig->state.pttport.type.ptt = ptt_type;
  }
  error_check(opened, tr_("opening connection to rig"));
  // Hamlib opens its ports without close-on-exec: a program started later
  // (a decoder) would hold the rig's link open as long as it runs.
  for (int const fd : {rig->state.rigport.fd, rig->state.pttport.fd, rig->state.dcdport.fd}) {
    if (fd > 2) {
      int const flags = ::fcntl(fd, F_GETFD);
      if (flags >= 0 && !(flags & FD_CLOEXEC)) {
        ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
      }
    }
  }
  if (TransceiverFactory::PTT_method_CAT != m_pttMethod) {
    rig->state.pttport.type.ptt = ptt_type;
  }
  m_daemonNamesVfo = false;
  if (ptt_by_daemon()) {
    // "1" when it does (after a word of its own in some daemons); a daemon
    // that does not know the question does not.
    auto const answer = daemon_exchange("\\chk_vfo\n", tr_("opening connection to rig")).trimmed();
    m_daemonNamesVfo = "1" == answer || "CHKVFO 1" == answer;
  }
  auto const poll_token = rig_token_lookup(rig, "poll_interval");
  if (RIG_CONF_END != poll_token) {
    char value[128] {};
    if (RIG_OK == rig_get_conf2(rig, poll_token, value, sizeof value - 1) &&
        0 != std::atoi(value)) {
      qCCritical(lcRig,
                 "Hamlib: its poll thread is still on (poll_interval=%s) and will override the "
                 "%d ms read cache timeout",
                 value, 400);
    }
  }
  rig_set_cache_timeout_ms(rig, HAMLIB_CACHE_ALL, 400);
  // Nothing is wanted keyed on a new link, and the radio may still be keyed
  // from a link that went down under it: unkeyed before anything else. By
  // CAT this also finds a rig that cannot key at all, before anything is
  // shown keyed that was not.
  if (TransceiverFactory::PTT_method_CAT == m_pttMethod && !ptt_port_configured()) {
    throw error {tr_("The rig has no push-to-talk of its own: %1").arg(cannot_key_by_cat())};
  }
  if (ptt_port_configured()) {
    int const rc = rig_set_ptt(rig, RIG_VFO_CURR, RIG_PTT_OFF);
    if (RIG_OK != rc) {
      if (without_ptt(rc)) {
        ptt_refused(rc, tr_("setting PTT off"));
      }
      throw error {with_keyed_warning(
          tr_("Hamlib error: %1 while %2").arg(error_text(rc), tr_("setting PTT off")))};
    }
  }
  m_holdVfoChanges = false;
  m_reversed = false;
  read_query_flags();
  if (!m_isDummy && has_function(RIG_FUNCTION_GET_LEVEL)) {
    auto const levels = static_cast<unsigned long long>(caps_int(RIG_CAPS_HAS_GET_LEVEL));
    auto const bit = [levels](int n) { return 0 != (levels & (1ull << n)); };
    m_readSMeter = m_readSMeter && (bit(30) || bit(26));
    m_readPowerMeter = m_readPowerMeter && bit(39);
    m_readRfPower = m_readRfPower && bit(12);
    m_readSwr = m_readSwr && bit(28);
  } else {
    m_readSMeter = m_readPowerMeter = m_readRfPower = m_readSwr = false;
  }
  m_splitPending = false;
  m_getVfoWorks = m_setVfoWorks = true;
  update_tuner(0 != tune_way());

  vfo_t vfo {RIG_VFO_A};
  int rc = rig_get_vfo(rig, &vfo);
  if (-RIG_ENIMPL == rc || -RIG_ENAVAIL == rc) {
    m_getVfoWorks = false;
    m_holdVfoChanges = 0 != (rig->state.vfo_list & RIG_VFO_B);
  } else {
    error_check(rc, tr_("getting current VFO"));
  }

  if (!m_isDummy && has_function(RIG_FUNCTION_SET_SPLIT_VFO)) {
    rmode_t mode {RIG_MODE_USB};
    if (!m_freqQueryWorks || (m_getVfoWorks && has_function(RIG_FUNCTION_GET_VFO))) {
      vfo_t current {RIG_VFO_A};
      if (m_getVfoWorks && has_function(RIG_FUNCTION_GET_VFO)) {
        error_check(rig_get_vfo(rig, &current), tr_("getting current VFO"));
      }
      m_reversed = RIG_VFO_B == current;
      if (m_modeQueryWorks && !(caps_int(RIG_CAPS_TARGETABLE_VFO) & RIG_TARGETABLE_MODE)) {
        pbwidth_t width;
        if (RIG_OK != rig_get_mode(rig, RIG_VFO_CURR, &mode, &width)) {
          m_modeQueryWorks = false;
          mode = RIG_MODE_USB;
        }
      }
    } else {
      read_other_vfo_at_start(mode);
    }
    update_mode(map_mode(mode));
  }
  m_splitPending = true;

  if (m_isDummy) {
    if (0.0 != s_dummyFrequency) {
      rig_set_freq(rig, RIG_VFO_CURR, s_dummyFrequency);
      update_rx_frequency(static_cast<Radio::Frequency>(std::llround(s_dummyFrequency)));
    }
    if (RIG_MODE_NONE != s_dummyMode) {
      rig_set_mode(rig, RIG_VFO_CURR, s_dummyMode, RIG_PASSBAND_NOCHANGE);
      update_mode(map_mode(s_dummyMode));
    }
  }
  int const code = probe_resolution();
  do_poll();
  return code;
}

void HamlibTransceiver::do_stop()
{
  auto const rig = m_rig.get();
  if (m_isDummy && rig) {
    freq_t f {0};
    if (RIG_OK == rig_get_freq(rig, RIG_VFO_CURR, &f) && std::isfinite(f) && f >= 0) {
      s_dummyFrequency = std::round(f);
    }
    if (m_modeQueryWorks) {
      rmode_t mode;
      pbwidth_t width;
      if (RIG_OK == rig_get_mode(rig, RIG_VFO_CURR, &mode, &width)) {
        s_dummyMode = mode;
      }
    }
  }
  if (rig) {
    rig_close(rig);
  }
}
