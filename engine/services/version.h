#pragma once
// Application and server version numbers: two to four dot-separated whole numbers ("1.2", "1.0.5.3").
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Version {
  // A field that the text did not give is -1, so it sorts below every given field:
  // "1.0.5" < "1.0.5.0", and "1.2" < "1.10" because fields compare as numbers.
  int major = 0, minor = 0, build = -1, revision = -1;

  // Two to four fields separated by '.', each a whole number from 0 to 2147483647 with optional
  // blanks around it (" 1 . 2 "). Empty fields, signs, other characters and overflow give no value.
  static std::optional<Version> Parse(std::string_view text);
  // The given fields joined by '.': "1.2", "1.0.5.0".
  std::string ToString() const;

  constexpr auto operator<=>(const Version&) const = default;  // field by field, from the left
};

}  // namespace engine
