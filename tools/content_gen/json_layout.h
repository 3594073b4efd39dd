#pragma once
// Writes generated JSON files so that a reviewer can read and diff them: every number and text is
// written by the engine's byte-stable writer (engine::DumpJson); objects and lists that fit on one
// line stay on one line, longer ones get one member per line, and long lists of numbers are
// wrapped several to a line. The same value always gives the same bytes.
#include <string>

#include "engine/services/json.h"

namespace content {

std::string LayoutJson(const engine::Json& value);

}  // namespace content
