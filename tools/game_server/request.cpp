/*
 * Decodes form bodies into ordered fields and splits delimited texts.
 */
#include "tools/game_server/request.h"

#include <sstream>

namespace game_server {
namespace {

// Returns -1 for a character that is no hex digit, which lets the caller leave a malformed escape
// alone.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string DecodeFormText(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

}  // namespace

// With duplicate names the first value wins; a field present but empty gives "", not nullopt.
std::optional<std::string> Request::Field(std::string_view name) const {
  for (const auto& [fieldName, value] : fields) {
    if (fieldName == name) return value;
  }
  return std::nullopt;
}

FormFields ParseUrlEncodedForm(std::string_view body) {
  FormFields fields;
  while (!body.empty()) {
    const std::size_t amp = body.find('&');
    // Without a further "&", amp is npos and substr takes the whole rest.
    const std::string_view pair = body.substr(0, amp);
    if (!pair.empty()) {
      // Only the first "=" separates: "a=b=c" gives "a" and "b=c", and "a" alone gets an empty
      // value. Splitting comes before decoding, so "%26" and "%3D" stay inside a value.
      const std::size_t eq = pair.find('=');
      fields.emplace_back(DecodeFormText(pair.substr(0, eq)),
                          eq == std::string_view::npos ? std::string() : DecodeFormText(pair.substr(eq + 1)));
    }
    if (amp == std::string_view::npos) break;
    body.remove_prefix(amp + 1);
  }
  return fields;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

}  // namespace game_server
