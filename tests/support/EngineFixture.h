#pragma once
#include <gtest/gtest.h>

#include "velmora/Engine.h"
#include "velmora/Settings.h"
#include "velmora/Template.h"

namespace vmtest {

/// Starts a headless engine of the given screen size for one test and shuts it down after.
class EngineFixture : public ::testing::Test {
 protected:
  void startEngine(int width = 750, int height = 1334);
  void TearDown() override;
  /// Runs `frames` headless frames of 1/60 s.
  void frames(int count);
};

}  // namespace vmtest
