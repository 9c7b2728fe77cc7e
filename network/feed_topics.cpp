// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/feed_topics.h"

namespace
{
  bool alnum(char c)
  {
    // Plain ASCII ranges, so the result does not depend on the locale.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  }

  bool level(std::string const &text)
  {
    // "20m" and "FT8" pass, while "FT8/#" fails on "/" and "#".
    if (text.empty() || text.size() > 12)
      return false;
    for (char const c : text)
      if (!alnum(c) && c != '.')
        return false;
    return true;
  }

  bool callLevel(std::string const &call)
  {
    // "/" is allowed because callText() turns it into ".", so a call still fills one level.
    if (call.empty() || call.size() > 20)
      return false;
    for (char const c : call)
      if (!alnum(c) && c != '-' && c != '.' && c != '/')
        return false;
    return true;
  }

  // The service files the 2,190 m band under 2200m.
  std::string bandLevel(std::string const &band)
  {
    return band == "2190m" ? std::string("2200m") : band;
  }

  std::string callText(std::string call)
  {
    // "k1abc/p" becomes "K1ABC.P"; only ASCII lowercase letters and "/" are changed.
    for (char &c : call) {
      if (c == '/')
        c = '.';
      else if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    }
    return call;
  }
}

std::string reception_spots::bandTopic(std::string const &band, std::string const &mode)
{
  if (!level(band) || !level(mode))
    return {};
  // bandTopic("20m", "FT8") gives "pskr/filter/v2/20m/FT8/#", and "2190m" is filed under "2200m".
  return "pskr/filter/v2/" + bandLevel(band) + "/" + mode + "/#";
}

std::string reception_spots::ownTopic(std::string const &band, std::string const &mode,
                                      std::string const &call)
{
  if (!level(band) || !level(mode) || !callLevel(call))
    return {};
  return "pskr/filter/v2/" + bandLevel(band) + "/" + mode + "/" + callText(call) + "/#";
}

std::string reception_spots::sampleTopic(std::string const &band, std::string const &mode)
{
  if (!level(band) || !level(mode))
    return {};
  return "pskr/filter/v2raw_1pc/" + bandLevel(band) + "/" + mode + "/#";
}

std::string reception_spots::infoTopic(std::string const &call)
{
  if (!callLevel(call))
    return {};
  return "pskr/rxinfo/" + callText(call);
}
