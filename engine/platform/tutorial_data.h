#pragma once
// The tutorials of one tutorial manager as its file gives them (docs/tutorial-format.md): an
// ordered list of tutorials, each an ordered list of stages. A stage points arrows and highlights
// at scene objects, shows a pop-up text in English and Czech, ends when its trigger button is
// pressed, and calls operations by name when it begins and when it ends.
//
// Objects are named in the file by their path ("Canvas/BuildBtn") and looked up when the stage
// begins. The game may also hand a stage its trigger or its first arrow's target at run time; an
// object handed over wins over the path.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "engine/services/json.h"

namespace engine {

class Button;
class GameObject;

// Index 0 English, 1 Czech, as the game's language setting counts them.
constexpr int kTutorialLanguages = 2;
using TutorialText = std::array<std::string, kTutorialLanguages>;

struct TutorialArrow {
  std::string targetPath;
  Ref<GameObject> target;  // a world object, or a UI element (one with a RectTransform)
  Vector2 offset{0, 140};  // from the tip to the tail, in canvas units
};

struct TutorialHighlight {
  std::string targetPath;
  Ref<GameObject> target;
  float padding = 8;       // around a UI element's rect, in canvas units
  Vector2 size{160, 160};  // the box around a world object's screen point, in canvas units
};

// An operation called by name with one argument, as a button's "onClick" in a scene file.
struct TutorialCall {
  std::string targetPath;
  std::string component;  // empty: the first component of the object that has the operation
  std::string method;
  std::shared_ptr<const Json> arg;  // none: the operation gets a null argument
};

struct TutorialStage {
  TutorialText text;
  TutorialText buttonText;   // the pop-up's own button
  bool popupButton = false;  // the pop-up's own button is the trigger
  std::string triggerPath;   // a scene button is the trigger
  Ref<Button> trigger;
  std::shared_ptr<const Json> popupRect;  // the pop-up's "rect", as in scene files
  std::vector<TutorialArrow> arrows;
  std::vector<TutorialHighlight> highlights;
  std::vector<TutorialCall> onStart, onEnd;
};

struct Tutorial {
  std::string name;
  std::vector<TutorialStage> stages;
  int currentStage = -1;  // -1 while it does not play
};

// The tutorials of a parsed file; nullopt with `error` set when it does not have their shape.
// A tutorial or stage that is not an object stays in its place, empty; missing values keep their
// defaults; arrows, highlights and calls that are not objects are skipped.
std::optional<std::vector<Tutorial>> ReadTutorials(const Json& file, std::string* error);

}  // namespace engine
