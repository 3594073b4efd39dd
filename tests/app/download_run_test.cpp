// The real game run headless against the game server on the loopback interface, signed in to an
// account whose player the server knows: from an empty data folder the load-or-reset panel takes
// the server's copy over (the enemy base copies, the record, the home scene online with the
// server's coins); a later start whose server copy has more experience takes that copy again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/dump_lookup.h"
#include "tests/support/game_server.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using dump_lookup::FindPath;
using engine::Json;

namespace {

constexpr const char* kToken = "head.body.signature";
constexpr const char* kEmail = "ann@example.com";
constexpr const char* kGoogleID = "g-4711";

Json ReadJson(const std::string& file) {
  auto j = engine::ParseJson(engine::Files::ReadText(file).value_or(""));
  return j ? *j : Json();
}

const Json* Object(const Json& dump, const std::string& path) { return FindPath(dump["scenes"][0]["objects"], path); }
std::string Text(const Json& dump, const std::string& path) {
  const Json* o = Object(dump, path);
  return o ? o->value("text", std::string("<no text>")) : "<no object>";
}
bool Active(const Json& dump, const std::string& path) {
  const Json* o = Object(dump, path);
  return o && o->value("active", false);
}
bool Logged(const Json& dump, const std::string& message) {
  for (const Json& entry : dump["log"])
    if (entry["message"] == message) return true;
  return false;
}

class DownloadRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(settings) << R"({"serverUrl": ")" << server.baseUrl() << R"(", "gameServices": {"email": ")" << kEmail
                            << R"(", "idToken": ")" << kToken << R"("}})";
    server.AddAccount({kToken, kGoogleID, kEmail});
    userID = server.AddPlayer("Ann", kEmail, kGoogleID);
    PlayerStore store = PlayerStore::Defaults();
    store["coins"] = "4321";
    store["expPoints"] = "250";
    store["QuitTime"] = "12/20/2026 8:00:00 AM";
    store.PutTerritory(StoredTerritory{0, "3", "TRUE", "Ann", "None"});
    store.PutTower(StoredTower{"0", "10", "10", "0", "False", "1/1/0001 12:00:00 AM", "0", "False", "6"});
    server.store().SetStore(userID, store);
  }
  void Run(const std::string& lines) {
    const std::string script = work.str() + "/run.script";
    std::ofstream(script) << lines;
    ProcessResult r = RunHeadlessGame(data.str(), config.str(), script, {"--settings", settings});
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  Json Record() {
    ProcessResult r = DecipherWithOpenssl(data.str() + "/AnnSavedGame.dat");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return engine::ParseJson(r.output).value_or(Json());
  }
  std::string Dump(const std::string& name) const { return work.str() + "/" + name; }

  LoopbackGameServer server;
  TempDir data, config, work;
  const std::string settings = work.str() + "/settings.json";
  std::string userID;
};

TEST_F(DownloadRun, AnEmptyFolderTakesTheServersCopyOverAndALaterStartTakesItsLead) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  const std::string panel = "Canvas/LoadResetDialogue";
  Run("until-active " + panel + " 30\ndump " + Dump("panel.json") + "\nclick " + panel +
      "/ContinueButton\nuntil-scene MainScene 30\nseconds 3\ndump " + Dump("home.json") + "\nquit\n");

  const Json shown = ReadJson(Dump("panel.json"));
  EXPECT_EQ(shown["activeScene"], "LoadingScene");
  EXPECT_TRUE(Active(shown, panel));
  const Json home = ReadJson(Dump("home.json"));
  EXPECT_EQ(home["activeScene"], "MainScene");
  EXPECT_EQ(Text(home, "Canvas/ResourceBar/Coins/Amount"), "4,321");
  EXPECT_TRUE(Active(home, "Canvas/PlayerName")) << "the online part has started";
  EXPECT_EQ(Text(home, "Canvas/PlayerName"), "Ann");
  EXPECT_FALSE(Logged(home, "Starting the offline game."));
  EXPECT_EQ(engine::Files::ListFiles(data.str() + "/AnnStreamingAssets").size(), 60u);
  EXPECT_TRUE(engine::Files::Exists(data.str() + "/AnnSavedGameOnline.dat"));
  const Json taken = Record();
  EXPECT_EQ(taken["PlayerNickName"], "Ann");
  EXPECT_EQ(taken["Resources"]["Coins"], 4321);

  // The server's copy has moved ahead of the device's record since.
  ASSERT_TRUE(server.store().SetColumn(userID, "expPoints", "50000"));
  ASSERT_TRUE(server.store().SetColumn(userID, "coins", "8888"));
  Run("until-scene MainScene 30\nseconds 2\ndump " + Dump("again.json") + "\nquit\n");
  const Json again = ReadJson(Dump("again.json"));
  EXPECT_EQ(Text(again, "Canvas/ResourceBar/Coins/Amount"), "8,888");
  EXPECT_FALSE(Logged(again, "Starting the offline game."));
  EXPECT_EQ(Record()["Resources"]["Coins"], 8888);
}

}  // namespace
