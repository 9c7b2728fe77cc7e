// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_AUDIO_SAMPLEFILE_H
#define KOVA_AUDIO_SAMPLEFILE_H

#include <QString>

// One period of 12 kHz audio between a simple WAVE file and dec_data.id2.
// Neither may run while the receive path is storing samples.
//
// getfile loads a 16-bit mono file at 12,000 samples per second (or an
// 8/16-bit mono one at 11,025, which is resampled) into id2 from index 0,
// sets params.utc_time from the file name (..._hhmmss.wav or ..._hhmm.wav),
// params.sample_count and params.new_data. The first 12,000 x period samples
// of id2 are cleared first (a period outside 0..120 s counts as 120).
// Other formats are refused: their samples would decode as noise.
bool getfile(QString const &name, int period, QString *error = nullptr);

// Writes the first 12,000 x period samples of id2 as a 16-bit mono
// 12,000 samples-per-second WAVE file; an existing file is replaced only
// once the new one is complete.
bool savewav(QString const &name, int period, QString *error = nullptr);

#endif
