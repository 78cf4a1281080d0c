// The matrix writer on a full disk: the old file stays and the failure
// reaches the caller.
#include <gtest/gtest.h>

#include <string>

#include "numerics/ZYR_matrix.h"
#include "platform/ZYP_TextFile.h"
#include "tests/support/safe_save_check.h"
#include "tests/support/scratch_dir.h"

using namespace zyr;
using zyr::testing_support::CheckWriterKeepsOldFile;
using zyr::testing_support::ScratchDir;

TEST(SafeWriters, TheMatrixWriterKeepsTheOldFileOnAFullDisk) {
  ScratchDir dir;
  // An empty path means no scratch directory exists, so the test stops here.
  ASSERT_FALSE(dir.path.empty());
  int seed = 0;
  CheckWriterKeepsOldFile({"TMatrix", "matrix.xml",
                           [&](const std::string &n) {
                             TMatrix m(nullptr);
                             // Ten columns by 40 rows. Each cell holds seed + c*0.125 + r, so with
                             // seed 1, c = 2 and r = 3 the cell holds 4.25.
                             m.Resize(10, 40);
                             // The seed grows on every call, so each file written differs from the
                             // one before it.
                             ++seed;
                             for (int c = 1; c <= 10; ++c)
                               for (int r = 1; r <= 40; ++r)
                                 m.SetVal(c, r, seed + c * 0.125 + r);
                             TextFile f(n);
                             // The file is opened for writing before the matrix writes into it,
                             // and it is closed afterwards.
                             f.Rewrite();
                             m.WriteToOpenXMLFile(f, true, "m", 0);
                             f.Close();
                             return true;
                           }},
                          dir.path);
}
