#include "app/ContentDigest.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace app {

std::string contentDigest(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(root));
  std::sort(files.begin(), files.end());
  uint64_t h = 14695981039346656037ull;
  auto fold = [&h](const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      h ^= static_cast<unsigned char>(data[i]);
      h *= 1099511628211ull;
    }
  };
  std::vector<char> buffer(1 << 16);
  for (const fs::path& file : files) {
    const std::string name = file.generic_string();
    fold(name.data(), name.size() + 1);  // with its terminator, so names and bytes cannot blur
    std::ifstream in(root / file, std::ios::binary);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      fold(buffer.data(), static_cast<size_t>(in.gcount()));
  }
  char text[32];
  std::snprintf(text, sizeof text, "fnv1a64:%016llx", static_cast<unsigned long long>(h));
  return text;
}

}  // namespace app
