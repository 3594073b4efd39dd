#pragma once
// The home scene's display of the player's own leaderboard standing: his points and his position.
// Its object stays hidden until the server has sent them (SaveLoadManager.LeaderboardFromDatabase).
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/object.h"

namespace engine {
class Text;
}

namespace game {

class LeaderBoardStatsUI : public engine::Component {
 public:
  engine::Ref<engine::Text> pointsText;
  engine::Ref<engine::Text> possitionText;

  static void Fields(engine::FieldList<LeaderBoardStatsUI>& f);
};

}  // namespace game
