#include "engine/core/Log.h"

#include <cstdio>
#include <unordered_set>

namespace engine::log {
namespace {
Sink gSink;
bool gQuiet = false;
std::unordered_set<std::string>& onceKeys() {
  static std::unordered_set<std::string> keys;
  return keys;
}

// One message is one line: libraries end their messages with a newline or break them over
// several lines; trailing breaks go and inner ones become spaces.
std::string oneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

void emit(Level level, const std::string& area, const std::string& rawText) {
  const std::string text = oneLine(rawText);
  if (!gQuiet) {
    const char* tag = level == Level::Error ? "error" : level == Level::Warning ? "warning" : "info";
    std::fprintf(stderr, "[%s] %s: %s\n", tag, area.c_str(), text.c_str());
  }
  if (gSink) gSink(level, area, text);
}
}  // namespace

void info(const std::string& area, const std::string& text) { emit(Level::Info, area, text); }
void warning(const std::string& area, const std::string& text) { emit(Level::Warning, area, text); }
void error(const std::string& area, const std::string& text) { emit(Level::Error, area, text); }

void errorOnce(const std::string& key, const std::string& area, const std::string& text) {
  if (onceKeys().insert(key).second) error(area, text);
}

void warningOnce(const std::string& key, const std::string& area, const std::string& text) {
  if (onceKeys().insert(key).second) warning(area, text);
}

void setSink(Sink sink) { gSink = std::move(sink); }
void setQuiet(bool quiet) { gQuiet = quiet; }
void resetOnce() { onceKeys().clear(); }

}  // namespace engine::log
