// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_RIG_TRANSCEIVERFACTORY_H
#define KOVA_RIG_TRANSCEIVERFACTORY_H

#include <memory>

#include <QMap>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "rig/emulatesplittransceiver.h"

class QDataStream;
class QThread;
class QVariant;
class Transceiver;

// Knows every radio the program can drive and describes how to reach it.
//
// The settings dialog owns the one factory of the run and is its only user;
// it lives in the GUI thread. The connection enumerations, the capability
// record and the parameter pack are needed before any driver exists (the
// settings store them), so they are defined here with the rig table.
class TransceiverFactory : public QObject
{
  Q_OBJECT

public:
  enum DataBits
  {
    seven_data_bits = 7,
    eight_data_bits,
    default_data_bits
  };
  Q_ENUM(DataBits)
  enum StopBits
  {
    one_stop_bit = 1,
    two_stop_bits,
    default_stop_bits
  };
  Q_ENUM(StopBits)
  enum Handshake
  {
    handshake_default,
    handshake_none,
    handshake_XonXoff,
    handshake_hardware
  };
  Q_ENUM(Handshake)
  enum PTTMethod
  {
    PTT_method_VOX,
    PTT_method_CAT,
    PTT_method_DTR,
    PTT_method_RTS
  };
  Q_ENUM(PTTMethod)
  enum TXAudioSource
  {
    TX_audio_source_front,
    TX_audio_source_rear
  };
  Q_ENUM(TXAudioSource)
  enum SplitMode
  {
    split_mode_none,
    split_mode_rig,
    split_mode_emulate
  };
  Q_ENUM(SplitMode)

  // Bits of the poll word above the interval. Bits 21 and 23-31 are unused.
  enum PollOption : quint32
  {
    s_meter = 1u << 16,        // read the S-meter
    output_power = 1u << 17,   // read output power and SWR
    rig_power = 1u << 18,      // switch the radio on when the link opens
    rig_power_off = 1u << 19,  // switch it off when the link closes
    tci_audio = 1u << 20,      // audio over TCI, TCI clients only
    ptt_share = 1u << 22,      // let other programs share the PTT port
  };
  // Bits 0-15: the poll interval in seconds, 0 meaning every 500 ms.
  static constexpr quint32 poll_interval_bits {0xffffu};

  // Port kinds of Capabilities::port_type.
  enum PortType
  {
    port_none,
    port_serial,
    port_network,
    port_usb,
    port_tci
  };

  // One row of the rig table. A default record stands for an unknown name.
  struct Capabilities
  {
    qint32 model_number {0};
    qint32 port_type {port_none};
    bool has_CAT_PTT {false};
    bool has_CAT_PTT_mic_data {false};
    bool has_CAT_indirect_serial_PTT {false};
    bool asynchronous {false};
  };

  // Rig name to capabilities, iterated in ascending name order.
  using Transceivers = QMap<QString, Capabilities>;

  // Model numbers of the program's own network drivers.
  static constexpr qint32 tci_rx1_model {99900};
  static constexpr qint32 tci_rx2_model {99901};
  static constexpr qint32 dx_lab_model {99902};
  static constexpr qint32 hrd_model {99903};

  // Everything needed to build and open one rig. Only the port field that
  // matches the rig's port type is used; the others keep the values the
  // operator last gave them so that switching rigs loses no port.
  struct ParameterPack
  {
    QString rig_name;
    QString serial_port;
    QString network_port;
    QString usb_port;
    QString tci_port;
    qint32 baud {0};
    DataBits data_bits {default_data_bits};
    StopBits stop_bits {default_stop_bits};
    Handshake handshake {handshake_default};
    bool force_dtr {false};
    bool dtr_high {false};
    bool force_rts {false};
    bool rts_high {false};
    PTTMethod ptt_type {PTT_method_VOX};
    TXAudioSource audio_source {TX_audio_source_front};
    SplitMode split_mode {split_mode_none};
    QString ptt_port;           // empty or "None": no PTT port
    quint32 poll_interval {0};  // interval in poll_interval_bits, PollOption flags above

    quint32 poll_seconds() const { return poll_interval & poll_interval_bits; }
    bool has(PollOption option) const { return poll_interval & option; }
  };

  // The name of the no-rig choice.
  static char const *const basic_transceiver_name_;

  explicit TransceiverFactory(QObject *parent = nullptr);
  ~TransceiverFactory() override;

  Transceivers const &supported_transceivers() const { return m_transceivers; }

  // Questions the radio page asks about a rig name; an unknown name answers
  // as an empty row.
  qint32 CAT_port_type(QString const &name) const;
  bool has_CAT_PTT(QString const &name) const;
  bool has_CAT_PTT_mic_data(QString const &name) const;
  bool has_CAT_indirect_serial_PTT(QString const &name) const;
  bool has_asynchronous_CAT(QString const &name) const;

  // Builds the rig for params: the driver, a PTT-only inner rig for the
  // network drivers when PTT is not by CAT, the split emulation wrapper when
  // asked, each moved into target_thread (unless null). Throws the driver's
  // error when it cannot be built; nothing is left behind then.
  std::unique_ptr<Transceiver> create(ParameterPack const &, QThread *target_thread) const;

  // Cleared by the settings when the rig thread did not stop in time, so
  // that back ends an abandoned driver may still use stay registered.
  void set_unregister_on_destruction(bool on) { m_unregister = on; }
  bool unregister_on_destruction() const { return m_unregister; }

private:
  Transceivers m_transceivers;
  bool m_unregister {true};
  // What split emulation left unfinished on the radio, carried from one rig
  // to the next one made for the same parameters (see create).
  mutable std::shared_ptr<EmulateSplitTransceiver::UnfinishedReturn> m_unfinishedReturn;
  mutable ParameterPack m_unfinishedReturnParams;
};

bool operator==(TransceiverFactory::ParameterPack const &,
                TransceiverFactory::ParameterPack const &);
bool operator!=(TransceiverFactory::ParameterPack const &,
                TransceiverFactory::ParameterPack const &);

// Each enumeration streams by enumerator name; a missing or unknown name
// reads as its first enumerator.
#define KOVA_RIG_ENUM_OPERATORS(E)                                                                 \
  QString enum_to_qstring(TransceiverFactory::E);                                                  \
  QDataStream &operator<<(QDataStream &, TransceiverFactory::E);                                   \
  QDataStream &operator>>(QDataStream &, TransceiverFactory::E &);

KOVA_RIG_ENUM_OPERATORS(DataBits)
KOVA_RIG_ENUM_OPERATORS(StopBits)
KOVA_RIG_ENUM_OPERATORS(Handshake)
KOVA_RIG_ENUM_OPERATORS(PTTMethod)
KOVA_RIG_ENUM_OPERATORS(TXAudioSource)
KOVA_RIG_ENUM_OPERATORS(SplitMode)

#undef KOVA_RIG_ENUM_OPERATORS

// Registers the rig's value types with the meta-type system under their
// qualified names, with the stream operators of the six connection
// enumerations, so that queued connections and settings can carry them.
void register_rig_types();

#endif
