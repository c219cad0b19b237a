// The content checker: every scene and template builds, every picture and sound it names
// exists. Authored data drives the game, so a broken reference here is a broken game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/EngineClasses.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/data/ContentError.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/DocumentBuilder.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/SceneManager.h"
#include "engine/render/Graphic.h"
#include "game/GameClasses.h"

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

// Every picture named by a graphic in the world.
void expectPicturesExist(engine::World& world, const std::string& where) {
  world.forEachObject([&](engine::GameObject& o) {
    for (auto& c : o.components()) {
      auto* g = dynamic_cast<engine::Graphic*>(c.get());
      if (!g || g->sprite().empty()) continue;
      EXPECT_TRUE(spriteExists(g->sprite()))
          << where << ": " << engine::objectPath(o) << " shows missing picture '" << g->sprite() << "'";
    }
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

TEST_F(ContentCheck, EverySceneBuilds) {
  for (const std::string& name : namesUnder("scenes")) {
    engine::World world;
    engine::World::setCurrent(&world);
    engine::ContentLibrary library(kContent);
    engine::DocumentBuilder::setDefaultLibrary(&library);
    engine::SceneManager scenes(world, library);
    EXPECT_TRUE(scenes.loadSceneNow(name)) << scenes.failure();
    expectPicturesExist(world, "scene " + name);
    engine::DocumentBuilder::setDefaultLibrary(nullptr);
    engine::World::setCurrent(nullptr);
  }
}

TEST_F(ContentCheck, EveryTemplateBuilds) {
  for (const std::string& name : namesUnder("templates")) {
    engine::World world;
    engine::World::setCurrent(&world);
    engine::ContentLibrary library(kContent);
    engine::DocumentBuilder::setDefaultLibrary(&library);
    engine::TemplateRef ref;
    try {
      ref = library.loadTemplate(name);
    } catch (const engine::ContentError& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    EXPECT_NE(engine::DocumentBuilder::instantiate(world, library, ref, nullptr), nullptr) << "template " << name;
    expectPicturesExist(world, "template " + name);
    engine::DocumentBuilder::setDefaultLibrary(nullptr);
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

}  // namespace
