/*
 * Builds the tutorial list from parsed JSON and forgives faulty parts: a missing or wrongly typed
 * field becomes an empty text, an empty list or a default value. ReadTutorials checks the top
 * level, the one place that reports an error, and has StageOf fill each stage through the small
 * readers above it. These look keys up with find and test the type before reading, so a faulty
 * field does not throw.
 */
#include "engine/platform/tutorial_data.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

std::string TextOf(const Json& j, const char* key) {
  auto it = j.find(key);
  // The type test must come first, because get throws when the value is not a string.
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

float NumberOf(const Json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

Vector2 PairOf(const Json& j, const char* key, Vector2 fallback) {
  auto it = j.find(key);
  // The pair is taken whole or not at all: [4] and [4, 5, 6] both give the fallback. The size is
  // tested before the elements are indexed.
  if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// { "en": "...", "cs": "..." }
TutorialText LanguagesOf(const Json& j, const char* key) {
  TutorialText text;
  auto it = j.find(key);
  if (it == j.end() || !it->is_object()) return text;
  // Slot 0 is English and slot 1 Czech. StageOf fills missing button texts slot by slot, so the
  // order must be the same everywhere.
  text[0] = TextOf(*it, "en");
  text[1] = TextOf(*it, "cs");
  return text;
}

// The objects of a list, skipping anything else.
std::vector<const Json*> ObjectsOf(const Json& j, const char* key) {
  // The pointers lead into j, so they hold only while that document lives unchanged. Skipped
  // entries leave no gap in the list.
  std::vector<const Json*> out;
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return out;
  for (const Json& e : *it)
    if (e.is_object()) out.push_back(&e);
  return out;
}

std::vector<TutorialCall> CallsOf(const Json& j, const char* key) {
  std::vector<TutorialCall> calls;
  for (const Json* e : ObjectsOf(j, key)) {
    TutorialCall call;
    call.targetPath = TextOf(*e, "ref");
    call.component = TextOf(*e, "component");
    call.method = TextOf(*e, "method");
    // The argument is copied out of the document and can outlive it. An "arg" of null still sets
    // the pointer, to a JSON null, unlike a missing one.
    if (auto it = e->find("arg"); it != e->end()) call.arg = std::make_shared<const Json>(*it);
    calls.push_back(std::move(call));
  }
  return calls;
}

TutorialStage StageOf(const Json& j, const TutorialText& defaultButton) {
  TutorialStage stage;
  stage.text = LanguagesOf(j, "text");
  stage.buttonText = LanguagesOf(j, "button");
  // Each language falls back by itself: a stage that gives only an "en" button takes the "cs" one
  // from the file's default.
  for (int i = 0; i < kTutorialLanguages; ++i)
    if (stage.buttonText[size_t(i)].empty()) stage.buttonText[size_t(i)] = defaultButton[size_t(i)];
  const std::string trigger = TextOf(j, "trigger");
  // The word "popup" is set apart and cannot serve as a path. Anything else is kept as
  // triggerPath, which is empty when no trigger is given.
  stage.popupButton = trigger == "popup";
  if (!stage.popupButton) stage.triggerPath = trigger;
  // Kept as a JSON copy, whose fields are not checked here.
  if (auto it = j.find("popup"); it != j.end() && it->is_object()) stage.popupRect = std::make_shared<const Json>(*it);
  for (const Json* a : ObjectsOf(j, "arrows")) {
    TutorialArrow arrow;
    arrow.targetPath = TextOf(*a, "target");
    // Passing the field's own value as the fallback leaves its default to the struct alone.
    arrow.offset = PairOf(*a, "offset", arrow.offset);
    stage.arrows.push_back(arrow);
  }
  for (const Json* h : ObjectsOf(j, "highlights")) {
    TutorialHighlight highlight;
    highlight.targetPath = TextOf(*h, "target");
    highlight.padding = NumberOf(*h, "padding", highlight.padding);
    highlight.size = PairOf(*h, "size", highlight.size);
    stage.highlights.push_back(highlight);
  }
  stage.onStart = CallsOf(j, "onStart");
  stage.onEnd = CallsOf(j, "onEnd");
  return stage;
}

}  // namespace

std::optional<std::vector<Tutorial>> ReadTutorials(const Json& file, std::string* error) {
  auto list = file.is_object() ? file.find("tutorials") : file.end();
  // The order matters: `list` is read only once it is known to be an object's entry and not the
  // end.
  if (!file.is_object() || list == file.end() || !list->is_array()) {
    if (error) *error = "it holds no \"tutorials\" list";
    return std::nullopt;
  }
  const TutorialText defaultButton = LanguagesOf(file, "button");
  std::vector<Tutorial> tutorials;
  // A broken entry still takes its place, so the indices the game starts and jumps by hold.
  for (const Json& t : *list) {
    Tutorial tutorial;
    if (t.is_object()) {
      tutorial.name = TextOf(t, "name");
      auto stages = t.find("stages");
      // A stage that is no object becomes an empty one, so later stages keep their numbers: in
      // [{}, 5, {}] the last is still stage 2.
      if (stages != t.end() && stages->is_array())
        for (const Json& s : *stages)
          tutorial.stages.push_back(s.is_object() ? StageOf(s, defaultButton) : TutorialStage());
    }
    tutorials.push_back(std::move(tutorial));
  }
  // An empty list is a valid result, distinct from the nullopt of an unusable file.
  return tutorials;
}

}  // namespace engine
