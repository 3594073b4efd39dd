// The registration of a new player through the home scene's panel, against the loopback server:
// the name rule with the panel's labels, the form as the server received it, the move of the
// player's files to the new name, and failed steps that leave the panel usable.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/save_load.h"
#include "game/online/registration_form.h"
#include "tests/game/online/registration_fixture.h"

namespace {

using engine::Json;
using online_test::RegistrationTest;
using testing_support::LoopbackGameServer;

std::vector<std::string> Values(const std::vector<testing_support::RecordedRequest>& requests, const char* field) {
  std::vector<std::string> values;
  for (const auto& request : requests) values.push_back(request.Field(field).value_or("<none>"));
  return values;
}

TEST_F(RegistrationTest, NamesAreCleanedCheckedAndShownOnTheButtonAndTheResultLine) {
  // Bob passes the local name rules, so it takes the server's answer to refuse him in the last
  // case.
  server.AddPlayer("Bob");
  StartHome(core_home_test::FullRecord());
  EXPECT_EQ(ButtonLabel(), Lang("regPanCheckAvail"));

  // One name typed into the panel, with what the field, the server, the result line and the button
  // must show after the press.
  struct Case {
    const char* typed;
    const char* field;   // the name as written back
    const char* sent;    // nullptr: nothing sent
    const char* result;  // language key of the result line
    const char* button;  // language key of the button label
  };
  // Cleaning comes before the length rule: "a b  " loses its trailing spaces and is too short at
  // three characters, while "Big  Boss" keeps one of its two inner spaces. The reserved name is
  // matched with its case, so " Unknown " is trimmed and refused without a request, but "unknown"
  // is put to the server.
  const Case cases[] = {
      {"ab", "ab", nullptr, "regPanNameShort", "regPanCheckAvail"},
      {"a b  ", "a b", nullptr, "regPanNameShort", "regPanCheckAvail"},
      {"Big  Boss", "Big Boss", "Big Boss", "regAvailable", "regRegister"},
      {" Unknown ", "Unknown", nullptr, "regUnavailable", "regPanCheckAvail"},
      {"unknown", "unknown", "unknown", "regAvailable", "regRegister"},
      {"../Ann", "../Ann", nullptr, "regUnavailable", "regPanCheckAvail"},  // refused by the nickname rule
      {"Bob", "Bob", "Bob", "regUnavailable", "regPanCheckAvail"},          // taken on the server
  };
  // The cases run on one panel, one after the other. "Big  Boss" leaves the button ready to
  // register, and it is the edit made by the next case that turns the following press back into a
  // check.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Drops the requests of the case before, so the list read below belongs to this press.
    server.ClearLog();
    TypeAndPress(c.typed);
    EXPECT_EQ(NameField()->text(), c.field);
    const auto checks = server.RequestsTo("/checkAvailability");
    // A null sent name expects an empty list, meaning that the name was refused before a request
    // was made.
    EXPECT_EQ(Values(checks, "newName"), c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    EXPECT_EQ(ResultLine(), Lang(c.result));
    EXPECT_EQ(ButtonLabel(), Lang(c.button));
    EXPECT_EQ(manager->registrationPossible, std::string(c.result) == "regAvailable");
  }
  // A change of the name after the check asks for a new check.
  NameField()->SetText("unknown2");
  EXPECT_EQ(ButtonLabel(), Lang("regPanCheckAvail"));
  // The Bob case left regUnavailable on this line, so the empty text shows that the edit itself
  // clears the old result.
  EXPECT_EQ(ResultLine(), "");
  EXPECT_FALSE(manager->registrationPossible);
  EXPECT_TRUE(server.RequestsTo("/newUser").empty());
}

// A record with territories of every status, a conquered one with a tower, and lists to send.
Json RecordWithTerritories() {
  Json record = core_home_test::FullRecord();
  // One tower at x 1.5 and z -3.25, values with fractions, to show that the form writes them with
  // a point and does not round them.
  Json towers = Json::array({core_home_test::TowerRecord(0, 2, 1.5, -3.25)});
  record["Map"]["territoryInfo"] =
      Json::array({core_home_test::TerritoryRecord(0, 3, "Velmara", true),
                   core_home_test::TerritoryRecord(1, 0, "Dedirirov", false),
                   core_home_test::TerritoryRecord(2, 1, "Kalvoren", false),
                   core_home_test::TerritoryRecord(3, 2, "Mirezo Tak", true, "P", towers)});
  // Without a stored version the form has to make one up from the name: this territory is expected
  // as "Kalvoren.1.1" in TerrInfo.
  record["Map"]["territoryInfo"][2].erase("TGVersion");
  // The rest of the map's 60, for sale.
  for (int n = 4; n < 60; ++n)
    record["Map"]["territoryInfo"].push_back(core_home_test::TerritoryRecord(n, 0, "Enemy" + std::to_string(n), false));
  // Taken out so that the form has to use its fallback, checked below as parts = "0".
  record["Resources"].erase("Parts");
  return record;
}

// Follows one registration from end to end: the first press checks the name, the second creates
// the account, fetches the user id, sends the record and then moves the files. The checks go
// through the requests first, then the files, then the identity held in memory.
TEST_F(RegistrationTest, RegistrationUploadsTheRecordMovesTheFilesAndSwitchesTheIdentity) {
  StartHome(RecordWithTerritories());
  ASSERT_TRUE(engine::Files::CreateDirectory(PathOf("UnknownStreamingAssets")));
  // A file inside the folder shows that the folder's content moves and that no empty one is merely
  // created under the new name.
  ASSERT_TRUE(engine::Files::WriteText(PathOf("UnknownStreamingAssets/Velmara.json"), "{}"));
  TypeAndPress("Ann");
  ASSERT_EQ(ButtonLabel(), Lang("regRegister"));
  Press();
  // The panel closes at the end of the whole chain, so this wait covers the requests and the file
  // move. On a failure the message prints the result line, which tells what the player would have
  // seen.
  ASSERT_TRUE(RunUntil([&] { return !Shown("Canvas/RegistrationPanel"); })) << ResultLine();

  const auto newUser = server.RequestsTo("/newUser");
  ASSERT_EQ(newUser.size(), 1u);
  // The userID sent here is the device's account. The id that the server assigns to the player is
  // a different value and first appears in the configure form, where it is compared with
  // ann->userID.
  EXPECT_EQ(newUser[0].fields, (testing_support::FormFields{
                                   {"newName", "Ann"}, {"userID", online_test::kAccount}, {"userEmail", "Missing"}}));
  const std::optional<LoopbackGameServer::Player> ann = server.PlayerNamed("Ann");
  ASSERT_TRUE(ann);
  EXPECT_EQ(ann->googleID, online_test::kAccount);

  const auto configure = server.RequestsTo("/configureUserHeroV1");
  ASSERT_EQ(configure.size(), 1u);
  std::vector<std::string> names;
  // Collects the names alone, in the order received, so that the comparison below fails on a
  // missing, extra or misplaced field whatever its value.
  for (const auto& [name, value] : configure[0].fields) names.push_back(name);
  const std::vector<std::string> expected = {"titaniumHold",
                                             "robotVal",
                                             "expVal",
                                             "ownedBasesVal",
                                             "hbDefendVal",
                                             "tCoinsVal",
                                             "towerUpgVal",
                                             "troopUpgVal",
                                             "useAbilityVal",
                                             "protectedBasesVal",
                                             "conqPlayerBasesVal",
                                             "ownedColoniesVal",
                                             "cCoinsVal",
                                             "conqNoLossVal",
                                             "teleportCoins",
                                             "colonyCoins",
                                             "coins",
                                             "diamonds",
                                             "titanium",
                                             "colonyTitanium",
                                             "parts",
                                             "expPoints",
                                             "warr1Level",
                                             "warr2Level",
                                             "warr3Level",
                                             "warr4Level",
                                             "dronLevel",
                                             "LevelOfArtillery",
                                             "LevelOfHealing",
                                             "TerrCounter",
                                             "TerrInfo",
                                             "TowerCounter",
                                             "TowerInfo",
                                             "queTroops",
                                             "readyTroops",
                                             "outTroops",
                                             "inProgressLeftTime",
                                             "currentDate",
                                             "maxFactoryCapacity",
                                             "maxLoadCapacity",
                                             "troopBeingUpgraded",
                                             "QuitTime",
                                             "LeftTimerOfTerrScript",
                                             "LeftTimerofBaseAttacks",
                                             "TroopUpgTotalTime",
                                             "TroopUpgStartTime",
                                             "selectedHero",
                                             "heroIsUpgrading",
                                             "HeroUpgradeStartTime",
                                             "HeroUpgradeStuff",
                                             "H0Lvl",
                                             "H0Ab1Lvl",
                                             "H0Ab2Lvl",
                                             "H0Ab3Lvl",
                                             "H1Lvl",
                                             "H1Ab1Lvl",
                                             "H1Ab2Lvl",
                                             "H1Ab3Lvl",
                                             "H2Lvl",
                                             "H2Ab1Lvl",
                                             "H2Ab2Lvl",
                                             "H2Ab3Lvl",
                                             "userID"};
  EXPECT_EQ(names, expected);
  const testing_support::RecordedRequest& form = configure[0];
  EXPECT_EQ(form.Field("coins"), "700");
  EXPECT_EQ(form.Field("parts"), "0") << "the fallback of a missing value";
  EXPECT_EQ(form.Field("robotVal"), "1.1.0.0.3");
  EXPECT_EQ(form.Field("LeftTimerOfTerrScript"), "100.5");
  EXPECT_EQ(form.Field("QuitTime"), "5/6/2024 7:08:09 AM");
  EXPECT_EQ(form.Field("heroIsUpgrading"), "False");
  EXPECT_EQ(form.Field("queTroops"), "NULL");
  // Troop lists travel as digits joined without a separator, so "001" stands for three troops.
  EXPECT_EQ(form.Field("outTroops"), "001");
  // Of the 60 territories, number 1 and numbers 4 to 59 have status 0 and are left out, which
  // leaves 0, 2 and 3.
  EXPECT_EQ(form.Field("TerrCounter"), "3");
  // A row holds number, status, owned flag, owner and version. The owner is the new nickname,
  // although the record was written by "Unknown", and the two owned territories have None as their
  // version. Each row ends with a bar, unlike the rows of the later uploads, which have bars just
  // between them.
  EXPECT_EQ(form.Field("TerrInfo"), "0,3,TRUE,Ann,None|2,1,FALSE,Ann,Kalvoren.1.1|3,2,TRUE,Ann,None|");
  EXPECT_EQ(form.Field("TowerCounter"), "1");
  // The row starts with the territory's number, then x and z; the height is not sent. The date in
  // year 1 stands for an upgrade that has not been started.
  EXPECT_EQ(form.Field("TowerInfo"), "3,1.5,-3.25,2,False,1/1/0001 12:00:00 AM,0,False,0|");
  EXPECT_EQ(form.Field("userID"), ann->userID);
  ASSERT_TRUE(server.store().StoreOf(ann->userID)) << "the server holds the record's values";
  EXPECT_EQ((*server.store().StoreOf(ann->userID))["coins"], "700");

  // The files follow the new name; the old ones are gone.
  const Json moved =
      engine::ParseJson(game::SaveLoad::Decrypt(*engine::Files::ReadText(PathOf("AnnSavedGame.dat"))).value_or(""))
          .value_or(Json());
  EXPECT_EQ(moved["PlayerNickName"], "Ann");
  // The coins show that the moved file is the player's record and not a fresh one with the new
  // name in it.
  EXPECT_EQ(moved["Resources"]["Coins"], 700);
  EXPECT_TRUE(engine::Files::Exists(PathOf("AnnSavedGameData.dat")));
  EXPECT_TRUE(engine::Files::Exists(PathOf("AnnStreamingAssets/Velmara.json")));
  EXPECT_FALSE(engine::Files::Exists(PathOf("AnnBattleHistoryLog.dat"))) << "no history, none under the new name";
  for (const char* old : {"UnknownSavedGame.dat", "UnknownSavedGameData.dat"})
    EXPECT_FALSE(engine::Files::Exists(PathOf(old))) << old;
  EXPECT_FALSE(engine::Files::DirectoryExists(PathOf("UnknownStreamingAssets")));

  // The nickname is held both by the identity object and by PlayerData, and both have to switch,
  // or later code would look for files under a name that no longer has any.
  EXPECT_EQ(identity->playerNickName, "Ann");
  EXPECT_EQ(identity->userID, ann->userID);
  EXPECT_EQ(game::PlayerData::playerNickName, "Ann");
  EXPECT_EQ(server.MultiLeaderboard(), (std::vector<std::pair<std::string, std::string>>{{ann->userID, "Ann"}}));
  EXPECT_TRUE(manager->AllowMultiplayer());
  EXPECT_FALSE(server.RequestsTo("/updateProgressHeroV1").empty()) << "one online update after the entry";
}

// Both faults are armed once, ahead of the presses, so the first press fails at the user id, the
// second gets past it and fails at the upload of the record, and the third goes through. Nothing
// clears the request log in between, so the counts add up.
TEST_F(RegistrationTest, AFailedStepReenablesTheButtonAndAPressResumesThere) {
  StartHome(core_home_test::FullRecord());
  TypeAndPress("Ann");
  // Status 200 with an empty body: the call itself succeeds, but without an id the step has to
  // count as failed.
  server.Script("/getUserID", LoopbackGameServer::Status(200, ""), 1);
  server.Script("/configureUserHeroV1", LoopbackGameServer::Status(500), 1);

  // The counts are totals after the press, not the requests of that press alone.
  struct Step {
    const char* failing;  // the path that fails at this press
    size_t getUserIDs, configures;
  };
  // After the second press getUserID stands at 2, since the first answer was of no use and the id
  // is asked for again; configure stands at 1, the failed attempt.
  for (const Step& step : {Step{"/getUserID", 1, 0}, Step{"/configureUserHeroV1", 2, 1}}) {
    SCOPED_TRACE(step.failing);
    Press();
    // The button comes back when the chain has stopped, so it serves as the signal that the step
    // has failed and the state can be read.
    ASSERT_TRUE(RunUntil([&] { return PanelButton()->interactable; }));
    EXPECT_EQ(ResultLine(), Lang("regUnavailable"));
    // The result line reads the same as for a taken name, but the label stays on register, so the
    // next press resumes the registration instead of checking the name again.
    EXPECT_EQ(ButtonLabel(), Lang("regRegister"));
    EXPECT_FALSE(NameField()->interactable) << "the server holds the name now";
    EXPECT_EQ(server.RequestsTo("/getUserID").size(), step.getUserIDs);
    EXPECT_EQ(server.RequestsTo("/configureUserHeroV1").size(), step.configures);
    // The files move after the server has accepted the record, so a failure before that leaves the
    // player whole under the old name.
    EXPECT_TRUE(engine::Files::Exists(PathOf("UnknownSavedGame.dat"))) << "nothing moved";
    EXPECT_FALSE(engine::Files::Exists(PathOf("AnnSavedGame.dat")));
    EXPECT_EQ(identity->playerNickName, "Unknown");
  }
  Press();
  ASSERT_TRUE(RunUntil([&] { return !Shown("Canvas/RegistrationPanel"); }));
  EXPECT_EQ(server.RequestsTo("/newUser").size(), 1u) << "the account is made once";
  EXPECT_TRUE(engine::Files::Exists(PathOf("AnnSavedGame.dat")));
  EXPECT_FALSE(engine::Files::Exists(PathOf("UnknownSavedGame.dat")));
}

// Two ways to stop, one after the other on the same panel: the server refuses the account for Ann,
// then an account is made for Cid but the record cannot fill the form.
TEST_F(RegistrationTest, ARefusedAccountOrAValueMissingFromTheRecordSendsNoFurther) {
  Json record = core_home_test::FullRecord();
  // Without this section the form has no source for the experience points. It does not matter for
  // Ann, whose registration ends earlier.
  record.erase("ExpManager");
  StartHome(record);
  server.AddPlayer("Ann");
  // Ann is taken, but the check is made to answer AVAILABLE once. This plays the case of a name
  // that somebody else takes between the check and the registration, so the refusal comes from
  // newUser.
  server.Script("/checkAvailability", LoopbackGameServer::Status(200, "AVAILABLE"), 1);
  TypeAndPress("Ann");
  Press();
  ASSERT_TRUE(RunUntil([&] { return PanelButton()->interactable; }));
  EXPECT_EQ(ResultLine(), Lang("regUnavailable"));
  EXPECT_EQ(ButtonLabel(), Lang("regPanCheckAvail")) << "the name must be checked again";
  // Unlike after a failure later in the chain, the server does not hold this name for the player,
  // so the field must be open for another one.
  EXPECT_TRUE(NameField()->interactable);
  EXPECT_TRUE(server.RequestsTo("/getUserID").empty());

  TypeAndPress("Cid");
  Press();
  ASSERT_TRUE(RunUntil([&] { return PanelButton()->interactable; }));
  // This single request is Cid's, as Ann's attempt ended before it. It shows that the chain got as
  // far as the id and stopped at building the form.
  EXPECT_EQ(server.RequestsTo("/getUserID").size(), 1u);
  EXPECT_TRUE(server.RequestsTo("/configureUserHeroV1").empty()) << "a missing value stops the form";
  EXPECT_EQ(ResultLine(), Lang("regUnavailable"));
  EXPECT_TRUE(engine::Files::Exists(PathOf("UnknownSavedGame.dat")));
}

// Calls Build directly, without a scene or a request, and damages one value of a full record at a
// time.
TEST_F(RegistrationTest, TheFormChecksEveryValueByItsKind) {
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
    const char* missing;  // nullptr: the form is made
  };
  // Most damaged values stop the form, as a wrong number on the server would be worse than none.
  // The titanium hold is the exception: a text there still gives a form, with "0" in its place.
  const Case cases[] = {
      {"the home territory alone", [](Json&) {}, nullptr},
      {"a whole number as text", [](Json& r) { r["Resources"]["Coins"] = "12a"; }, "coins"},
      {"a real number for a whole one", [](Json& r) { r["Resources"]["Diamonds"] = 1.5; }, "diamonds"},
      {"a troop digit outside 0 to 7", [](Json& r) { r["TroopFactory"]["outTroops"] = Json::array({8}); }, "outTroops"},
      {"a date that is none", [](Json& r) { r["TimeManager"]["QuitTime"] = "yesterday"; }, "QuitTime"},
      {"a text with a separator", [](Json& r) { r["PubManager"]["HeroUpgradeStuff"] = "a|b"; }, "HeroUpgradeStuff"},
      {"a flag as a number", [](Json& r) { r["PubManager"]["IsUpgrading"] = 1; }, "heroIsUpgrading"},
      {"a titanium hold that is no number", [](Json& r) { r["TitaniumMineManager"]["TitaniumHoldCoins"] = "x"; },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json record = core_home_test::FullRecord();
    c.change(record);
    std::string missing;
    // On failure missing receives the name of the form field, not the record's key: the flag
    // IsUpgrading is reported as heroIsUpgrading.
    const auto form = game::registration_form::Build(&record, "Ann", "1001", &missing);
    if (c.missing) {
      EXPECT_FALSE(form);
      EXPECT_EQ(missing, c.missing);
      continue;
    }
    ASSERT_TRUE(form);
    auto value = [&](const char* name) {
      for (const auto& [field, text] : *form)
        if (field == name) return text;
      return std::string("<none>");
    };
    EXPECT_EQ(value("TerrCounter"), "1");
    EXPECT_EQ(value("TerrInfo"), "0,3,TRUE,Ann,None|");
    EXPECT_EQ(value("TowerInfo"), "");
    EXPECT_EQ(value("titaniumHold"), "0");
  }
  // A null record is no error: the form shrinks to the user id, and the pointer for the missing
  // name may be null too.
  EXPECT_EQ(game::registration_form::Build(nullptr, "Ann", "1001", nullptr),
            (engine::HttpFormFields{{"userID", "1001"}}));
}

}  // namespace
