// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/transceiverfactory.h"

#include <QDataStream>
#include <QMetaType>
#include <QThread>

#include "rig/dxlabsuitecommandertransceiver.h"
#include "rig/emulatesplittransceiver.h"
#include "rig/enum_names.h"
#include "rig/hamlibtransceiver.h"
#include "rig/hrdtransceiver.h"
#include "rig/tcitransceiver.h"
#include "rig/transceiver.h"

// The rig table is filled here. Hamlib adds its own rows first. Each network driver then adds its
// rows under the fixed model number it is given, and create() later switches on those numbers to
// pick the driver.
char const *const TransceiverFactory::basic_transceiver_name_ {"None"};

TransceiverFactory::TransceiverFactory(QObject *parent)
  : QObject {parent}
{
  HamlibTransceiver::register_transceivers(&m_transceivers);
  TCITransceiver::register_transceivers(&m_transceivers, tci_rx1_model, tci_rx2_model);
  DXLabSuiteCommanderTransceiver::register_transceivers(&m_transceivers, dx_lab_model);
  HRDTransceiver::register_transceivers(&m_transceivers, hrd_model);
}

TransceiverFactory::~TransceiverFactory()
{
  // Only Hamlib has an unregister step here; the network drivers registered above keep nothing to
  // undo.
  HamlibTransceiver::unregister_transceivers(m_unregister);
}

std::unique_ptr<Transceiver> TransceiverFactory::create(ParameterPack const &params,
                                                        QThread *target_thread) const
{
  // Each object is moved as soon as it exists: the inner PTT rig, the driver and the split wrapper
  // each get their own call. A null target_thread leaves them in the calling thread.
  auto move = [target_thread](QObject *object) {
    if (target_thread) {
      object->moveToThread(target_thread);
    }
  };
  std::unique_ptr<Transceiver> result;
  // An unknown rig name gives the default Capabilities with model_number 0. That falls into the
  // default branch and reaches HamlibTransceiver as model 0.
  auto const model = m_transceivers.value(params.rig_name).model_number;
  switch (model) {
  case tci_rx1_model:
  case tci_rx2_model:
    // The first TCI model selects receiver "0" and the second selects "1". The poll word keeps its
    // option bits through the int cast because only bits up to 22 are used. For example, 15 s with
    // s_meter is 0x1000F, which is 65551.
    result = std::make_unique<TCITransceiver>(nullptr, tci_rx1_model == model ? "0" : "1",
                                              params.tci_port, PTT_method_CAT == params.ptt_type,
                                              static_cast<int>(params.poll_interval));
    move(result.get());
    break;
  case dx_lab_model: {
    std::unique_ptr<TransceiverBase> ptt_rig;
    // With PTT by CAT, ptt_rig stays null and the network driver keys over its own link. Otherwise
    // a Hamlib rig built only from the PTT method and port does the keying, and the outer driver
    // takes ownership of it.
    if (PTT_method_CAT != params.ptt_type) {
      ptt_rig = std::make_unique<HamlibTransceiver>(params.ptt_type, params.ptt_port);
      move(ptt_rig.get());
    }
    result = std::make_unique<DXLabSuiteCommanderTransceiver>(
        std::move(ptt_rig), params.network_port, PTT_method_CAT == params.ptt_type,
        static_cast<int>(params.poll_interval));
    move(result.get());
    break;
  }
  case hrd_model: {
    std::unique_ptr<TransceiverBase> ptt_rig;
    // This is the same inner PTT rig as for the DX Lab driver; HRD additionally takes the transmit
    // audio source.
    if (PTT_method_CAT != params.ptt_type) {
      ptt_rig = std::make_unique<HamlibTransceiver>(params.ptt_type, params.ptt_port);
      move(ptt_rig.get());
    }
    result = std::make_unique<HRDTransceiver>(
        std::move(ptt_rig), params.network_port, PTT_method_CAT == params.ptt_type,
        params.audio_source, static_cast<int>(params.poll_interval));
    move(result.get());
    break;
  }
  default:
    // Every model that is not one of the program's network drivers goes to Hamlib with the whole
    // parameter pack.
    result = std::make_unique<HamlibTransceiver>(static_cast<unsigned>(model), params);
    move(result.get());
    break;
  }
  // Both members used here are mutable, which lets this const method keep the unfinished-return
  // record between calls.
  if (split_mode_emulate == params.split_mode) {
    // A return to receive that a lost link cut short goes on with the next
    // rig for the same radio, never with another.
    if (!m_unfinishedReturn || params != m_unfinishedReturnParams) {
      // The old record stays alive for as long as the previous rig's wrapper still holds its
      // shared pointer. Only new rigs get the fresh record.
      m_unfinishedReturn = std::make_shared<EmulateSplitTransceiver::UnfinishedReturn>();
      m_unfinishedReturnParams = params;
    }
    result = std::make_unique<EmulateSplitTransceiver>(std::move(result), m_unfinishedReturn);
    move(result.get());
  } else {
    // Nothing carries over without emulation. A later emulated rig, even with equal parameters,
    // starts from a fresh record because the pointer is now null.
    m_unfinishedReturn.reset();
  }
  return result;
}

qint32 TransceiverFactory::CAT_port_type(QString const &name) const
{
  // An unknown name yields port_none from the default record.
  return m_transceivers.value(name).port_type;
}

bool TransceiverFactory::has_CAT_PTT(QString const &name) const
{
  if (!m_transceivers.contains(name)) {
    return false;
  }
  // The test model_number >= tci_rx1_model covers all four network models, 99900 to 99903. For
  // example, hrd_model answers true even when its row says has_CAT_PTT is false.
  auto const &caps = m_transceivers[name];
  // The program's own network drivers always key PTT over their link.
  return caps.has_CAT_PTT || caps.model_number >= tci_rx1_model;
}

bool TransceiverFactory::has_CAT_PTT_mic_data(QString const &name) const
{
  return m_transceivers.value(name).has_CAT_PTT_mic_data;
}

bool TransceiverFactory::has_CAT_indirect_serial_PTT(QString const &name) const
{
  return m_transceivers.value(name).has_CAT_indirect_serial_PTT;
}

bool TransceiverFactory::has_asynchronous_CAT(QString const &name) const
{
  return m_transceivers.value(name).asynchronous;
}

bool operator==(TransceiverFactory::ParameterPack const &lhs,
                TransceiverFactory::ParameterPack const &rhs)
{
  // Every field takes part, including the port fields the rig does not use. So create() treats an
  // edit to, say, serial_port while a network rig is chosen as a different radio and drops the
  // unfinished return.
  return lhs.rig_name == rhs.rig_name && lhs.serial_port == rhs.serial_port &&
         lhs.network_port == rhs.network_port && lhs.usb_port == rhs.usb_port &&
         lhs.tci_port == rhs.tci_port && lhs.baud == rhs.baud && lhs.data_bits == rhs.data_bits &&
         lhs.stop_bits == rhs.stop_bits && lhs.handshake == rhs.handshake &&
         lhs.force_dtr == rhs.force_dtr && lhs.dtr_high == rhs.dtr_high &&
         lhs.force_rts == rhs.force_rts && lhs.rts_high == rhs.rts_high &&
         lhs.ptt_type == rhs.ptt_type && lhs.audio_source == rhs.audio_source &&
         lhs.split_mode == rhs.split_mode && lhs.ptt_port == rhs.ptt_port &&
         lhs.poll_interval == rhs.poll_interval;
}

bool operator!=(TransceiverFactory::ParameterPack const &lhs,
                TransceiverFactory::ParameterPack const &rhs)
{
  return !(lhs == rhs);
}

// This expands to the definitions of the three functions the header declares for each enumeration,
// all delegating to enum_names.
#define KOVA_RIG_ENUM_OPERATORS(E)                                                                 \
  QString enum_to_qstring(TransceiverFactory::E value)                                             \
  {                                                                                                \
    return enum_names::to_qstring(value);                                                          \
  }                                                                                                \
  QDataStream &operator<<(QDataStream &os, TransceiverFactory::E value)                            \
  {                                                                                                \
    return enum_names::write(os, value);                                                           \
  }                                                                                                \
  QDataStream &operator>>(QDataStream &is, TransceiverFactory::E &value)                           \
  {                                                                                                \
    return enum_names::read(is, value);                                                            \
  }

KOVA_RIG_ENUM_OPERATORS(DataBits)
KOVA_RIG_ENUM_OPERATORS(StopBits)
KOVA_RIG_ENUM_OPERATORS(Handshake)
KOVA_RIG_ENUM_OPERATORS(PTTMethod)
KOVA_RIG_ENUM_OPERATORS(TXAudioSource)
KOVA_RIG_ENUM_OPERATORS(SplitMode)

#undef KOVA_RIG_ENUM_OPERATORS

namespace
{
  // The meta type and its stream operators are registered under the same name, so a QVariant
  // holding the enumeration can be written to and read from settings through the operators defined
  // above.
  template <typename E>
  void register_streamed(char const *name)
  {
    qRegisterMetaType<E>(name);
    qRegisterMetaTypeStreamOperators<E>(name);
  }
}

void register_rig_types()
{
  // These two get only a meta type, with no stream operators. They can travel through queued
  // connections but are not streamed.
  qRegisterMetaType<Transceiver::TransceiverState>("Transceiver::TransceiverState");
  qRegisterMetaType<Transceiver::MODE>("Transceiver::MODE");
  register_streamed<TransceiverFactory::DataBits>("TransceiverFactory::DataBits");
  register_streamed<TransceiverFactory::StopBits>("TransceiverFactory::StopBits");
  register_streamed<TransceiverFactory::Handshake>("TransceiverFactory::Handshake");
  register_streamed<TransceiverFactory::PTTMethod>("TransceiverFactory::PTTMethod");
  register_streamed<TransceiverFactory::TXAudioSource>("TransceiverFactory::TXAudioSource");
  register_streamed<TransceiverFactory::SplitMode>("TransceiverFactory::SplitMode");
}
