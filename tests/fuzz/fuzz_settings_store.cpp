// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the settings file as the program reads it, damaged on
// disk or edited by hand. Any bytes must read without a crash, without an
// allocation the bytes cannot back and without a long stall; what was read
// must write out as text that reads back whole, and that text, read and
// written once more, must settle.
//
// The program's own types stored in the file that live in the core library
// (working frequencies, stations, the region) are known here, so that their
// readers are driven too.

#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "core/frequencylist.h"
#include "core/iaruregions.h"
#include "core/metatypes.h"
#include "core/stationlist.h"
#include "settings/store/settings_store.h"
#include "settings/store/stored_value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
  static bool const ready = [] {
    register_core_types();
    for (auto const type :
         {qMetaTypeId<FrequencyList_v2::FrequencyItems>(), qMetaTypeId<StationList::Stations>(),
          qMetaTypeId<IARURegions::Region>()})
      stored_value::add_stored_type(type);
    return true;
  }();
  (void)ready;

  auto const bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
  auto const first = settings_store::read(bytes);
  for (auto const &damage : first.damaged)
    if (damage.why.isEmpty())
      __builtin_trap();

  auto const text = settings_store::write(first.values);
  auto const second = settings_store::read(text);
  if (!second.faults.isEmpty() || !second.damaged.isEmpty())
    __builtin_trap();
  // A value the library's own reader changes (a date and time in the old
  // form) settles after one more round.
  auto const again = settings_store::write(second.values);
  if (settings_store::write(settings_store::read(again).values) != again)
    __builtin_trap();
  return 0;
}
