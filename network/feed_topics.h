// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_FEED_TOPICS_H
#define KOVA_NETWORK_FEED_TOPICS_H

#include <string>

// The topics under which the reception-report service publishes: every
// report of a band and mode, those carrying one call after the mode, a
// one-percent sample, and a receiver's own information. The level names
// belong to the service. Every input is checked (band and mode 1 to 12
// bytes of ASCII letters, digits and "."; a call 1 to 20 bytes of those and
// "-" and "/"), so no input can add a level or a wildcard; anything else
// gives an empty string, which callers take as "nothing to follow". Pure.
namespace reception_spots
{
  std::string bandTopic(std::string const &band, std::string const &mode);
  std::string ownTopic(std::string const &band, std::string const &mode, std::string const &call);
  std::string sampleTopic(std::string const &band, std::string const &mode);
  std::string infoTopic(std::string const &call);
}

#endif
