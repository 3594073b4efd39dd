#pragma once
// The event of a UI control (a button's click, a toggle's change). Two kinds of listeners:
// calls bound in scene data, which name an object, a component type and an operation,
//
//   "onClick": [ { "ref": "SaveLoadManagerObj", "component": "SaveLoadManager",
//                  "method": "ChangeLanguage", "arg": 1 } ]
//
// and functions added by code. Invoke runs the scene-bound calls, then the added functions, each
// group in the order it was added. It works on a snapshot taken when it starts: listeners removed
// or added by a listener take effect from the next Invoke. RemoveAllListeners removes both kinds.
//
// A scene-bound call without "arg" passes the event's own value (a slider's value, a toggle's
// state); "arg" may also be { "ref": "path" } to pass an object. "component": "GameObject" with
// "method": "SetActive" shows or hides the object.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/object/fields_fwd.h"
#include "engine/object/object.h"

namespace engine {

class GameObject;

struct PersistentCall {
  Ref<GameObject> target;
  std::string component;  // empty: the first component of the object that has the operation
  std::string method;
  bool hasArg = false;
  std::shared_ptr<const Json> arg;  // a plain "arg" value; none for an object, which is argObject
  Ref<GameObject> argObject;
};

class UiEventBase {
 public:
  int persistentCallCount() const { return int(persistent_.size()); }
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

  // The scene-data form (a list of calls); used by the field codec.
  void ReadPersistent(const Json& j, LoadContext& ctx);
  Json WritePersistent(SaveContext& ctx) const;

 protected:
  // The event's own value as scene-bound calls receive it: none, or a number, truth value or text.
  using EventValue = std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string>;
  static void CallPersistent(const std::vector<PersistentCall>& calls, const EventValue& eventValue);
  static void LogListenerError(const char* what);
  std::vector<PersistentCall> persistent_;

 private:
  static void CallOne(const PersistentCall& call, const Json& eventValue);
};

template <class... Args>
class UiEvent : public UiEventBase {
  static_assert(sizeof...(Args) <= 1, "a UI event carries at most one value");

 public:
  using Listener = std::function<void(Args...)>;

  // Returns a key for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.push_back({nextKey_, std::move(listener)});
    return nextKey_++;
  }
  void RemoveListener(int key) {
    std::erase_if(listeners_, [key](const Entry& e) { return e.key == key; });
  }
  // Removes the listeners added by code and the calls bound in scene data.
  void RemoveAllListeners() {
    listeners_.clear();
    persistent_.clear();
  }
  int listenerCount() const { return int(listeners_.size()); }

  void Invoke(Args... args) {
    std::vector<PersistentCall> calls = persistent_;
    std::vector<Entry> listeners = listeners_;
    CallPersistent(calls, ValueOf(args...));
    for (Entry& e : listeners) {
      try {
        e.fn(args...);
      } catch (const std::exception& ex) {
        LogListenerError(ex.what());
      }
    }
  }

 private:
  struct Entry {
    int key;
    Listener fn;
  };
  static EventValue ValueOf() { return {}; }
  template <class A>
  static EventValue ValueOf(const A& a) {
    if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, std::string>)
      return a;
    else if constexpr (std::is_floating_point_v<A>)
      return double(a);
    else if constexpr (std::is_integral_v<A> && std::is_signed_v<A>)
      return int64_t(a);
    else if constexpr (std::is_integral_v<A>)
      return uint64_t(a);
    else
      return {};  // other values (a scroll position) reach the calls as null
  }

  std::vector<Entry> listeners_;
  int nextKey_ = 1;
};

template <>
struct FieldCodec<UiEventBase> {
  static void Read(UiEventBase& v, const Json& j, LoadContext& ctx) { v.ReadPersistent(j, ctx); }
  static void Write(const UiEventBase& v, Json& out, SaveContext& ctx);
};
template <class... Args>
struct FieldCodec<UiEvent<Args...>> : FieldCodec<UiEventBase> {};

}  // namespace engine
