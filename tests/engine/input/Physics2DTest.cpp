// "Every collider at this world point": boxes and circles that turn and scale with their
// objects; colliders of inactive objects and disabled colliders are not touchable.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Collider2D.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Vec2;
using engine::World;

// Builds small scenes and asks Physics2D::overlapPointAll which colliders lie under a world point.
// Layout holds the World: place creates an object and sets its transform, box and circle add a
// collider to it, and hits turns the colliders found into object names in the order returned.
// Comparing those lists checks both membership and order. The tests go from plain shapes to turned
// and scaled ones, then to objects switched off and shapes scaled to nothing.
struct Layout {
  World world;
  // These values are local, so with a parent the position, angle and scale are relative to that
  // parent.
  GameObject* place(const char* name, Vec2 at, float degrees = 0, Vec2 scale = {1, 1}, GameObject* parent = nullptr) {
    GameObject* o = world.createObject(name, parent);
    o->transform.localPosition = {at.x, at.y, 0};
    o->transform.localRotation = degrees;
    o->transform.localScale = {scale.x, scale.y, 1};
    return o;
  }
  void box(GameObject* o, Vec2 size, Vec2 offset = {}) {
    auto* b = o->addComponent<BoxCollider2D>();
    b->size = size;
    b->offset = offset;
  }
  void circle(GameObject* o, float radius, Vec2 offset = {}) {
    auto* c = o->addComponent<CircleCollider2D>();
    c->radius = radius;
    c->offset = offset;
  }
  std::vector<std::string> hits(Vec2 point) const {
    std::vector<std::string> names;
    for (Collider2D* c : engine::Physics2D::overlapPointAll(world, point)) names.push_back(c->gameObject().name);
    return names;
  }
};

using Names = std::vector<std::string>;

TEST(Physics2D, OverlapPointAllReturnsEveryColliderUnderThePointInCreationOrder) {
  Layout l;
  // A size is the full extent: 4 by 4 around the origin reaches from -2 to 2, so the corner (-2,
  // -2) counts and x = 2.01 misses.
  l.box(l.place("Big", {0, 0}), {4, 4});
  l.box(l.place("Small", {0, 0}), {2, 2});
  l.circle(l.place("Coin", {1, 1}), 0.75f);
  l.box(l.place("Shifted", {0, 0}), {1, 1}, {10, 0});  // the box sits at x = 10

  struct Case {
    Vec2 point;
    Names expected;
  };
  // The point (0.5, 0.5) is about 0.71 from the coin's centre, inside its radius of 0.75, while
  // (1, 0) is 1 away and misses it.
  const Case cases[] = {
      {{0.5f, 0.5f}, {"Big", "Small", "Coin"}},
      {{1, 0}, {"Big", "Small"}},  // edges count
      {{1.5f, 0}, {"Big"}},
      {{-2, -2}, {"Big"}},
      {{2.01f, 0}, {}},
      {{1.3f, 1.3f}, {"Big", "Coin"}},
      {{10, 0.5f}, {"Shifted"}},
      {{0, 10}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("at (" + std::to_string(c.point.x) + ", " + std::to_string(c.point.y) + ")");
    EXPECT_EQ(l.hits(c.point), c.expected);
  }
}

TEST(Physics2D, CollidersTurnAndScaleWithTheirObjectsAndParents) {
  Layout l;
  l.box(l.place("Standing", {10, 0}, 90), {4, 1});               // a bar turned upright
  l.box(l.place("Wide", {0, 10}, 0, {3, 1}), {1, 1});            // 3 wide, 1 high
  l.box(l.place("Diamond", {0, -10}, 45), {2, 2});               // corners on the axes
  l.circle(l.place("Oval", {-10, 0}, 0, {2, 1}), 1);             // counts the larger axis
  l.circle(l.place("OffsetCoin", {-10, 10}, 90), 0.5f, {2, 0});  // offset turns too: centre (-10, 12)
  GameObject* tray = l.place("Tray", {20, 0}, 90, {2, 2});
  // The tray's scale makes the local (2, 0) into (4, 0), its quarter turn makes that (0, 4), and
  // its position gives (20, 4).
  l.box(l.place("Cup", {2, 0}, 0, {1, 1}, tray), {1, 1});  // at (20, 4), 2 by 2

  struct Case {
    Vec2 point;
    Names expected;
  };
  // The misses are picked to hit if a turn were ignored: (11.9, 0) lies in the bar before turning,
  // and (0.9, -10.9) in the square before it becomes a diamond. The oval's radius is 1 times 2, so
  // 1.9 from its centre hits and 2.1 misses.
  const Case cases[] = {
      {{10, 1.9f}, {"Standing"}},     {{11.9f, 0}, {}},
      {{1.4f, 10}, {"Wide"}},         {{0, 10.6f}, {}},
      {{0, -11.3f}, {"Diamond"}},     {{0.9f, -10.9f}, {}},
      {{-8.1f, 0}, {"Oval"}},         {{-7.9f, 0}, {}},
      {{-10, 12.4f}, {"OffsetCoin"}}, {{-8, 10}, {}},
      {{20.9f, 4.9f}, {"Cup"}},       {{22, 0}, {}},
      {{21.1f, 4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("at (" + std::to_string(c.point.x) + ", " + std::to_string(c.point.y) + ")");
    EXPECT_EQ(l.hits(c.point), c.expected);
  }
}

TEST(Physics2D, InactiveObjectsAndDisabledCollidersAreNotHit) {
  Layout l;
  l.box(l.place("Shown", {0, 0}), {2, 2});
  GameObject* hidden = l.place("Hidden", {0, 0});
  l.box(hidden, {2, 2});
  hidden->setActive(false);
  GameObject* shelf = l.place("Shelf", {0, 0});
  l.box(l.place("OnShelf", {0, 0}, 0, {1, 1}, shelf), {2, 2});
  // OnShelf itself stays active; its parent being off is enough to hide it.
  shelf->setActive(false);
  GameObject* off = l.place("Off", {0, 0});
  l.box(off, {2, 2});
  off->getComponent<BoxCollider2D>()->setEnabled(false);
  l.circle(l.place("Circle", {0, 0}), 1);

  EXPECT_EQ(l.hits({0, 0}), (Names{"Shown", "Circle"}));

  // Both come back at their place in creation order, between Shown and Circle, not at the end.
  shelf->setActive(true);
  off->getComponent<BoxCollider2D>()->setEnabled(true);
  EXPECT_EQ(l.hits({0, 0}), (Names{"Shown", "OnShelf", "Off", "Circle"}));
}

TEST(Physics2D, AColliderScaledToNothingIsNotHitAnywhere) {
  // Pop-in animations start from scale 0: nothing there may take a touch yet.
  Layout l;
  l.box(l.place("Collapsed", {5, 5}, 0, {0, 0}), {2, 2});
  // One axis at zero is enough to make the box untouchable.
  l.box(l.place("Flat", {-5, 5}, 0, {1, 0}), {2, 2});
  GameObject* pop = l.place("Pop", {3, 3});
  l.box(l.place("InPop", {0, 0}, 0, {1, 1}, pop), {2, 2});
  // The child keeps its own scale of 1, so the zero comes from the parent alone.
  pop->transform.localScale = {0, 0, 1};
  l.circle(l.place("Dot", {-5, -5}, 0, {0, 0}), 1);
  // The centres of the shapes are included, because edges count and a shape shrunk to a point
  // could still claim its own centre.
  const Vec2 points[] = {{0, 0}, {0.5f, 0.5f}, {5, 5}, {-5, 5}, {3, 3}, {-5, -5}};
  for (Vec2 p : points) {
    SCOPED_TRACE("at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
    EXPECT_EQ(l.hits(p), Names{});
  }
}

}  // namespace
