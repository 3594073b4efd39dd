/*
 * Links the units to the tutorial and the home base's attack wave, and lets a component's field be
 * read by name. Callers keep the tutorial reference themselves, while the once-per-scene memory
 * for messages is shared by the whole program.
 */
#include "game/combat/units/battle_reports.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/combat/units/home_wave.h"
#include "game/combat/units/tutorial_links.h"

namespace game::battle_reports {
std::optional<engine::Json> ReadField(engine::Component* c, const std::string& name) {
  const engine::TypeInfo* type = c ? c->typeInfo() : nullptr;
  const engine::TypeInfo* owner = nullptr;
  // The field may be declared by a base type. FindField also hands back that owner, whose self
  // turns the component pointer into the one the field's writer expects.
  const engine::FieldInfo* field = type ? type->FindField(name, &owner) : nullptr;
  if (!field) return std::nullopt;
  engine::SaveContext ctx;
  return field->write(owner->self(c), ctx);
}

// Keeps one scene handle per id, the last it was asked in. An id first seen under handle 3 gives
// true, then false until the active handle differs; with no active scene the handle counts as 0.
bool FirstTimeInScene(std::string_view id) {
  // Scene handles are never reused in a run, so a scene loaded again counts as a new one.
  static std::map<std::string, int, std::less<>> loggedIn;
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  const int handle = scene ? scene->handle() : 0;
  auto [entry, added] = loggedIn.try_emplace(std::string(id), handle);
  if (added) return true;
  if (entry->second == handle) return false;
  entry->second = handle;
  return true;
}

void ContinueTutorial(engine::Ref<engine::Component>& controller, void (TutorialLessons::*lesson)(),
                      const char* missingError) {
  if (!controller) controller = dynamic_cast<engine::Component*>(TutorialLessons::InScene());
  if (auto* lessons = dynamic_cast<TutorialLessons*>(controller.get())) return (lessons->*lesson)();
  // The message text doubles as the id, so two different messages are each logged once in the same
  // scene.
  if (FirstTimeInScene(missingError)) engine::LogException(engine::GameError(missingError));
}

void AttackerRemovedOnHomeBase() {
  if (HomeWave* wave = HomeWave::OnHomeBase()) wave->AttackerRemoved();
}

}  // namespace game::battle_reports
