// A text that names a gesture follows the input as the focus ring does: its ".keys" words after a
// key or a controller's button, its own words again after a touch.
#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "engine/render/Text.h"
#include "game/services/KeysWording.h"

namespace {

TEST(KeysWording, TheWordsFollowTheLastInputAndATextWithoutAKeyIsLeftAlone) {
  gametest::GameWorld w;
  engine::GameObject* start = w.world.createObject("TextTapToStart");
  auto* text = start->addComponent<engine::Text>();
  text->key = "title.tap_to_start";
  start->addComponent<game::KeysWording>();
  auto* plain = w.world.createObject("Plain")->addComponent<engine::Text>();
  plain->text = "Sugar Spin";
  plain->gameObject().addComponent<game::KeysWording>();
  w.step();
  EXPECT_EQ(text->key, "title.tap_to_start");
  struct Use {
    const char* what;
    bool key;  // a key, else a touch
    engine::Key which;
    const char* expected;
  };
  const Use uses[] = {
      {"Space", true, engine::Key::Space, "title.tap_to_start.keys"},
      {"a touch", false, engine::Key::Unknown, "title.tap_to_start"},
      {"a controller's A", true, engine::Key::PadA, "title.tap_to_start.keys"},
      {"a touch again", false, engine::Key::Unknown, "title.tap_to_start"},
  };
  for (const Use& u : uses) {
    SCOPED_TRACE(u.what);
    if (u.key) {
      w.input.pressKey(u.which);
      w.step();
      w.input.releaseKey(u.which);
    } else {
      w.input.press({10, 10});
      w.step();
      w.input.release();
    }
    w.step();
    EXPECT_EQ(text->key, u.expected);
    EXPECT_TRUE(plain->key.empty());
  }
}

}  // namespace
