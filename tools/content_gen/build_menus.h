#pragma once
// The home base's build menu and place menu, and the place menu's button, as UI templates.
// The rows' labels and the place buttons are filled in by the game at every opening; the
// templates only lay them out.
#include "tools/content_gen/builder.h"

namespace content {

// "BuildMenuHolder" (always active) with the inactive "BuildMenu": a backdrop, a "Dialog" with
// a title, a close button, the count caption "CountNote" and "Rows/Row0".."Row13" in menu order,
// each a button with the labels "Name", "Count", "Cost", "Exp", "Time" and the hidden "Reason"
// (shown in place of the last three on a row that cannot be built).
Json BuildMenuTemplate();
// "PlaceMenuHolder" (always active) with the inactive "PlaceMenu": a backdrop with the pop-up
// animation, a "Dialog" with a title, then "PresetBtn" and "RandomBtn" on its right, a close
// button and a horizontal
// scroll view whose "Viewport/Content" holds the place buttons.
Json PlaceMenuTemplate();
// One place button: "Name", "Level" and "Image".
Json PlaceButtonTemplate();

}  // namespace content
