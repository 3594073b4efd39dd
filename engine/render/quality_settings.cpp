/*
 * Keeps the table of named quality levels and applies one of them to the global settings.
 * SetQualityLevel copies the preset's shadow and texture values over the public ones, so values
 * changed by hand last only until a level is next set. The names keep the table's order, so a
 * position in names() is a level.
 */
#include "engine/render/quality_settings.h"

#include <iterator>

#include "engine/math/mathf.h"
#include "engine/services/test_resets.h"

namespace engine {
namespace {

struct Preset {
  const char* name;
  ShadowQuality shadows;
  float shadowDistance;
  int textureLimit;
};

constexpr Preset kPresets[] = {{"Very Low", ShadowQuality::Disable, 15, 1}, {"Low", ShadowQuality::Disable, 20, 0},
                               {"Medium", ShadowQuality::HardOnly, 20, 0},  {"High", ShadowQuality::All, 40, 0},
                               {"Very High", ShadowQuality::All, 70, 0},    {"Ultra", ShadowQuality::All, 150, 0}};
// "High", whose values equal the class's initial ones, so level_ and the settings agree from the
// start.
constexpr int kDefaultLevel = 3;

}  // namespace

int QualitySettings::level_ = kDefaultLevel;

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> out;
    for (const Preset& p : kPresets) out.push_back(p.name);
    return out;
  }();
  return list;
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  level_ = Mathf::Clamp(level, 0, int(std::size(kPresets)) - 1);
  const Preset& p = kPresets[level_];
  shadows = p.shadows;
  shadowDistance = p.shadowDistance;
  masterTextureLimit = p.textureLimit;
}

void QualitySettings::ResetForTests() { SetQualityLevel(kDefaultLevel); }
REDOUBT_REGISTER_TEST_RESET(QualitySettings::ResetForTests);

}  // namespace engine
