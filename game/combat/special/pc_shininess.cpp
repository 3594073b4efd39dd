/*
 * Hides one child object at start and pulses a material value each frame, and a missing child or
 * renderer skips only its own step.
 */
#include "game/combat/special/pc_shininess.h"

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/services/log.h"
#include "engine/time/time.h"

namespace game {

void PCShininess::Fields(engine::FieldList<PCShininess>&) {}

void PCShininess::Start() {
  rend = GetComponent<engine::Renderer>();
  // The child is chosen by position, not by name, so reordering the model's children changes which
  // one is hidden.
  if (!transform()->children().empty()) glass = transform()->children().front()->gameObject();
  if (glass) {
    glass->SetActive(false);
  } else {
    engine::LogWarning(
        "Some models don't have Glass as a child of the Fuel Cell. It cannot be turned off for mobile platform. "
        "Skipping...");
  }
}

void PCShininess::Update() {
  // The value is 5 at 0.5 s, 10 at 1 s and 5 again at 1.5 s.
  if (rend) rend->material()->SetFloat("_EmissionStrength", engine::Mathf::PingPong(engine::Time::time() * 10, 10));
}

REDOUBT_COMPONENT(PCShininess)

}  // namespace game
