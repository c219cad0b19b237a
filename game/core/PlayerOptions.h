#pragma once
// The player's comfort settings, kept in the settings store so they last across runs:
//   "ReduceMotion"  1: nothing wobbles, shakes or rocks, scene changes fade instead of drawing a
//                   curtain, iris or wipe, and the photo takes no flash.
//   "EasierSpin"    1: a growth step of the spin takes half the drag.
//   "TextSize"      1: interface texts are drawn larger (engine::TextScale; a text that would
//                   outgrow its box is drawn only as large as fits).
// Each is off (0) until the player turns it on in the settings popup; without a store (some
// tests) all are off, so the day plays as it always did.
#include <string>

namespace engine {
class World;
class KeyValueStore;
}  // namespace engine

namespace game::options {

inline constexpr const char* kReduceMotion = "ReduceMotion";
inline constexpr const char* kEasierSpin = "EasierSpin";
inline constexpr const char* kTextSize = "TextSize";

// How much larger texts are drawn with "TextSize" on.
inline constexpr float kLargeTextScale = 1.2f;

bool isOn(const engine::World& world, const std::string& key);
// Turns the setting over, saved at once; its new state. Text size takes effect at once.
bool toggle(engine::World& world, const std::string& key);
// Sets the world's engine::TextScale (when it has one) from the "TextSize" setting: run at start.
void applyTextSize(engine::World& world);

inline bool reduceMotion(const engine::World& world) { return isOn(world, kReduceMotion); }
inline bool easierSpin(const engine::World& world) { return isOn(world, kEasierSpin); }
inline bool largeText(const engine::World& world) { return isOn(world, kTextSize); }

}  // namespace game::options
