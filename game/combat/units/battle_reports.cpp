#include "game/combat/units/battle_reports.h"

#include <map>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/json.h"
#include "engine/services/log.h"

namespace game::battle_reports {
std::optional<engine::Json> ReadField(engine::Component* c, const std::string& name) {
  const engine::TypeInfo* type = c ? c->typeInfo() : nullptr;
  const engine::TypeInfo* owner = nullptr;
  const engine::FieldInfo* field = type ? type->FindField(name, &owner) : nullptr;
  if (!field) return std::nullopt;
  engine::SaveContext ctx;
  return field->write(owner->self(c), ctx);
}

namespace {

// A field of a registered component, written through its saved form.
bool WriteField(engine::Component* c, const std::string& name, const engine::Json& value) {
  const engine::TypeInfo* type = c ? c->typeInfo() : nullptr;
  const engine::TypeInfo* owner = nullptr;
  const engine::FieldInfo* field = type ? type->FindField(name, &owner) : nullptr;
  if (!field) return false;
  engine::LoadContext ctx;
  field->read(owner->self(c), value, ctx);
  ctx.ResolveAll();
  return true;
}

}  // namespace

engine::Component* FindComponent(std::string_view typeName) {
  for (engine::GameObject* go : engine::GameObject::AllObjects(false))
    if (engine::Component* c = go->GetComponentByTypeName(typeName)) return c;
  return nullptr;
}

engine::Component* FindComponentOn(std::string_view objectName, std::string_view typeName) {
  engine::GameObject* go = engine::GameObject::Find(objectName);
  return go ? go->GetComponentByTypeName(typeName) : nullptr;
}

bool Call(engine::Component* component, std::string_view operation) {
  const engine::TypeInfo* type = component ? component->typeInfo() : nullptr;
  if (!type || !type->FindMethod(std::string(operation))) return false;
  return engine::TypeRegistry::CallMethod(component, std::string(operation));
}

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

void ContinueTutorial(engine::Ref<engine::Component>& controller, std::string_view lesson, const char* missingError) {
  if (!controller) controller = FindComponent("TutorialController");
  if (Call(controller.get(), lesson)) return;
  if (FirstTimeInScene(missingError)) engine::LogException(engine::GameError(missingError));
}

void AddDestroyedTowerShare(engine::Component* setUp, int rewardIndex) {
  if (!setUp || rewardIndex < 0) return;
  const std::optional<engine::Json> shares = ReadField(setUp, "towerPercentageReward");
  const std::optional<engine::Json> value = ReadField(setUp, "destroyedTowersValue");
  if (!shares || !shares->is_array() || size_t(rewardIndex) >= shares->size() || !value) return;
  const double share = engine::JsonToDouble((*shares)[size_t(rewardIndex)], 0);
  WriteField(setUp, "destroyedTowersValue", engine::JsonToDouble(*value, 0) + share);
  Call(setUp, "UpdateReward");
}

void CountDestroyedStageTower(engine::Component* setUp) {
  const std::optional<engine::Json> ref = ReadField(setUp, "eventStageManager");
  if (!ref || ref->is_null()) return;
  engine::Component* manager = FindComponent("EventStageManager");
  const std::optional<engine::Json> count = ReadField(manager, "destroyedStageTowers");
  if (count) WriteField(manager, "destroyedStageTowers", engine::JsonToInt64(*count, 0) + 1);
}

void AttackerRemovedOnHomeBase() {
  engine::Component* zone = FindComponent("EnemyFinishZone");
  if (!zone) return;
  const std::optional<engine::Json> won = ReadField(zone, "winOnMainScene");
  if (won && won->is_boolean() && won->get<bool>()) return;
  Call(FindComponentOn("BaseAttacksManager", "BaseAttacks"), "EnemyDestroyed");
}

}  // namespace game::battle_reports
