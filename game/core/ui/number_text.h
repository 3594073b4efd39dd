#pragma once
// A whole number in the "n0" form ("1,234") for the labels the player reads. The engine's
// formatting lives in the namespace engine::Text, which a file that also includes the label class
// engine::Text cannot see; label code formats through here.
#include <cstdint>
#include <string>

namespace game {

std::string N0(int64_t value);
// A real in the "n0" form, rounded halves away from zero (18.75 gives "19").
std::string N0Real(float value);
// A real in the general form ("1.5", "0.75", "3").
std::string General(float value);

}  // namespace game
