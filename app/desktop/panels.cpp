#include "app/desktop/panels.h"

#include <map>
#include <vector>

namespace app::desktop {
namespace {

struct Panel {
  std::string name;
  std::function<void()> draw;
};

std::map<int, Panel>& Registry() {
  static std::map<int, Panel> panels;
  return panels;
}

}  // namespace

int AddPanel(std::string name, std::function<void()> draw) {
  static int nextKey = 1;
  int key = nextKey++;
  Registry()[key] = {std::move(name), std::move(draw)};
  return key;
}

void RemovePanel(int key) { Registry().erase(key); }

void DrawPanels() {
  // Copied first: a panel may add or remove panels while it runs.
  std::vector<std::function<void()>> draws;
  for (const auto& [key, panel] : Registry()) draws.push_back(panel.draw);
  for (const auto& draw : draws)
    if (draw) draw();
}

}  // namespace app::desktop
