// The real game run headless from a fixture record (tests/fixtures/periphery: a home with a
// Teleport, a Titanium Mine, a Sniper and two Cannons, a second owned territory, 100 coins and
// 300 titanium), stamped as quit an hour ago. A player selects the Sniper three times and a Cannon
// three times, opens the map, presses the hidden administrator control, types the password (a
// setting of the run) and takes the free grant; then, from the quit panel the back key opens,
// switches the music off, the terrain details to "Low" and the screen resolution to "Half", which
// saves and loads the home scene again at two thirds of the screen, and quits from the quit
// panel: the record holds the grant above the storage capacities and "notifications.json" the
// reminder first, then the Teleport, which fills first.
//
// Screen points as in producers_panels_run_test.cpp: the Sniper at (314, 337) from the start;
// once a selection has centred the camera on the Sniper, the Cannon at (797, 206); the building
// selected last stands in the middle (640, 370); (1000, 560) is grass.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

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

Json ReadJson(const std::string& file) {
  return engine::ParseJson(engine::Files::ReadText(file).value_or("")).value_or(Json::object());
}

bool Active(const Json& dump, size_t scene, const std::string& path) {
  if (!dump.contains("scenes") || dump["scenes"].size() <= scene) return false;
  const Json* o = FindPath(dump["scenes"][scene]["objects"], path);
  return o && o->value("active", false);
}

TEST(PeripheryRun, AdminGrantSettingsHalfResolutionAndTheQuitPanelsNotifications) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  auto record = engine::ParseJson(
      engine::Files::ReadText((SourceDir() / "tests/fixtures/periphery/home_record.json").string()).value_or(""));
  ASSERT_TRUE(record);
  (*record)["TimeManager"]["QuitTime"] = engine::Clock::Now().AddHours(-1).ToString();
  std::ofstream(work.str() + "/record.json") << record->dump();
  ProcessResult enciphered = EncipherWithOpenssl(work.str() + "/record.json", data.str() + "/UnknownSavedGame.dat");
  ASSERT_EQ(enciphered.exitCode, 0) << enciphered.output;
  std::ofstream(work.str() + "/settings.json") << R"({ "adminPassword": "runpass" })";

  const std::string admin = work.str() + "/admin.json", settings = work.str() + "/settings-dump.json",
                    reloaded = work.str() + "/reloaded.json";
  const std::string panel = "Canvas/SettingsPanel/Dialog/";
  std::ofstream(work.str() + "/run.script") << "until-scene MainScene 10\n"
                                               "frames 20\n"
                                               "tap 314 337\nseconds 1\n"  // the Sniper, once
                                               "tap 1000 560\nframes 5\ntap 640 370\nseconds 1\n"
                                               "tap 1000 560\nframes 5\ntap 640 370\nseconds 1\n"
                                               "tap 1000 560\nframes 5\ntap 797 206\nseconds 2\n"  // a Cannon, once
                                               "tap 1000 560\nframes 5\ntap 640 370\nseconds 1\n"
                                               "tap 1000 560\nframes 5\ntap 640 370\nseconds 1\n"
                                               "tap 1000 560\nframes 5\n"
                                               "click Canvas/MapButton\nseconds 1\n"
                                               "click Canvas/MapHolder/MapPanel/AdminButton\n"
                                               "click Canvas/Admin/PasswordField\n"
                                               "type runpass\n"
                                               "key Return\n"
                                               "frames 5\n"
                                               "click Canvas/Admin/AdminPanel/FreeResBtn\n"
                                               "frames 5\n"
                                               "dump "
                                            << admin
                                            << "\n"
                                               "click Canvas/MapHolder/MapPanel/CloseButton\nseconds 1\n"
                                               "key Escape\nframes 5\n"
                                               "click Canvas/QuitPanel/Dialog/SettingsBtn\nframes 5\n"
                                               "click "
                                            << panel << "Music/Toggle\nframes 2\nclick " << panel
                                            << "TerrainDetails/Btn1\nframes 2\ndump " << settings << "\nclick " << panel
                                            << "ScreenRes/Btn0\n"
                                               "until-scene MainScene 10\n"
                                               "seconds 2\n"
                                               "dump "
                                            << reloaded
                                            << "\n"
                                               "key Escape\nframes 5\n"
                                               "click Canvas/QuitPanel/Dialog/QuitBtn\n"
                                               "frames 5\n";
  ProcessResult r = RunHeadlessGame(data.str(), config.str(), work.str() + "/run.script",
                                    {"--settings", work.str() + "/settings.json"});
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const Json adminShown = ReadJson(admin), settingsShown = ReadJson(settings), afterReload = ReadJson(reloaded);
  EXPECT_TRUE(Active(adminShown, 0, "Canvas/Admin/AdminPanel"));
  EXPECT_FALSE(Active(adminShown, 0, "Canvas/Admin/PasswordField"));
  const Json* music = FindPath(settingsShown["scenes"][0]["objects"], panel + "Music/Toggle");
  EXPECT_EQ(music ? music->value("isOn", true) : true, false) << "the music is off";
  EXPECT_TRUE(Active(settingsShown, 1, "Vegetation/Low"));
  EXPECT_FALSE(Active(settingsShown, 1, "Vegetation/High"));
  EXPECT_EQ(afterReload.value("screen", Json()), Json({{"width", 853}, {"height", 480}}))
      << "two thirds of the 1280 x 720 display";
  EXPECT_FALSE(Active(afterReload, 1, "Vegetation/High")) << "the choice follows the reload";

  const Json saved = UnknownPlayersRecord(data.str());
  EXPECT_EQ(saved.value("/Resources/Coins"_json_pointer, Json()), 100 + 20000) << "above the capacity";
  EXPECT_EQ(saved.value("/Resources/Titanium"_json_pointer, Json()), 300 + 10000);
  EXPECT_EQ(saved.value("/Resources/Diamonds"_json_pointer, Json()), 50 + 100);
  EXPECT_EQ(saved.value("/Resources/Parts"_json_pointer, Json()), 5 + 100);

  const Json notifications = ReadJson(data.str() + "/notifications.json");
  ASSERT_TRUE(notifications.is_array()) << r.output;
  ASSERT_EQ(notifications.size(), 2u) << notifications.dump();
  EXPECT_EQ(notifications[0]["title"], "We are bored...");
  EXPECT_EQ(notifications[0]["delaySeconds"], 169200);
  EXPECT_EQ(notifications[0]["repeatSeconds"], 172800);
  EXPECT_EQ(notifications[1]["title"], "Teleport is full");
  EXPECT_GT(notifications[1]["delaySeconds"].get<double>(), 0);
}

}  // namespace
