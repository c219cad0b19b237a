// The script helpers: named objects in a subtree, cutting texts, pictures and tints, shuffles.
#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "engine/anim/Animator.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "game/services/UtilsScript.h"

namespace {

using engine::GameObject;
using game::UtilsScript;
using gametest::GameWorld;
using Pieces = std::vector<std::string>;

// Machine                 (the object searched from)
//   Cap (inactive)
//     Machine  <- "deep"  (same name as the top)
//     Light    <- "inactiveLight", under the inactive cap
//   Light      <- "light"
//   "Cap/Light"           (a name with a slash in it)
struct MachineTree {
  GameWorld g;
  GameObject* machine = g.world.createObject("Machine");
  GameObject* cap = g.world.createObject("Cap", machine);
  GameObject* deep = g.world.createObject("Machine", cap);
  GameObject* inactiveLight = g.world.createObject("Light", cap);
  GameObject* light = g.world.createObject("Light", machine);
  GameObject* slashed = g.world.createObject("Cap/Light", machine);
  MachineTree() { cap->setActive(false); }
};

TEST(UtilsScriptFind, FindsTheObjectItselfFirstThenTheFirstInPreOrderInactiveIncluded) {
  MachineTree t;
  struct Case {
    const char* name;
    GameObject* MachineTree::*expected;  // null: none
  };
  const Case cases[] = {
      {"Machine", &MachineTree::machine},       // itself, although a descendant has the name
      {"Light", &MachineTree::inactiveLight},   // met first, under the inactive cap
      {"Cap", &MachineTree::cap},
      {"Cap/Light", &MachineTree::slashed},     // a plain name, never a path
      {"light", nullptr},                       // exact case
      {"Nothing", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UtilsScript::findChildObject(t.machine, c.name), c.expected ? t.*c.expected : nullptr);
  }
  EXPECT_EQ(UtilsScript::findChildObject(t.light, "Machine"), nullptr);  // only below its start
}

TEST(UtilsScriptSplit, CutsAtEverySeparatorCharacterAndKeepsEmptyPieces) {
  struct Case {
    const char* msg;
    const char* identifier;
    Pieces expected;
  };
  const Case cases[] = {
      {"snd/snd02/1/1", "/", {"snd", "snd02", "1", "1"}},
      {"move//x", "/", {"move", "", "x"}},
      {"aniend||snd/button/1/1/0|", "|", {"aniend", "", "snd/button/1/1/0", ""}},
      {"|aniend", "|", {"", "aniend"}},
      {"", "/", {""}},
      {"aniend", "/", {"aniend"}},
      {"a|b/c", "|/", {"a", "b", "c"}},
      {"//", "/", {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    EXPECT_EQ(UtilsScript::getSplit(c.msg, c.identifier), c.expected);
  }
}

struct Pictures {
  GameWorld g;
  engine::NullRenderBackend backend;
  GameObject* sugar = g.world.createObject("Sugar");
  engine::SpriteRenderer* sprite = sugar->addComponent<engine::SpriteRenderer>();
  GameObject* button = g.world.createObject("Button");
  engine::UIImage* image = button->addComponent<engine::UIImage>();
  Pictures() {
    g.world.setService<engine::RenderBackend>(&backend);
    backend.setPictureSize("MainGame/sugar/sugar1", {200, 200});
    sprite->setSprite("MainGame/sugar/sugar0");
    image->setSprite("MainGame/Bsom/Bsom1");
  }
};

TEST(UtilsScriptPictures, ChangeImageSetsTheWorldSpritesPictureAndChangeImage2TheInterfaceImages) {
  Pictures p;
  UtilsScript::ChangeImage(p.sugar, "MainGame/sugar/sugar1");
  EXPECT_EQ(p.sprite->sprite(), "MainGame/sugar/sugar1");
  UtilsScript::ChangeImage2(p.button, "MainGame/sugar/sugar1");
  EXPECT_EQ(p.image->sprite(), "MainGame/sugar/sugar1");

  // Each leaves the other kind of picture alone.
  UtilsScript::ChangeImage2(p.sugar, "MainGame/sugar/sugar0");
  UtilsScript::ChangeImage(p.button, "MainGame/sugar/sugar0");
  EXPECT_EQ(p.sprite->sprite(), "MainGame/sugar/sugar1");
  EXPECT_EQ(p.image->sprite(), "MainGame/sugar/sugar1");
}

TEST(UtilsScriptPictures, APathWithoutAPictureLeavesNoPicture) {
  Pictures p;
  UtilsScript::ChangeImage(p.sugar, "MainGame/sugar/nosuch");
  EXPECT_EQ(p.sprite->sprite(), "");
  UtilsScript::ChangeImage2(p.button, "MainGame/sugar/nosuch");
  EXPECT_EQ(p.image->sprite(), "");
}

TEST(UtilsScriptPictures, ChangeColorTintsWorldSpritesAsGiven) {
  Pictures p;
  const engine::Color untinted{255, 255, 255, 255};  // several callers mean "no tint" this way
  UtilsScript::ChangeColor(p.sugar, untinted);
  EXPECT_EQ(p.sprite->color, untinted);
  UtilsScript::ChangeColor(p.button, {0.5f, 0, 0, 1});
  EXPECT_EQ(p.image->color, engine::Color::white());
}

// The same n swaps, drawn a then b, from a source seeded alike.
template <class Container>
void transposeLikeTheGame(Container& items, uint32_t seed) {
  engine::Random random(seed);
  const int n = static_cast<int>(items.size());
  for (int i = 0; i < n; ++i) {
    const int a = random.range(0, n);
    const int b = random.range(0, n);
    std::swap(items[a], items[b]);
  }
}

TEST(UtilsScriptShuffle, MakesNTranspositionsDrawnFromTheGamesRandomSource) {
  for (uint32_t seed : {1u, 5489u, 20261222u}) {
    SCOPED_TRACE(seed);
    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> expected = list;
    transposeLikeTheGame(expected, seed);
    engine::Random::global().seed(seed);
    EXPECT_EQ(&UtilsScript::ShuffleList(engine::Random::global(), list), &list);
    EXPECT_EQ(list, expected);

    std::array<std::string, 5> stages = {"a", "b", "c", "d", "e"};
    std::array<std::string, 5> expectedStages = stages;
    transposeLikeTheGame(expectedStages, seed);
    engine::Random::global().seed(seed);
    EXPECT_EQ(&UtilsScript::ShuffleArray(engine::Random::global(), stages), &stages);
    EXPECT_EQ(stages, expectedStages);
  }
}

TEST(UtilsScriptShuffle, AnEmptyContainerDrawsNothingAndOneElementStaysAsItIs) {
  engine::Random::global().seed(9);
  std::vector<int> empty;
  UtilsScript::ShuffleList(engine::Random::global(), empty);
  engine::Random fresh(9);
  EXPECT_EQ(engine::Random::global().next(), fresh.next());  // no draw was taken

  std::array<int, 1> one = {42};
  UtilsScript::ShuffleArray(engine::Random::global(), one);
  EXPECT_EQ(one[0], 42);
}

TEST(UtilsScriptAnimation, ListsThePlayingClipsLayerByLayerAndFindsOneByName) {
  GameWorld g;
  auto* anim = g.world.createObject("Machine")->addComponent<engine::Animator>();
  anim->setController(engine::AnimatorController::fromJson(nlohmann::json::parse(R"({ "layers": [
      { "name": "Base", "states": { "idle": { "length": 1, "loop": true }, "capopen": { "length": 1 } } },
      { "name": "Glow", "states": { "shine": { "length": 1, "loop": true } } } ] })"), "utils-test"));
  EXPECT_TRUE(UtilsScript::GetAnimationList(*anim).empty());
  EXPECT_EQ(UtilsScript::GetAnimation(*anim, "idle"), nullptr);

  anim->play("shine");
  anim->play("capopen");
  std::vector<std::string> names;
  for (const auto* clip : UtilsScript::GetAnimationList(*anim)) names.push_back(clip->name);
  EXPECT_EQ(names, (std::vector<std::string>{"capopen", "shine"}));
  ASSERT_NE(UtilsScript::GetAnimation(*anim, "shine"), nullptr);
  EXPECT_EQ(UtilsScript::GetAnimation(*anim, "shine")->name, "shine");
  EXPECT_EQ(UtilsScript::GetAnimation(*anim, "idle"), nullptr);  // not playing
}

}  // namespace
