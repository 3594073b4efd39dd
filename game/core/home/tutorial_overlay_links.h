#pragma once
// What the scenes' parts ask of the tutorial controller, which comes with a later subsystem: the
// first start's lock of the bar, the load's Teleport re-entry, and the scene's tutorial overlays,
// whose playing state and stages the first start, the builds, the drop, the picking and the
// event base read and start. The controller implements this; callers find it in the loaded
// scenes by type. While none does, the calls are skipped and no tutorial counts as playing.
namespace engine {
class TutorialManager;
}

namespace game {

class TutorialOverlays {
 public:
  virtual ~TutorialOverlays() = default;
  // The bar's buttons and the touch camera: false locks them, true gives them back.
  virtual void HandleMainSceneBtns(bool value) = 0;
  virtual void CheckIfShouldRunTeleportTutorialAgain() = 0;
  // The scene's tutorial list (the main tutorials of "MainScene", the battle tutorials of
  // "EnemyScene") and the home scene's story tutorials; nullptr when the scene has none.
  virtual engine::TutorialManager* Tutorials() const = 0;
  virtual engine::TutorialManager* StoryTutorials() const = 0;

  // The controller of the loaded scenes; nullptr when none.
  static TutorialOverlays* InScene();
  // Whether the scene's tutorial list plays a tutorial.
  static bool TutorialPlaying();
};

}  // namespace game
