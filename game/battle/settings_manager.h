#pragma once
// The player's audio and graphics settings: kept in the key-value store, shown and changed in the
// home scene's settings panel, applied to the engine and to the scenery of the shown territory.
// It also answers the device's back key in the home scene and quits the game from the quit panel.
//
// The settings, by key (button index in brackets; absent key: the value in capitals):
//   "AllowBcgMusic", "AllowEffects", "AllowNiceWater": 0 ON, 1 off; "AllowShadows": 0 on, 1 OFF;
//   "TerrainDetailsSettings": "Disabled" (0), "Low" (1), "HIGH" (2);
//   "TerrainResSettings": "GOOD" (0), "Fantastic" (1), "Ultra" (2);
//   "TextureQualitySettings": "Half" (0), "FULL" (1); "ScreenResSettings": "Half" (0), "ORIGINAL" (1);
//   the device preference "LanguageSettings": "ENGLISH" (0), "Czech" (1).
// A stored value outside its list is not applied; the engine keeps its state.
//
// - When the scene starts: the texture mip limit ("Full" 0, "Half" 1) and the screen resolution
//   ("Original": the display's size; "Half": each side / 1.5 in single precision, truncated).
// - Every frame: the back key (below); then, while a scenery sits on top of the scene and the
//   settings are not applied to it (SettingsApplied, settings_links.h), ApplySettings.
// - ApplySettings does nothing while the scenery's holder (SendWarrObjManager) is missing. Else it
//   marks them applied, sets the terrain's pixel error ("Good" 20, "Fantastic" 10, "Ultra" 1),
//   takes the switchable objects the holder has (a missing one keeps the one before; the fish
//   are copied) and runs the nine Set steps: the audio flags, the water, the details, the shadows,
//   the marks of the choice buttons. Toggles, their listeners and button marks are touched only in
//   "MainScene"; the water and the shadows in every scene.
// - The panel's choices store at once; the terrain resolution chosen in the panel sets 10, 5 or 1
//   (the next application after a scenery load uses 20, 10, 1). A choice index outside its list
//   logs its identifier, stores nothing and leaves its buttons unmarked; the language still
//   reloads. Choosing a screen resolution lets go of a picked building, saves, frees the tower
//   pool and loads the scene again, which starts at the new size.
// - The back key (back_key.h: never while a scene loads or a fade runs), in "MainScene", with more
//   than 5 experience points and no tutorial playing:
//   1. the topmost open dialog or panel closes through its own close action: the first of
//      `backKeyCloseButtons` (listed topmost first) that a player could press now is pressed;
//   2. else, while the map panel is shown, the home button and the map panel are hidden and the
//      map's multiplayer buttons with them (settings_manager_links.h);
//   3. else the quit panel is shown.
// - QuitGame saves, runs the online update when it can and quits the application.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/core/home/settings_links.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
}  // namespace engine

namespace game {

class LanguageManager;
class SaveLoadManager;

class SettingsManager : public engine::Component, public FirstStartSettings {
 public:
  static constexpr int kBackKeyMinExpPoints = 6;

  engine::Ref<LanguageManager> languageManager;
  engine::Ref<SaveLoadManager> saveLoadManager;
  engine::Ref<engine::GameObject> mapHolderPanel, homeButton, quitPanel;
  std::vector<engine::Ref<engine::Button>> backKeyCloseButtons;
  // The panel's toggles (on: the feature is on) and choice buttons, by index.
  engine::Ref<engine::Toggle> musicToggle, effectsToggle, waterToggle, shadowsToggle;
  std::string onBtnSprite, offBtnSprite;
  std::vector<engine::Ref<engine::Button>> terrainDetailsBtns, terrainResBtns, textureQualityBtns, screenResolutionBtns,
      languageBtns;
  // Taken from the shown territory's scenery when the settings are applied.
  engine::Ref<engine::GameObject> waterTopNormal, vegetationLow, vegetationHigh, pubLantern, birdBox, deers,
      fishRiverMan;
  std::vector<engine::Ref<engine::GameObject>> fish;

  static void Fields(engine::FieldList<SettingsManager>& f);
  static void Methods(engine::MethodList<SettingsManager>& m);

  void Awake() override;
  void Start() override;
  void Update() override;
  // One press of the back key, the checks of the key itself done.
  void BackKeyPressed();

  void ApplySettings();
  void AdjustSettingsAtFirstStart() override;

  // The panel's controls.
  void ChangeBcgMusicSettings();
  void ChangeEffectsSettings();
  void ChangeWaterSettings();
  void ChangeShadowsSettings();
  void ChangeTerrainDetailsSettings(int btnIndex);
  void ChangeTerrainResolution(int btnIndex);
  void ChangeTextureQualitySettings(int btnIndex);
  void ChangeScreenResolutionSettings(int btnIndex);
  void ChangeLanguageSettings(int btnIndex);
  void QuitGame();

  void SetMusicSettings();
  void SetEffectsSettings();
  void SetWaterSettings();
  void SetTerrainDetailsSettings();
  void SetTerrainResSettings();
  void SetShadowsSettings();
  void SetLanguageSettings();
  void SetTextureQualitySettings();
  void SetScreenResolutionSettings();
  void TerrainDetailSettingsController(bool activateVegetationLowFolder, bool activateVegetationHighFolder,
                                       bool activateBirdBox, bool activateDeers, bool activateFish,
                                       bool activateRiverFish);
  void ResetBtnSprites(const std::vector<engine::Ref<engine::Button>>& buttons);

 private:
  bool InMainScene() const;
  void MarkButton(const std::vector<engine::Ref<engine::Button>>& buttons, int index);
  void ListenTo(const engine::Ref<engine::Toggle>& toggle, void (SettingsManager::*change)());
};

}  // namespace game
