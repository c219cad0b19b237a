/*
 * Gathers fed events in a queue and turns them into one frame's state. The event calls only
 * append; beginFrame clears the one-frame flags, replays the queue in order into the finger list
 * and key arrays, then copies the primary finger into primary_, which the pointer queries read.
 * Two constant tables give the key names and the keys behind each navigation action. tapAt writes
 * straight into primary_, so its tap lasts only until the next beginFrame.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {
struct KeyNameEntry {
  Key key;
  const char* name;
};
constexpr KeyNameEntry kKeyNames[] = {
    {Key::Escape, "escape"}, {Key::H, "h"},         {Key::S, "s"},         {Key::F11, "f11"},
    {Key::Space, "space"},   {Key::Return, "return"}, {Key::Left, "left"}, {Key::Right, "right"},
    {Key::Up, "up"},         {Key::Down, "down"},   {Key::Tab, "tab"},     {Key::PadUp, "pad_up"},
    {Key::PadDown, "pad_down"}, {Key::PadLeft, "pad_left"}, {Key::PadRight, "pad_right"},
    {Key::PadA, "pad_a"},    {Key::PadB, "pad_b"},
};

struct NavKeys {
  NavAction action;
  Key keys[3];
};
// Key::Unknown fills the unused places; anyKeyOf skips it, so it triggers no action.
constexpr NavKeys kNavKeys[] = {
    {NavAction::Up, {Key::Up, Key::PadUp, Key::Unknown}},
    {NavAction::Down, {Key::Down, Key::PadDown, Key::Unknown}},
    {NavAction::Left, {Key::Left, Key::PadLeft, Key::Unknown}},
    {NavAction::Right, {Key::Right, Key::PadRight, Key::Unknown}},
    {NavAction::Confirm, {Key::Return, Key::Space, Key::PadA}},
    {NavAction::Back, {Key::Escape, Key::PadB, Key::Unknown}},
    {NavAction::Next, {Key::Tab, Key::Unknown, Key::Unknown}},
};

// Back does not count, so Escape or pad B leaves lastUse_ as it was.
bool movesFocus(Key key) {
  for (auto& n : kNavKeys)
    for (Key k : n.keys)
      if (k == key && n.action != NavAction::Back) return true;
  return false;
}
}  // namespace

Key keyFromName(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Aliases work one way: "esc" gives Key::Escape, whose keyName is "escape".
  if (lower == "back" || lower == "esc") return Key::Escape;
  for (auto& e : kKeyNames)
    if (lower == e.name) return e.key;
  return Key::Unknown;
}

const char* keyName(Key key) {
  for (auto& e : kKeyNames)
    if (e.key == key) return e.name;
  return "unknown";
}

void Input::press(Vec2 screen, int finger) { queue_.push_back({Event::Press, screen, finger}); }
void Input::move(Vec2 screen, int finger) { queue_.push_back({Event::Move, screen, finger}); }
void Input::release(int finger) { queue_.push_back({Event::Release, {}, finger}); }
void Input::pressKey(Key key) { queue_.push_back({Event::KeyPress, {}, 0, key}); }
void Input::releaseKey(Key key) { queue_.push_back({Event::KeyRelease, {}, 0, key}); }
void Input::setSpin(float strength) {
  queue_.push_back({Event::Spin, {}, 0, Key::Unknown, std::clamp(strength, 0.0f, 1.0f)});
}
void Input::setScreenSize(int width, int height) {
  width_ = width;
  height_ = height;
}

Touch* Input::findTouch(int finger) {
  for (auto& t : fingers_)
    if (t.finger == finger) return &t;
  return nullptr;
}

void Input::beginFrame() {
  // Fingers that went up last frame are gone; the others are no longer "new".
  std::erase_if(fingers_, [](const Touch& t) { return t.up; });
  for (auto& t : fingers_) t.down = false;
  // keyHeld_ and spinAxis_ are not reset here, as they last until a later event changes them.
  for (int k = 0; k < kKeys; ++k) keyDown_[k] = keyUp_[k] = false;
  backTaken_ = false;
  heldSpin_ = 0;

  for (const Event& e : queue_) {
    switch (e.kind) {
      case Event::Press: {
        Touch* t = findTouch(e.finger);
        // A repeated press of a finger still in the list reuses its entry, so findTouch has one
        // match per finger.
        if (!t) {
          fingers_.push_back({e.finger, e.position});
          t = &fingers_.back();
        }
        t->position = e.position;
        t->down = t->held = true;
        t->up = false;
        // The first finger down stays primary until it lifts. A second finger still held then is
        // not promoted; a press in a later frame picks the new one.
        if (primaryFinger_ < 0) primaryFinger_ = e.finger;
        lastUse_ = InputUse::Pointer;
        break;
      }
      case Event::Move:
        if (Touch* t = findTouch(e.finger)) t->position = e.position;
        else if (e.finger == 0) primary_.position = e.position;  // a hovering mouse
        break;
      case Event::Release:
        if (Touch* t = findTouch(e.finger)) {
          // down is left as it is, so a press and release in one queue give down and up together;
          // the entry goes at the next beginFrame.
          t->held = false;
          t->up = true;
        }
        break;
      case Event::KeyPress: {
        const int k = static_cast<int>(e.key);
        if (!keyHeld_[k]) keyDown_[k] = true;
        keyHeld_[k] = true;
        if (movesFocus(e.key)) lastUse_ = InputUse::Keys;
        break;
      }
      case Event::KeyRelease: {
        const int k = static_cast<int>(e.key);
        if (keyHeld_[k]) keyUp_[k] = true;
        keyHeld_[k] = false;
        break;
      }
      case Event::Spin:
        spinAxis_ = e.value;
        // A spin falling back to 0 is not counted as use of the keys.
        if (e.value > 0) lastUse_ = InputUse::Keys;
        break;
    }
  }
  queue_.clear();

  if (primaryFinger_ >= 0) {
    if (Touch* t = findTouch(primaryFinger_)) {
      primary_ = *t;
      if (t->down) claimed_ = false;  // a new gesture: the interface has not seen it yet
      // A tap that went down and up within one frame still reads as down and up, not held.
      if (t->up) primary_.held = false;
    } else {
      primary_.down = primary_.held = primary_.up = false;
    }
    // primary_ keeps up for this frame though the finger is let go here; a next frame without a
    // press takes the else branch and clears it, leaving the position.
    const Touch* t = findTouch(primaryFinger_);
    if (!t || t->up) primaryFinger_ = -1;
  } else {
    primary_.down = primary_.held = primary_.up = false;
  }
}

std::vector<Touch> Input::touches() const {
  if (multiTouchEnabled) return fingers_;
  std::vector<Touch> one;
  if (primary_.down || primary_.held || primary_.up) one.push_back(primary_);
  return one;
}

namespace {
bool anyKeyOf(NavAction action, const bool* state) {
  for (auto& n : kNavKeys)
    if (n.action == action)
      for (Key k : n.keys)
        if (k != Key::Unknown && state[static_cast<int>(k)]) return true;
  return false;
}
}  // namespace

bool Input::navDown(NavAction action) const { return anyKeyOf(action, keyDown_); }
bool Input::navHeld(NavAction action) const { return anyKeyOf(action, keyHeld_); }

bool Input::tapAt(Vec2 screen) {
  if (primary_.held || primary_.down || primary_.up) return false;  // a finger's own gesture goes first
  // down and up without held, and the claim cleared, so the interface is offered this tap like any
  // other.
  primary_ = Touch{0, screen, true, false, true};
  claimed_ = false;
  return true;
}

// kKeys includes Key::Unknown, so that value indexes a real slot too.
bool Input::keyDown(Key key) const { return keyDown_[static_cast<int>(key)]; }
bool Input::keyHeld(Key key) const { return keyHeld_[static_cast<int>(key)]; }
bool Input::keyUp(Key key) const { return keyUp_[static_cast<int>(key)]; }

}  // namespace engine
