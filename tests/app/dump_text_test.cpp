// The real game run headless with text that is not UTF-8 on its way into the log: a user settings
// file (and its name) with bytes that are not UTF-8, and a version reply whose 100th byte lies
// inside a two-byte letter. The runner still writes its dump, as valid UTF-8 JSON.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/utf8.h"
#include "tests/support/game_server.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

class DumpText : public ::testing::Test {
 protected:
  // Runs the game to the home scene with these user settings; returns the dump's log messages.
  std::vector<std::string> RunWithSettings(const std::string& settingsName, const std::string& settingsText) {
    const std::string settings = config.str() + "/" + settingsName;
    std::ofstream(settings, std::ios::binary) << settingsText;
    const std::string script = work.str() + "/run.script";
    const std::string dumpFile = work.str() + "/dump.json";
    std::ofstream(script) << "until-scene MainScene 10\ndump " << dumpFile << "\n";
    ProcessResult r =
        RunProgram({(BinDir() / "redoubt_headless").string(), "--assets", AssetsDir().string(), "--data-dir",
                    data.str(), "--config-dir", config.str(), "--settings", settings, "--script", script});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string text = engine::Files::ReadText(dumpFile).value_or("");
    EXPECT_TRUE(engine::Utf8::IsValid(text));
    std::optional<Json> dump = engine::ParseJson(text);  // refuses text that is not UTF-8
    EXPECT_TRUE(dump && dump->is_object()) << r.output;
    std::vector<std::string> messages;
    if (dump && dump->is_object() && (*dump)["log"].is_array())
      for (const Json& entry : (*dump)["log"]) messages.push_back(entry.value("message", ""));
    return messages;
  }
  static bool AnyContains(const std::vector<std::string>& messages, const std::string& text) {
    for (const std::string& m : messages)
      if (m.find(text) != std::string::npos) return true;
    return false;
  }

  TempDir data, config, work;
};

TEST_F(DumpText, SettingsFileWithBytesThatAreNotUtf8StillGivesTheDump) {
  const std::vector<std::string> log = RunWithSettings("bad\xFF.json", "{\"serverUrl\": \"\xFF\xFE\xC3\"}");
  EXPECT_TRUE(AnyContains(log, "Settings: skipping")) << "the file is refused and the game goes on";
  EXPECT_TRUE(AnyContains(log, "bad\xEF\xBF\xBD.json")) << "its name is logged with U+FFFD for the byte";
  EXPECT_TRUE(AnyContains(log, "Starting the offline game."));
}

TEST_F(DumpText, VersionReplyIsLoggedCutBetweenCharacters) {
  LoopbackGameServer server;
  // 99 digits, then "ž": cut at 100 bytes, the log would end inside the letter.
  const std::string reply = std::string(99, '9') + "\xC5\xBE and more";
  server.Script("/androidServerVersion", LoopbackGameServer::Status(200, reply));
  const std::vector<std::string> log =
      RunWithSettings("settings.json", "{\"serverUrl\": \"" + server.baseUrl() + "\"}");
  ASSERT_EQ(server.RequestsTo("/androidServerVersion").size(), 1u);
  EXPECT_TRUE(AnyContains(log, "ServerVersion: " + std::string(99, '9') + "\xC5\xBE"))
      << "100 characters, the last one whole";
  EXPECT_FALSE(AnyContains(log, " and more")) << "nothing past the hundredth character";
}

}  // namespace
