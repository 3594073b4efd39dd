/*
 * Starts the headless fixture program as a child process and judges it from outside, by its exit
 * code, its output and the JSON dumps it gives. Some tests hand it a whole script file and read
 * the dumps back from the work folder afterwards. Others keep a pipe open with "--script -", send
 * one line at a time and read each dump up to its end marker before going on. Helpers then find
 * objects in the parsed dump by name, or by component when a path to click is needed.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/services/json.h"
#include "tests/app/dump_lookup.h"
#include "tests/support/piped_program.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using dump_lookup::FindObject;
using engine::Json;

namespace {

// A file that cannot be opened reads as empty text, and text that does not parse gives a null
// Json, so callers check is_object() before they look inside.
Json ReadJson(const std::string& file) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto j = engine::ParseJson(text);
  return j ? *j : Json();
}

// The path ("Canvas/OkButton") of the first object with this component, as "click" takes it.
std::optional<std::string> PathOfComponent(const Json& objects, const std::string& component,
                                           const std::string& parent = "") {
  // Depth first, an object before its children, so a parent with the component wins over its
  // child. The path grows with each level: "Canvas" at the top with no parent, then
  // "Canvas/OkButton" for its child. A branch without a match returns nullopt, and the loop one
  // level up goes on to the next sibling.
  for (const Json& o : objects) {
    const std::string path =
        parent.empty() ? o["name"].get<std::string>() : parent + "/" + o["name"].get<std::string>();
    if (o.contains("components"))
      for (const Json& c : o["components"])
        if (c == component) return path;
    if (o.contains("children"))
      if (auto found = PathOfComponent(o["children"], component, path)) return found;
  }
  return std::nullopt;
}

// The line that closes a dump on standard output. The pipe stays open between dumps, so there is
// no end of file to show that one is complete.
const char* const kEndOfDump = "--- end of dump";

// GoogleTest builds a new fixture object for each test, so tests do not share folders. Runs within
// one test do share the data folder, so one must have ended before the next can start.
class HeadlessRunner : public ::testing::Test {
 protected:
  std::string fixture = (SourceDir() / "tests/fixtures/headless_project").string();
  TempDir data, config, work;
  // Holds only the common arguments; a test appends its own scene, script or time step.
  std::vector<std::string> Command(const std::string& program) {
    return {(BinDir() / program).string(), "--assets", fixture, "--data-dir", data.str(), "--config-dir", config.str()};
  }
};

// The script is a fixed file that cannot name the temporary folder; its dumps are looked for in
// work, which is passed to RunProgram as well.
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
  // The size is asserted first because the lines below index both scenes, and the order matters:
  // the active scene comes first, the other one after it.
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

// The label's count runs on through one script, so the dumps depend on each other: 1, 2, still 2
// after the miss, then 3.
TEST_F(HeadlessRunner, ClicksByPathOrTextAndTapsReachTheSceneBoundOperationWhereAFingerCould) {
  auto cmd = Command("redoubt_headless_fixture");
  cmd.insert(cmd.end(), {"--scene", "Clicks", "--script", fixture + "/clicks.script"});
  ProcessResult r = RunProgram(cmd, work.str());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Gives null when the dump or the label is missing, so the comparison fails with a readable
  // mismatch.
  auto labelText = [&](const std::string& dump) {
    Json snapshot = ReadJson(work.str() + "/" + dump);
    if (!snapshot.is_object()) return Json();
    const Json* label = FindObject(snapshot["scenes"][0]["objects"], "Label");
    return label ? (*label)["text"] : Json();
  };
  EXPECT_EQ(labelText("after-click.json"), "clicked 1");
  EXPECT_EQ(labelText("after-tap.json"), "clicked 2");
  EXPECT_EQ(labelText("after-miss.json"), "clicked 2");  // a tap beside the button clicks nothing
  EXPECT_EQ(labelText("after-text.json"), "clicked 3");
  // The dump's list of what the UI shows: the button where it is drawn, its caption, the cover.
  Json shown = Json::object();
  // value() returns a copy, which the loop keeps alive after the temporary dump is gone. Entries
  // are keyed by path, so a later one with the same path would replace the earlier.
  for (const Json& o : ReadJson(work.str() + "/after-text.json").value("ui", Json::array()))
    shown[o.value("path", "")] = o;
  // The whole entry is compared, so an extra or a missing key fails too. The button carries no
  // text of its own; the caption is a separate entry under it.
  EXPECT_EQ(shown["Canvas/OkButton"], (Json{{"path", "Canvas/OkButton"},
                                            {"takesTap", true},
                                            {"rect", {100, 100, 240, 80}},
                                            {"screenRect", {100, 100, 240, 80}}}));
  EXPECT_EQ(shown["Canvas/OkButton/Caption"].value("text", ""), "OK");
  EXPECT_EQ(shown["Canvas/Cover"].value("takesTap", false), false);
  EXPECT_EQ(shown["Canvas/Away"]["rect"][2], 0) << "nothing of it shows";

  // A click no finger could make stops the script with the reason.
  const std::pair<std::string, std::string> refused[] = {
      {"click Canvas/Nothing", "click Canvas/Nothing: no object at \"Canvas/Nothing\""},
      {"click Canvas/Covered", "click Canvas/Covered: covered by Canvas/Cover"},
      {"click Canvas/Away", "click Canvas/Away: outside the screen"},
      {"click-text Cancel", "click-text Cancel: no object shows \"Cancel\""},
  };
  // Each line needs its own run, since the first refused click ends the script with exit code 1.
  for (const auto& [line, message] : refused) {
    SCOPED_TRACE(line);
    std::string file = work.str() + "/bad-click.script";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(file) << line << "\n";
    cmd = Command("redoubt_headless_fixture");
    cmd.insert(cmd.end(), {"--scene", "Clicks", "--script", file});
    r = RunProgram(cmd, work.str());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("redoubt_headless: " + message + "\n"), std::string::npos) << r.output;
  }
}

TEST_F(HeadlessRunner, FailedChecksAndBadScriptsGiveNonZeroExitCodes) {
  // Exit code 1 means a line was understood but failed when run, 2 that it could not be
  // understood. The last case shows that lines are read only when reached: "quit" ends the run
  // with 0 before "frames oops" counts. Its empty message matches any output, so only the exit
  // code decides there.
  struct Case {
    std::string script;
    int exitCode;
    std::string message;
  } cases[] = {
      {"until-scene Nowhere 0.5\n", 1, "not reached within 0.5 s"},
      {"frames many\n", 2, "bad script line \"frames many\""},
      {"teleport 1 2\n", 2, "unknown command"},
      {"mouse-click 10 10\n", 1, "mouse-click: this build has no mouse"},
      {"type \"  Ann  \"\n", 1, "type   Ann  : no input field is focused"},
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
  // A bad option value gives the same code as a bad script line.
  auto cmd = Command("redoubt_headless_fixture");
  cmd.insert(cmd.end(), {"--dt", "zero"});
  EXPECT_EQ(RunProgram(cmd).exitCode, 2);
}

TEST_F(HeadlessRunner, DrivenLineByLineThroughStandardInputAndOutput) {
  auto cmd = Command("redoubt_headless_fixture");
  cmd.insert(cmd.end(), {"--scene", "Clicks", "--script", "-"});
  PipedProgram runner(cmd, work.str());
  ASSERT_TRUE(runner.started());
  // Each answer must come while the input is still open: the runner runs lines as they arrive.
  auto dumpNow = [&] {
    // Lines are run in order, so a complete answer also shows that the lines sent before it are
    // done.
    runner.SendLine("dump -");
    auto text = runner.ReadUntilLine(kEndOfDump);
    // EXPECT, not ASSERT, because a fatal assertion returns without a value and cannot be used in
    // a lambda that returns one.
    EXPECT_TRUE(text) << runner.ErrorOutput();
    auto j = engine::ParseJson(text.value_or(""));
    return j ? *j : Json();
  };
  auto label = [](const Json& dump) {
    // Indexing a null const Json throws, so is_object() has to come first.
    const Json* l = dump.is_object() ? FindObject(dump["scenes"][0]["objects"], "Label") : nullptr;
    return l ? (*l)["text"] : Json();
  };

  runner.SendLine("click Canvas/OkButton");
  Json first = dumpNow();
  EXPECT_EQ(label(first), "clicked 1");
  // The second click goes to the button the dump shows, found by its component.
  auto button = PathOfComponent(first["scenes"][0]["objects"], "Button");
  ASSERT_TRUE(button);
  EXPECT_EQ(*button, "Canvas/OkButton");
  runner.SendLine("click " + *button);
  Json second = dumpNow();
  EXPECT_EQ(label(second), "clicked 2");
  EXPECT_GT(second["frame"], first["frame"]);

  // A short dump holds the object at the path inside its bare ancestors, and nothing else.
  runner.SendLine("dump - Canvas/OkButton");
  const Json shortDump = engine::ParseJson(runner.ReadUntilLine(kEndOfDump).value_or("")).value_or(Json());
  ASSERT_TRUE(shortDump.is_object()) << runner.ErrorOutput();
  // The same frame number as the full dump before it: dumping does not advance the game, while the
  // click above did.
  EXPECT_EQ(shortDump["frame"], second["frame"]);
  EXPECT_FALSE(shortDump.contains("ui") || shortDump.contains("log") || shortDump.contains("keptAcrossLoads"));
  ASSERT_EQ(shortDump["scenes"].size(), 1u);
  const Json& objects = shortDump["scenes"][0]["objects"];
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]["name"], "Canvas");
  ASSERT_EQ(objects[0]["children"].size(), 1u);
  EXPECT_EQ(objects[0]["children"][0]["name"], "OkButton");
  EXPECT_EQ(PathOfComponent(objects, "Button"), "Canvas/OkButton");
  runner.SendLine("dump - Canvas/Nothing");
  const Json nothing = engine::ParseJson(runner.ReadUntilLine(kEndOfDump).value_or("")).value_or(Json());
  // An unknown path gives a scene with an empty object list and the run goes on, whereas a click
  // on it would end the script.
  EXPECT_EQ(nothing["scenes"][0]["objects"], Json::array());

  // The end of input ends the run as the end of a script file does.
  runner.CloseInput();
  // The input must be closed first; otherwise the runner would keep waiting for lines and this
  // read would not see the end of output.
  EXPECT_EQ(runner.ReadLine(), std::nullopt) << "nothing but dumps goes to standard output";
  EXPECT_EQ(runner.Wait(), 0) << runner.ErrorOutput();
}

TEST_F(HeadlessRunner, DumpShowsAMeshEffectsTargetEmissionAndParticles) {
  auto cmd = Command("redoubt_headless_fixture");
  cmd.insert(cmd.end(), {"--scene", "MeshEffect", "--script", "-", "--dt", "0.1"});
  PipedProgram runner(cmd, work.str());
  ASSERT_TRUE(runner.started());
  // The frames add up over calls, as it is one running process: 2 after the first call, 5 after
  // the second.
  auto effectAfter = [&](int frames) {
    runner.SendLine("frames " + std::to_string(frames));
    runner.SendLine("dump -");
    auto j = engine::ParseJson(runner.ReadUntilLine(kEndOfDump).value_or(""));
    const Json* frost = j && j->is_object() ? FindObject((*j)["scenes"][0]["objects"], "Frost") : nullptr;
    return frost && frost->contains("meshEffect") ? (*frost)["meshEffect"] : Json();
  };
  const Json early = effectAfter(2);
  ASSERT_TRUE(early.is_object()) << runner.ErrorOutput();
  EXPECT_EQ(early["target"], "Crate");
  EXPECT_EQ(early["emitting"], true);
  EXPECT_GT(early["particles"], 0);
  // Three more frames of 0.1 s at 20 particles a second add about 6, so the count must rise.
  EXPECT_GT(effectAfter(3)["particles"], early["particles"]) << "20 a second, none yet old enough to die";
  runner.CloseInput();
  EXPECT_EQ(runner.Wait(), 0) << runner.ErrorOutput();
}

TEST_F(HeadlessRunner, SecondProcessOnTheSameDataFolderIsRefusedUntilTheFirstEnds) {
  auto holder = [&] {
    auto cmd = Command("redoubt_headless_fixture");
    cmd.insert(cmd.end(), {"--script", "-"});
    auto p = std::make_unique<PipedProgram>(cmd, work.str());
    // Once it has answered, it has booted and holds the folder.
    p->SendLine("dump -");
    EXPECT_TRUE(p->ReadUntilLine(kEndOfDump)) << p->ErrorOutput();
    return p;
  };
  // Takes the folder as written instead of using Command, because its spelling is what varies
  // below. One frame lets a run that gets the folder end by itself.
  auto runOnce = [&](const std::string& dataDir) {
    return RunProgram({(BinDir() / "redoubt_headless_fixture").string(), "--assets", fixture, "--data-dir", dataDir,
                       "--config-dir", config.str(), "--frames", "1"},
                      work.str());
  };

  auto first = holder();
  // Other names of the same folder are the same folder.
  const std::string name = data.path().filename().string();
  // For a folder /tmp/x these are /tmp/x, /tmp/x/ and /tmp/x/../x, so comparing the names as text
  // would not be enough. Exit code 3 sets this refusal apart from script failures and bad
  // arguments.
  for (const std::string& alias : {data.str(), data.str() + "/", data.str() + "/../" + name}) {
    SCOPED_TRACE(alias);
    ProcessResult refused = runOnce(alias);
    EXPECT_EQ(refused.exitCode, 3) << refused.output;
    EXPECT_NE(refused.output.find("is in use by another game process"), std::string::npos) << refused.output;
  }
  TempDir otherData;
  EXPECT_EQ(runOnce(otherData.str()).exitCode, 0) << "another folder is free to use";

  // The first process must have ended before the next holder starts, or that one would be refused
  // as well.
  first->CloseInput();
  EXPECT_EQ(first->Wait(), 0) << first->ErrorOutput();
  // A crash frees the folder as well: the kernel drops the lock of a killed process.
  auto second = holder();
  // Death by a signal is reported as 128 plus its number, here 128 + 9 = 137. SIGKILL cannot be
  // caught, so no shutdown code of the game has run when the folder is tried again.
  EXPECT_EQ(second->Kill(), 128 + SIGKILL);
  ProcessResult after = runOnce(data.str());
  EXPECT_EQ(after.exitCode, 0) << after.output;
}

}  // namespace
