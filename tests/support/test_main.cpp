#include <gtest/gtest.h>

#include "platform/ZYP_Application.h"

int main(int argc, char **argv) {
  zyr::InitTestApplication(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
