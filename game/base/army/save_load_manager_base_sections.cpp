// The home base's side of SaveLoadManager: its section owners, the troop factory and the pub, and
// the running troop upgrade's times, which the "TimeManager" section carries.
#include "engine/object/type_registry.h"
#include "game/base/army/troop_factory.h"
#include "game/base/army/troops_upgrades.h"
#include "game/base/pub/pub_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/section_owner_binding.h"
#include "game/core/home/time_manager.h"
#include "game/core/stores/troop_factory_section.h"

namespace game {

// These three references are listed apart from the manager's other fields; BindBaseSections later
// narrows each to its concrete type with RefAs.
void SaveLoadManager::BaseFields(engine::FieldList<SaveLoadManager>& f) {
  REDOUBT_FIELD(f, troopFactory);
  REDOUBT_FIELD(f, pubManager);
  REDOUBT_FIELD(f, troopsUpgrades);
}

// Needs the references from BaseFields, and timeManager, to be filled first: an owner that is
// absent at this moment gets no binding.
void SaveLoadManager::BindBaseSections() {
  if (troopFactory) sectionOwners[troop_factory_section::kName] = SectionOwnerOf(RefAs<TroopFactory>(troopFactory));
  if (const engine::Ref<PubManager> pub = RefAs<PubManager>(pubManager)) {
    SectionOwner owner = SectionOwnerOf(pub);
    // The pub also gets a first-save hook. The lambda holds a Ref and tests it when called, since
    // the pub may be gone by then.
    owner.firstSave = [ref = pub] {
      if (ref) ref->FirstSaveOfInfoToFile();
    };
    sectionOwners["PubManager"] = owner;
  }
  // The upgrade times stay in TroopsUpgrades; the time manager gets only accessors to them. Once
  // that object is gone, the getters give nullopt and the setters do nothing.
  if (const engine::Ref<TroopsUpgrades> troops = RefAs<TroopsUpgrades>(troopsUpgrades); troops && timeManager) {
    timeManager->troopUpgTotalTime.get = [ref = troops]() -> std::optional<float> {
      return ref ? std::optional<float>(ref->troopUpgTotalTime) : std::nullopt;
    };
    timeManager->troopUpgTotalTime.set = [ref = troops](const float& value) {
      if (ref) ref->troopUpgTotalTime = value;
    };
    timeManager->troopUpgStartTime.get = [ref = troops]() -> std::optional<engine::DateTime> {
      return ref ? std::optional<engine::DateTime>(ref->troopUpgStartTime) : std::nullopt;
    };
    timeManager->troopUpgStartTime.set = [ref = troops](const engine::DateTime& value) {
      if (ref) ref->troopUpgStartTime = value;
    };
  }
}

}  // namespace game
