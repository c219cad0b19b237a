#pragma once
// Phase of a touch as the game's touch queries report it; None when the touch does not exist.
#include <cstdint>

namespace game {

enum class InputType : int32_t {
  None = -1,
  Began = 0,
  Moved = 1,
  Stationary = 2,
  Ended = 3,
  Canceled = 4,
};

}  // namespace game
