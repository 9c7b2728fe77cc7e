// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_DECODE_PRESETS_H
#define KOVA_MAINWINDOW_STATION_DECODE_PRESETS_H

#include <QString>

// The measured combinations of the FT8, FT4 and FT2 decoder options that the
// Decode menus offer as presets, and the matchers that tell which preset the
// live options equal. Plain values: the window gathers its options into a
// recipe, asks, and ticks the menus; t is always the effective decoder thread
// count (decode_request::thread_count).
namespace decode_presets
{
  // FT8 presets by number; the matcher answers ft8_custom for none.
  enum Ft8Preset
  {
    ft8_default = 0,
    ft8_max_efficiency = 1,
    ft8_max_decodes = 2,
    ft8_pipeline_light = 3,
    ft8_ensemble = 4,  // no menu entry
    ft8_pipeline = 5,
    ft8_pipeline_full = 6,
    ft8_pipeline_run = 7,
    ft8_custom = 8
  };

  struct Ft8Recipe
  {
    bool swl {false};
    int cycles {3};
    int swlCycles {3};
    int sensitivity {1};  // 0 minimum, 1 low thresholds, 2 subpass
    int rxfRange {2};     // 1 low, 2 medium, 3 high
    bool deepOsd {false};
    bool twoSlicings {false};
    bool altPass {false};
    int ensemble {0};  // receive members as resolved for comparison
    bool bgEnabled {false};
    bool bgSwl {true};
    int bgCycles {3};
    int bgSwlCycles {5};
    int bgSensitivity {1};
    int bgRxfRange {2};
    bool bgDeepOsd {false};
    bool bgTwoSlicings {false};
    bool bgAltPass {false};
    int bgEnsemble {-1};  // -1 automatic, 0 off, 1 to 5
    int bgClassic {6};    // 6 on, 0 off
  };

  // Ensemble members by thread count: 3 above 11, 2 above 5, 1 above 2.
  int ft8_ensemble_members(int t);
  // A preset's recipe (an unknown number gives Default's) and the receive
  // ensemble applied beside it.
  Ft8Recipe ft8_recipe(int preset, int t);
  int ft8_receive_ensemble(int preset, int t);
  // The receive ensemble setting as the matcher compares it: -2 stays, any
  // other negative value is the members for t, above 5 is 5.
  int ft8_resolved_ensemble(int setting, int t);
  // The first preset whose fields in force equal the live ones, else custom.
  int ft8_preset_of(Ft8Recipe const &live, int t);

  // FT4 and FT2 presets by number; their matchers answer 6 and 4 for none.
  enum Ft4Preset
  {
    ft4_fast = 0,
    ft4_default = 1,
    ft4_best_power = 2,
    ft4_recommended = 3,
    ft4_max_decodes = 4,
    ft4_max_effort = 5,
    ft4_custom = 6
  };
  enum Ft2Preset
  {
    ft2_fast = 0,
    ft2_default = 1,
    ft2_recommended = 2,
    ft2_max_effort = 3,
    ft2_custom = 4
  };

  // One shape for the FT4 and the FT2 options.
  struct Ft4Recipe
  {
    int depth {3};  // 1 fast, 2 medium, 3 deep
    bool altPass {false};
    int ensemble {0};  // -2 budget, -1 automatic, 0 off, 1 to 6
    bool deepOsd {false};
    int bgEnsemble {0};  // -1 automatic, 0 off, 1 to 6
    int bgDepth {3};
    bool bgDeepOsd {false};
    bool bgAltPass {false};
    bool bgTwoSlicings {true};
    int sensitivity {0};
    bool bgResidual {false};
    int bgSensitivity {0};
    bool twoSlicings {true};
    bool bgEnabled {false};
    int rxfRange {2};
    int bgRxfRange {2};
  };

  // The automatic receive and background members for t.
  int receive_members(int t);
  int background_members(int t);

  // A preset's recipe and background margin; an unknown number gives
  // Default's.
  Ft4Recipe ft4_recipe(int preset);
  int ft4_margin(int preset);
  Ft4Recipe ft2_recipe(int preset);
  int ft2_margin(int preset);

  int ft4_preset_of(Ft4Recipe const &live, int t);
  int ft2_preset_of(Ft4Recipe const &live, int t);

  // The preset lamp and the marked menu entries. mode is the mode's name;
  // only FT8, FT4 and FT2 have presets.
  bool preset_mode(QString const &mode);
  // The colour a matched preset is lit in ("#rrggbb"), empty for none.
  QString preset_colour(QString const &mode, int preset);
  // The lamp's letter for the match of that mode's own matcher; a null
  // character for custom.
  QChar preset_letter(QString const &mode, int preset);
  // The measured gain of a preset entry ("+11.3 %, 0.4 s"), empty for an
  // entry that carries none.
  QString preset_gain(QString const &mode, int preset);
  // The lead of a long entry text: what stands before its first separator
  // (a colon or comma, the full-width and ideographic forms too) found at
  // position 1 or later; the whole text when there is none.
  QString entry_head(QString const &text);
}

#endif
