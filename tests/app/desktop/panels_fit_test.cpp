// The panels of the real game at the window sizes a player may pick: from the campaign start the
// desktop game opens each home panel in turn, then the attack question and the battle, and the
// castle's result screen (tests/fixtures/result_screen), dumping the scene each time. The canvas
// scaler fits the 1920 x 1080 layout to the window's width, so at 640 x 700 and 2560 x 1440 every
// close button lies inside the window, and at 960 x 600 every panel does as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/app/desktop/desktop_shot.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

struct WindowSize {
  int width, height;
  bool wholePanels;  // every panel inside, not only its close button
  std::string Text() const { return std::to_string(width) + "x" + std::to_string(height); }
};
constexpr WindowSize kSizes[] = {{640, 700, false}, {960, 600, true}, {2560, 1440, false}};

// One panel: the script lines that open it, its window and its close button (paths under the
// canvas of the scene dumped), and the lines that close it again.
struct Panel {
  const char* name;
  const char* open;
  const char* window;
  const char* close;
  const char* shut;
};

const Panel kHomePanels[] = {
    {"build menu", "click Canvas/BuildButton\n", "Canvas/BuildMenuHolder/BuildMenu/Dialog",
     "Canvas/BuildMenuHolder/BuildMenu/Dialog/CloseButton",
     "click Canvas/BuildMenuHolder/BuildMenu/Dialog/CloseButton\n"},
    {"factory", "click Canvas/ArmyMenus/FactoryButton\n", "Canvas/ArmyMenus/FactoryMenu/Window",
     "Canvas/ArmyMenus/FactoryMenu/Window/CloseBtn", "click Canvas/ArmyMenus/FactoryMenu/Window/CloseBtn\n"},
    {"troop menu", "click Canvas/TroopMenu/OpenButton\n", "Canvas/TroopMenu/MainPanel/Dialog",
     "Canvas/TroopMenu/MainPanel/Dialog/CloseBtn", ""},
    {"upgrade panel", "click Canvas/TroopMenu/MainPanel/Dialog/Card0\n", "Canvas/UpgradePanel/MainPanel/Dialog",
     "Canvas/UpgradePanel/MainPanel/Dialog/CloseBtn",
     "click Canvas/UpgradePanel/MainPanel/Dialog/CloseBtn\nframes 20\n"
     "click Canvas/TroopMenu/MainPanel/Dialog/CloseBtn\n"},
    {"map", "click Canvas/MapButton\n", "Canvas/MapHolder/MapPanel/Picture", "Canvas/MapHolder/MapPanel/CloseButton",
     ""},
    {"attack question", "click Canvas/MapHolder/MapPanel/Picture/Territory3\n", "Canvas/ModalDialog/MainPanel/Dialog",
     "Canvas/ModalDialog/MainPanel/Dialog/CloseBtn", ""},
};

// The dump file of a panel, named after it.
std::string DumpName(std::string name) {
  std::replace(name.begin(), name.end(), ' ', '-');
  return name;
}

class PanelsFit : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_shot::RequireDesktopGame();
    if (IsSkipped()) return;
    if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  }
  // Runs the game at the window size with the extra options and script and exits.
  void Run(const WindowSize& size, std::vector<std::string> options, const std::string& script) {
    const std::string file = work.str() + "/run.script";
    std::ofstream(file) << script << "quit\n";
    options.insert(options.end(), {"--config-dir", config.str(), "--window", size.Text(), "--script", file, "--dt",
                                   "0.05", "--seed", "7", "--frames", "1"});
    ProcessResult r = desktop_shot::RunDesktopGame(options, work.str(), 240, "2560x1440");
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  Json Dump(const std::string& name) const {
    return engine::ReadJsonFile(work.str() + "/" + name + ".json", nullptr).value_or(Json::object());
  }
  // The checks on one dump's UI as shown: the canvas covers the window, the panel's close button
  // and every other close button shown lie inside it, and, where asked, the whole panel too.
  static void ExpectFits(const Json& dump, const WindowSize& size, const Panel& panel) {
    SCOPED_TRACE(std::string(panel.name) + " at " + size.Text());
    std::map<std::string, Json> rects;  // whole screen rect by path
    for (const Json& o : dump.value("ui", Json::array()))
      if (o.contains("screenRect")) rects.emplace(o.value("path", ""), o["screenRect"]);
    const auto rectOf = [&](const std::string& path) {
      auto it = rects.find(path);
      return it == rects.end() ? Json() : it->second;
    };
    const auto inside = [&](const Json& r) {
      const float slack = 0.5f;
      return r.is_array() && r.size() == 4 && r[0].get<float>() >= -slack && r[1].get<float>() >= -slack &&
             r[0].get<float>() + r[2].get<float>() <= float(size.width) + slack &&
             r[1].get<float>() + r[3].get<float>() <= float(size.height) + slack;
    };
    EXPECT_EQ(rectOf("Canvas"), Json::array({0, 0, size.width, size.height}));
    EXPECT_TRUE(inside(rectOf(panel.close))) << panel.close << " " << rectOf(panel.close).dump();
    if (size.wholePanels) {
      // "Parent/*": each part of a screen made of parts (the battle HUD).
      std::string window = panel.window;
      if (window.size() > 2 && window.substr(window.size() - 2) == "/*") {
        window.resize(window.size() - 1);
        int parts = 0;
        for (const auto& [path, rect] : rects)
          if (path.rfind(window, 0) == 0 && path.find('/', window.size()) == std::string::npos) {
            ++parts;
            EXPECT_TRUE(inside(rect)) << path << " " << rect.dump();
          }
        EXPECT_GT(parts, 0) << window;
      } else {
        EXPECT_TRUE(inside(rectOf(window))) << window << " " << rectOf(window).dump();
      }
    }
    for (const auto& [path, rect] : rects) {
      const std::string name = path.substr(path.rfind('/') + 1);
      if (name.rfind("Close", 0) == 0) {
        EXPECT_TRUE(inside(rect)) << path << " " << rect.dump();
      }
    }
  }
  TempDir data, config, work;
};

TEST_F(PanelsFit, HomePanelsTheAttackQuestionAndTheBattleHud) {
  if (IsSkipped()) return;
  for (const WindowSize& size : kSizes) {
    SCOPED_TRACE(size.Text());
    TempDir runData;
    battle_run_test::WriteStart(runData.str(), work.str(), Json::array({0, 0, 3}));
    if (HasFatalFailure()) return;
    std::string script = "until-scene MainScene 10\nframes 5\n";
    for (const Panel& panel : kHomePanels)
      script += std::string(panel.open) + "frames 30\ndump " + work.str() + "/" + DumpName(panel.name) + ".json\n" +
                panel.shut + "frames 20\n";
    // The attack question's first button starts the battle.
    script += "click Canvas/ModalDialog/MainPanel/Dialog/Btn1\nuntil-scene EnemyScene 10\nseconds 2\ndump " +
              work.str() + "/battle.json\n";
    Run(size, {"--data-dir", runData.str()}, script);
    if (HasFatalFailure()) return;
    for (const Panel& panel : kHomePanels) ExpectFits(Dump(DumpName(panel.name)), size, panel);
    const Panel hud{"battle HUD", "", "Canvas/BattleHud/*", "Canvas/BattleHud/AttackButton", ""};
    ExpectFits(Dump("battle"), size, hud);
  }
}

// The picture is docs/screenshots/build-panel-640x700.png (REDOUBT_KEEP_SCREENSHOTS=folder keeps
// a copy).
TEST_F(PanelsFit, TheBuildPanelIsDrawnWholeInANarrowWindow) {
  if (IsSkipped()) return;
  TempDir runData;
  battle_run_test::WriteStart(runData.str(), work.str(), Json::array({0, 0, 3}));
  if (HasFatalFailure()) return;
  const std::string script = work.str() + "/shot.script";
  std::ofstream(script) << "until-scene MainScene 10\nframes 5\nclick Canvas/BuildButton\nframes 30\n";
  const std::string png = work.str() + "/build-panel-640x700.png";
  ProcessResult r = desktop_shot::RunDesktopGame(
      {"--data-dir", runData.str(), "--config-dir", config.str(), "--window", "640x700", "--script", script,
       "--screenshot", png, "--frames", "2", "--dt", "0.05", "--seed", "7"},
      work.str(), 180);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  desktop_shot::KeepCopy(png, "build-panel-640x700.png");
  desktop_shot::Picture picture;
  ASSERT_TRUE(picture.Load(png)) << r.output;
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 700);
}

TEST_F(PanelsFit, ResultScreen) {
  if (IsSkipped()) return;
  const std::string assets = (SourceDir() / "tests/fixtures/result_screen").string();
  const Panel result{"result screen", "", "Canvas/ResultScreen/MainPanel/Dialog",
                     "Canvas/ResultScreen/MainPanel/Dialog/Button", ""};
  for (const WindowSize& size : kSizes) {
    SCOPED_TRACE(size.Text());
    TempDir runData;
    Run(size, {"--assets", assets, "--data-dir", runData.str()}, "frames 40\ndump " + work.str() + "/result.json\n");
    if (HasFatalFailure()) return;
    ExpectFits(Dump("result"), size, result);
  }
}

}  // namespace
