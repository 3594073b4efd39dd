#pragma once
// The one place where building objects are made, on the object named "TowerModelManager". It
// outlives scene loads, a single instance (i): a second copy destroys its own object when it
// wakes; either way its arrow marker starts switched off.
//
// InstantiateTowerWithProperModel(kind, level, upgrading) hands out a building carrying the model
// for its level, or nothing (lastRefusal tells why). The template of a kind: TELEPORT entry 0 of
// towerTemplates, TOWER1 to TOWER6 their value + 1, every other kind its own value.
// - Outside the pool (any scene but "MainScene", or an attack wave running there): a fresh object
//   at height 0 (x and z of the template), not pooled and not kept across loads.
// - In the pool: refused when the kind's allowedNumberOfTowers objects are in use and shown
//   (LimitReached). Else the first free entry in pool order of that kind and Level whose Tower's
//   upgrading passes the filter (0 only not upgrading, 1 only upgrading, -1 either, anything else
//   nothing) is switched on, marked in use, its lights switched off, and an upgrading one makes
//   SaveLoadManager.refreshUpgrade set; its model stays. With none free, a new pooled object (at
//   the template's position, kept across loads) is made only on the home territory or before the
//   home scene took over the online identity (SaveLoadManager.initializedUserID); otherwise
//   NoFreeObject.
// A kind outside TOWER_TYPES, a negative level, or a kind past the end of towerTemplates,
// allowedNumberOfTowers or the model thresholds is logged with its id and hands out nothing.
//
// Models: TowerModelToShow gives, with thresholds t of the kind and n = level + 1, 0 for n < t[0],
// 1 for n < t[1], 2 for n < t[2], else 3; 0 for the kinds with one model; -1 (logged) for no kind.
// WillChangeModelIfUpg(kind, L) is true when an entry of t equals L + 1. ActivateProperModel puts
// model child number m (Tower.towerModels) under the building at the template's own offset and,
// for TOWER1 to TOWER6, binds Tower.movingBody to its "Top" and Tower.shotSpawn to "Top/ShotSpawn";
// in the pool it does nothing when the entry already shows m, else replaces the entry's Model.
// Allowed m: 0 to 3 for TOWER1 to TOWER6 and TELEPORT, 0 for the others; others are logged.
//
// The walks (UnSetAllTowers, DeactivateAllUnSetTowers parking free entries switched on at height
// -50 with x and z kept, DeactivateAllTowers switching every switched-on entry off) first drop
// entries whose object is gone, and walk a copy. DeactivateAllUnSetTowers first lets the
// pick-and-move controller deselect a picked building (PickedBuildingRelease). Code that destroys
// a pooled building itself removes it first (RemoveFromPool).
//
// TowerTerrainPopUpAnim drops a building just built or placed from height 50 onto the ground once
// the camera has flown to it; in the home scene the map button (SaveLoadManager.mapBtn) is not
// interactable while it falls, and is again when it lands or is gone.
#include <utility>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"
#include "game/combat/towers/tower_types.h"
#include "game/combat/towers/value_of_tower.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class RayToGround;
class SaveLoadManager;
class Tower;

class TowerModelManager : public engine::Component {
 public:
  enum class Refusal { None, UnknownKind, OutsideTables, LimitReached, NoFreeObject, NoTemplate };

  std::vector<engine::TemplateRef> towerTemplates;
  std::vector<int> teleportSwitchModelValues, sniperSwitchModelValues, cannonSwitchModelValues,
      machineGunSwitchModelValues, howitzerSwitchModelValues, thunderSwitchModelValues, laserSwitchModelValues;
  engine::Ref<engine::GameObject> arrows;
  engine::Ref<RayToGround> rayToGroundHelper;
  engine::Ref<engine::SpriteRenderer> desk;
  bool dontDestroy = false;
  // The pool, in insertion order.
  std::vector<std::pair<engine::Ref<engine::GameObject>, ValueOfTower>> PlayersTowerDic;
  engine::Ref<SaveLoadManager> saveLoadManager;
  std::vector<int> allowedNumberOfTowers;
  Refusal lastRefusal = Refusal::None;  // why the last request handed out nothing

  static engine::Ref<TowerModelManager> i;

  static void Fields(engine::FieldList<TowerModelManager>& f);
  static void Methods(engine::MethodList<TowerModelManager>& m);

  engine::GameObject* InstantiateTowerWithProperModel(TOWER_TYPES kind, int level, int upgrading);
  int TowerModelToShow(TOWER_TYPES kind, int level) const;
  bool WillChangeModelIfUpg(TOWER_TYPES kind, int level) const;
  void ActivateProperModel(engine::GameObject* building, int model);
  void TowerUpgraded(TOWER_TYPES kind, int level);
  void TowerUpgradedWithoutBuilding(TOWER_TYPES kind, int level);
  bool IsAllowedToBeBuild(TOWER_TYPES kind) const;
  void UnSetAllTowers();
  void DeactivateAllUnSetTowers();
  void DeactivateAllTowers();
  engine::Routine TowerTerrainPopUpAnim(engine::GameObject* building);
  void DontDestroyArrows();
  void DeactivateAllTowerModels(Tower* tower);

  // The pool's entry of the object, or nullptr.
  ValueOfTower* EntryOf(const engine::GameObject* building);
  void RemoveFromPool(const engine::GameObject* building);
  // The pool rules apply: the active scene is "MainScene" and no attack wave runs.
  static bool InPool();

  void Awake() override;

  static void ResetForTests();

 private:
  const engine::TemplateRef* TemplateOf(TOWER_TYPES kind, bool pool) const;
  const std::vector<int>* Thresholds(TOWER_TYPES kind) const;
  int ModelFor(TOWER_TYPES kind, int level) const;
  void DropGoneEntries();
  engine::GameObject* TakeFromPool(TOWER_TYPES kind, int level, int upgrading);
};

}  // namespace game
