// The SD reader against RDKit's reading of the SD files of rdkit-data
// (reference tables written by scripts/make_ctab_reference.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "chem/ZYR_CData.h"
#include "chem/ZYR_cstruct.h"
#include "platform/ZYP_TextFile.h"

using namespace zyr;

namespace {

// The table in the reference's words: atoms, symbols, bonds, charges.
std::string describe(const TCTab &T) {
  const int32_t n = T.NAtoms();
  std::string s = "read " + std::to_string(n) + " ";
  for (int32_t i = 1; i <= n; ++i)
    s += (i > 1 ? "," : "") + CElemSymb(T.AtNum(i));
  std::vector<std::tuple<int32_t, int32_t, int32_t>> bonds;
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t p = 1; p <= MaxConn; ++p)
      if (T.AtConnTo(i, p) > i)
        bonds.emplace_back(i, T.AtConnTo(i, p), T.AtTypConn(i, p));
  std::sort(bonds.begin(), bonds.end());
  std::string b;
  for (const auto &[x, y, t] : bonds)
    b += (b.empty() ? "" : ",") + std::to_string(x) + "-" + std::to_string(y) + "-" +
         std::to_string(t);
  s += " " + (b.empty() ? std::string("-") : b) + " ";
  for (int32_t i = 1; i <= n; ++i)
    s += (i > 1 ? "," : "") + std::to_string(T.AtCharge(i));
  return s;
}

class RDKitReference : public testing::TestWithParam<const char *> {};

} // namespace

TEST_P(RDKitReference, EveryRecordAsRDKitReadsIt) {
  std::ifstream ref(std::string(ZYR_CHEM_TEST_DATA) + "/rdkit_" + GetParam() + ".txt");
  ASSERT_TRUE(ref) << "reference table missing";
  std::string line;
  std::getline(ref, line);
  ASSERT_EQ(line.rfind("# ", 0), 0u);
  const std::string sdf = std::string(ZYR_RDKIT_DATA) + "/" + line.substr(2);
  ASSERT_TRUE(std::ifstream(sdf)) << sdf << " missing: run scripts/install-deps.sh (rdkit-data)";
  TextFile f(sdf);
  f.Reset();
  TCTab t(nullptr);
  TProps props;
  int record = 0, compared = 0;
  while (std::getline(ref, line)) {
    ++record;
    SCOPED_TRACE("record " + std::to_string(record));
    TCTab before(nullptr);
    before.CopyFrom(t);
    const bool ok = t.ReadFromMDLSDFile(f, props);
    if (line == "skip")
      continue;
    if (line == "false") {
      EXPECT_FALSE(ok);
      EXPECT_EQ(t.CompareWith(before), 0); // left as it was
      continue;
    }
    ASSERT_TRUE(ok);
    EXPECT_EQ(describe(t), line);
    ++compared;
  }
  EXPECT_GT(compared, 40);
  EXPECT_FALSE(t.ReadFromMDLSDFile(f, props)); // every record was one call
  EXPECT_TRUE(f.Eof());
}

INSTANTIATE_TEST_SUITE_P(SDFiles, RDKitReference,
                         testing::Values("first_200.props", "pubchem.200", "bzr", "cdk2", "egfr"),
                         [](const testing::TestParamInfo<const char *> &i) {
                           std::string n = i.param;
                           std::replace(n.begin(), n.end(), '.', '_');
                           return n;
                         });
