// The troop factory's orders, production, transport and counts.
#include "game/base/army/troop_factory.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/application.h"
#include "engine/services/clock.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/text.h"
#include "game/base/army/exp_points_links.h"
#include "game/base/army/factory_capac_increase_ui.h"
#include "game/base/army/troop_factory_script.h"
#include "game/base/army/troop_script.h"
#include "game/base/army/troops_upgrades.h"
#include "game/combat/units/artillery_level.h"
#include "game/combat/units/healing_level.h"
#include "game/combat/units/troop_levels.h"
#include "game/core/home/achievements_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/save_load.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"

namespace game {

REDOUBT_COMPONENT(TroopFactory)

namespace {

// The columns of a unit template's Warrior component, read once from its file.
std::vector<int> WholeNumbers(const engine::Json& component, const char* key) {
  // A missing key or a value that is not an array gives an empty list, which EntryAt later reads
  // as 0. Each array element adds exactly one entry, so an index in the list is still the level.
  std::vector<int> out;
  auto it = component.find(key);
  if (it == component.end() || !it->is_array()) return out;
  for (const engine::Json& v : *it) out.push_back(int(engine::JsonToInt64(v, 0)));
  return out;
}

}  // namespace

// Starting from the present moment means a first focus gain with no earlier loss measures from the
// factory's creation, not from an empty date.
TroopFactory::TroopFactory() : dateFocusOff(engine::Clock::Now()) {}

// The unit lists and the time left are not among these fields; they travel through Serialize and
// Deserialize. The two maximum capacities are listed, but Awake replaces their values unless a
// section was read.
void TroopFactory::Fields(engine::FieldList<TroopFactory>& f) {
  REDOUBT_FIELD(f, warningText);
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, resourcesScript);
  REDOUBT_FIELD(f, troopFactoryScript);
  REDOUBT_FIELD(f, troopScript);
  REDOUBT_FIELD(f, artillery);
  REDOUBT_FIELD(f, healingLevel);
  REDOUBT_FIELD(f, troopsUpgrades);
  REDOUBT_FIELD(f, expPointsManager);
  REDOUBT_FIELD(f, faCapacIncUI);
  REDOUBT_FIELD(f, warrior);
  REDOUBT_FIELD(f, instantiateWarrior);
  REDOUBT_FIELD(f, outTroopsBar);
  REDOUBT_FIELD(f, maxFactoryCapacity);
  REDOUBT_FIELD(f, maxLoadCapacity);
  REDOUBT_FIELD(f, troopFactoryCapacityByLvl);
  REDOUBT_FIELD(f, troopFactoryPriceByLvl);
  REDOUBT_FIELD(f, loadCapacityByLvl);
  REDOUBT_FIELD(f, loadPriceByLvl);
  REDOUBT_FIELD(f, factoryExpPoints);
  REDOUBT_FIELD(f, loadExpPoints);
}

void TroopFactory::Methods(engine::MethodList<TroopFactory>& m) {
  REDOUBT_METHOD(m, ButtonFactoryCapacityClicked);
  REDOUBT_METHOD(m, ButtonLoadCapacityClicked);
  REDOUBT_METHOD(m, UpdateOutTroopsResourceBar);
}

void TroopFactory::Awake() {
  // The section can be read before Awake runs; without this test the starting capacities would
  // overwrite the saved ones.
  if (sectionRead_) return;
  maxFactoryCapacity = troopFactoryCapacityByLvl.empty() ? 0 : troopFactoryCapacityByLvl[0];
  maxLoadCapacity = loadCapacityByLvl.empty() ? 0 : loadCapacityByLvl[0];
}

void TroopFactory::Start() { UpdateOutTroopsResourceBar(); }

void TroopFactory::OnApplicationFocus(bool hasFocus) {
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  const engine::DateTime now = engine::Clock::Now();
  // Credit is given only when focus returns while a unit has time left. Production or Produce
  // spends it later; nothing is finished here.
  if (hasFocus && inProgressTroopLeftTime > 0) {
    // A clock set back gives no credit (and takes none).
    inProgressMissedTime = float(std::max(0.0, (now - dateFocusOff).TotalSeconds()));
  }
  // Set on loss and on gain alike, so each absence is measured from the latest focus change and no
  // span is credited twice.
  dateFocusOff = now;
}

// ---- kinds, levels and tables ----

bool TroopFactory::IsFactoryKind(TROOP_TYPES type) { return int(type) >= 0 && int(type) <= 6; }

std::string TroopFactory::KindName(TROOP_TYPES type) {
  switch (type) {
    case TROOP_TYPES::TROOP1: return "TROOP1";
    case TROOP_TYPES::TROOP2: return "TROOP2";
    case TROOP_TYPES::TROOP3: return "TROOP3";
    case TROOP_TYPES::TROOP4: return "TROOP4";
    case TROOP_TYPES::DRON: return "DRON";
    case TROOP_TYPES::TROOP5: return "TROOP5";
    case TROOP_TYPES::TROOP6: return "TROOP6";
    case TROOP_TYPES::HERO: return "HERO";
  }
  return std::to_string(int(type));
}

// Callers that have no log id of their own share this one.
int TroopFactory::FindLevelOfTroop(TROOP_TYPES type) const {
  return FindLevelOfTroop(
      type, "Yp7jler5C8 - There is no such troop while trying to find a level of troop to assign a proper unit size.");
}

// Each kind's level lives with a different owner: TROOP1 to TROOP4 and DRON in instantiateWarrior,
// TROOP5 in artillery, TROOP6 in healingLevel. A missing owner quietly gives level 0; only a kind
// without a case is logged.
int TroopFactory::FindLevelOfTroop(TROOP_TYPES type, const char* logId) const {
  const TroopLevels* levels = instantiateWarrior.get();
  switch (type) {
    case TROOP_TYPES::TROOP1: return levels ? levels->LevelOfTroop1 : 0;
    case TROOP_TYPES::TROOP2: return levels ? levels->LevelOfTroop2 : 0;
    case TROOP_TYPES::TROOP3: return levels ? levels->LevelOfTroop3 : 0;
    case TROOP_TYPES::TROOP4: return levels ? levels->LevelOfTroop4 : 0;
    case TROOP_TYPES::DRON: return levels ? levels->LevelOfDron : 0;
    case TROOP_TYPES::TROOP5: return artillery ? artillery->artilleryBombLevel : 0;
    case TROOP_TYPES::TROOP6: return healingLevel ? healingLevel->healingLevel : 0;
    default: engine::LogException(engine::GameError(logId)); return 0;
  }
}

// Returns a pointer into the owner's own vectors or into warriorTables_. The latter is filled once
// and not resized afterwards, so its pointers stay valid while the factory lives.
const std::vector<int>* TroopFactory::TableOf(TROOP_TYPES type, Column column) const {
  auto pick = [column](const std::vector<int>& size, const std::vector<int>& price, const std::vector<int>& time) {
    return column == Column::UnitSize ? &size : column == Column::Price ? &price : &time;
  };
  if (type == TROOP_TYPES::TROOP5)
    return artillery ? pick(artillery->unitSizeByLevel, artillery->priceByLevel, artillery->produceTimeByLevel)
                     : nullptr;
  if (type == TROOP_TYPES::TROOP6)
    return healingLevel
               ? pick(healingLevel->unitSizeByLevel, healingLevel->priceByLevel, healingLevel->produceTimeByLevel)
               : nullptr;
  // Kinds outside 0 to 6 must leave before the index below. With TROOP5 and TROOP6 already
  // handled, what remains is 0 to 4, the five entries of warriorTables_.
  if (!IsFactoryKind(type)) return nullptr;
  if (!warriorTablesRead_) {
    // Read on first use: the section is handed out while the scene is made, before this Awake.
    warriorTablesRead_ = true;
    // All five entries exist before any template is read, so a missing template or one without a
    // Warrior component leaves empty tables rather than a bad index. The flag is already set, so a
    // failed read is not repeated.
    warriorTables_.assign(5, KindTables{});
    for (size_t kind = 0; kind < warrior.size() && kind < 5; ++kind) {
      const engine::Json* unit = warrior[kind] ? engine::SceneLoader::Template(warrior[kind].name) : nullptr;
      const engine::Json* components = unit && unit->contains("components") ? &(*unit)["components"] : nullptr;
      if (!components || !components->is_array()) continue;
      for (const engine::Json& c : *components)
        if (c.is_object() && c.value("type", std::string()) == "Warrior")
          warriorTables_[kind] = {WholeNumbers(c, "unitSizeByLevel"), WholeNumbers(c, "priceByLevel"),
                                  WholeNumbers(c, "produceTimeByLevel")};
    }
  }
  const KindTables& t = warriorTables_[size_t(type)];
  return pick(t.unitSizeByLevel, t.priceByLevel, t.produceTimeByLevel);
}

// The single place where a level becomes an index, which lets the size, price and time lookups
// share one treatment of missing tables and stray levels.
int TroopFactory::EntryAt(TROOP_TYPES type, Column column, int level) const {
  const std::vector<int>* table = TableOf(type, column);
  if (!table || table->empty()) return 0;
  if (level < 0 || size_t(level) >= table->size()) {
    engine::LogException(engine::GameError("Hn3vRt8KpZ - Level " + std::to_string(level) + " of " + KindName(type) +
                                           " is outside its table; the nearest entry is used."));
    // With five entries, level 7 becomes 4 and level -1 becomes 0. The table is known not to be
    // empty here, so the upper bound is at least 0.
    level = std::clamp(level, 0, int(table->size()) - 1);
  }
  return (*table)[size_t(level)];
}

int TroopFactory::UnitSizeAtLevel(TROOP_TYPES type, int level) const {
  return IsFactoryKind(type) ? EntryAt(type, Column::UnitSize, level) : 0;
}

// Testing the kind before asking for its level keeps FindLevelOfTroop from logging an exception
// for each unknown unit in a list.
int TroopFactory::UnitSize(TROOP_TYPES type) const {
  return IsFactoryKind(type) ? UnitSizeAtLevel(type, FindLevelOfTroop(type)) : 0;
}

float TroopFactory::ProduceTimeByLvl(TROOP_TYPES type) const {
  if (!IsFactoryKind(type)) return 0;
  // The hook may be unbound, and calling an empty std::function throws, so it is tested before the
  // call.
  if (tutorialIsPlaying && tutorialIsPlaying()) return 1;
  return float(EntryAt(type, Column::ProduceTime, FindLevelOfTroop(type)));
}

int TroopFactory::ProducePriceByLvl(TROOP_TYPES type) const {
  return IsFactoryKind(type) ? EntryAt(type, Column::Price, FindLevelOfTroop(type)) : 0;
}

// The first queued unit is the one in production, so its remaining time is used and the loop
// starts at 1. With 4 s left and units of 10 s and 20 s behind it, the total is 34 s. A time left
// below zero counts as none.
float TroopFactory::LeftTroopProduceTime() const {
  float total = std::max(0.0f, inProgressTroopLeftTime);
  for (size_t i = 1; i < queueTroops.size(); ++i) total += ProduceTimeByLvl(queueTroops[i]);
  return total;
}

// ---- counts ----

int TroopFactory::PlacesOf(const std::vector<TROOP_TYPES>& list) const {
  int places = 0;
  for (TROOP_TYPES type : list) places += UnitSize(type);
  return places;
}

int TroopFactory::InProgressTroopCount() const { return PlacesOf(queueTroops); }
int TroopFactory::ReadyTroopCount() const { return PlacesOf(readyTroops); }
int TroopFactory::OutTroopCount() const { return PlacesOf(outTroops); }
int TroopFactory::GetQueueCount(TROOP_TYPES type) const { return int(std::ranges::count(queueTroops, type)); }
int TroopFactory::GetReadyCount(TROOP_TYPES type) const { return int(std::ranges::count(readyTroops, type)); }
int TroopFactory::GetOutCount(TROOP_TYPES type) const { return int(std::ranges::count(outTroops, type)); }

// Works out how many places the kind's stored units would gain. Going from 2 to 3 places with four
// ready and one loaded adds 4 to the factory and 1 to the transport. At the top level the next
// entry is clamped to the same one, so the growth is 0.
bool TroopFactory::CheckAvailableSpace(TROOP_TYPES type) const {
  // An unknown kind has no size to grow, so only the present totals are tested.
  if (!IsFactoryKind(type)) return ReadyTroopCount() <= maxFactoryCapacity && OutTroopCount() <= maxLoadCapacity;
  const int level = FindLevelOfTroop(type);
  const int growth = UnitSizeAtLevel(type, level + 1) - UnitSizeAtLevel(type, level);
  const int factoryGrowth = growth * GetReadyCount(type), transportGrowth = growth * GetOutCount(type);
  if (ReadyTroopCount() + factoryGrowth > maxFactoryCapacity) return false;
  return OutTroopCount() + transportGrowth <= maxLoadCapacity;
}

// ---- orders and production ----

void TroopFactory::Warn(const std::string& text, int color) const {
  if (warningText) warningText->ShowWarning(text, color);
}

// The room is tested before the payment and again after it, because the wait in between lets other
// code change the queue, the lists and the levels.
engine::Routine TroopFactory::AddToQueue(TROOP_TYPES type) {
  auto fits = [this, type] {
    return !IsFactoryKind(type) || CurrentFactoryCount() + UnitSize(type) <= maxFactoryCapacity;
  };
  if (!fits()) {
    Warn(LanguageManager::getString("factoryFull"), WarningText::kRed);
    co_return;
  }
  engine::Ref<ResourcesScript> wallet = resourcesScript;
  if (!wallet) co_return;  // nobody to pay
  // The price is kept for the whole order, so a refund returns the same amount even if the kind's
  // level changes during the payment.
  const int price = ProducePriceByLvl(type);
  co_await wallet->Check(-price, 0, 0, 0);
  // The wallet may have been destroyed during the wait, so the Ref is tested again before
  // enoughCoins is read as the outcome of the check.
  if (!wallet || !wallet->enoughCoins) co_return;
  if (!fits()) {
    // The room went while the payment was open (another order, an unload, an upgrade): the price
    // comes back as coins, above the storage capacity if need be.
    wallet->Add(price, 0, 0, 0, true);
    Warn(LanguageManager::getString("factoryFull"), WarningText::kRed);
    co_return;
  }
  queueTroops.push_back(type);
  OnValueChange.Invoke();
  // Does nothing if a unit is already in production; the new order then waits until Production
  // reaches it.
  Produce(0);
}

// Robots produced count for the achievements: the factory tells them when it finishes one, since a
// control cannot know whether its order was taken.
void TroopFactory::Finished(TROOP_TYPES type) {
  if (type != TROOP_TYPES::TROOP1) return;
  if (AchievementsManager* achievements = engine::GameObject::FindObjectOfType<AchievementsManager>())
    achievements->OnRobotCountIncreased();
}

// Spends focus credit on whole units from the front of the queue, then starts a routine for what
// remains. With units of 10 s and 20 s and 25 s of credit, the first is finished, 15 s go to the
// second, and it starts with 5 s left.
void TroopFactory::Produce(float leftTime) {
  // Keeps a single production routine running; a second one would take units from the same queue.
  if (isProduceInProgress) return;
  if (inProgressMissedTime > 0) {
    // The count is taken before the loop because the loop shortens the queue; each round finishes
    // at most one unit.
    const size_t rounds = queueTroops.size();
    bool usedUp = true;
    for (size_t i = 0; i < rounds && !queueTroops.empty(); ++i) {
      const float t = ProduceTimeByLvl(queueTroops.front());
      if (inProgressMissedTime >= t) {
        readyTroops.push_back(queueTroops.front());
        Finished(queueTroops.front());
        queueTroops.erase(queueTroops.begin());
        inProgressMissedTime -= t;
      } else {
        leftTime = t - inProgressMissedTime;
        inProgressMissedTime = 0;
        usedUp = false;
        break;
      }
    }
    // No unit was left partly done, so a leftTime passed in for an earlier first unit must not
    // carry over.
    if (usedUp) leftTime = 0;
    OnValueChange.Invoke();
  }
  if (queueTroops.empty()) {
    // Credit left when the queue runs empty is dropped, so a unit ordered later does not profit
    // from time before its order.
    inProgressMissedTime = 0;
    return;
  }
  production_ = StartCoroutine(Production(leftTime));
}

// Runs one unit to its end and then calls Produce for the next. The unit stays at the front of the
// queue until it is finished, so it keeps taking up its places there.
engine::Routine TroopFactory::Production(float leftTime) {
  isProduceInProgress = true;
  // The kind and its full time are fixed at the start: a level gained during production does not
  // change the running unit's time, and the finished unit is taken from this copy, not from the
  // queue.
  inprogressTroop = queueTroops.front();
  const float fullTime = ProduceTimeByLvl(inprogressTroop);
  // Zero stands for a fresh start. A kind that takes no time gives 0 here as well, skips the loop
  // and is finished at once.
  inProgressTroopLeftTime = leftTime != 0 ? leftTime : fullTime;
  while (inProgressTroopLeftTime > 0) {
    inProgressTroopLeftTime -= engine::Time::deltaTime();
    // Credit can arrive in mid-production. With 10 s left, 4 s of credit leave 6 s; 15 s of credit
    // finish the unit and keep 5 s, which Produce spends on the next ones.
    if (inProgressMissedTime > 0) {
      if (inProgressMissedTime > inProgressTroopLeftTime) {
        // The frame step may already have taken the time left below zero; subtracting that
        // negative number would increase the credit.
        inProgressMissedTime -= std::max(0.0f, inProgressTroopLeftTime);
        inProgressTroopLeftTime = 0;
      } else {
        inProgressTroopLeftTime -= inProgressMissedTime;
        inProgressMissedTime = 0;
      }
    }
    OncurrentTroopUpdate.Invoke(inprogressTroop, fullTime, inProgressTroopLeftTime);
    // Waits only while time remains, so a finished unit moves on in the same frame, after
    // listeners have seen its last step.
    if (inProgressTroopLeftTime > 0) co_await engine::WaitForNextFrame();
  }
  // The queue may have been emptied by other code during the waits, and erasing from an empty
  // vector is undefined.
  if (!queueTroops.empty()) queueTroops.erase(queueTroops.begin());
  readyTroops.push_back(inprogressTroop);
  Finished(inprogressTroop);
  // Must be cleared before Produce is called below, which returns at once while the flag is set
  // and would leave the rest of the queue standing.
  isProduceInProgress = false;
  OnValueChange.Invoke();
  Produce(0);
}

// ---- the transport ----

bool TroopFactory::MoveFirst(std::vector<TROOP_TYPES>& from, std::vector<TROOP_TYPES>& to, TROOP_TYPES type) {
  auto it = std::ranges::find(from, type);
  if (it == from.end()) {
    Warn(KindName(type) + LanguageManager::getString("notManufactured"), WarningText::kRed);
    return false;
  }
  from.erase(it);
  to.push_back(type);
  OnValueChange.Invoke();
  return true;
}

void TroopFactory::ReadyToOutTroop(TROOP_TYPES type) {
  if (IsFactoryKind(type) && OutTroopCount() + UnitSize(type) > maxLoadCapacity) {
    Warn(LanguageManager::getString("outFull"), WarningText::kRed);
    return;
  }
  MoveFirst(readyTroops, outTroops, type);
}

void TroopFactory::OutToReadyTroop(TROOP_TYPES type) {
  // Queued units count here too, since they will need their places when finished. With a capacity
  // of 30, 10 places ready and 18 queued, a unit of 3 places is refused.
  if (IsFactoryKind(type) && CurrentFactoryCount() + UnitSize(type) > maxFactoryCapacity) {
    Warn(LanguageManager::getString("factoryFull"), WarningText::kRed);
    return;
  }
  MoveFirst(outTroops, readyTroops, type);
}

// Applies the losses stored in the player data to the transport only; queued and waiting units are
// untouched.
void TroopFactory::DestroyedTroopsDuringAttack() {
  static constexpr std::pair<const char*, TROOP_TYPES> kLossKeys[] = {
      {player_data_keys::kDestroyedTroops1, TROOP_TYPES::TROOP1},
      {player_data_keys::kDestroyedTroops2, TROOP_TYPES::TROOP2},
      {player_data_keys::kDestroyedTroops3, TROOP_TYPES::TROOP3},
      {player_data_keys::kDestroyedTroops4, TROOP_TYPES::TROOP4},
      {player_data_keys::kDestroyedTroops5, TROOP_TYPES::TROOP5},
      {player_data_keys::kDestroyedTroops6, TROOP_TYPES::TROOP6},
      {player_data_keys::kDestroyedDron, TROOP_TYPES::DRON}};
  for (const auto& [key, type] : kLossKeys) {
    for (int lost = PlayerData::GetInt(key, 0); lost > 0; --lost) {
      auto it = std::ranges::find(outTroops, type);
      // A stored loss may exceed what is loaded: with 3 lost and 2 in the transport, both are
      // removed and the rest is ignored.
      if (it == outTroops.end()) break;
      outTroops.erase(it);
    }
  }
  // Zeroed after all kinds are handled, so calling this again does not remove the same losses
  // twice.
  for (const auto& [key, type] : kLossKeys) PlayerData::SetInt(key, 0);
}

void TroopFactory::UpdateOutTroopsResourceBar() {
  if (outTroopsBar) outTroopsBar->text = std::to_string(OutTroopCount()) + "/" + std::to_string(maxLoadCapacity);
}

}  // namespace game
