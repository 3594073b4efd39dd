// The typed records of the "warriorManager" and "TroopFactory" sections write back, byte for byte,
// the sections they read, so a save goes on writing the bytes it always wrote.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/services/json.h"
#include "game/core/stores/troop_factory_section.h"
#include "game/core/stores/warrior_manager_section.h"

namespace {

using engine::Json;

// Sends saved sections through their typed records and compares what comes out with the text that
// went in. Each helper makes one round trip: one fills a Levels object that Read takes by
// reference, the other passes Read's result straight to Write. The table test parses a text, runs
// the helper and dumps the result, so key order and number form count as much as the values.
Json WarriorManagerAgain(const Json& saved) {
  game::warrior_manager_section::Levels levels;
  game::warrior_manager_section::Read(saved, levels);
  return game::warrior_manager_section::Write(levels);
}

Json TroopFactoryAgain(const Json& saved) {
  return game::troop_factory_section::Write(game::troop_factory_section::Read(saved));
}

TEST(SectionRecordsTest, ASavedSectionIsWrittenBackByteForByte) {
  struct Case {
    const char* what;
    std::function<Json(const Json&)> readAndWrite;
    const char* saved;
  };
  // The number forms are chosen with care: a time left of 4 must not come back as 4.0, and
  // 0.30000001192092896, the float 0.3 widened to a double, must keep all its digits. The last row
  // has a text and a fraction among the troop kinds, which must survive too.
  const Case cases[] = {
      {"troop levels", WarriorManagerAgain,
       R"({"levelOfTroop1":3,"levelOfTroop2":0,"levelOfTroop3":12,"levelOfTroop4":1,"levelOfDron":2})"},
      {"production under way", TroopFactoryAgain,
       R"({"queueTroops":[5,1],"readyTroops":[0],"outTroops":[6,6],"inProgressTroopLeftTime":4.5,)"
       R"("currentDate":1717243200,"maxFactoryCapacity":30,"maxLoadCapacity":20,"TroopBeingUpgraded":0})"},
      {"a float's time left, an upgrade running, nothing queued", TroopFactoryAgain,
       R"({"queueTroops":[],"readyTroops":[],"outTroops":[],"inProgressTroopLeftTime":0.30000001192092896,)"
       R"("currentDate":1766846000,"maxFactoryCapacity":55,"maxLoadCapacity":40,"TroopBeingUpgraded":3})"},
      {"kinds the owners refuse stay as saved", TroopFactoryAgain,
       R"({"queueTroops":[7,-3],"readyTroops":[300,"x",1.6],"outTroops":[2],"inProgressTroopLeftTime":4,)"
       R"("currentDate":1717243200,"maxFactoryCapacity":30,"maxLoadCapacity":20,"TroopBeingUpgraded":0})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(engine::DumpJson(c.readAndWrite(Json::parse(c.saved))), c.saved);
  }
}

}  // namespace
