// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_COUNTRYNAMES_H
#define KOVA_LOGBOOK_COUNTRYNAMES_H

// The built-in display names of the DXCC entities: each cty.dat entity name
// with the (often shorter) name shown for it, which is also the source text
// of its translation in the context "CountryDat". The first row, "where?",
// names the entity of a call that matches nothing.
namespace country_names
{
  struct Row
  {
    const char *ctyName;
    const char *displayName;
  };

  extern const Row rows[];
  extern const int rowCount;
}

#endif
