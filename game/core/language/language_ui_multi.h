#pragma once
// The fixed labels of the multiplayer battle scene ("MultiplayerEnemyScene").
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/ui/text.h"

namespace game {

class LanguageManager;

class LanguageUIMulti : public engine::Component {
 public:
  using Label = engine::Ref<engine::Text>;
  using Labels = std::vector<engine::Ref<engine::Text>>;

  engine::Ref<LanguageManager> languageManager;
  Label attackBtnText, gameSpeedPanTit, snowText, lavaText, desertText, grassText, eventText, placeMenuTit,
      setTowersRandomBtn, enemyNameTit, selectHeroBtnText, deselectHeroBtnText, energyText;
  Labels cliffText;

  static void Fields(engine::FieldList<LanguageUIMulti>& f);
  static void Methods(engine::MethodList<LanguageUIMulti>& m);

  // Writes every label of the table.
  void InitializeAllTexts();
};

}  // namespace game
