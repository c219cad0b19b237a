// The program never hands text to a shell: a scan of every source file of engine/, game/ and app/
// fails naming the file and line of any shell call (system, popen, the exec family, wordexp, a
// "sh -c" or "/bin/sh" string). Comments are not code and are left out of the scan. Alongside,
// the animation and skeleton loaders refuse content paths that would leave the content root
// (the library, scene and picture paths have their own tests next to their classes).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/ScratchDir.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/data/ContentError.h"
#include "engine/data/ContentLibrary.h"

namespace {

namespace fs = std::filesystem;

// The text with comments blanked out (newlines kept, so line numbers stay); string and
// character literals, raw strings included, are kept as written.
std::string withoutComments(const std::string& src) {
  std::string out;
  out.reserve(src.size());
  size_t i = 0;
  const size_t n = src.size();
  while (i < n) {
    const char c = src[i];
    if (c == '/' && i + 1 < n && src[i + 1] == '/') {
      while (i < n && src[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
      i += 2;
      while (i < n && !(src[i] == '*' && i + 1 < n && src[i + 1] == '/')) {
        if (src[i] == '\n') out += '\n';
        ++i;
      }
      i = i + 2 <= n ? i + 2 : n;
      out += ' ';
    } else if (c == 'R' && i + 1 < n && src[i + 1] == '"') {
      const size_t open = src.find('(', i + 2);
      if (open == std::string::npos) {
        out += src.substr(i);
        break;
      }
      const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
      const size_t end = src.find(close, open);
      const size_t stop = end == std::string::npos ? n : end + close.size();
      out += src.substr(i, stop - i);
      i = stop;
    } else if (c == '"' || c == '\'') {
      out += c;
      ++i;
      while (i < n && src[i] != c && src[i] != '\n') {
        if (src[i] == '\\' && i + 1 < n) out += src[i++];
        out += src[i++];
      }
      if (i < n) out += src[i++];
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

// "file:line: text" for every line of `src` with a shell call.
std::vector<std::string> shellCalls(const std::string& src, const std::string& fileName) {
  static const std::regex call(
      R"((^|[^A-Za-z0-9_])(system|popen|wordexp|execl|execlp|execle|execv|execvp|execvpe|execve)\s*\()"
      R"(|"[^"\n]*(/bin/sh|/bin/bash|sh -c)[^"\n]*")");
  std::vector<std::string> found;
  std::istringstream lines(withoutComments(src));
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (std::regex_search(line, call)) found.push_back(fileName + ":" + std::to_string(number) + ": " + line);
  }
  return found;
}

TEST(NoShell, TheScanFindsEveryKindOfShellCallAndNamesItsLine) {
  const std::string src =
      "#include <cstdlib>\n"
      "void a() { std::system(\"xdg-open x\"); }\n"
      "void b() { FILE* f = popen(cmd, \"r\"); }\n"
      "void c() { execlp(\"xdg-open\", \"xdg-open\", url, nullptr); }\n"
      "void d() { const char* argv[] = {\"sh\", \"-c\", \"x\"}; run(\"/bin/sh\"); }\n"
      "void e() { run(\"sh -c 'x'\"); }\n"
      "void f() { ::system(x); execv(p, v); }\n";
  const std::vector<std::string> found = shellCalls(src, "x.cpp");
  ASSERT_EQ(found.size(), 6u);
  EXPECT_EQ(found[0].rfind("x.cpp:2: ", 0), 0u) << found[0];
  EXPECT_EQ(found[1].rfind("x.cpp:3: ", 0), 0u) << found[1];
  EXPECT_EQ(found[2].rfind("x.cpp:4: ", 0), 0u) << found[2];
  EXPECT_EQ(found[3].rfind("x.cpp:5: ", 0), 0u) << found[3];
  EXPECT_EQ(found[4].rfind("x.cpp:6: ", 0), 0u) << found[4];
  EXPECT_EQ(found[5].rfind("x.cpp:7: ", 0), 0u) << found[5];
}

TEST(NoShell, CommentsAndLookalikeNamesAreNotShellCalls) {
  const std::string src =
      "// never system(\"x\") or popen( here\n"
      "/* no \"/bin/sh\" either,\n   nor execlp( */ int x = 1;\n"
      "std::filesystem::path p; ParticleSystem(3); mySystem(4); subsystem (5);\n"
      "posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);\n"
      "const char* s = \"a // not a comment\"; const char* r = R\"(/* nor this */)\";\n"
      "char q = '\"'; int after = 2;\n";
  EXPECT_TRUE(shellCalls(src, "y.cpp").empty());
  // What hides inside a string that looks like a comment is still seen.
  EXPECT_EQ(shellCalls("const char* s = \"// /bin/sh\";\n", "z.cpp").size(), 1u);
  // Code after a block comment on the same line is still scanned.
  EXPECT_EQ(shellCalls("/* ok */ system(\"x\");\n", "w.cpp").size(), 1u);
}

TEST(NoShell, NoSourceOfTheProgramCallsAShell) {
  const fs::path root = SUGAR_SOURCE_DIR;
  std::vector<std::string> found;
  size_t scanned = 0;
  for (const char* dir : {"engine", "game", "app"}) {
    ASSERT_TRUE(fs::is_directory(root / dir)) << (root / dir);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      ++scanned;
      for (std::string& hit : shellCalls(text.str(), fs::relative(entry.path(), root).string())) found.push_back(hit);
    }
  }
  EXPECT_GT(scanned, 0u);
  std::string report;
  for (const std::string& hit : found) report += "  " + hit + "\n";
  EXPECT_TRUE(found.empty()) << "shell calls in the program:\n" << report;
}

TEST(ContentRoot, AnimationAndSkeletonLoadersReadPathsInsideTheRoot) {
  engine::ContentLibrary library(fs::path(SUGAR_SOURCE_DIR) / "content");
  EXPECT_NE(engine::AnimatorController::load(library, "anims/frontend/Cloud"), nullptr);
  EXPECT_NE(engine::SkeletonData::load(library, "skeletons/customer"), nullptr);
}

TEST(ContentRoot, AnimationAndSkeletonLoadersRefusePathsOutsideTheRoot) {
  testing_support::ScratchDir dir;
  const std::string controller = R"({"layers": []})";
  dir.write("outside.json", controller);
  engine::ContentLibrary library(dir.path() / "content");
  for (const std::string& path : {std::string("../outside"), std::string("anims/../../outside"),
                                  (dir.path() / "outside").string(), std::string("anims\\..\\..\\outside"),
                                  std::string("")}) {
    EXPECT_THROW(engine::AnimatorController::load(library, path), engine::ContentError) << path;
    EXPECT_THROW(engine::SkeletonData::load(library, path), engine::ContentError) << path;
  }
}

}  // namespace
