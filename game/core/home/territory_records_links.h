#pragma once
// What the home scene's build side, building jobs and troop factory ask of the campaign map's
// territory records (the "Map" section's records as the map keeps them). The map
// (TerritoryScript) implements it; SaveLoadManager::Territories() and the components' scene-set
// references reach it, so no subsystem below the map names the map.
#include <string>

#include "engine/services/json.h"

namespace engine {
class GameObject;
}

namespace game {

class TerritoryRecords {
 public:
  virtual ~TerritoryRecords() = default;

  virtual int HomeTerritory() const = 0;
  // The player's tower records on territory n; nullptr while the map holds no record of it.
  virtual const engine::Json* TowerRecords(int territory) const = 0;
  // Territory n was held at least once; false without its record.
  virtual bool Owned(int territory) const = 0;
  // The player's copy of the shown territory's enemy base file; empty without its record or
  // when its base name may not name a file.
  virtual std::string ShownBaseCopyPath() const = 0;
  // Whether the place menu's "!" shows for territory n.
  virtual bool ShowExclamation(int terrNum) = 0;
  // The "Map" section as the map would save it now.
  virtual engine::Json Serialize() = 0;
  // Refreshes the records of the shown territory from its buildings.
  virtual void ActualizationOfTerritoryInfo() = 0;

  // One building job at a time, judged and marked over the records (TerritoryScript says how).
  virtual bool CanUpgrade(engine::GameObject* building) = 0;
  virtual void StartedUpg(engine::GameObject* building) = 0;
  virtual void EndedUpg(engine::GameObject* building, int upgradedLevel, bool destroy) = 0;
};

}  // namespace game
