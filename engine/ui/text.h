#pragma once
// A text label. Scene files give the alignment as "align": "right", "upper-left", ...
#include <string>

#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }  // dark grey, as new labels start

  std::string text;
  int fontSize = 14;
  Alignment alignment = Alignment::UpperLeft;

  static void Fields(FieldList<Text>& f);
};

}  // namespace engine
