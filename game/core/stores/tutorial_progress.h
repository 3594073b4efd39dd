#pragma once
// The tutorials' progress in the key-value store: the int "Tutorial<id>Done" holding 1 marks
// tutorial id finished; a missing key or any other value means not finished. The tutorial
// controller records through Record; every reader asks IsDone.
#include <string>

namespace game::TutorialProgress {

std::string Key(int tutorialId);
bool IsDone(int tutorialId);
// Writes 1 under the id's key (the store rewrites its file).
void Record(int tutorialId);

}  // namespace game::TutorialProgress
