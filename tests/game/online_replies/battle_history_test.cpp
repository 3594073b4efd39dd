// The battle history's insertion rule: newest first, the replay files of the newest eight lines
// kept, at most fifteen lines, the other list untouched.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/core/stores/player_data.h"
#include "game/online/battle_history.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

namespace {

namespace history = game::battle_history;

// Feeds battles into the history one minute apart and compares the saved JSON and the replay files
// on disk with the expected lists. Add writes a battle's replay file and then its history line,
// and History reads the saved file back, so the checks see what was stored and not what is in
// memory. Each test has its own data folder, and the history's file name starts with the nickname
// "Ann" that SetUp loads.
class BattleHistoryTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::Files::CreateDirectory(dataPath));
    // The data path has to be set before the identity is loaded, so that the player's files are
    // looked for in this test's folder.
    engine::Application::SetPersistentDataPath(dataPath);
    game::PlayerData::LoadData("Ann", "Missing", false, "Missing");
  }
  // Battle k started k minutes after noon; its replay file is written as the recorder would.
  static engine::DateTime Start(int k) { return engine::DateTime(2020, 3, 5, 12, k, 0); }
  // Even battles are won and odd ones lost, and the enemy's name carries k, so a line can be
  // traced back to its battle.
  void Add(std::string_view list, int k) {
    ASSERT_TRUE(engine::Files::WriteText(history::ReplayFilePath(list, Start(k)), "{}"));
    ASSERT_TRUE(history::BattleHistoryActualization(list, k % 2 == 0, "BD", Start(k), "E" + std::to_string(k)));
  }
  // A missing or unreadable file gives a null value, whose lists count as empty, so the size
  // checks then fail instead of the read.
  engine::Json History() const {
    return engine::ReadJsonFile(dataPath + "/AnnBattleHistoryLog.dat", nullptr).value_or(engine::Json());
  }

  testing_support::TempDir root;
  // Must stay below root, since members are initialised in the order of their declaration and this
  // one is built from root's path.
  const std::string dataPath = root.str() + "/data";
};

TEST_F(BattleHistoryTest, TheNinthLineLosesItsReplayAndTheSixteenthIsDropped) {
  Add("Attack", 0);
  EXPECT_EQ(engine::DumpJson(History()),
            R"({"Attack":[{"Date":"3/5/2020 12:00:00 PM","Win":true,"Enemy":"E0",)"
            R"("TypeOfFight":"BD","ReplayPossibility":true}],"Defense":[],"ToReplay":{}})");
  // Sixteen battles go one past the limit. Battles 16 to 9 keep line and replay, 8 to 2 keep only
  // the line, and battle 1 loses both.
  for (int k = 1; k <= 16; ++k) Add("Defense", k);

  const engine::Json defence = History()["Defense"];
  ASSERT_EQ(defence.size(), 15u);
  for (int line = 0; line < 15; ++line) {
    SCOPED_TRACE(line);
    const int k = 16 - line;  // newest first
    EXPECT_EQ(defence[size_t(line)]["Enemy"], "E" + std::to_string(k));
    EXPECT_EQ(defence[size_t(line)]["ReplayPossibility"], line < 8);
    EXPECT_EQ(engine::Files::Exists(history::ReplayFilePath("Defense", Start(k))), line < 8);
  }
  EXPECT_FALSE(engine::Files::Exists(history::ReplayFilePath("Defense", Start(1))));
  EXPECT_EQ(History()["Attack"].size(), 1u);
  EXPECT_TRUE(engine::Files::Exists(history::ReplayFilePath("Attack", Start(0))));
  EXPECT_EQ(history::ReplayFilePath("Defense", engine::DateTime(2020, 3, 5, 14, 15, 9)),
            dataPath + "/Defense_2020-03-05-02-15-09-PM.dat");

  // A line is found only when list, start and enemy all match; the two checks after this one each
  // change one of them.
  EXPECT_TRUE(history::HasLine("Defense", Start(16), "E16"));
  EXPECT_FALSE(history::HasLine("Defense", Start(16), "E15"));
  EXPECT_FALSE(history::HasLine("Attack", Start(16), "E16"));
}

TEST_F(BattleHistoryTest, AnUnreadableHistoryIsSetAsideAndOtherListNamesAreRefused) {
  ASSERT_TRUE(engine::Files::WriteText(dataPath + "/AnnBattleHistoryLog.dat", "{not json"));
  // The new battle starts a fresh history with one line, and the unreadable text is kept beside it
  // under another name.
  Add("Defense", 1);
  EXPECT_EQ(History()["Defense"].size(), 1u);
  EXPECT_TRUE(engine::Files::Exists(dataPath + "/AnnBattleHistoryLog.dat.corrupt"));
  EXPECT_TRUE(engine::LogBook::HasId("GQDMMCQ2Ae"));

  // The list name becomes part of a file path, so a name with a path in it is refused before the
  // history changes.
  EXPECT_FALSE(history::BattleHistoryActualization("../Defense", true, "BD", Start(2), "E"));
  EXPECT_TRUE(engine::LogBook::HasId("qIX1a0Je5g"));
  EXPECT_EQ(History()["Defense"].size(), 1u);
}

}  // namespace
