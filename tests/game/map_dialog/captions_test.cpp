// The home scene's fixed captions that its label table does not list by field: the map dialogue's
// five, written through the dialogue panel, and the captions of the map, the command panel and the
// army menus. They show the chosen language and follow a switch.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/prefs.h"
#include "game/core/language/language_manager.h"
#include "tests/game/map_dialog/map_dialog_fixture.h"

namespace {

using map_dialog_test::CampaignRecord;
using map_dialog_test::MapDialogTest;

engine::Json ShippedTable(const std::string& language) {
  return engine::ReadJsonFile(testing_support::AssetsDir() / "streaming" / ("Language" + language + ".dat"), nullptr)
      .value_or(engine::Json::object());
}

TEST_F(MapDialogTest, FixedCaptionsShowTheChosenLanguageAndFollowASwitch) {
  StartHome(CampaignRecord({}));
  for (const char* language : {"English", "Czech"}) {
    SCOPED_TRACE(language);
    engine::Prefs::SetString("LanguageSettings", language);
    engine::GameObject::FindObjectOfType<game::LanguageManager>(true)->LoadProperLanguage();
    const engine::Json table = ShippedTable(language);
    auto expect = [&](const engine::Ref<engine::Text>& label, const char* key) {
      EXPECT_EQ(TextOf(label), table[key].get<std::string>()) << key;
    };
    expect(Dialogue()->strengthDesc, "mapDialStrengthDesc");
    expect(Dialogue()->crystalRewDesc, "mapDialCrystalRewDesc");
    expect(Dialogue()->rewardTit, "mapDialRewTit");
    expect(Dialogue()->infoBtnText1, "mapDialInfoBtnText");
    expect(Dialogue()->backBtnText, "mapDialBackBtnTex");
    const std::pair<const char*, const char*> captions[] = {
        {"Canvas/MapHolder/MapPanel/Title", "mapTit"},
        {"Canvas/CommandPanel/InfoBtn/Text", "cmdPanInfoBtn"},
        {"Canvas/ArmyMenus/LoadMenu/Window/Row0/Loaded/Label", "tfLoaded"},
        {"Canvas/MapButtons/SetHomeButton/Text", "setHomeBtnUI"}};
    for (const auto& [path, key] : captions) expect(Get<engine::Text>(path), key);
  }
}

}  // namespace
