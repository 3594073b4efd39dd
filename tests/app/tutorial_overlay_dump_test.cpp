// The headless runner's dump shows a playing tutorial overlay's state: which tutorial and stage
// play, the pop-up's text, where the arrows point and what the trigger is; the pop-up's own button,
// clicked by its text through the hit test, moves the stage on (tests/fixtures/tutorial_desktop).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/dump_lookup.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

TEST(TutorialOverlayDump, ShowsThePlayingStageAndItsArrows) {
  TempDir data, config, work;
  const std::string first = work.str() + "/first.json", second = work.str() + "/second.json";
  const std::string script = work.str() + "/lesson.script";
  std::ofstream(script) << "frames 2\ndump " << first << "\nclick Canvas/Lesson\nframes 2\ndump " << second
                        << "\nclick-text Next\nframes 2\ndump " << first << ".2\n";
  ProcessResult r = RunHeadlessGame(data.str(), config.str(), script,
                                    {"--assets", (SourceDir() / "tests/fixtures/tutorial_desktop").string()});
  ASSERT_EQ(r.exitCode, 0) << r.output;

  auto overlayIn = [](const std::string& file) {
    std::optional<Json> dump = engine::ParseJson(engine::Files::ReadText(file).value_or(""));
    if (!dump) return Json();
    const Json* o = dump_lookup::FindObject((*dump)["scenes"][0]["objects"], "Tutorials");
    return o ? o->value("tutorialOverlay", Json()) : Json();
  };
  EXPECT_TRUE(overlayIn(first)["playing"].is_null()) << overlayIn(first).dump();

  const Json playing = overlayIn(second);
  EXPECT_EQ(playing["playing"], 0) << playing.dump();
  EXPECT_EQ(playing["tutorial"], "First tower");
  EXPECT_EQ(playing["stage"], 0);
  EXPECT_EQ(playing["text"], "This is your first tower. Open the build menu to place another one beside it.");
  EXPECT_EQ(playing["trigger"], "popup");
  ASSERT_EQ(playing["arrows"].size(), 2u);
  EXPECT_EQ(playing["arrows"][0]["target"], "Tower");
  EXPECT_TRUE(playing["arrows"][0]["tip"].is_array()) << "the tower is on the screen";
  EXPECT_EQ(playing["arrows"][1]["target"], "Build");

  const Json next = overlayIn(first + ".2");
  EXPECT_EQ(next["stage"], 1) << next.dump();
  EXPECT_EQ(next["text"], "Press Build.");
  EXPECT_EQ(next["trigger"], "Build");
}
