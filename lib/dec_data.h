// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_DEC_DATA_H
#define KOVA_LIB_DEC_DATA_H

// The decoder exchange block. The main window copies it whole into the shared
// memory segment that the decoder program maps, so the layout below is a
// binary interface: host byte order, no padding except the gaps named in the
// parameter record, every offset pinned by a static_assert in dec_data.cpp.

#include <cstddef>
#include <cstdint>

namespace kova
{
  constexpr int ss_bins = 6827;        // 0 .. 4,999.5 Hz in steps of 12000/16384 Hz
  constexpr int ss_steps = 184;        // spectrum steps kept per period
  constexpr int rx_samples = 1440000;  // 120 s at 12,000 samples per second
  // 12 kHz samples the receive path collects between two spectrum steps
  // (half a step) until a mode sets its own: the sound card's detector, the
  // TCI receive audio and the rig state all start from it.
  constexpr int default_block_size = 3456;
  constexpr std::size_t dec_data_size = 13692348;
}

// The period's parameters handed to the decoder. Integers are 32-bit signed,
// flags one byte (0 or 1), texts Latin-1, blank padded, not NUL-terminated.
struct dec_params_t
{
  char my_call[12];
  char my_base_call[12];
  char dx_call[12];
  char dx_base_call[12];
  char dx_grid[6];
  char reserved_54[42];
  std::int32_t dial_range_code;
  std::int32_t qso_progress;
  std::int32_t tx_freq;
  std::int32_t utc_time;  // hhmm or hhmmss of the period
  std::int32_t period_s;
  std::int32_t rx_freq;
  std::int32_t samples_over_8;
  std::int32_t freq_low;
  std::int32_t split_freq;
  std::int32_t freq_high;
  std::int32_t mode_constant;
  std::int32_t sample_count;  // 12 kHz samples of this period in id2/fd2
  std::int32_t hsym_stop;
  std::int32_t depth;
  std::int32_t candidates;
  std::int32_t dt_center_cs;
  std::int32_t ft8_cycles;
  std::int32_t ft8_swl_cycles;
  std::int32_t tx_mode_code;
  std::int32_t mode_code;
  std::int32_t reserved_176;
  std::int32_t ntrials;
  std::int32_t ntrials10;
  std::int32_t ntrialsrxf10;
  std::int32_t aggressive;
  std::int32_t harmonicsdepth;
  std::int32_t ntopfreq65;
  std::int32_t npreampass;
  std::int32_t nsingdecatt;
  std::int32_t tx_msg_number;
  std::int32_t late_start_ds;
  std::int32_t ft8_threads;
  std::int32_t ft8_qso_rx_range;
  std::int32_t ft4_depth;
  std::int32_t dial_change_second;
  std::int32_t ft8_ensemble;
  std::int32_t ft8_background;
  std::int32_t bg_margin;
  std::int32_t time_budget_ds;
  std::int32_t rx_budget;
  std::int32_t ft8_bg_cycles;
  std::int32_t ft8_bg_swl_cycles;
  std::int32_t ft8_bg_ensemble;
  std::int32_t ft8_bg_qso_rx_range;
  std::int8_t disk_data;
  std::int8_t new_data;  // 1: fresh samples to decode
  std::int8_t decode_again;
  std::int8_t freeze_decode;
  std::int8_t swl_mode;
  std::int8_t filter_on;
  std::int8_t not_calling_dx;
  std::int8_t agc_compensation;
  std::int8_t hint;
  std::int8_t fmaskact;
  std::int8_t show_harmonics;
  std::int8_t ft8_sens_low;
  std::int8_t ft8_sens_min;
  std::int8_t recent_tx;
  std::int8_t hide_contest;
  std::int8_t hide_telemetry;
  std::int8_t hide_ft8_dupes;
  std::int8_t hound_mode;
  std::int8_t hide_2nd_hash;
  std::int8_t on_ft8_frequency;
  std::int8_t my_call_std;
  std::int8_t dx_call_std;
  std::int8_t tx_recently;
  std::int8_t mode_changed;
  std::int8_t dial_changed;
  std::int8_t watching_dx;
  std::int8_t ft8_wide_dx_search;
  std::int8_t named_instance;
  std::int8_t skip_tx1;
  std::int8_t sync_request;
  std::int8_t ft8_early_start;
  std::int8_t ft8_deep_osd;
  std::int8_t ft8_two_slicings;
  std::int8_t ft8_alt_pass;
  std::int8_t ft8_bg_swl;
  std::int8_t ft8_bg_deep_osd;
  std::int8_t ft8_bg_two_slicings;
  std::int8_t ft8_bg_alt_pass;
  std::int8_t ft8_bg_sens_low;
  std::int8_t ft8_bg_sens_min;
  std::int32_t ft8_bg_classic;
  std::int8_t ft4ft2_alt_pass;
  std::int8_t ft4ft2_two_slicings;
  std::int8_t gap_318[2];
  std::int32_t ft4ft2_ensemble;
  std::int8_t ft4ft2_deep_osd;
  std::int8_t gap_325[3];
  std::int32_t ft4ft2_bg_ensemble;
  std::int32_t ft4ft2_bg_depth;
  std::int8_t ft4ft2_bg_deep_osd;
  std::int8_t ft4ft2_bg_alt_pass;
  std::int8_t ft4ft2_bg_two_slicings;
  std::int8_t ft4ft2_bg_residual;
  std::int32_t ft4ft2_sensitivity;
  std::int32_t ft4ft2_bg_sensitivity;
  std::int32_t ft4ft2_qso_rx_range;
  std::int32_t ft4ft2_bg_qso_rx_range;
  std::int32_t request_count;
  std::int32_t ft4ft2_background;
  std::int32_t superfox_tolerance;
};

struct dec_data_t
{
  // Bin-major: the 184 steps of bin j (from 0) are ss[j * ss_steps + step].
  float ss[kova::ss_bins * kova::ss_steps];
  float ss_avg[kova::ss_bins];
  std::int16_t id2[kova::rx_samples];
  float fd2[kova::rx_samples];
  dec_params_t params;
};

// The program's one exchange block. The receive path (Audio thread) appends
// below params.sample_count; readers trust only samples below the count.
extern dec_data_t dec_data;

// The sample count is written by the Audio thread while the GUI thread reads
// it: both go through these, which publish the samples written before the
// count (release) to the reader that sees the count (acquire). The field stays
// a plain int32 because its place in the block is fixed.
inline int load_sample_count(dec_data_t const &d)
{
  return __atomic_load_n(&d.params.sample_count, __ATOMIC_ACQUIRE);
}
inline void store_sample_count(dec_data_t &d, int count)
{
  __atomic_store_n(&d.params.sample_count, count, __ATOMIC_RELEASE);
}

#endif
