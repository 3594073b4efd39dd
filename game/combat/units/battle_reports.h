#pragma once
// What the unit base, the troops and the bombs report to the bookkeeping of the battle scenes
// whose components come with later subsystems: the tutorial's lessons (TutorialLessons) and the
// attack waves on the home base (HomeWave), each through the small interface combat declares for
// it, so combat needs none of their headers. While such a component is missing, a report does
// nothing (a missing tutorial is logged). The replay's puppets, which have no code yet, are read
// by field name from their scene data.
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/object.h"
#include "engine/services/json.h"

namespace engine {
class Component;
}

namespace game {
class TutorialLessons;
}

namespace game::battle_reports {

// A field of a registered component in its saved form; nothing when the component or the field
// is missing.
std::optional<engine::Json> ReadField(engine::Component* component, const std::string& name);

// The tutorial lesson that a battle event advances: the controller (TutorialLessons) is looked up
// when `controller` is unset. When the scene has no controller, the fault `missingError` is
// logged, once per scene however often the event recurs.
void ContinueTutorial(engine::Ref<engine::Component>& controller, void (TutorialLessons::*lesson)(),
                      const char* missingError);
// True the first time `id` is asked about while the scene now active is shown, false after.
bool FirstTimeInScene(std::string_view id);

// An attacker of a wave on the home base was removed: HomeWave::AttackerRemoved of the wave on
// "BaseAttacksManager".
void AttackerRemovedOnHomeBase();

}  // namespace game::battle_reports
