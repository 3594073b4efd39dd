#pragma once
// The Teleport's coin production, a single component of the home scene (not on the building).
//
// - SetTeleport finds the building named "Teleport" (its level and Teleport component; when none
//   stands the earlier level stays), counts the map's territories of status Conquered or Home, and
//   sets coinsPerHour = territories × coinsPerOneTerritory × (1 + interestRateByLvl[level] / 100),
//   currentInterest and futureInterest (0 at the last level of the table). A level outside the
//   interest table logs "GyrcM72HLI - Teleport level is higher than expected!" and changes nothing.
// - Production runs only while the Teleport stands, is not being upgraded and its level has a
//   capacity (teleportMaxCapacityByLvl); a level without one is logged once ("Tm7QhK2pWd") and
//   produces nothing. Every frame coinsPerHour × frame time / 3600 is added while currentCoins is at
//   most the capacity; above it, it is cut back to the capacity.
// - Time away: when the scene starts, currentCoins is the key-value real "TeleportHoldCoins"
//   (written when this component is destroyed) plus the production since TimeManager.quitTime; on
//   the phone, regaining focus credits the time since the last focus change. Both are capped at
//   the capacity and measured as SecondsAwaySince says, so a clock set back credits nothing.
// - CollectCoins moves the whole part of currentCoins into the wallet, up to its coin capacity: a
//   full wallet only shows "coinStorageFull"; a partial collection books what fits, shows the
//   notice and leaves the rest (and the collect icon); a full one drops the fraction and hides the
//   icon. Each collection is reported to the achievements and sends coin particles.
// - The section "TeleportManager" is {"TeleportHoldCoins": currentCoins}, read as a whole number
//   (halves to even). No stored amount is ever below 0: a negative or non-finite one reads as 0.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/services/date_time.h"
#include "game/core/producers/teleport_manager_links.h"
#include "game/core/stores/link_ref.h"

namespace engine {
class GameObject;
}

namespace game {

class AchievementsManager;
class ResourcesScript;
class SaveLoadManager;

class TeleportManager : public engine::Component {
 public:
  // ---- scene data (a reference left unset is looked up by type when first needed) ----
  engine::Ref<SaveLoadManager> saveLoadManager;
  engine::Ref<engine::Component> territoryScript;  // the campaign map (OwnedTerritories)
  engine::Ref<ResourcesScript> resourcesScript;
  engine::Ref<AchievementsManager> achievementsManager;
  std::vector<float> interestRateByLvl;      // the bonus in percent, by level
  std::vector<int> teleportStorageCapacity;  // the Teleport's share of the coin capacity, by level
  int coinsPerOneTerritory = 50;             // coins per hour from each owned territory

  // ---- state ----
  int numberOfOwningTerrs = 0;
  float coinsPerHour = 0;
  float currentInterest = 0, futureInterest = 0;  // percent, for the upgrade panels
  // Coins stored in the Teleport; the Teleport's coin piles follow it.
  float currentCoins = 0;
  engine::Ref<engine::GameObject> teleportObj;
  LinkRef<CoinStore> teleport;
  int teleportLvl = 0;
  engine::DateTime dateFocusOff;  // the last focus change; the moment of creation at first

  // Sends the collect particles from the building to the coin counter: the resource
  // manager's pieces from the building's position, unless rebound.
  std::function<void(engine::GameObject* from, int count)> coinParticles = SendCoinPieces;
  // Deselects the building picked by the touch camera. Unbound: nothing is picked.
  std::function<void()> deselectPicked;

  static void SendCoinPieces(engine::GameObject* from, int count);
  static void Fields(engine::FieldList<TeleportManager>& f);
  static void Methods(engine::MethodList<TeleportManager>& m);

  void SetTeleport();
  void CollectCoins();
  // The capacity at the present level, or a negative value when production cannot run (no
  // Teleport, being upgraded, a level without a capacity).
  float ProducingLimit();

  engine::Json Serialize() const;
  void Deserialize(const engine::Json& section);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

 private:
  void FindReferences();
  int loggedLevel_ = -1;  // the level without a capacity last logged, so it is reported once
};

}  // namespace game
