// The real game run headless from an empty data folder to the home scene's first start: the
// language panel, a click on English, the start-up resources in the resource bar, and a quit.
// A new player's quit writes no game-state record (no building stands yet); the key-value file
// deciphers with the openssl command line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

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

// A file that cannot be read is parsed as empty text, and text that does not parse comes back as a
// null Json, so the caller gets no separate error for either.
Json ReadJson(const std::string& file) {
  auto j = engine::ParseJson(engine::Files::ReadText(file).value_or(""));
  return j ? *j : Json();
}

// Looks only in the dump's first scene. The two placeholders tell a missing object from one that
// carries no text when a comparison fails.
std::string Text(const Json& dump, const std::string& path) {
  const Json* o = FindPath(dump["scenes"][0]["objects"], path);
  return o ? o->value("text", std::string("<no text>")) : "<no object>";
}

// An object missing from the dump counts as inactive, so a false result alone does not show that
// the path exists.
bool Active(const Json& dump, const std::string& path) {
  const Json* o = FindPath(dump["scenes"][0]["objects"], path);
  return o && o->value("active", false);
}

TEST(HomeSceneRun, FirstStartAsksForTheLanguageAndBooksTheStartUpResources) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  // The script and the dumps go to `work`, which keeps them out of the listing of `data` checked
  // at the end.
  TempDir data, config, work;
  const std::string panel = "Canvas/LanguagePanel", bar = "Canvas/ResourceBar/";
  const std::string script = work.str() + "/run.script";
  // The stream is a temporary: it closes at the end of this statement, so the script is fully on
  // disk before the game starts. The first dump comes before the clicks, the second three seconds
  // after them.
  std::ofstream(script) << "until-scene MainScene 10\n"
                           "frames 5\n"
                           "dump "
                        << work.str()
                        << "/panel.json\n"
                           "click "
                        << panel
                        << "/Dialog/EnglishButton\n"
                           "click "
                        << panel
                        << "/Dialog/SelectButton\n"
                           "seconds 3\n"
                           "dump "
                        << work.str()
                        << "/home.json\n"
                           "quit\n";
  ProcessResult r = RunHeadlessGame(data.str(), config.str(), script);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const Json first = ReadJson(work.str() + "/panel.json");
  EXPECT_EQ(first["activeScene"], "MainScene");
  EXPECT_TRUE(Active(first, panel));
  EXPECT_EQ(Text(first, panel + "/Dialog/Title"), "Choose your language");
  EXPECT_EQ(Text(first, bar + "Coins/Amount"), "0");
  // The second entry of the scene list, which `Text` and `Active` never search.
  EXPECT_EQ(first["scenes"][1]["name"], "Territory0") << "the home territory's scenery, loaded additively";

  const Json home = ReadJson(work.str() + "/home.json");
  // The first dump found this same path active, so here inactive means the panel closed.
  EXPECT_FALSE(Active(home, panel));
  // Amounts are compared as drawn, with the thousands separator: 1600 reads "1,600".
  EXPECT_EQ(Text(home, bar + "Coins/Amount"), "1,600");
  EXPECT_EQ(Text(home, bar + "PowerCells/Amount"), "50");
  EXPECT_EQ(Text(home, bar + "Titanium/Amount"), "600");
  EXPECT_EQ(Text(home, bar + "Parts/Amount"), "5");
  EXPECT_EQ(Text(home, "Canvas/WarningText"), "Welcome, commander! Your base awaits.");

  // The whole list is compared, so one extra file, such as a game-state record, fails the test.
  EXPECT_EQ(engine::Files::ListFiles(data.path()),
            (std::vector<std::string>{"UnknownSavedGameData.dat", "notifications.json"}))
      << "no record before the first building; the quit's reminder";
  ProcessResult deciphered = DecipherWithOpenssl(data.str() + "/UnknownSavedGameData.dat");
  EXPECT_EQ(deciphered.exitCode, 0) << deciphered.output;
  EXPECT_TRUE(engine::ParseJson(deciphered.output)) << deciphered.output;
  // The chosen language is read as plain JSON from the config folder, with no deciphering.
  EXPECT_EQ(ReadJson(config.str() + "/prefs.json").value("LanguageSettings", std::string()), "English");
}

}  // namespace
