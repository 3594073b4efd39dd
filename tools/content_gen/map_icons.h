#pragma once
// The icons on the campaign map's territory buttons, drawn here so the game ships its own: the
// castle of an enemy base and the "!" of a conquered territory whose defence waits to be placed.
// Both are square RGBA pictures on a transparent ground, anti-aliased by supersampling, and the
// same run always gives the same bytes.
#include <string>

namespace content {

std::string MapCastlePng();
std::string MapExclamationPng();

}  // namespace content
