#pragma once
// What the script step `state` records: the game's state as a person debugging it would ask for
// it. Fields: scene, GameStage, PopupKind, GuestCount, gameState and guide (the day's, when a day
// runs), isPause (the present scene controller's), timeScale, TransitionMode, popup (the class
// of the open popup, "" for none), photo (the photo panel shows), musicVolume, effectVolume,
// musicMuted, effectMuted, locale. A field whose service is missing is left out.
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

nlohmann::json stateReport(engine::World& world);

}  // namespace app
