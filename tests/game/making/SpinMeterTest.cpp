// The spin's progress: eleven pips that fill with the candy's growth steps while the day waits
// for the spin, and nothing before or after it.
#include "../shop/ShopStand.h"
#include "engine/render/SpriteRenderer.h"
#include "game/making/BSomScript.h"
#include "game/making/SpinMeter.h"

namespace {

using namespace shoptest;

TEST(SpinMeter, ThePipsFillWithTheGrowthStepsOnlyWhileTheCandyIsSpun) {
  Stand s;
  GameObject* root = s.world.createObject("SpinMeter");
  auto* meter = root->addComponent<game::SpinMeter>();
  meter->Track = s.sprite("Track", root);
  for (int i = 0; i < game::BSomScript::kLayers; ++i) meter->Pips.push_back(s.sprite("Pip" + std::to_string(i + 1), root));
  const auto lit = [&] {
    int on = 0;
    for (const auto& pip : meter->Pips)
      if (pip->activeSelf() && pip->getComponent<engine::SpriteRenderer>()->sprite() == game::SpinMeter::kPipOn) ++on;
    return on;
  };
  s.step();
  EXPECT_EQ(meter->shownSteps(), -1);
  EXPECT_FALSE(meter->Track->activeSelf());

  s.mg->gameState = State::STAY;
  s.mg->guideObjName = "make";
  for (int steps : {0, 1, 6, 11}) {
    s.som->idx = steps;
    s.step();
    EXPECT_EQ(meter->shownSteps(), steps);
    EXPECT_EQ(lit(), steps);
    EXPECT_TRUE(meter->Track->activeSelf());
    EXPECT_TRUE(meter->Pips.back()->activeSelf());
  }
  s.mg->gameState = State::DECO;  // the candy is complete
  s.step();
  EXPECT_FALSE(meter->Track->activeSelf());
  EXPECT_FALSE(meter->Pips.front()->activeSelf());
}

}  // namespace
