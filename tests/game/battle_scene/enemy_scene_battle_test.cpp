// The shipped "EnemyScene" set up from a record and the attacked base's file: the base stands
// through the tower pool, the reward labels show the territory's full rewards, the scenery is
// loaded on top without a warning of a name that differs, and the attack button opens the send
// widgets with the units brought; a unit sent from a widget walks into the battle. The back key
// asks to retreat during the fight.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_feed.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "game/battle/attack_script.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/load_home_scene.h"
#include "game/battle/send_warr_obj.h"
#include "game/battle/set_up_enemy_scene.h"
#include "game/combat/towers/tower.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "tests/game/battle_setup/set_up_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using engine::Json;

class EnemySceneBattle : public battle_setup_test::SetUpTest {
 protected:
  // The shipped scene after the tower pool that the home scene keeps across loads.
  void MakeShippedScene() {
    Json scene = engine::ReadJsonFile(engine::SceneLoader::SceneFile("EnemyScene"), nullptr).value_or(Json::object());
    Json objects = Json::array({Json{{"template", "balance/TowerModelManager"}, {"name", "TowerModelManager"}}});
    for (const Json& object : scene.value("objects", Json::array())) objects.push_back(object);
    Build("EnemyScene", engine::DumpJson(Json{{"objects", objects}}));
  }
  static bool Shown(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->activeInHierarchy();
  }
};

TEST_F(EnemySceneBattle, SetUpShowsTheBaseAndRewardsAndTheAttackOpensTheWidgets) {
  WriteTerritory(1, "Karvos");
  WriteBase("Karvos", Json::array({battle_setup_test::Layout(0, 0, 20, 4), battle_setup_test::Layout(0, 0, 16, 0)}));
  engine::LogBook::Clear();
  MakeShippedScene();
  Frames(5);
  // The scene, its scenery and the base load clean; the only warnings are those of components
  // whose types are not built yet, which keep their data.
  for (const engine::LogEntry& entry : engine::LogBook::Entries()) {
    if (entry.level != engine::LogLevel::Warning) continue;
    EXPECT_NE(entry.message.find("is not built yet"), std::string::npos) << entry.message;
  }

  int towers = 0;
  for (game::Tower* tower : engine::GameObject::FindObjectsOfType<game::Tower>())
    towers += tower->gameObject()->tag() == "Defense";
  EXPECT_EQ(towers, 2) << "the base file's two Snipers";
  const std::string reward = "Canvas/BattleHud/RewardPanel/";
  auto label = [&](const std::string& path) { return Get<engine::Text>(reward + path)->text; };
  EXPECT_EQ(label("Coins/Value"), "1,250");
  EXPECT_EQ(label("Titanium/Value"), "500");
  EXPECT_EQ(label("Parts/Value"), "1");
  EXPECT_EQ(label("PowerCells/Value"), "3");
  EXPECT_EQ(label("EnemyName"), "Enemy: Karvos");
  for (const char* row : {"Coins", "Titanium", "Parts", "PowerCells"})
    EXPECT_EQ(label(std::string(row) + "/Title"), "Max reward") << "every reward row has its name: " << row;
  ASSERT_TRUE(engine::SceneManager::GetSceneByName("Territory3")) << "the scenery, loaded additively";
  EXPECT_TRUE(Shown("Canvas/BattleHud/AttackButton"));
  EXPECT_FALSE(Shown("Canvas/BattleHud/HomeButton"));

  Get<game::AttackScript>("AttackManager")->Attack();
  Frames(2);
  EXPECT_FALSE(Shown("Canvas/BattleHud/AttackButton"));
  EXPECT_TRUE(Shown("Canvas/BattleHud/Orders/RetreatButton"));
  auto* iw = Get<game::InstantiateWarrior>("InstantiateWarriorManager");
  ASSERT_FALSE(iw->sendWarrObj.empty()) << "one send widget per attack path of the scenery";
  // The record brings two TROOP1 and one TROOP2 (outTroops [0, 0, 1]).
  game::SendWarrObj* widget = iw->sendWarrObj.front().get();
  ASSERT_TRUE(widget && widget->sendTroopBtn1 && widget->sendTroopBtn2);
  EXPECT_TRUE(widget->sendTroopBtn1->gameObject()->activeInHierarchy());
  EXPECT_EQ(widget->sendTroopBtn1Text->text, "2");
  EXPECT_EQ(widget->sendTroopBtn2Text->text, "1");
  EXPECT_FALSE(widget->sendTroopBtn3->gameObject()->activeSelf());

  testing_support::PressOnScreen(widget->sendTroopBtn1);
  Frames(30);
  ASSERT_EQ(iw->troopsInPlay[game::TROOP_TYPES::TROOP1].size(), 1u);
  EXPECT_EQ(widget->sendTroopBtn1Text->text, "1");
}

// The back key during the fight asks first (dialog 16); a second press closes the question and
// the fight goes on; the question's retreat button takes the player home as the retreat button does.
// Before the fight and while the screen fades it does nothing.
TEST_F(EnemySceneBattle, BackKeyAsksToRetreatDuringTheFight) {
  (*game::LanguageManager::Strings)["retreatTit"] = "Retreat?";
  (*game::LanguageManager::Strings)["retreatBtn2"] = "Retreat";
  WriteTerritory(1, "Karvos");
  WriteBase("Karvos", Json::array({battle_setup_test::Layout(0, 0, 20, 4)}));
  MakeShippedScene();
  Frames(5);
  auto* dialog = Get<game::ModalDialogUI>("Canvas/ModalDialog");
  auto press = [&] {
    engine::InputFeed::KeyDown(engine::KeyCode::Escape);
    Frames(1);
    engine::InputFeed::KeyUp(engine::KeyCode::Escape);
    Frames(30);
  };
  press();
  EXPECT_EQ(dialog->indexPanelIdentifier, -1) << "no retreat before the fight";

  Get<game::AttackScript>("AttackManager")->Attack();
  Frames(2);
  ASSERT_TRUE(Shown("Canvas/BattleHud/Orders/RetreatButton"));
  press();
  ASSERT_EQ(dialog->indexPanelIdentifier, game::dialog_ids::kRetreat);
  EXPECT_EQ(dialog->title->text, "Retreat?");
  EXPECT_EQ(dialog->btn2Text->text, "Retreat");
  EXPECT_TRUE(dialog->btn2->gameObject()->activeInHierarchy());
  press();
  EXPECT_EQ(dialog->indexPanelIdentifier, -1) << "the question closed, the fight goes on";
  EXPECT_TRUE(Shown("Canvas/BattleHud/Orders/RetreatButton"));

  press();
  ASSERT_EQ(dialog->indexPanelIdentifier, game::dialog_ids::kRetreat);
  dialog->btn2->onClick.Invoke();
  EXPECT_EQ(dialog->indexPanelIdentifier, -1);
  EXPECT_TRUE(Get<game::LoadHomeScene>("LoadHomeSceneManager")->once) << "on its way home";
  // The fade of the way home is running: the key does nothing more.
  Frames(2);
  engine::InputFeed::KeyDown(engine::KeyCode::Escape);
  Frames(1);
  EXPECT_EQ(dialog->indexPanelIdentifier, -1);
}

}  // namespace
