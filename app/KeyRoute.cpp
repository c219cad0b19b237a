#include "app/KeyRoute.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/FocusNavigator.h"

namespace app {
namespace {

// The first move of the shortest way from one target to another by the focus's own moves (the
// arrows; Tab too on a keyboard); -1 when there is none.
int firstMoveTowards(const std::vector<engine::FocusNavigator::Target>& targets, int from, int to, bool withNext) {
  std::vector<engine::NavAction> moves = {engine::NavAction::Up, engine::NavAction::Down, engine::NavAction::Left,
                                          engine::NavAction::Right};
  if (withNext) moves.push_back(engine::NavAction::Next);
  std::vector<int> first(targets.size(), -1);
  std::vector<bool> seen(targets.size(), false);
  std::vector<int> queue = {from};
  seen[static_cast<size_t>(from)] = true;
  for (size_t head = 0; head < queue.size(); ++head) {
    const int at = queue[head];
    for (engine::NavAction m : moves) {
      const int next = engine::FocusNavigator::neighbour(targets, at, m);
      if (next < 0 || seen[static_cast<size_t>(next)]) continue;
      seen[static_cast<size_t>(next)] = true;
      first[static_cast<size_t>(next)] = at == from ? static_cast<int>(m) : first[static_cast<size_t>(at)];
      if (next == to) return first[static_cast<size_t>(next)];
      queue.push_back(next);
    }
  }
  return -1;
}

}  // namespace

PlayerInput playerInputFromName(const std::string& name) {
  if (name == "keyboard") return PlayerInput::Keyboard;
  if (name == "controller") return PlayerInput::Controller;
  return PlayerInput::Pointer;
}

engine::Key routeKey(PlayerInput input, engine::NavAction action) {
  const bool pad = input == PlayerInput::Controller;
  switch (action) {
    case engine::NavAction::Up: return pad ? engine::Key::PadUp : engine::Key::Up;
    case engine::NavAction::Down: return pad ? engine::Key::PadDown : engine::Key::Down;
    case engine::NavAction::Left: return pad ? engine::Key::PadLeft : engine::Key::Left;
    case engine::NavAction::Right: return pad ? engine::Key::PadRight : engine::Key::Right;
    case engine::NavAction::Confirm: return pad ? engine::Key::PadA : engine::Key::Return;
    case engine::NavAction::Back: return pad ? engine::Key::PadB : engine::Key::Escape;
    case engine::NavAction::Next: return engine::Key::Tab;
  }
  return engine::Key::Unknown;
}

KeyStep nextKeyTowards(const engine::FocusNavigator& focus, const engine::GameObject& object, PlayerInput input) {
  if (!focus.ringShown()) return {KeyStep::ShowRing, engine::NavAction::Down};
  const auto targets = focus.targets();
  int goal = -1, at = -1;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].object == &object) goal = static_cast<int>(i);
    if (targets[i].object == focus.focused()) at = static_cast<int>(i);
  }
  if (goal < 0 || at < 0) return {};
  if (at == goal) return {KeyStep::Confirm, engine::NavAction::Confirm};
  const int move = firstMoveTowards(targets, at, goal, input == PlayerInput::Keyboard);
  if (move < 0) return {};
  return {KeyStep::Move, static_cast<engine::NavAction>(move)};
}

}  // namespace app
