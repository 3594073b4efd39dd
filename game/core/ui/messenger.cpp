/*
 * Runs one banner at a time from two pieces of state, showed and showTime. ShowMessenger either
 * queues a request or picks the method for its kind, which fills the texts and icon, has
 * ShowProprietDescription switch on the matching layout and restarts the clock. Update ages the
 * banner, fades and hides it, and on a later frame feeds the next queued request back through
 * ShowMessenger. The defeat and defence banners also bind a button that saves the game and then
 * plays the battle, both through saveLoadManager.
 */
#include "game/core/ui/messenger.h"

#include <array>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/producers/building_links.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {
namespace {

// Display names by TOWER_TYPES value.
constexpr std::array<const char*, 14> kTowerNames = {
    "Sniper",      "Cannon", "Machine Gun", "Howitzer",       "Thunder Gun",   "Laser Gun",        "Teleport",
    "Taunt Tower", "Mine",   "Gold Stock",  "Titanium Stock", "Titanium Mine", "Shield Generator", "Energy Booster"};

// The model a building of this kind shows at this level, which picks its icon: the tower pool's
// level thresholds decide; a scene without the pool shows the first model.
int TowerModelToShow(int twType, int level) {
  const TowerModels* pool = TowerModels::bound.get();
  return pool ? pool->ModelToShow(twType, level) : 0;
}

}  // namespace

// The run-time state showed, showTime and messengerQue is left out of the list, so it starts from
// the defaults in the header.
void Messenger::Fields(engine::FieldList<Messenger>& f) {
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, saveLoadManager);
  REDOUBT_FIELD(f, canvasGroup);
  REDOUBT_FIELD(f, image);
  REDOUBT_FIELD(f, titleTW);
  REDOUBT_FIELD(f, titleTC);
  REDOUBT_FIELD(f, descriptionTC);
  REDOUBT_FIELD(f, titleNT);
  REDOUBT_FIELD(f, descriptionNT);
  REDOUBT_FIELD(f, titleDefeated);
  REDOUBT_FIELD(f, btnDefeated);
  REDOUBT_FIELD(f, btnDefeatedText);
  REDOUBT_FIELD(f, titleDefended);
  REDOUBT_FIELD(f, btnDefended);
  REDOUBT_FIELD(f, btnDefendedText);
  REDOUBT_FIELD(f, fadeTime);
  REDOUBT_FIELD(f, maxShowInterval);
  REDOUBT_FIELD(f, sniper);
  REDOUBT_FIELD(f, cannon);
  REDOUBT_FIELD(f, machineGun);
  REDOUBT_FIELD(f, howitzer);
  REDOUBT_FIELD(f, thunderGun);
  REDOUBT_FIELD(f, laserGun);
  REDOUBT_FIELD(f, teleport);
  REDOUBT_FIELD(f, taunt);
  REDOUBT_FIELD(f, mine);
  REDOUBT_FIELD(f, goldStock);
  REDOUBT_FIELD(f, titaniumStock);
  REDOUBT_FIELD(f, titaniumMine);
  REDOUBT_FIELD(f, shieldGenerator);
  REDOUBT_FIELD(f, energyBooster);
  REDOUBT_FIELD(f, robotBoy);
  REDOUBT_FIELD(f, spider);
  REDOUBT_FIELD(f, tank);
  REDOUBT_FIELD(f, heavyBoy);
  REDOUBT_FIELD(f, dron);
  REDOUBT_FIELD(f, artilleryBomb);
  REDOUBT_FIELD(f, aidKit);
  REDOUBT_FIELD(f, colonyLost);
  REDOUBT_FIELD(f, TerritoryLost);
  REDOUBT_FIELD(f, towerWarMessObject);
  REDOUBT_FIELD(f, terrColonyMessObject);
  REDOUBT_FIELD(f, newTowerMessObject);
  REDOUBT_FIELD(f, defeatedMessObject);
  REDOUBT_FIELD(f, defendedMessObject);
}

void Messenger::Update() {
  if (!showed) {
    if (!messengerQue.empty()) {
      // Copied before the pop, which destroys the queue's own element. As showed is false here,
      // ShowMessenger displays the request instead of queueing it again; a kind it doesn't know
      // leaves showed false, so the next frame takes the next request.
      MessengerValues v = messengerQue.front();
      messengerQue.pop_front();
      ShowMessenger(v.whatToShow, v.twType, v.troop, v.level, v.terrCollLost, v.dateTime, v.assignedType);
    }
    return;
  }
  // Only moves the clock forward: once the fade has begun, a finger held down doesn't restart it.
  if (engine::Input::pointerHeld() && showTime < maxShowInterval) showTime = maxShowInterval;
  // The later limit is tested first, since a time past it is past maxShowInterval too. It also
  // keeps the division below from meeting a fadeTime of 0, because this branch then takes every
  // time past maxShowInterval.
  if (showTime > maxShowInterval + fadeTime) {
    SetAlpha(0);
    showed = false;
    // A hidden banner must not take taps meant for what lies under it.
    if (canvasGroup) canvasGroup->blocksRaycasts = false;
  } else if (showTime > maxShowInterval) {
    // With the defaults of 4 and 1 seconds, a showTime of 4.25 gives an alpha of 0.75.
    SetAlpha(1 - (showTime - maxShowInterval) / fadeTime);
  }
  showTime += engine::Time::deltaTime();
}

void Messenger::ShowMessenger(const std::string& whatToShow, int twType, int troop, int level, int terrCollLost,
                              engine::DateTime dateTime, const std::string& assignedType) {
  if (showed) {
    // Keeps every argument whatever the kind, so that the replayed call is the same as this one.
    messengerQue.push_back({whatToShow, twType, troop, level, terrCollLost, dateTime, assignedType});
    return;
  }
  if (whatToShow == "TroopWarr")
    showMessengerTowerWarrior(twType, troop, level);
  else if (whatToShow == "TerrColl")
    showMessengerTerrColl(terrCollLost);
  else if (whatToShow == "NewTower")
    showMessengerNewTower(twType);
  else if (whatToShow == "Defeated")
    showMessengerDefeated(dateTime, assignedType);
  else if (whatToShow == "Defended")
    showMessengerDefended(dateTime, assignedType);
  else if (whatToShow == "NewTroop")
    showMessengerNewTroop(troop);
}

void Messenger::showMessengerTowerWarrior(int twType, int troop, int level) {
  // A troop of 0 or less marks a building upgrade, and only then are twType and level read.
  if (troop <= 0) {
    if (const auto* icons = BuildingIcons(twType)) {
      const int model = TowerModelToShow(twType, level);
      // A model without an icon is logged and the banner still appears, with the icon the image
      // had before.
      if (model >= 0 && model < int(icons->size()))
        SetIcon((*icons)[size_t(model)]);
      else
        engine::LogWarning("The banner has no icon for model " + std::to_string(model) + " of " + TowerToName(twType) +
                           ".");
    }
  } else {
    const std::array<const std::string*, 7> troopIcons = {&robotBoy, &spider,        &tank,  &heavyBoy,
                                                          &dron,     &artilleryBomb, &aidKit};
    // Troops count from 1 here, so 3 takes index 2, the tank, and the drone is 5;
    // showMessengerNewTroop expects 4 for the drone.
    if (troop <= int(troopIcons.size()))
      SetIcon(*troopIcons[size_t(troop - 1)]);
    else
      engine::LogWarning("No such a troop exists to show a Message!");
  }
  SetLabelText(titleTW, "messUpgFin");
  ShowProprietDescription("TW");
  // The last banner leaves showTime past the end of its fade. Without this reset Update would hide
  // the new banner on its next run.
  showTime = 0;
  showed = true;
}

void Messenger::showMessengerTerrColl(int TerrCollLost) {
  // A colony is -2 and a territory is -1; title and icon are chosen separately, so a change to
  // these values must touch both tests.
  SetLabelText(titleTC, TerrCollLost == -2 ? "messengerCol" : "messengerTer");
  SetLabelText(descriptionTC, "messengerLost");
  SetIcon(TerrCollLost == -1 ? TerritoryLost : colonyLost);
  ShowProprietDescription("TC");
  showTime = 0;
  showed = true;
}

void Messenger::showMessengerNewTower(int twType) {
  if (titleNT) titleNT->text = TowerToName(twType);
  SetLabelText(descriptionNT, "messTwUnlocked");
  // A newly unlocked building shows its first model. An unknown kind or an empty list keeps the
  // previous icon, and the title reads "Error" for an unknown kind.
  if (const auto* icons = BuildingIcons(twType); icons && !icons->empty()) SetIcon(icons->front());
  ShowProprietDescription("NT");
  showTime = 0;
  showed = true;
}

void Messenger::showMessengerNewTroop(int troop) {
  if (titleNT) titleNT->text = "Dron Winner";
  SetLabelText(descriptionNT, "messTwUnlocked");
  // Any other troop leaves the icon as it was; the layout and its labels are shared with
  // showMessengerNewTower.
  if (troop == 4) SetIcon(dron);  // TROOP_TYPES DRON
  ShowProprietDescription("NT");
  showTime = 0;
  showed = true;
}

void Messenger::showMessengerDefeated(engine::DateTime dateTime, const std::string& assignedType) {
  SetLabelText(titleDefeated, "messDefeatedTit");
  SetLabelText(btnDefeatedText, "messReplayBtn");
  // Bound anew for each banner, since the same button serves every lost battle and must replay the
  // one shown now.
  BindReplayButton(btnDefeated.get(), dateTime, assignedType);
  ShowProprietDescription("Defeated");
  showTime = 0;
  showed = true;
}

void Messenger::showMessengerDefended(engine::DateTime dateTime, const std::string& assignedType) {
  SetLabelText(titleDefended, "messDefendedTit");
  SetLabelText(btnDefendedText, "messReplayBtn");
  BindReplayButton(btnDefended.get(), dateTime, assignedType);
  ShowProprietDescription("Defended");
  showTime = 0;
  showed = true;
}

void Messenger::ShowProprietDescription(const std::string& typeOfDisc) {
  const std::pair<const char*, engine::GameObject*> layouts[] = {{"TW", towerWarMessObject.get()},
                                                                 {"TC", terrColonyMessObject.get()},
                                                                 {"NT", newTowerMessObject.get()},
                                                                 {"Defeated", defeatedMessObject.get()},
                                                                 {"Defended", defendedMessObject.get()}};
  // An unknown name must leave the layouts alone; without this check the loop below would switch
  // them all off.
  bool known = false;
  for (const auto& [name, object] : layouts) known = known || typeOfDisc == name;
  if (known)
    for (const auto& [name, object] : layouts)
      if (object) object->SetActive(typeOfDisc == name);
  // Undoes what Update did when it hid the previous banner: alpha 0 and taps let through.
  SetAlpha(1);
  if (canvasGroup) canvasGroup->blocksRaycasts = true;
}

std::string Messenger::TowerToName(int towerName) {
  // Tested while still signed, as a negative value cast to size_t would become a huge index.
  if (towerName < 0 || towerName >= int(kTowerNames.size())) return "Error";
  return kTowerNames[size_t(towerName)];
}

// The order must match kTowerNames: 2 gives machineGun here and "Machine Gun" there. The local
// array holds only addresses of members, so the returned pointer stays good after the call, for as
// long as this component lives.
const std::vector<std::string>* Messenger::BuildingIcons(int twType) const {
  // By TOWER_TYPES value: TOWER1..TOWER6, TELEPORT, TOWER7, TOWER8, GoldStock, TitaniumStock,
  // TitaniumMine, TOWER9, TOWER10.
  const std::array<const std::vector<std::string>*, 14> icons = {
      &sniper, &cannon, &machineGun, &howitzer,      &thunderGun,   &laserGun,        &teleport,
      &taunt,  &mine,   &goldStock,  &titaniumStock, &titaniumMine, &shieldGenerator, &energyBooster};
  if (twType < 0 || twType >= int(icons.size())) return nullptr;
  return icons[size_t(twType)];
}

void Messenger::SetIcon(const std::string& sprite) {
  if (image) image->sprite = sprite;
}

void Messenger::SetAlpha(float alpha) {
  if (canvasGroup) canvasGroup->alpha = alpha;
}

void Messenger::BindReplayButton(engine::Button* button, engine::DateTime dateTime, const std::string& assignedType) {
  if (!button) return;
  // Listeners add up, so without this a click would also replay the battles of earlier banners.
  button->onClick.RemoveAllListeners();
  // The listeners stay on the button after this call. They therefore hold a Ref that is tested at
  // each click, and their own copies of the date and type.
  engine::Ref<Messenger> self(this);
  // Added before the replay listener, because the game has to be saved before the replay starts;
  // keep the two in this order.
  button->onClick.AddListener([self] {
    if (self) self->SaveGame();
  });
  button->onClick.AddListener([self, dateTime, assignedType] {
    if (self) self->StartReplay(dateTime, assignedType);
  });
}

void Messenger::SaveGame() {
  // Without the manager the replay doesn't start either, as StartReplay reaches the recorder
  // through the same reference.
  if (!saveLoadManager) {
    engine::LogWarning("The banner has no save manager; the game is not saved before the replay.");
    return;
  }
  saveLoadManager->SaveScene();
}

// The replay runs on the home scene's battle recorder, and the routine on the banner's object.
void Messenger::StartReplay(engine::DateTime dateTime, const std::string& assignedType) {
  // Null covers both a missing manager and a manager without a recorder.
  BattleRecording* recorder = saveLoadManager ? saveLoadManager->replayLog.get() : nullptr;
  if (!recorder) {
    engine::LogWarning("The home scene has no battle recorder; the replay cannot start.");
    return;
  }
  StartCoroutine(recorder->PlayReplay(dateTime, assignedType));
}

REDOUBT_COMPONENT(Messenger)

}  // namespace game
