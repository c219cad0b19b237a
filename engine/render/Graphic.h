#pragma once
// Something drawn with a picture and a tint: world sprites and interface images share this, so
// that animation, tint and picture changes treat them alike.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic : public Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  Color color = Color::white();  // multiplies the picture
  int sortingOrder = 0;          // higher draws later (on top)

  // --- operations ----------------------------------------------------------------------------
  // Picture by resource path ("MainGame/sugar/sugar1" is content/sprites/MainGame/sugar/sugar1.svg,
  // or .png); empty draws nothing.
  const std::string& sprite() const { return sprite_; }
  virtual void setSprite(const std::string& path) { sprite_ = path; }

 protected:
  // --- scene data ----------------------------------------------------------------------------
  std::string sprite_;
};

}  // namespace engine
