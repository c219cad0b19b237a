// The candy templates, the guide effect and the money object as the game's content: every candy
// kind, started with a plain and with a rainbow sugar and touched through position by position on
// a small stand, reaches its finish and hands the candy over; the finished looks draw in the
// right order; the guide effect has every variant the positions ask for; both coin payments
// reach the day.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineClasses.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/DocumentBuilder.h"
#include "engine/data/FieldCodec.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameClasses.h"
#include "game/deco/DecoScript.h"
#include "game/deco/GuideEffectScript.h"
#include "game/deco/GuidePosScript.h"
#include "game/deco/GuideScript.h"
#include "game/making/BaseObjectScript.h"
#include "game/services/UtilsScript.h"
#include "game/shop/MainGameScript.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::DecoScript;
using game::GuidePosScript;
using State = DecoScript::DECOSTATE;
using Sub = DecoScript::SUBDECOSTATE;
using Colors = game::OrderData::CandyColors;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kKinds = 12;
// Where the day places the candy it decorates (MainGameScript's holder position).
constexpr Vec3 kCandyPlace{-0.16f, -1.26f, 0};

std::string candyName(int kind) { return std::string("deco/Candy") + (kind < 10 ? "0" : "") + std::to_string(kind); }

// A stand on the game's real content: input, a main camera, the animation stage, and a day
// controller on "MainGameManager" (not running a day) whose decoration holder and money object
// the tests fill.
class Stand {
 public:
  engine::Input input;
  engine::ContentLibrary library{SUGAR_CONTENT_DIR};
  engine::World world;
  engine::Runtime runtime{world};
  game::MainGameScript* mg = nullptr;
  GameObject* holder = nullptr;

  Stand() {
    engine::registerEngineClasses();
    game::registerGameClasses();
    engine::World::setCurrent(&world);
    world.setService(&input);
    world.setService(&library);
    world.setService(&engine::Random::global());
    runtime.hooks.input.push_back([this](engine::World&) { input.beginFrame(); });
    engine::installAnimation(runtime);
    world.createObject("Main Camera")->addComponent<engine::Camera>()->isMain = true;
    mg = world.createObject("MainGameManager")->addComponent<game::MainGameScript>();
    mg->setEnabled(false);  // only its serving steps are used
    holder = world.createObject("DecoObject");
    mg->mainGameObjects.assign(10, nullptr);
    mg->mainGameObjects[9] = holder;
  }
  ~Stand() {
    engine::World::setCurrent(nullptr);
  }
  Stand(const Stand&) = delete;
  Stand& operator=(const Stand&) = delete;

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.step(kFrame);
  }
  void run(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5)); }

  // A press on the world point in one frame, the release in the next.
  void tapWorld(Vec2 at) {
    const Vec2 screen = engine::Camera::main(world)->worldToScreen(Vec3{at.x, at.y, 0}, engine::screenSize(world));
    input.press(screen);
    step();
    input.release();
    step();
  }

  // The candy of `kind` in the holder, shown as the end of the spin shows it.
  GameObject* placeCandy(int kind) {
    GameObject* candy = engine::instantiate(library.loadTemplate(candyName(kind)), holder, kCandyPlace);
    if (candy) candy->setActive(true);
    return candy;
  }

  int liveGuideEffects() const {
    int n = 0;
    world.forEachObject([&n](GameObject& g) {
      if (g.getComponent<game::GuideEffectScript>() && !g.destroyRequested()) ++n;
      return true;
    });
    return n;
  }
};

Colors plain(Color c) { return {c, c, c, c, c, c}; }
Colors rainbow() {
  return {Color{0.25f, 0.94f, 1, 1}, Color{0.96f, 0.42f, 0.98f, 1}, Color{1, 1, 1, 1},
          Color{0.55f, 0.99f, 0.46f, 1}, Color{0.99f, 1, 0.59f, 1},  Color{1, 0.45f, 0.32f, 1}};
}

engine::SpriteRenderer* spriteOf(GameObject* g) { return g ? g->getComponent<engine::SpriteRenderer>() : nullptr; }

// Every sprite at or below `g`, active or not.
void collectSprites(GameObject* g, std::vector<engine::SpriteRenderer*>& out) {
  if (auto* s = spriteOf(g)) out.push_back(s);
  for (const auto& child : g->children()) collectSprites(child.get(), out);
}

// Names of the objects below `g` that are active in the hierarchy and show a sprite.
std::vector<std::string> visibleSprites(GameObject* g) {
  std::vector<engine::SpriteRenderer*> sprites;
  collectSprites(g, sprites);
  std::vector<std::string> out;
  for (auto* s : sprites)
    if (s->gameObject().activeInHierarchy()) out.push_back(engine::objectPath(s->gameObject()));
  return out;
}

std::vector<GameObject*> positionsOf(GameObject* stage) {
  std::vector<GameObject*> out;
  if (auto* guide = DecoScript::getGuideScript(stage))
    for (const auto& p : guide->GuidePos) out.push_back(p.get());
  return out;
}

// The stages of a template, in the order the decoration meets them.
struct Plan {
  std::vector<std::pair<State, int>> stages;  // kind and index
  size_t modify = 0, deco = 0, topping = 0;
};
Plan planOf(const DecoScript& d) {
  Plan p;
  p.modify = d.ModifyObjects.size();
  p.deco = d.DecoObjects.size();
  p.topping = d.ToppingObjects.size();
  // A base without positions is left at once, and so is one with no stage after it but the finish.
  if (DecoScript::getGuideObjectCount(d.srcObject.get()) > 0 && p.modify + p.deco + p.topping > 0)
    p.stages.emplace_back(State::BASE, 0);
  for (size_t i = 0; i < p.modify; ++i) p.stages.emplace_back(State::MODEFY, static_cast<int>(i));
  for (size_t i = 0; i < p.deco; ++i) p.stages.emplace_back(State::DECO, static_cast<int>(i));
  for (size_t i = 0; i < p.topping; ++i) p.stages.emplace_back(State::TOPPING, static_cast<int>(i));
  p.stages.emplace_back(State::FINISH, 0);
  return p;
}

// Touches every open position of the present stage, each at its collider's centre, and lets
// the animations end. Each touch must reach only the position touched.
void touchThroughStage(Stand& s, DecoScript& deco) {
  GameObject* stage = deco.curGameObject.get();
  ASSERT_NE(stage, nullptr);
  const std::vector<GameObject*> positions = positionsOf(stage);
  ASSERT_FALSE(positions.empty()) << stage->name << " has nothing to touch";
  for (GameObject* p : positions) {
    SCOPED_TRACE(p->name);
    auto* pos = p->getComponent<GuidePosScript>();
    ASSERT_NE(pos, nullptr);
    ASSERT_TRUE(p->activeInHierarchy());
    ASSERT_TRUE(pos->bTouch);
    auto* collider = p->getComponent<engine::Collider2D>();
    ASSERT_NE(collider, nullptr) << "a position is touched through its own collider";
    std::vector<GameObject*> untouched;
    for (GameObject* other : positions)
      if (other != p && !other->getComponent<GuidePosScript>()->GuideTouchClick) untouched.push_back(other);
    s.tapWorld(p->transform.position().xy() + collider->offset);
    EXPECT_TRUE(pos->GuideTouchClick);
    for (GameObject* other : untouched) {
      EXPECT_FALSE(other->getComponent<GuidePosScript>()->GuideTouchClick) << other->name << " is touched too";
    }
  }
}

// The effect pictures that the touches showed are all gone again: a state that ends with one of
// them still active would leave it on the candy for good.
void expectNoEffectLeft(GameObject* candy) {
  GameObject* fx = candy->directChild("Fx");
  ASSERT_NE(fx, nullptr);
  for (const auto& e : fx->children()) EXPECT_FALSE(e->activeSelf()) << e->name << " still shows";
}

void decorateAndHandOver(int kind, const Colors& colors, Color line) {
  Stand s;
  GameObject* candy = s.placeCandy(kind);
  ASSERT_NE(candy, nullptr);
  auto* deco = candy->getComponent<DecoScript>();
  ASSERT_NE(deco, nullptr);
  const Plan plan = planOf(*deco);
  deco->startDeco(0, colors, line);
  s.step();

  // The finished candy carries the sugar's colours from the start; the reshaping steps too.
  auto expectTinted = [&](GameObject* image) {
    SCOPED_TRACE(engine::objectPath(*image));
    GameObject* bands = game::UtilsScript::findChildObject(image, "ImageSom");
    ASSERT_NE(bands, nullptr);
    for (int k = 1; k <= 6; ++k) {
      auto* band = spriteOf(bands->findChild("Image" + std::to_string(k), true));
      ASSERT_NE(band, nullptr) << "band " << k;
      EXPECT_EQ(band->color, colors[static_cast<size_t>(k - 1)]) << "band " << k;
    }
    auto* outline = spriteOf(image->findChild("ImageSomLine", true));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->color, line);
  };
  GameObject* finish = deco->FinishObjects.at(0).get();
  ASSERT_NE(finish, nullptr);
  expectTinted(finish->directChild("Image1"));
  for (const auto& m : deco->ModifyObjects) {
    expectTinted(m->findChild("Before", true));
    expectTinted(m->findChild("After", true));
  }

  for (const auto& [state, index] : plan.stages) {
    SCOPED_TRACE(std::string("stage ") + std::to_string(static_cast<int>(state)) + "/" + std::to_string(index));
    ASSERT_EQ(deco->getState(), state);
    ASSERT_EQ(deco->SubIndex, index);
    ASSERT_EQ(deco->decoSubState, Sub::GUIDE);
    // The guides of a new stage show on its first frames.
    s.step();
    EXPECT_TRUE(deco->checkGuiding());
    if (state == State::FINISH) break;
    touchThroughStage(s, *deco);
    EXPECT_EQ(deco->decoSubState, Sub::RUN);  // every position touched, the animations still running
    s.run(1.0);
    expectNoEffectLeft(candy);
  }
  ASSERT_EQ(deco->getState(), State::FINISH);
  // Entering the finish leaves only the finished candy (and its stick) to see.
  for (const std::string& path : visibleSprites(candy))
    EXPECT_TRUE(path.find("/Finish/") != std::string::npos || path.ends_with("/ImageChopsticks")) << path;

  // The finish position hands the candy over; "Finish" ends with func/giveend, which reaches the
  // day: the candy leaves the holder and the day goes on to the payment.
  touchThroughStage(s, *deco);
  EXPECT_EQ(deco->decoSubState, Sub::RUN);
  EXPECT_EQ(s.liveGuideEffects(), 0);
  s.run(1.5);
  EXPECT_EQ(s.mg->gameState, game::MainGameScript::GAMESTATE::GIVE);
  EXPECT_EQ(s.holder->childCount(), 0u);
  EXPECT_EQ(s.liveGuideEffects(), 0);
}

class EveryCandy : public ::testing::TestWithParam<int> {};

TEST_P(EveryCandy, TouchedThroughWithAPlainSugarReachesTheFinishAndIsHandedOver) {
  decorateAndHandOver(GetParam(), plain(Color{0.98f, 0.53f, 0.65f, 1}), Color{0.98f, 0.23f, 0.34f, 1});
}

TEST_P(EveryCandy, TouchedThroughWithTheRainbowSugarReachesTheFinishAndIsHandedOver) {
  decorateAndHandOver(GetParam(), rainbow(), Color{0.5f, 0.68f, 0.94f, 1});
}

// The finished look, as the customer's hand (-28), the result panel (100) and the result screen
// (-15, 0) show it: the stick behind the floss, the outline over the bands, the pieces over the
// outline, and a pattern that its mask alone covers, after any shift.
TEST_P(EveryCandy, TheFinishedLookDrawsInOrderWhereverItIsShown) {
  for (int order : {-28, 100, -15, 0}) {
    SCOPED_TRACE(order);
    Stand s;
    GameObject* candy = engine::instantiate(s.library.loadTemplate(candyName(GetParam())), s.holder);
    ASSERT_NE(candy, nullptr);
    auto* deco = candy->getComponent<DecoScript>();
    deco->FinishDeco(GetParam(), rainbow(), Color::white(), order);
    s.step();
    GameObject* image = deco->FinishObjects.at(0)->directChild("Image1");
    ASSERT_NE(image, nullptr);
    GameObject* bands = image->findChild("ImageSom");
    auto orderOf = [](GameObject* g) { return spriteOf(g)->sortingOrder; };
    const int band1 = orderOf(bands->findChild("Image1"));
    const int outline = orderOf(image->findChild("ImageSomLine"));
    EXPECT_LT(orderOf(candy->findChild("ImageChopsticks", true)), band1);
    for (int k = 2; k <= 6; ++k) {
      EXPECT_GT(orderOf(bands->findChild("Image" + std::to_string(k))), band1);
      EXPECT_LT(orderOf(bands->findChild("Image" + std::to_string(k))), outline);
    }
    std::vector<engine::SpriteRenderer*> sprites;
    collectSprites(image, sprites);
    const engine::SpriteMask* mask = nullptr;
    if (GameObject* pattern = image->findChild("ImagePattern")) mask = pattern->getComponent<engine::SpriteMask>();
    for (auto* sprite : sprites) {
      SCOPED_TRACE(engine::objectPath(sprite->gameObject()));
      EXPECT_TRUE(sprite->gameObject().activeInHierarchy());
      const bool masked = sprite->maskInteraction != engine::MaskInteraction::None;
      if (masked) {
        ASSERT_NE(mask, nullptr) << "a masked sprite without its mask";
        EXPECT_TRUE(mask->isCustomRangeActive);
        EXPECT_TRUE(mask->masks(sprite->sortingOrder));
        EXPECT_GT(sprite->sortingOrder, band1);
        EXPECT_LT(sprite->sortingOrder, outline);
      } else if (mask) {
        EXPECT_FALSE(mask->masks(sprite->sortingOrder)) << "the pattern's mask would cut this sprite";
      }
      // Decoration and topping pieces lie over the outline.
      if (sprite->gameObject().name == "Picture") {
        EXPECT_GT(sprite->sortingOrder, outline);
      }
    }
    // Display copies never react to touches and show no guides.
    s.run(4);
    EXPECT_EQ(s.liveGuideEffects(), 0);
    for (GameObject* p : positionsOf(deco->FinishObjects.at(0).get())) EXPECT_FALSE(p->activeInHierarchy());
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryCandy, ::testing::Range(0, kKinds),
                         [](const ::testing::TestParamInfo<int>& i) { return "Kind" + std::to_string(i.param); });

// The twelve together exercise the whole stage table and both kinds of guide effect, and every
// effect variant a position asks for exists in the guide effect.
TEST(CandyTemplates, TogetherTheyUseEveryStagePathAndBothGuideKinds) {
  Stand s;
  bool straightToFinish = false, twoReshapings = false, twoDecorationsNoTopping = false;
  std::set<std::pair<int, int>> variants;
  std::set<std::string> prefabs;
  for (int kind = 0; kind < kKinds; ++kind) {
    SCOPED_TRACE(kind);
    GameObject* candy = engine::instantiate(s.library.loadTemplate(candyName(kind)), s.holder);
    ASSERT_NE(candy, nullptr);
    auto* deco = candy->getComponent<DecoScript>();
    ASSERT_NE(deco, nullptr);
    const Plan plan = planOf(*deco);
    straightToFinish |= plan.modify == 0 && plan.deco == 0 && plan.topping == 0;
    twoReshapings |= plan.modify == 2;
    twoDecorationsNoTopping |= plan.deco == 2 && plan.topping == 0;
    std::vector<GameObject*> stages = {deco->srcObject.get()};
    for (const auto* list : {&deco->ModifyObjects, &deco->DecoObjects, &deco->ToppingObjects, &deco->FinishObjects})
      for (const auto& h : *list) stages.push_back(h.get());
    std::set<std::string> names;
    for (GameObject* stage : stages) {
      ASSERT_NE(stage, nullptr);
      ASSERT_NE(DecoScript::getGuideObject(stage), nullptr) << stage->name << " has no Guide";
      int n = 0;
      for (GameObject* p : positionsOf(stage)) {
        ++n;
        SCOPED_TRACE(p->name);
        // Position n ends in the digit n: its animation plays on layer n - 1 and reports n.
        EXPECT_EQ(p->name.back(), static_cast<char>('0' + n));
        EXPECT_TRUE(names.insert(p->name).second) << "two positions of that name";
        auto* pos = p->getComponent<GuidePosScript>();
        ASSERT_NE(pos, nullptr);
        EXPECT_FALSE(pos->bTouch);
        EXPECT_FALSE(p->activeSelf());
        EXPECT_EQ(pos->DecoObject.get(), candy);
        EXPECT_EQ(pos->mainGameObject.get(), candy);
        variants.insert({pos->GuideKind, pos->GuideNum});
        prefabs.insert(pos->guidePrefab.name());
      }
    }
  }
  EXPECT_TRUE(straightToFinish);
  EXPECT_TRUE(twoReshapings);
  EXPECT_TRUE(twoDecorationsNoTopping);
  EXPECT_TRUE(variants.count({0, 0}) || variants.count({0, 1}));
  EXPECT_TRUE(variants.count({1, 0}));
  ASSERT_EQ(prefabs, std::set<std::string>{"guide/GuideEffect"});

  for (const auto& [kind, num] : variants) {
    SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(num));
    GameObject* effect = engine::instantiate(s.library.loadTemplate("guide/GuideEffect"), nullptr);
    ASSERT_NE(effect, nullptr);
    effect->getComponent<game::GuideEffectScript>()->StartEffect(kind, num);
    s.step();
    if (kind == 0) {
      const std::string n = std::to_string(num + 1);
      EXPECT_TRUE(effect->findChild("Effect" + n, true)->activeSelf());
      EXPECT_EQ(effect->getComponent<engine::Animator>()->currentState(0), "effect" + n);
      EXPECT_TRUE(effect->getComponent<engine::Animator>()->isPlaying(0));
    } else {
      GameObject* end = effect->findChild("effectend", true);
      ASSERT_NE(end, nullptr);
      EXPECT_TRUE(end->activeInHierarchy());
      EXPECT_EQ(end->getComponent<engine::SkeletonAnimation>()->currentAnimation(0), "animation");
    }
    EXPECT_FALSE(visibleSprites(effect).empty()) << "the variant shows nothing";
  }
}

// Both payments end by counting the customer: the day shows the first pile, and no coin or
// sparkle stays behind on the counter.
TEST(MoneyObject, EachCoinPaymentCountsTheCustomerAndLeavesOnlyThePile) {
  for (const char* coin : {"coin1", "coin2"}) {
    SCOPED_TRACE(coin);
    Stand s;
    GameObject* money = engine::instantiate(s.library.loadTemplate("money/MoneyObject"), nullptr, Vec3{4.4f, 4.6f, 0});
    ASSERT_NE(money, nullptr);
    s.mg->mainGameObjects[6] = money;
    s.step();
    GameObject* pile = money->findChild("ImageGetMoney", true);
    ASSERT_NE(pile, nullptr);
    EXPECT_FALSE(pile->activeSelf());
    money->getComponent<game::BaseObjectScript>()->setPlayAni(coin);
    s.run(0.5);
    EXPECT_EQ(s.mg->GuestCount, 0);
    EXPECT_GT(visibleSprites(money->findChild("Coins")).size(), 0u) << "coins on their way";
    s.run(1.0);
    EXPECT_EQ(s.mg->GuestCount, 1);
    EXPECT_TRUE(pile->activeSelf());
    EXPECT_EQ(spriteOf(pile)->sprite(), "MainGame/coin/money_1");
    EXPECT_EQ(visibleSprites(money), std::vector<std::string>{engine::objectPath(*pile)});
  }
}

}  // namespace
