// The settings manager's frame: the back key, applying the stored settings to the engine and the
// scenery, and the first-start values.
#include "game/battle/settings_manager.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/terrain.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/render/screen_resolution.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/battle/send_warr_obj_manager.h"
#include "game/battle/settings_keys.h"
#include "game/core/audio/music_player.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/settings_manager_links.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/scene_names.h"
#include "game/core/ui/back_key.h"

namespace game {

using namespace settings_keys;

namespace {

// Tolerates an empty reference, so the callers below can switch scenery objects and panels without
// asking first whether each one exists.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Shows a state without telling the listeners. A notifying change would run the toggle's Change
// method, which flips the setting, so merely displaying a stored value would store its opposite.
void SetToggle(const engine::Ref<engine::Toggle>& toggle, bool on) {
  if (toggle) toggle->SetIsOnWithoutNotify(on);
}

// Asks each tutorial overlay found, since the main and the story tutorials have an overlay of
// their own. It searches the scene, so Update puts it last in its condition, after the cheap
// checks.
bool AnyTutorialPlaying() {
  for (const engine::TutorialManager* overlay : engine::GameObject::FindObjectsOfType<engine::TutorialManager>())
    if (overlay->IsPlaying()) return true;
  return false;
}

// A smaller error makes the terrain mesh follow the height map more closely and costs more
// triangles. With no active terrain the call does nothing.
void SetPixelError(float error) {
  if (engine::Terrain* terrain = engine::Terrain::activeTerrain()) terrain->heightmapPixelError = error;
}

// Takes the holder's object when it has one; a missing one keeps the reference before.
void TakeOver(engine::Ref<engine::GameObject>& mine, const engine::Ref<engine::GameObject>& holders) {
  if (holders) mine = holders;
}

}  // namespace

// The scenery objects and the fish are not listed here, because ApplySettings fills them at run
// time from the scenery's holder.
void SettingsManager::Fields(engine::FieldList<SettingsManager>& f) {
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, saveLoadManager);
  REDOUBT_FIELD(f, mapHolderPanel);
  REDOUBT_FIELD(f, homeButton);
  REDOUBT_FIELD(f, quitPanel);
  REDOUBT_FIELD(f, backKeyCloseButtons);
  REDOUBT_FIELD(f, musicToggle);
  REDOUBT_FIELD(f, effectsToggle);
  REDOUBT_FIELD(f, waterToggle);
  REDOUBT_FIELD(f, shadowsToggle);
  REDOUBT_FIELD(f, onBtnSprite);
  REDOUBT_FIELD(f, offBtnSprite);
  REDOUBT_FIELD(f, terrainDetailsBtns);
  REDOUBT_FIELD(f, terrainResBtns);
  REDOUBT_FIELD(f, textureQualityBtns);
  REDOUBT_FIELD(f, screenResolutionBtns);
  REDOUBT_FIELD(f, languageBtns);
}

void SettingsManager::Methods(engine::MethodList<SettingsManager>& m) {
  REDOUBT_METHOD(m, ApplySettings);
  REDOUBT_METHOD(m, ChangeBcgMusicSettings);
  REDOUBT_METHOD(m, ChangeEffectsSettings);
  REDOUBT_METHOD(m, ChangeWaterSettings);
  REDOUBT_METHOD(m, ChangeShadowsSettings);
  REDOUBT_METHOD(m, ChangeTerrainDetailsSettings);
  REDOUBT_METHOD(m, ChangeTerrainResolution);
  REDOUBT_METHOD(m, ChangeTextureQualitySettings);
  REDOUBT_METHOD(m, ChangeScreenResolutionSettings);
  REDOUBT_METHOD(m, ChangeLanguageSettings);
  REDOUBT_METHOD(m, QuitGame);
}

REDOUBT_COMPONENT(SettingsManager)

bool SettingsManager::InMainScene() const { return engine::SceneManager::GetActiveSceneName() == scene_names::kMain; }

// The flag is static and outlives the scene. Cleared here, it makes Update apply the settings
// again to the scenery shown after this start; left true, a fresh scene would keep its scenery
// untouched.
void SettingsManager::Awake() { SettingsApplied::settingsApplied = false; }

// Handles only the two settings that need no scenery. The others wait for ApplySettings, which
// needs the holder's objects.
void SettingsManager::Start() {
  const std::string texture = PlayerData::GetString(kTextureQuality, kFull);
  if (texture == kFull)
    engine::QualitySettings::masterTextureLimit = 0;
  else if (texture == kHalf)
    engine::QualitySettings::masterTextureLimit = 1;

  // The sizes are taken from the display and not from the current resolution, so starting the
  // scene again does not divide an already reduced size. A 1366 x 768 display at "Half" gives 910
  // x 512, the 910.67 being cut off.
  const std::string resolution = PlayerData::GetString(kScreenRes, kOriginal);
  const int width = engine::Screen::nativeWidth(), height = engine::Screen::nativeHeight();
  if (resolution == kOriginal)
    engine::SetScreenResolution(width, height, true);
  else if (resolution == kHalf)
    engine::SetScreenResolution(int(float(width) / 1.5f), int(float(height) / 1.5f), true);
}

void SettingsManager::Update() {
  // Without a save manager the key does nothing, as the points cannot be read. With the minimum of
  // 6, a player with 5 points is ignored and one with 6 is served.
  if (back_key::PressedNow() && InMainScene() && saveLoadManager &&
      saveLoadManager->expPoints() >= kBackKeyMinExpPoints && !AnyTutorialPlaying())
    BackKeyPressed();
  // More than one loaded scene means a scenery lies on top. ApplySettings leaves the flag false
  // until it finds the holder, so this line tries again each frame until the scenery is ready.
  if (engine::SceneManager::sceneCount() > 1 && !SettingsApplied::settingsApplied) ApplySettings();
}

// Each press undoes one layer: every branch that finds something to close returns before the next
// one is tried.
void SettingsManager::BackKeyPressed() {
  if (back_key::PressFirstOpen(backKeyCloseButtons)) return;
  if (mapHolderPanel && mapHolderPanel->activeInHierarchy()) {
    SetActive(homeButton, false);
    SetActive(mapHolderPanel, false);
    // The map's buttons are looked up at the moment of the press; when none are found the map is
    // still hidden and the press still counts as used.
    if (auto* map = engine::GameObject::FindObjectOfType<MapMultiplayerButtons>()) map->ReturnToSingleHideButtons();
    return;
  }
  SetActive(quitPanel, true);
}

// Only stores values; the engine changes when Start and ApplySettings read them. Music, effects
// and language are not written, so they rest on the defaults given at reading: on, on and English.
// Shadows are stored as 1, which is off.
void SettingsManager::AdjustSettingsAtFirstStart() {
  PlayerData::SetInt(kAllowNiceWater, 0);
  PlayerData::SetInt(kAllowShadows, 1);
  PlayerData::SetString(kTerrainDetails, kHigh);
  PlayerData::SetString(kTerrainRes, kGood);
  PlayerData::SetString(kTextureQuality, kFull);
  PlayerData::SetString(kScreenRes, kOriginal);
}

// ---- applying the stored settings ----

void SettingsManager::ApplySettings() {
  // The return must come before the flag is set. Marking the settings applied without a holder
  // would stop Update from trying again.
  const SendWarrObjManager* holder = SendWarrObjManager::InScene();
  if (!holder) return;
  SettingsApplied::settingsApplied = true;

  // The terrain's pixel error is set here, while SetTerrainResSettings further down only marks the
  // button. An unknown stored text matches no branch and leaves the terrain as it is.
  const std::string resolution = PlayerData::GetString(kTerrainRes, kGood);
  if (resolution == kGood)
    SetPixelError(20);
  else if (resolution == kFantastic)
    SetPixelError(10);
  else if (resolution == kUltra)
    SetPixelError(1);

  // The references have to be taken before the Set steps run, because the water and the details
  // steps switch these very objects. In the other order they would act on the previous scenery's
  // objects.
  TakeOver(waterTopNormal, holder->waterTopNormal);
  TakeOver(vegetationLow, holder->vegetationLow);
  TakeOver(vegetationHigh, holder->vegetationHigh);
  TakeOver(pubLantern, holder->pubLantern);
  TakeOver(birdBox, holder->birdBox);
  TakeOver(deers, holder->deers);
  TakeOver(fishRiverMan, holder->fishRiverMan);
  // The fish list is replaced as a whole, even by an empty one, so no fish of the scenery before
  // stay in it.
  fish = holder->fish;

  SetMusicSettings();
  SetEffectsSettings();
  SetWaterSettings();
  SetTerrainDetailsSettings();
  SetTerrainResSettings();
  SetShadowsSettings();
  SetLanguageSettings();
  SetTextureQualitySettings();
  SetScreenResolutionSettings();
}

// ApplySettings runs again for each scenery, so the old listeners are removed first. With two
// listeners one tap would run the flip twice, 0 to 1 and back to 0, and the setting would seem
// stuck.
void SettingsManager::ListenTo(const engine::Ref<engine::Toggle>& toggle, void (SettingsManager::*change)()) {
  if (!toggle || !InMainScene()) return;
  toggle->onValueChanged.RemoveAllListeners();
  // The handler holds a reference that it checks before use, in case the toggle outlives the
  // manager. The toggle's new value is ignored, since the Change methods flip the current state
  // themselves.
  engine::Ref<SettingsManager> self(this);
  toggle->onValueChanged.AddListener([self, change](bool) {
    if (self) (self.get()->*change)();
  });
}

// The stored number means "switched off", so an absent key, read as 0, leaves the music on.
void SettingsManager::SetMusicSettings() {
  if (PlayerData::GetInt(kAllowBcgMusic, 0) != 0) {
    MusicPlayer::allowBcgMusic = false;
    if (InMainScene()) SetToggle(musicToggle, false);
  } else {
    MusicPlayer::allowBcgMusic = true;
    if (InMainScene()) {
      SetToggle(musicToggle, true);
      // Each application in the home scene asks for the music again, not only the first. Elsewhere
      // only the flag is set.
      MusicPlayer::PlayMainSceneMusic();
    }
  }
  ListenTo(musicToggle, &SettingsManager::ChangeBcgMusicSettings);
}

void SettingsManager::SetEffectsSettings() {
  // The stored value is the inverse of the flag: 0 gives true, anything else false.
  const bool on = PlayerData::GetInt(kAllowEffects, 0) == 0;
  MusicPlayer::allowEffects = on;
  if (InMainScene()) SetToggle(effectsToggle, on);
  ListenTo(effectsToggle, &SettingsManager::ChangeEffectsSettings);
}

void SettingsManager::SetWaterSettings() {
  const bool on = PlayerData::GetInt(kAllowNiceWater, 0) == 0;
  // Runs outside the home scene too, as the water belongs to the scenery and not to the panel.
  SetActive(waterTopNormal, on);
  if (InMainScene()) SetToggle(waterToggle, on);
  ListenTo(waterToggle, &SettingsManager::ChangeWaterSettings);
}

void SettingsManager::SetShadowsSettings() {
  // The default here is 1, unlike the other three switches, so a player without a stored value
  // starts with the shadows off.
  const bool on = PlayerData::GetInt(kAllowShadows, 1) == 0;
  engine::QualitySettings::shadows = on ? engine::ShadowQuality::All : engine::ShadowQuality::Disable;
  if (InMainScene()) SetToggle(shadowsToggle, on);
  ListenTo(shadowsToggle, &SettingsManager::ChangeShadowsSettings);
}

// Only the plain vegetation survives at "Low". An unknown text matches no branch, so neither the
// objects nor the buttons change.
void SettingsManager::SetTerrainDetailsSettings() {
  const std::string details = PlayerData::GetString(kTerrainDetails, kHigh);
  if (details == kDisabled) {
    TerrainDetailSettingsController(false, false, false, false, false, false);
    MarkButton(terrainDetailsBtns, 0);
  } else if (details == kLow) {
    TerrainDetailSettingsController(true, false, false, false, false, false);
    MarkButton(terrainDetailsBtns, 1);
  } else if (details == kHigh) {
    TerrainDetailSettingsController(true, true, true, true, true, true);
    MarkButton(terrainDetailsBtns, 2);
  }
}

void SettingsManager::SetTerrainResSettings() {
  // An unknown text gives -1 from IndexOf, which MarkButton ignores. The same holds for the three
  // marks below.
  MarkButton(terrainResBtns, IndexOf(PlayerData::GetString(kTerrainRes, kGood), kTerrainResValues));
}

void SettingsManager::SetTextureQualitySettings() {
  // Only the mark is set here; the texture limit was set by Start or by the panel. "Full" is the
  // second value, so it marks button 1.
  MarkButton(textureQualityBtns, IndexOf(PlayerData::GetString(kTextureQuality, kFull), kTwoStepValues));
}

void SettingsManager::SetScreenResolutionSettings() {
  MarkButton(screenResolutionBtns, IndexOf(PlayerData::GetString(kScreenRes, kOriginal), kScreenResValues));
}

void SettingsManager::SetLanguageSettings() {
  // The language is read from the device preferences and not from PlayerData.
  // ChangeLanguageSettings writes to the same place, and the two must stay together.
  MarkButton(languageBtns, IndexOf(engine::Prefs::GetString(kLanguage, kEnglish), kLanguageValues));
}

void SettingsManager::TerrainDetailSettingsController(bool activateVegetationLowFolder,
                                                      bool activateVegetationHighFolder, bool activateBirdBox,
                                                      bool activateDeers, bool activateFish, bool activateRiverFish) {
  SetActive(vegetationLow, activateVegetationLowFolder);
  SetActive(vegetationHigh, activateVegetationHighFolder);
  SetActive(birdBox, activateBirdBox);
  SetActive(deers, activateDeers);
  SetActive(fishRiverMan, activateRiverFish);
  // The lantern has no flag of its own and follows the high vegetation. The last two flags are
  // easily swapped: activateFish drives the list, activateRiverFish the single fishRiverMan.
  SetActive(pubLantern, activateVegetationHighFolder);
  for (const auto& one : fish) SetActive(one, activateFish);
}

// Makes no check of the scene or of an index, so the panel's methods can clear a whole row before
// they know whether the choice is valid. Missing buttons and those without an image are passed
// over.
void SettingsManager::ResetBtnSprites(const std::vector<engine::Ref<engine::Button>>& buttons) {
  for (const auto& button : buttons)
    if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr) image->sprite = offBtnSprite;
}

// An index outside the list marks none and leaves the sprites as they are.
void SettingsManager::MarkButton(const std::vector<engine::Ref<engine::Button>>& buttons, int index) {
  // The range is checked before the sprites are reset; the other order would wipe the current mark
  // for a value that marks nothing.
  if (!InMainScene() || index < 0 || index >= int(buttons.size())) return;
  ResetBtnSprites(buttons);
  if (auto* image = buttons[size_t(index)] ? buttons[size_t(index)]->GetComponent<engine::Image>() : nullptr)
    image->sprite = onBtnSprite;
}

}  // namespace game
