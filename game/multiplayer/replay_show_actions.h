#pragma once
// The three order icons of a replay: merge, flare and stop. ShowAction shows an icon at full
// opacity and cancels its fading; HideAction lets it fade at one unit per second until hidden.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/ui/image.h"

namespace game {

class ReplayShowActions : public engine::Component {
 public:
  enum class ActionsToShow { SynchroniseTroops = 0, FlareActive = 1, StopTroops = 2 };

  engine::Ref<engine::Image> mergeTroops, flare, stopTroops;
  float mergeTroopsAlpha = 0, flareAlpha = 0, stopTroopsAlpha = 0;
  std::vector<ActionsToShow> hideAction;  // fading out

  static void Fields(engine::FieldList<ReplayShowActions>& f);

  void ShowAction(ActionsToShow action);
  void HideAction(ActionsToShow action);
  void Start() override;
  void Update() override;

 private:
  engine::Image* Icon(ActionsToShow action) const;
  float& Alpha(ActionsToShow action);
  void Apply(ActionsToShow action);
};

}  // namespace game
