/*
 * Translates the map section's territory list between JSON and Territory values. In finds the
 * section in a record, Territories its list, and TerritoryAt reads one entry of it; Write and
 * WithTerritories build the way back. The list's key may instead hold a marker text for a withheld
 * section, for which Territories gives nullptr.
 */
#include "game/core/stores/map_section.h"

#include <utility>

namespace game::map_section {

namespace {

constexpr const char* kTerritories = "territoryInfo";
constexpr const char* kWithheld = "Null";

std::string TextOf(const engine::Json& entry, const char* key) {
  auto it = entry.find(key);
  return it == entry.end() ? std::string() : engine::JsonToText(*it);
}

std::optional<int64_t> WholeOf(const engine::Json& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end()) return std::nullopt;
  // Two defaults tell a saved whole number from one that cannot be read as such.
  const int64_t value = engine::JsonToInt64(*it, 0);
  // An unreadable value comes back as 0 and then as -1, which differ; a saved 0 or -1 comes back
  // the same both times.
  if (value != engine::JsonToInt64(*it, -1)) return std::nullopt;
  return value;
}

}  // namespace

// Tolerates gaps: missing texts become empty, an unreadable status stays unset, and anything but a
// true boolean under "owned" counts as not owned.
Territory Read(const engine::Json& entry) {
  Territory territory;
  territory.name = TextOf(entry, "name");
  territory.status = WholeOf(entry, "status");
  territory.enemy = TextOf(entry, "enemy");
  if (auto towers = entry.find("towers"); towers != entry.end() && towers->is_array()) territory.towers = *towers;
  auto owned = entry.find("owned");
  territory.owned = owned != entry.end() && owned->is_boolean() && owned->get<bool>();
  territory.owner = TextOf(entry, "owner");
  // Write stores an unset version as null, so null must read back as unset and not as text.
  if (auto version = entry.find(kTGVersion); version != entry.end() && !version->is_null())
    territory.tgVersion = engine::JsonToText(*version);
  return territory;
}

engine::Json Write(const Territory& territory) {
  engine::Json entry = engine::Json::object();
  entry["name"] = territory.name;
  entry["status"] = territory.status ? engine::Json(*territory.status) : engine::Json();
  entry["enemy"] = territory.enemy;
  entry["towers"] = territory.towers;
  entry["owned"] = territory.owned;
  entry["owner"] = territory.owner;
  entry[kTGVersion] = territory.tgVersion ? engine::Json(*territory.tgVersion) : engine::Json();
  return entry;
}

// The pointer leads into `record` and holds only while that lives and is not restructured.
const engine::Json* In(const engine::Json& record) {
  auto it = record.find(kName);
  return it != record.end() && it->is_object() ? &*it : nullptr;
}

const engine::Json* Territories(const engine::Json& section) {
  auto it = section.find(kTerritories);
  return it != section.end() && it->is_array() ? &*it : nullptr;
}

// The same lookup for callers that edit the list in place.
engine::Json* Territories(engine::Json& section) {
  auto it = section.find(kTerritories);
  return it != section.end() && it->is_array() ? &*it : nullptr;
}

// Gives nothing for a withheld section, an entry that is not an object or an index out of range; a
// list of 5 accepts 0 to 4.
std::optional<Territory> TerritoryAt(const engine::Json& section, int index) {
  const engine::Json* list = Territories(section);
  if (!list || index < 0 || size_t(index) >= list->size() || !(*list)[size_t(index)].is_object()) return std::nullopt;
  return Read((*list)[size_t(index)]);
}

engine::Json WithTerritories(engine::Json list) {
  engine::Json section = engine::Json::object();
  section[kTerritories] = std::move(list);
  return section;
}

engine::Json Withheld() { return WithTerritories(engine::Json(kWithheld)); }

bool IsWithheld(const engine::Json& section) {
  // The object test comes first because value() throws on other types. A missing key yields null,
  // which does not equal the marker text.
  return section.is_object() && section.value(kTerritories, engine::Json()) == kWithheld;
}

}  // namespace game::map_section
