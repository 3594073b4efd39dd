// The pub's manager: its fields, the hero object and its stand at the pub, the per-frame step and
// the save section.
#include "game/base/pub/pub_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/army/exp_points_links.h"
#include "game/base/pub/pub.h"
#include "game/combat/units/hero_attack.h"
#include "game/combat/units/unit_tags.h"
#include "game/core/anim/menu_pop_up_animation.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"

namespace game {

REDOUBT_COMPONENT(PubManager)

void PubManager::Fields(engine::FieldList<PubManager>& f) {
  REDOUBT_FIELD(f, hero1ExpPoints);
  REDOUBT_FIELD(f, hero2ExpPoints);
  REDOUBT_FIELD(f, hero3ExpPoints);
  REDOUBT_FIELD(f, abilityExpPoints);
  REDOUBT_FIELD(f, heroTerrToUnlock);
  REDOUBT_FIELD(f, secondsPerDiamondPrice);
  REDOUBT_FIELD(f, pingPongDuration);
  REDOUBT_FIELD(f, numberOfPingPongCycles);
  REDOUBT_FIELD(f, pingPongEffectColor);
  REDOUBT_FIELD(f, heroTemplate);
  REDOUBT_FIELD(f, heroUpgImgs);
  REDOUBT_FIELD(f, resourcesScript);
  REDOUBT_FIELD(f, warningText);
  REDOUBT_FIELD(f, expPointsManager);
  REDOUBT_FIELD(f, heroesMenu);
  REDOUBT_FIELD(f, heroSelectBtns);
  REDOUBT_FIELD(f, heroUpgBtns);
  REDOUBT_FIELD(f, mainHeroButton);
  REDOUBT_FIELD(f, heroUpgBtnTexts);
  REDOUBT_FIELD(f, heroLevelTexts);
  REDOUBT_FIELD(f, heroUpgradingTexts);
  REDOUBT_FIELD(f, heroSelectedMarks);
  REDOUBT_FIELD(f, heroUnlockTexts);
  REDOUBT_FIELD(f, heroSelectedTexts);
  REDOUBT_FIELD(f, abillity1Names);
  REDOUBT_FIELD(f, abillity2Names);
  REDOUBT_FIELD(f, abillity3Names);
  REDOUBT_FIELD(f, heroesPanel);
  REDOUBT_FIELD(f, heroPanelTitle);
  REDOUBT_FIELD(f, heroPanelDesc);
  REDOUBT_FIELD(f, heroHealthText);
  REDOUBT_FIELD(f, heroHealthNextText);
  REDOUBT_FIELD(f, heroAttackText);
  REDOUBT_FIELD(f, heroAttackNextText);
  REDOUBT_FIELD(f, heroEnergyText);
  REDOUBT_FIELD(f, heroEnergyNextText);
  REDOUBT_FIELD(f, heroPanelRender);
  REDOUBT_FIELD(f, abRowNames);
  REDOUBT_FIELD(f, abRowDescs);
  REDOUBT_FIELD(f, abRowBtnTexts);
  REDOUBT_FIELD(f, abRowImgs);
  REDOUBT_FIELD(f, abRowMarkers);
  REDOUBT_FIELD(f, heroAbillityUpgBtn);
  REDOUBT_FIELD(f, runningUpgradeHolder);
  REDOUBT_FIELD(f, postUpgInstantBtn);
  REDOUBT_FIELD(f, postUpgCancelBtn);
  REDOUBT_FIELD(f, postUpgInstantPriceText);
  REDOUBT_FIELD(f, upgradingLineText);
  REDOUBT_FIELD(f, startUpgradeHolder);
  REDOUBT_FIELD(f, heroUpgradeBtn);
  REDOUBT_FIELD(f, heroInstUpgBtn);
  REDOUBT_FIELD(f, heroUpgTimeText);
  REDOUBT_FIELD(f, heroUpgPriceText);
  REDOUBT_FIELD(f, heroInstUpgPriceText);
  REDOUBT_FIELD(f, abilityPanel);
  REDOUBT_FIELD(f, abPanelTitle);
  REDOUBT_FIELD(f, abPanelDesc);
  REDOUBT_FIELD(f, abValueText);
  REDOUBT_FIELD(f, abNextValueText);
  REDOUBT_FIELD(f, abPanelImg);
  REDOUBT_FIELD(f, abValueImg);
  REDOUBT_FIELD(f, abUpgradeHolder);
  REDOUBT_FIELD(f, startUpgBtn);
  REDOUBT_FIELD(f, abInstantUpgBtn);
  REDOUBT_FIELD(f, startUpgBtnText);
  REDOUBT_FIELD(f, abUpgPriceText);
  REDOUBT_FIELD(f, abUpgTimeText);
  REDOUBT_FIELD(f, abInstantPriceText);
}

void PubManager::Methods(engine::MethodList<PubManager>& m) {
  REDOUBT_METHOD(m, ShowHeroesMenu);
  REDOUBT_METHOD(m, SetUpHeroesData);
  REDOUBT_METHOD(m, SelectOtherHero);
  REDOUBT_METHOD(m, ShowHeroUpgPanel);
  REDOUBT_METHOD(m, ShowMapToUnlock);
  REDOUBT_METHOD(m, ResetTerrPingPongColor);
}

// Null for a negative index, for one past the roster, and for every index while the roster is
// still empty. The pointer leads into the heroes vector, which ApplyRecord clears and refills, so
// it must not be kept across a load.
const Hero* PubManager::HeroAt(int hero) const {
  return hero >= 0 && size_t(hero) < heroes.size() ? &heroes[size_t(hero)] : nullptr;
}

Hero* PubManager::HeroAt(int hero) {
  return hero >= 0 && size_t(hero) < heroes.size() ? &heroes[size_t(hero)] : nullptr;
}

// ---- the hero object ----

void PubManager::Awake() {
  MakeHeroObject();
  // The combined table is not among the registered fields, so it is built here from the three
  // lists that are; the first index picks the hero row.
  abillityNames = {abillity1Names, abillity2Names, abillity3Names};
}

void PubManager::MakeHeroObject() {
  // An existing hero object is kept. Without a template heroAttack stays null, and the save
  // section goes on waiting.
  if (heroObject || !heroTemplate) return;
  const engine::Vector3 at = pub && pub->heroPosition ? pub->heroPosition->position() : engine::Vector3();
  engine::GameObject* hero = engine::SceneLoader::Instantiate(heroTemplate.name, at, transform()->rotation());
  if (!hero) {
    engine::LogException(engine::GameError("Wc5nT1qZ8h - The hero template could not be made; the pub has no tables."));
    return;
  }
  heroObject = hero;
  // Hides the first direct child named "Canvas"; deeper ones are not searched.
  for (engine::Transform* child : hero->transform()->children())
    if (child->gameObject()->name() == "Canvas") {
      child->gameObject()->SetActive(false);
      break;
    }
  // This reference is what ApplyWaitingSection waits for: once it is set, the hero tables can be
  // read.
  heroAttack = hero->GetComponent<HeroAttack>();
}

void PubManager::Update() {
  // The order matters: the section goes first so that the rest of the frame sees the loaded
  // roster, and FindPub comes before the steps that need the pub. A running upgrade is not
  // advanced until the pub is known.
  ApplyWaitingSection();
  PulseHint();
  FindPub();
  TurnModel();
  if (pub) pub->ShowPossibleUpgrade(AnyUpgPoss());
  if (isUpgrading && pub) UpdateUpgrade();
}

void PubManager::FindPub() {
  if (pub) return;
  Pub* found = pubSearch_.Get([]() -> Pub* {
    engine::GameObject* go = engine::GameObject::FindWithTag(unit_tags::kPub);
    return go ? go->GetComponent<Pub>() : nullptr;
  });
  if (!found) return;
  pub = found;
  // A newly found pub may stand at another angle, so TurnModel has to run again for it.
  modelTurned_ = false;
  if (heroObject && found->heroPosition) heroObject->transform()->SetPosition(found->heroPosition->position());
}

void PubManager::TurnModel() {
  // Called every frame but acts once per model and pub. The flag is set after the turn, so a
  // missing "pub_final" child is simply looked for again in the next frame.
  if (!pub || !heroModel || modelTurned_) return;
  engine::Transform* building = pub->transform()->Find("pub_final");
  if (!building) return;
  heroModel->transform()->SetRotation(engine::Quaternion::LookRotation(-building->up(), transform()->up()));
  modelTurned_ = true;
}

// Replaces the displayed model. The old one goes first and the reference is cleared, so each early
// return below leaves the stand without a model rather than with the wrong hero.
void PubManager::PutModelAtPub(int hero) {
  if (heroModel) engine::Destroy(heroModel.get());
  heroModel = nullptr;
  if (!heroObject || !heroAttack) return;
  if (hero < 0 || size_t(hero) >= heroAttack->heroModels.size() || !heroAttack->heroModels[size_t(hero)]) {
    engine::LogException(engine::GameError("Lm8dR4vX2k - No model for hero " + std::to_string(hero) + "."));
    return;
  }
  // Made under the hero object, the template's own position becomes the model's offset there.
  engine::GameObject* model =
      engine::SceneLoader::Instantiate(heroAttack->heroModels[size_t(hero)].name, heroObject->transform());
  if (!model) return;
  // Switches off the first direct child whose name contains "Range".
  for (engine::Transform* child : model->transform()->children())
    if (child->gameObject()->name().find("Range") != std::string::npos) {
      child->gameObject()->SetActive(false);
      break;
    }
  heroModel = model;
  // The new model has not been turned to the pub yet; this makes TurnModel do it.
  modelTurned_ = false;
}

// ---- the save section ----

engine::Json PubManager::Serialize() {
  // A save before anything was loaded starts from a fresh record. A section that was read and
  // still waits is excluded, as the fresh record would overwrite it.
  if (heroes.empty() && !initiateDeserialization) FirstSaveOfInfoToFile();
  return pub_section::Write(CurrentRecord());
}

void PubManager::Deserialize(const engine::Json& section) {
  std::optional<pub_section::Record> record = pub_section::Read(section);
  // A section that cannot be read is replaced by a fresh start, as on a first run.
  if (!record) {
    FirstSaveOfInfoToFile();
    return;
  }
  rootBAC = *record;
  // At most one of the two flags is set, and it tells ApplyWaitingSection where rootBAC came from.
  // The call below applies the record at once when heroAttack is known; otherwise Update tries
  // again each frame.
  initiateDeserialization = true;
  initiateValues = false;
  ApplyWaitingSection();
}

void PubManager::FirstSaveOfInfoToFile() {
  rootBAC = pub_section::Fresh();
  initiateValues = true;
  initiateDeserialization = false;
  ApplyWaitingSection();
}

std::array<PubManager::HeroLevels, 3> PubManager::Heroes() const { return CurrentRecord().heroes; }

pub_section::Record PubManager::CurrentRecord() const {
  // While a record waits, the live members do not reflect it yet, so rootBAC is the answer. Once
  // it is applied, the record is rebuilt from the live members and rootBAC is out of date.
  if (initiateValues || initiateDeserialization || heroes.empty()) return rootBAC;
  pub_section::Record r;
  r.selectedHero = selectedHero;
  r.isUpgrading = isUpgrading;
  r.upgradeStartTime = upgradeStartTime;
  r.upgradingStuff = upgradingStuff;
  for (size_t h = 0; h < r.heroes.size() && h < heroes.size(); ++h)
    r.heroes[h] = {heroes[h].level, heroes[h].abilityLvls};
  return r;
}

void PubManager::ApplyWaitingSection() {
  if (!(initiateValues || initiateDeserialization) || !heroAttack) return;
  // Remembered before both flags are cleared, because a model is put at the pub here just for a
  // section that was read with a hero selected, not for a fresh start.
  const bool read = initiateDeserialization;
  initiateValues = initiateDeserialization = false;
  ApplyRecord(rootBAC);
  if (read && selectedHero >= 0) PutModelAtPub(selectedHero);
}

void PubManager::ApplyRecord(const pub_section::Record& record) {
  static constexpr const char* kDescKeys[3][3] = {{"hero1Ab1Desc", "hero1Ab2Desc", "hero1Ab3Desc"},
                                                  {"hero2Ab1Desc", "hero2Ab2Desc", "hero2Ab3Desc"},
                                                  {"hero3Ab1Desc", "hero3Ab2Desc", "hero3Ab3Desc"}};
  heroes.clear();
  for (int h = 0; h < 3; ++h) {
    Hero hero;
    // Assigns the table part of the hero alone; its levels and description keys are filled in
    // below. Without tables for this index the hero keeps the default ones.
    if (std::optional<HeroTables> tables = heroAttack->TablesOf(h)) static_cast<HeroTables&>(hero) = *tables;
    hero.heroID = h;
    const pub_section::HeroLevels& levels = record.heroes[size_t(h)];
    // With a maximum of 5, a saved 7 becomes 5 and a saved -1 becomes 0. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp does not allow.
    hero.level = std::clamp(levels.level, 0, std::max(hero.maxLevel, 0));
    if (hero.level != levels.level)
      engine::LogException(engine::GameError("Jp9sE3wF6t - Hero " + std::to_string(h) + " level " +
                                             std::to_string(levels.level) + " is beyond its table; read as " +
                                             std::to_string(hero.level) + "."));
    for (size_t k = 0; k < 3; ++k) {
      // An ability without an entry in the maximum table is held at level 1, and a maximum below 1
      // counts as 1, so the clamp's bounds stay in order.
      const int highest = k < hero.abilityMaxLvls.size() ? std::max(hero.abilityMaxLvls[k], 1) : 1;
      hero.abilityLvls[k] = std::clamp(levels.abilityLvls[k], 1, highest);
      if (hero.abilityLvls[k] != levels.abilityLvls[k])
        engine::LogException(engine::GameError("Ys2kB7nM4q - Hero " + std::to_string(h) + " ability " +
                                               std::to_string(k) + " level is beyond its table; read as " +
                                               std::to_string(hero.abilityLvls[k]) + "."));
      hero.abDesc[k] = kDescKeys[h][k];
    }
    heroes.push_back(std::move(hero));
  }
  selectedHero = record.selectedHero;
  isUpgrading = record.isUpgrading;
  upgradeStartTime = record.upgradeStartTime;
  upgradingStuff = record.upgradingStuff;
  // Neither value is part of the record. Both are reset so that the full time and time left of an
  // upgrade from before the load are not taken for those of the loaded one.
  upgradeFullTime = -1;
  haveLeftTime_ = false;
}

}  // namespace game
