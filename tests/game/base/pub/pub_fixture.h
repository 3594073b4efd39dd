#pragma once
// The pub on a small home base: the PubManager object and the heroes menu exactly as
// assets/scenes/MainScene.json holds them (so every button's binding is the real one), the wallet
// with the shared dialog and warning line, the experience points, and on request the shipped pub
// building. The hero object comes from the shipped hero template. Language keys read as their own
// names in brackets, so a text shows which key it came from.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/scene_loader.h"
#include "engine/services/clock.h"
#include "engine/services/date_time.h"
#include "engine/services/json.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/base/pub/pub.h"
#include "game/base/pub/pub_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/exp_points_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/press_on_screen.h"
#include "tests/support/test_paths.h"

namespace base_pub_test {

using engine::Json;

// The object of MainScene.json named `name`, at the top level or under "Canvas".
inline Json MainSceneObject(const std::string& name) {
  std::ifstream in(testing_support::SourceDir() / "assets/scenes/MainScene.json");
  const Json scene = Json::parse(in);
  for (const Json& object : scene["objects"]) {
    if (object.value("name", "") == name) return object;
    if (object.value("name", "") == "Canvas")
      for (const Json& child : object["children"])
        if (child.value("name", "") == name) return child;
  }
  ADD_FAILURE() << "MainScene has no " << name;
  return Json::object();
}

inline const char* const kKeys[] = {"heroShowTerr",       "heroLocked",       "heroUpgInfo",      "level",
                                    "upgrading",          "level2",           "heroDesc1",        "heroDesc2",
                                    "heroDesc3",          "health",           "attack",           "energy",
                                    "upgPanUpgBtn",       "upgToLvl",         "heroUpgToLvl",     "heroLvlTooLow",
                                    "mapDialInfoBtnText", "noPowercells",     "buyCoins3",        "buyBaseBtn",
                                    "hero2Ab1Desc",       "hero2Ab1PropName", "hero2Ab2PropName", "hero2Ab3PropName"};

class PubTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::LanguageManager::Table table;
    for (const char* key : kKeys) table[key] = std::string("[") + key + "]";
    game::LanguageManager::Strings = table;
    engine::Clock::SetFixed(*engine::DateTime::Create(2024, 6, 1, 12, 0, 0));
  }

  // The home base; withPub also stands the pub building in it. Zad Ara (hero 1) is unlocked at
  // level `zadAraLevel` and selected when that is above 0.
  void MakeHome(bool withPub = true, int zadAraLevel = 1) {
    Json canvas = {{"name", "Canvas"},
                   {"components", Json::array({{{"type", "Canvas"}, {"referenceResolution", {1920, 1080}}}})},
                   {"children", Json::array({MainSceneObject("HeroesMenu"),
                                             {{"template", "ui/WarningText"}, {"name", "WarningText"}},
                                             {{"template", "ui/ModalDialog"}, {"name", "ModalDialog"}}})}};
    Json wallet = Json::parse(R"({"name": "ResourcesManager", "components": [{"type": "ResourcesScript",
      "warningText": {"ref": "Canvas/WarningText", "component": "WarningText"},
      "modalDialog": {"ref": "Canvas/ModalDialog", "component": "ModalDialogUI"}}]})");
    Json exp = Json::parse(R"({"name": "ExpPointsManager", "components": [{"type": "ExpPointsManager"}]})");
    Json objects = Json::array({canvas, wallet, exp, MainSceneObject("PubManager")});
    Build("MainScene", Json{{"objects", objects}}.dump());
    pub = Get<game::PubManager>("PubManager");
    wallet_ = Get<game::ResourcesScript>("ResourcesManager");
    expPoints = Get<game::ExpPointsManager>("ExpPointsManager");
    wallet_->coins = 10000;
    wallet_->diamonds = 100;
    wallet_->parts = 100;
    if (withPub) StandPub();
    Json section = game::pub_section::Write(game::pub_section::Fresh());
    if (zadAraLevel > 0) {
      section["SelectedHero"] = 1;
      section["Hero1"]["Level"] = zadAraLevel;
    }
    pub->Deserialize(section);
    Frames(1, 0);
  }
  void StandPub() { engine::SceneLoader::Instantiate("buildings/Pub", {6, 0, -10}, engine::Quaternion::identity()); }

  // Presses a control where it is drawn.
  void Press(const engine::Ref<engine::Button>& button) {
    ASSERT_TRUE(button);
    testing_support::PressOnScreen(button);
    Frames(1, 0);
  }
  // Opens the heroes menu and lets it slide in.
  void OpenMenu() {
    pub->ShowHeroesMenu();
    Frames(60);
  }
  std::string Warning() { return Get<engine::Text>("Canvas/WarningText")->text; }
  std::string TextOf(const engine::Ref<engine::Text>& label) { return label ? label->text : "<none>"; }

  game::PubManager* pub = nullptr;
  game::ResourcesScript* wallet_ = nullptr;
  game::ExpPointsManager* expPoints = nullptr;
};

}  // namespace base_pub_test
