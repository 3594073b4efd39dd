/*
 * Decides as the scene starts whether a rating prompt is due, then leaves a repeating call running
 * until the moment suits showing it. One panel serves the stages of the conversation: Fill swaps
 * its texts and its two button handlers, and a handler stores the answer, opens the next stage or
 * closes the panel. The stored answer is what the next start reads, so it links one session to the
 * next. The reward chest runs beside this with a stored one-way state of its own.
 */
#include "game/core/home/my_uni_rate.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/application.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/territory_records_links.h"
#include "game/core/home/won_attack_links.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/ui/number_text.h"
#include "game/core/wallet/resources_script.h"

namespace game {
namespace {

constexpr const char* kRateGamePrompt = "RateGamePrompt";
constexpr const char* kVersionCode = "VersionCode";
constexpr const char* kStartExpInNewVersion = "StartExpInNewVersion";
constexpr const char* kSessionStartsForNewVersion = "GameSessionStartsForNewVersion";
constexpr const char* kPromptCalledInVersion = "BasePromptCalledInCurrentVersion";
// The two prompt names are keys for InvokeRepeating and CancelInvoke. The start and the stop of a
// repeating call must use the same one, or the call goes on every second.
constexpr const char* kBasePrompt = "BasePromptToRateGame";
constexpr const char* kNewVersionPrompt = "PromtToRateNewVersion";

// These numbers are written to the store, so changing one would change the meaning of chests
// already saved. The state moves from 0 to 1 to 2, and nothing here moves it back.
enum Chest { kNotDue = 0, kDue = 1, kCollected = 2 };

std::string Text(const char* key) { return LanguageManager::getString(key); }
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

REDOUBT_COMPONENT(MyUniRate)

void ChestPanelUI::Fields(engine::FieldList<ChestPanelUI>& f) {
  REDOUBT_FIELD(f, mainPanel);
  REDOUBT_FIELD(f, title);
  REDOUBT_FIELD(f, description);
  REDOUBT_FIELD(f, btnText);
  REDOUBT_FIELD(f, button);
  REDOUBT_FIELD(f, coinRew);
  REDOUBT_FIELD(f, titRew);
  REDOUBT_FIELD(f, partsRew);
  REDOUBT_FIELD(f, pcRew);
}

void MyUniRate::Fields(engine::FieldList<MyUniRate>& f) {
  REDOUBT_FIELD(f, resourcesScript);
  REDOUBT_FIELD(f, territoryScript);
  REDOUBT_FIELD(f, saveLoadManager);
  REDOUBT_FIELD(f, expThresholdToPrompt);
  REDOUBT_FIELD(f, gameSessionStartsToPrompt);
  REDOUBT_FIELD(f, promptAgainInNextVersion);
  REDOUBT_FIELD(f, expPlayedInNewVersionToPrompt);
  REDOUBT_FIELD(f, gameSessionStartsInNewVersionToPrompt);
  REDOUBT_FIELD(f, expPointsAtTutorialFin);
  REDOUBT_FIELD(f, chestCoinReward);
  REDOUBT_FIELD(f, chestTitReward);
  REDOUBT_FIELD(f, chestPartsReward);
  REDOUBT_FIELD(f, chestPcReward);
  REDOUBT_FIELD(f, chestPanelUI);
  REDOUBT_FIELD(f, promptPanel);
  REDOUBT_FIELD(f, fiveStarImg);
  REDOUBT_FIELD(f, mapHolderPanel);
  REDOUBT_FIELD(f, ratePanTit);
  REDOUBT_FIELD(f, ratePanDesc1);
  REDOUBT_FIELD(f, ratePanDesc2);
  REDOUBT_FIELD(f, ratePanDesc3);
  REDOUBT_FIELD(f, ratePanGreatBtn);
  REDOUBT_FIELD(f, ratePanBadBtn);
  REDOUBT_FIELD(f, ratePanGreatBtnText);
  REDOUBT_FIELD(f, ratePanBadBtnText);
}

void MyUniRate::Methods(engine::MethodList<MyUniRate>& m) {
  REDOUBT_METHOD(m, BasePromptToRateGame);
  REDOUBT_METHOD(m, PromtToRateNewVersion);
  REDOUBT_METHOD(m, GreatBtnClicked);
  REDOUBT_METHOD(m, BadBtnClicked);
  REDOUBT_METHOD(m, RateBtnListener);
  REDOUBT_METHOD(m, PromptLaterInNextVersion);
  REDOUBT_METHOD(m, GoToBugReport);
  REDOUBT_METHOD(m, ResetAllListeners);
  REDOUBT_METHOD(m, HidePromptPanel);
  REDOUBT_METHOD(m, CheckToOpenStartUpChest);
  REDOUBT_METHOD(m, CollectStartUpChestReward);
}

// Looks up just what is still unset, so references bound in the scene win. The prompts and the
// chest call it again, which gives an object that was absent at Start another chance.
void MyUniRate::FindReferences() {
  using engine::GameObject;
  if (!saveLoadManager) saveLoadManager = GameObject::FindObjectOfType<SaveLoadManager>();
  if (!resourcesScript) resourcesScript = GameObject::FindObjectOfType<ResourcesScript>();
  if (!territoryScript)
    territoryScript = dynamic_cast<engine::Component*>(GameObject::FindObjectOfType<WonAttackReport>());
}

int MyUniRate::ExpPoints() const { return saveLoadManager ? saveLoadManager->expPoints() : 0; }

void MyUniRate::Start() {
  FindReferences();
  ShowChest();

  gameSessionStarts = PlayerData::GetInt(player_data_keys::kGameSessionStarts, 0);
  const std::string& version = engine::Application::version();
  // Takes the baselines for the new-version prompt once per version: the first start in it stores
  // the points and loads reached so far. With 40 points and 12 loads at that time and the default
  // growth of 20 and 3, that prompt needs 60 points and 15 loads.
  if (promptAgainInNextVersion && PlayerData::GetString(kVersionCode, "0.0.0") != version) {
    PlayerData::SetString(kVersionCode, version);
    PlayerData::SetInt(kStartExpInNewVersion, ExpPoints());
    PlayerData::SetInt(kSessionStartsForNewVersion, gameSessionStarts);
  }

  auto* map = dynamic_cast<WonAttackReport*>(territoryScript.get());
  // Without a report from the map, the check still goes on if afterAttackSuccess was already set.
  // Past this point each path clears the map's flag, so one won attack leads to one check, whether
  // or not a prompt follows.
  if (map && map->AfterAttackSuccess())
    afterAttackSuccess = true;
  else if (!afterAttackSuccess)
    return;
  auto clearMapFlag = [map] {
    if (map) map->ClearAfterAttackSuccess();
  };
  const int answer = PlayerData::GetInt(kRateGamePrompt, 0);
  const int exp = ExpPoints();
  // With the defaults, 30 points and 5 loads are enough, while 29 points or 4 loads are not. An
  // unset answer reads as 0, so a player who was never asked takes this branch.
  if (answer == 0 && exp >= expThresholdToPrompt && gameSessionStarts >= gameSessionStartsToPrompt) {
    clearMapFlag();
    InvokeRepeating(kBasePrompt, 1, 1, [this] { BasePromptToRateGame(); });
    return;
  }
  if (promptAgainInNextVersion && answer == 3 && PlayerData::GetString(kPromptCalledInVersion, "0.0.0") != version &&
      exp >= PlayerData::GetInt(kStartExpInNewVersion, 0) + expPlayedInNewVersionToPrompt &&
      gameSessionStarts >= PlayerData::GetInt(kSessionStartsForNewVersion, 0) + gameSessionStartsInNewVersionToPrompt) {
    clearMapFlag();
    InvokeRepeating(kNewVersionPrompt, 1, 1, [this] { PromtToRateNewVersion(); });
    return;
  }
  clearMapFlag();
}

// ---- the prompts ----

bool MyUniRate::MayPrompt() const {
  if (mapHolderPanel && mapHolderPanel->activeInHierarchy()) return false;
  const auto* records = dynamic_cast<const TerritoryRecords*>(territoryScript.get());
  // Without territory records home is 0, while an unset TerritoryNum reads -6. The two differ, so
  // the prompt keeps waiting when nothing tells which territory is shown.
  const int home = records ? records->HomeTerritory() : 0;
  return PlayerData::GetInt(player_data_keys::kTerritoryNum, -6) == home;
}

void MyUniRate::ResetAllListeners() {
  if (ratePanGreatBtn) ratePanGreatBtn->onClick.RemoveAllListeners();
  if (ratePanBadBtn) ratePanBadBtn->onClick.RemoveAllListeners();
}

void MyUniRate::Fill(const PanelTexts& texts, void (MyUniRate::*first)(), void (MyUniRate::*second)()) {
  // The panel is reused from stage to stage, so the old handlers must go first. Otherwise one
  // click would run the previous stage's handler along with the new one.
  ResetAllListeners();
  SetText(ratePanTit, texts.title);
  SetText(ratePanDesc1, texts.desc1);
  // The second description is just shown or hidden here; its text is set by BasePromptToRateGame,
  // the one stage that shows it.
  if (ratePanDesc2) ratePanDesc2->gameObject()->SetActive(texts.desc2Shown);
  SetText(ratePanDesc3, texts.desc3);
  Show(fiveStarImg, texts.fiveStars);
  SetText(ratePanGreatBtnText, Text(texts.firstBtn));
  SetText(ratePanBadBtnText, Text(texts.secondBtn));
  engine::Ref<MyUniRate> self(this);
  if (ratePanGreatBtn)
    ratePanGreatBtn->onClick.AddListener([self, first] {
      if (self) (self.get()->*first)();
    });
  if (ratePanBadBtn)
    ratePanBadBtn->onClick.AddListener([self, second] {
      if (self) (self.get()->*second)();
    });
}

void MyUniRate::BasePromptToRateGame() {
  FindReferences();
  // Returning before CancelInvoke leaves the repeating call alive, which is how the prompt waits.
  // Once it may show, the call is cancelled, or the panel would be filled with the first stage
  // again a second later, under the player's hand.
  if (!MayPrompt()) return;
  CancelInvoke(kBasePrompt);
  const std::string name = saveLoadManager ? saveLoadManager->multiName : std::string();
  Fill({Text("uniRateTit1") + name, Text("uniRateDesc1"), true, Text("uniRateDesc3"), false, "uniRateGreatBtn",
        "uniRateBadBtn"},
       &MyUniRate::GreatBtnClicked, &MyUniRate::BadBtnClicked);
  SetText(ratePanDesc2, Text("uniRateDesc2"));
  // Stored so that a "not now" given after this prompt is not followed by the new-version prompt
  // until the version changes.
  PlayerData::SetString(kPromptCalledInVersion, engine::Application::version());
  Show(promptPanel, true);
}

void MyUniRate::PromtToRateNewVersion() {
  FindReferences();
  if (!MayPrompt()) return;
  CancelInvoke(kNewVersionPrompt);
  Fill({Text("uniRateTit2"), Text("uniRateDesc4"), false, Text("uniRateDesc5"), true, "uniRateRateBtn",
        "uniRateNeverBtn"},
       &MyUniRate::RateBtnListener, &MyUniRate::HidePromptPanel);
  // Stored before any answer is given: 2 matches neither check in Start, so a player who leaves
  // without pressing a button is not asked again. The rate button overwrites it with 1.
  PlayerData::SetInt(kRateGamePrompt, 2);
  PlayerData::SetString(kPromptCalledInVersion, engine::Application::version());
  Show(promptPanel, true);
}

void MyUniRate::GreatBtnClicked() {
  Fill({Text("uniRateTit3"), Text("uniRateDesc6"), false, Text("uniRateDesc5"), true, "uniRateRateBtn",
        "uniRateNotNowBtn"},
       &MyUniRate::RateBtnListener, &MyUniRate::PromptLaterInNextVersion);
}

void MyUniRate::BadBtnClicked() {
  Fill({Text("uniRateTit4"), Text("uniRateDesc7"), false, Text("uniRateDesc8"), false, "uniRateContactBtn",
        "uniRateCancelBtn"},
       &MyUniRate::GoToBugReport, &MyUniRate::HidePromptPanel);
  // Written now because the cancel button of this stage just hides the panel and stores nothing.
  PlayerData::SetInt(kRateGamePrompt, 2);
}

void MyUniRate::HidePromptPanel() { Show(promptPanel, false); }

void MyUniRate::RateBtnListener() {
  PlayerData::SetInt(kRateGamePrompt, 1);
  HidePromptPanel();
  OpenPage("storePageUrl");
}

void MyUniRate::PromptLaterInNextVersion() {
  PlayerData::SetInt(kRateGamePrompt, 3);
  HidePromptPanel();
}

void MyUniRate::GoToBugReport() {
  PlayerData::SetInt(kRateGamePrompt, 2);
  HidePromptPanel();
  OpenPage("bugReportUrl");
}

void MyUniRate::OpenPage(const char* setting) {
  const std::string page = engine::Settings::GetString(setting);
  if (page.empty()) {
    engine::LogException(engine::GameError(std::string("Rk2vN8pXq4 - No page is set in \"") + setting + "\"."));
    return;
  }
  engine::Application::OpenURL(page);
}

// ---- the start-up chest ----

void MyUniRate::ShowChest() {
  const int chest = PlayerData::GetInt(player_data_keys::kStartUpRewChest, kNotDue);
  if (chest == kDue) {
    const ChestPanelUI& ui = chestPanelUI;
    SetText(ui.title, Text("startUpChestTit"));
    SetText(ui.description, Text("startUpChestDesc"));
    SetText(ui.btnText, Text("startUpChestCollectBtn"));
    SetText(ui.coinRew, N0(chestCoinReward));
    SetText(ui.titRew, N0(chestTitReward));
    SetText(ui.partsRew, N0(chestPartsReward));
    SetText(ui.pcRew, N0(chestPcReward));
    if (ui.button) {
      engine::Ref<MyUniRate> self(this);
      ui.button->onClick.AddListener([self] {
        if (self) self->CollectStartUpChestReward();
      });
      ui.button->onClick.AddListener([self] {
        if (self && self->saveLoadManager) self->saveLoadManager->RegisterVoid();
      });
    }
    Show(ui.mainPanel, true);
  } else if (chest == kCollected && PlayerData::playerNickName == "Unknown" && saveLoadManager) {
    saveLoadManager->RegisterVoid();
  }
}

void MyUniRate::CheckToOpenStartUpChest() {
  FindReferences();
  // The points must equal the threshold, not pass it: with the default of 6, a check made at 5 or
  // 7 points leaves the chest as it is. The caller therefore has to call while the player stands
  // at exactly that count.
  if (PlayerData::GetInt(player_data_keys::kStartUpRewChest, kNotDue) == kNotDue &&
      ExpPoints() == expPointsAtTutorialFin)
    PlayerData::SetInt(player_data_keys::kStartUpRewChest, kDue);
}

void MyUniRate::CollectStartUpChestReward() {
  if (PlayerData::GetInt(player_data_keys::kStartUpRewChest, kNotDue) != kDue) return;
  FindReferences();
  // The state changes before the payment, so a second click meets the guard above and pays
  // nothing.
  PlayerData::SetInt(player_data_keys::kStartUpRewChest, kCollected);
  Show(chestPanelUI.mainPanel, false);
  // The arguments go coins, pc, titanium, parts, which is not the order in which the reward fields
  // are declared. All are plain ints, so a swap would compile unnoticed.
  if (resourcesScript) resourcesScript->Add(chestCoinReward, chestPcReward, chestTitReward, chestPartsReward, false);
}

}  // namespace game
