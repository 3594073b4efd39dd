#pragma once
// A game server with one player, Ann, who holds a copy of the game state; requests go straight to
// Server::Answer, and the saved-data reply is read back through the game's own rebuild.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/services/date_time.h"
#include "engine/services/json.h"
#include "game/online/saved_data_rebuild.h"
#include "tools/game_server/server.h"

namespace server_test {

inline game_server::Request Form(const std::string& path, game_server::FormFields fields) {
  return game_server::Request{"POST", path, "application/x-www-form-urlencoded", "", std::move(fields)};
}

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ann = server.accounts().AddPlayer("Ann");
    bob = server.accounts().AddPlayer("Bob");
    server.store().SetStore(ann, game_server::PlayerStore::Defaults());
    server.store().SetStore(bob, game_server::PlayerStore::Defaults());
    server.SetClock(engine::DateTime(2026, 12, 20, 15, 0, 0));
  }

  // An upload of Ann's: every list "NULL" unless given.
  game_server::Reply Upload(const std::map<std::string, std::string>& lists,
                            const std::string& path = "/updateProgressHeroV1") {
    game_server::FormFields fields;
    for (const char* field : {"Resources", "WarriorManager", "AchievManager", "TroopFactory", "TimeManager",
                              "PubManager", "Territories", "TowersDelete", "TowersWrite", "TowersUpdate"}) {
      auto it = lists.find(field);
      fields.emplace_back(field, it == lists.end() ? "NULL" : it->second);
    }
    fields.emplace_back("userID", ann);
    fields.emplace_back(path == "/updateProgressHeroV1" ? "multiName" : "userName", "Ann");
    return server.Answer(Form(path, fields));
  }
  std::string Post(const std::string& path, game_server::FormFields fields) {
    const game_server::Reply reply = server.Answer(Form(path, std::move(fields)));
    EXPECT_EQ(reply.status, 200) << path << ": " << reply.body;
    return reply.body;
  }
  std::string SavedDataReply() { return Post("/getSavedDataHeroV1", {{"userID", ann}, {"multiName", "Ann"}}); }
  // Ann's copy as the game rebuilds it from the saved-data reply.
  engine::Json Downloaded() {
    static const std::vector<std::string> names = [] {
      std::vector<std::string> n;
      for (int i = 0; i < 60; ++i) n.push_back("Enemy" + std::to_string(i));
      return n;
    }();
    game::saved_data::RebuildContext context{&names, "Ann", "ann@example.org", true};
    std::string error;
    const std::optional<game::saved_data::Rebuilt> rebuilt =
        game::saved_data::Rebuild(SavedDataReply(), context, &error);
    EXPECT_TRUE(rebuilt) << error;
    return rebuilt ? rebuilt->record : engine::Json();
  }

  game_server::Server server;
  std::string ann, bob;
};

}  // namespace server_test
