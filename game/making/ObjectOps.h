#pragma once
// What the shop's scene objects share: playing a state of their keyframe animation, setting its
// speed, shifting the drawing order of a subtree, and the touch that picks a sugar bin or the
// chopsticks (SugarScript and BaseObjectScript react to touches alike).
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class DayController;

namespace ops {

// Plays `state` from its start on `layer` (-1: the default layer) of the object's keyframe
// animation. False, doing nothing, when the object is null or has no keyframe animation.
bool playAnimation(engine::GameObject* object, const std::string& state, int layer = -1);
// Sets the speed of the object's keyframe animation; false when it has none.
bool setAnimationSpeed(engine::GameObject* object, float speed);
// Whether the object has keyframe animation.
bool hasAnimation(const engine::GameObject* object);

// Adds `val` to the sorting order of every sprite below `go` (not `go` itself), each exactly
// once, children before their parent: a relative shift, so two calls add up.
void setOrder(engine::GameObject* go, int val);

// Whether the day's world touches rest: while its controller is paused, its leave-the-shop popup
// is open or the photo panel shows, no touch on the stand (bins, deal-again, chopsticks, guide
// positions, the spin) does anything.
bool worldTouchesPaused(const engine::World& world);

// The touch handling of a touchable scene object, run every frame. On the frame a world touch
// goes down (one the interface did not take), while the day's touches are not paused, every
// collider under it (through the main camera) whose object has the name of `self` counts, while
// the day waits in STAY:
//   objKind "Sugar" while the day waits for "sugar"            → selectSugar(objIndex)
//   objKind "Chopsticks" while the day waits for "chopsticks"  → touchChopsticks()
// Objects are matched by name, so an object under another one still gets the touch. Nothing
// happens without a controller.
void relayTouch(const engine::GameObject& self, DayController* mg, const std::string& objKind,
                const std::string& objIndex);

// The day's controller on the active object named "MainGameManager", or null.
DayController* findController(const engine::GameObject& anyObject);

}  // namespace ops
}  // namespace game
