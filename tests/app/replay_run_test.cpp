// The real game run headless through an attack and its replay: the campaign's attack won at the
// castle (the hero sent and a bomb of the artillery thrown on the way), home, the battle-history
// menu's newest row, "ReplayScene" counting down and playing the battle to its end panel, whose
// button goes home. Run twice with one seed, the battle records the same replay file but for its
// start. The replay ends as the battle did: the buildings the battle destroyed are gone by their
// replay names and the others stand, the troops left are the troops sent less those destroyed, the
// hero is made from its events and is dead exactly when he died in the battle (he lives through
// the won attack and falls in one he fights alone), no event was skipped, and the panel shows the
// battle's four rewards; at home the wallet and the buildings are as they were before the replay.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/app/replay_run_checks.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

using namespace battle_run_test;
using namespace replay_run_test;

// Runs the attack (`sends`: the script lines after the attack button), its replay and the ways
// home in the data folder; the dumps go to `w`.
void RunAttackAndReplay(const std::string& data, const std::string& config, const std::string& w,
                        const std::string& sends, bool won = true) {
  std::ofstream(w + "run.script") << std::string(kToTheAttack) + sends + FromResultThroughReplay(w, won) + "quit\n";
  ProcessResult r = RunHeadlessGame(data, config, w + "run.script", {"--seed", "7"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

// Two level-0 Robots, who fall to the Snipers, five strong tanks that reach the castle, the hero,
// a bomb.
void RunWonAttackAndReplay(const std::string& data, const std::string& config, const std::string& w) {
  WriteStart(data, w, Json::array({0, 0, 3, 3, 3, 3, 3, 5}), {{"levelOfTroop1", 0}, {"levelOfTroop4", 11}});
  // Past the tutorials: the hero's story tutorial, due on the way home, would hold the history button.
  Encipher(testing_support::KeysPastTutorials(), w, data + "/UnknownSavedGameData.dat");
  std::string sends;
  for (const char* button :
       {"SendTroop1", "SendTroop1", "SendTroop4", "SendTroop4", "SendTroop4", "SendTroop4", "SendTroop4"})
    sends += "click " + kWidget + button + "\nseconds 1\n";
  sends += "click " + kWidget + "SendHero\nseconds 1\n";
  sends += "click Canvas/BattleHud/ArtilleryPanel/ArtilleryButton\nframes 2\ntap 346 350\nseconds 1\n";
  RunAttackAndReplay(data, config, w, sends);
}

TEST(ReplayRun, AWonAttackReplaysToTheSameEndAndGoesHomeUnchanged) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work, data2, config2, work2;
  const std::string w = work.str() + "/";
  ASSERT_NO_FATAL_FAILURE(RunWonAttackAndReplay(data.str(), config.str(), w));
  // The same seeded battle again records the same file but for its start.
  ASSERT_NO_FATAL_FAILURE(RunWonAttackAndReplay(data2.str(), config2.str(), work2.str() + "/"));
  Json replay = ReplayIn(data.str()), again = ReplayIn(data2.str());
  ASSERT_TRUE(replay.contains("Date") && again.contains("Date"));
  replay.erase("Date");
  again.erase("Date");
  EXPECT_EQ(replay.dump(), again.dump());
  replay = ReplayIn(data.str());

  const Json result = ReadDump(w + "result.json");
  ASSERT_EQ(Find(result, "EnemyScene", kResult + "Header/Title").value("text", ""), LanguageText("vdVictory"));
  bool bombed = false;
  for (const Json& event : replay.value("LogInfos", Json::array())) bombed = bombed || event[2] == 7;
  EXPECT_TRUE(bombed);

  const Json end = ReadDump(w + "end.json");
  ExpectReplayEndedAsRecorded(replay, end);
  EXPECT_FALSE(ExpectHeroFateReplayed(result, end)) << "the hero lives through the won attack";
  EXPECT_EQ(Find(end, "ReplayScene", kEnd + "Description").value("text", ""), LanguageText("replayEndDescWin"));
  const std::pair<const char*, const char*> rewards[] = {{"Coins", "Coins"}, {"Titanium", "Titanium"}};
  for (const auto& [shown, won] : rewards)
    EXPECT_EQ(ShownNumber(Find(end, "ReplayScene", kEnd + "Rewards/" + shown + "/Value")),
              ShownNumber(Find(result, "EnemyScene", kResult + "RewardHolder/" + won + "/Count")))
        << shown;
  EXPECT_EQ(ShownNumber(Find(end, "ReplayScene", kEnd + "Rewards/Parts/Value")), replay.value("PartsReward", -1));
  EXPECT_EQ(ShownNumber(Find(end, "ReplayScene", kEnd + "Rewards/PowerCells/Value")),
            replay.value("DiamondReward", -1));

  ExpectHomeUnchanged(ReadDump(w + "before.json"), ReadDump(w + "after.json"));
}

// The hero sent alone against the two Snipers raised to level 10 falls; the battle is lost, and
// its replay ends with the hero dead and no rewards.
TEST(ReplayRun, AHeroWhoFellInTheBattleIsDeadAtTheEndOfItsReplay) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  const std::string w = work.str() + "/";
  ASSERT_NO_FATAL_FAILURE(WriteStart(data.str(), w, Json::array({0})));
  // Past the tutorials: the hero's story tutorial, due on the way home, would hold the history button.
  Encipher(testing_support::KeysPastTutorials(), w, data.str() + "/UnknownSavedGameData.dat");
  Json base = ReadDump(BaseCopy(data.str()));
  for (Json& tower : base["towers"]) tower["level"] = 10;
  ASSERT_TRUE(engine::Files::WriteText(BaseCopy(data.str()), base.dump()));
  // The hero walked up to the nearer Sniper, which he fights until he falls.
  const std::string sends = "click " + kWidget +
                            "SendHero\nseconds 14\n"
                            "click Canvas/BattleHud/HeroPanels/HeroSelectPanel/SelectButton\nframes 3\ntap 440 400\n";
  ASSERT_NO_FATAL_FAILURE(RunAttackAndReplay(data.str(), config.str(), w, sends, false));

  const Json result = ReadDump(w + "result.json");
  ASSERT_EQ(Find(result, "EnemyScene", kResult + "Header/Title").value("text", ""), LanguageText("vdDefeat"));
  const Json end = ReadDump(w + "end.json");
  ExpectReplayEndedAsRecorded(ReplayIn(data.str()), end);
  EXPECT_TRUE(ExpectHeroFateReplayed(result, end)) << "the hero fell in the battle";
  EXPECT_EQ(Find(end, "ReplayScene", kEnd + "Description").value("text", ""), LanguageText("replayEndDescLoss"));
}

}  // namespace
