#pragma once
// The return home from the battle scenes and "ReplayScene". GoHomeWrapper starts it once per scene
// (the home button, the finish zone's save-and-go-home, the event base's defeat); a later call does
// nothing. Outside "ReplayScene" every troop still in play is put to sleep with its fight over;
// then the screen fades in, and once the fade is done "TerritoryNumDurGame" becomes 0 and
// "MainScene" loads. Without a fade the load follows at once.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "game/battle/battle_end_links.h"

namespace game {

class FadeScript;
class InstantiateWarrior;

class LoadHomeScene : public engine::Component, public HomeReturn {
 public:
  engine::Ref<InstantiateWarrior> instantiateWarrior;  // when unset, the one of the scene
  engine::Ref<FadeScript> fadeScript;
  bool once = false;  // the return has started

  static void Fields(engine::FieldList<LoadHomeScene>& f);
  static void Methods(engine::MethodList<LoadHomeScene>& m);

  void GoHomeWrapper() override;

 private:
  engine::Routine GoHome();
  void PutTroopsToSleep();
};

}  // namespace game
