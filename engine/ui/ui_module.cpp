// Wires the UI into the frame: pointer handling right after the input update, and before
// drawing the layout pass and the controls' colour states.
#include "engine/input/input.h"
#include "engine/time/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

[[maybe_unused]] const int kPointerListener = Input::AddUpdateListener([] { EventSystem::Process(); });

[[maybe_unused]] const int kDrawHook = Runtime::AddHook(FramePhase::Draw, [] {
  Canvas::ForceUpdateCanvases();
  Selectable::UpdateTints(Time::unscaledDeltaTime());
});

}  // namespace
}  // namespace engine
