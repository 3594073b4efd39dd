/*
 * Turns a run of building selections into two conditions, reveals a password field while both
 * hold, and flips a stored unlock state when the typed text matches the setting. Control passes
 * from Select, which keeps the counts, to Admin, which reads the conditions, and then to
 * CheckValue through the listener that Start attaches. The member unlocked mirrors the stored
 * value, and CheckValue changes the two together.
 */
#include "game/core/home/admin_account.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/prefs.h"
#include "engine/services/settings.h"
#include "engine/time/time.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/warning_text.h"

namespace game {

namespace {

constexpr const char* kAdminKey = "admin";
constexpr const char* kShowDebugConsole = "ShowDebugConsole";
constexpr int kSequenceLength = 3;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void AdminAccount::Fields(engine::FieldList<AdminAccount>& f) {
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, saveLoadManager);
  REDOUBT_FIELD(f, modalDialog);
  REDOUBT_FIELD(f, mapHolderPanel);
  REDOUBT_FIELD(f, adminPanel);
  REDOUBT_FIELD(f, inputField);
  REDOUBT_FIELD(f, warningText);
  REDOUBT_FIELD(f, consoleTemplate);
  REDOUBT_FIELD(f, fpsText);
}

void AdminAccount::Methods(engine::MethodList<AdminAccount>& m) {
  REDOUBT_METHOD(m, Select);
  REDOUBT_METHOD(m, Admin);
  REDOUBT_METHOD(m, CheckValue);
  REDOUBT_METHOD(m, CreateConsole);
}

REDOUBT_COMPONENT(AdminAccount)

void AdminAccount::Start() {
  unlocked = PlayerData::GetInt(kAdminKey, 0);
  // Only ever shows the panel. When locked, the panel keeps whatever state the scene gave it.
  if (unlocked == 1) SetActive(adminPanel, true);
  if (!inputField) return;
  inputField->onEndEdit.RemoveAllListeners();
  engine::Ref<AdminAccount> self(this);
  inputField->onEndEdit.AddListener([self](std::string password) {
    if (self) self->CheckValue(password);
  });
}

void AdminAccount::Update() {
  if (!adminPanel || !adminPanel->activeInHierarchy()) return;
  // Unscaled time keeps the reading right when game time is slowed or paused. Starting from 0, a
  // first frame of 0.02 s gives 0.002 and a reading near 500, which then settles towards 50.
  deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
  if (!fpsText) return;
  // No frame measured yet: nothing to divide by.
  fpsText->text = deltaTime > 0 ? "FPS: " + std::to_string(int(std::ceil(1.0f / deltaTime))) : "";
}

void AdminAccount::ShowField(bool shown) {
  if (inputField) inputField->gameObject()->SetActive(shown);
}

// The conditions are updated after the counting, so the third "Tower 1" opens the second half and
// the next "Tower 2" is the first to count. An earlier "Tower 2" is ignored without resetting
// anything.
void AdminAccount::Select(const std::string& s) {
  if (s == "Tower 1") {
    ++tower1SelectCount;
  } else if (s != "Tower 2") {
    tower1SelectCount = 0;
    tower2SelectCount = 0;
  } else if (condition1) {
    ++tower2SelectCount;
  }
  condition1 = tower1SelectCount == kSequenceLength;
  if (!condition1) ShowField(false);
  condition2 = tower2SelectCount == kSequenceLength;
  if (!condition2) ShowField(false);
}

void AdminAccount::Admin() {
  ShowField(mapHolderPanel && mapHolderPanel->activeInHierarchy() && condition1 && condition2 &&
            (unlocked == 0 || unlocked == 1));
}

void AdminAccount::CheckValue(const std::string& password) {
  const std::string expected = engine::Settings::GetString("adminPassword");
  // Without a configured password nothing matches, not even an empty entry.
  if (expected.empty() || password != expected) return;
  if (unlocked == 0) {
    SetActive(adminPanel, true);
    ShowField(false);
    PlayerData::SetInt(kAdminKey, 1);
    unlocked = 1;
    if (warningText) warningText->ShowWarning(LanguageManager::getString("adminAcc"), WarningText::kGreen);
  } else if (unlocked == 1) {
    SetActive(adminPanel, false);
    ShowField(false);
    PlayerData::SetInt(kAdminKey, 0);
    unlocked = 0;
  }
}

void AdminAccount::CreateConsole() {
  // The preference alone decides the direction. It flips even when no tagged console is found or
  // the template has no name.
  if (engine::Prefs::GetInt(kShowDebugConsole, 0) != 0) {
    engine::Prefs::SetInt(kShowDebugConsole, 0);
    if (engine::GameObject* console = engine::GameObject::FindWithTag("Console")) engine::Destroy(console);
  } else {
    engine::Prefs::SetInt(kShowDebugConsole, 1);
    if (!consoleTemplate.name.empty()) engine::SceneLoader::Instantiate(consoleTemplate.name);
  }
}

}  // namespace game
