// The settings: what a new player starts with, what the panel's choices change at once and what
// follows the player to another territory's scenery, the resolution that takes effect when the
// home scene starts again, and choices outside their lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/terrain.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/render/screen_resolution.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/battle/send_warr_obj_manager.h"
#include "game/battle/settings_manager.h"
#include "game/core/audio/music_player.h"
#include "game/core/stores/player_data.h"
#include "tests/game/periphery/periphery_fixture.h"

namespace {

using game::PlayerData;

// Ends with a slash, so a row's name is appended directly.
const std::string kPanel = "Canvas/SettingsPanel/Dialog/";

class SettingsTest : public periphery_test::PeripheryTest {
 protected:
  static game::SendWarrObjManager* Scenery() { return game::SendWarrObjManager::InScene(); }
  // Without a terrain the result is -1, which matches none of the expected values, so the check
  // fails instead of reading through a null pointer.
  static float PixelError() {
    engine::Terrain* terrain = engine::Terrain::activeTerrain();
    return terrain ? terrain->heightmapPixelError : -1;
  }
  // An empty reference counts as not active, so a true result also shows that the object exists.
  // Only the object's own flag is read, not its parents'.
  static bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
  // The buttons of a choice row drawn as chosen ("button_green").
  std::vector<int> Marked(const std::string& row, int count) {
    // Collects every marked button in rising order, so comparing with a one-element vector also
    // proves that the other buttons of the row are unmarked.
    std::vector<int> marked;
    for (int i = 0; i < count; ++i)
      if (Get<engine::Image>(kPanel + row + "/Btn" + std::to_string(i))->sprite == "button_green") marked.push_back(i);
    return marked;
  }
};

TEST_F(SettingsTest, ANewPlayerStartsWithEverythingOnButShadowsAtFullQualityAndTheDisplaysSize) {
  // Has to come before the home scene starts, since the "Original" choice requests exactly this
  // size.
  engine::Screen::SetNativeSize(1080, 2340);
  MakeHome();  // no record: a first start
  Frames(5);
  ASSERT_NE(engine::SceneManager::sceneCount(), 1) << "the scenery is loaded";
  ASSERT_TRUE(Scenery());

  // The stored switches are inverted: 0 means on and 1 means off. Here 1 goes with disabled
  // shadows and 0 with the visible water surface. The default of -1 tells a key that was never
  // written from either value.
  EXPECT_EQ(PlayerData::GetInt("AllowShadows", -1), 1);
  EXPECT_EQ(PlayerData::GetInt("AllowNiceWater", -1), 0);
  EXPECT_EQ(PlayerData::GetString("TerrainDetailsSettings", ""), "High");
  EXPECT_EQ(PlayerData::GetString("ScreenResSettings", ""), "Original");
  EXPECT_FALSE(PlayerData::GetString("AllowBcgMusic")) << "the audio keys are not written";

  // Both flags are on although no audio key is stored, so a missing key has to count as on.
  EXPECT_TRUE(game::MusicPlayer::allowBcgMusic);
  EXPECT_TRUE(game::MusicPlayer::allowEffects);
  EXPECT_TRUE(Active(Scenery()->waterTopNormal));
  EXPECT_EQ(engine::QualitySettings::shadows, engine::ShadowQuality::Disable);
  for (const auto& detail : {Scenery()->vegetationLow, Scenery()->vegetationHigh, Scenery()->deers})
    EXPECT_TRUE(Active(detail)) << detail->name();
  for (const auto& fish : Scenery()->fish) EXPECT_TRUE(Active(fish));
  // The coarsest step these tests expect, the same one "Good" gives to newly loaded scenery in the
  // next test.
  EXPECT_EQ(PixelError(), 20);
  EXPECT_EQ(engine::QualitySettings::masterTextureLimit, 0);
  ASSERT_TRUE(engine::ScreenResolution::lastRequest());
  EXPECT_EQ(engine::ScreenResolution::lastRequest()->width, 1080);
  EXPECT_EQ(engine::ScreenResolution::lastRequest()->height, 2340);
}

// Chosen in the panel the terrain gets the finer step at once; the next scenery gets the coarser
// one of the same choice.
TEST_F(SettingsTest, TerrainResolutionChosenNowAndAfterMovingToAnotherTerritory) {
  // One choice of the row: the button, the word stored for it, and the pixel error expected right
  // after the click and after the move. "Fantastic" goes from 5 to 10 and "Good" from 10 to 20,
  // while "Ultra" stays at 1 in both.
  struct Case {
    int button;
    const char* stored;
    float atOnce, afterMove;
  };
  for (const Case& c : {Case{1, "Fantastic", 5, 10}, Case{0, "Good", 10, 20}, Case{2, "Ultra", 1, 1}}) {
    SCOPED_TRACE(c.stored);
    // Starts each case from a new home scene, so that neither the choice nor the territory of the
    // case before carries over.
    Restart();
    StartCampaign();
    OpenSettings();
    Click(kPanel + "TerrainRes/Btn" + std::to_string(c.button));
    EXPECT_EQ(PlayerData::GetString("TerrainResSettings", ""), c.stored);
    EXPECT_EQ(PixelError(), c.atOnce);
    EXPECT_EQ(Marked("TerrainRes", 3), std::vector<int>{c.button});

    Click(kPanel + "CloseBtn");
    Tap(2);
    Frames(90);
    // Confirms that the other territory's scenery is in place; otherwise the next line could
    // measure the terrain the click had already changed.
    ASSERT_EQ(engine::SceneManager::GetSceneAt(1)->name(), "Territory2");
    EXPECT_EQ(PixelError(), c.afterMove);
  }
}

TEST_F(SettingsTest, HalfResolutionSavesReloadsAndStartsAtTwoThirdsOfTheDisplay) {
  engine::Screen::SetNativeSize(1080, 2340);
  // A fixed clock makes the saved quit time a known string.
  engine::Clock::SetFixed(engine::DateTime(2026, 3, 4, 5, 6, 7));
  StartCampaign();
  OpenSettings();
  // A reference that turns empty when its object is destroyed. A raw pointer would dangle after
  // the reload and could not show that the old manager is gone.
  engine::Ref<game::SettingsManager> before(engine::GameObject::FindObjectOfType<game::SettingsManager>());
  Click(kPanel + "ScreenRes/Btn0");
  Frames(3);

  EXPECT_EQ(PlayerData::GetString("ScreenResSettings", ""), "Half");
  // If the record lacks the entry, the default gives an empty string and the comparison fails with
  // a readable message.
  EXPECT_EQ(Record().value("/TimeManager/QuitTime"_json_pointer, std::string()), "3/4/2026 5:06:07 AM")
      << "saved before the reload";
  EXPECT_FALSE(before) << "the home scene was loaded again";
  ASSERT_TRUE(engine::GameObject::FindObjectOfType<game::SettingsManager>());
  ASSERT_TRUE(engine::ScreenResolution::lastRequest());
  // Two thirds of 1080 by 2340 is 720 by 1560, although the stored word is "Half".
  EXPECT_EQ(engine::ScreenResolution::lastRequest()->width, 720);
  EXPECT_EQ(engine::ScreenResolution::lastRequest()->height, 1560);
}

TEST_F(SettingsTest, PanelChoicesSwitchTheSceneryAudioAndShadowsAtOnce) {
  StartCampaign();
  OpenSettings();
  // One pointer serves the whole test, because these choices switch objects inside the loaded
  // scenery and do not reload the scene as the screen resolution does.
  game::SendWarrObjManager* scenery = Scenery();
  ASSERT_TRUE(scenery);

  // "Low" leaves only the low vegetation on; the high vegetation, the deer and the fish all go.
  Click(kPanel + "TerrainDetails/Btn1");
  EXPECT_EQ(PlayerData::GetString("TerrainDetailsSettings", ""), "Low");
  EXPECT_TRUE(Active(scenery->vegetationLow));
  EXPECT_FALSE(Active(scenery->vegetationHigh));
  EXPECT_FALSE(Active(scenery->deers));
  for (const auto& fish : scenery->fish) EXPECT_FALSE(Active(fish));
  EXPECT_EQ(Marked("TerrainDetails", 3), std::vector<int>{1});

  // Music starts on, so the first click turns it off and stores 1, and the second turns it on
  // again and stores 0.
  Click(kPanel + "Music/Toggle");
  EXPECT_FALSE(game::MusicPlayer::allowBcgMusic);
  EXPECT_EQ(PlayerData::GetInt("AllowBcgMusic", -1), 1);
  Click(kPanel + "Music/Toggle");
  EXPECT_TRUE(game::MusicPlayer::allowBcgMusic);
  EXPECT_EQ(PlayerData::GetInt("AllowBcgMusic", -1), 0);

  Click(kPanel + "Water/Toggle");
  EXPECT_FALSE(Active(scenery->waterTopNormal));
  EXPECT_EQ(PlayerData::GetInt("AllowNiceWater", -1), 1);

  // A click flips the toggle, so the result of the next one is only known if the toggle starts
  // off.
  ASSERT_FALSE(Get<engine::Toggle>(kPanel + "Shadows/Toggle")->isOn()) << "off until chosen";
  Click(kPanel + "Shadows/Toggle");
  EXPECT_EQ(engine::QualitySettings::shadows, engine::ShadowQuality::All);
  EXPECT_EQ(PlayerData::GetInt("AllowShadows", -1), 0);

  Click(kPanel + "TextureQuality/Btn0");
  EXPECT_EQ(engine::QualitySettings::masterTextureLimit, 1);
  EXPECT_EQ(PlayerData::GetString("TextureQualitySettings", ""), "Half");
}

// A choice outside its list stores nothing and leaves its row unmarked, with the row's line.
TEST_F(SettingsTest, AChoiceOutsideItsListIsLoggedAndStoresNothing) {
  StartCampaign();
  auto* settings = engine::GameObject::FindObjectOfType<game::SettingsManager>();
  ASSERT_TRUE(settings);
  // The member pointer lets one loop drive all four setters. The number of buttons is also the
  // first index outside the row: with 3 buttons, 0 to 2 are valid and 3 is passed.
  struct Case {
    void (game::SettingsManager::*choose)(int);
    const char* row;
    int buttons;
    const char* key;
    const char* id;
  };
  const Case cases[] = {
      {&game::SettingsManager::ChangeTerrainDetailsSettings, "TerrainDetails", 3, "TerrainDetailsSettings",
       "4HpuLBQLUZ"},
      {&game::SettingsManager::ChangeTerrainResolution, "TerrainRes", 3, "TerrainResSettings", "BAUVTu7cpw"},
      {&game::SettingsManager::ChangeTextureQualitySettings, "TextureQuality", 2, "TextureQualitySettings",
       "huWVpaRtL9"},
      {&game::SettingsManager::ChangeScreenResolutionSettings, "ScreenRes", 2, "ScreenResSettings", "GOLdjdT1Ly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // The fallback text makes a key that was never stored comparable too, so the check also
    // catches a bad choice that creates the key.
    const std::string stored = PlayerData::GetString(c.key, "<none>");
    (settings->*c.choose)(c.buttons);
    // Each case has its own id, so a line logged by an earlier case cannot satisfy a later one.
    EXPECT_TRUE(engine::LogBook::HasId(c.id));
    EXPECT_EQ(PlayerData::GetString(c.key, "<none>"), stored);
    EXPECT_EQ(Marked(c.row, c.buttons), std::vector<int>{});
  }
  // The language row has two buttons, so 2 is the first index outside it. It stands apart from the
  // table because no stored key is compared for it.
  settings->ChangeLanguageSettings(2);
  EXPECT_TRUE(engine::LogBook::HasId("g9os3J8UCo"));
  EXPECT_EQ(Marked("Language", 2), std::vector<int>{});
  EXPECT_TRUE(engine::GameObject::FindObjectOfType<game::SettingsManager>()) << "no reload for a bad choice";
}

}  // namespace
