// The content checker: every scene and template builds, every picture and sound it names
// exists. Authored data drives the game, so a broken reference here is a broken game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "engine/EngineClasses.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/data/ContentError.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/DocumentBuilder.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Collider2D.h"
#include "engine/platform/Random.h"
#include "engine/render/Graphic.h"
#include "engine/render/Selectable.h"
#include "game/GameClasses.h"
#include "game/services/ShakeObject.h"
#include "game/services/ShakeUI.h"
#include "game/frontend/MainMenuScript.h"
#include "game/shop/CustomerScript.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = SUGAR_CONTENT_DIR;

std::vector<std::string> namesUnder(const std::string& folder) {
  std::vector<std::string> names;
  const fs::path root = kContent / folder;
  if (!fs::exists(root)) return names;
  for (auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    fs::path rel = fs::relative(e.path(), root);
    rel.replace_extension();
    names.push_back(rel.generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool spriteExists(const std::string& path) {
  return fs::exists(kContent / "sprites" / (path + ".svg")) || fs::exists(kContent / "sprites" / (path + ".png"));
}

// Every picture named by a graphic in the world, and every clip an audio source starts with.
void expectPicturesExist(engine::World& world, const std::string& where) {
  static const nlohmann::json clips = engine::ContentLibrary::parseJsonFile(kContent / "audio" / "clips.json");
  world.forEachObject([&](engine::GameObject& o) {
    if (auto* source = o.getComponent<engine::AudioSource>(); source && !source->clip.empty()) {
      EXPECT_TRUE(clips.contains(source->clip))
          << where << ": " << engine::objectPath(o) << " plays clip '" << source->clip << "' that is not in the table";
    }
    for (auto& c : o.components()) {
      auto* g = dynamic_cast<engine::Graphic*>(c.get());
      if (!g || g->sprite().empty()) continue;
      EXPECT_TRUE(spriteExists(g->sprite()))
          << where << ": " << engine::objectPath(o) << " shows missing picture '" << g->sprite() << "'";
    }
    return true;
  });
}

// A wobble turns its object and everything under it; a touch target under a wobble would move
// under the player's finger. Wobbles belong on pictures, never on or above a collider or button.
void expectWobblesMoveNoTouchTarget(engine::World& world, const std::string& where) {
  world.forEachObject([&](engine::GameObject& o) {
    if (!o.getComponent<game::ShakeObject>() && !o.getComponent<game::ShakeUI>()) return true;
    std::function<void(engine::GameObject&)> check = [&](engine::GameObject& g) {
      EXPECT_FALSE(g.getComponent<engine::Collider2D>() || g.getComponent<engine::Selectable>())
          << where << ": the wobble on " << engine::objectPath(o) << " moves the touch target " << engine::objectPath(g);
      for (const auto& child : g.children()) check(*child);
    };
    check(o);
    return true;
  });
}

class ContentCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::registerEngineClasses();
    game::registerGameClasses();
  }
};

// Every track of every state of every animator in the world animates an object below it (a state
// that moves a part the object lacks leaves that part still and logs an error when it plays).
void expectAnimatedPartsExist(engine::World& world, const std::string& where) {
  world.forEachObject([&](engine::GameObject& o) {
    const auto* animator = o.getComponent<engine::Animator>();
    const engine::AnimatorController* controller = animator ? animator->controller() : nullptr;
    if (!controller) return true;
    for (const auto& layer : controller->layers)
      for (const auto& state : layer.states)
        for (const auto& track : state.tracks) {
          const engine::GameObject* target = &o;
          for (const std::string& part : track.pathParts)
            if (target) target = target->directChild(part);
          EXPECT_TRUE(target) << where << ": " << engine::objectPath(o) << " (" << controller->path << ") state '" << state.name
                              << "' animates '" << track.path << "', which is not below it";
        }
    return true;
  });
}

TEST_F(ContentCheck, EverySceneBuilds) {
  for (const std::string& name : namesUnder("scenes")) {
    engine::World world;
    engine::World::setCurrent(&world);
    engine::ContentLibrary library(kContent);
    world.setService(&library);
    world.setService(&engine::Random::global());
    engine::SceneManager scenes(world, library);
    EXPECT_TRUE(scenes.loadSceneNow(name)) << scenes.failure();
    expectPicturesExist(world, "scene " + name);
    expectWobblesMoveNoTouchTarget(world, "scene " + name);
    expectAnimatedPartsExist(world, "scene " + name);
    engine::World::setCurrent(nullptr);
  }
}

TEST_F(ContentCheck, EveryTemplateBuilds) {
  for (const std::string& name : namesUnder("templates")) {
    engine::World world;
    engine::World::setCurrent(&world);
    engine::ContentLibrary library(kContent);
    world.setService(&library);
    world.setService(&engine::Random::global());
    engine::TemplateRef ref;
    try {
      ref = library.loadTemplate(name);
    } catch (const engine::ContentError& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    EXPECT_NE(engine::DocumentBuilder::instantiate(world, library, ref, nullptr), nullptr) << "template " << name;
    expectPicturesExist(world, "template " + name);
    expectWobblesMoveNoTouchTarget(world, "template " + name);
    expectAnimatedPartsExist(world, "template " + name);
    engine::World::setCurrent(nullptr);
  }
}

TEST_F(ContentCheck, EveryClipInTheTableHasItsFile) {
  auto table = engine::ContentLibrary::parseJsonFile(kContent / "audio" / "clips.json");
  ASSERT_TRUE(table.is_object());
  for (auto it = table.begin(); it != table.end(); ++it) {
    ASSERT_TRUE(it.value().is_string()) << it.key();
    EXPECT_TRUE(fs::exists(kContent / "audio" / it.value().get<std::string>())) << "clip " << it.key();
  }
}

// Clip names that animation events play through "snd" action messages ("snd/snd08/1/1/0"),
// with the file that names them.
std::vector<std::pair<std::string, std::string>> clipsInAnimationEvents() {
  std::vector<std::pair<std::string, std::string>> found;
  for (auto& e : fs::recursive_directory_iterator(kContent / "anims")) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
      if (j.is_object()) {
        if (j.contains("text") && j["text"].is_string()) {
          // Messages are separated by '|', fields by '/'; field 0 is the verb.
          std::string text = j["text"].get<std::string>();
          size_t start = 0;
          while (start <= text.size()) {
            const size_t bar = text.find('|', start);
            const std::string msg = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            if (msg.rfind("snd/", 0) == 0) {
              const size_t end = msg.find('/', 4);
              found.push_back({msg.substr(4, end == std::string::npos ? std::string::npos : end - 4),
                               e.path().filename().string()});
            }
            if (bar == std::string::npos) break;
            start = bar + 1;
          }
        }
        for (auto& [k, v] : j.items()) walk(v);
      } else if (j.is_array()) {
        for (auto& v : j) walk(v);
      }
    };
    walk(engine::ContentLibrary::parseJsonFile(e.path()));
  }
  return found;
}

// Clip names that the game's code plays by name: SoundManager calls with a literal name.
std::vector<std::pair<std::string, std::string>> clipsPlayedInCode() {
  std::vector<std::pair<std::string, std::string>> found;
  const std::regex call(R"re(Play\(\s*"([A-Za-z0-9_]+)")re");
  for (auto& e : fs::recursive_directory_iterator(fs::path(SUGAR_SOURCE_DIR) / "game")) {
    if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string code = ss.str();
    for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it)
      found.push_back({(*it)[1].str(), e.path().filename().string()});
  }
  return found;
}

TEST_F(ContentCheck, EveryClipTheGamePlaysIsInTheTable) {
  auto table = engine::ContentLibrary::parseJsonFile(kContent / "audio" / "clips.json");
  auto uses = clipsInAnimationEvents();
  auto code = clipsPlayedInCode();
  uses.insert(uses.end(), code.begin(), code.end());
  EXPECT_FALSE(code.empty()) << "the scan of the game's code found no sound calls at all";
  for (auto& [clip, where] : uses) EXPECT_TRUE(table.contains(clip)) << where << " plays '" << clip << "'";
}

}  // namespace

namespace {

// The day shows a customer's hand on the counter by the skin's name, not through scene data, so
// no scene check sees those pictures.
TEST_F(ContentCheck, EveryCustomerSkinHasItsOwnHandOnTheCounter) {
  const auto skeleton = engine::ContentLibrary::parseJsonFile(kContent / "skeletons" / "customer.json");
  ASSERT_TRUE(skeleton.contains("skins"));
  int skins = 0;
  for (auto it = skeleton["skins"].begin(); it != skeleton["skins"].end(); ++it) {
    if (it.key().rfind("character", 0) != 0) continue;
    ++skins;
    const int kind = std::stoi(it.key().substr(9));
    EXPECT_TRUE(spriteExists(game::CustomerScript::handPicture(kind))) << it.key() << " has no hand picture";
  }
  EXPECT_EQ(skins, 8);
}

}  // namespace

namespace {

// Each stand's pictures are named by its number in code, not in scene data: the day's background
// and the booth's two sides beyond the frame, and the menu's background with its two sides.
TEST_F(ContentCheck, EveryStandHasItsBackgroundsAndTheirSides) {
  for (int stage = 0; stage < 5; ++stage) {
    const std::string day = "MainGame/BG" + std::to_string(stage + 1);
    const std::string menu = game::MainMenuScript::backgroundPicture(stage);
    for (const std::string& picture : {day, day + "Left", day + "Right", menu, menu + "Left", menu + "Right"})
      EXPECT_TRUE(spriteExists(picture)) << "stage " << stage << " has no picture " << picture;
  }
}

}  // namespace
