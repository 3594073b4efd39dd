// The home base's side of SaveLoadManager: its section owners, the troop factory and the pub.
#include "engine/object/type_registry.h"
#include "game/base/pub_manager.h"
#include "game/base/troop_factory.h"
#include "game/core/save_load_manager.h"
#include "game/core/section_owner_binding.h"

namespace game {

void SaveLoadManager::BaseFields(engine::FieldList<SaveLoadManager>& f) {
  REDOUBT_FIELD(f, troopFactory);
  REDOUBT_FIELD(f, pubManager);
}

void SaveLoadManager::BindBaseSections() {
  if (troopFactory) sectionOwners["TroopFactory"] = SectionOwnerOf(troopFactory);
  if (pubManager) {
    SectionOwner owner = SectionOwnerOf(pubManager);
    owner.firstSave = [ref = pubManager] {
      if (ref) ref->FirstSaveOfInfoToFile();
    };
    sectionOwners["PubManager"] = owner;
  }
}

}  // namespace game
