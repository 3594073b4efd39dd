#pragma once
// What the replayed hero asks of the replay player ("ReplayScene"): its rebuilt buildings, the
// troops it has created by type, and the registration of a soda can the hero throws. The player
// implements this beside its component base and is linked to the hero puppets as replayPlay.
#include <vector>

#include "game/combat/units/hero_battle_links.h"

namespace engine {
class GameObject;
}

namespace game {

class ReplayHeroPlayer {
 public:
  virtual ~ReplayHeroPlayer() = default;

  // The rebuilt buildings (towersInPlay) in the file's order; destroyed ones read as null.
  virtual std::vector<engine::GameObject*> BuildingsInPlay() const = 0;
  // The units created so far by type (troopsInPlayToSend); the hero's abilities take them as the
  // troops in play. A troop puppet is seen by the passives and the quick sand as a BaseOfUnit.
  virtual const TroopsInPlay& TroopsInPlayToSend() const = 0;
  // Registers a soda can thrown in the replay as "SodaCan" and the player's counter.
  virtual void SendSodaCan(engine::GameObject* can) = 0;
};

}  // namespace game
