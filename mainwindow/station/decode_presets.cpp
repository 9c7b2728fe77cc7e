// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/decode_presets.h"

#include <algorithm>

namespace decode_presets
{
  int ft8_ensemble_members(int t)
  {
    // t = 2 or less gives 0, 3 to 5 give 1, 6 to 11 give 2, and 12 or more give 3.
    return t > 11 ? 3 : t > 5 ? 2 : t > 2 ? 1 : 0;
  }

  namespace
  {
    // One column of the FT8 table, before the thread rules.
    struct Ft8Column
    {
      bool swl;
      int cycles;
      int swlCycles;
      int sensitivity;
      bool altPassWithThreads;
      char ensemble;  // '0' none, '8' one member with eight threads, 'E' by threads
      bool bgWithThreads;
      bool bgSwl;
      int bgCycles;
      bool bgAltPassWithThreads;
      int bgEnsemble;
      int bgClassic;
      int receiveEnsemble;  // as ensemble, with 'A' (-1) for automatic
    };

    // Rows are the presets 0 to 7 in Ft8Preset order; the ensemble and receiveEnsemble columns
    // hold rule characters that members() turns into counts for t.
    Ft8Column const ft8_columns[] = {
        {false, 3, 3, 1, false, '0', false, true, 3, true, -1, 6, '0'},
        {false, 5, 3, 2, false, '0', false, true, 3, true, -1, 6, '0'},
        {false, 5, 3, 2, false, '8', false, true, 3, true, -1, 6, '8'},
        {false, 5, 3, 2, false, '8', true, false, 6, false, 2, 0, '8'},
        {true, 3, 5, 1, true, 'E', false, true, 3, true, -1, 6, 'A'},
        {true, 3, 4, 1, false, '8', true, true, 3, true, 5, 6, '8'},
        {true, 3, 4, 1, false, '8', true, true, 3, true, -1, 6, '8'},
        {false, 5, 3, 2, false, '0', true, true, 3, true, -1, 6, '0'},
    };

    Ft8Column const &ft8_column(int preset)
    {
      // Any number outside 0 to 7 reads row 0, Default's.
      return ft8_columns[preset >= 0 && preset <= 7 ? preset : 0];
    }

    int members(char rule, int t)
    {
      switch (rule) {
      case '8':
        // One member only above seven threads: t = 8 gives 1, t = 7 gives 0.
        return t > 7 ? 1 : 0;
      case 'E':
        return ft8_ensemble_members(t);
      case 'A':
        // The automatic setting, whatever t is.
        return -1;
      default:
        return 0;
      }
    }

    bool ft8_matches(Ft8Recipe const &live, Ft8Recipe const &p)
    {
      // These fields must match in every case; the cycle count is compared only for the side in
      // force, so the inactive count may differ.
      if (live.swl != p.swl || live.sensitivity != p.sensitivity || live.altPass != p.altPass ||
          live.rxfRange != p.rxfRange || live.deepOsd != p.deepOsd ||
          live.twoSlicings != p.twoSlicings || live.ensemble != p.ensemble ||
          live.bgEnabled != p.bgEnabled)
        return false;
      if (live.swl ? live.swlCycles != p.swlCycles : live.cycles != p.cycles)
        return false;
      // With the background off, none of its fields take part in the match.
      if (!live.bgEnabled)
        return true;
      if (live.bgSwl != p.bgSwl)
        return false;
      if (live.bgSwl ? live.bgSwlCycles != p.bgSwlCycles : live.bgCycles != p.bgCycles)
        return false;
      return live.bgAltPass == p.bgAltPass && live.bgSensitivity == p.bgSensitivity &&
             live.bgRxfRange == p.bgRxfRange && live.bgDeepOsd == p.bgDeepOsd &&
             live.bgTwoSlicings == p.bgTwoSlicings && live.bgEnsemble == p.bgEnsemble &&
             live.bgClassic == p.bgClassic;
    }
  }

  Ft8Recipe ft8_recipe(int preset, int t)
  {
    auto const &c = ft8_column(preset);
    Ft8Recipe r;
    r.swl = c.swl;
    r.cycles = c.cycles;
    r.swlCycles = c.swlCycles;
    r.sensitivity = c.sensitivity;
    // The range and the background's sensitivity, range and SWL cycles are the same for every
    // preset.
    r.rxfRange = 2;
    // The alt pass and the background need more than one thread: at t = 1 even row 3, whose
    // background is otherwise on, has it off.
    r.altPass = c.altPassWithThreads && t > 1;
    r.ensemble = members(c.ensemble, t);
    r.bgEnabled = c.bgWithThreads && t > 1;
    r.bgSwl = c.bgSwl;
    r.bgCycles = c.bgCycles;
    r.bgSwlCycles = 5;
    r.bgSensitivity = 1;
    r.bgRxfRange = 2;
    r.bgAltPass = c.bgAltPassWithThreads && t > 1;
    r.bgEnsemble = c.bgEnsemble;
    r.bgClassic = c.bgClassic;
    return r;
  }

  int ft8_receive_ensemble(int preset, int t)
  {
    return members(ft8_column(preset).receiveEnsemble, t);
  }

  int ft8_resolved_ensemble(int setting, int t)
  {
    if (setting == -2)
      return -2;
    if (setting < 0)
      return ft8_ensemble_members(t);
    return std::min(setting, 5);
  }

  // The lowest number wins when recipes coincide: at t = 1 rows 1, 2, 3 and 7 all give cycles 5,
  // sensitivity 2, no ensemble and no background, so ft8_max_efficiency is answered.
  int ft8_preset_of(Ft8Recipe const &live, int t)
  {
    for (int preset = ft8_default; preset <= ft8_pipeline_run; ++preset)
      if (ft8_matches(live, ft8_recipe(preset, t)))
        return preset;
    return ft8_custom;
  }

  int receive_members(int t)
  {
    // For example t = 7 gives 3, t = 3 gives 1 and t = 2 gives 0.
    return t >= 12 ? 6 : t >= 8 ? 4 : t >= 6 ? 3 : t >= 4 ? 2 : t == 3 ? 1 : 0;
  }

  int background_members(int t)
  {
    // From t = 3 to 7 the background has three members, while receive has fewer below 6.
    return t >= 12 ? 6 : t >= 8 ? 4 : t >= 3 ? 3 : 0;
  }

  namespace
  {
    // depth, ensemble, background ensemble, extras, sensitivities, background on.
    Ft4Recipe make(int depth, int ensemble, int bgEnsemble, bool extras, int sensitivity,
                   bool bgEnabled)
    {
      Ft4Recipe r;
      r.depth = depth;
      r.ensemble = ensemble;
      r.bgEnsemble = bgEnsemble;
      // One extras flag sets all three background extras together, and one sensitivity sets both
      // sides.
      r.bgDeepOsd = r.bgAltPass = r.bgResidual = extras;
      r.sensitivity = r.bgSensitivity = sensitivity;
      r.bgEnabled = bgEnabled;
      return r;
    }

    int resolved_receive(int ensemble, int t)
    {
      if (ensemble == -2)
        return -2;
      if (ensemble == -1)
        return receive_members(t);
      // The budget value -2 is kept; any other value outside 0 to 6 counts as 0.
      return ensemble >= 0 && ensemble <= 6 ? ensemble : 0;
    }

    int resolved_background(int ensemble, int t)
    {
      // Unlike the receive side, -2 is not kept here and resolves to 0.
      if (ensemble == -1)
        return background_members(t);
      return ensemble >= 0 && ensemble <= 6 ? ensemble : 0;
    }

    bool same_resolved(Ft4Recipe const &a, Ft4Recipe const &b, int t)
    {
      // The ensembles are compared after resolving at t, so an automatic -1 equals the explicit
      // member count for that t.
      return a.depth == b.depth && a.altPass == b.altPass &&
             resolved_receive(a.ensemble, t) == resolved_receive(b.ensemble, t) &&
             a.deepOsd == b.deepOsd &&
             resolved_background(a.bgEnsemble, t) == resolved_background(b.bgEnsemble, t) &&
             a.bgDepth == b.bgDepth && a.bgDeepOsd == b.bgDeepOsd && a.bgAltPass == b.bgAltPass &&
             a.bgTwoSlicings == b.bgTwoSlicings && a.sensitivity == b.sensitivity &&
             a.bgResidual == b.bgResidual && a.bgSensitivity == b.bgSensitivity &&
             a.twoSlicings == b.twoSlicings && a.bgEnabled == b.bgEnabled &&
             a.rxfRange == b.rxfRange && a.bgRxfRange == b.bgRxfRange;
    }
  }

  Ft4Recipe ft4_recipe(int preset)
  {
    switch (preset) {
    case ft4_fast:
      return make(1, 0, 0, false, 0, false);
    case ft4_best_power:
      return make(3, 0, 3, false, 0, true);
    case ft4_recommended:
      return make(3, 0, -1, true, 0, true);
    case ft4_max_decodes:
      return make(3, -1, -1, true, 0, true);
    case ft4_max_effort:
      return make(3, -2, 6, true, 1, true);
    default:
      return make(3, 0, 0, false, 0, false);
    }
  }

  int ft4_margin(int preset)
  {
    return preset == ft4_max_effort ? 5 : 10;
  }

  Ft4Recipe ft2_recipe(int preset)
  {
    switch (preset) {
    case ft2_fast:
      return make(1, 0, 0, false, 0, false);
    case ft2_recommended:
      return make(3, 0, 3, true, 0, true);
    case ft2_max_effort:
      return make(3, -2, 6, true, 1, true);
    default:
      return make(3, 0, 0, false, 0, false);
    }
  }

  int ft2_margin(int preset)
  {
    return preset == ft2_max_effort ? 3 : 5;
  }

  int ft2_preset_of(Ft4Recipe const &live, int t)
  {
    // Tried in preset order, so Fast is checked before Default.
    for (int preset = ft2_fast; preset <= ft2_max_effort; ++preset)
      if (same_resolved(live, ft2_recipe(preset), t))
        return preset;
    return ft2_custom;
  }

  int ft4_preset_of(Ft4Recipe const &live, int t)
  {
    int const r = resolved_receive(live.ensemble, t);
    int const s = resolved_background(live.bgEnsemble, t);
    // The background counted by the members it adds above the receive ones.
    int const x = r == -2 ? s + 100 : r < s ? s - r : 0;
    // These are the receive-side values make() leaves at their defaults for every preset.
    bool const plain = live.twoSlicings && !live.deepOsd && live.rxfRange == 2;
    // No FT4 preset has the receive alt pass, so it always means custom.
    if (live.altPass)
      return ft4_custom;
    if (live.depth == 1)
      return plain && live.sensitivity == 0 && r == 0 && !live.bgEnabled ? ft4_fast : ft4_custom;
    if (live.depth != 3)
      return ft4_custom;
    // Depth 3 with the receive side plain and idle and no background is Default.
    if (plain && live.sensitivity == 0 && r == 0 && !live.bgEnabled)
      return ft4_default;
    if (!(plain && live.bgEnabled && live.bgRxfRange == 2 && live.bgDepth == 3 &&
          live.bgTwoSlicings))
      return ft4_custom;
    auto const extras = [&live](bool on) {
      return live.bgDeepOsd == on && live.bgAltPass == on && live.bgResidual == on;
    };
    int const gRx = receive_members(t);
    int const gBg = background_members(t);
    if (live.sensitivity == 0 && live.bgSensitivity == 0) {
      // Best power needs exactly three background members above the receive ones, whatever t is.
      if (r == 0 && x == 3 && extras(false))
        return ft4_best_power;
      if (r == 0 && x == gBg && extras(true))
        return ft4_recommended;
      // At t = 8, gRx = 4 and gBg = 4, so Max decodes needs four receive members and none added,
      // while Recommended needs x = 4 with receive off.
      if (r == gRx && x == std::max(gBg - gRx, 0) && extras(true))
        return ft4_max_decodes;
    }
    // Only a budget receive with six background members gives x = 106.
    if (live.sensitivity == 1 && live.bgSensitivity == 1 && r == -2 && x == 106 && extras(true))
      return ft4_max_effort;
    return ft4_custom;
  }
}

namespace decode_presets
{
  bool preset_mode(QString const &mode)
  {
    return mode == QLatin1String("FT8") || mode == QLatin1String("FT4") ||
           mode == QLatin1String("FT2");
  }

  namespace
  {
    struct Identity
    {
      char letter;
      char const *colour;  // null for none
      char const *gain;    // null for none
    };

    // By preset number, the custom one last.
    Identity const ft8_identity[] = {{'3', nullptr, nullptr},
                                     {'P', "#8d99ae", "+11.3 %, 0.4 s"},
                                     {'V', "#f57c00", "+16.6 %, 1.1 s"},
                                     {'R', "#3cb043", "+25.1 %, 5.3 s"},
                                     {'E', nullptr, nullptr},
                                     {'B', "#2f6fd6", "+27.2 %, 12.7 s"},
                                     {'M', "#d32f2f", "+27.5 %, 14.0 s"},
                                     {'O', "#8e44ad", "+28.0 %, 13.3 s"},
                                     {'C', nullptr, nullptr}};
    Identity const ft4_identity[] = {{'F', nullptr, nullptr},
                                     {'4', nullptr, nullptr},
                                     {'P', "#8d99ae", "+4.5 %, 0.12 s"},
                                     {'R', "#3cb043", "+8.0 %, 0.12 s"},
                                     {'O', "#2f6fd6", "+7.9 %, 0.55 s"},
                                     {'M', "#d32f2f", "+8.4 %, 0.69 s"},
                                     {'C', nullptr, nullptr}};
    Identity const ft2_identity[] = {{'F', "#8d99ae", nullptr},
                                     {'D', "#8d99ae", nullptr},
                                     {'R', "#3cb043", "+7.4 % crowded, 0.10 s"},
                                     {'M', "#d32f2f", "+12.5 % crowded, 0.56 s"},
                                     {'C', nullptr, nullptr}};

    // The identity of a preset of the mode's family; FT8's for every mode
    // without presets of its own. Numbers outside the family are custom.
    Identity const &identity(QString const &mode, int preset)
    {
      // Any number outside 0 to custom - 1, negatives included, reads the table's last row, the
      // custom one.
      auto pick = [preset](Identity const *table, int custom) -> Identity const & {
        return table[preset >= 0 && preset < custom ? preset : custom];
      };
      if (mode == QLatin1String("FT4"))
        return pick(ft4_identity, ft4_custom);
      if (mode == QLatin1String("FT2"))
        return pick(ft2_identity, ft2_custom);
      // Every other mode, not just FT8, reads the FT8 table.
      return pick(ft8_identity, ft8_custom);
    }

    int custom_of(QString const &mode)
    {
      if (mode == QLatin1String("FT4"))
        return ft4_custom;
      // FT2 takes its own custom number; every other mode takes FT8's.
      return mode == QLatin1String("FT2") ? int {ft2_custom} : int {ft8_custom};
    }
  }

  QString preset_colour(QString const &mode, int preset)
  {
    auto const *colour = identity(mode, preset).colour;
    return colour ? QString::fromLatin1(colour) : QString {};
  }

  QChar preset_letter(QString const &mode, int preset)
  {
    // Custom and out-of-range numbers give a null character, even though each table's custom row
    // has a letter.
    if (preset < 0 || preset >= custom_of(mode))
      return {};
    return QLatin1Char(identity(mode, preset).letter);
  }

  QString preset_gain(QString const &mode, int preset)
  {
    auto const *gain = identity(mode, preset).gain;
    // Gain texts are read as UTF-8; the colours above are Latin-1.
    return gain ? QString::fromUtf8(gain) : QString {};
  }

  QString entry_head(QString const &text)
  {
    int cut = -1;
    for (auto const &separator :
         {QStringLiteral(": "), QStringLiteral(", "), QStringLiteral("\uff1a"),
          QStringLiteral("\uff0c"), QStringLiteral("\u3001")}) {
      // The search starts at 1, so a separator at position 0 never cuts and a leading ": " stays
      // in the text.
      int const at = text.indexOf(separator, 1);
      // The earliest separator wins: "Fast, quick: x" is cut at the comma, giving "Fast".
      if (at >= 1 && (cut < 0 || at < cut))
        cut = at;
    }
    return cut < 0 ? text : text.left(cut);
  }
}
