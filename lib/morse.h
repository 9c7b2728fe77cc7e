// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_MORSE_H
#define KOVA_LIB_MORSE_H

// CW identifier keying list.
//
// icw[0] is the number of units to send and is set by the transmit path;
// icw[1..] hold one unit each (1 key down, 0 key up).  morse() clears the
// whole list, leaves five leading units of silence and writes the characters
// from icw[6] on.

#include <string_view>

// Keys the text into icw (kova::icw_size elements) and returns the unit count.
// Lower case is keyed as upper case; characters without a Morse form are
// skipped, and characters that would no longer fit the list (with the final
// word gap) are dropped, so the count never exceeds kova::icw_size - 1.
int morse(std::string_view text, int *icw_out);

#endif
