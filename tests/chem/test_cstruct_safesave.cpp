// The connection-table writers (molfile, SD record, CTAB block, clear text)
// on a full disk: the old file stays and the failure reaches the caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chem/ZYR_cstruct.h"
#include "platform/ZYP_TextFile.h"
#include "tests/chem/ctab_build.h"
#include "tests/support/safe_save_check.h"
#include "tests/support/scratch_dir.h"

using namespace zyr;
using zyr::testing_support::CheckWriterKeepsOldFile;
using zyr::testing_support::ScratchDir;
using zyr::testing_support::WriterCase;

TEST(CTabSafeSave, EveryConnectionTableWriterKeepsTheOldFileOnAFullDisk) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  int seed = 0;
  // A chain long enough to fill the small disk, one atom more each save.
  auto save = [&](const std::string &n, const std::function<void(const TCTab &, TextFile &)> &W) {
    TCTab t(nullptr);
    const int32_t atoms = 50 + ++seed % 10;
    std::vector<test::Bond> bonds;
    for (int32_t i = 1; i < atoms; ++i)
      bonds.push_back({i, i + 1, 1});
    test::Build(t, test::Carbons(atoms), bonds);
    TextFile f(n);
    f.Rewrite();
    W(t, f);
    f.Close();
    return true;
  };
  const std::vector<WriterCase> cases = {
      {"molfile", "mol.mol",
       [&](const std::string &n) {
         return save(n, [](const TCTab &t, TextFile &f) {
           t.WriteToMDLMolFile(f, "user", "prog", 1, "comment");
         });
       }},
      {"SD record", "set.sdf",
       [&](const std::string &n) {
         return save(n, [](const TCTab &t, TextFile &f) {
           t.WriteToMDLMolFile(f, "user", "prog", 1, "");
           f.WriteLn("$$$$");
         });
       }},
      {"CTAB block", "block.ctab",
       [&](const std::string &n) {
         return save(n, [](const TCTab &t, TextFile &f) { t.WriteToMDLCTabFile(f); });
       }},
      {"clear text", "clear.txt",
       [&](const std::string &n) {
         return save(n, [](const TCTab &t, TextFile &f) { t.WriteToClearTextFile(f); });
       }},
  };
  for (const WriterCase &c : cases)
    CheckWriterKeepsOldFile(c, dir.path, 1024);
}
