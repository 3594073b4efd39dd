#pragma once
// The colonies' hourly coin and titanium income, their storage and its collection into the wallet.
//
// Income: the full set of colonies yields B coins an hour at the experience snapshot
// lastExpPoints (clamped to [0, MaxExp]): B = round(c0 + shape x (cMax - c0) x s + (1 - shape) x
// (cMax - c0) x e / M), s = sqrt(1 - ((M - e) / M)^2), in 32-bit reals, halves to even; titanium
// likewise. Four groups fill in list order: a colony of group k yields Pk x B / Nk, so n colonies
// yield the groups before theirs in full plus their share of their own group; from the end of
// the fourth group on the income is B. A group of 0 colonies adds nothing.
//
// Storage: every frame the hourly rates accrue into the storage, cut back to its limits (the
// Teleport's and the Titanium Mine's capacity at their levels) on the next frame. The first
// set-up that finds both buildings credits the time since the last quit, once per scene; regaining
// focus credits the time since the last focus change. Time away is never negative. Until both
// buildings stand the set-up is retried every frame; once they have, it runs every frame.
//
// Collecting moves the whole stored coins (then titanium) into the wallet, up to its capacity: at
// capacity only the red notice "coinStorageFull" ("titStorageFull"); when not all fits the notice
// shows and the rest, with the fraction, stays. What moves flies from the panel's collect button
// to the bar as pieces (10 at most, one per unit below that), and the bar's counter waits for them.
//
// The storage and the snapshot are saved in the wallet's "Resources" section ("ColonyCoins",
// "ColonyTit", "ColonyExpPoints"), bound when the scene is made.
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/services/date_time.h"

namespace game {

class AchievementsManager;
class ColonyPanelManager;
class LanguageManager;
class ResourcesScript;
class SaveLoadManager;
class TerritoryScript;

// The income arithmetic, in 32-bit reals.
namespace colony_income {
struct Groups {
  float num[4] = {0, 0, 0, 0};  // colonies per group
  float per[4] = {0, 0, 0, 0};  // the group's share of the full income
};
// Nearest whole number, halves to the even neighbour.
int RoundHalfEven(float value);
// The full hourly income of the curve at experience exp.
int FullIncome(float at0Exp, float atMaxExp, float shapeCurve, float maxExp, float exp);
// The income of n colonies.
int IncomeOf(int n, int full, const Groups& groups);
// What the colony in row r (from 1) yields.
int RowIncome(int r, int full, const Groups& groups);
}  // namespace colony_income

class ColonyCoinsManager : public engine::Component {
 public:
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<ColonyPanelManager> colonyPanelManager;
  engine::Ref<TerritoryScript> territoryScript;
  engine::Ref<SaveLoadManager> saveLoadManager;
  engine::Ref<ResourcesScript> resourcesScript;
  engine::Ref<AchievementsManager> achievementsManager;

  int coinsPerHour = 0;
  float storedCoinsFloat = 0;
  int storedCoinsInt = 0;
  float coinMaxCapacity = -1;  // -1 or 0: not yet taken from the Teleport
  int titPerHour = 0;
  float storedTitFloat = 0;
  int storedTitInt = 0;
  float titMaxCapacity = -1;
  int colonyCount = 0;
  bool addResourcesIfOfflineOnce = true;
  engine::DateTime dateFocusOff;
  bool recallSetuUpCoinsMan = false;
  float lastExpPoints = 0;

  // ---- scene values ----
  float coins0Exp = 0, coinsMaxExp = 0, titan0Exp = 0, titanMaxExp = 0, MaxExp = 0;
  float coinShapeCurve = 0, titanShapeCurve = 0;
  float ColGroup1Num = 0, ColGroup1Per = 0, ColGroup2Num = 0, ColGroup2Per = 0, ColGroup3Num = 0, ColGroup3Per = 0,
        ColGroup4Num = 0, ColGroup4Per = 0;

  static void Fields(engine::FieldList<ColonyCoinsManager>& f);
  static void Methods(engine::MethodList<ColonyCoinsManager>& m);

  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;

  void SetUpCoinsFromColonies();
  void CollectStoredCoins();

  // The panel's summary labels from the present rates, storage and colony count.
  void RefreshTexts();

  colony_income::Groups GroupsOf() const;
  int FullCoins() const;
  int FullTitanium() const;

 private:
  // The storage limits, negative while their building is not in the scene.
  float TeleportCapacity() const;
  float TitaniumMineCapacity() const;
  SaveLoadManager* Manager() const;
  ResourcesScript* Wallet() const;
  // Where collected pieces start: the panel's collect button.
  engine::Vector3 PiecesFrom() const;
};

}  // namespace game
