#pragma once
// The campaign map. What stands so far: the "Map" save section, kept as it was read (see
// KeptSection; its "territoryInfo" also tells the home scene's load which buildings stand on the
// shown territory); which territory is home and which is shown; and, when the home scene starts,
// the additive load of the shown territory's scenery, or a plain ground where a territory has no
// scenery. The territory records, their statuses, the map panel and the territory changes come
// with the map itself.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"
#include "game/core/kept_section.h"

namespace game {

class TerritoryScript : public engine::Component {
 public:
  engine::TemplateRef plainGround;  // stands in for a missing scenery

  // Both 0 until the home scene starts, so the load at the scene's creation always hands the
  // record out.
  int homeTerritory = 0;
  int currentTerritory = 0;  // the territory whose scenery is shown
  bool onHomeBase = false;   // the shown territory is the home territory

  static void Fields(engine::FieldList<TerritoryScript>& f);

  void Start() override;

  // The section as read; null before one was read.
  engine::Json Serialize() const;
  void Deserialize(const engine::Json& section);

 private:
  void ShowScenery(int territory);

  KeptSection section_;
};

}  // namespace game
