#pragma once
// The template files the generator writes under assets/templates, by module: buildings and the
// pub; troops, the Inventor, the hero and its decoy; projectiles and effects; scenery props and
// castles; and the balance holders (one per owner component).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/json.h"
#include "tools/content_gen/balance.h"
#include "tools/content_gen/inputs.h"

namespace content {

struct TemplateFile {
  std::string name;  // "buildings/Tower1" for assets/templates/buildings/Tower1.json
  engine::Json object;
};

std::vector<TemplateFile> BuildingTemplates(const Balance& balance);
std::vector<TemplateFile> UnitTemplates(const Balance& balance);
std::vector<TemplateFile> EffectTemplates(const Balance& balance);
std::vector<TemplateFile> SceneryTemplates();
std::vector<TemplateFile> BalanceTemplates(const Balance& balance, const Inputs& inputs);

// The template names of the building kinds, by TOWER_TYPES value ("buildings/Tower1", ...).
const std::vector<std::string>& BuildingTemplateNames();
// The object names of the building kinds, by TOWER_TYPES value ("Tower 1", "Teleport", ...).
const std::vector<std::string>& BuildingObjectNames();

}  // namespace content
