#pragma once
// What the unit base and the troops report to the bookkeeping of the battle scenes whose
// components come with later subsystems: the single-player set-up (rewards, event stages), the
// multiplayer set-up, the attack waves on the home base with their finish zone, and the tutorial
// controller.
// They are found by their registered type names, and their fields and operations reached by name,
// as scene data reaches them, so combat needs none of their headers. While such a component (or
// the field or operation named) is missing, a report does nothing. The attack controller, which
// the troops use all the time, is reached through its own header instead.
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/object.h"
#include "engine/services/json.h"

namespace engine {
class Component;
}

namespace game::battle_reports {

// The first active component of that registered type in the loaded scenes, or nullptr.
engine::Component* FindComponent(std::string_view typeName);
// The component of that type on the object of that name, or nullptr.
engine::Component* FindComponentOn(std::string_view objectName, std::string_view typeName);

// A field of a registered component in its saved form; nothing when the component or the field
// is missing.
std::optional<engine::Json> ReadField(engine::Component* component, const std::string& name);

// Calls an operation without arguments; false when the component lacks it.
bool Call(engine::Component* component, std::string_view operation);

// A destroyed building's share of the base's value: adds the entry at rewardIndex of the
// component's towerPercentageReward to its destroyedTowersValue, then calls its UpdateReward.
void AddDestroyedTowerShare(engine::Component* setUp, int rewardIndex);
// Adds one to destroyedStageTowers of the set-up's event-stage manager, when it holds one.
void CountDestroyedStageTower(engine::Component* setUp);
// The tutorial lesson that a battle event advances: the controller is looked up when `controller`
// is unset and the lesson called by its name. When the scene has no controller (or it lacks the
// lesson), the fault `missingError` is logged, once per scene however often the event recurs.
void ContinueTutorial(engine::Ref<engine::Component>& controller, std::string_view lesson, const char* missingError);
// True the first time `id` is asked about while the scene now active is shown, false after.
bool FirstTimeInScene(std::string_view id);

// An attacker of a wave on the home base was removed: unless the finish zone has been won
// (winOnMainScene), BaseAttacks.EnemyDestroyed on the object "BaseAttacksManager". Needs the
// finish zone to exist.
void AttackerRemovedOnHomeBase();

}  // namespace game::battle_reports
