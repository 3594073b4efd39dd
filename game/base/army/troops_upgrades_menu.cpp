// The troop menu and the troops' info and upgrade panels: the cards' texts and upgrading look, the
// upgrade panel of a kind with a next level, the info panel with its level arrows, and the troop
// templates whose tables the panels show.
#include <cmath>
#include <string>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/army/troop_menu_btn_ui.h"
#include "game/base/army/troops_upgrades.h"
#include "game/base/panels/info_panel_ui.h"
#include "game/base/panels/upgrade_panel_ui.h"
#include "game/battle/artillery.h"
#include "game/battle/healing_level.h"
#include "game/combat/units/warrior.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/core/ui/number_text.h"

namespace game {

namespace {

// The fixed English names of the kinds 1 to 7.
const char* const kNames[] = {"Robot",       "Scorpspider",    "Tank",         "Heavy",
                              "Dron Winner", "Artillery Bomb", "Healing Spell"};

// The language keys of a kind's panels; empty where the kind has none.
struct KindKeys {
  const char* upgradeTitle;
  const char* topLevelTitle;
  const char* infoTitle;
  const char* description;
};
const KindKeys kKeys[] = {
    {"upgTroop1To", "troop1InMax", "robotInfoTit", "troop1Desc"},
    {"upgTroop2To", "troop2InMax", "scorpspiderInfoTit", "troop2Desc"},
    {"upgTroop3To", "troop3InMax", "tankInfoTit", "troop3Desc"},
    {"upgTroop4To", "troop4InMax", "heavyInfoTit", "troop4Desc"},
    {"", "", "", "troop5Desc"},
    {"upgArtTo", "artInMax", "artInfoTit", "artDesc"},
    {"upgHealTo", "healInMax", "healInfoTit", "healDesc"},
};

std::string Key(const std::string& key) { return LanguageManager::getString(key); }

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

std::string Duration(double seconds) { return ConvertSecondsToString::SecToString(int32_t(std::ceil(seconds))); }

int At(const std::vector<int>* table, int level) { return TroopsUpgrades::EntryAt(table, level); }

// The value tables a kind's panels show, from its template (kinds 1 to 5) or its level owner.
struct TroopPanelValues {
  const std::vector<int>* health = nullptr;  // the healing spell: its healing power
  const std::vector<int>* damage = nullptr;  // the healing spell: its healing amount
  float shotInterval = 0;
  const std::vector<int>* price = nullptr;
  const std::vector<int>* time = nullptr;
};

TroopPanelValues ValuesOf(TroopsUpgrades& owner, int troop) {
  TroopPanelValues v;
  if (troop >= 1 && troop <= 5) {
    if (const Warrior* unit = owner.TemplateTroop(troop)) {
      v.health = &unit->healthByLevel;
      v.damage = &unit->damageByLevel;
      v.shotInterval = unit->shotInterval;
      v.price = &unit->priceByLevel;
      v.time = &unit->produceTimeByLevel;
    }
  } else if (troop == 6 && owner.artillery) {
    v.damage = &owner.artillery->damageByLevel;
    v.price = &owner.artillery->priceByLevel;
    v.time = &owner.artillery->produceTimeByLevel;
  } else if (troop == 7 && owner.healingLevel) {
    v.health = &owner.healingLevel->healingPowerByLvl;
    v.damage = &owner.healingLevel->healingAmountByLvl;
    v.price = &owner.healingLevel->priceByLevel;
    v.time = &owner.healingLevel->produceTimeByLevel;
  }
  return v;
}

}  // namespace

const Warrior* TroopsUpgrades::TemplateTroop(int troop) {
  if (troop < 1 || troop > 5) return nullptr;
  if (!templateHolder_) {
    // Under an inactive holder the copies never wake: they only carry the templates' tables.
    engine::GameObject* holder = engine::GameObject::Create("TroopTemplates", transform());
    holder->SetActive(false);
    templateHolder_ = holder;
    templateTroops_.clear();
    for (const engine::TemplateRef& ref : troopTemplates) {
      engine::GameObject* copy = ref ? engine::SceneLoader::Instantiate(ref.name, holder->transform()) : nullptr;
      templateTroops_.emplace_back(copy ? copy->GetComponent<Warrior>() : nullptr);
    }
  }
  const size_t index = size_t(troop - 1);
  return index < templateTroops_.size() ? templateTroops_[index].get() : nullptr;
}

bool TroopsUpgrades::HasNextLevel(int troop) {
  const int level = LevelOfKind(troop).value_or(0);
  size_t levels = 0;
  if (troop >= 1 && troop <= 4) {
    const Warrior* unit = TemplateTroop(troop);
    levels = unit ? unit->healthByLevel.size() : 0;
  } else if (troop == 6) {
    levels = artillery ? artillery->damageByLevel.size() : 0;
  } else if (troop == 7) {
    levels = healingLevel ? healingLevel->healingPowerByLvl.size() : 0;
  }
  return level >= 0 && size_t(level) + 1 < levels;
}

// ---- the menu ----

void TroopsUpgrades::CheckUpgrading() {
  for (size_t i = 0; i < troopMenuBtnUI.size(); ++i) {
    TroopMenuBtnUI* card = troopMenuBtnUI[i].get();
    if (!card) continue;
    if (card->mainParentBtn) card->mainParentBtn->interactable = true;
    if (card->nonUpgradingHolder) card->nonUpgradingHolder->SetActive(true);
    if (card->upgradingHolder) card->upgradingHolder->SetActive(false);
    SetText(card->upgText, Key("upgrading"));
    SetText(card->cancelBtnText, Key("troopsMenCancBtn"));
    SetText(card->instantBtnText, Key("troopsMenInstBtn"));
    const int troop = int(i) + 1;
    if (troop > kKinds) continue;
    const int level = LevelOfKind(troop).value_or(0);
    SetText(card->currentLvl, Key("lvl") + std::to_string(level + 1));
    SetText(card->title1, kNames[i]);
    SetText(card->title2, kNames[i]);
    SetText(card->price, N0(EntryAt(UpgPriceTable(troop), level)));
    SetText(card->time, Duration(EntryAt(UpgTimeTable(troop), level)));
  }
  if (troopThatIsUpgraded == 0) return;
  if (troopThatIsUpgraded < 1 || troopThatIsUpgraded > kKinds) {
    engine::LogException(
        engine::GameError("IoN71zeXrK - Undefined troop is being upgraded. Troops Menu will not work properly!"));
    return;
  }
  if (size_t(troopThatIsUpgraded - 1) >= troopMenuBtnUI.size()) return;
  if (TroopMenuBtnUI* card = troopMenuBtnUI[size_t(troopThatIsUpgraded - 1)].get()) {
    if (card->mainParentBtn) card->mainParentBtn->interactable = false;
    if (card->nonUpgradingHolder) card->nonUpgradingHolder->SetActive(false);
    if (card->upgradingHolder) card->upgradingHolder->SetActive(true);
  }
}

void TroopsUpgrades::ButtonClicked(int index) {
  if (index < 1 || index > kKinds) {
    engine::LogWarning("Revise Troops Button count and its index.");
    return;
  }
  const int level = LevelOfKind(index).value_or(0);
  if (index != 5 && HasNextLevel(index))
    ShowUpgradePanel(index, level);
  else
    ShowInfoPanel(index, level, false);
}

void TroopsUpgrades::InfoButtonClicked(int index) {
  if (index < 0 || index >= kKinds) {
    engine::LogWarning("Revise Troops Info Button count and its index in Troop Menu.");
    return;
  }
  ShowInfoPanel(index + 1, LevelOfKind(index + 1).value_or(0), true);
}

void TroopsUpgrades::TroopScroll(bool lower, int troop) {
  const int maxLevels[] = {troop1MaxLvl, troop2MaxLvl,    troop3MaxLvl, troop4MaxLvl,
                           dronMaxLvl,   artilleryMaxLvl, healingMaxLvl};
  if (troop < 0 || troop >= kKinds) {
    engine::LogException(engine::GameError("HZv6ys8lM4 - No such troop index exists."));
  } else if (lower) {
    if (scrolledModelLvl - 1 >= 0) --scrolledModelLvl;
  } else if (scrolledModelLvl + 1 <= maxLevels[troop]) {
    ++scrolledModelLvl;
  }
  if (infoPanel) SetText(infoPanel->level, Key("level") + std::to_string(scrolledModelLvl + 1));
}

void TroopsUpgrades::ResetUpgradePanel() {
  if (!upgradePanel) return;
  if (upgradePanel->startUpgradeBtn) upgradePanel->startUpgradeBtn->onClick.RemoveAllListeners();
  if (upgradePanel->instantUpgButton) upgradePanel->instantUpgButton->onClick.RemoveAllListeners();
}

// ---- the panels ----

void TroopsUpgrades::HideUpgradePanel() {
  if (upgradePanel && upgradePanel->mainPanel) upgradePanel->mainPanel->SetActive(false);
}

void TroopsUpgrades::ShowUpgradePanel(int troop, int level) {
  UpgradePanelUI* panel = upgradePanel.get();
  if (!panel) return;
  const size_t i = size_t(troop - 1);
  const TroopPanelValues v = ValuesOf(*this, troop);
  SetText(panel->title, Key(kKeys[i].upgradeTitle) + std::to_string(level + 2));
  if (panel->image && SpriteOf(troop)) panel->image->sprite = *SpriteOf(troop);
  const bool health = troop != 6;
  panel->PrepareUpgradePanel(health, true, false, true, false, true, false, true, false);

  const char* healthLabel = troop == 7 ? "healingPower" : "health";
  const char* damageLabel = troop == 7 ? "healAmount" : "damage";
  auto gain = [level](const std::vector<int>* table) { return At(table, level + 1) - At(table, level); };
  SetText(panel->currentHealthText, Key(healthLabel) + N0(At(v.health, level)));
  SetText(panel->futureHealthText, "+ " + N0(gain(v.health)));
  SetText(panel->currentDamageText, Key(damageLabel) + N0(At(v.damage, level)));
  SetText(panel->futureDamageText, "+ " + N0(gain(v.damage)));
  SetText(panel->producePriceText, Key("prPrice") + N0(At(v.price, level)));
  SetText(panel->futureProducePriceText, "+ " + N0(gain(v.price)));
  SetText(panel->produceTimeText, Key("prTime") + Duration(At(v.time, level)));
  SetText(panel->futureProduceTimeText, "+ " + Duration(gain(v.time)));

  const int expPoints = EntryAt(UpgExpTable(troop), level);
  const int price = EntryAt(UpgPriceTable(troop), level);
  const float time = EntryAt(UpgTimeTable(troop), level);
  SetText(panel->expPointsText, Key("expLong") + std::to_string(expPoints));
  SetText(panel->upgradePriceText, N0(price));
  SetText(panel->upgradeTimeText, Duration(time));
  SetText(panel->instantUpgPriceText, N0(EntryAt(InstantPriceTable(troop), level)));

  // A panel closed without pressing either button left its bindings; this filling replaces them.
  ResetUpgradePanel();
  engine::Ref<TroopsUpgrades> self(this);
  if (panel->startUpgradeBtn)
    panel->startUpgradeBtn->onClick.AddListener([self, troop, level, price, time, expPoints] {
      if (!self) return;
      self->HideUpgradePanel();
      self->StartCoroutine(self->StartTroopUpgrade(troop, level, price, time, std::nullopt, expPoints, false));
    });
  if (panel->instantUpgButton)
    panel->instantUpgButton->onClick.AddListener([self, troop] {
      if (!self) return;
      self->HideUpgradePanel();
      self->InstantUpgradeWrapper(troop);
    });
  if (panel->mainPanel) panel->mainPanel->SetActive(true);
}

void TroopsUpgrades::ShowInfoPanel(int troop, int level, bool fromInfoButton) {
  InfoPanelUI* panel = infoPanel.get();
  if (!panel) return;
  const size_t i = size_t(troop - 1);
  const TroopPanelValues v = ValuesOf(*this, troop);
  if (panel->scrollLeftBtn) panel->scrollLeftBtn->onClick.RemoveAllListeners();
  if (panel->scrollRightBtn) panel->scrollRightBtn->onClick.RemoveAllListeners();

  const bool drone = troop == 5;
  SetText(panel->title, drone ? kNames[4] : Key(fromInfoButton ? kKeys[i].infoTitle : kKeys[i].topLevelTitle));
  SetText(panel->description, Key(kKeys[i].description));
  if (panel->image && SpriteOf(troop)) panel->image->sprite = *SpriteOf(troop);

  const bool troopKind = troop <= 4;
  panel->PrepareInfoPanel(troop != 6, troop != 5, false, troopKind, troopKind, true, false, true, false, false);
  const char* healthLabel = troop == 7 ? "healingPower" : "health";
  const char* damageLabel = troop == 7 ? "healAmount" : "damage";
  SetText(panel->healthText, Key(healthLabel) + N0(At(v.health, level)));
  SetText(panel->damageText, Key(damageLabel) + N0(At(v.damage, level)));
  SetText(panel->producePriceText, Key("prPrice") + N0(At(v.price, level)));
  SetText(panel->produceTimeText, Key("prTime") + Duration(At(v.time, level)));
  if (troopKind) {
    SetText(panel->shotIntervalText, Key("shotIntervalInfoPan") + General(v.shotInterval));
    // A template without a shot interval has no damage per second to show.
    const std::string dps = v.shotInterval > 0 ? N0(std::llround(At(v.damage, level) / double(v.shotInterval))) : "-";
    SetText(panel->dpsText, Key("dpsInfoPan") + dps);
    SetText(panel->damageBoostText, "");
    SetText(panel->dpsBoostText, "");
  } else if (troop == 6 || troop == 7) {
    SetText(panel->damageBoostText, "");
  }

  if (drone) {
    SetText(panel->level, Key("notUpg"));
  } else {
    scrolledModelLvl = level;
    SetText(panel->level, Key("level") + std::to_string(level + 1));
    engine::Ref<TroopsUpgrades> self(this);
    const int menuIndex = troop - 1;
    if (panel->scrollLeftBtn)
      panel->scrollLeftBtn->onClick.AddListener([self, menuIndex] {
        if (self) self->TroopScroll(true, menuIndex);
      });
    if (panel->scrollRightBtn)
      panel->scrollRightBtn->onClick.AddListener([self, menuIndex] {
        if (self) self->TroopScroll(false, menuIndex);
      });
  }
  if (panel->mainPanel) panel->mainPanel->SetActive(true);
}

}  // namespace game
