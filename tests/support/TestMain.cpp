#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TempFolder.h"
#include "velmora/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Expected errors in tests would drown the report; failures print their own messages.
  vm::Log::setConsoleLevel(vm::LogKind::Exception);
  // A test without a data folder of its own (and every game it starts) would otherwise read and
  // fill the user's: kept rasters from an earlier run would stand in for the pictures it makes.
  vmtest::TempFolder data("velmora-test-data");
  if (!data.path().empty()) setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  return RUN_ALL_TESTS();
}
