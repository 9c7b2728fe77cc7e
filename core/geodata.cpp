// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/geodata.h"

#include <cstring>

namespace geodata
{
  namespace
  {
    // Matches the 346 entries of every per-entity dxcc table; validIndex and both searches in
    // entityIndex are bounded by it.
    constexpr int entityCount = 346;
    // One past the largest packed square (18 * 1800), so unpackGrid and gridNeighbours reject
    // noGrid and every other value from here up.
    constexpr unsigned short gridCount = 32400;

    // Only 'A'..'Z' are folded, so bytes outside that range compare unchanged.
    char foldAscii(char c)
    {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }

    bool equalFolded(const char *a, const char *b)
    {
      for (; *a && *b; ++a, ++b)
        if (foldAscii(*a) != foldAscii(*b))
          return false;
      // Both texts must end together, so "FK" against "FK/C" fails here even though the shared
      // part matched.
      return *a == *b;
    }

    // First position in [first, last) whose value is not below key.
    const unsigned short *lowerBound(const unsigned short *first, const unsigned short *last,
                                     unsigned short key)
    {
      // For the run {3, 7, 9}, key 7 stops on 7, key 8 stops on 9, and key 10 stops at last.
      while (first < last) {
        const unsigned short *middle = first + (last - first) / 2;
        if (*middle < key)
          first = middle + 1;
        else
          last = middle;
      }
      return first;
    }

    bool inRun(const unsigned short *first, const unsigned short *last, unsigned short key)
    {
      const unsigned short *at = lowerBound(first, last, key);
      return at != last && *at == key;
    }

    bool validIndex(int index)
    {
      return index >= 0 && index < entityCount;
    }

    // Index into states::square, or -1.
    int stateSquareIndex(const char *square)
    {
      unsigned short packed = packGrid(square);
      if (packed == noGrid)
        return -1;
      const unsigned short *first = states::square;
      const unsigned short *last = states::square + states::squareCount;
      // states::square is strictly ascending, so the lower bound is the only slot that can hold
      // the packed square.
      const unsigned short *at = lowerBound(first, last, packed);
      if (at == last || *at != packed)
        return -1;
      return static_cast<int>(at - first);
    }
  }

  unsigned short packGrid(const char *square)
  {
    if (!square)
      return noGrid;
    // Checking character by character stops at a terminating NUL, so a
    // short text is never read past its end.
    for (int i = 0; i < 4; ++i) {
      char c = square[i];
      // Field letters are limited to 'A'..'R' and lower case fails. Text after the fourth
      // character is never read, so "FN31pr" packs as "FN31".
      bool ok = i < 2 ? (c >= 'A' && c <= 'R') : (c >= '0' && c <= '9');
      if (!ok)
        return noGrid;
    }
    // For "FN31": 5*1800 + 13*100 + 3*10 + 1 = 10331.
    return static_cast<unsigned short>((square[0] - 'A') * 1800 + (square[1] - 'A') * 100 +
                                       (square[2] - '0') * 10 + (square[3] - '0'));
  }

  void unpackGrid(unsigned short packed, char *out)
  {
    if (!out)
      return;
    // This also catches noGrid. For a valid square, out must hold five bytes, the terminating NUL
    // included.
    if (packed >= gridCount) {
      out[0] = '\0';
      return;
    }
    // Reverses packGrid: 10331 gives 'F' (10331/1800 = 5), 'N' (103 % 18 = 13), '3' and '1'.
    out[0] = static_cast<char>('A' + packed / 1800);
    out[1] = static_cast<char>('A' + packed / 100 % 18);
    out[2] = static_cast<char>('0' + packed / 10 % 10);
    out[3] = static_cast<char>('0' + packed % 10);
    out[4] = '\0';
  }

  int gridNeighbours(unsigned short packed, unsigned short *out)
  {
    if (!out || packed >= gridCount)
      return 0;
    // x and y number the squares 0..179 west to east and south to north; "FN31" gives x = 53 and y
    // = 131.
    int x = packed / 1800 * 10 + packed / 10 % 10;
    int y = packed / 100 % 18 * 10 + packed % 10;
    int count = 0;
    for (int dx = -1; dx <= 1; ++dx) {
      // Columns wrap around, so column 0 and column 179 are neighbours.
      int cx = (x + dx + 180) % 180;
      for (int dy = -1; dy <= 1; ++dy) {
        int cy = y + dy;
        // Rows do not wrap, so a square in row 0 or row 179 yields 6 entries instead of 9.
        if (cy < 0 || cy > 179)
          continue;
        // The centre square is written as well, so out must have room for 9 entries.
        out[count++] =
            static_cast<unsigned short>(cx / 10 * 1800 + cy / 10 * 100 + cx % 10 * 10 + cy % 10);
      }
    }
    return count;
  }

  int entityIndex(const char *prefix)
  {
    if (!prefix)
      return -1;
    int lower = 0;
    int upper = entityCount;
    while (lower < upper) {
      int middle = lower + (upper - lower) / 2;
      // Binary search by byte order, which holds because the prefix keys are sorted ascending.
      int order = std::strcmp(dxcc::prefix[middle], prefix);
      if (order == 0)
        return middle;
      if (order < 0)
        lower = middle + 1;
      else
        upper = middle;
    }
    // Callers may hand over "FK/C" for the key "FK/c".
    for (int i = 0; i < entityCount; ++i)
      if (equalFolded(dxcc::prefix[i], prefix))
        return i;
    // Neither an exact nor a case-folded match was found.
    return -1;
  }

  const char *entityPrefix(int index)
  {
    return validIndex(index) ? dxcc::prefix[index] : nullptr;
  }

  const char *entityName(int index)
  {
    return validIndex(index) ? dxcc::name[index] : nullptr;
  }

  const char *entitySource(int index)
  {
    return validIndex(index) ? dxcc::sourceName[dxcc::source[index]] : nullptr;
  }

  const char *entityGroup(int index)
  {
    // Unlike the other accessors, an invalid index yields an empty text rather than nullptr.
    return validIndex(index) ? dxcc::groupName[dxcc::group[index]] : "";
  }

  int entityGridCount(int index)
  {
    // offset has one more entry than there are entities, so index + 1 stays in range.
    return validIndex(index) ? static_cast<int>(dxcc::offset[index + 1] - dxcc::offset[index]) : 0;
  }

  bool entityHasGrid(int index, unsigned short packed)
  {
    if (!validIndex(index) || packed == noGrid)
      return false;
    // Each entity's run is strictly ascending, so a binary search decides membership.
    return inRun(dxcc::grid + dxcc::offset[index], dxcc::grid + dxcc::offset[index + 1], packed);
  }

  bool gridFitsEntity(const char *prefix, const char *square, bool neighbours, bool same_group)
  {
    // Anything that cannot be judged counts as fitting: a doubtful verdict
    // must rest on data, never on a missing or malformed locator.
    int index = entityIndex(prefix);
    unsigned short packed = packGrid(square);
    // An entity with no squares cannot be judged either, so it also counts as fitting.
    if (packed == noGrid || index < 0 || entityGridCount(index) == 0)
      return true;

    // One slot for the square plus at most 9 from gridNeighbours, which repeats the square, fills
    // at most all 10.
    unsigned short candidates[10];
    int count = 0;
    candidates[count++] = packed;
    if (neighbours)
      count += gridNeighbours(packed, candidates + count);

    unsigned char group = dxcc::group[index];
    for (int e = 0; e < entityCount; ++e) {
      // The entity itself is always checked. Group 0 links no entities; any other group adds every
      // entity that shares it.
      bool candidate = e == index || (same_group && group != 0 && dxcc::group[e] == group);
      if (!candidate)
        continue;
      for (int i = 0; i < count; ++i)
        if (entityHasGrid(e, candidates[i]))
          return true;
    }
    return false;
  }

  int statesOfGrid(const char *square, StateShare *out, unsigned long capacity)
  {
    int at = stateSquareIndex(square);
    if (at < 0 || !out || capacity == 0)
      return 0;
    unsigned int first = states::offset[at];
    unsigned long entries = states::offset[at + 1] - first;
    // Extra entries are dropped without notice, and the return value tells how many were written.
    unsigned long written = entries < capacity ? entries : capacity;
    for (unsigned long i = 0; i < written; ++i) {
      out[i].state = states::code[states::entryState[first + i]];
      // Shares are stored in 255ths: 255 becomes 1.0 and 51 becomes 0.2.
      out[i].population = states::entryPop[first + i] / 255.0f;
      out[i].area = states::entryArea[first + i] / 255.0f;
    }
    return static_cast<int>(written);
  }

  unsigned int gridPopulation(const char *square)
  {
    int at = stateSquareIndex(square);
    // Returns 0 both for an unknown square and for a square whose population is zero.
    return at < 0 ? 0u : states::population[at];
  }

  // The version and content texts are returned as stored in the compiled-in tables.
  const char *dxccVersion()
  {
    return dxcc::version;
  }

  const char *dxccContent()
  {
    return dxcc::content;
  }

  const char *statesVersion()
  {
    return states::version;
  }

  const char *statesContent()
  {
    return states::content;
  }
}
