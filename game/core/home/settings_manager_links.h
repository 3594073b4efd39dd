#pragma once
// What the home scene's settings keeper asks of the campaign map, which is built in a higher
// subsystem: when the back key closes the map, the map's multiplayer buttons go with it. The map
// implements the interface beside its other bases; the settings keeper finds it by type
// (FindObjectOfType), so this subsystem names no higher one. Without it only the panel closes.

namespace game {

class MapMultiplayerButtons {
 public:
  virtual ~MapMultiplayerButtons() = default;
  // Hides the map's opponent-search and colony buttons.
  virtual void ReturnToSingleHideButtons() = 0;
};

}  // namespace game
