#pragma once
// The project's table of layer names (32 slots), read from assets/project.json.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Layers {
 public:
  // Reads {"layers": ["Default", ...]} from the file; missing slots keep the built-in names.
  static bool Load(const std::string& projectFile);
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);
  // A mask with the bits of the named layers.
  static int GetMask(std::initializer_list<std::string_view> names);
  static void ResetForTests();
};

}  // namespace engine
