#include "game/core/home/kept_section.h"

#include <nlohmann/json.hpp>

#include "engine/services/json.h"

namespace game {

void KeptSection::Keep(const engine::Json& section) { text_ = engine::DumpJson(section); }

engine::Json KeptSection::Value() const {
  if (text_.empty()) return nullptr;
  // Our own text, written by DumpJson a moment ago: it always parses back.
  return engine::ParseJson(text_).value_or(engine::Json());
}

}  // namespace game
