#pragma once
// The stage menu's name for the front end's animation relay (see AniScript.h): a class of its
// own only because the registry keeps one scene-data name per class.
#include "game/frontend/AniScript.h"

namespace game {

class MenuAniScript final : public AniScript {};

}  // namespace game
