/*
 * Shows one fixed, translated notice when ShowMessage is called, and keeps no state.
 */
#include "game/map/protection_info_message.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/warning_text.h"

namespace game {

REDOUBT_COMPONENT(ProtectionInfoMessage)

void ProtectionInfoMessage::Fields(engine::FieldList<ProtectionInfoMessage>& f) {
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, warningText);
}

void ProtectionInfoMessage::Methods(engine::MethodList<ProtectionInfoMessage>& m) { REDOUBT_METHOD(m, ShowMessage); }

void ProtectionInfoMessage::ShowMessage() {
  // The text is looked up at each call, so it is not stored here. With no warning line bound, the
  // call does nothing.
  if (warningText) warningText->ShowWarning(LanguageManager::getString("protectionInfoMessage"), WarningText::kGreen);
}

}  // namespace game
