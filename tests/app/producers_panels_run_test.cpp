// The real game run headless from a fixture record (tests/fixtures/producers_panels: a home with a
// Teleport, a Titanium Mine, a Sniper and two Cannons, 100 coins and 300 titanium), which the test
// stamps as quit an hour ago. The clock moves on 2 hours while the game is away: the Teleport then
// holds 150 coins (50 an hour, past its first pile at 25 % of 500, so its collect icon shows) and
// the Mine 60 titanium (20 an hour, its icon at 1 % of 200). A tap on each collects (a tap collects
// only while the icon is fully shown). The Sniper's info and upgrade panels are opened and its
// upgrade started (75 titanium, the marks hidden); then one Cannon is dragged to a free cell and the
// other off the grid. After the quit the record holds all of it.
//
// Screen points: the camera starts at (20, 30, -22), looking down at 45 degrees with a vertical
// field of view of 60 over 1280 x 720; the Teleport at (20, 20) shows at (640, 485), the Mine at
// (32, 4) at (836, 337), the Sniper at (0, 4) at (314, 337). A collecting tap leaves the camera;
// a selecting one flies it until the building is in the middle of the view, where 59 pixels to
// the right are 4 units, one grid cell. Centred on the Sniper, the Cannon at (8, -8) shows at
// (797, 206); centred on that Cannon, the one at (16, -8) at (764, 370).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/clock.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/dump_lookup.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using dump_lookup::FindPath;
using engine::Json;

namespace {

// The fixture record, quit an hour ago by this machine's clock, enciphered as the game stores it.
void WriteStartRecord(const std::string& dataDir, const std::string& workDir) {
  auto record = engine::ParseJson(
      engine::Files::ReadText((SourceDir() / "tests/fixtures/producers_panels/home_record.json").string())
          .value_or(""));
  ASSERT_TRUE(record);
  (*record)["TimeManager"]["QuitTime"] = engine::Clock::Now().AddHours(-1).ToString();
  std::ofstream(workDir + "/record.json") << record->dump();
  ProcessResult r = EncipherWithOpenssl(workDir + "/record.json", dataDir + "/UnknownSavedGame.dat");
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

// The record deciphered by the openssl command line, not by the game's own code.
// An object of a dump by its path, in the home scene or among the objects kept across loads (the
// buildings).
struct Dump {
  explicit Dump(const std::string& file)
      : json(engine::ParseJson(engine::Files::ReadText(file).value_or("")).value_or(Json::object())) {}
  const Json* At(const std::string& path) const {
    if (!json.is_object() || !json.contains("scenes")) return nullptr;
    const Json* o = FindPath(json["scenes"][0]["objects"], path);
    return o || !json.contains("keptAcrossLoads") ? o : FindPath(json["keptAcrossLoads"], path);
  }
  std::string Text(const std::string& path) const {
    const Json* o = At(path);
    return o ? o->value("text", std::string("<no text>")) : "<no object>";
  }
  bool Active(const std::string& path) const {
    const Json* o = At(path);
    return o && o->value("active", false);
  }
  Json json;
};

// The home records of that object name, in record order.
std::vector<Json> TowersNamed(const Json& record, const std::string& name) {
  std::vector<Json> found;
  for (const Json& tower : record.value("/Map/territoryInfo/0/towers"_json_pointer, Json::array()))
    if (tower.value("name", std::string()) == name) found.push_back(tower);
  return found;
}

TEST(ProducersPanelsRun, CollectsBothProducersStartsASniperUpgradeAndMovesOneCannonOfTwo) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  WriteStartRecord(data.str(), work.str());
  const std::string script = work.str() + "/run.script", info = work.str() + "/info.json",
                    offer = work.str() + "/offer.json", started = work.str() + "/started.json";
  const std::string infoDialog = "Canvas/InfoPanel/MainPanel/Dialog/",
                    upgradeDialog = "Canvas/UpgradePanel/MainPanel/Dialog/";
  std::ofstream(script) << "until-scene MainScene 10\n"
                           "frames 20\n"
                           "focus lost\n"
                           "clock +7200\n"
                           "focus gained\n"
                           "seconds 3\n"  // the collect icons fade in
                           "tap 640 485\n"
                           "seconds 1\n"
                           "tap 836 337\n"
                           "seconds 1\n"
                           "tap 314 337\n"  // the Sniper: selected, the camera flies to it
                           "seconds 1\n"
                           "click Canvas/CommandPanel/InfoBtn\n"
                           "frames 5\n"
                           "dump "
                        << info << "\n"
                        << "click " << infoDialog
                        << "CloseBtn\n"
                           "frames 5\n"
                           "tap 640 370\n"  // the info button let it go; the Sniper is now in the middle
                           "seconds 1\n"
                           "click Canvas/CommandPanel/UpgradeBtn\n"
                           "frames 5\n"
                           "dump "
                        << offer << "\n"
                        << "click " << upgradeDialog
                        << "StartButton\n"
                           "seconds 1\n"
                           "dump "
                        << started << "\n"
                        << "tap 1000 560\n"  // the grass: lets it go
                           "frames 5\n"
                           "tap 797 206\n"
                           "seconds 2\n"
                           "drag 640 370 699 370\n"  // one cell to the right, to (12, -8)
                           "tap 1000 560\n"
                           "frames 5\n"
                           "tap 764 370\n"
                           "seconds 2\n"
                           "drag 640 370 699 370\n"  // to (20, -8), beside the grid
                           "tap 1000 560\n"
                           "frames 5\n"
                           "quit\n";
  ProcessResult r = RunHeadlessGame(data.str(), config.str(), script);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const Dump infoShown(info), offerShown(offer), afterStart(started);
  EXPECT_TRUE(infoShown.Active("Canvas/InfoPanel/MainPanel"));
  EXPECT_EQ(infoShown.Text(infoDialog + "Title"), "Sniper");
  EXPECT_TRUE(offerShown.Active("Canvas/UpgradePanel/MainPanel"));
  EXPECT_FALSE(offerShown.Active("Canvas/NewModelPanel/Panel")) << "the first upgrade keeps the model";
  EXPECT_EQ(offerShown.Text(upgradeDialog + "Title"), "Sniper");
  EXPECT_EQ(offerShown.Text(upgradeDialog + "StartButton/Price"), "75");
  EXPECT_TRUE(offerShown.Active("Tower 1/Canvas/PossibleUpgrade")) << "marked while the titanium pays for it";
  EXPECT_FALSE(afterStart.Active("Canvas/UpgradePanel/MainPanel"));
  for (const std::string building : {"Tower 1", "Tower 2"}) {
    SCOPED_TRACE(building);
    EXPECT_FALSE(afterStart.Active(building + "/Canvas/PossibleUpgrade")) << "no marks while a job runs";
  }

  const Json record = UnknownPlayersRecord(data.str());
  EXPECT_EQ(record.value("/Resources/Coins"_json_pointer, Json()), 100 + 150) << "the Teleport's whole coins";
  EXPECT_EQ(record.value("/Resources/Titanium"_json_pointer, Json()), 300 + 60 - 75)
      << "the Mine's whole titanium, less the Sniper's upgrade";
  EXPECT_LT(record.value("/TeleportManager/TeleportHoldCoins"_json_pointer, Json(99)).get<double>(), 1);
  EXPECT_LT(record.value("/TitaniumMineManager/TitaniumHoldCoins"_json_pointer, Json(99)).get<double>(), 1);

  ASSERT_EQ(TowersNamed(record, "Tower 1").size(), 1u) << record.dump();
  const Json sniper = TowersNamed(record, "Tower 1")[0];
  EXPECT_EQ(sniper["Upgrading"], true) << "the running job";
  EXPECT_EQ(sniper["UpgfirstBuild"], false);
  EXPECT_EQ(sniper["level"], 0);
  EXPECT_EQ(sniper["UpgTotalTime"], 25) << "the Sniper's second level";

  const std::vector<Json> cannons = TowersNamed(record, "Tower 2");
  ASSERT_EQ(cannons.size(), 2u) << record.dump();
  EXPECT_EQ(cannons[0]["position"], Json({{"x", 12}, {"y", 0}, {"z", -8}})) << "dropped on a free cell";
  EXPECT_EQ(cannons[1]["position"], Json({{"x", 16}, {"y", 0}, {"z", -8}})) << "dropped off the grid: back";
}

}  // namespace
