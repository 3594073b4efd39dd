// The relayed defence replays of the progress reply: each is written as a "Defense" replay file
// named by its start on the device clock, entered in the battle history and told by a banner;
// "/removeFile" follows once the part has been read. Replays that do not read are skipped.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/date_time.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "game/net/game_server.h"
#include "tests/game/online_replies/replies_fixture.h"

namespace {

// Hands progress reply parts to the home's replay handler and checks the outcome in four places:
// the replay files, the battle history, the banners and the removal request at the test server.
// Part builds one replay entry, and several entries are joined with "|". The device clock is set
// two hours behind the server's, so every start time in a part is two hours later than the one in
// the file name and the history.
const std::string kRemoveFile(game::GameServer::kRemoveFile);
// An object with a "LogInfos" list, which the handler accepts. Its "Date" already is the device
// time for a server start of 14:15:09.
constexpr const char* kReplay = R"({"Date":"3/5/2020 12:15:09 PM","Terrain":7,"Win":true,"LogInfos":[]})";

class DefenceReplayTest : public replies_test::RepliesTest {
 protected:
  // The handler shifts by the difference of the two clocks: 16:00 less 14:00 is two hours, so
  // 14:15:09 on the server becomes 12:15:09 PM here.
  void StartHomeTwoHoursBehind() {
    StartOnlineHome({});
    identity->serverTime = engine::DateTime(2020, 3, 5, 16, 0, 0);
    identity->userTime = engine::DateTime(2020, 3, 5, 14, 0, 0);
  }
  // The five fields are the replay text, the kind of fight, the start on the server's clock, the
  // attacker and whether the defence was won.
  static std::string Part(const std::string& replay, const std::string& type, const std::string& start,
                          const std::string& attacker, const std::string& won) {
    return "Replay|" + replay + ";" + type + ";" + start + ";" + attacker + ";" + won;
  }
  // The history is saved under the nickname "Unknown" here. A missing file reads as an empty
  // object.
  engine::Json History() {
    return engine::ReadJsonFile(PathOf("UnknownBattleHistoryLog.dat"), nullptr).value_or(engine::Json::object());
  }
};

TEST_F(DefenceReplayTest, AReplayIsStoredOnTheDeviceClockEnteredInTheHistoryAndRemovedFromTheServer) {
  StartHomeTwoHoursBehind();
  // The mixed case of "tRuE" shows that the result is read without regard to case.
  manager->FigthReplayHandler(Part(kReplay, "BA", "2020-03-05-14-15-09", "Bob", "tRuE") + "|" +
                              Part(kReplay, "CA", "2020-03-05-15-00-00", "Eve", "False"));
  FinishRequests();

  EXPECT_EQ(engine::Files::ReadText(PathOf("Defense_2020-03-05-12-15-09-PM.dat")).value_or(""), kReplay);
  // Both entries carry the same replay text, so this name can only come from the start field:
  // 15:00:00 less two hours, and not the 12:15:09 in the text's "Date".
  EXPECT_TRUE(engine::Files::Exists(PathOf("Defense_2020-03-05-01-00-00-PM.dat")));
  const engine::Json history = History();
  ASSERT_EQ(history["Defense"].size(), 2u);
  // The kind is turned round to the defender's view: the attacker's "CA" is stored as "BD", and
  // "BA" as "CD". Eve's entry was handled last and therefore stands first.
  EXPECT_EQ(history["Defense"][0],
            engine::ParseJson(R"({"Date":"3/5/2020 1:00:00 PM","Win":false,"Enemy":"Eve","TypeOfFight":"BD",)"
                              R"("ReplayPossibility":true})")
                .value());
  EXPECT_EQ(history["Defense"][1]["Date"], "3/5/2020 12:15:09 PM");
  EXPECT_EQ(history["Defense"][1]["Win"], true);
  EXPECT_EQ(history["Defense"][1]["TypeOfFight"], "CD") << "a take-back of a territory he had taken";
  EXPECT_EQ(history["Attack"], engine::Json::array());
  EXPECT_EQ(Banners(), (std::vector<std::string>{"Defeated", "Defended"}));

  const auto removals = server.RequestsTo(kRemoveFile);
  // One request covers the whole part, however many replays it held.
  ASSERT_EQ(removals.size(), 1u);
  EXPECT_EQ(removals[0].Field("userID"), "42");

  // Relayed again (the removal failed): nothing new.
  server.ClearLog();
  // The start and attacker match a line already in the history, so no line is added. The removal
  // is still asked for again, or the server would go on relaying the replay.
  manager->FigthReplayHandler(Part(kReplay, "BA", "2020-03-05-14-15-09", "Bob", "True"));
  FinishRequests();
  EXPECT_EQ(History()["Defense"].size(), 2u);
  EXPECT_EQ(server.RequestsTo(kRemoveFile).size(), 1u);
}

// Two attacks on him that started in the same second, and a third in the second the second one
// moved to: none replaces another's file, and all three relayed again add nothing.
TEST_F(DefenceReplayTest, DefencesStartedInOneSecondKeepTheirOwnFiles) {
  StartHomeTwoHoursBehind();
  // The three texts differ in "Terrain", so a file overwritten by another replay would show in the
  // comparison.
  const std::string eve = R"({"Date":"3/5/2020 12:15:09 PM","Terrain":8,"Win":false,"LogInfos":[]})";
  const std::string ann = R"({"Date":"3/5/2020 12:15:10 PM","Terrain":9,"Win":true,"LogInfos":[]})";
  const std::string part = Part(kReplay, "CA", "2020-03-05-14-15-09", "Bob", "True") + "|" +
                           Part(eve, "CA", "2020-03-05-14-15-09", "Eve", "False") + "|" +
                           Part(ann, "CA", "2020-03-05-14-15-10", "Ann", "True");
  manager->FigthReplayHandler(part);
  // The second pass has to recognise Eve and Ann although their stored times were moved by a
  // second; comparing the plain start alone would add them again.
  manager->FigthReplayHandler(part);
  FinishRequests();

  // Bob takes 12:15:09. Eve started in the same second and moves to :10, which is Ann's own
  // second, so Ann moves to :11. The texts are stored unchanged, so Eve's "Date" still says :09.
  const std::pair<const char*, std::string> files[] = {{"Defense_2020-03-05-12-15-09-PM.dat", kReplay},
                                                       {"Defense_2020-03-05-12-15-10-PM.dat", eve},
                                                       {"Defense_2020-03-05-12-15-11-PM.dat", ann}};
  for (const auto& [file, text] : files) EXPECT_EQ(engine::Files::ReadText(PathOf(file)).value_or(""), text) << file;
  const engine::Json history = History();
  ASSERT_EQ(history["Defense"].size(), 3u);
  // The history shows the moved times too, so that each line leads to its own file.
  const std::pair<const char*, const char*> lines[] = {
      {"3/5/2020 12:15:11 PM", "Ann"}, {"3/5/2020 12:15:10 PM", "Eve"}, {"3/5/2020 12:15:09 PM", "Bob"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(history["Defense"][i]["Date"], lines[i].first) << i;
    EXPECT_EQ(history["Defense"][i]["Enemy"], lines[i].second) << i;
  }
}

TEST_F(DefenceReplayTest, ShortPartsSendNothingAndAPartWithoutReplaysStillAsksForTheRemoval) {
  StartHomeTwoHoursBehind();
  // Ten characters are too few to count as a part, so not even the removal is sent; the eleven
  // characters further down are enough for it.
  manager->FigthReplayHandler("0123456789");
  FinishRequests();
  EXPECT_TRUE(server.RequestsTo(kRemoveFile).empty());
  EXPECT_FALSE(engine::Files::Exists(PathOf("UnknownBattleHistoryLog.dat")));

  manager->FigthReplayHandler("01234567890");
  FinishRequests();
  EXPECT_EQ(server.RequestsTo(kRemoveFile).size(), 1u);
  EXPECT_FALSE(engine::Files::Exists(PathOf("UnknownBattleHistoryLog.dat")));
}

TEST_F(DefenceReplayTest, ReplaysThatDoNotReadAreSkipped) {
  // Valid JSON with a "LogInfos" list, so its size is the only reason to skip it: the padding
  // alone is 2 MB and the rest takes it over.
  const std::string big = std::string(R"({"LogInfos":[],"pad":")") + std::string(2 * 1024 * 1024, 'x') + "\"}";
  struct Case {
    std::string part;
    const char* why;
  };
  // Each case breaks one thing in an entry that would otherwise be accepted, so a skip can be put
  // down to that one fault.
  for (const Case& c : {Case{Part("not a replay", "BA", "2020-03-05-14-15-09", "Bob", "True"), "not JSON"},
                        Case{Part("[1,2]", "BA", "2020-03-05-14-15-09", "Bob", "True"), "not an object"},
                        Case{Part(R"({"Date":"x"})", "BA", "2020-03-05-14-15-09", "Bob", "True"), "no events"},
                        Case{Part(big, "BA", "2020-03-05-14-15-09", "Bob", "True"), "over 2 MB"},
                        Case{Part(kReplay, "BA", "2020-3-5-14-15-09", "Bob", "True"), "time of another form"},
                        Case{Part(kReplay, "BA", "2020-03-05-14-15-09/../x", "Bob", "True"), "time with a path"},
                        Case{Part(kReplay, "BA", "2020-03-05-14-15-09", "Bob", "maybe"), "no result"},
                        Case{"Replay|" + std::string(kReplay) + ";BA;2020-03-05-14-15-09;Bob", "four fields"}}) {
    SCOPED_TRACE(c.why);
    StartHomeTwoHoursBehind();
    manager->FigthReplayHandler(c.part);
    FinishRequests();
    EXPECT_FALSE(engine::Files::Exists(PathOf("UnknownBattleHistoryLog.dat")));
    // Looks for any defence file and not for one name, so a replay stored under a shifted or odd
    // time would be noticed as well.
    EXPECT_EQ(engine::Files::ListFiles(dataPath, "Defense_*"), std::vector<std::string>{});
    EXPECT_TRUE(Banners().empty());
    // The removal is sent although the replay was skipped; otherwise the server would relay the
    // same unreadable entry with every reply.
    EXPECT_EQ(server.RequestsTo(kRemoveFile).size(), 1u);
    Restart();
    engine::Http::SetBaseUrl(server.baseUrl());
    // Every case expects exactly one removal, so the requests of the previous round must not be
    // counted.
    server.ClearLog();
  }
}

}  // namespace
