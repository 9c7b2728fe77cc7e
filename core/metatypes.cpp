// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/metatypes.h"

#include <QDataStream>
#include <QItemEditorFactory>
#include <QMetaType>

#include "core/frequencydeltalineedit.h"
#include "core/frequencylineedit.h"
#include "core/frequencylist.h"
#include "core/iaruregions.h"
#include "core/modes.h"
#include "core/radio.h"
#include "core/stationlist.h"
#include "core/streamlist.h"

namespace
{
  // Radio::Frequencies is a plain QList<quint64>; give it the bounded list
  // reader rather than Qt's, which reserves whatever count the data claims.
  void save_frequencies(QDataStream &stream, const void *data)
  {
    // Writing uses Qt's own list operator; only reading goes through the bounded reader.
    stream << *static_cast<const Radio::Frequencies *>(data);
  }

  void load_frequencies(QDataStream &stream, void *data)
  {
    stream_list::read(stream, *static_cast<Radio::Frequencies *>(data));
  }

  void register_once()
  {
    qRegisterMetaType<Radio::Frequency>("Frequency");

    // The returned id lets this custom pair replace the default operators that
    // qRegisterMetaTypeStreamOperators would install.
    const int frequencies = qRegisterMetaType<Radio::Frequencies>("Frequencies");
    QMetaType::registerStreamOperators(frequencies, save_frequencies, load_frequencies);

    // The factory takes ownership of each creator.
    item_editor_factory()->registerEditor(qMetaTypeId<Radio::Frequency>(),
                                          new QStandardItemEditorCreator<FrequencyLineEdit>);

    qRegisterMetaType<Radio::FrequencyDelta>("FrequencyDelta");
    item_editor_factory()->registerEditor(qMetaTypeId<Radio::FrequencyDelta>(),
                                          new QStandardItemEditorCreator<FrequencyDeltaLineEdit>);

    // The names given here are the type names carried in variants and streams, so the v2 and older
    // list types are registered side by side under distinct names.
    qRegisterMetaTypeStreamOperators<FrequencyList_v2::Item>("Item_v2");
    qRegisterMetaTypeStreamOperators<FrequencyList_v2::FrequencyItems>("FrequencyItems_v2");
    qRegisterMetaTypeStreamOperators<FrequencyList::Item>("Item");
    qRegisterMetaTypeStreamOperators<FrequencyList::FrequencyItems>("FrequencyItems");

    qRegisterMetaTypeStreamOperators<StationList::Station>("Station");
    qRegisterMetaTypeStreamOperators<StationList::Stations>("Stations");

    qRegisterMetaTypeStreamOperators<IARURegions::Region>("IARURegions::Region");
    qRegisterMetaTypeStreamOperators<Modes::Mode>("Modes::Mode");
  }
}

void register_core_types()
{
  // A function-local static is initialised once, even when first calls run concurrently, so
  // register_once runs a single time; the comma expression only yields the flag.
  static const bool done = (register_once(), true);
  Q_UNUSED(done);
}

QItemEditorFactory *item_editor_factory()
{
  // Never deleted, so it stays valid for every delegate until the program ends.
  static QItemEditorFactory *const factory = new QItemEditorFactory;
  return factory;
}
