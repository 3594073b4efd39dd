// The game services' achievements screen on the desktop: while the game has asked for it, a window
// lists the achievements the service accepted; closing the window closes the screen.
#include <imgui.h>

#include <string>

#include "app/desktop/panels.h"
#include "engine/platform/achievements_service.h"

namespace app::desktop {
namespace {

void DrawAchievementsScreen() {
  if (!engine::AchievementsService::screenShown()) return;
  bool open = true;
  ImGui::SetNextWindowSize(ImVec2(420, 360), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Game services: achievements", &open)) {
    const auto reported = engine::AchievementsService::Reported();
    if (reported.empty()) ImGui::TextUnformatted("No achievement unlocked yet.");
    for (const auto& entry : reported) ImGui::Text("%s  %.0f %%", entry.id.c_str(), entry.progress);
  }
  ImGui::End();
  if (!open) engine::AchievementsService::CloseScreen();
}

const int kScreen = AddPanel("achievements", DrawAchievementsScreen);

}  // namespace
}  // namespace app::desktop
