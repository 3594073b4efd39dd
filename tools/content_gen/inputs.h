#pragma once
// The generator's hand-written inputs (tools/content_gen/inputs): the territories with their
// enemy names, regions and seeds, the event base's fixed ground, what owning a territory
// unlocks, and the balance curves. Reading checks every key the generator needs; a missing or
// mistyped one throws with its name.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/json.h"
#include "tools/content_gen/layout.h"

namespace content {

struct TerritoryInput {
  std::string enemy;
  std::string region;
  uint64_t seed = 0;
};

struct UnlockInput {
  std::vector<int> towerSlots;  // 25 territory numbers
  int droneTerritory = -1;
  std::vector<int> heroTerritories;  // 3
};

// The picture sources (assets/vectors): pictures.json, which names every sprite's source, size,
// style and nine-slice border, and the text of every SVG file by its path in that folder.
struct VectorSources {
  engine::Json pictures;
  std::map<std::string, std::string> svgs;  // "icons/coins.svg" -> its text
};

struct Inputs {
  std::vector<TerritoryInput> territories;
  int eventTerritory = -1;
  EventBaseInput eventBase;
  UnlockInput unlocks;
  engine::Json balance;  // balance.json as written
  VectorSources vectors;
};

Inputs ReadInputs(const std::string& folder, const std::string& vectorsFolder);

// Checked access to the balance inputs: throws naming the key when it is missing.
const engine::Json& At(const engine::Json& j, const std::string& key);
double Number(const engine::Json& j, const std::string& key);
std::vector<double> Numbers(const engine::Json& j, const std::string& key);

}  // namespace content
