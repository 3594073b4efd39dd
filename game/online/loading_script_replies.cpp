// The loading scene's handling of the start-up upload's reply and the lost-territory rewrite of
// the saved record, before the home scene loads.
//
// The reply: "TRUE" | "server time,protection start" | loss log..., or "FALSE" | server time |
// loss log.... The losses are written into the record; their number goes to "LostOwningTerr" and a
// colony loss to "LostOwningColl" (the home scene shows its banner). The coins are charged by the
// home scene's first loss log, which lists these losses again.
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/clock.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/core/loading/loading_script.h"
#include "game/core/stores/map_section.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/player_files.h"
#include "game/core/stores/save_load.h"
#include "game/core/stores/save_sections.h"
#include "game/net/server_reply.h"
#include "game/online/user_info_holder.h"

namespace game {

namespace {

// The rewrite of both callers; `needsMap`: a record without the map's list writes nothing.
bool RewriteLostTerritories(const std::map<int, std::string>& lostMap, bool needsMap, const std::string& nickname,
                            const std::string& email) {
  std::optional<engine::Json> record = SaveLoad::Load();
  if (!record) return false;
  const engine::Json* section = map_section::In(*record);
  const engine::Json* found = section ? map_section::Territories(*section) : nullptr;
  if (!found && needsMap) {
    engine::LogWarning("TQhBSXtPOX - The saved record has no territory list; the lost territories are not written.");
    return false;
  }
  engine::Json list = found ? *found : engine::Json::array();
  for (const auto& [territory, holder] : lostMap) {
    if (territory < 0 || size_t(territory) >= list.size() || !list[size_t(territory)].is_object()) continue;
    // The player's own territories read "P".
    list[size_t(territory)]["owner"] = holder == nickname ? "P" : holder;
    list[size_t(territory)]["status"] = int(TerritoryStatus::TakenByPlayer);
  }
  for (engine::Json& entry : list)
    if (entry.is_object() && map_section::Read(entry).status == int(TerritoryStatus::TakenByPlayer))
      entry["towers"] = engine::Json::array();

  engine::Json updated = save_sections::InSaveOrder(*record, email);
  updated[map_section::kName] = map_section::WithTerritories(std::move(list));
  const std::string cipherText = SaveLoad::Encrypt(engine::DumpJson(updated));
  return !cipherText.empty() &&
         engine::Files::WriteText(PlayerFiles::PathForCurrentPlayer(PlayerFiles::kSavedGame), cipherText);
}

}  // namespace

void LoadingScript::PointLostTerr(std::string_view reply) {
  const std::vector<std::string> items =
      ServerReply::Split(reply, ServerReply::kItemSeparator).value_or(std::vector<std::string>{});
  UserInfoHolder* identity = dynamic_cast<UserInfoHolder*>(Identity());
  const std::string_view status = ServerReply::At(items, 0);
  const std::vector<std::string> times =
      ServerReply::Split(ServerReply::At(items, 1), ServerReply::kFieldSeparator).value_or(std::vector<std::string>{});
  std::optional<engine::DateTime> serverTime, protectionStart;
  if (items.size() >= 2 && status == "TRUE" && times.size() == 2) {
    serverTime = engine::DateTime::Parse(times[0]);
    protectionStart = engine::DateTime::Parse(times[1]);
  } else if (items.size() >= 2 && status == "FALSE") {
    serverTime = engine::DateTime::Parse(items[1]);
    protectionStart = engine::DateTime::MinValue();
  }
  if (identity && serverTime && protectionStart) {
    identity->serverTime = *serverTime;
    identity->userProtectionStart = *protectionStart;
    identity->userTime = engine::Clock::Now();
    identity->serverDateSet = true;
  }

  std::map<int, std::string> lostMap;
  for (size_t i = 2; i < items.size(); ++i) {
    if (items[i] == "LostColonies") {
      PlayerData::SetInt(player_data_keys::kLostOwningColl, 1);
    } else if (items[i] == "LostTerritory" && i + 2 < items.size()) {
      const std::string& index = items[i + 1];
      int territory = -1;
      auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), territory);
      if (error == std::errc() && end == index.data() + index.size()) lostMap.emplace(territory, items[i + 2]);
      i += 2;
    }
  }
  PlayerData::SetInt(player_data_keys::kLostOwningTerr, int(lostMap.size()));
  UpdateOwnerInternal(lostMap);
}

bool LoadingScript::UpdateOwnerInternal(const std::map<int, std::string>& lostMap) {
  return RewriteLostTerritories(lostMap, true, multiName, multiEmail);
}

bool LoadingScript::LostTerrOverwriter(const std::map<int, std::string>& lostMap) {
  return RewriteLostTerritories(lostMap, false, multiName, multiEmail);
}

}  // namespace game
