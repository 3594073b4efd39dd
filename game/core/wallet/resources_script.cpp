// The wallet's bookings, capacities, counters' colours and its save section.
#include "game/core/wallet/resources_script.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"
#include "engine/ui/text.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/producers/titanium_mine_script.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/number_text.h"
#include "game/core/ui/warning_text.h"

namespace game {

REDOUBT_COMPONENT(ResourcesScript)

bool ResourcesScript::waitForCoins = false;
bool ResourcesScript::waitForPC = false;
bool ResourcesScript::waitForTit = false;

// The flags are static, so pieces can clear them without a reference to the wallet; for the same
// reason they would carry over from one test to the next.
void ResourcesScript::ResetForTests() { waitForCoins = waitForPC = waitForTit = false; }
REDOUBT_REGISTER_TEST_RESET(ResourcesScript::ResetForTests);

namespace {

// The TOWER_TYPES values of the two producers.
constexpr int kTeleport = 6;
constexpr int kTitaniumMine = 11;

// Sums of amounts are taken in 64 bits and kept within the wallet's 32-bit counts.
int ClampToInt(int64_t value) { return int(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max())); }

void SetLabel(const engine::Ref<engine::Text>& label, int amount) {
  if (label) label->text = N0(amount);
}

// A colour string that cannot be parsed leaves the label's colour as it was.
void SetLabelColor(const engine::Ref<engine::Text>& label, const std::string& html) {
  engine::Color color;
  if (label && engine::TryParseHtmlString(html, color)) label->color = color;
}

// A whole number read the way the platform turns a JSON number into a 32-bit integer: rounded,
// halves to the even one. Nothing when the entry is absent or no number.
std::optional<int> WholeNumber(const engine::Json& section, const char* entry) {
  auto it = section.find(entry);
  if (it == section.end() || !it->is_number()) return std::nullopt;
  const int64_t value = engine::JsonToInt64(*it, 0);
  // Limited before narrowing, so a stored 3,000,000,000 becomes 2,147,483,647 instead of wrapping
  // to a negative amount.
  return int(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Logs a missing entry but still returns nothing, so the caller skips that one amount and goes on
// reading the rest.
std::optional<int> Required(const engine::Json& section, const char* entry) {
  std::optional<int> value = WholeNumber(section, entry);
  if (!value)
    engine::LogException(engine::GameError("oQRGy3PBWV - The Resources section has no usable \"" + std::string(entry) +
                                           "\"; that amount stays as it is."));
  return value;
}

}  // namespace

void ResourcesScript::Fields(engine::FieldList<ResourcesScript>& f) {
  REDOUBT_FIELD(f, warningText);
  REDOUBT_FIELD(f, modalDialog);
  REDOUBT_FIELD(f, saveLoadManager);
  REDOUBT_FIELD(f, teleportManager);
  REDOUBT_FIELD(f, titaniumMineScript);
  REDOUBT_FIELD(f, coinText);
  REDOUBT_FIELD(f, diamondText);
  REDOUBT_FIELD(f, titaniumText);
  REDOUBT_FIELD(f, partsText);
  REDOUBT_FIELD(f, normalColor);
  REDOUBT_FIELD(f, redColor);
}

void ResourcesScript::Methods(engine::MethodList<ResourcesScript>& m) {
  REDOUBT_METHOD(m, ShowCoinCapacity);
  REDOUBT_METHOD(m, ShowTitaniumCapacity);
  REDOUBT_METHOD(m, BuyButtonPressed);
  REDOUBT_METHOD(m, Reset);
  REDOUBT_METHOD(m, AddFreeResourcesForAdmin);
}

void ResourcesScript::AddFreeResourcesForAdmin() { Add(20000, 100, 10000, 100, true); }

// ---- Add ----

void ResourcesScript::Add(int coinsGained, int diamondsGained, int titaniumGained, int partsGained, bool canOverflow) {
  // Set afresh on each call, so a false value always belongs to the latest change and not to an
  // earlier refusal.
  enoughDiamonds = true;
  // Power cells are settled first because their shortfall ends the call: at this point no coins,
  // titanium or parts have been booked that would need undoing.
  if (diamondsGained != 0) {
    if (int64_t(diamonds) + diamondsGained < 0) {
      enoughDiamonds = false;
      if (warningText) warningText->ShowWarning(LanguageManager::getString("noPowercells"), WarningText::kRed);
      return;
    }
    // Power cells have no storage capacity; only the 32-bit range limits them, whatever
    // canOverflow says.
    diamonds = ClampToInt(int64_t(diamonds) + diamondsGained);
    Animate(Counter::PowerCells, diamondsGained);
  }

  // Coins and titanium follow the same rules, each against its own capacity.
  auto book = [&](int& amount, int gained, int capacity, Counter counter, const char* refusal) {
    // Returning from here leaves only this resource unbooked. A refused coin change therefore does
    // not stop the titanium and parts after it.
    if (gained == 0) return;
    const int64_t sum = int64_t(amount) + gained;
    if (sum < 0) {
      engine::LogException(engine::GameError(refusal));
      return;
    }
    const bool titaniumCounter = counter == Counter::Titanium;
    // With overflow allowed the capacity is not looked at, and the sum is limited only by the
    // 32-bit range.
    if (canOverflow) {
      amount = ClampToInt(sum);
      Animate(counter, gained);
      if (titaniumCounter) RefreshUpgradeMarks();
    } else if (amount < capacity) {
      // With 900 held, a capacity of 1,000 and a gain of 250, the sum 1,150 is too much and 100 is
      // booked. A loss always takes the second branch, as its sum stays below the capacity.
      const int booked = sum > capacity ? capacity - amount : gained;
      amount += booked;
      // The animation gets the booked part, not the requested gain, so that the counter ends on
      // the amount really held.
      Animate(counter, booked);
    } else if (gained < 0) {
      // Spending from above the capacity takes off just the price: 1,200 held at a capacity of
      // 1,000 less 50 leaves 1,150, not 950. The sum lies between 0 and the old amount, so the
      // cast loses nothing.
      amount = int(sum);
      Animate(counter, gained);
      if (titaniumCounter) RefreshUpgradeMarks();
    }
    // A gain while at or above the capacity is dropped without a word.
  };
  book(coins, coinsGained, ReturnCoinsCapacity(0, 0), Counter::Coins,
       "sITtYnVuWO - Coins tends to be less then zero! Can not go into negative numbers.");
  book(titanium, titaniumGained, ReturnTitaniumCapacity(0, 0), Counter::Titanium,
       "spPD5wy1dM - Titanium tends to be less then zero! Can not go into negative numbers.");

  if (partsGained != 0) {
    const int64_t sum = int64_t(parts) + partsGained;
    if (sum < 0) {
      engine::LogException(
          engine::GameError("zl15jftaoz - Parts tends to be less then zero! Can not go into negative numbers."));
      return;
    }
    // Parts have neither a capacity nor a counting animation, so their labels are written at once.
    parts = ClampToInt(sum);
    for (const auto& label : partsText) SetLabel(label, parts);
  }
}

// ---- capacities ----

int ResourcesScript::ProducerShare(const engine::Ref<engine::GameObject>& building, const std::vector<int>* table,
                                   int levelIncrement, const char* logId) const {
  // The table is null while its producer script is not set in the scene; such a producer adds
  // nothing.
  if (!table || table->empty()) return 0;
  // A producer that is not built counts with the table's first entry, and levelIncrement is
  // ignored for it.
  if (!building) return table->front();
  // The level is a direct index into the table: level 2 with an increment of 1 reads the fourth
  // entry. An unbound buildingLevel counts as level 0.
  const int level = (buildingLevel ? buildingLevel(building.get()) : 0) + levelIncrement;
  // The negative test comes first because the cast to size_t would turn a negative level into a
  // huge number. Asking for the step after the last entry ends here too, logged and counted as 0.
  if (level < 0 || size_t(level) >= table->size()) {
    engine::LogException(engine::GameError(std::string(logId) + " - The storage table of " + building->name() +
                                           " has no entry for level " + std::to_string(level) + "; it adds nothing."));
    return 0;
  }
  return (*table)[size_t(level)];
}

int ResourcesScript::ReturnCoinsCapacity(int capacity, int levelIncrement) const {
  // Both shares are lambdas so that only the one asked for is worked out; a request for the stocks
  // alone cannot log an error about the teleport's table.
  auto stocks = [&] { return goldStocksCapacity ? goldStocksCapacity(levelIncrement) : 0; };
  auto teleportShare = [&] {
    return ProducerShare(teleport, teleportManager ? &teleportManager->teleportStorageCapacity : nullptr,
                         levelIncrement, "lY4YmuZFSI");
  };
  switch (capacity) {
    case 0: return stocks() + teleportShare();
    case 1: return stocks();
    case 2: return teleportShare();
    default: engine::LogWarning("Unknown returned type for Coins Capacity."); return 0;
  }
}

// Mirrors ReturnCoinsCapacity with the titanium stocks and the mine, so a change to the selector
// values has to be made in both.
int ResourcesScript::ReturnTitaniumCapacity(int capacity, int levelIncrement) const {
  auto stocks = [&] { return titaniumStocksCapacity ? titaniumStocksCapacity(levelIncrement) : 0; };
  auto mineShare = [&] {
    return ProducerShare(titaniumMine, titaniumMineScript ? &titaniumMineScript->titMineStorageCapacity : nullptr,
                         levelIncrement, "QPxshCgQpM");
  };
  switch (capacity) {
    case 0: return stocks() + mineShare();
    case 1: return stocks();
    case 2: return mineShare();
    default: engine::LogWarning("Unknown returned type for Titanium Capacity."); return 0;
  }
}

// Not a plain query: with 1,200 held at a capacity of 1,000 it drops 200 and answers true. Exactly
// 1,000 also answers true. The label is not redrawn here.
bool ResourcesScript::TitaniumFullCapacity() {
  const int capacity = ReturnTitaniumCapacity(0, 0);
  if (titanium < capacity) return false;
  titanium = capacity;
  return true;
}

void ResourcesScript::ShowCoinCapacity() {
  if (!warningText) return;
  warningText->ShowWarning(LanguageManager::getString("storageCapac") + N0(ReturnCoinsCapacity(0, 0)) + "\nTeleport: " +
                               N0(ReturnCoinsCapacity(2, 0)) + " Gold Stock: " + N0(ReturnCoinsCapacity(1, 0)),
                           WarningText::kGreen);
}

void ResourcesScript::ShowTitaniumCapacity() {
  if (!warningText) return;
  warningText->ShowWarning(LanguageManager::getString("storageCapac") + N0(ReturnTitaniumCapacity(0, 0)) +
                               "\nTitanium Mine: " + N0(ReturnTitaniumCapacity(2, 0)) +
                               " Titanium Stock: " + N0(ReturnTitaniumCapacity(1, 0)),
                           WarningText::kGreen);
}

// ---- the counters ----

void ResourcesScript::UpdateResorces() {
  // The comparison is strict, so at a capacity of 1,000 the counter is normal at 999 and red from
  // 1,000 on.
  SetLabelColor(coinText, coins < ReturnCoinsCapacity(0, 0) ? normalColor : redColor);
  SetLabelColor(titaniumText, titanium < ReturnTitaniumCapacity(0, 0) ? normalColor : redColor);
  // Writes the held amounts directly, without the counting animation that Add starts.
  SetLabel(coinText, coins);
  SetLabel(diamondText, diamonds);
  SetLabel(titaniumText, titanium);
  for (const auto& label : partsText) SetLabel(label, parts);
}

void ResourcesScript::RefreshUpgradeMarks() const {
  if (checkPossibleUpgrade) checkPossibleUpgrade();
}

void ResourcesScript::BuyButtonPressed() {
  // Both answers set buttonPressed, which says that the player has answered; canceled tells which
  // answer it was.
  buttonPressed = true;
  canceled = false;
}

// Touches no amounts in spite of its name: it records the cancel answer.
void ResourcesScript::Reset() {
  buttonPressed = true;
  canceled = true;
}

// ---- the "Resources" section ----

engine::Json ResourcesScript::Serialize() const {
  engine::Json section = engine::Json::object();
  section["Coins"] = coins;
  section["Diamonds"] = diamonds;
  section["Titanium"] = titanium;
  section["Parts"] = parts;
  section["ColonyCoins"] = engine::JsonFloat(colonyCoins.Value());
  section["ColonyTit"] = engine::JsonFloat(colonyTit.Value());
  section["ColonyExpPoints"] = engine::JsonFloat(colonyExpPoints.Value());
  return section;
}

void ResourcesScript::Deserialize(const engine::Json& section) {
  // Negative stored amounts become 0, which keeps the rule that the wallet never goes below it.
  // Amounts above the capacity are kept as stored.
  if (auto v = Required(section, "Coins")) coins = std::max(0, *v);
  if (auto v = Required(section, "Diamonds")) diamonds = std::max(0, *v);
  SaveLoadManager* manager = saveLoadManager.get();
  // Unlike coins and power cells, a missing entry is no error here: the start-up amount steps in,
  // or 0 when no SaveLoadManager is set.
  titanium = std::max(0, WholeNumber(section, "Titanium").value_or(manager ? manager->startUpTit : 0));
  parts = std::max(0, WholeNumber(section, "Parts").value_or(manager ? manager->startUpParts : 0));
  if (auto v = Required(section, "ColonyCoins")) colonyCoins.Give(float(*v));
  // Absent colony titanium and experience entries are passed over silently, and nothing is given
  // to their carried values.
  if (auto v = WholeNumber(section, "ColonyTit")) colonyTit.Give(float(*v));
  if (auto v = WholeNumber(section, "ColonyExpPoints")) colonyExpPoints.Give(float(*v));

  // Looked up before the redraw because UpdateResorces compares the amounts with capacities that
  // depend on these two buildings; with stale references the counters could get the wrong colour.
  teleport = poolBuildingOfKind ? poolBuildingOfKind(kTeleport) : nullptr;
  titaniumMine = poolBuildingOfKind ? poolBuildingOfKind(kTitaniumMine) : nullptr;
  UpdateResorces();
}

}  // namespace game
