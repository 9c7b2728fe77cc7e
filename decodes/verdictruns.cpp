// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodes/verdictruns.h"

#include "decodes/decodedtext.h"
#include "settings/configuration.h"

namespace phantom_decodes
{
  // The where mark is used only when country data has been loaded.
  Settings settingsFrom(Configuration const &config, bool countryDataLoaded,
                        QString const &ownBaseCall)
  {
    Settings s;
    s.gridMark = config.phantomDecodeGridMark();
    s.gridNoAnswer = config.phantomDecodeGridNoAnswer();
    s.roverMark = config.phantomDecodeRoverMark();
    s.roverNoAnswer = config.phantomDecodeRoverNoAnswer();
    s.portableMark = config.phantomDecodePortableMark();
    s.whereMark = config.phantomDecodeWhereMark() && countryDataLoaded;
    s.ownBaseCall = ownBaseCall;
    return s;
  }

  // Debug and non-standard decodes get no verdict. Hints and pipeline decodes are judged and
  // recorded, but not counted as fresh.
  void judgeFresh(DecodedText &d, Radio::Frequency dialFrequency, Settings const &settings,
                  Lookup const &lookup, Judge &judge)
  {
    if (d.isDebug() || d.isNonStd1() || d.isNonStd2()) {
      return;
    }
    bool const hint = d.isHint() || d.isPipeline();
    auto verdict = judgeMessage(messageField(d.string()), d.snr(), dialFrequency, settings, lookup);
    verdict.freshDecode = !hint;
    judge.recordFresh(verdict, d.timeInSeconds(), hint, settings);
    d.verdict = verdict;
  }

  Verdict windowVerdict(QString const &line, Radio::Frequency dialFrequency,
                        Settings const &settings, Lookup const &lookup, Judge const &judge)
  {
    auto const blank = line.indexOf(QLatin1Char(' '));
    // The line is cut before its trailing fields: 40 characters, or 49 when the first blank comes
    // at index 5 or later. The SNR is the second field, or 0 if that field is not a number.
    auto const cut = line.left((blank < 0 || blank < 5) ? 40 : 49);
    bool ok = false;
    auto snr = cut.simplified().section(QLatin1Char(' '), 1, 1).toInt(&ok);
    if (!ok) {
      snr = 0;
    }
    auto verdict = judgeMessage(messageField(cut), snr, dialFrequency, settings, lookup);
    verdict.freshDecode = false;
    // Grid findings go to the judge's memory even when the verdict is dropped below.
    if (verdict.reasons & reasonGrid) {
      judge.remembered(verdict, settings);
    }
    // A flagged line that does not parse as a standard message gets an empty verdict.
    if (verdict.reasons && !DecodedText {cut}.standardMessage) {
      return Verdict {};
    }
    return verdict;
  }
}
