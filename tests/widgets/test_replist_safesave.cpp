// The report list's writers (XML, CSV, HTML) on a full disk: the old file
// stays and the failure reaches the caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/safe_save_check.h"
#include "tests/support/scratch_dir.h"
#include "widgets/ZYR_replist.h"

using namespace zyr;
using zyr::testing_support::CheckWriterKeepsOldFile;
using zyr::testing_support::ScratchDir;
using zyr::testing_support::WriterCase;

TEST(RepListSafeSave, EveryReportListWriterKeepsTheOldFileOnAFullDisk) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  // Each call to fill bumps seed, so every write puts cell texts into the file that differ from
  // those of the write before it.
  int seed = 0;
  TRLData d(nullptr);
  // Rebuilds a 3 x 150 table each time, so every writer gets the same shape of data but with fresh
  // texts.
  auto fill = [&] {
    d.SetNrCols(3);
    d.SetNrRows(150);
    ++seed;
    for (int r = 1; r <= 150; ++r)
      for (int c = 1; c <= 3; ++c)
        d.SetElem(c, r, "cell " + std::to_string(seed) + "/" + std::to_string(r));
  };
  const std::vector<WriterCase> cases = {
      {"TRLData XML", "list.xml",
       [&](const std::string &n) {
         // Each writer refills the table before writing to the name the check hands it, so a
         // repeated write never saves the same bytes twice.
         fill();
         d.SaveAsXMLFile(n, "t");
         return true;
       }},
      {"TRLData CSV", "list.csv",
       [&](const std::string &n) {
         fill();
         d.ExportCSV(n, TCSVDelimiters(0), true, false, 1, 1, 3, 150);
         return true;
       }},
      {"TRLData HTML", "list.html",
       [&](const std::string &n) {
         fill();
         d.ExportHTMLTable(n, 1, 1, 3, 150, {}, 1, 1, 1, 0, true, "t", "", "");
         return true;
       }},
  };
  // The cases share one scratch directory and run in order: XML, then CSV, then HTML.
  for (const WriterCase &c : cases)
    CheckWriterKeepsOldFile(c, dir.path);
}
