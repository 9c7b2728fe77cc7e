// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_GEODATA_H
#define KOVA_CORE_GEODATA_H

// Compiled-in, read-only geographic tables: which 4-character grid squares
// each DXCC entity covers, and which US states share a square. Every
// function is a pure lookup over constant data, safe on any thread and
// free of allocation. Texts are NUL-terminated 8-bit strings.
//
// A packed square is (L1-'A')*1800 + (L2-'A')*100 + (D1-'0')*10 + (D2-'0'),
// 0..32399; 0xFFFF stands for "no valid square". Only upper-case field
// letters pack.

namespace geodata
{
  constexpr unsigned short noGrid = 0xFFFF;

  namespace dxcc
  {
    // Indexed by entity 0..345; prefix keys sorted in ascending byte order.
    extern const char *const prefix[346];
    extern const char *const name[346];
    extern const unsigned char group[346];   // index into groupName
    extern const unsigned char source[346];  // index into sourceName
    extern const unsigned int offset[347];   // offset[346] = size of grid
    extern const unsigned short grid[];      // per entity a strictly ascending run
    extern const char *const groupName[13];
    extern const int groupCount;
    extern const char *const sourceName[6];
    extern const char version[];
    extern const char content[];
  }

  namespace states
  {
    extern const int squareCount;          // entries of square and population
    extern const unsigned short square[];  // strictly ascending
    extern const unsigned int population[];
    extern const unsigned int offset[];       // squareCount + 1 entries
    extern const unsigned char entryState[];  // index into code
    extern const unsigned char entryPop[];    // share in 255ths
    extern const unsigned char entryArea[];   // share in 255ths
    extern const char *const code[50];
    extern const int codeCount;
    extern const char version[];
    extern const char content[];
  }

  struct StateShare
  {
    const char *state;  // points into states::code
    float population;   // 0..1
    float area;         // 0..1
  };

  unsigned short packGrid(const char *square);
  void unpackGrid(unsigned short packed, char *out);
  int gridNeighbours(unsigned short packed, unsigned short *out);

  int entityIndex(const char *prefix);
  const char *entityPrefix(int index);
  const char *entityName(int index);
  const char *entitySource(int index);
  const char *entityGroup(int index);
  int entityGridCount(int index);
  bool entityHasGrid(int index, unsigned short packed);
  bool gridFitsEntity(const char *prefix, const char *square, bool neighbours, bool same_group);

  int statesOfGrid(const char *square, StateShare *out, unsigned long capacity);
  unsigned int gridPopulation(const char *square);

  const char *dxccVersion();
  const char *dxccContent();
  const char *statesVersion();
  const char *statesContent();
}

#endif
