// The player's comfort settings: off until turned on, turned over by the settings popup's rows,
// and read back by a later run from the settings file.
#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "engine/platform/ScratchDir.h"
#include "engine/render/Text.h"
#include "game/frontend/PopupSetScript.h"
#include "game/core/PlayerOptions.h"

namespace {

using namespace game;

// Two runs one after the other, sharing nothing but prefs.json: the first changes settings through
// the popup, the second has to find them in the file.
TEST(PlayerOptions, PopupRowsTurnSettingsOverAndALaterRunReadsThemBack) {
  testing_support::ScratchDir home;
  const auto file = home.path() / "prefs.json";
  {
    gametest::GameWorld game;
    engine::KeyValueStore saved(file);
    game.world.setService(&saved);
    engine::GameObject* root = game.world.createObject("PopupSet");
    // Kept inactive while the rows are attached, so the popup wakes with its rows and their ticks
    // already in place.
    root->setActive(false);
    auto* popup = root->addComponent<PopupSetScript>();
    engine::TextScale textScale;
    game.world.setService(&textScale);
    for (const char* name : {"btnReduceMotion", "btnEasierSpin", "btnTextSize"}) {
      engine::GameObject* row = game.world.createObject(name);
      row->setParent(root);
      engine::GameObject* tick = game.world.createObject("Tick");
      tick->setParent(row);
    }
    root->setActive(true);
    game.step();
    engine::GameObject* reduceTick = root->findChild("btnReduceMotion")->findChild("Tick");
    engine::GameObject* easierTick = root->findChild("btnEasierSpin")->findChild("Tick");
    EXPECT_FALSE(options::reduceMotion(game.world));
    EXPECT_FALSE(reduceTick->activeSelf());

    popup->btnReduceMotion();
    popup->btnEasierSpin();
    // Two presses return to off, which shows that the row flips the stored value instead of just
    // setting it.
    popup->btnEasierSpin();  // on and off again
    EXPECT_TRUE(options::reduceMotion(game.world));
    EXPECT_TRUE(reduceTick->activeSelf());
    EXPECT_FALSE(options::easierSpin(game.world));
    EXPECT_FALSE(easierTick->activeSelf());
    popup->btnTextSize();  // takes effect at once
    EXPECT_FLOAT_EQ(textScale.factor, options::kLargeTextScale);
    // The store and the text scale are locals that die before the world does, so the world must
    // let go of them first. It gets its own store back.
    game.world.setService<engine::TextScale>(nullptr);
    game.world.setService<engine::KeyValueStore>(&game.prefs);
  }
  // The next run: a fresh store on the same file.
  gametest::GameWorld next;
  engine::KeyValueStore reloaded(file);
  next.world.setService(&reloaded);
  EXPECT_TRUE(options::reduceMotion(next.world));
  EXPECT_FALSE(options::easierSpin(next.world));
  engine::TextScale textScale;
  next.world.setService(&textScale);
  options::applyTextSize(next.world);  // as the game's start does
  EXPECT_FLOAT_EQ(textScale.factor, options::kLargeTextScale);
  next.world.setService<engine::TextScale>(nullptr);
  next.world.setService<engine::KeyValueStore>(&next.prefs);
}

TEST(PlayerOptions, WithoutASettingsStoreEverySettingIsOffAndTogglingKeepsNothing) {
  // A bare World, because GameWorld brings a settings store of its own. toggle returns the
  // resulting state, here still false.
  engine::World world;
  EXPECT_FALSE(options::reduceMotion(world));
  EXPECT_FALSE(options::toggle(world, options::kEasierSpin));
  EXPECT_FALSE(options::easierSpin(world));
}

}  // namespace
