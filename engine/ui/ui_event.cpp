/*
 * Loads, saves and runs the calls that a file attaches to a UI event. Loading stores the list at
 * once but leaves finding the target objects to deferred fix-ups. Running converts the event's
 * value to JSON once, then looks up each call's component and method by name at that moment. A
 * call that fails with a standard exception is logged, and the ones after it still run.
 */
#include "engine/ui/ui_event.h"

#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/object/method_arg.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"

namespace engine {
namespace {

// Used when a call names no component: the first one in component order that has the method wins,
// passing over those being destroyed.
Component* FirstWithMethod(GameObject* go, const std::string& method) {
  for (Component* c : go->components())
    if (!c->isDestroying() && c->typeInfo() && c->typeInfo()->FindMethod(method)) return c;
  return nullptr;
}

std::string Describe(const PersistentCall& call) {
  return (call.component.empty() ? std::string("?") : call.component) + "." + call.method;
}

}  // namespace

void UiEventBase::ReadPersistent(const Json& j, LoadContext& ctx) {
  // Null empties the list, while any other value that is not a list only warns and keeps the calls
  // already there.
  if (j.is_null()) {
    persistent_.clear();
    return;
  }
  if (!j.is_array()) return ctx.Warn("an event must be a list of calls");
  std::vector<PersistentCall> calls;
  for (const Json& entry : j) {
    if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string()) {
      ctx.Warn("an event call needs a \"method\": " + entry.dump());
      continue;
    }
    PersistentCall call;
    call.method = entry["method"].get<std::string>();
    if (auto it = entry.find("component"); it != entry.end() && it->is_string())
      call.component = it->get<std::string>();
    if (auto it = entry.find("arg"); it != entry.end()) {
      call.hasArg = true;
      // An object here is a reference to be resolved later, so arg stays empty for it. hasArg is
      // set either way, which keeps an explicit null apart from no argument at all.
      if (!it->is_object()) call.arg = std::make_shared<const Json>(*it);
    }
    calls.push_back(std::move(call));
  }
  persistent_ = std::move(calls);
  // Objects are found once the whole file exists. The index is looked up again, as a template
  // override may replace the list before the fix-ups run.
  size_t index = 0;
  for (const Json& entry : j) {
    // Must skip exactly the entries the first loop skipped, as index counts stored calls: with a
    // bad entry between two good ones, the last has index 1, not 2.
    if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string()) continue;
    size_t i = index++;
    auto it = entry.find("arg");
    bool argIsRef = it != entry.end() && it->is_object();
    Json argRef = argIsRef ? *it : Json();
    // The JSON is captured by copy because the loop's references do not last until the fix-ups
    // run. The event itself is captured by pointer, so it must still be at this address by then.
    ctx.Defer([this, i, entry, argIsRef, argRef, ctx] {
      if (i >= persistent_.size()) return;
      std::string ignored;
      if (entry.contains("ref") || entry.contains("id"))
        persistent_[i].target = detail::ResolveRefTarget(entry, ctx, &ignored);
      else
        ctx.Warn("an event call needs a \"ref\": " + entry.dump());
      if (argIsRef) persistent_[i].argObject = detail::ResolveRefTarget(argRef, ctx, &ignored);
    });
  }
}

Json UiEventBase::WritePersistent(SaveContext& ctx) const {
  Json out = Json::array();
  for (const PersistentCall& call : persistent_) {
    GameObject* go = call.target.get();
    // A call whose target is gone is still written, without a reference, and gives the "ref"
    // warning when loaded again.
    Json j = go ? detail::WriteRef(go, nullptr, ctx) : Json::object();
    if (!call.component.empty()) j["component"] = call.component;
    j["method"] = call.method;
    // An argument with neither an object nor a value is written as null, which loads back as an
    // explicit null.
    if (call.hasArg)
      j["arg"] =
          call.argObject ? detail::WriteRef(call.argObject.get(), nullptr, ctx) : (call.arg ? *call.arg : Json());
    out.push_back(j);
  }
  return out;
}

void FieldCodec<UiEventBase>::Write(const UiEventBase& v, Json& out, SaveContext& ctx) { out = v.WritePersistent(ctx); }

void UiEventBase::CallPersistent(const std::vector<PersistentCall>& calls, const EventValue& eventValue) {
  // Events without a value pass null. The branch is chosen at compile time, as std::monostate has
  // no JSON form.
  const Json value = std::visit(
      [](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
          return Json();
        else
          return Json(v);
      },
      eventValue);
  for (const PersistentCall& call : calls) CallOne(call, value);
}

void UiEventBase::CallOne(const PersistentCall& call, const Json& eventValue) {
  GameObject* go = call.target.get();
  if (!go) {
    LogWarning("UI event call " + Describe(call) + ": its object no longer exists");
    return;
  }
  MethodArg arg;
  // An argument fixed in the file replaces the value the event carries.
  if (call.hasArg) {
    arg.value = call.arg ? *call.arg : Json();
    arg.object = call.argObject;
  } else {
    arg.value = eventValue;
  }
  try {
    // The game object is not one of its own components, so this name is handled before the
    // component lookup.
    if (call.component == "GameObject") {
      if (call.method != "SetActive") {
        LogError("UI event call " + Describe(call) + ": a GameObject only offers SetActive");
        return;
      }
      const Json& v = arg.value;
      // Numbers count as true unless zero, and anything else, null and strings included, as false;
      // a call without an argument on an event without a value therefore deactivates the object.
      go->SetActive(v.is_boolean() ? v.get<bool>() : (v.is_number() && v.get<double>() != 0));
      return;
    }
    Component* c =
        call.component.empty() ? FirstWithMethod(go, call.method) : detail::FindComponentByName(go, call.component);
    if (!c) {
      LogError("UI event call " + Describe(call) + ": \"" + go->name() + "\" has no such component");
      return;
    }
    // Inside the try block, so an exception from the method ends this call only.
    TypeRegistry::CallMethod(c, call.method, arg);
  } catch (const std::exception& e) {
    LogListenerError(e.what());
  }
}

void UiEventBase::LogListenerError(const char* what) { LogError(std::string("A UI event listener threw: ") + what); }

}  // namespace engine
