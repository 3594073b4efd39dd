#pragma once
// The headless runner's snapshot of the game: loaded scenes, the object tree with active flags
// and every label's text, the screen rect (pixels, origin bottom-left: [x, y, width, height]) of
// every active object under a screen-space canvas, and the log. The dump is always valid UTF-8
// JSON.
#include "engine/services/json.h"

namespace app {

engine::Json DumpWorld();
// "-" writes to standard output, followed by the line "--- end of dump".
bool WriteDump(const std::string& file);

}  // namespace app
