#pragma once
// Small icons drawn here so the game ships its own: on the campaign map's territory buttons the
// castle of an enemy base, the flag of a conquered territory, the house of the home territory and
// the "!" of a conquered territory whose defence waits to be placed, and the cross of the panels'
// close buttons.
// Both are square RGBA pictures on a transparent ground, anti-aliased by supersampling, and the
// same run always gives the same bytes.
#include <string>

namespace content {

std::string MapCastlePng();
std::string MapFlagPng();
std::string MapHomePng();
std::string MapExclamationPng();
std::string ButtonClosePng();

}  // namespace content
