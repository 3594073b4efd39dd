#pragma once
// A fixed caption of a template or scene that no scene's label table lists: the label on the same
// object shows the text of `key`. It is written when the object first starts (templates made after
// the scene's start) and again whenever the scene's language manager fills its labels, so a
// language switch reaches it, shown or not.
//
// The label's text in the data is the English text of the key, so the data reads as the player
// sees it; only the key decides what is shown.
#include <string>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class LocalizedText : public engine::Component {
 public:
  std::string key;

  static void Fields(engine::FieldList<LocalizedText>& f);

  // Writes the key's text into the label, once the language table exists.
  void Fill();
  // Fills every caption of the loaded scenes, active or not.
  static void FillAll();

  void Start() override;
};

}  // namespace game
