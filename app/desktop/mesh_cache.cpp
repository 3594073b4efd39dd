/*
 * Keeps one vertex array with its buffers per mesh, keyed by the mesh's address. Get uploads a
 * mesh on first sight and again when its content hash changes, stamping the entry with the current
 * frame. EndFrame advances that frame counter and frees entries whose stamp is too old. Freeing
 * calls GL, so the context must still be current when the cache is destroyed.
 */
#include "app/desktop/mesh_cache.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstring>

#include "app/desktop/shaders.h"
#include "engine/services/log.h"

namespace app::desktop {
namespace {

// Frames a mesh may go undrawn before its copy is freed.
constexpr uint64_t kKeepFrames = 120;

// Interleaved layout of 48 bytes: position at 0, normal at 12, uv at 24, colour at 32. The
// attribute setup in Upload reads these offsets from the struct.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

// 64-bit FNV-1a; passing the previous result as `h` chains several arrays into one hash.
uint64_t Fnv(uint64_t h, const void* data, size_t bytes) {
  auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

uint64_t ContentHash(const engine::Mesh& m, const std::vector<engine::Color>* colors) {
  uint64_t h = 14695981039346656037ull;
  h = Fnv(h, m.vertices.data(), m.vertices.size() * sizeof(engine::Vector3));
  h = Fnv(h, m.normals.data(), m.normals.size() * sizeof(engine::Vector3));
  h = Fnv(h, m.uv.data(), m.uv.size() * sizeof(engine::Vector2));
  h = Fnv(h, m.triangles.data(), m.triangles.size() * sizeof(int));
  if (colors) h = Fnv(h, colors->data(), colors->size() * sizeof(engine::Color));
  return h;
}

}  // namespace

MeshCache::~MeshCache() {
  for (auto& [mesh, e] : entries_) Free(e.gpu);
}

void MeshCache::Free(GpuMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vertexBuffer) glDeleteBuffers(1, &m.vertexBuffer);
  if (m.indexBuffer) glDeleteBuffers(1, &m.indexBuffer);
  // Zeroed names make a second Free harmless and tell Upload to create new objects.
  m = GpuMesh{};
}

const GpuMesh* MeshCache::Get(const engine::Mesh& mesh, const std::vector<engine::Color>* colors, bool fixed) {
  auto [it, isNew] = entries_.try_emplace(&mesh);
  Entry& e = it->second;
  e.usedFrame = frame_;
  // A mesh that is not fixed is hashed at most once per frame, however often it is drawn; a fixed
  // one only when its entry is new.
  if (isNew || (!fixed && e.checkedFrame != frame_)) {
    uint64_t hash = ContentHash(mesh, colors);
    if (isNew || hash != e.hash) {
      // Stored even if the upload then rejects the mesh, so a broken mesh is warned about again
      // only after its content changes.
      e.hash = hash;
      Upload(e, mesh, colors);
    }
    e.checkedFrame = frame_;
  }
  return e.broken || e.gpu.indexCount == 0 ? nullptr : &e.gpu;
}

void MeshCache::Upload(Entry& e, const engine::Mesh& source, const std::vector<engine::Color>* colors) {
  std::string why;
  e.broken = !source.IsValid(&why) || (colors && colors->size() != source.vertices.size());
  if (e.broken) {
    engine::LogWarning("The mesh \"" + source.name + "\" is not drawn: " + (why.empty() ? "bad colours" : why));
    Free(e.gpu);
    return;
  }
  const engine::Mesh* mesh = &source;
  // Normals are computed on a copy, as the caller's mesh is const. The copy is declared out here
  // because `mesh` may point to it until the end of the method.
  engine::Mesh withNormals;
  if (source.normals.empty() && !source.vertices.empty()) {
    withNormals = source;
    withNormals.RecalculateNormals();
    mesh = &withNormals;
  }

  std::vector<Vertex> vertices(mesh->vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vertex& v = vertices[i];
    const engine::Vector3& p = mesh->vertices[i];
    engine::Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : engine::Vector3::up();
    engine::Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : engine::Vector2();
    engine::Color c = colors ? (*colors)[i] : engine::Color::white();
    v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
  }

  // A later upload refills the existing buffers, so the names stay the same.
  if (!e.gpu.vao) {
    glGenVertexArrays(1, &e.gpu.vao);
    glGenBuffers(1, &e.gpu.vertexBuffer);
    glGenBuffers(1, &e.gpu.indexBuffer);
  }
  glBindVertexArray(e.gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  auto attribute = [](GLuint slot, GLint count, size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, count, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
  };
  attribute(shaders::kPosition, 3, offsetof(Vertex, position));
  attribute(shaders::kNormal, 3, offsetof(Vertex, normal));
  attribute(shaders::kUv, 2, offsetof(Vertex, uv));
  attribute(shaders::kColor, 4, offsetof(Vertex, color));
  // The vertex array records this binding, so it must be bound here and unbound only afterwards.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->triangles.size() * sizeof(int)), mesh->triangles.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  e.gpu.indexCount = int(mesh->triangles.size());
}

// Needed before a mesh dies: another one allocated at the same address would find the old entry
// and, if fixed, be drawn with the old geometry.
void MeshCache::Forget(const engine::Mesh* mesh) {
  if (auto it = entries_.find(mesh); it != entries_.end()) {
    Free(it->second.gpu);
    entries_.erase(it);
  }
}

void MeshCache::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A mesh last used in frame 10 is freed at the end of frame 131, when the difference first
    // exceeds 120. usedFrame is never ahead of frame_, so the unsigned subtraction cannot wrap.
    if (frame_ - it->second.usedFrame > kKeepFrames) {
      Free(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace app::desktop
