/*
 * Runs the whole content build in memory and returns paths with their bytes; only WriteFiles
 * touches the disk. Generate makes the scenes first, computes the balance once, and collects
 * templates in one list that later steps read from, so its order matters. IsGeneratedPath is the
 * separate record of which paths belong to the generator and has to be kept in step with what
 * Generate emits.
 */
#include "tools/content_gen/generator.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tools/content_gen/balance_doc.h"
#include "tools/content_gen/build_menus.h"
#include "tools/content_gen/json_layout.h"
#include "tools/content_gen/leaderboard_panel.h"
#include "tools/content_gen/map_panel.h"
#include "tools/content_gen/overview_panel.h"
#include "tools/content_gen/regions.h"
#include "tools/content_gen/scenery.h"
#include "tools/content_gen/templates.h"
#include "tools/content_gen/ui_parts.h"
#include "tools/content_gen/vector_pictures.h"

namespace content {
namespace {

// Keeps the order of the inputs, so an index here is the territory's number in the scene file
// names.
std::vector<std::string> RegionIds(const Inputs& in) {
  std::vector<std::string> ids;
  for (const TerritoryInput& t : in.territories) ids.push_back(t.region);
  return ids;
}

// The coin prices the map shows are the ones the territory records are bought at.
std::vector<long long> Prices(const std::vector<TemplateFile>& templates) {
  // Searches the finished templates rather than the inputs, so the map cannot show prices that
  // differ from the written table. It throws if the table is not in the list yet.
  for (const TemplateFile& t : templates) {
    if (t.name != "balance/TerritoryScript") continue;
    for (const engine::Json& c : t.object.at("components"))
      if (c.value("type", "") == "TerritoryScript") return c.at("territoryPrice").get<std::vector<long long>>();
  }
  throw std::runtime_error("no territory prices to show on the map");
}

}  // namespace

std::vector<GeneratedFile> Generate(const Inputs& in) {
  DefineRegionMaterials();
  std::vector<GeneratedFile> files;
  for (size_t n = 0; n < in.territories.size(); ++n) {
    const TerritoryInput& t = in.territories[n];
    // Only the territory whose index equals eventTerritory gets the base; the others get a null
    // pointer. An index outside the list leaves every scene without one.
    const EventBaseInput* eventBase = int(n) == in.eventTerritory ? &in.eventBase : nullptr;
    engine::Json scene = BuildScenery(int(n), t.region, t.seed, eventBase);
    files.push_back({"assets/scenes/Territory" + std::to_string(n) + ".json", LayoutJson(scene)});
  }
  const Balance balance = ComputeBalance(in);
  std::vector<TemplateFile> templates;
  // Takes its list by value and moves the entries out, so large JSON trees are not copied.
  auto take = [&](std::vector<TemplateFile> more) {
    for (TemplateFile& t : more) templates.push_back(std::move(t));
  };
  take(BuildingTemplates(balance));
  take(UnitTemplates(balance));
  take(EffectTemplates(balance));
  take(SceneryTemplates());
  take(BalanceTemplates(balance, in));
  templates.push_back({"battle/SendWarrObj", SendWarrObjTemplate()});
  // Must stay below the take calls, because Prices looks through the templates gathered so far.
  templates.push_back({"ui/MapPanel", MapPanelTemplate(RegionIds(in), Prices(templates))});
  templates.push_back({"ui/BuildMenu", BuildMenuTemplate()});
  templates.push_back({"ui/PlaceMenu", PlaceMenuTemplate()});
  templates.push_back({"ui/PlaceButton", PlaceButtonTemplate()});
  templates.push_back({"ui/OverviewPanel", OverviewPanelTemplate()});
  templates.push_back({"ui/LeaderboardPanel", LeaderboardPanelTemplate()});
  templates.push_back({"ui/LeaderboardStats", LeaderboardStatsTemplate()});
  files.push_back({"assets/sprites/MapPicture.png", MapPicturePng(RegionIds(in))});
  // Receives the template list after the last template has been added; a template appended below
  // this line would be invisible to it.
  for (GeneratedFile& f : VectorPictures(in.vectors, templates)) files.push_back(std::move(f));
  for (const TemplateFile& t : templates)
    files.push_back({"assets/templates/" + t.name + ".json", LayoutJson(t.object)});
  for (GeneratedFile& f : BalanceDocs(balance, in)) files.push_back(std::move(f));
  return files;
}

void WriteFiles(const std::vector<GeneratedFile>& files, const std::string& root) {
  namespace fs = std::filesystem;
  for (const GeneratedFile& f : files) {
    // f.path has to be relative: joining an absolute path would discard `root`.
    fs::path path = fs::path(root) / f.path;
    fs::create_directories(path.parent_path());
    // Binary mode prevents newline translation, so the bytes on disk equal those generated, and
    // trunc replaces an older file entirely.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(f.bytes.data(), std::streamsize(f.bytes.size()));
    // Stops at the first failure; files written before it stay on disk.
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
}

// Expects a path relative to the source root with forward slashes, as Generate writes them.
bool IsGeneratedPath(const std::string& p) {
  auto starts = [&](const char* prefix) { return p.rfind(prefix, 0) == 0; };
  // The territory prefix has no number, so a leftover scene beyond the current count still
  // matches. UI templates are listed one by one, so a new one from Generate needs its own entry
  // here.
  if (starts("assets/scenes/Territory") || starts("docs/balance/") || p == "docs/balance.md" ||
      starts("assets/sprites/") || p == "assets/templates/ui/MapPanel.json" ||
      p == "assets/templates/ui/BuildMenu.json" || p == "assets/templates/ui/PlaceMenu.json" ||
      p == "assets/templates/ui/PlaceButton.json" || p == "assets/templates/ui/OverviewPanel.json" ||
      p == "assets/templates/ui/LeaderboardPanel.json" || p == "assets/templates/ui/LeaderboardStats.json")
    return true;
  for (const char* folder : {"assets/templates/balance/", "assets/templates/buildings/", "assets/templates/effects/",
                             "assets/templates/heroes/", "assets/templates/projectiles/", "assets/templates/scenery/",
                             "assets/templates/troops/", "assets/templates/units/"})
    if (starts(folder)) return true;
  // The battle folder is shared with hand-written templates: only these are the generator's.
  for (const char* file : {"assets/templates/battle/FinishFlag.json", "assets/templates/battle/PathStartMarker.json",
                           "assets/templates/battle/SendWarrObj.json"})
    if (p == file) return true;
  return false;
}

}  // namespace content
