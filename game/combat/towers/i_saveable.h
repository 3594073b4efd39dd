#pragma once
// How every scene loader and saver reads and writes a building: as a tower record (the save, the
// territory records, replays, the game server's data) or as a tower layout record (the enemy base
// files). BaseOfUnit is the one implementor; base_of_unit.h and tower.h give the records' keys.
#include "engine/object/fields_fwd.h"

namespace game {

class ISaveable {
 public:
  virtual ~ISaveable() = default;
  virtual engine::Json SerializeForTowerWriter() = 0;
  virtual engine::Json Serialize() = 0;
  virtual void Deserialize(const engine::Json& record) = 0;
  virtual void SetPos(const engine::Json& record) = 0;
};

}  // namespace game
