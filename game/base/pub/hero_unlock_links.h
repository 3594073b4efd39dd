#pragma once
// What the pub asks of the map when it shows where a locked hero is unlocked: to open the map and
// to hand over the button image of a territory, whose colour the pub's hint then pulses. The
// map's TerritoryScript implements it; the pub finds it by type when the hint starts.
namespace engine {
class Image;
}

namespace game {

class HeroUnlockMap {
 public:
  virtual ~HeroUnlockMap() = default;
  virtual void OnMapActivate() = 0;
  // The image of the territory's map button; nullptr for a territory without one.
  virtual engine::Image* TerritoryButtonImage(int territory) = 0;
};

}  // namespace game
