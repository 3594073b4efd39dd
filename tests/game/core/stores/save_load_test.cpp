// The game-state record: its file, its bytes, its cipher, damaged files and the wipe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/save_load.h"
#include "tests/game/core/stores/stores_fixture.h"

namespace {

using engine::Json;
using engine::LogBook;
using game::PlayerData;
using game::SaveLoad;

// Worked out independently with `openssl enc -des-ede -K <hex of the phrase> -nosalt -base64`.
constexpr const char* kEmptyTextCipher = "5ADHv4W0ygY=";
// Compact and in insertion order, because the tests compare it byte for byte: one extra blank or
// two swapped keys would also change the cipher text that follows.
constexpr const char* kSmallRecordJson =
    R"({"Resources":{"coins":250,"diamonds":5,"rate":0.1},"PlayerNickName":"Unknown",)"
    R"("TimeManager":{"quitTime":"12/23/2010 11:55:01 AM"}})";
// The text above enciphered under kPassPhrase. The three belong together: a change to the record
// or the phrase needs a new value here.
constexpr const char* kSmallRecordCipher =
    "rrUIvM3vQ7bX51eqxQJHzv1nWS1bGMJxAajonpCSL+VDGHskPV13myNDEnIV6l3VDr4+zon4Kvk2aYLM/Dbi2HUiN1RmLN5KzdiCdExuSATiy9/"
    "fHplehpytgWB1cYzmMc/VPgE0PMGE318e0/Df4SGyN08htuoZvYTvAQAEjfLdMo7sG9EIgQ==";

class SaveLoadTest : public core_stores_test::StoresTest {};

// The fixture's phrase has 16 characters (4 + 1 + 4 + 1 + 6), the 16 bytes that a two-key Triple
// DES key takes.
TEST_F(SaveLoadTest, CipherIsTwoKeyTripleDesUnderThePassPhraseSetting) {
  const std::string empty = SaveLoad::Encrypt("");
  EXPECT_EQ(empty, kEmptyTextCipher) << "one block of padding: 8 bytes, 12 Base64 characters";
  EXPECT_EQ(SaveLoad::Decrypt(empty), "");
  // 8 bytes of text become 16 with padding, and Base64 turns 16 bytes into 24 characters. The 7
  // bytes of the next check need one byte of padding, stay in a single block and give 12.
  EXPECT_EQ(SaveLoad::Encrypt("12345678").size(), 24u) << "a full last block gains a whole block of padding";
  EXPECT_EQ(SaveLoad::Encrypt("1234567").size(), 12u);
  EXPECT_EQ(SaveLoad::Encrypt(kSmallRecordJson), SaveLoad::Encrypt(kSmallRecordJson)) << "no IV: deterministic";
  // Letters of more than one byte must come back unchanged, so the cipher has to work on the bytes
  // of the text and not on its characters.
  const std::string czech = "Příliš žluťoučký kůň";
  EXPECT_EQ(SaveLoad::Decrypt(SaveLoad::Encrypt(czech)), czech);

  // The key is the setting, not something built in.
  engine::Settings::Set("cipherPassPhrase", "zz99-yy88-xx7766");
  EXPECT_NE(SaveLoad::Encrypt(""), kEmptyTextCipher);
  // A record written under another phrase gives nullopt, not garbled text, so callers can tell
  // that it did not decipher.
  EXPECT_EQ(SaveLoad::Decrypt(kSmallRecordCipher), std::nullopt);
  EXPECT_FALSE(LogBook::Contains("zz99-yy88-xx7766")) << "the pass phrase never reaches the log";
}

TEST_F(SaveLoadTest, SavedFileHoldsTheSectionsInFirstInsertionOrderAsExactBytes) {
  // The identity comes first because Save puts its nickname in front of the file name.
  PlayerData::LoadData("Unknown", "Missing", false, "Missing");
  SaveLoad::AddSaveList("Resources", Json{{"coins", 100}, {"diamonds", 5}});
  SaveLoad::AddSaveList("PlayerNickName", "Unknown");
  SaveLoad::AddSaveList("TimeManager", Json{{"quitTime", "12/23/2010 11:55:01 AM"}});
  // Adding a section again replaces its value but keeps its place: "Resources" stays ahead of
  // "PlayerNickName" with coins now 250. JsonFloat makes the rate come out as 0.1, where 0.1f
  // widened to a double would print as 0.10000000149011612.
  SaveLoad::AddSaveList("Resources", Json{{"coins", 250}, {"diamonds", 5}, {"rate", engine::JsonFloat(0.1f)}});
  // Sections held in memory do not count as a saved game; the answer turns true once the file
  // exists.
  EXPECT_FALSE(SaveLoad::CanLoadGame());
  ASSERT_TRUE(SaveLoad::Save());

  ASSERT_TRUE(Has("UnknownSavedGame.dat")) << "the nickname directly followed by the file name";
  // The plain text is compared before the cipher text, so a wrong record shows up readably and not
  // just as differing Base64.
  EXPECT_EQ(Deciphered("UnknownSavedGame.dat"), kSmallRecordJson);
  EXPECT_EQ(Read("UnknownSavedGame.dat"), kSmallRecordCipher) << "one line of Base64, nothing else";
  // Listing the whole folder also catches a helper file that Save might have left under a name the
  // test does not know.
  EXPECT_EQ(engine::Files::ListFiles(dataPath), std::vector<std::string>{"UnknownSavedGame.dat"}) << "no temp left";

  std::optional<Json> loaded = SaveLoad::Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(engine::DumpJson(*loaded), kSmallRecordJson);
  (*loaded)["Resources"]["coins"] = 1;
  // The line before set coins to 1 in the loaded copy; the record being assembled must still say
  // 250.
  EXPECT_EQ(SaveLoad::objectList["Resources"]["coins"], 250) << "Load hands out a map of its own";
}

TEST_F(SaveLoadTest, RecordFollowsTheIdentityAndAMissingOneIsReported) {
  // No LoadData has run in this test, so the file name is the suffix alone.
  SaveLoad::AddSaveList("ExpManager", Json{{"exp", 1}});
  ASSERT_TRUE(SaveLoad::Save());
  EXPECT_TRUE(Has("SavedGame.dat")) << "before any identity the nickname is empty";

  PlayerData::LoadData("Alice", "Missing", false, "Missing");
  // "SavedGame.dat" exists by now, but the check looks for Alice's own file, so another identity's
  // record is never taken for hers.
  EXPECT_FALSE(SaveLoad::CanLoadGame());
  EXPECT_EQ(SaveLoad::Load(), std::nullopt);
  EXPECT_TRUE(LogBook::HasId("KvDtCl1KIw"));
  ASSERT_TRUE(SaveLoad::Save());
  EXPECT_TRUE(Has("AliceSavedGame.dat"));
  EXPECT_TRUE(SaveLoad::CanLoadGame());
}

TEST_F(SaveLoadTest, SaveThatCannotWriteSaysSoAndKeepsTheOldFile) {
  PlayerData::LoadData("Unknown", "Missing", false, "Missing");
  SaveLoad::AddSaveList("ExpManager", Json{{"exp", 1}});
  ASSERT_TRUE(SaveLoad::Save());
  const std::string before = Read("UnknownSavedGame.dat");

  // Nine characters cannot serve as the 16-character key, so Save must give up before it touches
  // the file.
  engine::Settings::Set("cipherPassPhrase", "too short");
  SaveLoad::AddSaveList("ExpManager", Json{{"exp", 2}});
  EXPECT_FALSE(SaveLoad::Save());
  EXPECT_TRUE(LogBook::HasId("AVrLZ5uBsg"));
  EXPECT_EQ(Read("UnknownSavedGame.dat"), before);

  // The good phrase is put back first, so that the next failure can come only from the folder.
  engine::Settings::Set("cipherPassPhrase", core_stores_test::kPassPhrase);
  // This folder does not exist, and Save is expected to fail and not to create it.
  engine::Application::SetPersistentDataPath(root.str() + "/gone");
  EXPECT_FALSE(SaveLoad::Save());
  EXPECT_TRUE(LogBook::HasId("aeEaIzjDxZ"));
}

TEST_F(SaveLoadTest, DamagedRecordIsSetAsideAndTheGameGoesOnWithout) {
  const std::string nested = std::string(100, '[') + std::string(100, ']');
  // The record is enciphered under a second phrase and the first one is then restored, because the
  // Encrypt calls in the table use whatever phrase is set when they run.
  engine::Settings::Set("cipherPassPhrase", "zz99-yy88-xx7766");
  const std::string otherKey = SaveLoad::Encrypt(kSmallRecordJson);
  engine::Settings::Set("cipherPassPhrase", core_stores_test::kPassPhrase);
  // Rows 0 to 3 are spoiled as cipher text; rows 4 to 7 are enciphered properly and spoiled in
  // what they contain. The row cut to 40 Base64 characters holds 30 bytes, three blocks of 8 and 6
  // bytes over.
  const std::vector<std::string> damaged = {
      "not Base64 at all!",
      otherKey,
      kSmallRecordCipher + std::string("AAAA"),                    // not whole blocks
      std::string(kSmallRecordCipher).substr(0, 40),               // cut short, as by a lost write
      SaveLoad::Encrypt("[1,2,3]"),                                // JSON, but not an object
      SaveLoad::Encrypt(R"({"Resources":{"coins":)"),              // cut-off JSON
      SaveLoad::Encrypt(nested),                                   // deeper than any record
      SaveLoad::Encrypt(R"({"PlayerNickName":"bob@example.com)"),  // cut off inside a text
  };
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    // Emptied for each row, so the id and the message looked for below cannot come from an earlier
    // row.
    LogBook::Clear();
    // A nickname for each row keeps the set-aside copies apart; with a shared one, later copies
    // would get numbered names and the check on ".corrupt" would read the first row's bytes.
    const std::string nick = "Case" + std::to_string(i);
    PlayerData::LoadData(nick, "Missing", false, "Missing");
    Write(nick + "SavedGame.dat", damaged[i]);
    // True even for a damaged file: CanLoadGame does not vouch for the content, and the damage
    // only comes out in Load.
    ASSERT_TRUE(SaveLoad::CanLoadGame());

    EXPECT_EQ(SaveLoad::Load(), std::nullopt);
    EXPECT_TRUE(LogBook::HasId("h1GphfHTF4"));
    EXPECT_TRUE(LogBook::Contains("Saved Game is damaged (" + PathOf(nick + "SavedGame.dat") + ": "))
        << "the message names the file";
    // Parse errors of the JSON library quote the text read last, so the row cut off inside an
    // e-mail address would show here if such a message were logged as it stands.
    EXPECT_FALSE(LogBook::Contains("bob@example.com")) << "the record's content never reaches the log";
    EXPECT_FALSE(SaveLoad::CanLoadGame()) << "the caller goes on as without a record";
    EXPECT_EQ(Read(nick + "SavedGame.dat.corrupt"), damaged[i]) << "set aside byte for byte, never deleted";
  }

  // A second damaged record of the same player does not replace the first one set aside.
  Write("Case0SavedGame.dat", "still broken");
  // The loop ended with the last row's nickname, so Case0 has to become the identity again before
  // Load looks at its file.
  PlayerData::LoadData("Case0", "Missing", false, "Missing");
  EXPECT_EQ(SaveLoad::Load(), std::nullopt);
  EXPECT_EQ(Read("Case0SavedGame.dat.corrupt"), damaged[0]);
  EXPECT_EQ(Read("Case0SavedGame.dat.1.corrupt"), "still broken");
  // With the damaged file out of the way, a new record can be saved under the same name and read
  // back.
  ASSERT_TRUE(SaveLoad::Save());
  EXPECT_TRUE(SaveLoad::Load());
}

TEST_F(SaveLoadTest, WithoutAUsableKeyNoFileIsJudgedAndEveryFileStaysAsItIs) {
  PlayerData::LoadData("Bob", "Missing", false, "Missing");
  // Both files are under test, because PlayerData's values depend on the same pass phrase as the
  // record.
  PlayerData::SetInt("TerritoryNum", 4);
  SaveLoad::AddSaveList("ExpManager", Json{{"exp", 1}});
  ASSERT_TRUE(SaveLoad::Save());
  const std::string record = Read("BobSavedGame.dat"), data = Read("BobSavedGameData.dat");

  // What an unchecked setting could leave behind: no text, a number, the wrong length.
  const Json unusable[] = {Json(), Json(42), "", "ab12-cd34-ef567", "ab12-cd34-ef56789"};
  for (const Json& key : unusable) {
    SCOPED_TRACE(key.dump());
    engine::Settings::Set("cipherPassPhrase", key);
    LogBook::Clear();
    EXPECT_FALSE(SaveLoad::HasUsableKey());
    EXPECT_EQ(SaveLoad::Load(), std::nullopt);
    // Loading again drops the 4 held in memory. With no key the file cannot be read, so GetInt
    // falls back to the given default of -1.
    PlayerData::LoadData("Bob", "Missing", false, "Missing");
    EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -1), -1) << "nothing read";
    // The value must not reach the disk: a write at this point would replace a good file that
    // merely could not be read, and the 4 in it would be lost.
    PlayerData::SetInt("TerritoryNum", 5);
    EXPECT_FALSE(SaveLoad::Save());

    EXPECT_TRUE(LogBook::HasId("OcKf0qqJWG"));
    EXPECT_FALSE(LogBook::HasId("h1GphfHTF4") || LogBook::HasId("zjOSRPZC0F")) << "no file is called damaged";
    EXPECT_EQ(Read("BobSavedGame.dat"), record);
    EXPECT_EQ(Read("BobSavedGameData.dat"), data);
    EXPECT_EQ(engine::Files::ListFiles(dataPath),
              (std::vector<std::string>{"BobSavedGame.dat", "BobSavedGameData.dat"}))
        << "nothing set aside";
  }

  engine::Settings::Set("cipherPassPhrase", core_stores_test::kPassPhrase);
  EXPECT_TRUE(SaveLoad::Load());
  PlayerData::LoadData("Bob", "Missing", false, "Missing");
  // Still 4 and not 5: once the phrase is back, the untouched file gives its old value.
  EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -1), 4);
}

class ClearTest : public core_stores_test::StoresTest {
 protected:
  // The base SetUp comes first because it sets the phrase and the folder that all the writes below
  // use. The identity follows, since SetInt and Save name their files after it.
  void SetUp() override {
    StoresTest::SetUp();
    PlayerData::LoadData("Bob", "bob@example.com", false, "g-123");
    PlayerData::SetInt("TerritoryNum", 4);
    SaveLoad::AddSaveList("ExpManager", Json{{"exp", 1}});
    ASSERT_TRUE(SaveLoad::Save());
    Write("BobSavedGameOnline.dat", SaveLoad::Encrypt("{}"));
    Write("UnknownSavedGame.dat", "another player's record");
    ASSERT_TRUE(engine::Files::CreateDirectory(PathOf("BobStreamingAssets")));
    // The odd blanks are deliberate: if Clear parsed and wrote this file again, they would vanish
    // and the comparison would fail.
    Write("BobStreamingAssets/Plain.dat", "{ \"towers\": [1], \"LastExp\": 7.5 }\n");
    // The current values differ from those under "BackUp", so the test can tell which of them end
    // up in the restored file.
    Write("BobStreamingAssets/Grown.dat",
          R"({"TGVersion":3,"towers":[9],"NewPossibleTowers":[8],"LastExp":40,"presetTowers":[1],)"
          R"("BackUp":{"towers":[{"t":1}],"NewPossibleTowers":[2],"LastExp":12}})");
    // Each date leads to a file name with the year first and each part padded to two digits, the
    // hour staying on the 12-hour clock: "1/2/2011 3:04:05 PM" belongs to
    // "Attack_2011-01-02-03-04-05-PM.dat".
    Write(
        "BobBattleHistoryLog.dat",
        R"({"Attack":[{"Date":"12/23/2010 11:55:01 AM"},{"Date":"1/2/2011 3:04:05 PM"}],"Defense":[],"ToReplay":""})");
    Write("Attack_2010-12-23-11-55-01-AM.dat", "{}");
    Write("Attack_2011-01-02-03-04-05-PM.dat", "{}");
    Write("Defense_2011-01-02-03-04-05-PM.dat", "{}");
  }
};

TEST_F(ClearTest, WipesThePlayersProgressAndRestoresEnemyBackups) {
  SaveLoad::Clear();

  for (const char* gone :
       {"BobSavedGame.dat", "BobSavedGameOnline.dat", "BobBattleHistoryLog.dat", "BobSavedGameData.dat",
        "Attack_2010-12-23-11-55-01-AM.dat", "Attack_2011-01-02-03-04-05-PM.dat"})
    EXPECT_FALSE(Has(gone)) << gone;
  EXPECT_TRUE(Has("Defense_2011-01-02-03-04-05-PM.dat")) << "not listed in the history";
  EXPECT_EQ(Read("UnknownSavedGame.dat"), "another player's record");
  EXPECT_EQ(Read("BobStreamingAssets/Plain.dat"), "{ \"towers\": [1], \"LastExp\": 7.5 }\n") << "no backup: untouched";
  // Towers and possible towers come from the backup, but LastExp becomes 0, neither the current 40
  // nor the backup's 12. The version, the preset towers and the backup itself are dropped.
  EXPECT_EQ(Read("BobStreamingAssets/Grown.dat"), R"({"towers":[{"t":1}],"NewPossibleTowers":[2],"LastExp":0})");
  EXPECT_EQ(SaveLoad::streamingAssetsPath, PathOf("BobStreamingAssets"));

  EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -1), -1);
  EXPECT_EQ(PlayerData::playerNickName, "Bob") << "the identity stays";
  EXPECT_FALSE(LogBook::Contains("bob@example.com"));
}

TEST_F(ClearTest, DoesNothingWithoutARecordAndSurvivesBadCopies) {
  // Clear depends on the record: once that file is gone, it leaves the history and the player's
  // data alone.
  ASSERT_TRUE(engine::Files::Delete(PathOf("BobSavedGame.dat")));
  SaveLoad::Clear();
  EXPECT_TRUE(Has("BobBattleHistoryLog.dat"));
  EXPECT_TRUE(Has("BobSavedGameData.dat"));

  // Puts the record back, without which the second Clear would again do nothing.
  SaveLoad::Save();
  Write("BobStreamingAssets/Broken.dat", "{\"BackUp\": ");
  // This backup parses but lacks the possible towers and LastExp, unlike the file above, which is
  // not complete JSON.
  Write("BobStreamingAssets/HalfBackUp.dat", R"({"BackUp":{"towers":[]}})");
  // The unreadable date stands first, so the test fails if Clear stops at it and never reaches the
  // second entry.
  Write("BobBattleHistoryLog.dat", R"({"Attack":[{"Date":"yesterday"},{"Date":"12/23/2010 11:55:01 AM"}]})");
  SaveLoad::Clear();
  EXPECT_TRUE(LogBook::HasId("XMY7ReSPpV"));
  EXPECT_TRUE(LogBook::HasId("bzb1VGw3vy"));
  EXPECT_TRUE(LogBook::HasId("uTlThGfFja"));
  EXPECT_EQ(Read("BobStreamingAssets/Broken.dat"), "{\"BackUp\": ");
  EXPECT_FALSE(Has("Attack_2010-12-23-11-55-01-AM.dat")) << "the readable entry still counts";
  // A history with a bad entry is still deleted, and so is the record: trouble in one file does
  // not halt the wipe.
  EXPECT_FALSE(Has("BobBattleHistoryLog.dat"));
  EXPECT_FALSE(Has("BobSavedGame.dat"));
}

}  // namespace
