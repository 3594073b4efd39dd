// The panels of a picked building: the command panel filled by the building's state, the
// information panel with its browsable model pictures, the new-model panel and the upgrade panel.
#include <array>
#include <cmath>
#include <string>

#include "engine/math/mathf.h"
#include "engine/object/fields.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/platform/touch_camera.h"
#include "engine/platform/touch_picking.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/jobs/upgrade_without_building.h"
#include "game/base/jobs/upgrades.h"
#include "game/base/panels/info_panel_ui.h"
#include "game/base/panels/upgrade_panel_ui.h"
#include "game/base/picking/demo_controller.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/special/mine_script.h"
#include "game/combat/special/teleport.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/producers/titanium_mine_script.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/core/ui/number_text.h"
#include "game/core/wallet/resources_script.h"

namespace game {

namespace {

// What the panels know of a kind, by TOWER_TYPES value.
struct KindText {
  // KindOfName compares a building's object name with this text exactly, including case and
  // spaces, so a renamed scene object no longer finds its kind.
  const char* objectName;
  // Shown in the panel titles through TowerToName as it stands, without a lookup in the language
  // tables.
  const char* displayName;
  // A language key, not the text itself: InfoButtonClicked resolves it when it fills the
  // information panel.
  const char* descriptionKey;
  const char* levelErrorId;  // logged when a level lies outside the kind's tables
};
// The row number is the TOWER_TYPES value, both when TextOf indexes the table and when KindOfName
// turns a row back into a kind. Teleport sits at row 6, so "Tower 7" is value 7 and "Tower 9" is
// value 12. A kind added to the enum needs its row at the same position. A missing row would leave
// null pointers, which KindOfName would then compare with a string.
const std::array<KindText, kTowerTypeCount> kKindTexts = {{
    {"Tower 1", "Sniper", "tower1Desc", "PDuqJIHrIY"},
    {"Tower 2", "Cannon", "tower2Desc", "ZcOHftKxqX"},
    {"Tower 3", "Machine Gun", "tower3Desc", "lYIc9wUM80"},
    {"Tower 4", "Howitzer", "tower4Desc", "DYrrSu05ht"},
    {"Tower 5", "Thunder Gun", "tower5Desc", "2U5714tiOv"},
    {"Tower 6", "Laser Gun", "tower6Desc", "irv1Nr9ZZV"},
    {"Teleport", "Teleport", "teleDesc", "5QaqdL5RNL"},
    {"Tower 7", "Taunt Tower", "tower7Desc", "W6rKCmxPGS"},
    {"Tower 8", "Mine", "tower8Desc", "LFKJDjMEeg"},
    {"Gold Stock", "Gold Stock", "gStockDesc", "H3peHhFEyn"},
    {"Titanium Stock", "Titanium Stock", "tStockDesc", "qNwAWDI0hn"},
    {"Titanium Mine", "Titanium Mine", "titMineDesc", "ZfNmeSs50Z"},
    {"Tower 9", "Shield Generator", "tower9Desc", "wziI4DvDmM"},
    {"Tower 10", "Energy Booster", "tower10Desc", "6KFvGF0bXv"},
}};

// The index is not checked, so the kind must be one of the enum's own values. The kinds used here
// come from KindOfName, which yields nothing else.
const KindText& TextOf(TOWER_TYPES kind) { return kKindTexts[size_t(kind)]; }

std::string Key(const std::string& key) { return LanguageManager::getString(key); }

// A label not set on the panel is skipped, so one missing label does not stop the rest of a panel
// from being filled.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// Switches the button's whole game object on or off; the actions bound to the button are left as
// they are.
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

// Replaces whatever a button did with `action`, so a second filling never adds a second action.
void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

// A level outside the table gives zero instead of a read past its end. With the table {100, 150},
// level 1 gives 150, while levels 2 and -1 give 0.
template <class V>
V At(const std::vector<V>& table, int level) {
  return level >= 0 && size_t(level) < table.size() ? table[size_t(level)] : V(0);
}

// Levels count from 0, so a table of five entries covers levels 0 to 4.
bool HasEntry(size_t tableSize, int level) { return level >= 0 && size_t(level) < tableSize; }

// Rounds up to whole seconds, so a started second counts in full: 59.2 becomes 60 before it is
// turned into text.
std::string Duration(float seconds) { return ConvertSecondsToString::SecToString(int32_t(std::ceil(seconds))); }

}  // namespace

void Upgrades::PanelFields(engine::FieldList<Upgrades>& f) {
  REDOUBT_FIELD(f, infoPanel);
  REDOUBT_FIELD(f, upgradePanel);
  REDOUBT_FIELD(f, upgradeModelInfoPan);
  REDOUBT_FIELD(f, oldModelImg);
  REDOUBT_FIELD(f, newModelImg);
  REDOUBT_FIELD(f, upgradeWithoutBuilding);
}

void Upgrades::PanelMethods(engine::MethodList<Upgrades>& m) {
  REDOUBT_METHOD(m, Upgrade);
  REDOUBT_METHOD(m, ModelScroll);
  REDOUBT_METHOD(m, ResetUpgradePanel);
  REDOUBT_METHOD(m, CheckPossibleUpgrade);
}

// ---- names and tables ----

bool Upgrades::TablesReach(TOWER_TYPES kind, int level) const {
  const Upgrades& u = *this;
  // A level counts as reached when time, price, instant-finish price and experience all have an
  // entry for it, because Upgrade reads the four together for one offer. The shortest table
  // decides: sizes 5, 5, 4 and 5 reach level 3 but not level 4.
  auto reach = [level](const auto& time, const auto& price, const auto& instant, const auto& experience) {
    return HasEntry(time.size(), level) && HasEntry(price.size(), level) && HasEntry(instant.size(), level) &&
           HasEntry(experience.size(), level);
  };
// Builds the four member names from one prefix, so tower1 becomes tower1UpgTimeByLvl,
// tower1PriceByLvl, tower1InstFinPriceByLvl and tower1ExpPointsByLvl. A new kind must name its
// tables by the same pattern, or the case does not compile.
#define REDOUBT_REACH(p) reach(u.p##UpgTimeByLvl, u.p##PriceByLvl, u.p##InstFinPriceByLvl, u.p##ExpPointsByLvl)
  switch (kind) {
    case TOWER_TYPES::TOWER1: return REDOUBT_REACH(tower1);
    case TOWER_TYPES::TOWER2: return REDOUBT_REACH(tower2);
    case TOWER_TYPES::TOWER3: return REDOUBT_REACH(tower3);
    case TOWER_TYPES::TOWER4: return REDOUBT_REACH(tower4);
    case TOWER_TYPES::TOWER5: return REDOUBT_REACH(tower5);
    case TOWER_TYPES::TOWER6: return REDOUBT_REACH(tower6);
    case TOWER_TYPES::TELEPORT: return REDOUBT_REACH(teleport);
    case TOWER_TYPES::TOWER7: return REDOUBT_REACH(tower7);
    case TOWER_TYPES::TOWER8: return REDOUBT_REACH(tower8);
    case TOWER_TYPES::GoldStock: return REDOUBT_REACH(goldStock);
    case TOWER_TYPES::TitaniumStock: return REDOUBT_REACH(titaniumStock);
    case TOWER_TYPES::TitaniumMine: return REDOUBT_REACH(titaniumMine);
    case TOWER_TYPES::TOWER9: return REDOUBT_REACH(tower9);
    case TOWER_TYPES::TOWER10: return REDOUBT_REACH(tower10);
  }
#undef REDOUBT_REACH
  // Reached when the value matches none of the cases above; such a kind has no tables, so no
  // upgrade is offered for it.
  return false;
}

// Walks the rows and returns the first exact match. "Tower 1" does not match "Tower 10", and
// "Tower 1(Clone)" matches nothing, which is why CheckPossibleUpgrade cuts that suffix off before
// it asks. Callers must handle the empty result.
std::optional<TOWER_TYPES> Upgrades::KindOfName(const std::string& objectName) {
  for (int kind = 0; kind < kTowerTypeCount; ++kind)
    if (objectName == kKindTexts[size_t(kind)].objectName) return TOWER_TYPES(kind);
  return std::nullopt;
}

// Turns an object name into the title for players, for example "Tower 4" into "Howitzer". An
// unknown name gives "Error", so a panel title is still filled.
std::string Upgrades::TowerToName(const std::string& objectName) {
  const std::optional<TOWER_TYPES> kind = KindOfName(objectName);
  return kind ? TextOf(*kind).displayName : "Error";
}

// Finds the picture in two steps: the kind selects a sprite list, then the model manager turns the
// level into a model number, which is the index into that list. The level itself is not the index.
// The errorId goes into the warning, so the log tells which panel asked.
std::string Upgrades::InfoSprite(TOWER_TYPES kind, int level, const char* errorId) const {
  const std::vector<std::string>* sprites = nullptr;
  switch (kind) {
    case TOWER_TYPES::TOWER1: sprites = &tower1InfoSprites; break;
    case TOWER_TYPES::TOWER2: sprites = &tower2InfoSprites; break;
    case TOWER_TYPES::TOWER3: sprites = &tower3InfoSprites; break;
    case TOWER_TYPES::TOWER4: sprites = &tower4InfoSprites; break;
    case TOWER_TYPES::TOWER5: sprites = &tower5InfoSprites; break;
    case TOWER_TYPES::TOWER6: sprites = &tower6InfoSprites; break;
    case TOWER_TYPES::TELEPORT: sprites = &teleportInfoSprites; break;
    case TOWER_TYPES::TOWER7: sprites = &tower7InfoSprites; break;
    case TOWER_TYPES::TOWER8: sprites = &tower8InfoSprites; break;
    case TOWER_TYPES::GoldStock: sprites = &goldStockInfoSprites; break;
    case TOWER_TYPES::TitaniumStock: sprites = &titaniumStockInfoSprites; break;
    case TOWER_TYPES::TitaniumMine: sprites = &titaniumMineInfoSprites; break;
    case TOWER_TYPES::TOWER9: sprites = &tower9InfoSprites; break;
    case TOWER_TYPES::TOWER10: sprites = &tower10InfoSprites; break;
  }
  // Without a model manager the first model's picture is used, whatever the level.
  const TowerModelManager* pool = TowerModelManager::i.get();
  const int model = pool ? pool->TowerModelToShow(kind, level) : 0;
  // The model number comes from the manager and the list from this object, so their lengths can
  // disagree. A number past the list is logged instead of read.
  if (!sprites || !HasEntry(sprites->size(), model)) {
    engine::LogWarning(std::string(errorId) + " - No picture for model " + std::to_string(model) + " of " +
                       TextOf(kind).objectName + ".");
    return "";
  }
  return (*sprites)[size_t(model)];
}

// Ends the current selection once a panel takes over from the picked building. It returns at once
// when nothing is selected, so panels that follow one another can each call it.
void Upgrades::DeselectPicked(engine::GameObject* building) {
  DemoController* controller = engine::GameObject::FindObjectOfType<DemoController>();
  if (!controller || !controller->isSelected) return;
  // The selection is ended through the picking controller when there is one. The direct call to
  // the deselect handler is the fallback, and the one place where the building argument is used.
  if (engine::MobilePickingController* picking = controller->picking())
    picking->DeSelect();
  else
    controller->OnPickableTransformDeselected(building);
}

// ---- the command panel ----

void Upgrades::Upgrade(engine::GameObject* building) {
  // A null building, or one without a Tower, leaves the command panel as it was.
  Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
  if (!tower) return;
  const std::optional<TOWER_TYPES> kind = KindOfName(building->name());
  if (!kind) {
    engine::LogException(engine::GameError("oARyeDLD9K - No such tower exists!"));
    return;
  }
  const int level = tower->Level();
  const int maxLevel = MaxLevel(*kind);
  const std::string levelError = std::string(TextOf(*kind).levelErrorId) + " - Level is higher than expected.";
  // The maximum level itself is valid: such a building passes this test and reaches the last call
  // below, which offers no upgrade.
  if (level < 0 || level > maxLevel) {
    engine::LogException(engine::GameError(levelError));
    return;
  }
  // The tables are indexed by the level being reached, not the level being left. A building at
  // level 2 takes its price, time and experience from entry 3.
  const int next = level + 1;
  if (level < maxLevel) {
    // A table shorter than the maximum level would offer the next level for nothing: the building
    // is shown as finished instead.
    if (TablesReach(*kind, next)) {
      ShowButtons(building, level, Price(*kind, next), InstFinPrice(*kind, next), UpgTime(*kind, next),
                  tower->upgrading, ExpPoints(*kind, next));
      return;
    }
    // Logged when the level is below the maximum but a table is too short; control then runs on to
    // the call below.
    engine::LogException(engine::GameError(levelError));
  }
  // The zeros are not shown to the player. ShowButtons repeats the level and table tests, which
  // fail in both cases that lead here, and hides the upgrade button.
  ShowButtons(building, level, 0, 0, 0, tower->upgrading, 0);
}

// Fills the command panel in one of two ways. A running upgrade gets the cancel and finish buttons
// and returns early; otherwise the panel gets information, a possible upgrade and, for the two
// producing kinds, collecting. The buttons it binds lead on to the other panels, and the values
// passed in travel with them.
void Upgrades::ShowButtons(engine::GameObject* building, int level, int price, int instantFinishPrice,
                           float upgradeTime, bool upgrading, int expPoints) {
  if (!building) return;
  const std::optional<TOWER_TYPES> kind = KindOfName(building->name());
  SetText(commandPanelTitle, TowerToName(building->name()));
  engine::Ref<Upgrades> self(this);
  engine::Ref<engine::GameObject> picked(building);
  // Wraps an action so that the button holds references and tests both when it is pressed, not
  // when it is bound. A press after the building or this object has gone does nothing.
  auto with = [self, picked](auto action) {
    return [self, picked, action] {
      if (self && picked) action(*self, picked.get());
    };
  };
  if (upgrading) {
    SetText(commandPanelLevel, Key("upgInProg"));
    SetShown(collectBtn, false);
    SetShown(collectTitBtn, false);
    SetShown(cancelBtn, true);
    Bind(cancelBtn, with([](Upgrades& u, engine::GameObject* b) { u.CancelUpgradeButtonClicked(b); }));
    SetShown(finishBtn, true);
    Bind(finishBtn, with([](Upgrades& u, engine::GameObject* b) { u.FinishUpgradeButtonClicked(b); }));
    ShowCommandPanel();
    return;
  }
  // Levels count from 0 in the code and from 1 on screen, so level 0 is shown as 1.
  SetText(commandPanelLevel, Key("level") + std::to_string(level + 1));
  SetShown(infoBtn, true);
  // The level is copied when the button is bound, so the information panel opens for the level
  // shown here.
  Bind(infoBtn, with([level](Upgrades& u, engine::GameObject* b) { u.InfoButtonClicked(b, level); }));

  // Offered only below the kind's maximum level and where the tables price the next level: a
  // longer health table never gives an upgrade past them.
  const Tower* tower = building->GetComponent<Tower>();
  // The tests run in an order that matters: kind must hold a value before it is read, and tower
  // must exist before its health table is. With four health entries, a building at level 3 gets no
  // offer, since level 4 would have no health.
  const bool offered = kind && level >= 0 && level < MaxLevel(*kind) && TablesReach(*kind, level + 1) && tower &&
                       HasEntry(tower->HealthByLevel().size(), level + 1);
  if (offered) {
    SetShown(upgradeBtn, true);
    SetText(upgradeBtnPriceText, N0(price));
    const TowerModelManager* pool = TowerModelManager::i.get();
    // Decides the route of the press: an upgrade that changes the model first goes through the old
    // and new pictures, others go straight to the upgrade panel. Without a model manager the
    // pictures are skipped.
    const bool newModel = pool && pool->WillChangeModelIfUpg(*kind, level + 1);
    // Price, time and experience are copied into the action, so the next panel shows the same
    // values this one was filled with.
    Bind(upgradeBtn, with([=](Upgrades& u, engine::GameObject* b) {
           if (newModel)
             u.ShowUpgradeModelInfoPanel(b, upgradeTime, price, level, expPoints, instantFinishPrice);
           else
             u.UpgradeInfo(b, upgradeTime, price, level, expPoints, instantFinishPrice);
         }));
  } else {
    SetShown(upgradeBtn, false);
  }

  // An empty kind compares unequal to both values, so a building with an unknown name shows
  // neither collect button.
  const bool teleport = kind == TOWER_TYPES::TELEPORT, mine = kind == TOWER_TYPES::TitaniumMine;
  SetShown(collectBtn, teleport);
  SetShown(collectTitBtn, mine);
  // The old actions go before the amounts are tested. A collect button that stays visible with
  // nothing to collect must do nothing, not repeat the action of an earlier filling.
  if (collectBtn) collectBtn->onClick.RemoveAllListeners();
  if (collectTitBtn) collectTitBtn->onClick.RemoveAllListeners();
  // Less than one whole coin or titanium gives nothing to collect.
  if (teleport && teleportManager && teleportManager->currentCoins >= 1)
    Bind(collectBtn, with([](Upgrades& u, engine::GameObject* b) { u.CollectCoins(b); }));
  if (mine && titaniumMineScript && titaniumMineScript->currentMineProgress >= 1)
    Bind(collectTitBtn, with([](Upgrades& u, engine::GameObject* b) { u.CollectTitCoins(b); }));
  // The panel is shown after its labels and buttons are set, so it does not appear with the
  // previous building's content.
  ShowCommandPanel();
}

// ---- the information panel ----

void Upgrades::InfoButtonClicked(engine::GameObject* building, int level) {
  // The command panel is closed and the building deselected before the checks below, so both
  // happen even when there is no information panel to open.
  HideCommandPanel(true);
  DeselectPicked(building);
  InfoPanelUI* panel = infoPanel.get();
  Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
  if (!panel || !tower) return;
  // The next ShowButtons for a building that is not upgrading binds this action again.
  if (infoBtn) infoBtn->onClick.RemoveAllListeners();
  const std::optional<TOWER_TYPES> kind = KindOfName(building->name());

  const std::string health = Key("health") + N0(At(tower->HealthByLevel(), level));
  const int damageAtLevel = At(tower->DamageByLevel(), level);
  const std::string damage = Key("damage") + N0(damageAtLevel);
  const float interval = tower->ShotInterval();
  // Just the boosted branches below write these two labels. Without clearing them first, the bonus
  // of a building viewed earlier would stay on the panel.
  SetText(panel->damageBoostText, "");
  SetText(panel->dpsBoostText, "");
  const bool boosted = tower->EnergyBoost() > 0;
  // EnergyBoost is a fraction of the damage. The small addition lifts a product that ends on a
  // half clear of it: damage 50 with a boost of 0.25 gives 12.5, then 12.501, which rounds to 13.
  const int boost = engine::Mathf::RoundToInt(float(damageAtLevel) * tower->EnergyBoost() + 0.001f);

  if (!kind) {
    // An unknown building still gets an open panel: the flags are all off, and the code after the
    // switch sets the title, which is then "Error", and the level.
    panel->PrepareInfoPanel(false, false, false, false, false, false, false, false, false, false);
    engine::LogException(engine::GameError("FXLH5WONw5 - No such building exists in the game!"));
  } else {
    // Each case passes its own set of flags to PrepareInfoPanel and then fills the matching
    // labels; the flags are told apart by position alone. A new kind without a case lands in the
    // default and is presented as a weapon tower.
    switch (*kind) {
      case TOWER_TYPES::TELEPORT: {
        panel->PrepareInfoPanel(true, false, true, false, false, true, false, false, true, true);
        SetText(panel->healthText, health);
        // The holding limit is read from the building's own component, while interest and coins
        // per hour come from the shared teleport manager. Either may be missing, and its figures
        // are then 0.
        const Teleport* store = building->GetComponent<Teleport>();
        SetText(panel->interestRateText,
                Key("interest") + General(teleportManager ? teleportManager->currentInterest : 0) + "%");
        SetText(panel->producePriceText,
                Key("maxHold") + N0Real(store ? At(store->teleportMaxCapacityByLvl, level) : 0));
        SetText(panel->coinsPerHourText,
                Key("coinsPerH") + N0Real(teleportManager ? teleportManager->coinsPerHour : 0));
        SetText(panel->storageCapacText,
                Key("storageCapac") + N0(resourcesScript ? resourcesScript->ReturnCoinsCapacity(2, 0) : 0));
        break;
      }
      case TOWER_TYPES::GoldStock:
        panel->PrepareInfoPanel(true, false, false, false, false, false, false, false, false, true);
        SetText(panel->healthText, health);
        SetText(panel->storageCapacText,
                Key("storageCapac") + N0(resourcesScript ? resourcesScript->ReturnCoinsCapacity(1, 0) : 0));
        break;
      case TOWER_TYPES::TitaniumStock:
        panel->PrepareInfoPanel(true, false, false, false, false, false, false, false, false, true);
        SetText(panel->healthText, health);
        SetText(panel->storageCapacText,
                Key("storageCapac") + N0(resourcesScript ? resourcesScript->ReturnTitaniumCapacity(1, 0) : 0));
        break;
      case TOWER_TYPES::TitaniumMine: {
        panel->PrepareInfoPanel(true, false, false, false, false, false, true, false, true, true);
        SetText(panel->healthText, health);
        const TitaniumMineScript* mine = titaniumMineScript.get();
        SetText(panel->titHoldsMaxText, Key("maxHold") + N0(mine ? At(mine->titaniumMineMaxCapacityByLvl, level) : 0));
        // The coins-per-hour label is reused for titanium per hour; the key in front of the number
        // makes the difference.
        SetText(panel->coinsPerHourText, Key("titPerH") + N0(mine ? At(mine->numberOfTitaniumPerHour, level) : 0));
        SetText(panel->storageCapacText,
                Key("storageCapac") + N0(resourcesScript ? resourcesScript->ReturnTitaniumCapacity(2, 0) : 0));
        break;
      }
      case TOWER_TYPES::TOWER7:
        panel->PrepareInfoPanel(true, true, false, true, false, false, false, false, false, false);
        SetText(panel->healthText, health);
        SetText(panel->damageText, damage);
        SetText(panel->shotIntervalText, Key("shotIntervalInfoPan") + General(interval));
        if (boosted) SetText(panel->damageBoostText, "+" + std::to_string(boost));
        break;
      case TOWER_TYPES::TOWER8: {
        panel->PrepareInfoPanel(false, true, false, true, false, false, false, false, false, false);
        SetText(panel->damageText, damage);
        const MineScript* mine = building->GetComponent<MineScript>();
        // The shot interval label carries the explosion delay here, since this kind takes its time
        // from MineScript and not from ShotInterval.
        SetText(panel->shotIntervalText, Key("explosionDel") + General(mine ? mine->timeToExplode : 0) + "s");
        if (boosted) SetText(panel->damageBoostText, "+" + std::to_string(boost));
        break;
      }
      case TOWER_TYPES::TOWER9:
        panel->PrepareInfoPanel(true, false, false, false, false, false, false, false, false, false);
        SetText(panel->healthText, health);
        break;
      case TOWER_TYPES::TOWER10: {
        panel->PrepareInfoPanel(true, false, true, false, false, false, false, false, false, false);
        SetText(panel->healthText, health);
        const EnergyBoosterScript* booster = building->GetComponent<EnergyBoosterScript>();
        // The interest label is reused for the boost, which is stored as a fraction: 0.25 is shown
        // as 25 percent.
        SetText(panel->interestRateText,
                Key("boostPerc") + General(booster ? booster->boostPercentageFloater * 100 : 0) + "%");
        break;
      }
      default:  // the weapon towers "Tower 1" to "Tower 6"
        panel->PrepareInfoPanel(true, true, false, true, true, false, false, false, false, false);
        SetText(panel->healthText, health);
        SetText(panel->damageText, damage);
        SetText(panel->shotIntervalText, Key("shotIntervalInfoPan") + General(interval));
        // A building without a shot interval has no rate to show.
        SetText(panel->dpsText, Key("dpsInfoPan") + (interval > 0 ? N0Real(float(damageAtLevel) / interval) : "-"));
        if (boosted) {
          SetText(panel->damageBoostText, "+" + N0(boost));
          // Uses the boost already rounded, so it agrees with the damage bonus shown: 13 extra
          // damage at an interval of 2 seconds gives 6.5 per second. The test keeps a zero
          // interval from being a divisor.
          if (interval > 0) SetText(panel->dpsBoostText, "+" + N0Real(float(boost) / interval));
        }
        break;
    }
    SetText(panel->description, Key(TextOf(*kind).descriptionKey));
    if (panel->image) panel->image->sprite = InfoSprite(*kind, level, "FXLH5WONw5");
  }

  engine::Ref<Upgrades> self(this);
  // Replaces the scroll actions on each opening. Added a second time, they would move two levels
  // for one press.
  if (panel->scrollLeftBtn) {
    panel->scrollLeftBtn->onClick.RemoveAllListeners();
    panel->scrollLeftBtn->onClick.AddListener([self] {
      if (self) self->ModelScroll(true);
    });
  }
  if (panel->scrollRightBtn) {
    panel->scrollRightBtn->onClick.RemoveAllListeners();
    panel->scrollRightBtn->onClick.AddListener([self] {
      if (self) self->ModelScroll(false);
    });
  }
  SetText(panel->level, Key("level") + std::to_string(level + 1));
  // The level and object kept here are what ModelScroll works on later, so browsing starts at the
  // building's own level. The building's real level is not touched by scrolling.
  scrolledModelLvl = level;
  scrolledObj = engine::Ref<engine::GameObject>(building);
  SetText(panel->title, TowerToName(building->name()));
  if (panel->mainPanel) panel->mainPanel->SetActive(true);
}

// Moves the browsed level one step and refreshes the picture and the level label. Health, damage
// and the other figures stay those of the building's own level. If the building has gone or its
// name is unknown, a warning is logged and the level stays.
void Upgrades::ModelScroll(bool lower) {
  const std::optional<TOWER_TYPES> kind = scrolledObj ? KindOfName(scrolledObj->name()) : std::nullopt;
  if (!kind) {
    engine::LogWarning("No such tower name exists.");
  } else {
    ScrollModelLevel(lower, MaxLevel(*kind));
    if (infoPanel && infoPanel->image) infoPanel->image->sprite = InfoSprite(*kind, scrolledModelLvl, "FXLH5WONw5");
  }
  if (infoPanel) SetText(infoPanel->level, Key("level") + std::to_string(scrolledModelLvl + 1));
}

// Keeps the browsed level between 0 and maxLevel, both included, and does not wrap around. With a
// maximum of 5, scrolling up from 5 stays at 5, which is shown as 6.
void Upgrades::ScrollModelLevel(bool lower, int maxLevel) {
  if (lower) {
    if (scrolledModelLvl - 1 >= 0) --scrolledModelLvl;
  } else if (scrolledModelLvl + 1 <= maxLevel) {
    ++scrolledModelLvl;
  }
}

// ---- the new-model and upgrade panels ----

void Upgrades::ShowUpgradeModelInfoPanel(engine::GameObject* building, float upgradeTime, int price, int level,
                                         int expPoints, int instantFinishPrice) {
  // This panel is a step between the upgrade button and the upgrade panel; no upgrade is started
  // here.
  HideCommandPanel(true);
  DeselectPicked(building);
  const std::optional<TOWER_TYPES> kind = building ? KindOfName(building->name()) : std::nullopt;
  if (kind) {
    // The pictures are those of the present level and the one after it. With an unknown kind both
    // images keep what they showed before.
    if (oldModelImg) oldModelImg->sprite = InfoSprite(*kind, level, "0ID58DwweL");
    if (newModelImg) newModelImg->sprite = InfoSprite(*kind, level + 1, "0ID58DwweL");
  }
  engine::Ref<Upgrades> self(this);
  engine::Ref<engine::GameObject> picked(building);
  // Passes the received values on unchanged, so the upgrade panel shows the same offer as on the
  // direct route. Bind drops the action of a building previewed earlier.
  Bind(newModelOkBtn, [=] {
    if (self && picked) self->UpgradeInfo(picked.get(), upgradeTime, price, level, expPoints, instantFinishPrice);
  });
  if (upgradeModelInfoPan) upgradeModelInfoPan->SetActive(true);
}

void Upgrades::UpgradeInfo(engine::GameObject* building, float upgradeTime, int titaniumPrice, int level, int expPoints,
                           int instantFinishPrice) {
  // Two routes lead here, the upgrade button itself and the OK button of the new-model panel. On
  // the second that panel is still open and has to be closed.
  if (upgradeModelInfoPan && upgradeModelInfoPan->activeSelf()) upgradeModelInfoPan->SetActive(false);
  HideCommandPanel(true);
  DeselectPicked(building);
  UpgradePanelUI* panel = upgradePanel.get();
  Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
  if (!panel || !tower) return;
  const std::optional<TOWER_TYPES> kind = KindOfName(building->name());

  const std::vector<int>& healthTable = tower->HealthByLevel();
  const std::vector<int>& damageTable = tower->DamageByLevel();
  // Shows the increase, not the new total: 100 now and 150 next gives "+ " followed by 50.
  auto gain = [](auto now, auto next) { return "+ " + N0(next - now); };
  // Health and damage are written for each kind before the switch. A kind without entries in these
  // tables gets zeros rather than text left from the building before.
  SetText(panel->currentHealthText, Key("health") + N0(At(healthTable, level)));
  SetText(panel->futureHealthText, gain(At(healthTable, level), At(healthTable, level + 1)));
  SetText(panel->currentDamageText, Key("damage") + N0(At(damageTable, level)));
  SetText(panel->futureDamageText, gain(At(damageTable, level), At(damageTable, level + 1)));
  const ResourcesScript* wallet = resourcesScript.get();
  // The first argument is 2 for the producing building and 1 for the stock. The second is 0 for
  // the present capacity and 1 for the capacity after the upgrade. Without a wallet both are 0,
  // and so is the gain.
  auto coins = [wallet](int share, int increment) {
    return wallet ? wallet->ReturnCoinsCapacity(share, increment) : 0;
  };
  auto titanium = [wallet](int share, int increment) {
    return wallet ? wallet->ReturnTitaniumCapacity(share, increment) : 0;
  };

  // An unknown kind is treated like a weapon tower, so the panel still opens; the error is logged
  // after the switch.
  switch (kind.value_or(TOWER_TYPES::TOWER1)) {
    case TOWER_TYPES::TELEPORT: {
      panel->PrepareUpgradePanel(true, false, true, true, false, false, true, true, true);
      const TeleportManager* manager = teleportManager.get();
      SetText(panel->currentInterestRateText, Key("interest") + General(manager ? manager->currentInterest : 0) + "%");
      // futureInterest is printed as the increase itself, without subtracting the present rate as
      // the other gains do.
      SetText(panel->futureInterestRateText, "+ " + General(manager ? manager->futureInterest : 0));
      const Teleport* store = building->GetComponent<Teleport>();
      // An empty table to refer to when the component is missing. It must be declared in this
      // block, outside the conditional, to outlive the reference, and At then gives 0 for each
      // level.
      const std::vector<float> none;
      const std::vector<float>& capacity = store ? store->teleportMaxCapacityByLvl : none;
      SetText(panel->producePriceText, Key("maxHold") + N0Real(At(capacity, level)));
      // Written out instead of using gain, because these capacities are fractional and need
      // N0Real.
      SetText(panel->futureProducePriceText, "+ " + N0Real(At(capacity, level + 1) - At(capacity, level)));
      SetText(panel->storageCapacText, Key("storageCapac") + N0(coins(2, 0)));
      SetText(panel->futureStorageCapacText, gain(coins(2, 0), coins(2, 1)));
      break;
    }
    case TOWER_TYPES::GoldStock:
      panel->PrepareUpgradePanel(true, false, false, false, false, false, true, true, true);
      SetText(panel->storageCapacText, Key("storageCapac") + N0(coins(1, 0)));
      SetText(panel->futureStorageCapacText, gain(coins(1, 0), coins(1, 1)));
      break;
    case TOWER_TYPES::TitaniumStock:
      panel->PrepareUpgradePanel(true, false, false, false, false, false, true, true, true);
      SetText(panel->storageCapacText, Key("storageCapac") + N0(titanium(1, 0)));
      SetText(panel->futureStorageCapacText, gain(titanium(1, 0), titanium(1, 1)));
      break;
    case TOWER_TYPES::TitaniumMine: {
      panel->PrepareUpgradePanel(true, false, false, false, true, true, true, true, true);
      const std::vector<int> none;
      const std::vector<int>& held = titaniumMineScript ? titaniumMineScript->titaniumMineMaxCapacityByLvl : none;
      const std::vector<int>& rate = titaniumMineScript ? titaniumMineScript->numberOfTitaniumPerHour : none;
      SetText(panel->currentTitHoldsMaxText, Key("maxHold") + N0(At(held, level)));
      SetText(panel->futureTitHoldsMaxText, gain(At(held, level), At(held, level + 1)));
      // The produce-time label holds an hourly rate here, so a larger number is the better one.
      SetText(panel->produceTimeText, Key("titPerH") + N0(At(rate, level)));
      SetText(panel->futureProduceTimeText, gain(At(rate, level), At(rate, level + 1)));
      SetText(panel->storageCapacText, Key("storageCapac") + N0(titanium(2, 0)));
      SetText(panel->futureStorageCapacText, gain(titanium(2, 0), titanium(2, 1)));
      break;
    }
    case TOWER_TYPES::TOWER8:
      panel->PrepareUpgradePanel(false, true, false, false, false, false, false, true, true);
      break;
    default: panel->PrepareUpgradePanel(true, true, false, false, false, false, false, true, true); break;
  }

  SetText(panel->title, TowerToName(building->name()));
  SetText(panel->expPointsText, Key("expLong") + std::to_string(expPoints));
  if (!kind) engine::LogException(engine::GameError("0ID58DwweL - No such building exists in the game!"));
  if (panel->image) panel->image->sprite = kind ? InfoSprite(*kind, level, "0ID58DwweL") : "";
  SetText(panel->upgradePriceText, N0(titaniumPrice));
  SetText(panel->upgradeTimeText, Duration(upgradeTime));
  SetText(panel->instantUpgPriceText, N0(instantFinishPrice));

  // Every filling replaces the buttons' actions: a panel closed without pressing either leaves
  // no second pair behind, so one press starts one job.
  ResetUpgradePanel();
  engine::Ref<Upgrades> self(this);
  // Held by the two actions below and tested on the press, so nothing starts for a building that
  // has gone while the panel was open.
  engine::Ref<engine::GameObject> picked(building);
  if (panel->startUpgradeBtn)
    panel->startUpgradeBtn->onClick.AddListener([=] {
      if (self && picked) self->UpgradeButtonClicked(picked.get(), upgradeTime, titaniumPrice, expPoints);
    });
  if (panel->instantUpgButton)
    panel->instantUpgButton->onClick.AddListener([=] {
      if (!self || !picked) return;
      self->ResetUpgradePanel();
      if (self->upgradePanel && self->upgradePanel->mainPanel) self->upgradePanel->mainPanel->SetActive(false);
      self->InstantUpgradeFinish(picked.get(), instantFinishPrice, expPoints);
    });
  // Opened last, when both buttons already act on this building and its prices.
  if (panel->mainPanel) panel->mainPanel->SetActive(true);
}

// Clears the actions and closes the panel before the upgrade starts, so the same offer cannot be
// pressed twice. The time, price and experience are those shown on the panel; nothing is paid in
// this method itself, the values go to the StartUpgrade coroutine.
void Upgrades::UpgradeButtonClicked(engine::GameObject* building, float upgradeTime, int titaniumPrice, int expPoints) {
  ResetUpgradePanel();
  if (upgradePanel && upgradePanel->mainPanel) upgradePanel->mainPanel->SetActive(false);
  StartCoroutine(StartUpgrade(building, upgradeTime, std::nullopt, titaniumPrice, 0, expPoints, false, false));
}

// Removes the actions of both upgrade buttons but leaves the panel's visibility alone, so callers
// hide it themselves. It runs before new actions are added as well as after a press, and does
// nothing for a missing panel or button.
void Upgrades::ResetUpgradePanel() {
  if (!upgradePanel) return;
  if (upgradePanel->startUpgradeBtn) upgradePanel->startUpgradeBtn->onClick.RemoveAllListeners();
  if (upgradePanel->instantUpgButton) upgradePanel->instantUpgButton->onClick.RemoveAllListeners();
}

}  // namespace game
