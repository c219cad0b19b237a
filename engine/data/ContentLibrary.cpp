/*
 * Turns content names into paths under root_, parses the JSON found there and caches the results
 * by name. Names pass through isSafeName in locate before a file is opened, and failures in names,
 * reading or parsing surface as ContentError. The caches are guarded by mutex_, which is held for
 * lookup and storing but not while a file is parsed.
 */
#include "engine/data/ContentLibrary.h"

#include <algorithm>

#include "engine/data/ContentError.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {}

bool ContentLibrary::isSafeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  if (name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  // The loop runs once more when start equals the size, so that "a/" yields an empty last part and
  // is refused, just as "a//b" is. "a/../b" fails on its second part.
  while (start <= name.size()) {
    const size_t slash = name.find('/', start);
    const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::filesystem::path> ContentLibrary::locate(const std::string& folder, const std::string& name,
                                                            const std::string& extension) const {
  if (!isSafeName(name)) return std::nullopt;
  std::filesystem::path p = root_;
  if (!folder.empty()) p /= folder;
  // The extension is appended, not substituted: "v1.2" with ".json" becomes "v1.2.json". Whether
  // the file exists is not checked here.
  p /= name + extension;
  return p;
}

nlohmann::json ContentLibrary::parseJsonText(const std::string& text, const std::string& fileForErrors) {
  try {
    return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    // Turn the byte offset into a line and column a person can find.
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = e.what();
    if (auto pos = what.find("syntax error"); pos != std::string::npos) what = what.substr(pos);
    throw ContentError(fileForErrors, "line " + std::to_string(line) + ", column " + std::to_string(column), what);
  } catch (const nlohmann::json::out_of_range& e) {
    // A number beyond a double ("1e999"): the parser names the number but not its place, so the
    // line is that of its first appearance.
    std::string what = e.what();
    if (auto pos = what.find("number overflow"); pos != std::string::npos) what = what.substr(pos);
    std::string where;
    // The number is taken from between the quotes of the message. If it can't be found in the
    // text, where stays empty and the error names only the file.
    const size_t open = what.find('\'');
    const size_t close = what.rfind('\'');
    if (open != std::string::npos && close > open + 1) {
      if (const size_t at = text.find(what.substr(open + 1, close - open - 1)); at != std::string::npos) {
        where = "line " + std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
      }
    }
    throw ContentError(fileForErrors, where, what);
  }
}

nlohmann::json ContentLibrary::parseJsonFile(const std::filesystem::path& file) {
  std::string problem;
  const std::optional<std::string> text = readWholeFile(file, &problem);
  if (!text) throw ContentError(file.string(), "", problem);
  return parseJsonText(*text, file.string());
}

TemplateRef ContentLibrary::loadTemplate(const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    if (auto it = templates_.find(name); it != templates_.end()) return TemplateRef(it->second);
  }
  auto path = locate("templates", name, ".json");
  if (!path) throw ContentError(name, "", "not a valid template name");
  auto data = std::make_shared<TemplateData>();
  data->name = name;
  data->file = path->string();
  nlohmann::json doc = parseJsonFile(*path);
  // The order of these tests matters: indexing an array or a number with "root" would throw the
  // JSON library's own type error instead of ContentError. A refused document is never cached, so
  // the next call reads the file again.
  if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object())
    throw ContentError(data->file, "/", "a template needs an object \"root\"");
  data->root = std::move(doc["root"]);
  std::lock_guard lock(mutex_);
  templates_[name] = data;
  return TemplateRef(data);
}

std::shared_ptr<const nlohmann::json> ContentLibrary::loadJson(const std::string& relativePath) {
  {
    std::lock_guard lock(mutex_);
    if (auto it = documents_.find(relativePath); it != documents_.end()) return it->second;
  }
  auto path = locate("", relativePath, "");
  if (!path) throw ContentError(relativePath, "", "not a valid content path");
  // Two threads asking for the same new path may both parse it; the later store replaces the cache
  // entry, and the shared pointers keep both results alive for their holders.
  auto doc = std::make_shared<const nlohmann::json>(parseJsonFile(*path));
  std::lock_guard lock(mutex_);
  documents_[relativePath] = doc;
  return doc;
}

bool ContentLibrary::sceneExists(const std::string& name) const {
  auto p = locate("scenes", name, ".json");
  return p && std::filesystem::exists(*p);
}

}  // namespace engine
