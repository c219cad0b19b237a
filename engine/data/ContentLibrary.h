#pragma once
// Finds content files by name under one content root and keeps parsed documents.
//
// Names never leave the root: "..", absolute paths, backslashes and empty segments are refused.
// JSON files may hold // and /* */ comments.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/data/TemplateRef.h"

namespace engine {

class ContentLibrary {
 public:
  explicit ContentLibrary(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // root/<folder>/<name><extension>, or nothing when the name is not a safe relative name.
  std::optional<std::filesystem::path> locate(const std::string& folder, const std::string& name,
                                              const std::string& extension) const;
  static bool isSafeName(const std::string& name);

  // Parses a JSON file (comments allowed). Throws ContentError naming the file and the line.
  static nlohmann::json parseJsonFile(const std::filesystem::path& file);
  static nlohmann::json parseJsonText(const std::string& text, const std::string& fileForErrors);

  // A template by name from root/templates; parsed once and shared. Throws ContentError.
  TemplateRef loadTemplate(const std::string& name);
  // Any JSON document under the root by relative path ("anims/Machine.json"); cached.
  std::shared_ptr<const nlohmann::json> loadJson(const std::string& relativePath);
  bool sceneExists(const std::string& name) const;

 private:
  std::filesystem::path root_;
  std::mutex mutex_;  // scene parsing may run on a worker thread
  std::unordered_map<std::string, std::shared_ptr<const TemplateData>> templates_;
  std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> documents_;
};

}  // namespace engine
