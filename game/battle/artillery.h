#pragma once
// The artillery, on "ArtilleryManager": its level and tables (ArtilleryLevel, which the troop factory
// and the troop upgrades read and raise), its "ArtilleryBombLevel" save section
//   {"ArtilleryBombLevel": the stored level, from 0}
// (a section without a usable level is logged and the level stays), and in the two battle scenes
// the bombs that the player fires at the ground, one per tap.
//
// - When a scene starts: the controller's abilityUsedCount = 0; in "EnemyScene" and
//   "MultiplayerEnemyScene" cb = the artillery button's colours.
// - Button(): artilleryOn flips. Off: the button's normal, highlighted, pressed and selected
//   colours become disabledColor and lerp = 0. On: the hero is no longer selected for orders.
// - Every frame while on: the button blinks (lerp = 2 × PingPong(game time, 0.5), those four
//   colours = the blend of disabledColor and activeColor at lerp). Then, unless the pointer is over
//   the UI: while the pointer is held, canShoot = the touch camera is not dragging (not while a
//   tutorial of "EnemyScene" plays: there the first attack's picking of its marked tower sets it);
//   on its release the firing routine starts.
// - SendOutArtillery: unless canShoot, nothing. A ray from the main camera through the pointer, up
//   to 1000 units against layer 8 (the ground), must hit, a bomb must be left, and BallisticVel
//   must give a launch speed; otherwise no shot and nothing spent. Then a marker at the hit point,
//   the controller's FirstTroopSend, one bomb fewer, CheckButtonStatus, abilityUsedCount + 1; the
//   bomb leaves the artillery's position with that velocity, is recorded, and is removed 10 s later
//   if it still exists.
// - BallisticVel(target, angle): the shared arc (game/combat/weapons/ballistic_vel.h) from this object's
//   position; nothing when no real launch speed reaches the target.
// Levels outside a table read its nearest entry; an empty table reads 0.
#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "engine/object/template_ref.h"
#include "engine/ui/selectable.h"
#include "game/combat/units/artillery_level.h"

namespace engine {
class Button;
class GameObject;
class MobileTouchCamera;
}  // namespace engine

namespace game {

class BattleRecording;
class InstantiateWarrior;

class Artillery : public ArtilleryLevel {
 public:
  engine::Ref<engine::MobileTouchCamera> touchCamera;
  engine::Ref<InstantiateWarrior> instantiateWarrior;
  engine::Ref<BattleRecording> replayLog;
  engine::TemplateRef artilleryBomb;
  engine::Ref<engine::Button> artilleryBtn;
  engine::TemplateRef artilleryMarker;
  // Markers of the bombs in flight, oldest first.
  std::vector<engine::Ref<engine::GameObject>> artilleryMarkerObjs;
  bool artilleryOn = false;
  float shootAngle = 45;  // degrees
  engine::Ref<engine::GameObject> ball;
  bool canShoot = false;
  engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color activeColor{1, 1, 1, 1};
  engine::ColorBlock cb;
  float lerp = 0;
  engine::Color lerpColor;

  static void Fields(engine::FieldList<Artillery>& f);
  static void Methods(engine::MethodList<Artillery>& m);
  // The artillery of "ArtilleryManager"; nullptr when none.
  static Artillery* InScene();

  std::optional<engine::Vector3> BallisticVel(engine::Vector3 target, float angle) const;

  void Start() override;
  void Update() override;
  void Button();
  engine::Routine SendOutArtillery();

  engine::Json Serialize() const;
  void Deserialize(const engine::Json& section);

 private:
  void PaintButton(engine::Color color);
};

}  // namespace game
