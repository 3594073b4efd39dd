#pragma once
// The rating prompt and the start-up chest of the home scene. All their state is in the key-value
// store, so it survives restarts and updates.
//
// When the scene starts (after the record has been handed out):
// - "StartUpRewChest" 1 (due): the chest panel shows the four rewards; its button collects, then
//   offers registration. 2 (collected) with the nickname "Unknown": the registration offer at once.
// - A version not seen before records the experience points and "GameSessionStarts" it starts at.
// - After a won attack (the map's report, cleared here): the first prompt once "RateGamePrompt" is
//   0 with at least expThresholdToPrompt points and gameSessionStartsToPrompt loads; else, for a
//   player who asked to be reminded (3) in an earlier version, the new-version prompt once the
//   points and loads have grown by expPlayedInNewVersionToPrompt and
//   gameSessionStartsInNewVersionToPrompt. A prompt is tried every second and waits while the map
//   panel is shown or another territory than the home is shown ("TerritoryNum", default -6).
// - The answers: great → the rate offer (rate: 1 and the store page; not now: 3); bad → the
//   contact offer (2; contact opens the bug-report page); the new-version prompt sets 2 as it shows.
// - CheckToOpenStartUpChest makes the chest due at exactly expPointsAtTutorialFin points;
//   CollectStartUpChestReward pays only while the chest is due, so it pays once.
// - The pages are the settings "storePageUrl" and "bugReportUrl"; an empty one is logged
//   ("Rk2vN8pXq4") and nothing opens.
#include <string>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/core/home/chest_panel_ui.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ResourcesScript;
class SaveLoadManager;

class MyUniRate : public engine::Component {
 public:
  // ---- scene data (an unset reference is looked up by type when first needed) ----
  engine::Ref<ResourcesScript> resourcesScript;
  engine::Ref<engine::Component> territoryScript;  // the campaign map (WonAttackReport, TerritoryRecords)
  engine::Ref<SaveLoadManager> saveLoadManager;
  int expThresholdToPrompt = 30;
  int gameSessionStartsToPrompt = 5;
  bool promptAgainInNextVersion = true;
  int expPlayedInNewVersionToPrompt = 20;
  int gameSessionStartsInNewVersionToPrompt = 3;
  int expPointsAtTutorialFin = 6;
  int chestCoinReward = 0, chestTitReward = 0, chestPartsReward = 0, chestPcReward = 0;
  ChestPanelUI chestPanelUI;
  engine::Ref<engine::GameObject> promptPanel, fiveStarImg, mapHolderPanel;
  engine::Ref<engine::Text> ratePanTit, ratePanDesc1, ratePanDesc2, ratePanDesc3;
  engine::Ref<engine::Button> ratePanGreatBtn, ratePanBadBtn;
  engine::Ref<engine::Text> ratePanGreatBtnText, ratePanBadBtnText;

  // ---- state ----
  int gameSessionStarts = 0;
  bool afterAttackSuccess = false;

  static void Fields(engine::FieldList<MyUniRate>& f);
  static void Methods(engine::MethodList<MyUniRate>& m);

  void Start() override;

  void BasePromptToRateGame();
  void PromtToRateNewVersion();
  void GreatBtnClicked();
  void BadBtnClicked();
  void RateBtnListener();
  void PromptLaterInNextVersion();
  void GoToBugReport();
  void ResetAllListeners();
  void HidePromptPanel();
  void CheckToOpenStartUpChest();
  void CollectStartUpChestReward();

 private:
  void FindReferences();
  void ShowChest();
  int ExpPoints() const;
  // False while the map panel is shown or another territory than the home is shown.
  bool MayPrompt() const;
  struct PanelTexts {
    std::string title, desc1;
    bool desc2Shown;
    std::string desc3;
    bool fiveStars;
    const char* firstBtn;
    const char* secondBtn;
  };
  void Fill(const PanelTexts& texts, void (MyUniRate::*first)(), void (MyUniRate::*second)());
  void OpenPage(const char* setting);
};

}  // namespace game
