/*
 * Turns the input folders into one Inputs value, throwing at the first absent or malformed thing.
 * ReadInputs parses territories.json and picks its fields out through At, then adds the balance
 * JSON and the picture sources. The balance stays as parsed, so its keys are checked only when
 * they are read through At, Number or Numbers.
 */
#include "tools/content_gen/inputs.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {
namespace {

// Binary mode keeps the bytes as they are on disk, without line-end translation.
std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

engine::Json ReadJson(const std::string& file) {
  std::string error;
  auto j = engine::ParseJson(ReadText(file), &error);
  if (!j) throw std::runtime_error(file + ": " + error);
  return *j;
}

// Drops the height: [8, 0, -4] becomes x = 8, z = -4.
P2 Point(const engine::Json& j) {
  if (!j.is_array() || j.size() != 3) throw std::runtime_error("a point must be [x, y, z]");
  return {j[0].get<double>(), j[2].get<double>()};
}

}  // namespace

// The result refers into j, so j must outlive it. The check comes first because operator[] on a
// const object has no defined result for a missing key.
const engine::Json& At(const engine::Json& j, const std::string& key) {
  if (!j.is_object() || !j.contains(key)) throw std::runtime_error("input key \"" + key + "\" is missing");
  return j[key];
}

double Number(const engine::Json& j, const std::string& key) {
  const engine::Json& v = At(j, key);
  if (!v.is_number()) throw std::runtime_error("input key \"" + key + "\" must be a number");
  return v.get<double>();
}

std::vector<double> Numbers(const engine::Json& j, const std::string& key) {
  const engine::Json& v = At(j, key);
  if (!v.is_array()) throw std::runtime_error("input key \"" + key + "\" must be a list of numbers");
  std::vector<double> out;
  for (const auto& e : v) out.push_back(e.get<double>());
  return out;
}

namespace {

// Keys use forward slashes on every platform, and the map sorts them, so the order in which the
// directory is walked does not matter.
VectorSources ReadVectorSources(const std::string& folder) {
  namespace fs = std::filesystem;
  VectorSources v;
  v.pictures = ReadJson(folder + "/pictures.json");
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".svg")
      v.svgs[fs::relative(e.path(), folder).generic_string()] = ReadText(e.path().string());
  return v;
}

}  // namespace

Inputs ReadInputs(const std::string& folder, const std::string& vectorsFolder) {
  Inputs in;
  engine::Json t = ReadJson(folder + "/territories.json");
  // The seed is read straight as uint64_t; going through a double would round large values above
  // 2^53.
  for (const auto& e : At(t, "territories"))
    in.territories.push_back(
        {At(e, "enemy").get<std::string>(), At(e, "region").get<std::string>(), At(e, "seed").get<uint64_t>()});
  const engine::Json& eb = At(t, "eventBase");
  in.eventTerritory = At(eb, "territory").get<int>();
  for (const auto& p : At(eb, "towerPositions")) in.eventBase.towerPositions.push_back(Point(p));
  in.eventBase.gatheringPoint = Point(At(eb, "gatheringPoint"));
  in.eventBase.gatheringRadius = Number(eb, "gatheringRadius");
  const engine::Json& u = At(t, "unlocks");
  in.unlocks.towerSlots = At(u, "towerSlots").get<std::vector<int>>();
  in.unlocks.droneTerritory = At(u, "droneTerritory").get<int>();
  in.unlocks.heroTerritories = At(u, "heroTerritories").get<std::vector<int>>();
  in.balance = ReadJson(folder + "/balance.json");
  in.vectors = ReadVectorSources(vectorsFolder);
  return in;
}

}  // namespace content
