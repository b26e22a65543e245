#include <gtest/gtest.h>

#include "velmora/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Expected errors in tests would drown the report; failures print their own messages.
  vm::Log::setConsoleLevel(vm::LogKind::Exception);
  return RUN_ALL_TESTS();
}
