#pragma once
// The Titanium Mine's titanium production, a single component of the home scene (not on the
// building).
//
// - The Mine is the scene object named "Titanium Mine" (found when the section is read) or, every
//   frame while none is known, the tower pool's building of kind TitaniumMine (the last one met).
// - Production runs only while the Mine stands, is not being upgraded and its level has a rate and
//   a capacity (numberOfTitaniumPerHour, titaniumMineMaxCapacityByLvl); a level without them is
//   logged once ("Tn4RxW8cLm") and produces nothing. Every frame rate × frame time / 3600 is added
//   while currentMineProgress is at most the capacity, above it it is cut back. Once the amount
//   reaches 1 % of the capacity the Mine's collect icon is shown (once, until a full collection
//   re-arms it).
// - Time away: when the scene starts, currentMineProgress is the key-value real
//   "CurrentMineProgress" (written when this component is destroyed) plus the production since
//   TimeManager.quitTime; on the phone, regaining focus credits the time since the last focus
//   change. Both are capped at the capacity and measured as SecondsAwaySince says.
// - CollectTitanium moves the whole part into the wallet, up to its titanium capacity, as the
//   Teleport's collection does with "titStorageFull"; it reports nothing to the achievements.
// - The section "TitaniumMineManager" is {"TitaniumHoldCoins": currentMineProgress}, read as a
//   whole number (halves to even) when the key is there. No amount is ever below 0.
#include <functional>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/services/date_time.h"

namespace engine {
class GameObject;
}

namespace game {

class ResourcesScript;
class SaveLoadManager;

class TitaniumMineScript : public engine::Component {
 public:
  // ---- scene data (a reference left unset is looked up by type when first needed) ----
  engine::Ref<ResourcesScript> resourcesScript;
  engine::Ref<SaveLoadManager> saveLoadManager;
  std::vector<int> numberOfTitaniumPerHour;       // titanium per hour, by level
  std::vector<int> titaniumMineMaxCapacityByLvl;  // the most the Mine holds, by level
  std::vector<int> titMineStorageCapacity;        // the Mine's share of the titanium capacity, by level
  std::vector<int> pileThreshold;                 // amounts that choose the size of the collect effect

  // ---- state ----
  float currentMineProgress = 0;  // titanium stored in the Mine
  engine::Ref<engine::GameObject> titaniumMine;
  engine::DateTime dateFocusOff;  // the last focus change; the moment of creation at first
  bool readyToShowCollectImg = true;

  // Sends the collect particles from the Mine to the titanium counter: the resource
  // manager's pieces from the building's position, unless rebound.
  std::function<void(engine::GameObject* from, int count)> titaniumParticles = SendTitaniumPieces;
  // Deselects the building picked by the touch camera. Unbound: nothing is picked.
  std::function<void()> deselectPicked;

  static void SendTitaniumPieces(engine::GameObject* from, int count);
  static void Fields(engine::FieldList<TitaniumMineScript>& f);
  static void Methods(engine::MethodList<TitaniumMineScript>& m);

  void CollectTitanium();

  engine::Json Serialize() const;
  void Deserialize(const engine::Json& section);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

 private:
  struct Production {
    float rate = 0, limit = 0;
  };
  // The Mine's rate and capacity, or false when it cannot produce (none, upgrading, a level
  // outside the tables).
  bool Producing(Production& out);
  void Credit(double seconds);
  void FindReferences();
  int loggedLevel_ = -1;  // the level without tables last logged, so it is reported once
};

}  // namespace game
