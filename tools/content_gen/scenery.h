#pragma once
// One territory's scenery scene ("Territory" + number) as scene data: the ground, the castle, the
// attack paths and build grid under "SendWarrObjManager", the walkable blocks, the Inventor, the
// pub, and the water, plants and animals that the settings switch.
#include <string>

#include "engine/services/json.h"

namespace content {

struct EventBaseInput;

engine::Json BuildScenery(int number, const std::string& regionId, uint64_t seed, const EventBaseInput* eventBase);

}  // namespace content
