#include "game/map/event_stage_manager.h"

#include "engine/object/type_registry.h"
#include "engine/services/test_resets.h"

namespace game {

REDOUBT_COMPONENT(EventStageManager)
REDOUBT_REGISTER_TEST_RESET(EventStageManager::ResetForTests);

void EventStageManager::Fields(engine::FieldList<EventStageManager>& f) {
  REDOUBT_FIELD(f, troopsStoped);
  REDOUBT_FIELD(f, currentStage);
  REDOUBT_FIELD(f, destroyedStageTowers);
  REDOUBT_FIELD(f, castleEntered);
  REDOUBT_FIELD(f, twsMaxLevel);
  REDOUBT_FIELD(f, amountExp0St0);
  REDOUBT_FIELD(f, amountExpMaxSt0);
  REDOUBT_FIELD(f, amountAddExp0StMax);
  REDOUBT_FIELD(f, amountAddExpMaxStMax);
  REDOUBT_FIELD(f, coinParametres);
  REDOUBT_FIELD(f, titaniumParametres);
  REDOUBT_FIELD(f, partsParametres);
  REDOUBT_FIELD(f, pcParametres);
  REDOUBT_FIELD(f, maxExp);
  REDOUBT_FIELD(f, maxSt);
}

void EventStageManager::Methods(engine::MethodList<EventStageManager>& m) { REDOUBT_METHOD(m, StartNextStage); }

// The stages of the event base come with the event base itself.
void EventStageManager::StartNextStage() {}

}  // namespace game
