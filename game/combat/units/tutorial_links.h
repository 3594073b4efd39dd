#pragma once
// What battle and building events ask of the tutorial controller, which comes with a later
// subsystem: the first attack's lessons that a destroyed defence, an injured troop or the first
// bomb on the ground advance, and the home base's discovery tutorials of newly opened buildings,
// troops and heroes. The controller implements this; callers find it in the loaded scenes by type.
// While none does, the lessons are skipped (and reported where the caller says so).
#include <string_view>

namespace game {

class TutorialLessons {
 public:
  virtual ~TutorialLessons() = default;
  virtual void ContinueAfterDefenseDestroyed() = 0;
  virtual void ContinueAfterTroopInjury() = 0;
  virtual void ContinueAfterArtillery() = 0;
  // Starts the discovery tutorial of that name (the build slots' and heroes' tables name them).
  virtual void StartDiscoveryTutorial(std::string_view routine) = 0;

  // The controller of the loaded scenes; nullptr when none.
  static TutorialLessons* InScene();
};

}  // namespace game
