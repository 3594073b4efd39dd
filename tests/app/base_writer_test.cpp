// The enemy base writer, run as the developer runs it over every layout under assets/layouts:
// each shipped base file is what the tool writes from its layout, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/services/files.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

namespace {

using testing_support::AssetsDir;

// The tool names its output after the territory inside the layout, while the expected name comes
// from the layout's file name, so this also holds the two names together.
TEST(BaseWriter, EveryShippedBaseFileIsWhatTheToolWritesFromItsLayout) {
  testing_support::TempDir out;
  int layouts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(AssetsDir() / "layouts")) {
    const std::string base = entry.path().stem().string();
    SCOPED_TRACE(base);
    ++layouts;
    const testing_support::ProcessResult run = testing_support::RunProgram(
        {(testing_support::BinDir() / "base_writer").string(), "--recalculate", entry.path().string(), out.str()});
    // A failed run ends the test at once, while a difference in bytes is reported and the loop
    // goes on to the next base.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(engine::Files::ReadBytes(out.path() / (base + ".dat")),
              engine::Files::ReadBytes(AssetsDir() / "streaming" / (base + ".dat")));
  }
  // Without this count an empty or shortened folder would pass, since the loop would have nothing
  // to compare.
  EXPECT_EQ(layouts, 60);
}

TEST(BaseWriter, PlaceholdersGetRisingNeededStrengthsAndTheFileItsKeysInOrder) {
  // Buildings of strength 10 + 5 + 12 = 27 (N = 3); placeholders: 27 + 3 = 30, then
  // 30 + 5 (a level-0 Sniper) + 1 + 3 = 39.
  testing_support::TempDir out;
  const std::string layout = out.str() + "/layout.json";
  // The layout sets several traps: "second" is listed before "first", so only sorting by order
  // gives the expected sequence; it stands at height 3, yet 0 is expected; and one tower has no
  // overwriteLevel, which has to come out as level 0.
  ASSERT_TRUE(engine::Files::WriteText(layout, R"({"objects": [
    {"name": "TowerWriter", "components": [{"type": "TowerWriter", "territoryName": "Velmara"}]},
    {"name": "Tower 1", "tag": "Defense", "transform": {"position": [4, 0, 0]},
     "components": [{"type": "Tower", "towerType": 0, "overwriteLevel": 1}]},
    {"name": "Tower 1", "tag": "Defense", "transform": {"position": [4, 0, -4]},
     "components": [{"type": "Tower", "towerType": 0}]},
    {"name": "Tower 2", "tag": "Defense", "transform": {"position": [4, 0, 28]},
     "components": [{"type": "Tower", "towerType": 1, "overwriteLevel": 1}]},
    {"name": "second", "tag": "NewPossTower", "transform": {"position": [8, 3, 28]},
     "components": [{"type": "NewPossTowerWriter", "towerType": 12, "order": 1}]},
    {"name": "first", "tag": "NewPossTower", "transform": {"position": [8, 0, -4]},
     "components": [{"type": "NewPossTowerWriter", "towerType": 0, "order": 0}]}]})"));
  const testing_support::ProcessResult run = testing_support::RunProgram(
      {(testing_support::BinDir() / "base_writer").string(), "--recalculate", layout, out.str()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Compared as text, not as parsed JSON, because the order of the keys is part of what is tested.
  // Kind 12 is named "Tower 9", so a name cannot be had by adding one to the kind. A missing file
  // reads as an empty text and shows up as a plain mismatch.
  EXPECT_EQ(engine::Files::ReadText(out.str() + "/Velmara.dat").value_or(""),
            R"({"towers":[{"position":{"x":4,"y":0,"z":0},"level":1,"name":"Tower 1","towerType":0},)"
            R"({"position":{"x":4,"y":0,"z":-4},"level":0,"name":"Tower 1","towerType":0},)"
            R"({"position":{"x":4,"y":0,"z":28},"level":1,"name":"Tower 2","towerType":1}],)"
            R"("NewPossibleTowers":[{"position":{"x":8,"y":0,"z":-4},"level":0,"name":"Tower 1","towerType":0,)"
            R"("neededStrength":30},{"position":{"x":8,"y":0,"z":28},"level":0,"name":"Tower 9","towerType":12,)"
            R"("neededStrength":39}],"LastExp":0,"TGVersion":"Velmara.1.1"})");
}

// Exit code 2 stands for a layout that yields no writer, whether it parses or not, and 3 for a
// territory name that cannot serve as a file name.
TEST(BaseWriter, RefusesALayoutWithoutWriterAndAHostileName) {
  testing_support::TempDir out;
  struct Row {
    const char* name;
    const char* layout;
    int exitCode;
  };
  const Row rows[] = {
      {"no writer", R"({"objects": []})", 2},
      {"not JSON", "{", 2},
      {"path in the name",
       R"({"objects": [{"name": "W", "components": [{"type": "TowerWriter", "territoryName": "../escape"}]}]})", 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string layout = out.str() + "/layout.json";
    // Each row overwrites the same layout file, so a row that cannot be written ends the test
    // instead of running on the previous row's text.
    ASSERT_TRUE(engine::Files::WriteText(layout, row.layout));
    EXPECT_EQ(
        testing_support::RunProgram({(testing_support::BinDir() / "base_writer").string(), layout, out.str()}).exitCode,
        row.exitCode);
  }
  // "../escape" joined to the output folder would land one level above it, so the exit code alone
  // is not enough: nothing may have been written there either.
  EXPECT_FALSE(std::filesystem::exists(out.path().parent_path() / "escape.dat"));
}

}  // namespace
