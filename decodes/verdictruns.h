// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_DECODES_VERDICTRUNS_H
#define KOVA_DECODES_VERDICTRUNS_H

#include "decodes/phantom_decodes.h"

class Configuration;
class DecodedText;

// The two places the doubt rules run: each fresh decoder line (which also
// teaches the memory) and a line already shown in a pane (which only reads
// it). The window's own state comes in as arguments.
namespace phantom_decodes
{
  // The switches as the settings hold them now; the country rule needs
  // country data, so it stays off until some is loaded.
  Settings settingsFrom(Configuration const &, bool countryDataLoaded, QString const &ownBaseCall);

  // Judges a decoder line in place (its `verdict`); diagnostic and
  // non-standard lines keep the empty verdict.
  void judgeFresh(DecodedText &, Radio::Frequency dialFrequency, Settings const &, Lookup const &,
                  Judge &);

  // The verdict of a pane line; the pane's own additions after the decoder's
  // columns are ignored.
  Verdict windowVerdict(QString const &line, Radio::Frequency dialFrequency, Settings const &,
                        Lookup const &, Judge const &);
}

#endif
