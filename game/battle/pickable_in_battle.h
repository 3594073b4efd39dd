#pragma once
// Touch picking in the two attack scenes, shared by PickableOnEnemyTerritory and its multiplayer
// twin PickableOnMultiEnemyTerritory. At start it takes the touch camera, its touch input and its
// picking from the main camera's object, the attack control and the artillery from the scene,
// each only when the scene data left it empty, and listens to the picking's events itself (the
// engine's scene-bound calls carry no object, so scene data does not bind them).
//
// - A tap on a tower (not a Mine, never an object tagged "Pub"), unless the hero is selected for
//   orders or the pointer is over the UI: with the flare on (and the artillery off) the tower is
//   flared; when it is not the tower already shown and neither the flare nor the artillery is on,
//   its BuildingUI shows "<display name> <text of lvl><level + 1>", "<text of health><health of
//   its level>", "<text of damage><damage of its level>", its state panel and every range ring.
//   The tower becomes selectedPickableTransform. Letting it go hides them and clears it.
// - Flaring a tower: the marker from attackMarker as a child of the tower, destroyed 2 s later (a
//   second flare replaces it at once); a frame later each troop kind's m nearest live troops (m =
//   maxNumOfAttackers of the kind's last live troop at the flare) are offered the tower as their
//   new target; troops lost meanwhile, or marked for destruction, are skipped.
// - The flare button (ChangeFlareState) toggles flareActive, records it (BattleRecording::FlareActive),
//   leaves hero-order mode when switched on and paints the button grey (lerp 0) when switched off.
//   While on, the button's four state colours blink between disabledColor and activeColor once a
//   second, and a release of the pointer that is not over the UI and ends no camera drag shows
//   "flareWarning" in red one frame later when no tower got selected. Entering hero-order mode
//   switches the flare and the artillery off.
// - A tap on the ground (not over the UI) sends the hero, when one lives and is selected for
//   orders, through the attack control's heroInput, when HeroMayWalk() allows it.
// The selection is a weak handle; a destroyed tower is simply no longer selected.
#include <map>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "engine/object/template_ref.h"
#include "engine/ui/selectable.h"
#include "game/combat/units/troop_types.h"

namespace engine {
class Button;
class GameObject;
class MobilePickingController;
class MobileTouchCamera;
class TouchInputController;
struct RaycastHit;
}  // namespace engine

namespace game {

class Artillery;
class InstantiateWarrior;
class LanguageManager;
class BattleRecording;
class Tower;
class Warrior;
class WarningText;

class PickableInBattle : public engine::Component {
 public:
  static constexpr float kMarkerSeconds = 2;

  engine::Ref<WarningText> warningText;
  engine::Ref<engine::MobileTouchCamera> touchCamera;
  engine::Ref<engine::TouchInputController> touchInput;
  engine::Ref<engine::MobilePickingController> pickingController;
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<InstantiateWarrior> instantiateWarrior;
  engine::Ref<Artillery> artillery;
  engine::TemplateRef attackMarker;
  engine::Ref<engine::GameObject> markerInstance;
  engine::Ref<engine::GameObject> selectedPickableTransform;
  std::map<TROOP_TYPES, int> maxNumAttack;
  std::map<TROOP_TYPES, std::vector<engine::Ref<Warrior>>> attackersOfType;
  engine::Ref<Tower> towerForAttack;
  engine::Ref<engine::Button> flareBtn;
  engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color activeColor{1, 1, 1, 1};
  engine::ColorBlock cb;
  float lerp = 0;
  engine::Color lerpColor;
  bool flareActive = false;

  static void Fields(engine::FieldList<PickableInBattle>& f);
  static void Methods(engine::MethodList<PickableInBattle>& m);

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // ---- the picking's events ----
  virtual void OnPickableTransformSelectedEnemy(engine::GameObject* pickableTransform);
  virtual void OnPickableTransformDeselectedEnemy(engine::GameObject* pickableTransform);
  // A tap on a point that is not pickable.
  void OnPickItem(const engine::RaycastHit& hitInfo);
  virtual void OnPickableTransformForAttack(engine::GameObject* pickableTransform);

  // The flare button's action.
  void ChangeFlareState();

  // The display name of a building object name ("Tower 1" -> "Sniper"); "Error" for any other.
  static std::string TowerToName(const std::string& towerName);
  // A UI raycast at the pointer position hits something.
  static bool IsPointerOverUIObject();

  engine::Routine ChangeAttack();
  engine::Routine CheckToShowWarning();

 protected:
  // The recorder of this scene (nullptr when none).
  virtual BattleRecording* Recorder() const = 0;
  // Whether a ground tap may send the selected hero now.
  virtual bool HeroMayWalk() const = 0;
  // The first-attack tutorial's step on a newly tapped tower (single-player only).
  virtual void TutorialStep(engine::GameObject* /*tower*/) {}
  // What a twin does each frame before the flare's blink.
  virtual void BeforeFlare() {}
  // The attack-phase selection both twins run.
  void SelectDuringAttack(engine::GameObject* pickableTransform);
  // Shows the tower's information on its BuildingUI.
  void ShowTowerInformation(engine::GameObject* pickableTransform, const Tower& tower);
  void ShowStateAndRanges(engine::GameObject* pickableTransform, bool show);
  static void ShowRanges(engine::GameObject* pickableTransform, bool show);
  // A hero was brought and still lives.
  bool HeroAlive() const;
  bool HeroOrderMode() const;
  bool ArtilleryOn() const;
  void PaintFlareButton(engine::Color color);
  std::string Text(const std::string& key) const;

 private:
  void FindCameraParts();
  // The camera is dragging, or was on the last frame (its drag may end on the release frame
  // before this component's turn).
  bool CameraDragged() const;

  bool cameraWasDragging_ = false;
};

}  // namespace game
