// The real game run headless against the game server on the loopback interface, signed in to an
// account whose player the server knows: from an empty data folder the load-or-reset panel takes
// the server's copy over (the enemy base copies, the record, the home scene online with the
// server's coins); a later start whose server copy has more experience takes that copy again.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/dump_lookup.h"
#include "tests/app/signed_in_player.h"
#include "tests/support/game_server.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using dump_lookup::FindPath;
using engine::Json;
using signed_in_player::SignedInPlayer;

namespace {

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
  LoopbackGameServer server;
  // The server's copy is ahead of an empty device.
  SignedInPlayer ann{server,
                     "Ann",
                     "ann@example.com",
                     "g-4711",
                     {{"coins", "4321"}, {"expPoints", "250"}, {"QuitTime", "12/20/2026 8:00:00 AM"}}};
};

TEST_F(DownloadRun, AnEmptyFolderTakesTheServersCopyOverAndALaterStartTakesItsLead) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  const std::string panel = "Canvas/LoadResetDialogue";
  ann.Run("until-active " + panel + " 30\ndump " + ann.Dump("panel.json") + "\nclick " + panel +
          "/ContinueButton\nuntil-scene MainScene 30\nseconds 3\ndump " + ann.Dump("home.json") + "\nquit\n");

  const Json shown = ann.ReadDump("panel.json");
  EXPECT_EQ(shown["activeScene"], "LoadingScene");
  EXPECT_TRUE(Active(shown, panel));
  const Json home = ann.ReadDump("home.json");
  EXPECT_EQ(home["activeScene"], "MainScene");
  EXPECT_EQ(Text(home, "Canvas/ResourceBar/Coins/Amount"), "4,321");
  EXPECT_TRUE(Active(home, "Canvas/PlayerName")) << "the online part has started";
  EXPECT_EQ(Text(home, "Canvas/PlayerName"), "Ann");
  EXPECT_FALSE(Logged(home, "Starting the offline game."));
  EXPECT_EQ(engine::Files::ListFiles(ann.Data() + "/AnnStreamingAssets").size(), 60u);
  EXPECT_TRUE(engine::Files::Exists(ann.Data() + "/AnnSavedGameOnline.dat"));
  const Json taken = ann.Record();
  EXPECT_EQ(taken["PlayerNickName"], "Ann");
  EXPECT_EQ(taken["Resources"]["Coins"], 4321);

  // The server's copy has moved ahead of the device's record since.
  ASSERT_TRUE(server.store().SetColumn(ann.userID(), "expPoints", "50000"));
  ASSERT_TRUE(server.store().SetColumn(ann.userID(), "coins", "8888"));
  ann.Run("until-scene MainScene 30\nseconds 2\ndump " + ann.Dump("again.json") + "\nquit\n");
  const Json again = ann.ReadDump("again.json");
  EXPECT_EQ(Text(again, "Canvas/ResourceBar/Coins/Amount"), "8,888");
  EXPECT_FALSE(Logged(again, "Starting the offline game."));
  EXPECT_EQ(ann.Record()["Resources"]["Coins"], 8888);
}

}  // namespace
