// The possible-upgrade marks on the scene's buildings, and the end of an upgrade finished for a
// kind not standing in the scene.
#include <string>

#include "engine/object/game_object.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "engine/ui/image.h"
#include "game/base/jobs/building_ui.h"
#include "game/base/jobs/upgrades.h"
#include "game/battle/base_attacks.h"
#include "game/combat/towers/tower.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/ui/messenger.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/exp_points_manager.h"

namespace game {

namespace {

void ShowMark(engine::GameObject* building, bool shown) {
  const BuildingUI* overlay = building->GetComponent<BuildingUI>();
  if (overlay && overlay->possibleUpgImage) overlay->possibleUpgImage->gameObject()->SetActive(shown);
}

}  // namespace

void Upgrades::OnEnable() {
  if (!resourcesScript) return;
  engine::Ref<Upgrades> self(this);
  resourcesScript->checkPossibleUpgrade = [self] {
    if (self) self->CheckPossibleUpgrade();
  };
  BindWallet();
}

void Upgrades::CheckPossibleUpgrade() {
  if (!saveLoadManager) return;
  // A copy: nothing here changes the list, but a mark's owner may go while it is walked.
  const std::vector<engine::Ref<engine::GameObject>> buildings = saveLoadManager->helperTowers;
  bool anyUpgrading = baseAttacks && baseAttacks->underAttack;
  for (const engine::Ref<engine::GameObject>& b : buildings) {
    const Tower* tower = b ? b->GetComponent<Tower>() : nullptr;
    if (tower && tower->upgrading) anyUpgrading = true;
  }
  const int titanium = resourcesScript ? resourcesScript->titanium : 0;
  for (const engine::Ref<engine::GameObject>& b : buildings) {
    engine::GameObject* building = b.get();
    if (!building) continue;
    ShowMark(building, false);
    if (anyUpgrading) continue;
    const std::string& name = building->name();
    if (name.find("(Clone)") != std::string::npos) building->SetName(name.substr(0, name.rfind('(')));
    const std::optional<TOWER_TYPES> kind = KindOfName(building->name());
    if (!kind) {
      engine::LogException(engine::GameError("5ZZUao05qn - No such tower exists!"));
      continue;
    }
    if (*kind == TOWER_TYPES::TOWER9 || *kind == TOWER_TYPES::TOWER10) continue;
    const Tower* tower = building->GetComponent<Tower>();
    if (!tower) continue;
    const int level = tower->Level();
    // A price table shorter than the maximum level has no price to compare: no mark.
    const bool priced = level >= 0 && level < MaxLevel(*kind) && TablesReach(*kind, level + 1);
    ShowMark(building, priced && titanium >= Price(*kind, level + 1));
  }
}

void Upgrades::UpgradedWithoutBuilding(int twType, int level) {
  if (expPointsManager)
    expPointsManager->UpdateExpPoints(IsTowerType(twType) ? ExpPoints(TOWER_TYPES(twType), level) : 0);
  if (messenger) messenger->ShowMessenger("TroopWarr", twType, -1, level, 0, engine::Clock::Now(), "");
}

}  // namespace game
