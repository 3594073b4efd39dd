#pragma once
// A reference to a template by name, as a field: { "template": "ui/ModalDialog" } or just the name.
#include <string>

namespace engine {

struct TemplateRef {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

}  // namespace engine
