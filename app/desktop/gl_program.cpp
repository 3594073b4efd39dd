/*
 * Compiles a vertex and a fragment shader, links them into one program and writes that program's
 * uniforms by name. Build comes first and reports the first step that failed; Use then makes the
 * program current. The setters pass through Location to glUniform calls, which write to whichever
 * program is current, so Use has to come before them.
 */
#include "app/desktop/gl_program.h"

#include <epoxy/gl.h>

namespace app::desktop {
namespace {

// The shader name is stored in `shader` before compiling, so the caller can delete it on failure
// too.
std::optional<std::string> Compile(GLenum kind, const char* source, GLuint& shader) {
  shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return std::nullopt;
  char log[2048] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  return std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

std::optional<std::string> GlProgram::Build(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = 0, fs = 0;
  std::optional<std::string> error = Compile(GL_VERTEX_SHADER, vertexSource, vs);
  if (!error) error = Compile(GL_FRAGMENT_SHADER, fragmentSource, fs);
  if (!error) {
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(program_, sizeof log, nullptr, log);
      error = std::string("link: ") + log;
    }
  }
  // Deleting an attached shader only marks it; GL keeps it until the program goes. `fs` is still 0
  // when the vertex shader failed.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  return error;
}

void GlProgram::Use() const { glUseProgram(program_); }

// A name the program lacks is cached as -1, which glUniform calls silently ignore, so GL is asked
// once per name.
int GlProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  int location = glGetUniformLocation(program_, name);
  locations_.emplace(name, location);
  return location;
}

void GlProgram::Set(const char* name, const engine::Matrix4x4& m) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, m.data());
}

void GlProgram::Set3x3(const char* name, const engine::Matrix4x4& m) {
  float n[9];
  // GL expects columns one after another: row 1 of column 2 lands in n[7].
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) n[col * 3 + row] = m.at(row, col);
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, n);
}

void GlProgram::Set(const char* name, engine::Vector2 v) { glUniform2f(Location(name), v.x, v.y); }
void GlProgram::Set(const char* name, engine::Vector3 v) { glUniform3f(Location(name), v.x, v.y, v.z); }
void GlProgram::Set(const char* name, engine::Color c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
void GlProgram::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void GlProgram::Set(const char* name, int v) { glUniform1i(Location(name), v); }

}  // namespace app::desktop
