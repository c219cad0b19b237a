// Picture tests: every screen drawn headless at three screen shapes and held against committed
// references (tests/pictures/<shape>/<case>/, shrunk). A picture that differs writes NAME.new.png
// and NAME.diff.png beside its reference; tools/pictures/renew.sh renews references on purpose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <set>

#include "RunSupport.h"
#include "engine/platform/PngCodec.h"
#include "support/PictureCompare.h"

namespace {
namespace fs = std::filesystem;

const fs::path kReferences = fs::path(SUGAR_SOURCE_DIR) / "tests" / "pictures";

struct Shape {
  const char* name;
  int width, height;
};
constexpr Shape kShapes[] = {{"phone", 720, 1560}, {"tablet", 1200, 1600}, {"desktop", 1920, 1080}};

struct Case {
  const char* name;
  std::vector<std::string> args;
  const char* keep;  // the record's pictures held by this case (a search in the file's name)
};

// The first order's pictures (numbers 5 to 12: goods, sugar, spinning, decorating, handing over)
// and every candy's decoration, the scenes and the result panel.
constexpr const char* kWholeDay = "scene_|result_|^000[5-9]_|^001[0-2]_|gameState_DECO";

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"day0", {"--autoplay", "--days", "1", "--stage", "0"}, kWholeDay},
      {"day3", {"--autoplay", "--days", "1", "--stage", "3"}, kWholeDay},
      // The other stands' candies, so that every kind's decoration is held.
      {"deco1", {"--autoplay", "--days", "1", "--stage", "1"}, "gameState_DECO"},
      {"deco2", {"--autoplay", "--days", "1", "--stage", "2"}, "gameState_DECO"},
      {"deco4", {"--autoplay", "--days", "1", "--stage", "4"}, "gameState_DECO"},
      {"menu", {"--scene", "Menu1Scene", "--script", (kReferences / "menu.steps").string()}, "^[a-z]"},
      {"daypopups", {"--scene", "MainGameScene", "--script", (kReferences / "day.steps").string()}, "^[a-z]"},
  };
  return all;
}

// The game draws its design area as large as the screen allows; references shrink in step, so a
// sprite is about as many reference pixels on every shape (a quarter of the phone's size).
support::PictureTolerance toleranceFor(const Shape& shape) {
  support::PictureTolerance t;
  const double scale = std::min(shape.width / 1280.0, shape.height / 1920.0);
  t.shrink = std::max(1, static_cast<int>(std::lround(t.shrink * scale / (720.0 / 1280.0))));
  return t;
}

bool renewing() {
  const char* v = std::getenv("SUGAR_RENEW_PICTURES");
  return v && *v && std::string(v) != "0";
}

struct Param {
  size_t shape, test;
};

// How a case is named in test lists: its shape and its name.
void PrintTo(const Param& p, std::ostream* os);

class Pictures : public ::testing::TestWithParam<Param> {};

TEST_P(Pictures, MatchTheirReferences) {
  const Shape& shape = kShapes[GetParam().shape];
  const Case& c = cases()[GetParam().test];
  const fs::path out = play::scratchDir(std::string("pictures-") + c.name);
  std::vector<std::string> args = {"--headless", "--window", std::to_string(shape.width) + "x" + std::to_string(shape.height),
                                   "--record", out.string()};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const auto r = play::runGame(args);
  ASSERT_EQ(r.status, 0) << r.output;

  const support::PictureTolerance tolerance = toleranceFor(shape);
  const fs::path refs = kReferences / shape.name / c.name;
  const std::regex keep(c.keep);
  std::set<std::string> drawn;
  for (const auto& e : fs::directory_iterator(out))
    if (e.path().extension() == ".png" && std::regex_search(e.path().stem().string(), keep))
      drawn.insert(e.path().stem().string());
  ASSERT_FALSE(drawn.empty()) << "the run drew none of its pictures\n" << r.output;

  if (renewing()) {
    fs::remove_all(refs);
    fs::create_directories(refs);
    for (const std::string& name : drawn) {
      auto picture = engine::loadPng(out / (name + ".png"));
      ASSERT_TRUE(picture) << name;
      ASSERT_TRUE(engine::savePng(support::referencePicture(*picture, tolerance.shrink, tolerance.levelStep), refs / (name + ".png")));
    }
    fs::remove_all(out);
    return;
  }

  const std::string renew = "\nIf the change was meant, look at the new pictures and renew the references with "
                            "tools/pictures/renew.sh (docs/architecture.md, \"Picture tests\").";
  std::set<std::string> held;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(refs, ec)) {
    const std::string file = e.path().filename().string();
    if (e.path().extension() == ".png" && !file.ends_with(".new.png") && !file.ends_with(".diff.png"))
      held.insert(e.path().stem().string());
  }
  for (const std::string& name : held)
    EXPECT_TRUE(drawn.count(name)) << shape.name << "/" << c.name << "/" << name << ".png was not drawn" << renew;
  for (const std::string& name : drawn) {
    const fs::path reference = refs / (name + ".png");
    fs::remove(refs / (name + ".new.png"), ec);
    fs::remove(refs / (name + ".diff.png"), ec);
    auto picture = engine::loadPng(out / (name + ".png"));
    ASSERT_TRUE(picture) << name;
    const engine::Image now = support::referencePicture(*picture, tolerance.shrink, tolerance.levelStep);
    auto expected = engine::loadPng(reference, 3);
    if (!expected) {
      engine::savePng(now, refs / (name + ".new.png"));
      ADD_FAILURE() << reference.string() << ": no reference picture (the new one is beside it)" << renew;
      continue;
    }
    const support::PictureDifference d = support::comparePictures(*expected, now, tolerance);
    if (support::picturesMatch(d, tolerance)) continue;
    engine::savePng(now, refs / (name + ".new.png"));
    engine::savePng(d.picture, refs / (name + ".diff.png"));
    ADD_FAILURE() << reference.string() << ": "
                  << (d.sameSize ? std::to_string(d.differing) + " of " + std::to_string(d.total) + " pixels differ"
                                 : std::string("another size"))
                  << "; the new picture and the difference are beside it" << renew;
  }
  fs::remove_all(out);
}

std::vector<Param> everyCaseAtEveryShape() {
  std::vector<Param> all;
  for (size_t s = 0; s < std::size(kShapes); ++s)
    for (size_t t = 0; t < cases().size(); ++t) all.push_back({s, t});
  return all;
}

void PrintTo(const Param& p, std::ostream* os) { *os << kShapes[p.shape].name << " " << cases()[p.test].name; }

INSTANTIATE_TEST_SUITE_P(Screens, Pictures, ::testing::ValuesIn(everyCaseAtEveryShape()), [](const auto& p) {
  return std::string(kShapes[p.param.shape].name) + "_" + cases()[p.param.test].name;
});

// --- the comparison itself ----------------------------------------------------------------------

// A phone-sized screen of one colour with a round sprite (a soft edge, as drawing gives it).
engine::Image sceneWithSprite(int cx, int cy) {
  engine::Image image(720, 1560, 3);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const double d = std::hypot(x - cx, y - cy);
      const double cover = std::clamp(24.5 - d, 0.0, 1.0);  // a disc of radius 24, anti-aliased
      uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<uint8_t>(250 - 60 * cover);
      p[1] = static_cast<uint8_t>(230 - 150 * cover);
      p[2] = static_cast<uint8_t>(240 - 100 * cover);
    }
  return image;
}

TEST(PictureComparison, AMovedSpriteDiffersAndAnAntiAliasingPixelDoesNot) {
  const support::PictureTolerance t;
  const engine::Image reference = support::referencePicture(sceneWithSprite(300, 700), t.shrink, t.levelStep);
  const struct {
    const char* what;
    engine::Image picture;
    bool matches;
  } cases[] = {
      {"the same scene", sceneWithSprite(300, 700), true},
      {"the sprite 12 px to the right", sceneWithSprite(312, 700), false},
      {"the sprite 12 px lower", sceneWithSprite(300, 712), false},
      {"no sprite", sceneWithSprite(-100, -100), false},
      {"one edge pixel drawn another shade", [] {
         engine::Image i = sceneWithSprite(300, 700);
         uint8_t* p = i.pixel(300 + 24, 700);
         p[0] = static_cast<uint8_t>(p[0] - 60), p[1] = static_cast<uint8_t>(p[1] - 60);
         return i;
       }(), true},
      {"the whole edge a shade softer", [] {
         engine::Image i = sceneWithSprite(300, 700);
         for (auto& b : i.bytes()) b = static_cast<uint8_t>(std::min(255, b + 3));
         return i;
       }(), true},
  };
  for (const auto& c : cases) {
    const auto d = support::comparePictures(reference, support::referencePicture(c.picture, t.shrink, t.levelStep), t);
    EXPECT_EQ(support::picturesMatch(d, t), c.matches) << c.what << ": " << d.differing << " of " << d.total;
  }
  const auto other = support::comparePictures(reference, engine::Image(200, 100, 3), t);
  EXPECT_FALSE(support::picturesMatch(other, t)) << "pictures of other sizes never match";
}

TEST(PictureComparison, TheDifferencePictureMarksWhereThePicturesDiffer) {
  const support::PictureTolerance t;
  const engine::Image a = support::referencePicture(sceneWithSprite(300, 700), t.shrink, t.levelStep);
  const engine::Image b = support::referencePicture(sceneWithSprite(340, 700), t.shrink, t.levelStep);
  const auto d = support::comparePictures(a, b, t);
  auto magenta = [&](int x, int y) {
    const uint8_t* p = d.picture.pixel(x / t.shrink, y / t.shrink);
    return p[0] == 255 && p[1] == 0 && p[2] == 255;
  };
  EXPECT_TRUE(magenta(300, 700)) << "where the sprite was";
  EXPECT_TRUE(magenta(340, 700)) << "where it is now";
  EXPECT_FALSE(magenta(100, 100)) << "the background";
}

}  // namespace
