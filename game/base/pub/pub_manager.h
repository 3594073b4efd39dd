#pragma once
// The pub and its three heroes (0 Vodo Zod, 1 Zad Ara, 2 Zuzo Dadiva): which are unlocked, their
// levels and ability levels, the hero that goes into battle, and the one upgrade slot all heroes
// and abilities share. Its tables come from the hero object it makes from heroTemplate
// (HeroAttack); experience, unlock territories and the finish-now rate are its own.
//
// Save section "PubManager" (pub_section.h). Deserialize waits for the hero object: the section is
// applied in the first frame in which heroAttack is known, levels clamped to the tables (0 to the
// hero's maximum level, abilities 1 to their maximum, logged). Until then Serialize and Heroes()
// give the section as read, so nothing of it is lost.
//
// Every frame: the unlock hint pulses the territory button's colour for pingPongDuration seconds;
// the pub (tag "Pub") is looked for until found, and the hero stands at its stand turned along
// the negative up direction of its child "pub_final"; the pub's marker shows AnyUpgPoss; a running
// upgrade counts down on the device's local clock (time passed while the game was closed counts)
// and completes in the first frame with the pub. A clock set back never lengthens it.
//
// Upgrades (pub_upgrades.cpp): UpgradeHeroIE and UpgradeAbillityIE pay a price (coins, power
// cells, titanium, parts as negative amounts) through the wallet's Check and then hand the upgrade
// to UpgradeHero or UpgradeAbillity. One upgrade at a time for real: a routine refuses before
// paying while the slot is taken (except the finish-now of the upgrade running) or while another
// routine is paying, or when the hero or ability is locked or at its highest level, so a double
// press or a stale panel never pays twice or overwrites a paid upgrade; a finish-now or cancel
// from a panel filled for an upgrade that has since ended does nothing. An ability upgrade below
// the hero level its table requires shows "heroLvlTooLow" + that level in red and asks no
// payment. Cancelling refunds nothing.
//
// Menus (pub_menus.cpp): the heroes menu (SetUpHeroesData), the hero upgrade panel and the ability
// panel; every button's earlier actions are removed before its action is bound. The unlock hint
// (pub_unlock_hint.cpp) opens the map through HeroUnlockMap (hero_unlock_links.h).
//
// Every table read at level - 1 is bounds-checked: a missing entry offers nothing (an empty text,
// no button action, no upgrade).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/found_once.h"
#include "engine/object/routine.h"
#include "engine/object/template_ref.h"
#include "engine/services/date_time.h"
#include "game/base/pub/hero.h"
#include "game/base/pub/pub_section.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

namespace UIAnimation {
class MenuPopUpAnimation;
}
class ExpPointsGain;
class HeroAttack;
class Pub;
class ResourcesScript;
class WarningText;

class PubManager : public engine::Component {
 public:
  // Coins, power cells, titanium, parts: the negative amounts to pay, 0 for none.
  using Price = std::array<int, 4>;

  // ---- tables ----
  // The experience of reaching hero level L (entry L - 1) and of any upgrade of ability 0, 1, 2.
  std::vector<int> hero1ExpPoints, hero2ExpPoints, hero3ExpPoints, abilityExpPoints;
  std::vector<int> heroTerrToUnlock;  // the territory that unlocks each hero
  float secondsPerDiamondPrice = 60;  // seconds left one power cell finishes
  float pingPongDuration = 2;
  float numberOfPingPongCycles = 4;
  std::string pingPongEffectColor = "#D253C6";
  engine::TemplateRef heroTemplate;
  std::vector<std::string> heroUpgImgs;  // the timer's picture per hero

  // ---- the scene's managers ----
  engine::Ref<ResourcesScript> resourcesScript;
  engine::Ref<WarningText> warningText;
  engine::Ref<ExpPointsGain> expPointsManager;

  // ---- the heroes menu, one entry per hero row ----
  engine::Ref<UIAnimation::MenuPopUpAnimation> heroesMenu;
  std::vector<engine::Ref<engine::Button>> heroSelectBtns, heroUpgBtns, mainHeroButton;
  std::vector<engine::Ref<engine::Text>> heroUpgBtnTexts, heroLevelTexts, heroUpgradingTexts;
  std::vector<engine::Ref<engine::GameObject>> heroSelectedMarks, heroUnlockTexts, heroSelectedTexts;
  // The three ability-name labels of each row (abillityNames[row][ability]).
  std::vector<engine::Ref<engine::Text>> abillity1Names, abillity2Names, abillity3Names;
  std::array<std::vector<engine::Ref<engine::Text>>, 3> abillityNames;

  // ---- the hero upgrade panel ----
  engine::Ref<engine::GameObject> heroesPanel;
  engine::Ref<engine::Text> heroPanelTitle, heroPanelDesc;
  engine::Ref<engine::Text> heroHealthText, heroHealthNextText, heroAttackText, heroAttackNextText, heroEnergyText,
      heroEnergyNextText;
  engine::Ref<engine::Image> heroPanelRender;
  std::vector<engine::Ref<engine::Text>> abRowNames, abRowDescs, abRowBtnTexts;
  std::vector<engine::Ref<engine::Image>> abRowImgs;
  std::vector<engine::Ref<engine::GameObject>> abRowMarkers;
  std::vector<engine::Ref<engine::Button>> heroAbillityUpgBtn;
  engine::Ref<engine::GameObject> runningUpgradeHolder;  // the finish-now and cancel buttons and the line
  engine::Ref<engine::Button> postUpgInstantBtn, postUpgCancelBtn;
  engine::Ref<engine::Text> postUpgInstantPriceText, upgradingLineText;
  engine::Ref<engine::GameObject> startUpgradeHolder;  // the start buttons
  engine::Ref<engine::Button> heroUpgradeBtn, heroInstUpgBtn;
  engine::Ref<engine::Text> heroUpgTimeText, heroUpgPriceText, heroInstUpgPriceText;

  // ---- the ability panel ----
  engine::Ref<engine::GameObject> abilityPanel;
  engine::Ref<engine::Text> abPanelTitle, abPanelDesc, abValueText, abNextValueText;
  engine::Ref<engine::Image> abPanelImg, abValueImg;
  engine::Ref<engine::GameObject> abUpgradeHolder;  // the start buttons
  engine::Ref<engine::Button> startUpgBtn, abInstantUpgBtn;
  engine::Ref<engine::Text> startUpgBtnText, abUpgPriceText, abUpgTimeText, abInstantPriceText;

  // ---- state ----
  std::vector<Hero> heroes;  // empty until the section is applied
  int selectedHero = -1;
  bool isUpgrading = false;
  engine::DateTime upgradeStartTime;
  float upgradeFullTime = -1;  // -1: not yet computed (after a load)
  float upgradeLeftTime = 0;
  std::string upgradingStuff = "--";
  std::array<bool, 3> isHeroDiscovered{};  // set by the discovery pass, not saved
  engine::Ref<engine::GameObject> heroObject;
  engine::Ref<HeroAttack> heroAttack;
  engine::Ref<engine::GameObject> heroModel;
  engine::Ref<Pub> pub;

  static void Fields(engine::FieldList<PubManager>& f);
  static void Methods(engine::MethodList<PubManager>& m);

  void Awake() override;
  void Update() override;

  // ---- the save section (pub_manager.cpp) ----
  engine::Json Serialize();
  void Deserialize(const engine::Json& section);
  void FirstSaveOfInfoToFile();
  // A hero's level and ability levels: the roster's, or the section's while it waits.
  using HeroLevels = pub_section::HeroLevels;
  std::array<HeroLevels, 3> Heroes() const;

  // ---- menus and panels (pub_menus.cpp) ----
  void ShowHeroesMenu();
  void SetUpHeroesData();
  void SelectOtherHero(int hero);
  void ShowHeroUpgPanel(int hero);
  void ShowAbillityDetail(int hero, int ability);

  // ---- the unlock hint (pub_unlock_hint.cpp) ----
  void ShowMapToUnlock(int hero);
  void ResetTerrPingPongColor();

  // ---- upgrades (pub_upgrades.cpp) ----
  bool CanHeroBeUpged(int hero) const;
  bool CanAbBeUpged(int hero, int ability) const;
  bool AnyUpgPoss() const;
  int ConvertLeftTimeToPrice() const;
  void UpdateUpgrade();
  void UpgradeHero(int hero, bool instant);
  void UpgradeAbillity(int hero, int ability, bool instant);
  void StopUpgrading(bool canceled);
  // finishing: the number of the running upgrade a finish-now press ends (upgradeNumber() when its
  // panel was filled); kNewUpgrade for a start.
  static constexpr int kNewUpgrade = -1;
  engine::Routine UpgradeHeroIE(int heroToUpdate, Price price, bool instantBuy, int finishing = kNewUpgrade);
  engine::Routine UpgradeAbillityIE(int heroToUpdate, int abilityToUpdate, Price price, bool instantBuy,
                                    int finishing = kNewUpgrade);
  // Cancels the running upgrade when it is still the one numbered so.
  void CancelUpgrade(int upgrade);
  // Each timed upgrade started gets the next number.
  int upgradeNumber() const { return upgradeNumber_; }
  // A routine is paying.
  bool paying() const { return paying_; }

 private:
  // Puts the upgrade of `code` in the slot: an instant one completes at once (false), a timed one
  // starts its timer (true).
  bool TakeSlot(const std::string& code, bool instant);
  // pub_manager.cpp
  void MakeHeroObject();
  void ApplyWaitingSection();
  void ApplyRecord(const pub_section::Record& record);
  pub_section::Record CurrentRecord() const;
  void FindPub();
  void PutModelAtPub(int hero);
  void TurnModel();
  // pub_upgrades.cpp
  std::optional<float> UpgradeTimeOf(const pub_section::UpgradeCode& code) const;
  std::string UpgradePicture(const pub_section::UpgradeCode& code) const;
  bool MayPay(const std::string& code, int finishing) const;
  void Complete(const pub_section::UpgradeCode& code);
  // pub_menus.cpp
  std::string UpgradingName() const;
  void BindHeroPanelButtons(int hero);
  // pub_unlock_hint.cpp
  void PulseHint();

  const Hero* HeroAt(int hero) const;
  Hero* HeroAt(int hero);

  bool initiateValues = false, initiateDeserialization = false;
  pub_section::Record rootBAC;  // the section waiting for heroAttack
  bool modelTurned_ = false;
  engine::FoundOnce<Pub> pubSearch_;
  int upgradeNumber_ = 0;
  bool paying_ = false;
  bool haveLeftTime_ = false;  // upgradeLeftTime holds this upgrade's last value
  // The unlock hint.
  bool pingPong_ = false;
  float pingPongClock_ = 0;
  engine::Ref<engine::Image> pingPongImage_;
  engine::Color pingPongOriginal_;
};

}  // namespace game
