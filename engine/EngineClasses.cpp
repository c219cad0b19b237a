/*
 * Ties the text name of each built-in component to its C++ class in the shared ClassRegistry. The
 * single function fills that one registry in a fixed sequence and keeps no state of its own. A new
 * engine component needs both its include and its own add call here.
 */
#include "engine/EngineClasses.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ClassRegistry.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Focusable.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Dropdown.h"
#include "engine/render/Slider.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"

namespace engine {

void registerEngineClasses() {
  auto& r = ClassRegistry::instance();
  r.add<BoxCollider2D>("BoxCollider2D");
  r.add<CircleCollider2D>("CircleCollider2D");
  r.add<Focusable>("Focusable");
  r.add<SpriteRenderer>("SpriteRenderer");
  r.add<SpriteMask>("SpriteMask");
  r.add<Camera>("Camera");
  r.add<Canvas>("Canvas");
  r.add<CanvasScaler>("CanvasScaler");
  r.add<UIRect>("UIRect");
  // The one entry whose registered name differs from its C++ class: UIImage goes by "Image", so
  // renaming either side must leave this text alone.
  r.add<UIImage>("Image");
  r.add<Text>("Text");
  r.add<Button>("Button");
  r.add<Slider>("Slider");
  r.add<Dropdown>("Dropdown");
  r.add<AudioSource>("AudioSource");
  r.add<Animator>("Animator");
  r.add<SkeletonAnimation>("SkeletonAnimation");
  // Module registrations follow as modules arrive (render, anim, audio).
}

}  // namespace engine
