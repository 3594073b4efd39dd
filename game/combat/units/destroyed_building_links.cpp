#include "game/combat/units/destroyed_building_links.h"

#include <algorithm>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace game {

namespace {

// Every implementer alive, in the order they were made.
std::vector<DestroyedBuildingReports*>& Made() {
  static auto* made = new std::vector<DestroyedBuildingReports*>();
  return *made;
}

}  // namespace

DestroyedBuildingReports::DestroyedBuildingReports(engine::Component* self) : self_(self) { Made().push_back(this); }

DestroyedBuildingReports::~DestroyedBuildingReports() {
  auto& made = Made();
  made.erase(std::find(made.begin(), made.end(), this));
}

namespace {

// Where the engine's look-ups would see the implementer: on an active object of a loaded scene,
// neither being destroyed.
bool Findable(engine::Component* c) {
  engine::GameObject* go = c ? c->gameObject() : nullptr;
  if (!go || !go->activeInHierarchy() || go->isDestroying() || c->isDestroying()) return false;
  const engine::Scene* scene = go->scene();
  return scene && scene->isLoaded();
}

}  // namespace

DestroyedBuildingReports* DestroyedBuildingReports::InScene() {
  DestroyedBuildingReports* only = nullptr;
  for (DestroyedBuildingReports* r : Made()) {
    if (!Findable(r->self_)) continue;
    // Of several, the first in scene order is the one the search by type finds.
    if (only) return engine::GameObject::FindObjectOfType<DestroyedBuildingReports>();
    only = r;
  }
  return only;
}

DestroyedBuildingReports* DestroyedBuildingReports::OnObjectNamed(std::string_view name) {
  DestroyedBuildingReports* only = nullptr;
  for (DestroyedBuildingReports* r : Made()) {
    if (!Findable(r->self_) || r->self_->gameObject()->name() != name) continue;
    if (only) {
      engine::GameObject* holder = engine::GameObject::Find(name);
      return holder ? holder->GetComponent<DestroyedBuildingReports>() : nullptr;
    }
    only = r;
  }
  return only;
}

}  // namespace game
