#pragma once
// The troop upgrades of the home scene: one of the seven troop kinds at a time gains a level, on a
// timer that follows the device clock (it also runs while the game is closed). The kinds are
// numbered 1 to 7 (the TROOP_TYPES value + 1; 0 none): the four troops, the drone, the artillery
// bomb and the healing spell. Entry L of a kind's tables is the step from stored level L to L + 1.
//
// - StartTroopUpgrade pays coins, records the upgrade (kind, local start, total time, and the
//   experience it will give in the key-value entry "TroopTempExpPoints") and counts it down once
//   per frame; at the end the kind's level rises in its owner (the attack controller, the
//   artillery, the healing), the experience is added, the banner shows and the achievement counts.
// - InstantUpgrade buys the next level outright for power cells; it completes at once.
// - A start is refused ("noAllowedUnitUpg") when the factory's waiting or loaded units of the kind
//   would not fit at the next level, and ("oneUnitUpgOnly") while another start is busy, from its
//   checks to the end of its payment and on through its countdown, or while an upgrade is recorded
//   but not running (a resume the factory refused). So two presses never pay twice.
// - The finish-now and cancel confirmations (dialog 1) are request flags taken by the next
//   countdown step. Finish-now costs ceil(seconds left / secondsPerDiamondPrice) power cells,
//   recomputed every step; cancel refunds nothing. Both flags are cleared when an upgrade starts
//   and when it ends, so no request outlives its upgrade.
// - When the home scene starts, a recorded upgrade resumes with the time left from its recorded
//   start (never more than its full time, even with a clock set back) and the experience fixed at
//   its start; when that entry is missing, the kind's stored level + 1.
// - On Android the seconds spent away are taken off the running countdown when focus returns.
//
// The troop menu and the info and upgrade panels of the troops (troops_upgrades_menu.cpp) fill the
// shared panel views; they start these operations and change nothing themselves.
//
// The running state reaches the game-state record through its owners: the kind under upgrade as
// "TroopBeingUpgraded" of the troop factory's section, the start and total time in "TimeManager".
#include <optional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "engine/object/template_ref.h"
#include "engine/services/date_time.h"
#include "game/combat/units/troop_types.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class AchievementsManager;
class Artillery;
class ExpPointsManager;
class HealingLevel;
class InfoPanelUI;
class InstantiateWarrior;
class LanguageManager;
class Messenger;
class ModalDialogUI;
class ResourcesScript;
class TroopFactory;
class TroopMenuBtnUI;
class UpgradePanelUI;
class Warrior;
class WarningText;

class TroopsUpgrades : public engine::Component {
 public:
  static constexpr int kKinds = 7;

  // ---- the tables, per kind 1 to 7 in the order troop1 .. troop4, dron, artillery, healing ----
  std::vector<float> troop1UpgTimeByLevel, troop2UpgTimeByLevel, troop3UpgTimeByLevel, troop4UpgTimeByLevel,
      dronUpgTimeByLevel, artilleryUpgTimeByLevel, healingUpgTimeByLevel;
  std::vector<int> troop1UpgPriceByLevel, troop2UpgPriceByLevel, troop3UpgPriceByLevel, troop4UpgPriceByLevel,
      dronUpgPriceByLevel, artilleryUpgPriceByLevel, healingUpgPriceByLevel;
  std::vector<int> troop1UpgExpPoints, troop2UpgExpPoints, troop3UpgExpPoints, troop4UpgExpPoints, dronUpgExpPoints,
      artilleryUpgExpPoints, healingUpgExpPoints;
  std::vector<int> troop1InstantUpgByLevel, troop2InstantUpgByLevel, troop3InstantUpgByLevel, troop4InstantUpgByLevel,
      dronInstantUpgByLevel, artilleryInstantUpgByLevel, healingInstantUpgByLevel;
  // The highest stored level the info panel's level arrows reach; they do not limit upgrades.
  int troop1MaxLvl = 14, troop2MaxLvl = 14, troop3MaxLvl = 11, troop4MaxLvl = 14, dronMaxLvl = 1, artilleryMaxLvl = 14,
      healingMaxLvl = 9;
  float secondsPerDiamondPrice = 60;  // seconds left that one power cell finishes
  // The unit templates of the kinds 1 to 5, whose tables the panels show.
  std::vector<engine::TemplateRef> troopTemplates;

  // ---- pictures ----
  std::string troop1InfoSprite, troop2InfoSprite, troop3InfoSprite, troop4InfoSprite, dronInfoSprite,
      artilleryInfoSprite, healingInfoSprite;
  std::string missHitSprite, iceAceSprite, sandCastleSprite;  // for the map's new-weapon panel

  // ---- the running-upgrade bar, the menu and the panels ----
  engine::Ref<engine::GameObject> troopUpgSlider;  // shown exactly while a countdown runs
  engine::Ref<engine::Image> troopImage, sliderImage;
  engine::Ref<engine::Text> upgTimeLeftText;
  std::vector<engine::Ref<TroopMenuBtnUI>> troopMenuBtnUI;  // the seven cards, menu index 0 to 6
  engine::Ref<InfoPanelUI> infoPanel;
  engine::Ref<UpgradePanelUI> upgradePanel;

  // ---- the scene's managers ----
  engine::Ref<ResourcesScript> resourcesScript;
  engine::Ref<WarningText> warningText;
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<ModalDialogUI> modalDialog;
  engine::Ref<Messenger> messenger;
  engine::Ref<AchievementsManager> achievementsManager;
  engine::Ref<TroopFactory> troopfactory;
  engine::Ref<ExpPointsManager> expPointsManager;
  engine::Ref<InstantiateWarrior> troopLevels;
  engine::Ref<Artillery> artillery;
  engine::Ref<HealingLevel> healingLevel;

  // ---- the running upgrade ----
  int troopThatIsUpgraded = 0;  // kind of the recorded upgrade, 0 none (the factory saves it)
  engine::DateTime troopUpgStartTime;
  float troopUpgTotalTime = 0;
  float upgradeTimeLeft = 0;
  bool troopBeingUpgraded = false;  // a countdown runs in this scene
  bool returnToUpgrade = false;     // the scene started with a recorded upgrade
  bool upgradeCanceled = false;
  bool finishUpgradeImmediately = false;
  int diamondsUntillFin = 0;  // the finish-now price in power cells
  engine::DateTime dateFocusOff;
  int scrolledModelLvl = 0;  // the level the info panel's level line shows

  TroopsUpgrades();
  static void Fields(engine::FieldList<TroopsUpgrades>& f);
  static void Methods(engine::MethodList<TroopsUpgrades>& m);

  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

  // ---- the upgrade (troops_upgrades.cpp) ----
  // timeLeft is given for a resume only; currentLevel is not read.
  engine::Routine StartTroopUpgrade(int troop, int currentLevel, int coinPrice, float upgradeTime,
                                    std::optional<float> timeLeft, int expPoints, bool instantUpgrade);
  engine::Routine InstantUpgrade(int troop);
  void InstantUpgradeWrapper(int troop);
  void CancelUpgrade();
  void InstantFinish();
  void StopUpgradePermanently();
  void BuyInstantUpgradePermanently();
  void ResetPanel();
  void ResetVariables();
  static TROOP_TYPES ChangeTroopToTroopTypes(int troop);
  // ceil(seconds left / secondsPerDiamondPrice) power cells; 0 once the time is up.
  int FinishNowPrice(float secondsLeft) const;
  // A start from its checks to the end of its payment, or a countdown: a second start is refused.
  bool Busy() const { return startInProgress_ || troopBeingUpgraded; }

  // The kind's stored level from its owner; nullopt for a kind outside 1 to 7 or a missing owner.
  std::optional<int> LevelOfKind(int troop) const;
  // The kind's tables; nullptr for a kind outside 1 to 7.
  const std::vector<float>* UpgTimeTable(int troop) const;
  const std::vector<int>* UpgPriceTable(int troop) const;
  const std::vector<int>* UpgExpTable(int troop) const;
  const std::vector<int>* InstantPriceTable(int troop) const;
  // Entry `level` of a table; 0 outside it.
  template <class T>
  static T EntryAt(const std::vector<T>* table, int level) {
    return table && level >= 0 && size_t(level) < table->size() ? (*table)[size_t(level)] : T{};
  }

  // ---- the troop menu and the panels (troops_upgrades_menu.cpp) ----
  void CheckUpgrading();
  void ButtonClicked(int index);
  void InfoButtonClicked(int index);
  void TroopScroll(bool lower, int troop);
  void ResetUpgradePanel();
  // Whether the kind offers a next level (never the drone).
  bool HasNextLevel(int troop);
  // The unit template's troop of the kinds 1 to 5, made once, inactive; nullptr without one.
  const Warrior* TemplateTroop(int troop);

 private:
  // The countdown, once per frame, until the upgrade completes or is cancelled.
  engine::Routine Countdown(int troop, float upgradeTime, int expPoints, bool instantUpgrade);
  void Complete(int troop, int expPoints, bool instantUpgrade);
  void RaiseLevel(int troop);
  void Warn(const std::string& key, int color) const;
  const std::string* SpriteOf(int troop) const;
  void ShowUpgradePanel(int troop, int level);
  void HideUpgradePanel();
  void ShowInfoPanel(int troop, int level, bool fromInfoButton);

  bool startInProgress_ = false;
  engine::Ref<engine::GameObject> templateHolder_;  // inactive; the template troops live under it
  std::vector<engine::Ref<Warrior>> templateTroops_;
};

}  // namespace game
