#include "app/InputFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/NumberText.h"

namespace app {
namespace {

using Event = engine::Input::Event;

// A day of play is well under a megabyte; anything this large is not an input file.
constexpr uintmax_t kMaxFileBytes = 64u << 20;
// A longer run of idle frames than a week at 60 frames a second is a damaged line.
constexpr long long kMaxIdle = 60LL * 60 * 60 * 24 * 7;
// Screens larger than this are typos, not displays.
constexpr long long kMaxScreenSide = 16384;

// Text that reads back to the same number (the shortest, where the library can write it), so a
// replay gets the exact frame lengths and positions the run had.
template <typename T>
std::string number(T value) {
  char buf[64];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : "0";
#else
  std::snprintf(buf, sizeof buf, "%.*g", std::is_same_v<T, float> ? 9 : 17, static_cast<double>(value));
  return buf;
#endif
}

template <typename T>
bool toNumber(const std::string& s, T& out) {
  if constexpr (std::is_same_v<T, double>) return engine::parseFiniteDouble(s, out);
  else if constexpr (std::is_same_v<T, float>) return engine::parseFiniteFloat(s, out);
  else {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  }
}

bool toInt(const std::string& s, long long lo, long long hi, long long& out) {
  return toNumber(s, out) && out >= lo && out <= hi;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string settingLine(const std::string& key, const engine::KeyValueStore::Value& value) {
  std::string line = "setting " + key + " ";
  if (const int* i = std::get_if<int>(&value)) return line + "int " + std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) return line + "float " + number(*f);
  return line + "text " + nlohmann::json(std::get<std::string>(value)).dump(-1, ' ', false,
                                                                            nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string formatInput(const Event& e) {
  switch (e.kind) {
    case Event::Press:
      return "press " + std::to_string(e.finger) + " " + number(e.position.x) + " " + number(e.position.y);
    case Event::Move:
      return "move " + std::to_string(e.finger) + " " + number(e.position.x) + " " + number(e.position.y);
    case Event::Release:
      return "release " + std::to_string(e.finger);
    case Event::KeyPress:
      return std::string("key down ") + engine::keyName(e.key);
    case Event::KeyRelease:
      return std::string("key up ") + engine::keyName(e.key);
    case Event::Spin:
      return "spin " + number(e.value);
  }
  return "";
}

namespace {

std::string digestText(uint64_t digest) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(digest));
  return buf;
}

// Reads the file line by line into frames.
class Parser {
 public:
  Parser(const std::string& name, std::string& error) : name_(name), error_(error) {}

  std::optional<InputFile> parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
      ++lineNo_;
      if (auto hash = line.find('#'); hash != std::string::npos && !line.starts_with("setting ")) line.erase(hash);
      const std::vector<std::string> w = words(line);
      if (w.empty()) continue;
      if (first) {
        first = false;
        if (!magic(w)) return std::nullopt;
        continue;
      }
      if (!item(w, line)) return std::nullopt;
    }
    if (first) return fail("empty: not a sugarspin input file");
    return std::move(file_);
  }

 private:
  std::nullopt_t fail(const std::string& why) {
    error_ = name_ + (lineNo_ ? " line " + std::to_string(lineNo_) : "") + ": " + why;
    return std::nullopt;
  }
  bool bad(const std::string& why) {
    fail(why);
    return false;
  }

  bool magic(const std::vector<std::string>& w) {
    long long format = 0;
    if (w.size() != 2 || w[0] != "sugarspin-input" || !toInt(w[1], 1, 1000000, format))
      return bad("not a sugarspin input file (it starts with \"sugarspin-input FORMAT\")");
    if (format > InputFileHeader::kFormat)
      return bad("format " + w[1] + " is newer than this game reads (" + std::to_string(InputFileHeader::kFormat) + ")");
    file_.header.format = static_cast<int>(format);
    return true;
  }

  bool screen(const std::vector<std::string>& w, std::pair<int, int>& out) {
    long long x = 0, y = 0;
    if (w.size() != 3 || !toInt(w[1], 0, kMaxScreenSide, x) || !toInt(w[2], 0, kMaxScreenSide, y))
      return bad("screen takes a width and a height in pixels");
    out = {static_cast<int>(x), static_cast<int>(y)};
    return true;
  }

  bool headerItem(const std::vector<std::string>& w, const std::string& line) {
    InputFileHeader& h = file_.header;
    const std::string& k = w[0];
    long long n = 0;
    if (k == "version" && w.size() == 2) h.version = w[1];
    else if (k == "content" && w.size() == 2) h.content = w[1];
    else if (k == "seed" && w.size() == 2 && toInt(w[1], 0, 4294967295LL, n)) h.seed = static_cast<unsigned>(n);
    else if (k == "stage" && w.size() == 2 && toInt(w[1], 0, 4, n)) h.stage = static_cast<int>(n);
    else if (k == "scene" && w.size() == 2) h.scene = w[1];
    else if (k == "locale") h.locale = w.size() > 1 ? w[1] : "";
    else if (k == "screen") {
      std::pair<int, int> size;
      if (!screen(w, size)) return false;
      h.width = size.first;
      h.height = size.second;
    } else if (k == "setting" && w.size() >= 4) {
      if (w[2] == "int" && w.size() == 4 && toInt(w[3], INT32_MIN, INT32_MAX, n)) h.settings[w[1]] = static_cast<int>(n);
      else if (float f = 0; w[2] == "float" && w.size() == 4 && toNumber(w[3], f)) h.settings[w[1]] = f;
      else if (w[2] == "text") {
        // The quoted text after the key and its type word (a key may hold "text" itself).
        const size_t key = line.find(w[1], line.find("setting") + 7);
        const std::string rest = line.substr(line.find("text", key + w[1].size()) + 4);
        const nlohmann::json text = nlohmann::json::parse(rest, nullptr, false);
        if (!text.is_string()) return bad("setting " + w[1] + ": text takes a quoted string");
        h.settings[w[1]] = text.get<std::string>();
      } else return bad("setting takes KEY int|float|text VALUE");
    } else return bad("cannot read '" + k + "' here");
    return true;
  }

  // "WORD N SECONDS": a whole number from 1 to `most`, then a length in seconds, not negative.
  static bool countAndSeconds(const std::vector<std::string>& w, long long most, long long& n, double& seconds) {
    return w.size() == 3 && toInt(w[1], 1, most, n) && toNumber(w[2], seconds) && seconds >= 0;
  }

  bool frameStart(const std::vector<std::string>& w) {
    long long n = 0;
    double seconds = 0;
    if (!countAndSeconds(w, INT32_MAX, n, seconds)) return bad("frame takes its number and its length in seconds");
    if (n != next_) return bad("frame " + w[1] + " where frame " + std::to_string(next_) + " was expected");
    file_.frames.push_back({static_cast<int>(n), seconds});
    ++next_;
    return true;
  }

  bool idle(const std::vector<std::string>& w) {
    long long count = 0;
    double seconds = 0;
    if (!countAndSeconds(w, kMaxIdle, count, seconds))
      return bad("idle takes a number of frames and their length in seconds");
    for (long long i = 0; i < count; ++i) file_.frames.push_back({next_++, seconds});
    idleLast_ = true;
    return true;
  }

  bool frameItem(const std::vector<std::string>& w) {
    InputFrame& f = file_.frames.back();
    const std::string& k = w[0];
    long long finger = 0;
    float x = 0, y = 0;
    auto pointer = [&](size_t count) {
      return w.size() == count && toInt(w[1], 0, 64, finger) &&
             (count == 2 || (toNumber(w[2], x) && toNumber(w[3], y)));
    };
    if (k == "screen") {
      std::pair<int, int> size;
      if (!screen(w, size)) return false;
      f.screen = size;
    } else if (k == "press" || k == "move") {
      if (!pointer(4)) return bad(k + " takes a finger and x y in pixels");
      f.input.push_back({k == "press" ? Event::Press : Event::Move, {x, y}, static_cast<int>(finger)});
    } else if (k == "release") {
      if (!pointer(2)) return bad("release takes a finger");
      f.input.push_back({Event::Release, {}, static_cast<int>(finger)});
    } else if (k == "key") {
      const engine::Key key = w.size() == 3 ? engine::keyFromName(w[2]) : engine::Key::Unknown;
      if ((w.size() != 3 || (w[1] != "down" && w[1] != "up")) || key == engine::Key::Unknown)
        return bad("key takes down or up and a key name");
      f.input.push_back({w[1] == "down" ? Event::KeyPress : Event::KeyRelease, {}, 0, key});
    } else if (k == "spin" && file_.header.format >= 2) {
      float strength = 0;
      if (w.size() != 2 || !toNumber(w[1], strength) || !(strength >= 0 && strength <= 1))
        return bad("spin takes a strength from 0 to 1");
      f.input.push_back({Event::Spin, {}, 0, engine::Key::Unknown, strength});
    } else if (k == "quit" && w.size() == 1) {
      f.quit = true;
    } else if (k == "events") {
      if (w.size() < 2 || w[1].size() != 16) return bad("events takes a digest of 16 hex digits and the kinds");
      auto [p, ec] = std::from_chars(w[1].data(), w[1].data() + 16, f.events.digest, 16);
      if (ec != std::errc() || p != w[1].data() + 16) return bad("events takes a digest of 16 hex digits");
      f.events.kinds.assign(w.begin() + 2, w.end());
    } else {
      return bad("cannot read '" + k + "' here");
    }
    return true;
  }

  bool item(const std::vector<std::string>& w, const std::string& line) {
    if (w[0] == "frame") {
      idleLast_ = false;
      return frameStart(w);
    }
    if (w[0] == "idle") return idle(w);
    if (file_.frames.empty()) return headerItem(w, line);
    if (idleLast_) return bad("'" + w[0] + "' after idle frames belongs to a frame line");
    return frameItem(w);
  }

  const std::string& name_;
  std::string& error_;
  int lineNo_ = 0;
  int next_ = 1;
  bool idleLast_ = false;
  InputFile file_;
};

}  // namespace

std::optional<InputFile> readInputFile(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot read " + file.string() + ": " + ec.message();
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    error = file.string() + " is too large for an input file (" + std::to_string(size) + " bytes)";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return parseInputFile(text.str(), file.string(), error);
}

std::optional<InputFile> parseInputFile(const std::string& text, const std::string& name, std::string& error) {
  return Parser(name, error).parse(text);
}

std::string formatFrame(const InputFrame& f) {
  std::string out = "frame " + std::to_string(f.number) + " " + number(f.seconds) + "\n";
  if (f.screen) out += "screen " + std::to_string(f.screen->first) + " " + std::to_string(f.screen->second) + "\n";
  for (const Event& e : f.input) out += formatInput(e) + "\n";
  if (f.quit) out += "quit\n";
  if (!f.events.kinds.empty()) {
    out += "events " + digestText(f.events.digest);
    for (const std::string& kind : f.events.kinds) out += " " + kind;
    out += "\n";
  }
  return out;
}

InputFileWriter::~InputFileWriter() { close(); }

bool InputFileWriter::open(const std::filesystem::path& file, const InputFileHeader& h, std::string& error) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  path_ = file;
  file_ = std::fopen(file.string().c_str(), "w");
  if (!file_) {
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  std::string text = "sugarspin-input " + std::to_string(InputFileHeader::kFormat) + "\n";
  text += "version " + h.version + "\ncontent " + h.content + "\nseed " + std::to_string(h.seed) + "\n";
  text += "screen " + std::to_string(h.width) + " " + std::to_string(h.height) + "\n";
  if (h.stage >= 0) text += "stage " + std::to_string(h.stage) + "\n";
  if (!h.scene.empty()) text += "scene " + h.scene + "\n";
  if (!h.locale.empty() && h.locale.find_first_of(" \t#") == std::string::npos) text += "locale " + h.locale + "\n";
  for (const auto& [key, value] : h.settings)
    if (!key.empty() && key.find_first_of(" \t\n#") == std::string::npos) text += settingLine(key, value) + "\n";
  if (!put(text)) {
    error = error_;
    return false;
  }
  return true;
}

bool InputFileWriter::put(const std::string& text) {
  if (!file_) return false;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    error_ = "cannot write " + path_.string() + ": " + std::strerror(errno);
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  return true;
}

bool InputFileWriter::flushIdle() {
  if (idleCount_ == 0) return true;
  const int count = idleCount_;
  idleCount_ = 0;
  return put("idle " + std::to_string(count) + " " + number(idleSeconds_) + "\n");
}

bool InputFileWriter::write(const InputFrame& frame) {
  if (!file_) return false;
  if (frame.idle()) {
    if (idleCount_ > 0 && frame.seconds == idleSeconds_) {
      ++idleCount_;
      return true;
    }
    if (!flushIdle()) return false;
    idleCount_ = 1;
    idleSeconds_ = frame.seconds;
    return true;
  }
  // Written out at each frame with something in it, so a session that crashes keeps what led
  // there.
  return flushIdle() && put(formatFrame(frame)) && std::fflush(file_) == 0;
}

bool InputFileWriter::close() {
  if (!file_) return error_.empty();
  const bool ok = flushIdle() && file_ && std::fflush(file_) == 0;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!ok && error_.empty()) error_ = "cannot write " + path_.string();
  return ok;
}

}  // namespace app
