// The settings panel's controls and the quit panel's quit button.
#include "engine/object/game_object.h"
#include "engine/physics/terrain.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/application.h"
#include "engine/services/log.h"
#include "engine/services/prefs.h"
#include "game/base/picking/demo_controller.h"
#include "game/battle/settings_keys.h"
#include "game/battle/settings_manager.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/audio/music_player.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"

namespace game {

using namespace settings_keys;

namespace {

// Without an active terrain the choice is still stored by the caller and reaches the terrain
// through ApplySettings after a scenery load.
void SetPixelError(float error) {
  if (engine::Terrain* terrain = engine::Terrain::activeTerrain()) terrain->heightmapPixelError = error;
}

// Only logs and then comes back, so a caller has to return by itself when the rest of its work
// must not run.
void UnknownIndex(const char* line) { engine::LogException(engine::GameError(line)); }

}  // namespace

// The flip starts from the player's flag, not from the toggle or the store. ApplySettings has
// brought that flag in line with the store, and each branch here changes both, so they stay equal.
void SettingsManager::ChangeBcgMusicSettings() {
  if (MusicPlayer::allowBcgMusic) {
    PlayerData::SetInt(kAllowBcgMusic, 1);
    MusicPlayer::allowBcgMusic = false;
    MusicPlayer::StopBcgMusic();
  } else {
    PlayerData::SetInt(kAllowBcgMusic, 0);
    MusicPlayer::allowBcgMusic = true;
    MusicPlayer::PlayMainSceneMusic();
  }
}

void SettingsManager::ChangeEffectsSettings() {
  // The value must be stored before the flag is flipped, since it is worked out from the old flag.
  // With effects on, 1 is stored and the flag then turns false; in the reverse order 0 would be
  // stored for effects that are off.
  PlayerData::SetInt(kAllowEffects, MusicPlayer::allowEffects ? 1 : 0);
  MusicPlayer::allowEffects = !MusicPlayer::allowEffects;
}

void SettingsManager::ChangeWaterSettings() {
  // Flips the stored number itself: 0 or an absent key becomes 1, any other value becomes 0. The
  // water object is then shown only for 0.
  const int value = PlayerData::GetInt(kAllowNiceWater, 0) != 0 ? 0 : 1;
  PlayerData::SetInt(kAllowNiceWater, value);
  if (waterTopNormal) waterTopNormal->SetActive(value == 0);
}

void SettingsManager::ChangeShadowsSettings() {
  // The current state is read from the engine and not from the store. Any quality other than All
  // counts as off, so the tap then turns the shadows fully on.
  if (engine::QualitySettings::shadows == engine::ShadowQuality::All) {
    PlayerData::SetInt(kAllowShadows, 1);
    engine::QualitySettings::shadows = engine::ShadowQuality::Disable;
  } else {
    PlayerData::SetInt(kAllowShadows, 0);
    engine::QualitySettings::shadows = engine::ShadowQuality::All;
  }
}

void SettingsManager::ChangeTerrainDetailsSettings(int btnIndex) {
  // Clearing the row first is what leaves no button marked after an unknown index. MarkButton
  // clears it a second time for a valid one, which changes nothing.
  ResetBtnSprites(terrainDetailsBtns);
  if (btnIndex == 2) {
    PlayerData::SetString(kTerrainDetails, kHigh);
    TerrainDetailSettingsController(true, true, true, true, true, true);
  } else if (btnIndex == 1) {
    PlayerData::SetString(kTerrainDetails, kLow);
    TerrainDetailSettingsController(true, false, false, false, false, false);
  } else if (btnIndex == 0) {
    PlayerData::SetString(kTerrainDetails, kDisabled);
    TerrainDetailSettingsController(false, false, false, false, false, false);
  } else {
    UnknownIndex("4HpuLBQLUZ - Unknown Button Index in Settings Manager for Terrain Details.");
    return;
  }
  MarkButton(terrainDetailsBtns, btnIndex);
}

void SettingsManager::ChangeTerrainResolution(int btnIndex) {
  ResetBtnSprites(terrainResBtns);
  // Chosen here the steps are finer than when applied after a scenery load (20, 10, 1).
  static constexpr float kChosenPixelError[] = {10, 5, 1};
  // The index is used for two arrays of three entries below, so this check has to come before both
  // reads.
  if (btnIndex < 0 || btnIndex > 2) {
    UnknownIndex("BAUVTu7cpw - Unknown Button Index in Settings Manager for Terrain Resolution.");
    return;
  }
  // The button's index picks the stored text directly, so the order of the buttons must match
  // kTerrainResValues: index 1 stores "Fantastic".
  PlayerData::SetString(kTerrainRes, std::string(kTerrainResValues[size_t(btnIndex)]));
  SetPixelError(kChosenPixelError[btnIndex]);
  MarkButton(terrainResBtns, btnIndex);
}

void SettingsManager::ChangeTextureQualitySettings(int btnIndex) {
  ResetBtnSprites(textureQualityBtns);
  if (btnIndex != 0 && btnIndex != 1) {
    UnknownIndex("huWVpaRtL9 - Unknown Button Index in Settings Manager for Texture Quality.");
    return;
  }
  PlayerData::SetString(kTextureQuality, std::string(kTwoStepValues[size_t(btnIndex)]));
  // The limit counts the largest mip levels left out, so it runs against the button index: button
  // 1, "Full", leaves out 0 and button 0, "Half", leaves out 1. Start uses the same pairs.
  engine::QualitySettings::masterTextureLimit = btnIndex == 1 ? 0 : 1;
  MarkButton(textureQualityBtns, btnIndex);
}

void SettingsManager::ChangeScreenResolutionSettings(int btnIndex) {
  ResetBtnSprites(screenResolutionBtns);
  if (btnIndex != 0 && btnIndex != 1) {
    UnknownIndex("GOLdjdT1Ly - Unknown Button Index in Settings Manager for Screen Resolution.");
    return;
  }
  // Stored before the scene is loaded again, because Start reads this value to choose the size.
  PlayerData::SetString(kScreenRes, std::string(kScreenResValues[size_t(btnIndex)]));
  MarkButton(screenResolutionBtns, btnIndex);

  // The new size takes effect when the scene starts again.
  auto* pool = engine::GameObject::FindObjectOfType<TowerModelManager>(true);
  // A building still picked up is let go before the save below, so the scene is not saved in the
  // middle of a move.
  if (auto* picking = engine::GameObject::FindObjectOfType<DemoController>(true); picking && picking->isSelected) {
    picking->OnPickableTransformDeselected(picking->go.get());
    if (pool) pool->DontDestroyArrows();
  }
  // The order matters: the save comes while the towers are still in use, then the pool takes them
  // back, and the load comes last.
  if (saveLoadManager) saveLoadManager->SaveScene();
  if (pool) pool->UnSetAllTowers();
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneName());
}

// An unknown index does not return early here, so the texts are loaded again in the language
// stored before. For a valid index the new value must be stored ahead of that reload.
void SettingsManager::ChangeLanguageSettings(int btnIndex) {
  ResetBtnSprites(languageBtns);
  if (btnIndex == 0 || btnIndex == 1) {
    engine::Prefs::SetString(kLanguage, std::string(kLanguageValues[size_t(btnIndex)]));
    MarkButton(languageBtns, btnIndex);
  } else {
    UnknownIndex("g9os3J8UCo - Unknown Button Index in Settings Manager for Language.");
  }
  if (languageManager) languageManager->LoadProperLanguage();
}

// The save runs before the online update and the quit comes last. Without a save manager the game
// quits with nothing saved.
void SettingsManager::QuitGame() {
  if (saveLoadManager) {
    saveLoadManager->SaveScene();
    saveLoadManager->UpdateOnlineDataRepeating();
  }
  engine::Application::Quit();
}

}  // namespace game
