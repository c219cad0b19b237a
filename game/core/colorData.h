#pragma once
// One entry of a colour table: the H, S, V and A numbers the entry was authored with, and the
// colour that objects are actually tinted with.
//
// The numbers are kept as authored and do not describe `Hex` (several outline entries share
// H 0, S 80, V 100 with different colours); only `Hex` is ever used for tinting.
#include <string>

#include "engine/core/Math.h"

namespace game {

struct colorData {
  int H = 0;
  int S = 0;
  int V = 0;
  int A = 0;
  engine::Color Hex;  // red, green, blue, opacity 0..1

  colorData() = default;
  // Stores the numbers and parses `Hex` as "#RRGGBB" (opacity 1). A text that does not parse
  // leaves the colour at its default, opaque white.
  colorData(int H, int S, int V, int A, const std::string& Hex);
};

}  // namespace game
