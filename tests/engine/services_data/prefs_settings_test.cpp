/*
 * Checks two stores used without an object: Prefs, ints and texts written to prefs.json as they
 * change, and Settings, shipped defaults with a user file laid over them. Their state outlives a
 * test, so the fixtures reset it. Calling SetFolder or Load again reads the files anew, which
 * stands for a restart. Refused entries and files are observed through the log book, cleared
 * before the load under test so that older entries cannot satisfy a check.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/prefs.h"
#include "engine/services/settings.h"
#include "tests/support/test_paths.h"

using engine::Json;
using engine::Prefs;
using engine::Settings;
using testing_support::TempDir;
namespace Files = engine::Files;

namespace {

// Prefs is reset on both sides of a test. TearDown runs before the fixture's members are
// destroyed, so the store is reset while its folder object still exists.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::ResetForTests(); }
  void TearDown() override { Prefs::ResetForTests(); }
  TempDir dir;
};

TEST_F(PrefsTest, KindsDefaultsAndLastSetWins) {
  // Without a second argument a missing int reads as 0. No folder is set in this test, so the
  // checks concern values in memory.
  EXPECT_EQ(Prefs::GetInt("numOfLoadRealods"), 0);
  EXPECT_EQ(Prefs::GetInt("numOfLoadRealods", 7), 7);
  EXPECT_EQ(Prefs::GetString("LanguageSettings", "English"), "English");
  Prefs::SetInt("ShowDebugConsole", 1);
  EXPECT_EQ(Prefs::GetInt("ShowDebugConsole"), 1);
  EXPECT_EQ(Prefs::GetString("ShowDebugConsole", "none"), "none") << "an int is not read as a text";
  // A key holds one value of one kind, so setting a text removes the int instead of standing
  // beside it.
  Prefs::SetString("ShowDebugConsole", "yes");
  EXPECT_EQ(Prefs::GetInt("ShowDebugConsole", -1), -1) << "the text replaced the int";
  EXPECT_EQ(Prefs::GetString("ShowDebugConsole"), "yes");
  EXPECT_TRUE(Prefs::HasKey("ShowDebugConsole"));
  Prefs::DeleteKey("ShowDebugConsole");
  EXPECT_FALSE(Prefs::HasKey("ShowDebugConsole"));
}

TEST_F(PrefsTest, PersistsEveryChangeInTheConfigFolder) {
  const auto folder = dir.path() / "config" / "redoubt";  // made when first written
  Prefs::SetFolder(folder);
  Prefs::SetString("LanguageSettings", "Czech");
  Prefs::SetInt("ResetGame", 1);
  // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
  // applied only after that. The result is the smallest int, which must survive the file.
  Prefs::SetInt("askForGP", -2147483647 - 1);
  Prefs::SetInt("ResetGame", 0);
  // No call to save comes before this, so each setter has to write the file itself. ResetGame was
  // set twice and appears once, with its last value.
  EXPECT_EQ(Files::ReadText(folder / "prefs.json"),
            R"({"LanguageSettings":"Czech","ResetGame":0,"askForGP":-2147483648})");

  // The reset must empty the memory but leave the file alone, or the values could not come back
  // below.
  Prefs::ResetForTests();
  EXPECT_FALSE(Prefs::HasKey("LanguageSettings"));
  Prefs::SetFolder(folder);  // a restart
  EXPECT_EQ(Prefs::GetString("LanguageSettings"), "Czech");
  EXPECT_EQ(Prefs::GetInt("askForGP"), -2147483647 - 1);

  Prefs::DeleteKey("ResetGame");
  // Setting the same folder again reloads from the disk, so the check cannot pass on memory alone.
  Prefs::SetFolder(folder);
  EXPECT_FALSE(Prefs::HasKey("ResetGame")) << "a deleted key stays deleted after a restart";
  Prefs::DeleteAll();
  Prefs::SetFolder(folder);
  EXPECT_FALSE(Prefs::HasKey("LanguageSettings"));
}

TEST_F(PrefsTest, CorruptFileIsLoggedKeptAsideAndIgnored) {
  // The text stops after a comma, so the one complete entry in it must not be taken either.
  ASSERT_TRUE(Files::WriteText(dir.path() / "prefs.json", R"({"LanguageSettings":"Czech",)"));
  engine::LogBook::Clear();
  Prefs::SetFolder(dir.path());
  EXPECT_FALSE(Prefs::HasKey("LanguageSettings"));
  EXPECT_TRUE(engine::LogBook::Contains("prefs.json"));
  // The broken text is kept under another name, because the next setter writes a fresh prefs.json
  // over the original.
  EXPECT_EQ(Files::ReadText(dir.path() / "prefs.json.corrupt"), R"({"LanguageSettings":"Czech",)");
  Prefs::SetInt("ResetGame", 1);
  Prefs::SetFolder(dir.path());
  EXPECT_EQ(Prefs::GetInt("ResetGame"), 1);

  // Entries of other kinds (or ints out of range) are dropped one by one.
  ASSERT_TRUE(Files::WriteText(dir.path() / "prefs.json", R"({"a":1.5,"b":[1],"c":4294967296,"d":"kept","e":3})"));
  Prefs::SetFolder(dir.path());
  // Casting would have accepted two of these wrongly: 1.5 would become 1, and 4294967296, which is
  // 2^32, would wrap to 0 in a 32-bit int.
  EXPECT_FALSE(Prefs::HasKey("a") || Prefs::HasKey("b") || Prefs::HasKey("c"));
  EXPECT_EQ(Prefs::GetString("d"), "kept");
  EXPECT_EQ(Prefs::GetInt("e"), 3);
}

// There is no reset before a test, since each one starts with its own Load.
class SettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { Settings::Reset(); }
  TempDir dir;
};

TEST_F(SettingsTest, ShippedDefaultsHaveEverySetting) {
  Settings::Load(testing_support::AssetsDir());
  // The default "unset" would reveal an entry that is absent from the shipped file.
  EXPECT_EQ(Settings::GetString("serverUrl", "unset"), "") << "offline by default";
  EXPECT_TRUE(Settings::GetString("storePageUrl").starts_with("https://"));
  EXPECT_TRUE(Settings::GetString("bugReportUrl").starts_with("https://"));
  // regex_match has to cover the whole text: groups of 4, 4 and 6 characters with two hyphens, 16
  // in all.
  EXPECT_TRUE(
      std::regex_match(Settings::GetString("cipherPassPhrase"), std::regex("[a-z0-9]{4}-[a-z0-9]{4}-[a-z0-9]{6}")));
  EXPECT_FALSE(Settings::GetString("adminPassword").empty());
  EXPECT_EQ(Settings::GetInt("probeTimeoutSeconds"), 4);
  EXPECT_EQ(Settings::GetJson("gameServices"), Json({{"email", ""}, {"idToken", ""}}));
  EXPECT_EQ(Settings::GetString("platform"), "Android");
}

TEST_F(SettingsTest, UserFileOverridesSingleEntries) {
  const auto userFile = dir.path() / "settings.json";
  ASSERT_TRUE(Files::WriteText(userFile, R"({"serverUrl":"http://127.0.0.1:8080","probeTimeoutSeconds":2.5,
      "gameServices":{"email":"player@example.com"},"extra":[1]})"));
  // The defaults are given first and the user file second, and the second wins entry by entry.
  Settings::Load(testing_support::AssetsDir(), userFile);
  EXPECT_EQ(Settings::GetString("serverUrl"), "http://127.0.0.1:8080");
  EXPECT_EQ(Settings::GetDouble("probeTimeoutSeconds"), 2.5);
  EXPECT_EQ(Settings::GetInt("probeTimeoutSeconds"), 2) << "rounded half to even";
  // An object is merged member by member: the user gave only the email, and idToken stays from the
  // defaults.
  EXPECT_EQ(Settings::GetJson("gameServices"), Json({{"email", "player@example.com"}, {"idToken", ""}}));
  EXPECT_EQ(Settings::GetString("platform"), "Android") << "entries the user did not set keep their default";
  EXPECT_EQ(Settings::GetInt("serverUrl", 9), 9) << "the wrong kind gives the default";
  EXPECT_TRUE(Settings::GetJson("missing").is_null());
  // A value set at run time takes the place of the one from the user file without another load.
  Settings::Set("serverUrl", "http://127.0.0.1:1");
  EXPECT_EQ(Settings::GetString("serverUrl"), "http://127.0.0.1:1");
}

TEST_F(SettingsTest, EntryOfTheWrongKindOrFormKeepsTheShippedValueAndIsLogged) {
  Settings::Load(testing_support::AssetsDir());
  // Taken from a load without a user file, so every row below can be compared with the untouched
  // default.
  const Json shipped = Settings::GetJson("cipherPassPhrase");
  struct Case {
    const char* entries;  // the bad entry, beside a good one that must still take effect
    // The name the log must quote. An entry inside an object is named by its path, as in
    // gameServices.email.
    const char* key;
    // Two ids occur: one for a value of the wrong JSON kind, the other for a pass phrase that is a
    // text but not in the required form.
    const char* id;
  } cases[] = {
      {R"("serverUrl":8080)", "serverUrl", "OgkcmFdq33"},
      {R"("storePageUrl":null)", "storePageUrl", "OgkcmFdq33"},
      {R"("storePageUrl":{"url":"https://x"})", "storePageUrl", "OgkcmFdq33"},
      {R"("adminPassword":["bastion"])", "adminPassword", "OgkcmFdq33"},
      {R"("probeTimeoutSeconds":"4")", "probeTimeoutSeconds", "OgkcmFdq33"},
      {R"("probeTimeoutSeconds":true)", "probeTimeoutSeconds", "OgkcmFdq33"},
      {R"("gameServices":"desk@example.com")", "gameServices", "OgkcmFdq33"},
      {R"("gameServices":{"email":5,"idToken":"eyJd.eyJk.c2ln"})", "gameServices.email", "OgkcmFdq33"},
      {R"("platform":1)", "platform", "OgkcmFdq33"},
      {R"("cipherPassPhrase":42)", "cipherPassPhrase", "OgkcmFdq33"},
      {R"("cipherPassPhrase":"")", "cipherPassPhrase", "Vpspw9QDPL"},
      {R"("cipherPassPhrase":"zz99-yy88-xx776")", "cipherPassPhrase", "Vpspw9QDPL"},    // 15 characters
      {R"("cipherPassPhrase":"zz99-yy88-xx77665")", "cipherPassPhrase", "Vpspw9QDPL"},  // 17
      {R"("cipherPassPhrase":"ZZ99-YY88-XX7766")", "cipherPassPhrase", "Vpspw9QDPL"},   // upper case
      {R"("cipherPassPhrase":"zz99y-y88-xx7766")", "cipherPassPhrase", "Vpspw9QDPL"},   // groups 5, 3, 6
      {R"("cipherPassPhrase":"zz99_yy88_xx7766")", "cipherPassPhrase", "Vpspw9QDPL"},   // other joiner
      {R"("cipherPassPhrase":"zz99-yy88-xx77 6")", "cipherPassPhrase", "Vpspw9QDPL"},   // a blank
      {R"("cipherPassPhrase":"zz99-yy88-xx776é")", "cipherPassPhrase", "Vpspw9QDPL"},   // 16 letters, 17 bytes
  };
  const auto userFile = dir.path() / "settings.json";
  // Each round overwrites the same user file and loads both files again, so nothing taken in one
  // row may remain in the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    ASSERT_TRUE(
        Files::WriteText(userFile, std::string(R"({"bugReportUrl":"https://bugs.example.com",)") + c.entries + "}"));
    // Without this, an id logged for an earlier row would satisfy the check for the current one.
    engine::LogBook::Clear();
    Settings::Load(testing_support::AssetsDir(), userFile);
    EXPECT_TRUE(engine::LogBook::HasId(c.id));
    EXPECT_TRUE(engine::LogBook::Contains(std::string("\"") + c.key + "\""));
    // The malformed pass phrases of full or nearly full length begin with these four characters,
    // so finding them would mean the log had quoted the value.
    EXPECT_FALSE(engine::LogBook::Contains("zz99")) << "a refused value never reaches the log";
    // From here on every row checks the same entries, not only its own, so a bad entry that
    // disturbed another one is noticed.
    EXPECT_EQ(Settings::GetJson("cipherPassPhrase"), shipped);
    EXPECT_EQ(Settings::GetString("serverUrl", "unset"), "");
    EXPECT_TRUE(Settings::GetString("storePageUrl").starts_with("https://"));
    EXPECT_EQ(Settings::GetString("adminPassword"), "bastion");
    EXPECT_EQ(Settings::GetString("platform"), "Android");
    EXPECT_EQ(Settings::GetJson("probeTimeoutSeconds"), 4);
    EXPECT_EQ(Settings::GetString("bugReportUrl"), "https://bugs.example.com") << "only the bad entry is refused";
    const Json account = Settings::GetJson("gameServices");
    EXPECT_EQ(account["email"], "");
    // Only this row supplies an idToken, so the refusal of one member must not cost its neighbour.
    if (std::string_view(c.key) == "gameServices.email") {
      EXPECT_EQ(account["idToken"], "eyJd.eyJk.c2ln") << "the good entry beside it is taken";
    }
  }

  // A pass phrase of the right form is taken.
  ASSERT_TRUE(Files::WriteText(userFile, R"({"cipherPassPhrase":"zz99-yy88-xx7766"})"));
  // The log still holds the refusal from the last row, which must not be mistaken for one of this
  // load.
  engine::LogBook::Clear();
  Settings::Load(testing_support::AssetsDir(), userFile);
  EXPECT_EQ(Settings::GetString("cipherPassPhrase"), "zz99-yy88-xx7766");
  EXPECT_EQ(engine::LogBook::Count(engine::LogLevel::Exception), 0u);
}

TEST_F(SettingsTest, ShippedPassPhraseOfTheWrongFormIsLeftUnset) {
  const auto assets = dir.path() / "assets";
  ASSERT_TRUE(Files::CreateDirectory(assets));
  ASSERT_TRUE(
      Files::WriteText(assets / "settings.json", R"({"cipherPassPhrase":"Q7DN-X4RA-8WM2KE","platform":"Android"})"));
  engine::LogBook::Clear();
  Settings::Load(assets);
  EXPECT_TRUE(engine::LogBook::HasId("Vpspw9QDPL"));
  // The shipped file has to pass the same check on form, and upper case fails it. No earlier layer
  // exists to fall back on, so the entry stays null, while the platform beside it is still read.
  EXPECT_TRUE(Settings::GetJson("cipherPassPhrase").is_null());
  EXPECT_EQ(Settings::GetString("platform"), "Android");
}

TEST_F(SettingsTest, MalformedFilesAreLoggedAndSkipped) {
  const auto userFile = dir.path() / "settings.json";
  // Three ways to fail: a text cut short, valid JSON that is not an object, and an empty file.
  for (const char* bad : {R"({"serverUrl":"http://x",)", R"(["serverUrl"])", ""}) {
    ASSERT_TRUE(Files::WriteText(userFile, bad));
    engine::LogBook::Clear();
    Settings::Load(testing_support::AssetsDir(), userFile);
    // The first text names a serverUrl before it breaks off; nothing of a broken file may be used.
    EXPECT_EQ(Settings::GetString("serverUrl", "unset"), "") << bad;
    EXPECT_EQ(Settings::GetString("platform"), "Android") << bad;
    // Exactly one error: the bad file is reported once, and the shipped defaults load without any.
    EXPECT_EQ(engine::LogBook::Count(engine::LogLevel::Error), 1u) << bad;
  }
  // No defaults at all: every getter falls back.
  Settings::Load(dir.path() / "no-assets-here", dir.path() / "absent.json");
  // The loop above had loaded a platform, so this also shows that Load discards the earlier values
  // even when neither file exists.
  EXPECT_EQ(Settings::GetString("platform", "none"), "none");
}

}  // namespace
