#pragma once
// The GLSL sources of the scene's three programs: lit meshes, unlit coloured geometry (lines,
// particles, sprites) and the depth-only shadow pass.
namespace app::desktop::shaders {

// Attribute slots shared by the mesh buffers and the programs.
enum Attribute { kPosition = 0, kNormal = 1, kColor = 2, kUv = 3 };

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;

}  // namespace app::desktop::shaders
