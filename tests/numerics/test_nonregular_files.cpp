// The data table's ASC reader refuses a named pipe and a link to /dev/zero
// and leaves the table as it was.
#include <gtest/gtest.h>

#include <string>

#include "numerics/ZYR_datatable.h"
#include "tests/support/nonregular_files.h"

using namespace zyr;

TEST(SpecialFiles, DataTableRefusesPipesAndDevices) {
  TDataTable t(nullptr);
  t.Resize(3, 4);
  const auto sizes = [&] {
    return std::to_string(t.NrOfColumns()) + "x" + std::to_string(t.NrOfRows());
  };
  testing_support::RunSpecialFileTable({
      {"TDataTable::ReadFromASCFile", "-8 3x4", // as for a missing file
       [&](const std::string &n) {
         return testing_support::Outcome([&] { return std::to_string(t.ReadFromASCFile(n)); },
                                         sizes);
       }},
  });
}
