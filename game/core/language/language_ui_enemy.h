#pragma once
// The fixed labels of the single-player battle scene ("EnemyScene").
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/ui/text.h"

namespace game {

class LanguageManager;

class LanguageUIEnemy : public engine::Component {
 public:
  using Label = engine::Ref<engine::Text>;

  engine::Ref<LanguageManager> languageManager;
  Label attackBtnText, gameSpeedPanTit, coinsCollected, titCollected, partsCollected, selectHeroBtnText,
      deselectHeroBtnText, energyText;

  static void Fields(engine::FieldList<LanguageUIEnemy>& f);
  static void Methods(engine::MethodList<LanguageUIEnemy>& m);

  // Writes every label of the table.
  void InitializeAllTexts();
};

}  // namespace game
