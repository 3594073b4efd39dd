#pragma once
// The home scene's overview panel as a UI template. The game fills its values every frame while
// it is shown; the template lays them out.
#include "tools/content_gen/builder.h"

namespace content {

// "OverviewHolder" (always active) with the inactive "OverviewPanel": a backdrop carrying
// OverviewPanelUI and OverviewManager, and a "Dialog" with a title, a close button, the captions
// and values of the two chances and times ("TerrInvPerc", "TerrInvTime", "BaseInvPerc",
// "BaseInvTime" and their "...Title" captions), "AttackGroupTitle", the five "Troops/Kind1".."Kind5"
// columns (TROOP1 to TROOP4, DRON) with "Icon", "Count" and "Level", and "StrategyTitle" with
// "Strategy".
Json OverviewPanelTemplate();

}  // namespace content
