// The attack's start: the attack button's refusal, the send widgets at the paths' starts, one unit
// per tap with its targets, the path-start markers and the stop button.
#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "tests/game/battle_attack/attack_fixture.h"
#include "tests/support/press_on_screen.h"

namespace battle_attack_test {
namespace {

using game::TROOP_TYPES;

// Kinds 0 and 4, a troop and the drone, are enough to start; artillery (5), healing (6) and a hero
// (7) are not, alone or repeated. A refusal shows the notice and leaves the attack button in place
// for another try.
TEST_F(AttackTest, TheAttackNeedsATroopOrADrone) {
  struct Case {
    const char* what;
    std::vector<int> loaded;
    bool starts;
  };
  const Case cases[] = {{"nothing", {}, false},
                        {"only artillery", {5, 5}, false},
                        {"only healing", {6}, false},
                        {"only a hero", {7}, false},
                        {"artillery, healing and a drone", {5, 6, 4}, true},
                        {"one troop", {0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Make("EnemyScene", c.loaded);
    Frames(1, kFrame);
    attackScript->Attack();
    // An accepted attack leaves the notice empty, so the text alone tells the two outcomes apart.
    EXPECT_EQ(Get<engine::Text>("Warning")->text, c.starts ? "" : "Bring at least one troop.");
    EXPECT_EQ(Get("AttackButton")->activeSelf(), !c.starts) << "the attack button goes once the fight starts";
  }
}

// Widgets follow the order of the manager's `paths` list, which is why index i can stand for both
// the path name and the widget.
TEST_F(AttackTest, EveryPathGetsOneWidgetAtItsFirstWaypoint) {
  Make("EnemyScene", {0});
  Frames(2, kFrame);
  ASSERT_EQ(attack->sendWarrObj.size(), 2u);
  const char* paths[] = {"PathA", "PathB"};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(paths[i]);
    game::SendWarrObj* widget = Widget(i);
    EXPECT_EQ(widget->path.get(), Get<game::Path>(paths[i]));
    const engine::Vector3 first = Get(std::string(paths[i]) + "/W0")->transform()->position();
    EXPECT_EQ(widget->createPivot, first);
    EXPECT_EQ(widget->transform()->position(), first);
    EXPECT_EQ(widget->transform()->parent(), Get("SendWarrObjManager")->transform());
    EXPECT_EQ(widget->instantiateWarrior.get(), attack);
  }
  // The flag includes inactive objects, so the grids are found even while their widgets are
  // hidden.
  auto grids = Get("SendWarrObjManager")->GetComponentsInChildren<engine::GridLayoutGroup>(true);
  ASSERT_EQ(grids.size(), 2u);
  EXPECT_EQ(grids[0]->constraint, engine::GridConstraint::Flexible);
  EXPECT_EQ(grids[1]->constraint, engine::GridConstraint::FixedRowCount)
      << "the second path's buttons stand in a column";
}

// The second widget is used on purpose: a unit sent along the first path by mistake would show in
// its position and its mover's path.
TEST_F(AttackTest, ATapSendsOneUnitAlongItsWidgetsPath) {
  Make("EnemyScene", {0, 0, 4});
  // The hero is chosen before the frames run, so the widgets already know of it when they are
  // filled.
  attack->selectedHero = 1;
  Frames(2, kFrame);
  attackScript->Attack();
  game::SendWarrObj& widget = *Widget(1);
  EXPECT_EQ(widget.sendTroopBtn1Text->text, "2");
  EXPECT_EQ(widget.sendTroopBtn5Text->text, "1");
  EXPECT_FALSE(widget.sendTroopBtn2->gameObject()->activeSelf()) << "a kind not brought stays hidden";
  EXPECT_TRUE(widget.sendHero->gameObject()->activeSelf());
  EXPECT_EQ(widget.sendHeroText->text, "1");
  EXPECT_EQ(widget.sendHeroImg->sprite, "hero1");
  EXPECT_TRUE(widget.sendHero->interactable) << "the brought hero can be sent";

  testing_support::PressOnScreen(widget.sendTroopBtn1);
  ASSERT_EQ(Units(TROOP_TYPES::TROOP1).size(), 1u);
  game::Warrior* troop = Units(TROOP_TYPES::TROOP1)[0];
  // No frame has passed since the tap, so the unit still stands exactly on the first waypoint.
  EXPECT_EQ(troop->transform()->position(), Get("PathB/W0")->transform()->position());
  EXPECT_EQ(troop->waypointMover->Path.get(), Get<game::Path>("PathB"));
  // outTroops1 counts the units still waiting and troopsOnPlace those sent: 2 brought and 1 tapped
  // gives 1 and 1.
  EXPECT_EQ(attack->outTroops1, 1);
  EXPECT_EQ(attack->troopsOnPlace[0], 1);
  EXPECT_TRUE(attack->firstSend);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Widget(i)->sendTroopBtn1Text->text, "1") << "every widget shows the count";

  testing_support::PressOnScreen(widget.sendTroopBtn1);
  EXPECT_EQ(Units(TROOP_TYPES::TROOP1).size(), 2u);
  EXPECT_EQ(widget.sendTroopBtn1Text->text, "0");
  EXPECT_FALSE(widget.sendTroopBtn1->interactable) << "none left";
  // The click reports false because the button is no longer interactable, so the stock cannot fall
  // below 0.
  EXPECT_FALSE(engine::UiClick(widget.sendTroopBtn1->gameObject())) << "a button that takes no tap";
  EXPECT_EQ(Units(TROOP_TYPES::TROOP1).size(), 2u) << "a tap with none left sends nothing";
}

// The full list is Tower 1, Tower 8, Teleport and Gold Stock. Tower 8 is the mine and is left out
// for everyone, TROOP3 also skips the Teleport and the Gold Stock, and the drone gets no target.
TEST_F(AttackTest, TroopsGetTheTowersButTheMinesAndDefenceOnlyTroopsSkipTheEconomy) {
  Make("EnemyScene", {0, 2, 4});
  Frames(2, kFrame);
  attackScript->Attack();
  struct Case {
    const char* what;
    TROOP_TYPES kind;
    std::vector<std::string> targets;
  };
  const Case cases[] = {{"a troop", TROOP_TYPES::TROOP1, {"Tower 1", "Teleport", "Gold Stock"}},
                        {"a defence-only troop", TROOP_TYPES::TROOP3, {"Tower 1"}},
                        {"the drone", TROOP_TYPES::DRON, {}}};
  testing_support::PressOnScreen(Widget(0)->sendTroopBtn1);
  testing_support::PressOnScreen(Widget(0)->sendTroopBtn3);
  testing_support::PressOnScreen(Widget(0)->sendTroopBtn5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Units(c.kind).size(), 1u);
    std::vector<std::string> names;
    // Empty entries are skipped; the names that remain are compared in order, so targets must keep
    // the order of towersInScene.
    for (const auto& target : Units(c.kind)[0]->targets)
      if (target) names.push_back(target->gameObject()->name());
    EXPECT_EQ(names, c.targets);
  }
}

// Markers depend on units still waiting, not on the path used: the first unit leaves from path A
// and both markers stay, and the last leaves from path B and both go.
TEST_F(AttackTest, PathStartMarkersGoOnceEverySurvivingUnitIsOnTheField) {
  Make("EnemyScene", {0, 4});
  Frames(2, kFrame);
  attackScript->Attack();
  ASSERT_EQ(attack->waypointIndicatorInstances.size(), 2u);
  EXPECT_EQ(attack->waypointIndicatorInstances[1]->transform()->position(), Get("PathB/W0")->transform()->position());
  testing_support::PressOnScreen(Widget(0)->sendTroopBtn1);
  Frames(1, kFrame);
  EXPECT_EQ(attack->waypointIndicatorInstances.size(), 2u) << "the drone still waits";
  testing_support::PressOnScreen(Widget(1)->sendTroopBtn5);
  // The markers are cleared during a frame, not by the tap itself.
  Frames(1, kFrame);
  EXPECT_TRUE(attack->waypointIndicatorInstances.empty());
  // The list could be emptied while the objects stayed in the scene, so the scene is searched as
  // well.
  EXPECT_EQ(engine::GameObject::Find("PathStartMarker(Clone)"), nullptr);
}

// SelectedHero picks the entry to read, so 1 reads "Hero1". An index of 3 is refused even though a
// "Hero3" entry is present, and a refusal leaves the hero at -1 and the levels at 0.
TEST_F(AttackTest, TheBroughtHeroIsOneOfTheThree) {
  const engine::Json levels = {{"Level", 4}, {"Ability1Level", 1}, {"Ability2Level", 2}, {"Ability3Level", 3}};
  struct Case {
    const char* what;
    engine::Json pub;
    int hero, level;
  };
  const Case cases[] = {{"the second hero", {{"SelectedHero", 1}, {"Hero1", levels}}, 1, 4},
                        {"none", {{"SelectedHero", -1}, {"Hero1", levels}}, -1, 0},
                        {"an index past the three", {{"SelectedHero", 3}, {"Hero3", levels}}, -1, 0},
                        {"no entry", engine::Json::object(), -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new controller for each case, outside any scene, so no level can linger from the case
    // before.
    game::InstantiateWarrior controller;
    controller.GetSelectedHero(c.pub);
    EXPECT_EQ(controller.selectedHero, c.hero);
    EXPECT_EQ(controller.heroLevel, c.level);
    EXPECT_EQ(controller.heroAb3Level, c.level ? 3 : 0);
  }
}

// The picture names what the next press will do: "go" while the warriors are halted, "stop" while
// they walk.
TEST_F(AttackTest, TheStopButtonTogglesTheHaltAndItsPicture) {
  Make("EnemyScene", {0});
  Frames(1, kFrame);
  const auto* picture = Get<engine::Image>("StopButton");
  attack->StopWarrBtnPushed();
  EXPECT_TRUE(attack->stopWarriors);
  EXPECT_EQ(picture->sprite, "go");
  attack->StopWarrBtnPushed();
  EXPECT_FALSE(attack->stopWarriors);
  EXPECT_EQ(picture->sprite, "stop");
}

}  // namespace
}  // namespace battle_attack_test
