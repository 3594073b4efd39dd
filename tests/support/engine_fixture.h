#pragma once
// A clean engine for each test: no objects, no scenes, no routines, time at zero, an empty log.
#include <gtest/gtest.h>

#include <string>

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs frames of `dt` seconds each.
  void Frames(int n, float dt = 1.0f / 60.0f);
  // Uses a fixture asset folder under tests/fixtures (scenes, templates, build list).
  void UseFixtureAssets(const std::string& folder);
};

}  // namespace testing_support
