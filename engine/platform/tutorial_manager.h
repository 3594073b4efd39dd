#pragma once
// The tutorial overlay: one manager plays the tutorials of its file (tutorial_data.h), read from
// "tutorials/<tutorialFile>" in the asset folder when the object wakes. An unreadable file (or a
// name that is not a plain file name) is logged and leaves the manager with no tutorials.
//
// At most one tutorial plays. StartTutorial(i) begins tutorial i at its first stage and replaces
// the one playing; a bad index is logged and changes nothing. NextStage completes the playing
// stage: its "onEnd" calls run, then the next stage begins; past the last one the tutorial stops.
// Pressing the stage's trigger (a scene button, or the pop-up's own button) is NextStage; when the
// game clears a trigger's listeners while its stage plays, the manager listens to it again a frame
// later.
// JumpToStage begins another stage of the playing tutorial without the current one's "onEnd"; a
// stage past the last (or below 0) stops the tutorial, logged. StopTutorial ends it silently.
// With nothing playing, NextStage, JumpToStage and StopTutorial do nothing.
//
// Objects named by path are looked up among the active objects when a stage begins, and while one
// is not found, again every frame until it is (a button of a panel the player opens later).
//
// A stage's "onStart" calls run as it begins, after its pop-up is shown. A call whose object or
// operation is missing is logged once per tutorial, stage and call, and skipped.
//
// While a stage plays the manager shows, on a canvas of its own drawn over the scene's, the
// pop-up (text in the language set by SetLanguage: 0 English, 1 Czech; the pop-up's own button
// when the stage has one) and the highlight boxes, moved each LateUpdate to follow their targets.
// The arrows have no widgets: arrowsOnScreen() tells the window where to draw them.
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/platform/tutorial_data.h"

namespace engine {

class Button;
class GameObject;
class RectTransform;
class Text;

class TutorialManager : public Component {
 public:
  std::string tutorialFile;  // a file name under the asset folder's "tutorials"
  int sortingOrder = 90;     // of the overlay's canvas

  static void Fields(FieldList<TutorialManager>& f);
  static void Methods(MethodList<TutorialManager>& m);

  void StartTutorial(int index);
  void NextStage();
  void JumpToStage(int stage);
  void StopTutorial();
  bool IsPlaying() const { return playing_ >= 0; }
  void SetLanguage(int index);  // 0 English, 1 Czech; other values are ignored

  // The playing tutorial's index, -1 when none plays.
  int playingTutorial() const { return playing_; }
  // A tutorial's current stage (-1 while it does not play, or for a bad index).
  int CurrentStage(int tutorial) const;
  const std::vector<Tutorial>& tutorials() const { return tutorials_; }
  int language() const { return language_; }

  // Run-time objects written into a stage; they take effect when the stage next begins, or at
  // once when it is the stage playing. Bad indices are ignored.
  void SetTrigger(int tutorial, int stage, Button* button);
  void SetArrowTarget(int tutorial, int stage, GameObject* target);

  // Where the playing stage's arrows stand on the screen (pixels, y up), as of the last LateUpdate;
  // an arrow whose target is missing or behind the camera is left out.
  struct ArrowOnScreen {
    Vector2 tail, tip;
    std::string target;
  };
  const std::vector<ArrowOnScreen>& arrowsOnScreen() const { return arrows_; }
  // The pop-up's own button while the playing stage shows it, else nullptr.
  Button* popupButton() const;
  // The overlay's state for the headless runner's dump.
  Json Describe() const;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Load();
  void BeginStage(int stage);
  void LookUpTargets(TutorialStage& stage);
  void LeaveStage();
  void ListenToTrigger(const TutorialStage& stage);
  void Finish();
  void CompleteStage();
  void ShowStage(const TutorialStage& stage);
  void ShowTexts();
  void Follow();
  void RunCalls(const std::vector<TutorialCall>& calls, const char* list);
  Tutorial* playingTutorialData();
  TutorialStage* StageAt(int tutorial, int stage);
  bool ScreenPoint(GameObject* target, Vector2& point, Vector2& size) const;

  std::vector<Tutorial> tutorials_;
  int playing_ = -1;
  int language_ = 0;
  unsigned moves_ = 0;  // counts stage changes, so a call that moved the tutorial is noticed
  Ref<Button> listenedTrigger_;
  int triggerKey_ = 0;
  Ref<GameObject> overlay_;
  Ref<Text> popupText_, buttonText_;
  Ref<Button> popupButton_;
  std::vector<Ref<RectTransform>> highlightBoxes_;
  std::vector<ArrowOnScreen> arrows_;
  std::set<std::tuple<int, int, std::string, size_t>> reported_;
};

}  // namespace engine
