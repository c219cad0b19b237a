// The game as a process: headless runs, scripts, records, and the errors a person sees.
#include <gtest/gtest.h>


#include "RunSupport.h"

namespace {
namespace fs = std::filesystem;

// One script serves two window shapes, and the test checks the saved picture's size and the event
// record of each run. The script waits for the Candy message before it asks for `where` and
// `shot`, so both act on a scene that is already playing.
TEST(HeadlessRun, ScriptRunsAndRecordsAPictureOfTheScreensSize) {
  const auto dir = play::scratchDir("record");
  play::writeFile(dir / "steps.txt",
                  "# the demo's candy goes poof once a loop\n"
                  "until message object=Candy name=Play 5\n"
                  "where Candy\n"
                  "shot demo\n");
  // The two sizes differ in proportion as well as scale (2:3 against 6:13), so a picture of one
  // fixed size fails at least one pass.
  for (auto [w, h] : {std::pair{1280, 1920}, std::pair{720, 1560}}) {
    // Each pass records into its own directory, rec1280 or rec720, so files from the first run
    // cannot satisfy the checks on the second.
    const auto rec = dir / ("rec" + std::to_string(w));
    auto r = play::runGame({"--headless", "--scene", "Demo", "--record", rec.string(), "--window",
                            std::to_string(w) + "x" + std::to_string(h), "--script", (dir / "steps.txt").string()});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(play::pngSize(rec / "demo.png"), std::make_pair(w, h));
    auto events = play::readEvents(rec / "events.jsonl");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()["frame"], 0);
    // The loop below would also pass on a record without a single `where` event; this flag makes
    // its absence a failure.
    bool sawWhere = false;
    for (auto& e : events) {
      // Checked before the lookups below, because `[]` on a non-const Json object adds a missing
      // key as null instead of failing.
      ASSERT_TRUE(e.contains("t") && e.contains("frame") && e.contains("ev"));
      if (e["ev"] == "where") {
        sawWhere = true;
        EXPECT_EQ(e["onScreen"], true);
      }
    }
    EXPECT_TRUE(sawWhere);
  }
  fs::remove_all(dir);
}

TEST(HeadlessRun, AFailingScriptStepNamesItsLine) {
  const auto dir = play::scratchDir("failing");
  play::writeFile(dir / "steps.txt", "wait 0.1\ntouch NoSuchThing\n");
  auto r = play::runGame({"--headless", "--scene", "Demo", "--script", (dir / "steps.txt").string()});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("NoSuchThing"), std::string::npos) << r.output;
  fs::remove_all(dir);
}

TEST(HeadlessRun, BadCommandLinesAndScriptsEndWithOneLine) {
  const auto dir = play::scratchDir("bad");
  play::writeFile(dir / "bad.txt", "tap here\n");
  // Three kinds of bad input: an unknown option, a script step whose arguments are not numbers,
  // and an option value that is not a number. Each must fail with exactly one newline in the
  // output, so an added usage text or second message breaks the test.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--nonsense"}, {"--headless", "--script", (dir / "bad.txt").string()}, {"--seed", "abc"}}) {
    auto r = play::runGame(args);
    EXPECT_NE(r.status, 0) << args[0];
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
  fs::remove_all(dir);
}

TEST(HeadlessRun, ABrokenSceneStopsTheGameWithItsFileAndPlace) {
  // The environment variable points the game at this small content tree. No scene is named on the
  // command line, so the test also relies on Demo being loaded by such a start.
  const auto content = play::scratchDir("content");
  // The text is valid JSON and only the component type is unknown. The place expected below,
  // /objects/0/components/0, counts from zero: first object, first component.
  play::writeFile(content / "scenes" / "Demo.json",
                  "{ \"objects\": [ { \"name\": \"A\", \"components\": [ { \"type\": \"NoSuchComponent\" } ] } ] }");
  fs::create_directories(content / "audio");
  play::writeFile(content / "audio" / "clips.json", "{}");
  auto r = play::runGame({"--headless", "--seconds", "1"}, {"SUGARSPIN_CONTENT=" + content.string()});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("Demo.json"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("/objects/0/components/0"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("NoSuchComponent"), std::string::npos) << r.output;
  fs::remove_all(content);
}

TEST(HeadlessRun, HelpAndVersionSucceed) {
  auto help = play::runGame({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  auto version = play::runGame({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.output.find("sugarspin"), std::string::npos);
}

}  // namespace

namespace {

// The three scene-change covers, each closed and opened again, with a picture of each.
TEST(HeadlessRun, TheThreeCoversCloseAndOpenOnRecord) {
  const auto dir = play::scratchDir("covers");
  std::string steps;
  for (int kind = 0; kind < 3; ++kind) {
    const std::string k = std::to_string(kind);
    // The message text is split by slashes, with the middle field left empty and the cover kind
    // last. For kind 2 it reads CLOSE//2, and the wait below looks for the same number in TKind.
    steps += "send TransitionManager startTransition CLOSE//" + k + "\n";
    // This picture is taken before the wait for the closing's end, so it shows the cover on its
    // way; the next one shows it shut.
    steps += "wait 0.2\nshot cover" + k + "_closing\n";
    steps += "until transition kind=CLOSE phase=end TKind=" + k + " 5\n";
    steps += "shot cover" + k + "_closed\n";
    steps += "send TransitionManager startTransition OPEN//0\n";
    // The opening must finish before the next kind starts to close, otherwise two transitions
    // would overlap and the pictures would mix them.
    steps += "until transition kind=OPEN phase=end 5\n";
  }
  play::writeFile(dir / "covers.txt", steps);
  const auto rec = dir / "rec";
  auto r = play::runGame({"--headless", "--scene", "Demo", "--record", rec.string(), "--script", (dir / "covers.txt").string()});
  ASSERT_EQ(r.status, 0) << r.output;
  // Three kinds at two moments give six pictures. Only their presence and size are checked here,
  // not what they show.
  for (int kind = 0; kind < 3; ++kind)
    for (const char* moment : {"_closing", "_closed"})
      EXPECT_EQ(play::pngSize(rec / ("cover" + std::to_string(kind) + moment + ".png")), std::make_pair(1280, 1920));
  std::filesystem::remove_all(dir);
}

}  // namespace

// A start straight into any scene (the page's and the tools' `--scene`) logs no error: a scene's
// own copy of a shared object (the day's transition cover) must keep up with its template.
TEST(HeadlessRun, EveryScenesOwnStartLogsNoError) {
  // The scenes come from the source tree's directory, so a new scene file is tested without a
  // change here; the stem of Demo.json gives the scene name Demo.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SUGAR_SOURCE_DIR) / "content/scenes")) {
    const std::string scene = entry.path().stem().string();
    const play::RunResult r = play::runGame({"--headless", "--scene", scene, "--seconds", "3"});
    EXPECT_EQ(r.status, 0) << scene << "\n" << r.output;
    // Checked apart from the status, since a run can log an error and still end with status zero.
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << scene << "\n" << r.output;
  }
}
