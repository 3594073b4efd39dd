#pragma once
// The headless runner's snapshot of the game: loaded scenes, the object tree with active flags
// and every label's text, the UI as shown ("ui": per object under a drawn canvas its "path", the
// "text" drawn on it, "takesTap" when a tap on it does something, "worldSpace", and "rect", the
// visible part of its screen rect as [x, y, width, height] in pixels from the bottom-left, and
// "screenRect", the whole rect, uncut by masks or the screen's edges; see
// engine/ui/ui_snapshot.h), and the log. In the tree a hero's combat adds "heroAttack" (manaPoints,
// abill1CooldownTimer, abill2CooldownTimer), its replay puppet "replayHero" (health, heroDead) and a
// tower adds "tower" (health, maxHealth,
// isTowerFreezed) and a switch "isOn"; "screen" has the screen's width and height in pixels. The dump is always valid
// UTF-8 JSON.
#include <string>

#include "engine/services/json.h"

namespace app {

engine::Json DumpWorld();
// A short dump for polling: the frame, time, active scene and screen, and under "scenes" only the
// active scene with the object at `path` (names from a root; of several of one name the last), whole,
// inside its bare ancestors; no "ui", "keptAcrossLoads" or "log". No object there: an empty list.
engine::Json DumpObjectAt(const std::string& path);
// "-" writes to standard output, followed by the line "--- end of dump"; a non-empty `path` writes
// DumpObjectAt(path) instead of the whole world.
bool WriteDump(const std::string& file, const std::string& path = "");

}  // namespace app
