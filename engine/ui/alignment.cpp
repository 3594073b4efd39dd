/*
 * Converts alignments to and from text and JSON. Parsing splits a name into row and column, which
 * together give the enum's number; writing looks that number up in a table that must keep the
 * enum's order.
 */
#include "engine/ui/alignment.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/object/fields.h"

namespace engine {
namespace {

constexpr std::string_view kNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                       "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

bool TakePrefix(std::string& s, std::string_view prefix) {
  if (s.compare(0, prefix.size(), prefix) != 0) return false;
  s.erase(0, prefix.size());
  return true;
}

}  // namespace

bool ParseAlignment(std::string_view text, Alignment& out) {
  std::string s;
  for (char c : text)
    if (c != '-' && c != '_' && c != ' ') s += char(std::tolower(static_cast<unsigned char>(c)));
  // Without this check, empty text or "--" would pass as MiddleCenter, since an empty remainder is
  // accepted below.
  if (s.empty()) return false;
  int row = 1, column = 1;
  if (TakePrefix(s, "upper") || TakePrefix(s, "top"))
    row = 0;
  else if (TakePrefix(s, "lower") || TakePrefix(s, "bottom"))
    row = 2;
  else
    TakePrefix(s, "middle");
  // With nothing left after the row word, the column stays centred: "top" gives row 0, column 1,
  // so UpperCenter.
  if (s == "left")
    column = 0;
  else if (s == "right")
    column = 2;
  else if (s != "center" && s != "centre" && !s.empty())
    return false;
  // For "lower-right" this is 2 * 3 + 2 = 8, LowerRight.
  out = Alignment(row * 3 + column);
  return true;
}

std::string_view AlignmentName(Alignment a) {
  int i = int(a);
  return i >= 0 && i < 9 ? kNames[i] : std::string_view();
}

void FieldCodec<Alignment>::Read(Alignment& v, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    // A failed parse leaves the value as it was.
    if (!ParseAlignment(j.get_ref<const std::string&>(), v)) ctx.Warn("unknown alignment " + j.dump());
  } else if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 9) {
    v = Alignment(j.get<int>());
  } else {
    ctx.Warn("expected an alignment, got " + j.dump());
  }
}

void FieldCodec<Alignment>::Write(const Alignment& v, Json& out, SaveContext&) { out = std::string(AlignmentName(v)); }

}  // namespace engine
