#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/json.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

Json ReadJson(const std::string& file) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto j = engine::ParseJson(text);
  return j ? *j : Json();
}

// Finds an object by name anywhere in a dumped scene list.
const Json* FindObject(const Json& objects, const std::string& name) {
  for (const Json& o : objects) {
    if (o["name"] == name) return &o;
    if (o.contains("children"))
      if (const Json* c = FindObject(o["children"], name)) return c;
  }
  return nullptr;
}

class HeadlessRunner : public ::testing::Test {
 protected:
  std::string fixture = (SourceDir() / "tests/fixtures/headless_project").string();
  TempDir data, config, work;
  std::vector<std::string> Command(const std::string& program) {
    return {(BinDir() / program).string(), "--assets", fixture, "--data-dir", data.str(), "--config-dir", config.str()};
  }
};

TEST_F(HeadlessRunner, ScriptWaitsLoadsAsynchronouslyAndDumpsScenesAndTexts) {
  auto cmd = Command("redoubt_headless_fixture");
  cmd.insert(cmd.end(), {"--script", fixture + "/run.script", "--dt", "0.02"});
  ProcessResult r = RunProgram(cmd, work.str());
  ASSERT_EQ(r.exitCode, 0) << r.output;

  Json start = ReadJson(work.str() + "/start.json");
  ASSERT_TRUE(start.is_object()) << r.output;
  EXPECT_EQ(start["activeScene"], "Start");
  const Json* starter = FindObject(start["scenes"][0]["objects"], "Starter");
  ASSERT_NE(starter, nullptr);
  EXPECT_EQ((*starter)["text"], "waiting");  // its condition is not yet met after two frames

  Json end = ReadJson(work.str() + "/end.json");
  EXPECT_EQ(end["activeScene"], "Second");
  ASSERT_EQ(end["scenes"].size(), 2u);
  EXPECT_EQ(end["scenes"][0]["name"], "Second");
  EXPECT_EQ(end["scenes"][1]["name"], "Third");
  const Json* loader = FindObject(end["scenes"][0]["objects"], "Loader");
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ((*loader)["text"], "scenes loaded: 2");
  const Json* greeting = FindObject(end["scenes"][1]["objects"], "Greeting");
  ASSERT_NE(greeting, nullptr);
  EXPECT_EQ((*greeting)["text"], "hello from the third scene");
  EXPECT_TRUE(end["log"].is_array());
}

TEST_F(HeadlessRunner, ClicksByPathAndTapsReachTheSceneBoundOperation) {
  auto cmd = Command("redoubt_headless_fixture");
  cmd.insert(cmd.end(), {"--scene", "Clicks", "--script", fixture + "/clicks.script"});
  ProcessResult r = RunProgram(cmd, work.str());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  auto labelText = [&](const std::string& dump) {
    Json snapshot = ReadJson(work.str() + "/" + dump);
    if (!snapshot.is_object()) return Json();
    const Json* label = FindObject(snapshot["scenes"][0]["objects"], "Label");
    return label ? (*label)["text"] : Json();
  };
  EXPECT_EQ(labelText("after-click.json"), "clicked 1");
  EXPECT_EQ(labelText("after-tap.json"), "clicked 2");
  EXPECT_EQ(labelText("after-miss.json"), "clicked 2");  // a tap beside the button clicks nothing

  std::string file = work.str() + "/bad-click.script";
  std::ofstream(file) << "click Canvas/Nothing\n";
  cmd = Command("redoubt_headless_fixture");
  cmd.insert(cmd.end(), {"--scene", "Clicks", "--script", file});
  r = RunProgram(cmd, work.str());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("click Canvas/Nothing"), std::string::npos) << r.output;
}

TEST_F(HeadlessRunner, FailedChecksAndBadScriptsGiveNonZeroExitCodes) {
  struct Case {
    std::string script;
    int exitCode;
    std::string message;
  } cases[] = {
      {"until-scene Nowhere 0.5\n", 1, "not reached within 0.5 s"},
      {"frames many\n", 2, "bad script line \"frames many\""},
      {"teleport 1 2\n", 2, "unknown command"},
      {"# a comment\n\nframes 1\nquit\nframes oops\n", 0, ""},
  };
  for (const Case& c : cases) {
    std::string file = work.str() + "/case.script";
    std::ofstream(file) << c.script;
    auto cmd = Command("redoubt_headless_fixture");
    cmd.insert(cmd.end(), {"--script", file});
    ProcessResult r = RunProgram(cmd, work.str());
    EXPECT_EQ(r.exitCode, c.exitCode) << c.script << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
  auto cmd = Command("redoubt_headless_fixture");
  cmd.insert(cmd.end(), {"--dt", "zero"});
  EXPECT_EQ(RunProgram(cmd).exitCode, 2);
}

}  // namespace
