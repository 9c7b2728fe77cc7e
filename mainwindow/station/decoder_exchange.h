// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_DECODER_EXCHANGE_H
#define KOVA_MAINWINDOW_STATION_DECODER_EXCHANGE_H

// What the main window and its decoder programs agree on outside the
// exchange block's own layout (lib/dec_data.h). Header only: the decoder
// programs in tools/ include it without linking a library.
namespace decoder_exchange
{
  // Names the layout of the exchange block and its parameter record; change
  // it whenever either changes, so that a decoder of another layout is
  // refused at start-up instead of decoding garbage.
  constexpr char interface_id[] = "6b03e1c4a97d";

  // The edition tag that starts the decoder's identity line.
  constexpr char edition[] = "ZOVI_vozazed";

  // Flag files in the instance's flag directory.
  constexpr char lock_file[] = ".lock";        // present while the decoder is idle
  constexpr char quit_file[] = ".quit";        // asks the decoder to end
  constexpr char bgabort_file[] = ".bgabort";  // asks it to give up a background pass

  // The programs, beside the main program.
  constexpr char decoder_program[] = "zaruvu9";
  constexpr char wspr_decoder_program[] = "wsprd_kova";

  // Start of the parameter record in the block, and offsets within it.
  constexpr long params_offset = 13691980;
  constexpr long params_size = 368;
  constexpr int utc_time_offset = 108;
  constexpr int new_data_offset = 273;
  constexpr int request_count_offset = 356;
}

#endif
