// A registered player's files move from the old nickname to the new one, and nothing is lost on
// the way.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "game/core/stores/save_load.h"
#include "game/online/player_rehoming.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using game::player_rehoming::Rehome;

// Gives a test its own data folder inside a temporary directory and points the application's
// persistent data path at it, so the files Rehome finds by nickname and the files the helpers name
// lie in the same place.
class PlayerRehomingTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Settings::Set("cipherPassPhrase", "ab12-cd34-ef5678");
    ASSERT_TRUE(engine::Files::CreateDirectory(dataPath));
    engine::Application::SetPersistentDataPath(dataPath);
  }
  std::string PathOf(const std::string& name) const { return dataPath + "/" + name; }
  bool Has(const std::string& name) const { return engine::Files::Exists(PathOf(name)); }
  // An ASSERT in a void helper ends the helper but not the calling test, so after a failed write
  // the test runs on and may report further failures.
  void Write(const std::string& name, const std::string& text) const {
    ASSERT_TRUE(engine::Files::WriteText(PathOf(name), text));
  }
  void WriteRecord(const std::string& name, const engine::Json& record) const {
    Write(name, game::SaveLoad::Encrypt(engine::DumpJson(record)));
  }
  // Dereferences the file text and the deciphered record without a check, so it suits a file that
  // must exist and hold a valid record. Text below is the tolerant reader.
  engine::Json Record(const std::string& name) const {
    return *game::SaveLoad::DecryptObject(*engine::Files::ReadText(PathOf(name)), name, nullptr);
  }
  std::string Text(const std::string& name) const { return engine::Files::ReadText(PathOf(name)).value_or("<none>"); }

  testing_support::TempDir root;
  // Built from root, so root must stay declared above it: members are initialised in the order of
  // their declaration.
  const std::string dataPath = root.str() + "/data";
};

TEST_F(PlayerRehomingTest, UnknownBecomesUnknownHeroAndKeepsEverything) {
  WriteRecord("UnknownSavedGame.dat",
              {{"Resources", {{"Coins", 700}}}, {"PlayerNickName", "Unknown"}, {"PlayerMultiEmail", "Missing"}});
  Write("UnknownSavedGameData.dat", R"({"intList": {"StartUpRewChest": 2}})");
  Write("UnknownSavedGameOnline.dat", "old online copy");
  ASSERT_TRUE(engine::Files::CreateDirectory(PathOf("UnknownStreamingAssets")));
  Write("UnknownStreamingAssets/Velmara.dat", "played copy");
  Write("UnknownStreamingAssets/Boranzi.dat", "second copy");
  // A folder under the new name stands already, with a stale copy and one of its own.
  ASSERT_TRUE(engine::Files::CreateDirectory(PathOf("UnknownHeroStreamingAssets")));
  // The two folders overlap in one name. Velmara stands in both and must end up with the old
  // nickname's text, Boranzi has to come over, and Kalvoren, which just the new folder has, must
  // survive the merge.
  Write("UnknownHeroStreamingAssets/Velmara.dat", "stale copy");
  Write("UnknownHeroStreamingAssets/Kalvoren.dat", "its own copy");

  ASSERT_TRUE(Rehome("Unknown", "UnknownHero", "ann@example.com"));

  const engine::Json record = Record("UnknownHeroSavedGame.dat");
  // The nickname and the e-mail are rewritten inside the record, while the 700 coins show that the
  // rest of it came through the deciphering and enciphering.
  EXPECT_EQ(record["PlayerNickName"], "UnknownHero");
  EXPECT_EQ(record["PlayerMultiEmail"], "ann@example.com");
  EXPECT_EQ(record["Resources"]["Coins"], 700);
  EXPECT_EQ(Text("UnknownHeroSavedGameData.dat"), R"({"intList": {"StartUpRewChest": 2}})");
  EXPECT_FALSE(Has("UnknownHeroBattleHistoryLog.dat")) << "no history, none made";
  // The online copy is dropped, not renamed: it is absent under the new name here and under the
  // old name in the loop below.
  EXPECT_FALSE(Has("UnknownHeroSavedGameOnline.dat"));
  EXPECT_EQ(Text("UnknownHeroStreamingAssets/Velmara.dat"), "played copy");
  EXPECT_EQ(Text("UnknownHeroStreamingAssets/Boranzi.dat"), "second copy");
  EXPECT_EQ(Text("UnknownHeroStreamingAssets/Kalvoren.dat"), "its own copy");
  for (const char* gone : {"UnknownSavedGame.dat", "UnknownSavedGameData.dat", "UnknownSavedGameOnline.dat"})
    EXPECT_FALSE(Has(gone)) << gone;
  EXPECT_FALSE(engine::Files::DirectoryExists(PathOf("UnknownStreamingAssets")));
}

TEST_F(PlayerRehomingTest, AFolderThatCanBeRenamedMovesWithItsHistory) {
  WriteRecord("UnknownSavedGame.dat", {{"PlayerNickName", "Unknown"}});
  Write("UnknownBattleHistoryLog.dat", "history");
  // No AnnStreamingAssets folder is made beforehand, so unlike in the test above there is nothing
  // to merge with.
  ASSERT_TRUE(engine::Files::CreateDirectory(PathOf("UnknownStreamingAssets")));
  Write("UnknownStreamingAssets/Velmara.dat", "played copy");
  ASSERT_TRUE(Rehome("Unknown", "Ann", "Missing"));
  EXPECT_EQ(Text("AnnBattleHistoryLog.dat"), "history");
  EXPECT_EQ(Text("AnnStreamingAssets/Velmara.dat"), "played copy");
  EXPECT_FALSE(Has("UnknownBattleHistoryLog.dat"));
  EXPECT_FALSE(engine::Files::DirectoryExists(PathOf("UnknownStreamingAssets")));
}

TEST_F(PlayerRehomingTest, NothingOldIsDeletedWhenTheNewFilesCannotBeMade) {
  struct Case {
    const char* what;
    std::string from, to, record;
    // The log id expected for this refusal. The two cases have different ids, so an entry from the
    // first cannot satisfy the second.
    const char* id;
  };
  const Case cases[] = {
      {"a damaged record", "Unknown", "Ann", "not enciphered", "Px5mRk7DwQ"},
      {"a refused new name", "Unknown", "../Ann", "", "Nd3wQx8LfT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty record text stands for a valid record, which has to be enciphered first; other text
    // goes to the file as it is, so that deciphering fails.
    if (c.record.empty())
      WriteRecord("UnknownSavedGame.dat", {{"PlayerNickName", "Unknown"}});
    else
      Write("UnknownSavedGame.dat", c.record);
    Write("UnknownSavedGameData.dat", "store");
    EXPECT_FALSE(Rehome(c.from, c.to, "Missing"));
    EXPECT_TRUE(engine::LogBook::HasId(c.id));
    EXPECT_TRUE(Has("UnknownSavedGame.dat"));
    EXPECT_TRUE(Has("UnknownSavedGameData.dat"));
    EXPECT_FALSE(Has("AnnSavedGame.dat"));
  }
}

}  // namespace
