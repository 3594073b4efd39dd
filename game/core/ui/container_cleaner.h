#pragma once
// Empties an effects container: destroys every child of the object it is attached to.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class ContainerCleaner : public engine::Component {
 public:
  // The children go at the end of the frame; the container itself stays.
  void Clean();

  static void Methods(engine::MethodList<ContainerCleaner>& m);
};

}  // namespace game
