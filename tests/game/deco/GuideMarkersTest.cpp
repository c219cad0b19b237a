// The steady markers under the decoration points that wait for a touch.
#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/deco/GuideMarkers.h"
#include "game/deco/GuidePosScript.h"

namespace {

using engine::GameObject;

// Builds a small tree of holder, candy and stage by hand and checks which markers GuideMarkers
// shows over its positions. Four points with a GuidePosScript start inactive, and three inactive
// sprites form the component's supply of markers. A test opens points through open, lets frames
// pass so that the component reacts, then reads the world positions of the active markers through
// shown.
class MarkerWorld : public gametest::GameWorld {
 public:
  MarkerWorld() {
    holder = world.createObject("DecoObject");
    GameObject* candy = world.createObject("Candy", holder);
    GameObject* stage = world.createObject("Deco", candy);
    for (int i = 0; i < 4; ++i) {
      GameObject* p = world.createObject("Point" + std::to_string(i + 1), stage);
      // Point i sits at (i, i / 2), so a marker's position tells which point it stands on: index 1
      // gives (1, 0.5) and index 3 gives (3, 1.5).
      p->transform.localPosition = {1.0f * i, 0.5f * i, 0};
      positions.push_back(p->addComponent<game::GuidePosScript>());
      p->setActive(false);
    }
    GameObject* root = world.createObject("GuideMarkers");
    markers = root->addComponent<game::GuideMarkers>();
    markers->Holder = holder;
    for (int i = 0; i < 3; ++i) {
      GameObject* m = world.createObject("Marker" + std::to_string(i), root);
      m->addComponent<engine::SpriteRenderer>();
      m->setActive(false);
      markers->Markers.push_back(m);
    }
  }
  // A point counts as waiting once its object is active and bTouch is set; i counts from 0, so
  // open(1) opens Point2.
  void open(int i) {
    positions[static_cast<size_t>(i)]->gameObject().setActive(true);
    positions[static_cast<size_t>(i)]->bTouch = true;
  }
  std::vector<engine::Vec2> shown() const {
    std::vector<engine::Vec2> out;
    for (const auto& m : markers->Markers)
      if (m->activeSelf()) out.push_back(m->transform.position().xy());
    return out;
  }

  GameObject* holder = nullptr;
  std::vector<game::GuidePosScript*> positions;
  game::GuideMarkers* markers = nullptr;
};

TEST(GuideMarkers, EachWaitingPointKeepsAMarkerForAsLongAsItWaits) {
  MarkerWorld w;
  w.step();
  EXPECT_TRUE(w.shown().empty());  // nothing open yet
  w.open(1);
  w.open(3);
  w.run(8);  // longer than any pulse cycle: the markers stay
  EXPECT_EQ(w.shown(), (std::vector<engine::Vec2>{{1.0f, 0.5f}, {3.0f, 1.5f}}));

  w.positions[1]->GuideTouchClick = true;  // touched
  w.step();
  EXPECT_EQ(w.shown(), (std::vector<engine::Vec2>{{3.0f, 1.5f}}));
  w.positions[3]->bTouch = false;  // the stage closed
  w.step();
  EXPECT_TRUE(w.shown().empty());
}

TEST(GuideMarkers, MorePointsThanMarkersMarkTheFirstAndAGoneCandyTakesThemAll) {
  MarkerWorld w;
  for (int i = 0; i < 4; ++i) w.open(i);
  w.step();
  EXPECT_EQ(w.shown().size(), 3u);
  // Child 0 of the holder is the candy, so the points go with it while the markers, kept under
  // another root, live on.
  w.world.destroy(w.holder->child(0));
  w.step(2);
  EXPECT_TRUE(w.shown().empty());
}

}  // namespace
