#pragma once
// A power cell that glows: every frame its material's "_EmissionStrength" ping-pongs between 0 and
// 10 at ten units per second of game time. Its glass (the first child) is hidden when it starts;
// a model without one is warned about and glows all the same.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace game {

class PCShininess : public engine::Component {
 public:
  engine::Ref<engine::Renderer> rend;
  engine::Ref<engine::GameObject> glass;

  static void Fields(engine::FieldList<PCShininess>& f);
  void Start() override;
  void Update() override;
};

}  // namespace game
