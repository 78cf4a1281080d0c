// The constant tables behind ZYR_CData: the elements, the periodic grid and
// the name fragments (defined in ZYR_CData_table.cpp).
#pragma once

#include <cstdint>

namespace zyr::cdata {

struct TElementData {
  const char *Symbol;     // mixed case, at most 3 characters
  const char *Name;       // lower case, at most 12 characters
  int32_t Nominal;        // mass number of the most abundant (or a long-lived) isotope
  double Exact;           // mass of that isotope, u
  double Average;         // atomic weight of the natural element, u; 0 when it has none
  int32_t VDW;            // van der Waals radius, 1/100 angstrom
  uint8_t Outer;          // outer electrons
  const char *Config;     // short electron configuration
};

constexpr int32_t NrOfElements = 103;
constexpr int32_t PerSysRows = 9;
constexpr int32_t PerSysColumns = 18;
constexpr int32_t NrOfFragments = 128;
// Elements beyond this one have no van der Waals radius in the table.
constexpr int32_t LastVDWElement = 53;

// Index Z - 1.
extern const TElementData Elements[NrOfElements];
extern const uint8_t PerSysGrid[PerSysRows * PerSysColumns];
// Index i - 1 for fragment i, whose character code is 127 + i.
extern const char *const NameFragments[NrOfFragments];

} // namespace zyr::cdata
