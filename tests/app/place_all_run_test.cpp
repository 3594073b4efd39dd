// The real game run headless from a campaign record whose home holds the tower pool's full share
// of defence buildings: on a conquered territory whose base file stores the player's layout the
// preset button puts the buildings back where they stood (the saved record holds those positions);
// on Prozeval, whose eighteen grid cells cannot take them all, the random button places until the
// cells run out and dialog 13 says so. At home the overview panel shows its labels, and the key C
// writes the enemy strength list, which equals the one worked out from the shipped base files by
// tests/fixtures/strength_list/expected_list.py.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/dump_lookup.h"
#include "tests/game/map_dialog/map_dialog_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

constexpr int kPreset = 2, kRandom = 47;  // Kalvoren (base file with a layout) and Prozeval (18 cells)

void Encipher(const Json& j, const std::string& workDir, const std::string& out) {
  std::ofstream(workDir + "/plain.json") << j.dump();
  ProcessResult r = EncipherWithOpenssl(workDir + "/plain.json", out);
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

Json At(double x, double z) { return {{"x", x}, {"y", 0}, {"z", z}}; }

// The home: a Teleport and the pool's share of every defence kind standing on grid cells (4
// Snipers, 2 Cannons, one each of the Machine Gun, Howitzer, Thunder and Laser Guns, 6 Taunt Towers,
// the Shield Generator and the Energy Booster), then one Mine. The high Sniper and Cannon levels
// bring the experience that opens Prozeval.
Json HomeTowers() {
  struct Kind {
    int type, count, level;
  };
  const Kind kinds[] = {{6, 1, 0}, {0, 4, 24}, {1, 2, 19}, {2, 1, 0},  {3, 1, 0}, {4, 1, 0},
                        {5, 1, 0}, {7, 6, 0},  {12, 1, 0}, {13, 1, 0}, {8, 1, 0}};
  Json towers = Json::array();
  int n = 0;
  for (const Kind& k : kinds)
    for (int i = 0; i < k.count; ++i, ++n)
      towers.push_back(core_home_test::TowerRecord(k.type, k.level, 4.0 * (n % 6) - 8, 4.0 * (n / 6) - 12));
  return towers;
}

std::string BaseFile(int territory) {
  return map_dialog_test::ShippedMapTable("terrNames")[size_t(territory)].get<std::string>() + ".dat";
}

std::string Text(const Json& dump, const std::string& path) {
  const Json* o = dump_lookup::FindPath(dump["scenes"][0]["objects"], path);
  return o ? o->value("text", std::string("<no text>")) : "<no object>";
}
bool Active(const Json& dump, const std::string& path) {
  const Json* o = dump_lookup::FindPath(dump["scenes"][0]["objects"], path);
  return o && o->value("active", false);
}

TEST(PlaceAllRun, PresetRestoresTheLayoutRandomRunsOutOfCellsThenOverviewAndStrengthList) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  Json start = map_dialog_test::CampaignRecord({{kPreset, 2}, {kRandom, 2}}, 3000);
  start["Map"]["territoryInfo"][0]["towers"] = HomeTowers();
  Encipher(start, work.str(), data.str() + "/UnknownSavedGame.dat");
  // The player's copies of the two bases, Kalvoren's with the layout stored when he last left it:
  // two Snipers and a Cannon.
  const std::vector<Json> stored = {At(-20, 30), At(-26, 30), At(-32, 30)};
  const std::string copies = data.str() + "/UnknownStreamingAssets/";
  ASSERT_TRUE(engine::Files::CreateDirectory(copies));
  Json kalvoren = engine::ReadJsonFile(AssetsDir() / "streaming" / BaseFile(kPreset), nullptr).value_or(Json());
  kalvoren["presetTowers"] = Json::array();
  for (size_t i = 0; i < stored.size(); ++i) {
    Json record = core_home_test::TowerRecord(i < 2 ? 0 : 1, 3, 0, 0);
    record["position"] = stored[i];
    kalvoren["presetTowers"].push_back(record);
  }
  ASSERT_TRUE(engine::Files::WriteText(copies + BaseFile(kPreset), kalvoren.dump()));
  ASSERT_TRUE(engine::Files::Copy(AssetsDir() / "streaming" / BaseFile(kRandom), copies + BaseFile(kRandom)));

  const std::string picture = "Canvas/MapHolder/MapPanel/Picture/Territory";
  const std::string menu = "Canvas/PlaceMenuHolder/PlaceMenu/Dialog/";
  const std::string script = work.str() + "/run.script";
  std::ofstream(script) << "until-scene MainScene 10\n"
                           "frames 5\n"
                           "click Canvas/MapButton\n"
                           "frames 2\n"
                           "click "
                        << picture << kPreset
                        << "\n"
                           "seconds 3\n"
                           "click Canvas/PlaceButton\n"
                           "seconds 1\n"
                           "click "
                        << menu
                        << "PresetBtn\n"
                           "seconds 8\n"
                           "dump "
                        << work.str()
                        << "/preset.json\n"
                           "click Canvas/MapButton\n"
                           "frames 2\n"
                           "click "
                        << picture << kRandom
                        << "\n"
                           "seconds 3\n"
                           "click Canvas/PlaceButton\n"
                           "seconds 1\n"
                           "click "
                        << menu
                        << "RandomBtn\n"
                           "seconds 10\n"
                           "dump "
                        << work.str()
                        << "/random.json\n"
                           "click Canvas/ModalDialog/MainPanel/Dialog/Btn1\n"
                           "frames 2\n"
                           "click Canvas/MapButton\n"
                           "frames 2\n"
                           "click Canvas/MapButtons/HomeButton\n"
                           "seconds 3\n"
                           "click Canvas/OverviewButton\n"
                           "frames 3\n"
                           "dump "
                        << work.str()
                        << "/overview.json\n"
                           "key C\n"
                           "quit\n";
  ProcessResult r = RunHeadlessGame(data.str(), config.str(), script);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  // The layout came back: the record saved on leaving Kalvoren holds the Snipers and the Cannon at
  // the stored positions, and every other building somewhere on the territory.
  const Json record = UnknownPlayersRecord(data.str());
  const Json placed = record.value(Json::json_pointer("/Map/territoryInfo/2/towers"), Json::array());
  EXPECT_EQ(placed.size(), 19u) << placed.dump();
  for (size_t i = 0; i < stored.size(); ++i) {
    SCOPED_TRACE(stored[i].dump());
    int found = 0;
    for (const Json& t : placed)
      found += t.value("towerType", -1) == (i < 2 ? 0 : 1) && t.value("position", Json()) == stored[i];
    EXPECT_EQ(found, 1);
  }

  // Prozeval's cells ran out before the Mine: dialog 13, the buildings placed kept.
  const Json onProzeval = record.value(Json::json_pointer("/Map/territoryInfo/47/towers"), Json::array());
  EXPECT_GE(onProzeval.size(), 1u);
  EXPECT_LE(onProzeval.size(), 18u);
  for (const Json& t : onProzeval) EXPECT_NE(t.value("towerType", -1), 8) << "no room was left for the Mine";
  const Json random = engine::ReadJsonFile(work.str() + "/random.json", nullptr).value_or(Json::object());
  EXPECT_TRUE(Active(random, "Canvas/ModalDialog/MainPanel"));
  EXPECT_EQ(Text(random, "Canvas/ModalDialog/MainPanel/Dialog/Title"), "No room");

  // The overview at home: the start put the main tutorial away (the player has more than 6
  // points), so the loss check runs and its time is shown beside the chance.
  const Json overview = engine::ReadJsonFile(work.str() + "/overview.json", nullptr).value_or(Json::object());
  const std::string panel = "Canvas/OverviewHolder/OverviewPanel/Dialog/";
  EXPECT_TRUE(Active(overview, "Canvas/OverviewHolder/OverviewPanel"));
  EXPECT_EQ(Text(overview, panel + "Title"), "Overview");
  EXPECT_NE(Text(overview, panel + "TerrInvTime"), "None");
  EXPECT_EQ(Text(overview, panel + "TerrInvPerc").back(), '%');
  EXPECT_EQ(Text(overview, panel + "BaseInvPerc").back(), '%');
  EXPECT_EQ(Text(overview, panel + "Troops/Kind1/Level").rfind("Level ", 0), 0u);
  EXPECT_EQ(Text(overview, panel + "Troops/Kind1/Count").back(), 'x');
  EXPECT_NE(Text(overview, panel + "Strategy"), "");

  // The strength list equals the one worked out from the shipped base files.
  const std::string expected =
      engine::Files::ReadText(SourceDir() / "tests" / "fixtures" / "strength_list" / "EnemyStrengthList.dat")
          .value_or("<no fixture>");
  EXPECT_EQ(engine::Files::ReadText(data.str() + "/EnemyStrengthList.dat").value_or("<none>"), expected);
}

}  // namespace
