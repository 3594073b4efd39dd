// The enemy base of "EnemyScene", built from the player's copy of its base file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "game/battle/set_up_enemy_scene.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/special/mine_script.h"
#include "game/combat/towers/building_recorder.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

namespace {

constexpr int kAnyUpgrading = -1;

void LogUnsupported() { engine::LogException(engine::GameError("8FHwRfltdM - This tower type is not supported.")); }

}  // namespace

std::optional<engine::Json> SetUpEnemyScene::Load() const {
  if (filePath.empty() || !engine::Files::Exists(filePath)) {
    engine::LogException(engine::GameError("JlYHAd2lCf - Saved Game not exists."));
    return std::nullopt;
  }
  std::string error;
  std::optional<engine::Json> base = engine::ReadJsonFile(filePath, &error);
  // Valid JSON of another kind, such as a list, parses without an error, so the text for the log
  // is supplied here.
  if (base && !base->is_object()) error = filePath + ": not a JSON object";
  if (!base || !base->is_object()) {
    engine::LogException(
        engine::GameError("Bw5tNe9KdR - The enemy base file cannot be read (" + error + "); no tower is built."));
    return std::nullopt;
  }
  return base;
}

void SetUpEnemyScene::CreateScene() {
  // Tested here as well as in Load, so that a missing file is logged once with this message and
  // not with Load's.
  if (filePath.empty() || !engine::Files::Exists(filePath)) {
    engine::LogException(engine::GameError("GyJWoAxRw3 - No such file avaiable."));
    return;
  }
  const std::optional<engine::Json> base = Load();
  if (!base) return;
  auto towers = base->find("towers");
  if (towers == base->end() || !towers->is_array()) {
    engine::LogException(engine::GameError("Bw5tNe9KdR - The enemy base file " + filePath +
                                           " has no list \"towers\"; no tower is built."));
    return;
  }
  // The result is ignored on purpose of the loop: a record that is skipped does not stop the ones
  // after it.
  for (const engine::Json& record : *towers) BuildTower(record);
  // Done after the loop because the booster's record may stand before those of other towers; only
  // now is towersInScene complete. If the file holds several boosters, the last one built is used.
  if (EnergyBoosterScript* booster = energyBoosterScript.get()) {
    booster->helperTowers = towersInScene;
    booster->SetBoosterToTowers();
  }
}

bool SetUpEnemyScene::BuildTower(const engine::Json& record) {
  if (!record.is_object()) {
    engine::LogException(engine::GameError("Bw5tNe9KdR - A tower of the enemy base file " + filePath +
                                           " is not an object; it is skipped."));
    return false;
  }
  auto typeValue = record.find("towerType");
  // A missing or non-numeric type becomes -1, which the range test below turns away.
  const int64_t type = typeValue != record.end() && typeValue->is_number() ? engine::JsonToInt64(*typeValue, -1) : -1;
  // The range is tested before the cast, so RewardIndexOf is asked only about numbers from 0 to
  // TOWER10. A kind it answers with a negative index has no share and is treated as unsupported.
  const int shareIndex =
      type >= 0 && type <= int64_t(TOWER_TYPES::TOWER10) ? Tower::RewardIndexOf(TOWER_TYPES(type)) : -1;
  if (shareIndex < 0) {
    LogUnsupported();
    return false;
  }
  const TOWER_TYPES kind = TOWER_TYPES(type);
  // The pool wants a level of its tables; the tower's own level setter then keeps it in its table.
  const int level =
      int(std::clamp<int64_t>(engine::JsonToInt64(record.value("level", engine::Json()), 0), 0, INT32_MAX));
  engine::GameObject* building =
      towerModelManager ? towerModelManager->InstantiateTowerWithProperModel(kind, level, kAnyUpgrading) : nullptr;
  if (!building) {
    engine::LogException(engine::GameError("Pf4xJa6UcM - The tower pool handed out no building of type " +
                                           std::to_string(type) + "; it is left out of the base."));
    return false;
  }
  // A kind beyond the end of the table is still built, but it counts 0 towards the total.
  const float share = size_t(shareIndex) < towerPercentageReward.size() ? towerPercentageReward[size_t(shareIndex)] : 0;
  // One NaN would stay in the sum for good and spoil the division that gives the destroyed share.
  // Shares of 0.25 and 0.5 add up to 0.75, and a non-finite third leaves it there. The sum grows
  // only once a building exists, so skipped records do not weigh on the reward.
  if (std::isfinite(share)) totalTowersValue += share;
  const RecordingParts parts = HandRecorder(building, kind, replayLog.get());
  if (parts.mine) parts.mine->StartOfBattle();
  // Kept for CreateScene, which links the booster to the towers after the last record.
  if (parts.energyBooster) energyBoosterScript = parts.energyBooster;
  // The pool was given only the kind and level; the tower now reads the whole record itself.
  if (Tower* tower = building->GetComponent<Tower>()) tower->Deserialize(record);
  towersInScene.push_back(building);
  return true;
}

}  // namespace game
