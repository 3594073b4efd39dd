// The real game run headless with two Cannons at home, moved by taps and drags as a finger does:
// one to a free grid cell, the other off the grid; after the quit the record holds the first at
// its new cell and the second at its old place. A second run holds a Cannon off the grid while the
// game loses its focus: the save then writes it where it stood when it was picked up.
//
// Screen points: the camera starts at (20, 30, -22), looking down at 45 degrees with a vertical
// field of view of 60 over 1280 x 720; the Cannon at (8, -8) shows at (389, 150) and the one at
// (16, -8) at (556, 150). A tap flies the camera until the tapped Cannon is in the middle of the
// view, where 59 pixels to the right are 4 units, one grid cell.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

Json Cannon(int x, int z) { return core_home_test::TowerRecord(1, 0, x, z); }

void WriteStartRecord(const std::string& dataDir, const std::string& workDir) {
  auto record = engine::ParseJson(
      engine::Files::ReadText((SourceDir() / "tests/fixtures/army/home_record.json").string()).value_or(""));
  ASSERT_TRUE(record);
  (*record)["Map"]["territoryInfo"][0]["towers"] = Json::array({Cannon(8, -8), Cannon(16, -8)});
  std::ofstream(workDir + "/record.json") << record->dump();
  ProcessResult r = EncipherWithOpenssl(workDir + "/record.json", dataDir + "/UnknownSavedGame.dat");
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

// The x and z of the home's tower records, in record order.
std::string Positions(const std::string& dataDir) {
  ProcessResult r = DecipherWithOpenssl(dataDir + "/UnknownSavedGame.dat");
  auto record = engine::ParseJson(r.output);
  std::string out;
  if (!record) return "<no record>";
  for (const Json& t : record->value("/Map/territoryInfo/0/towers"_json_pointer, Json::array()))
    out += "(" + t["position"]["x"].dump() + ", " + t["position"]["z"].dump() + ") ";
  return out;
}

class PickingRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
    WriteStartRecord(data.str(), work.str());
  }
  ProcessResult Run(const std::string& lines) {
    const std::string script = work.str() + "/run.script";
    std::ofstream(script) << "until-scene MainScene 10\nframes 20\n" << lines;
    return RunHeadlessGame(data.str(), config.str(), script);
  }
  TempDir data, config, work;
};

TEST_F(PickingRun, ACannonDroppedOnAFreeCellStaysOneDroppedOffTheGridGoesBack) {
  ProcessResult r =
      Run("tap 389 150\nseconds 2\n"
          "drag 640 370 699 370\n"
          "tap 1000 560\nframes 5\n"  // the grass: lets it go
          "tap 556 150\nseconds 2\n"
          "drag 640 370 699 370\n"  // to (20, -8), beside the grid
          "tap 1000 560\nframes 5\n"
          "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Positions(data.str()), "(12, -8) (16, -8) ");
}

TEST_F(PickingRun, ASaveWhileACannonIsHeldOffTheGridWritesItWhereItWasPickedUp) {
  ProcessResult r =
      Run("tap 556 150\nseconds 2\n"
          "hold 640 370 699 370\n"
          "focus lost\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Positions(data.str()), "(8, -8) (16, -8) ");
}

}  // namespace
