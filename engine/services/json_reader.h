#pragma once
// A one-pass reader of JSON text, for the files read whole at every start (scenes, templates,
// language files). ParseJson tries it first and hands anything it refuses to the full parser, which
// then gives its own message and place.
//
// What it accepts it reads to exactly the value the full parser (nlohmann's) gives:
// - one value with spaces, tabs, carriage returns and line feeds around it, after an optional UTF-8
//   byte-order mark; a NUL byte after the value ends the text, as it does for the full parser;
// - whole numbers without a sign are unsigned, with a minus sign signed integers, and either kind
//   that does not fit in 64 bits is a double; numbers with a fraction or exponent are doubles,
//   rounded to nearest as the C library rounds them;
// - texts are well-formed UTF-8 with the JSON escapes, \u escapes in pairs for characters past
//   U+FFFF, \u0000 kept as a NUL byte;
// - a key given twice keeps the place of its first occurrence and the value of its last.
// It refuses, and returns nothing: every malformed text, a text that nests arrays and objects
// deeper than maxDepth (or than its own limit of 256 levels, since it reads them recursively), and
// numbers beyond the double's range, which the full parser refuses when they are too large and reads
// as zero when they are too small.
#include <optional>
#include <string_view>

#include "engine/services/json.h"

namespace engine {

std::optional<Json> QuickParseJson(std::string_view text, int maxDepth);

}  // namespace engine
