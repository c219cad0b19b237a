#pragma once
// Which first-day tips the player has already been shown, kept in the settings store so they
// last across runs: "CoachDone.<step>" = 1. The day's coach writes them; the settings popup's
// "show tips again" forgets them.
#include <string>

namespace engine {
class KeyValueStore;
}

namespace game::coach {

// "CoachDone.<step>".
std::string doneKey(const std::string& step);
// Every tip becomes new again: each "CoachDone." key goes.
void forgetAll(engine::KeyValueStore& store);

}  // namespace game::coach
