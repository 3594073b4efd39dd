// The heroes menu, the hero upgrade panel and the ability panel: what each shows and what each of
// their buttons does. A panel is filled anew on every opening, its buttons' earlier actions removed.
#include <string>

#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/pub/pub_manager.h"
#include "game/core/anim/menu_pop_up_animation.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/core/ui/number_text.h"

namespace game {

namespace {

// A list that is too short or holds an empty slot yields null, and Show, SetText, SetSprite and
// Bind below all skip null, so a missing widget costs only itself and the rest of the panel is
// still filled.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

void Show(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

void Show(engine::Component* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

void SetText(engine::Text* label, const std::string& text) {
  if (label) label->text = text;
}

void SetSprite(engine::Image* image, const std::string& sprite) {
  if (image) image->sprite = sprite;
}

// Listeners add up, so without the removal a button filled first for hero 0 and then for hero 1
// would run both actions on one press.
void Bind(engine::Button* button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

std::string Tr(const char* key) { return LanguageManager::getString(key); }

// "(+" difference ")" below the highest level, empty at it or without the entries.
std::string NextStep(const std::vector<int>& table, int level, int highest) {
  if (level >= highest) return "";
  // Levels count from 1 and table entries from 0: at level 2 of {100, 120, 150} this takes entries
  // 1 and 2, 120 and 150, giving "(+30)".
  const std::optional<int> now = TableEntry(table, level - 1), next = TableEntry(table, level);
  return now && next ? "(+" + N0(*next - *now) + ")" : "";
}

std::string ValueAt(const std::vector<int>& table, int level) {
  const std::optional<int> value = TableEntry(table, level - 1);
  return value ? N0(*value) : "";
}

}  // namespace

void PubManager::ShowHeroesMenu() {
  SetUpHeroesData();
  if (heroesMenu) heroesMenu->ShowMenu();
}

// A locked or unknown hero leaves the selection alone. The whole menu is refilled because two rows
// change, the one losing the mark and the one gaining it.
void PubManager::SelectOtherHero(int hero) {
  if (!HeroAt(hero) || HeroAt(hero)->level == 0) return;
  selectedHero = hero;
  SetUpHeroesData();
}

// Refills every row from the hero data; StopUpgrading runs it too when an upgrade ends. The locked
// and the unlocked branch set the same widgets, so a row that changes state keeps nothing of its
// earlier look, and a widget added to one branch belongs in the other as well.
void PubManager::SetUpHeroesData() {
  for (size_t i = 0; i < heroes.size(); ++i) {
    Hero& hero = heroes[i];
    const int index = int(i);
    // Discovery becomes level 1 here, ahead of the locked test below, so a newly discovered hero
    // is drawn unlocked in this same pass. This changes the hero itself, not just the display.
    if (hero.level == 0 && isHeroDiscovered[i]) hero.level = 1;
    for (size_t k = 0; k < 3 && i < abillityNames.size(); ++k)
      SetText(At(abillityNames[i], k), k < hero.abNames.size() ? hero.abNames[k] : "");
    engine::Button* upgrade = At(heroUpgBtns, i);
    engine::Button* portrait = At(mainHeroButton, i);
    if (hero.level == 0) {
      Show(At(heroSelectBtns, i), false);
      Show(upgrade, true);
      SetText(At(heroUpgBtnTexts, i), Tr("heroShowTerr"));
      Bind(upgrade, [this, index] { ShowMapToUnlock(index); });
      Show(At(heroSelectedMarks, i), false);
      Show(At(heroUnlockTexts, i), true);
      SetText(At(heroLevelTexts, i), Tr("heroLocked"));
      Bind(portrait, [this, index] { ShowMapToUnlock(index); });
      Show(At(heroSelectedTexts, i), false);
      continue;
    }
    const bool selected = index == selectedHero;
    Show(At(heroSelectBtns, i), !selected);
    if (!selected) Bind(At(heroSelectBtns, i), [this, index] { SelectOtherHero(index); });
    // At the highest level this button goes, but the portrait still opens the panel.
    Show(upgrade, hero.level < hero.maxLevel);
    SetText(At(heroUpgBtnTexts, i), Tr("heroUpgInfo"));
    Bind(upgrade, [this, index] { ShowHeroUpgPanel(index); });
    Bind(portrait, [this, index] { ShowHeroUpgPanel(index); });
    Show(At(heroSelectedMarks, i), selected);
    Show(At(heroUnlockTexts, i), false);
    SetText(At(heroLevelTexts, i), Tr("level") + std::to_string(hero.level));
    Show(At(heroSelectedTexts, i), selected);
    // Reached only by an unlocked hero, as locked rows have left through continue; with
    // selectedHero at -1 no model is placed.
    if (selected) PutModelAtPub(index);
  }
  // All lines go dark first, so the line of an upgrade that has ended or moved to another hero
  // does not linger.
  for (size_t i = 0; i < heroUpgradingTexts.size(); ++i) Show(At(heroUpgradingTexts, i), false);
  if (!isUpgrading) return;
  if (const std::optional<pub_section::UpgradeCode> code = pub_section::ParseCode(upgradingStuff)) {
    engine::Text* line = At(heroUpgradingTexts, size_t(code->hero));
    Show(line, true);
    SetText(line, Tr("upgrading") + UpgradingName());
  }
}

// The name of what the slot upgrades: the hero's, or the ability's.
std::string PubManager::UpgradingName() const {
  const std::optional<pub_section::UpgradeCode> code = pub_section::ParseCode(upgradingStuff);
  const Hero* hero = code ? HeroAt(code->hero) : nullptr;
  if (!hero) return "";
  if (!code->ability) return hero->name;
  return size_t(code->abilityIndex) < hero->abNames.size() ? hero->abNames[size_t(code->abilityIndex)] : "";
}

// Also serves as the refresh after a timed upgrade starts, called by UpgradeHero and
// UpgradeAbillity. The lower part has three outcomes: the running upgrade, whichever hero it
// belongs to, the start offer, or neither at the highest level.
void PubManager::ShowHeroUpgPanel(int hero) {
  const Hero* h = HeroAt(hero);
  if (!h) return;
  const int level = h->level;
  Show(heroesPanel.get(), true);
  SetText(heroPanelTitle.get(), h->name + Tr("level2") + std::to_string(level));
  static constexpr const char* kDescs[] = {"heroDesc1", "heroDesc2", "heroDesc3"};
  if (hero >= 0 && hero < 3) {
    SetText(heroPanelDesc.get(), Tr(kDescs[hero]));
  } else {
    engine::LogException(engine::GameError("fTLT6EP2Ma - Unknown Hero Int."));
  }
  SetText(heroHealthText.get(), Tr("health") + ValueAt(h->healthByLvl, level));
  SetText(heroAttackText.get(), Tr("attack") + ValueAt(h->damageByLvl, level));
  SetText(heroEnergyText.get(), Tr("energy") + ValueAt(h->energyByLvl, level));
  SetText(heroHealthNextText.get(), NextStep(h->healthByLvl, level, h->maxLevel));
  SetText(heroAttackNextText.get(), NextStep(h->damageByLvl, level, h->maxLevel));
  SetText(heroEnergyNextText.get(), NextStep(h->energyByLvl, level, h->maxLevel));
  SetSprite(heroPanelRender.get(), h->render);

  for (size_t k = 0; k < 3; ++k) {
    SetText(At(abRowNames, k), k < h->abNames.size() ? h->abNames[k] : "");
    SetText(At(abRowDescs, k), Tr(h->abDesc[k].c_str()));
    SetSprite(At(abRowImgs, k), k < h->abImgs.size() ? h->abImgs[k] : "");
    // The ability buttons work during an upgrade too, but then lead to information only, since
    // ShowAbillityDetail hides its start controls; the label follows that.
    SetText(At(abRowBtnTexts, k), Tr(isUpgrading ? "mapDialInfoBtnText" : "upgPanUpgBtn"));
    Show(At(abRowMarkers, k), CanAbBeUpged(hero, int(k)));
    const int ability = int(k);
    Bind(At(heroAbillityUpgBtn, k), [this, hero, ability] { ShowAbillityDetail(hero, ability); });
  }
  // Bound ahead of the two early returns below, so the finish and cancel buttons are current even
  // when the start offer is skipped.
  BindHeroPanelButtons(hero);

  Show(runningUpgradeHolder.get(), isUpgrading);
  Show(startUpgradeHolder.get(), false);
  if (isUpgrading) {
    // The level being worked towards is one above the stored one, which rises only on completion:
    // an ability stored at level 3 reads 4.
    int next = 0;
    if (const std::optional<pub_section::UpgradeCode> code = pub_section::ParseCode(upgradingStuff))
      if (const Hero* upgraded = HeroAt(code->hero))
        next = (code->ability ? upgraded->abilityLvls[size_t(code->abilityIndex)] : upgraded->level) + 1;
    SetText(postUpgInstantPriceText.get(), N0(ConvertLeftTimeToPrice()));
    // Rounded up so that a fraction of a second still counts as a second: 59.2 left is passed on
    // as 60, and zero appears only when the time is gone.
    SetText(upgradingLineText.get(),
            Tr("upgrading") + UpgradingName() + Tr("upgToLvl") + std::to_string(next) + ". " +
                ConvertSecondsToString::SecToString(int32_t(std::ceil(std::max(upgradeLeftTime, 0.0f)))));
    return;
  }
  if (level >= h->maxLevel) return;
  Show(startUpgradeHolder.get(), true);
  // Each table holds at level - 1 what leaving that level takes, so a hero at level 2 is offered
  // entry 1, the step to level 3.
  const std::optional<int> time = TableEntry(h->upgradeTimeByLvl, level - 1),
                           price = TableEntry(h->upgPrice, level - 1),
                           instant = TableEntry(h->instantUpgPrice, level - 1);
  SetText(heroUpgTimeText.get(), time ? ConvertSecondsToString::SecToString(*time) : "");
  SetText(heroUpgPriceText.get(), price ? N0(*price) : "");
  SetText(heroInstUpgPriceText.get(), instant ? N0(*instant) : "");
  if (heroesMenu) heroesMenu->Hide();
}

void PubManager::BindHeroPanelButtons(int hero) {
  // The start buttons read the hero's level when pressed.
  Bind(heroUpgradeBtn.get(), [this, hero] {
    const Hero* h = HeroAt(hero);
    const std::optional<int> price = h ? TableEntry(h->upgPrice, h->level - 1) : std::nullopt;
    // Amounts are negative because they are taken: a price of 1500 goes out as {-1500, 0, 0, 0},
    // coins first and diamonds second. Without a table entry the press does nothing.
    if (price) StartCoroutine(UpgradeHeroIE(hero, {-*price, 0, 0, 0}, false));
  });
  Bind(heroInstUpgBtn.get(), [this, hero] {
    const Hero* h = HeroAt(hero);
    const std::optional<int> price = h ? TableEntry(h->instantUpgPrice, h->level - 1) : std::nullopt;
    if (price) StartCoroutine(UpgradeHeroIE(hero, {0, -*price, 0, 0}, true));
  });
  // The running upgrade's buttons keep the upgrade and the finish price of this filling.
  const int upgrade = upgradeNumber_;
  // The panel's price label comes from the same function in the same filling, so the press costs
  // what the label says, even if the remaining time has since fallen enough for a lower figure.
  const int finishPrice = ConvertLeftTimeToPrice();
  // Parsed now and not at the press, as upgradingStuff may name something else by then. With no
  // upgrade running it is nullopt and the finish button does nothing.
  const std::optional<pub_section::UpgradeCode> code =
      isUpgrading ? pub_section::ParseCode(upgradingStuff) : std::nullopt;
  Bind(postUpgInstantBtn.get(), [this, code, upgrade, finishPrice] {
    if (!code) return;
    const Price price{0, -finishPrice, 0, 0};
    if (code->ability) {
      StartCoroutine(UpgradeAbillityIE(code->hero, code->abilityIndex, price, true, upgrade));
    } else {
      StartCoroutine(UpgradeHeroIE(code->hero, price, true, upgrade));
    }
  });
  Bind(postUpgCancelBtn.get(), [this, upgrade] { CancelUpgrade(upgrade); });
}

void PubManager::ShowAbillityDetail(int hero, int ability) {
  const Hero* h = HeroAt(hero);
  if (!h || ability < 0 || ability > 2) return;
  const size_t k = size_t(ability);
  const int level = h->abilityLvls[k];
  // Without a stated maximum the current level counts as the highest, so neither a next step nor
  // an upgrade is offered.
  const int highest = k < h->abilityMaxLvls.size() ? h->abilityMaxLvls[k] : level;
  SetText(abPanelTitle.get(), (k < h->abNames.size() ? h->abNames[k] : "") + Tr("level2") + std::to_string(level));
  SetSprite(abPanelImg.get(), k < h->abImgs.size() ? h->abImgs[k] : "");
  SetText(abPanelDesc.get(), Tr(h->abDesc[k].c_str()));
  SetSprite(abValueImg.get(), k < h->abPropImgs.size() ? h->abPropImgs[k] : "");
  const std::string valueName = k < h->abPropName.size() ? Tr(h->abPropName[k].c_str()) : "";
  SetText(abValueText.get(), valueName + ": " + ValueAt(h->abilityPropValue[k], level));
  SetText(abNextValueText.get(), NextStep(h->abilityPropValue[k], level, highest));

  const bool offered = !isUpgrading && level < highest;
  // Hiding the holder is only display; UpgradeAbillityIE tests the slot and the maximum again
  // before paying.
  Show(abUpgradeHolder.get(), offered);
  if (offered) {
    const std::optional<int> price = TableEntry(h->abilityUpgradePrice[k], level - 1),
                             time = TableEntry(h->abilityUpgradeTimeByLvl[k], level - 1),
                             instant = TableEntry(h->abilityInstantUpgradePrice[k], level - 1);
    SetText(startUpgBtnText.get(), Tr("heroUpgToLvl") + std::to_string(level + 1));
    SetText(abUpgPriceText.get(), price ? N0(*price) : "");
    SetText(abUpgTimeText.get(), time ? ConvertSecondsToString::SecToString(*time) : "");
    SetText(abInstantPriceText.get(), instant ? N0(*instant) : "");
  }
  // The ability level is read when a button is pressed.
  Bind(startUpgBtn.get(), [this, hero, k] {
    const Hero* now = HeroAt(hero);
    const std::optional<int> price =
        now ? TableEntry(now->abilityUpgradePrice[k], now->abilityLvls[k] - 1) : std::nullopt;
    // An ability's timed price is charged in parts, the fourth amount, and its instant price below
    // in diamonds, the second.
    if (price) StartCoroutine(UpgradeAbillityIE(hero, int(k), {0, 0, 0, -*price}, false));
  });
  Bind(abInstantUpgBtn.get(), [this, hero, k] {
    const Hero* now = HeroAt(hero);
    const std::optional<int> price =
        now ? TableEntry(now->abilityInstantUpgradePrice[k], now->abilityLvls[k] - 1) : std::nullopt;
    if (price) StartCoroutine(UpgradeAbillityIE(hero, int(k), {0, -*price, 0, 0}, true));
  });
  Show(abilityPanel.get(), true);
}

}  // namespace game
