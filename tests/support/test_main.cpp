#include <gtest/gtest.h>

#include "platform/ZYP_Application.h"

// Read by the leak checker of sanitizer builds at start-up (unused
// otherwise): the font library keeps a cache for the life of the process,
// filled by the first test that measures text, which would make every such
// test program report it as a leak. fuzz/lsan.supp holds the same line for
// the fuzz runs.
extern "C" __attribute__((visibility("default"))) const char *__lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

int main(int argc, char **argv) {
  zyr::InitTestApplication(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
