// The loading scene's handling of the start-up upload's reply and the lost-territory rewrite of
// the saved record.
#include <map>
#include <string>
#include <string_view>

#include "game/core/loading/loading_script.h"

namespace game {

void LoadingScript::PointLostTerr(std::string_view) {}

bool LoadingScript::UpdateOwnerInternal(const std::map<int, std::string>&) { return false; }

bool LoadingScript::LostTerrOverwriter(const std::map<int, std::string>&) { return false; }

}  // namespace game
