#pragma once
// The headless runner's snapshot of the game: loaded scenes, the object tree with active flags
// and every label's text, and the log.
#include "engine/services/json.h"

namespace app {

engine::Json DumpWorld();
bool WriteDump(const std::string& file);

}  // namespace app
