// The real game run headless online, against the game server on the loopback interface, signed in
// as a registered player: the campaign's attack won at the castle, home, the battle-history menu's
// newest row played in "ReplayScene" to its end panel and home, the wallet and the buildings as
// before. Then the server relays that very replay to her as another player's attack on her
// ("CA", won by the attacker), as a multiplayer attack relays it; at the next start the first
// upload's reply brings it: it is stored as her defence and entered in her history, the
// "Defeated" banner shows, and its replay button plays it through to the same end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/app/replay_run_checks.h"
#include "tests/app/signed_in_player.h"
#include "tests/support/game_server.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;
using signed_in_player::SignedInPlayer;

namespace {

using namespace battle_run_test;
using namespace replay_run_test;

class ReplayOnlineRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // Her device is ahead of the server's copy, so the start-up keeps the device's record.
    ann.SetOptions({"--seed", "7"});
    // Two level-0 Robots, who fall to the Snipers, five strong tanks that reach the castle, the hero.
    WriteStart(ann.Data(), ann.Work(), Json::array({0, 0, 3, 3, 3, 3, 3}),
               {{"levelOfTroop1", 0}, {"levelOfTroop4", 11}}, "Ann", {{"PlayerMultiEmail", ann.email()}});
    // Past the tutorials: the hero's story tutorial, due on the way home, would hold the history button.
    ann.WriteKeys(testing_support::KeysPastTutorials());
  }
  Json History() const {
    return engine::ParseJson(engine::Files::ReadText(ann.Data() + "/AnnBattleHistoryLog.dat").value_or(""))
        .value_or(Json::object());
  }

  LoopbackGameServer server;
  // The server last heard of Ann at 120 experience points, her home with its Teleport.
  SignedInPlayer ann{server, "Ann", "ann@example.com", "g-4711"};
  const std::string w = ann.Work() + "/";
};

TEST_F(ReplayOnlineRun, AWonAttackReplaysFromTheHistoryAndComesBackRelayedAsADefeatThatPlaysFromTheBanner) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  std::string attack = "until-scene MainScene 30\nseconds 2\n" + std::string(kToTheAttack);
  for (const char* button :
       {"SendTroop1", "SendTroop1", "SendTroop4", "SendTroop4", "SendTroop4", "SendTroop4", "SendTroop4", "SendHero"})
    attack += "click " + kWidget + button + "\nseconds 1\n";
  ASSERT_NO_FATAL_FAILURE(ann.Run(attack + FromResultThroughReplay(w) + "quit\n"));

  const Json result = ReadDump(w + "result.json");
  ASSERT_EQ(Find(result, "EnemyScene", kResult + "Header/Title").value("text", ""), LanguageText("vdVictory"));
  const std::vector<std::string> attacks = engine::Files::ListFiles(ann.Data(), "Attack_*.dat");
  ASSERT_EQ(attacks.size(), 1u);
  const std::string replayText = engine::Files::ReadText(ann.Data() + "/" + attacks[0]).value_or("");
  const Json replay = engine::ParseJson(replayText).value_or(Json::object());
  ExpectCountingDown(ReadDump(w + "end-countdown.json"));
  ExpectReplayEndedAsRecorded(replay, ReadDump(w + "end.json"));
  const bool heroDied = ExpectHeroFateReplayed(result, ReadDump(w + "end.json"));
  ExpectHomeUnchanged(ReadDump(w + "before.json"), ReadDump(w + "after.json"));
  EXPECT_EQ(History()["Attack"].size(), 1u);
  EXPECT_FALSE(server.RequestsTo("/updateProgressHeroV1").empty()) << "the game played online";

  // Bob's attack on Ann, won, as the server relays a multiplayer attack's replay.
  const std::string start = server.server().Now().ToString("yyyy-MM-dd-HH-mm-ss");
  ASSERT_TRUE(server.server().QueueRelayedReplay(ann.userID(), {replayText, "CA", start, "Bob", "True"}));
  server.ClearLog();
  const std::string defeated = "Canvas/Messenger/Defeated/";
  ASSERT_NO_FATAL_FAILURE(ann.Run("until-scene MainScene 30\nuntil-active " + defeated +
                                  "ReplayBtn 40\nframes 2\ndump " + w + "banner.json\nclick " + defeated +
                                  "ReplayBtn\n" + ReplayToHome(w, "defence", "home") + "quit\n"));

  const Json banner = ReadDump(w + "banner.json");
  EXPECT_EQ(Find(banner, "MainScene", defeated + "Title").value("text", ""), LanguageText("messDefeatedTit"));
  const std::vector<std::string> defences = engine::Files::ListFiles(ann.Data(), "Defense_*.dat");
  ASSERT_EQ(defences.size(), 1u);
  EXPECT_EQ(engine::Files::ReadText(ann.Data() + "/" + defences[0]).value_or(""), replayText) << "stored unchanged";
  const Json history = History();
  ASSERT_EQ(history["Defense"].size(), 1u);
  const Json& line = history["Defense"][0];
  EXPECT_EQ(line["Win"], true);
  EXPECT_EQ(line["Enemy"], "Bob");
  EXPECT_EQ(line["TypeOfFight"], "BD") << "a relayed attack that is no take-back";
  EXPECT_EQ(line["ReplayPossibility"], true);
  EXPECT_EQ(history["ToReplay"], Json({{"Date", line["Date"]}, {"Type", "Defense"}})) << "the banner's replay";
  EXPECT_EQ(history["Attack"].size(), 1u);
  EXPECT_EQ(server.RequestsTo("/removeFile").size(), 1u);
  EXPECT_TRUE(server.server().NewsOf(ann.userID())->replays.empty()) << "the relayed replay is gone from the server";

  ExpectCountingDown(ReadDump(w + "defence-countdown.json"));
  const Json defence = ReadDump(w + "defence.json");
  ExpectReplayEndedAsRecorded(replay, defence);
  EXPECT_EQ(ExpectHeroFateReplayed(result, defence), heroDied);
  ExpectHomeUnchanged(banner, ReadDump(w + "home.json"));
}

}  // namespace
