#pragma once
// The campaign map of the home scene: the map picture (the five regions in their colours, in
// territory order from left to right) and the "ui/MapPanel" template with one button per territory
// laid out over the picture by region, each with its status image, castle, flag and home icons, "!" mark and price.
#include <string>
#include <vector>

#include "engine/services/json.h"

namespace content {

// Territory n is drawn in region regionIds[n]; the prices are the territories' coin prices.
std::string MapPicturePng(const std::vector<std::string>& regionIds);
engine::Json MapPanelTemplate(const std::vector<std::string>& regionIds, const std::vector<long long>& prices);

}  // namespace content
