// The map dialogue's new-weapon panel: what owning the tapped territory unlocks at home.
#include <string>
#include <vector>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/army/troop_factory_script.h"
#include "game/base/army/troops_upgrades.h"
#include "game/base/jobs/upgrades.h"
#include "game/base/pub/pub_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/language/language_manager.h"
#include "game/map/map_dialogue_ui.h"
#include "game/map/new_weapon_holder.h"
#include "game/map/territory_script.h"

namespace game {

namespace {

// Fills the map dialogue's panel with what the tapped territory unlocks: a drone, buildings or
// heroes. HandleNewWeaponHolder blanks the panel, asks new_weapon_holder::Of for the finds, writes
// them into two Slot columns while it builds the title, and shows the panel when one or two
// entries were filled. PictureOf supplies the picture of a building from its kind number.
std::string Text(const std::string& key) { return LanguageManager::getString(key); }

// The first picture of a building kind's panel pictures, or none.
std::string PictureOf(const Upgrades* upgrades, int kind) {
  if (!upgrades) return {};
  // The position in this array is the building kind, so the order must follow the kind numbers:
  // kind 6 is the teleport and kind 9 the gold stock, between the towers. Inserting an entry
  // shifts the pictures of those after it.
  const std::vector<std::string>* pictures[] = {
      &upgrades->tower1InfoSprites,    &upgrades->tower2InfoSprites,        &upgrades->tower3InfoSprites,
      &upgrades->tower4InfoSprites,    &upgrades->tower5InfoSprites,        &upgrades->tower6InfoSprites,
      &upgrades->teleportInfoSprites,  &upgrades->tower7InfoSprites,        &upgrades->tower8InfoSprites,
      &upgrades->goldStockInfoSprites, &upgrades->titaniumStockInfoSprites, &upgrades->titaniumMineInfoSprites,
      &upgrades->tower9InfoSprites,    &upgrades->tower10InfoSprites};
  // A kind outside the array, or one without pictures, gives an empty sprite name.
  if (kind < 0 || kind >= int(std::size(pictures)) || pictures[kind]->empty()) return {};
  return pictures[kind]->front();
}

// One column of the panel. The pointers are borrowed from the view and may be null; Fill skips a
// missing widget and still writes the others.
struct Slot {
  engine::Image* picture;
  engine::Text* description;
  engine::Text* label;
  void Fill(const std::string& sprite, const std::string& text, const std::string& name) const {
    if (picture) picture->sprite = sprite;
    if (description) description->text = text;
    if (label) label->text = name;
  }
};

}  // namespace

void TerritoryScript::HandleNewWeaponHolder(int index) {
  MapDialogueUI* view = mapDialogueUI.get();
  if (!view) return;
  // Hidden first and shown again in the last line, so an early return leaves no outdated panel on
  // screen.
  if (view->newWeaponHolder) view->newWeaponHolder->SetActive(false);
  const Slot first{view->newWeaponImg1.get(), view->newWeaponInfoText1.get(), view->infoBtnText1.get()};
  const Slot second{view->newWeaponImg2.get(), view->newWeaponInfoText2.get(), view->infoBtnText2.get()};
  // Nothing of the previous opening stays on the panel.
  std::string title;
  first.Fill("", "", "");
  second.Fill("", "", "");

  const SaveLoadManager* manager = Manager();
  const TroopFactoryScript* factory = engine::GameObject::FindObjectOfType<TroopFactoryScript>(true);
  const PubManager* pub = manager ? engine::ComponentCast<PubManager>(manager->pubManager.get()) : nullptr;
  const TroopsUpgrades* troops =
      manager ? engine::ComponentCast<TroopsUpgrades>(manager->troopsUpgrades.get()) : nullptr;
  const Upgrades* upgrades = manager ? engine::ComponentCast<Upgrades>(manager->upgrades.get()) : nullptr;
  const std::vector<int> slots =
      manager ? std::vector<int>(manager->terrIdsToUnlockTowers.begin(), manager->terrIdsToUnlockTowers.end())
              : std::vector<int>();
  // A missing factory passes -1 and a missing pub an empty list.
  const new_weapon_holder::Discoveries found = new_weapon_holder::Of(
      index, slots, factory ? factory->idxToUnlockDron : -1, pub ? pub->heroTerrToUnlock : std::vector<int>());

  // shown counts the entries filled and decides the layout at the end. buildings counts the slots
  // gone through, skipped ones included, and picks the column.
  int shown = 0, buildings = 0;
  if (found.drone) {
    title = Text("mapDialNewWarriorTit") + "Dron Winner";
    first.Fill(troops ? troops->dronInfoSprite : "", Text("troop5Desc"), "Dron Winner");
    shown = 1;
  }
  for (int slot : found.buildingSlots) {
    const int kind = new_weapon_holder::KindOfSlot(slot);
    if (buildings >= 2) {
      engine::LogWarning("More than 2 New Building discoverd on a singe base is not supported!");
      ++buildings;
      continue;
    }
    // A negative kind means the slot has no known building: it is logged and leaves its column
    // untouched.
    if (kind < 0) {
      engine::LogWarning(buildings == 0
                             ? "Incorrect index. The Map Modal Dialog Image will show incorrect model image."
                             : "Incorect tower. The Map Modal Dialog Image will show incorrect model image.");
      ++buildings;
      continue;
    }
    const std::string name = SaveLoadManager::TowerToName(kind);
    if (buildings == 0) {
      // The first building sets the title and the first column; a second one extends the title and
      // takes the second column.
      title = Text("mapDialNewWeaponTit") + name;
      first.Fill(PictureOf(upgrades, kind), Text(new_weapon_holder::DescriptionKeyOf(kind)), name);
    } else {
      title += Text("mapDialTwoWeap") + name;
      second.Fill(PictureOf(upgrades, kind), Text(new_weapon_holder::DescriptionKeyOf(kind)), name);
    }
    ++shown;
    ++buildings;
  }
  // This hero and the next extend the title and use the second column, beside a building in the
  // first. One building and this hero make shown 2, so both columns appear. The third hero below
  // replaces the title and takes the first column.
  if (found.heroes[0]) {
    title += Text("heroDescover") + "Vodo Zod " + Text("hero");
    second.Fill(troops ? troops->missHitSprite : "", Text("heroDesc1"), "Vodo Zod");
    ++shown;
  }
  if (found.heroes[1]) {
    title += Text("heroDescover") + "Zad Ara " + Text("hero");
    second.Fill(troops ? troops->iceAceSprite : "", Text("heroDesc2"), "Zad Ara");
    ++shown;
  }
  if (found.heroes[2]) {
    title = Text("mapDialNewWarriorTit") + "Zuzo Dadiva " + Text("hero2");
    first.Fill(troops ? troops->sandCastleSprite : "", Text("heroDesc3"), "Zuzo Dadiva");
    ++shown;
  }
  if (view->newWeaponTit) view->newWeaponTit->text = title;

  const bool two = shown == 2;
  // The panel is still hidden from the start of the method, so returning here keeps it closed.
  if (shown != 1 && shown != 2) return;  // nothing, or more than the panel holds
  if (view->newWeaponImg2) view->newWeaponImg2->gameObject()->SetActive(two);
  if (view->infoBtn2) view->infoBtn2->gameObject()->SetActive(two);
  // A single entry is already named in the title, so its button gets the general info label; with
  // two entries the buttons keep the names to tell them apart.
  if (!two && first.label) first.label->text = Text("mapDialInfoBtnText");
  if (view->newWeaponHolder) view->newWeaponHolder->SetActive(true);
}

}  // namespace game
