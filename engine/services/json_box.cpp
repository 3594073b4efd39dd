/*
 * Gives each box its own heap-allocated Json: the constructors allocate one and fill it by copy or
 * move, while the assignments write through the existing pointer, so no box is left without a
 * value.
 */
#include "engine/services/json_box.h"

#include <nlohmann/json.hpp>

namespace engine {

JsonBox::JsonBox() : value_(std::make_unique<Json>()) {}
JsonBox::JsonBox(const Json& value) : value_(std::make_unique<Json>(value)) {}
JsonBox::JsonBox(Json&& value) : value_(std::make_unique<Json>(std::move(value))) {}
JsonBox::JsonBox(const JsonBox& other) : value_(std::make_unique<Json>(*other.value_)) {}
// The moved-from box keeps a null value, so it stays usable.
JsonBox::JsonBox(JsonBox&& other) : value_(std::make_unique<Json>(std::move(*other.value_))) {}
JsonBox& JsonBox::operator=(const JsonBox& other) {
  *value_ = *other.value_;
  return *this;
}
// Nothing is allocated here, which noexcept relies on, and `other` keeps its own Json.
JsonBox& JsonBox::operator=(JsonBox&& other) noexcept {
  *value_ = std::move(*other.value_);
  return *this;
}
JsonBox& JsonBox::operator=(Json value) {
  *value_ = std::move(value);
  return *this;
}
JsonBox::~JsonBox() = default;

JsonBox JsonBox::Array() { return JsonBox(Json::array()); }

}  // namespace engine
