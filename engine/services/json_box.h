#pragma once
// A JSON value kept by value in a class whose header only declares `Json`: the value
// lives behind a pointer, so the header and the many files that include it need not parse the
// JSON library. Copies are deep. A box always holds a value, null unless given one; `*box` and
// `box->` reach it.
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

class JsonBox {
 public:
  JsonBox();
  JsonBox(const Json& value);  // NOLINT: a box stands in for its value
  JsonBox(Json&& value);       // NOLINT
  JsonBox(const JsonBox& other);
  JsonBox(JsonBox&& other);
  JsonBox& operator=(const JsonBox& other);
  JsonBox& operator=(JsonBox&& other) noexcept;
  JsonBox& operator=(Json value);
  ~JsonBox();

  // An empty JSON array, for members that start as one.
  static JsonBox Array();

  Json& operator*() { return *value_; }
  const Json& operator*() const { return *value_; }
  Json* operator->() { return value_.get(); }
  const Json* operator->() const { return value_.get(); }

 private:
  std::unique_ptr<Json> value_;
};

}  // namespace engine
