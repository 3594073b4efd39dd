#pragma once
// The home scene's pick-and-move controller, on the main camera's object beside the touch camera.
// The touch camera's picking (engine/platform/touch_picking.h) recognises taps and drags; this
// answers its events with the game's rules. It stores nothing: a moved building reaches the record
// through the home scene's save.
//
// A tap on a building (OnPickableTransformSelected):
// - The pub ("Pub"): selected but not movable, the heroes menu opens; letting it go changes
//   nothing (isSelected stays set), the next tap on another building selects that one.
// - The building already selected, or any building while an attack wave runs: nothing.
// - "Teleport" / "Titanium Mine" with room in the coin / titanium storage and the collect icon
//   fully shown (BuildingUI.cg alpha 1): collects, without a camera flight, and selects nothing.
// - Else the building is selected for moving: startPos is taken, a 0.25 s pop (scale
//   1 + 0.2 sin(4 pi t), game time), the build grid, the arrow marker (a child of the building)
//   and the range indicators shown, the command panel filled, snapping on (a Mine moves freely),
//   and the plate coloured: deskValidColor when the spot suits (RayToGround.CheckGround while
//   moving) and nothing stands too close (OnObject), else deskInvalidColor. Each move recolours it
//   and re-applies the scene's Energy Booster.
// A drag of it hides the command panel (kept filled); the drag's end slides it in again. Letting it
// go (OnPickableTransformDeselected, also called by others with `go` before they change the scene)
// checks the spot as a drop (a Mine takes its path's height): unsuitable or too close, the
// building goes back to startPos. Then grid, marker and ranges are hidden, the panel cleared.
// While dragged, a pointer within 60 px of a screen edge moves the camera 0.5 per frame towards
// that side's camera bound (x first, then z), not scaled by frame time.
//
// Faults it guards against: the selection is a weak handle (a destroyed building is let go, and
// the arrow marker is taken off it first so it is not destroyed with it); a home-scene save while a
// building is selected (the focus lost mid-drag) writes it at startPos unless its spot suits, as a
// drop would; a tap on the selected building keeps startPos.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "game/combat/towers/picked_building_link.h"

namespace engine {
class FocusCameraOnItem;
class GameObject;
class MobilePickingController;
class MobileTouchCamera;
class SpriteRenderer;
class Text;
class TouchInputController;
struct PickableSelection;
}  // namespace engine

namespace game {

class HomeWave;
class PubManager;
class SaveLoadManager;
class Upgrades;

class DemoController : public engine::Component, public PickedBuildingRelease {
 public:
  engine::Ref<Upgrades> upgrades;
  engine::Ref<HomeWave> baseAttacks;
  engine::Ref<engine::Component> territoryScript;  // the campaign map
  engine::Ref<PubManager> pubManager;              // the heroes menu a pub tap opens
  bool isSelected = false;
  engine::Ref<engine::GameObject> arrows;    // from the tower pool
  engine::Ref<engine::SpriteRenderer> desk;  // the plate, from the tower pool
  engine::Ref<engine::GameObject> go;        // the selected object
  engine::Ref<engine::GameObject> grid;      // the scenery's build-grid display, found when needed
  bool dragStart = false;                    // the selected building is being moved
  engine::Vector3 startPos;                  // where it stood when selected
  engine::Ref<engine::GameObject> selectedPickableTransform;
  engine::Ref<engine::Text> textInfo;
  float introTextOnScreenTime = 5;
  engine::Coroutine hideInfoTextRoutine;
  engine::Color deskValidColor{0, 1, 0, 0.6f}, deskInvalidColor{1, 0, 0, 0.6f};

  static void Fields(engine::FieldList<DemoController>& f);
  static void Methods(engine::MethodList<DemoController>& m);

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // ---- the picking's events ----
  void OnPickableTransformSelected(engine::GameObject* building);
  void OnPickableTransformSelectedExtended(const engine::PickableSelection& selection);
  void OnPickableTransformDeselected(engine::GameObject* building);
  // The tower pool's request before it parks its free buildings: the selected one is deselected.
  void ReleasePickedBuilding() override;
  void OnPickableTransformMoveStarted(engine::GameObject* building);
  void OnPickableTransformMoved(engine::GameObject* building);
  void OnDragStop();
  void OnPickItem(engine::GameObject* picked);
  void OnPickItem2D(engine::GameObject* picked);
  void ShowInfoText(const std::string& text, float seconds);

  // The plate's colour for the building where it stands now (while moving).
  void ColourDesk(engine::GameObject* building);
  // Before a save: a selected building on an unsuitable spot goes back to startPos; on a suitable
  // one it is placed as a drop would place it.
  void SettleSelectedForSave();

  // ---- camera settings for scene controls (demo_controller_camera.cpp) ----
  void SetCameraModeOrtho();
  void SetCameraModePerspective();
  void SetCameraModePerspectiveTranslation();
  void ResetCamPosition(float distance);
  void SetSnapAngleStraight();
  void SetSnapAngleDiagonal();
  void ToggleCamAngle(bool straight);
  void SetSnappingEnabled(bool enabled);
  void SetRotationEnabled(bool enabled);
  void SetTiltEnabled(bool enabled);
  void ToggleObjectActive(engine::GameObject* target);
  void SetInputOnLockedArea();

  engine::MobilePickingController* picking() const;
  engine::MobileTouchCamera* touchCamera() const;

 private:
  bool SelectionMovable() const;
  void SelectForMoving(engine::GameObject* building);
  // Collects a producer's store when its storage has room and its collect icon shows.
  bool CollectOnTap(engine::GameObject* building);
  void ShowGrid(bool show);
  SaveLoadManager* Manager() const;
  engine::Routine HideInfoText(float seconds);

  engine::Ref<engine::MobileTouchCamera> touchCamera_;
  engine::Ref<engine::MobilePickingController> picking_;
  engine::Ref<engine::FocusCameraOnItem> focus_;
  engine::Ref<engine::TouchInputController> input_;
  engine::Coroutine popRoutine_;
};

}  // namespace game
