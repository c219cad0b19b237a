// The content library: names never leave the content root, and a JSON file that does not parse
// is reported with its file and line.
#include <gtest/gtest.h>

#include "engine/data/ContentError.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/ScratchDir.h"

namespace {

using engine::ContentError;
using engine::ContentLibrary;
using testing_support::ScratchDir;

// These tests follow a content name from its check, through locate, to loading and parsing. Names
// are judged as text before a file is opened, and refused names, missing files and bad JSON all
// reach the caller of the loading functions as ContentError. Scratch directories supply real files
// where loading matters, while the parser is also fed text directly with a file name to report.
TEST(ContentLibrary, OnlySafeRelativeNamesAreAccepted) {
  struct Case {
    const char* name;
    bool safe;
  };
  // A name is judged segment by segment between slashes: an empty segment, "." or ".." refuses it,
  // and so does a backslash anywhere, even on systems where it does not separate folders.
  const Case cases[] = {
      {"MainGameScene", true},
      {"MainGame/sugar/sugar1", true},
      {"deco/Candy01", true},
      {"a.b/c-d_e", true},
      {"..hidden", true},  // dots inside a name are fine
      {"", false},
      {"..", false},
      {"../secrets", false},
      {"scenes/../../etc/passwd", false},
      {"MainGame/..", false},
      {".", false},
      {"./MainGame", false},
      {"/etc/passwd", false},
      {"/", false},
      {"MainGame\\sugar", false},
      {"..\\..\\boot.ini", false},
      {"MainGame//sugar", false},
      {"MainGame/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.name + "'");
    EXPECT_EQ(ContentLibrary::isSafeName(c.name), c.safe);
  }
  // The explicit length of 9 keeps the zero character inside the string. As a plain C string, like
  // those in the table, it would end after "Main" and test something else.
  EXPECT_FALSE(ContentLibrary::isSafeName(std::string("Main\0Game", 9)));
}

TEST(ContentLibrary, LocateJoinsSafeNamesUnderTheRootAndRefusesTheOthers) {
  ContentLibrary library("/content");
  EXPECT_EQ(library.locate("scenes", "TitleScene", ".json"), std::filesystem::path("/content/scenes/TitleScene.json"));
  // An empty folder adds no segment, and an empty extension leaves the name's own ending. Nothing
  // is created under /content here, so a returned path does not mean that the file exists.
  EXPECT_EQ(library.locate("", "anims/Machine.json", ""), std::filesystem::path("/content/anims/Machine.json"));
  EXPECT_FALSE(library.locate("scenes", "../TitleScene", ".json"));
  EXPECT_FALSE(library.locate("scenes", "/tmp/TitleScene", ".json"));
}

TEST(ContentLibrary, PathsThatLeaveTheRootAreRefusedWhenLoading) {
  ScratchDir dir;
  dir.write("content/templates/Cup.json", R"({"root": {"name": "Cup"}})");
  // This is a well-formed template lying just outside the root, and each of the three refused
  // names below points at it. The errors therefore come from the names and not from a missing or
  // broken file.
  dir.write("outside.json", R"({"root": {"name": "Stolen"}})");
  ContentLibrary library(dir / "content");
  EXPECT_EQ(library.loadTemplate("Cup").name(), "Cup");
  EXPECT_THROW(library.loadTemplate("../../outside"), ContentError);
  EXPECT_THROW(library.loadJson("../outside.json"), ContentError);
  EXPECT_THROW(library.loadJson((dir / "outside.json").string()), ContentError);
}

TEST(ContentLibrary, CommentsAreAllowedInJson) {
  const nlohmann::json doc = ContentLibrary::parseJsonText(R"(// a line comment
{
  /* a block
     comment */
  "speed": 2, // after a value
  "name": "not // a comment"
})",
                                                           "Commented.json");
  EXPECT_EQ(doc["speed"], 2);
  // Slashes inside a string are data and must survive the skipping of comments.
  EXPECT_EQ(doc["name"], "not // a comment");
}

TEST(ContentLibrary, MalformedJsonIsReportedWithTheFileAndTheLine) {
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"{\n  \"a\": 1\n  \"b\": 2\n}", 3},              // missing comma
      {"{\n  \"a\": [1, 2,\n}\n", 3},                    // a list closed by a brace
      {"// comment\n/* and\n more */\n{ \"a\": tru }", 4},  // comments count as lines
      {"{\"a\": 1}}", 1},
      {"{\n\n\n  \"a\": \"open string\n}", 4},
      {"", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ContentLibrary::parseJsonText(c.text, "Broken.json");
      // Reached only when nothing was thrown. It records a failure without ending the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "parsed";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "Broken.json");
      EXPECT_EQ(e.where().rfind("line " + std::to_string(c.line) + ",", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find("Broken.json at line " + std::to_string(c.line)), std::string::npos);
    }
  }
}

TEST(ContentLibrary, ANumberTooLargeForADoubleIsAContentErrorNamingItsLine) {
  // The parser reports such a number with an exception of another kind than a syntax error;
  // a scene or animation file holding one must still fail as content, not end the game.
  for (const char* number : {"1e999", "-16e666666", "111111111111111111111e1111111111111111111"}) {
    SCOPED_TRACE(number);
    const std::string text = std::string("{\n  \"a\": 1,\n  \"b\": [0, ") + number + "]\n}";
    try {
      ContentLibrary::parseJsonText(text, "Huge.json");
      ADD_FAILURE() << "parsed";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "Huge.json");
      // The whole text is compared here: unlike the syntax errors above, this one gives a line and
      // nothing after it.
      EXPECT_EQ(e.where(), "line 3") << e.what();
      EXPECT_NE(std::string(e.what()).find(number), std::string::npos) << e.what();
    }
  }
}

TEST(ContentLibrary, AMissingFileIsAContentErrorNamingIt) {
  ScratchDir dir;
  try {
    ContentLibrary::parseJsonFile(dir / "Nowhere.json");
    ADD_FAILURE() << "read a missing file";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Nowhere.json"), std::string::npos);
  }
}

TEST(ContentLibrary, ATemplateIsParsedOnceAndShared) {
  ScratchDir dir;
  dir.write("templates/deco/Candy01.json", R"({"root": {"name": "Candy"}})");
  ContentLibrary library(dir.path());
  engine::TemplateRef first = library.loadTemplate("deco/Candy01");
  // Changing the file between the loads shows where the second one gets its data: a fresh read
  // would give "Changed".
  dir.write("templates/deco/Candy01.json", R"({"root": {"name": "Changed"}})");
  engine::TemplateRef second = library.loadTemplate("deco/Candy01");
  EXPECT_EQ(first.data(), second.data());
  // The reference is named after the path it was asked for, not after the "Candy" in its root.
  EXPECT_EQ(second.name(), "deco/Candy01");
  EXPECT_EQ(second.data()->root["name"], "Candy");
  EXPECT_THROW(library.loadTemplate("deco/Missing"), ContentError);
  // This is valid JSON without a "root" entry, so parsing succeeds and the template is refused for
  // its shape.
  dir.write("templates/NoRoot.json", R"({"name": "Candy"})");
  EXPECT_THROW(library.loadTemplate("NoRoot"), ContentError);
}

}  // namespace
