/*
 * Lays out a value by trying the one-line form first and opening it up only where that is too
 * wide. LayoutJson starts Write at column 0, and Write calls itself for nested values, passing
 * down the indent and the width of a key already on the line.
 */
#include <nlohmann/json.hpp>

#include "tools/content_gen/json_layout.h"

namespace content {
namespace {

// Counted in bytes; the comma after a nested value is not included.
constexpr size_t kWidth = 118;

bool IsScalar(const engine::Json& v) { return !v.is_object() && !v.is_array(); }

// The one-line form, {"a": 1, "b": [1, 2]}: the engine's compact text with a blank after every
// comma and colon that stands outside a text.
std::string Inline(const engine::Json& v) {
  const std::string compact = engine::DumpJson(v);
  std::string out;
  out.reserve(compact.size() + compact.size() / 4);
  bool inText = false, escaped = false;
  for (char c : compact) {
    out += c;
    if (inText) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == ',' || c == ':') {
      out += ' ';
    }
  }
  return out;
}

// The caller has already written the indent and key. With indent 2 and a 5-byte key, a value of up
// to 111 bytes stays on the line; a scalar is never split.
void Write(const engine::Json& v, size_t indent, size_t lead, std::string& out) {
  std::string one = Inline(v);
  if (IsScalar(v) || indent + lead + one.size() <= kWidth) {
    out += one;
    return;
  }
  const std::string pad(indent + 2, ' ');
  if (v.is_array()) {
    bool scalars = true;
    for (const auto& e : v) scalars = scalars && IsScalar(e);
    out += "[\n" + pad;
    size_t column = pad.size();
    for (size_t i = 0; i < v.size(); ++i) {
      if (scalars) {
        std::string item = Inline(v[i]) + (i + 1 < v.size() ? "," : "");
        // With a pad of 2 and 9-byte items, comma included, eleven end at column 111 and a twelfth
        // would reach 121, so it wraps. The first item of a line is exempt, so an overlong one
        // leaves no empty line before it.
        if (column > pad.size() && column + 1 + item.size() > kWidth) {
          out += "\n" + pad;
          column = pad.size();
        } else if (column > pad.size()) {
          out += ' ';
          ++column;
        }
        out += item;
        column += item.size();
      } else {
        Write(v[i], indent + 2, 0, out);
        if (i + 1 < v.size()) out += ",\n" + pad;
      }
    }
    out += "\n" + std::string(indent, ' ') + "]";
    return;
  }
  out += "{\n";
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!first) out += ",\n";
    first = false;
    std::string key = engine::DumpJson(engine::Json(it.key())) + ": ";
    out += pad + key;
    Write(it.value(), indent + 2, key.size(), out);
  }
  out += "\n" + std::string(indent, ' ') + "}";
}

}  // namespace

std::string LayoutJson(const engine::Json& value) {
  std::string out;
  Write(value, 0, 0, out);
  out += '\n';
  return out;
}

}  // namespace content
