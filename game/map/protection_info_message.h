#pragma once
// Explains the player's own protection on request: ShowMessage shows the green warning line
// "protectionInfoMessage".
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class LanguageManager;
class WarningText;

class ProtectionInfoMessage : public engine::Component {
 public:
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<WarningText> warningText;

  static void Fields(engine::FieldList<ProtectionInfoMessage>& f);
  static void Methods(engine::MethodList<ProtectionInfoMessage>& m);

  void ShowMessage();
};

}  // namespace game
