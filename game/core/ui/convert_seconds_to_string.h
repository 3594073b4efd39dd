#pragma once
// The duration text of every timer on screen: the two largest units of "D", "H", "M", "S".
#include <cstdint>
#include <string>

namespace game {

class ConvertSecondsToString {
 public:
  // 59 -> "59S", 61 -> "1M 1S", 3661 -> "1H 1M", 86400 -> "1D " (the blank stays when the second
  // unit is 0), negative n -> "nS".
  static std::string SecToString(int32_t sec);
};

}  // namespace game
