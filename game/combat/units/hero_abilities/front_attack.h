#pragma once
// The moving front of an effect, which the frosty napalm rides. When made its pivot becomes the
// child "NapalmSpawnPoint" of the object tagged "Hero" (the template's own stays without one).
//
// PrepeareAttack(target): in the moving mode (effectWithAnimation off) the front leaves its parent,
// stands at the pivot, looks along the level direction to the target (× startRotation when playPS)
// and StartMove runs: every frame randomTimer grows, startSpeed is multiplied by drug and the front
// moves forward by startSpeed × the frame time, leaving a crater (when set) each spawnRate of
// distance, scattered by ±positionOffset × randomTimer × 2 and, with changeScale, grown by
// 2 × randomTimer, removed after its particle system's duration (its own or its first child's; 3 s
// without one); after spawnDuration it goes back under the pivot. With effectWithAnimation it
// stays where it is and MeshEffect runs: ps plays (playPS), and after delay every animator of anim
// gets the trigger "Attack".
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "engine/object/template_ref.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class FrontAttack : public engine::Component {
 public:
  engine::Ref<engine::Transform> pivot;
  engine::Vector3 startRotation;  // Euler angles, degrees
  float speed = 15;               // units per second at the start
  float drug = 1;                 // applied to the speed once per frame
  engine::TemplateRef craterTemplate;
  engine::Ref<engine::ParticleSystem> ps;
  bool playPS = false;
  float spawnRate = 1;      // distance between craters
  float spawnDuration = 1;  // seconds the front travels
  float positionOffset = 0;
  bool changeScale = false;
  float randomTimer = 0;
  float attackingTimer = 0;
  float startSpeed = 0;
  engine::Vector3 stepPosition;
  bool effectWithAnimation = false;
  std::vector<engine::Ref<engine::Animator>> anim;
  float delay = 0;  // seconds
  bool playMeshEffect = false;

  static void Fields(engine::FieldList<FrontAttack>& f);

  void PrepeareAttack(engine::Vector3 target);

  void Awake() override;
  void Update() override;

 private:
  engine::Routine StartMove();
  engine::Routine MeshEffect();
  void LeaveCrater();
};

}  // namespace game
