// Substructure search: its trace, sound answers on small query/structure
// pairs, the element-count pre-test and the atom template.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "ctab_build.h"
#include "platform/ZYP_TextFile.h"

using namespace zyr;
using namespace zyr::test;

namespace {

// Scans every slot 1..MaxAtoms rather than only the structure's atoms, so a flag left beyond the
// last atom still shows up; the result comes out in ascending order.
std::vector<int32_t> marked(const AtFlagType &F) {
  std::vector<int32_t> m;
  for (int32_t i = 1; i <= MaxAtoms; ++i)
    if (F[i] != 0)
      m.push_back(i);
  return m;
}

// Returns the first NrAtoms entries, counted from index 1, in the order they are stored.
std::vector<int32_t> listed(const AtListType &L) {
  std::vector<int32_t> m;
  for (int32_t i = 1; i <= L.NrAtoms; ++i)
    m.push_back(L.AtList[i]);
  return m;
}

} // namespace

// s is searched for q. The sink must receive every trace line with s itself as the sender.
TEST(CTabSubstruct, OxygenInEthanolAndItsTrace) {
  TCTab s(nullptr), q(nullptr);
  Build(s, "C C O", {{1, 2, 1}, {2, 3, 1}});
  Build(q, "O", {});
  std::vector<std::string> lines;
  s.OnTraceLine = [&](TObject *Sender, const std::string &Line) {
    EXPECT_EQ(Sender, &s);
    lines.push_back(Line);
  };
  AtFlagType m;
  // Atom 1 is flagged before the search, but only atom 3 is expected afterwards, so the search
  // replaces the flags it is given rather than adding to them.
  m[1] = 1;
  EXPECT_TRUE(s.SearchSubStruc(q, m, true));
  EXPECT_EQ(marked(m), (std::vector<int32_t>{3}));
  EXPECT_EQ(lines, (std::vector<std::string>{"level=0  0 0 3 1", "T F", "final: T", "--------------"}));

  // Refused by the pre-tests: no trace.
  lines.clear();
  // A four-atom query cannot fit a three-atom structure.
  Build(q, "C C C O", {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}});
  EXPECT_FALSE(s.SearchSubStruc(q, m, true));
  // A three-membered ring cannot fit the open chain.
  Build(q, "C C O", {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}}); // a ring
  EXPECT_FALSE(s.SearchSubStruc(q, m, true));
  TCTab empty(nullptr);
  EXPECT_FALSE(s.SearchSubStruc(empty, m, true));
  EXPECT_FALSE(empty.SearchSubStruc(q, m, true));
  EXPECT_TRUE(lines.empty());
  // m held {3} before these calls and is empty now, so even a search refused by the pre-tests
  // clears the marks.
  EXPECT_TRUE(marked(m).empty());
}

// Makes a read-only directory the working directory, so that any file the search tried to create
// there would either fail or be left behind for is_empty to catch.
TEST(CTabSubstruct, NothingIsWrittenToTheWorkingDirectory) {
  namespace fs = std::filesystem;
  // The process id keeps the directories of concurrent test runs apart.
  const fs::path dir = fs::path(testing::TempDir()) / ("zyr_sss_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Owner read and execute only: entries can be listed, but no file can be created.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  TCTab s(nullptr), q(nullptr);
  Build(s, "C C O C", {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}});
  Build(q, "C O C", {{1, 2, 1}, {2, 3, 1}});
  AtFlagType m;
  // The first search has no OnTraceLine sink set, and it must still succeed.
  EXPECT_TRUE(s.SearchSubStruc(q, m, true)); // no sink
  int lines = 0;
  s.OnTraceLine = [&](TObject *, const std::string &) { ++lines; };
  EXPECT_TRUE(s.SearchSubStruc(q, m, true));
  // The working directory is restored before any expectation is checked, so a failure does not
  // leave the process in the scratch directory.
  fs::current_path(before);
  // More than four lines show that tracing did run, even though nothing reached the directory.
  EXPECT_GT(lines, 4);
  EXPECT_TRUE(fs::is_empty(dir));
  // Write permission is restored so that remove_all can delete the directory.
  fs::permissions(dir, fs::perms::owner_all);
  fs::remove_all(dir);
}

namespace {

// Marks lists the structure atoms expected to be flagged, in ascending order, and is empty when
// nothing is found. CompareBonds is passed on to SearchSubStruc.
struct SearchCase {
  const char *Name;
  const char *QSymbols;
  std::vector<Bond> QBonds;
  const char *SSymbols;
  std::vector<Bond> SBonds;
  bool CompareBonds;
  bool Found;
  std::vector<int32_t> Marks;
  // Defaults to false, so cases written with seven fields skip CalcAttributes.
  bool Attributes = false; // computed on both sides first
};

class SubstructCases : public testing::TestWithParam<SearchCase> {};

// The case list is built once, on the first call.
const std::vector<SearchCase> &searchCases() {
  static const std::vector<SearchCase> cases = {
      // Pentane numbered from its middle cannot lie in cyclobutane and a
      // separate methane: that would use a ring atom twice.
      {"pentane not in cyclobutane and methane", "C C C C C",
       {{1, 2, 1}, {1, 3, 1}, {2, 4, 1}, {3, 5, 1}}, "C C C C C",
       {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 1, 1}}, true, false, {}},
      // Benzene in sodium benzoate drawn with a separate sodium ion.
      {"benzene in sodium benzoate", "C C C C C C", AromaticRing(), "C C C C C C C O O Na",
       AromaticRing() + std::vector<Bond>{{1, 7, 1}, {7, 8, 2}, {7, 9, 1}}, true, true,
       {1, 2, 3, 4, 5, 6}},
      {"C-N-C not in C-N-O-C", "C N C", {{1, 2, 1}, {2, 3, 1}}, "C N O C",
       {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}}, true, false, {}},
      {"C-N-C in C-N(-O)-C", "C N C", {{1, 2, 1}, {2, 3, 1}}, "C N O C",
       {{1, 2, 1}, {2, 3, 1}, {2, 4, 1}}, true, true, {1, 2, 4}},
      // The ring-closure bond 3-1 of the query is double.
      {"ring closure of another type, compared", "C C C", {{1, 2, 1}, {2, 3, 1}, {3, 1, 2}},
       "C C C", {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}}, true, false, {}},
      {"ring closure of another type, not compared", "C C C", {{1, 2, 1}, {2, 3, 1}, {3, 1, 2}},
       "C C C", {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}}, false, true, {1, 2, 3}},
      {"chain query atoms against ring atoms", "C C", {{1, 2, 1}}, "C C C C C C",
       {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1}}, true, false, {}, true},
      {"chain query atoms, attributes not set", "C C", {{1, 2, 1}}, "C C C C C C",
       {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1}}, true, true, {1, 2}},
      // Two carbonyl groups: the first one found is marked.
      {"C=O twice in butanedione", "C O", {{1, 2, 2}}, "C C O C O C",
       {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}, {4, 5, 2}, {4, 6, 1}}, true, true, {2, 3}},
      // A query of two pieces: C=O and a separate O.
      {"two pieces in acetic acid", "C O O", {{1, 2, 2}}, "C C O O",
       {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}, true, true, {2, 3, 4}},
      {"two pieces need two oxygens", "C O O", {{1, 2, 2}}, "C C O N",
       {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}, true, false, {}},
      // Bond types compared along the query: C-C=C not in propane.
      {"C=C not in propane", "C C", {{1, 2, 2}}, "C C C", {{1, 2, 1}, {2, 3, 1}}, true, false, {}},
      {"C=C in propane without bond types", "C C", {{1, 2, 2}}, "C C C", {{1, 2, 1}, {2, 3, 1}},
       false, true, {1, 2}},
      // Cyclohexane in decalin: the ring with the fusion atoms.
      {"cyclohexane in decalin", "C C C C C C",
       {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1}}, "C C C C C C C C C C",
       {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1}, {5, 7, 1}, {7, 8, 1},
        {8, 9, 1}, {9, 10, 1}, {10, 6, 1}},
       true, true, {1, 2, 3, 4, 5, 6}},
      // Cyclopentane is not in cyclohexane.
      {"cyclopentane not in cyclohexane", "C C C C C",
       {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 1, 1}}, "C C C C C C",
       {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1}}, true, false, {}},
  };
  return cases;
}

} // namespace

TEST_P(SubstructCases, AnswerAndMarks) {
  const SearchCase &c = GetParam();
  TCTab s(nullptr), q(nullptr);
  Build(s, c.SSymbols, c.SBonds);
  Build(q, c.QSymbols, c.QBonds);
  // The two "chain query atoms" cases differ only in this flag and give opposite answers, so ring
  // and chain attributes restrict the match only after CalcAttributes has run.
  if (c.Attributes) {
    s.CalcAttributes();
    q.CalcAttributes();
  }
  AtFlagType m;
  EXPECT_EQ(s.SearchSubStruc(q, m, c.CompareBonds), c.Found);
  EXPECT_EQ(marked(m), c.Marks);
}

// Each test name comes from the case's Name through CaseName.
INSTANTIATE_TEST_SUITE_P(Pairs, SubstructCases, testing::ValuesIn(searchCases()),
                         [](const testing::TestParamInfo<SearchCase> &i) {
                           return CaseName(i.param.Name);
                         });

// The queries have no bonds, so only element counts decide. Two O against one, or two H against
// one, fail; equal counts pass.
TEST(CTabSubstruct, ElementCountPreTest) {
  TCTab s(nullptr), q(nullptr);
  Build(s, "C C O H", {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}});
  Build(q, "O H", {{1, 2, 1}});
  EXPECT_TRUE(s.SumForContained(q));
  Build(q, "O O", {});
  EXPECT_FALSE(s.SumForContained(q));
  Build(q, "C C O H H", {});
  EXPECT_FALSE(s.SumForContained(q));
  Build(q, "C C O H", {});
  EXPECT_TRUE(s.SumForContained(q));
}

// The expectations below read as follows: 0 admits any value, and a negative value excludes that
// value. For example, -6 in ethanol leaves only the oxygen, and -3 in isobutane leaves the atoms
// without three neighbours.
TEST(CTabSubstruct, AtomTemplate) {
  TCTab t(nullptr);
  AtListType l;
  BondListType none;
  Build(t, "C C C C", {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}}); // isobutane
  // Each call replaces the contents of l, so the expected list holds only that call's matches.
  t.MatchAtomTemplate(6, 3, none, l);
  EXPECT_EQ(listed(l), (std::vector<int32_t>{1}));
  t.MatchAtomTemplate(0, -3, none, l);
  EXPECT_EQ(listed(l), (std::vector<int32_t>{2, 3, 4}));
  Build(t, "C C O", {{1, 2, 1}, {2, 3, 1}}); // ethanol
  t.MatchAtomTemplate(-6, 0, none, l);
  EXPECT_EQ(listed(l), (std::vector<int32_t>{3}));
  Build(t, "C C O O", {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}); // acetic acid
  BondListType dbl;
  dbl[1] = 2;
  // One double-bond entry picks out the carbonyl carbon 2 and its oxygen 3.
  t.MatchAtomTemplate(0, 0, dbl, l);
  EXPECT_EQ(listed(l), (std::vector<int32_t>{2, 3}));
  BondListType twoSingle;
  twoSingle[1] = 1;
  twoSingle[5] = 1;
  // Two single-bond entries match only atom 2; atoms 1 and 4 each have one single bond.
  t.MatchAtomTemplate(0, 0, twoSingle, l);
  EXPECT_EQ(listed(l), (std::vector<int32_t>{2}));
  // No oxygen with one neighbour can carry two single bonds, so the list comes back empty.
  t.MatchAtomTemplate(8, 1, twoSingle, l);
  EXPECT_EQ(listed(l), (std::vector<int32_t>{}));
}

namespace {

class RDKitSubstruct : public testing::TestWithParam<const char *> {};

} // namespace

// Every query in every record as RDKit's HasSubstructMatch finds it, with
// bond types compared; a hit marks as many atoms as the query has.
TEST_P(RDKitSubstruct, HitsAsRDKitFindsThem) {
  // Queries are read until ReadFromMDLSDFile fails. Holding each TCTab through a unique_ptr keeps
  // every table at a fixed address while the vector grows.
  std::vector<std::unique_ptr<TCTab>> queries;
  {
    TextFile qf(std::string(ZYR_CHEM_TEST_DATA) + "/substruct_queries.sdf");
    qf.Reset();
    TProps props;
    for (;;) {
      auto q = std::make_unique<TCTab>(nullptr);
      if (!q->ReadFromMDLSDFile(qf, props))
        break;
      queries.push_back(std::move(q));
    }
  }
  ASSERT_GE(queries.size(), 20u);
  int32_t hits = 0;
  const int32_t compared = ForEachReferencedRecord(
      std::string("rdkit_substruct_") + GetParam() + ".txt",
      [&](TCTab &T, const std::string &Line, size_t) {
        // Each reference line holds one character, '1' or '0', per query, in file order.
        ASSERT_EQ(Line.size(), queries.size());
        for (size_t k = 0; k < queries.size(); ++k) {
          AtFlagType m;
          const bool found = T.SearchSubStruc(*queries[k], m, true);
          EXPECT_EQ(found, Line[k] == '1')
              << T.StrucName() << ", query " << queries[k]->StrucName();
          // A hit marks exactly as many atoms as the query has; a miss marks none.
          EXPECT_EQ(marked(m).size(), found ? size_t(queries[k]->NAtoms()) : 0u);
          hits += found ? 1 : 0;
        }
      });
  EXPECT_GE(compared, 40);
  // More hits than records means the queries match often enough for the comparison to test hits as
  // well as misses.
  EXPECT_GT(hits, compared);
}

// Dots in the file tags become underscores, because test names may not contain them.
INSTANTIATE_TEST_SUITE_P(SDFiles, RDKitSubstruct,
                         testing::Values("first_200.props", "pubchem.200", "bzr", "cdk2", "egfr"),
                         [](const testing::TestParamInfo<const char *> &i) {
                           std::string n = i.param;
                           std::replace(n.begin(), n.end(), '.', '_');
                           return n;
                         });
