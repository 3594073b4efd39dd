#pragma once
// The fading label over a troop with which hero abilities show a boost ("25% Attack speed"): its
// alpha moves toward 1 while shown and toward 0 once hideText is set, by fadeTime per second.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/ui/text.h"

namespace game {

class WarrBoostAnim : public engine::Component {
 public:
  float fadeTime = 5;  // alpha units per second
  engine::Ref<engine::Text> textComp;
  bool hideText = false;
  float alfaColor = 0;  // the label's current alpha

  static void Fields(engine::FieldList<WarrBoostAnim>& f);
  void Awake() override;
  void Update() override;
};

}  // namespace game
