// A program's output read up to an end line, as the tests read the runner's dumps: the lines
// before it, whole, however the pipe hands them over, and what follows left for the next read.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/piped_program.h"
#include "tests/support/process.h"

using testing_support::PipedProgram;

namespace {

TEST(PipedProgram, ReadUntilLineGivesTheLinesBeforeTheEndLineAndLeavesWhatFollows) {
  if (!testing_support::ProgramExists("awk")) GTEST_SKIP() << "no awk command";
  // An empty text, lines that only hold the end line's text, then 20,000 lines (far more than one
  // read of the pipe takes), then lines without an end line after them.
  PipedProgram program({"awk",
                        "BEGIN { print \"--- end\"; print \"a --- end\"; print \"--- end x\"; print \"--- end\";"
                        " for (i = 0; i < 20000; i++) print \"line \" i; print \"--- end\"; print \"after\";"
                        " print \"no end\" }"});
  ASSERT_TRUE(program.started());
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += "line " + std::to_string(i) + "\n";

  EXPECT_EQ(program.ReadUntilLine("--- end"), std::string());
  EXPECT_EQ(program.ReadUntilLine("--- end"), "a --- end\n--- end x\n");
  EXPECT_EQ(program.ReadUntilLine("--- end"), lines);
  EXPECT_EQ(program.ReadLine(), "after");
  EXPECT_EQ(program.ReadUntilLine("--- end"), std::nullopt) << "the output ended first";
  EXPECT_EQ(program.Wait(), 0);
}

}  // namespace
