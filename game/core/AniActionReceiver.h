#pragma once
// A controller that takes action messages from animation events (the title, the stage menu,
// the day): the relays on the animated objects pass each event's text to `setAniAction`, and
// need to know no more of the controller than this.
#include <string>

#include "engine/core/Component.h"

namespace game {

class AniActionReceiver : public engine::Component {
 public:
  // --- messages ------------------------------------------------------------------------------
  // An action message (the verbs are the controller's own).
  virtual void setAniAction(const std::string& msg) = 0;
};

}  // namespace game
