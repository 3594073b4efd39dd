#pragma once
// The event base's stages. A least stand-in: it holds what the battle reads and writes of it (the
// troops held between stages, the stage under way, the towers destroyed in it, the castle entry
// and the shared end-of-attack flag) and the balance table its template sets; the stages
// themselves come later.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class EventStageManager : public engine::Component {
 public:
  // Set once an event-base attack has ended; read by the home scene.
  static inline bool eventAttackEnd = false;

  bool troopsStoped = false;  // the troops are held between two stages: no send
  int currentStage = 1;
  int destroyedStageTowers = 0;
  bool castleEntered = false;

  // The balance table of the event base's stages (its template's values).
  std::vector<int> twsMaxLevel, amountExp0St0, amountExpMaxSt0, amountAddExp0StMax, amountAddExpMaxStMax;
  std::vector<float> coinParametres, titaniumParametres, partsParametres, pcParametres;
  int maxExp = 0;
  int maxSt = 0;

  static void Fields(engine::FieldList<EventStageManager>& f);
  static void Methods(engine::MethodList<EventStageManager>& m);
  static void ResetForTests() { eventAttackEnd = false; }

  // The next stage's fight; nothing yet.
  void StartNextStage();
};

}  // namespace game
