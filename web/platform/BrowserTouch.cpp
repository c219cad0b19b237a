#include "web/platform/BrowserTouch.h"

#include <emscripten.h>

#include <string>

#include "engine/core/Log.h"

namespace {

// kind: 0 down, 1 moved, 2 up. A finger's touch identifier stays the same from down to up; the
// other fingers still held are listed in `touches` as a browser lists them. A move of a finger
// that is not down (a hovering mouse) has no touch to report.
EM_JS(void, sugar_dispatch_touch, (int kind, int id, double x, double y), {
  const canvas = Module.canvas;
  const held = Module.sugarHeldTouches || (Module.sugarHeldTouches = new Map());
  if (kind !== 0 && !held.has(id)) return;
  const rect = canvas.getBoundingClientRect();
  let at = held.get(id);
  if (kind !== 2) {
    at = {x: rect.left + x * rect.width / canvas.width, y: rect.top + y * rect.height / canvas.height};
  }
  const touch = (identifier, p) => new Touch({identifier, target: canvas, clientX: p.x, clientY: p.y,
                                              pageX: p.x, pageY: p.y, screenX: p.x, screenY: p.y,
                                              radiusX: 4, radiusY: 4, force: 1});
  const changed = touch(id, at);
  if (kind === 2) held.delete(id); else held.set(id, at);
  const touches = [...held].map(([other, p]) => (other === id ? changed : touch(other, p)));
  const type = ["touchstart", "touchmove", "touchend"][kind];
  canvas.dispatchEvent(new TouchEvent(type, {bubbles: true, cancelable: true, composed: true, touches,
                                             targetTouches: touches, changedTouches: [changed]}));
});

// SDL reads a key by its legacy key code.
EM_JS(void, sugar_dispatch_key, (int down, int keyCode, const char* code), {
  window.dispatchEvent(new KeyboardEvent(down ? "keydown" : "keyup", {code: UTF8ToString(code), keyCode, which: keyCode,
                                                                       bubbles: true, cancelable: true}));
});

struct BrowserKey {
  int code;
  const char* name;
};

BrowserKey browserKey(engine::Key key) {
  switch (key) {
    case engine::Key::Escape: return {27, "Escape"};
    case engine::Key::H: return {72, "KeyH"};
    case engine::Key::S: return {83, "KeyS"};
    case engine::Key::F11: return {122, "F11"};
    case engine::Key::Space: return {32, "Space"};
    case engine::Key::Return: return {13, "Enter"};
    case engine::Key::Left: return {37, "ArrowLeft"};
    case engine::Key::Right: return {39, "ArrowRight"};
    case engine::Key::Up: return {38, "ArrowUp"};
    case engine::Key::Down: return {40, "ArrowDown"};
    case engine::Key::Tab: return {9, "Tab"};
    default: return {0, ""};  // a controller's buttons come from the Gamepad API, not from events
  }
}

}  // namespace

namespace engine::web {

void dispatchAsBrowserInput(const std::vector<Input::Event>& events) {
  for (const Input::Event& e : events) {
    // Touch identifiers from 1: the game's finger 0 is the mouse's as well as the first finger's.
    const int id = e.finger + 1;
    switch (e.kind) {
      case Input::Event::Press: sugar_dispatch_touch(0, id, e.position.x, e.position.y); break;
      case Input::Event::Move: sugar_dispatch_touch(1, id, e.position.x, e.position.y); break;
      case Input::Event::Release: sugar_dispatch_touch(2, id, 0, 0); break;
      case Input::Event::KeyPress:
      case Input::Event::KeyRelease:
        if (const BrowserKey k = browserKey(e.key); k.code)
          sugar_dispatch_key(e.kind == Input::Event::KeyPress, k.code, k.name);
        else
          log::errorOnce("browser-input-key", "input", std::string("a page cannot send the key ") + keyName(e.key));
        break;
      case Input::Event::Spin:
        log::errorOnce("browser-input-spin", "input", "a page cannot send a controller's spin");
        break;
    }
  }
}

}  // namespace engine::web
