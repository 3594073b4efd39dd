// Upgrades' settings and tables, its per-frame step and its focus step.
#include "game/base/jobs/upgrades.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/object/component_cast.h"
#include "engine/object/fields.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/application.h"
#include "engine/services/clock.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/base/army/exp_points_links.h"
#include "game/base/jobs/building_ui.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/home_wave.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/territory_records_links.h"
#include "game/core/language/language_manager.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/producers/titanium_mine_script.h"
#include "game/core/ui/messenger.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/number_text.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"

namespace game {

namespace {

// One kind's tables, found by their field names: the prefix joined with the table's name.
struct KindTables {
  const char* prefix;
  // These are pointers to members, not to data: the one constant table serves whichever Upgrades
  // object is applied to it, as in this->*(k->time).
  std::vector<float> Upgrades::*time;
  std::vector<int> Upgrades::*price;
  std::vector<int> Upgrades::*instant;
  std::vector<int> Upgrades::*experience;
  std::vector<std::string> Upgrades::*sprites;
  const char* maxLevelName;
  int Upgrades::*maxLevel;
};

// clang-format off
#define REDOUBT_KIND(p, max)                                                                           \
  KindTables{#p, &Upgrades::p##UpgTimeByLvl, &Upgrades::p##PriceByLvl, &Upgrades::p##InstFinPriceByLvl, \
             &Upgrades::p##ExpPointsByLvl, &Upgrades::p##InfoSprites, #max, &Upgrades::max}
// clang-format on

// By TOWER_TYPES value.
const std::array<KindTables, kTowerTypeCount> kKinds = {
    REDOUBT_KIND(tower1, tw1MaxLvl),
    REDOUBT_KIND(tower2, tw2MaxLvl),
    REDOUBT_KIND(tower3, tw3MaxLvl),
    REDOUBT_KIND(tower4, tw4MaxLvl),
    REDOUBT_KIND(tower5, tw5MaxLvl),
    REDOUBT_KIND(tower6, tw6MaxLvl),
    REDOUBT_KIND(teleport, teleportMaxLvl),
    REDOUBT_KIND(tower7, tw7MaxLvl),
    REDOUBT_KIND(tower8, tw8MaxLvl),
    REDOUBT_KIND(goldStock, goldStockMaxLvl),
    REDOUBT_KIND(titaniumStock, titStockMaxLvl),
    REDOUBT_KIND(titaniumMine, titMineMaxLvl),
    REDOUBT_KIND(tower9, tw9MaxLvl),
    REDOUBT_KIND(tower10, tw10MaxLvl),
};

#undef REDOUBT_KIND

// The value is used directly as the index, so the entries of kKinds must stay in the order of
// TOWER_TYPES. A value outside the range gives nullptr, which the look-ups below turn into 0.
const KindTables* KindOf(TOWER_TYPES kind) { return IsTowerType(int(kind)) ? &kKinds[size_t(kind)] : nullptr; }

// A level outside the table reads as 0 instead of failing: with three entries, levels 0 to 2 are
// found and level 3 gives 0. A caller therefore cannot tell a missing entry from a real 0.
template <class V>
V EntryOf(const std::vector<V>& table, int level) {
  return level >= 0 && size_t(level) < table.size() ? table[size_t(level)] : V(0);
}

}  // namespace

// The scene reference is cast anew on each call, so no second pointer has to be kept in step with
// it.
TerritoryRecords* Upgrades::Territories() const {
  return engine::ComponentCast<TerritoryRecords>(territoryScript.get());
}

void Upgrades::Fields(engine::FieldList<Upgrades>& f) {
  // Field names are joined at run time: the prefix tower1 gives "tower1UpgTimeByLvl" and so on.
  // The macro builds the member names from the same prefix, so changing one changes five field
  // names that stored scene data is matched by. The maximum level has a name of its own outside
  // this pattern.
  for (const KindTables& k : kKinds) {
    const std::string p = k.prefix;
    f((p + "UpgTimeByLvl").c_str(), k.time);
    f((p + "PriceByLvl").c_str(), k.price);
    f((p + "InstFinPriceByLvl").c_str(), k.instant);
    f((p + "ExpPointsByLvl").c_str(), k.experience);
    f((p + "InfoSprites").c_str(), k.sprites);
    f(k.maxLevelName, k.maxLevel);
  }
  REDOUBT_FIELD(f, secondsPerDiamondPrice);
  REDOUBT_FIELD(f, commandPanScrollSpeed);
  REDOUBT_FIELD(f, commandPanHeight);
  REDOUBT_FIELD(f, commandPanBottomPadding);
  REDOUBT_FIELD(f, warningText);
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, resourcesScript);
  REDOUBT_FIELD(f, expPointsManager);
  REDOUBT_FIELD(f, territoryScript);
  REDOUBT_FIELD(f, teleportManager);
  REDOUBT_FIELD(f, saveLoadManager);
  REDOUBT_FIELD(f, baseAttacks);
  REDOUBT_FIELD(f, messenger);
  REDOUBT_FIELD(f, modalDialog);
  REDOUBT_FIELD(f, titaniumMineScript);
  REDOUBT_FIELD(f, commandPanelRT);
  REDOUBT_FIELD(f, commandPanelTitle);
  REDOUBT_FIELD(f, commandPanelLevel);
  REDOUBT_FIELD(f, upgradeBtn);
  REDOUBT_FIELD(f, infoBtn);
  REDOUBT_FIELD(f, collectBtn);
  REDOUBT_FIELD(f, collectTitBtn);
  REDOUBT_FIELD(f, cancelBtn);
  REDOUBT_FIELD(f, finishBtn);
  REDOUBT_FIELD(f, upgradeBtnPriceText);
  REDOUBT_FIELD(f, collectBtnText);
  REDOUBT_FIELD(f, collectTitBtnText);
  REDOUBT_FIELD(f, finishBtnPriceText);
  REDOUBT_FIELD(f, newModelOkBtn);
  PanelFields(f);
}

void Upgrades::Methods(engine::MethodList<Upgrades>& m) {
  REDOUBT_METHOD(m, CancelUpgradeButtonClicked);
  REDOUBT_METHOD(m, FinishUpgradeButtonClicked);
  REDOUBT_METHOD(m, CollectCoins);
  REDOUBT_METHOD(m, CollectTitCoins);
  REDOUBT_METHOD(m, StopUpgradePermanently);
  REDOUBT_METHOD(m, BuyInstantUpgradePermanently);
  REDOUBT_METHOD(m, ShowCommandPanel);
  REDOUBT_METHOD(m, HideCommandPanel);
  REDOUBT_METHOD(m, ResetCommandPanel);
  PanelMethods(m);
}

// Gives the first focus event a real starting moment to measure from.
void Upgrades::Awake() { dateFocusOff = engine::Clock::Now(); }

void Upgrades::Update() {
  // The amount is refreshed only while its button is active in the scene, and the cast drops any
  // fraction before formatting.
  if (collectBtn && collectBtn->gameObject()->activeInHierarchy() && collectBtnText && teleportManager)
    collectBtnText->text = N0(int64_t(teleportManager->currentCoins));
  if (collectTitBtn && collectTitBtn->gameObject()->activeInHierarchy() && collectTitBtnText && titaniumMineScript)
    collectTitBtnText->text = N0(int64_t(titaniumMineScript->currentMineProgress));
  // Repeated every frame for as long as initialize is unset.
  if (!initialize) FindInventor();
  StepCommandPanel(engine::Time::deltaTime());
  HandOverToInventor();
}

void Upgrades::OnApplicationFocus(bool hasFocus) {
  // On other platforms the time left is not corrected here at all.
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  // Read once and used both for the subtraction and as the new mark, so no time is lost or counted
  // twice between the two.
  const engine::DateTime now = engine::Clock::Now();
  // A clock set back while away gives no time back.
  if (hasFocus && upgradeTimeLeft > 0) upgradeTimeLeft -= float(std::max(0.0, (now - dateFocusOff).TotalSeconds()));
  // Marked on losing and on gaining focus. With 200 seconds left, an absence of 90 leaves 110, and
  // a second gain straight after takes off only the time since the first. The time left is not
  // held at 0, so a long absence can make it negative.
  dateFocusOff = now;
}

// Picks the kind's table through its member pointer and then the entry at the level; an unknown
// kind gives 0. The three look-ups that follow work the same way on their own tables.
float Upgrades::UpgTime(TOWER_TYPES kind, int level) const {
  const KindTables* k = KindOf(kind);
  return k ? EntryOf(this->*(k->time), level) : 0;
}

int Upgrades::Price(TOWER_TYPES kind, int level) const {
  const KindTables* k = KindOf(kind);
  return k ? EntryOf(this->*(k->price), level) : 0;
}

int Upgrades::InstFinPrice(TOWER_TYPES kind, int level) const {
  const KindTables* k = KindOf(kind);
  return k ? EntryOf(this->*(k->instant), level) : 0;
}

int Upgrades::ExpPoints(TOWER_TYPES kind, int level) const {
  const KindTables* k = KindOf(kind);
  return k ? EntryOf(this->*(k->experience), level) : 0;
}

// One number per kind instead of a table by level. An unknown kind gives 0, so no level from 0 up
// counts as below its maximum.
int Upgrades::MaxLevel(TOWER_TYPES kind) const {
  const KindTables* k = KindOf(kind);
  return k ? this->*(k->maxLevel) : 0;
}

int Upgrades::FindExpByObjectBeingUpg(const Tower& tower, bool firstBuild) const {
  // An upgrade earns the entry of the level it leads to, a first build that of the level the tower
  // already has: at level 2 these are entries 3 and 2. If the next level lies past the end of the
  // table, the result is 0.
  return ExpPoints(tower.towerType, firstBuild ? tower.Level() : tower.Level() + 1);
}

REDOUBT_COMPONENT(Upgrades)

}  // namespace game
