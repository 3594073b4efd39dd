/*
 * Keeps each tutorial's finished mark under a key built from its id, such as "Tutorial3Done" for
 * 3; IsDone and Record share that key.
 */
#include "game/core/stores/tutorial_progress.h"

#include "game/core/stores/player_data.h"

namespace game::TutorialProgress {

std::string Key(int tutorialId) { return "Tutorial" + std::to_string(tutorialId) + "Done"; }

bool IsDone(int tutorialId) { return PlayerData::GetInt(Key(tutorialId), 0) == 1; }

void Record(int tutorialId) { PlayerData::SetInt(Key(tutorialId), 1); }

}  // namespace game::TutorialProgress
