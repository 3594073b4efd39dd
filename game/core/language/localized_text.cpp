/*
 * Gives a single caption its text by key, once from its own Start and again whenever
 * LanguageManager refills the scene through FillAll.
 */
#include "game/core/language/localized_text.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/text.h"
#include "game/core/language/language_manager.h"

namespace game {

void LocalizedText::Fields(engine::FieldList<LocalizedText>& f) { REDOUBT_FIELD(f, key); }

void LocalizedText::Fill() {
  // Without this check, a caption filled before the first load would be blanked and logged.
  if (!LanguageManager::Strings) return;
  if (auto* label = gameObject()->GetComponent<engine::Text>()) label->text = LanguageManager::getString(key);
}

void LocalizedText::FillAll() {
  for (LocalizedText* caption : engine::GameObject::FindObjectsOfType<LocalizedText>(true)) caption->Fill();
}

void LocalizedText::Start() { Fill(); }

REDOUBT_COMPONENT(LocalizedText)

}  // namespace game
