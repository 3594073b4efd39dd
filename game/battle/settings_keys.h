#pragma once
// The settings' keys in the key-value store (the language's in the device preferences) and their
// values, listed in the order of the panel's choice buttons.
#include <array>
#include <string_view>

namespace game::settings_keys {

inline constexpr const char* kAllowBcgMusic = "AllowBcgMusic";
inline constexpr const char* kAllowEffects = "AllowEffects";
inline constexpr const char* kAllowNiceWater = "AllowNiceWater";
inline constexpr const char* kAllowShadows = "AllowShadows";
inline constexpr const char* kTerrainDetails = "TerrainDetailsSettings";
inline constexpr const char* kTerrainRes = "TerrainResSettings";
inline constexpr const char* kTextureQuality = "TextureQualitySettings";
inline constexpr const char* kScreenRes = "ScreenResSettings";
inline constexpr const char* kLanguage = "LanguageSettings";

inline constexpr const char* kDisabled = "Disabled";
inline constexpr const char* kLow = "Low";
inline constexpr const char* kHigh = "High";
inline constexpr const char* kGood = "Good";
inline constexpr const char* kFantastic = "Fantastic";
inline constexpr const char* kUltra = "Ultra";
inline constexpr const char* kHalf = "Half";
inline constexpr const char* kFull = "Full";
inline constexpr const char* kOriginal = "Original";
inline constexpr const char* kEnglish = "English";
inline constexpr const char* kCzech = "Czech";

inline constexpr std::array<std::string_view, 3> kTerrainDetailsValues = {kDisabled, kLow, kHigh};
inline constexpr std::array<std::string_view, 3> kTerrainResValues = {kGood, kFantastic, kUltra};
inline constexpr std::array<std::string_view, 2> kTwoStepValues = {kHalf, kFull};
inline constexpr std::array<std::string_view, 2> kScreenResValues = {kHalf, kOriginal};
inline constexpr std::array<std::string_view, 2> kLanguageValues = {kEnglish, kCzech};

// The button index of a stored value; -1 when it is not in the list.
template <size_t N>
int IndexOf(std::string_view value, const std::array<std::string_view, N>& values) {
  for (size_t i = 0; i < N; ++i)
    if (values[i] == value) return int(i);
  return -1;
}

}  // namespace game::settings_keys
