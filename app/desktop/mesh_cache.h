#pragma once
// GPU copies of the engine's meshes. Built-in primitives and terrain meshes are uploaded once;
// meshes the game edits are checked by content each frame and uploaded again when they changed.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/mesh.h"

namespace app::desktop {

struct GpuMesh {
  unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
  int indexCount = 0;
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The mesh ready to draw, or nullptr for an empty or broken one (reported once).
  // `colors` gives one colour per vertex (white when null). A mesh marked `fixed` never changes
  // while it lives.
  const GpuMesh* Get(const engine::Mesh& mesh, const std::vector<engine::Color>* colors = nullptr, bool fixed = false);
  // Frees the copy of a mesh that is about to go away.
  void Forget(const engine::Mesh* mesh);
  // Frees the copies of meshes not drawn for a while; call once per frame.
  void EndFrame();

 private:
  struct Entry {
    GpuMesh gpu;
    uint64_t hash = 0;
    uint64_t checkedFrame = 0, usedFrame = 0;
    bool broken = false;
  };
  void Upload(Entry& e, const engine::Mesh& mesh, const std::vector<engine::Color>* colors);
  static void Free(GpuMesh& m);

  std::unordered_map<const engine::Mesh*, Entry> entries_;
  uint64_t frame_ = 1;
};

}  // namespace app::desktop
