#pragma once
// Engine log: one line per message on stderr (line breaks inside a message become spaces), and
// a hook so runs can record errors as events.
//
//   engine::log::error("scene", "MainGameScene.json: unknown component 'Foo'");
//   engine::log::errorOnce("sprite:" + path, "sprite", "missing picture " + path);
#include <functional>
#include <string>

namespace engine::log {

enum class Level { Info, Warning, Error };

// Receives every message after it is printed; the recorder turns errors into `error` events.
using Sink = std::function<void(Level, const std::string& area, const std::string& text)>;

void info(const std::string& area, const std::string& text);
void warning(const std::string& area, const std::string& text);
void error(const std::string& area, const std::string& text);

// Logs `text` only the first time `key` is seen in this run (missing pictures are reported once).
void errorOnce(const std::string& key, const std::string& area, const std::string& text);
void warningOnce(const std::string& key, const std::string& area, const std::string& text);

void setSink(Sink sink);
// Quiet mode keeps stderr clean in tests; the sink still receives every message.
void setQuiet(bool quiet);
// Forgets the keys of errorOnce and warningOnce (tests).
void resetOnce();

}  // namespace engine::log
