// The per-player key-value store: kinds, file bytes, getters, identities and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/save_load.h"
#include "tests/game/core/stores/stores_fixture.h"

namespace {

using engine::Json;
using engine::LogBook;
using engine::LogLevel;
using game::PlayerData;
using game::SaveLoad;

// Key order matters here, because the enciphered file is compared as text. The float 0.1f is
// expected as 0.1, not widened to 0.10000000149. The damaged-file test also uses this text as its
// valid plain content.
constexpr const char* kSmallStoreJson =
    R"({"stringList":{"TerrainDetailsSettings":"Low"},"intList":{"TerritoryNum":3},)"
    R"("floatList":{"TeleportHoldCoins":0.1}})";
// Worked out independently with `openssl enc -des-ede -K <hex of the phrase> -nosalt -base64`.
constexpr const char* kSmallStoreCipher =
    "QZpJSWyosspqHyLYyJHG6LYFFE5HkexCTYQ159tN8PMM0LL2wCMxmkqBMDW00hMlgsxghQbxDdBbRMcogheonPLaQgToLJdpaLVHvbNvi7NcdhFkm3"
    "l"
    "rrpSwEHzBOR4j3iTUqo9fnfF6Za5fLuHgXt0yjuwb0QiB";

// Exercises the key-value store through its static interface and looks at the result from two
// sides: the getters, which answer from memory, and the file on disk, read raw or deciphered.
// Loading a player replaces the maps in memory with that player's file, so a second load of the
// same name acts as a restart and shows what was really written. Because the state is static, a
// test first loads the identity it needs, except where the state before any identity is the
// subject.
class PlayerDataTest : public core_stores_test::StoresTest {
 protected:
  void LoadUnknown() { PlayerData::LoadData("Unknown", "Missing", false, "Missing"); }
};

// The sets come in the order float, string, int, yet the file lists strings, ints, then floats:
// the layout does not depend on call order. Setting TerritoryNum again replaces 7 with 3 instead
// of adding a second entry.
TEST_F(PlayerDataTest, EverySetWritesTheWholeFileInTheKnownLayout) {
  LoadUnknown();
  PlayerData::SetFloat("TeleportHoldCoins", 0.1f);
  PlayerData::SetString("TerrainDetailsSettings", "Low");
  PlayerData::SetInt("TerritoryNum", 7);
  EXPECT_EQ(Deciphered("UnknownSavedGameData.dat"),
            R"({"stringList":{"TerrainDetailsSettings":"Low"},"intList":{"TerritoryNum":7},)"
            R"("floatList":{"TeleportHoldCoins":0.1}})")
      << "each set is on disk before it returns";
  PlayerData::SetInt("TerritoryNum", 3);
  // Comparing ciphertext works only while enciphering is deterministic: equal text and pass phrase
  // must give equal bytes, with no random salt.
  EXPECT_EQ(Read("UnknownSavedGameData.dat"), kSmallStoreCipher);
  EXPECT_EQ(Deciphered("UnknownSavedGameData.dat"), kSmallStoreJson);

  LoadUnknown();
  EXPECT_EQ(PlayerData::GetFloat("TeleportHoldCoins", 0), 0.1f) << "the single-precision value nearest 0.1";
  EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -1), 3);
  EXPECT_EQ(PlayerData::GetString("TerrainDetailsSettings", "High"), "Low");
}

TEST_F(PlayerDataTest, KindsAreSeparateMaps) {
  LoadUnknown();
  PlayerData::SetInt("Shared", 5);
  EXPECT_EQ(PlayerData::GetString("Shared", "none"), "none");
  EXPECT_EQ(PlayerData::GetFloat("Shared", 2.5f), 2.5f);
  PlayerData::SetString("Shared", "text");
  PlayerData::SetFloat("Shared", -1.25f);
  LoadUnknown();
  EXPECT_EQ(PlayerData::GetInt("Shared", 0), 5);
  EXPECT_EQ(PlayerData::GetString("Shared", ""), "text");
  EXPECT_EQ(PlayerData::GetFloat("Shared", 0), -1.25f);

  // One call removes the name from all three maps, but only in memory, so the reload below brings
  // the int 5 back.
  PlayerData::DeleteKey("Shared");
  EXPECT_EQ(PlayerData::GetInt("Shared", 0), 0) << "gone from every map";
  EXPECT_EQ(PlayerData::GetString("Shared", ""), "");
  LoadUnknown();
  EXPECT_EQ(PlayerData::GetInt("Shared", 0), 5) << "DeleteKey does not write: the file still has it";
}

TEST_F(PlayerDataTest, GettersWithoutDefaultReportTheirOwnIds) {
  LoadUnknown();
  EXPECT_EQ(PlayerData::GetString("Absent", "d"), "d");
  EXPECT_EQ(PlayerData::GetInt("Absent", 9), 9);
  EXPECT_EQ(PlayerData::GetFloat("Absent", 0.5f), 0.5f);
  EXPECT_EQ(LogBook::Count(LogLevel::Exception), 0u) << "a read with a default is silent";

  // Without a default, a missing string is nullopt and a missing number is -1. A stored -1 looks
  // the same to the caller; the log entry is what marks the absence. These reads follow the
  // zero-exceptions check because they log.
  EXPECT_EQ(PlayerData::GetString("Absent"), std::nullopt);
  EXPECT_TRUE(LogBook::HasId("7GQZA8vOIW"));
  EXPECT_EQ(PlayerData::GetInt("Absent"), -1);
  EXPECT_TRUE(LogBook::HasId("TdylaKzORA"));
  EXPECT_EQ(PlayerData::GetFloat("Absent"), -1.0f);
  EXPECT_TRUE(LogBook::HasId("5ffTbdETRK"));

  // Empty text, the smallest int and zero are stored values and must not be taken for missing
  // ones. The smallest int is written as a subtraction because 2147483648 does not fit an int
  // literal.
  PlayerData::SetString("S", "");
  PlayerData::SetInt("I", -2147483647 - 1);
  PlayerData::SetFloat("F", 0);
  EXPECT_EQ(PlayerData::GetString("S"), "");
  EXPECT_EQ(PlayerData::GetInt("I"), -2147483647 - 1);
  EXPECT_EQ(PlayerData::GetFloat("F"), 0.0f);
}

TEST_F(PlayerDataTest, WholeNumberBeyond32BitsGivesTheDefaultNotACrash) {
  // The file is written directly because SetInt cannot hold such numbers. Cut to 32 bits,
  // 5000000000 would read as 705032704; the caller's default 7 is expected instead.
  Write("UnknownSavedGameData.dat",
        SaveLoad::Encrypt(R"({"stringList":{},"intList":{"Big":5000000000,"Huge":18446744073709551615},)"
                          R"("floatList":{}})"));
  LoadUnknown();
  EXPECT_EQ(PlayerData::GetInt("Big", 7), 7);
  EXPECT_EQ(PlayerData::GetInt("Huge"), -1);
  EXPECT_TRUE(LogBook::HasId("ii5C5xL6Qr"));
}

TEST_F(PlayerDataTest, EachPlayerHasHisOwnFile) {
  PlayerData::SetInt("Early", 1);
  EXPECT_TRUE(Has("SavedGameData.dat")) << "before any identity the nickname is empty";

  PlayerData::LoadData("Bob", "bob@example.com", true, "g-1");
  EXPECT_EQ(PlayerData::GetInt("Early", -1), -1) << "nothing leaks from the previous player";
  EXPECT_FALSE(Has("BobSavedGameData.dat")) << "loading a player without a file writes nothing";
  EXPECT_EQ(PlayerData::playerMultiEmail, "bob@example.com");
  EXPECT_EQ(PlayerData::googleID, "g-1");
  EXPECT_TRUE(PlayerData::newPlayerInGame);

  PlayerData::SetString("Name", "Bob's");
  // DeleteAll empties the maps and removes the current player's file, but keeps the identity and
  // leaves the other player's file alone.
  PlayerData::DeleteAll();
  EXPECT_FALSE(Has("BobSavedGameData.dat"));
  EXPECT_EQ(PlayerData::GetString("Name", ""), "");
  EXPECT_EQ(PlayerData::playerNickName, "Bob");
  EXPECT_TRUE(Has("SavedGameData.dat"));
  EXPECT_FALSE(LogBook::Contains("bob@example.com")) << "e-mail addresses never reach the log";
}

TEST_F(PlayerDataTest, DamagedFileIsSetAsideAndThePlayerStartsEmpty) {
  // The pass phrase is switched only to encipher one sample with a different key, and is put back
  // before anything is loaded.
  engine::Settings::Set("cipherPassPhrase", "zz99-yy88-xx7766");
  const std::string otherKey = SaveLoad::Encrypt(kSmallStoreJson);
  engine::Settings::Set("cipherPassPhrase", core_stores_test::kPassPhrase);
  // In order: not base64, a wrong key, a cut file, a missing map, a text where an int belongs, an
  // array instead of a map, and valid JSON that is no object. The cut keeps 60 base64 characters,
  // which decode to 45 bytes, not a multiple of the 8-byte cipher block.
  const std::vector<std::string> damaged = {
      "####",
      otherKey,
      std::string(kSmallStoreCipher).substr(0, 60),
      SaveLoad::Encrypt(R"({"stringList":{},"intList":{}})"),
      SaveLoad::Encrypt(R"({"stringList":{},"intList":{"TerritoryNum":"3"},"floatList":{}})"),
      SaveLoad::Encrypt(R"({"stringList":[],"intList":{},"floatList":{}})"),
      SaveLoad::Encrypt("\"just a text\""),
  };
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    // Clearing the log ties the identifier found below to this case, and a separate nickname gives
    // each case its own set-aside copy.
    LogBook::Clear();
    const std::string nick = "Case" + std::to_string(i);
    Write(nick + "SavedGameData.dat", damaged[i]);
    PlayerData::LoadData(nick, "Missing", false, "Missing");
    EXPECT_TRUE(LogBook::HasId("zjOSRPZC0F"));
    EXPECT_TRUE(PlayerData::stringList.empty() && PlayerData::intList.empty() && PlayerData::floatList.empty());
    EXPECT_FALSE(Has(nick + "SavedGameData.dat"));
    EXPECT_EQ(Read(nick + "SavedGameData.dat.corrupt"), damaged[i]);

    PlayerData::SetInt("TerritoryNum", 2);
    PlayerData::LoadData(nick, "Missing", false, "Missing");
    EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -1), 2) << "a fresh file replaces it";
    // Loading the fresh, valid file must leave the earlier set-aside copy byte for byte as it was.
    EXPECT_EQ(Read(nick + "SavedGameData.dat.corrupt"), damaged[i]);
  }
}

TEST_F(PlayerDataTest, HostileNicknameNamesNoFileOutsideTheDataFolder) {
  const std::vector<std::string> hostile = {"../x", "a/b", "..", "", std::string(200, 'a'), "..\\x", "/etc/x"};
  for (const std::string& nick : hostile) {
    SCOPED_TRACE("nickname \"" + nick + "\"");
    LogBook::Clear();
    // A refused name does not stop the load: the player becomes "Unknown", and both stores then
    // write under that name.
    PlayerData::LoadData(nick, "Missing", false, "Missing");
    EXPECT_TRUE(LogBook::HasId("5TGPyFbLhc"));
    EXPECT_EQ(PlayerData::playerNickName, "Unknown");
    PlayerData::SetInt("Marker", 1);
    SaveLoad::Save();
    // The length condition skips names under two characters, for which a substring search of the
    // log would prove nothing.
    EXPECT_FALSE(nick.size() > 1 && LogBook::Contains(nick)) << "the refused name is not echoed";
  }
  // The exact listings cover the whole tree: every refused name shares the same two files, and a
  // name that climbed one folder up or created a subfolder would show in the root or directory
  // lists.
  std::vector<std::string> names = engine::Files::ListFiles(dataPath);
  EXPECT_EQ(names, (std::vector<std::string>{"UnknownSavedGame.dat", "UnknownSavedGameData.dat"}));
  EXPECT_EQ(engine::Files::ListFiles(root.path()), std::vector<std::string>{});
  EXPECT_EQ(engine::Files::ListDirectories(root.path()), std::vector<std::string>{"data"});
  EXPECT_EQ(engine::Files::ListDirectories(dataPath), std::vector<std::string>{});
}

TEST_F(PlayerDataTest, GetDataFromDicFallsBackForMissingEntries) {
  const Json section = {{"Level", 3}, {"Name", "x"}};
  EXPECT_EQ(PlayerData::GetDataFromDic(section, "Level", 0), 3);
  EXPECT_EQ(PlayerData::GetDataFromDic(section, "Ability1Level", 1), 1);
  // An array has no named entries, so the default is returned as for a missing key.
  EXPECT_EQ(PlayerData::GetDataFromDic(Json::array({1}), "Level", "none"), "none");
}

}  // namespace
