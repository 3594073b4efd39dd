#pragma once
// What the map asks of the tutorial controller, which comes with a later subsystem: the
// place-towers tutorial's re-entry on a switch to a territory that is not the home territory. The
// controller implements this; the map finds it in the loaded scenes by type and skips the call
// while none does.
namespace game {

class PlaceTowersTutorial {
 public:
  virtual ~PlaceTowersTutorial() = default;
  // A routine: acts 0.2 s later.
  virtual void CheckIfShouldRunPlaceTowersTutorialAgain() = 0;

  // The controller of the loaded scenes; nullptr when none.
  static PlaceTowersTutorial* InScene();
};

}  // namespace game
