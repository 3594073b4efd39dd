#pragma once
// Dear ImGui windows drawn over the game each frame (the in-game debug console, the administrator
// panel). A panel's function runs inside the ImGui frame, after the game's UI is drawn, and may
// call any ImGui window functions. Panels run in the order they were added.
#include <functional>
#include <string>

namespace app::desktop {

// Returns a key for RemovePanel. Safe to call from static initialisers.
int AddPanel(std::string name, std::function<void()> draw);
void RemovePanel(int key);
// Runs every panel; the desktop loop calls it once per frame.
void DrawPanels();

}  // namespace app::desktop
