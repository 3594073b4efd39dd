#pragma once
// The overview panel of the home scene, on the panel's object: shown, it lets the attack waves
// choose the group that would attack now (BaseAttacks.SetRightGroup) and shows its numbers,
// levels (counted from 1) and strategy; while shown it writes every frame:
// - the territory chance: 100 - keepTerritoryPercentage x 100 with two decimals, then "%"
//   (0.9537 shows "4.63%");
// - the territory time: the seconds until the next loss check, I - timer + I x passed checks
//   rounded up (I the check interval), as a duration; the text of "none" while the check is off;
// - the home-base chance: attckPercentage x 10000 rounded to a whole number, halves to even,
//   divided by 100, with no more decimals than it needs, then "%" (0.12345 shows "12.34%");
// - the home-base time: the same count with the attack waves' interval, timer and passed checks.
// A time is never shown below 0 s (a check overdue while another territory is shown); a time
// that is not a finite number shows nothing.
#include <string>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class BaseAttacks;
class LanguageManager;
class OverviewPanelUI;
class TerritoryScript;

class OverviewManager : public engine::Component {
 public:
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<OverviewPanelUI> overviewPanelUI;
  engine::Ref<TerritoryScript> territoryScript;
  engine::Ref<BaseAttacks> baseAttacks;
  bool runUpdate = false;  // the panel is shown

  static void Fields(engine::FieldList<OverviewManager>& f);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static std::string TerritoryChanceText(float keepTerritoryPercentage);
  static std::string AttackChanceText(float attckPercentage);
  // The duration text of the seconds until a check: interval - timer + interval x passed, rounded up.
  static std::string TimeToCheckText(float interval, float timer, int passedChecks);

 private:
  void WriteChances();
  void WriteGroup();
  void WriteTimes();
};

}  // namespace game
