#pragma once
// The full-screen fade that masks scene loads and territory changes. A caller covers the screen
// with FadeIn, waits until isDone, then loads; FadeOut clears the screen again after a short
// wait. The image's alpha when a scene starts is the scene's own: a clear image reports isDone on
// the first frame, an opaque one stays until FadeOut.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/ui/image.h"

namespace game {

class FadeScript : public engine::Component {
 public:
  engine::Ref<engine::Image> fadeImage;
  float fadeRate = 5;            // alpha units per second
  float extraTimeToWait = 0.5f;  // seconds before a clear starts
  bool isDone = false;           // the image has reached its target; callers poll it once per frame
  float targetAlpha = 0;
  float timer = 0;
  bool startTimer = false;

  static void Fields(engine::FieldList<FadeScript>& f);
  static void Methods(engine::MethodList<FadeScript>& m);

  // Starts covering the screen at once.
  void FadeIn();
  // Starts clearing the screen extraTimeToWait seconds from the end of the last fade.
  void FadeOut();

  void Update() override;
};

}  // namespace game
