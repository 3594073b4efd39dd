#pragma once
// The pictures of the building panels, one per kind and model, drawn here as placeholders: the
// names come from the building job's picture lists (balance/Upgrades), so a list and its files
// never part. Each is a square RGBA picture: a rounded tile in the kind's colour with a building
// whose storeys and stars count the model (1 to 4). The same run always gives the same bytes.
#include <string>
#include <vector>

#include "tools/content_gen/generator.h"
#include "tools/content_gen/templates.h"

namespace content {

// assets/sprites/<name>.png for every name of the *InfoSprites lists of balance/Upgrades.
std::vector<GeneratedFile> BuildingPictures(const std::vector<TemplateFile>& templates);
// Whether the path is one of those pictures (the names all end in "_model" and a digit).
bool IsBuildingPicturePath(const std::string& relativePath);

}  // namespace content
