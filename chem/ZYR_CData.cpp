/*
 * Answers element queries from constant tables indexed by atomic number, and handles CAS registry
 * numbers and compressed chemical names. Each element accessor goes through element(), which maps
 * Z to row Z - 1 of Elements, or to null outside 1..103, so any out-of-range Z gives an empty or
 * zero result. ConvertStrToCASNr parses text and hands the number to CheckCASNr, and FormatCASNr
 * writes the shape it parses. CompressChemName and DeCompressChemName map fragment index i to
 * character code 128 + i and back.
 */
#include "chem/ZYR_CData.h"

#include <cstring>

#include "chem/ZYR_CData_p.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

using cdata::Elements;
using cdata::NrOfElements;

namespace {

const cdata::TElementData *element(int32_t Z) {
  return Z >= 1 && Z <= NrOfElements ? &Elements[Z - 1] : nullptr;
}

// The noble-gas cores of the short configurations and their shells.
struct TCore {
  const char *Name;
  const char *Shells;
};
// FullElectronConfig compares these against the first four characters of the short configuration,
// so each Name must stay exactly four characters long.
const TCore kCores[] = {
    {"[He]", "1s2"},
    {"[Ne]", "1s2 2s2 2p6"},
    {"[Ar]", "1s2 2s2 2p6 3s2 3p6"},
    {"[Kr]", "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6"},
    {"[Xe]", "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d10 5s2 5p6"},
    {"[Rn]", "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d10 5s2 5p6 4f14 5d10 6s2 6p6"},
};

} // namespace

std::string CElemSymb(int32_t Z) {
  const auto *e = element(Z);
  return e != nullptr ? e->Symbol : std::string();
}

std::string CElemName(int32_t Z) {
  const auto *e = element(Z);
  return e != nullptr ? e->Name : std::string();
}

int32_t AtomicNumber(const std::string &Symbol) {
  for (int32_t z = 1; z <= NrOfElements; ++z)
    if (Symbol == Elements[z - 1].Symbol)
      return z;
  return 0;
}

int32_t IntAtWeight(int32_t Z) {
  const auto *e = element(Z);
  return e != nullptr ? e->Nominal : 0;
}

double ExactAtWeight(int32_t Z) {
  const auto *e = element(Z);
  return e != nullptr ? e->Exact : 0.0;
}

double ChemAtWeight(int32_t Z) {
  const auto *e = element(Z);
  return e != nullptr ? e->Average : 0.0;
}

double VDWRadius(int32_t Z) {
  if (Z < 1 || Z > cdata::LastVDWElement)
    return 0.0;
  // The table stores hundredths of an angstrom, so hydrogen's 120 gives 1.2; elements up to 53
  // without a radius store 0.
  return Elements[Z - 1].VDW * 0.01;
}

uint8_t NumOuterElectrons(int32_t Z) {
  const auto *e = element(Z);
  return e != nullptr ? e->Outer : 0;
}

std::string ShortElectronConfig(int32_t Z) {
  const auto *e = element(Z);
  return e != nullptr ? e->Config : std::string();
}

std::string FullElectronConfig(int32_t Z) {
  std::string s = ShortElectronConfig(Z);
  // For Fe, "[Ar] 3d6 4s2" matches "[Ar]", and substr(4) keeps the leading blank before "3d6 4s2";
  // H, He and the empty text match no core and come back unchanged.
  for (const TCore &c : kCores)
    if (s.compare(0, 4, c.Name) == 0)
      return c.Shells + s.substr(4);
  return s;
}

void PerSysCoord(int32_t Z, int32_t &Column, int32_t &Row) {
  Column = 0;
  Row = 0;
  if (element(Z) == nullptr)
    return;
  // Hydrogen sits in cell 0, so it gets the same (0, 0) as an element missing from the grid.
  for (int32_t i = 0; i < cdata::PerSysRows * cdata::PerSysColumns; ++i)
    if (cdata::PerSysGrid[i] == Z) {
      Column = i % cdata::PerSysColumns;
      Row = i / cdata::PerSysColumns;
      return;
    }
}

// ---- CAS registry numbers ------------------------------------------------------

bool CheckCASNr(int32_t CASNr) {
  if (CASNr < 0)
    return false;
  const int32_t check = CASNr % 10;
  // For 7732185 the check digit is 5; the digits 8, 1, 2, 3, 7, 7 times 1..6 sum to 105, and 105 %
  // 10 = 5 passes.
  int32_t rest = CASNr / 10, sum = 0;
  for (int32_t weight = 1; rest > 0; ++weight, rest /= 10)
    sum += (rest % 10) * weight;
  return sum % 10 == check;
}

std::string FormatCASNr(int32_t CASNr) {
  std::string s = std::to_string(CASNr);
  if (s.size() < 4)
    s.insert(0, 4 - s.size(), '0');
  const size_t n = s.size();
  // The later dash goes in first so that n - 3 still counts from the unchanged front: 5 pads to
  // "0005", becomes "000-5", then "0-00-5".
  s.insert(n - 1, 1, '-');
  s.insert(n - 3, 1, '-');
  return s;
}

bool ConvertStrToCASNr(const std::string &Text, int32_t &CASNr) {
  const size_t first = Text.find_first_not_of(' ');
  if (first == std::string::npos)
    return false;
  const std::string s = Text.substr(first, Text.find_last_not_of(' ') - first + 1);
  const size_t d1 = s.find('-');
  const size_t d2 = d1 == std::string::npos ? d1 : s.find('-', d1 + 1);
  // For "7732-18-5", d1 = 4, d2 = 7 and the size is 9; other shapes fail before CASNr is written.
  if (d2 == std::string::npos || s.find('-', d2 + 1) != std::string::npos ||
      d2 != d1 + 3 || d2 + 2 != s.size())
    return false;
  std::string digits = s;
  digits.erase(d2, 1);
  digits.erase(d1, 1);
  // A decimal number with an optional "+"; past 2^31 - 1 it does not fit.
  size_t i = !digits.empty() && digits[0] == '+' ? 1 : 0;
  const bool any = i < digits.size();
  int64_t v = 0;
  for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i) {
    v = v * 10 + (digits[i] - '0');
    if (v > INT32_MAX)
      return false;
  }
  if (!any || i < digits.size()) {
    CASNr = 0;
    return false;
  }
  CASNr = int32_t(v);
  return CheckCASNr(CASNr);
}

// ---- chemical names ----------------------------------------------------------

std::string CompressChemName(const std::string &Name) {
  std::string s = Name;
  for (char &c : s)
    if (c >= 'A' && c <= 'Z')
      c = char(c - 'A' + 'a');
  // A code character is not ASCII, so it never takes part in a later match,
  // and text before a replaced occurrence holds none: each search goes on
  // behind the last replacement.
  for (int32_t i = 0; i < cdata::NrOfFragments; ++i) {
    const char *frag = cdata::NameFragments[i];
    const size_t len = std::strlen(frag);
    const std::string code = Latin1CharToUtf8(static_cast<unsigned char>(128 + i));
    for (size_t p = s.find(frag); p != std::string::npos; p = s.find(frag, p + code.size()))
      s.replace(p, len, code);
  }
  return s;
}

std::string DeCompressChemName(const std::string &Name) {
  std::string out;
  out.reserve(Name.size() * 2);
  for (size_t i = 0; i < Name.size();) {
    char32_t cp = 0;
    // The loop advances by n, the byte length of the character at i; codes 128..255 map back to
    // fragment indices 0..127.
    const size_t n = Utf8CharAt(Name, i, cp);
    if (cp >= 0x80 && cp <= 0xFF)
      out += cdata::NameFragments[cp - 0x80];
    else
      out.append(Name, i, n);
    i += n;
  }
  return out;
}

} // namespace zyr
