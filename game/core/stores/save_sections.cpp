/*
 * Rebuilds a stored record in the fixed section order so that another scene can write it back. The
 * walk follows kOrder and not the record, so gaps are filled and a section that kOrder does not
 * name is left out.
 */
#include "game/core/stores/save_sections.h"

#include <string>

namespace game::save_sections {

namespace {

constexpr const char* kAchievementValues[] = {
    "robotVal",         "expVal",      "ownedBasesVal", "hbDefendVal",       "tCoinsVal",
    "towerUpgVal",      "troopUpgVal", "useAbilityVal", "protectedBasesVal", "conqPlayerBasesVal",
    "ownedColoniesVal", "cCoinsVal",   "conqNoLossVal"};

}  // namespace

engine::Json InSaveOrder(const engine::Json& record, const engine::Json& emailWhenMissing) {
  engine::Json updated = engine::Json::object();
  for (const std::string name : kOrder) {
    auto it = record.find(name);
    engine::Json section = it != record.end() ? *it : engine::Json::object();
    if (it == record.end() && name == "PlayerMultiEmail") section = emailWhenMissing;
    if (name == "AchievementsManager") {
      // Built afresh from the fixed key list: values of other JSON types become text, and entries
      // outside the list are dropped.
      engine::Json values = engine::Json::object();
      for (const char* key : kAchievementValues) {
        auto value = section.is_object() ? section.find(key) : section.end();
        values[key] = section.is_object() && value != section.end() ? engine::JsonToText(*value) : "0.0.0.0.0";
      }
      section = std::move(values);
    }
    updated[name] = std::move(section);
  }
  return updated;
}

}  // namespace game::save_sections
