/*
 * Converts the pub's saved JSON into a typed record and back, and builds and parses the short
 * codes that name an upgrade. Read starts from the record's defaults and overwrites a field only
 * with a value that passes its test, so one bad field does not cost the others. It settles the
 * upgrade fields together, using ParseCode as the test of the code, and then reads the heroes one
 * by one. Write uses the same keys, so what it produces can be read back. Nothing is kept between
 * calls.
 */
#include "game/base/pub/pub_section.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/services/log.h"

namespace game::pub_section {

namespace {

constexpr const char* kAbilityKeys[] = {"Ability1Level", "Ability2Level", "Ability3Level"};

std::string HeroKey(int hero) { return "Hero" + std::to_string(hero); }

// A whole number of the section (a real rounded, a text holding one), or nullopt.
std::optional<int> WholeNumber(const engine::Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  // INT64_MIN is the fallback and so doubles as the sign of an unreadable value. The clamp comes
  // before the narrowing, so 3,000,000,000 reads 2147483647 instead of wrapping to a negative
  // number.
  const int64_t value = engine::JsonToInt64(*it, INT64_MIN);
  if (value == INT64_MIN) return std::nullopt;
  return int(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int LevelAtLeast(const engine::Json& hero, const char* key, int lowest, int heroIndex) {
  const std::optional<int> value = WholeNumber(hero, key);
  if (value && *value >= lowest) return *value;
  engine::LogException(engine::GameError("Vb3rQ8nJ2w - Hero " + std::to_string(heroIndex) + " " + key +
                                         " is not a level; read as " + std::to_string(lowest) + "."));
  return lowest;
}

}  // namespace

Record Fresh() { return Record{}; }

std::optional<Record> Read(const engine::Json& section) {
  // The key's presence alone marks a section as usable: with a bad value under it, the other
  // fields are still read.
  if (!section.is_object() || !section.contains("SelectedHero")) return std::nullopt;
  Record r;
  const std::optional<int> selected = WholeNumber(section, "SelectedHero");
  if (selected && *selected >= -1 && *selected <= 2) {
    r.selectedHero = *selected;
  } else {
    engine::LogException(
        engine::GameError("Kd7mW2xQ9p - The selected hero is not one of the three heroes; none is selected."));
  }
  auto upgrading = section.find("IsUpgrading");
  r.isUpgrading = upgrading != section.end() && upgrading->is_boolean() && upgrading->get<bool>();
  auto stuff = section.find("HeroUpgradeStuff");
  if (stuff != section.end() && stuff->is_string()) r.upgradingStuff = stuff->get<std::string>();
  auto start = section.find("HeroUpgradeStartTime");
  std::optional<engine::DateTime> date =
      start != section.end() && start->is_string() ? engine::DateTime::Parse(start->get<std::string>()) : std::nullopt;
  if (date) r.upgradeStartTime = *date;
  // The code is tested ahead of the date, so an upgrade wrong in both gets one log line, about the
  // code.
  if (r.isUpgrading && !ParseCode(r.upgradingStuff)) {
    engine::LogException(
        engine::GameError("Tn4cH8sL1e - The running pub upgrade names nothing to upgrade; the slot is free."));
    r.isUpgrading = false;
    r.upgradingStuff = "--";
  } else if (r.isUpgrading && !date) {
    engine::LogException(
        engine::GameError("Rf6yP3kA8u - The running pub upgrade has no start date; the slot is free."));
    r.isUpgrading = false;
  }
  for (int h = 0; h < 3; ++h) {
    auto entry = section.find(HeroKey(h));
    if (entry == section.end() || !entry->is_object()) {
      engine::LogException(
          engine::GameError("Gx2vN7cB5m - The pub section has no " + HeroKey(h) + "; the hero is locked."));
      // The hero keeps the record's defaults, level 0 and abilities at 1, and the remaining heroes
      // are still read.
      continue;
    }
    HeroLevels& levels = r.heroes[size_t(h)];
    levels.level = LevelAtLeast(*entry, "Level", 0, h);
    for (size_t k = 0; k < 3; ++k) levels.abilityLvls[k] = LevelAtLeast(*entry, kAbilityKeys[k], 1, h);
  }
  return r;
}

engine::Json Write(const Record& record) {
  engine::Json out = engine::Json::object();
  out["SelectedHero"] = record.selectedHero;
  out["IsUpgrading"] = record.isUpgrading;
  out["HeroUpgradeStartTime"] = record.upgradeStartTime.ToString();
  out["HeroUpgradeStuff"] = record.upgradingStuff;
  for (int h = 0; h < 3; ++h) {
    const HeroLevels& levels = record.heroes[size_t(h)];
    engine::Json hero = engine::Json::object();
    hero["Level"] = levels.level;
    for (size_t k = 0; k < 3; ++k) hero[kAbilityKeys[k]] = levels.abilityLvls[k];
    out[HeroKey(h)] = hero;
  }
  return out;
}

std::optional<UpgradeCode> ParseCode(const std::string& code) {
  // Accepts 0 to 2 only, so the indexes of a parsed code fit the three heroes and their three
  // abilities; "h3" gives nullopt.
  auto digit = [](char c) { return c >= '0' && c <= '2' ? std::optional<int>(c - '0') : std::nullopt; };
  if (code.size() == 2 && code[0] == 'h') {
    if (auto hero = digit(code[1])) return UpgradeCode{false, -1, *hero};
  }
  if (code.size() == 3 && code[0] == 'a') {
    // The ability comes before the hero: "a12" is ability 1 of hero 2.
    auto ability = digit(code[1]), hero = digit(code[2]);
    if (ability && hero) return UpgradeCode{true, *ability, *hero};
  }
  return std::nullopt;
}

std::string HeroCode(int hero) { return "h" + std::to_string(hero); }

std::string AbilityCode(int ability, int hero) { return "a" + std::to_string(ability) + std::to_string(hero); }

}  // namespace game::pub_section
