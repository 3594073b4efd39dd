#pragma once
// On each hero model: where the hero's shots leave (the muzzle).
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Transform;
}

namespace game {

class HeroModelRefHolder : public engine::Component {
 public:
  engine::Ref<engine::Transform> shotSpawn;

  static void Fields(engine::FieldList<HeroModelRefHolder>& f);
};

}  // namespace game
