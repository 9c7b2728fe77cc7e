// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SETTINGS_FORM_PAGES_ADVANCED_TAB_H
#define KOVA_TESTS_SETTINGS_FORM_PAGES_ADVANCED_TAB_H

#include "form_row.h"

// A label and its control carry the same tool tip. The pictures of label_11
// and label_13 are checked on their own, by size.
// clang-format off
#define KOVA_ADV_RICH(words) "<html><head/><body><p>" words "</p></body></html>"
// Defined once so that label_2 and sbNtrials are checked against the very same text. KOVA_ADV_RICH
// only places its argument between two literals, so each of these macros becomes one string
// literal at compile time, and its argument must itself be a literal.
#define KOVA_ADV_NTRIALS KOVA_ADV_RICH("Defines number of decoding attempts for the wideband decoding passes")
// Shared by label_9 and sbNpreampass. That spin box is the only one here whose minimum is above 1:
// it runs from 2 to 4 and starts at its maximum of 4.
#define KOVA_ADV_PREAMPASS KOVA_ADV_RICH("Number of decoding passes for the wideband decoding")
// Shared by label_10 and sbNsingdecatt, whose range is 1 to 3 with a default of 1.
#define KOVA_ADV_SINGDEC KOVA_ADV_RICH("Defines number of decoding attempts for RX frequency decoding passes")
// Used by three rows' tool tips: label_4, sbAggressive and label_13. label_13 has empty text, so
// its tool tip is the only text of it that the table checks.
#define KOVA_ADV_AGGRESSIVE KOVA_ADV_RICH("This DT window being used only for RX frequency CALL3 data based Hint decoders focused on CQ and 'mycall hiscall hisgrid' messages. Higher values may increase number of the phantom decodes.")
// Shared by label_3 and sbTopFreq. The 3000 Hz in the text matches the spin box's value row. Its
// range of 100 to 5000 in steps of 100 gives 50 reachable values.
#define KOVA_ADV_TOPFREQ KOVA_ADV_RICH("Defines ceiling for decoding of the JT65a signals, default value is 3000 Hz.")
// Shared by label_24 and sbHarmonics. That spin box runs from 0 to 4 and starts at 0, so it is the
// one control in the JT65 group whose default is its minimum of 0.
#define KOVA_ADV_HARMONICS KOVA_ADV_RICH("Signal distortion in RX or TX path can produce harmonics of the JT65A signal (JT65B, JT65C etc.) Decoding harmonics of JT65A signal can improve overall decoding efficiency via subtraction of the decoded signals. Decoding depth is proportional to the required CPU resources, set it to 1 for slow CPU. Greater value of depth will allow to decode more harmonics. JT65B and JT65C decoding is being supported.")
// The T10 counterpart of KOVA_ADV_NTRIALS. It gets its own macro because its wording differs, even
// though sbNtrials10 keeps the same 1 to 8 range as sbNtrials.
#define KOVA_ADV_NTRIALS10 KOVA_ADV_RICH("Defines number of decoding attempts for the wideband T10 decoding.")
// Shared by label_19 and sbNtrialsRXF10, which mirrors sbNsingdecatt with a range of 1 to 3 and a
// default of 1.
#define KOVA_ADV_RXF10 KOVA_ADV_RICH("Defines number of T10 decoding attempts for RX frequency")

// Rows are grouped by object, and one object may have several rows, one per property. The inline
// variable lets every translation unit that includes this header share a single table. The macros
// are undefined right after the initializer, so the tool tip texts exist only inside it and no
// macro leaks into files that include this header. The empty toolTip and suffix values are
// expectations like any other: the property must read as an empty string.
inline FormRows const advanced_tab_rows {
  {"groupBox_5", "QGroupBox", "title", "JT65 decoding parameters"},
  {"groupBox_5", "QGroupBox", "toolTip", KOVA_ADV_RICH("User-selectable parameters for JT65 decoding.")},
  {"label_2", "QLabel", "text", "Number of decoding attempts:"},
  {"label_2", "QLabel", "toolTip", KOVA_ADV_NTRIALS},
  {"sbNtrials", "QSpinBox", "toolTip", KOVA_ADV_NTRIALS},
  {"sbNtrials", "QSpinBox", "minimum", "1"},
  {"sbNtrials", "QSpinBox", "maximum", "8"},
  {"sbNtrials", "QSpinBox", "singleStep", "1"},
  {"sbNtrials", "QSpinBox", "value", "1"},
  {"label_9", "QLabel", "text", "Number of decoding  passes: "},
  {"label_9", "QLabel", "toolTip", KOVA_ADV_PREAMPASS},
  {"sbNpreampass", "QSpinBox", "toolTip", KOVA_ADV_PREAMPASS},
  {"sbNpreampass", "QSpinBox", "minimum", "2"},
  {"sbNpreampass", "QSpinBox", "maximum", "4"},
  {"sbNpreampass", "QSpinBox", "singleStep", "1"},
  {"sbNpreampass", "QSpinBox", "value", "4"},
  {"label_10", "QLabel", "text", "RX frequency decoding attempts:"},
  {"label_10", "QLabel", "toolTip", KOVA_ADV_SINGDEC},
  {"sbNsingdecatt", "QSpinBox", "toolTip", KOVA_ADV_SINGDEC},
  {"sbNsingdecatt", "QSpinBox", "minimum", "1"},
  {"sbNsingdecatt", "QSpinBox", "maximum", "3"},
  {"sbNsingdecatt", "QSpinBox", "singleStep", "1"},
  {"sbNsingdecatt", "QSpinBox", "value", "1"},
  {"label_4", "QLabel", "text", "Hinted decoding DT range:"},
  {"label_4", "QLabel", "toolTip", KOVA_ADV_AGGRESSIVE},
  {"sbAggressive", "QSpinBox", "toolTip", KOVA_ADV_AGGRESSIVE},
  {"sbAggressive", "QSpinBox", "minimum", "1"},
  {"sbAggressive", "QSpinBox", "maximum", "5"},
  {"sbAggressive", "QSpinBox", "singleStep", "1"},
  {"sbAggressive", "QSpinBox", "value", "1"},
  {"sbAggressive", "QSpinBox", "suffix", ""},
  {"fMask_check_box", "QCheckBox", "text", "Use frequency mask decoding"},
  {"fMask_check_box", "QCheckBox", "checked", "false"},
  {"fMask_check_box", "QCheckBox", "toolTip", KOVA_ADV_RICH("Activate two additional frequency mask JT65 decoding passes for overcrowded band conditions. This decoding passes being activated automatically if there are few signals on the band. Use this setting only for fast CPU.")},
  {"label_3", "QLabel", "text", "Top decoding frequency: "},
  {"label_3", "QLabel", "toolTip", KOVA_ADV_TOPFREQ},
  {"sbTopFreq", "QSpinBox", "toolTip", KOVA_ADV_TOPFREQ},
  {"sbTopFreq", "QSpinBox", "minimum", "100"},
  {"sbTopFreq", "QSpinBox", "maximum", "5000"},
  {"sbTopFreq", "QSpinBox", "singleStep", "100"},
  {"sbTopFreq", "QSpinBox", "value", "3000"},
  {"sbTopFreq", "QSpinBox", "suffix", " Hz"},
  {"label_24", "QLabel", "text", "Harmonics decoding depth:"},
  {"label_24", "QLabel", "toolTip", KOVA_ADV_HARMONICS},
  {"sbHarmonics", "QSpinBox", "toolTip", KOVA_ADV_HARMONICS},
  {"sbHarmonics", "QSpinBox", "minimum", "0"},
  {"sbHarmonics", "QSpinBox", "maximum", "4"},
  {"sbHarmonics", "QSpinBox", "singleStep", "1"},
  {"sbHarmonics", "QSpinBox", "value", "0"},
  {"sbHarmonics", "QSpinBox", "suffix", ""},
  {"label_12", "QLabel", "text", KOVA_ADV_RICH("Configuration tips")},
  {"label_12", "QLabel", "toolTip", KOVA_ADV_RICH(
    "Settings depend on the CPU power, try to use maximum number of decoding passes for overcrowded HF bands."
    "<br><br>"
    "Number of decoding passes may be decreased for low populated HF/VHF bands while an increase of the number of decoding attempts might bring better decoding efficiency for the weak signals there."
    "<br><br>"
    "Number of decoding attempts affecting decoding efficiency of the low SNR signals: wideband or RX frequency one."
    "<br><br>"
    "Number of decoding passes affecting maximum number of the signals that can be decoded on the same frequency or located close to each other with largely overlapped spectra, it is possible to decode up to 4 signals on the same frequency and up to 7 signals on the RX frequency if number of decoding passes is set to 4."
    "<br><br>"
    "Increase number of decoding attempts to the value allowing to get decoding finished until end of the RX minute interval.")},
  {"label_13", "QLabel", "text", ""},
  {"label_13", "QLabel", "toolTip", KOVA_ADV_AGGRESSIVE},
  {"label_13", "QLabel", "minimumWidth", "50"},
  {"groupBox_6", "QGroupBox", "title", "T10 decoding parameters"},
  {"groupBox_6", "QGroupBox", "toolTip", ""},
  {"groupBox_6", "QGroupBox", "minimumHeight", "10"},
  {"label_18", "QLabel", "text", "Number of decoding attempts:"},
  {"label_18", "QLabel", "toolTip", KOVA_ADV_NTRIALS10},
  {"sbNtrials10", "QSpinBox", "toolTip", KOVA_ADV_NTRIALS10},
  {"sbNtrials10", "QSpinBox", "minimum", "1"},
  {"sbNtrials10", "QSpinBox", "maximum", "8"},
  {"sbNtrials10", "QSpinBox", "singleStep", "1"},
  {"sbNtrials10", "QSpinBox", "value", "1"},
  {"label_19", "QLabel", "text", "RX frequency decoding attempts:"},
  {"label_19", "QLabel", "toolTip", KOVA_ADV_RXF10},
  {"sbNtrialsRXF10", "QSpinBox", "toolTip", KOVA_ADV_RXF10},
  {"sbNtrialsRXF10", "QSpinBox", "minimum", "1"},
  {"sbNtrialsRXF10", "QSpinBox", "maximum", "3"},
  {"sbNtrialsRXF10", "QSpinBox", "singleStep", "1"},
  {"sbNtrialsRXF10", "QSpinBox", "value", "1"},
  {"label_11", "QLabel", "text", ""},
  {"label_11", "QLabel", "toolTip", ""},
  {"label_11", "QLabel", "minimumWidth", "50"},
};

#undef KOVA_ADV_RXF10
#undef KOVA_ADV_NTRIALS10
#undef KOVA_ADV_HARMONICS
#undef KOVA_ADV_TOPFREQ
#undef KOVA_ADV_AGGRESSIVE
#undef KOVA_ADV_SINGDEC
#undef KOVA_ADV_PREAMPASS
#undef KOVA_ADV_NTRIALS
#undef KOVA_ADV_RICH
// clang-format on

#endif
