// Touch picking in the single-player attack scene, driven through the touch camera as a finger
// would: the tower information, what a tap ignores, the flare's retargeting and marker, its
// warning and blink, and the modes that exclude each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/ui/text.h"
#include "game/base/jobs/building_ui.h"
#include "game/battle/artillery.h"
#include "game/battle/pickable_on_enemy_territory.h"
#include "game/combat/towers/tower.h"
#include "tests/game/battle_picking/picking_fixture.h"

namespace {

using engine::GameObject;
using engine::InputFeed;
using engine::Vector3;
using game::TOWER_TYPES;
using picking_test::kFrame;

class EnemyPickingTest : public picking_test::PickingTest {
 protected:
  void SetUp() override {
    PickingTest::SetUp();
    BuildPickingScene("PickableOnEnemyTerritory");
  }
  static game::BuildingUI* Ui(GameObject* b) { return b->GetComponent<game::BuildingUI>(); }
  static bool InformationShown(GameObject* b) {
    const game::BuildingUI* ui = Ui(b);
    bool shown = ui->buildingState->activeSelf();
    for (const auto& ring : ui->ranges) shown = shown && ring->activeSelf();
    return shown;
  }
  static GameObject* MarkerOn(GameObject* b) {
    for (engine::Transform* child : b->transform()->children())
      if (child->gameObject()->name().rfind("TowerMarker", 0) == 0 && !child->gameObject()->isDestroying())
        return child->gameObject();
    return nullptr;
  }
};

TEST_F(EnemyPickingTest, ATapShowsTheTowerInformationOnceAndADragSelectsNothing) {
  GameObject* sniper = Building(TOWER_TYPES::TOWER1, 1, {0, 0, 0}, "Tower 1");
  const game::Tower* tower = sniper->GetComponent<game::Tower>();
  ASSERT_GE(tower->HealthByLevel().size(), 2u);

  // A press on the tower that moves past the drag threshold pans the camera and picks nothing.
  const engine::Vector2 at = ScreenOf(sniper->transform()->position() + Vector3{0, 1.5f, 0});
  InputFeed::PointerDown(at.x, at.y);
  Frames(1, kFrame);
  for (int i = 1; i <= 6; ++i) {
    InputFeed::PointerMove(at.x + 30.0f * float(i), at.y);
    Frames(1, kFrame);
  }
  InputFeed::PointerUp(at.x + 180, at.y);
  Frames(2, kFrame);
  EXPECT_FALSE(picking->selectedPickableTransform);
  EXPECT_FALSE(InformationShown(sniper));

  Tap(sniper);
  EXPECT_EQ(picking->selectedPickableTransform.get(), sniper);
  EXPECT_EQ(Ui(sniper)->buildingName->text, "Sniper Lvl 2");
  EXPECT_EQ(Ui(sniper)->buildingHealth->text, "Health: " + std::to_string(tower->HealthByLevel()[1]));
  EXPECT_EQ(Ui(sniper)->buildingDamage->text, "Damage: " + std::to_string(tower->DamageByLevel()[1]));
  EXPECT_TRUE(InformationShown(sniper)) << "the state panel and every range ring";

  Ui(sniper)->buildingName->text = "kept";
  Tap(sniper);
  EXPECT_EQ(Ui(sniper)->buildingName->text, "kept") << "the same tower again is not rebuilt";

  TapGround({-10, 0, 5});
  EXPECT_FALSE(picking->selectedPickableTransform);
  EXPECT_FALSE(Ui(sniper)->buildingState->activeSelf());
  for (const auto& ring : Ui(sniper)->ranges) EXPECT_FALSE(ring->activeSelf());
}

// Neither a Mine nor anything tagged "Pub" (even one carrying a tower) is ever selected, with the
// flare off or on; a flare never marks them. Nor is any tower while the hero takes orders.
TEST_F(EnemyPickingTest, MinesThePubAndTapsInHeroOrderModeSelectNothing) {
  GameObject* mine = Building(TOWER_TYPES::TOWER8, 0, {0, 0, 0}, "Tower 8");
  GameObject* pub = engine::SceneLoader::BuildObject(
      engine::Json::parse(R"({ "name": "Pub", "tag": "Pub", "transform": { "position": [8, 0, 0] },
        "components": [ { "type": "Tower", "towerType": 0 },
                        { "type": "BoxCollider", "center": [0, 1.5, 0], "size": [3, 3, 3] } ] })"),
      nullptr, "picking test");
  for (bool flare : {false, true}) {
    if (flare) picking->ChangeFlareState();
    for (GameObject* b : {mine, pub}) {
      SCOPED_TRACE(b->name() + (flare ? " with the flare" : ""));
      Tap(b);
      Frames(1, kFrame);
      EXPECT_FALSE(picking->selectedPickableTransform);
      EXPECT_FALSE(picking->towerForAttack);
      EXPECT_EQ(MarkerOn(b), nullptr);
    }
  }
  EXPECT_FALSE(Ui(mine)->buildingState->activeSelf());

  // A tower tapped while the hero takes orders is the hero's business, not the picking's.
  picking->ChangeFlareState();
  GameObject* sniper = Building(TOWER_TYPES::TOWER1, 0, {-8, 0, 0}, "Tower 1");
  controller->SwitchHeroSelectedBool(true);
  Tap(sniper);
  EXPECT_FALSE(picking->selectedPickableTransform);
  EXPECT_FALSE(Ui(sniper)->buildingState->activeSelf());
}

// Each troop kind's nearest live troops, up to the limit of the kind's last live troop, are
// offered the flared tower; troops farther away, and troops lost before the retargeting, are not.
// The troops are listed farthest first, so a missing sort would offer the wrong ones; every troop
// but the last accepts any number of its kind, so a missing limit would let all of them take it.
TEST_F(EnemyPickingTest, TheFlareRetargetsTheNearestLiveTroopsOfEachKind) {
  struct Row {
    const char* name;
    std::vector<float> distances;  // as listed in the attack control, the last one's limit is 3
    int lostAfterFlare;            // index of a troop destroyed before the retargeting, or -1
    std::vector<bool> retargeted;
  };
  const Row rows[] = {
      {"five troops, the three nearest", {9, 8, 5, 4, 3}, -1, {false, false, true, true, true}},
      {"three troops, all of them", {9, 5, 3}, -1, {true, true, true}},
      {"the nearest lost meanwhile", {9, 8, 5, 4, 3}, 4, {false, true, true, true, false}},
  };
  float x = -20;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Vector3 towerAt{x, 0, 10};
    x += 20;
    GameObject* flared = Building(TOWER_TYPES::TOWER1, 0, towerAt, "Tower 1");
    std::vector<engine::Ref<game::Warrior>> troops;
    for (size_t i = 0; i < row.distances.size(); ++i) {
      const float angle = 1.2566f * float(i);  // a fifth of a turn apart
      const Vector3 at = towerAt + Vector3{std::cos(angle), 0, std::sin(angle)} * row.distances[i];
      troops.push_back(Troop("troops/Robot", at, i + 1 == row.distances.size() ? 3 : 1000));
    }
    picking->ChangeFlareState();
    ASSERT_TRUE(picking->flareActive);
    Tap(flared);
    EXPECT_EQ(picking->maxNumAttack[game::TROOP_TYPES::TROOP1], 3);
    if (row.lostAfterFlare >= 0) engine::Destroy(troops[size_t(row.lostAfterFlare)]->gameObject());
    Frames(2, kFrame);
    for (size_t i = 0; i < troops.size(); ++i) {
      SCOPED_TRACE("troop " + std::to_string(i));
      if (!troops[i]) continue;
      EXPECT_EQ(troops[i]->target.get() == flared->GetComponent<game::Tower>(), bool(row.retargeted[i]));
    }
    picking->ChangeFlareState();
    for (auto& t : troops)
      if (t) engine::Destroy(t->gameObject());
    Frames(1, kFrame);
  }
}

// A kind whose troops are all gone gets a limit of 0 and nobody, and the marker still shows for
// 2 s; a second flare within those 2 s takes the first marker away at once.
TEST_F(EnemyPickingTest, TheMarkerShowsTwoSecondsAndASecondFlareReplacesIt) {
  GameObject* first = Building(TOWER_TYPES::TOWER1, 0, {-8, 0, 0}, "Tower 1");
  GameObject* second = Building(TOWER_TYPES::TOWER2, 0, {8, 0, 0}, "Tower 2");
  game::Warrior* lost = Troop("troops/Robot", {0, 0, -5}, 3);
  engine::Destroy(lost->gameObject());
  Frames(1, kFrame);
  picking->ChangeFlareState();

  Tap(first);
  Frames(1, kFrame);
  EXPECT_EQ(picking->maxNumAttack[game::TROOP_TYPES::TROOP1], 0);
  EXPECT_TRUE(picking->attackersOfType[game::TROOP_TYPES::TROOP1].empty());
  ASSERT_NE(MarkerOn(first), nullptr);
  Frames(90, kFrame);  // 1.9 s after the flare
  EXPECT_NE(MarkerOn(first), nullptr);
  Frames(10, kFrame);
  EXPECT_EQ(MarkerOn(first), nullptr) << "gone 2 s after the flare";

  Tap(first);
  engine::Ref<GameObject> firstMarker = MarkerOn(first);
  ASSERT_TRUE(firstMarker);
  Frames(25, kFrame);
  Tap(second);
  Frames(1, kFrame);
  EXPECT_FALSE(firstMarker) << "replaced at once";
  EXPECT_NE(MarkerOn(second), nullptr);
}

// With the flare on, a tap that selects nothing shows the red "flareWarning" notice on the frame
// after the release, not on the release frame itself; a tap on a tower, the end of a camera drag,
// or a tap with the flare off shows nothing.
TEST_F(EnemyPickingTest, ATapThatSelectsNothingWarnsAFrameLater) {
  GameObject* tower = Building(TOWER_TYPES::TOWER1, 0, {0, 0, 0}, "Tower 1");
  enum class Gesture { TapGround, TapTower, DragGround };
  struct Row {
    const char* name;
    bool flare;
    Gesture gesture;
    bool warned;
  };
  const Row rows[] = {{"ground, flare on", true, Gesture::TapGround, true},
                      {"tower, flare on", true, Gesture::TapTower, false},
                      {"a camera drag, flare on", true, Gesture::DragGround, false},
                      {"ground, flare off", false, Gesture::TapGround, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (picking->flareActive != row.flare) picking->ChangeFlareState();
    warning->canvasGroup->alpha = 0;
    warning->textComponent->text.clear();
    const engine::Vector2 at = ScreenOf(
        row.gesture == Gesture::TapTower ? tower->transform()->position() + Vector3{0, 1.5f, 0} : Vector3{-12, 0, 6});
    if (row.gesture == Gesture::DragGround) {
      InputFeed::PointerDown(at.x, at.y);
      for (int i = 1; i <= 6; ++i) {
        Frames(1, kFrame);
        InputFeed::PointerMove(at.x, at.y + 30.0f * float(i));
      }
      Frames(1, kFrame);
      InputFeed::PointerUp(at.x, at.y + 180);
      Frames(1, kFrame);  // release
    } else {
      InputFeed::Tap(at.x, at.y);
      Frames(2, kFrame);  // press, release
    }
    EXPECT_FALSE(WarningShown()) << "not on the release frame";
    Frames(1, kFrame);
    EXPECT_EQ(WarningShown(), row.warned);
    TapGround({-12, 0, 6});  // lets the tower go
    Frames(1, kFrame);
  }
}

// Entering hero-order mode switches a blinking flare off (the button grey again) and the
// artillery off; while blinking, the four state colours follow the blink and the rest is kept.
TEST_F(EnemyPickingTest, HeroOrderModeStopsTheFlareAndTheArtillery) {
  const engine::ColorBlock copied = picking->cb;
  picking->ChangeFlareState();
  Frames(12, kFrame);  // a quarter second into the blink
  const engine::ColorBlock& colors = Get<engine::Button>("Canvas/FlareButton")->colors;
  EXPECT_GT(picking->lerp, 0.1f);
  EXPECT_EQ(colors.normalColor, picking->lerpColor);
  EXPECT_EQ(colors.highlightedColor, picking->lerpColor);
  EXPECT_EQ(colors.pressedColor, picking->lerpColor);
  EXPECT_EQ(colors.selectedColor, picking->lerpColor);
  EXPECT_EQ(colors.disabledColor, copied.disabledColor);
  artillery->Button();
  ASSERT_TRUE(artillery->artilleryOn);

  controller->SwitchHeroSelectedBool(true);
  Frames(1, kFrame);
  EXPECT_FALSE(picking->flareActive);
  EXPECT_FALSE(artillery->artilleryOn);
  EXPECT_EQ(colors.normalColor, picking->disabledColor);
  EXPECT_EQ(colors.selectedColor, picking->disabledColor);
  EXPECT_EQ(picking->lerp, 0);

  picking->ChangeFlareState();
  EXPECT_FALSE(controller->heroSelectForFlareArti) << "the flare leaves hero-order mode";
}

TEST(TowerToName, MapsBuildingObjectNamesToDisplayNames) {
  const std::pair<const char*, const char*> rows[] = {{"Tower 1", "Sniper"},
                                                      {"Tower 2", "Cannon"},
                                                      {"Tower 3", "Machine Gun"},
                                                      {"Tower 4", "Howitzer"},
                                                      {"Tower 5", "Thunder Gun"},
                                                      {"Tower 6", "Laser Gun"},
                                                      {"Tower 7", "Taunt Tower"},
                                                      {"Tower 8", "Mine"},
                                                      {"Tower 9", "Shield Generator"},
                                                      {"Tower 10", "Energy Booster"},
                                                      {"Teleport", "Teleport"},
                                                      {"Gold Stock", "Gold Stock"},
                                                      {"Titanium Stock", "Titanium Stock"},
                                                      {"Titanium Mine", "Titanium Mine"},
                                                      {"Tower 1(Clone)", "Error"},
                                                      {"Tower 11", "Error"},
                                                      {"tower 1", "Error"},
                                                      {"", "Error"}};
  for (const auto& [name, display] : rows) {
    SCOPED_TRACE(name);
    EXPECT_EQ(game::PickableInBattle::TowerToName(name), display);
  }
}

}  // namespace
