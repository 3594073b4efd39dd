#pragma once
// The real home scene with a campaign record: sixty territories under their shipped enemy names,
// the statuses a test gives, the home on territory 0 and 341 experience points (the record's
// recount, its Tanks at level 4), and the map, its dialogue and the shared modal dialog at hand.
#include <map>
#include <string>

#include "engine/object/game_object.h"
#include "engine/services/json.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/map/map_dialogue_ui.h"
#include "game/map/territory_script.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/press_on_screen.h"

namespace map_dialog_test {

inline engine::Json ShippedMapTable(const std::string& key) {
  const engine::Json tpl =
      engine::ReadJsonFile(testing_support::AssetsDir() / "templates" / "balance" / "TerritoryScript.json", nullptr)
          .value_or(engine::Json::object());
  for (const engine::Json& c : tpl.value("components", engine::Json::array()))
    if (c.value("type", "") == "TerritoryScript") return c.value(key, engine::Json());
  return {};
}

// Statuses by territory; every other territory is for sale. Territory 0 is the home unless the
// table says otherwise.
inline engine::Json CampaignRecord(const std::map<int, int>& statuses, int coins = 700) {
  engine::Json record = core_home_test::FullRecord();
  record["Resources"]["Coins"] = coins;
  record["warriorManager"]["levelOfTroop3"] = 4;  // enough experience for the event base (250)
  const engine::Json names = ShippedMapTable("terrNames");
  engine::Json list = engine::Json::array();
  for (int n = 0; n < 60; ++n) {
    const auto it = statuses.find(n);
    const int status = it != statuses.end() ? it->second : n == 0 ? 3 : 0;
    list.push_back(core_home_test::TerritoryRecord(n, status, names[size_t(n)], status == 2 || status == 3,
                                                   status == 4 ? "Rival" : "P"));
  }
  record["Map"]["territoryInfo"] = list;
  return record;
}

class MapDialogTest : public core_home_test::HomeTest {
 protected:
  // Writes the record, makes the home scene and starts it.
  void StartHome(const engine::Json& record, const std::string& extraObjects = core_home_test::kBuilding) {
    WriteRecord(record);
    MakeHome(extraObjects);
    Frames(2);
    ASSERT_TRUE(Map());
  }
  static game::TerritoryScript* Map() { return engine::GameObject::FindObjectOfType<game::TerritoryScript>(true); }
  static game::MapDialogueUI* Dialogue() { return Map()->mapDialogueUI.get(); }
  static game::ModalDialogUI* Modal() { return Manager()->modalDialog.get(); }
  static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }
  static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
  // Opens the map and taps territory n as a player would.
  void Tap(int n) {
    Map()->OnMapActivate();
    testing_support::PressOnScreen(Map()->territoryButton[size_t(n)]);
    Frames(1);
  }
};

}  // namespace map_dialog_test
