/*
 * Pulses an emission colour from the game time and a speed drawn once at start, so mines with
 * different draws drift out of step.
 */
#include "game/combat/special/mine_emission.h"

#include "engine/math/mathf.h"
#include "engine/object/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/services/random.h"
#include "engine/time/time.h"

namespace game {

void MineEmission::Fields(engine::FieldList<MineEmission>& f) {
  REDOUBT_FIELD(f, floor);
  REDOUBT_FIELD(f, ceiling);
  REDOUBT_FIELD(f, minSpeed);
  REDOUBT_FIELD(f, maxSpeed);
}

void MineEmission::Start() {
  myRenderer = GetComponent<engine::Renderer>();
  mat = myRenderer ? myRenderer->material() : nullptr;
  randomSpeed = engine::Random::Range(minSpeed, maxSpeed);
}

void MineEmission::Update() {
  if (!myRenderer) return;
  mat = myRenderer->material();
  // PingPong runs from 0 to 1 and back; halfway, with floor 0.1 and ceiling 3, v is 0.1 + 2.9 ×
  // 0.5 = 1.55.
  const float v = engine::Mathf::Lerp(floor, ceiling, engine::Mathf::PingPong(randomSpeed * engine::Time::time(), 1));
  newCol = (engine::Color::white() * v).gamma();
  mat->SetColor("_EmissionColor", newCol);
}

REDOUBT_COMPONENT(MineEmission)

}  // namespace game
