#pragma once
// One request to the game server and its answer, as the server's paths see them: the method, the
// path, the body and its url-encoded form fields in order; the answer's status and body text.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game_server {

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct Request {
  std::string method;
  std::string path;  // decoded, without the query
  std::string contentType;
  std::string body;   // exactly as received
  FormFields fields;  // the url-encoded form of the body, in order, duplicates kept

  // The first value of a form field.
  std::optional<std::string> Field(std::string_view name) const;
};

struct Reply {
  std::string body;
  int status = 200;

  static Reply Text(std::string body) { return Reply{std::move(body), 200}; }
  static Reply Status(int status, std::string body) { return Reply{std::move(body), status}; }
};

// Splits and decodes "a=1&b=x+y%21" into ordered pairs ("+" is a space). Malformed escapes stay as they are.
FormFields ParseUrlEncodedForm(std::string_view body);

// Splits at every separator; the empty text gives no parts, "a|" gives "a" alone.
std::vector<std::string> Split(const std::string& text, char separator);

}  // namespace game_server
