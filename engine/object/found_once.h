#pragma once
// The answer of a whole-scene search kept until objects, tags or enabling change
// (World::lookupVersion), so an accessor called every frame searches only after a change:
//
//   static FoundOnce<Camera> found;
//   return found.Get([] { return FindTheCamera(); });
#include <cstdint>

#include "engine/object/object.h"
#include "engine/object/world.h"

namespace engine {

template <class T>
class FoundOnce {
 public:
  template <class Find>
  T* Get(Find&& find) {
    if (at_ != World::lookupVersion()) {
      found_ = find();
      at_ = World::lookupVersion();
    }
    return found_.get();
  }

 private:
  Ref<T> found_;
  uint64_t at_ = ~uint64_t(0);
};

}  // namespace engine
