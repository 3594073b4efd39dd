// The enemy scene's set-up as the event base's stage manager sees it (EventStageBattle).
#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/attack_script.h"
#include "game/battle/battle_end_links.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/set_up_enemy_scene.h"
#include "game/battle/victory_defeat_ui.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/ui/number_text.h"

namespace game {

namespace {

// Labels are optional, so an unset one is passed over and the others are still written.
void Write(const engine::Ref<engine::Text>& label, int value) {
  if (label) label->text = N0(value);
}

}  // namespace

std::string SetUpEnemyScene::EnemyHeading() const { return displayEnemyTerrName ? displayEnemyTerrName->text : ""; }

void SetUpEnemyScene::SetEnemyHeading(const std::string& text) {
  if (displayEnemyTerrName) displayEnemyTerrName->text = text;
}

// The four amounts come in the order coins, titanium, parts, pc, as in the totals and the result
// screen. They go to the same labels that show the full rewards of an ordinary base.
void SetUpEnemyScene::ShowStageRewards(const std::array<int, 4>& rewards) {
  Write(coinRewValueText, rewards[0]);
  Write(titRewValueText, rewards[1]);
  Write(partsRewValueText, rewards[2]);
  Write(pcRewValueText, rewards[3]);
}

void SetUpEnemyScene::ShowRewardTotals(const std::array<int, 4>& totals) {
  Write(eventTotRewCoins, totals[0]);
  Write(eventTotRewTit, totals[1]);
  Write(eventTotRewParts, totals[2]);
  Write(eventTotRewPc, totals[3]);
}

// Returns a filtered copy: references that no longer lead to an object are left out, while
// towersInScene keeps its entries.
std::vector<engine::GameObject*> SetUpEnemyScene::SceneTowers() const {
  std::vector<engine::GameObject*> out;
  for (const auto& building : towersInScene)
    if (building) out.push_back(building.get());
  return out;
}

void SetUpEnemyScene::SetAttackButtonUsable(bool usable) {
  // Changes only whether the button reacts; showing and hiding it is done elsewhere through
  // SetActive.
  if (engine::Button* button = attackButton ? attackButton->GetComponent<engine::Button>() : nullptr)
    button->interactable = usable;
}

// The set-up's own recorder comes first, then the controller's. The result may be empty, so
// callers test it before use.
engine::Ref<BattleRecording> SetUpEnemyScene::Recorder() const {
  if (replayLog) return replayLog;
  return instantiateWarrior ? instantiateWarrior->replayLog : engine::Ref<BattleRecording>();
}

void SetUpEnemyScene::RecordTroopSend(engine::GameObject* unit) {
  if (BattleRecording* recorder = Recorder().get(); recorder && unit)
    recorder->newTroopSend(unit, unit->transform()->position());
}

void SetUpEnemyScene::ReadyForNextStage() {
  // The recorder restarts even when there is no attack controller; everything after the next test
  // needs one.
  if (BattleRecording* recorder = Recorder().get()) recorder->StartOfBattle(false);
  if (!instantiateWarrior) return;
  // This is the controller's own list. The set-up's list of the same name is emptied by
  // ClearSceneTowers.
  instantiateWarrior->towersInScene.clear();
  // When the scene has an AttackScript, its buttons are the ones restored; this set-up's attack
  // button is used only when there is none.
  if (auto* attack = engine::GameObject::FindObjectOfType<AttackScript>()) {
    if (engine::Button* retreat = attack->rescueButton ? attack->rescueButton->GetComponent<engine::Button>() : nullptr)
      retreat->interactable = true;
    if (attack->attackButton) attack->attackButton->SetActive(true);
  } else if (attackButton) {
    attackButton->SetActive(true);
  }
  instantiateWarrior->SwitchHeroSelectedBool(false);
}

void SetUpEnemyScene::ShowStageResult(std::function<void()> onButton, const std::array<int, 4>& rewards) {
  if (!instantiateWarrior) return;
  InstantiateWarrior& attack = *instantiateWarrior;
  // Closes the attack before the screen is looked up, so the attack ends even if there is no
  // screen to show. In that case onButton is dropped without being called.
  attack.EndOfAttack();
  VictoryDefeatUI* screen = attack.victoryDefeatUI.get();
  if (!screen) return;
  // The picture of the hero that fought; hero 0's when none was brought.
  const size_t hero = size_t(std::max(attack.selectedHero, 0));
  // An index past the end gives an empty picture name: with five pictures, hero 7 gets none, while
  // -1 has already become 0.
  const std::string picture = hero < attack.heroRenders.size() ? attack.heroRenders[hero] : std::string();
  // Bound after EndOfAttack, so the screen shows the counts as that call left them.
  const auto& lost = attack.destroyedTroopsOfType;
  screen->VictoryDefeatScreenConstructor(false, std::move(onButton), lost[0], lost[1], lost[2], lost[3], lost[4],
                                         attack.HeroDeadInt(), picture, rewards[0], rewards[1], rewards[2], rewards[3]);
}

void SetUpEnemyScene::GoHome() {
  // Does nothing when the scene has no HomeReturn; loading the main scene directly happens only in
  // Awake's early return.
  if (auto* home = engine::GameObject::FindObjectOfType<HomeReturn>()) home->GoHomeWrapper();
}

}  // namespace game
