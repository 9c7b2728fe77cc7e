// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/metatypes.h"

#include <QDataStream>
#include <QList>
#include <QMetaType>
#include <QVariant>

#include "audio/audiodevice.h"
#include "audio/modulator.h"
#include "core/frequencylist.h"
#include "core/iaruregions.h"
#include "core/metatypes.h"
#include "core/stationlist.h"
#include "rig/transceiverfactory.h"
#include "settings/configuration.h"
#include "settings/enums.h"
#include "settings/store/stored_value.h"

namespace
{
  // A damaged list reads as the rows before the damage. The loaders below
  // note each damaged list they produce, so that whoever takes the value
  // from the settings can tell it from a short list. GUI thread only, like
  // the settings.
  QList<QVariant> &damaged_lists()
  {
    static QList<QVariant> lists;
    return lists;
  }

  template <typename List>
  void save_list(QDataStream &stream, void const *data)
  {
    stream << *static_cast<List const *>(data);
  }

  template <typename List>
  void load_list(QDataStream &stream, void *data)
  {
    auto &list = *static_cast<List *>(data);
    stream >> list;
    if (stream.status() != QDataStream::Ok)
      damaged_lists() << QVariant::fromValue(list);
  }

  template <typename List>
  void register_checked_list()
  {
    QMetaType::registerStreamOperators(qMetaTypeId<List>(), &save_list<List>, &load_list<List>);
  }
}

void register_types()
{
  register_core_types();

  qRegisterMetaType<AudioDevice::Channel>("AudioDevice::Channel");
  // Crosses from the "Audio" thread to the window in a queued signal.
  qRegisterMetaType<Modulator::ModulatorState>("Modulator::ModulatorState");

  qRegisterMetaType<Configuration::DataMode>("Configuration::DataMode");
  qRegisterMetaTypeStreamOperators<Configuration::DataMode>("Configuration::DataMode");
  qRegisterMetaType<Configuration::Type2MsgGen>("Configuration::Type2MsgGen");
  qRegisterMetaTypeStreamOperators<Configuration::Type2MsgGen>("Configuration::Type2MsgGen");

  register_rig_types();

  // The waterfall palette's colour list ("Colours") is a type of the widgets
  // library, above this one: main registers it with register_widget_types().

  register_checked_list<FrequencyList_v2::FrequencyItems>();
  register_checked_list<StationList::Stations>();

  // What the settings file may hold by name; every other type in it is
  // damage.
  for (auto const type :
       {qMetaTypeId<FrequencyList_v2::FrequencyItems>(), qMetaTypeId<StationList::Stations>(),
        qMetaTypeId<IARURegions::Region>(), qMetaTypeId<Configuration::DataMode>(),
        qMetaTypeId<Configuration::Type2MsgGen>(), qMetaTypeId<TransceiverFactory::DataBits>(),
        qMetaTypeId<TransceiverFactory::StopBits>(), qMetaTypeId<TransceiverFactory::Handshake>(),
        qMetaTypeId<TransceiverFactory::PTTMethod>(),
        qMetaTypeId<TransceiverFactory::TXAudioSource>(),
        qMetaTypeId<TransceiverFactory::SplitMode>()})
    stored_value::add_stored_type(type);
}

namespace stored_lists
{
  int damaged_count()
  {
    return damaged_lists().size();
  }

  void note_damaged(QVariant const &value)
  {
    damaged_lists() << value;
  }

  bool was_damaged(QVariant const &value)
  {
    for (auto const &damaged : damaged_lists()) {
      if (damaged.userType() != value.userType())
        continue;
      if (value.userType() == qMetaTypeId<FrequencyList_v2::FrequencyItems>() &&
          damaged.value<FrequencyList_v2::FrequencyItems>() ==
              value.value<FrequencyList_v2::FrequencyItems>())
        return true;
      if (value.userType() == qMetaTypeId<StationList::Stations>() &&
          damaged.value<StationList::Stations>() == value.value<StationList::Stations>())
        return true;
    }
    return false;
  }
}
