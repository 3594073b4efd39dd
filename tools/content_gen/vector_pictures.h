#pragma once
// The sprites, rasterised from the SVG sources under assets/vectors at the sizes the panels draw
// them. pictures.json names each sprite's source, size, style and nine-slice border; the building
// pictures follow the building job's picture lists (balance/Upgrades), so a list and its files
// never part: "<kind>_model<N>" is buildings/<kind>.svg with the parts of classes "from1" to
// "from3" shown up to model N. The borders go to assets/sprites/SpriteBorders.json, which the
// game reads for sliced images. The same sources always give the same bytes.
#include <vector>

#include "tools/content_gen/generator.h"
#include "tools/content_gen/inputs.h"
#include "tools/content_gen/templates.h"

namespace content {

std::vector<GeneratedFile> VectorPictures(const VectorSources& sources, const std::vector<TemplateFile>& templates);

}  // namespace content
