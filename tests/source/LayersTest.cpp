// The layers hold: every include in engine/, game/ and app/ points down (app → game → engine,
// backends only where a backend lives, and inside engine and game from folder to lower folder),
// and the engine compiles without SDL, cairo or librsvg.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// The folders whose code may speak to SDL, cairo and librsvg directly.
const std::vector<std::string> kBackendFolders = {"engine/sdl/"};
// The libraries only a backend may include.
const std::regex kPlatformHeader(R"(^(SDL|cairo|librsvg|rsvg|pango|fontconfig|gdk-pixbuf|glib|EGL|GL)[/_.a-z0-9-]*)");

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool inBackend(const std::string& file) {
  for (const std::string& folder : kBackendFolders) {
    if (startsWith(file, folder)) return true;
  }
  return false;
}

struct Include {
  std::string file;  // relative to the root, with slashes
  int line;
  bool angled;       // <...> rather than "..."
  std::string target;
};

struct Rule {
  const char* says;
  std::function<bool(const Include&)> broken;
};

const std::vector<Rule> kRules = {
    {"the engine knows nothing of the game",
     [](const Include& i) { return startsWith(i.file, "engine/") && startsWith(i.target, "game/"); }},
    {"neither engine nor game knows the app",
     [](const Include& i) { return !startsWith(i.file, "app/") && startsWith(i.target, "app/"); }},
    {"only a backend folder includes SDL, cairo or librsvg",
     [](const Include& i) { return i.angled && std::regex_search(i.target, kPlatformHeader) && !inBackend(i.file); }},
    {"the making and decoration parts reach the day through game/core/DayController.h",
     [](const Include& i) {
       return (startsWith(i.file, "game/making/") || startsWith(i.file, "game/deco/")) &&
              startsWith(i.target, "game/shop/");
     }},
    {"above the backends, only the app names a backend",
     [](const Include& i) {
       return !startsWith(i.file, "app/") && !inBackend(i.file) && !i.angled && inBackend(i.target);
     }},
};

// Inside a layer, each folder includes only the folders below it. The rows are the order from
// the top: a folder may include itself and any folder of a later row, never an earlier one.
// Files at a layer's top (engine/EngineClasses.cpp, game/GameClasses.cpp) wire every folder.
struct FolderOrder {
  std::string layer;
  std::vector<std::string> topDown;
};
const std::vector<FolderOrder> kFolderOrders = {
    {"engine", {"sdl", "anim", "render", "audio", "input", "data", "platform", "core", "time"}},
    {"game", {"shop", "frontend", "deco", "making", "services", "core"}},
};

// The folder of `path` inside `layer` ("engine/core/World.h" → "core"); "" for a file at the
// layer's top or outside the layer.
std::string folderIn(const std::string& layer, const std::string& path) {
  if (!startsWith(path, layer + "/")) return "";
  const std::string rest = path.substr(layer.size() + 1);
  const size_t slash = rest.find('/');
  return slash == std::string::npos ? "" : rest.substr(0, slash);
}

// "" when the include keeps its layer's folder order; else what it breaks.
std::string folderOrderBroken(const Include& i) {
  if (i.angled) return "";
  for (const FolderOrder& order : kFolderOrders) {
    const std::string from = folderIn(order.layer, i.file);
    const std::string to = folderIn(order.layer, i.target);
    if (from.empty() || to.empty() || from == to) continue;
    const auto rank = [&](const std::string& folder) {
      return std::find(order.topDown.begin(), order.topDown.end(), folder) - order.topDown.begin();
    };
    const auto end = static_cast<std::ptrdiff_t>(order.topDown.size());
    if (rank(from) == end) return order.layer + "/" + from + " has no place in the folder order";
    if (rank(to) == end) return order.layer + "/" + to + " has no place in the folder order";
    if (rank(to) < rank(from)) return order.layer + "/" + from + " sits below " + order.layer + "/" + to;
  }
  return "";
}

std::vector<Include> includesUnder(const fs::path& root) {
  static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> found;
  for (const char* layer : {"engine", "game", "app"}) {
    if (!fs::exists(root / layer)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      std::string text;
      for (int line = 1; std::getline(in, text); ++line) {
        std::smatch m;
        if (std::regex_search(text, m, directive)) found.push_back({file, line, m[1] == "<", m[2]});
      }
    }
  }
  return found;
}

// Every broken rule as "file:line includes target (rule)".
std::vector<std::string> violations(const fs::path& root) {
  std::vector<std::string> out;
  for (const Include& include : includesUnder(root)) {
    for (const Rule& rule : kRules) {
      if (rule.broken(include))
        out.push_back(include.file + ":" + std::to_string(include.line) + " includes " + include.target + " (" +
                      rule.says + ")");
    }
    if (const std::string broken = folderOrderBroken(include); !broken.empty())
      out.push_back(include.file + ":" + std::to_string(include.line) + " includes " + include.target + " (" +
                    broken + ")");
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Layers, EveryIncludeInTheTreePointsDown) {
  EXPECT_EQ(violations(SUGAR_SOURCE_DIR), std::vector<std::string>{});
}

TEST(Layers, EachKindOfUpwardIncludeIsCaught) {
  testing_support::ScratchDir tree;
  tree.write("engine/core/Fine.h", "#include <vector>\n#include \"engine/core/Log.h\"\n");
  tree.write("engine/sdl/Window.cpp", "#include <SDL.h>\n#include <cairo.h>\n");
  tree.write("app/Session.cpp", "#include \"engine/sdl/SdlWindow.h\"\n#include \"game/core/GameManager.h\"\n");
  tree.write("engine/core/Up.cpp", "  #  include \"game/core/GameManager.h\"\n");
  tree.write("game/core/Up.cpp", "#include \"app/GameSession.h\"\n");
  tree.write("game/core/Sdl.cpp", "// a note\n#include <SDL_mixer.h>\n");
  tree.write("engine/platform/Png.cpp", "#include <cairo/cairo.h>\n");
  tree.write("app/Clock.cpp", "#include <SDL.h>\n");
  tree.write("game/core/Backend.cpp", "#include \"engine/sdl/SdlText.h\"\n");
  tree.write("game/deco/Up.cpp", "#include \"game/shop/MainGameScript.h\"\n#include \"game/core/DayController.h\"\n");
  tree.write("game/shop/Down.cpp", "#include \"game/deco/DecoScript.h\"\n");
  const std::vector<std::string> expected = {
      "app/Clock.cpp:1 includes SDL.h (only a backend folder includes SDL, cairo or librsvg)",
      "engine/core/Up.cpp:1 includes game/core/GameManager.h (the engine knows nothing of the game)",
      "engine/platform/Png.cpp:1 includes cairo/cairo.h (only a backend folder includes SDL, cairo or librsvg)",
      "game/core/Backend.cpp:1 includes engine/sdl/SdlText.h (above the backends, only the app names a backend)",
      "game/core/Sdl.cpp:2 includes SDL_mixer.h (only a backend folder includes SDL, cairo or librsvg)",
      "game/core/Up.cpp:1 includes app/GameSession.h (neither engine nor game knows the app)",
      "game/deco/Up.cpp:1 includes game/shop/MainGameScript.h (game/deco sits below game/shop)",
      "game/deco/Up.cpp:1 includes game/shop/MainGameScript.h (the making and decoration parts reach the day "
      "through game/core/DayController.h)",
  };
  EXPECT_EQ(violations(tree.path()), expected);
}

TEST(Layers, AFolderThatIncludesAHigherFolderOfItsLayerIsCaught) {
  testing_support::ScratchDir tree;
  // Down the order, within a folder, and from a layer's top file: all fine.
  tree.write("engine/EngineClasses.cpp", "#include \"engine/anim/Animator.h\"\n");
  tree.write("engine/render/Down.cpp", "#include \"engine/data/ClassRegistry.h\"\n#include \"engine/render/Graphic.h\"\n");
  tree.write("engine/core/Down.h", "#include \"engine/time/Routine.h\"\n");
  tree.write("game/shop/Down.cpp", "#include \"game/frontend/MainResultScript.h\"\n#include \"engine/core/World.h\"\n");
  // Up the order, and a folder the order does not know.
  tree.write("engine/core/Up.cpp", "#include \"engine/data/ClassRegistry.h\"\n");
  tree.write("engine/time/Up.h", "#include \"engine/core/Handle.h\"\n");
  tree.write("game/core/Up.cpp", "#include \"game/services/SoundManager.h\"\n");
  tree.write("game/frontend/Up.cpp", "#include \"game/shop/CustomerScript.h\"\n");
  tree.write("game/extras/New.cpp", "#include \"game/core/GameManager.h\"\n");
  const std::vector<std::string> expected = {
      "engine/core/Up.cpp:1 includes engine/data/ClassRegistry.h (engine/core sits below engine/data)",
      "engine/time/Up.h:1 includes engine/core/Handle.h (engine/time sits below engine/core)",
      "game/core/Up.cpp:1 includes game/services/SoundManager.h (game/core sits below game/services)",
      "game/extras/New.cpp:1 includes game/core/GameManager.h (game/extras has no place in the folder order)",
      "game/frontend/Up.cpp:1 includes game/shop/CustomerScript.h (game/frontend sits below game/shop)",
  };
  EXPECT_EQ(violations(tree.path()), expected);
}

// The compile commands CMake wrote for this build: the engine's and the game's files are
// compiled with no SDL, cairo or librsvg folder on their include path.
TEST(Layers, EngineAndGameCompileWithoutThePlatformLibraries) {
  std::ifstream in(fs::path(SUGAR_BUILD_DIR) / "compile_commands.json");
  ASSERT_TRUE(in) << "no compile_commands.json in " << SUGAR_BUILD_DIR;
  const nlohmann::json commands = nlohmann::json::parse(in);
  const fs::path source = fs::weakly_canonical(SUGAR_SOURCE_DIR);
  static const std::regex platformFolder(R"(\S*/(SDL2|cairo|librsvg-2\.0|gdk-pixbuf-2\.0|glib-2\.0|pango-1\.0)\b\S*)");
  int layered = 0;
  for (const nlohmann::json& command : commands) {
    const fs::path file = fs::weakly_canonical(command.at("file").get<std::string>());
    const std::string relative = fs::relative(file, source).generic_string();
    const bool layerFile = (startsWith(relative, "engine/") && !inBackend(relative)) || startsWith(relative, "game/");
    if (!layerFile) continue;
    ++layered;
    const std::string line = command.contains("command") ? command.at("command").get<std::string>() : command.dump();
    std::smatch m;
    EXPECT_FALSE(std::regex_search(line, m, platformFolder)) << relative << " is compiled with " << m.str();
  }
  EXPECT_GT(layered, 0) << "no engine or game file in the compile commands";
}

}  // namespace
