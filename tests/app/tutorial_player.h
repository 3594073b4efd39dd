#pragma once
// A new player played headless: the real game (redoubt_headless on the shipped assets) driven line
// by line through its standard input, the test reading the scene's dump to see which tutorial and
// stage play and where their arrows point before it presses the next control.
//
// Each stage is pressed as a player would: a pop-up's own button by its label, a scene button by
// its path, and a world object where the stage's first arrow points at it, all through the hit
// test. A wait polls the dump every half second of game time up to its limit; a failed line ends
// the game, and the next dump reports it with the game's error output.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/json.h"
#include "tests/app/dump_lookup.h"
#include "tests/support/piped_program.h"
#include "tests/support/test_paths.h"

namespace tutorial_player {

using engine::Json;
using testing_support::PipedProgram;

// The overlay managers, as the dump's object paths name them.
inline const std::string kMain = "TutorialObj/MainTutorials";
inline const std::string kBattle = "TutorialObj/BattleTutorials";

class TutorialPlayer {
 public:
  // Starts the game on these folders; one frame is 0.05 s of game time.
  TutorialPlayer(const std::string& dataDir, const std::string& configDir, const std::string& workDir) {
    const std::vector<std::string> argv = {(testing_support::BinDir() / "redoubt_headless").string(),
                                           "--assets",
                                           testing_support::AssetsDir().string(),
                                           "--data-dir",
                                           dataDir,
                                           "--config-dir",
                                           configDir,
                                           "--dt",
                                           "0.05",
                                           "--seed",
                                           "7",
                                           "--script",
                                           "-"};
    game_ = std::make_unique<PipedProgram>(argv, workDir);
  }

  bool started() const { return game_->started(); }
  void Send(const std::string& line) {
    EXPECT_TRUE(game_->SendLine(line)) << game_->ErrorOutput();
    sentSinceDump_ = true;
  }

  // The dump as of now, once the lines sent before have run; with a path, only the active scene's
  // object there (the runner's short dump, cheap enough to poll).
  const Json& Dump(const std::string& path = "") { return Parse(DumpText(path)); }
  const Json& last() const { return last_; }

  std::string ActiveScene() const { return last_.value("activeScene", ""); }

  // The object at `path` in the loaded scene of that name, or null.
  const Json* Find(const std::string& scene, const std::string& path) const {
    const auto scenes = last_.find("scenes");
    if (scenes == last_.end() || !scenes->is_array()) return nullptr;
    for (const Json& s : *scenes)
      if (s.value("name", "") == scene && s.contains("objects")) return dump_lookup::FindPath(s["objects"], path);
    return nullptr;
  }

  // The state of the active scene's overlay manager at `manager`: "playing" (null when none),
  // "stage", "trigger", "arrows".
  Json Overlay(const std::string& manager) const {
    const Json* o = Find(ActiveScene(), manager);
    return o ? o->value("tutorialOverlay", Json::object()) : Json::object();
  }

  // Waits until the manager plays `tutorial` at `stage`, then takes the whole dump; false (with the
  // last state) after `maxSeconds` of game time.
  bool WaitFor(const std::string& manager, int tutorial, int stage, float maxSeconds = 10) {
    for (float waited = 0;; waited += 0.5f) {
      Dump(manager);
      const Json state = Overlay(manager);
      if (state.value("playing", Json()) == tutorial && state.value("stage", -1) == stage) {
        Dump();
        return true;
      }
      if (waited >= maxSeconds || !game_->started()) {
        ADD_FAILURE() << "waited for " << manager << " tutorial " << tutorial << " stage " << stage << " in "
                      << ActiveScene() << "; it shows " << state.dump() << "\n"
                      << game_->ErrorOutput();
        return false;
      }
      Send("seconds 0.5");
    }
  }

  // Waits until `path` is active in the active scene, like the runner's until-active.
  void WaitActive(const std::string& path, float maxSeconds) {
    Send("until-active " + path + " " + std::to_string(maxSeconds));
  }
  void WaitScene(const std::string& scene, float maxSeconds) {
    Send("until-scene " + scene + " " + std::to_string(maxSeconds));
    Send("frames 5");
  }

  // The stage's own pop-up button, by its label.
  void Next() {
    Send("click-text Next");
    Send("frames 2");
  }
  void Click(const std::string& path) {
    Send("click " + path);
    Send("frames 2");
  }
  // A tap where the playing stage's first arrow points (a world object's place on the screen).
  bool TapArrow(const std::string& manager) {
    const Json arrows = Overlay(manager).value("arrows", Json::array());
    if (arrows.empty() || !arrows[0].contains("tip")) {
      ADD_FAILURE() << "no arrow on the screen: " << Overlay(manager).dump();
      return false;
    }
    const float x = arrows[0]["tip"][0].get<float>(), y = arrows[0]["tip"][1].get<float>();
    Send("tap " + std::to_string(x) + " " + std::to_string(y));
    Send("frames 3");
    return true;
  }

  // A press on the playing stage's trigger button where it is drawn, found by its name among the
  // drawn buttons (a button the game made at run time, like the place menu's).
  bool ClickTrigger(const std::string& manager) {
    const std::string trigger = Overlay(manager).value("trigger", "");
    for (const Json& ui : last_.value("ui", Json::array())) {
      const std::string path = ui.value("path", "");
      if (!trigger.empty() && ui.contains("screenRect") && path.size() > trigger.size() &&
          path.compare(path.size() - trigger.size() - 1, std::string::npos, "/" + trigger) == 0) {
        Click(path);
        return true;
      }
    }
    ADD_FAILURE() << "the trigger is not drawn: " << Overlay(manager).dump();
    return false;
  }

  // Log lines of the last dump that carry `id`.
  long LogCount(const std::string& id) const {
    long n = 0;
    for (const Json& entry : last_.value("log", Json::array()))
      n += entry.value("message", std::string()).find(id) != std::string::npos;
    return n;
  }

  // Asks the game to quit and waits for it; its exit code.
  int Quit() {
    game_->SendLine("quit");
    game_->CloseInput();
    return game_->Wait(120000);
  }

 private:
  // The text of the dump as of now (of the object at `path` only, when given); the last one again
  // when it was of the same path and no line was sent since, as the game has not moved on.
  const std::string& DumpText(const std::string& path) {
    if (!sentSinceDump_ && !lastText_.empty() && path == lastPath_) return lastText_;
    game_->SendLine(path.empty() ? "dump -" : "dump - " + path);
    lastPath_ = path;
    const auto text = game_->ReadUntilLine("--- end of dump", 120000);
    EXPECT_TRUE(text) << game_->ErrorOutput();
    lastText_ = text.value_or("");
    sentSinceDump_ = false;
    return lastText_;
  }
  const Json& Parse(const std::string& text) {
    last_ = engine::ParseJson(text).value_or(Json::object());
    EXPECT_TRUE(last_.is_object()) << text.substr(0, 300);
    if (!last_.is_object()) last_ = Json::object();
    return last_;
  }
  std::unique_ptr<PipedProgram> game_;
  Json last_ = Json::object();
  std::string lastText_, lastPath_;
  bool sentSinceDump_ = true;
};

}  // namespace tutorial_player
