// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_MSK144_MSKRTD_H
#define KOVA_LIB_MSK144_MSKRTD_H

// The real-time MSK144 front end: one decoder window of 7,168 samples at
// 12,000 samples per second in, at most one line out. It keeps a running
// noise estimate and the last line of the period between calls, so it must be
// called from one thread only (the "MSK144 decoder" thread).
//
// The line (80 characters): columns 1-6 period time hhmmss, 7-10 report in
// dB, 11-15 decode time in seconds from the period start, 16-20 audio
// frequency in Hz, 21-24 " &  ", 25-61 the message, 62 a NUL; the rest
// blank. No line: the first character is NUL.

#include <cstdint>
#include <string>

namespace msk144
{
  constexpr int window_samples = 7168;
  constexpr int line_length = 80;
}

// One window: refreshes the call-hash tables around the decoding.
// mycall and hiscall are cut or blank-padded to 12 characters.
void msk144_window(const std::int16_t *id2, int nutc, float tsec, int ntol, int nrxfreq, int ndepth,
                   const std::string &mycall, const std::string &hiscall, bool bshmsg, char *line);

// The decision sequence of one window, without the table refresh.
void mskrtd(const std::int16_t *id2, int nutc, float tsec, int ntol, int nrxfreq, int ndepth,
            const std::string &mycall, const std::string &hiscall, bool bshmsg, char *line);

// Forgets the noise estimate and the period's last line (tests).
void mskrtd_reset();

// The running noise estimate, -1 before the first window without a decode.
float mskrtd_noise();

#endif
