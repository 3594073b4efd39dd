// The hero in the shipped "EnemyScene" on territory 3's scenery (the record brings Zad Ara, two
// TROOP1 and a TROOP2; two level-0 Snipers stand at (45, 0, 22), out of reach of the path's start
// and of the block the hero walks in to). The player sends a troop and halts it, sends the hero,
// selects it once it has walked in, taps the ground inside and outside its block, steers it with
// the joystick, and walks it into the Snipers' reach: they kill it, freeze, and the defeat screen
// follows heroDeathWaitSec + 2 s later with the hero among the losses. Every button is pressed where
// it is drawn; the ground is tapped at the screen point of a world point.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_feed.h"
#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/attack_script.h"
#include "game/battle/hero/hero_movement.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/send_warr_obj.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_attack.h"
#include "tests/game/battle_setup/set_up_fixture.h"
#include "tests/support/press_on_screen.h"
#include "tests/support/test_paths.h"

namespace {

using engine::Json;
using engine::Vector3;
using STATES = game::HeroMovement::STATES;

constexpr float kFrame = 0.02f;
const std::string kHud = "Canvas/BattleHud/";

class HeroBattle : public battle_setup_test::SetUpTest {
 protected:
  void SetUp() override {
    SetUpTest::SetUp();
    engine::Layers::Load((testing_support::AssetsDir() / "project.json").string());
  }
  void MakeShippedScene() {
    Json scene = engine::ReadJsonFile(engine::SceneLoader::SceneFile("EnemyScene"), nullptr).value_or(Json::object());
    Json objects = Json::array({Json{{"template", "balance/TowerModelManager"}, {"name", "TowerModelManager"}}});
    for (const Json& object : scene.value("objects", Json::array())) objects.push_back(object);
    Build("EnemyScene", engine::DumpJson(Json{{"objects", objects}}));
  }
  void Seconds(float s) { Frames(int(s / kFrame + 0.5f), kFrame); }
  // Taps the ground where the world point is seen; the ground point the tap's ray meets.
  Vector3 TapGround(Vector3 world) {
    engine::Camera* camera = engine::Camera::main();
    const Vector3 screen = camera->WorldToScreenPoint(world);
    engine::RaycastHit hit;
    EXPECT_TRUE(movement->terrainCollider->Raycast(camera->ScreenPointToRay(screen), hit, 1000));
    engine::InputFeed::Tap(screen.x, screen.y);
    Frames(2, kFrame);
    return {hit.point.x, 0, hit.point.z};
  }
  bool WalkUntilStill(int limit = 1500) {
    for (int i = 0; i < limit; ++i) {
      Frames(1, kFrame);
      if (movement->State() == STATES::SLEEPING && movement->nextStates.empty()) return true;
    }
    return false;
  }
  Vector3 HeroAt() const { return movement->transform()->position(); }
  static bool Shown(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->activeInHierarchy();
  }

  game::HeroMovement* movement = nullptr;
};

TEST_F(HeroBattle, TheHeroWalksInTakesTapsAndTheJoystickAndItsDeathLosesTheBattle) {
  WriteTerritory(1, "Karvos");
  WriteBase("Karvos", Json::array({battle_setup_test::Layout(0, 0, 45, 22), battle_setup_test::Layout(0, 0, 47, 24)}));
  engine::LogBook::Clear();
  MakeShippedScene();
  Frames(5, kFrame);
  Get<game::AttackScript>("AttackManager")->Attack();
  Frames(2, kFrame);
  auto* iw = Get<game::InstantiateWarrior>("InstantiateWarriorManager");
  ASSERT_FALSE(iw->sendWarrObj.empty());
  game::SendWarrObj* widget = iw->sendWarrObj.front().get();
  ASSERT_TRUE(widget->sendHero);
  EXPECT_TRUE(widget->sendHero->interactable);
  EXPECT_EQ(widget->sendHeroText->text, "1");

  // A troop, halted at the path's start so that it neither wins nor falls meanwhile.
  testing_support::PressOnScreen(widget->sendTroopBtn1);
  Frames(2, kFrame);
  testing_support::PressOnScreen(Get<engine::Button>(kHud + "Orders/StopButton"));
  Frames(2, kFrame);
  ASSERT_TRUE(iw->stopWarriors);

  testing_support::PressOnScreen(widget->sendHero);
  Frames(2, kFrame);
  ASSERT_TRUE(iw->heroMovement);
  movement = iw->heroMovement.get();
  EXPECT_EQ(widget->sendHeroText->text, "0");
  EXPECT_FALSE(widget->sendHero->interactable) << "one hero per battle";
  ASSERT_EQ(iw->troopsInPlay[game::TROOP_TYPES::HERO].size(), 1u);

  // The entry walk ends at the path's waypoint 2, inside the scenery's third block.
  ASSERT_TRUE(WalkUntilStill());
  EXPECT_LT(Vector3::Distance(HeroAt(), {28, 0, -3.65f}), 0.05f);
  EXPECT_TRUE(Shown(kHud + "HeroPanels/HeroSelectPanel/SelectButton")) << "once walked in";
  EXPECT_TRUE(Shown(kHud + "HeroPanels/JoystickHolder"));
  testing_support::PressOnScreen(Get<engine::Button>(kHud + "HeroPanels/HeroSelectPanel/SelectButton"));
  Frames(2, kFrame);
  ASSERT_TRUE(movement->selected);
  EXPECT_TRUE(Shown(kHud + "HeroPanels/HeroDeselectPanel"));

  // Inside its block: straight to the tapped point, with the ground marker shown there.
  const Vector3 inBlock = TapGround({30, 0, 10});
  EXPECT_TRUE(engine::GameObject::Find("GroundMarker(Clone)")) << "the tap's ground marker";
  ASSERT_TRUE(WalkUntilStill());
  EXPECT_LT(Vector3::Distance(HeroAt(), inBlock), 0.05f);

  // Outside every block, nearer the block than the path: one unit inside the block's edge x = 34.
  TapGround({40, 0, 5});
  ASSERT_TRUE(WalkUntilStill());
  EXPECT_NEAR(HeroAt().x, 33, 0.1f);

  // The joystick, pressed and dragged to the left: the hero walks toward -x while it is held and
  // stops when it is let go.
  const engine::Vector2 pad = Centre(kHud + "HeroPanels/JoystickHolder/Joystick");
  const float before = HeroAt().x;
  engine::InputFeed::PointerDown(pad.x, pad.y);
  Frames(1, kFrame);
  engine::InputFeed::PointerMove(pad.x - 60, pad.y);
  Seconds(2);
  EXPECT_TRUE(movement->joystickMove);
  EXPECT_LT(HeroAt().x, before - 2);
  engine::InputFeed::PointerUp(pad.x - 60, pad.y);
  Frames(2, kFrame);
  EXPECT_EQ(movement->State(), STATES::SLEEPING);
  EXPECT_FALSE(movement->joystickMove);

  // Into the Snipers' reach: they kill the hero; the towers freeze at once, the defeat follows
  // heroDeathWaitSec + 2 s later with the hero lost.
  TapGround({40, 0, 20});
  float deadAt = -1, elapsed = 0;
  for (int i = 0; i < 60 * 50 && deadAt < 0; ++i, elapsed += kFrame) {
    Frames(1, kFrame);
    if (iw->heroDead) deadAt = elapsed;
  }
  ASSERT_GE(deadAt, 0) << "the Snipers kill the hero";
  EXPECT_TRUE(movement->heroDead);
  EXPECT_EQ(movement->animToTrigger, "Death");
  for (const auto& tower : iw->towersInScene) EXPECT_TRUE(tower && tower->isTowerFreezed);
  const Vector3 deadPlace = HeroAt();
  Seconds(iw->heroDeathWaitSec + 1.5f);
  EXPECT_FALSE(Shown("Canvas/ResultScreen/MainPanel")) << "not before the wait and 2 s more";
  EXPECT_EQ(HeroAt(), deadPlace) << "a dead hero does not walk";
  Seconds(1);
  ASSERT_TRUE(Shown("Canvas/ResultScreen/MainPanel"));
  EXPECT_TRUE(Shown("Canvas/ResultScreen/MainPanel/Dialog/UnitsHolder/Hero")) << "the hero among the losses";
  // No fault on the way (the texts this fixture's short language table lacks aside).
  for (const engine::LogEntry& entry : engine::LogBook::Entries())
    if (entry.message.rfind("YYFfk0xBT4", 0) != 0) {
      EXPECT_NE(entry.level, engine::LogLevel::Exception) << entry.message;
    }
}

}  // namespace
