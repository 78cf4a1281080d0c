// Small structures for the connection-table tests, and a reader of the
// committed SD files and their reference tables.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "chem/ZYR_CData.h"
#include "chem/ZYR_cstruct.h"
#include "platform/ZYP_TextFile.h"

namespace zyr::test {

// A bond: atom, atom, type.
using Bond = std::array<int32_t, 3>;

// Replaces T by atoms of the blank-separated symbols (nominal isotope
// weights, no coordinates) bonded as listed, in list order.
inline void Build(TCTab &T, const std::string &Symbols, const std::vector<Bond> &Bonds) {
  T.Clear();
  std::istringstream in(Symbols);
  std::string sym;
  while (in >> sym) {
    CTElem e;
    e.AtNum = uint8_t(AtomicNumber(sym));
    e.AtWeight = uint8_t(IntAtWeight(e.AtNum));
    ASSERT_NE(e.AtNum, 0) << sym;
    ASSERT_TRUE(T.AddAtom(e));
  }
  for (const Bond &b : Bonds)
    ASSERT_TRUE(T.MakeConnection(b[0], b[1], uint8_t(b[2])));
}

// Benzene's six aromatic bonds on atoms First..First+5.
inline std::vector<Bond> AromaticRing(int32_t First = 1) {
  std::vector<Bond> b;
  for (int32_t k = 0; k < 6; ++k)
    b.push_back({First + k, First + (k + 1) % 6, 4});
  return b;
}

inline std::vector<Bond> operator+(std::vector<Bond> A, const std::vector<Bond> &B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// N carbon symbols for Build.
inline std::string Carbons(int32_t N) {
  std::string s;
  for (int32_t i = 0; i < N; ++i)
    s += "C ";
  return s;
}

// Single bonds of N atoms in a cycle: atom i to atom i + s (cyclically) for
// every step s.
inline std::vector<Bond> CyclicBonds(int32_t N, const std::vector<int32_t> &Steps) {
  std::vector<Bond> b;
  for (int32_t i = 0; i < N; ++i)
    for (int32_t s : Steps)
      b.push_back({1 + i, 1 + (i + s) % N, 1});
  return b;
}

// Every AtFlag of the table is 0.
inline bool FlagsClear(const TCTab &T) {
  for (int32_t i = 1; i <= T.NAtoms(); ++i)
    if (T.AtFlag(i) != 0)
      return false;
  return true;
}

// Lines of a committed reference table (tests/chem/data).
inline std::vector<std::string> ReferenceLines(const std::string &Name) {
  std::ifstream in(std::string(ZYR_CHEM_TEST_DATA) + "/" + Name);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line))
    lines.push_back(line);
  return lines;
}

// The SD file a reference table names on its first line "# <file>": a
// file of tests/chem/data, or a path under rdkit-data's folder.
inline std::string ReferencedSDFile(const std::vector<std::string> &Reference) {
  if (Reference.empty() || Reference[0].rfind("# ", 0) != 0)
    return std::string();
  const std::string rel = Reference[0].substr(2);
  return (rel.find('/') == std::string::npos ? std::string(ZYR_CHEM_TEST_DATA)
                                             : std::string(ZYR_RDKIT_DATA)) +
         "/" + rel;
}

// Reads the SD file a reference table names record by record and calls
// Check(table, reference line, record number) for every record whose line
// is not "skip" (a record that fails to read fails the test). Returns the
// number of records checked.
inline int32_t ForEachReferencedRecord(
    const std::string &Table,
    const std::function<void(TCTab &, const std::string &, size_t)> &Check) {
  const std::vector<std::string> ref = ReferenceLines(Table);
  EXPECT_GE(ref.size(), 2u) << Table << " missing";
  const std::string sdf = ReferencedSDFile(ref);
  if (!std::ifstream(sdf)) {
    ADD_FAILURE() << sdf << " missing: run scripts/install-deps.sh (rdkit-data)";
    return 0;
  }
  TextFile f(sdf);
  f.Reset();
  TCTab t(nullptr);
  TProps props;
  int32_t checked = 0;
  for (size_t r = 1; r < ref.size(); ++r) {
    SCOPED_TRACE("record " + std::to_string(r));
    const bool ok = t.ReadFromMDLSDFile(f, props);
    if (ref[r] == "skip")
      continue;
    EXPECT_TRUE(ok);
    if (!ok)
      continue;
    Check(t, ref[r], r);
    ++checked;
  }
  return checked;
}

// A test name from a case's description: letters and digits, "_" for the
// rest.
inline std::string CaseName(const std::string &Description) {
  std::string n;
  for (char ch : Description)
    n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
}

} // namespace zyr::test
