// The desktop game refuses a data folder another game process holds, before any window opens, so
// it needs no display to show it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/piped_program.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;

namespace {

TEST(DesktopDataFolder, HeldByTheHeadlessRunnerTheDesktopGameExitsWithCodeThree) {
  const std::string redoubt = (BinDir() / "redoubt").string();
  if (!std::filesystem::exists(redoubt)) GTEST_SKIP() << "the desktop game was not built (REDOUBT_BUILD_DESKTOP off)";
  TempDir data, config;
  const std::string fixture = (SourceDir() / "tests/fixtures/headless_project").string();
  PipedProgram holder({(BinDir() / "redoubt_headless").string(), "--assets", fixture, "--data-dir", data.str(),
                       "--config-dir", config.str(), "--script", "-"});
  holder.SendLine("dump -");
  ASSERT_TRUE(holder.ReadUntilLine("--- end of dump")) << holder.ErrorOutput();

  // One frame at most, should it get as far as a window.
  ProcessResult r = RunProgram(
      {redoubt, "--assets", fixture, "--data-dir", data.str(), "--config-dir", config.str(), "--frames", "1"});
  EXPECT_EQ(r.exitCode, 3) << r.output;
  EXPECT_NE(r.output.find("redoubt: the data folder " + data.str() + " is in use by another game process"),
            std::string::npos)
      << r.output;
  holder.CloseInput();
  EXPECT_EQ(holder.Wait(), 0) << holder.ErrorOutput();
}

}  // namespace
