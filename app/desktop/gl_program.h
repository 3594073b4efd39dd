#pragma once
// A linked GLSL program and its uniforms by name.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"

namespace app::desktop {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; returns the compiler's or linker's message on failure.
  std::optional<std::string> Build(const char* vertexSource, const char* fragmentSource);
  void Use() const;
  unsigned id() const { return program_; }

  void Set(const char* name, const engine::Matrix4x4& m);
  // The upper-left 3 x 3 part of m.
  void Set3x3(const char* name, const engine::Matrix4x4& m);
  void Set(const char* name, engine::Vector2 v);
  void Set(const char* name, engine::Vector3 v);
  void Set(const char* name, engine::Color c);
  void Set(const char* name, float v);
  void Set(const char* name, int v);

 private:
  int Location(const char* name);
  unsigned program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace app::desktop
