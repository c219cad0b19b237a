/*
 * Hands out shared wait objects: two fixed ones, and one per duration, looked up in a map and
 * added on first request.
 */
#include "game/services/CoroutineAPI.h"

#include <functional>

namespace game::ZumoAPI {

const engine::EndOfFrame CoroutineAPI::WaitForEndOfFrame{};
const engine::NextFrame CoroutineAPI::WaitForFixedUpdate{};

std::size_t CoroutineAPI::FloatComparer::GetHashCode(float obj) { return std::hash<float>{}(obj); }

std::unordered_map<float, engine::WaitForSeconds, CoroutineAPI::FloatComparer, CoroutineAPI::FloatComparer>&
CoroutineAPI::timeInterval() {
  // Lives as long as the program; node-based, so the waits handed out never move.
  static std::unordered_map<float, engine::WaitForSeconds, FloatComparer, FloatComparer> intervals;
  return intervals;
}

const engine::WaitForSeconds& CoroutineAPI::WaitForSeconds(float seconds) {
  auto& intervals = timeInterval();
  // Keys match exactly: 0.2f finds its entry again, while a computed duration that differs in the
  // last bit gets its own. Durations should therefore come from a small set of constants, since
  // entries stay for good.
  auto found = intervals.find(seconds);
  if (found == intervals.end()) found = intervals.emplace(seconds, engine::WaitForSeconds{seconds}).first;
  return found->second;
}

std::size_t CoroutineAPI::intervalCount() { return timeInterval().size(); }

}  // namespace game::ZumoAPI
