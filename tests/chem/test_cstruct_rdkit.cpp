// The SD reader against RDKit's reading of the SD files of rdkit-data, of
// molfiles RDKit wrote with charges and isotopes only in "M  CHG" and
// "M  ISO" lines, and of data items RDKit's SD writer wrote (reference
// tables and files written by scripts/make_ctab_reference.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "chem/ZYR_CData.h"
#include "chem/ZYR_cform.h"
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

namespace {

std::vector<std::string> split(const std::string &S, char Sep) {
  std::vector<std::string> parts;
  std::istringstream in(S);
  std::string p;
  while (std::getline(in, p, Sep))
    parts.push_back(p);
  return parts;
}

// The records of a committed SD file, each with its reference line.
void forEachRecord(const std::string &Sdf, const std::string &Table,
                   const std::function<void(TCTab &, TProps &, const std::string &)> &Check) {
  const std::string dir = ZYR_CHEM_TEST_DATA;
  std::ifstream ref(dir + "/" + Table);
  ASSERT_TRUE(ref) << Table << " missing";
  TextFile f(dir + "/" + Sdf);
  f.Reset();
  std::string line;
  int record = 0;
  while (std::getline(ref, line)) {
    SCOPED_TRACE("record " + std::to_string(++record));
    TCTab t(nullptr);
    TProps props;
    ASSERT_TRUE(t.ReadFromMDLSDFile(f, props));
    Check(t, props, line);
  }
  EXPECT_GT(record, 5);
  EXPECT_TRUE(f.Eof());
}

} // namespace

// Formula (when the molecule lies in the model the formula tests share),
// charge and mass number of every atom as RDKit has them, from files whose
// atom blocks hold neither.
TEST(RDKitMLines, ChargesAndIsotopesOnlyInPropertyLines) {
  forEachRecord("mlines.sdf", "rdkit_mlines.txt",
                [](TCTab &T, TProps &, const std::string &Line) {
                  const std::vector<std::string> f = split(Line, ' ');
                  ASSERT_EQ(f.size(), 3u) << Line;
                  const std::vector<std::string> charges = split(f[1], ',');
                  const std::vector<std::string> isotopes = split(f[2], ',');
                  ASSERT_EQ(int32_t(charges.size()), T.NAtoms());
                  for (int32_t i = 1; i <= T.NAtoms(); ++i) {
                    EXPECT_EQ(T.AtCharge(i), std::stoi(charges[size_t(i - 1)])) << "atom " << i;
                    // The mass difference from the element's nominal weight.
                    const int32_t iso = std::stoi(isotopes[size_t(i - 1)]);
                    const int32_t nominal = IntAtWeight(T.AtNum(i));
                    EXPECT_EQ(T.AtWeight(i) - nominal, iso == 0 ? 0 : iso - nominal) << "atom " << i;
                  }
                  if (f[0] == "-")
                    return;
                  TFormulaRec form;
                  ASSERT_TRUE(T.CalcMolecularFormula(form));
                  std::map<int32_t, int32_t> counts;
                  for (int32_t i = 1; i <= form.FLeng; ++i)
                    counts[form.AtNum[i]] += form.AtCnt[i];
                  std::string got;
                  for (auto [z, n] : counts)
                    got += (got.empty() ? "" : "+") + std::to_string(z) + ":" + std::to_string(n);
                  EXPECT_EQ(got, f[0]);
                });
}

// Every item RDKit reads back whose name the reader keeps, in file order,
// from headers as RDKit's SD writer writes them (">  <NAME>  (1) ").
TEST(RDKitSDItems, EveryItemRDKitWrote) {
  forEachRecord("sdprops.sdf", "rdkit_sdprops.txt",
                [](TCTab &T, TProps &Props, const std::string &Line) {
                  int32_t k = 0;
                  int32_t cas = 0;
                  for (const std::string &item : split(Line == "-" ? "" : Line, ' ')) {
                    const size_t eq = item.find('=');
                    ASSERT_NE(eq, std::string::npos) << item;
                    const std::string name = item.substr(0, eq), value = item.substr(eq + 1);
                    if (name == "CAS_RN" || name == "CASREGNR") {
                      ASSERT_TRUE(ConvertStrToCASNr(value, cas)) << value;
                      continue;
                    }
                    ++k;
                    ASSERT_LE(k, MaxProps);
                    EXPECT_EQ(Props[k].ID, name);
                    double v = 0;
                    ASSERT_EQ(std::from_chars(value.data(), value.data() + value.size(), v).ec,
                              std::errc());
                    EXPECT_EQ(Props[k].Par, v) << name;
                  }
                  if (k < MaxProps) {
                    EXPECT_EQ(Props[k + 1].ID, "");
                  }
                  EXPECT_EQ(T.BinCASNr(), cas);
                });
}
