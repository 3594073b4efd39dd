#pragma once
// Touch picking in "MultiplayerEnemyScene" (the shared attack-phase behaviour:
// pickable_in_battle.h). Its own rules during the attack: the flare is recorded by the scene's
// recorder, a ground tap sends the hero in any mode, and a flare on the pub is ignored.
//
// After a won attack (EndOfAttack) the player places the garrison: a tap selects a building for
// moving (a 0.25 s pop, the build grid, the arrow marker as its child, the range rings, snapping
// unless it is a Mine, the plate green where it may stand, red where not; each move recolours the
// plate and re-applies the scene's Energy Booster). Letting it go drops it: on a spot where it may
// not stand it returns to startPos, where it was picked up. While it is dragged, a pointer within
// 60 px of a screen edge moves the camera at most 0.5 units per frame toward that side's boundary
// corner (x first, then z). Tapping the selected building again keeps startPos, so a drop after
// it still returns to where the building was picked up.
#include "engine/math/vector.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "game/battle/pickable_in_battle.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PickableOnMultiEnemyTerritory : public PickableInBattle {
 public:
  engine::Ref<engine::GameObject> go;  // the garrison building being handled
  bool isSelected = false;
  engine::Ref<engine::GameObject> arrows;    // from the tower pool
  engine::Ref<engine::SpriteRenderer> desk;  // the plate, from the tower pool
  bool attacking = true;
  engine::Ref<engine::GameObject> grid;  // the scenery's build grid, found when first needed
  bool dragStart = false;
  engine::Vector3 startPos;
  engine::Ref<engine::Camera> cam;
  engine::Color deskValidColor{0, 1, 0, 0.6f}, deskInvalidColor{1, 0, 0, 0.6f};

  static void Fields(engine::FieldList<PickableOnMultiEnemyTerritory>& f);
  static void Methods(engine::MethodList<PickableOnMultiEnemyTerritory>& m);

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Ends the attack phase: garrison placement starts.
  void EndOfAttack();

  void OnPickableTransformSelectedEnemy(engine::GameObject* pickableTransform) override;
  void OnPickableTransformDeselectedEnemy(engine::GameObject* pickableTransform) override;
  void OnPickableTransformForAttack(engine::GameObject* pickableTransform) override;
  void OnPickableTransformMoveStarted(engine::GameObject* pickableTransform);
  void OnPickableTransformMoved(engine::GameObject* pickableTransform);
  void OnPickableTransformMoveEnded(engine::Vector3 startPos, engine::GameObject* pickableTransform);
  engine::Routine AnimateScaleForSelection(engine::Ref<engine::GameObject> pickableTransform);

  // One edge-panning step for the pointer; whether it lies on the edge.
  void OnDragUpdateCall();
  bool IsMouseOnEdge() const;

 protected:
  BattleRecording* Recorder() const override;
  bool HeroMayWalk() const override { return true; }
  void BeforeFlare() override;

 private:
  void SelectForPlacing(engine::GameObject* building);
  bool MovingAllowed() const;
  void ColourDesk(engine::GameObject* building);
  void ShowGrid(bool show);

  engine::Coroutine popRoutine_;
};

}  // namespace game
