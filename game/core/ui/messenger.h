#pragma once
// The home scene's banner: tells the player about one event at a time (an upgrade finished, a
// building or the drone discovered, a colony or territory lost, a defence of his base lost or
// held) and queues the others behind it. A banner stays at full alpha for maxShowInterval seconds
// and then fades out over fadeTime; a touch anywhere skips straight to the fade. The next queued
// request follows one frame after a banner has gone.
#include <deque>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/services/date_time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class LanguageManager;
class SaveLoadManager;

// One queued banner request. Each kind reads only some of the values.
struct MessengerValues {
  std::string whatToShow;
  int twType = 0;  // a TOWER_TYPES value
  int troop = 0;
  int level = 0;
  int terrCollLost = 0;
  engine::DateTime dateTime;
  std::string assignedType;
};

class Messenger : public engine::Component {
 public:
  engine::Ref<LanguageManager> languageManager;
  // The home scene's SaveLoadManager: its save runs before a replay starts, on its recorder.
  engine::Ref<SaveLoadManager> saveLoadManager;

  engine::Ref<engine::CanvasGroup> canvasGroup;  // alpha of the whole banner
  engine::Ref<engine::Image> image;              // the banner's icon
  // Labels and buttons of the layouts.
  engine::Ref<engine::Text> titleTW;
  engine::Ref<engine::Text> titleTC, descriptionTC;
  engine::Ref<engine::Text> titleNT, descriptionNT;
  engine::Ref<engine::Text> titleDefeated, btnDefeatedText;
  engine::Ref<engine::Button> btnDefeated;
  engine::Ref<engine::Text> titleDefended, btnDefendedText;
  engine::Ref<engine::Button> btnDefended;

  float fadeTime = 1;         // seconds of the fade-out
  float maxShowInterval = 4;  // seconds at full alpha

  // Building icons, one sprite per model the building shows as it levels up.
  std::vector<std::string> sniper, cannon, machineGun, howitzer, thunderGun, laserGun, teleport, taunt, mine, goldStock,
      titaniumStock, titaniumMine, shieldGenerator, energyBooster;
  // Single icons.
  std::string robotBoy, spider, tank, heavyBoy, dron, artilleryBomb, aidKit, colonyLost, TerritoryLost;

  // The five layouts; exactly one is active while a banner shows.
  engine::Ref<engine::GameObject> towerWarMessObject;    // "TW"
  engine::Ref<engine::GameObject> terrColonyMessObject;  // "TC"
  engine::Ref<engine::GameObject> newTowerMessObject;    // "NT"
  engine::Ref<engine::GameObject> defeatedMessObject;    // "Defeated"
  engine::Ref<engine::GameObject> defendedMessObject;    // "Defended"

  bool showed = false;  // a banner is on screen
  float showTime = 0;   // seconds since the current banner appeared
  std::deque<MessengerValues> messengerQue;

  static void Fields(engine::FieldList<Messenger>& f);

  // The one entry point: shows a banner of the kind "TroopWarr", "TerrColl", "NewTower",
  // "NewTroop", "Defeated" or "Defended" now, or queues the request while another banner is on
  // screen. Any other kind does nothing.
  void ShowMessenger(const std::string& whatToShow, int twType, int troop, int level, int terrCollLost,
                     engine::DateTime dateTime, const std::string& assignedType);

  // The kinds.
  void showMessengerTowerWarrior(int twType, int troop, int level);
  void showMessengerTerrColl(int TerrCollLost);
  void showMessengerNewTower(int twType);
  void showMessengerNewTroop(int troop);
  void showMessengerDefeated(engine::DateTime dateTime, const std::string& assignedType);
  void showMessengerDefended(engine::DateTime dateTime, const std::string& assignedType);
  // Shows the layout "TW", "TC", "NT", "Defeated" or "Defended" alone, at full alpha.
  void ShowProprietDescription(const std::string& typeOfDisc);

  // The display name of a building kind; "Error" for a value that is no kind.
  static std::string TowerToName(int towerName);

  void Update() override;

 private:
  // The icons of a building kind; nullptr for a value that is no kind.
  const std::vector<std::string>* BuildingIcons(int twType) const;
  void SetIcon(const std::string& sprite);
  void SetAlpha(float alpha);
  // Points a replay button at the battle the banner tells of.
  void BindReplayButton(engine::Button* button, engine::DateTime dateTime, const std::string& assignedType);
  void SaveGame();
  void StartReplay(engine::DateTime dateTime, const std::string& assignedType);
};

}  // namespace game
